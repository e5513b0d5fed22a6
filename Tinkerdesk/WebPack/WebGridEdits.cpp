/*
 * Computes the grid builder's layouts, positions and name checks without touching a widget. Track
 * sizes come from CSSGridBuilder::sizes; geometry turns them into offsets, cellAt searches those
 * offsets for a point, and overlays boxes each area with the same numbers, so hit testing and
 * drawing agree. Edits work on copies: paint returns a changed layout or nothing, and the track
 * functions take their lists by value. Palette slots follow a name's position in the name list, so
 * colours match only between calls given the same order.
 */
#include "Tinkerdesk/WebPack/WebGridEdits.h"

#include <algorithm>
#include <cctype>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::WebGridEdits {

// With sizes 100, 50, 30 and gap 10 the result is 0, 110, 170. An empty list gives an empty
// result.
std::vector<double> offsets(const std::vector<double>& sizes, double gap) {
    std::vector<double> out;
    out.reserve(sizes.size());
    double at = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0) at += sizes[i - 1] + gap;
        out.push_back(at);
    }
    return out;
}

Geometry geometry(const CSSGridLayout& layout, double width, double height) {
    Geometry g;
    g.widths = CSSGridBuilder::sizes(layout.columns, width, layout.columnGap, previewAutoSize);
    g.heights = CSSGridBuilder::sizes(layout.rows, height, layout.rowGap, previewAutoSize);
    g.xs = offsets(g.widths, layout.columnGap);
    g.ys = offsets(g.heights, layout.rowGap);
    return g;
}

// Needs ascending offsets, one per size. With sizes 100 and 50 and gap 10 the offsets are 0 and
// 110: 100 still hits track 0, 105 falls in the gap and gives nothing, 110 hits track 1.
std::optional<int> trackAt(const std::vector<double>& offsets, const std::vector<double>& sizes, double p) {
    // Finds the first offset beyond p, so the track before it is the candidate. Without a gap, a
    // point on a shared edge goes to the later track.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), p);
    if (after == offsets.begin()) return std::nullopt;
    const auto index = static_cast<std::size_t>(after - offsets.begin() - 1);
    if (index >= sizes.size() || p > offsets[index] + sizes[index]) return std::nullopt;
    return static_cast<int>(index);
}

std::optional<Cell> cellAt(const Geometry& g, double x, double y) {
    const auto column = trackAt(g.xs, g.widths, x);
    const auto row = trackAt(g.ys, g.heights, y);
    if (!column || !row) return std::nullopt;
    return Cell{*row, *column};
}

std::optional<CSSGridLayout> paint(const CSSGridLayout& layout, Cell cell, std::string_view brush) {
    if (layout.autoColumns) return std::nullopt;
    const auto rows = static_cast<int>(layout.rows.size());
    const auto columns = static_cast<int>(layout.columns.size());
    if (cell.row < 0 || cell.column < 0 || cell.row >= rows || cell.column >= columns) return std::nullopt;
    CSSGridLayout out = layout;
    // The stored matrix may be empty or smaller than the tracks, so one of these branches must run
    // before the cell is looked up.
    if (out.areas.empty())
        out.areas.assign(layout.rows.size(), std::vector<std::string>(layout.columns.size(), "."));
    else
        out.normalizeAreas();
    std::string& target = out.areas[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
    // The fitted copy is dropped here, so fitting alone is never reported as a change. Erasing in
    // a layout without areas also ends here.
    if (target == brush) return std::nullopt;
    target = std::string(brush);
    if (!out.hasAreas()) out.areas.clear();
    return out;
}

// For an L of cells (0,0), (0,1) and (1,0) the box is 2 by 2 but the count is 3, which is how
// isRectangle sees that the area is not a full block.
std::optional<Bounds> bounds(const std::vector<std::vector<std::string>>& areas, std::string_view name) {
    std::optional<Bounds> b;
    for (std::size_t r = 0; r < areas.size(); ++r) {
        for (std::size_t c = 0; c < areas[r].size(); ++c) {
            if (areas[r][c] != name) continue;
            const int row = static_cast<int>(r);
            const int column = static_cast<int>(c);
            if (!b) {
                // The count starts at 0 because the increment below also runs for this first cell.
                b = Bounds{row, row, column, column, 0};
            } else {
                b->minRow = std::min(b->minRow, row);
                b->maxRow = std::max(b->maxRow, row);
                b->minColumn = std::min(b->minColumn, column);
                b->maxColumn = std::max(b->maxColumn, column);
            }
            ++b->count;
        }
    }
    return b;
}

std::vector<Overlay> overlays(const CSSGridLayout& layout, const Geometry& g) {
    std::vector<Overlay> out;
    const std::vector<std::string> names = layout.areaNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto b = bounds(layout.areas, names[i]);
        if (!b) continue;
        // The minimums never exceed the maximums, so checking the far edges keeps all four indices
        // below inside g.
        if (b->maxRow >= static_cast<int>(g.heights.size()) || b->maxColumn >= static_cast<int>(g.widths.size())) continue;
        const auto r0 = static_cast<std::size_t>(b->minRow);
        const auto r1 = static_cast<std::size_t>(b->maxRow);
        const auto c0 = static_cast<std::size_t>(b->minColumn);
        const auto c1 = static_cast<std::size_t>(b->maxColumn);
        Overlay o;
        o.name = names[i];
        o.x = g.xs[c0];
        o.y = g.ys[r0];
        // Far edge minus near edge, so the gaps inside a spanning area are covered: columns of 100
        // and 50 with gap 10 give 110 + 50 - 0 = 160.
        o.width = std::max(0.0, g.xs[c1] + g.widths[c1] - o.x);
        o.height = std::max(0.0, g.ys[r1] + g.heights[r1] - o.y);
        o.isRectangle = b->isRectangle();
        // The index counts skipped names too, so the slot equals what paletteIndex gives for the
        // same list. The thirteenth name starts over at 0.
        o.paletteIndex = static_cast<int>(i % 12);
        out.push_back(std::move(o));
    }
    return out;
}

int paletteIndex(const std::vector<std::string>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return -1;
    return static_cast<int>((it - names.begin()) % 12);
}

std::vector<std::string> chips(const std::vector<std::string>& names, std::string_view brush) {
    std::vector<std::string> out = names;
    if (brush != eraser && std::find(names.begin(), names.end(), brush) == names.end()) out.emplace_back(brush);
    out.emplace_back(eraser);
    return out;
}

// The brush goes last, so with three names a new brush gets slot 3. If it is already among the
// names, the first match wins and the extra entry has no effect.
int chipPaletteIndex(const std::vector<std::string>& names, std::string_view brush, std::string_view chip) {
    std::vector<std::string> list = names;
    list.emplace_back(brush);
    return paletteIndex(list, chip);
}

std::string trimmed(std::string_view text) { return std::string(ASCII::trimmed(text, ASCII::spacesAndTabs)); }

bool isValidNewName(std::string_view text) {
    const std::string name = trimmed(text);
    if (name.empty() || Unicode::characterCount(name) > maxAreaNameLength) return false;
    // The engine takes CSS identifiers ("_" included); a name typed here
    // keeps to letters, digits and "-", or is the eraser itself.
    if (name != eraser) {
        for (const char ch : name) {
            // isalnum needs a value in unsigned char range, hence the cast. Bytes from 0x80 up are
            // left for validateAreas to judge.
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x80 && !std::isalnum(c) && c != '-') return false;
        }
    }
    return !CSSGridBuilder::validateAreas({{name}}).has_value();
}

bool isTrackText(std::string_view text) { return CSSGridBuilder::isTrack(Unicode::lowercased(trimmed(text))); }

// Lower-casing serves only the check, so accepted text keeps its capitals: " 1FR " is tested as
// "1fr" and returned as "1FR".
std::optional<std::string> committedTrack(std::string_view text) {
    std::string t = trimmed(text);
    if (!CSSGridBuilder::isTrack(Unicode::lowercased(t))) return std::nullopt;
    return t;
}

bool canRemoveTrack(const std::vector<std::string>& tracks) { return tracks.size() >= 2; }
bool canAddTrack(const std::vector<std::string>& tracks) {
    return tracks.size() < static_cast<std::size_t>(CSSGridLayout::maxTracks);
}

std::vector<std::string> removingTrack(std::vector<std::string> tracks) {
    if (canRemoveTrack(tracks)) tracks.pop_back();
    return tracks;
}

// The new track repeats the last one; defaultTrack matters only for an empty list. A full list
// comes back unchanged.
std::vector<std::string> addingTrack(std::vector<std::string> tracks, std::string_view defaultTrack) {
    if (!canAddTrack(tracks)) return tracks;
    tracks.push_back(tracks.empty() ? std::string(defaultTrack) : tracks.back());
    return tracks;
}

std::vector<std::string> settingAll(std::vector<std::string> tracks, std::string_view track) {
    for (auto& t : tracks) t = std::string(track);
    return tracks;
}

const std::vector<std::string>& setAllOptions() {
    static const std::vector<std::string> options = {"1fr", "auto", "100px", "200px", "minmax(120px, 1fr)", "min-content"};
    return options;
}

std::string presetBrush(const CSSGridLayout& layout) {
    const auto names = layout.areaNames();
    return names.empty() ? std::string("a") : names.front();
}

// An empty matrix stays empty, so a layout without areas does not gain one when a track is added.
CSSGridLayout normalizedForCounts(CSSGridLayout layout) {
    if (!layout.areas.empty()) layout.normalizeAreas();
    return layout;
}

}  // namespace tinkerdesk::WebGridEdits
