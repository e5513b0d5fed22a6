/*
 * Assembles the cubic Bézier screen and keeps its parts in step. The curve lives in the builder's
 * model, while the duration and the shown code tab live in the settings; the controls read and
 * write these through bindings and hold no curve of their own. Changes of the model, the parse
 * error, the pack or those two settings all lead to refresh, which pushes the current state into
 * the widgets. The curve editor and the code tabs may be built later than the rest, so their
 * pointers stay null until then.
 */
#include "Tinkerdesk/WebPack/WebEasingView.h"

#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebBezierEditor.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebEasingPlayer.h"
#include "Tinkerdesk/WebPack/WebEasingText.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace WebEasing {

namespace {
struct RowSpec {
    const char* title;
    double lower;
    double upper;
};
// The order is the index used by field, withField and the slider rows. CSS requires x in 0 to 1,
// since time cannot run backwards, while y may go from -1 to 2 here so that a curve can overshoot.
constexpr std::array<RowSpec, 4> rowSpecs{{{"x1", 0, 1}, {"y1", -1, 2}, {"x2", 0, 1}, {"y2", -1, 2}}};

// Returns a reference into the curve, so the caller can read or assign through it; the curve must
// outlive it. Indexes follow the order of rowSpecs.
double& field(CubicBezierCurve& curve, int index) {
    switch (index) {
    case 0: return curve.x1;
    case 1: return curve.y1;
    case 2: return curve.x2;
    default: return curve.y2;
    }
}

QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Limits first, then rounds to three decimals: 0.12345 becomes 0.123, and 2.7 in the range -1 to 2
// becomes 2. NaN needs its own test because it compares false with both limits; it becomes the
// lower one.
double controlValue(double value, double lower, double upper) {
    if (std::isnan(value) || value < lower) value = lower;
    if (value > upper) value = upper;
    return std::round(value * 1000) / 1000;
}

// Changes one coordinate in a copy. The other three pass through as they are, neither limited nor
// rounded again.
CubicBezierCurve withField(const CubicBezierCurve& curve, int index, double value) {
    CubicBezierCurve next = curve;
    const RowSpec& spec = rowSpecs[std::size_t(std::clamp(index, 0, 3))];
    field(next, index) = controlValue(value, spec.lower, spec.upper);
    return next;
}

// The order must match the tab titles given in buildSplit. Only the SwiftUI and Transition texts
// depend on the duration.
std::vector<WebCodeAlternative> alternatives(const CubicBezierCurve& curve, double duration) {
    return {
        {QStringLiteral("SwiftUI"), qs(CubicBezierEasing::swiftUI(curve, duration)), SyntaxLanguage::swift},
        {QStringLiteral("Core Animation"), qs(CubicBezierEasing::coreAnimation(curve)), SyntaxLanguage::swift},
        {QStringLiteral("Transition"), qs(CubicBezierEasing::transition(curve, duration)), SyntaxLanguage::css},
        {QStringLiteral("Tailwind"), qs(CubicBezierEasing::tailwind(curve)), SyntaxLanguage::plain},
    };
}

double playableDuration(double seconds) {
    // The negated test also catches NaN, which becomes 0 and makes the player jump to the end. The
    // cap of an hour, 3,600,000 ms, keeps even an infinite value within the int the player
    // converts to.
    if (!(seconds > 0)) return 0;
    return std::min(seconds, 3600.0);
}

}  // namespace WebEasing

WebEasingView::WebEasingView(PackToolState& pack, WebBuilderModel<CubicBezierCurve>& builder,
                             vantrell::VantrellDefaults* defaults, QWidget* parent)
    : WebEasingView(pack, builder, defaults, FirstFrameContext::standard(), parent) {}

// A null defaults means the standard settings. The pack, the builder and the settings are held by
// reference and must outlive the view.
WebEasingView::WebEasingView(PackToolState& pack, WebBuilderModel<CubicBezierCurve>& builder,
                             vantrell::VantrellDefaults* defaults, const FirstFrameContext& context, QWidget* parent)
    : QWidget(parent),
      pack_(pack),
      builder_(builder),
      defaults_(defaults ? *defaults : vantrell::VantrellDefaults::standard()) {
    sync_ = new WebBuilderSync<CubicBezierCurve>(pack_, builder_, CubicBezierEasing::parse, CubicBezierEasing::css,
                                                 context.switches.toolScreenDeferral, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    QWidget* controls = buildControls();
    screen->addContent(buildSplit(controls, context), 1);
    screen->addContent(buildStatus());

    // The widgets that refresh uses without a null check (chip, rows, player and status line) must
    // exist before these connections and before attach, which may count a visible screen as having
    // appeared at once.
    connect(&builder_, &WebBuilderModelBase::modelChanged, this, &WebEasingView::refresh);
    connect(&builder_, &WebBuilderModelBase::parseErrorChanged, this, &WebEasingView::refresh);
    connect(&pack_, &PackToolState::changed, this, &WebEasingView::refresh);
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, &WebEasingView::settingChanged);
    sync_->attach(this, context.switches.mainQueueDeferral);
    // The signals report changes only, so the initial state has to be shown by hand.
    refresh();
}

WebEasingView::~WebEasingView() = default;

ToolBarRow* WebEasingView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    presets_ = new ChromeMenuButton;
    presets_->setText(WebEasingText::presetsTitle());
    presets_->setLeadingSymbol(QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"));
    presets_->setToolTip(WebEasingText::presetsHelp());
    presets_->setAccessibleName(WebEasingText::presetsTitle());
    presets_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    presetsMenu_ = new QMenu(presets_);
    const std::vector<CubicBezierEasing::Preset>& presets = CubicBezierEasing::presets();
    std::string group;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // A heading is added whenever the group differs from the previous preset's, so presets of
        // one group must stand together: groups A, B, A would give three headings. Leading presets
        // with an empty group get none.
        if (presets[i].group != group) {
            group = presets[i].group;
            presetsMenu_->addSection(QString::fromStdString(group));
        }
        QAction* action = presetsMenu_->addAction(QString::fromStdString(presets[i].name));
        action->setObjectName(QString::fromStdString(presets[i].id()));
        // The action keeps the index rather than a reference to the preset; choosePreset looks it
        // up again and ignores one out of range.
        connect(action, &QAction::triggered, this, [this, i] { choosePreset(i); });
    }
    presets_->setMenu(presetsMenu_);
    toolbar->addLeading(presets_);
    chip_ = new StatusChip(QString(), QStringLiteral("checkmark.seal"), StatusChip::Tone::neutral);
    toolbar->addTrailing(chip_);
    return toolbar;
}

QWidget* WebEasingView::buildControls() {
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* points = new WebSection(QStringLiteral("Control Points"));
    for (int i = 0; i < 4; ++i) {
        const auto& spec = WebEasing::rowSpecs[std::size_t(i)];
        // Both closures go to the model at the time of the call. A row therefore changes its own
        // coordinate in the latest curve and cannot bring back old values of the other three.
        WebBinding<double> binding{
            [this, i] {
                // field needs a curve it may modify, so the value is read from a local copy.
                CubicBezierCurve c = builder_.model();
                return WebEasing::field(c, i);
            },
            [this, i](const double& value) { builder_.setModel(WebEasing::withField(builder_.model(), i, value)); }};
        rows_[std::size_t(i)] =
            new WebSliderRow(QString::fromLatin1(spec.title), binding, spec.lower, spec.upper, 0.01, QString(), 24);
        points->addRow(rows_[std::size_t(i)]);
    }
    column->addWidget(points);
    auto* timing = new WebSection(QStringLiteral("Timing"));
    // The duration is a setting, not part of the curve: writing it leaves the model alone and
    // comes back to refresh through settingChanged. The stored value is read without being limited
    // to the slider's 0.1 to 3.0.
    durationRow_ = new WebSliderRow(
        QStringLiteral("Duration"),
        {[this] { return duration(); },
         [this](const double& value) { defaults_.setValue(WebPackSettings::cubicBezierDuration, value); }},
        0.1, 3.0, 0.05, QStringLiteral("s"), 64);
    timing->addRow(durationRow_);
    column->addWidget(timing);
    player_ = new WebEasingPlayer;
    column->addWidget(player_);
    return controls;
}

// The controls beside the curve over the code.
WebBuilderSplit* WebEasingView::buildSplit(QWidget* controls, const FirstFrameContext& context) {
    split_ = new WebBuilderSplit(
        WebEasing::controlsWidth, controls,
        [this](QWidget* parent) -> QWidget* {
            // The editor replaces the whole curve as it delivers it; the limiting and rounding of
            // withField apply to the slider rows only.
            editor_ = new WebBezierEditor({[this] { return builder_.model(); },
                                           [this](const CubicBezierCurve& curve) { builder_.setModel(curve); }});
            // The curve's padding is the editor's own inset, so handles on
            // the plot's edges are drawn whole.
            editor_->setInset(16);
            return new WebPreviewStage(false, std::nullopt, editor_, 0, parent);
        },
        [this](QWidget* parent) -> QWidget* {
            // Tab 0 is the tool's own text and tabs 1 to 4 are the alternatives, in the order that
            // alternatives returns them. codeTab accepts exactly these numbers, so a new tab means
            // changing all three places.
            code_ = new WebCodeTabs(
                PackScreenParts::mainText(pack_),
                QStringLiteral("CSS"), SyntaxLanguage::css,
                {QStringLiteral("SwiftUI"), QStringLiteral("Core Animation"), QStringLiteral("Transition"),
                 QStringLiteral("Tailwind")},
                {[this] { return codeTab(); },
                 [this](const int& tab) { defaults_.setValue(WebPackSettings::cubicBezierCodeTab, tab); }},
                parent);
            return code_;
        },
        context);
    // When a late part arrives, refresh runs again to fill it; until then the code tabs have
    // titles but not the alternatives' text.
    connect(split_, &WebBuilderSplit::previewReady, this, &WebEasingView::refresh);
    connect(split_, &WebBuilderSplit::codeReady, this, &WebEasingView::refresh);
    return split_;
}

WebBuilderStatus* WebEasingView::buildStatus() {
    status_ = new WebBuilderStatus;
    return status_;
}

double WebEasingView::duration() const {
    return storedDouble(defaults_, WebPackSettings::cubicBezierDuration, WebEasing::defaultDuration);
}

int WebEasingView::codeTab() const {
    const std::int64_t tab = storedInt(defaults_, WebPackSettings::cubicBezierCodeTab, 0);
    // The range is tested before narrowing to int, as a stored 4294967297 would otherwise turn
    // into tab 1. Anything outside 0 to 4 shows the CSS tab.
    return tab >= 0 && tab <= 4 ? int(tab) : 0;
}

// Goes through the model like any other edit, so the text, the sliders and the chip follow from
// its change signal.
void WebEasingView::choosePreset(std::size_t index) {
    const auto& presets = CubicBezierEasing::presets();
    if (index < presets.size()) builder_.setModel(presets[index].curve);
}

void WebEasingView::settingChanged(const QString& key) {
    if (key == WebPackSettings::cubicBezierDuration || key == WebPackSettings::cubicBezierCodeTab) refresh();
}

// Reads the model and the duration once and shows them everywhere. It can run at any time after
// the fixed widgets are built, however many of the late parts exist.
void WebEasingView::refresh() {
    const CubicBezierCurve curve = builder_.model();
    const double seconds = duration();

    if (const std::optional<std::string> keyword = CubicBezierEasing::keyword(curve)) {
        const QString word = QString::fromStdString(*keyword);
        chip_->setText(word);
        // Qt tool tips detect rich text by themselves, so the text is escaped to be shown
        // literally.
        chip_->setToolTip(WebEasingText::keywordHelp(word).toHtmlEscaped());
        chip_->setVisible(true);
    } else {
        chip_->setVisible(false);
    }
    for (WebSliderRow* row : rows_) row->refresh();
    durationRow_->refresh();
    player_->setCurve(curve);
    // The player gets the limited duration, while the code below gets it as stored: 5000 s plays
    // for 3600 s but is written out as 5000.
    player_->setDuration(WebEasing::playableDuration(seconds));
    if (editor_) editor_->refresh();
    if (code_) code_->setAlternatives(WebEasing::alternatives(curve, seconds));
    // The parse error and the summary are passed together. While a text does not read, the model
    // is still the last valid curve, and the summary describes that one.
    status_->setValues(builder_.parseError(), WebEasingText::summary(curve), WebEasingText::statusHint());
}

}  // namespace tinkerdesk

#include "moc_WebEasingView.cpp"
