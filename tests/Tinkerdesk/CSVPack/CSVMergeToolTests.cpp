/*
 * Tests the merge tool, which joins two tables on a key column or appends them together with extra
 * files. Plain values go into the text functions, MergeState parses text into the state's two
 * documents without a view, compute is called directly on ready tables, and MergeScreen drives the
 * whole view. Parses, conversions of added files and merges finish in the background and are
 * delivered through the event loop, so tests wait before they read a result. Key columns are
 * zero-based indices, one for each table, reconsidered after a parse by comparing the new header
 * with the last good one.
 */
#include "../ScreenSnapshotSupport.h"
#include "../SmallestWindow.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include "Tinkerdesk/CSVPack/CSVMergeToolState.h"
#include "Tinkerdesk/CSVPack/CSVMergeToolView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Mode = CSVMergeToolState::Mode;

using testing::EnglishLocale;

// The text must be well-formed CSV, because value() is taken without looking for an error first.
// Moving the parse result lets the table be moved out of it instead of copied.
std::shared_ptr<const CSVPackTable> table(const char* text) {
    auto parsed = CSVPackParser::parse(text, {});
    return std::make_shared<const CSVPackTable>(std::move(parsed).value());
}

CSVMergeResult resultOf(std::int64_t matched, std::int64_t left, std::int64_t right) {
    CSVMergeResult result;
    result.matched = matched;
    result.unmatchedLeft = left;
    result.unmatchedRight = right;
    return result;
}

TEST(CSVMergeText, TitlesFollowTheModeAndKind) {
    struct Case {
        Mode mode;
        CSVJoinKind kind;
        const char* title;
        const char* stem;
        const char* empty;
        const char* trailing;
    };
    // The append case passes a join kind as well, and expects "Appended" rather than "Full Join":
    // the mode decides before the kind is looked at.
    const Case cases[] = {
        {Mode::join, CSVJoinKind::inner, "Inner Join", "joined", "Paste or open two CSV tables to join", "blank keys never match"},
        {Mode::join, CSVJoinKind::left, "Left Join", "joined", "Paste or open two CSV tables to join", "blank keys never match"},
        {Mode::join, CSVJoinKind::right, "Right Join", "joined", "Paste or open two CSV tables to join", "blank keys never match"},
        {Mode::join, CSVJoinKind::full, "Full Join", "joined", "Paste or open two CSV tables to join", "blank keys never match"},
        {Mode::append, CSVJoinKind::full, "Appended", "merged", "Paste or open CSV files to append", "columns = union of headers"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSVMergeText::resultTitle(c.mode, c.kind), c.title);
        EXPECT_EQ(CSVMergeText::fileStem(c.mode), c.stem);
        EXPECT_EQ(CSVMergeText::emptyTitle(c.mode), c.empty);
        EXPECT_EQ(CSVMergeText::trailing(c.mode), c.trailing);
    }
    EXPECT_EQ(CSVMergeText::modeTitle(Mode::append), "Append");
    EXPECT_EQ(CSVMergeText::modeTitle(Mode::join), "Join");
}

TEST(CSVMergeText, SummariesAndSizes) {
    EnglishLocale english;
    // The cells stay empty because only the size is read: 1,204 rows of 6 columns.
    std::vector<CSVPackTable::Row> rows(1204, CSVPackTable::Row(6));
    const auto output = CSVPackOutput::fromTable(CSVPackTable({"a", "b", "c", "d", "e", "f"}, rows),
                                                 CSVPackOutputDelimiter::same);
    struct Case {
        Mode mode;
        CSVMergeResult result;
        const char* text;
    };
    // Append mode reads the matched count as the number of tables, so resultOf(3, 0, 0) gives
    // "from 3 tables". That number is written without digit grouping, as 1500 shows, while row
    // counts are grouped.
    const Case cases[] = {
        {Mode::join, resultOf(1180, 24, 7), "1,204 rows · 6 columns · 1,180 A rows matched, 24 unmatched · 7 B rows unmatched"},
        {Mode::join, resultOf(1, 0, 1), "1,204 rows · 6 columns · 1 A rows matched, 0 unmatched · 1 B rows unmatched"},
        {Mode::append, resultOf(3, 0, 0), "1,204 rows · 6 columns from 3 tables"},
        {Mode::append, resultOf(1, 0, 0), "1,204 rows · 6 columns from 1 table"},
        {Mode::append, resultOf(1500, 0, 0), "1,204 rows · 6 columns from 1500 tables"},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVMergeText::statusOk(c.mode, c.result, output), c.text);
    // Neither an empty output nor one that carries a message gets a summary, whatever the counts
    // say.
    EXPECT_FALSE(CSVMergeText::statusOk(Mode::join, resultOf(1, 0, 0), CSVPackOutput::empty()));
    EXPECT_FALSE(CSVMergeText::statusOk(Mode::append, resultOf(0, 0, 0), CSVPackOutput::fromMessage("x")));

    EXPECT_EQ(CSVMergeText::sizeText(CSVMergeExtraFile::make("e.csv", "")), "0 bytes");
    EXPECT_EQ(CSVMergeText::sizeText(CSVMergeExtraFile::make("k.csv", QString(2048, 'x'))), "2 KB");
    // One character but two bytes: the size is that of the UTF-8 text, not of the QString.
    EXPECT_EQ(CSVMergeText::sizeText(CSVMergeExtraFile::make("é.csv", "é")), "2 bytes");
}

// Parses into the state's documents as the input panes would.
struct MergeState {
    CSVMergeToolState state;
    // Shared by both documents and raised before each parse, so no two parses carry the same
    // number.
    quint64 revision = 0;

    // Waits until the document's own revision has moved, which shows that the parse has arrived,
    // and only then calls followParse(), since there is no view here to do so. A failed ASSERT
    // leaves only this helper: the calling test runs on with the keys not updated.
    void parse(CSVPackDocument& doc, const char* text) {
        const auto before = doc.revision();
        doc.parse(QString::fromUtf8(text), ++revision);
        ASSERT_TRUE(QTest::qWaitFor([&] { return doc.revision() > before; }, 5000));
        state.followParse();
    }
    void a(const char* text) { parse(state.docA(), text); }
    void b(const char* text) { parse(state.docB(), text); }
    // Gives A's key first and B's second, so that one comparison checks the pair.
    std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> keys() const {
        return {state.leftKey(), state.rightKey()};
    }
};

using Keys = std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>;

TEST(CSVMergeToolState, KeysFollowHeadersAndFallBackToTheSuggestion) {
    MergeState f;
    f.a("order_id,customer_id,amount\n1,c1,10\n2,c2,20\n");
    // Only Table A so far: its first column, no key for B.
    EXPECT_EQ(f.keys(), (Keys{0, std::nullopt}));
    // Names are compared without regard to case: customer_id and Customer_ID both stand at index
    // 1.
    f.b("name,Customer_ID\nAda,c1\n");
    // The pair of columns named alike wins over the surviving A key.
    EXPECT_EQ(f.keys(), (Keys{1, 1}));
    EXPECT_EQ(f.state.headerB(), (std::vector<std::string>{"name", "Customer_ID"}));

    // A chosen pair survives an edited data row and follows a moved column.
    f.state.setLeftKey(2);
    f.state.setRightKey(0);
    f.a("order_id,customer_id,amount\n1,c1,99\n");
    EXPECT_EQ(f.keys(), (Keys{2, 0}));
    f.a("amount,order_id,customer_id\n99,1,c1\n");
    // The chosen amount column moved from index 2 to 0 and its key moved along. B's key stays on
    // name, although the suggestion would again be the customer id pair.
    EXPECT_EQ(f.keys(), (Keys{0, 0}));

    // Renaming the key column replaces both keys with a new suggestion.
    f.a("total,order_id,customer_id\n99,1,c1\n");
    // No column is called amount any more, so the key has nothing to follow. The suggestion pairs
    // customer_id, now at index 2 in A, with index 1 in B.
    EXPECT_EQ(f.keys(), (Keys{2, 1}));

    // Emptied on purpose: Table A's key goes, Table B keeps its own.
    f.a("");
    EXPECT_EQ(f.keys(), (Keys{std::nullopt, 1}));
}

TEST(CSVMergeToolState, TheHeadersFollowedAreTheTablesOwnNotCopies) {
    // A pasted one-line text reads as a header of millions of names, which
    // each parse copied four times over on the GUI thread.
    MergeState f;
    f.a("id,name\n1,Ada\n");
    f.b("id,city\n1,Paris\n");
    // Comparing addresses shows that the accessor refers to the header inside the document's
    // table; equal contents alone would not show it.
    EXPECT_EQ(&f.state.headerA(), &f.state.docA().table()->header);
    EXPECT_EQ(&f.state.headerB(), &f.state.docB().table()->header);
}

TEST(CSVMergeToolState, AParseErrorKeepsTheKeysAndTheLastHeader) {
    MergeState f;
    f.a("id,name\n1,Ada\n");
    f.b("id,city\n1,Paris\n");
    f.state.setLeftKey(1);
    f.state.setRightKey(1);
    // The open quote makes the parse fail. The state then has to answer from the last header that
    // parsed, for the keys as well as for headerA().
    f.a("id,name\n1,\"Ada\n");
    ASSERT_TRUE(f.state.docA().parsed().error);
    EXPECT_EQ(f.keys(), (Keys{1, 1}));
    EXPECT_EQ(f.state.headerA(), (std::vector<std::string>{"id", "name"}));
    // A change in B while A fails leaves A's side alone.
    f.b("city,id\nParis,1\n");
    // City moved from index 1 to 0 in B and its key followed, while A's key stays at 1 with its
    // parse still failed.
    EXPECT_EQ(f.keys(), (Keys{1, 0}));
    // The next good table is measured against the last good header.
    f.a("name,id\nAda,1\n");
    EXPECT_EQ(f.keys(), (Keys{0, 0}));
}

TEST(CSVMergeToolState, AddedFilesFillTablesThenExtras) {
    struct Case {
        const char* name;
        QString input;
        QString secondary;
        Mode mode;
        int files;
        QString expectedInput;
        QString expectedSecondary;
        QString nameA;
        QString nameB;
        std::size_t extras;
        Mode expectedMode;
    };
    // Files go to the empty tables first, A before B, and what is left over becomes extras. With
    // text in A and two files, f0 lands in B and f1 becomes an extra. An extra switches the mode
    // to append, since a join takes just two tables; with none left over, the join stays.
    const Case cases[] = {
        {"three into an empty screen", "", "", Mode::join, 3, "f0", "f1", "0.csv", "1.csv", 1, Mode::append},
        {"two while A holds text", "a", "", Mode::join, 2, "a", "f0", "Table A", "0.csv", 1, Mode::append},
        {"two into an empty join", "", "", Mode::join, 2, "f0", "f1", "0.csv", "1.csv", 0, Mode::join},
        {"one while both hold text", "a", "b", Mode::join, 1, "a", "b", "Table A", "Table B", 1, Mode::append},
        {"spaces count as text", "  ", "", Mode::join, 1, "  ", "f0", "Table A", "0.csv", 0, Mode::join},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSVMergeToolState state;
        // The texts of the two tables live in this base state, while names, extras and mode live
        // in the merge state. addFiles() writes to both.
        PackToolState base;
        base.setInput(c.input);
        base.setSecondary(c.secondary);
        state.setMode(c.mode);
        std::vector<CSVPackFile> files;
        for (int k = 0; k < c.files; ++k) files.push_back({QStringLiteral("%1.csv").arg(k), QStringLiteral("f%1").arg(k)});
        state.addFiles(base, files);
        // Extras are converted in the background and must arrive before they are counted. With no
        // extras the condition holds at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.convertingExtras(); }, 5000));
        EXPECT_EQ(base.input(), c.expectedInput);
        EXPECT_EQ(base.secondary(), c.expectedSecondary);
        EXPECT_EQ(state.nameA(), c.nameA);
        EXPECT_EQ(state.nameB(), c.nameB);
        EXPECT_EQ(state.extras().size(), c.extras);
        EXPECT_EQ(state.mode(), c.expectedMode);
    }
}

TEST(CSVMergeToolState, ExtraFilesAreRemovedByIdentity) {
    CSVMergeToolState state;
    PackToolState base;
    base.setInput("a");
    base.setSecondary("b");
    // Two files share a name, so only the id can tell them apart.
    state.addFiles(base, {{"same.csv", "x\n1\n"}, {"same.csv", "x\n2\n"}, {"other.csv", "x\n3\n"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.convertingExtras(); }, 5000));
    ASSERT_EQ(state.extras().size(), 3u);
    const auto revision = state.extrasRevision();
    const QUuid second = state.extras()[1].id;
    state.removeExtra(second);
    ASSERT_EQ(state.extras().size(), 2u);
    EXPECT_EQ(*state.extras()[0].text, "x\n1\n");
    // The third file has moved up to index 1, which shows that the middle one went and not its
    // namesake.
    EXPECT_EQ(*state.extras()[1].text, "x\n3\n");
    // The revision has to rise on removal too, as the list has changed.
    EXPECT_GT(state.extrasRevision(), revision);
    // Removing an id that is already gone changes nothing.
    state.removeExtra(second);
    EXPECT_EQ(state.extras().size(), 2u);
    state.removeAllExtras();
    EXPECT_TRUE(state.extras().empty());
    // Emptying the list does not bring back join mode, although adding files was what left it.
    EXPECT_EQ(state.mode(), Mode::append);
}

TEST(CSVMergeToolState, AddedFilesKeepTheirOrderWhileTheyConvert) {
    CSVMergeToolState state;
    PackToolState base;
    // Both tables hold text, so each file added below becomes an extra.
    base.setInput("id,name\n1,A\n");
    base.setSecondary("id,name\n2,B\n");
    // The first batch is large and not ASCII, so the batches after it are
    // ready first: they still join the list after it.
    QString large = QStringLiteral("id,name\n");
    for (int r = 0; r < 200'000; ++r) large += QStringLiteral("3,Zoë\n");
    const auto revision = state.extrasRevision();
    state.addFiles(base, {{"large.csv", large}});
    state.addFiles(base, {{"é.csv", "id,name\n4,Ünal\n"}, {"five.csv", "id,name\n5,E\n"}});
    state.addFiles(base, {{"six.csv", "id,name\n6,F\n"}});
    // Checked straight after the calls, while the large batch is still being converted.
    EXPECT_TRUE(state.convertingExtras());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.convertingExtras(); }, 10000));

    std::vector<QString> names;
    for (const CSVMergeExtraFile& file : state.extras()) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<QString>{"large.csv", "é.csv", "five.csv", "six.csv"}));
    // Compared inside EXPECT_TRUE so that a failure prints one short line rather than two texts of
    // about 1.4 MB (200,000 rows of 7 bytes).
    EXPECT_TRUE(*state.extras()[0].text == large.toStdString()) << "the large file's text differs";
    // \xC3\x9C is Ü in UTF-8. The escape ends by itself at the n, which is not a hexadecimal
    // digit.
    EXPECT_EQ(*state.extras()[1].text, "id,name\n4,\xC3\x9Cnal\n");
    EXPECT_GT(state.extrasRevision(), revision);
    EXPECT_EQ(state.mode(), Mode::append);
    EXPECT_EQ(base.input(), "id,name\n1,A\n");

    // The append reads them in that order, after Table A and Table B.
    const auto computed =
        CSVMergeToolState::compute(table("id,name\n1,A\n"), table("id,name\n2,B\n"), state.run(), CancellationToken());
    ASSERT_FALSE(computed.output.error);
    const CSVPackTable& out = *computed.output.table;
    // One row each from A and B, 200,000 from the large file and one from each of the three
    // others: 200,005. The large file therefore fills rows 2 to 200,001, and é.csv follows at
    // 200,002.
    ASSERT_EQ(out.rowCount(), 200'005);
    // The views point into the table's cells and are valid only while computed is alive and
    // unchanged.
    const std::vector<std::string_view> ids{out.rows[0][0],       out.rows[1][0],       out.rows[2][0],
                                            out.rows[200'002][0], out.rows[200'003][0], out.rows[200'004][0]};
    EXPECT_EQ(ids, (std::vector<std::string_view>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(out.rows[200'002][1], "\xC3\x9Cnal");
}

TEST(CSVMergeToolState, RemoveAllDropsFilesStillConverting) {
    CSVMergeToolState state;
    PackToolState base;
    base.setInput("a");
    base.setSecondary("b");
    state.addFiles(base, {{"kept.csv", "x\n1\n"}});
    // The first file has to arrive before the second is added, so that removal meets one finished
    // file and one still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.convertingExtras(); }, 5000));
    state.addFiles(base, {{"dropped.csv", "x\n2\n"}});
    ASSERT_TRUE(state.convertingExtras());
    state.removeAllExtras();
    EXPECT_FALSE(state.convertingExtras());
    // The worker is waited for first and its delivery run second. Checking the list without both
    // steps would prove nothing, as the late batch might not have arrived yet.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();  // the dropped batch arrives and finds no place
    EXPECT_TRUE(state.extras().empty());
    // Files added afterwards join as usual.
    state.addFiles(base, {{"later.csv", "x\n3\n"}});
    // A dropped batch must not hold up later ones that wait for their place in the order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.convertingExtras(); }, 5000));
    ASSERT_EQ(state.extras().size(), 1u);
    EXPECT_EQ(state.extras()[0].name, "later.csv");
}

TEST(CSVMergeToolState, AStateGoneBeforeItsFilesConvertGetsNothing) {
    PackToolState base;
    base.setInput("a");
    base.setSecondary("b");
    auto state = std::make_unique<CSVMergeToolState>();
    // A million characters keep the conversion busy long enough for the state to be destroyed
    // first, which the next assertion relies on.
    state->addFiles(base, {{"more.csv", QString(1'000'000, QLatin1Char('x'))}});
    ASSERT_TRUE(state->convertingExtras());
    state.reset();
    // A successor made before the delivery (often at the same address)
    // must not receive the gone state's files.
    CSVMergeToolState successor;
    // Finishing the worker and then running its posted delivery makes the late arrival happen
    // inside this test, while the successor exists.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();  // the delivery finds no state
    EXPECT_TRUE(successor.extras().empty());
    EXPECT_FALSE(successor.convertingExtras());
}

TEST(CSVMergeToolState, TheSampleFillsAnEmptyTableB) {
    const ToolPackSpec* spec = packSpec(Tool::csvMerge);
    // Guards the dereferences of the spec and both sample texts below.
    ASSERT_TRUE(spec && spec->sample && spec->sample->secondary);
    PackToolState base;
    base.setInput(QString::fromStdString(spec->sample->input));
    // Fills Table B only when Table A is exactly the sample text and B is still empty; the two
    // states below break one condition each.
    CSVMergeToolState::completeSample(base);
    EXPECT_EQ(base.secondary(), QString::fromStdString(*spec->sample->secondary));

    // Table A matches the sample, but B already has text of the user's, which must not be
    // overwritten.
    PackToolState typed;
    typed.setSecondary("mine");
    typed.setInput(QString::fromStdString(spec->sample->input));
    CSVMergeToolState::completeSample(typed);
    EXPECT_EQ(typed.secondary(), "mine");

    PackToolState edited;
    // A single added space means the text is no longer the sample, so B stays empty.
    edited.setInput(QString::fromStdString(spec->sample->input) + " ");
    CSVMergeToolState::completeSample(edited);
    EXPECT_TRUE(edited.secondary().isEmpty());
}

// Builds the input that compute() takes, without a state. The join options accept a list of key
// columns for each side, and the tool gives one column each.
CSVMergeToolState::Run joinRun(CSVJoinKind kind, std::int64_t left, std::int64_t right) {
    CSVMergeToolState::Run run;
    run.mode = Mode::join;
    run.join = CSVJoinOptions(kind, {left}, {right}, false, true, false);
    run.nameA = "Table A";
    run.nameB = "Table B";
    return run;
}

TEST(CSVMergeToolState, ComputeJoins) {
    EnglishLocale english;
    const CancellationToken token;
    // Ids 1, 3 and 5 are in both tables; 2 and 4 are only in A, 8 and 9 only in B. A left join
    // keeps all five A rows. The joined key appears once, so id, name and city make three columns.
    const auto a = table("id,name\n1,Ada\n2,Alan\n3,Grace\n4,Edsger\n5,Barbara\n");
    const auto b = table("id,city\n1,Paris\n3,Rome\n5,Oslo\n8,Lima\n9,Kyiv\n");

    auto computed = CSVMergeToolState::compute(a, b, joinRun(CSVJoinKind::left, 0, 0), token);
    ASSERT_FALSE(computed.output.error);
    EXPECT_EQ(computed.output.table->rowCount(), 5);
    EXPECT_EQ(CSVMergeText::statusOk(Mode::join, *computed.result, computed.output),
              "5 rows · 3 columns · 3 A rows matched, 2 unmatched · 2 B rows unmatched");

    // An empty table: no engine call, no message.
    computed = CSVMergeToolState::compute(a, std::make_shared<const CSVPackTable>(), joinRun(CSVJoinKind::left, 0, 0), token);
    EXPECT_FALSE(computed.output.error);
    EXPECT_TRUE(computed.output.table->isEmpty());
    // The missing result tells a join that never ran from one that ran and matched nothing.
    EXPECT_FALSE(computed.result);

    // An unset key reaches the engine as -1.
    computed = CSVMergeToolState::compute(a, b, joinRun(CSVJoinKind::inner, -1, 0), token);
    EXPECT_EQ(computed.output.error, "Choose a key column in both tables");

    // The output delimiter changes only the text.
    auto semicolon = joinRun(CSVJoinKind::inner, 0, 0);
    semicolon.delimiter = CSVPackOutputDelimiter::semicolon;
    const auto comma = CSVMergeToolState::compute(a, b, joinRun(CSVJoinKind::inner, 0, 0), token);
    computed = CSVMergeToolState::compute(a, b, semicolon, token);
    // The tables are compared by content here, as the two runs each made their own.
    EXPECT_EQ(*computed.output.table, *comma.output.table);
    // The header line with its line break is exactly 13 characters long.
    EXPECT_EQ(computed.output.csv.left(13), "id;name;city\n");
}

TEST(CSVMergeToolState, ComputeAppendsTablesAndExtraFiles) {
    EnglishLocale english;
    const CancellationToken token;
    const auto a = table("id,name\n1,Ada\n");
    const auto b = table("id,city\n2,Rome\n");
    CSVMergeToolState::Run run;
    run.mode = Mode::append;
    run.nameA = "a.csv";
    run.nameB = "Table B";
    run.sourceColumn = true;
    // An extra file carries its text unparsed; compute() parses it as part of the append.
    run.extras = {CSVMergeExtraFile::make("more.csv", "name\nGrace\n")};

    auto computed = CSVMergeToolState::compute(a, b, run, token);
    ASSERT_FALSE(computed.output.error);
    const CSVPackTable& out = *computed.output.table;
    // Columns come in order of first appearance: id and name from A, then city from B. The source
    // column goes in front of them and holds the name of each row's table.
    EXPECT_EQ(out.header, (std::vector<std::string>{"source", "id", "name", "city"}));
    ASSERT_EQ(out.rowCount(), 3);
    EXPECT_EQ(out.rows[0][0], "a.csv");
    EXPECT_EQ(out.rows[1][0], "Table B");
    EXPECT_EQ(out.rows[2][0], "more.csv");
    EXPECT_EQ(CSVMergeText::statusOk(Mode::append, *computed.result, computed.output),
              "3 rows · 4 columns from 3 tables");

    // An empty Table B is left out of the count.
    run.sourceColumn = false;
    computed = CSVMergeToolState::compute(a, std::make_shared<const CSVPackTable>(), run, token);
    // One row from A and one from more.csv. Without Table B there is no city column, and the
    // source column is off, which leaves id and name.
    EXPECT_EQ(CSVMergeText::statusOk(Mode::append, *computed.result, computed.output),
              "2 rows · 2 columns from 2 tables");

    // A broken extra file fails the whole append with the parser's message.
    run.extras.push_back(CSVMergeExtraFile::make("bad.csv", "x\n\"open\n"));
    computed = CSVMergeToolState::compute(a, b, run, token);
    ASSERT_TRUE(computed.output.error);
    // There is no partial result: the rows of the three good tables are withheld as well.
    EXPECT_TRUE(computed.output.table->isEmpty());
    // The message does not say which file it came from.
    EXPECT_EQ(computed.output.error->find("bad.csv"), std::string::npos);

    // Cancelled while the extra files are read: the empty result.
    CancellationToken cancelled;
    cancelled.cancel();
    // The run still contains bad.csv, so the missing error shows that cancellation wins over the
    // failure just seen.
    computed = CSVMergeToolState::compute(a, b, run, cancelled);
    EXPECT_FALSE(computed.output.error);
    EXPECT_TRUE(computed.output.table->isEmpty());
}

struct MergeScreen : testing::CSVToolScreen<CSVMergeToolView, CSVMergeToolState, Tool::csvMerge> {
    // Makes the deferred result part ready at once, so that tests can use resultPane() without
    // waiting for it. The check lets construction finish without a view, and the test's own
    // assertion then reports that.
    MergeScreen() {
        if (view) view->deferredResult()->makeReady();
    }
    // A parse starts the merge only when it arrives: wait out both in turn.
    void settle() {
        // In the first pass the parses arrive and start a merge, and in the second that merge
        // finishes. One pass could return between the two, with the old result still showing.
        // Emptying the pool only ends the work, so the delivery after the loop is needed to bring
        // the last result to the view.
        for (int step = 0; step < 2; ++step) {
            deliverPostedEvents();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !view->working() && !state().docA().parsing() && !state().docB().parsing();
            }, 5000));
            LiveComputePool::shared().waitForDone();
        }
        deliverPostedEvents();
    }
};

TEST(CSVMergeToolView, JoinsThroughTheRouterAndSwitchesToAppend) {
    EnglishLocale english;
    MergeScreen f;
    ASSERT_NE(f.view, nullptr);
    ASSERT_NE(f.view->resultPane(), nullptr);
    f.base().setInput("id,name\n1,Ada\n2,Alan\n");
    f.base().setSecondary("id,city\n1,Paris\n");
    f.settle();
    EXPECT_EQ(f.state().leftKey(), 0);
    EXPECT_EQ(f.view->leftKeyPicker()->currentText(), "id");
    EXPECT_EQ(f.view->resultPane()->header()->title(), "Left Join");
    // Only id 1 is in both tables, so A has one match and one unmatched row, and no row of B is
    // left over.
    EXPECT_EQ(f.view->statusLine()->values().ok,
              "2 rows · 3 columns · 1 A rows matched, 1 unmatched · 0 B rows unmatched");
    EXPECT_EQ(f.view->statusLine()->values().trailing, "blank keys never match");
    // isVisibleTo() asks whether the pane would show if the view did. The screen is never shown in
    // this test, so isVisible() would be false for every widget.
    EXPECT_FALSE(f.view->extrasPane()->isVisibleTo(f.view));

    // The file is already converted, so there is no background step to wait for.
    f.state().appendExtras({CSVMergeExtraFile::make("more.csv", "id\n3\n")});
    f.state().setMode(Mode::append);
    f.settle();
    EXPECT_FALSE(f.view->kindPicker()->isVisibleTo(f.view));
    EXPECT_TRUE(f.view->extrasPane()->isVisibleTo(f.view));
    EXPECT_EQ(f.view->extrasHeader()->detail(), "1");
    EXPECT_EQ(f.view->extrasModel()->rowCount(), 1);
    EXPECT_EQ(f.view->resultPane()->header()->title(), "Appended");
    EXPECT_EQ(f.view->resultPane()->fileStem(), "merged");
    // Two rows from A, one from B and one from the extra file, under the union of id, name and
    // city.
    EXPECT_EQ(f.view->statusLine()->values().ok, "4 rows · 3 columns from 3 tables");

    // Join mode hides the extra files without dropping them.
    f.state().setMode(Mode::join);
    f.settle();
    EXPECT_FALSE(f.view->extrasPane()->isVisibleTo(f.view));
    EXPECT_EQ(f.state().extras().size(), 1u);

    // A parse error in Table B shows in the status line; the join is empty.
    f.base().setSecondary("id,city\n1,\"Paris\n");
    f.settle();
    ASSERT_TRUE(f.view->statusLine()->values().error);
    EXPECT_FALSE(f.view->statusLine()->values().ok);
    // B's key outlasts the failed parse, so repairing the text brings the same join back.
    EXPECT_EQ(f.state().rightKey(), 0);
}

// Before either table has a header to choose from, each key box says which
// key it holds, in full; once there is one, it shows the chosen column.
TEST(CSVMergeToolView, EmptyKeyBoxesSayWhichKeyTheyHold) {
    EnglishLocale english;
    MergeScreen f;
    f.settle();
    const struct {
        CSVPackColumnPicker* picker;
        const char* name;
    } pickers[] = {{f.view->leftKeyPicker(), "A Key"}, {f.view->rightKeyPicker(), "B Key"}};
    for (const auto& p : pickers) {
        // A combo box shows its placeholder only while no item is current, which is index -1.
        EXPECT_EQ(p.picker->currentIndex(), -1) << p.name;
        EXPECT_EQ(p.picker->placeholderText(), QString::fromLatin1(p.name));
        // The option is filled by hand because the box's own initStyleOption() is protected.
        QStyleOptionComboBox option;
        option.initFrom(p.picker);
        option.editable = false;
        // The edit field is the room left for text once the style has taken the frame and the
        // arrow. A placeholder wider than this would be cut.
        const QRect text = p.picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                             p.picker);
        EXPECT_GE(text.width(), p.picker->fontMetrics().horizontalAdvance(p.picker->placeholderText())) << p.name;
    }
    f.base().setInput("id,name\n1,Ada\n");
    f.base().setSecondary("id,city\n1,Paris\n");
    f.settle();
    EXPECT_EQ(f.view->leftKeyPicker()->currentText(), "id");
    EXPECT_EQ(f.view->rightKeyPicker()->currentText(), "id");
}

TEST(CSVMergeToolView, DroppedFilesAreHandedOutInDropOrder) {
    testing::TestPanels panels;
    MergeScreen f;
    ASSERT_NE(f.view, nullptr);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString first = testing::writeFile(folder, "orders.csv", "id,amount\n1,5\n");
    const QString second = testing::writeFile(folder, "people.csv", "id,name\n1,Ada\n");
    const QString third = testing::writeFile(folder, "more.csv", "id,amount\n2,7\n");
    QMimeData data;
    // The order of the URLs is the order in which files are handed out: orders to A, people to B,
    // more to the extras.
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(third)});
    ASSERT_TRUE(f.view->dropFiles(data));
    // The third file is the one waited for, as it also has to be converted before it joins the
    // list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.state().extras().empty(); }, 5000));
    EXPECT_EQ(f.state().nameA(), "orders.csv");
    EXPECT_EQ(f.state().nameB(), "people.csv");
    EXPECT_EQ(f.state().extras()[0].name, "more.csv");
    EXPECT_EQ(f.state().mode(), Mode::append);
    EXPECT_EQ(f.view->inputA()->pane()->title(), "orders.csv");

    // Plain text is not a file, so the drop is refused and nothing is added.
    QMimeData text;
    text.setText("id\n1\n");
    EXPECT_FALSE(f.view->dropFiles(text));
    // Lets the work started by the drop finish before the screen goes away.
    f.settle();
}

TEST(CSVMergeToolView, AddedFilesListWithTheirSizesAndRemoveThemselves) {
    testing::TestPanels panels;
    MergeScreen f;
    ASSERT_NE(f.view, nullptr);
    f.base().setInput("id\n1\n");
    f.base().setSecondary("id\n2\n");
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // 2,048 bytes, then an empty file, then the first again under the same name.
    const QString same = testing::writeFile(folder, "same.csv", QByteArray("id\n") + QByteArray(2045, '3'));
    // These are the paths the test's file panel hands back when the button asks for files.
    panels.chosenFiles = {same, testing::writeFile(folder, "empty.csv", ""), same};
    f.view->addFilesButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state().extras().size() == 3; }, 5000));
    EXPECT_TRUE(panels.filesAllowedMultiple);
    EXPECT_EQ(f.state().mode(), Mode::append);
    CSVMergeExtraFileModel* model = f.view->extrasModel();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 0).data(CSVMergeExtraFileModel::sizeRole).toString(), "2 KB");
    EXPECT_EQ(model->index(1, 0).data(CSVMergeExtraFileModel::sizeRole).toString(), "0 bytes");

    // The list needs a shown, laid out window before its rows have rectangles to click in.
    f.screen->resize(1000, 700);
    f.screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
    QListView* list = f.view->extrasList();
    const QRect row = list->visualRect(model->index(2, 0));
    ASSERT_TRUE(row.isValid());
    // The remove button is drawn by the delegate and is no widget of its own, so the click goes to
    // the viewport at the place the delegate computes for it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CSVMergeExtraFileDelegate::removeRect(row).center());
    ASSERT_EQ(f.state().extras().size(), 2u);
    // The order tells the namesakes apart: had the first same.csv been removed, empty.csv would
    // now come first.
    EXPECT_EQ(f.state().extras()[0].name, "same.csv");
    EXPECT_EQ(f.state().extras()[1].name, "empty.csv");
    // A click beside the button removes nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0, 0)).center());
    EXPECT_EQ(f.state().extras().size(), 2u);
    f.state().removeAllExtras();
    // Without extra files the pane is hidden even in append mode.
    EXPECT_FALSE(f.view->extrasPane()->isVisibleTo(f.view));
    EXPECT_EQ(f.state().mode(), Mode::append);
    f.settle();
}

// More files than the list shows at once, with names longer than its row:
// the names are cut in the middle and the list never scrolls sideways, as
// wide as the window is or as narrow as it gets.
TEST(CSVMergeToolView, ExtraFileRowsFitTheListFromAWideToTheSmallestWindow) {
    EnglishLocale english;
    MergeScreen f;
    ASSERT_NE(f.view, nullptr);
    f.base().setInput("id\n1\n");
    f.base().setSecondary("id\n2\n");
    std::vector<CSVPackFile> files;
    for (int i = 0; i < 12; ++i)
        files.push_back({QStringLiteral("quarterly-orders-export-north-east-region-%1.csv").arg(i),
                         QStringLiteral("id\n%1\n").arg(i)});
    // Both tables are filled, so all twelve files become extras and none is used up as a table.
    f.state().addFiles(f.base(), std::move(files));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state().extras().size() == 12; }, 5000));
    f.settle();
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    testing::expectNoListScrollsSidewaysFromAWideToTheSmallestWindow(f.screen.get(), f.view->extrasList(), QSize(1100, 680));
}

TEST(CSVMergeToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 680);
    // Each mode gets a new screen, so the extras and options of one cannot show up in the other's
    // picture.
    for (const Mode mode : {Mode::join, Mode::append}) {
        MergeScreen f;
        ASSERT_NE(f.view, nullptr);
        f.base().setInput(QString::fromUtf8(CSVPackSamples::orders()));
        f.settle();
        // Only Table A was set. Its text is the sample's, so Table B is filled in while the screen
        // settles, and without that the picture would show no join.
        ASSERT_FALSE(f.base().secondary().isEmpty());
        if (mode == Mode::append) {
            // Both tables hold text by now, so these files become extras and switch the mode to
            // append without a setMode() call.
            f.state().addFiles(f.base(), {{"orders-march.csv", "order_id,customer_id,amount,date\n9,C2,12.50,2024-03-02\n"},
                                          {"orders-april.csv", "order_id,customer_id,amount,date\n12,C1,8.00,2024-04-11\n"}});
            f.state().setSourceColumn(true);
        }
        // Settles again so that the added files and the source column are in the result before it
        // is drawn.
        f.settle();
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        const QString name = mode == Mode::join ? "csv-merge-join" : "csv-merge-append";
        tinkerdesk::testing::renderBothChecked(f.screen.get(), size, name, folder);
        EXPECT_FALSE(QImage(folder + "/" + name + "-light.png").isNull());
    }
}

}  // namespace
}  // namespace tinkerdesk
