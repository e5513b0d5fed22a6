#include "../ScreenSnapshotSupport.h"
#include "../SmallestWindow.h"
#include "Tinkerdesk/CSVPack/CSVSplitExport.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Mode = CSVSplitToolState::Mode;

using testing::EnglishLocale;

// Odd ids get East and even ids West, so a row's region follows from its number: numbered(3) holds
// 1,East then 2,West then 3,East. Splitting by region therefore gives two files for any count from
// 2 up.
std::string numbered(int rows) {
    std::string text = "id,region\n";
    for (int k = 1; k <= rows; ++k) text += std::to_string(k) + (k % 2 ? ",East\n" : ",West\n");
    return text;
}

// Both value() calls are unchecked, so pass only text that parses and a mode the split accepts.
// Tests of failures call CSVSplitToolState::compute() instead, which hands the error back.
CSVSplitResult splitOf(const std::string& text, CSVSplitMode mode, const char* base = "part") {
    auto table = CSVPackParser::parse(text, {});
    return CSVSplitTool::run(table.value(), mode, base, CancellationToken()).value();
}

TEST(CSVSplitText, LabelsAndSummaries) {
    EnglishLocale english;
    EXPECT_EQ(CSVSplitText::modeTitle(Mode::rows), "Every N Rows");
    EXPECT_EQ(CSVSplitText::modeTitle(Mode::column), "By Column");
    EXPECT_EQ(CSVSplitText::fileNamesHelp("orders"), "File names: orders-001.csv, orders-002.csv…");

    // 11,500 rows at 1,000 each fill 11 files, and the remaining 500 rows make the twelfth.
    const auto parsed = CSVPackParser::parse(numbered(11500), {}).value();
    const CSVSplitResult twelve = splitOf(numbered(11500), CSVSplitMode::everyRows(1000));
    EXPECT_EQ(CSVSplitText::statusOk(twelve, parsed), "12 files from 11,500 rows");
    // Fewer rows than the limit still make one file, which also covers the singular wording.
    const CSVSplitResult one = splitOf(numbered(40), CSVSplitMode::everyRows(1000));
    EXPECT_EQ(CSVSplitText::statusOk(one, CSVPackParser::parse(numbered(40), {}).value()), "1 file from 40 rows");
    // A result without parts has no success text, even though the parsed table does have rows.
    EXPECT_FALSE(CSVSplitText::statusOk(CSVSplitResult::empty(), parsed));

    // With no part selected the title and the stem fall back to fixed words; with one, the stem is
    // its file name without the extension.
    EXPECT_EQ(CSVSplitText::previewTitle(nullptr), "Part");
    EXPECT_EQ(CSVSplitText::previewStem(nullptr), "part");
    EXPECT_EQ(CSVSplitText::previewTitle(&one.parts[0]), "part-001.csv");
    EXPECT_EQ(CSVSplitText::previewStem(&one.parts[0]), "part-001");

    struct Rows {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Group separators and outer spaces are accepted. 0 and -5 come through as numbers because the
    // range is checked by the split, which has its own message for it; nullopt is kept for text
    // that is no number at all.
    const Rows rows[] = {{"1,000", 1000}, {"250", 250}, {" 0 ", 0}, {"-5", -5}, {"ten", std::nullopt}, {"", std::nullopt}};
    for (const Rows& r : rows) EXPECT_EQ(CSVSplitText::rowsValue(r.text), r.value) << r.text;
    EXPECT_EQ(CSVSplitText::rowsText(2500), "2,500");
}

// Feeds a state the way typing does: each text gets a higher input revision, and followParse()
// runs only once the document has taken the new parse, since it works from that parse's header.
struct SplitState {
    CSVSplitToolState state;
    quint64 revision = 0;
    void parse(const std::string& text) {
        // The parse finishes later, so its arrival is seen by the document's revision passing the
        // value noted here. On a timeout the assertion leaves only this helper, and followParse()
        // is skipped.
        const auto before = state.doc().revision();
        state.doc().parse(QString::fromStdString(text), ++revision);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.doc().revision() > before; }, 5000));
        state.followParse();
    }
};

TEST(CSVSplitToolState, TheColumnFollowsTheHeaderAndSurvivesAParseError) {
    SplitState f;
    f.parse("id,region,units\n1,East,5\n2,West,6\n3,East,7\n");
    EXPECT_EQ(f.state.column(), 1);  // the suggestion
    // Choose units by hand. The next text has the same header, so index 2 has to stay.
    f.state.setColumn(2);
    f.parse("id,region,units\n1,East,5\n");
    EXPECT_EQ(f.state.column(), 2);
    // The choice is held by name, not by index: units moves from 2 to 0 and the column moves with
    // it.
    f.parse("units,id,region\n5,1,East\n");
    EXPECT_EQ(f.state.column(), 0);
    // The quote is never closed, so this text does not parse. Column and last header stay as they
    // were, otherwise a half-typed quote would lose the user's choice.
    f.parse("units,id,region\n5,\"1,East\n");
    ASSERT_TRUE(f.state.doc().parsed().error);
    EXPECT_EQ(f.state.column(), 0);
    EXPECT_EQ(f.state.lastHeader(), (std::vector<std::string>{"units", "id", "region"}));
    // Renamed: back to the suggestion.
    f.parse("count,id,region\n5,1,East\n6,2,West\n");
    // No column is called units any more, so there is nothing left to follow.
    EXPECT_EQ(f.state.column(), 2);
}

TEST(CSVSplitToolState, RunsAndKeepsTheSelectionWhileItsFileExists) {
    const CancellationToken token;
    const auto table = std::make_shared<const CSVPackTable>(CSVPackParser::parse(numbered(2500), {}).value());
    CSVSplitToolState state;
    auto computed = CSVSplitToolState::compute(table, CSVSplitMode::everyRows(1000), "part", token);
    ASSERT_TRUE(computed.result);
    // 2,500 rows at 1,000 each give parts of 1,000, 1,000 and 500 rows.
    ASSERT_EQ(computed.result->parts.size(), 3u);
    EXPECT_EQ(computed.result->parts[2].fileName, "part-003.csv");
    state.apply(computed);
    EXPECT_EQ(state.selectedPart(), "part-001.csv");
    state.setSelectedPart("part-002.csv");
    EXPECT_EQ(state.currentPart()->fileName, "part-002.csv");

    // Five files now instead of three, but part-002.csv is still among them, so the selection
    // stays on that name although its rows differ.
    state.apply(CSVSplitToolState::compute(table, CSVSplitMode::everyRows(500), "part", token));
    EXPECT_EQ(state.selectedPart(), "part-002.csv");
    // A new base name renames every file. The selected name is gone and the selection falls back
    // to the first part.
    state.apply(CSVSplitToolState::compute(table, CSVSplitMode::everyRows(500), "orders", token));
    EXPECT_EQ(state.selectedPart(), "orders-001.csv");
    // The revision counts applied results, and three have been applied so far.
    EXPECT_EQ(state.resultRevision(), 3u);

    struct Failure {
        CSVSplitMode mode;
        const char* message;
    };
    // Applying a failed run must also clear what the last good run left behind; otherwise the old
    // parts could still be selected and exported under the new settings.
    const Failure failures[] = {{CSVSplitMode::everyRows(0), "Rows per file must be at least 1"},
                                {CSVSplitMode::byColumn(-1), "Choose a column to split by"}};
    for (const Failure& failure : failures) {
        computed = CSVSplitToolState::compute(table, failure.mode, "part", token);
        EXPECT_FALSE(computed.result);
        EXPECT_EQ(computed.error, failure.message);
        state.apply(computed);
        EXPECT_TRUE(state.result().parts.empty());
        EXPECT_FALSE(state.selectedPart());
        EXPECT_EQ(state.currentPart(), nullptr);
    }
    // The same 0 rows that failed above is no error for an empty table, so a tool without input
    // does not open with a complaint.
    computed = CSVSplitToolState::compute(std::make_shared<const CSVPackTable>(), CSVSplitMode::everyRows(0), "part", token);
    EXPECT_FALSE(computed.error);
}

// Only the first colliding file is named, the others are summed up. The folder shows as its last
// path component, with or without a trailing slash.
TEST(CSVSplitExport, QuestionTexts) {
    EXPECT_EQ(CSVSplitExport::replaceText(1), "Replace 1 existing file?");
    EXPECT_EQ(CSVSplitExport::replaceText(2), "Replace 2 existing files?");
    EXPECT_EQ(CSVSplitExport::replaceInformativeText({"part-001.csv"}, "/data/exports"),
              "“part-001.csv” already exists in “exports”.");
    EXPECT_EQ(CSVSplitExport::replaceInformativeText({"part-001.csv", "part-002.csv"}, "/data/exports/"),
              "“part-001.csv” and others already exist in “exports”.");
}

// A file that cannot be opened gives a marker text, so a missing file is never mistaken for an
// empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(CSVSplitExport, WritesEachPartWithTheChosenDelimiter) {
    QTemporaryDir dir;
    // Five rows by two give parts of 2, 2 and 1 rows. Each file repeats the header and ends
    // without a line break.
    const CSVSplitResult result = splitOf(numbered(5), CSVSplitMode::everyRows(2));
    auto written = CSVSplitExport::write(result.parts, dir.path(), CSVPackOutputDelimiter::tab);
    ASSERT_TRUE(written);
    ASSERT_EQ(written.value().size(), 3);
    EXPECT_EQ(written.value()[0], QDir(dir.path()).filePath("part-001.csv"));
    EXPECT_EQ(contents(written.value()[0]), "id\tregion\n1\tEast\n2\tWest");
    EXPECT_EQ(contents(written.value()[2]), "id\tregion\n5\tEast");
    // The files written above are now in the way themselves, so every part counts as a collision.
    EXPECT_EQ(CSVSplitExport::collisions(result.parts, dir.path()),
              (QStringList{"part-001.csv", "part-002.csv", "part-003.csv"}));
    // With "same" the part keeps the comma its source was parsed with.
    EXPECT_EQ(CSVSplitExport::partText(result.parts[1], CSVPackOutputDelimiter::same), "id,region\n3,East\n4,West");
}

TEST(CSVSplitExport, NamesThatLeaveTheFolderAreNeverWritten) {
    QTemporaryDir dir;
    // The target is a subfolder, so that a name such as ../x.csv would land in the temporary
    // folder around it, where the count after the loop would find it.
    QDir(dir.path()).mkdir("inside");
    const QString folder = QDir(dir.path()).filePath("inside");
    const CSVPackTable table({"a"}, {{"1"}});
    for (const char* name : {"../x.csv", "a/b.csv", ".hidden.csv", ""}) {
        // The good part comes first, which shows that parts are written in order and that the
        // error names the one that failed. From the second pass on, fine.csv already exists:
        // write() replaces files without asking, as the question belongs to start().
        const std::vector<CSVSplitPart> parts{{"fine.csv", "", table}, {name, "", table}};
        const auto written = CSVSplitExport::write(parts, folder, CSVPackOutputDelimiter::same);
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(written.error().fileName, name);
        // The part before the failure stays; nothing lands elsewhere.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath("fine.csv")));
    }
    // Hidden files are listed too, or a written .hidden.csv would go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"fine.csv"});
    // The split engine itself makes such values safe names.
    const CSVSplitResult split = splitOf("k\n../x\na/b\n.hidden\n", CSVSplitMode::byColumn(0));
    ASSERT_TRUE(CSVSplitExport::write(split.parts, folder, CSVPackOutputDelimiter::same));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// Records the files that would be shown in the file manager. It registers itself for its own
// lifetime and unregisters at the end, so the global hook never points at a dead object. Keep just
// one alive at a time, as a second would take the place of the first.
class TestReveal final : public FileReveal::Reveal {
public:
    TestReveal() { FileReveal::setReveal(this); }
    ~TestReveal() override { FileReveal::setReveal(nullptr); }
    std::vector<QStringList> revealed;
    void reveal(const QString&, const QStringList& files) override { revealed.push_back(files); }
};

// Members are destroyed in reverse order, so the state goes first while the panels and the reveal
// hook are still in place. By default every row becomes a file of its own: ExportFixture(60)
// yields part-001.csv to part-060.csv.
struct ExportFixture {
    testing::TestPanels panels;
    TestReveal reveal;
    CSVSplitToolState state;

    explicit ExportFixture(int rows, std::int64_t perPart = 1) {
        const auto table = std::make_shared<const CSVPackTable>(CSVPackParser::parse(numbered(rows), {}).value());
        state.apply(CSVSplitToolState::compute(table, CSVSplitMode::everyRows(perPart), "part", CancellationToken()));
    }
    // Returns once no export is running, which is at once if the user cancels. An alert or a
    // reveal may arrive after that, so tests that expect one wait for it separately.
    void run() {
        CSVSplitExport::start(nullptr, state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.exporting(); }, 10000));
        deliverPostedEvents();
    }
};

TEST(CSVSplitExport, RevealsTheFirstFiftyAndKeepsTheDelimiterTakenAtTheStart) {
    QTemporaryDir dir;
    ExportFixture f(60);
    f.panels.chosenFolder = dir.path();
    f.state.setOutputDelimiter(CSVPackOutputDelimiter::semicolon);
    CSVSplitExport::start(nullptr, f.state);
    EXPECT_TRUE(f.state.exporting());
    // Changed while the export is under way: the files must still be written with the semicolon
    // that was set when it started.
    f.state.setOutputDelimiter(CSVPackOutputDelimiter::tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.reveal.revealed.empty(); }, 10000));
    EXPECT_FALSE(f.state.exporting());
    // All 60 files are saved, but only 50 are handed over to be revealed.
    EXPECT_EQ(f.reveal.revealed[0].size(), 50);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 60);
    EXPECT_EQ(contents(QDir(dir.path()).filePath("part-060.csv")), "id;region\n60;West");
    EXPECT_TRUE(f.panels.questions.empty());
}

TEST(CSVSplitExport, AsksBeforeReplacing) {
    QTemporaryDir dir;
    ExportFixture f(3);
    f.panels.chosenFolder = dir.path();
    // Only the second of the three parts meets an existing file.
    testing::writeFile(QDir(dir.path()), "part-002.csv", "old");

    f.panels.choice = std::nullopt;  // "Cancel"
    f.run();
    ASSERT_EQ(f.panels.questions.size(), 1u);
    EXPECT_EQ(f.panels.questions[0].text, "Replace 1 existing file?");
    EXPECT_EQ(f.panels.questions[0].informativeText,
              QStringLiteral("“part-002.csv” already exists in “%1”.").arg(QDir(dir.path()).dirName()));
    EXPECT_EQ(f.panels.questions[0].buttons, QStringList{"Replace"});
    EXPECT_EQ(contents(QDir(dir.path()).filePath("part-002.csv")), "old");
    // Cancel stops the whole export, not just the colliding file: part-001.csv was free and is
    // still not written.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("part-001.csv")));
    EXPECT_TRUE(f.reveal.revealed.empty());

    // The choice is the position in the question's buttons, where "Replace" is the only entry.
    f.panels.choice = 0;  // "Replace"
    f.run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.reveal.revealed.empty(); }, 10000));
    EXPECT_EQ(contents(QDir(dir.path()).filePath("part-002.csv")), "id,region\n2,West");
    EXPECT_EQ(f.reveal.revealed[0].size(), 3);

    // A cancelled folder choice does nothing at all.
    f.panels.chosenFolder.clear();
    f.run();
    // Two questions and one reveal are what the first two runs left, so this run added neither.
    EXPECT_EQ(f.panels.questions.size(), 2u);
    EXPECT_EQ(f.reveal.revealed.size(), 1u);
}

TEST(CSVSplitExport, AFailedWriteShowsAnAlertAndRevealsNothing) {
    QTemporaryDir dir;
    ExportFixture f(3);
    // A folder that cannot hold files: a path through a regular file.
    const QString blocker = testing::writeFile(QDir(dir.path()), "file", "x");
    f.panels.chosenFolder = blocker;
    f.run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.panels.alerts.empty(); }, 10000));
    // The alert names the first part, where writing stopped, and the last component of the chosen
    // path.
    EXPECT_EQ(f.panels.alerts[0].text, "“part-001.csv” couldn't be saved in “file”.");
    EXPECT_FALSE(f.panels.alerts[0].informativeText.isEmpty());
    EXPECT_TRUE(f.reveal.revealed.empty());
    EXPECT_FALSE(f.state.exporting());
}

TEST(CSVSplitExport, AReadOnlyFolderFailsOnTheFirstFile) {
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
    // Root may write regardless of the permission bits, so a trial write decides whether the test
    // can mean anything here.
    QFile probe(QDir(dir.path()).filePath("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        // Remove the trial file and restore the permissions before skipping, so that the temporary
        // folder can be cleaned up.
        probe.remove();
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        GTEST_SKIP() << "this user may write into read-only folders (root)";
    }
    ExportFixture f(3);
    f.panels.chosenFolder = dir.path();
    f.run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.panels.alerts.empty(); }, 10000));
    EXPECT_TRUE(f.reveal.revealed.empty());
    // The hidden filter also catches a temporary file left over from a failed save.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

// The split tool on its screen, with the deferred preview made ready at once. The view may be
// null, so the constructor checks it; each test asserts it before calling settle(), which does
// not.
struct SplitScreen : testing::CSVToolScreen<CSVSplitToolView, CSVSplitToolState, Tool::csvSplit> {
    SplitScreen() {
        if (view) view->deferredPreview()->makeReady();
    }
    // Parse, split and preview follow one another: each may start the next
    // only when its result arrives.
    void settle() {
        // One pass for each stage: parse, split, preview. The pool may be done before its results
        // are delivered, so each pass starts by delivering what the last one left, and a final
        // delivery follows the loop.
        for (int step = 0; step < 3; ++step) {
            deliverPostedEvents();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !view->working() && !view->partWorking() && !state().doc().parsing();
            }, 5000));
            LiveComputePool::shared().waitForDone();
        }
        deliverPostedEvents();
    }
};

TEST(CSVSplitToolView, SplitsThroughTheRouterAndPreviewsTheSelectedFile) {
    EnglishLocale english;
    SplitScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->filesPage(), static_cast<QWidget*>(f.view->filesPlaceholder()));
    EXPECT_FALSE(f.view->exportButton()->isEnabled());
    EXPECT_EQ(f.view->previewPane()->header()->title(), "Part");
    EXPECT_EQ(f.view->statusLine()->values().trailing, "header row repeated in every file");

    // The input goes in through the tool's stored state, not through the view, so this also covers
    // the link between the two.
    packStates(*f.model).state(Tool::csvSplit).setInput(QString::fromStdString(numbered(2500)));
    f.settle();
    EXPECT_EQ(f.view->partModel()->rowCount(), 3);
    EXPECT_EQ(f.view->statusLine()->values().ok, "3 files from 2,500 rows");
    EXPECT_EQ(f.view->filesHeader()->detail(), "3");
    EXPECT_TRUE(f.view->exportButton()->isEnabled());
    EXPECT_EQ(f.view->previewPane()->header()->title(), "part-001.csv");
    EXPECT_EQ(f.view->previewPane()->output().table->rowCount(), 1000);
    EXPECT_EQ(f.view->rowsField()->text(), "1,000");

    // Choosing a file or a delimiter rebuilds the preview only.
    const auto revision = f.state().resultRevision();
    // Row 2 of the list is the third part, which begins at id 2001. The result revision must not
    // move, as that would mean the table was split again.
    f.view->partList()->setCurrentIndex(f.view->partModel()->index(2, 0));
    f.state().setOutputDelimiter(CSVPackOutputDelimiter::pipe);
    f.settle();
    EXPECT_EQ(f.state().resultRevision(), revision);
    EXPECT_EQ(f.view->previewPane()->header()->title(), "part-003.csv");
    // The first 15 characters are the ten of the header line with its break and the five of 2001
    // with its pipe.
    EXPECT_EQ(f.view->previewPane()->output().csv.left(15), "id|region\n2001|");

    // Typing 0 rows: the engine's message, no files.
    f.view->rowsField()->setFocus();
    // Select the old text first, so that the typed 0 replaces 1,000 and is not added to it.
    f.view->rowsField()->selectAll();
    QTest::keyClicks(f.view->rowsField(), "0");
    f.settle();
    EXPECT_EQ(f.view->statusLine()->values().errorText, "Rows per file must be at least 1");
    EXPECT_EQ(f.view->filesPage(), static_cast<QWidget*>(f.view->filesPlaceholder()));
    EXPECT_FALSE(f.view->exportButton()->isEnabled());
    // Clearing the field to type anew leaves it clear, whatever redraws.
    f.screen->show();
    f.screen->activateWindow();
    // A field gets keyboard focus only in an active window, and the check below is about a field
    // that is being edited.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    f.view->rowsField()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.view->rowsField()->hasFocus(); }, 2000));
    // Puts the cursor at the end without selecting, so that Backspace removes the 0.
    f.view->rowsField()->end(false);
    QTest::keyClick(f.view->rowsField(), Qt::Key_Backspace);
    // The state holds 0 for an empty field. A refresh that wrote it back would put a 0 in front of
    // whatever is typed next.
    f.view->refresh();
    EXPECT_EQ(f.view->rowsField()->text(), "");
    EXPECT_EQ(f.state().rowsPerFile(), 0);
    // One step is 100 rows: 0 becomes 100. Three steps down would give -200, which is held at the
    // minimum of 1.
    f.view->rowsStepper()->stepBy(1);
    EXPECT_EQ(f.state().rowsPerFile(), 100);
    EXPECT_EQ(f.view->rowsField()->text(), "100");
    f.view->rowsStepper()->stepBy(-3);
    EXPECT_EQ(f.state().rowsPerFile(), 1);

    // By column: the suggestion from the last parse.
    f.state().setMode(Mode::column);
    f.settle();
    EXPECT_EQ(f.view->columnPicker()->currentText(), "region");
    EXPECT_EQ(f.view->statusLine()->values().ok, "2 files from 2,500 rows");
}

TEST(CSVSplitToolView, AFailedExportLeavesTheButtonEnabled) {
    // Declared before the screen so that both outlive it.
    testing::TestPanels panels;
    TestReveal reveal;
    SplitScreen f;
    ASSERT_NE(f.view, nullptr);
    packStates(*f.model).state(Tool::csvSplit).setInput(QString::fromStdString(numbered(30)));
    f.settle();
    ASSERT_TRUE(f.view->exportButton()->isEnabled());
    QTemporaryDir dir;
    panels.chosenFolder = testing::writeFile(QDir(dir.path()), "file", "x");
    f.view->exportButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panels.alerts.empty(); }, 10000));
    EXPECT_TRUE(reveal.revealed.empty());
    EXPECT_FALSE(f.state().exporting());
    EXPECT_TRUE(f.view->exportButton()->isEnabled());
    // The window is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the label itself is hidden.
    EXPECT_FALSE(f.view->workingLabel()->isVisibleTo(f.view));
}

// A part a row makes more files than the list shows at once: their rows
// fit the list, as wide as the window is or as narrow as it gets.
TEST(CSVSplitToolView, FileRowsFitTheListFromAWideToTheSmallestWindow) {
    EnglishLocale english;
    SplitScreen f;
    ASSERT_NE(f.view, nullptr);
    packStates(*f.model).state(Tool::csvSplit).setInput(QString::fromUtf8(CSVPackSamples::sales()));
    f.state().setMode(Mode::rows);
    f.state().setRowsPerFile(1);
    f.settle();
    // Makes sure the sample yields enough files for the check to mean something.
    ASSERT_GT(f.view->partModel()->rowCount(), 6);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    testing::expectNoListScrollsSidewaysFromAWideToTheSmallestWindow(f.screen.get(), f.view->partList(), QSize(1100, 620));
}

TEST(CSVSplitToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    SplitScreen f;
    ASSERT_NE(f.view, nullptr);
    packStates(*f.model).state(Tool::csvSplit).setInput(QString::fromUtf8(CSVPackSamples::sales()));
    f.state().setMode(Mode::column);
    f.settle();
    f.view->partList()->setCurrentIndex(f.view->partModel()->index(1, 0));
    // Selecting the second file starts a new preview, which has to arrive before the picture is
    // taken.
    f.settle();
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 620);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-split", folder);
    EXPECT_FALSE(QImage(folder + "/csv-split-light.png").isNull());

    // A second pair of pictures covers the row mode, whose controls differ from the column mode's.
    f.state().setMode(Mode::rows);
    f.state().setRowsPerFile(3);
    f.settle();
    deliverPostedEvents();
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-split-rows", folder);
}

}  // namespace
}  // namespace tinkerdesk
