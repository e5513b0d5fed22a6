#pragma once
// Short texts measured and shaped once for the whole process. A screen's
// titles, segment labels and button labels are the same texts at every
// visit, yet each size query and each paint used to itemize and shape them
// anew (QFontMetrics and QPainter::drawText keep nothing). These calls give
// the same numbers and draw the same pixels as the Qt calls they stand for,
// from widths and laid-out lines kept by font, resolution and text.
//
// A font is told apart by everything QFont compares and by the resolution
// it was resolved for, so a changed font, a theme's new type size or a
// screen of another pixel ratio finds its own entry instead of a stale one.
// The store is bounded: past its size, the entries not used since the last
// turnover are dropped.

#include <QFont>
#include <QString>

class QPainter;
class QRect;
class QPointF;
class QRectF;

namespace vantrell::KeptText {

// QFontMetricsF(font).horizontalAdvance(text).
qreal advance(const QFont& font, const QString& text);
// QFontMetrics(font).horizontalAdvance(text).
int roundedAdvance(const QFont& font, const QString& text);
// QFontMetricsF(font).elidedText(text, mode, width): the text itself,
// without shaping, when its kept width fits.
QString elided(const QFont& font, const QString& text, Qt::TextElideMode mode, qreal width);

// QFontMetrics(font).boundingRect(rect, flags, text), as QLabel measures.
QRect boundingRect(const QFont& font, const QRect& rect, int flags, const QString& text);

// painter.drawText(rect, flags, text). A single line (no breaks or tabs)
// with alignment flags, TextSingleLine, TextDontClip or a forced direction
// is drawn from a kept line; other flags and texts are passed to drawText
// itself.
void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);
// painter.drawText(baseline, text).
void drawAt(QPainter& painter, const QPointF& baseline, const QString& text);

// How many widths and lines are kept now, and the most that are kept;
// forget() drops them all.
int keptCount();
int keptBound();
void forget();
// Off, every call above is the Qt call it stands for, so that a widget can
// be drawn both ways and compared. On by default.
void setKeeping(bool keeping);

}  // namespace vantrell::KeptText
