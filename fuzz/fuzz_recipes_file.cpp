// Reading a recipes file of arbitrary bytes: never crashes, hangs or throws;
// what was read writes back to a file that reads the same again, with every
// unreadable entry still in it and still unreadable.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Transforms/RecipeStore.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<RecipeStore::File> file = RecipeStore::decode(text);
    if (!file) return 0;

    for (const RecipeStore::UnreadableEntry& entry : file->unreadable) check(!entry.reason.message.empty());
    for (const Recipe& recipe : file->recipes)
        for (const PipelineStep& step : recipe.steps) check(!step.summary().empty());

    const std::optional<RecipeStore::File> again = RecipeStore::decode(RecipeStore::encode(*file));
    check(again.has_value());
    // Dates keep whole seconds once written, so recipes come back equal.
    check(again->recipes == file->recipes);
    check(again->unreadable.size() == file->unreadable.size());
    for (std::size_t k = 0; k < file->unreadable.size(); ++k) {
        check(again->unreadable[k].index == file->unreadable[k].index);
        check(again->unreadable[k].value == file->unreadable[k].value.sortedKeys());
    }
    check(again->otherMembers.size() == file->otherMembers.size());

    // Replacing the recipes by the same list changes nothing.
    check(file->replacingRecipes(file->recipes) == *file);
    return 0;
}
