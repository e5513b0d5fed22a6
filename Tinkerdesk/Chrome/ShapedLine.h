#pragma once
// One line of plain text shaped once and drawn as often as asked, exactly
// as QPainter::drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, text) draws
// it. That call itemizes and shapes the text anew on every paint, most of
// what a list row costs to draw; a list that keeps its rows' lines draws a
// scrolled or reselected row from glyphs already made.

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QRect;
class QTextLayout;

namespace tinkerdesk {

class ShapedLine {
public:
    // Shaped in the painter's font and layout direction, as drawText would.
    ShapedLine(const QString& text, const QPainter& painter);
    ~ShapedLine();
    ShapedLine(ShapedLine&&) noexcept;
    ShapedLine& operator=(ShapedLine&&) noexcept;

    // Whether this is the line drawText would make of the text with the
    // painter as it is set now.
    bool fits(const QString& text, const QPainter& painter) const;
    // Draws the line vertically centred in rect from its left edge, cut to
    // rect where it overhangs it, in the painter's pen.
    void draw(QPainter& painter, const QRect& rect) const;

    const QString& text() const { return text_; }

private:
    QString text_;
    QFont font_;
    Qt::LayoutDirection direction_;
    int dpi_;
    // Only a line without breaks or tabs (which drawText would replace or
    // expand), for a left-to-right painter, is kept shaped; another is drawn
    // by drawText itself.
    std::unique_ptr<QTextLayout> layout_;
    qreal height_ = 0;
    qreal width_ = 0;
};

}  // namespace tinkerdesk
