/*
 * Builds the tree side of the JSON formatter as one column and derives its visible state in a
 * single place, refresh(). The model's changed signal, the setters and the find methods all end
 * there, and it reads the model afresh instead of tracking what changed. Input errors show in two
 * ways: with an old document the outline stays, under a veil and a badge laid over the box;
 * without one the stack switches to a message page. The model is held through a QPointer, so the
 * methods that use it check it for null first.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreePane.h"

#include <QEvent>
#include <QHideEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeBars.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

// The outline at 45 % opacity over the well is the well's own background at
// 55 % over the outline; drawn as an overlay, so the outline keeps painting
// straight to the screen (an opacity effect would render the whole scroll
// view off screen on every frame).
class StaleDimmer final : public QWidget {
public:
    explicit StaleDimmer(QWidget* parent) : QWidget(parent) {
        // Clicks and wheel events fall through to the outline below, so a stale tree can still be
        // browsed.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hideFromAccessibility(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor veil = ChromeStyle::textBackground(this);
        veil.setAlphaF(static_cast<float>(1 - JSONTreePane::staleOpacity));
        painter.fillRect(rect(), veil);
    }
};

// The badge's symbol: a little smaller than the line, centred on it.
int badgeSymbolSide(const QFont& font) { return qRound(QFontMetricsF(font).height() * 0.85); }

}  // namespace

// Returned as a plain QWidget, which is why the pane casts it back before it connects the
// outline's own signal.
QWidget* makeJSONTreeOutline(JSONTreeModel& model, vantrell::VantrellDefaults& defaults, QWidget* parent) {
    return new JSONOutlineView(model, defaults, parent);
}

// --- Stale badge

JSONStaleBadge::JSONStaleBadge(QWidget* parent) : QWidget(parent) {
    // sizeHint() and paintEvent() both measure with font(), so the size and the drawing agree as
    // long as the font is set here and not in the painter alone.
    setFont(Type::font(Type::Style::subheadline));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("The input has an error. Showing the last valid JSON."));
}

QString JSONStaleBadge::text() { return QStringLiteral("Showing the last valid JSON"); }

QColor JSONStaleBadge::foreground() const { return ChromeStyle::systemOrange(vantrell::VantrellEnvironment::isDark(this)); }

// Both text measures round up, so a fractional width does not eat into the padding. With a line
// height of 16 the symbol is qRound(13.6) = 14 wide; a text of 170 then gives 2 * 8 + 14 + 4 + 170
// = 204 by 2 * 4 + 16 = 24.
QSize JSONStaleBadge::sizeHint() const {
    const QFontMetricsF metrics(font());
    const int line = static_cast<int>(std::ceil(metrics.height()));
    const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text())));
    // As wide as what is drawn, so the text ends as far from the edge as the
    // symbol starts.
    return {2 * horizontalPadding + badgeSymbolSide(font()) + iconSpacing + textWidth, 2 * verticalPadding + line};
}

void JSONStaleBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = foreground();
    QColor border = color;
    border.setAlphaF(static_cast<float>(borderOpacity));
    ChromeStyle::paintCapsule(painter, rect(), this, border);

    const int side = badgeSymbolSide(font());
    const QRect icon(horizontalPadding, (height() - side) / 2, side, side);
    painter.drawPixmap(icon, vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side,
                                                               color, vantrell::VantrellSymbols::Weight::regular,
                                                               devicePixelRatioF()));
    painter.setPen(color);
    painter.setFont(font());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. With a 14 pixel symbol
    // at x = 8 the text starts at 8 + 14 + 4 = 26, the same sum sizeHint() uses.
    painter.drawText(QRect(icon.right() + 1 + iconSpacing, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

// --- Pane

JSONTreePane::JSONTreePane(JSONTreeModel& model, std::function<void()> onSample, QWidget* parent)
    : JSONTreePane(model, std::move(onSample), vantrell::VantrellDefaults::standard(), parent) {}

// The model's current focus request is recorded before the first refresh(), so a request made
// earlier does not open the find bar of a new pane. The order of the body matters too: refresh()
// touches nearly every child, so it runs last.
JSONTreePane::JSONTreePane(JSONTreeModel& model, std::function<void()> onSample,
                           vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), model_(&model), seenFocusRequest_(model.findFocusRequest()) {
    header_ = new PaneHeader(QStringLiteral("Tree"), std::nullopt, this);
    findButton_ = new PaneIconButton(
        QStringLiteral("magnifyingglass"),
        QStringLiteral("Find keys and values (%1)").arg(QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)),
        QStringLiteral("Find"), [this] { toggleFind(); });
    expandButton_ = new PaneIconButton(QStringLiteral("rectangle.expand.vertical"), QStringLiteral("Expand All"),
                                       QStringLiteral("Expand All"), [this] {
                                           if (model_ && model_->driver()) model_->driver()->expandAll();
                                       });
    collapseButton_ = new PaneIconButton(QStringLiteral("rectangle.compress.vertical"), QStringLiteral("Collapse All"),
                                         QStringLiteral("Collapse All"), [this] {
                                             if (model_ && model_->driver()) model_->driver()->collapseAll();
                                         });
    // The callback uses flash_ and chip_, which are created further down; that works because it
    // runs on a copy, not during construction. A counter, unlike a flag, gives each copy a new
    // trigger value.
    copyButton_ = new CopyButton(copyText_, false, QStringLiteral("formatted JSON"), true, [this] {
        ++copies_;
        flash_->setTrigger(copies_);
        chip_->setTrigger(copies_);
        emit copiesChanged(copies_);
    });
    header_->addTrailing(findButton_);
    header_->addTrailing(expandButton_);
    header_->addTrailing(collapseButton_);
    header_->addTrailing(copyButton_);

    zoomBar_ = new JSONZoomBar(model, this);
    findBar_ = new JSONFindBar(model, [this] { closeFind(); }, this);

    stack_ = new QStackedWidget;
    outline_ = makeJSONTreeOutline(model, defaults, stack_);
    emptyState_ = new JSONEmptyStateView(QStringLiteral("curlybraces"),
                                     QStringLiteral("Paste JSON on the left to browse it as a tree"), std::move(onSample),
                                     stack_);
    // No sample action here: onSample has been moved into the empty state, and this page is for
    // input that already has text.
    errorState_ = new JSONEmptyStateView(QStringLiteral("exclamationmark.triangle"),
                                     QStringLiteral("Fix the error in the input to see the tree"), {}, stack_);
    stack_->addWidget(outline_);
    stack_->addWidget(emptyState_);
    stack_->addWidget(errorState_);

    box_ = new EditorBox(stack_, this);
    flash_ = new CopyFlash(box_, copies_);
    chip_ = new CopiedChip(box_, copies_);
    // The veil and the badge are children of the box, not pages of the stack, so no layout of the
    // stack places them; placeStaleBadge() sets their geometry by hand.
    dimmer_ = new StaleDimmer(box_);
    dimmer_->hide();
    LayoutIntent::markFloats(dimmer_);
    staleBadge_ = new JSONStaleBadge(box_);
    LayoutIntent::markFloats(staleBadge_);
    staleBadge_->hide();
    // The box can change size without any change in the model, so its resize and show events are
    // watched to keep the veil and badge in position.
    box_->installEventFilter(this);

    pathBar_ = new JSONPathBar(model, defaults, this);
    // The outline's own copies note what they copied where the path bar's do.
    if (auto* view = qobject_cast<JSONOutlineView*>(outline_))
        connect(view, &JSONOutlineView::noted, pathBar_, &JSONPathBar::showNote);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(header_);
    column->addWidget(zoomBar_);
    column->addWidget(findBar_);
    // The box alone has a stretch factor, so it takes the height that the bars give up when they
    // hide.
    column->addWidget(box_, 1);
    column->addWidget(pathBar_);

    connect(&model, &JSONTreeModel::changed, this, &JSONTreePane::refresh);
    refresh();
}

void JSONTreePane::setCopyText(const QString& text) {
    if (text == copyText_) return;
    copyText_ = text;
    copyButton_->setCopyText(copyText_);
}

// The flag matters while there is no document: refresh() uses it to choose between the invitation
// to paste and the request to fix an error.
void JSONTreePane::setInputIsEmpty(bool empty) {
    if (empty == inputIsEmpty_) return;
    inputIsEmpty_ = empty;
    refresh();
}

// Type and child count come from the root, while the number of values is the caller's nodeCount.
// An array with one child and a nodeCount of 2 gives "Array · 1 item · 2 values"; a root that is
// neither object nor array shows its type label without a child count.
std::optional<QString> JSONTreePane::summary(const std::optional<JSONValue>& root, std::int64_t nodeCount,
                                             const QLocale& locale) {
    if (!root) return std::nullopt;
    QString type;
    const qint64 children = static_cast<qint64>(root->childCount());
    // The child count in plain digits; only the value count is grouped.
    if (root->isObject()) {
        type = QStringLiteral("Object · %1 %2").arg(children).arg(children == 1 ? QStringLiteral("key") : QStringLiteral("keys"));
    } else if (root->isArray()) {
        type = QStringLiteral("Array · %1 %2").arg(children).arg(children == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    } else {
        type = QString::fromStdString(JSONTreeFormatting::typeLabel(*root));
    }
    return type + QStringLiteral(" · ") + locale.toString(static_cast<qlonglong>(nodeCount)) +
           (nodeCount == 1 ? QStringLiteral(" value") : QStringLiteral(" values"));
}

std::optional<QString> JSONTreePane::summary() const {
    if (!model_) return std::nullopt;
    return summary(model_->root(), model_->nodeCount());
}

bool JSONTreePane::findBarShown() const {
    return model_ && model_->root() && (showFind_ || !model_->query().isEmpty());
}

QWidget* JSONTreePane::currentContent() const { return stack_->currentWidget(); }

// Derived from the veil's own visibility flag. isVisibleTo() ignores whether the box is on screen,
// so the answer also holds for a pane that has not been shown yet.
qreal JSONTreePane::outlineOpacity() const { return dimmer_->isVisibleTo(box_) ? staleOpacity : 1; }

// Can be called at any time and repeatedly, since it sets every state from the model and the
// pane's two flags. With the model gone it leaves the widgets as they are.
void JSONTreePane::refresh() {
    if (!model_) return;
    // Only a change of the request opens the bar, never the value it had
    // when the pane was made.
    if (model_->findFocusRequest() != seenFocusRequest_) {
        seenFocusRequest_ = model_->findFocusRequest();
        showFind_ = true;
    }
    const bool hasRoot = model_->root().has_value();
    header_->setDetail(summary());
    findButton_->setEnabled(hasRoot);
    // The limit itself is still allowed: 60000 nodes keep Expand All enabled, 60001 disable it and
    // change the tooltip to the reason. Collapse All has no such limit.
    const bool tooLarge = model_->nodeCount() > expandAllNodeLimit;
    expandButton_->setEnabled(hasRoot && !tooLarge);
    expandButton_->setToolTip(tooLarge ? QStringLiteral("Too large to expand at once") : QStringLiteral("Expand All"));
    collapseButton_->setEnabled(hasRoot);

    zoomBar_->setVisible(hasRoot && !model_->zoomPath().empty());
    findBar_->setVisible(findBarShown());
    pathBar_->setVisible(hasRoot);

    if (hasRoot) {
        stack_->setCurrentWidget(outline_);
    } else {
        stack_->setCurrentWidget(inputIsEmpty_ ? emptyState_ : errorState_);
    }
    // Stale needs a document to show; without one the stack has already switched to a message page
    // and the veil and badge stay hidden.
    const bool stale = hasRoot && model_->isStale();
    dimmer_->setVisible(stale);
    staleBadge_->setVisible(stale);
    if (stale) placeStaleBadge();
}

void JSONTreePane::toggleFind() {
    // The bar that is on screen is the one the button closes, also when a
    // query alone keeps it there.
    if (findBarShown()) {
        closeFind();
    } else {
        showFind_ = true;
        refresh();
        findBar_->focusField();
    }
}

// The flag is cleared before the query, so a refresh set off by the query change already sees the
// bar as closed. The explicit refresh() covers a query that was empty to begin with. Focus moves
// last, once the bar is hidden.
void JSONTreePane::closeFind() {
    showFind_ = false;
    if (model_) model_->setQuery(QString());
    refresh();
    if (model_ && model_->driver()) model_->driver()->focusOutline();
}

// The badge is raised after the veil, or it would be dimmed along with the outline. In a box of
// 600 by 400 a badge of 204 by 24 lands at x = (600 - 204) / 2 = 198 and y = 400 - 8 - 24 = 368.
void JSONTreePane::placeStaleBadge() {
    dimmer_->setGeometry(stack_->geometry());
    dimmer_->raise();
    const QSize size = staleBadge_->sizeHint();
    staleBadge_->setGeometry((box_->width() - size.width()) / 2,
                             box_->height() - JSONStaleBadge::bottomInset - size.height(), size.width(), size.height());
    staleBadge_->raise();
}

void JSONTreePane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous events come from the window system, as when the window is minimised; those leave
    // the bar open.
    if (event->spontaneous() || !showFind_) return;
    showFind_ = false;
    refresh();
}

// Only observes: the event goes on to the base class, so the box still handles its own resize. The
// badge's own flag is tested, which skips the placing while the document is not stale.
bool JSONTreePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        staleBadge_->isVisibleTo(box_))
        placeStaleBadge();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_JSONTreePane.cpp"
