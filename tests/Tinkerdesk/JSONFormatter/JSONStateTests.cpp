/*
 * Checks the formatter's state object: its initial values, the settings it loads and writes, and
 * the snapshots it hands to the computation. An input goes in through setInput, inputs() takes a
 * snapshot, compute() turns it into a result and setOutput stores that, raises the output
 * generation and announces it. Most tests run these steps directly on the calling thread; one lets
 * LiveCompute drive them through a pool. Tests that share a settings object between two states do
 * so to show what survives and what starts afresh.
 */
#include "Tinkerdesk/JSONFormatter/JSONState.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

// Reaches the private generation counter, so that a test can put it next to its limits instead of
// assigning output 2^63 times. JSONState has to name this class as a friend, and it stands outside
// the unnamed namespace so that both mean the same class.
class JSONStateTestAccess {
public:
    static void setOutputGeneration(JSONState& state, std::uint64_t generation) {
        state.outputGeneration_ = generation;
    }
};

namespace {

// Settled at compile time: if JSONState stops meeting the LiveTool requirements, this file no
// longer builds.
static_assert(LiveTool<JSONState>, "the formatter state is a live tool");

// A settings store of the test's own.
struct Settings {
    // Declared first because defaults takes its path from it, and destroyed last so that the
    // directory outlives the settings object that uses a file in it.
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));

    // Passes the length along with the pointer, as a string_view need not end in a null character.
    void set(std::string_view key, const QVariant& value) {
        defaults->setValue(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())), value);
    }
    QVariant get(std::string_view key) const {
        return defaults->value(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
    }
};

// Formats the state's input at once, as the live computation would.
void format(JSONState& state, const QString& input) {
    // No thread, delay or pool is involved, so the output is in place when this returns. The input
    // must be set first, because inputs() takes its snapshot of the current text and options.
    state.setInput(input);
    state.setOutput(JSONState::compute(state.inputs()));
}

// The settings file is new and empty, so the values seen here are the fallbacks that the state
// uses when a key is missing.
TEST(JSONState, AFirstLaunchStartsFromTheInitialValues) {
    Settings settings;
    JSONState state(*settings.defaults);
    EXPECT_EQ(state.parsing(), JSONParsingMode::lenient);
    EXPECT_EQ(state.nonFinite(), JSONNonFiniteStyle::string);
    EXPECT_EQ(state.outputView(), JSONState::OutputView::text);
    EXPECT_EQ(state.filterKind(), JSONFilterKind::jq);
    EXPECT_FALSE(state.rawOutput());
    EXPECT_EQ(state.mode(), JSONState::Mode::pretty);
    EXPECT_EQ(state.indent(), JSONIndent::twoSpaces);
    EXPECT_FALSE(state.sortKeys());
    EXPECT_EQ(state.linesOutput(), JSONLinesOutput::documents);
    EXPECT_EQ(state.output(), JSONFormatResult::empty());
    EXPECT_EQ(state.outputGeneration(), 0);
    EXPECT_FALSE(state.filtered());
    EXPECT_FALSE(state.filterError());
    // Differs from the output generation of 0, so the untouched filter result does not pass for
    // one made from the current output.
    EXPECT_EQ(state.filteredGeneration(), -1);
    EXPECT_EQ(state.pathNotation(), JSONPathNotation::normalized);
}

// A stored text counts when it equals a raw value letter for letter. Otherwise the initial value
// stands: "strict" reads as lenient, "TREE" as text and "JSONPATH" as jq. The cases use values
// that differ from the initial ones where they can, since a fallback would otherwise look like a
// successful read.
TEST(JSONState, StoredSettingsAreReadOnlyInTheirExactForm) {
    using Check = std::function<bool(const JSONState&)>;
    const struct {
        std::string_view key;
        QVariant stored;
        Check holds;
        const char* what;
    } cases[] = {
        {JSONState::parsingKey, QStringLiteral("Strict"),
         [](const JSONState& s) { return s.parsing() == JSONParsingMode::strict; }, "Strict"},
        {JSONState::parsingKey, QStringLiteral("strict"),
         [](const JSONState& s) { return s.parsing() == JSONParsingMode::lenient; }, "strict in lower case"},
        {JSONState::nonFiniteKey, QStringLiteral("As null"),
         [](const JSONState& s) { return s.nonFinite() == JSONNonFiniteStyle::null; }, "As null"},
        {JSONState::nonFiniteKey, QStringLiteral("null"),
         [](const JSONState& s) { return s.nonFinite() == JSONNonFiniteStyle::string; }, "null"},
        {JSONState::outputViewKey, QStringLiteral("Tree"),
         [](const JSONState& s) { return s.outputView() == JSONState::OutputView::tree; }, "Tree"},
        {JSONState::outputViewKey, QStringLiteral("TREE"),
         [](const JSONState& s) { return s.outputView() == JSONState::OutputView::text; }, "TREE"},
        {JSONState::filterKindKey, QStringLiteral("JSONPath"),
         [](const JSONState& s) { return s.filterKind() == JSONFilterKind::jsonPath; }, "JSONPath"},
        {JSONState::filterKindKey, QStringLiteral("JSONPATH"),
         [](const JSONState& s) { return s.filterKind() == JSONFilterKind::jq; }, "JSONPATH falls back to jq"},
        {JSONState::filterKindKey, QStringLiteral("jq"),
         [](const JSONState& s) { return s.filterKind() == JSONFilterKind::jq; }, "jq"},
        {JSONState::rawOutputKey, true, [](const JSONState& s) { return s.rawOutput(); }, "raw true"},
        {JSONState::rawOutputKey, QStringLiteral("maybe"), [](const JSONState& s) { return !s.rawOutput(); },
         "raw of another text"},
        {JSONState::pathNotationKey, QStringLiteral("JavaScript"),
         [](const JSONState& s) { return s.pathNotation() == JSONPathNotation::javascript; }, "JavaScript"},
        {JSONState::pathNotationKey, QStringLiteral("javascript"),
         [](const JSONState& s) { return s.pathNotation() == JSONPathNotation::normalized; }, "javascript"},
        {JSONState::pathNotationKey, QStringLiteral("jq"),
         [](const JSONState& s) { return s.pathNotation() == JSONPathNotation::jq; }, "jq notation"},
    };
    for (const auto& c : cases) {
        // New settings for each case, so that a value stored by one cannot decide the next. The
        // value is stored before the state exists, because the state reads its settings on
        // construction.
        Settings settings;
        settings.set(c.key, c.stored);
        JSONState state(*settings.defaults);
        EXPECT_TRUE(c.holds(state)) << c.what;
    }
}

TEST(JSONState, EveryAssignmentOfAStoredSettingWritesItsKey) {
    Settings settings;
    JSONState state(*settings.defaults);
    // Connected after the state was built, so the counts below start with the first assignment.
    QSignalSpy writes(settings.defaults.get(), &vantrell::VantrellDefaults::valueChanged);

    state.setOutputView(JSONState::OutputView::text);  // the value it already has
    // One write although the view was already text: the setter does not compare with the old value
    // first.
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(settings.get(JSONState::outputViewKey), QStringLiteral("Text"));

    state.setParsing(JSONParsingMode::strict);
    state.setNonFinite(JSONNonFiniteStyle::string);
    state.setFilterKind(JSONFilterKind::jsonPath);
    state.setRawOutput(true);
    state.setOutputView(JSONState::OutputView::tree);
    EXPECT_EQ(settings.get(JSONState::parsingKey), QStringLiteral("Strict"));
    EXPECT_EQ(settings.get(JSONState::nonFiniteKey), QStringLiteral("As strings"));
    EXPECT_EQ(settings.get(JSONState::filterKindKey), QStringLiteral("JSONPath"));
    EXPECT_EQ(settings.get(JSONState::rawOutputKey), true);
    EXPECT_EQ(settings.get(JSONState::outputViewKey), QStringLiteral("Tree"));

    // The options that are not settings write nothing.
    const auto before = writes.count();
    state.setInput(QStringLiteral("{}"));
    state.setMode(JSONState::Mode::minify);
    state.setIndent(JSONIndent::tab);
    state.setSortKeys(true);
    state.setLinesOutput(JSONLinesOutput::array);
    state.setFilterText(QStringLiteral(".a"));
    // Six setters ran since the count was taken, and none of them touched the settings.
    EXPECT_EQ(writes.count(), before);

    // A new state (another window, the next launch) reads what was written,
    // and starts the unsaved options afresh.
    JSONState next(*settings.defaults);
    // The setting comes back from the store, whereas the mode below is pretty again although the
    // first state was switched to minify.
    EXPECT_EQ(next.parsing(), JSONParsingMode::strict);
    EXPECT_EQ(next.filterKind(), JSONFilterKind::jsonPath);
    EXPECT_TRUE(next.rawOutput());
    EXPECT_EQ(next.outputView(), JSONState::OutputView::tree);
    EXPECT_EQ(next.mode(), JSONState::Mode::pretty);
    EXPECT_TRUE(next.filterText().isEmpty());

    state.setNonFinite(JSONNonFiniteStyle::null);
    EXPECT_EQ(settings.get(JSONState::nonFiniteKey), QStringLiteral("As null"));
    EXPECT_EQ(JSONState(*settings.defaults).nonFinite(), JSONNonFiniteStyle::null);
}

// An output assignment sends two signals, outputChanged and then changed, so a listener to the
// general signal can rely on the specific one having been handled. The two other setters send
// changed alone, which makes four entries in all.
TEST(JSONState, EverySetterAnnouncesAChangeAndOutputIsAnnouncedFirst) {
    Settings settings;
    JSONState state(*settings.defaults);
    std::vector<std::string> order;
    QObject::connect(&state, &JSONState::outputChanged, [&] { order.push_back("output"); });
    QObject::connect(&state, &JSONState::changed, [&] { order.push_back("changed"); });
    state.setSortKeys(!state.sortKeys());
    state.setFilterText(QStringLiteral(".a"));
    state.setOutput(JSONFormatResult::empty());
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "changed", "output", "changed"}));
}

// The counter is an unsigned 64-bit number that is shown as a signed one. One step past 2^63 - 1
// it reads as the lowest signed value, at its own maximum it reads as -1, and the next step brings
// it to 0. Counting in unsigned numbers keeps the wrap defined, where a signed overflow would not
// be.
TEST(JSONState, OutputGenerationCountsEveryAssignmentAndWrapsAround) {
    Settings settings;
    JSONState state(*settings.defaults);
    state.setOutput(JSONFormatResult::empty());
    state.setOutput(JSONFormatResult::empty());
    EXPECT_EQ(state.outputGeneration(), 2) << "equal results still count";

    JSONStateTestAccess::setOutputGeneration(state, std::uint64_t{std::numeric_limits<std::int64_t>::max()});
    state.setOutput(JSONFormatResult::empty());
    EXPECT_EQ(state.outputGeneration(), std::numeric_limits<std::int64_t>::min());
    JSONStateTestAccess::setOutputGeneration(state, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(state.outputGeneration(), -1);
    state.setOutput(JSONFormatResult::empty());
    EXPECT_EQ(state.outputGeneration(), 0);
}

TEST(JSONState, SnapshotsFollowTheOptions) {
    Settings settings;
    JSONState state(*settings.defaults);
    state.setInput(QStringLiteral("é"));
    // One QChar but two bytes, so the size is that of the UTF-8 text that goes to the formatter
    // and not the length of the QString.
    EXPECT_EQ(state.inputSize(), 2u) << "UTF-8 bytes";
    EXPECT_EQ(state.inputs().input, "é");

    state.setFilterText(QStringLiteral("  .a  "));
    // Both snapshots are values, so they keep the pretty settings while the state moves on, and
    // the comparisons below have something old to compare with.
    const JSONState::Inputs pretty = state.inputs();
    const JSONFilterRequest prettyRequest = state.filterRequest();
    EXPECT_FALSE(pretty.options.minify);
    EXPECT_FALSE(prettyRequest.output.compact);
    EXPECT_EQ(prettyRequest.expression, "  .a  ") << "handed on as typed";
    EXPECT_EQ(prettyRequest.kind, JSONFilterKind::jq);

    // Minify changes both the formatting and the filter key.
    state.setMode(JSONState::Mode::minify);
    EXPECT_TRUE(state.inputs().options.minify);
    EXPECT_TRUE(state.filterRequest().output.compact);
    // A changed option has to make the snapshot unequal, even with the same text; otherwise the
    // change would look like no new work.
    EXPECT_NE(state.inputs(), pretty);
    EXPECT_NE(state.filterRequest(), prettyRequest);

    state.setIndent(JSONIndent::fourSpaces);
    state.setSortKeys(true);
    state.setParsing(JSONParsingMode::strict);
    state.setNonFinite(JSONNonFiniteStyle::null);
    state.setLinesOutput(JSONLinesOutput::array);
    state.setRawOutput(true);
    const JSONFormatOptions options = state.inputs().options;
    EXPECT_EQ(options.indent, JSONIndent::fourSpaces);
    EXPECT_TRUE(options.sortKeys);
    EXPECT_EQ(options.parsing, JSONParsingMode::strict);
    EXPECT_EQ(options.nonFinite, JSONNonFiniteStyle::null);
    EXPECT_EQ(options.linesOutput, JSONLinesOutput::array);
    // The filter's output follows the same indent and key order as the formatter, so a filtered
    // result looks like the unfiltered one. The raw switch comes from the state too, while join
    // stays off.
    const JQOutputOptions output = state.filterRequest().output;
    EXPECT_TRUE(output.raw);
    EXPECT_EQ(output.indent, JSONIndent::fourSpaces);
    EXPECT_TRUE(output.sortKeys);
    EXPECT_FALSE(output.join);

    // The same output is assigned again, so the document and the filter text are unchanged; what
    // differs is the generation, and it is enough to make the key new.
    const JSONState::FilterKey key = state.filterKey();
    state.setOutput(state.output());
    EXPECT_NE(state.filterKey(), key) << "a new result is a new key, even an equal one";
}

// Small texts are compared by content. Above the threshold, two snapshots are equal when they hold
// the same text data, so an equal copy counts as different. That may cost one needless run, but a
// comparison never has to walk through a large text.
TEST(JSONState, SnapshotsCompareWithoutReadingALargeText) {
    Settings settings;
    JSONState state(*settings.defaults);
    // One character over the threshold. In the fourth case both fields share this string's data,
    // while the fifth builds its second text from pointer and length, which copies the characters
    // into data of its own.
    const QString large(static_cast<qsizetype>(liveComputeWaitThreshold) + 1, QLatin1Char(' '));
    const struct {
        QString first;
        QString second;
        bool equal;
        const char* what;
    } cases[] = {
        {QStringLiteral("[1]"), QStringLiteral("[1]"), true, "a small equal text held apart"},
        {QStringLiteral("[1]"), QStringLiteral("[2]"), false, "a small text of the same length"},
        {QStringLiteral("[1]"), QStringLiteral("[1] "), false, "different lengths"},
        {large, large, true, "one large text"},
        {large, QString(large.constData(), large.size()), false, "a large equal text held apart runs again"},
    };
    for (const auto& c : cases) {
        state.setInput(c.first);
        // Taken before the second text is set, as inputs() describes the state at the moment of
        // the call.
        const JSONState::Inputs first = state.inputs();
        state.setInput(c.second);
        EXPECT_EQ(first == state.inputs(), c.equal) << c.what;
    }
}

TEST(JSONState, TheOutputTextIsAssignedWithTheResult) {
    Settings settings;
    JSONState state(*settings.defaults);
    format(state, QStringLiteral("{\"é\":[1,2]}"));
    EXPECT_EQ(state.outputText(), QString::fromStdString(state.output().output));
    EXPECT_EQ(state.outputText(), QStringLiteral("{\n  \"é\": [\n    1,\n    2\n  ]\n}"));
    // The byte count is that of the UTF-8 form. Here it is one more than the number of characters,
    // because of the é.
    EXPECT_EQ(state.outputTextBytes(), std::size_t(state.outputText().toUtf8().size()));
    state.setOutput(JSONFormatResult::empty());
    EXPECT_TRUE(state.outputText().isEmpty());
    EXPECT_EQ(state.outputTextBytes(), 0u);
}

// The size label reads the UTF-8 size that comes with a converted text; it
// must be the converted text's, also where the conversion replaced bytes
// that were not UTF-8 (one unit each, three bytes in the text).
TEST(JSONState, ConvertedTextsCarryTheSizeOfTheTextShown) {
    // The stray byte is the hard case. "a\xFF" is two bytes and becomes two units, so equal
    // lengths would suggest plain ASCII and a size of 2. The text shown is "a" and U+FFFD, which
    // takes 1 + 3 = 4 bytes.
    const struct {
        const char* name;
        std::string output;
    } cases[] = {
        {"empty", ""},
        {"ASCII", "{\"a\": 1}"},
        {"accents and CJK", "\"caf\xC3\xA9 \xE4\xB8\xAD\""},
        {"beyond the basic plane", "\"\xF0\x9F\x98\x80\""},
        {"a stray byte, as many units as bytes", "a\xFF"},
        {"a cut sequence", "x\xE2\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString converted = JSONState::convertedText(c.output);
        const auto shown = std::size_t(converted.toUtf8().size());
        // The expected size comes from converting the shown text back, so it does not depend on
        // how utf8Size gets its answer.
        EXPECT_EQ(JSONState::utf8Size(c.output, converted), shown);
        JSONFormatResult result;
        result.output = c.output;
        const JSONState::Output output(result);
        EXPECT_EQ(output.text, converted);
        EXPECT_EQ(output.textBytes, shown);
        // The filtered side goes through the same check, so both size labels follow one rule.
        const JSONState::Filtered filtered(JSONFilterOutcome(c.output, std::nullopt, 1, false, std::nullopt));
        EXPECT_EQ(filtered.text, converted);
        EXPECT_EQ(filtered.textBytes, shown);
    }
}

// Two conditions must hold together: the filter text has something besides white space, and the
// last output has a parsed document. Text that is cut off or blank has none, whatever the filter
// says.
TEST(JSONState, AFilterIsActiveOnlyWithTextOverAParsedDocument) {
    const struct {
        const char* input;
        const char* filter;
        bool active;
    } cases[] = {
        {R"({"a":1})", ".", true},
        {R"({"a":1})", "", false},
        {R"({"a":1})", "  \n\t ", false},
        {R"({"a":1})", "\u2003", false},  // Unicode white space
        {R"({"a":)", ".", false},         // does not parse
        {"", ".a", false},                // blank input has no document
        {"1", " .a ", true},
    };
    Settings settings;
    for (const auto& c : cases) {
        JSONState state(*settings.defaults);
        format(state, QString::fromUtf8(c.input));
        state.setFilterText(QString::fromUtf8(c.filter));
        EXPECT_EQ(state.filterActive(), c.active) << c.input << " with " << c.filter;
    }
}

TEST(JSONState, TheLiveComputationFormatsTheInput) {
    Settings settings;
    JSONState state(*settings.defaults);
    // The order of declaration matters at the end of the test: live is destroyed first, then the
    // pool, then the state that live refers to.
    LiveComputePool pool;
    LiveCompute<JSONState> live(state, pool, std::chrono::milliseconds(10));
    state.setInput(QStringLiteral(R"({"b":1,"a":[true,null]})"));
    // The result arrives later through the event loop, so the test polls for it instead of reading
    // it at once.
    QTRY_COMPARE(state.output().output, std::string("{\n  \"b\": 1,\n  \"a\": [\n    true,\n    null\n  ]\n}"));
    state.setMode(JSONState::Mode::minify);
    QTRY_COMPARE(state.output().output, std::string(R"({"b":1,"a":[true,null]})"));
    // Containers count as well: the object, 1, the array, true and null.
    EXPECT_EQ(state.output().nodeCount, 5);

    // The same text would be repaired in lenient mode, so the strict error comes with the hint
    // that lenient parsing would succeed.
    state.setParsing(JSONParsingMode::strict);
    state.setInput(QStringLiteral("[1,]"));
    QTRY_VERIFY(state.output().error.has_value());
    EXPECT_TRUE(state.output().lenientWouldParse);
    // Lets running jobs finish before the objects above are destroyed.
    pool.waitForDone();
}

// Raw values and lookups are inverse to each other and depend on case. An unknown text gives
// nullopt, which leaves the choice of a fallback to the caller.
TEST(JSONState, ModeAndOutputViewRawValues) {
    EXPECT_EQ(rawValue(JSONState::Mode::pretty), "Pretty");
    EXPECT_EQ(rawValue(JSONState::Mode::minify), "Minify");
    EXPECT_EQ(rawValue(JSONState::OutputView::text), "Text");
    EXPECT_EQ(rawValue(JSONState::OutputView::tree), "Tree");
    EXPECT_EQ(jsonStateMode("Minify"), JSONState::Mode::minify);
    EXPECT_EQ(jsonStateMode("minify"), std::nullopt);
    EXPECT_EQ(jsonStateOutputView("Tree"), JSONState::OutputView::tree);
    EXPECT_EQ(jsonStateOutputView("tree"), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
