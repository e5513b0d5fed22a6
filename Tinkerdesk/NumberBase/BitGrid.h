#pragma once
// Every bit of a fixed-width pattern as a clickable cell, most significant
// at the top left: rows of sixteen (eight for an 8-bit pattern) in groups of
// four, each row labelled with its highest and lowest bit index. The grid
// keeps no value of its own: it draws the pattern it is handed and reports a
// click with the bit's index, and the owner hands it the changed pattern.
//
// All 128 cells are made once. A new pattern or width only relabels them and
// shows the rows the width needs, so a click or a width change never
// rebuilds the grid.

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <functional>

#include "TinkerdeskKit/Encoding/BitPatternTool.h"

class QLabel;

namespace tinkerdesk {

namespace BitGridLayout {

inline constexpr int maximumRows = 8;
inline constexpr int maximumBitsPerRow = 16;
inline constexpr int groupSize = 4;

struct Shape {
    int bits = 0;
    int bitsPerRow = 0;
    int rows = 0;
    int groupsPerRow = 0;
    int highest = 0;
    friend bool operator==(const Shape&, const Shape&) = default;
};

Shape shape(BitWidth width) noexcept;
// The highest bit of row r (0 at the top).
int rowStart(BitWidth width, int row) noexcept;
// The lowest bit of row r.
int rowEnd(BitWidth width, int row) noexcept;
// The bit of the cell at position p (0...3, left to right) of group g in row r.
int cellIndex(BitWidth width, int row, int group, int position) noexcept;

}  // namespace BitGridLayout

class BitCell final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int cellWidth = 20;
    static constexpr int cellHeight = 24;
    static constexpr qreal cornerRadius = 4;
    static constexpr qreal onHoverOpacity = 0.85;
    static constexpr qreal offOpacity = 0.05;
    static constexpr qreal offHoverOpacity = 0.12;

    explicit BitCell(QWidget* parent = nullptr);

    int index() const { return index_; }
    bool isOn() const { return on_; }
    // Relabels the cell (digit, tooltip, accessible name) when either changed.
    void show(int index, bool on);
    bool isHovering() const { return hovering_; }
    // The fill's opacity over the accent (on) or the primary colour (off).
    qreal fillOpacity() const;

    static QString helpText(int index);
    static QString accessibleLabel(int index, bool on);

    QSize sizeHint() const override { return {cellWidth, cellHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int index_ = -1;
    bool on_ = false;
    bool hovering_ = false;
};

class BitGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int rowSpacing = 4;
    static constexpr int rowItemSpacing = 8;
    static constexpr int cellSpacing = 2;
    static constexpr int startLabelWidth = 24;
    static inline const QString accessibleLabel = QStringLiteral("Bit editor");
    static inline const QString cellHint = QStringLiteral("Flips this bit");

    explicit BitGrid(std::function<void(int)> toggle, QWidget* parent = nullptr);

    const BitPattern& pattern() const { return pattern_; }
    void setPattern(const BitPattern& pattern);

    // The cell showing bit n, or null when n is outside the width.
    BitCell* cell(int bit) const;
    int visibleRowCount() const;
    // The row's edge labels as shown (highest, lowest).
    QString startLabel(int row) const;
    QString endLabel(int row) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void relabel();
    void recolor();

    std::function<void(int)> toggle_;
    BitPattern pattern_;
    bool shown_ = false;
    std::array<QWidget*, BitGridLayout::maximumRows> rows_{};
    std::array<QLabel*, BitGridLayout::maximumRows> starts_{};
    std::array<QLabel*, BitGridLayout::maximumRows> ends_{};
    std::array<std::array<QWidget*, BitGridLayout::maximumBitsPerRow / BitGridLayout::groupSize>,
               BitGridLayout::maximumRows>
        groups_{};
    std::array<BitCell*, BitGridLayout::maximumRows * BitGridLayout::maximumBitsPerRow> cells_{};
};

}  // namespace tinkerdesk
