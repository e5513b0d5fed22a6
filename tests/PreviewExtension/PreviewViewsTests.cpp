/*
 * Builds previews from bytes in memory and checks the widgets that show them: which parts the root
 * view creates for a result, what the header offers for a cut file, and how the window moves
 * between failures and previews and takes keys and drops. Bytes pass through built into a
 * LoadedPreview, which a root view or window then displays, so the /tmp paths given along with
 * them need not exist. The locator handed to these widgets decides whether the application counts
 * as present. ApplicationLocator itself is tested apart from them, on real files in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QKeySequence>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include <sys/stat.h>

#include "PreviewExtension/Views/ApplicationLocator.h"
#include "PreviewExtension/Views/CodeTextView.h"
#include "PreviewExtension/Views/PreviewViews.h"
#include "PreviewExtension/Views/PreviewText.h"
#include "PreviewExtension/Views/PreviewWindow.h"
#include "ScreenSnapshotSupport.h"

namespace tinkerdesk {
namespace {

// A negative fileSize means the bytes are the whole file. A larger one makes the builder treat
// them as the head of a bigger file, which gives a truncated preview without writing one. The
// fixed epoch time keeps results that depend on the clock the same on every run.
LoadedPreview built(std::string_view bytes, QuickLookFileKind kind, std::int64_t fileSize = -1) {
    const ByteView data = bytesOf(bytes);
    return LoadedPreview::of(QuickLookPreview::build(data, fileSize < 0 ? std::int64_t(data.size()) : fileSize, kind,
                                                     std::chrono::system_clock::time_point{}));
}

// The two answers a locator can give. Nothing is launched in these tests, so the path need not
// exist; only having a value or not matters to the button.
const PreviewHeader::Locator found = [] { return std::optional<QString>(QStringLiteral("/opt/Tinkerdesk")); };
const PreviewHeader::Locator missing = [] { return std::optional<QString>(); };

// A YAML file too large to parse: only its head is shown.
LoadedPreview cutYAML() {
    // Forty short lines come to 620 bytes, while the size passed on is 6,000,000. That mismatch is
    // what makes the preview a cut one.
    std::string yaml;
    for (int i = 0; i < 40; ++i) yaml += "key" + std::to_string(i) + ": value " + std::to_string(i) + "\n";
    return built(yaml, QuickLookFileKind::yaml, 6'000'000);
}

// The error strip goes with code, since JSON that fails to parse is still shown as text. The empty
// preview stands in for code when there is nothing to show, as with a certificate that can't be
// read.
TEST(QuickLookRootView, ShowsTheBodyTheResultHolds) {
    const struct {
        const char* name;
        LoadedPreview preview;
        bool strip;
        bool code;
        bool empty;
        bool truncated;
    } cases[] = {
        {"valid JSON", built(R"({"a": [1, 2]})", QuickLookFileKind::json), false, true, false, false},
        {"JSON that does not parse", built(R"({"a": [1, 2)", QuickLookFileKind::json), true, true, false, false},
        {"a cut YAML", cutYAML(), false, true, false, true},
        {"a certificate that is not one", built("garbage", QuickLookFileKind::certificate), false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickLookRootView root(c.preview, QStringLiteral("/tmp/x"), found);
        EXPECT_EQ(root.errorStrip() != nullptr, c.strip);
        EXPECT_EQ(root.codeView() != nullptr, c.code);
        EXPECT_EQ(root.emptyPreview() != nullptr, c.empty);
        // The note and the open button come as a pair: both exist for a cut file, and neither for
        // a whole one, even one with an error.
        EXPECT_EQ(root.header()->truncatedNote() != nullptr, c.truncated);
        EXPECT_EQ(root.header()->openButton() != nullptr, c.truncated);
        const QString chip = QString::fromStdString(c.preview.result.chip);
        // The tooltip keeps the chip as built, dots included, while the accessible name is the
        // version with commas.
        EXPECT_EQ(root.header()->chip()->toolTip(), chip);
        EXPECT_EQ(root.header()->chip()->accessibleName(), PreviewText::chipAccessibilityLabel(chip));
    }
}

TEST(QuickLookRootView, ErrorStripAndCodeShowTheBuildersTexts) {
    const std::string_view bytes = R"({"a": [1, 2)";
    const LoadedPreview preview = built(bytes, QuickLookFileKind::json);
    // The loaded preview keeps the error but gives its text up to the view.
    const QuickLookCode code = std::get<QuickLookCode>(
        QuickLookPreview::build(bytesOf(bytes), std::int64_t(bytes.size()), QuickLookFileKind::json, {}).body);
    // Only the error is compared here, because the text expected from the view has to come from
    // the second, separate build.
    EXPECT_EQ(std::get<QuickLookCode>(preview.result.body).error, code.error);
    ASSERT_TRUE(code.error);
    QuickLookRootView root(preview, QStringLiteral("/tmp/x.json"), found);
    root.resize(760, 560);
    root.show();
    const QString message = QString::fromStdString(*code.error);
    // The full message is read from the tooltip, so the check does not depend on how much of it
    // the label has room for.
    EXPECT_EQ(root.errorStrip()->messageLabel()->toolTip(), message);
    EXPECT_EQ(root.errorStrip()->accessibleName(), QStringLiteral("Not valid: ") + message);
    EXPECT_EQ(root.codeView()->textView()->text(), QString::fromStdString(code.text));
    EXPECT_EQ(root.codeView()->textView()->accessibleName(), QStringLiteral("JSON contents"));
    EXPECT_FALSE(root.codeView()->textView()->tokens().empty());
}

TEST(QuickLookRootView, FailureShowsTheBuildersText) {
    const LoadedPreview preview = built("not a token", QuickLookFileKind::jwt);
    // std::get throws if the body holds anything but a Failure, so a token wrongly accepted fails
    // the test here, before any widget is made.
    const auto& failure = std::get<QuickLookPreviewResult::Failure>(preview.result.body);
    QuickLookRootView root(preview, QStringLiteral("/tmp/x.jwt"), found);
    EXPECT_EQ(root.emptyPreview()->messageLabel()->text(), QString::fromStdString(failure.text));
}

TEST(PreviewHeader, OpenButtonIsEnabledOnlyWhenTheApplicationIsFound) {
    const LoadedPreview preview = cutYAML();
    // A missing application disables the button but does not remove it, and its text and tooltip
    // stay the same in both rounds.
    for (const bool present : {true, false}) {
        PreviewHeader header(preview.result, QStringLiteral("/tmp/big.yaml"), present ? found : missing);
        ASSERT_TRUE(header.openButton());
        EXPECT_EQ(header.openButton()->isEnabled(), present);
        EXPECT_EQ(header.openButton()->text(), QStringLiteral("Open in Tinkerdesk"));
        EXPECT_EQ(header.openButton()->toolTip(), QStringLiteral("Open the whole file in Tinkerdesk"));
        EXPECT_EQ(header.truncatedNote()->text(), QStringLiteral("Truncated preview"));
        EXPECT_EQ(header.height(), PreviewHeader::barHeight);
    }
}

// --- Finding the application

void writeFile(const QString& path, const QByteArray& content, bool executable) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    file.close();
    if (executable) file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ApplicationLocator, PrefersTheProgramBesideThenTheDesktopEntry) {
    QTemporaryDir temporary;
    const QDir root(temporary.path());
    // The folders must exist first, since opening a QFile for writing creates the file but not its
    // parents.
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("empty")) &&
                root.mkpath(QStringLiteral("apps")) && root.mkpath(QStringLiteral("badapps")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString program = root.filePath(QStringLiteral("bin/Tinkerdesk"));
    writeFile(program, "#!/bin/sh\n", true);
    const QString other = root.filePath(QStringLiteral("other-tinkerdesk"));
    writeFile(other, "#!/bin/sh\n", true);
    writeFile(root.filePath(QStringLiteral("bin/NotExecutable")), "", false);
    writeFile(root.filePath(QStringLiteral("apps/app.vantrell.tinkerdesk.desktop")),
              "[Desktop Entry]\nType=Application\nName=Tinkerdesk\n[Desktop Action New]\nExec=/nowhere\n", false);
    // The main group's Exec counts, wherever the group is in the file.
    writeFile(root.filePath(QStringLiteral("apps/app.vantrell.tinkerdesk.desktop")),
              "[Desktop Action New]\nExec=/nowhere\n[Desktop Entry]\nType=Application\nExec=\"" + other.toUtf8() +
                  "\" %F\n",
              false);
    // This entry is readable but names a program that does not exist, which sets it apart from a
    // folder with no entry at all.
    writeFile(root.filePath(QStringLiteral("badapps/app.vantrell.tinkerdesk.desktop")),
              "[Desktop Entry]\nExec=/nowhere/Tinkerdesk %F\n", false);
    const QString apps = root.filePath(QStringLiteral("apps"));
    const QString badApps = root.filePath(QStringLiteral("badapps"));
    const QString empty = root.filePath(QStringLiteral("empty"));

    // Folders are tried in order up to the first that has an entry, and that entry's answer is
    // final. With {badApps, apps} the result is nothing, although apps alone would give the other
    // program; with {empty, apps} the search goes on to apps. A program beside the previewer wins
    // over both.
    const struct {
        const char* name;
        QString beside;
        QStringList folders;
        std::optional<QString> expected;
    } cases[] = {
        {"beside the previewer", bin, {apps}, program},
        {"the desktop entry's program", empty, {apps}, other},
        {"the first entry decides", empty, {badApps, apps}, std::nullopt},
        {"a folder without an entry is passed over", empty, {empty, apps}, other},
        {"nowhere", empty, {empty}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationLocator::applicationURL(c.beside, c.folders), c.expected) << c.name;
}

TEST(ApplicationLocator, ReadsTheProgramOfAnExecValue) {
    // A bare name is looked up on the PATH, so the expected path is asked of Qt, as sh lives in
    // different folders on different systems. The field code %F is not part of the program.
    EXPECT_EQ(ApplicationLocator::programOfExec(QStringLiteral("sh %F")), QStandardPaths::findExecutable(QStringLiteral("sh")));
    EXPECT_EQ(ApplicationLocator::programOfExec(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(ApplicationLocator::programOfExec(QStringLiteral("no-such-program-anywhere %U")), std::nullopt);
    // Quotes are stripped, but an absolute path must still lead to a program.
    EXPECT_EQ(ApplicationLocator::programOfExec(QStringLiteral("\"/no/such\" %U")), std::nullopt);
}

// --- The window

TEST(PreviewWindow, AFailedRequestNeverReplacesAPreview) {
    PreviewWindow window(found);
    EXPECT_EQ(window.size(), PreviewWindow::defaultSize);
    // With no preview shown yet, a failure fills the window, and the title is the file's name
    // without its folder.
    window.showFailure(QStringLiteral("/tmp/notes.txt"), QStringLiteral("Tinkerdesk can't preview this kind of file."));
    ASSERT_TRUE(window.failureView());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("notes.txt"));
    EXPECT_EQ(window.failureView()->nameLabel()->text(), QStringLiteral("notes.txt"));
    EXPECT_EQ(window.failureView()->sentenceLabel()->text(), QStringLiteral("Tinkerdesk can't preview this kind of file."));

    window.showPreview(built("[1]", QuickLookFileKind::json), QStringLiteral("/tmp/one.json"));
    QuickLookRootView* first = window.rootView();
    ASSERT_TRUE(first);
    // The first preview takes the failure's place, so the two views are never held together.
    EXPECT_FALSE(window.failureView());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("one.json"));

    window.showFailure(QStringLiteral("/tmp/gone.json"), QStringLiteral("No such file or directory"));
    // The same pointer shows that the view was kept, not rebuilt, and the title still names the
    // file on screen, not the one that failed.
    EXPECT_EQ(window.rootView(), first);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("one.json"));

    // A request that succeeds does replace the preview, view and title together.
    window.showPreview(built("a: 1", QuickLookFileKind::yaml), QStringLiteral("/tmp/two.yaml"));
    EXPECT_NE(window.rootView(), first);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("two.yaml"));
}

TEST(PreviewWindow, EscapeControlWAndControlQCloseIt) {
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W),
                                       QKeyCombination(Qt::ControlModifier, Qt::Key_Q)}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        // Each key gets a window of its own, because the one before it has been closed.
        PreviewWindow window(found);
        window.showPreview(built("[1]", QuickLookFileKind::json), QStringLiteral("/tmp/one.json"));
        window.show();
        // Qt matches window shortcuts only in the active window, so it is activated before the key
        // is sent.
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isVisible());
        QTest::keyClick(&window, keys.key(), keys.keyboardModifiers());
        QTRY_VERIFY(!window.isVisible());
    }
}

TEST(PreviewWindow, ADropOfOneLocalFileIsANewRequest) {
    const struct {
        const char* name;
        QList<QUrl> urls;
        std::optional<QString> file;
    } cases[] = {
        {"one local file", {QUrl::fromLocalFile(QStringLiteral("/tmp/two.yaml"))}, QStringLiteral("/tmp/two.yaml")},
        {"two files",
         {QUrl::fromLocalFile(QStringLiteral("/tmp/a.json")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.json"))},
         std::nullopt},
        {"a web address", {QUrl(QStringLiteral("https://example.com/a.json"))}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        // Two files give nothing, not the first of them, and a web address is refused even though
        // its path ends in .json.
        EXPECT_EQ(PreviewWindow::droppedFile(&data), c.file) << c.name;
    }
    // Null data counts as a drop without a file.
    EXPECT_EQ(PreviewWindow::droppedFile(nullptr), std::nullopt);
    EXPECT_TRUE(PreviewWindow(found).acceptDrops());
}

// --- Snapshots

TEST(PreviewSnapshots, LightAndDark) {
    const QString folder = testing::snapshotFolder();
    {
        // The JSON breaks off inside the array on its second line, so the picture includes the
        // error strip above the code.
        QuickLookRootView root(built("{\"name\": \"Ada\",\n \"tags\": [1, 2,", QuickLookFileKind::json),
                               QStringLiteral("/tmp/broken.json"), found);
        testing::renderBothChecked(&root, PreviewWindow::defaultSize, QStringLiteral("preview-json-error"), folder);
    }
    {
        QuickLookRootView root(cutYAML(), QStringLiteral("/tmp/big.yaml"), found);
        testing::renderBothChecked(&root, PreviewWindow::defaultSize, QStringLiteral("preview-yaml-cut"), folder);
    }
    {
        // The failure view is rendered by itself at the window's default size, so no window or
        // earlier preview is needed to reach this state.
        PreviewFailureView failure(QStringLiteral("notes.txt"), QStringLiteral("Tinkerdesk can't preview this kind of file."));
        testing::renderBothChecked(&failure, PreviewWindow::defaultSize, QStringLiteral("preview-failure"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
