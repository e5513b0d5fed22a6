// Saving editor text through the save dialog, atomically and off the GUI
// thread, and handing it to the desktop's default application through a
// private temporary copy.

#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QWidget>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/TemporaryCopies.h"
#include "TinkerdeskKit/Files/FileExport.h"

namespace tinkerdesk::EditorFileCommands {

namespace {

// The dialog's file type for the name's extension; empty when the desktop
// knows no type for it.
QString typeFilter(const QString& name) {
    // Only the part after the last dot counts: "a.tar.gz" gives "gz", and a name without a dot
    // gives no filter.
    const QString extension = QFileInfo(name).suffix();
    if (extension.isEmpty()) return {};
    // Matching by extension looks at the name alone, so the file need not exist yet. An unknown
    // extension yields the default type, application/octet-stream, which would make a useless
    // filter and is turned into an empty one.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) return {};
    return type.filterString();
}

struct WriteOutcome {
    bool written = false;
    QString error;
};

// QSaveFile collects the data in a temporary file and puts it in place of the target only on
// commit, so a failure before that leaves an existing file as it was. Runs on a pool thread, hence
// it returns its error as text and shows nothing itself.
WriteOutcome writeAtomically(const QByteArray& data, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString()};
    // A short write counts as a failure as well. The message is taken before the cancel, so that
    // it describes the write.
    if (file.write(data) != data.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

bool hasText(const EditorTextView* editor) { return editor && editor->hasText(); }

}  // namespace

void save(const QString& text, const QString& suggestedName, QWidget* window) {
    if (text.isEmpty()) {
        panels().beep();
        return;
    }
    panels().chooseSaveLocation(window, suggestedName, typeFilter(suggestedName), [text](const QString& path) {
        // The bytes are taken now: later edits do not change what is written.
        write(text.toUtf8(), path);
    });
}

void saveText(const QString& text, const QString& title, SyntaxLanguage language, std::optional<Tool> tool, bool isInput,
              QWidget* window) {
    // The name comes from the title, the language, the tool and the side of the tool the text
    // belongs to; save then derives the dialog's filter from that name.
    const std::string name = FileExport::suggestedFilename(title.toStdString(), language, tool, isInput);
    save(text, detail::qt(name), window);
}

QString suggestedName(const EditorTextView& editor) {
    // An editable editor counts as input and a read-only one as output.
    return detail::qt(FileExport::suggestedFilename(editor.exportTitle().toStdString(), editor.language(), editor.tool(),
                                                    !editor.isReadOnly()));
}

// Picks the editor whose text is exported: the focused one, then a primary output, then a
// read-only editor, then whichever comes first in the front window. Editors without text are
// passed over at each stage, so with the focus in an empty input and a filled output, the output
// is taken. Null means that there is nothing to export.
EditorTextView* editorForExport() {
    if (EditorTextView* focused = focusedEditor(); hasText(focused)) return focused;
    const std::vector<EditorTextView*> found = editorsOfFrontWindow();
    for (EditorTextView* editor : found)
        if (editor->isPrimaryOutput() && hasText(editor)) return editor;
    for (EditorTextView* editor : found)
        if (editor->isReadOnly() && hasText(editor)) return editor;
    for (EditorTextView* editor : found)
        if (hasText(editor)) return editor;
    return nullptr;
}

void saveFocusedEditor() {
    EditorTextView* editor = editorForExport();
    if (!editor) {
        panels().beep();
        return;
    }
    save(editor->toPlainText(), suggestedName(*editor), editor->window());
}

// Data and path are captured by value because the work outlives this call. The completion runs on
// the GUI thread, after a failure has been shown, and receives whether the file was written.
void write(const QByteArray& data, const QString& path, std::function<void(bool)> completion) {
    detail::offGuiThread([data, path] { return writeAtomically(data, path); },
                         [path, completion = std::move(completion)](WriteOutcome outcome) {
                             if (!outcome.written)
                                 presentPanel({QStringLiteral("Can't save ") + detail::quoted(detail::lastComponent(path)),
                                               outcome.error});
                             if (completion) completion(outcome.written);
                         });
}

void openFocusedEditorInDefaultApp() {
    EditorTextView* editor = editorForExport();
    if (!editor) {
        panels().beep();
        return;
    }
    openInDefaultApp(editor->toPlainText(), suggestedName(*editor));
}

// An empty text only beeps and never reaches the completion. Otherwise the completion gets the
// path of the temporary copy, or an empty string when no copy could be made.
void openInDefaultApp(const QString& text, const QString& suggestedName, std::function<void(const QString&)> completion) {
    if (text.isEmpty()) {
        panels().beep();
        return;
    }
    detail::offGuiThread([text, suggestedName] { return TemporaryCopies::write(text, suggestedName); },
                         [suggestedName, completion = std::move(completion)](Expected<QString, QString> copy) {
                             if (!copy) {
                                 presentPanel({QStringLiteral("Can't save ") + detail::quoted(suggestedName), copy.error()});
                                 if (completion) completion({});
                                 return;
                             }
                             // The copy exists by now, so a desktop without a matching application
                             // is only reported; the completion still receives the path.
                             if (!panels().openWithDefaultApplication(*copy)) {
                                 presentPanel({QStringLiteral("No app opens .%1 files").arg(QFileInfo(*copy).suffix()),
                                               QStringLiteral("Use Save As\u2026 to keep the file instead.")});
                             }
                             if (completion) completion(*copy);
                         });
}

}  // namespace tinkerdesk::EditorFileCommands
