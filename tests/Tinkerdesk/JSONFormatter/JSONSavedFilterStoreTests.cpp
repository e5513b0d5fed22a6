/*
 * Checks how saved filters travel between the settings value, a JSON array of kind and expression
 * pairs, and the store's list in memory. Stored data is decoded entry by entry with a limit of
 * thirty; toggling, assigning and clearing write the list back, newest first. The tests that need
 * settings use a file of their own in a temporary directory. Where old contents matter, they are
 * written before the store is created, because the store reads them on construction.
 */
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// dir must stay declared before defaults: the initializer of defaults asks it for the path, and
// destruction runs in reverse, so the settings object is gone before the directory is deleted.
struct Settings {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    const QString key = QString::fromLatin1(SavedJSONFilters::settingsKey.data());

    void store(const QVariant& value) { defaults->setValue(key, value); }
    std::string stored() const { return defaults->value(key).toByteArray().toStdString(); }
};

SavedJSONFilter jq(std::string expression) { return {JSONFilterKind::jq, std::move(expression)}; }
SavedJSONFilter path(std::string expression) { return {JSONFilterKind::jsonPath, std::move(expression)}; }

// Builds a stored list with the expressions .f0, .f1 and so on, so that a test can tell by name
// which entries a limit kept.
std::string listOf(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"kind":"jq","expression":".f)" + std::to_string(i) + R"("})";
    }
    return text + "]";
}

// A value that is missing, is not JSON or is not an array decodes to an empty list. Inside an
// array the entries are judged one by one: in the last case an unknown kind, a missing expression,
// a number as expression, a bare string and the kind "JQ" drop out, and .a and .d stay in order.
TEST(JSONSavedFilterStore, ReadsWhatIsStoredAndSkipsWhatIsNot) {
    const struct {
        std::optional<std::string> data;
        std::vector<SavedJSONFilter> expected;
        const char* what;
    } cases[] = {
        {std::nullopt, {}, "nothing stored"},
        {"not JSON", {}, "not JSON"},
        {R"({"kind":"jq","expression":"."})", {}, "not an array"},
        {"[]", {}, "an empty list"},
        {R"([{"kind":"jq","expression":".a"},{"kind":"JSONPath","expression":"$.b","note":1}])",
         {jq(".a"), path("$.b")},
         "two entries, other members ignored"},
        {R"([{"kind":"jq","expression":".a"},{"kind":"JMESPath","expression":"b"},{"kind":"jq"},)"
         R"({"kind":"jq","expression":7},"text",{"kind":"JQ","expression":".c"},{"kind":"jq","expression":".d"}])",
         {jq(".a"), jq(".d")},
         "unreadable entries cost only themselves"},
    };
    for (const auto& c : cases) EXPECT_EQ(JSONSavedFilterStore::decode(c.data), c.expected) << c.what;

    // Forty entries are cut to the first thirty, .f0 to .f29. As new entries go in front, the cut
    // takes the oldest.
    const std::vector<SavedJSONFilter> forty = JSONSavedFilterStore::decode(listOf(40));
    ASSERT_EQ(forty.size(), 30u);
    EXPECT_EQ(forty.front(), jq(".f0"));
    EXPECT_EQ(forty.back(), jq(".f29"));
}

// Bytes and text are both decoded, while a number, a list of strings and a boolean give an empty
// list rather than an error.
TEST(JSONSavedFilterStore, TheStoredValueIsReadWhateverItsType) {
    const struct {
        QVariant stored;
        std::size_t count;
    } cases[] = {
        {QByteArray(R"([{"kind":"jq","expression":".a"}])"), 1},
        {QStringLiteral(R"([{"kind":"jq","expression":".a"}])"), 1},  // a launch argument is text
        {42, 0},
        {QStringList{QStringLiteral("a"), QStringLiteral("b")}, 0},
        {true, 0},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.store(c.stored);
        JSONSavedFilterStore store(*settings.defaults);
        EXPECT_EQ(store.filters().size(), c.count) << c.stored.typeName();
    }
}

TEST(JSONSavedFilterStore, TheStarSavesTrimmedAndRemovesAgain) {
    Settings settings;
    JSONSavedFilterStore store(*settings.defaults);
    QSignalSpy changes(&store, &JSONSavedFilterStore::changed);

    store.toggle(JSONFilterKind::jq, QStringLiteral("  .items[] \n"));
    ASSERT_EQ(store.filters(), std::vector<SavedJSONFilter>{jq(".items[]")});
    // The trimmed text is what gets stored. isSaved trims its argument as well, so the padded text
    // finds the same entry.
    EXPECT_EQ(settings.stored(), R"([{"kind":"jq","expression":".items[]"}])");
    EXPECT_TRUE(store.isSaved(JSONFilterKind::jq, QStringLiteral(".items[]")));
    EXPECT_TRUE(store.isSaved(JSONFilterKind::jq, QStringLiteral("  .items[] \n")));
    EXPECT_FALSE(store.isSaved(JSONFilterKind::jsonPath, QStringLiteral(".items[]"))) << "keyed by kind too";

    // The same text under the other language is another entry, in front.
    store.toggle(JSONFilterKind::jsonPath, QStringLiteral(".items[]"));
    EXPECT_EQ(store.filters(), (std::vector<SavedJSONFilter>{path(".items[]"), jq(".items[]")}));

    // Pressing the star of a saved filter removes it.
    store.toggle(JSONFilterKind::jq, QStringLiteral(" .items[]"));
    EXPECT_EQ(store.filters(), std::vector<SavedJSONFilter>{path(".items[]")});
    // Two saves and one removal.
    EXPECT_EQ(changes.count(), 3);

    // A blank text can be neither saved nor removed.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t")}) {
        EXPECT_FALSE(JSONSavedFilterStore::canSave(blank));
        EXPECT_FALSE(store.isSaved(JSONFilterKind::jq, blank));
        store.toggle(JSONFilterKind::jq, blank);
    }
    // Still three: toggling a blank text announces nothing.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_TRUE(JSONSavedFilterStore::canSave(QStringLiteral(" . ")));
}

TEST(JSONSavedFilterStore, TheListKeepsTheNewestThirty) {
    Settings settings;
    settings.store(QByteArray::fromStdString(listOf(30)));
    JSONSavedFilterStore store(*settings.defaults);
    ASSERT_EQ(store.filters().size(), 30u);

    // The new entry goes in front and pushes out .f29, so the list now ends with .f28.
    store.toggle(JSONFilterKind::jq, QStringLiteral(".new"));
    ASSERT_EQ(store.filters().size(), 30u);
    EXPECT_EQ(store.filters().front(), jq(".new"));
    EXPECT_EQ(store.filters().back(), jq(".f28")) << "the oldest one went";

    // Saving an equal entry again would move it to the front, not repeat it
    // (the star removes a saved one, so this goes through the list itself).
    store.setFilters(SavedJSONFilters::adding(jq(".f10"), store.filters()));
    EXPECT_EQ(store.filters().front(), jq(".f10"));
    // .f10 was already in the list, so a count of 1 shows that adding() took it out of its old
    // place.
    EXPECT_EQ(std::count(store.filters().begin(), store.filters().end(), jq(".f10")), 1);
}

TEST(JSONSavedFilterStore, EveryAssignmentIsStoredAndReadBack) {
    Settings settings;
    JSONSavedFilterStore store(*settings.defaults);
    // The spy listens to the settings and not to the store, so it counts the writes themselves,
    // also one that leaves the value as it was.
    QSignalSpy writes(settings.defaults.get(), &vantrell::VantrellDefaults::valueChanged);
    store.setFilters({jq(".a"), path("$['b \"q\"']")});
    store.setFilters(store.filters());  // an equal list is written too
    EXPECT_EQ(writes.count(), 2);

    // A second store on the same settings knows just what was written. The quotes in the JSONPath
    // expression check that escaping works in both directions.
    JSONSavedFilterStore reread(*settings.defaults);
    EXPECT_EQ(reread.filters(), store.filters());

    store.clear();
    EXPECT_TRUE(store.filters().empty());
    // Clearing stores an empty array; it does not remove the key.
    EXPECT_EQ(settings.stored(), "[]");
    EXPECT_TRUE(JSONSavedFilterStore(*settings.defaults).filters().empty());
}

TEST(JSONSavedFilterStore, EntriesAreTitledByKindAndExpression) {
    EXPECT_EQ(JSONSavedFilterStore::title(jq(".a | .b")), QStringLiteral("jq  .a | .b"));
    EXPECT_EQ(JSONSavedFilterStore::title(path("$..é")), QStringLiteral("JSONPath  $..é"));
}

TEST(JSONSavedFilterStore, TheSharedStoreIsOneForTheApplication) {
    JSONSavedFilterStore& shared = JSONSavedFilterStore::shared();
    // The addresses are compared, since two stores with equal contents would not be enough.
    EXPECT_EQ(&shared, &JSONSavedFilterStore::shared());
}

}  // namespace
}  // namespace tinkerdesk
