#include "Tinkerdesk/Chrome/KeptLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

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

// Plain wrapped text with nothing else QLabel would measure (a margin, an
// indent, a frame, a buddy, a selection, a pixmap, a style sheet): QLabel
// measures it by its text's box alone.
bool KeptLabel::isPlainWrap() const {
    const Qt::TextFormat format = textFormat();
    const bool plain = format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text()));
    constexpr Qt::TextInteractionFlags selectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return plain && wordWrap() && !text().isEmpty() && !(textInteractionFlags() & selectable) && margin() == 0 &&
           indent() <= 0 && frameWidth() == 0 && !buddy() && pixmap().isNull() && picture().isNull() && !movie() &&
           !style()->inherits("QStyleSheetStyle");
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

QSize KeptLabel::wrappedSizeForWidth(int width) const {
    // QLabel's measure of a plain wrapped text: without a width, the
    // narrowest of a line of 80 average characters, half and a quarter of
    // it that keeps the text within four and two lines.
    if (minimumWidth() > 0) width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const int horizontal = margins.left() + margins.right();
    const QFontMetrics metrics = fontMetrics();
    const int flags = (int(QStyle::visualAlignment(textDirection(), alignment())) | Qt::TextWordWrap) &
                      ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const bool tryWidth = width < 0;
    if (tryWidth) width = std::min(metrics.averageCharWidth() * 80, maximumSize().width());
    width -= horizontal;
    const auto box = [&](int room) {
        return vantrell::KeptText::boundingRect(font(), QRect(0, 0, room, 2000), flags, text());
    };
    QRect measured = box(width);
    if (tryWidth && measured.height() < 4 * metrics.lineSpacing() && measured.width() > width / 2)
        measured = box(width / 2);
    if (tryWidth && measured.height() < 2 * metrics.lineSpacing() && measured.width() > width / 4)
        measured = box(width / 4);
    return (measured.size() + QSize(horizontal, margins.top() + margins.bottom())).expandedTo(minimumSize());
}

QSize KeptLabel::sizeHint() const {
    const bool line = isPlainLine();
    if (!line && !isPlainWrap()) return QLabel::sizeHint();
    ensurePolished();
    return line ? sizeForWidth(-1) : wrappedSizeForWidth(-1);
}

QSize KeptLabel::minimumSizeHint() const {
    const bool line = isPlainLine();
    if (!line && !isPlainWrap()) return QLabel::minimumSizeHint();
    ensurePolished();
    const auto measure = [this, line](int width) { return line ? sizeForWidth(width) : wrappedSizeForWidth(width); };
    const QSize hint = measure(-1);
    // One line's height, and the narrowest width the text takes.
    QSize smallest(measure(0).width(), measure(QWIDGETSIZE_MAX).height());
    if (hint.height() < smallest.height()) smallest.setHeight(hint.height());
    return smallest;
}

int KeptLabel::heightForWidth(int width) const {
    if (!isPlainWrap()) return QLabel::heightForWidth(width);
    ensurePolished();
    return wrappedSizeForWidth(width).height();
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
