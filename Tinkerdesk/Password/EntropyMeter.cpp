/*
 * Keeps a strength readout in step with one number. setBits is the way in: it derives the
 * strength, both label texts and the accessible name from the bits, then colours the label and
 * asks the bar to redraw. The bar holds no value or colour of its own and reads both back from the
 * meter at each paint. The strength label stores its colour, so a restyle has to work it out
 * again.
 */
#include "Tinkerdesk/Password/EntropyMeter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Password/PasswordText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

namespace {

// The track across the column and, over it from the leading edge, the
// strength colour's capsule at the meter's fill.
class EntropyBar final : public QWidget {
public:
    explicit EntropyBar(const EntropyMeter* meter, QWidget* parent) : QWidget(parent), meter_(meter) {
        setFixedHeight(EntropyMeter::barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The meter is presented as one merged element that speaks for its parts, so the bar stays
        // out of the accessible tree.
        ChromeAccessibility::hide(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track = rect();
        const qreal radius = track.height() / 2;
        painter.setBrush(ChromeStyle::themed(VantrellThemeToken::text, this, EntropyMeter::trackOpacity));
        painter.drawRoundedRect(track, radius, radius);
        // A fill of 0.25 on a track 200 wide gives a capsule 50 wide; at a fill of zero only the
        // track shows.
        const qreal width = track.width() * PasswordText::meterFill(meter_->bits());
        if (width <= 0) return;
        painter.setBrush(meter_->barColor());
        painter.drawRoundedRect(QRectF(track.left(), track.top(), width, track.height()), radius, radius);
    }

private:
    const EntropyMeter* meter_;
};

}  // namespace

EntropyMeter::EntropyMeter(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    strengthLabel_ = new QLabel;
    Type::apply(strengthLabel_, Type::Style::sectionLabel);
    line->addWidget(strengthLabel_);
    line->addStretch(1);
    bitsLabel_ = new QLabel;
    Type::apply(bitsLabel_, Type::Style::subheadline, true);
    HintForeground::apply(bitsLabel_);
    line->addWidget(bitsLabel_);
    column->addLayout(line);
    bar_ = new EntropyBar(this, this);
    column->addWidget(bar_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    // bits_ starts at -1, so this zero gets past the equality check in setBits and fills the
    // labels, name and colour. It comes last because setBits uses both labels and the bar.
    setBits(0);
}

void EntropyMeter::setBits(double bits) {
    if (bits == bits_) return;
    bits_ = bits;
    // Has to be set before recolor(), which reaches strength_ through barColor().
    strength_ = PasswordTool::strength(bits);
    strengthLabel_->setText(PasswordText::strengthLabel(strength_));
    bitsLabel_->setText(PasswordText::bitsText(bits));
    setAccessibleName(PasswordText::meterAccessibleLabel(bits));
    recolor();
    bar_->update();
}

QColor EntropyMeter::barColor() const {
    return PasswordText::strengthColor(strength_, vantrell::VantrellEnvironment::isDark(this));
}

QColor EntropyMeter::labelColor() const {
    // The status colours sit near 3:1 against a window; the label is small
    // text and takes the shade of its colour that reads at 4.5:1.
    return ReadableColor::against(barColor(), ChromeStyle::themed(VantrellThemeToken::background, this));
}

void EntropyMeter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

void EntropyMeter::recolor() { ChromeStyle::setTextColor(strengthLabel_, labelColor()); }

}  // namespace tinkerdesk

#include "moc_EntropyMeter.cpp"
