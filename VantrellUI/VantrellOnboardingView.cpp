/*
 * Builds the welcome, permissions and closing pages on demand and lets a shell show one at a time.
 * The model holds the page number and the permissions; the shell reads and writes the page through
 * a binding, and the model's change signal comes back to refresh(), which updates the shell. The
 * permissions card listens to the same signal itself and changes its rows in place where it can.
 * Pages are built again at each visit, so whatever must outlast one belongs in the model or the
 * content.
 */
#include "VantrellUI/VantrellOnboardingView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellOnboardingPager.h"
#include "VantrellUI/VantrellOnboardingShell.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell {

namespace {

// Looks the text up in the same translation context as the shell's buttons. Placeholders such as
// %1 are filled in afterwards, so a translation can move them.
QString localized(const char* text) { return QCoreApplication::translate("VantrellOnboarding", text); }

// Rounded because icons take a whole number as their glyph size.
int styleSize(VantrellType::Style style) { return qRound(VantrellType::spec(style).size); }

OnboardingLabel* label(const QString& text, qreal size, bool semibold, const VantrellOnboardingStyle& style,
                       QWidget* parent) {
    auto* l = new OnboardingLabel(text, style, parent);
    l->setFont(vantrellOnboardingFont(size, semibold));
    return l;
}

OnboardingLabel* wrapping(OnboardingLabel* l) {
    // Returns the label it was given, so it can be wrapped around label() in one expression. The
    // expanding width set below lets the text use the whole row before it breaks.
    l->setWordWrap(true);
    // Keeps the height-for-width flag that word wrapping set.
    QSizePolicy policy = l->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    l->setSizePolicy(policy);
    return l;
}

VantrellOnboardingStyle primaryText() { return VantrellOnboardingStyle::primary(1); }

// --- Welcome page

QWidget* highlightRow(const VantrellOnboardingHighlight& highlight, const VantrellOnboardingTheme& theme) {
    constexpr int iconSize = 28;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* icon = new OnboardingIcon(highlight.systemImage, styleSize(VantrellType::Style::title3), iconSize, theme, row);
    auto* text = wrapping(label(highlight.text, 13, false, primaryText(), row));
    // A tile is a solid block, so the text is centred against it however many lines it has. A bare
    // glyph is lined up with the first line only.
    if (theme.iconTile) {
        layout->addWidget(icon, 0, Qt::AlignVCenter);
        layout->addWidget(text, 1, Qt::AlignVCenter);
    } else {
        // The first line of text sits on the glyph's line, as baselines align.
        const int lineHeight = QFontMetrics(text->font()).height();
        text->setContentsMargins(0, qMax(0, (iconSize - lineHeight) / 2), 0, 0);
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addWidget(text, 1, Qt::AlignTop);
    }
    // Names the row as a whole after its text.
    row->setAccessibleName(highlight.text);
    return row;
}

// --- Permissions page

class StateLabel final : public QWidget {
public:
    StateLabel(const VantrellOnboardingTheme& theme, QWidget* parent) : QWidget(parent), theme_(theme) {
        // Set first, because the size and the symbol are both measured from this font.
        setFont(vantrellOnboardingFont(12, false));
        // Fixed both ways, so the label takes exactly its size hint and the texts beside it get
        // the remaining width.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The wording differs in width from state to state, so the layout has to ask for the size
    // again as well as the widget repaint.
    void setState(VantrellOnboardingPermissionState state) {
        state_ = state;
        setAccessibleName(text());
        updateGeometry();
        update();
    }

    QString text() const {
        switch (state_) {
        case VantrellOnboardingPermissionState::granted: return localized("Granted");
        case VantrellOnboardingPermissionState::notYet: return localized("Not yet");
        case VantrellOnboardingPermissionState::askedOnFirstUse: return localized("Asked on first use");
        }
        // Reached only by a value outside the enumeration. A new state needs a case here and in
        // symbol() and color().
        return {};
    }

    QString symbol() const {
        switch (state_) {
        case VantrellOnboardingPermissionState::granted: return QStringLiteral("checkmark.circle.fill");
        case VantrellOnboardingPermissionState::notYet: return QStringLiteral("circle.dashed");
        case VantrellOnboardingPermissionState::askedOnFirstUse: return QStringLiteral("clock");
        }
        return {};
    }

    // Resolved against this widget at each paint, so the colour follows the scheme without a new
    // setState().
    QColor color() const {
        switch (state_) {
        case VantrellOnboardingPermissionState::granted: return theme_.success.resolve(this);
        case VantrellOnboardingPermissionState::notYet: return theme_.warning.resolve(this);
        case VantrellOnboardingPermissionState::askedOnFirstUse: return theme_.secondaryText.resolve(this);
        }
        return {};
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // Symbol, gap and text side by side plus one spare pixel: with an ascent of 11 and text 40
        // wide, 11 + 5 + 40 + 1 = 57. The height is that of the taller of the two.
        return {glyph() + gap + metrics.horizontalAdvance(text()) + 1, qMax(glyph(), metrics.height())};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor colour = color();
        const QPixmap icon = VantrellSymbols::pixmap(symbol(), glyph(), colour, VantrellSymbols::Weight::medium,
                                                     devicePixelRatioF());
        // Centres the symbol vertically: 11 high in a label of 15, it starts at 2.
        painter.drawPixmap(QPointF(0, (height() - glyph()) / 2.0), icon);
        painter.setPen(colour);
        painter.setFont(font());
        painter.drawText(QRectF(glyph() + gap, 0, width() - glyph() - gap, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }

private:
    static constexpr int gap = 5;
    // The symbol is as large as the font's ascent, so it keeps pace with the text if the font
    // changes.
    int glyph() const { return QFontMetrics(font()).ascent(); }
    VantrellOnboardingTheme theme_;
    VantrellOnboardingPermissionState state_ = VantrellOnboardingPermissionState::notYet;
};

// One permission: icon, texts and state, then a button while something is left to do. All but the
// button sit in an inner widget that carries the spoken name, which keeps the button a separate
// element. The row outlives changes of state; setPermission() updates it in place.
class PermissionRow final : public QWidget {
public:
    PermissionRow(const VantrellOnboardingPermission& permission, VantrellOnboardingModel& model,
                  const VantrellOnboardingTheme& theme, QWidget* parent)
        : QWidget(parent), model_(&model), theme_(theme) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(14, 12, 14, 12);
        layout->setSpacing(12);

        auto* inner = new QWidget(this);
        auto* innerLayout = new QHBoxLayout(inner);
        innerLayout->setContentsMargins(0, 0, 0, 0);
        innerLayout->setSpacing(12);
        icon_ = new OnboardingIcon(permission.systemImage, styleSize(VantrellType::Style::title2), 32, theme_, inner);
        innerLayout->addWidget(icon_, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        title_ = label(permission.title, 13, true, primaryText(), inner);
        detail_ = wrapping(label(permission.detail, 12, false, theme_.secondaryText, inner));
        texts->addWidget(title_);
        texts->addWidget(detail_);
        innerLayout->addLayout(texts, 1);
        innerLayout->addSpacing(8);
        state_ = new StateLabel(theme_, inner);
        innerLayout->addWidget(state_, 0, Qt::AlignVCenter);
        layout->addWidget(inner, 1);

        button_ = new QPushButton(this);
        button_->setAutoDefault(false);
        layout->addWidget(button_, 0, Qt::AlignVCenter);
        // The click reads permission_ when it happens, so it runs the action of the latest update
        // rather than the one the row was built with. An empty action or a model already destroyed
        // makes it do nothing.
        connect(button_, &QPushButton::clicked, this, [this] {
            // The action may re-probe and replace this row; it runs on copies.
            const VantrellOnboardingPermission::Action action = permission_.action;
            if (action && model_) action(*model_);
        });
        // Needs the labels, the state and the button to exist, so it follows their creation.
        setPermission(permission);
        // Styled once its caption is in place.
        theme_.style(*button_, true);
    }

    const QString& id() const { return permission_.id; }
    QPushButton* button() const { return button_; }

    void setPermission(const VantrellOnboardingPermission& permission) {
        // Kept as a copy, so the row does not depend on the model's list staying where it is.
        permission_ = permission;
        title_->setText(permission.title);
        detail_->setText(permission.detail);
        state_->setState(permission.state);
        const bool pending = permission.isPending();
        button_->setVisible(pending);
        // The action title is read only while the permission is pending, so a pending permission
        // must have one; dereferencing an absent one is undefined.
        if (pending) {
            button_->setText(literalTitle(*permission.actionTitle));
            // Both values go in with a single arg() call, so a "%1" inside the first is not
            // replaced by the second. "Allow" and "Microphone" give "Allow for Microphone".
            button_->setToolTip(localized("%1 for %2").arg(*permission.actionTitle, permission.title));
        }
        // Follows setState(), since it reads the new wording: a granted microphone is spoken as
        // "Microphone, Granted".
        inner()->setAccessibleName(permission.title + QStringLiteral(", ") + state_->text());
    }

private:
    // Found through the icon, so the icon has to remain a direct child of the inner widget.
    QWidget* inner() const { return icon_->parentWidget(); }

    QPointer<VantrellOnboardingModel> model_;
    VantrellOnboardingTheme theme_;
    VantrellOnboardingPermission permission_;
    OnboardingIcon* icon_ = nullptr;
    OnboardingLabel* title_ = nullptr;
    OnboardingLabel* detail_ = nullptr;
    StateLabel* state_ = nullptr;
    QPushButton* button_ = nullptr;
};

// The model's rows on a rounded card, kept current as the model re-probes.
class PermissionsCard final : public QWidget {
public:
    PermissionsCard(VantrellOnboardingModel& model, const VantrellOnboardingTheme& theme, QWidget* parent)
        : QWidget(parent), model_(&model), theme_(theme) {
        setObjectName(QStringLiteral("permissionsCard"));
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
        // The card is the context of the connection, so the signal stops reaching it once it is
        // destroyed, as happens when its page is replaced.
        connect(&model, &VantrellOnboardingModel::changed, this, [this] { refresh(); });
        refresh();
    }

    // Rows are matched by id and position. The same ids in the same order are updated in place,
    // which keeps the widgets and their focus; going from a, b to b, a or to a, b, c rebuilds them
    // all.
    void refresh() {
        if (!model_) return;
        const auto& permissions = model_->permissions();
        bool sameRows = rows_.size() == permissions.size();
        for (std::size_t i = 0; sameRows && i < rows_.size(); ++i) sameRows = rows_[i]->id() == permissions[i].id;
        if (sameRows) {
            for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setPermission(permissions[i]);
            return;
        }
        // Deferred: the press that re-probed may come from one of these rows.
        for (QWidget* old : parts_) {
            // Hidden and taken out of the layout now, because the deletion waits for the event
            // loop and the old rows would otherwise show beside the new ones.
            old->hide();
            layout_->removeWidget(old);
            old->deleteLater();
        }
        // parts_ holds rows and separators, rows_ the rows alone, both as plain pointers. They are
        // emptied together so that neither keeps a widget due for deletion.
        parts_.clear();
        rows_.clear();
        for (const VantrellOnboardingPermission& permission : permissions) {
            // A line goes before each row but the first: 3 rows make 2 lines and 5 parts.
            if (!rows_.empty()) add(new OnboardingSeparator(theme_, this));
            auto* row = new PermissionRow(permission, *model_, theme_, this);
            rows_.push_back(row);
            add(row);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        QPainterPath fill;
        fill.addRoundedRect(shape, theme_.cardRadius, theme_.cardRadius);
        painter.fillPath(fill, theme_.cardFill.resolve(this));
        // A pen draws half its width on either side of the path, so the outline moves in by half a
        // hairline to stay inside the widget. A hairline of 1 and a radius of 10 give an inset of
        // 0.5 and a radius of 9.5; the radius stops at 0.
        const qreal inset = theme_.hairline / 2;
        painter.setPen(QPen(theme_.cardBorder.resolve(this), theme_.hairline));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), qMax<qreal>(0, theme_.cardRadius - inset),
                                qMax<qreal>(0, theme_.cardRadius - inset));
    }

private:
    void add(QWidget* part) {
        parts_.push_back(part);
        layout_->addWidget(part);
        // In a rebuild the card may already be on screen, where a new child stays hidden until it
        // is shown.
        part->show();
    }

    QPointer<VantrellOnboardingModel> model_;
    VantrellOnboardingTheme theme_;
    QVBoxLayout* layout_ = nullptr;
    std::vector<PermissionRow*> rows_;
    std::vector<QWidget*> parts_;
};

QWidget* tipRow(const QString& tip, const VantrellOnboardingTheme& theme) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("tip"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* text = wrapping(label(tip, 12, false, theme.secondaryText, row));
    // The bulb is a glyph of the text's line: its size and colour come with it.
    const int glyph = QFontMetrics(text->font()).height();
    // A copy, so that the tip's colour and the missing tile affect this icon alone. Glyph and
    // frame get the same size, which makes the bulb fill its frame.
    VantrellOnboardingTheme bulbTheme = theme;
    bulbTheme.icon = theme.tipIcon;
    bulbTheme.iconTile.reset();
    layout->addWidget(new OnboardingIcon(QStringLiteral("lightbulb"), glyph, glyph, bulbTheme, row), 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    row->setAccessibleName(tip);
    return row;
}

}  // namespace

// --- View

VantrellOnboardingView::VantrellOnboardingView(VantrellOnboardingModel& model, VantrellOnboardingContent content,
                                               std::function<void()> finish, VantrellOnboardingTheme theme,
                                               QWidget* parent)
    : QWidget(parent), model_(&model), content_(std::move(content)), finish_(std::move(finish)), theme_(std::move(theme)) {
    setFixedSize(standardSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    VantrellOnboardingPageBinding binding{
        [this] { return model_ ? model_->page() : 0; },
        [this](int page) {
            if (model_) model_->setPage(page);
        },
    };
    // The shell's constructor already calls the binding and makePage(), before shell_ is assigned,
    // so neither may use shell_. The empty argument is the dismiss callback, which makes
    // dismissing the same as finishing.
    shell_ = new VantrellOnboardingShell(
        std::move(binding), VantrellOnboardingModel::pageCount, localized("Start Using %1").arg(content_.appName),
        continueIsPrimary(),
        [this] {
            if (finish_) finish_();
        },
        {}, [this](int page) { return makePage(page); }, theme_, this);
    layout->addWidget(shell_);
    // Connected only once shell_ is set, because refresh() uses it unchecked.
    connect(&model, &VantrellOnboardingModel::changed, this, &VantrellOnboardingView::refresh);
}

bool VantrellOnboardingView::continueIsPrimary() const {
    if (!model_) return true;
    // The pager decides from two facts: whether the permissions page is the current one and how
    // many permissions are pending. It is asked again at each refresh, as either may have changed.
    return VantrellOnboardingPager::continueIsPrimary(model_->page() == permissionsPage, model_->pendingCount());
}

void VantrellOnboardingView::refresh() {
    // The emphasis is set first, so Continue already has its new look when the shell starts to
    // show another page. Repeated calls cost little, since the shell restyles only on a change.
    shell_->setContinueIsPrimary(continueIsPrimary());
    shell_->refresh();
}

// Any page that is neither of the first two gets the closing page. The shell deletes a page after
// leaving it and calls this again on return.
QWidget* VantrellOnboardingView::makePage(int page) {
    if (page == welcomePage) return makeWelcomePage();
    if (page == permissionsPage) return makePermissionsPage();
    return makeClosingPage();
}

QWidget* VantrellOnboardingView::makeWelcomePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("welcomePage"));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    // Called at each visit to the page, which then owns the result and deletes it, so the function
    // must return a new widget each time. Null falls back to the application's icon.
    QWidget* illustration = content_.illustration ? content_.illustration() : nullptr;
    if (!illustration) illustration = new VantrellAppIconView(96);
    illustration->setParent(page);
    // Applies to a supplied illustration as well, overriding whatever size it came with.
    illustration->setFixedSize(96, 96);
    stack->addWidget(illustration, 0, Qt::AlignHCenter);

    auto* heading = label(localized("Welcome to %1").arg(content_.appName), 26, true, primaryText(), page);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setAlignment(Qt::AlignHCenter);
    heading->setWordWrap(true);
    stack->addWidget(heading);

    auto* tagline = label(content_.tagline, 15, false, theme_.secondaryText, page);
    tagline->setAlignment(Qt::AlignHCenter);
    tagline->setWordWrap(true);
    stack->addWidget(tagline);

    auto* highlights = new QWidget(page);
    highlights->setObjectName(QStringLiteral("highlights"));
    highlights->setMaximumWidth(440);
    auto* list = new QVBoxLayout(highlights);
    list->setContentsMargins(0, 10, 0, 0);
    list->setSpacing(12);
    for (const VantrellOnboardingHighlight& highlight : content_.highlights) {
        QWidget* row = highlightRow(highlight, theme_);
        row->setParent(highlights);
        list->addWidget(row);
    }
    // Up to 440 wide and centred: the block takes the width, the stretches what is left.
    highlights->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* centre = new QHBoxLayout;
    centre->addStretch(0);
    centre->addWidget(highlights, 1);
    centre->addStretch(0);
    stack->addLayout(centre);
    // Takes the spare height, so the content stays at the top instead of spreading out.
    stack->addStretch(1);
    return page;
}

QWidget* VantrellOnboardingView::makePermissionsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("permissionsPage"));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    auto* heading = label(localized("Permissions"), 20, true, primaryText(), page);
    heading->setObjectName(QStringLiteral("heading"));
    stack->addWidget(heading);
    stack->addWidget(wrapping(label(content_.permissionsIntro, 13, false, theme_.secondaryText, page)));
    // The card is handed the model itself, not a copy of its rows, so it stays current while the
    // page is open. Without a model the page keeps its heading and introduction.
    if (model_) stack->addWidget(new PermissionsCard(*model_, theme_, page));
    if (content_.tip) {
        QWidget* tip = tipRow(*content_.tip, theme_);
        tip->setParent(page);
        stack->addWidget(tip);
    }
    stack->addStretch(1);
    return page;
}

QWidget* VantrellOnboardingView::makeClosingPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("closingPage"));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);
    stack->addStretch(1);
    // No function and a null result are treated alike: the page stays empty. A function that is
    // set must make a new widget per call, as the page takes ownership.
    if (QWidget* accessory = content_.finalPageAccessory ? content_.finalPageAccessory() : nullptr) {
        accessory->setParent(page);
        // Replaces any object name the widget was given by its maker.
        accessory->setObjectName(QStringLiteral("accessory"));
        auto* padded = new QVBoxLayout;
        padded->setContentsMargins(0, 16, 0, 0);
        padded->addWidget(accessory, 0, Qt::AlignHCenter);
        stack->addLayout(padded);
    }
    // Matches the stretch above the accessory; the two share the spare height equally and hold the
    // block in the middle.
    stack->addStretch(1);
    return page;
}

}  // namespace vantrell

#include "moc_VantrellOnboardingView.cpp"
