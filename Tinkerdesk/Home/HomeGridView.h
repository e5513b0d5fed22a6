#pragma once
// The home grid's one item view over HomeGridModel: section headers that
// stay at the top while their section scrolls, and the cards in as many
// columns of at least 240 points as fit, drawn by HomeCardDelegate. The view
// keeps the pointer's hover (with the lift's animation) and the pressed
// card; everything a card means is asked of its owner through the signals
// and the key handler.

#include <QAbstractItemView>
#include <QAccessible>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Home/HomeToolCard.h"
#include "TinkerdeskKit/Search/HomeGrid.h"

namespace vantrell {
class SoftHoverState;
}

namespace tinkerdesk {

class HomeGridModel;
class HomeGridView;

// Paints a card or a section header, and says where a card's pin button is.
class HomeCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit HomeCardDelegate(HomeGridView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether a point of the card's rectangle hits its pin button (only
    // where the button shows).
    bool hitsPin(const QModelIndex& index, const QRectF& cardRect, QPointF point, bool hovering) const;
    // The section header's height.
    static qreal headerHeight();
    // Card pictures drawn since the delegate was made.
    int cardPictureBuilds() const { return pictures_.builds(); }

private:
    void paintHeader(QPainter* painter, const QRectF& rect, const QModelIndex& index) const;
    HomeGridView* view_;
    mutable HomeCardPictures pictures_;
};

class HomeGridView final : public QAbstractItemView {
    Q_OBJECT

public:
    static constexpr qreal margin = 24;
    static constexpr qreal topInset = 16;
    static constexpr qreal minimumColumn = 240;
    static constexpr qreal spacing = 12;
    static constexpr qreal sectionSpacing = 24;

    explicit HomeGridView(QWidget* parent = nullptr);
    ~HomeGridView() override;

    void setGridModel(HomeGridModel* model);
    HomeGridModel* gridModel() const { return model_; }
    const HomeCardDelegate* cardDelegate() const { return delegate_; }

    // The columns that fit the viewport now.
    int columns() const { return columns_; }
    // A key the owner takes (true) or leaves to the window (false).
    void setKeyHandler(std::function<bool(QKeyEvent*)> handler) { keyHandler_ = std::move(handler); }

    // In viewport coordinates.
    QRectF cardRect(HomeGrid::Position position) const;
    std::optional<HomeGrid::Position> cardAt(QPoint viewportPoint) const;
    void scrollToCard(HomeGrid::Position position);
    // The header drawn at the top while its section scrolls under it.
    std::optional<int> stickySection() const;
    qreal contentHeight() const { return contentHeight_; }

    std::optional<HomeGrid::Position> hovered() const { return hovered_; }
    std::optional<HomeGrid::Position> pressed() const { return pressed_; }
    // The hover lift of the card now (1 when flat).
    qreal liftScale(HomeGrid::Position position) const;
    // Lays the cards out again for the viewport's width.
    void relayout();

    // The accessibility element of a card, made on first request and
    // dropped with the grid it belongs to.
    QAccessibleInterface* accessibleCard(HomeGrid::Position position);
    int cardCount() const;
    std::optional<HomeGrid::Position> positionOfCard(int flatIndex) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

signals:
    // A click on a card; `newWindow` for Alt+click and the middle button.
    void cardClicked(tinkerdesk::HomeGrid::Position position, bool newWindow);
    void pinClicked(tinkerdesk::HomeGrid::Position position);
    void cardMenuRequested(tinkerdesk::HomeGrid::Position position, QPoint globalPosition);
    void columnsChanged(int columns);
    void focusChanged(bool focused);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct SectionPlace {
        qreal top = 0;     // the header's top, in content coordinates
        qreal bottom = 0;  // the last card's bottom
        std::vector<QRectF> cards;
        friend bool operator==(const SectionPlace&, const SectionPlace&) = default;
    };

    QRectF contentCardRect(HomeGrid::Position position) const;
    void setHovered(std::optional<HomeGrid::Position> position);
    void updateCard(HomeGrid::Position position);
    bool showsToolTip(QHelpEvent* event);

    HomeGridModel* model_ = nullptr;
    HomeCardDelegate* delegate_;
    std::function<bool(QKeyEvent*)> keyHandler_;
    std::vector<SectionPlace> places_;
    qreal contentHeight_ = 0;
    qreal cardHeight_ = 0;
    int columns_ = 1;
    std::optional<HomeGrid::Position> hovered_;
    std::optional<HomeGrid::Position> pressed_;
    std::map<std::pair<int, int>, vantrell::SoftHoverState*> lifts_;
    std::map<std::pair<int, int>, QAccessible::Id> accessibleCards_;
    void dropAccessibleCards();
};

}  // namespace tinkerdesk
