// Another program's clipboard, with xclip as its owner outside the process:
// its text pasted into the input editor goes in exactly as it was copied, a
// leading byte order mark included, on every way in and under the types
// owners offer it as; and a clipboard offering a concealed marker is
// concealed from the moment it is offered, whatever text it lacks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTest>

#include <functional>
#include <memory>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "ShownEditor.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/X11Selection.h"

namespace tinkerdesk {
namespace {

constexpr int xclipWaitMs = 10'000;

// Another program takes the selection with the bytes, offered as `type`
// alone; true once this process sees it.
bool copyOutside(QClipboard::Mode mode, const QByteArray& bytes, const QString& type) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const QString selection = mode == QClipboard::Selection ? QStringLiteral("primary") : QStringLiteral("clipboard");
    process.start(QStringLiteral("xclip"),
                  {QStringLiteral("-selection"), selection, QStringLiteral("-t"), type, QStringLiteral("-i")});
    if (!process.waitForStarted(xclipWaitMs)) return false;
    process.write(bytes);
    process.closeWriteChannel();
    // xclip stays behind as the owner once its first process ends.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, xclipWaitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The first process ends before its owner has taken the selection, so
    // the earlier owner may still answer: wait for these bytes' text, as
    // Qt reads it (without one leading mark).
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString expected = QStringDecoder(QStringConverter::Utf8).decode(bytes);
    return QTest::qWaitFor(
        [&] {
            const QMimeData* data = clipboard->mimeData(mode);
            const bool owned = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
            const QString listed = type == QStringLiteral("UTF8_STRING") ? QStringLiteral("text/plain") : type;
            return !owned && data && data->hasText() && data->formats().contains(listed) &&
                   (type != QStringLiteral("UTF8_STRING") || data->text() == expected);
        },
        xclipWaitMs);
}

// Whether the clipboard's owner, asked by another program, offers the type
// with the value. Blocking: this process's event loop does not turn.
bool ownerOffers(const QString& type, const QByteArray& value) {
    const auto read = [](const QString& target) {
        QProcess process;
        process.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                QStringLiteral("-t"), target, QStringLiteral("-o")});
        if (!process.waitForFinished(xclipWaitMs) || process.exitCode() != 0) return QByteArray();
        return process.readAllStandardOutput();
    };
    return read(QStringLiteral("TARGETS")).split('\n').contains(type.toLatin1()) && read(type) == value;
}

using Editor = ShownEditor;

TEST(ClipboardReadsX11, AnotherProgramsTextIsPastedWithItsLeadingMarkOnEveryWayIn) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "xclip is missing (Debian package xclip), so no other program can own the clipboard";
    X11Selection::installClipboardReaders();
    const QByteArray texts[] = {
        QByteArrayLiteral("\xEF\xBB\xBF{\"a\": \"b\"}"),
        QByteArrayLiteral("\xEF\xBB\xBF\xEF\xBB\xBFtwo marks"),
        QByteArrayLiteral("inside \xEF\xBB\xBF only"),
        QByteArrayLiteral("\xEF\xBB\xBF"),
    };
    const struct {
        const char* name;
        QClipboard::Mode mode;
        std::function<void(Editor&)> paste;
    } ways[] = {
        {"Ctrl+V", QClipboard::Clipboard, [](Editor& e) { QTest::keyClick(e.view(), Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard,
         [](Editor& e) { QTest::keyClick(e.view(), Qt::Key_Insert, Qt::ShiftModifier); }},
        {"a middle click", QClipboard::Selection,
         [](Editor& e) {
             QTest::mouseClick(e.view()->viewport(), Qt::MiddleButton, Qt::NoModifier,
                               QPoint(EditorTextView::textInset + 2, EditorTextView::textInset + 2));
         }},
        {"the pane's Paste button", QClipboard::Clipboard,
         [](Editor& e) {
             pasteClipboard(e.editor->binding(), e.editor);
             // Another program's text is set once it has arrived.
             ASSERT_TRUE(QTest::qWaitFor([] { return !Pasteboard::isReading(); }, xclipWaitMs));
             e.editor->refresh();
         }},
    };
    // As xclip offers it: one type, the one most programs offer. (A program
    // offering "text/plain;charset=utf-8" beside it is read from those
    // bytes; Qt does not take that type alone for text.)
    for (const QString& type : {QStringLiteral("UTF8_STRING")}) {
        for (const auto& way : ways) {
            for (const QByteArray& bytes : texts) {
                SCOPED_TRACE(type.toStdString() + ", " + way.name + ": " + bytes.toHex().toStdString());
                ASSERT_TRUE(copyOutside(way.mode, bytes, type));
                Editor shown;
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
                shown.view()->setFocus();
                way.paste(shown);
                // Another program's text arrives from a worker.
                ASSERT_TRUE(QTest::qWaitFor([] { return !Pasteboard::isReading(); }, xclipWaitMs));
                EXPECT_EQ(shown.text.toUtf8().toHex(), bytes.toHex());
            }
        }
    }
}

TEST(ClipboardReadsX11, AConcealedMarkerWithoutTextIsConcealedAsSoonAsItIsOffered) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "xclip is missing (Debian package xclip), so no other program can own the clipboard";
    X11Selection::installClipboardReaders();
    const struct {
        QString type;
        QByteArray value;
        bool concealed;
    } cases[] = {
        {Pasteboard::passwordManagerHintType, QByteArrayLiteral("secret"), true},
        {Pasteboard::passwordManagerHintType, QByteArrayLiteral("secret\n"), true},
        {Pasteboard::concealedType, QByteArray(), true},
        {Pasteboard::passwordManagerHintType, QByteArrayLiteral("public"), false},
        {QStringLiteral("UTF8_STRING"), QByteArrayLiteral("plain words"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString() + " " + c.value.toStdString());
        // A text the process has seen, so that what Qt holds is that one.
        ASSERT_TRUE(copyOutside(QClipboard::Clipboard, QByteArrayLiteral("an earlier text"), QStringLiteral("UTF8_STRING")));
        // The marker's owner takes the clipboard; the event loop does not
        // turn, so Qt has not heard of the change.
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("xclip"),
                      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), c.type,
                       QStringLiteral("-i")});
        ASSERT_TRUE(process.waitForStarted(xclipWaitMs));
        process.write(c.value);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(xclipWaitMs));
        // xclip's owner takes the clipboard after its first process ends:
        // asked until it answers for the type, without turning the loop.
        const QDeadlineTimer deadline(xclipWaitMs);
        while (!ownerOffers(c.type, c.value)) ASSERT_FALSE(deadline.hasExpired());
        EXPECT_EQ(Pasteboard::clipboardConcealed(), c.concealed);
        // And once Qt has heard of it.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::clipboard()->text() != QStringLiteral("an earlier text"); }, xclipWaitMs));
        EXPECT_EQ(Pasteboard::clipboardConcealed(), c.concealed);
    }
}

}  // namespace
}  // namespace tinkerdesk
