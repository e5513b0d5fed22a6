#pragma once
// The gzip screen: compresses text into gzip, zlib or raw DEFLATE data as
// Base64 or hex, and decompresses such data back to text, over the model's
// GzipState.

#include <QWidget>

#include "Tinkerdesk/Chrome/CodecScreenParts.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QComboBox;

namespace tinkerdesk {

class GzipToolView final : public QWidget {
    Q_OBJECT

public:
    explicit GzipToolView(GzipState& state, QWidget* parent = nullptr);
    ~GzipToolView() override;

    GzipState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    QComboBox* formatPicker() const { return formatPicker_; }
    QComboBox* encodingPicker() const { return encodingPicker_; }
    WorkingLabel* workingLabel() const { return parts_.workingLabel; }
    ChromeButton* swapButton() const { return parts_.swap; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    StatusLine* statusLine() const { return parts_.status; }

public slots:
    void refresh();

private:
    void showOutput();

    GzipState& state_;
    QComboBox* formatPicker_;
    QComboBox* encodingPicker_;
    CodecScreenParts parts_;
    LiveCompute<GzipState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
