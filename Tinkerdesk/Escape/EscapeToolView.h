#pragma once
// The escape screen: escapes text for one of eight quoting dialects and
// unescapes it back, over the model's EscapeState.

#include <QWidget>

#include "Tinkerdesk/Chrome/CodecScreenParts.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QComboBox;

namespace tinkerdesk {

class EscapeToolView final : public QWidget {
    Q_OBJECT

public:
    explicit EscapeToolView(EscapeState& state, QWidget* parent = nullptr);
    ~EscapeToolView() override;

    EscapeState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    QComboBox* stylePicker() const { return stylePicker_; }
    WorkingLabel* workingLabel() const { return parts_.workingLabel; }
    ChromeButton* swapButton() const { return parts_.swap; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    StatusLine* statusLine() const { return parts_.status; }

public slots:
    void refresh();

private:
    void showOutput();

    EscapeState& state_;
    QComboBox* stylePicker_;
    CodecScreenParts parts_;
    LiveCompute<EscapeState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
