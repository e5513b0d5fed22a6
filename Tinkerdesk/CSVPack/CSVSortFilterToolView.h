#pragma once
// The Sort and filter screen: the CSV text above the editor of filter
// conditions and sort keys, and the rows that pass, in order, each labelled
// with its row in the input. The engine runs off the GUI thread once per new
// parse, edit or output delimiter change.

#include <QWidget>

#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVFilterRow;
class CSVPackDocument;
class CSVPackInputPane;
class CSVPackResultPane;
class CSVSortFilterToolState;
class CSVSortRow;
class ChromeButton;
class FirstFrameDeferred;
class PackOptionsMenu;
class ModeTabs;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class SampleLink;
class StatusLine;
class WorkingLabel;

class CSVSortFilterToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        CSVSortFilterOptions options;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVSortFilterToolView(PackToolState& base, CSVSortFilterToolState& state, CSVPackDocument& doc,
                          QWidget* parent = nullptr);
    ~CSVSortFilterToolView() override;

    bool working() const;
    ModeTabs* modeTabs() const { return modes_; }
    ChromeButton* addFilterButton() const { return addFilter_; }
    ChromeButton* addSortButton() const { return addSort_; }
    QPushButton* clearButton() const { return clear_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    PaneHeader* editorHeader() const { return editorHeader_; }
    QuietEmptyState* editorPlaceholder() const { return placeholder_; }
    SampleLink* placeholderAddFilter() const { return emptyAddFilter_; }
    SampleLink* placeholderAddSort() const { return emptyAddSort_; }
    // The editor page shown now: the placeholder or the rows.
    QWidget* currentEditor() const;
    const std::vector<CSVFilterRow*>& filterRows() const { return filterRows_; }
    const std::vector<CSVSortRow*>& sortRows() const { return sortRows_; }
    FirstFrameDeferred* deferredResult() const { return deferred_; }
    // nullptr until the deferred result is ready.
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void recompute();
    // Makes the rows again when items came or went or the header changed.
    void rebuildRows();

    PackToolState& base_;
    CSVSortFilterToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    ModeTabs* modes_;
    ChromeButton* addFilter_;
    ChromeButton* addSort_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    QPushButton* clear_;
    CSVPackInputPane* input_;
    PaneHeader* editorHeader_;
    QStackedWidget* editorPages_;
    QuietEmptyState* placeholder_;
    SampleLink* emptyAddFilter_;
    SampleLink* emptyAddSort_;
    QScrollArea* scroll_;
    QWidget* rowsHost_;
    QVBoxLayout* rowsLayout_;
    QWidget* divider_;
    std::vector<CSVFilterRow*> filterRows_;
    std::vector<CSVSortRow*> sortRows_;
    std::vector<std::int64_t> shownIDs_;
    CSVPackHeader shownHeader_ = csvPackHeader(nullptr);
    FirstFrameDeferred* deferred_;
    CSVPackResultPane* result_ = nullptr;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
};

}  // namespace tinkerdesk
