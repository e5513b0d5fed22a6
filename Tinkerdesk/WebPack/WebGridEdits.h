#pragma once
// The grid builder's edits and geometry as plain operations on a layout:
// where the tracks lie in a preview of a given size, which cell a point
// falls in, what painting a cell writes, where each area's overlay goes,
// the brush chips, and the rules of the track fields, the track lists and
// the new-area name. The widgets only call these, so every rule is tested
// without a window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

namespace tinkerdesk::WebGridEdits {

// The size every "auto" track gets in the preview.
inline constexpr double previewAutoSize = 24;
inline constexpr std::string_view eraser = ".";

struct Geometry {
    std::vector<double> widths;
    std::vector<double> heights;
    std::vector<double> xs;
    std::vector<double> ys;
};

// Offsets of a size list: 0, then each previous offset plus its size and the gap.
std::vector<double> offsets(const std::vector<double>& sizes, double gap);
Geometry geometry(const CSSGridLayout& layout, double width, double height);

// The last track whose offset is at most p, when p lies inside it (not in
// the gap after it, nor past the grid).
std::optional<int> trackAt(const std::vector<double>& offsets, const std::vector<double>& sizes, double p);

struct Cell {
    int row = 0;
    int column = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
std::optional<Cell> cellAt(const Geometry& geometry, double x, double y);

// The layout after painting one cell with the brush, or nothing when the
// stroke changes nothing (an auto-fill template, a cell outside the tracks,
// a cell already holding the brush). The areas are first fitted to the
// tracks, so a matrix of another shape keeps its areas where they fit
// instead of being replaced by an empty one; a matrix left without any
// named cell becomes empty.
std::optional<CSSGridLayout> paint(const CSSGridLayout& layout, Cell cell, std::string_view brush);

struct Bounds {
    int minRow = 0;
    int maxRow = 0;
    int minColumn = 0;
    int maxColumn = 0;
    int count = 0;
    bool isRectangle() const { return count == (maxRow - minRow + 1) * (maxColumn - minColumn + 1); }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
std::optional<Bounds> bounds(const std::vector<std::vector<std::string>>& areas, std::string_view name);

struct Overlay {
    std::string name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool isRectangle = true;
    int paletteIndex = 0;
};
// One overlay per area name in reading order; names reaching past the
// tracks are skipped.
std::vector<Overlay> overlays(const CSSGridLayout& layout, const Geometry& geometry);

// The palette slot of a name: its first position in names modulo 12, or
// -1 (gray) when it is not there.
int paletteIndex(const std::vector<std::string>& names, std::string_view name);

// The area names, then the brush when it is new and not the eraser, then the eraser.
std::vector<std::string> chips(const std::vector<std::string>& names, std::string_view brush);
// The palette slot of a chip: its place among the names followed by the brush.
int chipPaletteIndex(const std::vector<std::string>& names, std::string_view brush, std::string_view chip);

// Spaces and tabs removed at both ends.
std::string trimmed(std::string_view text);
inline constexpr std::size_t maxAreaNameLength = 32;
bool isValidNewName(std::string_view text);

// Track fields: whether the text (trimmed, lower-cased) is a track size,
// and the track a commit writes (the trimmed text as typed), if any.
bool isTrackText(std::string_view text);
std::optional<std::string> committedTrack(std::string_view text);

// Track lists: the edits never go past one and CSSGridLayout::maxTracks tracks.
bool canRemoveTrack(const std::vector<std::string>& tracks);
bool canAddTrack(const std::vector<std::string>& tracks);
std::vector<std::string> removingTrack(std::vector<std::string> tracks);
std::vector<std::string> addingTrack(std::vector<std::string> tracks, std::string_view defaultTrack);
std::vector<std::string> settingAll(std::vector<std::string> tracks, std::string_view track);
const std::vector<std::string>& setAllOptions();

// A preset's layout with the brush it selects (its first area name, or "a").
std::string presetBrush(const CSSGridLayout& layout);

// The layout after a column or row count change: its areas fitted to the tracks.
CSSGridLayout normalizedForCounts(CSSGridLayout layout);

}  // namespace tinkerdesk::WebGridEdits
