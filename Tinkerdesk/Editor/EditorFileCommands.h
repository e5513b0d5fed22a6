#pragma once
// The editor's file operations: choosing, checking, reading and decoding a
// file, loading it into one editor (bytes that are not text go to the route
// the application sets; FileOpening/ routes whole files to the tools),
// saving editor text, and handing it to the desktop's default application.
// A namespace without state; everything is entered on the GUI thread, and
// reading, decoding and writing run on a thread pool whose results come
// back on the GUI thread. Started work always runs to its end: its result
// is used even when the window that asked has closed meanwhile.
//
// Every dialog goes through one replaceable presenter, so that tests answer
// the panels without showing any.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Files/FileImport.h"
#include "TinkerdeskKit/Files/FileLoader.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QFileDialog;
class QObject;
class QWidget;

namespace tinkerdesk {

class EditorTextView;

namespace EditorFileCommands {

// The editor's own file flow: a larger file is opened only after the user
// confirms, a file above the limit is refused.
inline constexpr std::int64_t confirmationThreshold = FileImport::confirmBytes;  // 50,000,000 bytes
inline constexpr std::int64_t hardLimit = FileImport::maximumBytes;              // 256,000,000 bytes

// An alert: message text and informative text, always in the warning style.
struct Alert {
    QString text;
    QString informativeText;
    friend bool operator==(const Alert&, const Alert&) = default;
};

// The dialogs and desktop services the file commands use. The standard one
// shows Qt dialogs; tests install their own that answers at once.
class Panels {
public:
    virtual ~Panels() = default;
    // One existing file; the completion runs only when the user chose one.
    // window: the dialog's parent (nullptr: free-standing).
    virtual void chooseFile(QWidget* window, std::function<void(const QString& path)> completion) = 0;
    // A file to write; suggestedName fills the name field, typeFilter (may be
    // empty) is offered first with "All Files" beside it. The completion runs
    // only when the user confirmed.
    virtual void chooseSaveLocation(QWidget* window, const QString& suggestedName, const QString& typeFilter,
                                    std::function<void(const QString& path)> completion) = 0;
    // Existing files to read (one, or several when allowsMultiple), offering
    // nameFilters (may be empty: any file); the dialog's accept button reads
    // prompt and its title message (either may be empty for the defaults).
    // Window-modal on the window when given. The completion runs only when
    // the user chose some.
    virtual void chooseFiles(QWidget* window, bool allowsMultiple, const QStringList& nameFilters,
                             const QString& prompt, const QString& message,
                             std::function<void(const QStringList& paths)> completion) = 0;
    // One folder, which may be created in the dialog; prompt and message as
    // above. The completion runs only when the user chose one.
    virtual void chooseFolder(QWidget* window, const QString& prompt, const QString& message,
                              std::function<void(const QString& folder)> completion) = 0;
    // A warning alert: window-modal on the active main window when it is
    // visible and shows no other modal dialog, else application-modal.
    virtual void presentPanel(const Alert& alert) = 0;
    // A question with an action button and "Cancel"; always application-modal.
    virtual bool confirm(const QString& text, const QString& informativeText, const QString& button) = 0;
    // A choice among buttons, "Cancel" added last; the index of the chosen
    // button, or nullopt for "Cancel". Always application-modal.
    virtual std::optional<int> choose(const QString& text, const QString& informativeText,
                                      const QStringList& buttons) = 0;
    // The desktop's beep for a command with nothing to act on.
    virtual void beep() = 0;
    // Opens the file in the desktop's application for its type; false when
    // no application took it.
    virtual bool openWithDefaultApplication(const QString& path) = 0;
};

// The presenter in use (the standard one unless replaced).
Panels& panels();
// Replaces the presenter; nullptr restores the standard one. The caller
// keeps ownership.
void setPanels(Panels* panels);

// --- Panels.

void chooseFile(QWidget* window, std::function<void(const QString& path)> completion);
// A screen's own open panel: one existing file, window-modal on the window
// (without one, a free-standing panel that blocks no window), deleting
// itself when closed. The filters are offered in order (none: every file);
// an empty acceptLabel keeps the dialog's own "Open". opened runs with the
// chosen path unless context has gone by then (nullptr: only the panel's
// own lifetime counts). The panel is returned open, for tests to drive.
QFileDialog* openOneFile(QWidget* window, const QString& title, const QStringList& filters, QObject* context,
                         std::function<void(const QString& path)> opened, const QString& acceptLabel = QString());
void presentPanel(const Alert& alert);
bool confirm(const QString& text, const QString& informativeText, const QString& button);

// --- Editors of a window.

// The visible EditorTextViews under the widget, depth first in child order;
// a hidden widget is skipped with everything under it, an editor is not
// searched further.
std::vector<EditorTextView*> editors(QWidget* root);
// The active window, else the front main window; nullptr without either.
QWidget* frontWindow();
// editors(frontWindow()), empty without a window.
std::vector<EditorTextView*> editorsOfFrontWindow();
// The focused widget when it is an EditorTextView of the active window.
EditorTextView* focusedEditor();

// --- Import checks and loading.

// The file's bytes, or nullopt when it must not or cannot be read; in every
// nullopt case the user has been told why or has declined the confirmation.
void importFile(const QString& path, std::int64_t confirmAbove, std::int64_t limit,
                std::function<void(std::optional<Bytes>)> completion);
// importFile with the editor's two constants, then decoding off the GUI
// thread (the path's extension passed unchanged).
void readFile(const QString& path, std::function<void(std::optional<LoadedFile>)> completion);

// --- Routing files that are not text.

// Where loadFile sends bytes that are not text. The application sets its
// file routing's (routeBinaryFile, FileOpening/FileOpenRouting.h) as its
// process starts, so the editor's views link without the tools (the
// previewer shows its code in them); until then such files are not loaded.
void setBinaryFileRoute(void (*route)(const LoadedFile& file, const QString& path, std::optional<Tool> tool));
// Loads a file into one editor: text goes to the setter (and the file is
// noted as recent); other data goes to the receiving tool when it is the
// first that takes that kind, else the user is offered the tools. completion
// (may be empty) runs at the end in every case.
void loadFile(const QString& path, std::function<void(const QString& text)> setter, std::optional<Tool> tool,
              std::function<void()> completion = {});
// Chooses a file and loads it into that editor (held weakly: nothing happens
// when it is gone by the time the file is read). The panes' open buttons.
void loadIntoEditor(EditorTextView* editor);

// --- Saving.

// Shows the save dialog for the text; the write happens later. Empty text
// beeps.
void save(const QString& text, const QString& suggestedName, QWidget* window);
// save() with the suggested name made from the editor's identity. The panes'
// save buttons.
void saveText(const QString& text, const QString& title, SyntaxLanguage language, std::optional<Tool> tool,
              bool isInput, QWidget* window);
// The name offered for an editor's text ("input.json", "output.txt").
QString suggestedName(const EditorTextView& editor);
// The editor whose text "Save…" and "Open in Default App" use, or nullptr.
EditorTextView* editorForExport();
// "Save…".
void saveFocusedEditor();
// Writes atomically off the GUI thread; a failure is reported to the user.
// completion (may be empty) gets whether the file was written.
void write(const QByteArray& data, const QString& path, std::function<void(bool written)> completion = {});
// "Open in Default App" of the menu.
void openFocusedEditorInDefaultApp();
// Writes a private temporary copy and opens it in the desktop's application
// for its type. completion (may be empty) gets the copy's path, empty when no
// copy was made.
void openInDefaultApp(const QString& text, const QString& suggestedName,
                      std::function<void(const QString& copyPath)> completion = {});

}  // namespace EditorFileCommands

}  // namespace tinkerdesk
