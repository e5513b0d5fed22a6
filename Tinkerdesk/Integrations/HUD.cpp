/*
 * Shows one short message at a time in a floating, click-through panel near the top of the
 * pointer's screen, then fades it out on a timer. HUD::show creates the panel on first use, has
 * the card cut and lay out its text, sizes and places the panel around it, starts the fade-in and
 * the timer, and sends an accessibility alert. When the timer fires, hide starts the fade-out, and
 * the end of that animation hides the panel. Panel, timer and animation are reused between
 * messages, so a message counter and a flag tell a current fade-out from one that a newer message
 * replaced.
 */
#include "Tinkerdesk/Integrations/HUD.h"

#include "Tinkerdesk/Integrations/FloatingWindowShape.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

constexpr int iconSize = 20;
constexpr int rowSpacing = 10;
constexpr int stackSpacing = 2;
// The inner margins separate the card's edge from its contents; outerMargin is the see-through
// ring the panel keeps around the card.
constexpr int innerMarginX = 14;
constexpr int innerMarginY = 10;
constexpr int outerMargin = 8;
constexpr int detailLines = 2;
// A title has no line limit; this only bounds the work of a runaway one.
constexpr int titleLines = 12;

using vantrell::VantrellThemeToken;

// The card reads as an alert to assistive technologies.
QAccessibleInterface* alertFactory(const QString& className, QObject* object) {
    // The string must match the class name with its namespace as the meta-object reports it, so
    // renaming or moving HUDCard means changing it here too. Returning null for other objects
    // leaves them to the remaining factories.
    if (className == QLatin1String("tinkerdesk::HUDCard") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

// --- Words and placement

QString HUDText::announcement(const QString& title, const std::optional<QString>& detail) {
    return detail ? title + QStringLiteral(". ") + *detail : title;
}

namespace {

// Whether the character closes what the text opened (a quote, a bracket).
bool closes(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Punctuation_FinalQuote || category == QChar::Punctuation_Close ||
           c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// A line that is one word too long to break (a quoted name) cut inside the
// word, so that it ends at the width with "…" and still shows the quote or
// bracket that closes it.
QString fittedLine(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width) return line;
    // Walks back over at most three closing characters, so a line ending in `")` keeps both as its
    // tail. The tail's width is taken off before eliding, which leaves room to append it after the
    // ellipsis.
    qsizetype closing = line.size();
    while (closing > 0 && line.size() - closing < 3 && closes(line[closing - 1])) --closing;
    const QString tail = line.mid(closing);
    return metrics.elidedText(line.left(closing), Qt::ElideRight, width - metrics.horizontalAdvance(tail)) + tail;
}

}  // namespace

// Each newline-separated paragraph is wrapped by its own QTextLayout, while the count of used
// lines runs across all of them. Empty text, or a width or line count of zero or less, gives an
// empty string.
QString HUDText::limitedLines(const QString& text, const QFont& font, int width, int lines) {
    if (text.isEmpty() || width <= 0 || lines <= 0) return {};
    QString out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    int used = 0;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        qsizetype start = 0;
        bool more = true;
        while (more) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            const qsizetype end = line.textStart() + line.textLength();
            more = end < paragraph.size();
            const bool last = used + 1 == lines;
            // The last permitted line is cut when its own paragraph continues or another paragraph
            // follows. With a limit of 2, "a\nb\nc" becomes "a\nb …": b fits, but the ellipsis
            // shows that c was dropped.
            const bool cut = last && (more || p + 1 < paragraphs.size());
            if (!out.isEmpty()) out += QLatin1Char('\n');
            if (cut) {
                // The rest of the text on one line, cut with an ellipsis.
                const QString rest = paragraph.mid(start).trimmed() + QStringLiteral(" \u2026");
                out += QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
                layout.endLayout();
                return out;
            }
            out += fittedLine(paragraph.mid(line.textStart(), line.textLength()).trimmed(), QFontMetrics(font), width);
            start = end;
            ++used;
        }
        layout.endLayout();
        if (used == lines) break;
        if (paragraph.isEmpty()) ++used;
    }
    return out;
}

QPoint HUDPlacement::origin(const QRect& available, QSize panel) {
    // Dividing by 2.0 keeps the half pixel until the final rounding. An area starting at 0 and
    // 1920 wide with a panel 301 wide gives 960 - 150.5 = 809.5, so x is 810.
    const double midX = available.x() + available.width() / 2.0;
    return {int(std::round(midX - panel.width() * 0.5)), available.y() + topOffset};
}

std::optional<qsizetype> HUDPlacement::screenHolding(const QList<QRect>& screens, QPoint point) {
    for (qsizetype i = 0; i < screens.size(); ++i)
        if (screens[i].contains(point)) return i;
    return std::nullopt;
}

// --- The card

HUDCard::HUDCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HUDCard"));
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(innerMarginX, innerMarginY, innerMarginX, innerMarginY);
    row->setSpacing(rowSpacing);
    icon_ = new QLabel(this);
    icon_->setFixedSize(iconSize, iconSize);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(stackSpacing);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("HUDTitle"));
    vantrell::VantrellType::apply(title_, vantrell::VantrellType::Style::headline);
    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("HUDDetail"));
    vantrell::VantrellType::apply(detail_, vantrell::VantrellType::Style::subheadline);
    stack->addWidget(title_);
    stack->addWidget(detail_);
    row->addLayout(stack, 1);
    keycap_ = new Keycap(HUDText::pasteKeys, true, this);
    row->addWidget(keycap_, 0, Qt::AlignVCenter);
    // Comes last because it colours the icon and both labels, which must exist by then.
    applyColors();
}

void HUDCard::setMessage(const QString& title, const std::optional<QString>& detail, bool success) {
    success_ = success;
    keycap_->setVisible(success);
    // The text column is what the widest card leaves beside the icon and
    // the key.
    int textWidth = maximumWidth - 2 * innerMarginX - iconSize - rowSpacing;
    // The width starts at 460 - 28 - 20 - 10 = 402 pixels. A success also shows the key, so its
    // width and one more row gap come off; a failure hides the key and its text keeps the full
    // 402.
    if (success) textWidth -= keycap_->sizeHint().width() + rowSpacing;
    title_->setText(HUDText::limitedLines(title, title_->font(), textWidth, titleLines));
    detailText_ = detail ? HUDText::limitedLines(*detail, detail_->font(), textWidth, detailLines) : QString();
    detail_->setText(detailText_);
    detail_->setVisible(!detailText_.isEmpty());
    // Takes the uncut title and detail, so a screen reader gets the words that the visible labels
    // had to drop.
    setAccessibleName(HUDText::announcement(title, detail));
    applyColors();
}

void HUDCard::applyColors() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor iconColor = vantrell::VantrellStyle::symbolColor(
        success_ ? ChromeStyle::accent() : ChromeStyle::systemOrange(dark), this);
    const QString symbol = success_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.circle.fill");
    // The pixmap has its colour and pixel ratio baked in, so it is drawn anew whenever the outcome
    // or the theme changes.
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(symbol, iconSize, iconColor, vantrell::VantrellSymbols::Weight::regular,
                                                       devicePixelRatioF()));
    ChromeStyle::setTextColor(title_, ChromeStyle::textColor(this));
    ChromeStyle::setTextColor(detail_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
}

void HUDCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) applyColors();
}

void HUDCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke lies inside the edge.
    constexpr qreal line = 0.75;
    // Insetting by half the pen, 0.375, makes the 0.75 wide stroke run from the widget's edge
    // inwards instead of being clipped.
    const QRectF bounds = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QColor material = ChromeStyle::themed(VantrellThemeToken::elevated, this);
    material.setAlphaF(static_cast<float>(ChromeStyle::capsuleMaterialOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(material);
    painter.drawRoundedRect(bounds, cornerRadius, cornerRadius);
    QColor border = ChromeStyle::accent();
    border.setAlphaF(0.4f);
    painter.setPen(QPen(border, line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds, cornerRadius, cornerRadius);
}

// --- The display

HUD& HUD::shared() {
    // Kept for the life of the process, as its panel is.
    static HUD* hud = new HUD;
    return *hud;
}

HUD::HUD(QObject* parent) : QObject(parent) {
    // The static initialiser runs once per process, so creating several HUD objects still installs
    // a single factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    (void)factoryInstalled;
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &HUD::hide);
}

// The panel has no parent widget, so it is deleted here, and the card and the animation go with it
// as its children. The QPointer is null if the panel was never made or is already gone.
HUD::~HUD() { delete panel_.data(); }

void HUD::makePanel() {
    auto* panel = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    panel->setObjectName(QStringLiteral("HUD"));
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
    // Ties the panel's size to the layout's size hint, so it shrinks as well as grows with the
    // message.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    card_ = new HUDCard(panel);
    layout->addWidget(card_);
    card_->installEventFilter(this);
    fade_ = new QPropertyAnimation(panel, "windowOpacity", panel);
    // Fade-in and fade-out share this animation and both end here; fadingOut_ keeps the end of a
    // fade-in from hiding the panel.
    connect(fade_, &QPropertyAnimation::finished, this, [this] {
        // A fade-out that a newer message overtook leaves that one shown.
        if (panel_ && fadingOut_ && fadeGeneration_ == generation_) panel_->hide();
        fadingOut_ = false;
    });
    panel_ = panel;
}

void HUD::show(const QString& title, const std::optional<QString>& detail, bool success) {
    // A silenced success returns before anything is touched, so a message already on screen keeps
    // its text and its remaining time.
    if (success && !storedBool(HUDText::successSettingKey, true)) return;
    if (!panel_) makePanel();
    // Retires the previous message before the card changes: the new number and the cleared flag
    // keep a fade-out already under way from hiding this one.
    ++generation_;
    fade_->stop();
    fadingOut_ = false;
    card_->setMessage(title, detail, success);

    QList<QRect> geometries;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) geometries << screen->geometry();
    // The pointer is matched against full screen geometries because it may rest on a taskbar,
    // which the available area leaves out. The list follows the order of screens, so the index
    // found fits both.
    const std::optional<qsizetype> holding = HUDPlacement::screenHolding(geometries, QCursor::pos());
    QScreen* screen = holding ? screens[*holding] : QGuiApplication::primaryScreen();
    // Without a screen the panel keeps its origin.
    available_ = screen ? std::optional<QRect>(screen->availableGeometry()) : std::nullopt;
    fitToCard();

    reduceMotion_ = vantrell::VantrellAccessibility::reduceMotion();
    // Set before showing, so a fading message doesn't flash at full opacity first. With reduced
    // motion it must go back to 1.0, since an earlier fade-out may have left the panel at 0.
    panel_->setWindowOpacity(reduceMotion_ ? 1.0 : 0.0);
    panel_->show();
    panel_->raise();
    if (!reduceMotion_) {
        fade_->setDuration(HUDTiming::fadeInMs);
        fade_->setStartValue(0.0);
        fade_->setEndValue(1.0);
        fade_->start();
    }
    // Restarting the timer drops the previous deadline. A failure shown 1000 ms after a success
    // starts fading at 3600 ms, not at the success's 1600 ms.
    hideTimer_.start(success ? HUDTiming::successMs : HUDTiming::failureMs);

    // Sent after setMessage has set the accessible name, so a reader reacting to the alert finds
    // the new message.
    QAccessibleEvent alert(card_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void HUD::fitToCard() {
    // The labels hand their new text's size to the card's layout only
    // through a request posted for later: laid out now, the panel takes this
    // message's size, not the last one's.
    card_->layout()->activate();
    panel_->adjustSize();
    fitShapeAndPlace();
}

void HUD::fitShapeAndPlace() {
    // Needs the card's final geometry and the panel's final size, so it runs after layout. It uses
    // the area remembered by show, so a later relayout stays on the message's screen even if the
    // pointer has moved to another.
    FloatingWindowShape::fitToCard(panel_, QRectF(card_->geometry()), HUDCard::cornerRadius);
    if (available_) panel_->move(HUDPlacement::origin(*available_, panel_->size()));
}

bool HUD::eventFilter(QObject* watched, QEvent* event) {
    // The card laid out again later (a font or style change) takes the
    // shape and the centring with it.
    if (watched == card_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) fitShapeAndPlace();
    // The event is only observed and still reaches the card.
    return QObject::eventFilter(watched, event);
}

void HUD::hide() {
    if (!panel_) return;
    // Uses the preference as read by show, so a message that appeared without a fade also leaves
    // without one.
    if (reduceMotion_) {
        panel_->hide();
        return;
    }
    fade_->stop();
    fadingOut_ = true;
    // Records which message this fade-out belongs to; the finished handler hides the panel only if
    // that is still the current one.
    fadeGeneration_ = generation_;
    fade_->setDuration(HUDTiming::fadeOutMs);
    // Starting from the present opacity avoids a jump if the panel isn't fully opaque.
    fade_->setStartValue(panel_->windowOpacity());
    fade_->setEndValue(0.0);
    fade_->start();
}

}  // namespace tinkerdesk

#include "moc_HUD.cpp"
