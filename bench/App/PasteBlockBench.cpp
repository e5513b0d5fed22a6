// How long a paste holds the window: every screen that takes text is shown
// in a window, its input gets the focus and Ctrl+V brings a text of 1, 12
// and 64 MB (a one-line JSON array, as a minified API answer is); the
// longest stall of the GUI thread from the key until the screen has settled
// is its figure, and the same again for clearing it (Ctrl+A, Delete). The
// input is the screen's code editor, else its text box, else its one-line
// field (search fields and the like); the last lines name the screens of
// the second and third kind.
//
// Run on a real display so that painting counts as the user sees it:
//   xvfb-run -a -s '-screen 0 1600x1000x24' env QT_QPA_PLATFORM=xcb bench/PasteBlockBench [MB ...] [--only tool,...] [--except tool,...] [--memory] [--echo] [--window [--button]]
// Prints one row a screen: the longest stall of each paste and each clear,
// in milliseconds, and the resident memory after the clear. --only keeps
// the screens named, --except leaves them out.
//
// With --echo, once each paste has settled, 21 letters are typed at the
// end of the text, one every 120 ms as a quick typist would: the row gives
// the median echo of a letter (from its key until the view has repainted
// with it) and the longest stall of the GUI thread while typing, instead
// of the clear.
//
// With --window the screens are those of one main window, and each text is
// pasted from the application's own clipboard and then from another
// program's (xclip). With --button as well, the paste is a click on the
// screen's own Paste button (the first shown whose accessible name begins
// with "Paste", outside its code editors) instead of Ctrl+V, on the screens
// that have one; the row names the button.
//
// With --memory the screens are kept, as a window keeps the screens it has
// shown: every screen is visited once, then 1 MB is pasted into each and
// cleared, then 16 and 64 MB into a few code editors; the resident memory
// after each pass, once the process has been idle long enough to hand freed
// memory back, is compared with the figure after the visits; the bench's own copy
// of the pasted text is gone by then, as a paste from another program
// leaves none in the process. PASTE_BENCH_TRIM=1
// also hands every free page back before each figure and prints both, which
// tells memory still held from memory the allocator merely keeps. Each
// pass also lists the screens still holding the most heap after their clear
// (bytes in use by the allocator before the paste and after the clear),
// which names who holds what the resident figure only sums. PASTE_BENCH_SMAPS=1
// and PASTE_BENCH_ARENAS=1 say where the resident memory is (below).

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextEdit>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppBenchSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellDefaults.h"

using namespace tinkerdesk;
using tinkerdesk::AppBenchSupport::StallProbe;

namespace {

// Heap bytes handed out and not yet freed, in every arena and in mapped
// chunks: unlike the resident figure it does not count free lists.
double heapInUseMB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &up);
}

// Runs the loop until nothing has happened on it for quietMs (no posted
// work, the compute pool idle), or limitMs has passed.
void settle(int quietMs = 300, int limitMs = 8000) {
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    while (total.elapsed() < limitMs) {
        const bool busy = LiveComputePool::shared().pool().activeThreadCount() > 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (busy) quiet.restart();
        if (quiet.elapsed() >= quietMs) return;
    }
}

void waitForFirstFrameParts(QWidget* screen) {
    QElapsedTimer waited;
    waited.start();
    const auto pending = [screen] {
        for (const FirstFrameEditor* editor : screen->findChildren<FirstFrameEditor*>())
            if (!editor->isReady()) return true;
        for (const FirstFrameDeferred* part : screen->findChildren<FirstFrameDeferred*>())
            if (!part->isReady()) return true;
        return false;
    };
    while (pending() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The screen's first editable editor: the one a paste goes into.
CodeEditor* inputEditor(QWidget* screen) {
    for (CodeEditor* editor : screen->findChildren<CodeEditor*>())
        if (editor->config().isEditable && editor->isVisible()) return editor;
    return nullptr;
}

// What a paste goes into, found again after every step: a code editor swaps
// its long-line view in for a long line, and a screen may swap a larger
// editor in for a large text. The first editable code editor's view; on a
// screen without one, its first editable text box, else its first editable
// one-line field (which keeps what its length limit allows).
QWidget* pasteTarget(QWidget* screen) {
    if (CodeEditor* editor = inputEditor(screen))
        return editor->showsLongLineView() ? static_cast<QWidget*>(editor->longLineView())
                                           : static_cast<QWidget*>(editor->textView());
    const auto usable = [](const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); };
    QWidget* field = nullptr;
    for (QPlainTextEdit* box : screen->findChildren<QPlainTextEdit*>()) {
        if (!usable(box) || box->isReadOnly()) continue;
        const auto* caret = qobject_cast<CaretTextEditor*>(box);
        if (!caret || !caret->isSingleLine()) return box;
        if (!field) field = box;
    }
    for (QTextEdit* box : screen->findChildren<QTextEdit*>())
        if (usable(box) && !box->isReadOnly()) return box;
    if (field) return field;
    // A spin box's or a combo box's own line edit takes a number or a
    // choice, not a text.
    const auto part = [](const QLineEdit* line) {
        return qobject_cast<const QAbstractSpinBox*>(line->parentWidget()) || qobject_cast<const QComboBox*>(line->parentWidget());
    };
    for (QLineEdit* line : screen->findChildren<QLineEdit*>())
        if (usable(line) && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal && !part(line)) return line;
    return nullptr;
}

// Whether the target takes one line only (a field), not a text box.
bool isOneLine(const QWidget* target) {
    const auto* caret = qobject_cast<const CaretTextEditor*>(target);
    return qobject_cast<const QLineEdit*>(target) || (caret && caret->isSingleLine());
}

bool chosen(const QString& name, const QStringList& only, const QStringList& except) {
    return (only.isEmpty() || only.contains(name)) && !except.contains(name);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

// Pastes text into the screen's input and clears it again, as a user would.
void pasteAndClear(QWidget* screen, const QString& text) {
    const auto pressOnInput = [screen](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        if (QWidget* view = pasteTarget(screen)) {
            view->setFocus();
            press(view, key, modifiers);
        }
    };
    QGuiApplication::clipboard()->setText(text);
    pressOnInput(Qt::Key_V, Qt::ControlModifier);
    settle();
    pressOnInput(Qt::Key_A, Qt::ControlModifier);
    pressOnInput(Qt::Key_Delete, Qt::NoModifier);
    settle();
    QGuiApplication::clipboard()->clear();
}

// Where the resident memory is, with PASTE_BENCH_SMAPS=1: the files mapped,
// and the anonymous mappings by size (a thread's arena is 64 MB of address
// space, its stack 8 MB), which tells the allocator's arenas, the engine's
// own heaps and the window surfaces apart.
void printResidentByMapping() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line, name;
    std::size_t sizeKB = 0;
    bool arenaStart = false;
    std::vector<std::pair<double, std::string>> byName;
    const auto add = [&](double mb, const std::string& key) {
        for (auto& [sum, existing] : byName)
            if (existing == key) {
                sum += mb;
                return;
            }
        byName.emplace_back(mb, key);
    };
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        // A mapping's own line starts with its range; its fields with "Name:".
        const std::size_t space = line.find(' ');
        if (space != std::string::npos && space > 0 && line[space - 1] != ':') {
            const std::size_t dash = line.find('-');
            const auto from = std::stoull(line.substr(0, dash), nullptr, 16);
            const auto to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
            sizeKB = std::size_t((to - from) / 1024);
            arenaStart = from % (std::uint64_t(64) << 20) == 0 && sizeKB <= 65536;
            const std::size_t path = line.find_first_of("/[", space);
            name = path == std::string::npos ? std::string() : line.substr(path);
        } else if (line.rfind("Rss:", 0) == 0) {
            const double mb = std::stod(line.substr(4)) / 1024.0;
            if (!name.empty())
                add(mb, name);
            else
                // The allocator's thread arenas are reserved 64 MB apart and
                // on 64 MB bounds; a thread's stack is 8 MB beside a guard page.
                add(mb, arenaStart        ? "anonymous, a thread arena of the allocator"
                        : sizeKB == 8192  ? "anonymous, thread stacks"
                        : sizeKB >= 65536 ? "anonymous, 64 MB or more"
                        : sizeKB >= 8192  ? "anonymous, 8 to 64 MB"
                        : sizeKB >= 1024  ? "anonymous, 1 to 8 MB"
                                          : "anonymous, under 1 MB");
        }
    }
    std::sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < byName.size() && i < 10; ++i)
        std::printf("    %8.1f MB  %s\n", byName[i].first, byName[i].second.c_str());
}

// The allocator's own account, arena by arena (PASTE_BENCH_ARENAS=1): what
// each holds from the system and how much of that is free, which tells a
// worker's arena keeping a large input's pages from one still in use.
void printArenas() {
    char* text = nullptr;
    std::size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    if (!out) return;
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, length);
    std::free(text);
    const auto number = [&](std::size_t from, const char* key, std::size_t end) -> double {
        const std::size_t at = info.find(key, from);
        if (at == std::string::npos || at > end) return 0;
        const std::size_t size = info.find("size=\"", at);
        return std::stod(info.substr(size + 6)) / (1024.0 * 1024.0);
    };
    std::size_t heap = info.find("<heap nr=");
    while (heap != std::string::npos) {
        const std::size_t end = info.find("</heap>", heap);
        const double current = number(heap, "<system type=\"current\"", end);
        const double free = number(heap, "<total type=\"rest\"", end);
        if (current >= 1) std::printf("    arena %s %7.1f MB from the system, %7.1f MB free\n",
                                      info.substr(heap + 10, info.find('"', heap + 10) - heap - 10).c_str(),
                                      current, free);
        heap = info.find("<heap nr=", end);
    }
}

// Idle long enough for the freed memory to go back to the system.
double idleResidentMB() {
    settle(100);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 2500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (qEnvironmentVariableIsSet("PASTE_BENCH_TRIM")) {
        const double before = residentMB();
        malloc_trim(0);
        std::printf("  (trim: %.0f -> %.0f MB)\n", before, residentMB());
    }
    if (qEnvironmentVariableIsSet("PASTE_BENCH_SMAPS")) printResidentByMapping();
    if (qEnvironmentVariableIsSet("PASTE_BENCH_ARENAS")) printArenas();
    return residentMB();
}

int memoryRun(const QStringList& only, const QStringList& except) {
    struct Kept {
        Tool tool{};
        QString name;
        std::unique_ptr<QTemporaryDir> dir;
        std::unique_ptr<vantrell::VantrellDefaults> defaults;
        OwnedAppModel model;
        std::unique_ptr<QWidget> screen;
        bool takesText = false;
        bool codeEditor = false;  // the larger pastes go into code editors only, as they always have
    };
    std::vector<Kept> kept;
    const double start = residentMB();
    for (const Tool tool : allTools()) {
        const QString name = QString::fromUtf8(rawValue(tool).data(), qsizetype(rawValue(tool).size()));
        if (!chosen(name, only, except)) continue;
        Kept k;
        k.tool = tool;
        k.name = name;
        k.dir = std::make_unique<QTemporaryDir>();
        k.defaults = std::make_unique<vantrell::VantrellDefaults>(
            std::make_unique<QSettings>(k.dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        k.model = makeAppModel(
            AppModelEnvironment{k.defaults.get(), std::filesystem::path(k.dir->filePath("support").toStdString())});
        ToolScreenContext context;
        context.states = k.model.get();
        k.screen.reset(ToolRouter::makeToolScreen(tool, context));
        k.screen->resize(1100, 720);
        k.screen->show();
        waitForFirstFrameParts(k.screen.get());
        settle(50);
        k.takesText = pasteTarget(k.screen.get()) != nullptr;
        k.codeEditor = inputEditor(k.screen.get()) != nullptr;
        k.screen->hide();
        kept.push_back(std::move(k));
    }
    const double visited = idleResidentMB();
    std::printf("resident at start %.0f MB, after visiting %zu screens %.0f MB (heap in use %.0f MB)\n", start,
                kept.size(), visited, heapInUseMB());
    const auto pass = [&](int mb, std::size_t screens, bool codeEditorsOnly) {
        QString text = QString::fromStdString(AppBenchSupport::jsonRecords(std::size_t(mb) * 1'000'000));
        std::size_t done = 0;
        std::vector<std::pair<double, QString>> held;
        for (Kept& k : kept) {
            if (!k.takesText || (codeEditorsOnly && !k.codeEditor) || done == screens) continue;
            k.screen->show();
            settle(50);
            LiveComputePool::shared().waitForDone();
            waitForBackgroundReleases();
            const double before = heapInUseMB();
            pasteAndClear(k.screen.get(), text);
            k.screen->hide();
            settle(50);
            LiveComputePool::shared().waitForDone();
            waitForBackgroundReleases();
            // The pasted text was made before the paste, so a screen that
            // still shares it is not seen in the difference: named apart.
            held.emplace_back(heapInUseMB() - before, text.isDetached() ? k.name : k.name + QStringLiteral(" (+text)"));
            ++done;
        }
        // A real paste comes from another program: this text is the bench's
        // own (128 MB of UTF-16 at 64 MB) and goes before the pass's figure
        // is taken, which would otherwise count it as the app's.
        text = QString();
        const double after = idleResidentMB();
        std::printf("after %d MB into %zu screens, cleared: %.0f MB (%.2f x the visits; heap in use %.0f MB)\n", mb,
                    done, after, after / visited, heapInUseMB());
        std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        double total = 0;
        for (const auto& [mb, name] : held) total += mb;
        std::printf("  heap still held after the clears: %.1f MB in all; the most:\n", total);
        for (std::size_t i = 0; i < held.size(); ++i)
            if ((i < 12 && held[i].first >= 0.25) || held[i].second.endsWith(QLatin1Char(')')))
                std::printf("  %-22s %8.1f MB\n", held[i].second.toUtf8().constData(), held[i].first);
    };
    pass(1, kept.size(), false);
    pass(16, 8, true);
    pass(64, 8, true);
    // Under a heap profiler, what is still allocated at the exit is what
    // the screens hold after the clears: leave before they are destroyed.
    if (qEnvironmentVariableIsSet("PASTE_BENCH_EXIT_HELD")) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    return 0;
}

// How much text the screen's input holds, in whichever of its shapes.
qsizetype inputSize(QWidget* screen) {
    if (CodeEditor* editor = inputEditor(screen))
        return editor->showsLongLineView() ? editor->longLineView()->text().size()
                                           : editor->textView()->document()->characterCount();
    QWidget* target = pasteTarget(screen);
    if (auto* box = qobject_cast<QPlainTextEdit*>(target)) return box->document()->characterCount();
    if (auto* box = qobject_cast<QTextEdit*>(target)) return box->document()->characterCount();
    if (auto* line = qobject_cast<QLineEdit*>(target)) return line->text().size();
    return 0;
}

// Another program owning the clipboard with a text: xclip, in the
// foreground, serving every request until it is stopped.
class OutsideOwner {
public:
    explicit OutsideOwner(const QString& text) {
        file_.open();
        file_.write(text.toUtf8());
        file_.flush();
    }
    ~OutsideOwner() { stop(); }
    bool start() {
        process_.start(QStringLiteral("xclip"),
                       {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet"),
                        QStringLiteral("-i"), file_.fileName()});
        if (!process_.waitForStarted(5000)) return false;
        // Owned once the application no longer owns it and the owner answers.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            if (!QGuiApplication::clipboard()->ownsClipboard() && data && !data->formats().isEmpty()) return true;
        }
        return false;
    }
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QTemporaryFile file_;
    QProcess process_;
};

// The screen's own Paste button: the first shown whose accessible name
// begins with "Paste", outside the code editors (whose panes paste their
// own way, and are measured with Ctrl+V).
QAbstractButton* pasteButton(QWidget* screen) {
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && button->accessibleName().startsWith(QLatin1String("Paste")) &&
            !CodeEditor::containing(button))
            return button;
    return nullptr;
}

// The pastes into one main window, from the application's own clipboard and
// from another program's.
int windowRun(const std::vector<int>& sizes, const QStringList& only, const QStringList& except, bool viaButton) {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    const OwnedAppModel model =
        makeAppModel(AppModelEnvironment{&defaults, std::filesystem::path(dir.filePath("support").toStdString())});
    MainWindowSetup setup;
    setup.shared = model.get();
    setup.states = model.get();
    setup.defaults = &defaults;
    setup.keepAliveScreens = ToolSwitchTiming::settings().keepAliveScreens;
    MainWindow window(setup);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    window.show();
    settle();

    std::vector<QString> texts;
    std::vector<std::unique_ptr<OutsideOwner>> owners;
    for (const int mb : sizes) {
        texts.push_back(QString::fromStdString(AppBenchSupport::jsonRecords(std::size_t(mb) * 1'000'000)));
        owners.push_back(std::make_unique<OutsideOwner>(texts.back()));
    }
    std::printf("%-22s", "screen");
    for (const int mb : sizes) std::printf(" %7s %7s", (std::to_string(mb) + "MB own").c_str(), "other");
    std::printf(" %9s\n", "RSS MB");

    StallProbe probe;
    double worst[2] = {0, 0};
    QString worstName[2];
    const auto pasteOnce = [&](QWidget* screen, bool outside, OutsideOwner& owner, const QString& text) -> double {
        if (outside) {
            if (!owner.start()) return -1;
        } else {
            QGuiApplication::clipboard()->setText(text);
        }
        QWidget* view = pasteTarget(screen);
        view->setFocus();
        settle(100);
        const qsizetype before = inputSize(screen);
        QAbstractButton* button = viaButton ? pasteButton(screen) : nullptr;
        probe.reset();
        if (button) button->click();
        else press(view, Qt::Key_V, Qt::ControlModifier);
        QElapsedTimer waited;
        waited.start();
        while (inputSize(screen) == before && waited.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle();
        const double stall = probe.longest();
        owner.stop();
        view = pasteTarget(screen);
        view->setFocus();
        press(view, Qt::Key_A, Qt::ControlModifier);
        press(view, Qt::Key_Delete, Qt::NoModifier);
        settle();
        QGuiApplication::clipboard()->clear();
        return stall;
    };
    for (const Tool tool : allTools()) {
        const QString name = QString::fromUtf8(rawValue(tool).data(), qsizetype(rawValue(tool).size()));
        if (!chosen(name, only, except)) continue;
        window.select(tool);
        QWidget* screen = window.detail()->currentScreen();
        if (!screen) continue;
        waitForFirstFrameParts(screen);
        settle();
        if (!pasteTarget(screen)) continue;
        QAbstractButton* button = viaButton ? pasteButton(screen) : nullptr;
        if (viaButton && !button) continue;
        std::printf("%-22s", name.toUtf8().constData());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (const bool outside : {false, true}) {
                const double stall = pasteOnce(screen, outside, *owners[i], texts[i]);
                std::printf(" %7.0f", stall);
                if (stall > worst[outside]) worst[outside] = stall, worstName[outside] = name;
                std::fflush(stdout);
            }
        }
        LiveComputePool::shared().waitForDone();
        waitForBackgroundReleases();
        settle(50);
        std::printf(" %9.0f", residentMB());
        if (button) std::printf("  (%s)", button->accessibleName().toUtf8().constData());
        std::printf("\n");
    }
    std::printf("longest paste stall: own clipboard %.0f ms (%s), another program's %.0f ms (%s)\n", worst[0],
                worstName[0].toUtf8().constData(), worst[1], worstName[1].toUtf8().constData());
    return 0;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<int> sizes;
    QStringList only;
    QStringList except;
    bool memory = false;
    bool echo = false;
    bool inWindow = false;
    bool viaButton = false;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--memory"))
            memory = true;
        else if (arguments[i] == QLatin1String("--echo"))
            echo = true;
        else if (arguments[i] == QLatin1String("--window"))
            inWindow = true;
        else if (arguments[i] == QLatin1String("--button"))
            viaButton = true;
        else if (arguments[i] == QLatin1String("--only") && i + 1 < arguments.size())
            only = arguments[++i].split(QLatin1Char(','));
        else if (arguments[i] == QLatin1String("--except") && i + 1 < arguments.size())
            except = arguments[++i].split(QLatin1Char(','));
        else if (const int mb = arguments[i].toInt(); mb > 0)
            sizes.push_back(mb);
    }
    if (memory) return memoryRun(only, except);
    if (sizes.empty()) sizes = {1, 12, 64};
    if (inWindow) return windowRun(sizes, only, except, viaButton);

    std::vector<QString> texts;
    for (const int mb : sizes)
        texts.push_back(QString::fromStdString(AppBenchSupport::jsonRecords(std::size_t(mb) * 1'000'000)));

    std::printf("%-22s", "screen");
    for (const int mb : sizes) std::printf(" %7s %7s", (std::to_string(mb) + "MB").c_str(), echo ? "echo" : "clear");
    if (echo) std::printf(" %7s", "typing");
    std::printf(" %9s\n", "RSS MB");

    StallProbe probe;
    QStringList boxes, fields;  // screens whose input is a text box, a one-line field
    double worst = 0;
    QString worstName;
    for (const Tool tool : allTools()) {
        const QString name = QString::fromUtf8(rawValue(tool).data(), qsizetype(rawValue(tool).size()));
        if (!chosen(name, only, except)) continue;
        QTemporaryDir dir;
        vantrell::VantrellDefaults defaults(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        const OwnedAppModel model =
            makeAppModel(AppModelEnvironment{&defaults, std::filesystem::path(dir.filePath("support").toStdString())});
        ToolScreenContext context;
        context.states = model.get();
        std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(tool, context));
        screen->resize(1100, 720);
        screen->show();
        waitForFirstFrameParts(screen.get());
        settle();
        QWidget* target = pasteTarget(screen.get());
        if (!target) continue;
        if (!inputEditor(screen.get()))
            (isOneLine(target) ? fields : boxes)
                .append(name + QStringLiteral(" (") + QLatin1String(target->metaObject()->className()) +
                        QStringLiteral(" \"") + target->accessibleName() + QStringLiteral("\")"));
        std::printf("%-22s", name.toUtf8().constData());
        double typing = 0;
        for (const QString& text : texts) {
            QGuiApplication::clipboard()->setText(text);
            QWidget* view = pasteTarget(screen.get());
            view->setFocus();
            settle(100);
            probe.reset();
            press(view, Qt::Key_V, Qt::ControlModifier);
            settle();
            const double pasted = probe.longest();
            view = pasteTarget(screen.get());
            view->setFocus();
            if (echo) {
                press(view, Qt::Key_End, Qt::ControlModifier);
                settle(100);
                std::vector<double> echoes;
                probe.reset();
                for (int key = 0; key < 21; ++key) {
                    QElapsedTimer typed;
                    typed.start();
                    press(view, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
                    view->repaint();
                    echoes.push_back(double(typed.nsecsElapsed()) / 1e6);
                    QElapsedTimer gap;
                    gap.start();
                    while (gap.elapsed() < 120) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                }
                settle();
                typing = std::max(typing, probe.longest());
                std::printf(" %7.0f %7.1f", pasted, median(echoes));
                if (pasted > worst) worst = pasted, worstName = name;
                std::fflush(stdout);
                view = pasteTarget(screen.get());
                view->setFocus();
                press(view, Qt::Key_A, Qt::ControlModifier);
                press(view, Qt::Key_Delete, Qt::NoModifier);
                settle();
                continue;
            }
            probe.reset();
            press(view, Qt::Key_A, Qt::ControlModifier);
            press(view, Qt::Key_Delete, Qt::NoModifier);
            settle();
            const double cleared = probe.longest();
            std::printf(" %7.0f %7.0f", pasted, cleared);
            if (pasted > worst) worst = pasted, worstName = name;
            std::fflush(stdout);
        }
        QGuiApplication::clipboard()->clear();
        screen.reset();
        LiveComputePool::shared().waitForDone();
        waitForBackgroundReleases();
        settle(50);
        if (echo) std::printf(" %7.0f", typing);
        std::printf(" %9.0f\n", residentMB());
    }
    std::printf("longest paste stall: %.0f ms (%s)\n", worst, worstName.toUtf8().constData());
    // The rest paste into a code editor.
    if (!boxes.isEmpty()) std::printf("into a text box: %s\n", boxes.join(QStringLiteral(", ")).toUtf8().constData());
    if (!fields.isEmpty())
        std::printf("into a one-line field (as much as it takes): %s\n", fields.join(QStringLiteral(", ")).toUtf8().constData());
    return 0;
}
