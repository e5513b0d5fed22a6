#pragma once
// The HTML, CSS and JavaScript formatter screen: beautifies or minifies the
// text as the user types, in the chosen language or the one detected, over
// the model's WebState. The output pane is made after the screen's first
// frame.

#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/CodeFormat/CodeFormatView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

class DetectionPill;
class FirstFrameDeferred;

class WebToolView final : public CodeFormatView {
    Q_OBJECT

public:
    explicit WebToolView(WebState& state, QWidget* parent = nullptr);
    ~WebToolView() override;

    WebState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    QComboBox* languagePicker() const { return language_; }
    QComboBox* indentPicker() const { return indent_; }
    DetectionPill* detectionPill() const { return pill_; }
    FirstFrameDeferred* deferredOutput() const { return deferred_; }

    // The picker's row for a language choice: "Auto" first, then a
    // divider, then the languages.
    static int languageRow(const std::optional<WebLanguage>& language);
    static std::optional<std::optional<WebLanguage>> languageAtRow(int row);

public slots:
    void refresh();

private:
    void showOutput();

    WebState& state_;
    QComboBox* language_;
    QComboBox* indent_;
    DetectionPill* pill_;
    FirstFrameDeferred* deferred_;
    LiveCompute<WebState>* compute_;
};

}  // namespace tinkerdesk
