#pragma once
// The Base64 screen: encodes text as Base64 (standard or URL-safe) and
// decodes it back, over the model's Base64State.

#include "Tinkerdesk/Panes/CodecToolView.h"
#include "Tinkerdesk/Base64/Base64State.h"

class QCheckBox;

namespace tinkerdesk {

class Base64ToolView final : public CodecToolViewOf<Base64State> {
    Q_OBJECT

public:
    explicit Base64ToolView(Base64State& state, QWidget* parent = nullptr);
    ~Base64ToolView() override;

    QCheckBox* urlSafeToggle() const { return urlSafe_; }

private:
    void showOutput() override;
    bool canSwap() const override;
    void showState() override;

    QCheckBox* urlSafe_;
};

}  // namespace tinkerdesk
