/*
 * Builds a layered box shadow through a toolbar, a layer list and a layer editor that all work on
 * one shared builder model. An edit copies the model's shadow, changes the copy and sets it back:
 * operations on whole layers pass through apply(), which also moves the selection, and single
 * fields pass through editLayer(). refresh() then pulls the values back into the widgets. The
 * preview cards and code tabs are built later than the controls, so code that touches them checks
 * for null. The preview's corner radius is kept in the defaults store, apart from the shadow.
 */
#include "Tinkerdesk/WebPack/WebShadowView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "Tinkerdesk/WebPack/WebCSSBuilderFrame.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebShadowCard.h"
#include "Tinkerdesk/WebPack/WebShadowEdits.h"
#include "Tinkerdesk/WebPack/WebShadowLayerList.h"
#include "Tinkerdesk/WebPack/WebShadowText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WebShadowText;
namespace Edit = WebShadowEdits;
namespace Type = vantrell::VantrellType;

namespace {
// Shared by the slider rows and the colour row, so that the controls beside the labels line up.
constexpr qreal labelWidth = 64;

// A stage of one fixed scheme: the widget scheme follows the lightness of the
// palette's window colour, so both stages read their colours as light or
// dark whatever the application's appearance.
WebPreviewStage* makeStage(WebShadowCard* card, qreal white, QWidget* parent) {
    // white is a grey level from 0 to 1: 0.97 gives about 247 of 255 in each channel, 0.11 about
    // 28.
    const QColor background = QColor::fromRgbF(float(white), float(white), float(white));
    auto* stage = new WebPreviewStage(false, background, card, 0, parent);
    QPalette palette = stage->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    stage->setPalette(palette);
    return stage;
}
}  // namespace

// seenCount_ starts at the number of layers the builder already holds, so a first modelChanged()
// with that same count leaves the selection alone.
WebShadowView::WebShadowView(PackToolState& pack, WebBuilderModel<BoxShadow>& builder,
                             vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), pack_(pack), builder_(builder), defaults_(defaults), seenCount_(builder.model().layers.size()) {
    sync_ = new WebBuilderSync<BoxShadow>(
        pack_, builder_, [](std::string_view text) { return BoxShadowBuilder::parse(text); },
        [](const BoxShadow& s) { return BoxShadowBuilder::css(s); }, webBuilderDeferral(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // The controls: layers, the selected layer, the preview's radius.
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildLayersSection());
    column->addWidget(buildLayerEditor());
    column->addWidget(buildPreviewSection());
    column->addStretch(1);

    // The split: controls, the two stages over the code.
    WebCSSBuilderSetup setup;
    setup.controlsWidth = 270;
    setup.controls = controls;
    // The cards come into being only when this runs; until then refreshPreview() passes them over.
    // The equal stretch factors share the width evenly between the two stages.
    setup.preview = [this](QWidget* parent) {
        auto* pair = new QWidget(parent);
        auto* row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        lightCard_ = new WebShadowCard(false);
        darkCard_ = new WebShadowCard(true);
        row->addWidget(makeStage(lightCard_, 0.97, pair), 1);
        row->addSpacing(8);
        row->addWidget(makeStage(darkCard_, 0.11, pair), 1);
        pair->setAccessibleName(Text::previewAccessibleName());
        return pair;
    };
    // refresh() later supplies the code under these same titles, in this order.
    setup.alternatives = {QStringLiteral("Tailwind"), QStringLiteral("SwiftUI")};
    setup.codeTabKey = WebPackSettings::boxShadowCodeTab;
    // The frame gets the address of the member so that it can fill code_ once the tabs exist;
    // refresh() and refreshCode() test it for null.
    setup.code = &code_;
    setup.previewReady = [this] { refreshPreview(); };
    setup.codeReady = [this] { refresh(); refreshCode(); };
    setup.modelChanged = [this] { modelChanged(); };
    setup.parseErrorChanged = [this] { refresh(); };
    setup.refreshCode = [this] { refreshCode(); };
    const WebCSSBuilderFrame frame = addWebCSSBuilderFrame(this, screen, builder_, pack_, defaults_, setup);
    split_ = frame.split;
    status_ = frame.status;
    // The radius is no part of the builder's model, so its changes arrive by this signal,
    // including those made by the screen's own slider. The shadow and its code stay as they are.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == WebPackSettings::boxShadowRadius) {
            radius_->refresh();
            refreshPreview();
        }
    });
    sync_->attach(this);
    // refresh() uses status_ and the controls without a null check, so this call has to follow the
    // building of the sections and the frame.
    refresh();
    refreshCode();
}

WebShadowView::~WebShadowView() = default;

ToolBarRow* WebShadowView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    auto* presets = new ChromeMenuButton;
    presets->setText(QStringLiteral("Elevation Presets"));
    presets->setLeadingSymbol(QStringLiteral("square.stack.3d.up"));
    presets->setToolTip(Text::presetsToolTip());
    presets->setAccessibleName(QStringLiteral("Elevation Presets"));
    auto* presetMenu = new QMenu(presets);
    const auto& list = BoxShadowBuilder::presets();
    // An action keeps the preset's position, not its shadow; choosePreset() checks the position
    // against the list again.
    for (std::size_t i = 0; i < list.size(); ++i)
        presetMenu->addAction(QString::fromStdString(list[i].name), this, [this, i] { choosePreset(int(i)); });
    presets->setMenu(presetMenu);
    presets_ = presets;
    toolbar->addLeading(presets_);
    add_ = new ChromeButton(QStringLiteral("plus"));
    add_->setTitle(QStringLiteral("Add Layer"));
    add_->setShowsTitle(true);
    add_->setToolTip(Text::addLayerToolTip());
    add_->setAccessibleName(QStringLiteral("Add Layer"));
    connect(add_, &QAbstractButton::clicked, this, &WebShadowView::addLayer);
    toolbar->addTrailing(add_);
    return toolbar;
}

// Caption and list are both rows of the section, but one shows at a time: refresh() shows the
// caption for an empty shadow, and the list hides itself when it has no rows.
WebSection* WebShadowView::buildLayersSection() {
    auto* layers = new WebSection(QStringLiteral("Layers"));
    empty_ = new QLabel(Text::emptyCaption());
    empty_->setTextFormat(Qt::PlainText);
    empty_->setWordWrap(true);
    empty_->setFont(Type::font(Type::Style::callout));
    HintForeground::apply(empty_);
    layers->addRow(empty_);
    list_ = new WebShadowLayerList;
    // select() ignores the index it already has, so a click that the list reports twice leads to
    // one refresh.
    connect(list_, &WebShadowLayerList::rowChosen, this, &WebShadowView::select);
    connect(list_, &WebShadowLayerList::duplicateRequested, this, &WebShadowView::duplicateLayer);
    connect(list_, &WebShadowLayerList::moveRequested, this, &WebShadowView::moveLayer);
    connect(list_, &WebShadowLayerList::deleteRequested, this, &WebShadowView::deleteLayer);
    layers->addRow(list_);
    return layers;
}

// The value controls hold a getter that reads current() and a setter that goes through
// editLayer(), so they follow the selection without being rebuilt. The title given here lasts
// until refresh() names the selected layer.
WebSection* WebShadowView::buildLayerEditor() {
    editor_ = new WebSection(Text::editorTitle(0));
    duplicate_ = new ChromeButton(QStringLiteral("plus.square.on.square"));
    duplicate_->setToolTip(QStringLiteral("Duplicate layer"));
    duplicate_->setAccessibleName(QStringLiteral("Duplicate layer"));
    // selected_ is read when the button is clicked, not when it is built.
    connect(duplicate_, &QAbstractButton::clicked, this, [this] { duplicateLayer(selected_); });
    editor_->addTrailing(duplicate_);
    delete_ = new ChromeButton(QStringLiteral("trash"));
    delete_->setToolTip(QStringLiteral("Delete layer"));
    delete_->setAccessibleName(QStringLiteral("Delete layer"));
    connect(delete_, &QAbstractButton::clicked, this, [this] { deleteLayer(selected_); });
    editor_->addTrailing(delete_);
    x_ = fieldRow(QStringLiteral("X"), &BoxShadowLayer::x, -50, 50);
    y_ = fieldRow(QStringLiteral("Y"), &BoxShadowLayer::y, -50, 50);
    // Blur has its own row because its value passes through storedBlur() before it is stored,
    // while fieldRow() writes the slider's value as it is.
    blur_ = new WebSliderRow(
        QStringLiteral("Blur"),
        {[this] { return current().blur; },
         [this](const double& v) { editLayer([v](BoxShadowLayer& l) { l.blur = Edit::storedBlur(v); }); }},
        0, 100, 1, QStringLiteral("px"), labelWidth);
    spread_ = fieldRow(QStringLiteral("Spread"), &BoxShadowLayer::spread, -50, 50);
    editor_->addRow(x_);
    editor_->addRow(y_);
    editor_->addRow(blur_);
    editor_->addRow(spread_);
    auto* colourRow = new QWidget;
    auto* colourLayout = new QHBoxLayout(colourRow);
    colourLayout->setContentsMargins(0, 0, 0, 0);
    colourLayout->setSpacing(8);
    colorLabel_ = makeWebRowLabel(QStringLiteral("Colour"), labelWidth, colourRow);
    colourLayout->addWidget(colorLabel_);
    // A new colour replaces the alpha as well, so the opacity slider below shows another value
    // after it.
    color_ = new WebColorWell(QStringLiteral("Shadow colour"),
                              {[this] { return current().color; },
                               [this](const RGBAColor& c) { editLayer([c](BoxShadowLayer& l) { l.color = c; }); }},
                              true);
    colourLayout->addWidget(color_, 0, Qt::AlignVCenter);
    inset_ = new QCheckBox(QStringLiteral("Inset"));
    inset_->setToolTip(Text::insetToolTip());
    // toggled also fires when code changes the box, which is why refresh() blocks the signals of
    // inset_.
    connect(inset_, &QCheckBox::toggled, this, [this](bool on) { editLayer([on](BoxShadowLayer& l) { l.inset = on; }); });
    colourLayout->addWidget(inset_, 0, Qt::AlignVCenter);
    colourLayout->addStretch(1);
    editor_->addRow(colourRow);
    // Opacity is no field of its own but the colour's alpha seen as a percentage; setting it
    // leaves red, green and blue alone.
    opacity_ = new WebSliderRow(
        QStringLiteral("Opacity"),
        {[this] { return double(Edit::opacityPercent(current().color)); },
         [this](const double& v) { editLayer([v](BoxShadowLayer& l) { l.color.alpha = Edit::alphaForPercent(v); }); }},
        0, 100, 1, QStringLiteral("%"), labelWidth);
    editor_->addRow(opacity_);
    return editor_;
}

WebSection* WebShadowView::buildPreviewSection() {
    auto* preview = new WebSection(QStringLiteral("Preview"));
    // The setter only stores the value; the preview follows through the defaults' valueChanged
    // signal.
    radius_ = new WebSliderRow(
        QStringLiteral("Radius"),
        {[this] { return radius(); },
         [this](const double& v) { defaults_.setValue(WebPackSettings::boxShadowRadius, v); }},
        0, 48, 1, QStringLiteral("px"), labelWidth);
    preview->addRow(radius_);
    return preview;
}

// The member pointer lets one function serve several fields: with &BoxShadowLayer::x the getter
// reads current().x and the setter writes l.x.
WebSliderRow* WebShadowView::fieldRow(const QString& title, double BoxShadowLayer::* field, double lower,
                                      double upper) {
    return new WebSliderRow(
        title,
        {[this, field] { return current().*field; },
         [this, field](const double& v) { editLayer([field, v](BoxShadowLayer& l) { l.*field = v; }); }},
        lower, upper, 1, QStringLiteral("px"), labelWidth);
}

double WebShadowView::radius() const { return storedDouble(defaults_, WebPackSettings::boxShadowRadius, 12); }

// Getters may run while no layer is selected, so they then read a constant fresh layer, which
// editLayer() never writes to. The reference otherwise points into the builder's model, so use it
// at once and don't keep it across a model change.
const BoxShadowLayer& WebShadowView::current() const {
    static const BoxShadowLayer fresh = Edit::newLayer();
    const BoxShadow& s = builder_.model();
    return Edit::isSelected(s, selected_) ? s.layers[std::size_t(selected_)] : fresh;
}

// The change is made on a copy, so the builder receives one finished shadow. Unlike apply(), this
// does not call refresh() itself.
void WebShadowView::editLayer(const std::function<void(BoxShadowLayer&)>& change) {
    if (!Edit::isSelected(builder_.model(), selected_)) return;
    BoxShadow s = builder_.model();
    change(s.layers[std::size_t(selected_)]);
    builder_.setModel(std::move(s));
}

void WebShadowView::apply(BoxShadow shadow, std::optional<int> selection) {
    if (!selection) return;
    // Selection and count are set before the model, because setModel() may lead to modelChanged().
    // Going from 3 layers to 4, that finds seenCount_ already at 4 and does not clamp the new
    // selection.
    selected_ = *selection;
    seenCount_ = shadow.layers.size();
    builder_.setModel(std::move(shadow));
    refresh();
}

// The index is not checked against the layers: one outside them hides the editor and clears the
// list's selection.
void WebShadowView::select(int index) {
    if (index == selected_) return;
    selected_ = index;
    refresh();
}

void WebShadowView::addLayer() {
    BoxShadow s = builder_.model();
    // next gets its own statement because the order in which arguments are evaluated is not fixed,
    // and s could be moved from before the edit ran. An empty next makes apply() drop the copy and
    // leave the model untouched.
    const auto next = Edit::addLayer(s);
    apply(std::move(s), next);
}

void WebShadowView::duplicateLayer(int index) {
    BoxShadow s = builder_.model();
    const auto next = Edit::duplicateLayer(s, index);
    apply(std::move(s), next);
}

void WebShadowView::moveLayer(int index, int by) {
    BoxShadow s = builder_.model();
    const auto next = Edit::moveLayer(s, index, by);
    apply(std::move(s), next);
}

void WebShadowView::deleteLayer(int index) {
    BoxShadow s = builder_.model();
    // The current selection goes along because the deleted layer need not be the selected one.
    const auto next = Edit::deleteLayer(s, index, selected_);
    apply(std::move(s), next);
}

// The negative test comes first, since a negative int cast to size_t would turn into a huge index.
// A preset replaces all layers and selects the first.
void WebShadowView::choosePreset(int index) {
    const auto& list = BoxShadowBuilder::presets();
    if (index < 0 || std::size_t(index) >= list.size()) return;
    apply(list[std::size_t(index)].shadow, 0);
}

// With an unchanged count, as after a field edit, the selection stays. If the text drops from 5
// layers to 2 while index 4 is selected, 4 and 2 go to clampSelection().
void WebShadowView::modelChanged() {
    const std::size_t count = builder_.model().layers.size();
    if (count != seenCount_) {
        seenCount_ = count;
        selected_ = Edit::clampSelection(selected_, count);
    }
    refresh();
}

void WebShadowView::refresh() {
    const BoxShadow& s = builder_.model();
    const bool addable = Edit::canAdd(s);
    add_->setEnabled(addable);
    empty_->setVisible(s.layers.empty());
    list_->setShadow(s, selected_);
    const bool inside = Edit::isSelected(s, selected_);
    editor_->setVisible(inside);
    if (inside) {
        editor_->header()->setTitle(Text::editorTitle(selected_));
        // Duplicating adds a layer too, so it obeys the same limit as the Add button.
        duplicate_->setEnabled(addable);
        x_->refresh();
        y_->refresh();
        blur_->refresh();
        spread_->refresh();
        color_->refresh();
        {
            // Without the blocker, setChecked() would emit toggled and write to the model in the
            // middle of a refresh.
            const QSignalBlocker quiet(inset_);
            inset_->setChecked(current().inset);
        }
        opacity_->refresh();
    }
    radius_->refresh();
    refreshPreview();
    // Before the tabs exist this is skipped; codeReady runs refresh() again to fill them.
    if (code_)
        code_->setAlternatives(
            {{QStringLiteral("Tailwind"), QString::fromStdString(BoxShadowBuilder::tailwind(s)), SyntaxLanguage::plain},
             {QStringLiteral("SwiftUI"), QString::fromStdString(BoxShadowBuilder::swiftUI(s)), SyntaxLanguage::swift}});
    status_->setValues(builder_.parseError(), Text::summary(s.layers.size()), Text::hint());
}

void WebShadowView::refreshPreview() {
    const qreal r = radius();
    if (lightCard_) lightCard_->setShadow(builder_.model(), r);
    if (darkCard_) darkCard_->setShadow(builder_.model(), r);
}

void WebShadowView::refreshCode() {
    if (code_) code_->refresh();
}

}  // namespace tinkerdesk

#include "moc_WebShadowView.cpp"
