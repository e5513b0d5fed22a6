/*
 * Connects the flexbox controls, the live preview and the code pane to one shared layout model.
 * Each control writes through edit() or editItem() into the builder; modelChanged() then fits the
 * selection to the item count, and refresh() copies the model back into the controls, the preview
 * and the status line. The selected index belongs to this view and not to the layout, so changing
 * it calls refresh() directly. The item section, the preview and the code pane can arrive after
 * the constructor, so refresh() tests for each before touching it.
 */
#include "Tinkerdesk/WebPack/WebFlexboxView.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebBasisField.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "Tinkerdesk/WebPack/WebCSSBuilderFrame.h"
#include "Tinkerdesk/WebPack/WebFlexPreview.h"
#include "Tinkerdesk/WebPack/WebFlexboxText.h"
#include "Tinkerdesk/WebPack/WebKeywordPicker.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WebFlexboxText;
namespace Type = vantrell::VantrellType;

namespace WebFlexboxEdits {

// Growing appends default items and shrinking drops them from the end, so the items that stay keep
// their values. A count of 0 gives 1 item, and one above the limit gives maxItems.
void setItemCount(FlexLayout& layout, int count) {
    const std::size_t n = std::size_t(std::min(std::max(count, 1), FlexLayout::maxItems));
    layout.items.resize(n, FlexItem{});
}

int clampSelection(int selected, int count) { return WebListSelection::clamp(selected, count); }

}  // namespace WebFlexboxEdits

namespace {

constexpr qreal labelWidth = 96;

QString utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

WebFlexboxView::WebFlexboxView(PackToolState& pack, WebBuilderModel<FlexLayout>& builder,
                               vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent),
      pack_(pack),
      builder_(builder),
      defaults_(defaults),
      selection_(builder.model().items.size()) {
    // Parsing is told how many items the layout has now. The lambda reads that count at each
    // parse, because a number captured here would go stale after the first change of the item
    // count.
    sync_ = new WebBuilderSync<FlexLayout>(
        pack_, builder_,
        [this](std::string_view text) { return FlexboxBuilder::parse(text, int(builder_.model().items.size())); },
        [](const FlexLayout& layout) { return FlexboxBuilder::css(layout, ".container", ".item-"); },
        webBuilderDeferral(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    QWidget* controls = buildControls();
    buildSplit(screen, controls);
    sync_->attach(this);
    // refresh() uses the toolbar, the pickers and the status line without null checks, so the
    // build steps above must come before this call.
    refresh();
    refreshCode();
}

WebFlexboxView::~WebFlexboxView() = default;

// The controls beside the preview over the code, and the status line under them.
void WebFlexboxView::buildSplit(ToolScreen* screen, QWidget* controls) {
    WebCSSBuilderSetup setup;
    setup.controlsWidth = 290;
    setup.controls = controls;
    // preview_ is set only when this factory runs. previewReady then calls refresh(), which gives
    // the new widget the current layout and selection.
    setup.preview = [this](QWidget* parent) {
        preview_ = new WebFlexPreview;
        connect(preview_, &WebFlexPreview::boxChosen, this, &WebFlexboxView::selectItem);
        auto* stage = new WebPreviewStage(false, std::nullopt, preview_, 12, parent);
        return stage;
    };
    setup.alternatives = {QStringLiteral("Tailwind")};
    setup.codeTabKey = WebPackSettings::flexboxCodeTab;
    // The address is handed over, not the value, so that code_ can be filled in when the code pane
    // is built. refresh() and refreshCode() skip the pane while the pointer is null.
    setup.code = &code_;
    setup.previewReady = [this] { refresh(); };
    setup.codeReady = [this] { refreshCode(); };
    setup.modelChanged = [this] { modelChanged(); };
    setup.parseErrorChanged = [this] { refresh(); };
    setup.refreshCode = [this] { refreshCode(); };
    const WebCSSBuilderFrame frame = addWebCSSBuilderFrame(this, screen, builder_, pack_, defaults_, setup);
    split_ = frame.split;
    status_ = frame.status;
}

ToolBarRow* WebFlexboxView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    auto* presets = new ChromeMenuButton;
    presets->setText(Text::presetsTitle());
    presets->setLeadingSymbol(QStringLiteral("rectangle.3.group"));
    presets->setAccessibleName(Text::presetsTitle());
    auto* presetMenu = new QMenu(presets);
    const auto& list = FlexboxBuilder::presets();
    // Each action captures its own position by value, and choosePreset() looks the preset up again
    // in the same list.
    for (std::size_t i = 0; i < list.size(); ++i)
        presetMenu->addAction(utf8(list[i].name), this, [this, i] { choosePreset(int(i)); });
    presets->setMenu(presetMenu);
    presets_ = presets;
    toolbar->addLeading(presets_);

    count_ = new QSpinBox;
    // A new spin box holds 0, so this range moves it to 1 and emits valueChanged. The connection
    // is made further down so that this change does not edit the model.
    count_->setRange(1, FlexLayout::maxItems);
    count_->setSingleStep(1);
    count_->setSuffix(QStringLiteral(" Items"));
    count_->setFont(Type::spec(Type::Style::body).tabular(true).font());
    count_->setToolTip(Text::itemCountHelp());
    count_->setAccessibleName(Text::itemCountAccessibleName());
    count_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(count_, &QSpinBox::valueChanged, this,
            [this](int n) { edit([n](FlexLayout& l) { WebFlexboxEdits::setItemCount(l, n); }); });
    toolbar->addTrailing(count_);
    return toolbar;
}

// The container section, then the selected item's.
QWidget* WebFlexboxView::buildControls() {
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildContainerSection());
    // A one-pixel placeholder stands in until the deferred item section is built. The ready signal
    // then runs refresh(), which loads the selected item into the new controls.
    auto* placeholder = new QWidget;
    placeholder->setFixedHeight(1);
    itemDeferred_ = new FirstFrameDeferred([this](QWidget* parent) { return buildItemSection(parent); }, placeholder);
    connect(itemDeferred_, &FirstFrameDeferred::ready, this, [this] { refresh(); });
    column->addWidget(itemDeferred_);
    return controls;
}

WebSection* WebFlexboxView::buildContainerSection() {
    auto* container = new WebSection(QStringLiteral("Container"));
    // The order of these rows fixes the meaning of pickers_[0] to pickers_[4]. The connections
    // below and refresh() use the same positions, so a reordered row must be changed in all three
    // places.
    const std::array<std::pair<QString, QStringList>, 5> keywordRows{{
        {QStringLiteral("flex-direction"), Text::keywords(flexDirectionTable)},
        {QStringLiteral("flex-wrap"), Text::keywords(flexWrapTable)},
        {QStringLiteral("justify-content"), Text::keywords(flexJustifyTable)},
        {QStringLiteral("align-items"), Text::keywords(flexAlignItemsTable)},
        {QStringLiteral("align-content"), Text::keywords(flexAlignContentTable)},
    }};
    for (std::size_t i = 0; i < keywordRows.size(); ++i) {
        auto* picker = new WebKeywordPicker(keywordRows[i].first, keywordRows[i].second);
        pickers_[i] = picker;
        container->addRow(picker);
    }
    pickers_[4]->setToolTip(Text::alignContentHelp());
    // A picker reports a position, not a keyword. Text::keywords() lists a table in row order, so
    // keywordAt() on that same table turns the position back into the right value; a different
    // table here would store the wrong keyword.
    connect(pickers_[0], &WebKeywordPicker::chosen, this, [this](int i) {
        edit([i](FlexLayout& l) { l.container.direction = keywordAt(flexDirectionTable, i); });
    });
    connect(pickers_[1], &WebKeywordPicker::chosen, this,
            [this](int i) { edit([i](FlexLayout& l) { l.container.wrap = keywordAt(flexWrapTable, i); }); });
    connect(pickers_[2], &WebKeywordPicker::chosen, this,
            [this](int i) { edit([i](FlexLayout& l) { l.container.justify = keywordAt(flexJustifyTable, i); }); });
    connect(pickers_[3], &WebKeywordPicker::chosen, this, [this](int i) {
        edit([i](FlexLayout& l) { l.container.alignItems = keywordAt(flexAlignItemsTable, i); });
    });
    connect(pickers_[4], &WebKeywordPicker::chosen, this, [this](int i) {
        edit([i](FlexLayout& l) { l.container.alignContent = keywordAt(flexAlignContentTable, i); });
    });
    // The row gets a getter and a setter instead of a copy of the value: refresh() makes it read
    // the model again, and a move of the slider goes through edit() like the other controls.
    rowGap_ = new WebSliderRow(
        QStringLiteral("Row Gap"),
        {[this] { return builder_.model().container.rowGap; },
         [this](const double& v) { edit([v](FlexLayout& l) { l.container.rowGap = v; }); }},
        0, 64, 1, QStringLiteral("px"), labelWidth);
    columnGap_ = new WebSliderRow(
        QStringLiteral("Column Gap"),
        {[this] { return builder_.model().container.columnGap; },
         [this](const double& v) { edit([v](FlexLayout& l) { l.container.columnGap = v; }); }},
        0, 64, 1, QStringLiteral("px"), labelWidth);
    container->addRow(rowGap_);
    container->addRow(columnGap_);
    return container;
}

// Runs when the deferred section is built, not in buildControls(). Setting itemSection_ is what
// tells refresh() that the item controls exist, so all of them must be created before this
// returns.
QWidget* WebFlexboxView::buildItemSection(QWidget* parent) {
    itemSection_ = new WebSection(Text::itemTitle(selection_.index), parent);
    reset_ = new QPushButton(QStringLiteral("Reset"));
    reset_->setToolTip(Text::resetHelp());
    reset_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Assigns a whole default item, so order and align-self are reset along with the three flex
    // values.
    connect(reset_, &QPushButton::clicked, this, [this] { editItem([](FlexItem& item) { item = FlexItem{}; }); });
    itemSection_->addTrailing(reset_);

    grow_ = new WebSliderRow(
        QStringLiteral("flex-grow"),
        {[this] { return selectedItem().grow; },
         [this](const double& v) { editItem([v](FlexItem& item) { item.grow = v; }); }},
        0, 5, 1, QString(), labelWidth);
    shrink_ = new WebSliderRow(
        QStringLiteral("flex-shrink"),
        {[this] { return selectedItem().shrink; },
         [this](const double& v) { editItem([v](FlexItem& item) { item.shrink = v; }); }},
        0, 5, 1, QString(), labelWidth);
    basis_ = new WebBasisField;
    connect(basis_, &WebBasisField::basisEdited, this, [this](const QString& basis) {
        // The text is converted once and captured by value, so the edit does not depend on the
        // signal's argument.
        editItem([b = basis.toStdString()](FlexItem& item) { item.basis = b; });
    });
    order_ = new QSpinBox;
    order_->setRange(-10, 10);
    order_->setSingleStep(1);
    order_->setAlignment(Qt::AlignCenter);
    order_->setFont(Type::spec(Type::Style::body).tabular(true).font());
    order_->setMinimumWidth(24);
    order_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    order_->setAccessibleName(QStringLiteral("Order"));
    connect(order_, &QSpinBox::valueChanged, this,
            [this](int v) { editItem([v](FlexItem& item) { item.order = v; }); });
    alignSelf_ = new WebKeywordPicker(QStringLiteral("align-self"), Text::keywords(flexAlignSelfTable));
    connect(alignSelf_, &WebKeywordPicker::chosen, this,
            [this](int i) { editItem([i](FlexItem& item) { item.alignSelf = keywordAt(flexAlignSelfTable, i); }); });

    itemSection_->addRow(grow_);
    itemSection_->addRow(shrink_);
    itemSection_->addRow(new WebFormRow(QStringLiteral("flex-basis"), labelWidth, basis_));
    itemSection_->addRow(new WebFormRow(QStringLiteral("order"), labelWidth, order_));
    itemSection_->addRow(alignSelf_);
    return itemSection_;
}

// Gives the sliders something valid to read when the selection is out of range. The result is a
// reference into the model, so it must not be kept across a change to the items.
const FlexItem& WebFlexboxView::selectedItem() const {
    static const FlexItem defaultItem;
    const auto& items = builder_.model().items;
    if (selection_.index < 0 || std::size_t(selection_.index) >= items.size()) return defaultItem;
    return items[std::size_t(selection_.index)];
}

void WebFlexboxView::edit(const std::function<void(FlexLayout&)>& change) {
    builder_.edit(change);
}

// An edit with no valid selection is dropped, which keeps the index below within bounds. The inner
// lambda captures by reference and so must run before this method returns.
void WebFlexboxView::editItem(const std::function<void(FlexItem&)>& change) {
    const auto& items = builder_.model().items;
    if (selection_.index < 0 || std::size_t(selection_.index) >= items.size()) return;
    edit([&](FlexLayout& l) { change(l.items[std::size_t(selection_.index)]); });
}

// The layout is unchanged by a selection, so nothing is sent to the builder. The index is not
// checked here; it comes from a click on a visible box.
void WebFlexboxView::selectItem(int index) {
    if (index == selection_.index) return;
    selection_.index = index;
    refresh();
}

void WebFlexboxView::choosePreset(int index) {
    const auto& list = FlexboxBuilder::presets();
    if (index < 0 || std::size_t(index) >= list.size()) return;
    // The selection goes back to the first item before the model is replaced, so that anything
    // reacting to the new model already sees index 0.
    selection_.index = 0;
    builder_.setModel(list[std::size_t(index)].layout);
    // Called here as well because the selection may have moved even if the preset equals the
    // current layout.
    refresh();
}

// The selection is adjusted to the new item count first, since refresh() uses it for the title,
// the item controls and the preview highlight.
void WebFlexboxView::modelChanged() {
    selection_.follow(builder_.model().items.size());
    refresh();
}

// Copies the model into the widgets and must not write back to it. Both spin boxes are therefore
// set with their signals blocked.
void WebFlexboxView::refresh() {
    const FlexLayout& layout = builder_.model();
    const int count = int(layout.items.size());
    {
        // An empty layout is shown as 1. Without the blocker that value would come back through
        // valueChanged and add an item to the model.
        const QSignalBlocker quiet(count_);
        count_->setValue(std::clamp(count, 1, FlexLayout::maxItems));
    }
    pickers_[0]->setIndex(keywordIndex(flexDirectionTable, layout.container.direction));
    pickers_[1]->setIndex(keywordIndex(flexWrapTable, layout.container.wrap));
    pickers_[2]->setIndex(keywordIndex(flexJustifyTable, layout.container.justify));
    pickers_[3]->setIndex(keywordIndex(flexAlignItemsTable, layout.container.alignItems));
    pickers_[4]->setIndex(keywordIndex(flexAlignContentTable, layout.container.alignContent));
    // align-content has no effect on a single-line container, so its picker is disabled for
    // nowrap.
    pickers_[4]->setEnabled(layout.container.wrap != FlexWrap::nowrap);
    rowGap_->refresh();
    columnGap_->refresh();

    const bool inRange = selection_.index >= 0 && selection_.index < count;
    // Hides the deferred holder and not itemSection_, which also works while the section has yet
    // to be built.
    itemDeferred_->setVisible(inRange);
    if (itemSection_) {
        itemSection_->header()->setTitle(Text::itemTitle(selection_.index));
        const FlexItem& item = selectedItem();
        reset_->setEnabled(inRange && !item.isDefault());
        grow_->refresh();
        shrink_->refresh();
        basis_->setBasis(QString::fromStdString(item.basis));
        {
            // An order of 25 from pasted code is shown as 10. The blocker keeps the model at 25
            // until the user changes the field.
            const QSignalBlocker quiet(order_);
            order_->setValue(int(std::clamp<std::int64_t>(item.order, -10, 10)));
        }
        alignSelf_->setIndex(keywordIndex(flexAlignSelfTable, item.alignSelf));
    }
    if (preview_) preview_->setFlex(layout, selection_.index);
    // Only the container is passed to tailwind(), so changes to an item's own values do not alter
    // this tab.
    if (code_) code_->setAlternatives({{QStringLiteral("Tailwind"), utf8(FlexboxBuilder::tailwind(layout.container)),
                                        SyntaxLanguage::plain}});
    status_->setValues(builder_.parseError(), Text::summary(layout), Text::hint());
}

// Kept apart from refresh() so that a selection change, which leaves the CSS as it was, does not
// refresh the code pane.
void WebFlexboxView::refreshCode() {
    if (code_) code_->refresh();
}

}  // namespace tinkerdesk

#include "moc_WebFlexboxView.cpp"
