#include "Tinkerdesk/CSVPack/CSVPackLayout.h"

#include <QListView>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ScrollWhenShort.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk::CSVPackLayout {

AdaptiveSplit* addBody(ToolScreen* screen, double sideBySideWidth, Side first, Side last, StatusLine*& status) {
    auto* split = new AdaptiveSplit(sideBySideWidth);
    // A side that stacks two panes needs their least heights (and its inset
    // toward the divider), which may be more than it asks for.
    const auto leastHeight = [](const Side& side) {
        return std::max(side.minHeight,
                        static_cast<double>(side.pane->minimumSizeHint().height() + PaneSplitLayout::paneInset));
    };
    const double firstHeight = leastHeight(first);
    const double lastHeight = leastHeight(last);
    split->addPane(first.pane, AdaptivePanePosition::first, first.minWidth, firstHeight);
    split->addPane(last.pane, AdaptivePanePosition::last, last.minWidth, lastHeight);
    // Stacked, the sides together may need more than a small window leaves.
    keepLeastHeightWhenStacked(split, static_cast<int>(std::ceil(firstHeight + lastHeight)));
    screen->addContent(scrollWhenShort(split), 1);

    // Made in the screen it is laid out in: made apart, it had its palette
    // and font resolved again when placed.
    status = new StatusLine(screen);
    screen->addContent(status);
    return split;
}

QSplitter* stacked(QWidget* top, QWidget* bottom) {
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    return splitter;
}

ListPane makeListPane(const QString& title, QWidget* placeholder, QListView* list, int minimumHeight) {
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    auto* header = new PaneHeader(title);
    layout->addWidget(header);
    auto* pages = new QStackedWidget;
    list->setFrameShape(QFrame::NoFrame);
    list->setAccessibleName(title);
    pages->addWidget(placeholder);
    pages->addWidget(list);
    layout->addWidget(new EditorBox(pages), 1);
    pane->setMinimumHeight(minimumHeight);
    return {pane, header, pages};
}

}  // namespace tinkerdesk::CSVPackLayout
