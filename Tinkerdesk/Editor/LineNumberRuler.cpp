/*
 * Draws the line numbers and the error dot beside an EditorTextView, and keeps the strip as wide
 * as its line count needs. An edit only marks the count stale; the next paint reads it again
 * through refreshLineStarts before drawing. If the count asks for another width, applyThickness
 * runs later from the event loop and has the view place the strip anew. The numbers and dot drawn
 * are recorded as they are painted.
 */
#include "Tinkerdesk/Editor/LineNumberRuler.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

// Zero and negative values count as one digit; 1234 is divided down to 123, 12 and 1, which gives
// 4.
int decimalDigits(int value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A font sized in points has no pixel size of its own (-1), so the resolved font is asked instead.
int pixelSize(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

}  // namespace

LineNumberRuler::LineNumberRuler(EditorTextView* textView) : QWidget(textView), textView_(textView) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Every character edit can change the line count; colour-only changes
    // (styling) do not reach contentsChange with removed or added text.
    connect(textView->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0) startsValid_ = false;
        update();
    });
    connect(textView, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        // A nonzero dy is a scroll, which moves the numbers, so the whole strip is repainted.
        // Otherwise only the changed rows are, across the ruler's own width, as the rectangle's x
        // and width are the viewport's.
        if (dy != 0)
            update();
        else
            update(0, rect.y(), width(), rect.height());
    });
}

EditorTextView* LineNumberRuler::textView() const { return textView_.data(); }

void LineNumberRuler::setErrorLine(std::optional<int> line) {
    if (errorLine_ == line) return;
    errorLine_ = line;
    update();
}

// The family is the application's; only the size follows the text, in pixels: 13 gives 11, and 10
// gives 9 by the lower bound.
QFont LineNumberRuler::numberFont() const {
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    const int size = textView_ ? std::max(9, pixelSize(textView_->font()) - 2) : 10;
    font.setPixelSize(size);
    return font;
}

int LineNumberRuler::wantedThickness() const { return thicknessOf(lineCount_, digitAdvance()); }

int LineNumberRuler::thicknessOf(qsizetype lineCount, qreal digitAdvance) {
    // Capped before narrowing, so a huge count cannot wrap. With a digit 7.2 wide, 1500 lines need
    // 4 * 7.2 + 16 = 44.8, so 45; 5 lines are sized as two digits, 30.4, so 31.
    const int count = static_cast<int>(std::min<qsizetype>(lineCount, std::numeric_limits<int>::max()));
    const int digits = std::max(minimumDigits, decimalDigits(count));
    return static_cast<int>(std::ceil(digits * digitAdvance + padding));
}

qreal LineNumberRuler::digitAdvance() const { return QFontMetricsF(numberFont()).horizontalAdvance(QLatin1Char('8')); }

void LineNumberRuler::refreshLineStarts() {
    if (startsValid_ || !textView_) return;
    // The editor's blocks are its lines: only line feeds end them.
    lineCount_ = static_cast<int>(std::min<qsizetype>(textView_->rulerLineCount(), std::numeric_limits<int>::max()));
    startsValid_ = true;
    // The flag keeps a single width change pending, however many paints come before it runs.
    if (std::abs(wantedThickness() - thickness_) > 0 && !thicknessQueued_) {
        // Changing the width relayouts the text, which must not happen
        // while it is being painted.
        thicknessQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                thicknessQueued_ = false;
                // Worked out again here, as the count or font may have changed since the call was
                // queued.
                applyThickness(wantedThickness());
            },
            Qt::QueuedConnection);
    }
}

void LineNumberRuler::applyThickness(int thickness) {
    if (thickness == thickness_) return;
    // Set before the view is told, so that thickness() and sizeHint() already give the new width
    // during its layout.
    thickness_ = thickness;
    if (textView_) textView_->updateRulerGeometry();
    updateGeometry();
    update();
}

QSize LineNumberRuler::sizeHint() const { return {thickness_, 0}; }

void LineNumberRuler::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const bool contrast = vantrell::VantrellAccessibility::increaseContrast();

    QColor separator = vantrell::VantrellThemeColor::color(vantrell::VantrellThemeToken::separator, dark);
    separator.setAlphaF(separator.alphaF() * (contrast ? 1.0f : 0.5f));
    painter.fillRect(QRect(width() - 1, event->rect().top(), 1, event->rect().height()), separator);

    // Cleared before the early return, so a paint without a view keeps nothing from the one
    // before.
    paintedNumbers_.clear();
    paintedDot_.reset();
    if (!textView_) return;
    refreshLineStarts();

    const QFont font = numberFont();
    const QFontMetricsF metrics(font);
    const qreal numberHeight = metrics.ascent() + metrics.descent();
    const qreal right = width() - rightMargin;
    const QColor label = vantrell::VantrellThemeColor::color(
        contrast ? vantrell::VantrellThemeToken::textSecondary : vantrell::VantrellThemeToken::textTertiary, dark);
    const QColor red = ChromeStyle::systemRed(dark);
    painter.setFont(font);

    for (const RulerLine& line : textView_->rulerLines(event->rect().top(), event->rect().bottom())) {
        const int number = static_cast<int>(std::min<qsizetype>(line.number, std::numeric_limits<int>::max()));
        const qreal lineTop = line.top;
        const qreal lineHeight = line.height;
        const QString text = QString::number(number);
        const qreal x = right - metrics.horizontalAdvance(text);
        // Centres the number in its line: top 40, height 20 and number height 14 give 43. drawText
        // takes the baseline, hence the ascent added below.
        const qreal y = lineTop + (lineHeight - numberHeight) / 2;
        painter.setPen(label);
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
        paintedNumbers_.push_back(number);
        if (errorLine_ && *errorLine_ == number) {
            const QRectF dot(dotX, lineTop + (lineHeight - dotSize) / 2, dotSize, dotSize);
            painter.setRenderHint(QPainter::Antialiasing);
            // The label pen is set again for the next line, so this does not carry over to its
            // number.
            painter.setPen(Qt::NoPen);
            painter.setBrush(red);
            painter.drawEllipse(dot);
            painter.setRenderHint(QPainter::Antialiasing, false);
            paintedDot_ = dot.toAlignedRect();
        }
    }
}

}  // namespace tinkerdesk

#include "moc_LineNumberRuler.cpp"
