/*
 * Runs a paged onboarding whose page number belongs to the caller. A button or shortcut goes to
 * perform(), which writes the new page through the binding or calls finish or dismiss; refresh()
 * then reads the page back and brings pages, dots, buttons and shortcuts into line with it.
 * shownPage_ records what is on screen, and only a difference from the bound page leads to
 * showPage(). That method builds the page and starts the slide, while settleTransition() ends one,
 * and it runs before each new page so that no two slides overlap.
 */
#include "VantrellUI/VantrellOnboardingShell.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell {

using Action = VantrellOnboardingPager::Action;
using Key = VantrellOnboardingPager::Key;
using Direction = VantrellOnboardingPager::Direction;

namespace {

constexpr int pageInsetHorizontal = 40;
constexpr int pageInsetTop = 28;
constexpr int dotSize = 7;
constexpr int dotSpacing = 7;
constexpr int largeControlHeight = 30;

class PageDots final : public QWidget {
public:
    // The fixed size comes from sizeHint(), which needs count_, so the count has to be in place
    // before the body runs.
    PageDots(int count, const VantrellOnboardingTheme& theme, QWidget* parent)
        : QWidget(parent), count_(count), theme_(theme) {
        setFixedSize(sizeHint());
        setCurrent(0);
    }

    // Takes a page index from 0 but speaks it from 1: index 0 of 3 pages is announced as "Page 1
    // of 3".
    void setCurrent(int current) {
        current_ = current;
        setAccessibleName(QStringLiteral("Page %1 of %2").arg(current_ + 1).arg(count_));
        update();
    }

    // There is one gap fewer than there are dots: 3 dots give 3 * 7 + 2 * 7 = 35 wide and 7 high.
    // The count must be at least 1, which the shell ensures.
    QSize sizeHint() const override { return {count_ * dotSize + (count_ - 1) * dotSpacing, dotSize}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor current = theme_.currentDotColor(this);
        const QColor other = theme_.otherDot.resolve(this);
        for (int i = 0; i < count_; ++i) {
            // Dots start 14 apart, a dot plus a gap, so the third one begins at 28 and ends at 35,
            // the widget's right edge.
            painter.setBrush(i == current_ ? current : other);
            painter.drawEllipse(QRectF(i * (dotSize + dotSpacing), 0, dotSize, dotSize));
        }
    }

private:
    int count_;
    int current_ = 0;
    VantrellOnboardingTheme theme_;
};

// Large controls leave room around their captions.
void setCaption(QPushButton* button, const QString& title) {
    button->setText(literalTitle(title));
    // Measured on the title itself, not on the text literalTitle() returned. A caption 40 wide
    // would give 72 and is raised to 80; one 60 wide gives 92.
    const int captionWidth = QFontMetrics(button->font()).horizontalAdvance(title);
    button->setMinimumWidth(qMax(80, captionWidth + 32));
}

QPushButton* footerButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    // The font has to be set before setCaption(), which measures the caption with the button's
    // font.
    button->setFont(VantrellType::font(VantrellType::Style::body));
    button->setMinimumHeight(largeControlHeight);
    setCaption(button, title);
    return button;
}

}  // namespace

// The page of the moment fills the area inside its insets; while a change
// runs, the incoming page is drawn shifted over the fading outgoing one.
class VantrellOnboardingShell::PageArea final : public QWidget {
public:
    explicit PageArea(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Guarded pointers, so a page destroyed by someone else reads as null here instead of
    // dangling.
    QPointer<QWidget> current;
    QPointer<QWidget> outgoing;
    qreal offset = 0;

    // Only the incoming page takes the offset; the outgoing one fades where it stands. An area of
    // 600 by 400 gives pages of 520 by 372 at (40, 28), as there is no bottom inset.
    void place() {
        const QRect frame = rect().adjusted(pageInsetHorizontal, pageInsetTop, -pageInsetHorizontal, 0);
        if (outgoing) outgoing->setGeometry(frame);
        if (current) current->setGeometry(frame.translated(qRound(offset), 0));
    }

protected:
    // Uses the current offset, so a resize in the middle of a slide does not make the page jump.
    void resizeEvent(QResizeEvent*) override { place(); }
};

// The page count is raised to at least 1. The constructor already calls the binding's getter and
// the page builder, through refresh() at its end, so both must work before the caller holds the
// finished shell.
VantrellOnboardingShell::VantrellOnboardingShell(VantrellOnboardingPageBinding page, int pageCount, QString finishTitle,
                                                 bool continueIsPrimary, std::function<void()> finish,
                                                 std::function<void()> dismiss, PageBuilder content,
                                                 VantrellOnboardingTheme theme, QWidget* parent)
    : QWidget(parent),
      binding_(std::move(page)),
      pageCount_(std::max(pageCount, 1)),
      continueIsPrimary_(continueIsPrimary),
      finish_(std::move(finish)),
      dismiss_(std::move(dismiss)),
      content_(std::move(content)),
      theme_(std::move(theme)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    area_ = new PageArea(this);
    stack->addWidget(area_, 1);
    stack->addWidget(new OnboardingSeparator(theme_, this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 14, 20, 14);
    footer->setSpacing(10);
    dots_ = new PageDots(pageCount_, theme_, this);
    footer->addWidget(dots_, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    back_ = footerButton(QCoreApplication::translate("VantrellOnboarding", "Back"), this);
    continue_ = footerButton(QCoreApplication::translate("VantrellOnboarding", "Continue"), this);
    finishButton_ = footerButton(finishTitle, this);
    // Both primary buttons are the default action, whatever their emphasis.
    continue_->setDefault(true);
    finishButton_->setDefault(true);
    footer->addWidget(back_);
    footer->addWidget(continue_);
    footer->addWidget(finishButton_);
    stack->addLayout(footer);

    connect(back_, &QPushButton::clicked, this, [this] { perform(Action::back); });
    connect(continue_, &QPushButton::clicked, this, [this] { perform(Action::next); });
    connect(finishButton_, &QPushButton::clicked, this, [this] { if (finish_) finish_(); });

    auto keyShortcut = [this](Key key, QList<QKeySequence> sequences) {
        auto* action = new QAction(this);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
        // The pager is asked when the key is pressed, not when the shortcut is made, so the same
        // key can act differently from page to page.
        connect(action, &QAction::triggered, this, [this, key] { perform(pager().action(key)); });
        // A shortcut is live only once its action belongs to a widget; the window context then
        // lets it work wherever in the window the focus is.
        addAction(action);
        return action;
    };
    leftKey_ = keyShortcut(Key::leftArrow, {QKeySequence(Qt::Key_Left)});
    rightKey_ = keyShortcut(Key::rightArrow, {QKeySequence(Qt::Key_Right)});
    escapeKey_ = keyShortcut(Key::escape, {QKeySequence(Qt::Key_Escape)});
    returnKey_ = keyShortcut(Key::returnKey, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    // These two come last because they touch the buttons, the dots, the page area and all four
    // shortcuts.
    restyleButtons();
    refresh();
}

VantrellOnboardingPager VantrellOnboardingShell::pager() const {
    // Read afresh on each call, so a page changed by the caller is seen without being told. With
    // no getter the page is 0.
    return VantrellOnboardingPager(pageCount_, binding_.get ? binding_.get() : 0);
}

void VantrellOnboardingShell::setContinueIsPrimary(bool primary) {
    // Callers may set this on every refresh; the styler runs again only when the emphasis really
    // changes.
    if (primary == continueIsPrimary_) return;
    continueIsPrimary_ = primary;
    restyleButtons();
}

void VantrellOnboardingShell::restyleButtons() {
    theme_.style(*back_, false);
    theme_.style(*continue_, continueIsPrimary_);
    theme_.style(*finishButton_, true);
}

QAction* VantrellOnboardingShell::keyAction(Key key) const {
    switch (key) {
    case Key::leftArrow: return leftKey_;
    case Key::rightArrow: return rightKey_;
    case Key::returnKey: return returnKey_;
    case Key::escape: return escapeKey_;
    }
    // Reached only by a value outside the four keys. refresh() uses the result unchecked, so a new
    // key needs a case here.
    return nullptr;
}

void VantrellOnboardingShell::perform(Action action) {
    // One snapshot serves the whole step. On page 1 of pages 0 to 2, next writes 2 and back writes
    // 0; next on the last page and back on the first write nothing.
    const VantrellOnboardingPager current = pager();
    int target = current.page();
    switch (action) {
    case Action::next:
        if (current.isLast()) return;
        target = current.page() + 1;
        direction_ = Direction::forward;
        break;
    case Action::back:
        if (current.isFirst()) return;
        target = current.page() - 1;
        direction_ = Direction::backward;
        break;
    case Action::finish:
        if (finish_) finish_();
        return;
    case Action::dismiss:
        if (dismiss_) dismiss_();
        else if (finish_) finish_();
        return;
    case Action::none: return;
    }
    // The direction is in place before the page changes, so the change
    // slides the right way.
    if (binding_.set) binding_.set(target);
    // Shows the change even if the setter notifies nobody. If it already led to a refresh, the
    // bound page equals shownPage_ and no second slide starts.
    refresh();
}

void VantrellOnboardingShell::refresh() {
    const VantrellOnboardingPager current = pager();
    // shownPage_ starts at -1, so the first page appears without a slide.
    if (current.page() != shownPage_) showPage(current.page(), shownPage_ >= 0);

    static_cast<PageDots*>(dots_)->setCurrent(current.page());
    // With three pages the first offers Continue, the second Back and Continue, the last Back and
    // Finish. A single page offers Finish alone.
    back_->setVisible(current.page() > 0);
    continue_->setVisible(!current.isLast());
    finishButton_->setVisible(current.isLast());
    // Disabling the shortcut, rather than ignoring it, leaves the key to the focused widget.
    for (const Key key : VantrellOnboardingPager::allKeys) keyAction(key)->setEnabled(current.action(key) != Action::none);
}

QWidget* VantrellOnboardingShell::currentPage() const { return area_->current; }

bool VantrellOnboardingShell::isTransitioning() const {
    return transition_ && transition_->state() == QAbstractAnimation::Running;
}

qreal VantrellOnboardingShell::pageOffset() const { return area_->offset; }

void VantrellOnboardingShell::settleTransition() {
    if (transition_) {
        // The progress handler holds plain pointers to both fade effects, so it must be cut off
        // before the effects are destroyed below.
        QObject::disconnect(transition_, nullptr, this, nullptr);
        transition_->stop();
    }
    if (area_->outgoing) {
        area_->outgoing->hide();
        // Deferred: the outgoing page may be the one whose button asked for the change.
        area_->outgoing->deleteLater();
        area_->outgoing = nullptr;
    }
    // Qt deletes the effect as it is removed, and the page is painted directly again.
    if (area_->current) area_->current->setGraphicsEffect(nullptr);
    area_->offset = 0;
    area_->place();
}

void VantrellOnboardingShell::showPage(int page, bool animated) {
    // Ends a slide still running. Going quickly from 0 to 1 to 2 drops page 0 at once and fades
    // page 1 out under page 2.
    settleTransition();
    QWidget* incoming = content_ ? content_(page) : nullptr;
    // A missing builder or a null result becomes an empty page, so the code below can rely on a
    // widget.
    if (!incoming) incoming = new QWidget;
    // Reparenting gives the area ownership and hides the page until show().
    incoming->setParent(area_);
    area_->outgoing = area_->current;
    area_->current = incoming;
    shownPage_ = page;

    const bool reduceMotion = VantrellAccessibility::reduceMotion();
    if (!animated || !area_->outgoing) {
        settleTransition();
        incoming->show();
        return;
    }

    const qreal start = VantrellOnboardingMotion::insertionOffset(direction_, reduceMotion);
    auto* fadeIn = new QGraphicsOpacityEffect(incoming);
    fadeIn->setOpacity(0);
    incoming->setGraphicsEffect(fadeIn);
    auto* fadeOut = new QGraphicsOpacityEffect(area_->outgoing);
    fadeOut->setOpacity(1);
    area_->outgoing->setGraphicsEffect(fadeOut);
    area_->offset = start;
    area_->place();
    incoming->show();
    incoming->raise();

    QVariantAnimation* animation = SoftGlass::animation(VantrellOnboardingMotion::curve(reduceMotion), this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, start, fadeIn, fadeOut](const QVariant& value) {
        const qreal t = value.toDouble();
        // The opacity is held to 0 to 1 but the offset follows t itself. From a start of 40, t =
        // 0.25 gives opacity 0.25 and offset 30; a curve reaching 1.05 carries the page to -2 at
        // full opacity.
        const qreal shown = std::clamp<qreal>(t, 0, 1);
        fadeIn->setOpacity(shown);
        fadeOut->setOpacity(1 - shown);
        area_->offset = start * (1 - t);
        area_->place();
    });
    connect(animation, &QAbstractAnimation::finished, this, [this] { settleTransition(); });
    // Set before start(), so settleTransition() finds the animation even if it ends at once. The
    // guarded pointer turns null when the stopped animation deletes itself.
    transition_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VantrellOnboardingShell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fill = theme_.background ? theme_.background->resolve(this)
                                          : VantrellThemeColor::resolve(VantrellThemeToken::background, this);
    painter.fillRect(rect(), fill);
}

}  // namespace vantrell

#include "moc_VantrellOnboardingShell.cpp"
