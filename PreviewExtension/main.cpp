// The previewer's entry point: `tinkerdesk-preview FILE` shows the file's
// preview in a small window of its own, following the desktop's light or
// dark appearance.

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <optional>

#include "PreviewExtension/Request/PreviewController.h"
#include "PreviewExtension/Views/PreviewWindow.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace {

void request(tinkerdesk::PreviewController& controller, tinkerdesk::PreviewWindow& window, const QString& filePath,
             std::optional<tinkerdesk::PreviewBuildProcess> started = std::nullopt) {
    auto completion = [&window, filePath](const std::optional<QString>& failure) {
        if (failure) window.showFailure(filePath, *failure);
        window.show();
    };
    if (started)
        controller.preparePreview(std::move(*started), std::move(completion));
    else
        controller.preparePreview(filePath, std::move(completion));
}

}  // namespace

int main(int argc, char** argv) {
    // The builder is started before anything else, so reading and parsing
    // the file overlap Qt's start-up; an unknown kind starts nothing.
    std::optional<tinkerdesk::PreviewBuildProcess> early;
    QString firstFile;
    if (argc == 2) {
        firstFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
        if (const auto kind = tinkerdesk::previewKind(firstFile))
            early = tinkerdesk::PreviewBuildProcess::start(tinkerdesk::PreviewBuildProcess::builderProgram(),
                                                           firstFile.toStdString(), *kind);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tinkerdesk-preview"));
    QApplication::setOrganizationName(QStringLiteral("Vantrell"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: tinkerdesk-preview FILE\n", stderr);
        return 2;
    }
    vantrell::VantrellStyle::install();
    vantrell::VantrellThemeStore::shared().apply();
    tinkerdesk::PreviewWindow window;
    tinkerdesk::PreviewController controller(
        [&window](const tinkerdesk::LoadedPreview& preview, const QString& file) { window.showPreview(preview, file); });
    QObject::connect(&window, &tinkerdesk::PreviewWindow::fileDropped, &window,
                     [&controller, &window](const QString& file) { request(controller, window, file); });
    request(controller, window, firstFile, std::move(early));
    return QApplication::exec();
}
