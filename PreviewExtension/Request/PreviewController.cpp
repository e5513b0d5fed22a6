#include "PreviewExtension/Request/PreviewController.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QMetaObject>
#include <QMimeDatabase>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>

#include "PreviewExtension/Views/PreviewText.h"

namespace tinkerdesk {

LoadedPreview makeLoadedPreview(QuickLookPreviewResult result) {
    LoadedPreview loaded;
    if (const auto* code = std::get_if<QuickLookCode>(&result.body)) {
        loaded.code = highlightedCode(*code);
    } else if (const auto* token = std::get_if<QuickLookPreviewResult::Token>(&result.body)) {
        loaded.jwtHeader = highlightedCode(token->header);
        loaded.jwtPayload = highlightedCode(token->payload);
    }
    loaded.result = std::move(result);
    return loaded;
}

std::optional<QuickLookFileKind> previewKind(const QString& filePath) {
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(filePath, QMimeDatabase::MatchExtension);
    const std::string suffix = QFileInfo(filePath).suffix().toStdString();
    std::optional<std::string> name;
    if (type.isValid() && !type.isDefault()) name = type.name().toStdString();
    return detectQuickLookKind(suffix, name ? std::optional<std::string_view>(*name) : std::nullopt);
}

PreviewController::PreviewController(ViewFactory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)), view_(new QWidget), builder_(PreviewBuildProcess::builderProgram()) {
    view_->resize(viewWidth, viewHeight);
    auto* layout = new QVBoxLayout(view_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

PreviewController::~PreviewController() {
    // A host that took the view in owns it; otherwise it goes with us.
    if (view_ && !view_->parent()) delete view_;
}

void PreviewController::preparePreview(const QString& filePath, Completion completion) {
    const std::optional<QuickLookFileKind> kind = previewKind(filePath);
    if (!kind) {
        QMetaObject::invokeMethod(
            this, [completion = std::move(completion)] { completion(PreviewText::unknownKindSentence()); },
            Qt::QueuedConnection);
        return;
    }
    preparePreview(PreviewBuildProcess::start(builder_, filePath.toStdString(), *kind), std::move(completion));
}

void PreviewController::preparePreview(PreviewBuildProcess started, Completion completion) {
    auto process = std::make_shared<PreviewBuildProcess>(std::move(started));
    const QString filePath = QString::fromStdString(process->file().string());
    const QPointer<PreviewController> self(this);
    const std::chrono::milliseconds limit = timeLimit_;
    QThreadPool::globalInstance()->start([process, self, filePath, limit, completion = std::move(completion)] {
        auto built = process->await(limit);
        auto outcome = std::make_shared<Expected<LoadedPreview, std::string>>(
            built ? Expected<LoadedPreview, std::string>(makeLoadedPreview(std::move(*built)))
                  : Expected<LoadedPreview, std::string>(Unexpected(std::move(built.error()))));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, filePath, outcome, completion] {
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
                self->showPreview(**outcome, filePath);
                completion(std::nullopt);
            },
            Qt::QueuedConnection);
    });
}

void PreviewController::showPreview(const LoadedPreview& preview, const QString& filePath) {
    QWidget* root = factory_(preview, filePath);
    // A second request replaces the first preview rather than stacking on it.
    for (QWidget* child : view_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
    root->setParent(view_);
    view_->layout()->addWidget(root);
    root->show();
}

}  // namespace tinkerdesk
