#include "Tinkerdesk/Chrome/BarControls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
using ChromeStyle::themed;

BarIconButton::BarIconButton(QString symbol, QString label, QString help, Tone tone, std::function<void()> action,
                             QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), tone_(tone) {
    setAccessibleName(label);
    setToolTip(help);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QColor BarIconButton::iconColor() const {
    if (!isEnabled()) return themed(VantrellThemeToken::textTertiary, this);
    if (isChecked()) return ChromeStyle::accent();
    if (tone_ == Tone::tertiary) return themed(VantrellThemeToken::textTertiary, this);
    return themed(VantrellThemeToken::textSecondary, this);
}

QSize BarIconButton::sizeHint() const { return {side, side}; }

void BarIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Borderless: no bezel; the glyph dims while pressed.
    if (isDown()) painter.setOpacity(0.6);
    const QPixmap icon = vantrell::VantrellSymbols::pixmap(symbol_, side, iconColor(),
                                                           vantrell::VantrellSymbols::Weight::regular,
                                                           devicePixelRatioF());
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), icon);
}

BarSymbolView::BarSymbolView(QString symbol, VantrellThemeToken tone, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), tone_(tone) {
    setFixedSize(BarIconButton::side, BarIconButton::side);
}

void BarSymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), vantrell::VantrellSymbols::pixmap(symbol_, BarIconButton::side, themed(tone_, this),
                                                                vantrell::VantrellSymbols::Weight::regular,
                                                                devicePixelRatioF()));
}

void BarSymbolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) update();
}

void paintBarBackground(QWidget* bar, qreal radius, qreal fillOpacity, std::optional<QColor> border) {
    QPainter painter(bar);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(bar->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    painter.fillPath(shape, themed(VantrellThemeToken::text, bar, fillOpacity));
    if (border) {
        painter.setPen(QPen(*border, 1));
        painter.drawPath(shape);
    }
}

QLineEdit* makeBarFindField(QWidget* bar, const QString& placeholder, const QString& accessibleName) {
    auto* field = new QLineEdit(bar);
    field->setFrame(false);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName);
    field->setAccessibleDescription(QStringLiteral("Return for the next match, Shift-Return for the previous one"));
    vantrell::VantrellType::apply(field, vantrell::VantrellType::Style::monoSmall);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    field->installEventFilter(bar);
    return field;
}

bool claimBarFieldKeys(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    event->accept();
    return true;
}

QWidget* labelledControl(const QString& title, QWidget* control) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* label = new QLabel(title);
    vantrell::VantrellType::apply(label, vantrell::VantrellType::Style::subheadline);
    label->setBuddy(control);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addWidget(control, 0, Qt::AlignVCenter);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

}  // namespace tinkerdesk
