/*
 * Pins down what a CSV tool shows of its result: the count texts, the delimited text, the message
 * of a failure, and the label and picks of the column menu. Those tests are plain calls with
 * values in and texts out, needing English as the default locale where numbers are grouped. The
 * last test drives the keyed background compute, where a newer key supersedes a running one, so it
 * has to run the event loop until the work settles.
 */
#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include <atomic>
#include <functional>
#include <string>

#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// The count texts depend on the locale's grouping: pin English.
struct EnglishLocale {
    // Initialised before the constructor's body runs, so it holds the default locale from before
    // English is set, and the destructor can put that back.
    QLocale saved;
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(saved); }
};

TEST(CSVPackOutputText, RowAndSizeCounts) {
    EnglishLocale english;
    EXPECT_EQ(csvPackRowsText(1), "1 row");
    EXPECT_EQ(csvPackRowsText(0), "0 rows");
    EXPECT_EQ(csvPackRowsText(1'234'567), "1,234,567 rows");
    EXPECT_EQ(csvPackSizeText(CSVPackTable({"a"}, {{"1"}})), "1 row · 1 column");
    EXPECT_EQ(csvPackSizeText(CSVPackTable({"a", "b", "c"}, {})), "0 rows · 3 columns");
    // The column count is not grouped, unlike the row count: 1234 columns, but 1,234,567 rows.
    CSVPackTable wide(std::vector<std::string>(1234, "c"), {});
    EXPECT_EQ(csvPackSizeText(wide), "0 rows · 1234 columns");
}

TEST(CSVPackOutput, DelimiterChoiceAndLineFeeds) {
    CSVPackTable semicolons({"a", "b"}, {{"1", "2"}, {"3", "4"}}, true, ';');
    struct Case {
        CSVPackOutputDelimiter choice;
        const char* csv;
    };
    for (const Case& c : {Case{CSVPackOutputDelimiter::same, "a;b\n1;2\n3;4"},
                          Case{CSVPackOutputDelimiter::tab, "a\tb\n1\t2\n3\t4"},
                          Case{CSVPackOutputDelimiter::pipe, "a|b\n1|2\n3|4"}}) {
        SCOPED_TRACE(rawValue(c.choice).toStdString());
        const CSVPackOutput output = CSVPackOutput::fromTable(CSVPackTable(semicolons), c.choice);
        EXPECT_EQ(output.csv, c.csv);
        EXPECT_FALSE(output.error);
    }
    EXPECT_EQ(CSVPackOutput::fromTable(CSVPackTable(), CSVPackOutputDelimiter::comma).csv, "");
    EXPECT_EQ(rawValue(CSVPackOutputDelimiter::same), "Same as Input");
}

TEST(CSVPackOutput, ErrorsReadAsTheirMessages) {
    struct Case {
        std::exception_ptr error;
        const char* message;
    };
    // The source error carries two numbers besides its text, and neither reaches the message.
    const Case cases[] = {
        {std::make_exception_ptr(CSVPackError("Enter a table name")), "Enter a table name"},
        {std::make_exception_ptr(SourceError{"Unterminated quoted field", 3, 4}), "Unterminated quoted field"},
        {std::make_exception_ptr(std::runtime_error("boom")), "boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CSVPackOutput output = CSVPackOutput::fromError(c.error);
        EXPECT_EQ(output.error, c.message);
        EXPECT_TRUE(output.table->isEmpty());
        EXPECT_EQ(output.csv, "");
    }
}

TEST(CSVPackColumnsMenu, LabelAndToggles) {
    const std::vector<std::string> header{"id", "name", "email"};
    // Names come in the order of the selection, not of the header: {2, 0} gives email before id.
    // Index 7 lies past the three names and is left out, which leaves the empty selection's text.
    EXPECT_EQ(csvPackColumnsMenuLabel("Keys", header, {2, 0}, "All Columns"), "Keys: email, id");
    EXPECT_EQ(csvPackColumnsMenuLabel("Keys", header, {7}, "All Columns"), "Keys: All Columns");
    // Three names joining to 28 characters are listed, 29 switch to the count.
    const std::vector<std::string> names{"abcdefgh", "ijklmnop", "qrstuvwx", "qrstuvwxy"};
    EXPECT_EQ(csvPackColumnsMenuLabel("Rows", names, {0, 1, 2}, "None"), "Rows: abcdefgh, ijklmnop, qrstuvwx");
    EXPECT_EQ(csvPackColumnsMenuLabel("Rows", names, {0, 1, 3}, "None"), "Rows: 3 Columns");

    // Turning a column on appends it, unless it is there already; turning it off removes every
    // occurrence, so {3, 1, 3} without 3 is {1}.
    std::vector<std::int64_t> selection;
    selection = csvPackToggleColumn(selection, 3, true);
    selection = csvPackToggleColumn(selection, 1, true);
    selection = csvPackToggleColumn(selection, 1, true);
    EXPECT_EQ(selection, (std::vector<std::int64_t>{3, 1}));
    EXPECT_EQ(csvPackToggleColumn({3, 1, 3}, 3, false), (std::vector<std::int64_t>{1}));
}

TEST(CSVPackCompute, RunsOncePerKeyAndAppliesOnlyTheNewest) {
    CSVPackCompute<int> compute(LiveComputePool::shared(), 20ms);
    std::atomic<int> runs = 0;
    std::vector<int> applied;
    auto work = [&](int value) {
        // The value is captured by copy because the run outlives this call; the counter is shared
        // by reference and atomic because runs happen on pool threads.
        return [&runs, value](const CancellationToken& token) {
            ++runs;
            // The first run waits to be superseded, as a long engine would.
            if (value == 1)
                while (!token.isCancelled()) QThread::msleep(1);
            return value;
        };
    };
    auto apply = [&](int value) { applied.push_back(value); };
    compute.update(1, 10, work(1), apply);
    // The same key again starts nothing, and key 2 cancels the first run, so two runs remain: one
    // for key 1, one for key 2.
    compute.update(1, 10, work(1), apply);
    compute.update(2, 40'000, work(2), apply);
    EXPECT_TRUE(compute.working());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compute.working(); }, 5000));
    // Waits for the superseded run too, which still uses the local counter, then lets any late
    // result arrive before the check that 1 was not applied.
    LiveComputePool::shared().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, std::vector<int>{2});
    EXPECT_EQ(runs.load(), 2);
}

}  // namespace
}  // namespace tinkerdesk
