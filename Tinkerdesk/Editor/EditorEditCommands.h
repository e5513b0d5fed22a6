#pragma once
// The window's Edit menu: Undo, Redo, Cut, Copy, Paste, Select All, then
// Find…, Find Next and Find Previous. The editing items act on the text
// widget with the keyboard focus (an editor, or a one-line field such as
// the find field) and are enabled by what it can do now: a read-only output
// editor offers neither Undo, Redo, Cut nor Paste. The find items act on
// the code editor that holds the focus (its text or its own find bar), and
// are disabled anywhere else: a one-line field of the window has nothing
// they could search, and another editor is not what the user is in.
// While the step Undo would take back was made by a script, it reads
// "Undo " and the script's name (EditorSelectionHub keeps the name).
//
// A text widget with the focus answers the standard keys itself (Ctrl+Z,
// Ctrl+C…) before the window sees them; the menu's shortcuts reach the
// window only from other widgets, where the items are disabled, so a view
// that claims a key only when it can act (the JSON outline's Ctrl+Z)
// keeps it.
//
// Until the window's first frame is drawn the clipboard is not asked (on
// X11 asking loads every image format plugin): Paste is offered meanwhile,
// and follows the clipboard from that frame on.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;

namespace tinkerdesk {

class CodeEditor;

class EditorEditCommands final : public QObject {
    Q_OBJECT

public:
    explicit EditorEditCommands(QObject* parent = nullptr);

    // The nine items, in menu order, with separators after Redo and Select
    // All.
    void addItems(QMenu* edit);

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QAction* cutAction() const { return cut_; }
    QAction* copyAction() const { return copy_; }
    QAction* pasteAction() const { return paste_; }
    QAction* selectAllAction() const { return selectAll_; }
    QAction* findAction() const { return find_; }
    QAction* findNextAction() const { return findNext_; }
    QAction* findPreviousAction() const { return findPrevious_; }

    // The focused text editor or line field (the line edit of a focused
    // spin box or editable combo box), else nullptr.
    static QWidget* focusedTextWidget();
    // The widget the editing items act on: the focused text widget, or the
    // one the menu bar took the focus from while it holds it.
    QWidget* target() const;
    // The code editor holding the focused widget, if any.
    static CodeEditor* focusedCodeEditor();
    // The code editor the find items act on: the shown one holding the
    // focused widget, or the widget the menu bar took the focus from while
    // it holds it.
    CodeEditor* findTarget() const;

public slots:
    // The enabled states from the focused widget as it is now.
    void refresh();

private:
    void follow(QWidget* widget);

    QAction* undo_;
    QAction* redo_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
    QAction* selectAll_;
    QAction* find_;
    QAction* findNext_;
    QAction* findPrevious_;
    bool clipboardHasText_ = false;
    QPointer<QWidget> followed_;
    // The last widget other than a menu that had the focus.
    QPointer<QWidget> lastFocus_;
    QList<QMetaObject::Connection> followConnections_;
};

}  // namespace tinkerdesk
