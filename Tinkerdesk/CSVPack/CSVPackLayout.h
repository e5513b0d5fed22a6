#pragma once
// How the CSV pack screens lay out below their toolbar: the input side and
// the result side in an adaptive split (side by side when wide, stacked when
// narrow) over the status line, the two panes a side may stack, and the
// titled list that shows a placeholder until it has rows. Every screen of the
// pack takes the same margins and spacing from here.

#include <QString>

class QListView;
class QSplitter;
class QStackedWidget;
class QWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class PaneHeader;
class StatusLine;
class ToolScreen;

namespace CSVPackLayout {

// One side of the split with the least size it keeps.
struct Side {
    QWidget* pane;
    double minWidth;
    double minHeight;
};

// Adds the split (side by side from sideBySideWidth pixels) with its
// stretch, then the status line (in status), to the screen.
AdaptiveSplit* addBody(ToolScreen* screen, double sideBySideWidth, Side first, Side last, StatusLine*& status);

// Two panes one above the other; neither collapses.
QSplitter* stacked(QWidget* top, QWidget* bottom);

struct ListPane {
    QWidget* pane;
    PaneHeader* header;
    QStackedWidget* pages;
};

// The header titled title over a box that holds the placeholder (the first
// page) or the list (the second); the list is named title for assistive
// technology.
ListPane makeListPane(const QString& title, QWidget* placeholder, QListView* list, int minimumHeight);

}  // namespace CSVPackLayout

}  // namespace tinkerdesk
