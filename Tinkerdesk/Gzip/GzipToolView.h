#pragma once
// The gzip screen: compresses text into gzip, zlib or raw DEFLATE data as
// Base64 or hex, and decompresses such data back to text, over the model's
// GzipState.

#include "Tinkerdesk/Panes/CodecToolView.h"
#include "Tinkerdesk/Gzip/GzipState.h"

class QComboBox;

namespace tinkerdesk {

class GzipToolView final : public CodecToolViewOf<GzipState> {
    Q_OBJECT

public:
    explicit GzipToolView(GzipState& state, QWidget* parent = nullptr);
    ~GzipToolView() override;

    QComboBox* formatPicker() const { return formatPicker_; }
    QComboBox* encodingPicker() const { return encodingPicker_; }

private:
    void showOutput() override;
    bool canSwap() const override;
    void showState() override;

    QComboBox* formatPicker_;
    QComboBox* encodingPicker_;
};

}  // namespace tinkerdesk
