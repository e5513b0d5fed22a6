#pragma once
// The Base64 screen: encodes text as Base64 (standard or URL-safe) and
// decodes it back, over the model's Base64State.

#include <QWidget>

#include "Tinkerdesk/Chrome/CodecScreenParts.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;

namespace tinkerdesk {

class Base64ToolView final : public QWidget {
    Q_OBJECT

public:
    explicit Base64ToolView(Base64State& state, QWidget* parent = nullptr);
    ~Base64ToolView() override;

    Base64State& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    QCheckBox* urlSafeToggle() const { return urlSafe_; }
    ChromeButton* swapButton() const { return parts_.swap; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    StatusLine* statusLine() const { return parts_.status; }

public slots:
    void refresh();

private:
    void showOutput();

    Base64State& state_;
    QCheckBox* urlSafe_;
    CodecScreenParts parts_;
    LiveCompute<Base64State>* compute_ = nullptr;
};

}  // namespace tinkerdesk
