#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Editor/EditorSelectionHub.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/IndexedTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"

namespace tinkerdesk {

namespace {

// A view that keeps its own text (the long-line view) rather than a document.
const IndexedTextView* heldView(const QWidget* view) {
    auto* indexed = qobject_cast<const IndexedTextView*>(view);
    return indexed && indexed->heldText() ? indexed : nullptr;
}

bool isHighSurrogate(QStringView text, qsizetype at) { return at >= 0 && at < text.size() && text[at].isHighSurrogate(); }
bool isLowSurrogate(QStringView text, qsizetype at) { return at >= 0 && at < text.size() && text[at].isLowSurrogate(); }

void selectInView(QWidget* view, const ScriptTextRange& range) {
    const auto from = qsizetype(range.location);
    const auto to = qsizetype(range.location + range.length);
    if (auto* indexed = qobject_cast<IndexedTextView*>(view)) {
        indexed->setSelection(from, to);
        indexed->ensureVisible(to);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(int(from));
        cursor.setPosition(int(to), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    }
}

// Replaces [from, from + removed) of a document-based view's text in one
// edit block: one undo step, or none (history dropped) past the limit, as
// the view's own whole-text replacement does.
void replaceInDocument(QPlainTextEdit* plain, qsizetype from, qsizetype removed, const QString& inserted,
                       qsizetype undoLimit) {
    QTextDocument* document = plain->document();
    const bool withoutUndo = removed > undoLimit || inserted.size() > undoLimit;
    const bool undoWasOn = document->isUndoRedoEnabled();
    if (withoutUndo && undoWasOn) document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.setPosition(int(from));
    cursor.setPosition(int(from + removed), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    if (inserted.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(inserted);
    cursor.endEditBlock();
    if (withoutUndo && undoWasOn) document->setUndoRedoEnabled(true);
    // The caret goes where the edit ended, as typing leaves it.
    plain->setTextCursor(cursor);
}

}  // namespace

QString scriptEditorText(const QWidget* view) {
    if (const IndexedTextView* held = heldView(view)) return *held->heldText();
    if (auto* editor = qobject_cast<const EditorTextView*>(view))
        // plainText() is the kept mirror (no copy) unless it must add
        // carriage returns, which the document's positions do not count.
        return editor->usesCRLF() ? EditorTextView::documentText(*editor->document()) : editor->plainText();
    if (auto* caret = qobject_cast<const CaretTextEditor*>(view)) return caret->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(view)) return EditorTextView::documentText(*plain->document());
    return {};
}

std::vector<ScriptTextRange> selectedScriptRanges(const QWidget* view) {
    qsizetype anchor = 0;
    qsizetype position = 0;
    if (auto* indexed = qobject_cast<const IndexedTextView*>(view)) {
        anchor = indexed->anchor();
        position = indexed->position();
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(view)) {
        const QTextCursor cursor = plain->textCursor();
        anchor = cursor.anchor();
        position = cursor.position();
    } else {
        return {};
    }
    const qsizetype low = std::min(anchor, position);
    return {ScriptTextRange{low, std::max(anchor, position) - low}};
}

namespace {

// Texts of megabytes are compared a block at a time (memcmp is vectorised),
// then unit by unit within the first block that differs.
constexpr qsizetype compareBlock = 256;

qsizetype commonPrefix(const QChar* a, const QChar* b, qsizetype count) {
    qsizetype at = 0;
    while (count - at >= compareBlock && std::memcmp(a + at, b + at, compareBlock * sizeof(QChar)) == 0)
        at += compareBlock;
    while (at < count && a[at] == b[at]) ++at;
    return at;
}

// The common length of the ends of a and b (of sizes aSize and bSize), at
// most count.
qsizetype commonSuffix(const QChar* a, qsizetype aSize, const QChar* b, qsizetype bSize, qsizetype count) {
    qsizetype at = 0;
    while (count - at >= compareBlock &&
           std::memcmp(a + aSize - at - compareBlock, b + bSize - at - compareBlock, compareBlock * sizeof(QChar)) == 0)
        at += compareBlock;
    while (at < count && a[aSize - 1 - at] == b[bSize - 1 - at]) ++at;
    return at;
}

}  // namespace

ScriptTextChange scriptTextChange(QStringView old, QStringView now) {
    const qsizetype count = std::min(old.size(), now.size());
    qsizetype prefix = commonPrefix(old.data(), now.data(), count);
    // A prefix ending between the two halves of a pair gives the high half
    // back (it is the same in both texts).
    if (prefix > 0 && (isLowSurrogate(old, prefix) || isLowSurrogate(now, prefix)) && isHighSurrogate(old, prefix - 1))
        --prefix;
    qsizetype suffix = commonSuffix(old.data(), old.size(), now.data(), now.size(), count - prefix);
    // Likewise a suffix starting with the low half of a pair.
    if (suffix > 0 && isLowSurrogate(old, old.size() - suffix) &&
        (isHighSurrogate(old, old.size() - suffix - 1) || isHighSurrogate(now, now.size() - suffix - 1)))
        --suffix;
    return {prefix, old.size() - prefix - suffix, now.size() - prefix - suffix};
}

bool applyScriptResult(QWidget* view, const QString& text, const std::vector<ScriptTextRange>& selections,
                       const QString& actionName) {
    if (!view || !ScriptEditorTracker::isEditable(view)) return false;
    // The view's text is let go before the edit: a view that holds its own
    // text would otherwise copy all of it to change it.
    const ScriptTextChange change = scriptTextChange(scriptEditorText(view), text);
    const QString replacement = text.mid(change.location, change.inserted);
    if (change.removed > 0 || change.inserted > 0) {
        if (auto* longLine = qobject_cast<LongLineTextView*>(view)) {
            longLine->replaceText(change.location, change.location + change.removed, replacement);
        } else if (auto* caret = qobject_cast<CaretTextEditor*>(view)) {
            caret->replace({change.location, change.removed}, replacement);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) {
            replaceInDocument(plain, change.location, change.removed, replacement, EditorTextView::undoLimit);
        } else {
            return false;
        }
        EditorSelectionHub::shared().nameLastUndoStep(view, actionName);
    }
    const qsizetype length = scriptEditorText(view).size();
    for (const ScriptTextRange& range : selections)
        if (range.location >= 0 && range.length >= 0 && range.location + range.length <= length) {
            selectInView(view, range);
            break;
        }
    if (view->window()) view->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- The tracker

ScriptEditorTracker& ScriptEditorTracker::shared() {
    static ScriptEditorTracker* tracker = new ScriptEditorTracker;
    return *tracker;
}

ScriptEditorTracker::ScriptEditorTracker(QObject* parent) : QObject(parent) {}

void ScriptEditorTracker::start() {
    if (started_) return;
    started_ = true;
    connect(&EditorSelectionHub::shared(), &EditorSelectionHub::selectionReported, this, &ScriptEditorTracker::track);
}

bool ScriptEditorTracker::isShownInWindow(const QWidget* view) {
    return view && view->window() && view->isVisibleTo(view->window());
}

bool ScriptEditorTracker::isEditable(const QWidget* view) {
    if (auto* editor = qobject_cast<const EditorTextView*>(view))
        return !editor->isReadOnly() && !editor->isFilling() && editor->isEnabled();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(view)) return !plain->isReadOnly() && plain->isEnabled();
    return false;
}

void ScriptEditorTracker::track(QWidget* view) {
    if (!view || !isEditable(view) || !isShownInWindow(view)) return;
    lastTextView_ = view;
    if (view->accessibleName() != scriptInputName) return;
    scriptInput_ = view;
    std::vector<ScriptTextRange> ranges = selectedScriptRanges(view);
    std::erase_if(ranges, [](const ScriptTextRange& range) { return range.length <= 0; });
    if (ranges == scriptInputSelections_) return;
    scriptInputSelections_ = std::move(ranges);
    emit scriptInputSelectionsChanged();
}

QWidget* ScriptEditorTracker::targetTextView() const {
    QWidget* view = lastTextView_.data();
    if (!view || !isEditable(view) || !isShownInWindow(view) || !view->window()->isVisible()) return nullptr;
    QWidget* active = QApplication::activeWindow();
    if (!active) return view;
    return view->window() == active ? view : nullptr;
}

}  // namespace tinkerdesk

#include "moc_ScriptEditorTracker.cpp"
