// The text view as a find target, and the marks drawn over its text.

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

QTextCursor rangeCursor(QTextDocument* document, FindRange range) {
    const qsizetype last = document->characterCount() - 1;
    const int start = static_cast<int>(std::clamp<qsizetype>(range.start, 0, last));
    const int end = static_cast<int>(std::clamp<qsizetype>(range.end(), start, last));
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

}  // namespace

void EditorTextView::setErrorSelections(const QList<QTextEdit::ExtraSelection>& selections) {
    errorSelections_ = selections;
    applyMarks();
}

void EditorTextView::applyMarks() {
    if (findSelections_.isEmpty()) {
        setExtraSelections(errorSelections_);
        return;
    }
    setExtraSelections(errorSelections_ + findSelections_);
}

FindSnapshot EditorTextView::findSnapshot() const {
    if (!findSnapshotValid_) {
        QString text;
        if (findSourceValid_) {
            // The document keeps one break for CR LF, and a lone carriage
            // return is a break of its own: so does the snapshot.
            text = findSource_;
            if (text.contains(u'\r')) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        } else {
            // toPlainText gives one unit per document position (a line feed
            // for each block break), at the cost of a copy of the document.
            text = toPlainText();
        }
        findSnapshot_ = FindSnapshot{text, findGeneration_};
        findSnapshotValid_ = true;
    }
    return findSnapshot_;
}

FindRange EditorTextView::findSelection() const {
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void EditorTextView::selectFindRange(FindRange range) {
    const QTextCursor cursor = rangeCursor(document(), range);
    setTextCursor(cursor);
    // A match off screen comes to the middle of the view rather than its
    // edge, so the lines around it show too.
    if (!viewport()->rect().contains(cursorRect(cursor)))
        centerCursor();
    else
        ensureCursorVisible();
}

FindRange EditorTextView::visibleFindRange() const {
    const QRect area = viewport()->rect();
    QTextCursor first = cursorForPosition(area.topLeft());
    first.movePosition(QTextCursor::StartOfLine);
    QTextCursor last = cursorForPosition(area.bottomRight());
    last.movePosition(QTextCursor::EndOfLine);
    const qsizetype start = first.position();
    return {start, std::max<qsizetype>(0, last.position() - start)};
}

void EditorTextView::setFindHighlights(const QList<FindRange>& matches, FindRange current) {
    findSelections_.clear();
    if (!matches.isEmpty() || current.length > 0) {
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        QColor all = ChromeStyle::systemOrange(dark);
        all.setAlphaF(dark ? 0.30f : 0.25f);
        QColor strong = ChromeStyle::systemOrange(dark);
        strong.setAlphaF(dark ? 0.65f : 0.55f);
        findSelections_.reserve(matches.size() + 1);
        for (const FindRange& match : matches) {
            if (match == current) continue;
            QTextEdit::ExtraSelection selection;
            selection.cursor = rangeCursor(document(), match);
            selection.format.setBackground(all);
            findSelections_.append(selection);
        }
        if (current.length > 0) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = rangeCursor(document(), current);
            selection.format.setBackground(strong);
            findSelections_.append(selection);
        }
    }
    applyMarks();
}

void EditorTextView::setFindSource(const QString& text) {
    followFindChanges();
    findSource_ = text;
    findSourceValid_ = true;
}

void EditorTextView::setFindListener(EditorFindListener* listener) {
    findListener_ = listener;
    if (listener) followFindChanges();
}

void EditorTextView::followFindChanges() {
    if (followingFind_) return;
    followingFind_ = true;
    // Changes before anyone listened were not counted.
    ++findGeneration_;
    findSnapshotValid_ = false;
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        ++findGeneration_;
        // The old text goes when nobody holds it any more.
        findSnapshotValid_ = false;
        findSnapshot_ = {};
        findSourceValid_ = false;
        findSource_.clear();
        if (findListener_) findListener_->findTextChanged();
    });
    const auto viewChanged = [this] {
        if (findListener_) findListener_->findViewChanged();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, viewChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, viewChanged);
    connect(this, &QPlainTextEdit::updateRequest, this, [viewChanged](const QRect&, int dy) {
        if (dy != 0) viewChanged();
    });
}

}  // namespace tinkerdesk
