// The previewer's entry point: `tinkerdesk-preview FILE` shows the file's
// preview in a small window of its own, following the desktop's light or
// dark appearance. "-TinkerdeskStartupReport YES" prints how long the
// preview took to reach the screen and the memory it took, then quits.
// The arguments are the previewer's alone (see PreviewArguments.h): Qt is
// given none of them, so no file name is ever taken for one of its options.

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "PreviewExtension/Request/PreviewArguments.h"
#include "PreviewExtension/Request/PreviewController.h"
#include "PreviewExtension/Views/PreviewWindow.h"
#include "VantrellUI/VantrellStartupReport.h"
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

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The memory the builder took at its peak, once it has been waited for.
double builderPeakMB() {
    rusage usage{};
    if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
}

void reportWhenShown(tinkerdesk::PreviewWindow& window) {
    vantrell::whenFirstFrameDrawn(&window, [] {
        std::printf("tinkerdesk-preview start-up: first frame %.0f ms after the process started; "
                    "viewer peak %.1f MB, builder peak %.1f MB\n",
                    vantrell::millisecondsSinceProcessStart(),
                    static_cast<double>(vantrell::peakResidentMemoryBytes()) / (1024.0 * 1024.0), builderPeakMB());
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Large blocks (the record, the text and its runs) are mapped on their
    // own and given back when freed: without a fixed threshold the C library
    // raises it after the first such block goes, and later ones of that size
    // stay in the heap after they are freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    using tinkerdesk::PreviewArguments::Invocation;
    const Invocation invocation =
        tinkerdesk::PreviewArguments::parse(std::vector<std::string>(argv + 1, argv + argc), pathExists);
    if (invocation.action == Invocation::Action::help) {
        std::fputs(tinkerdesk::PreviewArguments::usage().c_str(), stdout);
        return 0;
    }
    if (invocation.action == Invocation::Action::usageError) {
        std::fprintf(stderr, "tinkerdesk-preview: %s\n%s", invocation.problem.c_str(),
                     tinkerdesk::PreviewArguments::usage().c_str());
        return tinkerdesk::PreviewArguments::usageStatus;
    }
    const bool report = invocation.startupReport;
    // The builder is started before anything else, so reading and parsing
    // the file overlap Qt's start-up; an unknown kind starts nothing.
    std::optional<tinkerdesk::PreviewBuildProcess> early;
    const QString firstFile = QFileInfo(QString::fromLocal8Bit(invocation.file)).absoluteFilePath();
    if (const auto kind = tinkerdesk::previewKind(firstFile))
        early = tinkerdesk::PreviewBuildProcess::start(tinkerdesk::PreviewBuildProcess::builderProgram(),
                                                       firstFile.toStdString(), *kind);
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("tinkerdesk-preview"));
    QApplication::setApplicationVersion(QStringLiteral(TINKERDESK_PREVIEW_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vantrell"));
    vantrell::VantrellStyle::install();
    vantrell::VantrellThemeStore::shared().apply();
    tinkerdesk::PreviewWindow window;
    tinkerdesk::PreviewController controller(
        [&window](tinkerdesk::LoadedPreview preview, const QString& file) {
            window.showPreview(std::move(preview), file);
        });
    QObject::connect(&window, &tinkerdesk::PreviewWindow::fileDropped, &window,
                     [&controller, &window](const QString& file) { request(controller, window, file); });
    if (report) reportWhenShown(window);
    request(controller, window, firstFile, std::move(early));
    return QApplication::exec();
}
