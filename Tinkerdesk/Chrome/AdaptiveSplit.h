#pragma once
// Two or more panes side by side when there is room, stacked when there is
// not. Between neighbours sits an invisible 8-pixel divider strip: dragging
// it shares the space differently, a double click gives every pane an equal
// share again. No pane is made smaller than its minimum unless the minimums
// together exceed the room, and each axis remembers its own proportions, so
// widening a stacked split brings its side-by-side shares back.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QSplitter;

namespace tinkerdesk {

enum class AdaptivePanePosition { first, middle, last };

// The debug switch that hands every split to Qt's own splitters instead.
inline constexpr const char* appKitSplitViewsKey = "TinkerdeskAppKitSplitViews";

namespace PaneSplitLayout {
inline constexpr int dividerThickness = 8;
inline constexpr int paneInset = 4;
inline constexpr int dividerCount = 3;
// Lengths of `count` panes along an axis of `length`: the stored fractions
// (equal shares when they do not match the panes), raised to the minimums,
// or shares in proportion to the minimums when those cannot all be met.
std::vector<double> sizes(int count, const std::vector<double>& fractions, const std::vector<double>& minimums,
                          double length);
}  // namespace PaneSplitLayout

// The proportions of one split and what its last layout pass measured.
class PaneSplitState final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // An empty list means equal shares.
    const std::vector<double>& horizontal() const { return horizontal_; }
    const std::vector<double>& vertical() const { return vertical_; }
    const std::vector<double>& fractions(bool stacked) const { return stacked ? vertical_ : horizontal_; }
    void setFractions(bool stacked, std::vector<double> fractions);

    const std::vector<double>& lastSizes() const { return lastSizes_; }
    const std::vector<double>& lastMinimums() const { return lastMinimums_; }
    double lastLength() const { return lastLength_; }
    // A layout pass records what it did; this is no change of the state.
    void recordLayout(std::vector<double> sizes, std::vector<double> minimums, double length);

    // The whole translation so far of divider `divider` since its drag
    // began, applied to the sizes at the start of the drag.
    void drag(int divider, bool vertical, double translation);
    void endDrag() { dragStart_.reset(); }
    bool isDragging() const { return dragStart_.has_value(); }

signals:
    void changed();

private:
    std::vector<double> horizontal_;
    std::vector<double> vertical_;
    std::vector<double> lastSizes_;
    std::vector<double> lastMinimums_;
    double lastLength_ = 0;
    std::optional<std::vector<double>> dragStart_;
};

class PaneSplitDivider;

class AdaptiveSplit final : public QWidget {
    Q_OBJECT

public:
    // Panes lie side by side from a width of sideBySideWidth on.
    explicit AdaptiveSplit(double sideBySideWidth, QWidget* parent = nullptr);
    ~AdaptiveSplit() override;

    // Adds a pane at the end of the row. A pane added without a position has
    // no inset and no minimum. A hidden pane takes no room until it is shown
    // again, so a screen can offer a pane only while it has something to show.
    void addPane(QWidget* pane, AdaptivePanePosition position, double minWidth, double minHeight);
    void addPane(QWidget* pane);

    double sideBySideWidth() const { return sideBySideWidth_; }
    // Whether the panes are stacked at the current width; the panes' views
    // read it to adapt (for example a header that moves its controls).
    bool isStacked() const { return stacked_; }
    PaneSplitState& state() { return state_; }
    int paneCount() const { return static_cast<int>(panes_.size()); }
    // The divider strip serving boundary i (0 between the first two panes),
    // made (hidden) when asked for before a boundary needed it.
    QWidget* divider(int index);
    bool usesSystemSplitViews() const { return splitter_ != nullptr; }

    // Read once per process, from the settings or a launch argument.
    static bool systemSplitViewsRequested();

    QSize sizeHint() const override { return {480, 320}; }

signals:
    void stackedChanged(bool stacked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane {
        QPointer<QWidget> widget;
        std::optional<AdaptivePanePosition> position;
        double minWidth = 0;
        double minHeight = 0;
    };

    void relayout();
    void updateOrientation();
    // A strip is made when a boundary first needs it: most splits have two
    // panes, and none has a third boundary.
    PaneSplitDivider* madeDivider(int index);

    double sideBySideWidth_;
    bool stacked_ = false;
    PaneSplitState state_;
    std::vector<Pane> panes_;
    std::array<PaneSplitDivider*, PaneSplitLayout::dividerCount> dividers_{};
    QSplitter* splitter_ = nullptr;
};


}  // namespace tinkerdesk
