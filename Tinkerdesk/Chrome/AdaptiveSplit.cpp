/*
 * Lays panes out side by side or stacked, depending on the width, with draggable strips over the
 * gaps. Every change ends in relayout: it picks the orientation, gets pane sizes from
 * PaneSplitLayout::sizes, places panes and strips, and records the result in PaneSplitState. A
 * drag starts from that record, stores new fractions and emits changed, which leads back to
 * relayout. When system split views are requested, a QSplitter does the placing instead, and
 * neither the strips nor the state are used.
 */
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"

#include <QEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSplitter>

#include <algorithm>
#include <numeric>

#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace PaneSplitLayout {

// Divides length by the fractions, then raises panes that fall below their minimum and shares the
// rest among the others. Fractions are relative and need not add up to 1. If their number differs
// from count, all panes get equal shares; that is how an empty list resets a split, and why stored
// fractions are passed over while a pane is hidden.
std::vector<double> sizes(int count, const std::vector<double>& fractions, const std::vector<double>& minimums,
                          double length) {
    if (count <= 0) return {};
    const auto n = static_cast<std::size_t>(count);
    if (length <= 0) return std::vector<double>(n, 0.0);

    std::vector<double> shares = fractions.size() == n ? fractions : std::vector<double>(n, 1.0);
    const double shareSum = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double& share : shares) share = shareSum > 0 ? share / shareSum : 1.0 / count;

    // A pane without a stated minimum has none.
    std::vector<double> minimum(n, 0.0);
    for (std::size_t i = 0; i < std::min(n, minimums.size()); ++i) minimum[i] = minimums[i];
    const double minimumSum = std::accumulate(minimum.begin(), minimum.end(), 0.0);
    // With too little room for all minimums, each pane shrinks in proportion: minimums of 200 and
    // 300 in a length of 400 give 160 and 240.
    if (!minimums.empty() && minimumSum >= length) {
        std::vector<double> result(n);
        for (std::size_t i = 0; i < n; ++i)
            result[i] = minimumSum > 0 ? minimum[i] / minimumSum * length : length / count;
        return result;
    }

    std::vector<double> result(n);
    for (std::size_t i = 0; i < n; ++i) result[i] = shares[i] * length;
    std::vector<bool> fixed(n, false);
    // Raising one pane shrinks the others, which may push another below its minimum, hence the
    // rounds. Example: equal shares of 600 with minimums 300, 160 and 0 start at 200 each. Round
    // one fixes the first at 300 and leaves 150 each; round two fixes the second at 160 and leaves
    // 140. Each round fixes a pane or stops, so n rounds are enough.
    for (std::size_t round = 0; round < n; ++round) {
        bool violated = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!fixed[i] && minimum[i] > result[i]) {
                result[i] = minimum[i];
                fixed[i] = true;
                violated = true;
            }
        }
        if (!violated) break;
        double left = length;
        double freeShares = 0;
        std::size_t freeCount = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (fixed[i]) left -= result[i];
            else {
                freeShares += shares[i];
                ++freeCount;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (fixed[i]) continue;
            result[i] = freeShares > 0 ? left * shares[i] / freeShares : left / static_cast<double>(freeCount);
        }
    }
    return result;
}

}  // namespace PaneSplitLayout

// Each orientation keeps its own fractions, so a drag while stacked leaves the side by side split
// alone.
void PaneSplitState::setFractions(bool stacked, std::vector<double> fractions) {
    (stacked ? vertical_ : horizontal_) = std::move(fractions);
    emit changed();
}

// Emits nothing: relayout calls it, and a signal from here would start another layout.
void PaneSplitState::recordLayout(std::vector<double> sizes, std::vector<double> minimums, double length) {
    lastSizes_ = std::move(sizes);
    lastMinimums_ = std::move(minimums);
    lastLength_ = length;
}

void PaneSplitState::drag(int divider, bool vertical, double translation) {
    // The translation is counted from the press, while every step of the drag causes a layout that
    // overwrites lastSizes_. The sizes at the start are therefore kept, or each step would add the
    // whole distance again.
    if (!dragStart_) dragStart_ = lastSizes_;
    const std::vector<double>& start = *dragStart_;
    if (divider < 0 || static_cast<std::size_t>(divider) + 1 >= start.size() || lastLength_ <= 0) return;
    const auto i = static_cast<std::size_t>(divider);
    const std::vector<double> minimum =
        lastMinimums_.size() == start.size() ? lastMinimums_ : std::vector<double>(start.size(), 0.0);
    // Only the two panes beside the divider change, and their sum stays the same. Example: 300 and
    // 500 with minimums 200 and 350, dragged by 200, stop at 450 and 350, stored as 0.5625 and
    // 0.4375. If the pair cannot hold both minimums, the drag does nothing.
    const double pair = start[i] + start[i + 1];
    const double highest = pair - minimum[i + 1];
    const double lowest = minimum[i];
    if (highest < lowest) return;
    const double first = std::min(highest, std::max(lowest, start[i] + translation));
    std::vector<double> next = start;
    next[i] = first;
    next[i + 1] = pair - first;
    const double total = std::max(1.0, std::accumulate(next.begin(), next.end(), 0.0));
    for (double& size : next) size /= total;
    setFractions(vertical, std::move(next));
}

// The invisible strip over the gap between two panes.
class PaneSplitDivider final : public QWidget {
public:
    PaneSplitDivider(int index, PaneSplitState& state, QWidget* parent)
        : QWidget(parent), index_(index), state_(state) {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void setVertical(bool vertical) {
        vertical_ = vertical;
        // Qt restores the pointer by itself when the strip hides or moves away
        // from under it, so no cursor is left behind by a layout change.
        setCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    }
    int index() const { return index_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        // Global coordinates, because the strip itself moves during the drag and positions
        // relative to it would shift along.
        pressPoint_ = event->globalPosition();
        dragging_ = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pressPoint_) return;
        const QPointF delta = event->globalPosition() - *pressPoint_;
        const double along = vertical_ ? delta.y() : delta.x();
        // Movement below one pixel is ignored until the drag has begun, so a plain click stores no
        // fractions. After that every move counts, also one back to the press point.
        if (!dragging_ && std::abs(delta.x()) < 1 && std::abs(delta.y()) < 1) return;
        dragging_ = true;
        state_.drag(index_, vertical_, along);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        pressPoint_.reset();
        dragging_ = false;
        state_.endDrag();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        // An empty list gives equal shares. Qt sends this event in place of the second press, so
        // pressPoint_ stays unset and moving on with the button held drags nothing.
        state_.setFractions(vertical_, {});
    }

private:
    int index_;
    PaneSplitState& state_;
    bool vertical_ = false;
    bool dragging_ = false;
    std::optional<QPointF> pressPoint_;
};

bool AdaptiveSplit::systemSplitViewsRequested() {
    // Read once per process; a later change of the setting has no effect on splits already made or
    // still to come.
    static const bool requested =
        vantrell::VantrellDefaults::standard().boolValue(QString::fromLatin1(appKitSplitViewsKey));
    return requested;
}

AdaptiveSplit::AdaptiveSplit(double sideBySideWidth, QWidget* parent)
    : QWidget(parent), sideBySideWidth_(sideBySideWidth) {
    if (systemSplitViewsRequested()) {
        splitter_ = new QSplitter(Qt::Horizontal, this);
        splitter_->setChildrenCollapsible(false);
    } else {
        connect(&state_, &PaneSplitState::changed, this, &AdaptiveSplit::relayout);
    }
    // Set directly and without stackedChanged, as nobody can be connected yet.
    stacked_ = width() < sideBySideWidth_;
}

AdaptiveSplit::~AdaptiveSplit() = default;

void AdaptiveSplit::addPane(QWidget* pane, AdaptivePanePosition position, double minWidth, double minHeight) {
    panes_.push_back({pane, position, minWidth, minHeight});
    if (splitter_) splitter_->addWidget(pane);
    else {
        pane->setParent(this);
        // setParent hides a widget, so the pane has to be shown again. It also lands on top of its
        // siblings, which is why the strips are raised afterwards: a covered strip could not be
        // grabbed.
        PartVisibility::setShown(pane, true);
        for (auto* divider : dividers_)
            if (divider) divider->raise();
        pane->installEventFilter(this);
    }
    relayout();
}

void AdaptiveSplit::addPane(QWidget* pane) {
    // Without a position the pane gets no inset towards a divider, and it has no minimum along
    // either axis.
    panes_.push_back({pane, std::nullopt, 0, 0});
    if (splitter_) splitter_->addWidget(pane);
    else {
        pane->setParent(this);
        PartVisibility::setShown(pane, true);
        for (auto* divider : dividers_)
            if (divider) divider->raise();
        pane->installEventFilter(this);
    }
    relayout();
}

QWidget* AdaptiveSplit::divider(int index) {
    if (index < 0 || index >= PaneSplitLayout::dividerCount || splitter_) return nullptr;
    return madeDivider(index);
}

// Makes the strip on first use. The index must be in range, which both callers ensure. The
// explicit hide matters: otherwise Qt would show the new child together with its parent.
PaneSplitDivider* AdaptiveSplit::madeDivider(int index) {
    auto& divider = dividers_[static_cast<std::size_t>(index)];
    if (!divider) {
        divider = new PaneSplitDivider(index, state_, this);
        divider->setGeometry(0, 0, 0, 0);
        divider->hide();
    }
    return divider;
}

void AdaptiveSplit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool AdaptiveSplit::eventFilter(QObject* watched, QEvent* event) {
    // A pane shown or hidden by its screen gives or takes its room.
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        watched->parent() == this)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void AdaptiveSplit::updateOrientation() {
    // A width of exactly sideBySideWidth_ still counts as side by side.
    const bool stacked = width() < sideBySideWidth_;
    if (stacked == stacked_) return;
    // Stored before the signal, so a listener that causes another relayout finds no difference and
    // the signal is not sent twice.
    stacked_ = stacked;
    emit stackedChanged(stacked_);
}

void AdaptiveSplit::relayout() {
    updateOrientation();
    const bool vertical = stacked_;

    // The inset on the sides that face a divider, and the minimum the pane
    // asks for along the axis (inset included).
    auto insets = [vertical](const Pane& pane) -> QMargins {
        if (!pane.position) return {};
        const int p = PaneSplitLayout::paneInset;
        const bool before = *pane.position != AdaptivePanePosition::first;
        const bool after = *pane.position != AdaptivePanePosition::last;
        return vertical ? QMargins(0, before ? p : 0, 0, after ? p : 0)
                        : QMargins(before ? p : 0, 0, after ? p : 0, 0);
    };

    if (splitter_) {
        splitter_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
        splitter_->setGeometry(rect());
        for (const Pane& pane : panes_) {
            if (!pane.widget) continue;
            pane.widget->setContentsMargins(insets(pane));
            pane.widget->setMinimumSize(vertical ? 0 : static_cast<int>(pane.minWidth),
                                        vertical ? static_cast<int>(pane.minHeight) : 0);
        }
        return;
    }

    std::vector<Pane*> live;
    // isHidden is true only for a pane hidden itself, so panes already count before the window is
    // on screen.
    for (Pane& pane : panes_)
        if (pane.widget && !pane.widget->isHidden()) live.push_back(&pane);
    // A pane left alone faces no divider.
    const auto paneInsets = [&](const Pane& pane) { return live.size() > 1 ? insets(pane) : QMargins(); };
    std::vector<double> minimums;
    minimums.reserve(live.size());
    for (const Pane* pane : live) minimums.push_back(vertical ? pane->minHeight : pane->minWidth);

    const double length = vertical ? height() : width();
    const int cross = vertical ? width() : height();
    const std::vector<double> sizes =
        PaneSplitLayout::sizes(static_cast<int>(live.size()), state_.fractions(vertical), minimums, length);

    std::vector<double> boundaries;
    double offset = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Rounded edges from the running total, so the panes tile without gaps.
        const int start = static_cast<int>(std::lround(offset));
        offset += sizes[i];
        // Example: three equal panes in 100 get edges at 0, 33, 67 and 100, so widths of 33, 34
        // and 33. Rounding each width by itself would give 99 and leave a pixel over.
        const int end = static_cast<int>(std::lround(offset));
        const QRect slot = vertical ? QRect(0, start, cross, end - start) : QRect(start, 0, end - start, cross);
        live[i]->widget->setGeometry(slot.marginsRemoved(paneInsets(*live[i])));
        if (i + 1 < live.size()) boundaries.push_back(offset);
    }

    for (int i = 0; i < PaneSplitLayout::dividerCount; ++i) {
        const bool needed = static_cast<std::size_t>(i) < boundaries.size();
        // A split of one or two panes never needs its other strips.
        if (!needed && !dividers_[static_cast<std::size_t>(i)]) continue;
        auto* divider = madeDivider(i);
        divider->setVertical(vertical);
        if (needed) {
            // Centres the strip on the boundary. It overlaps both panes and takes no room from
            // them, so it must be raised above them.
            const int at = static_cast<int>(std::lround(boundaries[static_cast<std::size_t>(i)])) -
                           PaneSplitLayout::dividerThickness / 2;
            divider->setGeometry(vertical ? QRect(0, at, cross, PaneSplitLayout::dividerThickness)
                                          : QRect(at, 0, PaneSplitLayout::dividerThickness, cross));
            divider->show();
            divider->raise();
        } else {
            // A boundary that does not exist takes no room and cannot be hit.
            divider->setGeometry(0, 0, 0, 0);
            divider->hide();
        }
    }
    // Kept for the next drag, which needs the unrounded sizes and the minimums of the visible
    // panes only.
    state_.recordLayout(sizes, std::move(minimums), length);
}

}  // namespace tinkerdesk

#include "moc_AdaptiveSplit.cpp"
