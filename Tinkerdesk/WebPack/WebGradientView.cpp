/*
 * Builds the gradient builder's screen and keeps its widgets in step with the one gradient held by
 * builder_. Controls write to that model, either through edit() or by altering a copy and passing
 * it to setModel(), and refresh() reads it back into the widgets. The selected stop is not part of
 * the model: the view holds it as an index, which must be brought into line before refresh() runs.
 * The preview and code panes arrive later through callbacks, so their pointers are tested before
 * use. The fallback colour is a stored setting, and a change of it regenerates the CSS text.
 */
#include "Tinkerdesk/WebPack/WebGradientView.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "Tinkerdesk/WebPack/WebCSSBuilderFrame.h"
#include "Tinkerdesk/WebPack/WebGradientEdits.h"
#include "Tinkerdesk/WebPack/WebGradientStopBar.h"
#include "Tinkerdesk/WebPack/WebGradientSwatch.h"
#include "Tinkerdesk/WebPack/WebGradientText.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WebGradientText;
namespace Edit = WebGradientEdits;
namespace Type = vantrell::VantrellType;

namespace {
// Shared by the slider rows and the shape row, so that their labels take the same width and the
// controls line up.
constexpr qreal labelWidth = 64;
}  // namespace

// The pack, the builder and the defaults are held by reference and must outlive the view. The
// toolbar and the control sections are built before the first refresh(), which uses their pointers
// without testing them.
WebGradientView::WebGradientView(PackToolState& pack, WebBuilderModel<CSSGradient>& builder,
                                 vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), pack_(pack), builder_(builder), defaults_(defaults), selection_(builder.model().stops.size()) {
    // The sync gets both directions: parse turns text into a gradient, generate turns a gradient
    // into text. generate() looks up the fallback setting when it is called, so the lambda needs
    // no renewal when the setting changes.
    sync_ = new WebBuilderSync<CSSGradient>(
        pack_, builder_, [](std::string_view text) { return CSSGradientBuilder::parse(text); },
        [this](const CSSGradient& g) { return generate(g); }, webBuilderDeferral(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // The controls: stops, then the kind's own section.
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildStopsSection());
    // The order must match the values of CSSGradientKind, because kindSection() and refresh() use
    // the kind as an index. The braces also run the builders from left to right, so the radial
    // centre rows enter centreRows_ before the conic ones.
    kindSections_ = {buildDirectionSection(), buildShapeSection(), buildRotationSection()};
    for (WebSection* section : kindSections_) column->addWidget(section);

    // The split: controls, swatch over code.
    WebCSSBuilderSetup setup;
    setup.controlsWidth = 270;
    setup.controls = controls;
    // Runs when the preview pane is built. Until then swatch_ is null and refresh() passes over
    // it.
    setup.preview = [this](QWidget* parent) {
        swatch_ = new WebGradientSwatch;
        swatch_->setCornerRadius(6);
        stage_ = new WebPreviewStage(true, std::nullopt, swatch_, 12, parent);
        stage_->setAccessibleName(QStringLiteral("Gradient preview"));
        stage_->setAccessibleDescription(QString());
        return stage_;
    };
    setup.alternatives = {QStringLiteral("Tailwind")};
    setup.codeTabKey = WebPackSettings::cssGradientCodeTab;
    // The address is handed over, not the value, since the code tabs do not exist yet; code_ stays
    // null until they do.
    setup.code = &code_;
    // A refresh made before the pane existed could not reach the swatch, so it is filled here.
    setup.previewReady = [this] { refresh(); };
    // Both calls are needed: refresh() supplies the Tailwind alternative, refreshCode() has the
    // tabs update themselves.
    setup.codeReady = [this] { refresh(); refreshCode(); };
    setup.modelChanged = [this] { modelChanged(); };
    setup.parseErrorChanged = [this] { refresh(); };
    setup.refreshCode = [this] { refreshCode(); };
    const WebCSSBuilderFrame frame = addWebCSSBuilderFrame(this, screen, builder_, pack_, defaults_, setup);
    split_ = frame.split;
    // refresh() uses status_ without a null test, so the callbacks above that call it may run only
    // after this assignment.
    status_ = frame.status;
    // Listening to the setting, and not to the menu action, means that the text is rewritten
    // wherever the change came from. The signal carries the key, and other keys are ignored.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == WebPackSettings::cssGradientFallback) {
            // The text depends on the setting too: write it again, which
            // replaces a hand-written text by the generated form.
            builder_.commit(QString::fromStdString(generate(builder_.model())), pack_);
            // Brings the menu's check mark in line with the setting even if the menu was not what
            // changed it.
            refresh();
        }
    });
    sync_->attach(this);
    refresh();
    refreshCode();
}

WebGradientView::~WebGradientView() = default;

ToolBarRow* WebGradientView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<CSSGradientKind, QString>> kinds;
    for (const auto& row : cssGradientKindTable) kinds.emplace_back(row.value, Text::kindTitle(row.value));
    // The binding reads the kind from the model and writes it through edit(). Just the kind
    // changes, so stops, angle and centre survive a switch from linear to conic and back.
    kindTabs_ = new ModeTabs(kinds, ModeBinding<CSSGradientKind>{
                                        [this] { return builder_.model().kind; },
                                        [this](const CSSGradientKind& k) { edit([k](CSSGradient& g) { g.kind = k; }); }});
    kindTabs_->control()->setAccessibleName(QStringLiteral("Gradient type"));
    toolbar->addLeading(kindTabs_);
    repeating_ = new QCheckBox(QStringLiteral("Repeating"));
    repeating_->setToolTip(Text::repeatingToolTip());
    // toggled is also emitted when code changes the check state, which is why refresh() blocks the
    // box's signals while setting it.
    connect(repeating_, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](CSSGradient& g) { g.repeating = on; }); });
    toolbar->addLeading(repeating_);

    auto* presets = new ChromeMenuButton;
    presets->setText(QStringLiteral("Presets"));
    presets->setLeadingSymbol(QStringLiteral("swatchpalette"));
    presets->setToolTip(Text::presetsToolTip());
    presets->setAccessibleName(QStringLiteral("Presets"));
    auto* presetMenu = new QMenu(presets);
    const auto& list = CSSGradientBuilder::presets();
    // Each entry captures its own position in the preset list, the index that choosePreset()
    // expects.
    for (std::size_t i = 0; i < list.size(); ++i)
        presetMenu->addAction(QString::fromStdString(list[i].name), this, [this, i] { choosePreset(int(i)); });
    presets->setMenu(presetMenu);
    presets_ = presets;
    toolbar->addTrailing(presets_);

    auto* options = new ChromeMenuButton;
    options->setText(QStringLiteral("Options"));
    options->setLeadingSymbol(QStringLiteral("slider.horizontal.3"));
    options->setAccessibleName(QStringLiteral("Options"));
    auto* optionMenu = new QMenu(options);
    fallbackAction_ = optionMenu->addAction(QStringLiteral("Solid Fallback Colour"));
    fallbackAction_->setCheckable(true);
    // triggered, unlike toggled, is not emitted by setChecked(), so refresh() can set the check
    // mark without coming back into setFallback().
    connect(fallbackAction_, &QAction::triggered, this, &WebGradientView::setFallback);
    optionMenu->addSeparator();
    optionMenu->addAction(QStringLiteral("Reverse Stops"), this, &WebGradientView::reverseStops);
    optionMenu->addAction(QStringLiteral("Distribute Stops Evenly"), this, &WebGradientView::distributeStops);
    options->setMenu(optionMenu);
    options_ = options;
    toolbar->addTrailing(options_);
    return toolbar;
}

WebSection* WebGradientView::buildStopsSection() {
    auto* stops = new WebSection(QStringLiteral("Stops"));
    add_ = new ChromeButton(QStringLiteral("plus"));
    add_->setToolTip(Text::addStopToolTip());
    add_->setAccessibleName(Text::addStopAccessibleName());
    connect(add_, &QAbstractButton::clicked, this, &WebGradientView::addStop);
    stops->addTrailing(add_);
    bar_ = new WebGradientStopBar;
    // The bar reports the edited gradient together with the index selected in it. The index is
    // stored first, so that a refresh caused by setModel() already finds the stop that belongs to
    // the new list.
    connect(bar_, &WebGradientStopBar::edited, this, [this](const CSSGradient& g, int selected) {
        selection_.index = selected;
        builder_.setModel(g);
        refresh();
    });
    connect(bar_, &WebGradientStopBar::selectionChosen, this, &WebGradientView::select);
    stops->addRow(bar_);

    stops->addRow(buildStopEditor());
    return stops;
}

QWidget* WebGradientView::buildStopEditor() {
    stopEditor_ = new QWidget;
    auto* editorColumn = new QVBoxLayout(stopEditor_);
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(8);
    auto* colourRow = new QHBoxLayout;
    colourRow->setSpacing(8);
    // The well keeps to the selected stop through selection_.index, looked up at each call, so it
    // needs no rewiring when another stop is selected.
    stopColor_ = new WebColorWell(
        QStringLiteral("Stop colour"),
        {[this] {
             const auto& s = builder_.model().stops;
             // With no valid selection a default colour is returned, so the stop list is not read
             // out of range.
             return selection_.index >= 0 && std::size_t(selection_.index) < s.size() ? s[std::size_t(selection_.index)].color
                                                                       : RGBAColor();
         },
         [this](const RGBAColor& c) {
             CSSGradient g = builder_.model();
             // The change is made on a copy, and the model is set only if the edit reports
             // success; otherwise the copy is dropped and the model stays as it was.
             if (Edit::setStopColor(g, selection_.index, c)) builder_.setModel(std::move(g));
         }},
        true);
    colourRow->addWidget(stopColor_, 0, Qt::AlignVCenter);
    stopColorText_ = new QLabel;
    stopColorText_->setTextFormat(Qt::PlainText);
    stopColorText_->setFont(Type::font(Type::Style::monoSmall));
    ChromeStyle::setTextColor(stopColorText_, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
    colourRow->addWidget(stopColorText_, 0, Qt::AlignVCenter);
    colourRow->addStretch(1);
    colourRow->addSpacing(4);
    remove_ = new ChromeButton(QStringLiteral("trash"));
    remove_->setToolTip(Text::removeStopToolTip());
    remove_->setAccessibleName(Text::removeStopAccessibleName());
    connect(remove_, &QAbstractButton::clicked, this, &WebGradientView::removeStop);
    colourRow->addWidget(remove_, 0, Qt::AlignVCenter);
    editorColumn->addLayout(colourRow);
    position_ = new WebSliderRow(
        QStringLiteral("Position"),
        {[this] {
             const auto& s = builder_.model().stops;
             // The same range test as for the colour; without a valid selection the row reads 0.
             return selection_.index >= 0 && std::size_t(selection_.index) < s.size() ? s[std::size_t(selection_.index)].position : 0.0;
         },
         [this](const double& v) {
             CSSGradient g = builder_.model();
             if (Edit::setStopPosition(g, selection_.index, v)) builder_.setModel(std::move(g));
         }},
        0, 100, 1, QStringLiteral("%"), labelWidth);
    editorColumn->addWidget(position_);
    return stopEditor_;
}

// Serves the linear Angle row and the conic From row alike, because the model has a single angle.
// Setting 135° for a linear gradient and switching to conic shows 135° there too.
WebBinding<double> WebGradientView::angleBinding() {
    return {[this] { return builder_.model().angle; },
            [this](const double& v) { edit([v](CSSGradient& g) { g.angle = v; }); }};
}

WebSection* WebGradientView::buildDirectionSection() {
    auto* direction = new WebSection(Text::kindSectionTitle(CSSGradientKind::linear));
    angle_ = new WebSliderRow(QStringLiteral("Angle"), angleBinding(), 0, 360, 1, QStringLiteral("°"), labelWidth);
    direction->addRow(angle_);
    auto* arrows = new QWidget;
    auto* arrowRow = new QHBoxLayout(arrows);
    // The left margin is 8 more than labelWidth, which sets the arrow buttons to the right of the
    // label column.
    arrowRow->setContentsMargins(72, 0, 0, 0);
    arrowRow->setSpacing(4);
    for (std::size_t i = 0; i < Text::directions.size(); ++i) {
        // A constant of its own for each turn of the loop, captured by value, so each button keeps
        // its own angle.
        const int angle = Text::directions[i].angle;
        auto* button = new ChromeButton(QString::fromLatin1(Text::directions[i].symbol));
        button->setToolTip(Text::directionToolTip(angle));
        button->setAccessibleName(Text::directionAccessibleName(angle));
        connect(button, &QAbstractButton::clicked, this,
                [this, angle] { edit([angle](CSSGradient& g) { g.angle = angle; }); });
        // directions_ has five slots, as many as Text::directions has entries. A sixth direction
        // needs a larger array here, or this writes past its end.
        directions_[i] = button;
        arrowRow->addWidget(button);
    }
    arrowRow->addStretch(1);
    direction->addRow(arrows);

    return direction;
}

WebSection* WebGradientView::buildShapeSection() {
    auto* shape = new WebSection(Text::kindSectionTitle(CSSGradientKind::radial));
    shape_ = new ModeTabs(std::vector<std::pair<CSSGradientShape, QString>>{{CSSGradientShape::ellipse,
                                                                             QStringLiteral("Ellipse")},
                                                                            {CSSGradientShape::circle,
                                                                             QStringLiteral("Circle")}},
                          ModeBinding<CSSGradientShape>{[this] { return builder_.model().shape; },
                                                        [this](const CSSGradientShape& s) {
                                                            edit([s](CSSGradient& g) { g.shape = s; });
                                                        }});
    shape_->control()->setAccessibleName(QStringLiteral("Shape"));
    shape->addRow(new WebFormRow(QStringLiteral("Shape"), labelWidth, shape_));
    // X before Y, and this section before the conic one: the rows are found again by their
    // position in centreRows_.
    shape->addRow(centreRow(QStringLiteral("Centre X"), true));
    shape->addRow(centreRow(QStringLiteral("Centre Y"), false));

    return shape;
}

WebSection* WebGradientView::buildRotationSection() {
    auto* rotation = new WebSection(Text::kindSectionTitle(CSSGradientKind::conic));
    from_ = new WebSliderRow(QStringLiteral("From"), angleBinding(), 0, 360, 1, QStringLiteral("°"), labelWidth);
    rotation->addRow(from_);
    rotation->addRow(centreRow(QStringLiteral("Centre X"), true));
    rotation->addRow(centreRow(QStringLiteral("Centre Y"), false));

    return rotation;
}

// Makes a row for one axis of the centre and records it. Radial and conic rows edit the same two
// model fields, so a Centre X of 30 set for a radial gradient is also the conic one's.
WebSliderRow* WebGradientView::centreRow(const QString& title, bool x) {
    auto* row = new WebSliderRow(
        title,
        {[this, x] { return x ? builder_.model().centerX : builder_.model().centerY; },
         [this, x](const double& v) { edit([x, v](CSSGradient& g) { (x ? g.centerX : g.centerY) = v; }); }},
        0, 100, 1, QStringLiteral("%"), labelWidth);
    // The order of calls fixes the index: 0 and 1 are the radial rows, 2 and 3 the conic ones.
    // centreYRow() and refresh() count on it.
    centreRows_.push_back(row);
    return row;
}

WebSliderRow* WebGradientView::centreYRow(CSSGradientKind kind) const {
    // Rows in order: radial X, radial Y, conic X, conic Y.
    if (kind == CSSGradientKind::radial) return centreRows_[1];
    if (kind == CSSGradientKind::conic) return centreRows_[3];
    // A linear gradient has no centre, so callers must be ready for null.
    return nullptr;
}

// Read from the stored settings at each call, so the view has no copy that could go stale.
bool WebGradientView::fallback() const { return storedBool(defaults_, WebPackSettings::cssGradientFallback, false); }

std::string WebGradientView::generate(const CSSGradient& gradient) const {
    return CSSGradientBuilder::css(gradient, fallback());
}

// The way in for changes that leave the selected index alone. Adding, removing and loading a
// preset set the index themselves and go through setModel().
void WebGradientView::edit(const std::function<void(CSSGradient&)>& change) {
    builder_.edit(change);
}

// The index is not checked here: one outside the stop list is stored, and refresh() then hides the
// stop editor.
void WebGradientView::select(int index) {
    if (index == selection_.index) return;
    selection_.index = index;
    refresh();
}

void WebGradientView::choosePreset(int index) {
    const auto& list = CSSGradientBuilder::presets();
    // A bad index is turned away before the selection or the model is touched.
    if (index < 0 || std::size_t(index) >= list.size()) return;
    // The old index may not exist in the preset, so the selection returns to the first stop, and
    // does so before the model changes.
    selection_.index = 0;
    builder_.setModel(list[std::size_t(index)].gradient);
    refresh();
}

void WebGradientView::addStop() {
    CSSGradient g = builder_.model();
    // The new stop goes in at 50, the middle of the 0 to 100 range, and the returned index selects
    // it, so the editor shows it at once.
    selection_.index = Edit::addStop(g, 50);
    builder_.setModel(std::move(g));
    refresh();
}

void WebGradientView::removeStop() {
    CSSGradient g = builder_.model();
    // Kept in a local until the removal is known to have happened, so a refused one leaves the
    // selection untouched.
    const int next = Edit::removeStop(g, selection_.index);
    // An unchanged count means that nothing was removed. Going from three stops to two passes this
    // test; a list left at two returns here without setting the model.
    if (g.stops.size() == builder_.model().stops.size()) return;
    selection_.index = next;
    builder_.setModel(std::move(g));
    refresh();
}

// The selected index stays the same, so the editor afterwards shows whichever stop holds that
// index.
void WebGradientView::reverseStops() { edit(Edit::reverseStops); }

void WebGradientView::distributeStops() { edit(Edit::distributeStops); }

void WebGradientView::setFallback(bool on) {
    // Stops a call that changes nothing before it reaches the settings. The text is not rewritten
    // here: the constructor's valueChanged handler does that.
    if (on == fallback()) return;
    defaults_.setValue(WebPackSettings::cssGradientFallback, on);
}

void WebGradientView::modelChanged() {
    // The selection must follow the new stop count first, because refresh() uses the index to
    // decide whether the stop editor is shown and what it reads.
    selection_.follow(builder_.model().stops.size());
    refresh();
}

// Copies the model into the widgets and must not write to the model itself. It may be called at
// any time after construction, also when little or nothing has changed.
void WebGradientView::refresh() {
    const CSSGradient& g = builder_.model();
    kindTabs_->refresh();
    {
        // Without the blocker, loading a gradient with another repeating value would emit toggled
        // and start an edit in the middle of the refresh.
        const QSignalBlocker quiet(repeating_);
        repeating_->setChecked(g.repeating);
    }
    fallbackAction_->setChecked(fallback());
    bar_->setGradient(g, selection_.index);
    // Guards the direct access to the stop list below; an index outside it hides the editor and
    // leaves its rows unread.
    const bool inside = selection_.index >= 0 && std::size_t(selection_.index) < g.stops.size();
    stopEditor_->setVisible(inside);
    if (inside) {
        stopColor_->refresh();
        stopColorText_->setText(Text::colorText(g.stops[std::size_t(selection_.index)].color));
        position_->refresh();
    }
    // Removal must leave two stops, so the button needs at least three: disabled at 2, enabled at
    // 3.
    remove_->setEnabled(g.stops.size() >= 3);
    // Shows the one section whose position equals the kind's value.
    for (std::size_t k = 0; k < kindSections_.size(); ++k) kindSections_[k]->setVisible(std::size_t(g.kind) == k);
    // Just the visible section's rows are refreshed. The others catch up when the kind changes,
    // since that calls for a refresh too.
    switch (g.kind) {
        case CSSGradientKind::linear: angle_->refresh(); break;
        case CSSGradientKind::radial:
            shape_->refresh();
            centreRows_[0]->refresh();
            centreRows_[1]->refresh();
            break;
        case CSSGradientKind::conic:
            from_->refresh();
            centreRows_[2]->refresh();
            centreRows_[3]->refresh();
            break;
    }
    if (swatch_) swatch_->setGradient(g);
    // The Tailwind text is generated anew from the model each time, so it follows each refresh.
    if (code_)
        code_->setAlternatives(
            {{QStringLiteral("Tailwind"), QString::fromStdString(CSSGradientBuilder::tailwind(g)), SyntaxLanguage::plain}});
    status_->setValues(builder_.parseError(), Text::summary(g), Text::hint());
}

void WebGradientView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label was given a colour already resolved for the old theme, so a restyle has to look it
    // up and set it again.
    if (ChromeStyle::isRestyle(event))
        ChromeStyle::setTextColor(stopColorText_,
                                  ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, stopColorText_));
}

// Does nothing until the code pane exists; codeReady calls it again at that point.
void WebGradientView::refreshCode() {
    if (code_) code_->refresh();
}

}  // namespace tinkerdesk

#include "moc_WebGradientView.cpp"
