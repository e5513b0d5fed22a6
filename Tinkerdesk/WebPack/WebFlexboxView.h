#pragma once
// The flexbox playground: one flex container and its one to twelve items,
// edited with keyword pickers, gap sliders and one item's editor at a time,
// drawn live by the flex preview (a click on a box selects that item), and
// kept in two-way sync with the tool's CSS (".container", ".item-1", ...).

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "Tinkerdesk/WebPack/WebListSelection.h"
#include "TinkerdeskKit/CSS/FlexLayout.h"

class QPushButton;
class QSpinBox;
class QToolButton;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class FirstFrameDeferred;
class PackToolState;
class ToolBarRow;
class ToolScreen;
class WebBasisField;
class WebBuilderStatus;
class WebBuilderSplit;
class WebCodeTabs;
class WebFlexPreview;
class WebKeywordPicker;
class WebSection;
class WebSliderRow;
template <class Model>
class WebBuilderModel;
template <class Model>
class WebBuilderSync;

namespace WebFlexboxEdits {
// n raised to 1, then lowered to 12; items removed from the end or default
// items appended; the others keep their values.
void setItemCount(FlexLayout& layout, int count);
// The selection within the items: min(selected, max(count − 1, 0)).
int clampSelection(int selected, int count);
}  // namespace WebFlexboxEdits

class WebFlexboxView final : public QWidget {
    Q_OBJECT

public:
    WebFlexboxView(PackToolState& pack, WebBuilderModel<FlexLayout>& builder, vantrell::VantrellDefaults& defaults,
                   QWidget* parent = nullptr);
    ~WebFlexboxView() override;

    int selected() const { return selection_.index; }
    // What a click on box index in the preview does.
    void selectItem(int index);
    // What the Presets menu does with entry index.
    void choosePreset(int index);

    QToolButton* presetsButton() const { return presets_; }
    QSpinBox* itemCountStepper() const { return count_; }
    WebKeywordPicker* picker(int index) const { return pickers_[std::size_t(index)]; }
    WebKeywordPicker* alignSelfPicker() const { return alignSelf_; }
    WebSliderRow* rowGapRow() const { return rowGap_; }
    WebSliderRow* columnGapRow() const { return columnGap_; }
    WebSliderRow* growRow() const { return grow_; }
    WebSliderRow* shrinkRow() const { return shrink_; }
    WebBasisField* basisField() const { return basis_; }
    QSpinBox* orderStepper() const { return order_; }
    QPushButton* resetButton() const { return reset_; }
    WebSection* itemSection() const { return itemSection_; }
    WebBuilderSplit* builderSplit() const { return split_; }
    // Null until the split's deferred panes are built.
    WebFlexPreview* preview() const { return preview_; }
    WebCodeTabs* codeTabs() const { return code_; }
    WebBuilderStatus* status() const { return status_; }

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QWidget* buildControls();
    WebSection* buildContainerSection();
    void buildSplit(ToolScreen* screen, QWidget* controls);

    void refresh();
    void refreshCode();
    void modelChanged();
    void edit(const std::function<void(FlexLayout&)>& change);
    void editItem(const std::function<void(FlexItem&)>& change);
    const FlexItem& selectedItem() const;
    QWidget* buildItemSection(QWidget* parent);

    PackToolState& pack_;
    WebBuilderModel<FlexLayout>& builder_;
    vantrell::VantrellDefaults& defaults_;
    WebBuilderSync<FlexLayout>* sync_;
    WebListSelection selection_;

    QToolButton* presets_ = nullptr;
    QSpinBox* count_ = nullptr;
    std::array<WebKeywordPicker*, 5> pickers_{};
    WebSliderRow* rowGap_ = nullptr;
    WebSliderRow* columnGap_ = nullptr;
    FirstFrameDeferred* itemDeferred_ = nullptr;
    WebSection* itemSection_ = nullptr;
    WebSliderRow* grow_ = nullptr;
    WebSliderRow* shrink_ = nullptr;
    WebBasisField* basis_ = nullptr;
    QSpinBox* order_ = nullptr;
    WebKeywordPicker* alignSelf_ = nullptr;
    QPushButton* reset_ = nullptr;
    WebBuilderSplit* split_ = nullptr;
    WebFlexPreview* preview_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    WebBuilderStatus* status_ = nullptr;
};

}  // namespace tinkerdesk
