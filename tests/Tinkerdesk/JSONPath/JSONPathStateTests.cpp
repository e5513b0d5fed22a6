/*
 * Checks the state behind the JSONPath tool: its starting texts, the evaluation of a document and
 * an expression into a display, and the signals sent when either changes. Most tests call the
 * static evaluate() directly and look at the display's outcome, its rows and the two joined texts,
 * without an event loop. Expected paths and values come from the sample bookstore, whose content
 * the first test pins down, so a change to that document shows there first and then in the query
 * tests. The last test goes through the application model, where other code reads and writes the
 * document.
 */
#include "Tinkerdesk/JSONPath/JSONPathState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/JSONPath/JSONPathText.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Catalog/ToolSamples.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using LiveUTF8::qt;

// Result paths come out in bracket form whatever the query's spelling, so $.store.book in an
// expression is $['store']['book'] here.
const QString book = QStringLiteral("$['store']['book']");

// The kinds of outcome that carry no result. The table below also fixes which one wins: a blank
// document comes before all else, then a fault in the document, then one in the expression.
enum class Kind { empty, documentError, expressionError };

JSONPathDisplay onSample(const QString& expression) {
    return JSONPathState::evaluate(JSONPathState::sampleDocument(), expression);
}

// Keeps the row order, so comparing the lists checks the order of the matches as well as their
// paths.
std::vector<QString> paths(const JSONPathDisplay& display) {
    std::vector<QString> list;
    for (const JSONPathRow& row : display.rows) list.push_back(row.path);
    return list;
}

TEST(JSONPathState, StartsWithTheBookstoreAndTheUnderTenQuery) {
    JSONPathState state;
    EXPECT_EQ(state.expression(), QStringLiteral("$.store.book[?(@.price < 10)].title"));
    EXPECT_EQ(state.document(), JSONPathState::sampleDocument());
    EXPECT_EQ(state.display(), JSONPathDisplay::empty());
    // Compares addresses: empty() hands out one shared object, not a new one for each call.
    EXPECT_EQ(&JSONPathDisplay::empty(), &JSONPathDisplay::empty());
    EXPECT_TRUE(state.display().outcome.isEmpty());

    // The document the examples are written for: 562 characters, indented by
    // two spaces, four books and a bicycle of 399.
    const QString& document = JSONPathState::sampleDocument();
    EXPECT_EQ(document.size(), 562);
    EXPECT_TRUE(document.startsWith(QStringLiteral("{\n  \"store\": {\n    \"book\": [\n")));
    const auto parsed = JSONTool::parse(LiveUTF8::utf8(document));
    ASSERT_TRUE(parsed);
    const JSONValue* store = parsed->find("store");
    ASSERT_NE(store, nullptr);
    const struct {
        const char* category;
        const char* price;
        bool isbn;
    } books[] = {{"reference", "8.95", false}, {"fiction", "12.99", false}, {"fiction", "8.99", true},
                 {"fiction", "22.99", true}};
    const JSONValue* list = store->find("book");
    ASSERT_NE(list, nullptr);
    // A hard stop, since the loop below indexes four elements.
    ASSERT_EQ(list->elements().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const JSONValue& entry = list->elements()[i];
        std::vector<std::string> keys;
        for (const JSONMember& member : entry.members()) keys.push_back(member.key.str());
        // The order of the keys is checked too: "isbn" sits between "title" and "price", and only
        // the last two books have it.
        std::vector<std::string> expected = {"category", "author", "title"};
        if (books[i].isbn) expected.push_back("isbn");
        expected.push_back("price");
        EXPECT_EQ(keys, expected) << i;
        EXPECT_EQ(entry.find("category")->stringValue(), books[i].category) << i;
        // Prices are compared as the text written in the document, so no rounding of a floating
        // point number can blur 8.95.
        EXPECT_EQ(entry.find("price")->numberText(), books[i].price) << i;
    }
    const JSONValue* bicycle = store->find("bicycle");
    ASSERT_NE(bicycle, nullptr);
    EXPECT_EQ(bicycle->find("color")->stringValue(), "red");
    EXPECT_EQ(bicycle->find("price")->numberText(), "399");
}

TEST(JSONPathState, TheDefaultQuerySelectsTheFirstAndThirdTitles) {
    // The prices are 8.95, 12.99, 8.99 and 22.99, so "under 10" leaves the books at index 0 and 2.
    const JSONPathDisplay display = onSample(JSONPathState::defaultExpression);
    ASSERT_NE(display.outcome.result(), nullptr);
    EXPECT_FALSE(display.outcome.result()->truncated);
    ASSERT_EQ(display.rows.size(), 2u);
    EXPECT_EQ(paths(display), (std::vector<QString>{book + QStringLiteral("[0]['title']"),
                                                    book + QStringLiteral("[2]['title']")}));
    // Ids number the matches from 0 in result order and have nothing to do with the array index:
    // the second match is book 2 but has id 1.
    EXPECT_EQ(display.rows[0].id, 0);
    EXPECT_EQ(display.rows[1].id, 1);
    // The preview is JSON, so a string keeps its quotes there, while stringValue() gives the bare
    // text.
    EXPECT_EQ(display.rows[0].preview, QStringLiteral("\"Engine Notes\""));
    EXPECT_EQ(display.rows[1].value.stringValue(), "Journey to the Centre of the Earth");
    // Newlines stand between the paths only; there is none after the last.
    EXPECT_EQ(display.pathsText, book + QStringLiteral("[0]['title']\n") + book + QStringLiteral("[2]['title']"));
    EXPECT_EQ(display.valuesJSON,
              QStringLiteral("[\n  \"Engine Notes\",\n  \"Journey to the Centre of the Earth\"\n]"));
}

// The examples menu, each on the document it is written for.
TEST(JSONPathState, EveryExampleWorksOnTheSampleDocument) {
    const struct {
        const char* title;
        std::vector<QString> paths;
    } cases[] = {
        {"All book titles",
         {book + "[0]['title']", book + "[1]['title']", book + "[2]['title']", book + "[3]['title']"}},
        {"All authors (any depth)",
         {book + "[0]['author']", book + "[1]['author']", book + "[2]['author']", book + "[3]['author']"}},
        {"Books under 10", {book + "[0]", book + "[2]"}},
        {"Books with an ISBN", {book + "[2]['title']", book + "[3]['title']"}},
        {"Fiction and under 15", {book + "[1]['title']", book + "[2]['title']"}},
        {"Last book", {book + "[3]"}},
        {"First two books", {book + "[0]", book + "[1]"}},
        {"Every price",
         {book + "[0]['price']", book + "[1]['price']", book + "[2]['price']", book + "[3]['price']",
          QStringLiteral("$['store']['bicycle']['price']")}},
    };
    // The table is matched to the menu by position. Adding or moving an example means changing
    // this table, and the tests that pick an example by its index, in the same way.
    ASSERT_EQ(std::size(cases), JSONPathText::examples().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const JSONPathText::Example& example = JSONPathText::examples()[i];
        EXPECT_EQ(example.title, QString::fromUtf8(cases[i].title));
        const JSONPathDisplay display = onSample(example.expression);
        ASSERT_NE(display.outcome.result(), nullptr) << cases[i].title;
        // For "Every price" the bicycle comes last, after the four books, as it does in the
        // document.
        EXPECT_EQ(paths(display), cases[i].paths) << cases[i].title;
    }
    // The last book is the one of 22.99, shown whole.
    const JSONPathDisplay last = onSample(JSONPathText::examples()[5].expression);
    // Index 5 is "Last book". Its path above ends in [3], counted from the start.
    ASSERT_EQ(last.rows.size(), 1u);
    EXPECT_EQ(last.rows[0].value.find("price")->numberText(), "22.99");
}

TEST(JSONPathState, OutcomesOtherThanAResultShowNoRowsAndNoTexts) {
    // One byte for the bracket, 1,999,998 spaces and two bytes for "1]" make 2,000,001, one more
    // than the limit. Apart from its size the text is valid JSON, so only the size can be the
    // reason for the error.
    const std::string tooLarge = "[" + std::string(ToolLimits::liveInputBytes - 2, ' ') + "1]";
    ASSERT_EQ(tooLarge.size(), 2'000'001u);
    // An empty message here means that the wording is not compared. The two error kinds must still
    // bring some text.
    const struct {
        const char* what;
        std::string document;
        QString expression;
        Kind kind;
        std::string message;  // when known exactly
    } cases[] = {
        {"a blank document, whatever the expression", " \n\t ", QStringLiteral("$["), Kind::empty, ""},
        {"an empty document", "", QStringLiteral("$..x"), Kind::empty, ""},
        {"a blank expression", "{\"a\": 1}", QStringLiteral("   "), Kind::expressionError,
         "Enter a JSONPath expression, e.g. $.store.book[*].title"},
        {"an empty expression", "{\"a\": 1}", QString(), Kind::expressionError,
         "Enter a JSONPath expression, e.g. $.store.book[*].title"},
        {"a faulty expression", "{\"a\": 1}", QStringLiteral("$.a["), Kind::expressionError, ""},
        {"broken JSON, before the expression's fault", "{\"a\": 1,\n \"b\" 2}", QStringLiteral("$["),
         Kind::documentError, ""},
        {"2,000,001 bytes", tooLarge, QStringLiteral("$[0]"), Kind::documentError,
         *ToolLimits::tooLargeMessage(tooLarge, ToolLimits::liveInputBytes)},
    };
    for (const auto& c : cases) {
        const JSONPathDisplay display = JSONPathState::evaluate(c.document, LiveUTF8::utf8(c.expression));
        EXPECT_TRUE(display.rows.empty()) << c.what;
        EXPECT_TRUE(display.valuesJSON.isEmpty()) << c.what;
        EXPECT_TRUE(display.pathsText.isEmpty()) << c.what;
        std::string message;
        switch (c.kind) {
            case Kind::empty: EXPECT_TRUE(display.outcome.isEmpty()) << c.what; break;
            case Kind::documentError:
                // A fatal check, because the next line reads through the pointer.
                ASSERT_NE(display.outcome.documentError(), nullptr) << c.what;
                message = display.outcome.documentError()->message;
                break;
            case Kind::expressionError:
                ASSERT_NE(display.outcome.expressionError(), nullptr) << c.what;
                message = display.outcome.expressionError()->message;
                break;
        }
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message) << c.what;
        }
        if (c.kind != Kind::empty) {
            EXPECT_FALSE(message.empty()) << c.what;
        }
    }
    // The parse error says where it is.
    const JSONPathDisplay broken = JSONPathState::evaluate(std::string("{\"a\": 1,\n \"b\" 2}"), std::string("$"));
    ASSERT_NE(broken.outcome.documentError(), nullptr);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // missing colon is on the second line; the column is left open.
    EXPECT_EQ(broken.outcome.documentError()->message.rfind("Line 2, column ", 0), 0u)
        << broken.outcome.documentError()->message;
    // At the limit, the document is read.
    const std::string atLimit = "[" + std::string(ToolLimits::liveInputBytes - 3, ' ') + "1]";
    // One space fewer than in the refused text gives exactly 2,000,000 bytes, so the limit itself
    // is still allowed.
    ASSERT_EQ(atLimit.size(), 2'000'000u);
    EXPECT_NE(JSONPathState::evaluate(atLimit, std::string("$[0]")).outcome.result(), nullptr);
}

TEST(JSONPathState, AQueryThatMatchesNothingIsAResultWithNoTexts) {
    const JSONPathDisplay display = onSample(QStringLiteral("$.store.magazine"));
    // No match differs from an empty outcome: result() is there, with a list of no matches.
    ASSERT_NE(display.outcome.result(), nullptr);
    EXPECT_TRUE(display.outcome.result()->matches.empty());
    EXPECT_TRUE(display.rows.empty());
    // The joined values are an empty text, not "[]", so there is nothing to copy.
    EXPECT_EQ(display.valuesJSON, QString());
    EXPECT_EQ(display.pathsText, QString());
}

TEST(JSONPathState, MoreThanAThousandMatchesShowTheFirstThousandAndSaySo) {
    std::string document = "[";
    // 1500 numbers, each equal to its own index, so the row with path $[999] must be the
    // thousandth.
    for (int i = 0; i < 1500; ++i) document += (i ? "," : "") + std::to_string(i);
    document += "]";
    const JSONPathDisplay display = JSONPathState::evaluate(document, std::string("$[*]"));
    ASSERT_NE(display.outcome.result(), nullptr);
    EXPECT_TRUE(display.outcome.result()->truncated);
    ASSERT_EQ(display.rows.size(), 1000u);
    EXPECT_EQ(display.rows.back().id, 999);
    EXPECT_EQ(display.rows.back().path, QStringLiteral("$[999]"));
    // 1000 paths have 999 newlines between them, so the joined text stops at the shown rows as
    // well.
    EXPECT_EQ(display.pathsText.count(QLatin1Char('\n')), 999);
    EXPECT_FALSE(display.pathsText.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(JSONPathText::countText(*display.outcome.result()), QStringLiteral("1000+ matches"));
    EXPECT_EQ(JSONPathText::truncationNote(*display.outcome.result()), QStringLiteral("(showing the first 1000)"));
}

TEST(JSONPathState, ALongValueIsCutInItsPreviewAndKeptWholeInTheRow) {
    const std::string text(1000, 'x');
    const std::string document = "{\"long\": \"" + text + "\", \"short\": [1, {\"a\": null}]}";
    const JSONPathDisplay display = JSONPathState::evaluate(document, std::string("$.*"));
    ASSERT_EQ(display.rows.size(), 2u);
    const JSONPathRow& cut = display.rows[0];
    // The cut counts the JSON text, not the bare string: the opening quote and 299 letters make
    // 300 characters, then the ellipsis follows. The closing quote falls away.
    EXPECT_EQ(cut.preview, QLatin1Char('"') + QString(299, QLatin1Char('x')) + QStringLiteral("\u2026"));
    EXPECT_EQ(cut.value.stringValue(), text);
    EXPECT_EQ(display.rows[1].preview, QStringLiteral("[1,{\"a\":null}]"));
    // The text for copying is built from the whole values, so the cut in the preview does not
    // reach it. It is also indented, where the previews are compact.
    EXPECT_EQ(display.valuesJSON, qt("[\n  \"" + text + "\",\n  [\n    1,\n    {\n      \"a\": null\n    }\n  ]\n]"));
}

TEST(JSONPathState, AnnouncesRealChangesOfItsTextsAndEveryDisplay) {
    JSONPathState state;
    QSignalSpy changed(&state, &JSONPathState::changed);
    QSignalSpy shown(&state, &JSONPathState::displayChanged);
    // Setting the text that is already there sends no signal.
    state.setExpression(state.expression());
    state.setDocument(state.document());
    EXPECT_EQ(changed.count(), 0);
    state.setExpression(QStringLiteral("$..price"));
    state.setDocument(QStringLiteral("[]"));
    EXPECT_EQ(changed.count(), 2);
    const JSONPathDisplay display = JSONPathState::evaluate(state.document(), state.expression());
    state.setDisplay(display);
    // Unlike the texts, an equal display is announced again, so a listener learns of each finished
    // evaluation.
    state.setDisplay(display);
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(state.display(), display);
    // A new display must not count as a change of the texts. Otherwise a listener that evaluates
    // on changed() would set itself off again with its own result.
    EXPECT_EQ(changed.count(), 2);
}

// The rest of the application reads and writes the document; the sample
// brings its own expression, a text without one keeps the user's.
TEST(JSONPathState, TheModelReachesTheDocumentNeverTheExpression) {
    testing::ModelEnvironment env;
    auto model = env.makeOwnedModel();
    // The state is held by reference, so the checks below see what the registry and the sample
    // write into this same object.
    JSONPathState& state = stateOf<JSONPathState>(*model, Tool::jsonPath);
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::jsonPath));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::jsonPath), JSONPathState::sampleDocument());
    // Any expression other than the default will do: it shows that the write below leaves the
    // user's own text alone.
    state.setExpression(QStringLiteral("$.mine"));
    ToolInputRegistry::write(*model, Tool::jsonPath, QStringLiteral("{\"mine\": 1}"));
    EXPECT_EQ(state.document(), QStringLiteral("{\"mine\": 1}"));
    EXPECT_EQ(state.expression(), QStringLiteral("$.mine"));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::jsonPath), QStringLiteral("{\"mine\": 1}"));

    const std::optional<ToolSample> ready = sample(Tool::jsonPath);
    // Both levels are checked at once, as the sample and its second text are dereferenced below.
    ASSERT_TRUE(ready && ready->secondary);
    loadSample(*model, Tool::jsonPath);
    EXPECT_EQ(state.document(), QString::fromStdString(ready->input));
    EXPECT_EQ(state.expression(), QString::fromStdString(*ready->secondary));
    // The catalogue's bookstore is its own (its bicycle costs 19.95); the
    // state's starting document is not it.
    EXPECT_NE(state.document(), JSONPathState::sampleDocument());
}

}  // namespace
}  // namespace tinkerdesk
