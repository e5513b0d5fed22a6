#pragma once
// The cubic-Bézier easing builder: a visual editor for one CSS timing
// function. Sliders, the curve's handles and the presets write the curve;
// the sync rewrites the tool's text from it, and a pasted timing function
// (cubic-bezier, a keyword, a transition, the other tabs' code, four numbers)
// is read back into the controls. Around the curve: the keyword chip, the
// duration, the animation preview, the code in five forms and a status line
// that says whether the curve overshoots.

#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace vantrell {
class VantrellDefaults;
}

class QMenu;

namespace tinkerdesk {

class ChromeMenuButton;
class PackToolState;
class StatusChip;
class ToolBarRow;
class WebBezierEditor;
class WebBuilderSplit;
class WebBuilderStatus;
class WebCodeTabs;
class WebEasingPlayer;
class WebSliderRow;
struct WebCodeAlternative;

namespace WebEasing {
inline constexpr double defaultDuration = 0.6;
inline constexpr qreal controlsWidth = 250;

// A control-point row's write: clamped to the row's range (not a number
// gives the lower bound), then rounded half away from zero to 3 decimals.
double controlValue(double value, double lower, double upper);
// The curve with one field (0 x1, 1 y1, 2 x2, 3 y2) written as a row writes.
CubicBezierCurve withField(const CubicBezierCurve& curve, int field, double value);
// The four read-only code tabs of a curve and duration.
std::vector<WebCodeAlternative> alternatives(const CubicBezierCurve& curve, double duration);
// The duration as the preview runs it: held to 0…3,600 s, so no stored value
// overflows its timer.
double playableDuration(double seconds);
}  // namespace WebEasing

class WebEasingView final : public QWidget {
    Q_OBJECT

public:
    WebEasingView(PackToolState& pack, WebBuilderModel<CubicBezierCurve>& builder,
                  vantrell::VantrellDefaults* defaults = nullptr, QWidget* parent = nullptr);
    // The same with the first-frame switches and clocks a test gives.
    WebEasingView(PackToolState& pack, WebBuilderModel<CubicBezierCurve>& builder,
                  vantrell::VantrellDefaults* defaults, const FirstFrameContext& context, QWidget* parent = nullptr);
    ~WebEasingView() override;

    WebBuilderSync<CubicBezierCurve>& sync() const { return *sync_; }
    WebBuilderModel<CubicBezierCurve>& builder() const { return builder_; }
    double duration() const;
    int codeTab() const;

    ChromeMenuButton* presetsButton() const { return presets_; }
    QMenu* presetsMenu() const { return presetsMenu_; }
    StatusChip* keywordChip() const { return chip_; }
    WebSliderRow* controlRow(int field) const { return rows_[std::size_t(field)]; }
    WebSliderRow* durationRow() const { return durationRow_; }
    WebEasingPlayer* player() const { return player_; }
    WebBuilderSplit* split() const { return split_; }
    WebBezierEditor* editor() const { return editor_; }
    WebCodeTabs* codeTabs() const { return code_; }
    WebBuilderStatus* status() const { return status_; }

    // Chooses a preset by its position in the preset table.
    void choosePreset(std::size_t index);

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QWidget* buildControls();
    WebBuilderSplit* buildSplit(QWidget* controls, const FirstFrameContext& context);
    WebBuilderStatus* buildStatus();

    void settingChanged(const QString& key);

    PackToolState& pack_;
    WebBuilderModel<CubicBezierCurve>& builder_;
    vantrell::VantrellDefaults& defaults_;
    WebBuilderSync<CubicBezierCurve>* sync_;
    ChromeMenuButton* presets_;
    QMenu* presetsMenu_;
    StatusChip* chip_;
    std::array<WebSliderRow*, 4> rows_{};
    WebSliderRow* durationRow_;
    WebEasingPlayer* player_;
    WebBuilderSplit* split_;
    WebBezierEditor* editor_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    WebBuilderStatus* status_;
};

}  // namespace tinkerdesk
