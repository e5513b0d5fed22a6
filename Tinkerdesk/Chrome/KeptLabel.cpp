#include "Tinkerdesk/Chrome/KeptLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include "VantrellUI/KeptText.h"

namespace tinkerdesk {

bool KeptLabel::isPlainLine() const {
    // The cases in which QLabel lays its text out with a text document or
    // draws something besides it.
    const Qt::TextFormat format = textFormat();
    const bool plain = format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text()));
    constexpr Qt::TextInteractionFlags selectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return plain && !text().isEmpty() && !wordWrap() && !(textInteractionFlags() & selectable) && pixmap().isNull() && picture().isNull() &&
           !movie() && frameWidth() == 0 && !buddy() && isEnabled() && !style()->inherits("QStyleSheetStyle");
}

// QLabel follows its text's own direction, not the widget's.
Qt::LayoutDirection KeptLabel::textDirection() const {
    return text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QSize KeptLabel::sizeForWidth(int width) const {
    // What QLabel computes for a plain line: the text's box in the room
    // left after the margin, the indent and the contents margins.
    int horizontal = 2 * margin();
    int vertical = horizontal;
    const int align = QStyle::visualAlignment(textDirection(), alignment());
    if (indent() > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight)) horizontal += indent();
        if (align & (Qt::AlignTop | Qt::AlignBottom)) vertical += indent();
    }
    // Centring is left out of the measure, as QLabel leaves it out.
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QMargins margins = contentsMargins();
    const int room = (width < 0 ? 2000 : width) - (horizontal + margins.left() + margins.right());
    const QRect box = vantrell::KeptText::boundingRect(font(), QRect(0, 0, room, 2000), flags, text());
    const QSize contents(box.width() + horizontal, box.height() + vertical);
    return (contents + QSize(margins.left() + margins.right(), margins.top() + margins.bottom())).expandedTo(minimumSize());
}

QSize KeptLabel::sizeHint() const {
    if (!isPlainLine()) return QLabel::sizeHint();
    ensurePolished();
    return sizeForWidth(-1);
}

QSize KeptLabel::minimumSizeHint() const {
    if (!isPlainLine()) return QLabel::minimumSizeHint();
    ensurePolished();
    const QSize hint = sizeForWidth(-1);
    // One line's height, and the narrowest width the text takes.
    QSize smallest(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    if (hint.height() < smallest.height()) smallest.setHeight(hint.height());
    return smallest;
}

void KeptLabel::paintEvent(QPaintEvent* event) {
    if (!isPlainLine()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::LayoutDirection direction = textDirection();
    const int align = QStyle::visualAlignment(direction, alignment());
    if (const int in = indent(); in > 0) {
        if (align & Qt::AlignLeft) room.setLeft(room.left() + in);
        if (align & Qt::AlignRight) room.setRight(room.right() - in);
        if (align & Qt::AlignTop) room.setTop(room.top() + in);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - in);
    }
    if (text().isEmpty()) return;
    // The style draws a label's text in its foreground brush, keeping the
    // pen's width.
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const int flags =
        align | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    vantrell::KeptText::draw(painter, room, flags, text());
}

}  // namespace tinkerdesk
