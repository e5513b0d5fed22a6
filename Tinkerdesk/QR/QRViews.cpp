/*
 * Paints the colour swatch and the preview, and lays out the action row by hand. The two painted
 * views keep a value, and their setters return early when it is unchanged, else rename the widget
 * for accessibility and ask for a repaint. The action row measures both of its looks in advance; a
 * resize then compares the width with the full one, switches the look and places the widgets, in
 * that order.
 */
#include "Tinkerdesk/QR/QRViews.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/QR/QRText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::QRViews {

namespace {

using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

}  // namespace

SwatchButton::SwatchButton(QString label, QWidget* parent) : QAbstractButton(parent), label_(std::move(label)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setColor(QColor(0, 0, 0));
}

void SwatchButton::setColor(const QColor& color) {
    // An empty accessible name means the button was not described yet, so the call goes on even
    // for an equal colour.
    if (color_ == color && !accessibleName().isEmpty()) return;
    color_ = color;
    const QString description = QRText::swatchDescription(label_, color_);
    setAccessibleName(description);
    setToolTip(description);
    update();
}

void SwatchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the one-pixel edge on whole pixels, where it is not
    // smeared over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 5, 5);
    painter.save();
    painter.setClipPath(shape);
    // The layers go from the bottom up: white, the grey squares when the colour lets them through,
    // then the colour blended over both.
    painter.fillRect(box, Qt::white);
    if (color_.alpha() < 255) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        Checkerboard::paint(painter, box.size(), 5, QColor(204, 204, 204));
        painter.setRenderHint(QPainter::Antialiasing);
    }
    painter.fillRect(box, color_);
    // Lifts the clip, which would cut away the outer half of the edge drawn next.
    painter.restore();
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, box, this);
}

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QString());
}

void PreviewBox::setImage(std::shared_ptr<const QImage> image) {
    // Compares the pointers, not the pixels: the same picture in a new object is taken as new and
    // repainted.
    if (image_ == image) return;
    image_ = std::move(image);
    // The placeholder symbol is decoration: nothing to name.
    setAccessibleName(image_ ? QRText::previewAccessibleLabel : QString());
    update();
}

QRect PreviewBox::imageRect() const {
    if (!image_ || image_->isNull()) return {};
    const QRect room = rect().adjusted(padding, padding, -padding, -padding);
    if (room.width() <= 0 || room.height() <= 0) return {};
    // In a 400 by 300 box the room is 368 by 268, so a square code becomes 268 by 268 and starts
    // at x = 16 + (368 - 268) / 2 = 66, y = 16.
    QSize fitted = image_->size().scaled(room.size(), Qt::KeepAspectRatio);
    return QRect(room.x() + (room.width() - fitted.width()) / 2, room.y() + (room.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

void PreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = resolve(VantrellThemeToken::text, this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(text, 0.035));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    if (image_) {
        // Every module stays a sharp square whatever the scale.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawImage(imageRect(), *image_);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QPixmap symbol = vantrell::VantrellSymbols::pixmap(QRText::placeholderSymbol, symbolSize,
                                                             resolve(VantrellThemeToken::textTertiary, this),
                                                             vantrell::VantrellSymbols::Weight::regular, ratio);
    painter.drawPixmap(QPoint((width() - symbolSize) / 2, (height() - symbolSize) / 2), symbol);
}

ActionRow::ActionRow(QComboBox* sizePicker, ChromeButton* copy, ChromeButton* exportPNG, QWidget* parent)
    : QWidget(parent), picker_(sizePicker), copy_(copy), export_(exportPNG) {
    label_ = new QLabel(QRText::sizeLabel, this);
    vantrell::VantrellType::apply(label_, vantrell::VantrellType::Style::subheadline);
    label_->setBuddy(picker_);
    // The row adopts the three widgets, so they are placed in its coordinates and deleted with it.
    picker_->setParent(this);
    copy_->setParent(this);
    export_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    measure();
    applyLook();
}

int ActionRow::fullWidth() const { return fullWidth_; }

int ActionRow::compactWidth() const { return compactWidth_; }

void ActionRow::measure() {
    // The buttons' widths in both looks, measured once per font rather than
    // by switching the buttons while a layout asks.
    const bool titled = copy_->showsTitle();
    copy_->setShowsTitle(true);
    export_->setShowsTitle(true);
    const int titledButtons = copy_->sizeHint().width() + export_->sizeHint().width();
    copy_->setShowsTitle(false);
    export_->setShowsTitle(false);
    const int symbolButtons = copy_->sizeHint().width() + export_->sizeHint().width();
    // Puts back the look found at the start, since a font change can come while the row is
    // compact.
    copy_->setShowsTitle(titled);
    export_->setShowsTitle(titled);
    // Four widgets have three gaps, three have two. With a label of 30, a picker of 90, titled
    // buttons of 250 together and symbol ones of 56, the full row is 394 wide and the compact one
    // 162.
    fullWidth_ = label_->sizeHint().width() + picker_->sizeHint().width() + titledButtons + 3 * spacing;
    compactWidth_ = picker_->sizeHint().width() + symbolButtons + 2 * spacing;
}

void ActionRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measure();
        updateGeometry();
    }
}

QSize ActionRow::sizeHint() const {
    const int height = std::max({label_->sizeHint().height(), picker_->sizeHint().height(), copy_->sizeHint().height(),
                                 export_->sizeHint().height()});
    return {fullWidth(), height};
}

// The compact width is the minimum, so a layout may squeeze the row below its full width, which is
// what brings on the compact look.
QSize ActionRow::minimumSizeHint() const { return {compactWidth(), sizeHint().height()}; }

void ActionRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The look must be settled before placing, because place() reads compact_ and takes the
    // buttons' hints, which depend on whether they show titles.
    setCompact(width() < fullWidth());
    place();
}

void ActionRow::setCompact(bool compact) {
    if (compact_ == compact) return;
    compact_ = compact;
    applyLook();
}

void ActionRow::applyLook() {
    label_->setVisible(!compact_);
    copy_->setShowsTitle(!compact_);
    export_->setShowsTitle(!compact_);
    updateGeometry();
}

void ActionRow::place() {
    const int rowHeight = height();
    int x = 0;
    const auto put = [&](QWidget* widget) {
        const QSize hint = widget->sizeHint();
        widget->setGeometry(x, (rowHeight - hint.height()) / 2, hint.width(), hint.height());
        x += hint.width() + spacing;
    };
    // Centred in the width the row was given.
    const int used = compact_ ? compactWidth() : fullWidth();
    // A row 500 wide with 394 in use starts at 53; one narrower than its content starts at 0 and
    // runs over on the right.
    x = std::max(0, (width() - used) / 2);
    if (!compact_) put(label_);
    put(picker_);
    put(copy_);
    put(export_);
}

}  // namespace tinkerdesk::QRViews

#include "moc_QRViews.cpp"
