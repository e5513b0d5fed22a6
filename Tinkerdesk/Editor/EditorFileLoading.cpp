// Loading a file into one editor. Kept apart from the routing of files into
// the tools, which it reaches only through the route the application sets.

#include <QPointer>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk::EditorFileCommands {

namespace {

using BinaryRoute = void (*)(const LoadedFile&, const QString&, std::optional<Tool>);

// Null until setBinaryFileRoute is called; with no route set, loadFile hands non-text data to
// nobody and goes straight on to its completion.
BinaryRoute& binaryRoute() {
    static BinaryRoute route = nullptr;
    return route;
}

}  // namespace

void setBinaryFileRoute(BinaryRoute route) { binaryRoute() = route; }

// The setter runs only when a text was read, and the path is noted as recent only then. The
// completion runs after a refusal or a binary file too, so it tells that loading has ended, not
// that it succeeded.
void loadFile(const QString& path, std::function<void(const QString&)> setter, std::optional<Tool> tool,
              std::function<void()> completion) {
    detail::readEditorFile(path, [path, setter = std::move(setter), tool,
                                  completion = std::move(completion)](std::optional<detail::EditorFile> read) {
        if (read) {
            if (read->text) {
                if (setter) setter(*read->text);
                EditorSettings::shared().noteRecentFile(QUrl::fromLocalFile(path));
            } else if (const BinaryRoute route = binaryRoute()) {
                route(read->file, path, tool);
            }
        }
        if (completion) completion();
    });
}

void loadIntoEditor(EditorTextView* editor) {
    if (!editor) return;
    // The editor may be destroyed while the dialog is open or the file is being read, so it is
    // held weakly and tested at both points.
    QPointer<EditorTextView> target(editor);
    // Read now, while the editor is known to exist.
    const std::optional<Tool> tool = editor->tool();
    chooseFile(editor->window(), [target, tool](const QString& path) {
        if (!target) return;
        loadFile(
            path,
            [target](const QString& text) {
                if (target) target->replaceAllText(text);
            },
            tool);
    });
}

}  // namespace tinkerdesk::EditorFileCommands
