#pragma once
// The CSS gradient builder: the gradient's type, repetition, direction or
// shape and centre, and its colour stops edited visually, with the swatch
// drawing it live, kept in two-way sync with the tool's CSS. The generated
// CSS may carry a solid fallback line (a setting); turning it on or off
// rewrites the text.

#include <QWidget>

#include <array>
#include <functional>

#include "Tinkerdesk/WebPack/WebListSelection.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ChromeButton;
class ModeTabs;
class PackToolState;
class ToolBarRow;
class WebBuilderSplit;
class WebBuilderStatus;
class WebCodeTabs;
class WebColorWell;
class WebGradientStopBar;
class WebGradientSwatch;
class WebPreviewStage;
class WebSection;
class WebSliderRow;
template <typename Value>
struct WebBinding;
template <class Model>
class WebBuilderModel;
template <class Model>
class WebBuilderSync;

class WebGradientView final : public QWidget {
    Q_OBJECT

public:
    WebGradientView(PackToolState& pack, WebBuilderModel<CSSGradient>& builder, vantrell::VantrellDefaults& defaults,
                    QWidget* parent = nullptr);
    ~WebGradientView() override;

    int selected() const { return selection_.index; }
    void select(int index);
    // What the Presets menu does with entry index.
    void choosePreset(int index);
    void addStop();
    void removeStop();
    void reverseStops();
    void distributeStops();
    void setFallback(bool on);

    ModeTabs* kindTabs() const { return kindTabs_; }
    QCheckBox* repeatingToggle() const { return repeating_; }
    QToolButton* presetsButton() const { return presets_; }
    QToolButton* optionsButton() const { return options_; }
    QAction* fallbackAction() const { return fallbackAction_; }
    ChromeButton* addButton() const { return add_; }
    ChromeButton* removeButton() const { return remove_; }
    WebGradientStopBar* stopBar() const { return bar_; }
    QWidget* stopEditor() const { return stopEditor_; }
    WebColorWell* stopColorWell() const { return stopColor_; }
    QLabel* stopColorText() const { return stopColorText_; }
    WebSliderRow* positionRow() const { return position_; }
    // The kind's section: Direction, Shape or Rotation.
    WebSection* kindSection(CSSGradientKind kind) const { return kindSections_[std::size_t(kind)]; }
    WebSliderRow* angleRow() const { return angle_; }
    WebSliderRow* fromRow() const { return from_; }
    ModeTabs* shapeTabs() const { return shape_; }
    WebSliderRow* centreYRow(CSSGradientKind kind) const;
    QAbstractButton* directionButton(int index) const { return directions_[std::size_t(index)]; }
    WebBuilderSplit* builderSplit() const { return split_; }
    // Null until the split's deferred panes are built.
    WebGradientSwatch* swatch() const { return swatch_; }
    WebCodeTabs* codeTabs() const { return code_; }
    WebBuilderStatus* status() const { return status_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void refreshCode();
    void modelChanged();
    void edit(const std::function<void(CSSGradient&)>& change);
    bool fallback() const;
    std::string generate(const CSSGradient& gradient) const;
    WebSliderRow* centreRow(const QString& title, bool x);
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    WebSection* buildStopsSection();
    QWidget* buildStopEditor();
    WebSection* buildDirectionSection();
    WebSection* buildShapeSection();
    WebSection* buildRotationSection();
    WebBinding<double> angleBinding();

    PackToolState& pack_;
    WebBuilderModel<CSSGradient>& builder_;
    vantrell::VantrellDefaults& defaults_;
    WebBuilderSync<CSSGradient>* sync_;
    WebListSelection selection_;

    ModeTabs* kindTabs_ = nullptr;
    QCheckBox* repeating_ = nullptr;
    QToolButton* presets_ = nullptr;
    QToolButton* options_ = nullptr;
    QAction* fallbackAction_ = nullptr;
    ChromeButton* add_ = nullptr;
    ChromeButton* remove_ = nullptr;
    WebGradientStopBar* bar_ = nullptr;
    QWidget* stopEditor_ = nullptr;
    WebColorWell* stopColor_ = nullptr;
    QLabel* stopColorText_ = nullptr;
    WebSliderRow* position_ = nullptr;
    std::array<WebSection*, 3> kindSections_{};
    WebSliderRow* angle_ = nullptr;
    WebSliderRow* from_ = nullptr;
    ModeTabs* shape_ = nullptr;
    std::vector<WebSliderRow*> centreRows_;
    std::array<QAbstractButton*, 5> directions_{};
    WebBuilderSplit* split_ = nullptr;
    WebGradientSwatch* swatch_ = nullptr;
    WebPreviewStage* stage_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    WebBuilderStatus* status_ = nullptr;
};

}  // namespace tinkerdesk
