/*
 * Runs CSVPackDocument through text edits and option changes and checks what it publishes. A test
 * hands over text with a revision number, waits until the pool and the event loop have done their
 * work, then reads the document's own revision, which counts published parses, along with its
 * table, key or error. The order matters because a parse finishes on a pool thread but appears in
 * the document only once this thread takes events. The later tests call the label, column
 * remapping and header tracking code directly and need no waiting.
 */
#include "Tinkerdesk/CSVPack/CSVPackDocument.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

#include <functional>
#include <string>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// Keeps the event loop running while it polls, so queued results can arrive, and returns false if
// the condition still fails after 5000 ms.
bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

// A document whose quiet period is short, so the waiting rule is kept but
// the tests do not sit through it.
struct DocumentFixture : ::testing::Test {
    // Uses the shared pool because settle() drains that same pool.
    CSVPackDocument doc{LiveComputePool::shared(), 20ms};
    // type() raises this number for an edit; request() alone repeats it, as a redraw or an option
    // change would.
    quint64 textRevision = 0;

    void request(const QString& text) { doc.parse(text, textRevision); }
    void type(const QString& text) {
        ++textRevision;
        request(text);
    }
    // Waits for the document to publish or give up the run in progress.
    void settle() {
        // Small inputs do not raise parsing(), so this wait can pass at once. The pool is
        // therefore drained next, and events are delivered last, so that whatever the finished
        // jobs posted is handled too. A failed ASSERT leaves settle() only; the calling test goes
        // on.
        ASSERT_TRUE(eventually([&] { return !doc.parsing(); }));
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
        QCoreApplication::processEvents();
    }
};

TEST(CSVPackDocument, StartsWithAutoHeaderAndTheEmptyParse) {
    CSVPackDocument doc;
    EXPECT_EQ(doc.delimiter(), CSVDelimiter::auto_);
    EXPECT_TRUE(doc.hasHeader());
    EXPECT_TRUE(doc.table()->isEmpty());
    EXPECT_FALSE(doc.parsed().error);
    // No key means that nothing has been published yet, which differs from a published parse of
    // empty text.
    EXPECT_FALSE(doc.parsed().key);
    EXPECT_EQ(doc.revision(), 0u);
    EXPECT_FALSE(doc.parsing());
    EXPECT_EQ(doc.formatLabel(), "Auto");
    EXPECT_FALSE(doc.formatSummary());
}

TEST_F(DocumentFixture, EmptyTextPublishesOnceAndRedrawsDoNotReparse) {
    request("");
    settle();
    // Empty text still counts as a parse: the revision goes from 0 to 1 and the key holds "".
    EXPECT_EQ(doc.revision(), 1u);
    ASSERT_TRUE(doc.parsed().key);
    EXPECT_EQ(doc.parsed().key->textValue(), "");
    request("");
    request("");
    settle();
    EXPECT_EQ(doc.revision(), 1u);
}

TEST_F(DocumentFixture, EveryOptionChangeIsComparedWithTheLastPublishedParse) {
    type("a;b\n1;2");
    settle();
    EXPECT_EQ(doc.formatLabel(), "Auto (Semicolon)");
    doc.setDelimiter(CSVDelimiter::comma);
    request("a;b\n1;2");
    settle();
    // Going back to auto publishes again, since the last published parse used comma, even though
    // an earlier one used auto. That makes three: auto, comma, auto.
    doc.setDelimiter(CSVDelimiter::auto_);
    request("a;b\n1;2");
    settle();
    EXPECT_EQ(doc.revision(), 3u);
    doc.setDelimiter(CSVDelimiter::tab);
    doc.setHasHeader(false);
    // The label follows the options at once, with no new request. An explicit choice shows no
    // detected delimiter.
    EXPECT_EQ(doc.formatLabel(), "Tab · No Header");
}

TEST_F(DocumentFixture, LargeInputWaitsAndPublishesOnlyTheFinalText) {
    // 2 + 50,000 * 2 = 100,002 characters, well past the size at which parsing() is raised. The
    // body ends in a newline, so text appended to it forms a row of its own.
    const QString body = QString("x\n") + QString("1\n").repeated(50'000);
    type(body);
    EXPECT_TRUE(doc.parsing());
    // No events run between these calls, so the earlier texts are replaced before any of them can
    // be published.
    type(body + "2");
    type(body + "23");
    settle();
    EXPECT_EQ(doc.revision(), 1u);
    EXPECT_EQ(doc.table()->rows.back().front(), "23");
}

TEST_F(DocumentFixture, TypingAndDeletingInALargeInputLeavesTheRevisionAlone) {
    const QString body = QString("x\n") + QString("1\n").repeated(50'000);
    type(body);
    settle();
    const auto table = doc.table();
    type(body + "9");
    // The text is back to the published one but under a higher textRevision, so it is the content
    // that decides whether to publish, not the number.
    type(body);
    settle();
    EXPECT_FALSE(doc.parsing());
    EXPECT_EQ(doc.revision(), 1u);
    EXPECT_EQ(doc.table(), table) << "the same table stays shared";
}

// A large text's run holds the published text while it compares: found
// different, the old bytes go before the new parse is published (the old
// table stays shown until then); found the same, they come back.
TEST(CSVPackDocument, ALargeRunLetsGoOfThePublishedTextOnceItDiffers) {
    // Declared before the document so that it is destroyed after it.
    LiveComputePool pool;
    // With a single thread, one blocking job is enough to hold back the document's run.
    pool.pool().setMaxThreadCount(1);
    CSVPackDocument doc(pool, 0ms);
    const QString body = QString("x\n") + QString("1\n").repeated(50'000);
    doc.parse(body, 1);
    ASSERT_TRUE(eventually([&] { return doc.revision() == 1; }));
    const auto table = doc.table();
    // A weak pointer watches the bytes without keeping them alive; a shared one would stop
    // expired() from ever turning true.
    std::weak_ptr<const std::string> published = doc.parsed().key->text;

    // The same text under a newer revision: nothing is published and the
    // text is the document's again.
    doc.parse(body, 2);
    ASSERT_TRUE(eventually([&] { return !doc.parsing(); }));
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc.revision(), 1u);
    // Compares pointers, so an equal copy of the text would not pass.
    EXPECT_EQ(doc.parsed().key->text, published.lock());

    // A different text: the run starts behind a job that holds the pool's
    // one thread, then runs to its end while this thread takes no events,
    // so its parse is not published yet.
    std::atomic<bool> release = false;
    pool.pool().start([&] {
        while (!release) QThread::msleep(1);
    });
    doc.parse(body + "2", 3);
    QCoreApplication::processEvents();  // the quiet period of 0 ends: the run is queued
    // Must come before waitForDone(), which would otherwise wait forever on the looping job.
    release = true;
    pool.waitForDone();
    EXPECT_TRUE(published.expired()) << "the old bytes went with the comparison";
    EXPECT_EQ(doc.revision(), 1u);
    EXPECT_EQ(doc.table(), table) << "the old table is still shown";
    ASSERT_TRUE(eventually([&] { return doc.revision() == 2; }));
    EXPECT_EQ(doc.table()->rows.back().front(), "2");
    EXPECT_EQ(doc.parsed().key->textBytes, doc.parsed().key->textValue().size());
}

TEST_F(DocumentFixture, ParsingFlagFollowsTheThreshold) {
    struct Case {
        int bytes;
        bool waits;
    };
    // The threshold itself does not wait: 32,000 bytes leave the flag down and 32,001 raise it.
    // Each 'a' is one byte, so the length equals the byte count.
    for (const Case& c : {Case{32'000, false}, Case{32'001, true}}) {
        SCOPED_TRACE(c.bytes);
        type(QString(c.bytes, QChar('a')));
        EXPECT_EQ(doc.parsing(), c.waits);
        settle();
    }
}

TEST_F(DocumentFixture, UnclosedQuoteGivesTheLocatedErrorOnce) {
    type("a,b\n1,\"open\n2,3");
    settle();
    ASSERT_TRUE(doc.parsed().error);
    EXPECT_EQ(doc.parsed().error->line, 2);
    EXPECT_TRUE(doc.table()->isEmpty());
    const auto revision = doc.revision();
    // A failed parse is remembered like a good one, so the same text does not publish the error
    // again.
    request("a,b\n1,\"open\n2,3");
    settle();
    EXPECT_EQ(doc.revision(), revision);
}

TEST(CSVPackDocumentText, LabelsAndSummaries) {
    CSVPackTable comma({"a"}, {{"1"}}, true, ',');
    CSVPackTable tabNoHeader({"column1"}, {{"1"}}, false, '\t');
    struct Case {
        CSVDelimiter choice;
        bool hasHeader;
        const CSVPackTable* table;
        const char* label;
        std::optional<QString> summary;
    };
    // The delimiter in brackets appears only for auto with a table that has content. An empty
    // table has no summary, even when a delimiter was chosen.
    const Case cases[] = {
        {CSVDelimiter::auto_, true, &CSVPackTable::empty(), "Auto", std::nullopt},
        {CSVDelimiter::auto_, true, &comma, "Auto (Comma)", QString("comma (auto) · header row")},
        {CSVDelimiter::comma, true, &comma, "Comma", QString("comma · header row")},
        {CSVDelimiter::tab, false, &tabNoHeader, "Tab · No Header", QString("tab · no header")},
        {CSVDelimiter::pipe, true, &CSVPackTable::empty(), "Pipe", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CSVPackDocument::formatLabel(c.choice, c.hasHeader, *c.table), c.label);
        // Takes no header flag: the header part of the summary comes from the table, while the
        // label uses the option.
        EXPECT_EQ(CSVPackDocument::formatSummary(c.choice, *c.table), c.summary);
    }
    // A delimiter without a name is shown as the character itself.
    EXPECT_EQ(csvPackDelimiterName('#'), "#");
}

TEST(CSVPackRemap, FollowsColumnsByName) {
    using H = std::vector<std::string>;
    using I = std::vector<std::int64_t>;
    // Column 1 is "b", still at 1, and column 2 is "c", now at 0. The result keeps the order of
    // the input and is not sorted.
    EXPECT_EQ(remapColumns(I{1, 2}, H{"a", "b", "c"}, H{"c", "b", "x"}), (I{1, 0}));
    // "a" is gone, so its index is dropped and only "b" remains, now at 0.
    EXPECT_EQ(remapColumns(I{0, 1}, H{"a", "b"}, H{"b", "x"}), (I{0}));
    // Indexes outside the old header are skipped, negative ones included.
    EXPECT_EQ(remapColumns(I{5, -1}, H{"a"}, H{"a"}), I{});
    EXPECT_EQ(remapColumn(1, H{"a", "b"}, H{"a"}), std::nullopt);
    EXPECT_EQ(remapColumn(std::nullopt, H{"a"}, H{"a"}), std::nullopt);
    EXPECT_EQ(remapColumn(0, H{"caf\xC3\xA9"}, H{"x", "cafe\xCC\x81"}), 1) << "canonically equal names match";
}

TEST(CSVPackHeaderTracker, AParseErrorKeepsTheLastGoodHeader) {
    CSVPackHeaderTracker tracker;
    auto good = CSVPackParsed::parse(std::make_shared<const std::string>("a,b\n1,2"), {});
    auto change = tracker.advance(good);
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->headerChanged());

    auto broken = CSVPackParsed::parse(std::make_shared<const std::string>("a,b\n\"1,2"), {});
    ASSERT_TRUE(broken.error);
    // A failed parse reports no change and leaves the stored header alone, so the next good parse
    // is compared with {"a", "b"}.
    EXPECT_FALSE(tracker.advance(broken));
    EXPECT_EQ(tracker.lastHeader(), (std::vector<std::string>{"a", "b"}));

    auto reordered = CSVPackParsed::parse(std::make_shared<const std::string>("b,a\n2,1"), {});
    change = tracker.advance(reordered);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->previous, (std::vector<std::string>{"a", "b"}));
    // Column 0 was "a", which now stands at 1.
    EXPECT_EQ(remapColumns({0}, change->previous, change->current), (std::vector<std::int64_t>{1}));

    // An input emptied on purpose is a new, empty header.
    change = tracker.advance(CSVPackParsed::parse(std::make_shared<const std::string>(""), {}));
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->current.empty());
}

}  // namespace
}  // namespace tinkerdesk
