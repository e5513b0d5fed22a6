#pragma once
// The CSV statistics screen: a CSV text on one side, one row of statistics
// per column on the other, as a grid or as CSV text, and a status line that
// sums them up. The statistics are recomputed once per new parse or option
// change, off the GUI thread.

#include <QWidget>

#include <cstdint>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVPackDocument;
class CSVPackInputPane;
class CSVPackResultPane;
class CSVStatsToolState;
class PackOptionsMenu;
class PackToolState;
class StatusLine;
class WorkingLabel;
enum class CSVPackOutputDelimiter : std::uint8_t;

class CSVStatsToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        std::int64_t top = 0;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVStatsToolView(PackToolState& base, CSVStatsToolState& state, CSVPackDocument& doc, QWidget* parent = nullptr);
    ~CSVStatsToolView() override;

    bool working() const;
    QComboBox* topPicker() const { return top_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    CSVPackInputPane* inputPane() const { return input_; }
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void recompute();

    PackToolState& base_;
    CSVStatsToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    QComboBox* top_;
    PackOptionsMenu* options_;
    WorkingLabel* workingLabel_;
    CSVPackInputPane* input_;
    CSVPackResultPane* result_;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
};

}  // namespace tinkerdesk
