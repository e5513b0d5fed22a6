#pragma once
// Which editor a user script works on, and how its result goes back in.
//
// The tracker follows every editable editor view's selection changes (they
// all report to EditorSelectionHub) once start() has run: the view used
// last is where a script picked in the command bar runs, and the last view
// named "Script input" (the Scripts screen's input editor) has its
// selections published for that screen. Views are held weakly: a closed
// editor simply drops out.
//
// Ranges are UTF-16 units of the text scriptEditorText gives for the view.
// Our views hold one selection each, so a view gives one range: its
// selection, or its caret when nothing is selected.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <vector>

#include "TinkerdeskKit/Scripts/ScriptTypes.h"

namespace tinkerdesk {

// The accessible name of the Scripts screen's input editor.
inline const QString scriptInputName = QStringLiteral("Script input");

// The view's whole text, in the units its selection counts (a code editor's
// line breaks as line feeds, as its document holds them).
QString scriptEditorText(const QWidget* view);
// The view's selection, in order; a caret is an empty range.
std::vector<ScriptTextRange> selectedScriptRanges(const QWidget* view);

// What changes between two texts: the range of the old one to replace and
// the replacement's place in the new one. The common prefix is taken first,
// then the common suffix of what is left; neither edge splits a surrogate
// pair of either text, so a view never holds half a character in between.
struct ScriptTextChange {
    qsizetype location = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    friend bool operator==(const ScriptTextChange&, const ScriptTextChange&) = default;
};
ScriptTextChange scriptTextChange(QStringView old, QStringView now);

// Writes a script's result into the view as one undoable edit named
// actionName (none when the change is larger than the editor keeps for
// undo): only the changed middle is replaced, through the view's own
// editing path. The selections within the new text become the view's (the
// first one: a view holds one); with none the caret stays where the edit
// left it. The view then takes the focus. A read-only view, or one still
// filling in a text, refuses: nothing changes and false comes back.
bool applyScriptResult(QWidget* view, const QString& text, const std::vector<ScriptTextRange>& selections,
                       const QString& actionName);

class ScriptEditorTracker final : public QObject {
    Q_OBJECT

public:
    static ScriptEditorTracker& shared();
    explicit ScriptEditorTracker(QObject* parent = nullptr);

    // Starts following the editors; later calls do nothing.
    void start();
    bool isStarted() const { return started_; }

    // A view's selection changed (or it took the focus). Views that are
    // read-only or not shown are passed over.
    void track(QWidget* view);

    QWidget* lastTextView() const { return lastTextView_.data(); }
    QWidget* scriptInput() const { return scriptInput_.data(); }
    // The input editor's non-empty selections at its last change.
    const std::vector<ScriptTextRange>& scriptInputSelections() const { return scriptInputSelections_; }

    // The view a script from the command bar works on: the one used last,
    // while it is editable and shown, in the active window (or any window
    // when none is active).
    QWidget* targetTextView() const;

    // Whether the view is shown in its window, and may be edited.
    static bool isShownInWindow(const QWidget* view);
    static bool isEditable(const QWidget* view);

signals:
    void scriptInputSelectionsChanged();

private:
    bool started_ = false;
    QPointer<QWidget> lastTextView_;
    QPointer<QWidget> scriptInput_;
    std::vector<ScriptTextRange> scriptInputSelections_;
};

}  // namespace tinkerdesk
