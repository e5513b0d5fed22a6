#pragma once
// A row of controls beside a screen's panes: a leading group flush left and
// a trailing group flush right on one line while the row is wide enough;
// when it is not, each group wraps on its own (leading lines left-aligned
// first, then trailing lines right-aligned), never clipping or squeezing a
// control. The spare width of a one-line row goes to the controls that can
// use it: those with a horizontal stretch factor, else those that expand.

#include <QLayout>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tinkerdesk {

// The layout's arithmetic, over the ideal sizes of its items.
namespace ToolBarFlow {

struct Cache {
    std::vector<QSizeF> sizes;    // ideal size by item index
    std::vector<int> leading;     // visible items before the marker
    std::vector<int> trailing;    // visible items after it
    std::optional<std::vector<int>> flexible;
};

// The marker itself and items of no size belong to neither group.
Cache makeCache(const std::vector<QSizeF>& idealSizes, std::optional<int> markerIndex);

double groupWidth(const Cache& cache, const std::vector<int>& items, double spacing);
double totalWidth(const Cache& cache, double spacing);

struct Line {
    std::vector<int> items;
    bool leading = true;
};
std::vector<Line> breakLines(const Cache& cache, double width, double spacing);

// The size the row asks for at a width, or with no width at all.
QSizeF sizeThatFits(const Cache& cache, std::optional<double> width, double spacing, double rowSpacing);

// How an item can take spare width: its stretch factor, and the width it
// would take if it were offered all there is.
struct Growth {
    int priority = 0;
    double widthWhenUnbounded = 0;
};

struct Placement {
    int index;
    QRectF frame;
};
// Frames of every item (items in neither group get an empty frame at the
// origin). The flexible items are found once per cache through `growth`.
std::vector<Placement> place(Cache& cache, const QRectF& bounds, double spacing, double rowSpacing,
                             const std::function<Growth(int)>& growth);

}  // namespace ToolBarFlow

class ToolBarFlowLayout final : public QLayout {
    Q_OBJECT

public:
    ToolBarFlowLayout(double spacing, double rowSpacing, QWidget* parent = nullptr);
    ~ToolBarFlowLayout() override;

    // Adds the marker after which items belong to the trailing group; only
    // the first marker counts.
    void addTrailingMarker();
    // A single line shorter than this is centred vertically in it.
    void setMinimumRowHeight(int height) { minimumRowHeight_ = height; }

    // Puts a widget at a place in the item order (before the marker when
    // the index is at or below it).
    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    ToolBarFlow::Cache& cache() const;

    double spacing_;
    double rowSpacing_;
    int minimumRowHeight_ = 0;
    std::vector<QLayoutItem*> items_;
    std::optional<int> marker_;
    mutable std::optional<ToolBarFlow::Cache> cache_;
};

// A row of a screen's controls: leading ones, then trailing ones, 8 apart,
// lines 4 apart, at least 28 high.
class ToolBarRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr double spacing = 8;
    static constexpr double rowSpacing = 4;
    static constexpr int minimumHeight = 28;

    explicit ToolBarRow(QWidget* parent = nullptr);

    void addLeading(QWidget* control);
    void addTrailing(QWidget* control);
    ToolBarFlowLayout* flowLayout() const { return layout_; }

private:
    ToolBarFlowLayout* layout_;
    int leadingCount_ = 0;
};

}  // namespace tinkerdesk
