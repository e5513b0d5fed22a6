// The JSON-LD screen's words in tables: level marks, row help and
// accessibility labels from the engine's own field tables, prompts by kind,
// the list editor's labels, issue labels, the header detail and every case
// of the status line.

#include <gtest/gtest.h>

#include "Tinkerdesk/WebPack/WebSchemaForm.h"
#include "Tinkerdesk/WebPack/WebSchemaText.h"

namespace tinkerdesk {
namespace {

namespace Text = WebSchemaText;
using Severity = JSONLDIssue::Severity;

// Finds the engine's own table entry for a key, so the expectations run against real fields. The
// reference leaves the loop, which relies on the table from JSONLDSchema::fields outliving this
// call.
const JSONLDField& fieldOf(JSONLDType type, std::string_view key) {
    for (const JSONLDField& field : JSONLDSchema::fields(type))
        if (field.key == key) return field;
    // ADD_FAILURE records the miss without leaving the function, so something must still be
    // returned. A static gives the reference a lifetime past the call, and the calling table goes
    // on to its next row.
    static const JSONLDField none{};
    ADD_FAILURE() << "no field " << key;
    return none;
}

// Each row checks five answers for one field. The level decides the mark and the suffix of both
// texts, while the help starts from the key and the accessibility label from the field's readable
// name: "author.name" gives "author.name (recommended)" but "Author, recommended".
TEST(WebSchemaText, FieldRowsWords) {
    struct Case {
        JSONLDType type;
        std::string_view key;
        const char* mark;
        const char* help;
        const char* accessible;
        // Null and "" mean different things here: "" demands an empty prompt, as for gtin13, while
        // null only asks for some text.
        const char* prompt;
        bool mono;
    };
    // A field that is neither required nor recommended has a single space as its mark, not an
    // empty string, and no suffix in its help or label. The URL and the date are monospaced; the
    // price and the latitude, though numeric, are not.
    const Case cases[] = {
        {JSONLDType::article, "headline", "●", "headline (required)", "Headline, required", "How We Made Our App 3× Faster", false},
        {JSONLDType::article, "author.name", "○", "author.name (recommended)", "Author, recommended", nullptr, false},
        {JSONLDType::article, "author.url", " ", "author.url", "Author URL", "https://…", true},
        {JSONLDType::article, "description", " ", "description", "Description", "", false},
        {JSONLDType::article, "datePublished", "○", "datePublished (recommended)", "Published, recommended", "2026-11-15", true},
        {JSONLDType::product, "offers.price", "○", "offers.price (recommended)", "Price, recommended", "79.99", false},
        {JSONLDType::product, "gtin13", " ", "gtin13", "GTIN-13", "", false},
        {JSONLDType::localBusiness, "geo.latitude", " ", "geo.latitude", "Latitude", "0", false},
        {JSONLDType::person, "sameAs", "○", "sameAs (recommended)", "Profiles, recommended", "comma, separated", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        const JSONLDField& field = fieldOf(c.type, c.key);
        // The marks are not ASCII, so the expected words go through fromUtf8 throughout.
        EXPECT_EQ(Text::levelMark(field.level), QString::fromUtf8(c.mark));
        EXPECT_EQ(Text::rowHelp(field), QString::fromUtf8(c.help));
        EXPECT_EQ(Text::fieldAccessibleLabel(field), QString::fromUtf8(c.accessible));
        // A null prompt: the engine's own sample text, whatever it is.
        if (c.prompt) EXPECT_EQ(Text::prompt(field), QString::fromUtf8(c.prompt));
        else EXPECT_FALSE(Text::prompt(field).isEmpty());
        EXPECT_EQ(Text::usesMonospace(field.kind), c.mono);
    }
}

TEST(WebSchemaText, DurationPromptsAndListWords) {
    // The field is made by hand, so the prompt for durations is checked without looking for such a
    // field in a type's table.
    JSONLDField duration{"totalTime", "Total Time", JSONLDField::Level::recommended, JSONLDField::Kind::duration, ""};
    EXPECT_EQ(Text::prompt(duration), QStringLiteral("PT30M"));
    // The last three words are those of the entry at index 0, which is why the tables below end in
    // 1.
    struct Case {
        JSONLDListKind kind;
        const char* add;
        const char* hint;
        const char* name;
        const char* text;
        const char* remove;
    };
    // Each kind has its own noun, used in the add, hint and remove words. The second field's label
    // differs more: a question has an "Answer", a breadcrumb name a "URL" and a step
    // "Instructions".
    const Case cases[] = {
        {JSONLDListKind::faq, "Add question", "Add at least one question.", "Question 1", "Answer 1", "Remove question 1"},
        {JSONLDListKind::breadcrumb, "Add name", "Add at least one name.", "Name 1", "URL 1", "Remove name 1"},
        {JSONLDListKind::steps, "Add step", "Add at least one step.", "Step 1", "Instructions 1", "Remove step 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        EXPECT_EQ(Text::addLabel(c.kind), QString::fromUtf8(c.add));
        EXPECT_EQ(Text::emptyListHint(c.kind), QString::fromUtf8(c.hint));
        EXPECT_EQ(Text::nameAccessibleLabel(c.kind, 0), QString::fromUtf8(c.name));
        EXPECT_EQ(Text::textAccessibleLabel(c.kind, 0), QString::fromUtf8(c.text));
        EXPECT_EQ(Text::removeAccessibleLabel(c.kind, 0), QString::fromUtf8(c.remove));
    }
    // Indexes count from zero and the spoken numbers from one, so 11 reads as 12. The two-digit
    // case also shows the number is calculated, not a fixed word.
    EXPECT_EQ(Text::removeAccessibleLabel(JSONLDListKind::steps, 11), QStringLiteral("Remove step 12"));
}

// Takes both lists by value and moves them into the report, so the tables below can write them as
// plain braces.
JSONLDReport report(std::vector<std::string> types, std::vector<JSONLDIssue> issues) {
    return JSONLDReport{std::move(types), std::move(issues)};
}

TEST(WebSchemaText, StatusLineCases) {
    // The two errors have different messages, so a status line shows which of them it picked.
    const JSONLDIssue e1{Severity::error, "$.name", "Missing required property \"name\"."};
    const JSONLDIssue e2{Severity::error, "$.offers", "Second error."};
    const JSONLDIssue w{Severity::warning, "$.image", "Recommended property missing."};
    const JSONLDIssue i{Severity::info, "$", "A note."};
    struct Case {
        const char* name;
        // No report and a report without issues are separate cases: the first lists the supported
        // types, the second says "Valid" followed by the types found.
        std::optional<JSONLDReport> report;
        bool working;
        // The three expected parts are optionals compared whole, so a part that must be absent
        // does not match one that is present but empty.
        std::optional<QString> ok;
        std::optional<QString> error;
        std::optional<QString> trailing;
    };
    const QString types = QString::fromLatin1(Text::supportedTypes);
    const QString offline = QStringLiteral("checked offline against Google's rich-result rules");
    const QString busy = QStringLiteral("Working…");
    // With errors, the line gives the counts and then the first error in report order: {w, e1, w}
    // skips the leading warning for e1, and {e2, e1} shows e2. Without errors it reads "Valid",
    // with a count only for warnings, so two infos add nothing. Repeated types are counted at
    // their first place even when another type stands between them. The trailing text is
    // "Working…" during a run, and absent beside errors otherwise.
    const Case cases[] = {
        {"no report", std::nullopt, false, std::nullopt, std::nullopt, types},
        {"no report, working", std::nullopt, true, std::nullopt, std::nullopt, busy},
        {"one error two warnings", report({"Product"}, {w, e1, w}), false, std::nullopt,
         QStringLiteral("1 error, 2 warnings — Missing required property \"name\"."), std::nullopt},
        {"two errors", report({"Product"}, {e2, e1}), true, std::nullopt, QStringLiteral("2 errors — Second error."), busy},
        {"one warning", report({"Product"}, {w}), false, QStringLiteral("Valid Product · 1 warning"), std::nullopt, offline},
        {"infos only", report({"Article", "Person"}, {i, i}), false, QStringLiteral("Valid Article, Person"), std::nullopt,
         offline},
        {"clean, working", report({"Event"}, {}), true, QStringLiteral("Valid Event"), std::nullopt, busy},
        {"repeated types counted", report({"Product", "Organization", "Product", "Product"}, {}), false,
         QStringLiteral("Valid Product \u00D73, Organization"), std::nullopt, offline},
        {"many of one type", report(std::vector<std::string>(15000, "Product"), {w}), false,
         QStringLiteral("Valid Product \u00D715000 · 1 warning"), std::nullopt, offline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusLineValues values = Text::statusValues(c.report, c.working);
        EXPECT_EQ(values.ok, c.ok);
        EXPECT_EQ(values.errorText, c.error);
        EXPECT_EQ(values.trailing, c.trailing);
        // The message of an invalid document goes into errorText; the separate error member stays
        // unset in every case.
        EXPECT_FALSE(values.error.has_value());
    }
    // Without a report the header has no detail at all, and with one it counts repeated types the
    // way the status line does.
    EXPECT_EQ(Text::headerDetail(std::nullopt), std::nullopt);
    EXPECT_EQ(Text::headerDetail(report({"Product", "Organization"}, {})), QStringLiteral("Product, Organization"));
    EXPECT_EQ(Text::headerDetail(report({"Event", "Event"}, {})), QStringLiteral("Event \u00D72"));
    // The label joins severity, message and path, so a screen reader gets in one sentence what the
    // row shows in separate places.
    EXPECT_EQ(Text::issueAccessibleLabel(w), QStringLiteral("warning: Recommended property missing. at $.image"));
    EXPECT_EQ(Text::severitySymbol(Severity::info), QStringLiteral("info.circle"));
}

TEST(WebSchemaEdits, ValuesAndEntries) {
    JSONLDForm form;
    WebSchemaEdits::setValue(form, "offers.price", "79");
    WebSchemaEdits::setValue(form, "name", "  ");
    EXPECT_EQ(form.values.at("offers.price"), "79");
    // Spaces are kept as typed; only the empty text removes the key.
    EXPECT_EQ(form.values.at("name"), "  ");
    WebSchemaEdits::setValue(form, "offers.price", "");
    EXPECT_FALSE(form.values.contains("offers.price"));

    // addItem appends an empty entry, so the new one is always at size() - 1 and is named there.
    for (const char* name : {"a", "b", "c"}) {
        WebSchemaEdits::addItem(form);
        WebSchemaEdits::setItemName(form, form.items.size() - 1, name);
    }
    // With three entries the valid indexes are 0 to 2, so 3 is the first one past the end and 99
    // is far beyond it. Removing or setting there must change nothing and must not add an entry;
    // the size check stops the test before the list is used further.
    WebSchemaEdits::removeItem(form, 3);
    WebSchemaEdits::setItemName(form, 3, "x");
    WebSchemaEdits::setItemText(form, 99, "x");
    ASSERT_EQ(form.items.size(), 3u);
    // Removing the first entry moves the others down: "b" goes from 1 to 0 and "c" from 2 to 1.
    // Index 2 is then past the end, and reading a name there gives an empty string.
    WebSchemaEdits::removeItem(form, 0);
    ASSERT_EQ(form.items.size(), 2u);
    EXPECT_EQ(WebSchemaEdits::itemName(form, 0), "b");
    EXPECT_EQ(WebSchemaEdits::itemName(form, 1), "c");
    EXPECT_EQ(WebSchemaEdits::itemName(form, 2), "");
    WebSchemaEdits::setItemText(form, 1, "");
    EXPECT_EQ(WebSchemaEdits::itemText(form, 1), "");
}

}  // namespace
}  // namespace tinkerdesk
