#pragma once
// The Base32 / 58 / 85 screen: bytes (typed as text or hex) encoded in one
// of six alphabets, or such text decoded back, live as the user types. The
// screen computes nothing: its live helper keeps the model's result
// following the input and the options, and refresh() shows it.

#include <QWidget>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNModel.h"

class QCheckBox;
class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class ModeTabs;
class OutputPane;
class SecuritySwapButton;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class SecurityBaseNView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityBaseNView(SecurityBaseNModel& state, QWidget* parent = nullptr);
    ~SecurityBaseNView() override;

    SecurityBaseNModel& state() const { return state_; }
    bool working() const { return live_->working(); }
    const LiveCompute<SecurityBaseNModel>& live() const { return *live_; }

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* encodingPicker() const { return encoding_; }
    QComboBox* bytesPicker() const { return bytes_; }
    QCheckBox* paddingToggle() const { return padding_; }
    SecuritySwapButton* swapButton() const { return swap_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    StatusLine* buildStatusLine();

    SecurityBaseNModel& state_;
    ModeTabs* modeTabs_;
    QComboBox* encoding_;
    QComboBox* bytes_;
    QCheckBox* padding_;
    WorkingLabel* workingLabel_;
    SecuritySwapButton* swap_;
    InputPane* inputPane_;
    OutputPane* outputPane_;
    StatusLine* statusLine_;
    LiveCompute<SecurityBaseNModel>* live_;
    std::string shownOutput_;
    bool outputShown_ = false;
};

}  // namespace tinkerdesk
