/*
 * Lays out, paints and hit-tests a scrolling grid of cards under section headers, and turns
 * pointer, key and accessibility input into signals or card actions. relayout() turns the model's
 * grid into rectangles in content coordinates, kept in places_; hit testing, scrolling and
 * painting work from these and apply the scroll offset to reach the viewport. Hover and press are
 * positions held by the view, which paintEvent() hands to the delegate through the style option.
 * Hover animations and accessible cards are keyed by section and item, so reset() drops them
 * before laying out the new grid.
 */
#include "Tinkerdesk/Home/HomeGridView.h"

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Home/HomeCardStyling.h"
#include "Tinkerdesk/Home/HomeGridModel.h"
#include "Tinkerdesk/Home/HomeText.h"
#include "Tinkerdesk/Home/HomeToolCard.h"
#include "VantrellUI/SoftGlassEffects.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;

constexpr qreal headerPadding = 6;
constexpr qreal headerSymbol = 16;
constexpr qreal headerSpacing = 6;
constexpr qreal headerBackgroundOpacity = 0.96;
// Room around a card for its lift and its outer stroke when repainting.
constexpr qreal repaintSlack = 6;
// The lift grows a card about its middle, so each side gains half the extra width, plus 2 for the
// stroke. A card 300 wide needs 3 + 2 = 5 and gets the minimum of 6; one 500 wide needs 5 + 2 = 7.
qreal slackFor(const QRectF& card) {
    return std::max(repaintSlack, card.width() * (CardHoverLift::liftedScale - 1) / 2 + 2);
}

QFont headerFont() { return Type::font(Type::Style::headline).resolve(QFont()); }
QFont detailFont() { return Type::spec(Type::Style::callout).tabular(true).font().resolve(QFont()); }

// Shown as written: a reason or subtitle with markup in it stays text.
QString plainToolTip(const QString& text) {
    // Empty text stays empty, because QToolTip takes an empty string as the order to hide the tip;
    // wrapped in tags it would no longer be empty.
    if (text.isEmpty()) return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

}  // namespace

// --- The delegate

HomeCardDelegate::HomeCardDelegate(HomeGridView* view) : QStyledItemDelegate(view), view_(view) {}

// Follows the font's metrics and may be fractional. relayout() rounds it up when it places the
// cards, so a comparison between the two needs up to one unit of tolerance.
qreal HomeCardDelegate::headerHeight() { return 2 * headerPadding + QFontMetricsF(headerFont()).height(); }

QSize HomeCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.data(HomeGridModel::IsCardRole).toBool())
        return {option.rect.width(), static_cast<int>(std::ceil(headerHeight()))};
    return {static_cast<int>(HomeGridView::minimumColumn), static_cast<int>(std::ceil(HomeCardMetrics::height()))};
}

// The pin takes a click only while the card shows it, which may depend on hover, so the caller
// passes the same hover state that was painted. An index of another model, or of a section, hits
// nothing.
bool HomeCardDelegate::hitsPin(const QModelIndex& index, const QRectF& cardRect, QPointF point, bool hovering) const {
    const auto* model = qobject_cast<const HomeGridModel*>(index.model());
    const HomeToolCard* card = model ? model->card(index) : nullptr;
    return card && card->showsPin(hovering) && HomeCardMetrics::pinRect(cardRect).contains(point);
}

void HomeCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const HomeGridModel*>(index.model());
    if (!model) return;
    if (!index.data(HomeGridModel::IsCardRole).toBool()) {
        paintHeader(painter, QRectF(option.rect), index);
        return;
    }
    const HomeToolCard* card = model->card(index);
    const auto position = model->positionOf(index);
    if (!card || !position) return;
    HomeCardPaintState state;
    state.hovering = option.state.testFlag(QStyle::State_MouseOver);
    state.pressed = option.state.testFlag(QStyle::State_Sunken);
    state.dark = vantrell::VantrellEnvironment::isDark(view_);
    state.increasedContrast = vantrell::VantrellAccessibility::increaseContrast();
    // The scale comes from the view because the hover animations live there; a card without one is
    // drawn at 1.
    state.scale = view_->liftScale(*position);
    pictures_.paint(*painter, QRectF(option.rect), *card, state, view_);
}

void HomeCardDelegate::paintHeader(QPainter* painter, const QRectF& rect, const QModelIndex& index) const {
    painter->save();
    QColor background = ChromeStyle::windowBackground(vantrell::VantrellEnvironment::isDark(view_));
    background.setAlphaF(static_cast<float>(headerBackgroundOpacity));
    // The band runs the viewport's full width, so cards scrolling under a
    // pinned header do not show beside it.
    painter->fillRect(QRectF(0, rect.top(), view_->viewport()->width(), rect.height()), background);
    const QColor secondary = resolve(VantrellThemeToken::textSecondary, view_);
    const qreal middle = rect.center().y();
    const QPixmap symbol = vantrell::VantrellSymbols::pixmap(
        index.data(Qt::DecorationRole).toString(), static_cast<int>(headerSymbol) - 2, secondary,
        vantrell::VantrellSymbols::Weight::medium, painter->device()->devicePixelRatioF());
    // The glyph is 14 wide in a 16 wide slot, which leaves 1 on either side. The pixmap was asked
    // for at the same 14 and at the device's pixel ratio, so it is not stretched here.
    const qreal glyph = headerSymbol - 2;
    painter->drawPixmap(QRectF(rect.left() + (headerSymbol - glyph) / 2, middle - glyph / 2, glyph, glyph), symbol,
                        symbol.rect());
    // The title starts 16 + 6 = 22 to the right of the header's left edge, and the detail text
    // follows the title's measured width.
    qreal x = rect.left() + headerSymbol + headerSpacing;
    const QString title = index.data(Qt::DisplayRole).toString();
    painter->setFont(headerFont());
    painter->setPen(resolve(VantrellThemeToken::text, view_));
    const qreal titleWidth = QFontMetricsF(headerFont()).horizontalAdvance(title);
    // One unit more than the measured width, so that rounding does not clip the last letter.
    painter->drawText(QRectF(x, rect.top(), titleWidth + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += titleWidth + headerSpacing;
    const auto* model = qobject_cast<const HomeGridModel*>(index.model());
    const auto row = static_cast<std::size_t>(index.row());
    if (model && row < model->grid().sections.size()) {
        painter->setFont(detailFont());
        painter->setPen(secondary);
        // On a narrow view the title may already reach past the right edge; the width then stops
        // at 0 instead of going negative.
        painter->drawText(QRectF(x, rect.top(), std::max<qreal>(0, rect.right() - x), rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, HomeText::sectionDetail(model->grid().sections[row]));
    }
    painter->restore();
}


// --- Accessibility: the grid is a list of its cards, each a button named by
// its item's label, described by its hint, selected while it has the ring,
// with the card's actions.

class HomeCardAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds a position and not a card pointer, so each call looks the card up anew and sees its
    // present state. The view is held through a QPointer, which turns null when the view is
    // destroyed while assistive technology still has this object.
    HomeCardAccessible(HomeGridView* view, HomeGrid::Position position) : view_(view), position_(position) {}

    // The methods that read the card go through this check first, since the view, its model or the
    // card at this position may be gone.
    bool isValid() const override { return view_ && view_->gridModel() && view_->gridModel()->card(position_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QModelIndex index = view_->gridModel()->indexOf(position_);
        if (t == QAccessible::Name) return index.data(Qt::AccessibleTextRole).toString();
        if (t == QAccessible::Description) return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = view_->cardRect(position_).toAlignedRect();
        // Mapping to the screen only moves the rectangle, so the corner is mapped and the size
        // kept.
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        if (const HomeToolCard* card = isValid() ? view_->gridModel()->card(position_) : nullptr) {
            state.selectable = true;
            state.selected = card->isFocused;
            // The ring alone makes a card selected; to be reported as focused, the grid must hold
            // the keyboard focus as well.
            state.focused = card->isFocused && view_->hasFocus();
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed because the action interface is a second base class: its address
        // differs from that of this object, and the caller turns the returned void pointer
        // straight into the action type.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        const HomeToolCard* card = isValid() ? view_->gridModel()->card(position_) : nullptr;
        if (!card) return {};
        // The pin action's name follows the card's pin state, and doAction() compares against
        // these same strings. A name added here needs its own branch there.
        return {pressAction(), HomeText::pinAction(card->isPinned), HomeText::openInNewWindow};
    }
    void doAction(const QString& name) override {
        const HomeToolCard* card = isValid() ? view_->gridModel()->card(position_) : nullptr;
        if (!card) return;
        // Copied: the action may replace the grid, and the card with it.
        const HomeToolCard chosen = *card;
        if (name == pressAction()) {
            if (chosen.open) chosen.open();
        } else if (name == HomeText::pinAction(chosen.isPinned)) {
            if (chosen.togglePin) chosen.togglePin();
        } else if (name == HomeText::openInNewWindow) {
            if (chosen.openInNewWindow) chosen.openInNewWindow();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<HomeGridView> view_;
    HomeGrid::Position position_;
};

// Presents the cards as the list's children, in flat order across the sections, in place of the
// child widgets QAccessibleWidget would report, such as the viewport and scroll bar. The counting
// and lookup are done by the view from its layout, so the children change when the layout does.
class HomeGridAccessible final : public QAccessibleWidget {
public:
    explicit HomeGridAccessible(HomeGridView* view) : QAccessibleWidget(view, QAccessible::List, HomeText::gridLabel) {}

    HomeGridView* view() const { return static_cast<HomeGridView*>(widget()); }
    int childCount() const override { return view()->cardCount(); }
    QAccessibleInterface* child(int index) const override {
        const auto position = view()->positionOfCard(index);
        return position ? view()->accessibleCard(*position) : nullptr;
    }
    // Compares pointers, which works because accessibleCard() hands out the same object for a
    // position until the cards are dropped. The search creates the interfaces of the cards it
    // passes on its way.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0, n = childCount(); i < n; ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates, while cardAt() expects the viewport's.
        const auto position = view()->cardAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return position ? view()->accessibleCard(*position) : nullptr;
    }
};

QAccessibleInterface* homeGridAccessibleFactory(const QString& className, QObject* object) {
    // Qt asks its factories with the meta-object's full class name, so the namespace belongs in
    // this string and must follow a rename. Null lets Qt go on to other factories.
    if (className != QLatin1String("tinkerdesk::HomeGridView")) return nullptr;
    auto* view = qobject_cast<HomeGridView*>(object);
    return view ? new HomeGridAccessible(view) : nullptr;
}

// --- The view

HomeGridView::HomeGridView(QWidget* parent) : QAbstractItemView(parent), delegate_(new HomeCardDelegate(this)) {
    static std::once_flag factory;
    // Factories are registered for the whole application, so a second view must not install this
    // one again.
    std::call_once(factory, [] { QAccessible::installFactory(&homeGridAccessibleFactory); });
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // Without tracking, move events arrive only while a button is held, and setHovered() would not
    // hear of the pointer passing over the cards.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(HomeText::gridLabel);
    verticalScrollBar()->setSingleStep(static_cast<int>(spacing * 3));
}

// The card interfaces are registered with Qt without a QObject behind them, so the view's
// destruction does not remove them by itself.
HomeGridView::~HomeGridView() { dropAccessibleCards(); }

void HomeGridView::dropAccessibleCards() {
    for (const auto& [key, id] : accessibleCards_) QAccessible::deleteAccessibleInterface(id);
    accessibleCards_.clear();
}

// Interfaces are made on first request and found again by section and item. Qt owns them once
// registered, so the map keeps ids and dropAccessibleCards() deletes through those ids. Null for a
// position that has no card.
QAccessibleInterface* HomeGridView::accessibleCard(HomeGrid::Position position) {
    if (!model_ || !model_->card(position)) return nullptr;
    const std::pair<int, int> key{position.section, position.item};
    if (const auto found = accessibleCards_.find(key); found != accessibleCards_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* card = new HomeCardAccessible(this, position);
    accessibleCards_.emplace(key, QAccessible::registerAccessibleInterface(card));
    return card;
}

int HomeGridView::cardCount() const {
    int count = 0;
    for (const SectionPlace& place : places_) count += static_cast<int>(place.cards.size());
    return count;
}

// Walks the sections, taking off each one's count. With 3, 0 and 4 cards, flat index 5 becomes 2
// after the first section, stays 2 past the empty one, and ends as item 2 of section 2. The order
// must match cardCount(), as both serve the accessible list.
std::optional<HomeGrid::Position> HomeGridView::positionOfCard(int flatIndex) const {
    if (flatIndex < 0) return std::nullopt;
    for (std::size_t s = 0; s < places_.size(); ++s) {
        const int count = static_cast<int>(places_[s].cards.size());
        if (flatIndex < count) return HomeGrid::Position{static_cast<int>(s), flatIndex};
        flatIndex -= count;
    }
    return std::nullopt;
}

void HomeGridView::setGridModel(HomeGridModel* model) {
    // Set before setModel(), because that call runs reset(), whose relayout() reads model_.
    model_ = model;
    setModel(model);
    relayout();
}

void HomeGridView::reset() {
    QAbstractItemView::reset();
    // The cards' places change with the grid; hover starts over on the next move.
    for (auto& [key, state] : lifts_) delete state;
    lifts_.clear();
    hovered_.reset();
    pressed_.reset();
    // The cached interfaces name positions, and after a reset a position may stand for another
    // tool.
    dropAccessibleCards();
    relayout();
    // Asked for outright, since relayout() repaints only when places moved, and a new grid can
    // fill the very same places with other tools.
    viewport()->update();
}

void HomeGridView::updateGeometries() {
    // Laid out before the base class has its turn, so the scroll bar's range already fits the new
    // viewport size.
    relayout();
    QAbstractItemView::updateGeometries();
}

// Rebuilds places_ from the model's grid and the viewport's size, in content coordinates, where 0
// is the top of the unscrolled grid. It then sets the scroll range, reports a new column count and
// repaints if something moved. Without a model the layout is empty.
void HomeGridView::relayout() {
    const qreal width = viewport()->width();
    const int columns = HomeGrid::columns(width - 2 * margin, minimumColumn, spacing);
    const qreal room = std::max<qreal>(0, width - 2 * margin);
    // Rounded down so that a row never outgrows the room. If three columns with a spacing of 10
    // share 1000, each card gets 980 / 3, cut to 326, and 2 are left over at the right. The
    // division relies on at least one column.
    const qreal cardWidth = std::floor((room - (columns - 1) * spacing) / columns);
    cardHeight_ = std::ceil(HomeCardMetrics::height());
    const qreal header = std::ceil(HomeCardDelegate::headerHeight());
    // The old places are kept aside for the comparison at the end, which decides on the repaint.
    std::vector<SectionPlace> before = std::move(places_);
    places_.clear();
    qreal y = topInset;
    if (model_) {
        const auto& sections = model_->grid().sections;
        places_.reserve(sections.size());
        for (const HomeGrid::Section& section : sections) {
            SectionPlace place;
            place.top = y;
            y += header;
            const int count = static_cast<int>(section.tools.size());
            place.cards.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                // Cards fill row by row: with 3 columns, card 4 falls in row 1, column 1.
                const int row = i / columns;
                const int column = i % columns;
                place.cards.emplace_back(margin + column * (cardWidth + spacing), y + row * (cardHeight_ + spacing),
                                         cardWidth, cardHeight_);
            }
            // Division rounded up: 7 cards in 3 columns give 9 / 3 = 3 rows. An empty section
            // gives 0 rows and takes up its header alone; the max() below keeps it from
            // subtracting a gap.
            const int rows = (count + columns - 1) / columns;
            y += rows * cardHeight_ + std::max(0, rows - 1) * spacing;
            place.bottom = y;
            places_.push_back(std::move(place));
            y += sectionSpacing;
        }
        // The gap added after the last section is taken back, so the content ends with the margin.
        if (!sections.empty()) y -= sectionSpacing;
    }
    contentHeight_ = y + margin;
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    // The range is what does not fit on one page: content of 1250.2 on a page of 800 gives 1251 -
    // 800 = 451. Shorter content gives 0, and the bar hides. A value beyond the new range is
    // pulled in by the scroll bar.
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(contentHeight_)) - page));
    if (columns != columns_) {
        // Stored before the signal, so a layout started by a slot does not announce the same count
        // again.
        columns_ = columns;
        emit columnsChanged(columns);
    }
    // The item view asks for a layout on many occasions; only a change of
    // the cards' places repaints them all.
    if (places_ != before) viewport()->update();
}

int HomeGridView::verticalOffset() const { return verticalScrollBar()->value(); }

QRectF HomeGridView::contentCardRect(HomeGrid::Position position) const {
    if (position.section < 0 || static_cast<std::size_t>(position.section) >= places_.size()) return {};
    const auto& cards = places_[static_cast<std::size_t>(position.section)].cards;
    // An unknown position gives a null rectangle, which scrollToCard() and updateCard() test for.
    if (position.item < 0 || static_cast<std::size_t>(position.item) >= cards.size()) return {};
    return cards[static_cast<std::size_t>(position.item)];
}

QRectF HomeGridView::cardRect(HomeGrid::Position position) const {
    return contentCardRect(position).translated(0, -verticalOffset());
}

// Finds the section whose header has scrolled past the top while part of its content remains. Both
// comparisons are strict: with the offset exactly at a section's top, the header is drawn at 0 in
// its ordinary place and needs no pinning. Between two sections none is pinned.
std::optional<int> HomeGridView::stickySection() const {
    const qreal top = verticalOffset();
    if (top <= 0) return std::nullopt;
    for (std::size_t s = 0; s < places_.size(); ++s)
        if (places_[s].top < top && top < places_[s].bottom) return static_cast<int>(s);
    return std::nullopt;
}

std::optional<HomeGrid::Position> HomeGridView::cardAt(QPoint viewportPoint) const {
    const qreal header = HomeCardDelegate::headerHeight();
    // Cards scroll on beneath a pinned header; a point on that header must not reach the card it
    // hides.
    if (stickySection() && viewportPoint.y() < header) return std::nullopt;
    const QPointF point(viewportPoint.x(), viewportPoint.y() + verticalOffset());
    for (std::size_t s = 0; s < places_.size(); ++s) {
        const SectionPlace& place = places_[s];
        if (point.y() < place.top || point.y() > place.bottom) continue;
        for (std::size_t i = 0; i < place.cards.size(); ++i)
            if (place.cards[i].contains(point)) return HomeGrid::Position{static_cast<int>(s), static_cast<int>(i)};
    }
    return std::nullopt;
}

QRect HomeGridView::visualRect(const QModelIndex& index) const {
    if (!model_) return {};
    // positionOf() is empty for a section row, which falls through to the header's rectangle. That
    // is its place in the flow, not the pinned one.
    if (const auto position = model_->positionOf(index)) return cardRect(*position).toAlignedRect();
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= places_.size()) return {};
    const SectionPlace& place = places_[static_cast<std::size_t>(index.row())];
    return QRectF(margin, place.top - verticalOffset(), viewport()->width() - 2 * margin,
                  HomeCardDelegate::headerHeight())
        .toAlignedRect();
}

QModelIndex HomeGridView::indexAt(const QPoint& point) const {
    if (!model_) return {};
    if (const auto position = cardAt(point)) return model_->indexOf(*position);
    return {};
}

// Scrolls no further than needed to show the card, and leaves a card that is already in view where
// it is.
void HomeGridView::scrollToCard(HomeGrid::Position position) {
    const QRectF rect = contentCardRect(position);
    if (rect.isNull()) return;
    const qreal header = HomeCardDelegate::headerHeight();
    const qreal top = verticalOffset();
    // The height of a header is taken off the top, since a pinned one may cover that strip.
    const qreal visibleTop = top + header;
    const qreal visibleBottom = top + viewport()->height();
    if (rect.top() - repaintSlack < visibleTop) {
        // The first row of a section comes in with its header.
        const qreal sectionTop = places_[static_cast<std::size_t>(position.section)].top;
        // Cards start at the header height rounded up, hence the extra 1: a header of 27.4 puts
        // the first row 28 below the section's top, and 28 is within 28.4.
        const bool firstRow = rect.top() - sectionTop <= header + 1;
        verticalScrollBar()->setValue(static_cast<int>(firstRow ? sectionTop - topInset : rect.top() - header - spacing));
    } else if (rect.bottom() + repaintSlack > visibleBottom) {
        // Brings the card's bottom edge to one spacing above the viewport's. A card ending at 1000
        // in a viewport of 600, with a spacing of 10, asks for an offset of 410.
        verticalScrollBar()->setValue(static_cast<int>(std::ceil(rect.bottom() + spacing - viewport()->height())));
    }
}

void HomeGridView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!model_) return;
    if (const auto position = model_->positionOf(index)) scrollToCard(*position);
}

// The item view's own cursor movement is switched off: the current index stays as it is, and keys
// go to the handler in keyPressEvent().
QModelIndex HomeGridView::moveCursor(CursorAction, Qt::KeyboardModifiers) { return currentIndex(); }

QRegion HomeGridView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QModelIndex& index : selection.indexes()) region += visualRect(index);
    return region;
}

qreal HomeGridView::liftScale(HomeGrid::Position position) const {
    const auto found = lifts_.find({position.section, position.item});
    // Cards without an animation state are at rest.
    if (found == lifts_.end()) return 1;
    return found->second->scale(vantrell::SoftHoverEffect::lift(CardHoverLift::liftedScale));
}

void HomeGridView::updateCard(HomeGrid::Position position) {
    const QRectF rect = cardRect(position);
    // The repaint takes in the slack, or the edge of a lifted card would leave traces as it
    // settles.
    const qreal slack = slackFor(rect);
    if (!rect.isNull()) viewport()->update(rect.adjusted(-slack, -slack, slack, slack).toAlignedRect());
}

void HomeGridView::setHovered(std::optional<HomeGrid::Position> position) {
    // Moves within the same card end here, so they neither restart its animation nor repaint it.
    if (position == hovered_) return;
    // The card being left keeps its animation state and settles in its own time, so several cards
    // can be in motion at once. If the pointer returns before one has settled, its state is still
    // in the map and is used again.
    const auto previous = hovered_;
    hovered_ = position;
    if (previous) {
        if (auto found = lifts_.find({previous->section, previous->item}); found != lifts_.end())
            found->second->setHovering(false);
        updateCard(*previous);
    }
    if (position) {
        const std::pair<int, int> key{position->section, position->item};
        auto found = lifts_.find(key);
        if (found == lifts_.end()) {
            auto* state = new vantrell::SoftHoverState(this);
            const HomeGrid::Position at = *position;
            connect(state, &vantrell::SoftHoverState::changed, this, [this, state, at, key] {
                updateCard(at);
                // A card back at rest needs no animation state.
                if (!state->isHovering() && state->progress() <= 0) {
                    lifts_.erase(key);
                    // Deleted later, because the state is still in the middle of emitting the
                    // signal that runs this code. It leaves the map first, so a new hover makes a
                    // fresh one.
                    state->deleteLater();
                }
            });
            // Entered in the map before hovering is switched on, so that liftScale() finds it from
            // the first change.
            found = lifts_.emplace(key, state).first;
        }
        found->second->setHovering(true);
        updateCard(*position);
    }
}

void HomeGridView::paintEvent(QPaintEvent* event) {
    if (!model_) return;
    QPainter painter(viewport());
    // The exposed area is moved into content coordinates, where places_ can be compared with it
    // directly.
    const QRectF exposed = QRectF(event->rect()).translated(0, verticalOffset());
    const qreal top = verticalOffset();
    const qreal header = HomeCardDelegate::headerHeight();
    const auto sticky = stickySection();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (std::size_t s = 0; s < places_.size(); ++s) {
        const SectionPlace& place = places_[s];
        if (place.bottom + sectionSpacing < exposed.top() || place.top - sectionSpacing > exposed.bottom()) continue;
        for (std::size_t i = 0; i < place.cards.size(); ++i) {
            const QRectF& rect = place.cards[i];
            const qreal slack = slackFor(rect);
            if (!rect.adjusted(-slack, -slack, slack, slack).intersects(exposed)) continue;
            const HomeGrid::Position position{static_cast<int>(s), static_cast<int>(i)};
            option.rect = rect.translated(0, -top).toAlignedRect();
            option.state = QStyle::State_Enabled;
            if (hovered_ == position) option.state |= QStyle::State_MouseOver;
            // A pressed card looks pressed only while the pointer is on it. Dragging off shows
            // that letting go there does nothing, in line with mouseReleaseEvent().
            if (pressed_ == position && hovered_ == position) option.state |= QStyle::State_Sunken;
            delegate_->paint(&painter, option, model_->indexOf(position));
        }
        // Each header is painted after its section's cards, so a lifted card does not cover it.
        // The pinned one waits until the end to lie above the cards of later sections too.
        if (sticky && static_cast<std::size_t>(*sticky) == s) continue;
        option.rect = QRectF(margin, place.top - top, viewport()->width() - 2 * margin, header).toAlignedRect();
        option.state = QStyle::State_Enabled;
        delegate_->paint(&painter, option, model_->index(static_cast<int>(s), 0));
    }
    if (sticky) {
        // Pinned at the top, pushed up as its section's last row leaves.
        const SectionPlace& place = places_[static_cast<std::size_t>(*sticky)];
        // With the section ending at 500, an offset of 490 and a header of 28, the header sits at
        // -18: its lower edge stays on the section's end.
        const qreal y = std::min<qreal>(0, place.bottom - top - header);
        option.rect = QRectF(margin, y, viewport()->width() - 2 * margin, header).toAlignedRect();
        option.state = QStyle::State_Enabled;
        delegate_->paint(&painter, option, model_->index(*sticky, 0));
    }
}

void HomeGridView::keyPressEvent(QKeyEvent* event) {
    // The handler has the first say. A key it declines is ignored, which passes it on to the
    // parent widget, and the item view's own key handling is not run.
    if (keyHandler_ && keyHandler_(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

void HomeGridView::mousePressEvent(QMouseEvent* event) {
    const auto position = cardAt(event->position().toPoint());
    if (!position || (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)) {
        event->ignore();
        return;
    }
    pressed_ = position;
    setHovered(position);
    // Needed besides setHovered(), which returns early when the pointer was already on this card
    // and so would not repaint the pressed look.
    updateCard(*position);
    event->accept();
}

void HomeGridView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(cardAt(event->position().toPoint()));
    event->accept();
}

void HomeGridView::mouseReleaseEvent(QMouseEvent* event) {
    const auto pressed = pressed_;
    // Cleared before the returns and signals below, so no path leaves a card pressed, not even
    // when a slot replaces the grid.
    pressed_.reset();
    if (!pressed) {
        event->ignore();
        return;
    }
    updateCard(*pressed);
    const auto position = cardAt(event->position().toPoint());
    // A click counts when press and release fall on the same card; sliding off cancels it.
    if (position != pressed) return;
    const QModelIndex index = model_->indexOf(*position);
    const QRectF rect = cardRect(*position);
    // The pin answers to the left button alone and is tested before the card. A middle click on
    // the pin therefore opens the card in a new window, while a left click there toggles the pin
    // even with Alt held.
    if (event->button() == Qt::LeftButton &&
        delegate_->hitsPin(index, rect, event->position(), hovered_ == position)) {
        emit pinClicked(*position);
        return;
    }
    const bool newWindow = event->button() == Qt::MiddleButton || event->modifiers().testFlag(Qt::AltModifier);
    emit cardClicked(*position, newWindow);
}

void HomeGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click in quick succession is another press, not an edit.
    mousePressEvent(event);
}

void HomeGridView::contextMenuEvent(QContextMenuEvent* event) {
    std::optional<HomeGrid::Position> position;
    QPoint global = event->globalPos();
    // A menu asked for by key has no useful pointer position, so it belongs to the current index
    // and opens at that card's centre. Without a current card the event is ignored.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = currentIndex();
        position = model_ ? model_->positionOf(current) : std::nullopt;
        if (position) global = viewport()->mapToGlobal(cardRect(*position).center().toPoint());
    } else {
        position = cardAt(viewport()->mapFromGlobal(event->globalPos()));
    }
    if (!position) {
        event->ignore();
        return;
    }
    emit cardMenuRequested(*position, global);
    event->accept();
}

void HomeGridView::focusInEvent(QFocusEvent* event) {
    // Not the item view's own: it would make the first row current, and the
    // first row here is a section.
    QAbstractScrollArea::focusInEvent(event);
    emit focusChanged(true);
}

void HomeGridView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The window going to the background, or the card's menu opening,
    // leaves the grid its window's focus: the ring stays.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    emit focusChanged(false);
}

bool HomeGridView::showsToolTip(QHelpEvent* event) {
    const auto position = cardAt(event->pos());
    const HomeToolCard* card = position && model_ ? model_->card(*position) : nullptr;
    if (!card) {
        QToolTip::hideText();
        return false;
    }
    const QRectF rect = cardRect(*position);
    QString text;
    QRectF area = rect;
    // The smaller targets are tested before the card that holds them: first the pin, if shown,
    // then the clipboard marker with a little room around it, then the card itself.
    if (card->showsPin(hovered_ == position) && HomeCardMetrics::pinRect(rect).contains(event->pos())) {
        text = HomeText::pinAction(card->isPinned);
        area = HomeCardMetrics::pinRect(rect);
    } else if (card->match && HomeCardMetrics::markerRect(*card, rect).adjusted(-2, -3, 2, 3).contains(event->pos())) {
        text = ClipboardMarker{*card->match}.toolTip();
        area = HomeCardMetrics::markerRect(*card, rect).adjusted(-2, -3, 2, 3);
    } else {
        text = card->toolTip();
    }
    // The area tells QToolTip where the tip remains valid. Moving from the pin to the rest of the
    // card leaves it, so the card's own text can follow.
    QToolTip::showText(event->globalPos(), plainToolTip(text), viewport(), area.toAlignedRect());
    return true;
}

bool HomeGridView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            showsToolTip(static_cast<QHelpEvent*>(event));
            // Reported as handled even when no tip was shown, which keeps the base class from
            // passing the event to the delegate.
            return true;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            // No move event follows once the pointer has left the viewport, so the lift is ended
            // here. The event still goes on to the base class.
            setHovered(std::nullopt);
            break;
        default: break;
    }
    return QAbstractItemView::viewportEvent(event);
}

}  // namespace tinkerdesk

#include "moc_HomeGridView.cpp"
