#include "Tinkerdesk/Chrome/SampleLoading.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/KeptText.h"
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
    SampleTexts texts{QString::fromStdString(ready->input), std::nullopt, ready->encoded};
    if (ready->secondary) texts.secondary = QString::fromStdString(*ready->secondary);
    // Every tool with a sample registers how it loads it: options first
    // where the sample also sets them (a decoding mode, a pattern, a
    // right-hand side), so the text is never computed under the old ones.
    if (const ToolSampleLoader* load = ToolRegistration::shared().sample(tool)) (*load)(states, texts);
}

QVariant sampleIdentity(Tool tool, const void* model) {
    return qt(rawValue(tool)) + QLatin1Char('@') + QString::number(reinterpret_cast<quintptr>(model), 16);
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

    // Every empty input shows this hint: the icon, the dot and the key are
    // drawn here, in room the layouts keep for them, rather than being three
    // more widgets to make, show and lay out at each visit of a screen. A
    // spacer takes no spacing of its own: the column's after the icon is
    // added by hand, and the dot's room holds the row's on both its sides.
    iconRoom_ = new QSpacerItem(iconSide, iconSide, QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addSpacerItem(iconRoom_);
    column->addSpacing(8);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);
    const QFont callout = vantrell::VantrellType::font(vantrell::VantrellType::Style::callout);
    // Made with every empty editor: a kept label shapes its text once.
    paste_ = new KeptLabel(QStringLiteral("Paste or drop input"), this);
    paste_->setFont(callout);
    const QFontMetrics calloutMetrics(callout);
    dotRoom_ = new QSpacerItem(vantrell::KeptText::roundedAdvance(callout, dot()) + 2 * rowSpacing,
                               calloutMetrics.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Shortcuts read as the desktop shows them.
    const QSize key = Keycap::sizeFor(pasteKeys());
    keyRoom_ = new QSpacerItem(key.width(), key.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addStretch(1);
    row->addWidget(paste_, 0, Qt::AlignVCenter);
    row->addSpacerItem(dotRoom_);
    row->addSpacerItem(keyRoom_);
    row->addStretch(1);
    column->addLayout(row);
    // Drawn in the hint foreground, which follows the contrast setting.
    followContrast(this, [this] { update(); });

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
    setForeground(paste_, vantrell::VantrellThemeToken::textSecondary, this);
    QPalette link = sampleButton_->palette();
    // The accent as text: readable on the editor and on the window it may sit on.
    const QColor accent = ReadableColor::against(ChromeStyle::accentColor(dark), ChromeStyle::textBackground(this));
    link.setColor(QPalette::ButtonText, ReadableColor::against(accent, palette().color(QPalette::Window)));
    sampleButton_->setPalette(link);
    update();
}

QRect EmptyOutputHint::iconRect() const {
    const QRect room = iconRoom_->geometry();
    return {(width() - iconSide) / 2, room.top(), iconSide, iconSide};
}

QRect EmptyOutputHint::keyRect() const {
    const QRect room = keyRoom_->geometry();
    const QSize key = keyRoom_->sizeHint();
    return {room.left(), room.top() + (room.height() - key.height()) / 2, key.width(), key.height()};
}

void EmptyOutputHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor hint = HintForeground::color(this);
    const QRect icon = iconRect();
    // The room is kept at the icon's side; a squeezed column draws no icon
    // over the text.
    if (iconRoom_->geometry().height() >= iconSide)
        painter.drawPixmap(icon, vantrell::VantrellSymbols::pixmap(QStringLiteral("arrow.down.doc"), iconSide, hint,
                                                                   vantrell::VantrellSymbols::Weight::regular,
                                                                   devicePixelRatioF()));
    const QFont callout = paste_->font();
    painter.setFont(callout);
    painter.setPen(hint);
    const QRect dotRoom = dotRoom_->geometry();
    // Centred on the line the text beside it sits on.
    const int lineHeight = QFontMetrics(callout).height();
    vantrell::KeptText::draw(painter,
                             QRect(dotRoom.left(), dotRoom.top() + (dotRoom.height() - lineHeight) / 2,
                                   dotRoom.width(), lineHeight),
                             Qt::AlignCenter, dot());
    painter.setFont(Keycap::labelFont());
    Keycap::draw(painter, QRectF(keyRect()), this, pasteKeys());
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

#include "moc_SampleLoading.cpp"
