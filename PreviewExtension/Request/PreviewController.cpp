/*
 * Carries a preview request from a path to a shown view: the file's name picks a kind, a builder
 * process is started with it, and a pool thread waits for the process and loads its result. The
 * outcome is then queued back to the application's thread, where the show callback runs before the
 * completion reports success. Requests are numbered as they are issued, and finish uses the
 * numbers to drop a preview that a later one has overtaken.
 */
#include "PreviewExtension/Request/PreviewController.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QMimeDatabase>
#include <QThreadPool>

#include <memory>

#include "PreviewExtension/Views/PreviewText.h"

namespace tinkerdesk {

std::optional<QuickLookFileKind> previewKind(const QString& filePath) {
    static const QMimeDatabase database;
    // MatchExtension looks at the name alone, so the file is not opened here.
    const QMimeType type = database.mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
    const std::string suffix = QFileInfo(filePath).suffix().toStdString();
    std::optional<std::string> name;
    // A name no glob matches yields the default type, which says nothing about the file; it is
    // left out and the suffix decides alone.
    if (type.isValid() && !type.isDefault()) name = type.name().toStdString();
    return detectQuickLookKind(suffix, name ? std::optional<std::string_view>(*name) : std::nullopt);
}

PreviewController::PreviewController(ShowPreview show, QObject* parent)
    : QObject(parent), show_(std::move(show)), builder_(PreviewBuildProcess::builderProgram()) {}

void PreviewController::preparePreview(const QString& filePath, Completion completion) {
    const std::optional<QuickLookFileKind> kind = previewKind(filePath);
    if (!kind) {
        // Queued even though the answer is already known, so that the completion does not run
        // before this call has returned.
        QMetaObject::invokeMethod(
            this, [completion = std::move(completion)] { completion(PreviewText::unknownKindSentence()); },
            Qt::QueuedConnection);
        return;
    }
    preparePreview(PreviewBuildProcess::start(builder_, filePath.toStdString(), *kind), std::move(completion));
}

void PreviewController::preparePreview(PreviewBuildProcess started, Completion completion) {
    // The process can only be moved, while the task and its captures must be copyable; the shared
    // pointer bridges the two.
    auto process = std::make_shared<PreviewBuildProcess>(std::move(started));
    const QString filePath = QString::fromStdString(process->file().string());
    const QPointer<PreviewController> self(this);
    const std::chrono::milliseconds limit = timeLimit_;
    // Numbered at issue rather than at completion, so the order of the requests survives whichever
    // finishes first.
    const std::uint64_t generation = ++issued_;
    QThreadPool::globalInstance()->start([process, self, filePath, limit, generation,
                                          completion = std::move(completion)] {
        auto built = process->await(limit);
        auto outcome = std::make_shared<Expected<LoadedPreview, std::string>>(
            built ? Expected<LoadedPreview, std::string>(LoadedPreview::of(std::move(*built)))
                  : Expected<LoadedPreview, std::string>(Unexpected(std::move(built.error()))));
        // The application object is the receiver, not this controller, so the completion still
        // runs when the controller has gone in the meantime.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, filePath, generation, outcome, completion] {
                if (!*outcome) {
                    completion(QString::fromStdString(outcome->error()));
                    return;
                }
                // Success is said only once the view is in place.
                if (!self) {
                    completion(QString::fromUtf8(PreviewBuildText::builderFailed.data(),
                                                 static_cast<qsizetype>(PreviewBuildText::builderFailed.size())));
                    return;
                }
                // Run once: the preview is handed on, not copied.
                self->finish(generation, filePath, std::move(**outcome));
                completion(std::nullopt);
            },
            Qt::QueuedConnection);
    });
}

void PreviewController::finish(std::uint64_t generation, const QString& filePath, LoadedPreview preview) {
    // If requests 1 and 2 run together and 2 finishes first, shown_ becomes 2 and request 1
    // returns here without drawing. Its completion still reports success.
    if (generation < shown_) return;
    shown_ = generation;
    show_(std::move(preview), filePath);
}

}  // namespace tinkerdesk

#include "moc_PreviewController.cpp"
