#pragma once
// The frame of the two-way codec screens (gzip, escapes, Base64, HTML
// entities, URL): a toolbar with the direction tabs and the screen's option
// controls leading and the working label and swap button trailing, the input
// and output panes side by side, and the status line. Built once in the screen's constructor; the screen
// keeps the parts and updates them in its refresh.

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/Codec/CodecMode.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class ChromeButton;
class CodecStateBase;
class InputPane;
class OutputPane;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

struct CodecScreenSetup {
    Tool tool = Tool::json;
    // The tabs' titles for encode and decode, in that order, and their name.
    std::array<QString, 2> modeTitles;
    QString modeLabel;
    ModeBinding<CodecMode> mode;
    // Controls after the tabs (the option pickers), in order.
    std::vector<QWidget*> options;
    // Without one, the screen has no swap button.
    std::function<void()> swap;
    TextBinding input;
    QString inputTitle;
    QString inputAccessibleLabel;
    QString outputTitle;
    QString outputAccessibleLabel;
    // Given the panes' split, the widget that takes its place on the screen
    // (the split set in a larger whole, such as over a details area).
    std::function<QWidget*(QWidget* panes)> placePanes;
    bool statusLine = true;
};

struct CodecScreenParts {
    ToolBarRow* toolbar = nullptr;
    ModeTabs* modeTabs = nullptr;
    WorkingLabel* workingLabel = nullptr;
    ChromeButton* swap = nullptr;  // none without a swap action
    InputPane* input = nullptr;
    OutputPane* output = nullptr;
    StatusLine* status = nullptr;  // none without a status line
};

// A setup bound to a codec state: its tool, the tabs titled by the
// directions' raw values and following the state's direction, and the input
// pane showing the state's text. The screen adds its options and words.
CodecScreenSetup codecScreenSetup(Tool tool, CodecStateBase& state);

// Lays the frame into view (which it fills) and returns its parts.
CodecScreenParts buildCodecScreen(QWidget* view, CodecScreenSetup setup);

}  // namespace tinkerdesk
