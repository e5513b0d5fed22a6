#pragma once
// The Base64 screen: encodes text as Base64 (standard or URL-safe) and
// decodes it back, over the model's Base64State.

#include <QWidget>

#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;

namespace tinkerdesk {

class ChromeButton;
class InputPane;
class ModeTabs;
class OutputPane;
class StatusLine;
class WorkingLabel;

class Base64ToolView final : public QWidget {
    Q_OBJECT

public:
    explicit Base64ToolView(Base64State& state, QWidget* parent = nullptr);
    ~Base64ToolView() override;

    Base64State& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QCheckBox* urlSafeToggle() const { return urlSafe_; }
    ChromeButton* swapButton() const { return swap_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void showOutput();

    Base64State& state_;
    ModeTabs* modeTabs_;
    QCheckBox* urlSafe_;
    WorkingLabel* workingLabel_;
    ChromeButton* swap_;
    InputPane* input_;
    OutputPane* output_;
    StatusLine* status_;
    LiveCompute<Base64State>* compute_;
};

}  // namespace tinkerdesk
