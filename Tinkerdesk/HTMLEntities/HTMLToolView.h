#pragma once
// The HTML entity screen: encodes text into character references in one of
// three modes and decodes them back, over the model's HTMLState.

#include "Tinkerdesk/Panes/CodecToolView.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"

class QComboBox;

namespace tinkerdesk {

class HTMLToolView final : public CodecToolViewOf<HTMLState> {
    Q_OBJECT

public:
    explicit HTMLToolView(HTMLState& state, QWidget* parent = nullptr);
    ~HTMLToolView() override;

    QComboBox* encodePicker() const { return encodePicker_; }

private:
    void showOutput() override;
    bool canSwap() const override;
    void showState() override;

    QComboBox* encodePicker_;
};

}  // namespace tinkerdesk
