#include "Tinkerdesk/Editor/EditorTextView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"

namespace tinkerdesk {

EditorTextView::EditorTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    // The well around the editor draws the background and the rounded frame.
    viewport()->setAutoFillBackground(false);
    setBackgroundVisible(false);
    document()->setDocumentMargin(textInset);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

EditorTextView::~EditorTextView() = default;

void EditorTextView::setCaretColor(const QColor& color) {
    caretColor_ = color;
    if (!caretTimer_ && color.isValid()) {
        caretTimer_ = new QTimer(this);
        connect(caretTimer_, &QTimer::timeout, this, [this] {
            caretOn_ = !caretOn_;
            viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
        });
        // A caret that moves or types stays lit, as the desktop's does.
        const auto wake = [this] {
            if (!caretTimer_ || !hasFocus()) return;
            caretOn_ = true;
            caretTimer_->start();
            viewport()->update();
        };
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, wake);
        connect(this, &QPlainTextEdit::textChanged, this, wake);
    }
    // Qt's own caret would be drawn in the text colour: it gets no width.
    setCursorWidth(color.isValid() ? 0 : 1);
    if (caretTimer_) {
        const int flash = QApplication::cursorFlashTime();
        caretTimer_->setInterval(flash > 0 ? flash / 2 : 0);
        if (hasFocus() && flash > 0) caretTimer_->start();
    }
    viewport()->update();
}

bool EditorTextView::caretShown() const {
    if (!caretColor_.isValid() || !hasFocus() || textCursor().hasSelection()) return false;
    if (isReadOnly() && !(textInteractionFlags() & Qt::TextSelectableByKeyboard)) return false;
    return caretOn_;
}

void EditorTextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    caretOn_ = true;
    if (caretTimer_ && QApplication::cursorFlashTime() > 0) caretTimer_->start();
}

void EditorTextView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (caretTimer_) caretTimer_->stop();
    viewport()->update();
}

bool EditorTextView::showsLineNumbers() const { return ruler_ && !ruler_->isHidden(); }

int EditorTextView::rulerWidth() const { return showsLineNumbers() ? ruler_->thickness() : 0; }

void EditorTextView::setShowsLineNumbers(bool show) {
    if (show && !ruler_) {
        ruler_ = new LineNumberRuler(this);
        ruler_->hide();
    }
    if (show == showsLineNumbers()) return;
    if (ruler_) ruler_->setVisible(show);
    updateRulerGeometry();
    // The wrap width follows the text's new width.
    if (wrapsLines_) {
        wrapConfigured_ = false;
        setWrapsLines(true);
    }
}

void EditorTextView::updateRulerGeometry() {
    const int width = rulerWidth();
    setViewportMargins(width, 0, 0, 0);
    if (ruler_) {
        const QRect area = contentsRect();
        ruler_->setGeometry(QRect(area.left(), area.top(), ruler_->thickness(), area.height()));
    }
}

void EditorTextView::setWrapsLines(bool wrap) {
    if (wrap == wrapsLines_ && wrapConfigured_) return;
    wrapConfigured_ = true;
    wrapsLines_ = wrap;
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (ruler_) ruler_->update();
}

QString EditorTextView::plainText() const {
    QString text = toPlainText();
    if (crlf_) text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void EditorTextView::adoptLineBreaks(const QString& text) {
    qsizetype feeds = 0;
    qsizetype pairs = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1)) {
        ++feeds;
        if (at > 0 && text[at - 1] == u'\r') ++pairs;
    }
    crlf_ = feeds > 0 && feeds == pairs;
}

void EditorTextView::replaceAllText(const QString& text) {
    if (isReadOnly()) return;
    adoptLineBreaks(text);
    QTextDocument* doc = document();
    const qsizetype current = doc->characterCount() - 1;
    // Switching undo off empties the history, which is what not keeping a
    // replacement of this size for undo amounts to.
    const bool withoutUndo = text.size() > undoLimit || current > undoLimit;
    const bool undoWasOn = doc->isUndoRedoEnabled();
    if (withoutUndo && undoWasOn) doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text, QTextCharFormat());
    cursor.endEditBlock();
    if (withoutUndo && undoWasOn) doc->setUndoRedoEnabled(true);
    QTextCursor start(doc);
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    ensureCursorVisible();
}

void EditorTextView::setDropHighlighted(bool highlighted) {
    if (dropHighlighted_ == highlighted) return;
    dropHighlighted_ = highlighted;
    viewport()->update();
}

void EditorTextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    updateRulerGeometry();
}

void EditorTextView::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (caretShown() && !composing_) {
        QPainter caret(viewport());
        const QRect at = cursorRect();
        caret.fillRect(QRect(at.left(), at.top(), 1, at.height()), caretColor_);
    }
    if (!dropHighlighted_) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ChromeStyle::accent(), 2, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(2, 2, -2, -2), 4, 4);
}

void EditorTextView::inputMethodEvent(QInputMethodEvent* event) {
    const bool wasComposing = composing_;
    // A commit that ends the composition must already see it ended, so the
    // restyle it causes runs.
    composing_ = !event->preeditString().isEmpty();
    QPlainTextEdit::inputMethodEvent(event);
    if (wasComposing && !composing_) emit compositionEnded();
}

void EditorTextView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && ruler_) {
        // The ruler's width depends on the font.
        ruler_->setStartsValid(false);
        ruler_->update();
    }
}

}  // namespace tinkerdesk
