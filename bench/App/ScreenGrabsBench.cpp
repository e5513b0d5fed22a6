// Not a timing: the first frames of tool screens as the window shows them,
// written as PNG files, so that two builds can be compared pixel by pixel
// (a change meant to make drawing cheaper must leave what it draws alone).
//
//   QT_QPA_PLATFORM=offscreen build/bench/ScreenGrabsBench FOLDER [TOOL ...]
//
// With no tools named, every tool with a screen is grabbed, then the home
// grid. Each grab is of the window's own pixels (the screen's grab of the
// window), as switching to the tool leaves them once its deferred parts came.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include <optional>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

namespace tinkerdesk {
namespace {

QImage windowPixels(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage();
}

int grab(const QString& folder, const QStringList& names) {
    AppBenchSupport::ScratchModel scratch;
    MainWindowSetup setup;
    setup.shared = &scratch.model;
    setup.states = &scratch.model;
    setup.defaults = &scratch.defaults;
    MainWindow window(setup);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1100, 720);
    window.show();
    AppBenchSupport::spinFor(300);

    std::vector<std::optional<Tool>> targets;
    for (const Tool tool : allTools())
        if (names.isEmpty() || names.contains(QString::fromLatin1(rawValue(tool).data(), rawValue(tool).size())))
            targets.emplace_back(tool);
    if (names.isEmpty() || names.contains(QStringLiteral("home"))) targets.emplace_back(std::nullopt);

    QTextStream out(stdout);
    for (const std::optional<Tool>& target : targets) {
        window.select(target);
        window.repaint();
        AppBenchSupport::spinFor(250);
        if (target && qobject_cast<ComingSoonView*>(window.detail()->currentScreen())) continue;
        const QString name = target ? QString::fromLatin1(rawValue(*target).data(), rawValue(*target).size())
                                    : QStringLiteral("home");
        windowPixels(window).save(QDir(folder).filePath(name + QStringLiteral(".png")));
        out << name << '\n';
    }
    window.close();
    LiveComputePool::shared().waitForDone();
    return 0;
}

}  // namespace
}  // namespace tinkerdesk

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: ScreenGrabsBench FOLDER [TOOL ...]\n";
        return 2;
    }
    const QString folder = args.at(1);
    QDir().mkpath(folder);
    return tinkerdesk::grab(folder, args.mid(2));
}
