#pragma once
// The escape screen: escapes text for one of eight quoting dialects and
// unescapes it back, over the model's EscapeState.

#include "Tinkerdesk/Panes/CodecToolView.h"
#include "Tinkerdesk/Escape/EscapeState.h"

class QComboBox;

namespace tinkerdesk {

class EscapeToolView final : public CodecToolViewOf<EscapeState> {
    Q_OBJECT

public:
    explicit EscapeToolView(EscapeState& state, QWidget* parent = nullptr);
    ~EscapeToolView() override;

    QComboBox* stylePicker() const { return stylePicker_; }

private:
    void showOutput() override;
    bool canSwap() const override;
    void showState() override;

    QComboBox* stylePicker_;
};

}  // namespace tinkerdesk
