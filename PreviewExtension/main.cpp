// The previewer's entry point: `tinkerdesk-preview FILE` shows the file's
// preview in a small window of its own, following the desktop's light or
// dark appearance.

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "PreviewExtension/Views/InProcessPreview.h"
#include "PreviewExtension/Views/PreviewWindow.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace {

// One request: built off the GUI thread, shown unless a later request came
// in meanwhile.
void request(tinkerdesk::PreviewWindow* window, const QString& filePath) {
    static std::uint64_t latest = 0;
    const std::uint64_t generation = ++latest;
    QPointer<tinkerdesk::PreviewWindow> target(window);
    QThreadPool::globalInstance()->start([target, filePath, generation] {
        auto outcome = std::make_shared<std::variant<tinkerdesk::LoadedPreview, QString>>(
            tinkerdesk::InProcessPreview::load(filePath));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, filePath, generation, outcome] {
                if (!target || generation != latest) return;
                if (auto* preview = std::get_if<tinkerdesk::LoadedPreview>(outcome.get()))
                    target->showPreview(*preview, filePath);
                else
                    target->showFailure(filePath, std::get<QString>(*outcome));
                target->show();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace

int main(int argc, char** argv) {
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
    QObject::connect(&window, &tinkerdesk::PreviewWindow::fileDropped, &window,
                     [&window](const QString& file) { request(&window, file); });
    request(&window, QFileInfo(arguments.at(1)).absoluteFilePath());
    return QApplication::exec();
}
