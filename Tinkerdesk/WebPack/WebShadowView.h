#pragma once
// The box shadow builder: a layered CSS box-shadow edited through a layer
// list and the selected layer's editor, previewed on a light and a dark
// stage, kept in two-way sync with the tool's CSS, and written again as a
// Tailwind class and SwiftUI modifiers.

#include <QWidget>

#include <functional>
#include <optional>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ChromeButton;
class PackToolState;
class ToolBarRow;
class WebBuilderSplit;
class WebBuilderStatus;
class WebCodeTabs;
class WebColorWell;
class WebPreviewStage;
class WebSection;
class WebShadowCard;
class WebShadowLayerList;
class WebSliderRow;
template <class Model>
class WebBuilderModel;
template <class Model>
class WebBuilderSync;

class WebShadowView final : public QWidget {
    Q_OBJECT

public:
    WebShadowView(PackToolState& pack, WebBuilderModel<BoxShadow>& builder, vantrell::VantrellDefaults& defaults,
                  QWidget* parent = nullptr);
    ~WebShadowView() override;

    int selected() const { return selected_; }
    void select(int index);
    void addLayer();
    void duplicateLayer(int index);
    void moveLayer(int index, int by);
    void deleteLayer(int index);
    // What the Elevation Presets menu does with entry index.
    void choosePreset(int index);
    double radius() const;

    QToolButton* presetsButton() const { return presets_; }
    ChromeButton* addButton() const { return add_; }
    WebShadowLayerList* layerList() const { return list_; }
    QLabel* emptyCaption() const { return empty_; }
    WebSection* editorSection() const { return editor_; }
    ChromeButton* duplicateButton() const { return duplicate_; }
    ChromeButton* deleteButton() const { return delete_; }
    WebSliderRow* xRow() const { return x_; }
    WebSliderRow* yRow() const { return y_; }
    WebSliderRow* blurRow() const { return blur_; }
    WebSliderRow* spreadRow() const { return spread_; }
    WebColorWell* colorWell() const { return color_; }
    QCheckBox* insetToggle() const { return inset_; }
    WebSliderRow* opacityRow() const { return opacity_; }
    WebSliderRow* radiusRow() const { return radius_; }
    WebBuilderSplit* builderSplit() const { return split_; }
    // Null until the split's deferred panes are built.
    WebShadowCard* lightCard() const { return lightCard_; }
    WebShadowCard* darkCard() const { return darkCard_; }
    WebCodeTabs* codeTabs() const { return code_; }
    WebBuilderStatus* status() const { return status_; }

private:
    void refresh();
    void refreshPreview();
    void refreshCode();
    void modelChanged();
    // Replaces the model by the changed shadow and selects the given index;
    // nothing when the operation's guard refused.
    void apply(BoxShadow shadow, std::optional<int> selection);
    // Writes a field of the selected layer; ignored while none is selected.
    void editLayer(const std::function<void(BoxShadowLayer&)>& change);
    const BoxShadowLayer& current() const;
    WebSliderRow* fieldRow(const QString& title, double BoxShadowLayer::* field, double lower, double upper);
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    WebSection* buildLayersSection();
    WebSection* buildLayerEditor();
    WebSection* buildPreviewSection();

    PackToolState& pack_;
    WebBuilderModel<BoxShadow>& builder_;
    vantrell::VantrellDefaults& defaults_;
    WebBuilderSync<BoxShadow>* sync_;
    int selected_ = 0;
    std::size_t seenCount_;

    QToolButton* presets_ = nullptr;
    ChromeButton* add_ = nullptr;
    WebShadowLayerList* list_ = nullptr;
    QLabel* empty_ = nullptr;
    WebSection* editor_ = nullptr;
    ChromeButton* duplicate_ = nullptr;
    ChromeButton* delete_ = nullptr;
    WebSliderRow* x_ = nullptr;
    WebSliderRow* y_ = nullptr;
    WebSliderRow* blur_ = nullptr;
    WebSliderRow* spread_ = nullptr;
    WebColorWell* color_ = nullptr;
    QCheckBox* inset_ = nullptr;
    QLabel* colorLabel_ = nullptr;
    WebSliderRow* opacity_ = nullptr;
    WebSliderRow* radius_ = nullptr;
    WebBuilderSplit* split_ = nullptr;
    WebShadowCard* lightCard_ = nullptr;
    WebShadowCard* darkCard_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    WebBuilderStatus* status_ = nullptr;
};

}  // namespace tinkerdesk
