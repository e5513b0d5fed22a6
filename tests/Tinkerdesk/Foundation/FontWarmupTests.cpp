#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "Tinkerdesk/Foundation/FontWarmup.h"

namespace tinkerdesk {
namespace {

// How many threads of this process bear the warm-up's name.
int warmupThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == FontWarmup::threadName) ++count;
    }
    return count;
}

// Every way main can leave the warm-up: the thread is joined each time, so
// a start that ends early (handing over to a running instance) neither hangs
// on a thread still waiting to be told nor leaves one behind the
// application object. The thread waits to be told, so it is there until the
// end; the kernel lists a joined thread a moment longer, which is waited out.
TEST(FontWarmup, EveryEndOfTheStartJoinsTheThread) {
    ASSERT_EQ(warmupThreads(), 0);
    const struct {
        const char* name;
        std::function<void(std::optional<FontWarmup>&)> end;
    } ends[] = {
        {"told to list the fonts, then finished", [](std::optional<FontWarmup>& warmup) {
             warmup->toolkitReady(true);
             warmup->finish();
         }},
        {"told to list nothing, then finished", [](std::optional<FontWarmup>& warmup) {
             warmup->toolkitReady(false);
             warmup->finish();
         }},
        {"finished untold", [](std::optional<FontWarmup>& warmup) { warmup->finish(); }},
        // Finishing twice (main's own call, then the destructor) is harmless.
        {"finished, then destroyed", [](std::optional<FontWarmup>& warmup) {
             warmup->finish();
             warmup.reset();
         }},
        {"left to the destructor", [](std::optional<FontWarmup>& warmup) { warmup.reset(); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        std::optional<FontWarmup> warmup;
        warmup.emplace();
        ASSERT_TRUE(QTest::qWaitFor([] { return warmupThreads() == 1; }, 5000)) << "the thread never ran";
        end.end(warmup);
        EXPECT_TRUE(QTest::qWaitFor([] { return warmupThreads() == 0; }, 5000)) << "the thread is still there";
    }
}

const char* const childVariable = "TINKERDESK_FONT_WARMUP_CHILD";

// The families a fresh test process lists on its GUI thread, after a
// warm-up that listed them on its thread or without one.
QString familiesOfAChild(bool warmedUp) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), warmedUp ? QStringLiteral("warm") : QStringLiteral("cold"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FontWarmupChild.*")});
    if (!child.waitForFinished(60'000)) return QStringLiteral("(the child did not end)");
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype start = output.indexOf(QStringLiteral("families:"));
    if (start < 0) return QStringLiteral("(no families line) ") + output;
    return output.mid(start, output.indexOf(QLatin1Char('\n'), start) - start);
}

// The fonts listed on the thread serve the GUI thread as ever: it gets the
// families a process without the warm-up gets.
TEST(FontWarmup, TheFontsListedOnTheThreadServeTheGUIThreadAsEver) {
    const QString warm = familiesOfAChild(true);
    ASSERT_TRUE(warm.startsWith(QStringLiteral("families:"))) << warm.toStdString();
    EXPECT_EQ(warm, familiesOfAChild(false));
}

// Runs only as the child above.
TEST(FontWarmupChild, PrintsTheFamiliesTheGUIThreadGets) {
    const char* mode = std::getenv(childVariable);
    if (!mode) GTEST_SKIP() << "runs as a child of the warm-up test";
    if (QByteArray(mode) == "warm") {
        FontWarmup warmup;
        warmup.toolkitReady(true);
        warmup.finish();
    }
    std::printf("families:%s\n", QFontDatabase::families().join(QChar(0x1F)).toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace
}  // namespace tinkerdesk
