#include "Tinkerdesk/Editor/EditorEditCommands.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "Tinkerdesk/Editor/EditorSelectionHub.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineFieldPaste.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "VantrellUI/VantrellStartupReport.h"

namespace tinkerdesk {

namespace {

// What a text widget can do now.
struct Abilities {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool selectAll = false;
};

bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

template <typename Edit>
Abilities richAbilities(Edit* edit, bool clipboardText) {
    Abilities can;
    const bool editable = !edit->isReadOnly();
    const bool selected = edit->textCursor().hasSelection();
    QTextDocument* document = edit->document();
    can.undo = editable && document->isUndoAvailable();
    can.redo = editable && document->isRedoAvailable();
    can.cut = editable && selected;
    can.copy = selected;
    can.paste = editable && clipboardText;
    can.selectAll = !document->isEmpty();
    return can;
}

// An editor view that holds its own text: its text document stays empty,
// so the commands go to the view.
EditorTextView* heldTextView(QWidget* widget) {
    auto* view = qobject_cast<EditorTextView*>(widget);
    return view && view->heldText() ? view : nullptr;
}

Abilities abilities(QWidget* widget, bool clipboardText) {
    if (EditorTextView* held = heldTextView(widget)) {
        using Command = EditorTextView::EditCommand;
        Abilities can;
        can.undo = held->heldCommandEnabled(Command::undo);
        can.redo = held->heldCommandEnabled(Command::redo);
        can.cut = held->heldCommandEnabled(Command::cut);
        can.copy = held->heldCommandEnabled(Command::copy);
        can.paste = held->heldCommandEnabled(Command::paste);
        can.selectAll = held->heldCommandEnabled(Command::selectAll);
        return can;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return richAbilities(plain, clipboardText);
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return richAbilities(rich, clipboardText);
    Abilities can;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const bool editable = !line->isReadOnly();
        // A password field gives nothing away.
        const bool copyable = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        can.undo = editable && line->isUndoAvailable();
        can.redo = editable && line->isRedoAvailable();
        can.cut = editable && copyable;
        can.copy = copyable;
        can.paste = editable && clipboardText;
        can.selectAll = !line->text().isEmpty();
    }
    return can;
}

// The menus themselves: the menu bar takes the focus while it is driven
// from the keyboard (Alt+E, F10), and gives it back when it closes.
bool isMenu(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// The text widget a focused widget edits through: itself, or the line edit
// inside a spin box or an editable combo box.
QWidget* textWidgetOf(QWidget* widget) {
    if (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget) || qobject_cast<QLineEdit*>(widget))
        return widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (qobject_cast<QAbstractSpinBox*>(widget)) return widget->findChild<QLineEdit*>();
    return nullptr;
}

// Runs one of the editing operations on whichever kind of text widget it is.
template <typename Operation>
void act(QWidget* widget, EditorTextView::EditCommand command, Operation operation) {
    if (EditorTextView* held = heldTextView(widget)) held->runHeldCommand(command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) operation(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(widget)) operation(rich);
    else if (auto* line = qobject_cast<QLineEdit*>(widget)) operation(line);
}

}  // namespace

QWidget* EditorEditCommands::focusedTextWidget() { return textWidgetOf(QApplication::focusWidget()); }

QWidget* EditorEditCommands::target() const {
    QWidget* focus = QApplication::focusWidget();
    return isMenu(focus) ? followed_.data() : textWidgetOf(focus);
}

CodeEditor* EditorEditCommands::focusedCodeEditor() { return CodeEditor::containing(QApplication::focusWidget()); }

CodeEditor* EditorEditCommands::findTarget() const {
    QWidget* focus = QApplication::focusWidget();
    CodeEditor* editor = CodeEditor::containing(isMenu(focus) ? lastFocus_.data() : focus);
    // An editor of a screen that is no longer shown is nobody's to search.
    return editor && editor->isVisible() ? editor : nullptr;
}

EditorEditCommands::EditorEditCommands(QObject* parent) : QObject(parent) {
    auto make = [this](const QString& title, QKeySequence shortcut, auto slot) {
        auto* action = new QAction(title, this);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // Each operation checks again: a shortcut may arrive before the enabled
    // states caught up with the focus.
    undo_ = make(QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        act(target(), EditorTextView::EditCommand::undo, [](auto* edit) {
            if (!edit->isReadOnly()) edit->undo();
        });
    });
    redo_ = make(QStringLiteral("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] {
        act(target(), EditorTextView::EditCommand::redo, [](auto* edit) {
            if (!edit->isReadOnly()) edit->redo();
        });
    });
    cut_ = make(QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] {
        act(target(), EditorTextView::EditCommand::cut, [](auto* edit) {
            if (!edit->isReadOnly()) edit->cut();
        });
    });
    copy_ = make(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        QWidget* widget = target();
        // Only a copy that had something to copy is announced.
        const bool copies = abilities(widget, clipboardHasText_).copy;
        act(widget, EditorTextView::EditCommand::copy, [](auto* edit) { edit->copy(); });
        if (copies) CopyAnnouncer::announceCopied(widget);
    });
    paste_ = make(QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
        // A field or box that pastes through Qt takes another program's
        // text once it has arrived, as its paste key does.
        if (pasteInto(target(), QClipboard::Clipboard)) return;
        act(target(), EditorTextView::EditCommand::paste, [](auto* edit) {
            if (!edit->isReadOnly()) edit->paste();
        });
    });
    selectAll_ = make(QStringLiteral("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                      [this] { act(target(), EditorTextView::EditCommand::selectAll, [](auto* edit) { edit->selectAll(); }); });
    find_ = make(QStringLiteral("Find\u2026"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        if (CodeEditor* editor = findTarget()) editor->openFindBar();
    });
    findNext_ = make(QStringLiteral("Find Next"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        if (CodeEditor* editor = findTarget()) {
            EditorFindBar* bar = editor->findBar();
            if (!bar || bar->isHidden()) bar = editor->openFindBar();
            bar->findNext();
        }
    });
    findNext_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_F3)});
    findPrevious_ = make(QStringLiteral("Find Previous"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), [this] {
        if (CodeEditor* editor = findTarget()) {
            EditorFindBar* bar = editor->findBar();
            if (!bar || bar->isHidden()) bar = editor->openFindBar();
            bar->findPrevious();
        }
    });
    findPrevious_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), QKeySequence(Qt::SHIFT | Qt::Key_F3)});

    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // The menu bar holding the focus edits nothing: the items keep
            // following the widget it came from.
            if (!isMenu(now)) {
                lastFocus_ = now;
                follow(now);
            }
            refresh();
        });
    // The clipboard is asked once per change of its content, never per
    // keystroke: asking may mean a round trip to another application.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        clipboardHasText_ = clipboardHasText();
        refresh();
    });
    // Asking the X11 clipboard what it holds makes Qt load every image
    // format plugin, which would hold up a window's first frame: until that
    // frame is drawn, Paste is offered as though text were there (pasting
    // nothing does nothing), and the clipboard is asked right after it.
    QWidget* window = parent != nullptr && parent->isWidgetType() ? static_cast<QWidget*>(parent)->window() : nullptr;
    if (window != nullptr && !window->isVisible()) {
        clipboardHasText_ = true;
        vantrell::whenFirstFrameDrawn(window, [commands = QPointer<EditorEditCommands>(this)] {
            if (!commands) return;
            commands->clipboardHasText_ = clipboardHasText();
            commands->refresh();
        });
    } else {
        clipboardHasText_ = clipboardHasText();
    }
    // Undo names the script whose edit it would take back.
    connect(&EditorSelectionHub::shared(), &EditorSelectionHub::undoNamesChanged, this, &EditorEditCommands::refresh);
    if (!isMenu(QApplication::focusWidget())) lastFocus_ = QApplication::focusWidget();
    follow(QApplication::focusWidget());
    refresh();
}

void EditorEditCommands::addItems(QMenu* edit) {
    if (!edit) return;
    edit->addAction(undo_);
    edit->addAction(redo_);
    edit->addSeparator();
    edit->addAction(cut_);
    edit->addAction(copy_);
    edit->addAction(paste_);
    edit->addAction(selectAll_);
    edit->addSeparator();
    edit->addAction(find_);
    edit->addAction(findNext_);
    edit->addAction(findPrevious_);
    // The states are exact when the menu opens, whatever was missed.
    connect(edit, &QMenu::aboutToShow, this, &EditorEditCommands::refresh);
}

void EditorEditCommands::follow(QWidget* widget) {
    QWidget* text = textWidgetOf(widget);
    if (text == followed_) return;
    for (const QMetaObject::Connection& connection : followConnections_) disconnect(connection);
    followConnections_.clear();
    followed_ = text;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(text)) {
        followConnections_ << connect(plain, &QPlainTextEdit::undoAvailable, this, &EditorEditCommands::refresh)
                           << connect(plain, &QPlainTextEdit::redoAvailable, this, &EditorEditCommands::refresh)
                           << connect(plain, &QPlainTextEdit::copyAvailable, this, &EditorEditCommands::refresh)
                           << connect(plain, &QPlainTextEdit::textChanged, this, &EditorEditCommands::refresh);
        // An output view's document stays empty: a text arriving is its own signal.
        if (auto* output = qobject_cast<OutputTextView*>(plain))
            followConnections_ << connect(output, &OutputTextView::published, this, &EditorEditCommands::refresh);
    } else if (auto* rich = qobject_cast<QTextEdit*>(text)) {
        followConnections_ << connect(rich, &QTextEdit::undoAvailable, this, &EditorEditCommands::refresh)
                           << connect(rich, &QTextEdit::redoAvailable, this, &EditorEditCommands::refresh)
                           << connect(rich, &QTextEdit::copyAvailable, this, &EditorEditCommands::refresh)
                           << connect(rich, &QTextEdit::textChanged, this, &EditorEditCommands::refresh);
    } else if (auto* line = qobject_cast<QLineEdit*>(text)) {
        followConnections_ << connect(line, &QLineEdit::textChanged, this, &EditorEditCommands::refresh)
                           << connect(line, &QLineEdit::selectionChanged, this, &EditorEditCommands::refresh);
    }
}

void EditorEditCommands::refresh() {
    QWidget* focus = QApplication::focusWidget();
    if (!isMenu(focus)) follow(focus);
    const Abilities can = abilities(followed_, clipboardHasText_);
    undo_->setEnabled(can.undo);
    undo_->setText(EditorSelectionHub::shared().undoTitle(can.undo ? followed_.data() : nullptr));
    redo_->setEnabled(can.redo);
    cut_->setEnabled(can.cut);
    copy_->setEnabled(can.copy);
    paste_->setEnabled(can.paste);
    selectAll_->setEnabled(can.selectAll);
    const bool inEditor = findTarget() != nullptr;
    find_->setEnabled(inEditor);
    findNext_->setEnabled(inEditor);
    findPrevious_->setEnabled(inEditor);
}

}  // namespace tinkerdesk

#include "moc_EditorEditCommands.cpp"
