/*
 * Turns a fixed-width pattern into rows of digit cells and turns clicks back into bit indexes. The
 * constructor makes the widgets and files them in arrays by row, group and position; relabel()
 * then gives those places their bit indexes for the current width and hides the places it doesn't
 * use. A click leaves through the toggle callback, and the digit changes only when the owner
 * answers with setPattern(). The BitGridLayout functions hold the arithmetic and cell() inverts
 * it, so they must change together.
 */
#include "Tinkerdesk/NumberBase/BitGrid.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace BitGridLayout {

// A 32-bit width gives 16 bits per row, 2 rows, 4 groups per row and highest bit 31. An 8-bit
// width gives one row of 8 in 2 groups, with highest bit 7.
Shape shape(BitWidth width) noexcept {
    const int bits = bitCount(width);
    const int perRow = bits < maximumBitsPerRow ? bits : maximumBitsPerRow;
    return {bits, perRow, bits / perRow, perRow / groupSize, bits - 1};
}

// At 32 bits, row 1 starts at 31 - 1 * 16 = 15. The row isn't checked, so callers stay below
// shape(width).rows.
int rowStart(BitWidth width, int row) noexcept {
    const Shape s = shape(width);
    return s.highest - row * s.bitsPerRow;
}

// At 32 bits, row 0 ends at 31 - 15 = 16, one above the start of row 1.
int rowEnd(BitWidth width, int row) noexcept { return rowStart(width, row) - (shape(width).bitsPerRow - 1); }

// Indexes fall from left to right: at 32 bits, row 0, group 1, position 2 is 31 - 4 - 2 = 25.
int cellIndex(BitWidth width, int row, int group, int position) noexcept {
    return rowStart(width, row) - groupSize * group - position;
}

}  // namespace BitGridLayout

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// --- BitCell

BitCell::BitCell(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(cellWidth, cellHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleDescription(BitGrid::cellHint);
    Type::apply(this, Type::Style::mono);
}

QString BitCell::helpText(int index) { return QStringLiteral("Bit %1").arg(index); }

QString BitCell::accessibleLabel(int index, bool on) {
    return QStringLiteral("bit %1, %2").arg(index).arg(on ? QStringLiteral("on") : QStringLiteral("off"));
}

void BitCell::show(int index, bool on) {
    // A cell starts with index -1, so its first real bit gets past this test even when that bit is
    // off. Later, flipping one bit of the pattern repaints one cell although relabel() visits them
    // all.
    if (index == index_ && on == on_) return;
    const bool relabel = index != index_;
    index_ = index;
    on_ = on;
    setText(on ? QStringLiteral("1") : QStringLiteral("0"));
    // The tooltip names only the index, so a plain flip leaves it alone; the accessible name also
    // speaks the state and is set either way.
    if (relabel) setToolTip(helpText(index));
    setAccessibleName(accessibleLabel(index, on));
    update();
}

qreal BitCell::fillOpacity() const {
    if (on_) return hovering_ ? onHoverOpacity : 1.0;
    return hovering_ ? offHoverOpacity : offOpacity;
}

void BitCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    QColor fill = on_ ? ChromeStyle::accentColor(dark) : ChromeStyle::textColor(this);
    // Multiplying keeps any transparency the theme colour already has, instead of replacing it
    // with the cell's own opacity.
    fill.setAlphaF(fill.alphaF() * fillOpacity());
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, fill);
    QFont digit = font();
    digit.setWeight(on_ ? QFont::DemiBold : QFont::Normal);
    painter.setFont(digit);
    painter.setPen(on_ ? QColor(Qt::white) : ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    painter.drawText(rect(), Qt::AlignCenter, text());
    // Drawn last so that the fill doesn't cover the ring.
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, QRectF(rect()), this);
}

void BitCell::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovering_ = true;
    update();
}

void BitCell::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovering_ = false;
    update();
}

// --- BitGrid

BitGrid::BitGrid(std::function<void(int)> toggle, QWidget* parent) : QWidget(parent), toggle_(std::move(toggle)) {
    setAccessibleName(accessibleLabel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    auto edgeLabel = [&](QWidget* owner) {
        auto* label = new QLabel(owner);
        Type::apply(label, Type::Style::monoSmall);
        ChromeAccessibility::hide(label);
        return label;
    };
    // Counts through rows, groups and positions in nesting order, so each cell lands in slot r *
    // 16 + g * 4 + p. relabel() and cell() compute the same slot, so the loops can't be reordered
    // alone.
    std::size_t next = 0;
    for (int r = 0; r < BitGridLayout::maximumRows; ++r) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(rowItemSpacing);
        QLabel* start = edgeLabel(row);
        start->setFixedWidth(startLabelWidth);
        start->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(start, 0, Qt::AlignVCenter);
        for (int g = 0; g < BitGridLayout::maximumBitsPerRow / BitGridLayout::groupSize; ++g) {
            auto* group = new QWidget(row);
            auto* cells = new QHBoxLayout(group);
            cells->setContentsMargins(0, 0, 0, 0);
            cells->setSpacing(cellSpacing);
            for (int p = 0; p < BitGridLayout::groupSize; ++p) {
                auto* cell = new BitCell(group);
                connect(cell, &QAbstractButton::clicked, this, [this, cell] {
                    // The index is read at the click, not captured here, because relabel() gives
                    // the same cell another bit when the width changes. A cell that has never been
                    // labelled still holds -1 and reports nothing.
                    if (toggle_ && cell->index() >= 0) toggle_(cell->index());
                });
                cells->addWidget(cell);
                cells_[next++] = cell;
            }
            line->addWidget(group, 0, Qt::AlignVCenter);
            groups_[static_cast<std::size_t>(r)][static_cast<std::size_t>(g)] = group;
        }
        QLabel* end = edgeLabel(row);
        line->addWidget(end, 0, Qt::AlignVCenter);
        line->addStretch(1);
        column->addWidget(row);
        rows_[static_cast<std::size_t>(r)] = row;
        starts_[static_cast<std::size_t>(r)] = start;
        ends_[static_cast<std::size_t>(r)] = end;
    }
    // Labels the grid for the default pattern, so cell() and the edge labels work before the owner
    // hands over a pattern.
    relabel();
    recolor();
    shown_ = true;
}

void BitGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only the edge labels store a colour; the cells look theirs up each time they paint.
    if (ChromeStyle::isRestyle(event)) recolor();
}

void BitGrid::recolor() {
    // The bit positions are read, so they take the secondary colour: the
    // tertiary one is below 4.5:1 against the window.
    const QColor quiet = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        ChromeStyle::setTextColor(starts_[r], quiet);
        ChromeStyle::setTextColor(ends_[r], quiet);
    }
}

void BitGrid::setPattern(const BitPattern& pattern) {
    if (shown_ && pattern == pattern_) return;
    pattern_ = pattern;
    relabel();
}

void BitGrid::relabel() {
    using namespace BitGridLayout;
    const BitWidth width = pattern_.width();
    const Shape s = shape(width);
    const int groups = maximumBitsPerRow / groupSize;
    for (int r = 0; r < maximumRows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        const bool rowShown = r < s.rows;
        rows_[ri]->setVisible(rowShown);
        // A hidden row keeps its old texts and bit indexes until a wider pattern shows it again
        // and relabels it.
        if (!rowShown) continue;
        starts_[ri]->setText(QString::number(rowStart(width, r)));
        ends_[ri]->setText(QString::number(rowEnd(width, r)));
        for (int g = 0; g < groups; ++g) {
            // Groups 2 and 3 are hidden only at 8 bits, where a row holds two groups.
            const bool groupShown = g < s.groupsPerRow;
            groups_[ri][static_cast<std::size_t>(g)]->setVisible(groupShown);
            if (!groupShown) continue;
            for (int p = 0; p < groupSize; ++p) {
                const int bit = cellIndex(width, r, g, p);
                // The stride is the full row of 16 even when 8 bits are shown, because the cells
                // were stored that way.
                cells_[static_cast<std::size_t>(r * maximumBitsPerRow + g * groupSize + p)]->show(bit, pattern_.bit(bit));
            }
        }
    }
}

BitCell* BitGrid::cell(int bit) const {
    using namespace BitGridLayout;
    const BitWidth width = pattern_.width();
    const Shape s = shape(width);
    if (bit < 0 || bit > s.highest) return nullptr;
    // Bit 5 at 32 bits is 31 - 5 = 26 from the top: row 1, place 10, slot 26. At 8 bits it is 2
    // from the top and sits in slot 2.
    const int fromTop = s.highest - bit;
    const int row = fromTop / s.bitsPerRow;
    const int within = fromTop % s.bitsPerRow;
    return cells_[static_cast<std::size_t>(row * maximumBitsPerRow + within)];
}

int BitGrid::visibleRowCount() const { return BitGridLayout::shape(pattern_.width()).rows; }

QString BitGrid::startLabel(int row) const {
    // A row outside 0...7 gives an empty string, while a row the width hides still gives the text
    // it last had.
    return row >= 0 && row < BitGridLayout::maximumRows ? starts_[static_cast<std::size_t>(row)]->text() : QString();
}

QString BitGrid::endLabel(int row) const {
    return row >= 0 && row < BitGridLayout::maximumRows ? ends_[static_cast<std::size_t>(row)]->text() : QString();
}

}  // namespace tinkerdesk

#include "moc_BitGrid.cpp"
