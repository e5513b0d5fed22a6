#include "TinkerdeskKit/Transforms/RecipeStore.h"

#include <map>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::RecipeStore {

namespace {

constexpr std::string_view recipesKey = "recipes";
constexpr std::string_view versionKey = "version";

// Visits the elements of the file's "recipes" array in order: recipe i or
// unreadable entry k. An entry's index places it among the recipes; indexes
// past the end (from a caller's own File) put the entries last, in order.
template <class OnRecipe, class OnUnreadable>
void forEachInFileOrder(const File& file, OnRecipe onRecipe, OnUnreadable onUnreadable) {
    const std::size_t total = file.recipes.size() + file.unreadable.size();
    std::size_t r = 0;
    std::size_t u = 0;
    for (std::size_t position = 0; position < total; ++position) {
        const bool entryDue = u < file.unreadable.size() && file.unreadable[u].index <= position;
        if (entryDue || r == file.recipes.size()) {
            onUnreadable(u++);
        } else {
            onRecipe(r++);
        }
    }
}

}  // namespace

std::filesystem::path location(const std::filesystem::path& supportFolder) { return supportFolder / fileName; }

File File::replacingRecipes(std::vector<Recipe> newRecipes) const {
    // Recipes are matched by id and, for ids that occur more than once, by
    // which occurrence they are, so entries between twins keep their place.
    using Occurrence = std::pair<UUID, std::size_t>;
    const auto occurrences = [](const std::vector<Recipe>& list) {
        std::vector<Occurrence> out;
        std::map<UUID, std::size_t> seen;
        out.reserve(list.size());
        for (const Recipe& recipe : list) out.emplace_back(recipe.id, seen[recipe.id]++);
        return out;
    };
    const std::vector<Occurrence> oldOccurrences = occurrences(recipes);
    std::map<Occurrence, std::size_t> positionOf;
    const std::vector<Occurrence> newOccurrences = occurrences(newRecipes);
    for (std::size_t i = 0; i < newOccurrences.size(); ++i) positionOf.emplace(newOccurrences[i], i);

    // Slot 0 is the front; slot p + 1 follows new recipe p.
    std::vector<std::vector<std::size_t>> slots(newRecipes.size() + 1);
    std::size_t recipesBefore = 0;
    forEachInFileOrder(
        *this, [&](std::size_t) { ++recipesBefore; },
        [&](std::size_t k) {
            std::size_t slot = 0;
            for (std::size_t back = recipesBefore; back > 0; --back) {
                const auto found = positionOf.find(oldOccurrences[back - 1]);
                if (found != positionOf.end()) {
                    slot = found->second + 1;
                    break;
                }
            }
            slots[slot].push_back(k);
        });

    File result;
    result.otherMembers = otherMembers;
    result.unreadable.reserve(unreadable.size());
    std::size_t index = 0;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slot > 0) ++index;  // new recipe slot - 1
        for (const std::size_t k : slots[slot]) {
            UnreadableEntry entry = unreadable[k];
            entry.index = index++;
            result.unreadable.push_back(std::move(entry));
        }
    }
    result.recipes = std::move(newRecipes);
    return result;
}

std::optional<File> decode(std::string_view text) {
    const Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(text);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    const JSONValue* list = parsed->find(recipesKey);
    if (!list || !list->isArray()) return std::nullopt;
    // "version" is not consulted: every version so far is read the same way,
    // and a newer file is better read in part than not at all.

    File file;
    const JSONValue::ElementSpan elements = list->elements();
    file.recipes.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Expected<Recipe, PipelineDecodingError> recipe = recipeFromJSON(elements[i]);
        if (recipe) {
            file.recipes.push_back(std::move(*recipe));
        } else {
            file.unreadable.push_back({elements[i], i, std::move(recipe).error().within(std::to_string(i))});
        }
    }
    for (const JSONMember& member : parsed->members()) {
        if (member.key == recipesKey || member.key == versionKey) continue;
        file.otherMembers.push_back(member);
    }
    return file;
}

std::string encode(const File& file) {
    JSONValue::Elements list;
    list.reserve(file.recipes.size() + file.unreadable.size());
    forEachInFileOrder(
        file, [&](std::size_t r) { list.push_back(toJSON(file.recipes[r])); },
        [&](std::size_t u) { list.push_back(file.unreadable[u].value); });

    JSONValue::Members members = file.otherMembers;
    members.push_back({recipesKey, JSONValue::array(std::move(list))});
    members.push_back({versionKey, JSONValue::number(currentVersion)});
    return JSONTool::serialize(JSONValue::object(std::move(members)), true, JSONIndent::twoSpaces, true);
}

std::optional<File> read(const std::filesystem::path& location) {
    const std::optional<std::string> text = SecureFile::read(location);
    if (!text) return std::nullopt;
    return decode(*text);
}

std::optional<std::vector<Recipe>> load(const std::filesystem::path& location) {
    std::optional<File> file = read(location);
    if (!file) return std::nullopt;
    return std::move(file->recipes);
}

std::vector<Recipe> offered(std::optional<std::vector<Recipe>> loaded) {
    if (loaded) return std::move(*loaded);
    return Recipe::examples();
}

std::vector<Recipe> loadOffered(const std::filesystem::path& location) { return offered(load(location)); }

Expected<void, FileWriteError> write(const File& file, const std::filesystem::path& location) {
    return SecureFile::write(bytesOf(encode(file)), location);
}

Expected<void, FileWriteError> save(const std::vector<Recipe>& recipes, const std::filesystem::path& location) {
    // The file is read again here rather than kept from the last load, so a
    // caller that only holds recipes (the command line, an archive import)
    // cannot lose what it never saw, and edits made to the file since are kept.
    const File current = read(location).value_or(File{});
    return write(current.replacingRecipes(recipes), location);
}

}  // namespace tinkerdesk::RecipeStore
