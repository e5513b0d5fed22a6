#include "Tinkerdesk/Chrome/ScrollWhenShort.h"

#include <QEvent>
#include <QScrollArea>

#include <utility>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk {

namespace {

// Holds a split's least height to what its panes need while stacked, asking
// again whenever the panes' sizes change (a pane whose editor arrives after
// the first frame asks for more then) and whenever the split stacks or
// unstacks; a split first laid out already stacked reports no change, so
// the state it starts in counts as well.
class LeastHeightKeeper final : public QObject {
public:
    LeastHeightKeeper(AdaptiveSplit* split, std::function<int()> least)
        : QObject(split), split_(split), least_(std::move(least)) {
        split->installEventFilter(this);
        connect(split, &AdaptiveSplit::stackedChanged, this, &LeastHeightKeeper::keep);
        keep();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == split_ && event->type() == QEvent::LayoutRequest) keep();
        return QObject::eventFilter(watched, event);
    }

private:
    void keep() { split_->setMinimumHeight(split_->isStacked() ? least_() : 0); }

    AdaptiveSplit* split_;
    std::function<int()> least_;
};

}  // namespace

QScrollArea* scrollWhenShort(QWidget* body) {
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panes inside take the focus; the scroll brings each into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(body);
    return scroll;
}

void keepLeastHeightWhenStacked(AdaptiveSplit* split, int least) {
    keepLeastHeightWhenStacked(split, [least] { return least; });
}

void keepLeastHeightWhenStacked(AdaptiveSplit* split, std::function<int()> least) {
    new LeastHeightKeeper(split, std::move(least));
}

}  // namespace tinkerdesk
