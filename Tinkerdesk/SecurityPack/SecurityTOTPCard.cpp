/*
 * Computes the current and next one-time codes from a configuration and a time, and draws them on
 * a card with a countdown ring. securityTOTPCodes() does the computing and keeps no state; its
 * result goes to SecurityTOTPCard::setCodes(), which fills the labels and copy buttons and passes
 * the remaining seconds to the ring. The card has no clock of its own, so the display moves on
 * only when a caller hands it new codes.
 */
#include "Tinkerdesk/SecurityPack/SecurityTOTPCard.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

SecurityTOTPCodes securityTOTPCodes(const TOTPConfig& config, double secondsSince1970) {
    SecurityTOTPCodes codes;
    const bool timeBased = config.kind == TOTPConfig::Kind::totp;
    // A time-based code counts whole periods since 1970: at second 59 with a period of 30 the
    // counter is 1 and the next code uses 2. A counter-based code takes the stored counter and
    // ignores the time; the counter is not advanced here.
    const std::uint64_t counter = timeBased ? TOTP::counter(secondsSince1970, config.period) : config.counter;
    codes.code = fromStd(TOTP::hotp(config.secret, counter, config.digits, config.algorithm));
    // Unsigned: the largest counter is followed by 0.
    codes.next = fromStd(TOTP::hotp(config.secret, counter + 1, config.digits, config.algorithm));
    // Stays empty for counter-based codes, which do not expire with time; setCodes() hides the
    // ring on that sign.
    if (timeBased) codes.remaining = TOTP::secondsRemaining(secondsSince1970, config.period);
    codes.period = config.period;
    codes.nextLabel = Text::nextCodeLabel(config.kind, counter);
    return codes;
}

// --- Ring

SecurityTOTPRing::SecurityTOTPRing(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Tabular digits share one width, so the centred number does not shift sideways as it counts
    // down.
    setFont(Type::spec(Type::Style::caption).tabular(true).font());
}

void SecurityTOTPRing::setRemaining(int remaining, int period) {
    // Several updates within the same second cost no repaint and do not set the accessible name
    // again.
    if (remaining == remaining_ && period == period_) return;
    remaining_ = remaining;
    period_ = period;
    setAccessibleName(Text::ringAccessibleLabel(remaining_));
    // Drawn at once in its new state: ticks carry no transition.
    update();
}

QColor SecurityTOTPRing::arcColor() const {
    if (Text::ringWarns(remaining_)) return ChromeStyle::systemOrange(vantrell::VantrellEnvironment::isDark(this));
    return ChromeStyle::themed(vantrell::VantrellThemeToken::accent, this);
}

void SecurityTOTPRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the circle is drawn half a line width inside the square;
    // otherwise the outer half of the stroke would be cut off at the widget's edge.
    const QRectF circle = QRectF(0, 0, side, side).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    QColor track = ChromeStyle::textColor(this);
    track.setAlphaF(0.10f);
    painter.setPen(QPen(track, lineWidth));
    painter.drawEllipse(circle);

    // The share of the period still left, as the length of the arc: 15 of 30 seconds give 0.5, and
    // 0.5 * 360 * 16 = 2880 sixteenths, half the circle. A period of 0 is divided as 1, and the
    // clamp keeps odd values between an empty and a full ring.
    const double fraction = std::clamp(static_cast<double>(remaining_) / std::max(period_, 1), 0.0, 1.0);
    QPen arc(arcColor(), lineWidth);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt's angles run counter-clockwise from three o'clock in sixteenths of
    // a degree: start at twelve, sweep clockwise.
    painter.drawArc(circle, 90 * 16, -static_cast<int>(fraction * 360 * 16));

    painter.setFont(font());
    // Text is drawn with the current pen, so without this the number would take the arc's colour.
    painter.setPen(ChromeStyle::textColor(this));
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QString::number(remaining_));
}

// --- Card

SecurityTOTPCard::SecurityTOTPCard(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    // This stretch and the one at the end centre the two rows vertically; the stretches inside
    // each row centre them horizontally.
    column->addStretch(1);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(16);
    codeRow->addStretch(1);
    ring_ = new SecurityTOTPRing;
    codeRow->addWidget(ring_, 0, Qt::AlignVCenter);
    code_ = new QLabel;
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Type::apply(code_, vantrell::VantrellTypeSpec{40, vantrell::VantrellFontWeight::medium,
                                                  vantrell::VantrellFontDesign::monospaced, 48, 0, true});
    codeRow->addWidget(code_, 0, Qt::AlignVCenter);
    copyCode_ = new CopyButton(QString(), true, Text::currentCodeName, true);
    copyCode_->setLook(ChromeButton::Look::borderless);
    copyCode_->setConcealed(true);
    codeRow->addWidget(copyCode_, 0, Qt::AlignVCenter);
    codeRow->addStretch(1);
    column->addLayout(codeRow);

    // A widget rather than a bare layout, because setCodes() gives the whole row one accessible
    // name.
    nextRow_ = new QWidget;
    auto* nextRow = new QHBoxLayout(nextRow_);
    nextRow->setContentsMargins(0, 0, 0, 0);
    nextRow->setSpacing(8);
    nextRow->addStretch(1);
    nextLabel_ = new QLabel;
    Type::apply(nextLabel_, Type::Style::callout);
    nextRow->addWidget(nextLabel_, 0, Qt::AlignVCenter);
    next_ = new QLabel;
    next_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Type::apply(next_, Type::Style::mono, true);
    nextRow->addWidget(next_, 0, Qt::AlignVCenter);
    copyNext_ = new CopyButton(QString(), true, Text::nextCodeName, false);
    copyNext_->setLook(ChromeButton::Look::borderless);
    copyNext_->setConcealed(true);
    nextRow->addWidget(copyNext_, 0, Qt::AlignVCenter);
    nextRow->addStretch(1);
    column->addWidget(nextRow_);
    column->addStretch(1);
    // Needs nextLabel_, so it comes after the rows are built.
    restyle();
}

void SecurityTOTPCard::setCodes(const SecurityTOTPCodes& codes) {
    // Equal codes change nothing, which keeps a text selection alive between ticks. The label
    // check lets the first call through even if its codes equal the default ones in codes_.
    if (codes == codes_ && !code_->text().isEmpty()) return;
    codes_ = codes;
    ring_->setVisible(codes.remaining.has_value());
    // A hidden ring keeps its last numbers; they are replaced as soon as a time-based code
    // returns.
    if (codes.remaining) ring_->setRemaining(*codes.remaining, codes.period);
    code_->setText(fromStd(TOTP::grouped(codes.code.toStdString())));
    code_->setAccessibleName(Text::currentCodeAccessibleLabel(codes.code));
    // The button copies the code as computed, while the label above shows its grouped form.
    copyCode_->setCopyText(codes.code);
    nextLabel_->setText(codes.nextLabel);
    next_->setText(fromStd(TOTP::grouped(codes.next.toStdString())));
    copyNext_->setCopyText(codes.next);
    nextRow_->setAccessibleName(codes.nextLabel + QLatin1Char(' ') + codes.next);
}

void SecurityTOTPCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ChromeStyle::textColor(this);
    fill.setAlphaF(0.035f);
    // The half-pixel outline is centred on the path, so an inset of 0.25 on each side keeps all of
    // it inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath path;
    path.addRoundedRect(bounds, radius, radius);
    painter.fillPath(path, fill);
    painter.setPen(QPen(ChromeStyle::hairline(this), 0.5));
    painter.drawPath(path);
}

void SecurityTOTPCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void SecurityTOTPCard::restyle() {
    // Only this label stores its colour and has to be updated here; the card's surface and the
    // ring look theirs up each time they paint.
    ChromeStyle::setTextColor(nextLabel_, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_SecurityTOTPCard.cpp"
