/*
 * Pins what the recipe store reads from and writes to recipes.json, against real files in
 * temporary folders and against plain text. Decoding splits the list into readable recipes and
 * unreadable entries with their indexes, and saving merges the given recipes with the entries and
 * other members already in the file. So the result of a save depends on what is on disk
 * beforehand, and tests put the file in place first where that matters. Recipes A, B and C are
 * shared constants, and names() and namesInFile() reduce lists to names so that order is easy to
 * compare.
 */
#include "TinkerdeskKit/Transforms/RecipeStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono;
using testing_support::TemporaryFolder;

// This is 2026-01-01T00:00:00Z, as the saved text below shows. It is a whole second, so recipes
// carrying it come back from a file equal to themselves.
const Recipe::Clock::time_point newYear2026{seconds{1'767'225'600}};

// The id must be a readable UUID, since the parse result is dereferenced unchecked. The creation
// date is always newYear2026, which therefore has to be defined above the recipe constants:
// statics of one source file are set up from top to bottom.
Recipe recipe(std::string_view id, std::string name, std::vector<PipelineStep> steps = {}) {
    return Recipe(*UUID::parse(id), std::move(name), std::move(steps), newYear2026);
}

// A has one step while B and C have none, so the expected texts cover a filled and an empty
// "steps" list.
const Recipe recipeA = recipe("AAAAAAAA-0000-4000-8000-000000000001", "A",
                              {PipelineStep(*UUID::parse("AAAAAAAA-0000-4000-8000-0000000000A1"), TransformID::md5)});
const Recipe recipeB = recipe("BBBBBBBB-0000-4000-8000-000000000002", "B");
const Recipe recipeC = recipe("CCCCCCCC-0000-4000-8000-000000000003", "C");

// The JSON text of one recipe object as the file holds it.
std::string recipeText(const Recipe& r) { return JSONTool::serialize(toJSON(r), false); }

// An entry this version cannot read: a transform from a newer version.
const std::string futureEntry =
    R"({"created":"2026-01-01T00:00:00Z","id":"DDDDDDDD-0000-4000-8000-000000000004","name":"Future",)"
    R"("steps":[{"transform":"sha3","argument":"","argument2":"","id":"DDDDDDDD-0000-4000-8000-0000000000D1"}]})";
// A hand-edited entry: fractional seconds.
const std::string fractionEntry =
    R"({"created":"2026-01-01T00:00:00.5Z","id":"EEEEEEEE-0000-4000-8000-000000000005","name":"Edited","steps":[]})";

std::vector<std::string> names(const std::vector<Recipe>& recipes) {
    std::vector<std::string> out;
    for (const Recipe& r : recipes) out.push_back(r.name);
    return out;
}

// The names of the file's "recipes" elements in order (readable or not).
std::vector<std::string> namesInFile(const std::string& text) {
    // Text that does not parse gives an empty list. Text that does must have a "recipes" member,
    // because the lookup is dereferenced directly.
    const auto value = JSONTool::parse(text);
    std::vector<std::string> out;
    if (!value) return out;
    // An element without a name is listed as "?", so its place in the order still shows.
    for (const JSONValue& element : value->find("recipes")->elements())
        out.emplace_back(element.find("name") ? element.find("name")->text() : "?");
    return out;
}

TEST(RecipeStore, FileLocationInTheSupportFolder) {
    EXPECT_EQ(RecipeStore::location("support"), std::filesystem::path("support") / "recipes.json");
}

TEST(RecipeStore, WhichTextsAreRecipesFiles) {
    const struct {
        std::string text;
        // Nothing here means "not a recipes file", while an empty list means a recipes file that
        // holds none. The difference decides whether callers are offered the starter recipes.
        std::optional<std::vector<std::string>> recipes;
    } cases[] = {
        {R"({"recipes":[],"version":1})", std::vector<std::string>{}},
        {R"({"recipes":[)" + recipeText(recipeA) + R"(],"version":7})", std::vector<std::string>{"A"}},
        {R"({"recipes":[)" + recipeText(recipeA) + R"(],"version":"2"})", std::vector<std::string>{"A"}},
        {R"({"recipes":[)" + recipeText(recipeA) + "]}", std::vector<std::string>{"A"}},
        {"\xEF\xBB\xBF{\"recipes\":[]}", std::vector<std::string>{}},
        {R"([])", std::nullopt},
        {R"({"version":1})", std::nullopt},
        {R"({"recipes":{},"version":1})", std::nullopt},
        {R"({"recipes":null})", std::nullopt},
        {R"({"recipes":[],)", std::nullopt},
        {"", std::nullopt},
    };
    // What counts is an object whose "recipes" is an array. The version does not decide: 7, "2"
    // and no version at all are accepted, and so is a leading byte order mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<RecipeStore::File> file = RecipeStore::decode(c.text);
        ASSERT_EQ(file.has_value(), c.recipes.has_value());
        if (file) {
            EXPECT_EQ(names(file->recipes), *c.recipes);
        }
    }
}

// Indexes count places in the whole list, readable or not: A is 0, the number 5 is 1, the future
// entry 2, B 3 and the edited entry 4. The error path begins with the same index, as in
// "2.steps.0.transform".
TEST(RecipeStore, UnreadableElementsAreSetAsideInOrder) {
    const std::string text = R"({"recipes":[)" + recipeText(recipeA) + ",5," + futureEntry + "," +
                             recipeText(recipeB) + "," + fractionEntry + "]}";
    const std::optional<RecipeStore::File> file = RecipeStore::decode(text);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->recipes, (std::vector<Recipe>{recipeA, recipeB}));
    ASSERT_EQ(file->unreadable.size(), 3u);
    EXPECT_EQ(file->unreadable[0].index, 1u);
    EXPECT_EQ(file->unreadable[0].value, JSONValue::number(5));
    EXPECT_EQ(file->unreadable[1].index, 2u);
    EXPECT_EQ(file->unreadable[1].reason.message, "Unknown transform sha3");
    EXPECT_EQ(file->unreadable[1].reason.codingPath, "2.steps.0.transform");
    EXPECT_EQ(file->unreadable[2].index, 4u);
    EXPECT_EQ(file->unreadable[2].reason.codingPath, "4.created");
}

// Loading gives nothing for a missing file, a folder or text that is not JSON, without telling
// them apart. Single unreadable entries do not fail the load; they are just absent from the
// result.
TEST(RecipeStore, LoadsFromDisk) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    EXPECT_EQ(RecipeStore::load(location), std::nullopt);  // missing
    EXPECT_EQ(RecipeStore::load(folder.path()), std::nullopt);  // a folder

    TemporaryFolder::put(location, R"({"recipes":[)" + recipeText(recipeA) + ",5," + futureEntry + "," +
                                       recipeText(recipeB) + "]}");
    EXPECT_EQ(RecipeStore::load(location), (std::vector<Recipe>{recipeA, recipeB}));

    TemporaryFolder::put(location, "not json");
    EXPECT_EQ(RecipeStore::load(location), std::nullopt);
}

// What every caller offers: the file's recipes while there is a recipes
// file, even one holding none, else the starter recipes.
TEST(RecipeStore, OffersTheFilesRecipesElseTheStarterRecipes) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nothing: no file
        std::vector<Recipe> offered;
    };
    const std::vector<Case> cases = {
        {"no file", std::nullopt, Recipe::examples()},
        {"no recipes file", "not json", Recipe::examples()},
        {"saved recipes", R"({"recipes":[)" + recipeText(recipeB) + "]}", {recipeB}},
        {"all deleted", R"({"recipes":[]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a file behind, and the first case needs there to be
        // none. Removing a missing file is no error.
        std::filesystem::remove(location);
        if (c.file) TemporaryFolder::put(location, *c.file);
        EXPECT_EQ(RecipeStore::loadOffered(location), c.offered);
    }
}

TEST(RecipeStore, SavesVersionOneSortedAndPretty) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    ASSERT_TRUE(RecipeStore::save({}, location).has_value());
    // Compared byte for byte: two-space indent, sorted keys and no line break at the end. An empty
    // list stays on one line as [].
    EXPECT_EQ(TemporaryFolder::contents(location), "{\n  \"recipes\": [],\n  \"version\": 1\n}");

    // Same as recipeB but half a second later. The fraction is dropped on writing, so loading
    // gives a recipe equal to recipeB itself.
    const Recipe fractional(recipeB.id, "B", {}, newYear2026 + milliseconds{500});
    ASSERT_TRUE(RecipeStore::save({recipeA, fractional}, location).has_value());
    EXPECT_EQ(TemporaryFolder::contents(location),
              "{\n"
              "  \"recipes\": [\n"
              "    {\n"
              "      \"created\": \"2026-01-01T00:00:00Z\",\n"
              "      \"id\": \"AAAAAAAA-0000-4000-8000-000000000001\",\n"
              "      \"name\": \"A\",\n"
              "      \"steps\": [\n"
              "        {\n"
              "          \"argument\": \"\",\n"
              "          \"argument2\": \"\",\n"
              "          \"id\": \"AAAAAAAA-0000-4000-8000-0000000000A1\",\n"
              "          \"transform\": \"md5\"\n"
              "        }\n"
              "      ]\n"
              "    },\n"
              "    {\n"
              "      \"created\": \"2026-01-01T00:00:00Z\",\n"
              "      \"id\": \"BBBBBBBB-0000-4000-8000-000000000002\",\n"
              "      \"name\": \"B\",\n"
              "      \"steps\": []\n"
              "    }\n"
              "  ],\n"
              "  \"version\": 1\n"
              "}");
    // Saved dates keep whole seconds only.
    EXPECT_EQ(RecipeStore::load(location), (std::vector<Recipe>{recipeA, recipeB}));
    // Only the owner may read or write the file.
    EXPECT_EQ(TemporaryFolder::mode(location), 0600u);
}

// Full equality is possible because the examples have fixed ids and whole-second dates; a
// fractional date would come back changed.
TEST(RecipeStore, SaveAndLoadRoundTripTheExamples) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    ASSERT_TRUE(RecipeStore::save(Recipe::examples(), location).has_value());
    EXPECT_EQ(RecipeStore::load(location), Recipe::examples());
}

TEST(RecipeStore, SaveMakesTheFolderAndNarrowsAnOpenFile) {
    TemporaryFolder folder;
    // Neither "share" nor "Tinkerdesk" exists yet, so the save has to make two levels, and both
    // must be open to the owner only.
    const auto support = folder.path() / "share" / "Tinkerdesk";
    const auto location = RecipeStore::location(support);
    ASSERT_TRUE(RecipeStore::save({recipeA}, location).has_value());
    EXPECT_EQ(TemporaryFolder::mode(folder.path() / "share"), 0700u);
    EXPECT_EQ(TemporaryFolder::mode(support), 0700u);

    ::chmod(location.c_str(), 0666);
    // The file has just been opened to everyone. Saving over it must bring back 0600 rather than
    // carry on the mode it finds.
    ASSERT_TRUE(RecipeStore::save({recipeB}, location).has_value());
    EXPECT_EQ(TemporaryFolder::mode(location), 0600u);
    // The folder lists nothing but the recipes file, so no helper file of the save is left beside
    // it.
    EXPECT_EQ(TemporaryFolder::names(support), std::vector<std::string>{"recipes.json"});
}

TEST(RecipeStore, FailedSaveKeepsNothingBehind) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    // A folder standing where the file belongs makes the save fail without relying on permissions,
    // which would not stop a test run as root. The file inside keeps the folder from being removed
    // as an empty one.
    std::filesystem::create_directory(location);
    TemporaryFolder::put(location / "inside", "x");
    const auto saved = RecipeStore::save({recipeA}, location);
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().kind, FileWriteError::Kind::writeFailed);
    // The one name left is the blocking folder, so the failed save left no partly written file
    // next to it.
    EXPECT_EQ(TemporaryFolder::names(folder.path()), std::vector<std::string>{"recipes.json"});
}

// Entries this version cannot read outlive a save, in their places.
TEST(RecipeStore, SavingKeepsUnreadableEntries) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    const std::string original = R"({"recipes":[)" + recipeText(recipeA) + "," + futureEntry + "," +
                                 recipeText(recipeB) + "," + fractionEntry + R"(],"version":2})";
    TemporaryFolder::put(location, original);

    // An unreadable entry travels with the recipe it stood behind: Future follows A and Edited
    // follows B. Saving B, A therefore gives B, Edited, A, Future. With A deleted, Future has no
    // recipe before it and goes to the front; with everything deleted, both entries remain in
    // their old order.
    const struct {
        const char* what;
        std::vector<Recipe> saved;
        std::vector<std::string> fileOrder;
    } cases[] = {
        {"unchanged", {recipeA, recipeB}, {"A", "Future", "B", "Edited"}},
        {"one added", {recipeA, recipeB, recipeC}, {"A", "Future", "B", "Edited", "C"}},
        {"reordered", {recipeB, recipeA}, {"B", "Edited", "A", "Future"}},
        {"the anchor deleted", {recipeB}, {"Future", "B", "Edited"}},
        {"everything deleted", {}, {"Future", "Edited"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must start from the original file, since a save takes the unreadable entries
        // from the disk and the previous case has rearranged them.
        TemporaryFolder::put(location, original);
        ASSERT_TRUE(RecipeStore::save(c.saved, location).has_value());
        const std::string written = TemporaryFolder::contents(location);
        EXPECT_EQ(namesInFile(written), c.fileOrder);
        // Loading skips the kept entries, so it gives exactly the recipes that were saved.
        EXPECT_EQ(RecipeStore::load(location), c.saved);

        // The kept entries are the values that were read; only their keys
        // are sorted, as in every object of the file.
        const auto before = RecipeStore::decode(original);
        const auto after = RecipeStore::decode(written);
        ASSERT_TRUE(before && after);
        ASSERT_EQ(after->unreadable.size(), 2u);
        for (const RecipeStore::UnreadableEntry& kept : after->unreadable) {
            // Matched by name, because an entry's index may differ after the save. Both unreadable
            // entries in this file have a name, which the unchecked lookup relies on.
            const auto same = std::find_if(before->unreadable.begin(), before->unreadable.end(), [&](const auto& e) {
                return e.value.find("name")->text() == kept.value.find("name")->text();
            });
            ASSERT_NE(same, before->unreadable.end());
            // The future entry's step lists "transform" first, so without sorting the two values
            // would differ in key order.
            EXPECT_TRUE(kept.value == same->value.sortedKeys()) << written;
        }
    }

    // A second save without changes writes the same bytes again.
    TemporaryFolder::put(location, original);
    ASSERT_TRUE(RecipeStore::save({recipeA, recipeB}, location).has_value());
    // The comparison is between the first and the second save, not with the original, which is
    // compact text with version 2.
    const std::string once = TemporaryFolder::contents(location);
    ASSERT_TRUE(RecipeStore::save({recipeA, recipeB}, location).has_value());
    EXPECT_EQ(TemporaryFolder::contents(location), once);
    // The fraction survives here because the entry is kept as a raw value; in a readable recipe it
    // would be cut off.
    EXPECT_NE(once.find("\"2026-01-01T00:00:00.5Z\""), std::string::npos);
    EXPECT_NE(once.find("\"sha3\""), std::string::npos);
}

TEST(RecipeStore, SavingKeepsOtherTopLevelMembers) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    // "folders" is a member the store does not interpret, and version 3 differs from the version
    // it writes.
    TemporaryFolder::put(location, R"({"folders":[{"name":"Work"}],"recipes":[],"version":3})");
    ASSERT_TRUE(RecipeStore::save({recipeA}, location).has_value());
    const auto file = RecipeStore::read(location);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->recipes, std::vector<Recipe>{recipeA});
    // "recipes" and "version" are not counted among the other members; otherwise they could be
    // written twice.
    ASSERT_EQ(file->otherMembers.size(), 1u);
    EXPECT_EQ(file->otherMembers[0].key, "folders");
    // The version written is always this version's.
    EXPECT_NE(TemporaryFolder::contents(location).find("\"version\": 1"), std::string::npos);
}

TEST(RecipeStore, SavingOverAFileThatIsNoRecipesFileReplacesIt) {
    TemporaryFolder folder;
    const auto location = RecipeStore::location(folder.path());
    // Valid JSON, but an array at the root, so there are no entries or members to carry over. The
    // save must still succeed rather than refuse.
    TemporaryFolder::put(location, "[1, 2, 3]");
    ASSERT_TRUE(RecipeStore::save({recipeA}, location).has_value());
    EXPECT_EQ(RecipeStore::load(location), std::vector<Recipe>{recipeA});
}

TEST(RecipeStore, EncodePlacesEntriesAtTheirIndexes) {
    RecipeStore::File file;
    file.recipes = {recipeA, recipeB};
    // The index is the entry's place in the finished list: 0 puts "first" ahead of A. An index
    // past the end, such as 99, appends the entry instead of dropping it or leaving a gap.
    file.unreadable = {{JSONValue::string("first"), 0, {}}, {JSONValue::string("late"), 99, {}}};
    const auto value = JSONTool::parse(RecipeStore::encode(file));
    ASSERT_TRUE(value.has_value());
    const JSONValue::ElementSpan list = value->find("recipes")->elements();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], JSONValue::string("first"));
    EXPECT_EQ(list[1].find("name")->text(), "A");
    EXPECT_EQ(list[2].find("name")->text(), "B");
    EXPECT_EQ(list[3], JSONValue::string("late"));
}

TEST(RecipeStore, EntriesBetweenRecipesSharingAnIDKeepTheirPlace) {
    // Has A's id but another name and no steps. The id alone therefore cannot say which of the two
    // recipes an entry stood behind.
    const Recipe twin = recipe(std::string(recipeA.id.uuidString()), "A again");
    const auto file = RecipeStore::decode(R"({"recipes":[)" + recipeText(recipeA) + "," + recipeText(recipeB) + "," +
                                          recipeText(twin) + "," + futureEntry + "]}");
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->unreadable.size(), 1u);
    // Putting back the same recipes must change nothing, the stored index 3 of the future entry
    // included.
    EXPECT_EQ(file->replacingRecipes(file->recipes), *file);
    // Without B, the entry still follows the second recipe with the shared id. Matching the first
    // one would give A, Future, A again.
    EXPECT_EQ(namesInFile(RecipeStore::encode(file->replacingRecipes({recipeA, twin}))),
              (std::vector<std::string>{"A", "A again", "Future"}));
    // With only one recipe of that id left, the entry settles behind it.
    EXPECT_EQ(namesInFile(RecipeStore::encode(file->replacingRecipes({recipeA}))),
              (std::vector<std::string>{"A", "Future"}));
}

}  // namespace
}  // namespace tinkerdesk
