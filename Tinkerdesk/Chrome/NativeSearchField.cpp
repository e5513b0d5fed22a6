#include "Tinkerdesk/Chrome/NativeSearchField.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

NativeSearchField::NativeSearchField(const QString& prompt, const QString& accessibilityLabel, const QString& tooltip,
                                     QWidget* parent)
    : QLineEdit(parent) {
    setPlaceholderText(prompt);
    setAccessibleName(accessibilityLabel);
    if (!tooltip.isEmpty()) setToolTip(tooltip);
    setClearButtonEnabled(true);
    // The field draws its own rounded well; the style's frame would clash.
    setFrame(false);
    setAttribute(Qt::WA_Hover);
    const int inset = static_cast<int>(vantrell::SoftGlass::Spacing::xs);
    setTextMargins(inset, inset / 2, inset, inset / 2);
    setMinimumHeight(static_cast<int>(vantrell::SoftGlass::Size::capsuleRegular));
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    vantrell::VantrellType::apply(this, vantrell::VantrellType::Style::body);
    icon_ = addAction(QIcon(), QLineEdit::LeadingPosition);
    refreshIcon();
    // Every edit goes out at once; nothing waits for the whole string.
    connect(this, &QLineEdit::textEdited, this, &NativeSearchField::boundTextEdited);
}

void NativeSearchField::setBoundText(const QString& text) {
    if (this->text() != text) setText(text);
}

void NativeSearchField::setPrompt(const QString& prompt) {
    if (placeholderText() != prompt) setPlaceholderText(prompt);
}

void NativeSearchField::setFocusRequest(int request) {
    if (request == lastFocusRequest_) return;
    lastFocusRequest_ = request;
    auto take = [](NativeSearchField* field) {
        if (!field->hasFocus()) field->setFocus(Qt::ShortcutFocusReason);
        field->end(false);
    };
    // In a shown window the focus moves at once: keys typed right after the
    // request (queued behind a busy moment) belong to the field, not to the
    // widget that had the focus before.
    if (window() && window()->isVisible() && isVisible()) {
        take(this);
        return;
    }
    QPointer<NativeSearchField> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, take] {
            if (!self || !self->window() || !self->window()->isVisible()) return;
            take(self);
        },
        Qt::QueuedConnection);
}

void NativeSearchField::leave() {
    clearFocus();
    if (QWidget* window = this->window()) window->setFocus(Qt::OtherFocusReason);
}

void NativeSearchField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            emit moveRequested(1);
            return;
        case Qt::Key_Up:
            emit moveRequested(-1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit submitted();
            // What was submitted may have put the focus where it goes next.
            if (hasFocus()) leave();
            return;
        case Qt::Key_Escape:
            if (!text().isEmpty()) {
                clear();
                emit boundTextEdited(QString());
            } else {
                leave();
            }
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void NativeSearchField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        refreshIcon();
        // The style paints the line edit's base; the well is drawn beneath it.
        QPalette clear = palette();
        if (clear.color(QPalette::Base).alpha() != 0) {
            clear.setColor(QPalette::Base, Qt::transparent);
            setPalette(clear);
        }
    }
}

void NativeSearchField::paintEvent(QPaintEvent* event) {
    using vantrell::VantrellThemeColor::resolve;
    using vantrell::VantrellThemeToken;
    {
        QPainter painter(this);
        const QColor surface = resolve(VantrellThemeToken::surface, this);
        const QColor edge = hasFocus() ? vantrell::VantrellAccent::of(this).solid()
                                       : resolve(VantrellThemeToken::separator, this);
        const qreal width = hasFocus() ? 1.5 : 1.0;
        const QString look = surface.name(QColor::HexArgb) + edge.name(QColor::HexArgb) + QString::number(width);
        // The home grid's field is drawn again at every return home, as it
        // was: its stroked well is most of what it costs.
        well_.paint(painter, rect(), look, [&](QPainter& onto) {
            onto.setRenderHint(QPainter::Antialiasing);
            const qreal radius = vantrell::SoftGlass::Radius::control;
            onto.setBrush(surface);
            onto.setPen(QPen(edge, width));
            onto.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        });
    }
    QLineEdit::paintEvent(event);
}

void NativeSearchField::refreshIcon() {
    if (!icon_) return;
    icon_->setIcon(vantrell::VantrellSymbols::icon(
        QStringLiteral("magnifyingglass"),
        vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, this)));
}

}  // namespace tinkerdesk

#include "moc_NativeSearchField.cpp"
