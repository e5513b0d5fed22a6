/*
 * Decides which tool opens a file and puts the content there. Text goes by file name first and by
 * detection of its content otherwise; binary data goes by its kind to a tool, an image batch or a
 * panel that asks the user. openFiles() and route() are the ways in for paths and for files
 * already loaded, and both end in openText() or routeData() unless images or a pair take their own
 * route. The targets are states of the shared application model, which are filled before the
 * navigator shows the tool.
 */
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPointer>

#include <chrono>
#include <memory>

#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Files/FileRouting.h"

namespace tinkerdesk::EditorFileCommands {

namespace {

using detail::EditorFile;
using detail::lastComponent;
using detail::readEditorFile;
using detail::qt;
using detail::quoted;

void noteRecent(const QString& path) { EditorSettings::shared().noteRecentFile(QUrl::fromLocalFile(path)); }

// Null when the content is not text. The pointer leads into the file passed in, so it is valid
// only as long as that file.
const FileImport::TextContent* textOf(const LoadedFile& file) { return std::get_if<FileImport::TextContent>(&file.content); }

// SVG is text for the editors; every other image type counts by the
// desktop's type of the file, else by an image format Qt can read.
bool isImage(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("svg")) return false;
    // The default type means that nothing more exact was recognised, so only then does the
    // extension decide. A file known as text/plain is no image, whatever its suffix.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (type.isValid() && !type.isDefault()) return type.name().startsWith(QLatin1String("image/"));
    return !extension.isEmpty() && QImageReader::supportedImageFormats().contains(extension.toLatin1());
}

void openPairAsDiff(const QString& firstPath, const QString& firstText, const QString& secondPath,
                    const QString& secondText) {
    AppModel& model = sharedAppModel();
    noteRecent(firstPath);
    noteRecent(secondPath);
    // Both texts are in hand by now, so the comparison is complete before the tool is shown.
    DiffState& diff = stateOf<DiffState>(model, Tool::diff);
    diff.setLeft(firstText);
    diff.setRight(secondText);
    diff.setLeftLabel(lastComponent(firstPath));
    diff.setRightLabel(lastComponent(secondPath));
    ToolNavigator& navigator = navigatorOf(model);
    navigator.navigate(Tool::diff);
    navigator.bringMainWindowToFront();
}

// Opens text in the tool its file name calls for, or else in one chosen from its content. The
// first way finishes before this returns; the second finishes later, in the callback. Either way
// completion, if given, runs once the text has been handed over.
void openText(const QString& text, const QString& path, std::function<void()> completion) {
    AppModel& model = sharedAppModel();
    if (const std::optional<Tool> tool = FileRouting::toolForFileName(lastComponent(path).toStdString())) {
        if (*tool == Tool::web) {
            const QString extension = QFileInfo(path).suffix().toLower();
            // HTML stands for whatever is not listed below, so "page.htm" stays HTML while
            // "main.mjs" becomes JavaScript. The language is set before the text arrives.
            WebLanguage language = WebLanguage::html;
            if (extension == QLatin1String("css")) language = WebLanguage::css;
            else if (extension == QLatin1String("js") || extension == QLatin1String("mjs") ||
                     extension == QLatin1String("cjs"))
                language = WebLanguage::javascript;
            stateOf<WebState>(model, Tool::web).setLanguage(language);
        }
        navigatorOf(model).open(*tool, text, false);
        if (completion) completion();
        return;
    }
    // The text is captured by value because both lambdas can outlive this call.
    detail::offGuiThread([text] { return detectTools(text); },
                         [text, completion = std::move(completion)](std::vector<Detection> detections) {
                             AppModel& shared = sharedAppModel();
                             ShellSession& session = sessionOf(shared);
                             ToolNavigator& navigator = navigatorOf(shared);
                             if (!detections.empty()) {
                                 applyInKeyWindow(shared, detections.front());
                                 session.clearDetectionsKeepingMatches();
                                 navigator.bringMainWindowToFront();
                             } else {
                                 // Read after detection has finished, so it is the tool selected
                                 // now, not the one selected when the file was opened. It takes
                                 // the text only if the registry can read an input for it; with no
                                 // selection the string inspector does.
                                 const std::optional<Tool> current = session.selection();
                                 const Tool target = current && ToolInputRegistry::read(shared, *current)
                                                         ? *current
                                                         : Tool::stringInspector;
                                 navigator.open(target, text, false);
                             }
                             if (completion) completion();
                         });
}

// A file that is not text, by the routing rules.
void routeData(const LoadedFile& file, const QString& path, std::function<void()> completion);

// A file that has text is noted as recent here. For other files that is left to the route taken,
// and openImages() is the one that does it.
void routeEditorFile(const EditorFile& file, const QString& path, std::function<void()> completion = {}) {
    if (file.text) {
        noteRecent(path);
        openText(*file.text, path, std::move(completion));
        return;
    }
    routeData(file.file, path, std::move(completion));
}

}  // namespace

// Needs nothing but the text and the clock, which lets openText() run it away from the GUI thread.
std::vector<Detection> detectTools(const QString& text) {
    return ToolDetector::rank(text.toStdString(), std::chrono::system_clock::now(), 3);
}

// Two or more images go to the converter together, and two files that are both text become a
// comparison. In other cases only the first file opens. URLs that are not local are dropped before
// counting, so one web address and one file count as a single file.
void openFiles(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths << url.toLocalFile();
    if (paths.isEmpty()) return;

    bool allImages = true;
    // Once one path is no image, the && stops further files from being examined.
    for (const QString& path : paths) allImages = allImages && isImage(path);

    if (paths.size() >= 2 && allImages) {
        openImages(paths, Tool::imageConvert);
        return;
    }
    const QString first = paths.front();
    if (paths.size() == 2) {
        const QString second = paths.back();
        // The second file is read only after the first; a problem with either
        // opens neither.
        readEditorFile(first, [first, second](std::optional<EditorFile> firstFile) {
            if (!firstFile) return;
            // Shared so that the first file outlives this callback and is still there when the
            // second has been read.
            auto kept = std::make_shared<EditorFile>(std::move(*firstFile));
            readEditorFile(second, [first, second, kept](std::optional<EditorFile> secondFile) {
                if (!secondFile) return;
                // A comparison needs text on both sides. With "a.txt" and "b.zip" read, only
                // "a.txt" opens, by the usual single-file rules.
                if (!kept->text || !secondFile->text) {
                    routeEditorFile(*kept, first);
                    return;
                }
                openPairAsDiff(first, *kept->text, second, *secondFile->text);
            });
        });
        return;
    }
    // One file, or three and more of which only the first opens.
    readEditorFile(first, [first](std::optional<EditorFile> file) {
        if (file) routeEditorFile(*file, first);
    });
}

// Like routeEditorFile(), but for a file loaded elsewhere, whose text is taken straight from its
// content.
void route(const LoadedFile& file, const QString& path, std::function<void()> completion) {
    if (const FileImport::TextContent* text = textOf(file)) {
        noteRecent(path);
        openText(qt(text->text), path, std::move(completion));
        return;
    }
    routeData(file, path, std::move(completion));
}

namespace {

void routeData(const LoadedFile& file, const QString& path, std::function<void()> completion) {
    // The content has to be a BinaryKind here; std::get throws for anything else.
    const auto& kind = std::get<FileImport::BinaryKind>(file.content);
    if (const std::optional<Tool> tool = FileRouting::openTool(kind); !tool) {
        offerBinaryTools(file.data, kind, path);
    } else if (FileRouting::imageFileTools().contains(*tool)) {
        // Passed by path rather than as bytes, which also notes the file as recent.
        openImages({path}, *tool);
    } else {
        openBinary(file.data, kind, *tool, lastComponent(path));
    }
    // Runs after whichever branch was taken, even if the user picked no tool.
    if (completion) completion();
}

}  // namespace

void openBinary(const Bytes& data, const FileImport::BinaryKind& kind, Tool tool, const QString& name) {
    AppModel& model = sharedAppModel();
    ToolNavigator& navigator = navigatorOf(model);
    // Checked here as well as in routeData(), because the tool may come from the user's choice in
    // offerBinaryTools(). The bytes are copied into a QByteArray, so the batch does not depend on
    // data staying alive.
    if (FileRouting::imageFileTools().contains(tool)) {
        // The bytes join the tool's image batch; the tool is shown either way.
        if (ImageBatchState* batch = imageStateOf(model, tool))
            batch->add(QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())), name);
        navigator.navigate(tool);
        navigator.bringMainWindowToFront();
        return;
    }
    std::optional<std::string_view> mimeType;
    if (kind.isImage()) mimeType = kind.mimeType();
    auto input = FileRouting::binaryInput(data, tool, mimeType);
    // A tool that can't take these bytes leaves the user where they were, with the reason in a
    // panel.
    if (!input) {
        presentPanel({QStringLiteral("Can't open %1 in %2").arg(quoted(name), qt(title(tool))), qt(input.error().message)});
        return;
    }
    // A file's bytes arrive encoded, so these two show them decoded.
    if (tool == Tool::gzip) stateOf<GzipState>(model, Tool::gzip).setMode(CodecMode::decode);
    else if (tool == Tool::hex) stateOf<HexState>(model, Tool::hex).setMode(CodecMode::decode);
    navigator.open(tool, qt(*input), false);
}

void offerBinaryTools(const Bytes& data, const FileImport::BinaryKind& kind, const QString& path) {
    const std::vector<Tool> tools = FileRouting::binaryTools(kind);
    QStringList buttons;
    // Button i belongs to tools[i], and the answer is turned back into a tool by that index.
    for (Tool tool : tools) buttons << QStringLiteral("Open in ") + qt(title(tool));
    const QString name = lastComponent(path);
    const std::optional<int> chosen =
        panels().choose(quoted(name) + QStringLiteral(" isn't a text file"), qt(FileImport::describe(kind)), buttons);
    // No answer, or an index outside the list, opens nothing. The sign is tested before the cast,
    // since a negative number would turn into a huge one.
    if (chosen && *chosen >= 0 && static_cast<std::size_t>(*chosen) < tools.size())
        openBinary(data, kind, tools[static_cast<std::size_t>(*chosen)], name);
}

void openImages(const QStringList& paths, Tool tool) {
    // Without a batch nothing happens at all.
    AppModel& model = sharedAppModel();
    ImageBatchState* batch = imageStateOf(model, tool);
    if (!batch) return;
    batch->add(paths);
    // Comes after the batch check, so a tool without a batch leaves the recent files unchanged.
    for (const QString& path : paths) noteRecent(path);
    ToolNavigator& navigator = navigatorOf(model);
    navigator.navigate(tool);
    navigator.bringMainWindowToFront();
}

void routeBinaryFile(const LoadedFile& file, const QString& path, std::optional<Tool> tool) {
    const auto& kind = std::get<FileImport::BinaryKind>(file.content);
    const std::vector<Tool> tools = FileRouting::binaryTools(kind);
    // The wanted tool opens directly only if it is first in the list for this kind. If it comes
    // second, or is absent, or no tool was named, the user is asked.
    if (tool && !tools.empty() && tools.front() == *tool)
        openBinary(file.data, kind, *tool, lastComponent(path));
    else
        offerBinaryTools(file.data, kind, path);
}

void openIntoFocusedEditor() {
    EditorTextView* target = focusedEditor();
    // A read-only editor can't take a file, so the search goes on to the first writable editor of
    // the front window.
    if (target && target->isReadOnly()) target = nullptr;
    if (!target) {
        for (EditorTextView* editor : editorsOfFrontWindow()) {
            if (!editor->isReadOnly()) {
                target = editor;
                break;
            }
        }
    }
    if (target) {
        loadIntoEditor(target);
        return;
    }
    // With no writable editor the chosen file is routed like any other opened file.
    chooseFile(frontWindow(), [](const QString& path) { openFiles({QUrl::fromLocalFile(path)}); });
}

void openRecent(const QString& path) {
    if (QFileInfo::exists(path)) {
        openFiles({QUrl::fromLocalFile(path)});
        return;
    }
    // The file is gone, so its entry is dropped as well and will not be offered again.
    EditorSettings::shared().forgetRecentFile(QUrl::fromLocalFile(path));
    presentPanel({quoted(lastComponent(path)) + QStringLiteral(" can't be found"),
                  QStringLiteral("It may have been moved or deleted.")});
}

}  // namespace tinkerdesk::EditorFileCommands
