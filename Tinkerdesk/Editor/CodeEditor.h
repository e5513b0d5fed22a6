#pragma once
// The editor every tool pane shows and edits text through: one
// EditorTextView kept in step with a text binding, coloured by its language
// in a styling pass (at once for short texts, on a utility pool for long
// ones), marking a located error in the text and in the line-number ruler,
// following the user's editor settings, and keeping the selection when the
// bound text is replaced from outside. Output panes bind a constant text and
// set isEditable false.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

class QThreadPool;
class QTimer;

namespace tinkerdesk {

class EditorFindBar;
class EditorHighlighter;
class EditorTextView;
class LongLineTextView;
class OutputTextView;

// What a screen tells its editor on every refresh.
struct CodeEditorConfig {
    // Input panes true, output panes false.
    bool isEditable = true;
    // The pane's nominal size: 12 stands for the user's editor size, so the
    // font is scaled by fontSize / 12.
    double fontSize = 12;
    // The text view's accessible name; also names the pane.
    std::optional<QString> axLabel;
    SyntaxLanguage language = SyntaxLanguage::plain;
    std::optional<SourceError> errorLocation;
    // The pane's explicit choices; none: the settings decide.
    std::optional<bool> lineNumbers;
    std::optional<bool> wrap;
    // The title file names are suggested from.
    std::optional<QString> exportTitle;
    bool isPrimaryOutput = false;
    // The tool of the screen that holds the editor, if any.
    std::optional<Tool> editorTool;
    // Shows the text in the read-only output view (OutputTextView), which
    // draws only what is visible, instead of a text document. Read when the
    // editor is made; such an editor is never editable.
    bool outputView = false;
};

class CodeEditor final : public QWidget {
    Q_OBJECT

public:
    // Texts up to this many UTF-16 units are coloured at once when the editor
    // is made, and up to editingSyncLimit afterwards; longer ones on the
    // styling pool, after quietPeriodMs above editingSyncLimit.
    static constexpr qsizetype creationSyncLimit = 4000;
    static constexpr qsizetype editingSyncLimit = 20000;
    static constexpr int quietPeriodMs = 150;
    // Longer texts get no colours; the error mark still works.
    static constexpr qsizetype maximumStyledLength = static_cast<qsizetype>(SyntaxHighlighter::maxLength);
    // On a line longer than twice this, the error tint reaches this many
    // units either side of the error instead of the whole line.
    static constexpr int errorTintReach = 2000;
    // A text of more units than this, handed over from outside (a paste
    // button, a file, the screen's state), fills the input editor
    // progressively instead of at once: it is not an undoable step, and the
    // caret goes to the start.
    static constexpr qsizetype outsideFillLimit = 1'000'000;
    // A text of more units than this is shown in the long-line view too,
    // whatever its lines: a text document holding it costs tens of
    // milliseconds per keystroke and per fill slice, seconds to fill and
    // several times the text in memory (measured on 5 MB and 64 MB pretty
    // JSON). Ordinary files stay well under it. A text shown there goes
    // back only once it is under half this and has no long line, so that a
    // text at the edge does not switch views with every key.
    static constexpr qsizetype largeTextLimit = 4'000'000;
    // The large-text limit in force: largeTextLimit unless a test set
    // another (0 restores it), to try the switch on small texts or the
    // document's progressive fill on texts past the limit.
    static qsizetype largeTextThreshold();
    static void setLargeTextThresholdForTesting(qsizetype units);
    // Whether a text belongs in the long-line view: it has a line longer
    // than LongLineTextView::longLineLimit, or it is large; shownThere: it is
    // in that view now (the lower bound for leaving applies).
    static bool isLargeText(qsizetype length, bool shownThere);
    static bool wantsLongLineView(QStringView text, bool shownThere);

    CodeEditor(TextBinding text, CodeEditorConfig config, QWidget* parent = nullptr);
    ~CodeEditor() override;

    // The view shown now: the text document's, or, while the text has a
    // line longer than LongLineTextView::longLineLimit or is large (see
    // largeTextLimit), a view drawing the visible part of each line alone
    // (the switch is automatic both ways; undo history does not cross it).
    EditorTextView* textView() const { return textView_; }
    LongLineTextView* longLineView() const { return longView_; }
    bool showsLongLineView() const;
    // The output view, when the editor was made with one.
    OutputTextView* outputView() const { return outputView_; }
    const CodeEditorConfig& config() const { return config_; }
    const TextBinding& binding() const { return binding_; }

    // Takes a new configuration and reads the binding again: the pane
    // identity and settings are applied, an outside text change replaces the
    // view's text (keeping the selections that still fit), editability and
    // the accessible name follow, and a styling pass runs.
    void update(const CodeEditorConfig& config);
    // QWidget's repaint requests stay reachable beside the configuration update.
    using QWidget::update;

    // Single-field forms of update().
    void setErrorLocation(std::optional<SourceError> error);
    void setLanguage(SyntaxLanguage language);
    void setEditable(bool editable);
    void setExportTitle(std::optional<QString> title);
    void setLineNumbers(std::optional<bool> show);
    void setWrap(std::optional<bool> wrap);
    void setPrimaryOutput(bool primary);
    void setFontSize(double size);

    // The text last exchanged between the view and the binding.
    const QString& syncedText() const { return syncedText_; }
    // Styling passes started so far.
    std::uint64_t generation() const { return generation_; }
    // Whether colours or an error mark may be on the text.
    bool painted() const { return painted_; }
    // Whether a styling pass is waiting or computing on the pool.
    bool stylingPending() const { return pendingGeneration_.has_value(); }
    EditorHighlighter* highlighter() const { return highlighter_; }

    // The pool long texts are tokenized on (utility priority).
    static QThreadPool& stylingPool();

    // The find bar above the text (defined in CodeEditorFind.cpp), made the
    // first time it opens; Ctrl+F opens it, Ctrl+G or F3 and Shift with
    // them step through the matches, also where no window menu offers them.
    EditorFindBar* findBar() const { return findBar_; }
    EditorFindBar* openFindBar();
    // The editor whose text view or find bar holds the widget, if any.
    static CodeEditor* containing(QWidget* widget);

public slots:
    // update() with the current configuration: a screen's refresh() calls it.
    void refresh();

signals:
    // A styling pass painted its colours and error mark.
    void styled();
    // The shown view's text changed, after the binding took it.
    void viewTextChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();
    void applyErrorMark(const std::optional<SourceError>& error);
    void applyPaneIdentity();
    void applySettings();
    void applyEditability();
    void syncAccessibleName();
    void textViewChanged();
    void restyle(bool force, qsizetype syncLimit);
    void paint(std::vector<SyntaxToken> tokens, const std::optional<SourceError>& error);
    void startBackgroundStyling(std::uint64_t generation, qsizetype length);
    void installFindKeys(EditorTextView* view);
    void viewEdited(EditorTextView* view);
    void useLongView(bool use);
    void showInLongView(const QString& text, qsizetype caret);
    bool takeLongText(const QString& text, bool whole);
    void showPastedInLongView(const QString& full, qsizetype caret);
    // A large paste into a text is joined to it off the GUI thread; it goes
    // in once joined, or, when the text or the caret moved on meanwhile,
    // where the caret is then (joined there at once).
    void joinPasteLater(const QString& current, qsizetype from, qsizetype removed, const QString& pasted);
    void leaveLongViewIfShort();
    // A line typed past the limit, or a text typed past the large-text
    // limit, in the document's view: the text moves to the long-line view,
    // out of the document's edit.
    void enterLongViewIfGrown();

    // The document's view keeps the undo step of a large removal the user
    // made until the next edit, a replacement from outside or the editor's
    // end; the next edit lets it go (and the document's copy of the text).
    void noteUndoStep();
    void documentChangedAfterRemoval();
    void letGoOfLargeRemoval();

    TextBinding binding_;
    CodeEditorConfig config_;
    // The document added an undo step since the text last reached the
    // binding: the change is an edit, not an undo or redo.
    bool stepAdded_ = false;
    // The document's undo history ends with the removal of a large text.
    bool holdsLargeRemoval_ = false;
    EditorTextView* textView_ = nullptr;
    EditorTextView* plainView_ = nullptr;
    LongLineTextView* longView_ = nullptr;
    // The position of a block that an edit made longer than the limit, or
    // of an edit that made the text large, or -1.
    int grownBlockAt_ = -1;
    OutputTextView* outputView_ = nullptr;
    EditorHighlighter* highlighter_ = nullptr;
    QString syncedText_;
    SyntaxLanguage styledLanguage_ = SyntaxLanguage::plain;
    std::optional<SourceError> styledError_;
    std::uint64_t generation_ = 0;
    std::optional<std::uint64_t> pendingGeneration_;
    QTimer* quietTimer_ = nullptr;
    bool painted_ = true;
    bool applyingText_ = false;
    bool joiningNow_ = false;
    EditorFindBar* findBar_ = nullptr;
    QWidget* findHolder_ = nullptr;
};

}  // namespace tinkerdesk
