#pragma once
// The HTML entity screen: encodes text into character references in one of
// three modes and decodes them back, over the model's HTMLState.

#include <QWidget>

#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QComboBox;

namespace tinkerdesk {

class ChromeButton;
class InputPane;
class ModeTabs;
class OutputPane;
class StatusLine;
class WorkingLabel;

class HTMLToolView final : public QWidget {
    Q_OBJECT

public:
    explicit HTMLToolView(HTMLState& state, QWidget* parent = nullptr);
    ~HTMLToolView() override;

    HTMLState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* encodePicker() const { return encodePicker_; }
    ChromeButton* swapButton() const { return swap_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void showOutput();

    HTMLState& state_;
    ModeTabs* modeTabs_;
    QComboBox* encodePicker_;
    WorkingLabel* workingLabel_;
    ChromeButton* swap_;
    InputPane* input_;
    OutputPane* output_;
    StatusLine* status_;
    LiveCompute<HTMLState>* compute_;
};

}  // namespace tinkerdesk
