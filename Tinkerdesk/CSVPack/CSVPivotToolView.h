#pragma once
// The Pivot screen: the CSV text, the row, column and value fields with the
// aggregate in the toolbar ("Count of Rows", "Sum of Amount"), and the pivot
// table as a grid or CSV text. The engine runs off the GUI thread once per
// new parse, choice or output delimiter change.

#include <QWidget>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVPivotTool.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVPackColumnPicker;
class CSVPackColumnsMenu;
class CSVPackDocument;
class CSVPackInputPane;
class CSVPackResultPane;
class CSVPivotToolState;
class FirstFrameDeferred;
class PackOptionsMenu;
class PackToolState;
class StatusLine;
class WorkingLabel;

class CSVPivotToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        CSVPivotOptions options;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVPivotToolView(PackToolState& base, CSVPivotToolState& state, CSVPackDocument& doc, QWidget* parent = nullptr);
    ~CSVPivotToolView() override;

    bool working() const;
    CSVPackColumnsMenu* rowsMenu() const { return rows_; }
    CSVPackColumnPicker* columnPicker() const { return column_; }
    QComboBox* aggregatePicker() const { return aggregate_; }
    CSVPackColumnPicker* valuePicker() const { return value_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    FirstFrameDeferred* deferredResult() const { return deferred_; }
    // nullptr until the deferred result is ready.
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void recompute();

    PackToolState& base_;
    CSVPivotToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    CSVPackColumnsMenu* rows_;
    CSVPackColumnPicker* column_;
    QComboBox* aggregate_;
    CSVPackColumnPicker* value_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    CSVPackInputPane* input_;
    FirstFrameDeferred* deferred_;
    CSVPackResultPane* result_ = nullptr;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
    std::uint64_t shownHeader_ = 0;
};

}  // namespace tinkerdesk
