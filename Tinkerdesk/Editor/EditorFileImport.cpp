// Whether a chosen file may be read, reading it off the GUI thread, and
// decoding it. Every check goes through FileLoader, which inspects the open
// descriptor and never reads past the limit.

#include <QFile>
#include <QStringDecoder>

#include <filesystem>
#include <memory>
#include <string>

#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"

namespace tinkerdesk::EditorFileCommands {

namespace {

std::filesystem::path fileSystemPath(const QString& path) { return {QFile::encodeName(path).toStdString()}; }

// UTF-8 as a text, a leading mark kept (QString::fromUtf8 drops one), and
// `marked`: the file's own mark, which the decoding took off, in front.
QString exactText(std::string_view utf8, bool marked) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (marked) text.prepend(QChar(0xFEFF));
    return text;
}

Alert alert(const FileRefusal& refusal) { return {detail::qt(refusal.text), detail::qt(refusal.informativeText)}; }

}  // namespace

void importFile(const QString& path, std::int64_t confirmAbove, std::int64_t limit,
                std::function<void(std::optional<Bytes>)> completion) {
    // Every path ends here exactly once; an empty completion is allowed.
    auto finish = std::make_shared<std::function<void(std::optional<Bytes>)>>(
        completion ? std::move(completion) : [](std::optional<Bytes>) {});
    // The type and the size are learnt from the open descriptor, which stays
    // open for the read, so that what was checked is what is read. Opening
    // never waits, not even on a named pipe.
    auto opening = FileLoader::open(fileSystemPath(path), confirmAbove, limit);
    if (!opening) {
        presentPanel(alert(opening.error()));
        (*finish)(std::nullopt);
        return;
    }
    if (const auto& question = opening->confirmation();
        question && !confirm(detail::qt(question->text), detail::qt(question->informativeText), detail::qt(question->button))) {
        (*finish)(std::nullopt);
        return;
    }
    auto file = std::make_shared<FileOpening>(std::move(*opening));
    detail::offGuiThread([file] { return file->read(); },
                         [finish](Expected<Bytes, FileRefusal> read) {
                             if (!read) {
                                 presentPanel(alert(read.error()));
                                 (*finish)(std::nullopt);
                                 return;
                             }
                             (*finish)(std::move(*read));
                         });
}

void detail::readEditorFile(const QString& path, std::function<void(std::optional<EditorFile>)> completion) {
    importFile(path, confirmationThreshold, hardLimit, [path, completion = std::move(completion)](std::optional<Bytes> bytes) {
        if (!bytes) {
            if (completion) completion(std::nullopt);
            return;
        }
        auto data = std::make_shared<Bytes>(std::move(*bytes));
        detail::offGuiThread(
            [data, location = fileSystemPath(path)] {
                EditorFile read{FileLoader::loaded(std::move(*data), location), std::nullopt};
                if (auto* text = std::get_if<FileImport::TextContent>(&read.file.content)) {
                    // An opened file keeps its bytes: the UTF-8 mark the
                    // decoding set apart goes back in front, for the
                    // engines that name it.
                    const Bytes& bytes = read.file.data;
                    const bool marked = text->encoding == FileImport::Encoding::utf8 && bytes.size() >= 3 &&
                                        bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
                    read.text = exactText(text->text, marked);
                    // Swapped out, so that the buffers go here: an empty
                    // string moved in would keep the old one's storage.
                    std::string().swap(text->text);
                    Bytes().swap(read.file.data);
                }
                return read;
            },
            [completion](EditorFile file) {
                if (completion) completion(std::move(file));
            });
    });
}

void readFile(const QString& path, std::function<void(std::optional<LoadedFile>)> completion) {
    importFile(path, confirmationThreshold, hardLimit, [path, completion = std::move(completion)](std::optional<Bytes> bytes) {
        if (!bytes) {
            if (completion) completion(std::nullopt);
            return;
        }
        auto data = std::make_shared<Bytes>(std::move(*bytes));
        // Decoding a large text may take a while: off the GUI thread too.
        detail::offGuiThread([data, location = fileSystemPath(path)] { return FileLoader::loaded(std::move(*data), location); },
                             [completion](LoadedFile file) {
                                 if (completion) completion(std::move(file));
                             });
    });
}

}  // namespace tinkerdesk::EditorFileCommands
