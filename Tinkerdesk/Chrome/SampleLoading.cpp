#include "Tinkerdesk/Chrome/SampleLoading.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/JSONPath/JSONPathState.h"
#include "Tinkerdesk/ListCompare/ListCompareState.h"
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const char* const scopeName = "tinkerdesk.loadSampleScope";

// The toolbar's symbol, or the nearest the icon set has.
QString sampleSymbol() {
    const QString wanted = QStringLiteral("text.badge.plus");
    return vantrell::VantrellSymbols::has(wanted) ? wanted : QStringLiteral("doc.text");
}

// The colour is resolved against the owner: a palette change reaches the
// owner before its children, so the child still holds the old appearance.
void setForeground(QWidget* widget, vantrell::VantrellThemeToken token, const QWidget* owner) {
    QPalette palette = widget->palette();
    const QColor color = vantrell::VantrellThemeColor::resolve(token, owner);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

}  // namespace

// --- Loading

void loadSample(AppModel& states, Tool tool) {
    const std::optional<ToolSample> ready = sample(tool);
    if (!ready) return;
    const QString input = QString::fromStdString(ready->input);
    const std::optional<QString> secondary =
        ready->secondary ? std::optional<QString>(QString::fromStdString(*ready->secondary)) : std::nullopt;
    // The tools whose sample also sets options (a decoding mode, a pattern,
    // a right-hand side) do so through their own state objects, options
    // first, so the text is never computed under the old ones. A tool
    // whose state is not in the model yet takes its sample as its main text
    // like any other.
    switch (tool) {
        case Tool::numberBase:
            // The number sample is written in hexadecimal.
            states.numberBase().setBase(NumberBase::hexadecimal);
            states.numberBase().setInput(input);
            return;
        case Tool::base64:
            // The sample is of the standard alphabet, whatever was chosen before.
            states.base64().setMode(ready->encoded ? CodecMode::decode : CodecMode::encode);
            states.base64().setURLSafe(false);
            states.base64().setInput(input);
            return;
        case Tool::url:
            states.url().setMode(ready->encoded ? CodecMode::decode : CodecMode::encode);
            states.url().setInput(input);
            return;
        case Tool::html:
            // An encoded sample is entities to decode, not text to encode again.
            states.html().setMode(ready->encoded ? CodecMode::decode : CodecMode::encode);
            states.html().setInput(input);
            return;
        case Tool::web:
            // The sample is a page: formatted as HTML whatever was chosen.
            states.web().setLanguage(WebLanguage::html);
            states.web().setInput(input);
            return;
        case Tool::csv:
            // The sample is CSV: read as CSV whatever the direction was.
            states.csv().setDirection(CSVDirection::csvToJSON);
            states.csv().setInput(input);
            return;
        case Tool::escape:
            // The sample is backslash-escaped text, whatever style was chosen.
            states.escape().setStyle(EscapeStyle::backslash);
            states.escape().setMode(ready->encoded ? CodecMode::decode : CodecMode::encode);
            states.escape().setInput(input);
            return;
        case Tool::gzip:
            // The gzip sample is compressed data to decompress.
            states.gzip().setMode(ready->encoded ? CodecMode::decode : CodecMode::encode);
            states.gzip().setInput(input);
            return;
        case Tool::hex:
            // The hex sample is hex to decode.
            states.hex().setMode(ready->encoded ? CodecMode::decode : CodecMode::encode);
            states.hex().setInput(input);
            return;
        case Tool::regex:
            // Without a pattern of its own, the sample keeps the user's.
            if (secondary) states.regex().setPattern(*secondary);
            states.regex().setSubject(input);
            return;
        case Tool::jsonPath:
            // The document first, then the expression written for it.
            states.jsonPath().setDocument(input);
            if (secondary) states.jsonPath().setExpression(*secondary);
            return;
        case Tool::yaml:
            // The sample is YAML: converted to JSON whatever was chosen.
            states.yaml().setDirection(YAMLDirection::yamlToJSON);
            states.yaml().setInput(input);
            return;
        case Tool::diff:
            // Both sides always: a right side left from before would compare
            // the sample with something unrelated.
            states.diff().setLeft(input);
            states.diff().setRight(secondary.value_or(QString()));
            return;
        case Tool::listCompare:
            // Both lists, for the same reason.
            states.listCompare().setLeft(input);
            states.listCompare().setRight(secondary.value_or(QString()));
            return;
        case Tool::pipeline:
            // The steps the sample is written for, then the sample itself.
            states.pipeline().loadFirstExample();
            states.pipeline().setInput(input);
            return;
        default:
            break;
    }
    states.setInput(input, tool);
    if (isPackTool(tool) && secondary) states.packs().state(tool).setSecondary(*secondary);
}

std::optional<LoadSampleAction> sampleAction(AppModel& states, Tool tool, bool withIdentity) {
    if (!sample(tool)) return std::nullopt;
    QPointer<AppModel> model(&states);
    // The same tool in the same model is the same action, however often the
    // window builds it.
    QVariant identity;
    if (withIdentity)
        identity = qt(rawValue(tool)) + QLatin1Char('@') + QString::number(reinterpret_cast<quintptr>(&states), 16);
    return LoadSampleAction{identity, [model, tool] {
                                if (model) loadSample(*model, tool);
                            }};
}

// --- The placed action

LoadSampleScope::LoadSampleScope(QWidget* host) : QObject(host) { setObjectName(QLatin1String(scopeName)); }

LoadSampleScope* LoadSampleScope::of(const QWidget* host) {
    if (!host) return nullptr;
    return host->findChild<LoadSampleScope*>(QLatin1String(scopeName), Qt::FindDirectChildrenOnly);
}

void LoadSampleScope::setAction(std::optional<LoadSampleAction> action) {
    const bool same = (!action && !action_) || (action && action_ && *action_ == *action);
    action_ = std::move(action);
    if (!same) emit changed();
}

void setLoadSampleAction(QWidget* host, std::optional<LoadSampleAction> action) {
    if (!host) return;
    LoadSampleScope* scope = LoadSampleScope::of(host);
    if (scope) {
        scope->setAction(std::move(action));
        return;
    }
    if (!action) return;
    scope = new LoadSampleScope(host);
    scope->setAction(std::move(action));
    // Hints made before the host had a scope follow it from now on.
    for (EmptyOutputHint* hint : host->findChildren<EmptyOutputHint*>()) hint->refresh();
}

std::optional<LoadSampleAction> loadSampleAction(const QWidget* widget) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (const LoadSampleScope* scope = LoadSampleScope::of(at); scope && scope->action()) return scope->action();
    }
    return std::nullopt;
}

QString loadSampleAccessibleName(Tool tool) { return QStringLiteral("Load sample input for ") + qt(title(tool)); }

// --- Toolbar button

SampleToolbarButton::SampleToolbarButton(Tool tool, AppModel& states, QWidget* parent)
    : QToolButton(parent), tool_(tool), states_(states) {
    setText(QStringLiteral("Sample"));
    setToolTip(QStringLiteral("Load Sample Input"));
    setAccessibleName(loadSampleAccessibleName(tool));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    refreshIcon();
    connect(this, &QToolButton::clicked, this, [this] { loadSample(states_, tool_); });
}

void SampleToolbarButton::refreshIcon() {
    setIcon(vantrell::VantrellSymbols::icon(
        sampleSymbol(), vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this)));
}

void SampleToolbarButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refreshIcon();
}

// --- Empty input hint

EmptyOutputHint::EmptyOutputHint(std::function<void()> sample, QWidget* parent)
    : QWidget(parent), sample_(std::move(sample)) {
    setObjectName(QStringLiteral("EmptyOutputHint"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Empty. Paste or drop input, or load a sample."));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addStretch(1);

    icon_ = new QLabel(this);
    icon_->setAlignment(Qt::AlignCenter);
    icon_->setAccessibleName(QString());
    column->addWidget(icon_, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QFont callout = vantrell::VantrellType::font(vantrell::VantrellType::Style::callout);
    paste_ = new QLabel(QStringLiteral("Paste or drop input"), this);
    paste_->setFont(callout);
    dot_ = new QLabel(QStringLiteral("·"), this);
    dot_->setFont(callout);
    // The quiet hint colour, stronger when the user asks for more contrast.
    HintForeground::apply(dot_);
    // Shortcuts read as the desktop shows them.
    keycap_ = new Keycap(QStringLiteral("Ctrl+V"), false, this);
    row->addStretch(1);
    row->addWidget(paste_, 0, Qt::AlignVCenter);
    row->addWidget(dot_, 0, Qt::AlignVCenter);
    row->addWidget(keycap_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    column->addLayout(row);

    sampleButton_ = new QPushButton(QStringLiteral("Try a Sample"), this);
    sampleButton_->setFlat(true);
    sampleButton_->setCursor(Qt::PointingHandCursor);
    sampleButton_->setFont(callout);
    sampleButton_->setAccessibleName(QStringLiteral("Load sample input"));
    connect(sampleButton_, &QPushButton::clicked, this, &EmptyOutputHint::trySample);
    column->addWidget(sampleButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    refreshStyle();
    refresh();
}

bool EmptyOutputHint::offersSample() const { return static_cast<bool>(sample_) || envSample_.has_value(); }

void EmptyOutputHint::trySample() {
    if (sample_) {
        sample_();
    } else if (envSample_) {
        (*envSample_)();
    }
}

void EmptyOutputHint::refresh() {
    envSample_ = loadSampleAction(this);
    followScopes();
    sampleButton_->setVisible(offersSample());
}

void EmptyOutputHint::followScopes() {
    // Every ancestor that carries a scope may change its action; a scope
    // placed later on an ancestor is found at the next refresh (a change of
    // place, a show, or a change of a followed scope).
    for (const QMetaObject::Connection& connection : scopeConnections_) disconnect(connection);
    scopeConnections_.clear();
    for (QWidget* at = this; at; at = at->parentWidget()) {
        if (LoadSampleScope* scope = LoadSampleScope::of(at))
            scopeConnections_.append(connect(scope, &LoadSampleScope::changed, this, &EmptyOutputHint::refresh));
    }
}

void EmptyOutputHint::refreshStyle() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(
        QStringLiteral("arrow.down.doc"), 24,
        HintForeground::color(this), vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    setForeground(paste_, vantrell::VantrellThemeToken::textSecondary, this);
    QPalette link = sampleButton_->palette();
    // The accent as text: readable on the editor and on the window it may sit on.
    const QColor accent = ReadableColor::against(ChromeStyle::accentColor(dark), ChromeStyle::textBackground(this));
    link.setColor(QPalette::ButtonText, ReadableColor::against(accent, palette().color(QPalette::Window)));
    sampleButton_->setPalette(link);
}

bool EmptyOutputHint::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
            refresh();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            refreshStyle();
            break;
        default:
            break;
    }
    return handled;
}

}  // namespace tinkerdesk
