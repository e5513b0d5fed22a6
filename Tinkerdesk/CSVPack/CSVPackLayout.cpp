#include "Tinkerdesk/CSVPack/CSVPackLayout.h"

#include <QListView>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk::CSVPackLayout {

AdaptiveSplit* addBody(ToolScreen* screen, double sideBySideWidth, Side first, Side last, StatusLine*& status) {
    auto* split = new AdaptiveSplit(sideBySideWidth);
    split->addPane(first.pane, AdaptivePanePosition::first, first.minWidth, first.minHeight);
    split->addPane(last.pane, AdaptivePanePosition::last, last.minWidth, last.minHeight);
    screen->addContent(split, 1);

    status = new StatusLine;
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
