#pragma once
// The markup-to-code screen: HTML fragments as JSX, or an SVG image as a CSS
// background-image data URI (URL-encoded or Base64), over the model's
// MarkupCodeState.

#include <QWidget>

#include <cstdint>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"

class QComboBox;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class ModeTabs;
class OutputPane;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class MarkupCodeToolView final : public QWidget {
    Q_OBJECT

public:
    explicit MarkupCodeToolView(MarkupCodeState& state, QWidget* parent = nullptr);
    ~MarkupCodeToolView() override;

    MarkupCodeState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* encodingPicker() const { return encodingPicker_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    StatusLine* buildStatusLine();

    MarkupCodeState& state_;
    ModeTabs* modeTabs_;
    QComboBox* encodingPicker_;
    WorkingLabel* workingLabel_;
    InputPane* input_;
    OutputPane* output_;
    StatusLine* status_;
    LiveCompute<MarkupCodeState>* compute_;
    // The output text on show, so a refresh that changes neither the result
    // nor the chosen URI does not hand the editor the same text again.
    std::uint64_t outputGeneration_ = 1;
    std::uint64_t shownGeneration_ = 0;
    MarkupCodeState::Mode shownMode_ = MarkupCodeState::Mode::htmlToJSX;
    SVGCSSEncoding shownEncoding_ = SVGCSSEncoding::urlEncoded;
};

}  // namespace tinkerdesk
