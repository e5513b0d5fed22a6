/*
 * Carries property lists between files and the converter through chains of callbacks, so open()
 * and save() return before the user has answered. Opening goes from dialog to importer to a worker
 * that makes the text, and then into the pack and model, which are held weakly because they may be
 * gone by then. Saving decodes the output first and asks for a place only when there are bytes to
 * write. Both reach their dialogs through dialogs(), which lets a replacement take over each step
 * that asks the user.
 */
#include "Tinkerdesk/DataPack/DataPackPlistFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <utility>

#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"

namespace tinkerdesk::DataPackPlistFiles {

namespace {

const QString plistFilter = QStringLiteral("Property Lists (*.plist)");

// Window-modal on a window, else free-standing; deleted once answered.
QFileDialog* makeDialog(QWidget* window) {
    auto* dialog = new QFileDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog;
}

class StandardDialogs final : public Dialogs {
public:
    void chooseOpen(QWidget* window, std::function<void(const QString&)> completion) override {
        // Property lists and XML first; any other file may be chosen too.
        EditorFileCommands::openOneFile(window, QString(),
                                        {plistFilter, QStringLiteral("XML Files (*.xml)"), QStringLiteral("All Files (*)")},
                                        nullptr, std::move(completion));
    }

    // A name typed without an extension gets the default suffix, so "list" is saved as
    // "list.plist". Cancelling emits no fileSelected, so the completion is then destroyed with the
    // dialog without having run.
    void chooseSave(QWidget* window, const QString& suggestedName,
                    std::function<void(const QString&)> completion) override {
        QFileDialog* dialog = makeDialog(window);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(plistFilter);
        dialog->setDefaultSuffix(QStringLiteral("plist"));
        dialog->selectFile(suggestedName);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [completion = std::move(completion)](const QString& path) {
                             if (!path.isEmpty() && completion) completion(path);
                         });
        // open() returns at once and the answer comes through the connection above, so the dialog
        // has to live on the heap beyond this call.
        dialog->open();
    }
};

// Not owned: a replacement must stay alive until setDialogs() is given another one or nullptr.
Dialogs* replaced = nullptr;

}  // namespace

Dialogs& dialogs() {
    static StandardDialogs standard;
    return replaced ? *replaced : standard;
}

void setDialogs(Dialogs* dialogs) { replaced = dialogs; }

QWidget* dialogWindow() {
    QWidget* window = QApplication::activeWindow();
    // activeModalWidget() covers the whole application, so a modal widget on another window also
    // makes the next dialog free-standing.
    if (!window || QApplication::activeModalWidget()) return nullptr;
    return window;
}

// Strict decoding rejects characters outside the alphabet, so white space is dropped first: "SGVs
// bG8=" becomes "SGVsbG8=" and gives the five bytes of "Hello". A non-ASCII character is turned
// into '!', which Base64 lacks, so it fails the decoding instead of being cut down to a valid
// letter.
std::optional<QByteArray> binaryBytes(const QString& outputText) {
    QByteArray compact;
    compact.reserve(outputText.size());
    for (const QChar c : outputText)
        if (!c.isSpace()) compact.append(c.unicode() < 0x80 ? char(c.unicode()) : '!');
    if (compact.isEmpty()) return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::Base64Encoding |
                                                               QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
    return std::move(decoded.decoded);
}

void open(PackToolState& pack, DataPackModel& model, std::function<void(bool)> done) {
    // Shared because several nested callbacks may report the result; an empty done becomes a
    // no-op, so none of them has to test it.
    auto finish = std::make_shared<std::function<void(bool)>>(done ? std::move(done) : [](bool) {});
    QPointer<PackToolState> weakPack(&pack);
    QPointer<DataPackModel> weakModel(&model);
    dialogs().chooseOpen(dialogWindow(), [weakPack, weakModel, finish](const QString& path) {
        // The limit is the converter's own, so no size needs asking about.
        EditorFileCommands::importFile(path, openLimit, openLimit, [weakPack, weakModel, finish](std::optional<Bytes> bytes) {
            if (!bytes) {
                (*finish)(false);
                return;
            }
            auto data = std::make_shared<Bytes>(std::move(*bytes));
            // A binary list of megabytes becomes Base64 of more megabytes.
            EditorFileCommands::detail::offGuiThread(
                [data] {
                    const std::string text = PlistJSONConverter::inputText(ByteView(data->data(), data->size()));
                    // Frees the file's bytes before the text is converted again, so that the raw
                    // bytes and both texts are not all held at once.
                    Bytes().swap(*data);
                    return LiveUTF8::qt(text);
                },
                [weakPack, weakModel, finish](QString text) {
                    if (!weakPack || !weakModel) {
                        (*finish)(false);
                        return;
                    }
                    // The skip and the direction are set before the text, so that whatever reacts
                    // to the new input already finds them in place.
                    weakModel->setSkipDetection(true);
                    weakModel->setDirection(DataDirection::forward);
                    const quint64 before = weakPack->inputRevision();
                    weakPack->setInput(text);
                    // The same text again: no change comes to consume the skip.
                    if (weakPack->inputRevision() == before) weakModel->setSkipDetection(false);
                    (*finish)(true);
                });
        });
    });
}

void save(const QString& outputText, std::function<void(bool)> done) {
    std::optional<QByteArray> bytes = binaryBytes(outputText);
    if (!bytes) {
        EditorFileCommands::panels().beep();
        return;
    }
    auto data = std::make_shared<QByteArray>(std::move(*bytes));
    dialogs().chooseSave(dialogWindow(), QStringLiteral("Untitled.plist"),
                         [data, done = std::move(done)](const QString& path) {
                             EditorFileCommands::write(*data, path, [done](bool written) {
                                 if (!written) EditorFileCommands::panels().beep();
                                 if (done) done(written);
                             });
                         });
}

}  // namespace tinkerdesk::DataPackPlistFiles
