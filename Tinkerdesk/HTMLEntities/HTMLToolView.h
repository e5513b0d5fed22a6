#pragma once
// The HTML entity screen: encodes text into character references in one of
// three modes and decodes them back, over the model's HTMLState.

#include <QWidget>

#include "Tinkerdesk/Chrome/CodecScreenParts.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QComboBox;

namespace tinkerdesk {

class HTMLToolView final : public QWidget {
    Q_OBJECT

public:
    explicit HTMLToolView(HTMLState& state, QWidget* parent = nullptr);
    ~HTMLToolView() override;

    HTMLState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    QComboBox* encodePicker() const { return encodePicker_; }
    ChromeButton* swapButton() const { return parts_.swap; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    StatusLine* statusLine() const { return parts_.status; }

public slots:
    void refresh();

private:
    void showOutput();

    HTMLState& state_;
    QComboBox* encodePicker_;
    CodecScreenParts parts_;
    LiveCompute<HTMLState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
