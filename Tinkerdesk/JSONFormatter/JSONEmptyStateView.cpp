/*
 * Draws two pieces of the JSON views: a centred symbol and message with an optional sample button,
 * and a flat text button that is tinted under the pointer. Both take their colours from the theme;
 * the empty state stores them in a palette and a pixmap and must refresh on a restyle, while the
 * link button looks them up at each paint and only needs a repaint. The link button measures and
 * paints with the same font, title and padding, which keeps its label from being cut at its hinted
 * size.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

using ChromeStyle::themed;

using ChromeStyle::isRestyle;

}  // namespace

// --- Empty state

JSONEmptyStateView::JSONEmptyStateView(QString symbol, QString message, std::function<void()> onSample, QWidget* parent)
    : QWidget(parent),
      symbol_(std::move(symbol)),
      message_(std::move(message)),
      onSample_(std::move(onSample)),
      block_(new QWidget(this)),
      symbolLabel_(new QLabel(block_)),
      messageLabel_(new QLabel(block_)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The block takes the width it may have up to its maximum, so a long
    // message wraps there; the rest goes to both sides alike.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // With the factors 1, 1000 and 1, a row 1002 pixels wide leaves about one pixel on each side
    // while the block is below its maximum width. Once the block reaches the maximum, the two
    // equal stretches share what is left and keep it centred.
    row->addWidget(block_, 1000);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

    block_->setMaximumWidth(maximumWidth);
    block_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(block_);
    column->addWidget(symbolLabel_, 0, Qt::AlignHCenter);
    column->addWidget(messageLabel_);

    symbolLabel_->setFixedSize(symbolSize, symbolSize);
    hideFromAccessibility(symbolLabel_);
    Type::apply(messageLabel_, Type::Style::callout);
    // Plain text keeps Qt from reading a message that looks like markup as rich text.
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    messageLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    messageLabel_->setText(message_);
    messageLabel_->setAccessibleName(message_);

    // Without a handler no button is made, and the column ends with the message.
    if (onSample_) {
        sampleButton_ = new QPushButton(QStringLiteral("Load Sample"), block_);
        sampleButton_->setToolTip(QStringLiteral("Load a small bookstore document"));
        // The small control size: the button's label in the subheadline style.
        Type::apply(sampleButton_, Type::Style::subheadline);
        sampleButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(sampleButton_, &QPushButton::clicked, this, [this] {
            if (onSample_) onSample_();
        });
        column->addWidget(sampleButton_, 0, Qt::AlignHCenter);
    }
    compaction_ = new ShortRoomCompaction(*this, *column, *symbolLabel_, {padding, spacing},
                                          {compactPadding, compactSpacing});
    // A container: the message and the button stay separate elements.
    setAccessibleName(QString());
    // Runs last, as it needs both labels set up; it gives them their first colours and the symbol
    // its picture.
    refresh();
}

// Resolves the theme's colours into the label's palette and a newly drawn pixmap, neither of which
// follows a later theme change by itself. The palette is set on the label, so Qt sends the palette
// change there and not to this view, and changeEvent does not call back into here.
void JSONEmptyStateView::refresh() {
    QPalette palette = messageLabel_->palette();
    palette.setColor(QPalette::WindowText, themed(VantrellThemeToken::textSecondary, this));
    messageLabel_->setPalette(palette);
    // A picture above the words that say it all: decoration.
    LayoutIntent::markDecorative(symbolLabel_);
    // The lightest stroke the icon set has, for the symbol's light weight.
    symbolLabel_->setPixmap(vantrell::VantrellSymbols::pixmap(symbol_, symbolSize,
                                                              themed(VantrellThemeToken::textTertiary, this),
                                                              vantrell::VantrellSymbols::Weight::regular,
                                                              devicePixelRatioF()));
}

void JSONEmptyStateView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) refresh();
}

bool JSONEmptyStateView::isCompact() const { return compaction_->isCompact(); }

// Reports the smaller of the layout's own minimum height and the column height the compaction
// gives for that width, so a parent may shrink the view below its roomy layout. If the layout
// needs 200 and the compaction says 140, the hint is 140. The width is raised to at least 1 before
// it is asked about.
QSize JSONEmptyStateView::minimumSizeHint() const {
    const QSize whole = QWidget::minimumSizeHint();
    return {whole.width(), std::min(whole.height(), compaction_->columnHeight(std::max(whole.width(), 1), true))};
}

// --- Link button style

namespace JSONLinkButtonStyle {

// The order decides: a disabled button has no tint even under the pointer, and a button both
// pressed and hovered takes the pressed tint.
qreal tintOpacity(bool enabled, bool pressed, bool hovering) {
    if (!enabled) return 0;
    if (pressed) return pressedTint;
    if (hovering) return hoverTint;
    return 0;
}

qreal opacity(bool enabled) { return enabled ? 1 : disabledOpacity; }

}  // namespace JSONLinkButtonStyle

// --- Link button

JSONLinkButton::JSONLinkButton(const QString& title, bool emphasized, QWidget* parent)
    : QAbstractButton(parent), emphasized_(emphasized) {
    // Keys and labels are data: a "&" in them is a letter, never a mnemonic
    // that would bind Alt with the next one.
    setText(vantrell::literalTitle(title));
    // Has Qt repaint the button when the pointer enters or leaves; the tint itself follows
    // hovering_, which the event handlers below keep.
    setAttribute(Qt::WA_Hover);
    // Tab reaches the button, but a click does not take the focus from where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Undoes the escaping the constructor put into text(). Measuring and painting both go through
// here, since the drawText call below does not ask for mnemonic handling and would draw the
// escaped form as it stands.
QString JSONLinkButton::title() const { return vantrell::shownTitle(text()); }

qreal JSONLinkButton::currentTintOpacity() const {
    return JSONLinkButtonStyle::tintOpacity(isEnabled(), isDown(), hovering_);
}

QColor JSONLinkButton::textColor() const {
    return themed(emphasized_ ? VantrellThemeToken::text : VantrellThemeToken::textSecondary, this);
}

// Changes the weight on a copy, so the widget's own font, and any change to it, still counts.
QFont JSONLinkButton::labelFont() const {
    QFont labelFont = font();
    labelFont.setWeight(emphasized_ ? QFont::DemiBold : QFont::Normal);
    return labelFont;
}

QSize JSONLinkButton::sizeHint() const {
    const QFontMetricsF metrics(labelFont());
    // Rounded up, so a label 40.2 pixels wide gets 41; rounding down would leave too little room
    // and have the painting elide it.
    const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(title())));
    return {textWidth + 2 * JSONLinkButtonStyle::horizontalPadding,
            static_cast<int>(std::ceil(metrics.height())) + 2 * JSONLinkButtonStyle::verticalPadding};
}

QSize JSONLinkButton::minimumSizeHint() const { return sizeHint(); }

void JSONLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales everything painted after it. A disabled button has no wash, so there it fades only
    // the label.
    painter.setOpacity(currentOpacity());
    const qreal tint = currentTintOpacity();
    if (tint > 0) {
        QColor wash = ChromeStyle::accent();
        wash.setAlphaF(static_cast<float>(tint));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), JSONLinkButtonStyle::cornerRadius, JSONLinkButtonStyle::cornerRadius);
        painter.fillPath(shape, wash);
    }
    painter.setFont(labelFont());
    painter.setPen(textColor());
    // Takes off the same padding sizeHint() added, leaving the measured text width when the button
    // has its hinted size. A narrower button ends its title in an ellipsis.
    const QRect area = rect().adjusted(JSONLinkButtonStyle::horizontalPadding, JSONLinkButtonStyle::verticalPadding,
                                       -JSONLinkButtonStyle::horizontalPadding, -JSONLinkButtonStyle::verticalPadding);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(title(), Qt::ElideRight, area.width()));
}

void JSONLinkButton::setHovering(bool hovering) {
    if (hovering == hovering_) return;
    hovering_ = hovering;
    update();
}

void JSONLinkButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    setHovering(true);
}

void JSONLinkButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHovering(false);
}

// A button hidden under the pointer must not come back with its hover tint still on, so hiding
// clears the state as leaving does.
void JSONLinkButton::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    setHovering(false);
}

void JSONLinkButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The size hint depends on the font, and the policy is fixed, so the layout has to ask for the
    // hint again; a repaint alone would keep the old size.
    if (event->type() == QEvent::FontChange) updateGeometry();
    if (isRestyle(event) || event->type() == QEvent::EnabledChange) update();
}

}  // namespace tinkerdesk

#include "moc_JSONEmptyStateView.cpp"
