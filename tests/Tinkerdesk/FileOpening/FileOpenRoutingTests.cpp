// Which tool opened files go to: by name, by kind for bytes that are not
// text, a pair of texts to the diff, and what opens when nothing is known.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "../../EventLoopWaits.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "TinkerdeskKit/Files/FileRouting.h"

namespace tinkerdesk {
namespace {

using testing::TestPanels;
using testing::writeFile;

// An upper bound, not a delay: waiting stops as soon as the condition holds, so only a failing
// check takes the full time.
constexpr int waitMs = 5000;

// Lets an open that is under way finish: the model shows its tool once
// more when the text has been put in.
void settle() { finishBackgroundWork(); }

// Each test gets a fresh folder and fresh panels, but the settings and the app model are shared by
// the whole process. The panels record the questions and alerts raised and answer questions with
// `choice`.
class EditorFileRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // Recent files and the selected tool outlive a test, so both are put back here; later
        // checks count on an empty list and on no selection.
        EditorSettings::resetSharedForTesting();
        EditorSettings::shared().clearRecentFiles();
        navigatorOf(sharedAppModel()).navigateHome();
    }

    QString file(const QString& name, const QByteArray& bytes) { return writeFile(QDir(dir.path()), name, bytes); }
    static QUrl url(const QString& path) { return QUrl::fromLocalFile(path); }
    static QList<QUrl> recent() { return EditorSettings::shared().recentFiles(); }
    // Empty on the home grid, which is why tests compare with std::nullopt to show that no tool
    // was opened.
    static std::optional<Tool> selection() { return sessionOf(sharedAppModel()).selection(); }
    // Keeps the event loop running while it waits, which the opens need in order to finish. It
    // returns false on timeout, so its result has to be checked.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, waitMs); }

    // Removed together with its files when the test ends, though the shared recent list may still
    // name them until the next SetUp().
    QTemporaryDir dir;
    TestPanels panels;
};

TEST_F(EditorFileRouting, TextGoesToTheToolOfItsName) {
    // ".env" has no extension, yet names its tool.
    const std::optional<Tool> envTool = FileRouting::toolForFileName(".env");
    ASSERT_TRUE(envTool);
    const QString path = file(QStringLiteral(".env"), "KEY=value\n");
    EditorFileCommands::openFiles({url(path)});
    ASSERT_TRUE(waitFor([&] { return selection() == envTool; }));
    // Waits separately from the selection, because the tool can be showing before the text has
    // been put in.
    EXPECT_TRUE(waitFor([&] { return ToolInputRegistry::read(sharedAppModel(), *envTool) == QStringLiteral("KEY=value\n"); }));
    EXPECT_EQ(recent(), QList<QUrl>{url(path)});
}

TEST_F(EditorFileRouting, UnknownTextWithNothingDetectedOpensInTheCurrentTextToolElseTheInspector) {
    const QString path = file(QStringLiteral("notes.unknownext"), "just words");
    // The current tool takes text: it receives the file.
    navigatorOf(sharedAppModel()).navigate(Tool::reverseText);
    EditorFileCommands::openFiles({url(path)});
    EXPECT_TRUE(waitFor([&] { return ToolInputRegistry::read(sharedAppModel(), Tool::reverseText) == QStringLiteral("just words"); }));
    EXPECT_EQ(selection(), Tool::reverseText);
    // On the home grid: the string inspector.
    settle();
    // Has to come after settle(): the first open shows its tool again when it finishes, which
    // could undo this step and make reverseText the current tool for the second open.
    navigatorOf(sharedAppModel()).navigateHome();
    EditorFileCommands::openFiles({url(path)});
    EXPECT_TRUE(waitFor([&] { return selection() == Tool::stringInspector; }));
}

TEST_F(EditorFileRouting, BytesThatAreNotTextGoToTheirToolOrAreOffered) {
    // gzip data opens the gzip tool at once.
    EditorFileCommands::openFiles({url(file(QStringLiteral("archive.gz"), QByteArray("\x1F\x8B\x08\x00\x01\x02", 6)))});
    EXPECT_TRUE(waitFor([&] { return selection() == Tool::gzip; }));
    // Recognised bytes go straight to their tool, so the user must not have been asked anything.
    EXPECT_TRUE(panels.questions.empty());
    // The bytes arrive encoded: the tool shows them decompressed.
    EXPECT_EQ(stateOf<GzipState>(sharedAppModel(), Tool::gzip).mode(), CodecMode::decode);
    // Unrecognised bytes: the hex tool is offered, and "Cancel" opens nothing.
    settle();
    navigatorOf(sharedAppModel()).navigateHome();
    // The length is given explicitly because the first byte is zero; built from the bare pointer,
    // the array would end there and the file would be empty.
    const QString blob = file(QStringLiteral("blob.bin"), QByteArray("\x00\x01\x02\x03\xFE", 5));
    EditorFileCommands::openFiles({url(blob)});
    // `choice` has not been set yet, so this question is answered with "Cancel".
    ASSERT_TRUE(waitFor([&] { return !panels.questions.empty(); }));
    EXPECT_EQ(panels.questions[0].text, QStringLiteral("\u201Cblob.bin\u201D isn't a text file"));
    // The list names only the action offered; "Cancel" is not part of it, so index 0 means opening
    // the hex tool.
    EXPECT_EQ(panels.questions[0].buttons,
              QStringList{QStringLiteral("Open in ") + QString::fromUtf8(title(Tool::hex).data())});
    EXPECT_FALSE(panels.questions[0].informativeText.isEmpty());
    EXPECT_EQ(selection(), std::nullopt);
    // Answers the next question with the first button, and the same file now opens.
    panels.choice = 0;
    EditorFileCommands::openFiles({url(blob)});
    EXPECT_TRUE(waitFor([&] { return selection() == Tool::hex; }));
    EXPECT_EQ(stateOf<HexState>(sharedAppModel(), Tool::hex).mode(), CodecMode::decode);
    // Covers all three opens above: neither the gzip data, the cancelled file nor the one shown in
    // hex counts as a recent file.
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(EditorFileRouting, UnknownTextGoesToTheToolItIsDetectedAs) {
    // The current tool accepts text and would receive an unrecognised file, so ending up in the
    // JSON tool shows that detection comes before it.
    navigatorOf(sharedAppModel()).navigate(Tool::reverseText);
    EditorFileCommands::openFiles({url(file(QStringLiteral("export.unknownext"), R"({"name": "tinkerdesk", "tags": [1, 2]})"))});
    EXPECT_TRUE(waitFor([&] { return selection() == Tool::json; }));
}

TEST_F(EditorFileRouting, WebFilesSetTheFormattersLanguageByTheirExtension) {
    const struct {
        const char* name;
        WebLanguage language;
    } cases[] = {{"site.css", WebLanguage::css}, {"app.mjs", WebLanguage::javascript}, {"page.html", WebLanguage::html}};
    // All three files hold the same "a{}", so only the extension can account for the language
    // chosen.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<Tool> tool = FileRouting::toolForFileName(row.name);
        ASSERT_EQ(tool, Tool::web);
        // Lets the previous row's open finish first, so it cannot bring its tool back after the
        // step home.
        settle();
        // Without going home the web tool would still be selected from the row before, and the
        // wait below would succeed before this file was handled.
        navigatorOf(sharedAppModel()).navigateHome();
        EditorFileCommands::openFiles({url(file(QString::fromUtf8(row.name), "a{}"))});
        ASSERT_TRUE(waitFor([&] { return selection() == Tool::web; }));
        EXPECT_EQ(stateOf<WebState>(sharedAppModel(), Tool::web).language(), row.language);
    }
}

TEST_F(EditorFileRouting, TwoTextsOpenTheDiffWithTheSecondOnTopOfRecentFiles) {
    const QString left = file(QStringLiteral("left.txt"), "one");
    const QString right = file(QStringLiteral("right.txt"), "two");
    EditorFileCommands::openFiles({url(left), url(right)});
    ASSERT_TRUE(waitFor([&] { return selection() == Tool::diff; }));
    // Newest first: the left file is noted before the right one, so the right one ends up on top.
    EXPECT_EQ(recent(), (QList<QUrl>{url(right), url(left)}));
    const DiffState& diff = stateOf<DiffState>(sharedAppModel(), Tool::diff);
    EXPECT_EQ(diff.left(), QStringLiteral("one"));
    EXPECT_EQ(diff.right(), QStringLiteral("two"));
    // The label is the bare file name, without its folder.
    EXPECT_EQ(diff.leftLabel(), QStringLiteral("left.txt"));
}

TEST_F(EditorFileRouting, SVGFilesAreTextsSoTwoOfThemGoToTheDiff) {
    // An SVG is a picture written as text, so a pair of them is compared, unlike the two PNG files
    // further down.
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    EditorFileCommands::openFiles({url(file(QStringLiteral("a.svg"), svg)), url(file(QStringLiteral("b.svg"), svg))});
    EXPECT_TRUE(waitFor([&] { return selection() == Tool::diff; }));
}

TEST_F(EditorFileRouting, OnlyTheFirstFileOpensForATextAndAnImageOrThreeTexts) {
    // Eight signature bytes, four length bytes and the four letters IHDR make 16. The count is
    // needed because the zero bytes would otherwise cut the array short.
    const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    const QString first = file(QStringLiteral("first.txt"), "first");
    EditorFileCommands::openFiles({url(first), url(file(QStringLiteral("picture.png"), png))});
    ASSERT_TRUE(waitFor([&] { return recent().size() == 1; }));
    // One recent file may be just a moment on the way to two, so any further open gets its chance
    // to finish before the list is compared.
    settle();
    EXPECT_EQ(recent(), QList<QUrl>{url(first)});
    EXPECT_NE(selection(), Tool::diff);

    // With the first open's entry still there, the wait for a size of 1 would succeed at once and
    // prove nothing about the three files.
    EditorSettings::shared().clearRecentFiles();
    EditorFileCommands::openFiles(
        {url(first), url(file(QStringLiteral("second.txt"), "2")), url(file(QStringLiteral("third.txt"), "3"))});
    ASSERT_TRUE(waitFor([&] { return recent().size() == 1; }));
    settle();
    EXPECT_EQ(recent(), QList<QUrl>{url(first)});
    EXPECT_NE(selection(), Tool::diff);
}

TEST_F(EditorFileRouting, TwoImagesGoToTheImageBatchNotTheDiffAndAreNeverRead) {
    const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    EditorFileCommands::openFiles(
        {url(file(QStringLiteral("a.png"), png)), url(file(QStringLiteral("b.png"), png))});
    // All checks here are about things that must not happen, so there is no condition to wait for;
    // the background work is drained instead.
    settle();
    EXPECT_NE(selection(), Tool::diff);
    EXPECT_TRUE(panels.alerts.empty());
    EXPECT_TRUE(panels.questions.empty());
}

TEST_F(EditorFileRouting, AProblemWithEitherFileOfAPairOpensNeither) {
    const QString good = file(QStringLiteral("good.txt"), "good");
    // Only the path is built and no file is written, so the second of the pair cannot be read.
    EditorFileCommands::openFiles({url(good), url(QDir(dir.path()).filePath(QStringLiteral("missing.txt")))});
    ASSERT_TRUE(waitFor([&] { return !panels.alerts.empty(); }));
    // The alert may come while the good file is still under way; settling shows that it does not
    // open late on its own.
    settle();
    EXPECT_EQ(selection(), std::nullopt);
    EXPECT_TRUE(recent().isEmpty());
}

TEST_F(EditorFileRouting, AddressesThatAreNotFilesAreIgnored) {
    EditorFileCommands::openFiles({QUrl(QStringLiteral("https://example.com/a.json"))});
    // Gives a wrongly started open time to show itself before the selection and alerts are
    // checked.
    settle();
    EXPECT_EQ(selection(), std::nullopt);
    EXPECT_TRUE(panels.alerts.empty());
}

TEST_F(EditorFileRouting, RecentFileThatVanishedIsForgottenAndReported) {
    const QString path = file(QStringLiteral("kept.txt"), "kept");
    // Never written to disk, so it stands for a file deleted after it was noted.
    const QString gone = QDir(dir.path()).filePath(QStringLiteral("gone.txt"));
    EditorSettings::shared().noteRecentFile(url(path));
    EditorSettings::shared().noteRecentFile(url(gone));
    EditorFileCommands::openRecent(gone);
    // Checked with no wait: the missing file is dropped and the alert raised before openRecent()
    // returns. The file that still exists keeps its place.
    EXPECT_EQ(recent(), QList<QUrl>{url(path)});
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].text, QStringLiteral("\u201Cgone.txt\u201D can't be found"));
    EXPECT_EQ(panels.alerts[0].informativeText, QStringLiteral("It may have been moved or deleted."));
}

}  // namespace
}  // namespace tinkerdesk
