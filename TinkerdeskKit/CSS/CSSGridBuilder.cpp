/*
 * Writes CSS grid layouts as text, reads them back from pasted CSS and works out track sizes for a
 * preview. Reading runs from parse() to readLayout(), which collects declarations, has tracksAt()
 * expand templates into flat track lists, and passes area strings to readAreas() and
 * validateAreas(). An auto-fill template has no fixed column count, so autoColumns keeps its text
 * while columns holds four sample tracks, and css() then writes no areas. The readers throw
 * WebPackError, which parse(), tracks() and areas() return as a failed Expected. sizes() takes
 * track texts instead of a layout and reports no errors.
 */
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

std::string quoted(std::string_view t) { return "\u201C" + MessageQuote::excerpt(t) + "\u201D"; }

std::vector<std::string> repeated(std::string_view track, int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), std::string(track));
}

// Nested repeat() and minmax() are followed this deep and no deeper, so a
// pasted tower of brackets cannot exhaust the stack.
constexpr int maxNesting = 32;

}  // namespace

const CSSGridLayout& CSSGridLayout::defaultLayout() {
    // Each row of areas has one name per column track, and there is one such row per row track.
    // css() writes areas as they stand, so a change to one of these lists must be matched in the
    // others.
    static const CSSGridLayout layout{repeated("1fr", 3),
                                      {"auto", "1fr", "auto"},
                                      16,
                                      16,
                                      {{"header", "header", "header"}, {"sidebar", "main", "main"}, {"footer", "footer", "footer"}},
                                      std::nullopt};
    return layout;
}

// A dot marks an empty cell, so a grid made up of dots counts as having no areas.
bool CSSGridLayout::hasAreas() const {
    for (const auto& row : areas)
        for (const auto& cell : row)
            if (cell != ".") return true;
    return false;
}

// Names come in the order they are first met, row by row, and each appears once. For the default
// layout that is header, sidebar, main, footer.
std::vector<std::string> CSSGridLayout::areaNames() const {
    std::vector<std::string> names;
    for (const auto& row : areas)
        for (const auto& cell : row)
            if (cell != "." && std::find(names.begin(), names.end(), cell) == names.end()) names.push_back(cell);
    return names;
}

// Fits the areas to the current tracks after these have changed: surplus cells are cut off and new
// ones become dots. An empty list stays empty, since it means that areas are not used at all.
void CSSGridLayout::normalizeAreas() {
    if (areas.empty()) return;
    // Rows added here have no cells yet; the loop below fills them with dots, so it has to come
    // second.
    areas.resize(rows.size());
    for (auto& row : areas) row.resize(columns.size(), ".");
}

namespace CSSGridBuilder {

// Shortens two or more equal tracks: three times "1fr" becomes "repeat(3, 1fr)". A mixed list such
// as "220px 1fr 1fr" is written out in full.
std::string templateText(const std::vector<std::string>& tracks) {
    if (tracks.size() > 1 && std::all_of(tracks.begin(), tracks.end(), [&](const auto& t) { return t == tracks[0]; }))
        return "repeat(" + std::to_string(tracks.size()) + ", " + tracks[0] + ")";
    std::string out;
    for (std::size_t i = 0; i < tracks.size(); ++i) out += (i ? " " : "") + tracks[i];
    return out;
}

// With autoColumns set, its text replaces the column list, and both the areas and the rules for
// them are left out, because named cells need a known number of columns.
std::string css(const CSSGridLayout& g, std::string_view selector) {
    std::string out = std::string(selector) + " {\n  display: grid;\n";
    out += "  grid-template-columns: " + (g.autoColumns ? *g.autoColumns : templateText(g.columns)) + ";\n";
    out += "  grid-template-rows: " + templateText(g.rows) + ";\n";
    // The two-value form of gap puts the row gap first.
    if (g.rowGap == g.columnGap) out += "  gap: " + WebCSS::px(g.rowGap) + ";\n";
    else out += "  gap: " + WebCSS::px(g.rowGap) + " " + WebCSS::px(g.columnGap) + ";\n";
    if (!g.autoColumns && g.hasAreas()) {
        // Finds the longest cell so that shorter ones can be padded and the names line up in
        // columns. Lengths are counted in characters rather than bytes, so names with non-ASCII
        // letters line up as well.
        std::size_t width = 1;
        bool any = false;
        for (const auto& row : g.areas)
            for (const auto& cell : row) {
                const std::size_t n = Unicode::characterCount(cell);
                width = any ? std::max(width, n) : n;
                any = true;
            }
        out += "  grid-template-areas:";
        for (std::size_t r = 0; r < g.areas.size(); ++r) {
            std::string line;
            for (std::size_t c = 0; c < g.areas[r].size(); ++c) {
                const std::string& cell = g.areas[r][c];
                if (c) line += " ";
                line += cell;
                const std::size_t n = Unicode::characterCount(cell);
                if (n < width) line.append(width - n, ' ');
            }
            // Drops the padding after the last cell, so that no spaces stand before the closing
            // quote.
            std::size_t b = 0, e = line.size();
            while (b < e && line[b] == ' ') ++b;
            while (e > b && line[e - 1] == ' ') --e;
            out += "\n    \"" + line.substr(b, e - b) + "\"";
        }
        out += ";\n";
    }
    out += "}";
    if (!g.autoColumns)
        for (const auto& name : g.areaNames()) out += "\n." + name + " { grid-area: " + name + "; }";
    return out;
}

const std::vector<Preset>& presets() {
    // Built once, on the first call. Responsive Cards carries both forms of its columns: the
    // auto-fill text for css() and four sample tracks, the same number that autoFillColumns()
    // produces.
    static const std::vector<Preset> list{
        {"Holy Grail", CSSGridLayout::defaultLayout()},
        {"Dashboard",
         {{"220px", "1fr", "1fr"},
          {"64px", "1fr", "1fr"},
          12,
          12,
          {{"nav", "top", "top"}, {"nav", "chart", "stats"}, {"nav", "table", "table"}},
          std::nullopt}},
        {"Blog Post",
         {{"1fr", "minmax(0, 720px)", "1fr"},
          {"auto", "1fr", "auto"},
          24,
          24,
          {{".", "title", "."}, {".", "body", "aside"}, {".", "comments", "."}},
          std::nullopt}},
        {"Responsive Cards",
         {repeated("minmax(160px, 1fr)", 4), {"auto"}, 16, 16, {}, "repeat(auto-fill, minmax(160px, 1fr))"}},
        {"12 Columns", {repeated("1fr", 12), {"auto"}, 24, 24, {}, std::nullopt}},
        {"Photo Mosaic",
         {repeated("1fr", 4),
          repeated("120px", 3),
          8,
          8,
          {{"hero", "hero", "a", "b"}, {"hero", "hero", "c", "c"}, {"d", "e", "c", "c"}},
          std::nullopt}},
    };
    return list;
}

// --- Reading -------------------------------------------------------------

namespace {

// Gives the number in front of the suffix, so "1.5fr" with "fr" is 1.5. A missing suffix and an
// unreadable number both give nothing.
std::optional<double> suffixed(std::string_view token, std::string_view suffix) {
    if (!token.ends_with(suffix)) return std::nullopt;
    return WebCSS::number(token.substr(0, token.size() - suffix.size()));
}

// Compares keywords and units in lower case, so tracksAt() lowers the token first. The depth
// counts nested minmax() calls, and beyond the limit the token simply is not a track.
bool isTrackAt(std::string_view t, int depth) {
    if (t == "auto" || t == "min-content" || t == "max-content") return true;
    if (t.starts_with("minmax(") && t.ends_with(")")) {
        if (depth >= maxNesting) return false;
        // Cuts off the seven characters of "minmax(" and the closing bracket. Both sides must be
        // valid tracks themselves.
        const auto parts = WebCSS::splitTopLevel(t.substr(7, t.size() - 8), ',');
        return parts.size() == 2 && isTrackAt(parts[0], depth + 1) && isTrackAt(parts[1], depth + 1);
    }
    if (t.starts_with("fit-content(") && t.ends_with(")")) {
        const std::string_view inner = t.substr(12, t.size() - 13);
        return suffixed(inner, "%").has_value() || WebCSS::length(inner, 16).has_value();
    }
    // A readable fr value is decided here, so a negative one is rejected without trying the other
    // units.
    if (const auto fr = suffixed(t, "fr")) return *fr >= 0;
    if (suffixed(t, "%")) return true;
    return WebCSS::length(t, 16).has_value();
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // Removes a plus sign if a digit follows; text such as "+-3" is left as it is.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    return Numbers::parseInteger(text);
}

// Checks the form and not the size. This separates two errors in tracksAt(): "abc" is no count at
// all, while "-2" is a count out of range and gets the message with the allowed range.
bool isWholeNumberText(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns a flat list in which each repeat() is expanded: "repeat(2, 1fr 20px)" becomes 1fr, 20px,
// 1fr, 20px. It calls itself for the inner list, and axis just supplies the word used in messages.
std::vector<std::string> tracksAt(std::string_view value, std::string_view axis, int depth) {
    const std::string max = std::to_string(CSSGridLayout::maxTracks);
    const std::vector<std::string> tokens = WebCSS::splitSpaces(value);
    if (tokens.empty()) throw WebPackError("Empty " + std::string(axis) + " template.");
    std::vector<std::string> result;
    const auto tooMany = [&] { return WebPackError("More than " + max + " " + std::string(axis) + "."); };
    for (const std::string& token : tokens) {
        // The lowered copy is for the tests; the token itself goes into the result, so the user's
        // spelling is kept.
        const std::string t = Unicode::lowercased(token);
        // Line names in square brackets are not tracks and are left out of the result.
        if (t.starts_with("[")) continue;
        if (t.starts_with("repeat(")) {
            if (!t.ends_with(")")) throw WebPackError("Unclosed repeat() in " + std::string(axis) + ".");
            const std::vector<std::string> parts =
                WebCSS::splitTopLevel(std::string_view(token).substr(7, token.size() - 8), ',');
            if (parts.size() != 2 || parts[0].empty() || !isWholeNumberText(parts[0]) || depth >= maxNesting)
                throw WebPackError("repeat() needs a count and a track list (" + quoted(token) + ").");
            const auto count = wholeNumber(parts[0]);
            // The range is checked before anything is expanded, so a huge count costs nothing.
            // When the digits do not fit an integer there is no count to print, and the message
            // shows the original text instead.
            if (!count || *count < 1 || *count > CSSGridLayout::maxTracks)
                throw WebPackError("repeat(" + (count ? std::to_string(*count) : parts[0]) + ", \u2026) \u2014 use 1 to " +
                                   max + ".");
            const std::vector<std::string> inner = tracksAt(parts[1], axis, depth + 1);
            for (std::int64_t i = 0; i < *count; ++i) {
                result.insert(result.end(), inner.begin(), inner.end());
                // Checked after each copy, so the list exceeds the limit by one inner list at most
                // before the error. The inner list has passed the same check, which keeps nested
                // repeats from multiplying out of control.
                if (result.size() > static_cast<std::size_t>(CSSGridLayout::maxTracks)) throw tooMany();
            }
            continue;
        }
        // The nesting of minmax() is counted from zero here, independently of the depth of
        // repeat().
        if (!isTrackAt(t, 0))
            throw WebPackError(quoted(token) + " isn't a track size (px, %, fr, auto, minmax(), fit-content()).");
        result.push_back(token);
        if (result.size() > static_cast<std::size_t>(CSSGridLayout::maxTracks)) throw tooMany();
    }
    // Reached when the template held nothing but line names.
    if (result.empty()) throw WebPackError("Empty " + std::string(axis) + " template.");
    return result;
}

// Produces sample columns for a template whose real count depends on the width: "repeat(auto-fill,
// minmax(160px, 1fr))" gives "minmax(160px, 1fr)" four times. If the track list has several
// entries, the first one is used.
std::vector<std::string> autoFillColumns(const std::string& value) {
    const std::string lowered = Unicode::lowercased(value);
    const std::size_t at = lowered.find("repeat(");
    if (at == std::string::npos || !lowered.ends_with(")"))
        throw WebPackError("Unsupported auto-fill template " + quoted(value) + ".");
    const std::string inner = lowered.substr(at + 7, lowered.size() - 1 - (at + 7));
    const auto parts = WebCSS::splitTopLevel(inner, ',');
    if (parts.size() != 2) throw WebPackError("repeat(auto-fill, \u2026) needs a track size.");
    const auto track = tracksAt(parts[1], "tracks", 0);
    // tracksAt() throws instead of returning an empty list, so front() is valid here.
    return repeated(track.front(), 4);
}

// Reads one part but quotes the whole value in the message, so the user recognises what was
// pasted.
double gapLength(const std::string& property, const std::string& value, std::string_view part) {
    const auto v = WebCSS::length(part, 16);
    if (!v) throw WebPackError(property + ": " + quoted(value) + " \u2014 use px or rem.");
    return *v;
}

// Takes a whole character, which may be several bytes, so letters outside ASCII are accepted.
// Digits are allowed from the second character on, through isNamePart().
bool isNameStart(std::string_view c) { return Unicode::isLetter(c) || WebCSS::is(c, '_') || WebCSS::is(c, '-'); }
bool isNamePart(std::string_view c) { return isNameStart(c) || Unicode::isNumber(c); }

}  // namespace

// Tests the token in the case it is given, whereas tracksAt() lowers it before the same check.
bool isTrack(std::string_view token) { return isTrackAt(token, 0); }

namespace {

// Each quoted string becomes one row, and text between the strings is ignored. The result is a
// full rectangle of cells within the track limit; whether each name forms a rectangle is left to
// validateAreas().
std::vector<std::vector<std::string>> readAreas(std::string_view value) {
    const std::vector<std::string_view> cs = WebCSS::characters(value);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (!WebCSS::is(cs[i], '"') && !WebCSS::is(cs[i], '\'')) continue;
        // A string ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const char quote = cs[i][0];
        std::size_t j = i + 1;
        while (j < cs.size() && !WebCSS::is(cs[j], quote)) ++j;
        if (j == cs.size()) throw WebPackError("Unclosed string in grid-template-areas.");
        std::vector<std::string> row;
        std::string cell;
        // Ends the current cell. The check for an empty cell absorbs runs of whitespace, and
        // several dots, which CSS treats as one empty cell, are reduced to a single dot so that
        // other code can compare with ".".
        const auto flush = [&] {
            if (cell.empty()) return;
            if (std::all_of(cell.begin(), cell.end(), [](char c) { return c == '.'; })) cell = ".";
            row.push_back(std::move(cell));
            cell.clear();
        };
        for (std::size_t k = i + 1; k < j; ++k) {
            if (Unicode::isWhitespace(cs[k])) flush();
            else cell.append(cs[k]);
        }
        // The last cell has no whitespace after it and must be stored separately.
        flush();
        if (row.empty()) throw WebPackError("Empty row in grid-template-areas.");
        rows.push_back(std::move(row));
        // Continues after the closing quote, which would otherwise be taken as the start of
        // another string.
        i = j;
    }
    if (rows.empty()) throw WebPackError("grid-template-areas needs quoted rows, e.g. \"header header\".");
    for (const auto& row : rows)
        if (row.size() != rows[0].size())
            throw WebPackError("Every row of grid-template-areas needs the same number of cells.");
    const auto max = static_cast<std::size_t>(CSSGridLayout::maxTracks);
    if (rows.size() > max || rows[0].size() > max)
        throw WebPackError("Too many area cells (max " + std::to_string(max) + " per side).");
    return rows;
}

}  // namespace

// Returns the message for the first problem, or nothing if the areas are valid. Names are checked
// while the cells are collected, so a bad name is reported before a bad shape.
std::optional<std::string> validateAreas(const std::vector<std::vector<std::string>>& cells) {
    struct Box {
        std::size_t minRow, maxRow, minColumn, maxColumn, count;
    };
    std::map<std::string, Box> boxes;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const std::string& name = cells[r][c];
            if (name == ".") continue;
            const std::vector<std::string_view> chars = WebCSS::characters(name);
            bool valid = !chars.empty() && isNameStart(chars[0]);
            for (std::size_t k = 1; valid && k < chars.size(); ++k) valid = isNamePart(chars[k]);
            if (!valid) return quoted(name) + " isn't a valid area name.";
            // Creates the box at the first cell of a name; for later cells the existing box is
            // returned and widened.
            auto [it, fresh] = boxes.try_emplace(name, Box{r, r, c, c, 0});
            Box& b = it->second;
            b.minRow = std::min(b.minRow, r);
            b.maxRow = std::max(b.maxRow, r);
            b.minColumn = std::min(b.minColumn, c);
            b.maxColumn = std::max(b.maxColumn, c);
            ++b.count;
        }
    }
    // An area is a rectangle exactly when its cells fill its bounding box. For the rows "a a" and
    // "a b", the box of a is 2 by 2 = 4 cells but the count is 3, so it fails.
    for (const auto& [name, b] : boxes)
        if ((b.maxRow - b.minRow + 1) * (b.maxColumn - b.minColumn + 1) != b.count)
            return "Area " + quoted(name) + " isn't a rectangle.";
    return std::nullopt;
}

namespace {

// Reads the declarations of all rules into one layout, whatever their selectors. Declarations can
// come in any order, so areas are set aside and handled once the tracks are known.
CSSGridLayout readLayout(std::string_view text) {
    if (auto size = WebCSS::checkInputSize(text); !size) throw std::move(size).error();
    const std::vector<WebCSS::Rule> rules = WebCSS::rules(text);
    bool any = false;
    for (const auto& rule : rules) any = any || !rule.declarations.empty();
    if (!any) throw WebPackError("Paste grid CSS, e.g. grid-template-columns: repeat(3, 1fr);");
    CSSGridLayout layout;
    bool gridSeen = false;
    std::optional<std::string> areasValue;
    for (const auto& rule : rules) {
        for (const auto& d : rule.declarations) {
            const std::string value = WebCSS::cleanValue(d.value);
            const std::string& p = d.property;
            if (p == "display") {
                // Searching for "grid" within the value also accepts inline-grid.
                if (Unicode::lowercased(value).find("grid") != std::string::npos) gridSeen = true;
            } else if (p == "grid-template-columns") {
                const std::string l = Unicode::lowercased(value);
                if (l.find("auto-fill") != std::string::npos || l.find("auto-fit") != std::string::npos) {
                    layout.columns = autoFillColumns(value);
                    // The full text is kept for css(), next to the sample columns.
                    layout.autoColumns = value;
                } else {
                    layout.columns = tracksAt(value, "columns", 0);
                }
                gridSeen = true;
            } else if (p == "grid-template-rows") {
                layout.rows = tracksAt(value, "rows", 0);
                gridSeen = true;
            } else if (p == "gap" || p == "grid-gap") {
                const auto parts = WebCSS::splitSpaces(value);
                if (parts.empty()) throw WebPackError("gap: " + quoted(value) + " \u2014 use px or rem.");
                // The first value is the row gap; without a second one it applies to columns too.
                // Gaps alone do not set gridSeen, since they occur outside grids as well.
                layout.rowGap = gapLength("gap", value, parts[0]);
                layout.columnGap = parts.size() > 1 ? gapLength("gap", value, parts[1]) : layout.rowGap;
            } else if (p == "row-gap" || p == "grid-row-gap") {
                layout.rowGap = gapLength(p, value, value);
            } else if (p == "column-gap" || p == "grid-column-gap") {
                layout.columnGap = gapLength(p, value, value);
            } else if (p == "grid-template-areas") {
                areasValue = value;
                gridSeen = true;
            }
        }
    }
    if (!gridSeen) throw WebPackError("No grid properties found (display: grid, grid-template-columns\u2026).");
    if (areasValue) {
        layout.areas = readAreas(*areasValue);
        const std::size_t width = layout.areas.empty() ? 1 : layout.areas[0].size();
        // Missing templates are derived from the areas: one 1fr column per cell in a row and one
        // auto row per string.
        if (layout.columns.empty()) layout.columns = repeated("1fr", static_cast<int>(width));
        if (layout.rows.empty()) layout.rows = repeated("auto", static_cast<int>(layout.areas.size()));
        // The column count is not compared for an auto-fill template, because its four columns are
        // just samples. The row count is compared in either case.
        if (!layout.autoColumns && layout.areas[0].size() != layout.columns.size())
            throw WebPackError("grid-template-areas has " + std::to_string(layout.areas[0].size()) +
                               " columns but grid-template-columns has " + std::to_string(layout.columns.size()) + ".");
        if (layout.areas.size() != layout.rows.size())
            throw WebPackError("grid-template-areas has " + std::to_string(layout.areas.size()) +
                               " rows but grid-template-rows has " + std::to_string(layout.rows.size()) + ".");
        if (auto problem = validateAreas(layout.areas)) throw WebPackError(*problem);
    }
    // "display: grid" alone is enough to get here, and yields one column and one row.
    if (layout.columns.empty()) layout.columns = {"1fr"};
    if (layout.rows.empty()) layout.rows = {"auto"};
    return layout;
}

}  // namespace

Expected<CSSGridLayout, WebPackError> parse(std::string_view text) {
    return WebCSS::catching([&] { return readLayout(text); });
}

Expected<std::vector<std::string>, WebPackError> tracks(std::string_view value, std::string_view axis) {
    return WebCSS::catching([&] { return tracksAt(value, axis, 0); });
}

// Checks the cells' layout but neither their names nor their shapes; validateAreas() does that.
Expected<std::vector<std::vector<std::string>>, WebPackError> areas(std::string_view value) {
    return WebCSS::catching([&] { return readAreas(value); });
}

// --- Preview sizes -------------------------------------------------------

std::vector<double> sizes(const std::vector<std::string>& trackTexts, double available, double gap, double autoSize) {
    // Works in two phases: each track first gets its fixed size or its minimum, then the space
    // left over is shared by weight. For "200px", "1fr" and "2fr" in 832 with a gap of 16, 800
    // remain after the gaps and the result is 200, 200 and 400.
    const std::size_t n = trackTexts.size();
    if (n == 0) return {};
    double free = available - gap * (static_cast<double>(n) - 1);
    // Written as a negation so that NaN becomes 0 as well.
    if (!(free >= 0)) free = 0;
    // Percentages refer to the space after the gaps, so it is saved before free is reduced.
    const double space = free;
    // A fixed track never grows. The others start at their minimum and grow in proportion to their
    // weight up to the maximum, which is unlimited unless set.
    struct Track {
        std::optional<double> fixed;
        double weight = 0;
        double minimum = 0;
        double maximum = std::numeric_limits<double>::infinity();
    };
    const auto fr = [](std::string_view t) { return t.ends_with("fr") ? Numbers::parseDouble(t.substr(0, t.size() - 2)) : std::nullopt; };
    const auto pct = [](std::string_view t) { return t.ends_with("%") ? Numbers::parseDouble(t.substr(0, t.size() - 1)) : std::nullopt; };
    std::vector<Track> ts(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string t = Unicode::lowercased(trackTexts[i]);
        Track& k = ts[i];
        if (t.starts_with("minmax(")) {
            const auto parts = WebCSS::splitTopLevel(std::string_view(t).substr(7, t.size() - 8), ',');
            if (parts.size() != 2) continue;
            if (fr(parts[0])) k.minimum = 0;
            else if (const auto p = pct(parts[0])) k.minimum = space * *p / 100;
            else if (const auto l = WebCSS::length(parts[0], 16)) k.minimum = *l;
            else k.minimum = autoSize;
            // A percentage or length as the upper bound caps the growth, and the track takes part
            // with weight 1. An fr bound supplies the weight and sets no cap. Keywords such as
            // auto also raise the minimum to autoSize.
            if (const auto p = pct(parts[1])) k.maximum = space * *p / 100, k.weight = 1;
            else if (const auto l = WebCSS::length(parts[1], 16)) k.maximum = *l, k.weight = 1;
            else if (const auto f = fr(parts[1])) k.weight = *f;
            else k.weight = 1, k.minimum = std::max(k.minimum, autoSize);
        } else if (t.starts_with("fit-content(")) {
            const std::string_view inner = std::string_view(t).substr(12, t.size() - 13);
            if (const auto p = pct(inner)) k.maximum = space * *p / 100;
            else if (const auto l = WebCSS::length(inner, 16)) k.maximum = *l;
            k.weight = 1;
            k.minimum = autoSize;
        } else if (const auto f = fr(t)) {
            k.weight = *f;
        } else if (const auto p = pct(t)) {
            k.fixed = space * *p / 100;
        } else if (const auto l = WebCSS::length(t, 16)) {
            k.fixed = *l;
        } else {
            // Covers auto, min-content and max-content alike, as well as text that no earlier
            // branch recognises.
            k.weight = 1;
            k.minimum = std::max(k.minimum, autoSize);
        }
    }
    std::vector<double> base(n);
    for (std::size_t i = 0; i < n; ++i) {
        base[i] = ts[i].fixed ? *ts[i].fixed : ts[i].minimum;
        // If the starting sizes need more than there is, free goes negative, the loop below does
        // not run and the tracks overflow the available space.
        free -= base[i];
    }
    std::vector<bool> growing(n);
    for (std::size_t i = 0; i < n; ++i) growing[i] = !ts[i].fixed && ts[i].weight > 0;
    // Repeats because a track that reaches its maximum leaves space for the others. With
    // "minmax(0px, 100px)" and "1fr" in 400 without a gap, the first pass gives 100 and 200, and
    // the second adds the remaining 100 to the 1fr track. The number of passes is limited.
    for (int pass = 0; pass < 8 && free > 1e-6; ++pass) {
        double weights = 0;
        bool anyGrowing = false;
        for (std::size_t i = 0; i < n; ++i)
            if (growing[i]) weights += ts[i].weight, anyGrowing = true;
        if (!anyGrowing || weights <= 0) break;
        const double unit = free / weights;
        double distributed = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!growing[i]) continue;
            const double proposed = base[i] + ts[i].weight * unit;
            const double next = std::min(proposed, ts[i].maximum);
            distributed += next - base[i];
            // A capped track leaves the sharing, so its weight no longer counts in the next pass.
            if (ts[i].maximum < proposed) growing[i] = false;
            base[i] = next;
        }
        free -= distributed;
        if (distributed < 1e-6) break;
    }
    return base;
}

}  // namespace CSSGridBuilder

}  // namespace tinkerdesk
