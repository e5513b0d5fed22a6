#pragma once
// The titled editor panes of a tool screen. An input pane edits one text of
// the tool state through its binding; an output pane shows the computed
// output read-only. Neither keeps a copy of the text or computes anything:
// they lay out, label and offer the pane commands (paste, open, clear; save,
// copy). A pane's name (its accessible name and the name its buttons speak)
// is the explicit label, else the title followed by " input" or " output".
//
// Both host a code editor in the rounded well. Right after a tool switch the
// editor is made one frame later (the pane's codeEditor() is empty until
// then); everything else of the pane exists from the start.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

class QHBoxLayout;

namespace tinkerdesk {

class CodeEditor;
struct CodeEditorConfig;
class CopyButton;
class CopyFlash;
class EditorBox;
class EditorTextView;
class EmptyOutputHint;
class ErrorBadge;
class ErrorLabel;
class FirstFrameEditor;
class LiveComputeTask;
class PaneCopiedChip;
class PaneHeader;
class PaneIconButton;

QString paneName(const QString& title, const std::optional<QString>& axLabel, bool isInput);
// The text's size in UTF-8 bytes, as QString::toUtf8() would encode it.
qint64 utf8Length(const QString& text);
// The header's size detail: nothing for an empty text, else its UTF-8 size
// in the file-style byte count.
QString paneSizeDetail(const QString& text);
// A text of more UTF-16 units than this, handed to a pane that can wait for
// its size, is counted on the computation pool: 64 MB take tens of
// milliseconds to count, a stall the GUI thread would take on every open.
inline constexpr qsizetype paneSizeCountedApartUnits = qsizetype(1) << 20;
// paneSizeDetail() of the texts a pane is handed, counted again only when
// the text changed: a pane is refreshed several times per keystroke, and a
// text of megabytes takes milliseconds to count.
class PaneSizeDetail {
public:
    // Counts every text at once, on the calling thread.
    PaneSizeDetail();
    // Counts a text over paneSizeCountedApartUnits on the pool: of() gives
    // no detail until the count is in, and then counted receives the
    // detail, on the GUI thread. A newer text drops the count under way.
    explicit PaneSizeDetail(std::function<void(const QString& detail)> counted);
    ~PaneSizeDetail();
    PaneSizeDetail(const PaneSizeDetail&) = delete;
    PaneSizeDetail& operator=(const PaneSizeDetail&) = delete;

    // bytes, when given, is the text's UTF-8 size as its editor kept count
    // of it, which spares the walk over the text.
    const QString& of(const QString& text, std::optional<std::size_t> bytes = std::nullopt);
    // The last text's count is under way on the pool.
    bool counting() const;

private:
    // Held, so that a buffer at the same address is the same text: a shared
    // buffer is never written in place.
    QString counted_;
    QString detail_;
    bool valid_ = false;
    std::function<void(const QString&)> countedApart_;
    // Made with the first text counted apart.
    std::unique_ptr<LiveComputeTask> count_;
};
// The error as the editor marks it: engines count a line's columns in
// Unicode scalars, the editor in UTF-16 units, so every character outside
// the Basic Multilingual Plane before the column moves the mark one unit
// further. Columns past the line's end keep their distance from it.
SourceError editorErrorLocation(const SourceError& error, const QString& text);
// The tool a pane's file commands act for: the screen's tool when it named
// one, else the shared model's selection.
std::optional<Tool> paneFileTool(const std::optional<Tool>& editorTool);

struct InputPaneOptions {
    std::optional<QString> axLabel = std::nullopt;
    SyntaxLanguage language = SyntaxLanguage::plain;
    std::optional<bool> lineNumbers = std::nullopt;
    std::optional<bool> wrap = std::nullopt;
    // The tool whose screen holds the pane, when the screen says.
    std::optional<Tool> tool = std::nullopt;
    // What decides whether the editor waits for the first frame (the
    // process's switches and clocks unless a test gives its own).
    std::optional<FirstFrameContext> firstFrame = std::nullopt;
};

class InputPane final : public QWidget {
    Q_OBJECT

public:
    InputPane(QString title, TextBinding text, InputPaneOptions options = {}, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QString name() const { return paneName(title_, options_.axLabel, true); }
    const InputPaneOptions& options() const { return options_; }

    void setError(std::optional<SourceError> error);
    const std::optional<SourceError>& error() const { return error_; }
    void setLanguage(SyntaxLanguage language);
    // Renames the pane (a screen whose pane edits another text by mode); the
    // label, when given, is what its parts speak.
    void setTitle(const QString& title, std::optional<QString> accessibilityLabel = std::nullopt);
    // Controls of the screen's own, shown before the pane's buttons.
    void addAccessory(QWidget* accessory);

    // The code editor, once made (see above), and its text view.
    CodeEditor* codeEditor() const { return editor_; }
    EditorTextView* editor() const;
    PaneHeader* header() const { return header_; }
    PaneIconButton* pasteButton() const { return paste_; }
    PaneIconButton* openButton() const { return open_; }
    PaneIconButton* clearButton() const { return clear_; }
    // The badge of a located error, made at the first one (or this asking).
    ErrorBadge* errorBadge() const;
    EmptyOutputHint* emptyHint() const { return hint_; }
    EditorBox* editorBox() const { return box_; }
    FirstFrameEditor* deferredEditor() const { return deferred_; }

    // Puts the keyboard focus in the editor, or in the editor once it is
    // made when that waits for the first frame.
    void focusInput();

public slots:
    // Takes the bound text again (after the state changed).
    void refresh();
    // The Open button: chooses a file and loads it through the binding.
    void openFile();

signals:
    // The Open button was pressed (the open flow runs as well).
    void openFileRequested();
    // The code editor exists now.
    void editorReady(CodeEditor* editor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CodeEditorConfig editorConfig() const;
    void adoptEditor(QWidget* content);
    void placeOverlays();

    QString title_;
    TextBinding text_;
    InputPaneOptions options_;
    std::optional<SourceError> error_;
    // error_ with its column in the editor's units, worked out once per error.
    std::optional<SourceError> editorError_;
    PaneHeader* header_;
    int accessories_ = 0;
    PaneIconButton* paste_;
    PaneIconButton* open_;
    PaneIconButton* clear_;
    FirstFrameEditor* deferred_;
    CodeEditor* editor_ = nullptr;
    bool focusWhenReady_ = false;
    EditorBox* box_;
    mutable ErrorBadge* badge_ = nullptr;
    EmptyOutputHint* hint_;
    PaneSizeDetail size_;
};

struct OutputPaneOptions {
    std::optional<QString> axLabel = std::nullopt;
    SyntaxLanguage language = SyntaxLanguage::plain;
    bool primary = false;
    std::optional<bool> lineNumbers = std::nullopt;
    std::optional<bool> wrap = std::nullopt;
    std::optional<Tool> tool = std::nullopt;
    std::optional<FirstFrameContext> firstFrame = std::nullopt;
};

class OutputPane final : public QWidget {
    Q_OBJECT

public:
    explicit OutputPane(QString title, OutputPaneOptions options = {}, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QString name() const { return paneName(title_, options_.axLabel, false); }
    const OutputPaneOptions& options() const { return options_; }
    // Retitles the pane for what it shows now: the header's title, and the
    // name its well, editor and buttons speak (the label, else the title
    // followed by " output").
    void setTitle(const QString& title, std::optional<QString> accessibilityLabel = std::nullopt);

    void setText(const QString& text);
    // The same with the text's UTF-8 size known (a result converted on the
    // pool comes with it), so the size label does not count it again.
    void setText(const QString& text, std::size_t utf8Bytes);
    QString text() const { return text_; }
    void setError(std::optional<QString> message);
    const std::optional<QString>& error() const { return error_; }
    void setLanguage(SyntaxLanguage language);
    void addAccessory(QWidget* accessory);

    // How many copies the pane's copy button made; it drives the copy flash
    // and the copied chip. Never reset.
    int copies() const { return copies_; }

    CodeEditor* codeEditor() const { return editor_; }
    EditorTextView* editor() const;
    PaneHeader* header() const { return header_; }
    PaneIconButton* saveButton() const { return save_; }
    CopyButton* copyButton() const { return copy_; }
    ErrorLabel* errorLabel() const { return errorLabel_; }
    EditorBox* editorBox() const { return box_; }
    CopyFlash* copyFlash() const { return flash_; }
    FirstFrameEditor* deferredEditor() const { return deferred_; }
    PaneCopiedChip* copiedChip() const { return chip_; }

public slots:
    // The Save button: a save dialog for the output text.
    void save();

signals:
    // The Save button was pressed (the save flow runs as well).
    void saveRequested(const QString& text);
    void copiesChanged(int copies);
    void editorReady(CodeEditor* editor);

private:
    CodeEditorConfig editorConfig() const;
    void adoptEditor(QWidget* content);
    void copied();
    void refresh();

    QString title_;
    OutputPaneOptions options_;
    QString text_;
    std::optional<std::size_t> textBytes_;
    std::optional<QString> error_;
    int copies_ = 0;
    PaneHeader* header_;
    int accessories_ = 0;
    PaneIconButton* save_;
    CopyButton* copy_;
    FirstFrameEditor* deferred_;
    CodeEditor* editor_ = nullptr;
    EditorBox* box_;
    CopyFlash* flash_;
    PaneCopiedChip* chip_;
    ErrorLabel* errorLabel_;
    PaneSizeDetail size_;
};

}  // namespace tinkerdesk
