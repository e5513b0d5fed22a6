// Detect-and-replace on a real X server, with the clipboard read from
// outside the process by xclip: the converted text is really there for other
// programs, marked concealed exactly when it should be, and a restore hands
// the old text back to them.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <optional>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"

namespace tinkerdesk {
namespace {

constexpr int xclipWaitMs = 10'000;

// Runs xclip on the clipboard selection while the event loop turns, since
// this process is the one that answers when it owns the clipboard. Nothing
// when xclip did not finish or failed.
std::optional<QByteArray> xclip(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    const bool writes = arguments.contains(QStringLiteral("-i"));
    // Writing, xclip stays behind as the owner: its output goes nowhere, so
    // nothing waits on it.
    if (writes) process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
    if (!process.waitForStarted(xclipWaitMs)) return std::nullopt;
    if (writes) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, xclipWaitMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput();
}

class InstantReplaceX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is missing (Debian package xclip), so the clipboard cannot be read from outside";
        Pasteboard::forgetConcealedTexts();
        if (controller().previousClipboard()) finish([] { controller().restorePrevious(); });
    }
    void TearDown() override { Pasteboard::forgetConcealedTexts(); }

    static InstantReplaceController& controller() { return InstantReplaceController::shared(); }

    // Another program copies the text; waits until this process sees it.
    static void copyOutside(const QByteArray& text) {
        ASSERT_TRUE(xclip({QStringLiteral("-i")}, text));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(text); }, xclipWaitMs));
    }
    template <typename F>
    static void finish(F&& operation) {
        QSignalSpy ended(&controller(), &InstantReplaceController::finished);
        operation();
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait(xclipWaitMs));
        }
    }
    static QList<QByteArray> targets() {
        const std::optional<QByteArray> listed = xclip({QStringLiteral("-t"), QStringLiteral("TARGETS"), QStringLiteral("-o")});
        return listed ? listed->trimmed().split('\n') : QList<QByteArray>{};
    }
    static QByteArray expectedOutput(const QByteArray& text) {
        const std::optional<InstantResult> result =
            InstantTransform::run(text.toStdString(), std::chrono::system_clock::now(), TimeZone::current());
        return result ? QByteArray::fromStdString(result->output) : QByteArray();
    }
};

TEST_F(InstantReplaceX11Test, OtherProgramsPasteTheConvertedTextAndThenTheRestoredOne) {
    const QByteArray text = "{\"b\":1,\"a\":[true,null]}";
    const QByteArray expected = expectedOutput(text);
    ASSERT_FALSE(expected.isEmpty());
    copyOutside(text);
    finish([] { controller().run(); });

    EXPECT_EQ(xclip({QStringLiteral("-o")}), expected);
    const QList<QByteArray> offered = targets();
    EXPECT_TRUE(offered.contains("UTF8_STRING") || offered.contains("text/plain;charset=utf-8")) << offered.join(' ').toStdString();
    EXPECT_FALSE(offered.contains(Pasteboard::concealedType.toUtf8())) << offered.join(' ').toStdString();

    finish([] { controller().restorePrevious(); });
    EXPECT_EQ(xclip({QStringLiteral("-o")}), text);
}

TEST_F(InstantReplaceX11Test, ACredentialIsReplacedWithTheConcealedMarkers) {
    // A private key in JSON: formatted, and still a secret.
    const QByteArray text = "{\"kty\":\"oct\",\"k\":\"GawgguFyGrWKav7AX4VKUg\"}";
    const QByteArray expected = expectedOutput(text);
    ASSERT_FALSE(expected.isEmpty());
    copyOutside(text);
    finish([] { controller().run(); });

    EXPECT_EQ(xclip({QStringLiteral("-o")}), expected);
    const QList<QByteArray> offered = targets();
    EXPECT_TRUE(offered.contains(Pasteboard::concealedType.toUtf8())) << offered.join(' ').toStdString();
    EXPECT_TRUE(offered.contains(Pasteboard::passwordManagerHintType.toUtf8())) << offered.join(' ').toStdString();
    EXPECT_EQ(xclip({QStringLiteral("-t"), Pasteboard::passwordManagerHintType, QStringLiteral("-o")}), "secret");
}

}  // namespace
}  // namespace tinkerdesk
