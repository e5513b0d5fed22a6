#include <mutex>

#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk::ToolSearch {

namespace {

// The index of the last recipe list searched. Typing in the command bar
// searches the same list on every keystroke, so all but the first search
// cost a list comparison instead of a build.
struct RecipeIndexCache {
    std::mutex lock;
    std::vector<Recipe> key;
    // Built from exactly `key` when present.
    std::shared_ptr<const SearchIndex<UUID>> cached;
};

RecipeIndexCache& recipeIndexCache() {
    static RecipeIndexCache cache;
    return cache;
}

std::vector<SearchDocument<UUID>> recipeDocuments(std::span<const Recipe> recipes) {
    std::vector<SearchDocument<UUID>> documents;
    documents.reserve(recipes.size());
    for (const Recipe& recipe : recipes) {
        SearchDocument<UUID> document{recipe.id, recipe.name, {}, {}, {}};
        for (const PipelineStep& step : recipe.steps) {
            document.synonyms.emplace_back(title(step.transform));
            if (!document.detail.empty()) document.detail += ' ';
            document.detail += title(tool(step.transform));
        }
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace

std::shared_ptr<const SearchIndex<UUID>> recipeIndex(std::span<const Recipe> recipes) {
    RecipeIndexCache& cache = recipeIndexCache();
    const std::lock_guard guard(cache.lock);
    if (cache.cached && std::equal(cache.key.begin(), cache.key.end(), recipes.begin(), recipes.end()))
        return cache.cached;
    cache.cached = std::make_shared<const SearchIndex<UUID>>(recipeDocuments(recipes));
    cache.key.assign(recipes.begin(), recipes.end());
    return cache.cached;
}

std::vector<Recipe> recipes(std::string_view query, std::span<const Recipe> list) {
    const std::string_view prepared = prepareQuery(query);
    if (prepared.empty()) return {list.begin(), list.end()};
    const std::shared_ptr<const SearchIndex<UUID>> index = recipeIndex(list);
    // Documents are in list order, so each hit's document is its recipe; two
    // recipes that share an identifier are each found by their own words.
    std::vector<Recipe> result;
    for (const auto& ranked : index->core().search(prepared, {})) result.push_back(list[ranked.entry]);
    return result;
}

}  // namespace tinkerdesk::ToolSearch
