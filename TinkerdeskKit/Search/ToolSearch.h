#pragma once
// Which tools, transforms and saved recipes match what the user typed. The
// command bar, the sidebar filter and the home grid pass the query and the
// items they show and get back the matching ones, best first. Tools are
// found lexically through one word index over the catalogue; a weak result
// for a query of two or more content words is helped by the meaning-based
// index, whose few closest tools are fed back into a second lexical search.
//
// Every query is trimmed of white space and line breaks and cut to its first
// 200 characters before any work. Results are never cut to a count, and
// equal scores fall back to a fixed order. The indexes are built once per
// process on first use (or by prewarm) and shared read-only by every thread.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Search/SearchIndex.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

class SemanticToolIndex;

namespace ToolSearch {

inline constexpr std::size_t maximumQueryCharacters = 200;
// The meaning-based help: at most this many tools, each at least this similar.
inline constexpr std::size_t semanticLimit = 3;
inline constexpr double semanticMinimum = 0.3;
// A first hit covering less than this fraction of the query words is weak.
inline constexpr double weakCoverage = 0.5;

// The query trimmed of white space and line breaks at both ends, cut to its
// first 200 characters; empty when blank.
std::string_view prepareQuery(std::string_view query);

// The tools of `tools` that match the query, best first; equal scores in the
// order of `tools`, a tool listed twice once, at its first place. A blank
// query returns `tools` unchanged. With `semantic` on, the shared
// meaning-based index may help a weak result.
std::vector<Tool> tools(std::string_view query, std::span<const Tool> tools, bool semantic);
// The same with a given meaning-based index in place of the shared one.
std::vector<Tool> tools(std::string_view query, std::span<const Tool> tools, const SemanticToolIndex& semanticIndex);

// The word index over every tool's title, keywords, intent phrases (as
// synonyms) and subtitle, in catalogue order.
const SearchIndex<Tool>& toolIndex();

// The transforms of `offered` that match the query, best first; equal scores
// in catalogue order, whatever the order of `offered`. A blank query matches
// none.
std::vector<TransformID> transforms(std::string_view query, std::span<const TransformID> offered);

// The word index over every transform: its title, and as detail its group,
// the title of the tool that offers it and that tool's keywords.
const SearchIndex<TransformID>& transformIndex();

// The recipes of the list that match the query, best first; equal scores in
// list order. A recipe is found by its name and by the titles of its steps'
// transforms and of the tools that own them. A blank query returns the list
// unchanged.
std::vector<Recipe> recipes(std::string_view query, std::span<const Recipe> recipes);

// The word index over a recipe list, one document per recipe in list order.
// The index of the last list seen is kept and given again for an equal list
// (same recipes, in the same order, equal in every field); any other list
// replaces it. A caller keeps the index it got, whatever happens later.
std::shared_ptr<const SearchIndex<UUID>> recipeIndex(std::span<const Recipe> recipes);

// Builds the tool index, the transform index and the shared meaning-based
// index, each only if not built yet, so the first keystroke finds them ready.
// Safe from any thread, any number of times.
void prewarm();
// Whether a prewarm has finished, so the meaning-based index is built and a
// search with semantic help no longer waits for it. Lists typed on the GUI
// thread ask for that help only once this is true.
bool isPrewarmed() noexcept;

}  // namespace ToolSearch

}  // namespace tinkerdesk
