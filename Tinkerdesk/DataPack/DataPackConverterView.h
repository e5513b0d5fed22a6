#pragma once
// The screen of the ten two-way data converters (XML, TOML, plist, INI, PHP,
// PHP serialize, TOON, Markdown table, HTML ↔ Markdown, query string): one
// view parameterised by the tool. A tool-bar row with the direction tabs and
// the options, the input and output panes side by side, and the status line;
// the property-list tool adds "Open Plist…" or "Save Binary…".
//
// The input is the tool's PackToolState input and everything else the
// tool's DataPackModel; the screen keeps only its working flag. Its widgets
// are built once and updated in place by refresh().

#include <QString>
#include <QWidget>

#include "Tinkerdesk/DataPack/DataPackInputs.h"
#include "TinkerdeskKit/Catalog/Tool.h"


namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class DataPackInlineOptions;
class DataPackModel;
class DataPackOptionsMenu;
class InputPane;
class ModeTabs;
class OutputPane;
class PackToolState;
class QuietEmptyState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class DataPackConverterView final : public QWidget {
    Q_OBJECT

public:
    DataPackConverterView(Tool tool, PackToolState& pack, DataPackModel& model, QWidget* parent = nullptr);
    ~DataPackConverterView() override;

    Tool tool() const { return tool_; }
    PackToolState& pack() const { return pack_; }
    DataPackModel& model() const { return model_; }
    bool working() const;
    DataPackConversion& conversion() const { return *conversion_; }
    const DataPackInputWatcher& watcher() const { return watcher_; }

    ToolBarRow* toolbar() const { return toolbar_; }
    ModeTabs* directionTabs() const { return tabs_; }
    DataPackInlineOptions* inlineOptions() const { return inlineOptions_; }
    DataPackOptionsMenu* optionsMenu() const { return optionsMenu_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* openPlistButton() const { return openPlist_; }
    ChromeButton* saveBinaryButton() const { return saveBinary_; }
    ChromeButton* swapButton() const { return swap_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    QuietEmptyState* emptyState() const { return empty_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();
    // The tool-bar actions.
    void convertBack();
    void openPropertyList();
    void saveBinaryPropertyList();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar(DataDirection direction);
    AdaptiveSplit* buildPanes(DataDirection direction, const DataPackSettings& settings);
    StatusLine* buildStatusLine();

    void inputChanged();
    void placeEmptyState();

    Tool tool_;
    PackToolState& pack_;
    DataPackModel& model_;
    DataPackInputWatcher watcher_;
    DataPackConversion* conversion_ = nullptr;
    // Hidden by the shell (a kept screen): changes wait for the next showing.
    bool away_ = false;
    QString shownOutput_;

    ToolBarRow* toolbar_ = nullptr;
    ModeTabs* tabs_ = nullptr;
    DataPackInlineOptions* inlineOptions_ = nullptr;
    DataPackOptionsMenu* optionsMenu_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    ChromeButton* openPlist_ = nullptr;
    ChromeButton* saveBinary_ = nullptr;
    ChromeButton* swap_ = nullptr;
    InputPane* input_ = nullptr;
    OutputPane* output_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
