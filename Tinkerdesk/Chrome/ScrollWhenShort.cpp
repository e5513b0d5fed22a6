#include "Tinkerdesk/Chrome/ScrollWhenShort.h"

#include <QScrollArea>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk {

QScrollArea* scrollWhenShort(QWidget* body) {
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panes inside take the focus; the scroll brings each into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(body);
    return scroll;
}

void keepLeastHeightWhenStacked(AdaptiveSplit* split, int least) {
    QObject::connect(split, &AdaptiveSplit::stackedChanged, split,
                     [split, least](bool stacked) { split->setMinimumHeight(stacked ? least : 0); });
}

}  // namespace tinkerdesk
