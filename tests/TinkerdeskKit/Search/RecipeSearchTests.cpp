/*
 * Checks that recipes are found by their name, their steps' titles and the tools owning those
 * steps, and that the index behind such a search is kept while the list stays equal. The helpers
 * build recipes from fixed values, so separate calls to sample() give equal lists. The kept index
 * outlives a single call, which is why the last test searches from several threads at once.
 */
#include "TinkerdeskKit/Search/ToolSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tinkerdesk {
namespace {

using Recipes = std::vector<Recipe>;

// Only the last byte is set, so values of n from 0 to 255 give distinct identifiers and larger
// ones wrap.
UUID uuid(int n) {
    UUID::Storage bytes{};
    bytes[15] = static_cast<Byte>(n);
    return UUID(bytes);
}

// A fixed time, not the current one, lets recipes built in separate calls compare equal.
const Recipe::Clock::time_point created{std::chrono::seconds{1'700'000'000}};

Recipe recipe(int n, std::string name, std::vector<TransformID> transforms) {
    std::vector<PipelineStep> steps;
    // Step identifiers start at 100 + n × 10, so recipe 7 gets 170 onwards. More than ten steps
    // would run into the next recipe's range.
    for (std::size_t i = 0; i < transforms.size(); ++i)
        steps.emplace_back(uuid(100 + n * 10 + static_cast<int>(i)), transforms[i]);
    return Recipe(uuid(n), std::move(name), std::move(steps), created);
}

std::vector<std::string> names(const Recipes& recipes) {
    std::vector<std::string> result;
    for (const Recipe& r : recipes) result.push_back(r.name);
    return result;
}

Recipes sample() {
    return {
        recipe(1, "Tidy payload", {TransformID::jsonPretty, TransformID::jsonSortKeys}),
        recipe(2, "Fingerprint", {TransformID::sha256}),
        recipe(3, "Clean list", {TransformID::trimLines, TransformID::dedupeLines, TransformID::sortLines}),
        recipe(4, "Shout", {TransformID::upper}),
    };
}

TEST(RecipeSearchTests, FindsRecipesByNameStepsAndTools) {
    const Recipes recipes = sample();
    // Apart from the first, the names do not contain the query, so those hits must come from the
    // steps.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"fingerprint", {"Fingerprint"}},
        // The title of a step's transform.
        {"sort lines", {"Clean list"}},
        // The title of the tool that owns a step's transform.
        {std::string(title(tool(TransformID::sha256))), {"Fingerprint"}},
        {"qqzzqqzz", {}},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(names(ToolSearch::recipes(query, recipes)), expected) << query;
}

TEST(RecipeSearchTests, BlankQueriesAndEmptyLists) {
    const Recipes recipes = sample();
    EXPECT_EQ(ToolSearch::recipes("  \n", recipes), recipes);
    EXPECT_EQ(ToolSearch::recipes("", recipes), recipes);
    EXPECT_TRUE(ToolSearch::recipes("json", {}).empty());
}

TEST(RecipeSearchTests, EqualScoresKeepListOrder) {
    // The list order is the reverse of both name and identifier order, so sorting ties by either
    // would fail.
    const Recipes recipes{
        recipe(7, "Second", {TransformID::md5}),
        recipe(6, "First", {TransformID::md5}),
    };
    EXPECT_EQ(names(ToolSearch::recipes("md5", recipes)), (std::vector<std::string>{"Second", "First"}));
}

TEST(RecipeSearchTests, RecipesSharingAnIdentifierAreEachFound) {
    Recipe copy = recipe(1, "Shout louder", {TransformID::upper});
    // Both recipes carry identifier 1, so mapping a hit back by identifier alone could return the
    // wrong one.
    const Recipes recipes{recipe(1, "Whisper", {TransformID::lower}), copy};
    EXPECT_EQ(names(ToolSearch::recipes("shout", recipes)), (std::vector<std::string>{"Shout louder"}));
    EXPECT_EQ(names(ToolSearch::recipes("whisper", recipes)), (std::vector<std::string>{"Whisper"}));
}

TEST(RecipeSearchTests, TheIndexIsKeptForAnEqualList) {
    Recipes recipes = sample();
    const auto first = ToolSearch::recipeIndex(recipes);
    // A separate but equal list: the index is matched by content, not by the list's address.
    const Recipes same = sample();
    EXPECT_EQ(ToolSearch::recipeIndex(same), first);
    EXPECT_EQ(first->ids().size(), recipes.size());

    // One step's argument changes: a new index; the old one stays usable.
    recipes[2].steps[1].argument = "x";
    // The old index is still held in first, so the new one cannot take its address and the
    // comparison stays meaningful.
    const auto second = ToolSearch::recipeIndex(recipes);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->search("fingerprint").empty());

    // Reordering, renaming or removing are changes too.
    Recipes reordered = recipes;
    std::swap(reordered[0], reordered[1]);
    EXPECT_NE(ToolSearch::recipeIndex(reordered), second);
    const auto empty = ToolSearch::recipeIndex({});
    EXPECT_EQ(ToolSearch::recipeIndex({}), empty);
    EXPECT_TRUE(empty->ids().empty());
}

TEST(RecipeSearchTests, SearchesFromSeveralThreads) {
    const Recipes one = sample();
    Recipes other = sample();
    // Removes "Shout", so the lists differ but both still hold the recipe searched for.
    other.pop_back();
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed; the counts are read after the
    // joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Each thread alternates between the lists, and neighbours start on different
                // ones, so calls with unequal lists overlap.
                const Recipes& list = (i + t) % 2 ? one : other;
                if (names(ToolSearch::recipes("fingerprint", list)) != std::vector<std::string>{"Fingerprint"})
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace tinkerdesk
