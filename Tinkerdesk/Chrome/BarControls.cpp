/*
 * Builds the small controls of the bars and routes the key and focus events of their find fields.
 * makeBarFindField installs the bar as the field's event filter; the bar's eventFilter can then
 * pass those events to handleBarFindFieldEvent, which claims Return, Enter and Escape at the
 * shortcut stage and acts on them at the key press that follows. Icon colours are resolved while
 * painting, so they follow the widget's current state and theme. The two row builders return
 * widgets without a parent, which the caller has to place.
 */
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
#include "Tinkerdesk/Chrome/PaneHeader.h"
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
    // An empty action is left unconnected, since calling an empty std::function throws.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// The order of the checks decides: a disabled button looks disabled even when it is checked, and
// the tone counts only when it is neither.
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
    // Centres the glyph if a layout makes the button larger than its hint: at a width of 20 it
    // starts at x = 2.
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), icon);
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, QRectF(rect()), this);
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
    // The theme token is looked up in paintEvent, so a repaint is enough to pick up new colours.
    if (ChromeStyle::isRestyle(event)) update();
}

void paintBarBackground(QWidget* bar, qreal radius, qreal fillOpacity, std::optional<QColor> border) {
    QPainter painter(bar);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen straddles its path, so the half-pixel inset keeps the border inside the
    // widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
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
    // Without this filter the bar would see none of the field's events. The bar is also the
    // field's parent, so it owns the field.
    field->installEventFilter(bar);
    return field;
}

// Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive as an
// ordinary KeyPress instead. Nothing is carried out here, so the action runs once, on that later
// press.
bool claimBarFieldKeys(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    event->accept();
    return true;
}

bool handleBarFindFieldEvent(QEvent* event, const BarFindFieldActions& actions) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (actions.focusChanged) actions.focusChanged(event->type() == QEvent::FocusIn);
        // Only observed, not taken: the line edit still needs its focus events to handle its
        // cursor and selection.
        return false;
    case QEvent::ShortcutOverride: return claimBarFieldKeys(event);
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The argument is true for forward, so Shift turns it to false. The key is taken even
            // when no step is set, and the field never handles it itself.
            if (actions.step) actions.step(!key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (actions.close) actions.close();
            return true;
        }
        // Without a handler this is false, and the key goes on to the field as normal typing.
        return actions.otherKey && actions.otherKey(*key);
    }
    default: return false;
    }
}

MonoInputRow makeMonoInputRow(QObject* context, const QString& text, std::function<void(const QString&)> edited,
                              int spacing) {
    MonoInputRow parts;
    parts.row = new QWidget;
    parts.line = new QHBoxLayout(parts.row);
    parts.line->setContentsMargins(0, 0, 0, 0);
    parts.line->setSpacing(spacing);
    parts.field = new QLineEdit;
    vantrell::VantrellType::apply(parts.field, vantrell::VantrellType::Style::mono);
    parts.field->setText(text);
    // textEdited fires for the user's edits but not for setText, so the screen can write a value
    // back into the field without calling edited again. The connection ends when context is
    // destroyed.
    QObject::connect(parts.field, &QLineEdit::textEdited, context, std::move(edited));
    parts.line->addWidget(parts.field, 1, Qt::AlignVCenter);
    return parts;
}

// Adding the control to the row's layout makes the box its parent, so the control is then deleted
// with the box.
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

#include "moc_BarControls.cpp"
