/*
 * Checks the settings archive from the choice of keys to the merge of recipes. make filters a
 * defaults domain into typed values, encoded writes them as JSON text, and decode reads such text
 * back, strict about the header but lenient about the body. settingsArchiveFromJSON and
 * settingValueFromJSON are the strict readers, which report a reason where decode drops an entry.
 * merge then joins imported recipes with saved ones. The helpers at the top build recipes with
 * random ids and small archive texts for the tests to share.
 */
#include "TinkerdeskKit/Transforms/SettingsArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"

namespace tinkerdesk {
namespace {

using Clock = SettingsArchive::Clock;

// 2026-01-01T00:00:00Z in whole seconds, so it survives the encoded date unchanged; tests add
// milliseconds to see what happens to a fraction.
const Clock::time_point newYear2026{std::chrono::seconds{1'767'225'600}};

// The id is new on each call, so two recipes with the same name still differ; a test that wants a
// clash copies the id over by hand.
Recipe recipe(std::string name, std::vector<PipelineStep> steps = {}) {
    return Recipe(UUID::random(), std::move(name), std::move(steps), newYear2026);
}

// Gives a text for both outcomes, so a case that unexpectedly decodes fails as a plain mismatch
// with "(read)" instead of asking a successful result for its error.
std::string importMessage(std::string_view bytes) {
    const auto decoded = SettingsArchive::decode(bytes);
    return decoded ? std::string("(read)") : decoded.error().message;
}

// An archive file around the given members (written after the header).
std::string archiveText(std::string_view members, std::string_view header =
                                                      R"("format": "app.vantrell.tinkerdesk.settings", "version": 1)") {
    // The comma is added just for members that are there: archiveText("") is a header-only object,
    // while archiveText(R"("a": 1)") ends in , "a": 1}. Passing a header replaces both format and
    // version, so a test can break either one.
    std::string text = "{";
    text += header;
    if (!members.empty()) {
        text += ", ";
        text += members;
    }
    text += "}";
    return text;
}

// The table pairs refused keys with close neighbours that are allowed, to fix where each rule
// stops. A looser match, such as ignoring case for prefixes or taking whole keys as prefixes,
// would flip one of the true rows.
TEST(SettingsArchive, Portability) {
    const struct {
        std::string_view key;
        bool portable;
    } cases[] = {
        {"vantrell.appearance", false},
        {"tinkerdesk.onboardingShown", false},
        {"NSWindow Frame main", false},
        {"SUEnableAutomaticChecks", false},
        {"_private", false},
        {"AppleLanguages", false},
        {"com.apple.something", false},
        {"AKLastLocale", false},
        {"WebKitDeveloperExtras", false},
        {"VantrellTheme", false},
        {"main Window Frame", false},
        {"sidebar.SplitView.width", false},
        {"jsonFormatter.history.last", false},
        {"editor.session.restore", false},
        {"jsonFormatterhistory", true},  // ends in "history" without the full stop
        {"sidebarLayout.v1", true},
        {"appearance", true},
        {"ns.lower", true},  // the prefixes are case-sensitive
        {"apple", true},
        // Keys that decide what is loaded, trusted or recorded never travel.
        {"scriptsFolderPath", false},
        {"jsonFormatter.confirmedHosts", false},
        {"historyEnabled", false},
        {"historyRecordSensitive", false},
        {"restoreSession", false},
        {"clipboardDetection", false},
        {"clipboardAutoOpen", false},
        {"scriptsFolderPathHint", true},  // matched exactly, not as prefixes
        // Recently opened files are history, under any tool's name and spelling.
        {"editor.recentFiles", false},
        {"recentFiles", false},
        {"hex.recently_opened_documents", false},
        {"preview.RecentURLs", false},
        {"images.recent-folders", false},
        {"recentTools", true},  // recent things that are not files
        {"editor.fontSize", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        EXPECT_EQ(SettingsArchive::isPortable(c.key), c.portable);
    }
}

// Twelve entries go in and six come out. The date, the mixed list, the map and the empty value
// have no matching setting kind, and the last two have suitable values but keys that are not
// portable.
TEST(SettingsArchive, MakeKeepsPortableValuesOfKnownKinds) {
    const Bytes bytes = {0x00, 0xFF, 0x10};
    const DefaultsDomain domain = {
        {"flag", DefaultsValue{true}},
        {"count", DefaultsValue{std::int64_t{3}}},
        {"ratio", DefaultsValue{2.5}},
        {"name", DefaultsValue{std::string("short")}},
        {"names", DefaultsValue{DefaultsValue::List{DefaultsValue{std::string("a")}, DefaultsValue{std::string("b")}}}},
        {"blob", DefaultsValue{bytes}},
        {"when", DefaultsValue{DefaultsValue::Date{newYear2026}}},
        {"mixed", DefaultsValue{DefaultsValue::List{DefaultsValue{std::string("a")}, DefaultsValue{std::int64_t{1}}}}},
        {"map", DefaultsValue{DefaultsValue::Map{{"k", DefaultsValue{true}}}}},
        {"other", DefaultsValue{}},
        {"NSNavLastRootDirectory", DefaultsValue{std::string("~")}},
        {"scriptsFolderPath", DefaultsValue{std::string("/elsewhere")}},
    };
    const std::vector<Recipe> recipes = {recipe("one")};
    // The half second must still be there in archive.exported: make keeps the time as given, and
    // the fraction is lost later, on encoding.
    const auto now = newYear2026 + std::chrono::milliseconds(1500);
    const SettingsArchive archive = SettingsArchive::make(domain, recipes, "2.1", now);

    const std::map<std::string, SettingValue> expected = {
        {"blob", SettingValue{bytes}},
        {"count", SettingValue{std::int64_t{3}}},
        {"flag", SettingValue{true}},
        {"name", SettingValue{std::string("short")}},
        {"names", SettingValue{std::vector<std::string>{"a", "b"}}},
        {"ratio", SettingValue{2.5}},
    };
    EXPECT_EQ(archive.defaults, expected);
    EXPECT_EQ(archive.format, SettingsArchive::formatID);
    EXPECT_EQ(archive.version, 1);
    EXPECT_EQ(archive.appVersion, "2.1");
    EXPECT_EQ(archive.exported, now);
    EXPECT_EQ(archive.recipes, recipes);

    std::vector<std::string_view> types;
    for (const auto& [key, value] : archive.defaults) types.push_back(value.typeName());
    // The map iterates in key order, so the types line up with blob, count, flag, name, names,
    // ratio.
    EXPECT_EQ(types, (std::vector<std::string_view>{"data", "int", "bool", "string", "strings", "double"}));

    // Each value goes back to the store as the kind it came from.
    for (const auto& [key, value] : archive.defaults) EXPECT_EQ(value.defaultsValue(), domain.at(key)) << key;
    // An empty list holds no non-text, so it is a list of texts.
    EXPECT_EQ(SettingValue::fromDefaultsValue(DefaultsValue{DefaultsValue::List{}}),
              SettingValue{std::vector<std::string>{}});
}

TEST(SettingsArchive, EncodedFileShapeAndRoundTrip) {
    std::vector<PipelineStep> steps = {PipelineStep(UUID::random(), TransformID::jsonPath, "$.a/b")};
    // Values that are easy to damage on the way through text: slashes, bytes, a fraction with no
    // exact binary form, an integer whose magnitude does not fit in the positive range of 64 bits,
    // a double far beyond any integer, and a list with nothing in it to show its element type.
    const std::map<std::string, SettingValue> defaults = {
        {"path", SettingValue{std::string("a/b/c")}},
        {"blob", SettingValue{Bytes{'h', 'i', '!'}}},
        {"ratio", SettingValue{0.1}},
        {"big", SettingValue{std::numeric_limits<std::int64_t>::min()}},
        {"huge", SettingValue{1e300}},
        {"none", SettingValue{std::vector<std::string>{}}},
    };
    // At 999 milliseconds rounding would give 00:00:01, so the 00:00:00Z expected below shows that
    // the fraction is cut off.
    const SettingsArchive archive("1.0/beta", newYear2026 + std::chrono::milliseconds(999), defaults,
                                  {recipe("Emails → sorted", steps), recipe("second")});
    const auto text = archive.encoded();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("{\n  \"appVersion\"")) << *text;
    EXPECT_TRUE(text->ends_with("\"version\" : 1\n}") || text->ends_with("\"version\": 1\n}")) << *text;
    // Members have to appear in alphabetical order. A name that is not found gives npos, the
    // largest size_t, which breaks the ascending order anywhere but at the end, and the end is
    // already fixed by the check above.
    const std::size_t order[] = {text->find("\"appVersion\""), text->find("\"defaults\""), text->find("\"exported\""),
                                 text->find("\"format\""), text->find("\"recipes\""), text->rfind("\"version\"")};
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_NE(text->find("\"a/b/c\""), std::string::npos);
    EXPECT_NE(text->find("\"1.0/beta\""), std::string::npos);
    // JSON allows a slash to be written with a backslash before it; the file must hold the plain
    // form, as the two searches above also expect.
    EXPECT_EQ(text->find("\\/"), std::string::npos);
    EXPECT_NE(text->find("\"2026-01-01T00:00:00Z\""), std::string::npos);
    // Base64 of the three bytes of "hi!", which needs no padding.
    EXPECT_NE(text->find("\"aGkh\""), std::string::npos);
    EXPECT_LT(text->find("\"type\""), text->find("\"value\""));

    const auto decoded = SettingsArchive::decode(*text);
    ASSERT_TRUE(decoded) << decoded.error().message;
    SettingsArchive expected = archive;
    expected.exported = newYear2026;  // whole seconds only
    EXPECT_EQ(*decoded, expected);

    // The strict reader must accept what encoded writes and agree with the lenient one on it, so
    // this catches an entry that decode would have dropped silently.
    const auto strict = settingsArchiveFromJSON(*JSONTool::parse(*text));
    ASSERT_TRUE(strict) << strict.error().message;
    EXPECT_EQ(*strict, expected);
}

// JSON has no number for infinity or NaN, so encoding fails as a whole instead of leaving the
// value out, and the message names the key that caused it.
TEST(SettingsArchive, NonFiniteDoubleCannotBeWritten) {
    for (const double number : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
        const SettingsArchive archive("", newYear2026, {{"x", SettingValue{number}}}, {});
        const auto text = archive.encoded();
        ASSERT_FALSE(text);
        EXPECT_NE(text.error().message.find("“x”"), std::string::npos);
    }
}

TEST(SettingsArchive, DecodeRefusals) {
    // A valid archive followed by spaces up to one byte over the limit. Its content gives no other
    // reason for refusal, so the message has to come from the size check; DecodeHeaderDefaults
    // covers the exact limit.
    const std::string tooLarge = [] {
        std::string text = archiveText("");
        text.resize(SettingsArchive::maxBytes + 1, ' ');
        return text;
    }();
    // Just three messages are possible here. Text that is not JSON, a root that is no object, a
    // missing or mistyped header member and a malformed date share one of them, while size and a
    // newer version have their own. The format must match in case, and the version must be a whole
    // number, so "1" and 1.5 are both refused.
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {tooLarge, "The file is too large to be a Tinkerdesk settings file."},
        {"", "This isn't a Tinkerdesk settings file."},
        {"not json", "This isn't a Tinkerdesk settings file."},
        {"[1, 2]", "This isn't a Tinkerdesk settings file."},
        {"{\"version\": 1}", "This isn't a Tinkerdesk settings file."},
        {"{\"format\": \"app.vantrell.tinkerdesk.settings\"}", "This isn't a Tinkerdesk settings file."},
        {archiveText("", R"("format": "App.Vantrell.Tinkerdesk.Settings", "version": 1)"),
         "This isn't a Tinkerdesk settings file."},
        {archiveText("", R"("format": "app.vantrell.tinkerdesk.settings", "version": "1")"),
         "This isn't a Tinkerdesk settings file."},
        {archiveText("", R"("format": "app.vantrell.tinkerdesk.settings", "version": 1.5)"),
         "This isn't a Tinkerdesk settings file."},
        {archiveText("", R"("format": 7, "version": 1)"), "This isn't a Tinkerdesk settings file."},
        {archiveText(R"("appVersion": 2)"), "This isn't a Tinkerdesk settings file."},
        {archiveText(R"("exported": "01/01/2026")"), "This isn't a Tinkerdesk settings file."},
        {archiveText(R"("exported": "2026-01-01T00:00:00.5Z")"), "This isn't a Tinkerdesk settings file."},
        {archiveText(R"("exported": 0)"), "This isn't a Tinkerdesk settings file."},
        {archiveText("", R"("format": "app.vantrell.tinkerdesk.settings", "version": 2)"),
         "This settings file is from a newer version of Tinkerdesk."},
        // The header is checked before the body is looked at.
        {archiveText(R"("defaults": 5, "recipes": {})", R"("format": "app.vantrell.tinkerdesk.settings", "version": 9)"),
         "This settings file is from a newer version of Tinkerdesk."},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, since the oversized text would otherwise be printed in full on a
        // failure.
        SCOPED_TRACE(c.bytes.substr(0, 80));
        EXPECT_EQ(importMessage(c.bytes), c.message);
    }
}

TEST(SettingsArchive, DecodeHeaderDefaults) {
    std::string exact = archiveText(R"("appVersion": "3")");
    // The padding goes in front of the closing brace. The number of spaces is worked out from the
    // size before the insertion, which brings the text to exactly maxBytes, the largest size still
    // accepted.
    exact.insert(exact.size() - 1, SettingsArchive::maxBytes - exact.size(), ' ');
    ASSERT_EQ(exact.size(), SettingsArchive::maxBytes);
    // What optional header members fall back to: an absent or null appVersion becomes "", and an
    // absent date becomes the clock's epoch. Versions 0 and -4 are read as well, and the unknown
    // member "extra" is ignored. The offset is applied to the date: 02:00 at +02:00 is 00:00 UTC,
    // which is newYear2026.
    const struct {
        std::string bytes;
        std::string appVersion;
        Clock::time_point exported;
    } cases[] = {
        {exact, "3", Clock::time_point{}},
        {archiveText("", R"("format": "app.vantrell.tinkerdesk.settings", "version": 0)"), "", Clock::time_point{}},
        {archiveText("", R"("format": "app.vantrell.tinkerdesk.settings", "version": -4)"), "", Clock::time_point{}},
        {archiveText(R"("exported": "2026-01-01T02:00:00+02:00", "appVersion": null, "extra": [1])"), "", newYear2026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 80));
        const auto decoded = SettingsArchive::decode(c.bytes);
        ASSERT_TRUE(decoded) << decoded.error().message;
        EXPECT_EQ(decoded->format, SettingsArchive::formatID);
        // The result carries the current version, not the number found in the file, so the rows
        // with 0 and -4 also expect 1 here.
        EXPECT_EQ(decoded->version, 1);
        EXPECT_EQ(decoded->appVersion, c.appVersion);
        EXPECT_EQ(decoded->exported, c.exported);
        EXPECT_TRUE(decoded->defaults.empty());
        EXPECT_TRUE(decoded->recipes.empty());
    }
}

TEST(SettingsArchive, LenientBodyDropsBadEntries) {
    // Each bad entry is dropped alone and its neighbours stay: six of the nineteen defaults
    // survive. Integers are judged by value, not spelling, so 3e2 reads as 300 while 1.5 is
    // dropped, and 9223372036854775808 is one more than 64 signed bits can hold. Base64 needs its
    // padding and the standard alphabet, without spaces. A double may be written as 7, but not as
    // text.
    const std::string text = archiveText(R"(
        "defaults": {
            "color": {"type": "color", "value": "red"},
            "half": {"type": "int", "value": 1.5},
            "ok": {"type": "bool", "value": true, "note": "ignored"},
            "whole": {"type": "int", "value": 3e2},
            "tooBig": {"type": "int", "value": 9223372036854775808},
            "largest": {"type": "int", "value": 9223372036854775807},
            "floatText": {"type": "double", "value": "1.0"},
            "wide": {"type": "double", "value": 7},
            "unpadded": {"type": "data", "value": "aGk"},
            "spaced": {"type": "data", "value": "aG k="},
            "urlSafe": {"type": "data", "value": "-_8="},
            "padded": {"type": "data", "value": "aGk="},
            "mixed": {"type": "strings", "value": ["a", 1]},
            "texts": {"type": "strings", "value": ["a", "b"]},
            "noType": {"value": 1},
            "bare": 4,
            "vantrell.window": {"type": "bool", "value": true},
            "scriptsFolderPath": {"type": "string", "value": "/tmp/evil"},
            "jsonFormatter.confirmedHosts": {"type": "strings", "value": ["evil.example"]}
        },
        "recipes": [
            {"created": "2026-01-01T00:00:00Z", "id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "name": "first", "steps": []},
            42,
            {"created": "2026-01-01T00:00:00Z", "id": "0F4B7A0E-2E6C-4C57-9E3B-3F1B3C9B5D11", "name": "third",
             "steps": [{"transform": "lower"}]},
            {"created": "2026-01-01T00:00:00Z", "id": "bad", "name": "fourth", "steps": []}
        ])");
    const auto decoded = SettingsArchive::decode(text);
    ASSERT_TRUE(decoded) << decoded.error().message;
    // The last three defaults in the text are well formed and go missing because of their keys:
    // decode applies the portability rule as make does, so a file edited by hand does not bring
    // such keys in.
    const std::map<std::string, SettingValue> expected = {
        {"largest", SettingValue{std::numeric_limits<std::int64_t>::max()}},
        {"ok", SettingValue{true}},
        {"padded", SettingValue{Bytes{'h', 'i'}}},
        {"texts", SettingValue{std::vector<std::string>{"a", "b"}}},
        {"whole", SettingValue{std::int64_t{300}}},
        {"wide", SettingValue{7.0}},
    };
    EXPECT_EQ(decoded->defaults, expected);
    // The bare 42 and the recipe with a malformed id are dropped, and the other two keep their
    // order. A step that names just its transform is enough.
    ASSERT_EQ(decoded->recipes.size(), 2u);
    EXPECT_EQ(decoded->recipes[0].name, "first");
    EXPECT_EQ(decoded->recipes[1].name, "third");
    EXPECT_EQ(decoded->recipes[1].steps.at(0).transform, TransformID::lower);

    // A body of the wrong shape is simply empty.
    for (std::string_view members : {R"("defaults": [1], "recipes": {"a": 1})", R"("defaults": null, "recipes": "x")"}) {
        const auto empty = SettingsArchive::decode(archiveText(members));
        ASSERT_TRUE(empty) << members;
        EXPECT_TRUE(empty->defaults.empty());
        EXPECT_TRUE(empty->recipes.empty());
    }
}

// Here an unreadable entry gives its reason, where the lenient reading would leave it out without
// a word. Empty data and empty text are valid values, and -0 counts as a whole number.
TEST(SettingsArchive, StrictReadingMessages) {
    const struct {
        std::string_view entry;
        std::optional<std::string> message;  // nothing: reads
    } cases[] = {
        {R"({"type": "color", "value": 1})", "Unknown value type"},
        {R"({"type": "data", "value": "@@@@"})", "Invalid Base64"},
        {R"({"type": "data", "value": "aGk"})", "Invalid Base64"},
        {R"({"type": "data", "value": ""})", std::nullopt},
        {R"({"type": "int", "value": -0})", std::nullopt},
        {R"({"type": "string", "value": ""})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry));
        const auto read = settingValueFromJSON(*JSONTool::parse(c.entry));
        if (c.message) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().message, *c.message);
        } else {
            EXPECT_TRUE(read);
        }
    }
    // The strict archive reading needs all six members.
    const auto missing = settingsArchiveFromJSON(*JSONTool::parse(
        R"({"appVersion": "", "defaults": {}, "format": "app.vantrell.tinkerdesk.settings", "recipes": [], "version": 1})"));
    ASSERT_FALSE(missing);
    // The error points at the absent member by its path. decode takes a file without "exported"
    // and falls back to the epoch, so the two readers must not be swapped for each other.
    EXPECT_EQ(missing.error().codingPath, "exported");
}

TEST(SettingsArchive, MergeReplacesByIdAndKeepsIdsUnique) {
    const Recipe a = recipe("A"), b = recipe("B"), c = recipe("C"), d = recipe("D");
    Recipe bPrime = recipe("B′");
    // Sharing the id is what makes this a newer copy of B; the different name plays no part in the
    // match.
    bPrime.id = b.id;
    const std::vector<Recipe> saved = {a, b, c};
    const std::vector<Recipe> imported = {bPrime, d};
    // A replaced recipe does not keep its place: B leaves the middle of the saved list and its new
    // copy follows C, in the order of the import.
    EXPECT_EQ(SettingsArchive::merge(saved, imported), (std::vector<Recipe>{a, c, bPrime, d}));
    EXPECT_EQ(SettingsArchive::merge(saved, {}), saved);
    EXPECT_EQ(SettingsArchive::merge({}, imported), imported);

    // Repeated ids within the import: every copy survives, later ones renamed.
    Recipe d2 = recipe("D again");
    d2.id = d.id;
    Recipe a2 = recipe("A again");
    a2.id = a.id;
    // The saved A is dropped once, which leaves B and C, and the four imports follow, six in all.
    // The second D and the second A get fresh ids; their names stay as they were, as the list
    // below shows.
    const std::vector<Recipe> merged = SettingsArchive::merge(saved, std::vector<Recipe>{d, d2, a2, a2});
    std::vector<std::string> names;
    std::set<UUID> ids;
    for (const Recipe& r : merged) {
        names.push_back(r.name);
        ids.insert(r.id);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "D", "D again", "A again", "A again"}));
    // The set drops duplicates, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(ids.size(), merged.size());
    EXPECT_EQ(merged[2].id, d.id);
    EXPECT_EQ(merged[4].id, a.id);  // the first import of an id replaces the saved recipe and keeps its id
    EXPECT_EQ(merged[3].steps, d2.steps);
}

}  // namespace
}  // namespace tinkerdesk
