#pragma once
// The recipes file: one JSON document per user, shared by the application
// and the command line, {"recipes": [recipe, …], "version": 1}, written
// pretty-printed with sorted keys through SecureFile and read leniently.
//
// Entries this version cannot read (a recipe of a newer version naming a
// transform unknown here, a hand-edited date with fractions, any malformed
// element) are never dropped: reading keeps them aside as they were, and
// saving writes them back next to the recipes that surrounded them, so a
// file shared with a newer version, or edited by hand, survives a save. The
// same holds for top-level keys other than "recipes" and "version".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

namespace tinkerdesk::RecipeStore {

// The file's name in the application's support folder.
inline constexpr std::string_view fileName = "recipes.json";
// The format version written; files of any version are read alike.
inline constexpr std::int64_t currentVersion = 1;

// Where the recipes file of a support folder lies.
std::filesystem::path location(const std::filesystem::path& supportFolder);

// An element of "recipes" that does not read as a recipe, kept unchanged
// (written back with its keys sorted, like every object of the file).
struct UnreadableEntry {
    JSONValue value;
    // The element's position in the file's "recipes" array.
    std::size_t index = 0;
    PipelineDecodingError reason;

    friend bool operator==(const UnreadableEntry&, const UnreadableEntry&) = default;
};

// The content of a recipes file.
struct File {
    std::vector<Recipe> recipes;                // the readable recipes, in file order
    std::vector<UnreadableEntry> unreadable;   // in file order, by ascending index
    JSONValue::Members otherMembers;            // top-level keys but "recipes" and "version"

    // This file with its recipes replaced by the caller's list (edited,
    // reordered, some gone, some new), every unreadable entry and other
    // member still in it. An unreadable entry goes right after the nearest
    // recipe that preceded it in this file and is still in the list, or to
    // the front when none is; so a list saved unchanged keeps the file's order.
    File replacingRecipes(std::vector<Recipe> newRecipes) const;

    friend bool operator==(const File&, const File&) = default;
};

// The recipes file in text: nothing when the text is not JSON, not an
// object, or has no "recipes" array; otherwise every element read or kept
// aside. "version" may be missing or of any kind.
std::optional<File> decode(std::string_view text);
// The file's JSON text: version 1, the recipes with the unreadable entries
// at their indexes, and the other members; pretty-printed, keys sorted.
std::string encode(const File& file);

// The file at location, read as decode reads it; nothing when it cannot be
// read (missing, no permission, a folder) or is no recipes file.
std::optional<File> read(const std::filesystem::path& location);
// The readable recipes of the file at location, in file order (possibly
// none); nothing when read gives nothing (callers then offer
// Recipe::examples(), through offered).
std::optional<std::vector<Recipe>> load(const std::filesystem::path& location);

// The recipes a user is offered, wherever they are offered (the window,
// the tray menu, links, the bus, the command line): those loaded, else,
// while there is no recipes file to read, the starter recipes. A file that
// holds no recipes offers none: the user deleted them.
std::vector<Recipe> offered(std::optional<std::vector<Recipe>> loaded);
// offered(load(location)).
std::vector<Recipe> loadOffered(const std::filesystem::path& location);

// Writes file to location with SecureFile::write.
Expected<void, FileWriteError> write(const File& file, const std::filesystem::path& location);
// Saves the recipes, in the caller's order, to location. What the file
// there holds beyond readable recipes (see above) is read just before and
// written back with them. Callers keep saves of one file on one serial queue.
Expected<void, FileWriteError> save(const std::vector<Recipe>& recipes, const std::filesystem::path& location);

}  // namespace tinkerdesk::RecipeStore
