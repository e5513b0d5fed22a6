/*
 * Lays out controls in rows: a leading group from the left, a trailing group against the right,
 * wrapped onto more lines when they don't fit on one. The ToolBarFlow functions do the arithmetic
 * on a cache of ideal sizes and item indexes; ToolBarFlowLayout fills that cache from its layout
 * items, and applies the resulting frames. The cache lives until invalidate(), so a change to the
 * items has to go through it before the next measurement. ToolBarRow keeps the marker between the
 * two groups.
 */
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"

#include <QWidgetItem>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tinkerdesk {

namespace ToolBarFlow {

// Splits the items at the marker, which itself joins neither group; without one, all go to
// leading. An item with neither width nor height is left out too, so it costs no spacing. With
// four items, the marker at 1 and item 3 empty, leading is {0} and trailing {2}. The indexes still
// refer to the full list of sizes.
Cache makeCache(const std::vector<QSizeF>& idealSizes, std::optional<int> markerIndex) {
    Cache cache;
    cache.sizes = idealSizes;
    bool passed = false;
    for (int i = 0; i < static_cast<int>(idealSizes.size()); ++i) {
        if (markerIndex && i == *markerIndex) {
            passed = true;
            continue;
        }
        const QSizeF size = idealSizes[static_cast<std::size_t>(i)];
        if (size.width() <= 0 && size.height() <= 0) continue;
        (passed ? cache.trailing : cache.leading).push_back(i);
    }
    return cache;
}

double groupWidth(const Cache& cache, const std::vector<int>& items, double spacing) {
    // Besides being the right answer, this keeps the unsigned size() - 1 below from wrapping
    // round.
    if (items.empty()) return 0;
    double width = spacing * static_cast<double>(items.size() - 1);
    for (int i : items) width += cache.sizes[static_cast<std::size_t>(i)].width();
    return width;
}

double totalWidth(const Cache& cache, double spacing) {
    // The groups are kept one spacing apart, but only when both have items.
    const double gap = !cache.leading.empty() && !cache.trailing.empty() ? spacing : 0;
    return groupWidth(cache, cache.leading, spacing) + groupWidth(cache, cache.trailing, spacing) + gap;
}

// Fills lines greedily in item order. At width 100 and spacing 8, items of 40, 50 and 30 make two
// lines: 40 + 8 + 50 = 98 fits, 98 + 8 + 30 = 136 does not.
static void breakGroup(const Cache& cache, const std::vector<int>& group, bool leading, double width, double spacing,
                       std::vector<Line>& lines) {
    Line line{{}, leading};
    double lineWidth = 0;
    for (int i : group) {
        const double itemWidth = cache.sizes[static_cast<std::size_t>(i)].width();
        // The width is tested only once the line has an item, so a control wider than the row gets
        // a line to itself instead of leaving an empty one before it.
        if (!line.items.empty() && lineWidth + spacing + itemWidth > width) {
            lines.push_back(std::move(line));
            line = Line{{}, leading};
            lineWidth = 0;
        }
        lineWidth = line.items.empty() ? itemWidth : lineWidth + spacing + itemWidth;
        line.items.push_back(i);
    }
    if (!line.items.empty()) lines.push_back(std::move(line));
}

std::vector<Line> breakLines(const Cache& cache, double width, double spacing) {
    // Half a pixel of tolerance keeps rounding from wrapping a row that fits: a total of 100 stays
    // on one line at width 99.6. Past that, the groups are broken separately and never share a
    // line, even if a short leading line has room.
    if (width + 0.5 >= totalWidth(cache, spacing)) {
        Line line{cache.leading, true};
        line.items.insert(line.items.end(), cache.trailing.begin(), cache.trailing.end());
        return {std::move(line)};
    }
    std::vector<Line> lines;
    breakGroup(cache, cache.leading, true, width, spacing, lines);
    breakGroup(cache, cache.trailing, false, width, spacing, lines);
    return lines;
}

static double lineHeight(const Cache& cache, const Line& line) {
    double height = 0;
    for (int i : line.items) height = std::max(height, cache.sizes[static_cast<std::size_t>(i)].height());
    return height;
}

QSizeF sizeThatFits(const Cache& cache, std::optional<double> width, double spacing, double rowSpacing) {
    // A finite width is returned unchanged with the height its lines need; no width, or an
    // infinite one, asks for the ideal size of everything on one row.
    if (width && std::isfinite(*width)) {
        const auto lines = breakLines(cache, *width, spacing);
        // Taking at least 1 before subtracting keeps the unsigned count from wrapping when there
        // are no lines.
        double height = rowSpacing * static_cast<double>(std::max<std::size_t>(lines.size(), 1) - 1);
        for (const Line& line : lines) height += lineHeight(cache, line);
        return {*width, height};
    }
    double height = 0;
    for (const auto* group : {&cache.leading, &cache.trailing})
        for (int i : *group) height = std::max(height, cache.sizes[static_cast<std::size_t>(i)].height());
    return {totalWidth(cache, spacing), height};
}

// Gives every item a frame, in order of placement rather than of index, so callers go by
// Placement::index. It may also fill cache.flexible, which is why the cache is not const.
std::vector<Placement> place(Cache& cache, const QRectF& bounds, double spacing, double rowSpacing,
                             const std::function<Growth(int)>& growth) {
    std::vector<Placement> placements;
    std::vector<bool> grouped(cache.sizes.size(), false);
    for (const auto* group : {&cache.leading, &cache.trailing})
        for (int i : *group) grouped[static_cast<std::size_t>(i)] = true;
    // Items in neither group, such as the marker, get an empty frame at the top left, so none
    // keeps an earlier geometry.
    for (int i = 0; i < static_cast<int>(cache.sizes.size()); ++i)
        if (!grouped[static_cast<std::size_t>(i)]) placements.push_back({i, QRectF(bounds.topLeft(), QSizeF(0, 0))});

    const double width = bounds.width();
    const auto lines = breakLines(cache, width, spacing);

    std::vector<double> extra(cache.sizes.size(), 0.0);
    // Spare width is shared out on a single line only; wrapped lines keep their ideal widths.
    if (lines.size() == 1) {
        const double free = width - totalWidth(cache, spacing);
        if (free > 0.5) {
            // Growth is asked for once and remembered until the cache is dropped. Items with a
            // positive priority take all the spare width; only when there are none do those that
            // could grow past their ideal width get it.
            if (!cache.flexible) {
                std::vector<int> all = cache.leading;
                all.insert(all.end(), cache.trailing.begin(), cache.trailing.end());
                std::vector<int> flexible;
                for (int i : all)
                    if (growth(i).priority > 0) flexible.push_back(i);
                if (flexible.empty())
                    for (int i : all)
                        if (growth(i).widthWhenUnbounded > cache.sizes[static_cast<std::size_t>(i)].width() + 0.5)
                            flexible.push_back(i);
                cache.flexible = std::move(flexible);
            }
            if (!cache.flexible->empty()) {
                // The shares are equal, whatever the priorities: a free width of 100 and two
                // flexible items give 50 each.
                const double share = free / static_cast<double>(cache.flexible->size());
                for (int i : *cache.flexible) extra[static_cast<std::size_t>(i)] = share;
            }
        }
    }

    auto itemWidth = [&](int i) {
        const double ideal = cache.sizes[static_cast<std::size_t>(i)].width();
        // An item as wide as the row or wider is cut to the row, so it never reaches past the
        // bounds.
        return ideal < width ? ideal + extra[static_cast<std::size_t>(i)] : width;
    };
    auto runWidth = [&](const std::vector<int>& items) {
        if (items.empty()) return 0.0;
        double sum = spacing * static_cast<double>(items.size() - 1);
        for (int i : items) sum += itemWidth(i);
        return sum;
    };

    double top = bounds.top();
    for (const Line& line : lines) {
        const double height = lineHeight(cache, line);
        auto placeRun = [&](const std::vector<int>& items, double x) {
            for (int i : items) {
                const double itemHeight = cache.sizes[static_cast<std::size_t>(i)].height();
                const double w = itemWidth(i);
                // Centres the item in its line: one of height 20 in a line of 30 starts 5 below
                // the top.
                placements.push_back({i, QRectF(x, top + (height - itemHeight) / 2, w, itemHeight)});
                x += w + spacing;
            }
        };
        if (lines.size() == 1) {
            std::vector<int> leadingItems;
            std::vector<int> trailingItems;
            // A single line holds both groups, so they are told apart again here to go to opposite
            // ends.
            for (int i : line.items) {
                const bool isTrailing =
                    std::find(cache.trailing.begin(), cache.trailing.end(), i) != cache.trailing.end();
                (isTrailing ? trailingItems : leadingItems).push_back(i);
            }
            placeRun(leadingItems, bounds.left());
            // Starts the run so that it ends at the right edge: items of 30 and 40 with spacing 8
            // take 78, so in bounds from 0 to 300 they begin at 222.
            placeRun(trailingItems, bounds.right() - runWidth(trailingItems));
        } else if (line.leading) {
            placeRun(line.items, bounds.left());
        } else {
            placeRun(line.items, bounds.right() - runWidth(line.items));
        }
        top += height + rowSpacing;
    }
    return placements;
}

}  // namespace ToolBarFlow

ToolBarFlowLayout::ToolBarFlowLayout(double spacing, double rowSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), rowSpacing_(rowSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

ToolBarFlowLayout::~ToolBarFlowLayout() {
    // The layout owns its items, but deleting a QWidgetItem leaves its widget to the widget's
    // parent.
    for (QLayoutItem* item : items_) delete item;
}

void ToolBarFlowLayout::addTrailingMarker() {
    // The first marker stays the dividing one; a later call merely adds another empty spacer.
    if (!marker_) marker_ = count();
    addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

void ToolBarFlowLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
    invalidate();
}

// An index out of range is clamped to the ends. Inserting at the marker's own index puts the
// widget before it, in the leading group: with the marker at 2, a widget inserted at 2 moves it to
// 3.
void ToolBarFlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    index = std::clamp(index, 0, count());
    items_.insert(items_.begin() + index, new QWidgetItem(widget));
    if (marker_ && *marker_ >= index) ++*marker_;
    invalidate();
}

QLayoutItem* ToolBarFlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

// Ownership of the item passes to the caller. Taking the marker itself leaves no division, so the
// remaining items all count as leading.
QLayoutItem* ToolBarFlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    if (marker_) {
        if (*marker_ == index) marker_.reset();
        else if (*marker_ > index) --*marker_;
    }
    invalidate();
    return item;
}

void ToolBarFlowLayout::invalidate() {
    // Another set of items or sizes: measure afresh, flexible items included.
    cache_.reset();
    QLayout::invalidate();
}

ToolBarFlow::Cache& ToolBarFlowLayout::cache() const {
    if (!cache_) {
        std::vector<QSizeF> sizes;
        sizes.reserve(items_.size());
        // An empty item, such as one for a hidden widget, still gets an entry of size zero, so
        // positions in the cache match those in items_.
        for (QLayoutItem* item : items_) sizes.emplace_back(item->isEmpty() ? QSize(0, 0) : item->sizeHint());
        cache_ = ToolBarFlow::makeCache(sizes, marker_);
    }
    return *cache_;
}

int ToolBarFlowLayout::heightForWidth(int width) const {
    const double height = ToolBarFlow::sizeThatFits(cache(), width, spacing_, rowSpacing_).height();
    // Rounded up, so that a fraction of a pixel is not cut off the last line.
    return std::max(minimumRowHeight_, static_cast<int>(std::ceil(height)));
}

QSize ToolBarFlowLayout::sizeHint() const {
    const QSizeF size = ToolBarFlow::sizeThatFits(cache(), std::nullopt, spacing_, rowSpacing_);
    return {static_cast<int>(std::ceil(size.width())),
            std::max(minimumRowHeight_, static_cast<int>(std::ceil(size.height())))};
}

QSize ToolBarFlowLayout::minimumSize() const {
    // Any width serves: lines wrap and a control wider than the row is
    // narrowed to it.
    return {0, minimumRowHeight_};
}

void ToolBarFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    ToolBarFlow::Cache& flow = cache();
    const double content = ToolBarFlow::sizeThatFits(flow, rect.width(), spacing_, rowSpacing_).height();
    QRectF bounds(rect);
    // Centres the lines in a taller rectangle: content of 28 in a height of 44 starts 8 lower.
    // Content taller than the rectangle starts at its top and runs past the bottom.
    if (bounds.height() > content) bounds.moveTop(bounds.top() + (bounds.height() - content) / 2);
    bounds.setHeight(content);
    const auto growth = [this](int index) {
        QLayoutItem* item = items_[static_cast<std::size_t>(index)];
        QWidget* widget = item->widget();
        ToolBarFlow::Growth result;
        if (!widget) return result;
        const QSizePolicy policy = widget->sizePolicy();
        // The stretch factor serves as the priority; without one, a widget whose policy expands
        // reports its maximum width, and others their size hint, which leaves them no wish to
        // grow.
        result.priority = policy.horizontalStretch();
        const bool grows = policy.expandingDirections() & Qt::Horizontal;
        result.widthWhenUnbounded = grows ? std::min<double>(item->maximumSize().width(), 1e9) : item->sizeHint().width();
        return result;
    };
    for (const auto& placement : ToolBarFlow::place(flow, bounds, spacing_, rowSpacing_, growth)) {
        QLayoutItem* item = items_[static_cast<std::size_t>(placement.index)];
        item->setGeometry(QRect(qRound(placement.frame.x()), qRound(placement.frame.y()),
                                qRound(placement.frame.width()), qRound(placement.frame.height())));
    }
}

ToolBarRow::ToolBarRow(QWidget* parent) : QWidget(parent), layout_(new ToolBarFlowLayout(spacing, rowSpacing, this)) {
    layout_->setMinimumRowHeight(minimumHeight);
    // Added before any control, so leading ones can be inserted in front of it and trailing ones
    // appended behind it.
    layout_->addTrailingMarker();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ToolBarRow::addLeading(QWidget* control) {
    // The count is the next free place before the marker, so controls keep the order of the calls,
    // even when mixed with addTrailing().
    layout_->insertWidget(leadingCount_++, control);
}

void ToolBarRow::addTrailing(QWidget* control) { layout_->addWidget(control); }

}  // namespace tinkerdesk

#include "moc_ToolBarFlowLayout.cpp"
