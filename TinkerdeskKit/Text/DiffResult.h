#pragma once
// The values of a text diff: options, the unified list of lines with their
// intra-line segments, side-by-side rows, hunks and the result that carries
// them to the diff screen and to the unified diff text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

// The unit of the intra-line highlight.
enum class DiffGranularity : std::uint8_t { character, word };

inline constexpr std::array<DiffGranularity, 2> allDiffGranularities = {DiffGranularity::character,
                                                                        DiffGranularity::word};

// "character", "word": the raw value, which is also the id and saved form.
std::string_view rawValue(DiffGranularity granularity) noexcept;
// "Characters", "Words".
std::string_view title(DiffGranularity granularity) noexcept;
// The granularity whose raw value is exactly text; nothing for any other text.
std::optional<DiffGranularity> diffGranularity(std::string_view rawValue) noexcept;

// A piece of one line's text and whether it changed. Adjacent segments of a
// line never carry the same flag.
struct DiffSegment {
    std::string text;
    bool changed = false;
    friend bool operator==(const DiffSegment&, const DiffSegment&) = default;
};

// A line's intra-line segments, or none, read like an optional vector. The
// vector lives behind one pointer, so a line without segments (most lines:
// only paired changed lines have them) takes 8 bytes for them instead of 32,
// and a 100,000-line result's line list 2.4 MB less.
class OptionalDiffSegments {
public:
    using Segments = std::vector<DiffSegment>;

    OptionalDiffSegments() noexcept = default;
    OptionalDiffSegments(std::nullopt_t) noexcept {}
    OptionalDiffSegments(Segments segments) : segments_(std::make_unique<Segments>(std::move(segments))) {}
    OptionalDiffSegments(const OptionalDiffSegments& other)
        : segments_(other.segments_ ? std::make_unique<Segments>(*other.segments_) : nullptr) {}
    OptionalDiffSegments(OptionalDiffSegments&&) noexcept = default;
    OptionalDiffSegments& operator=(const OptionalDiffSegments& other) {
        if (this != &other) segments_ = other.segments_ ? std::make_unique<Segments>(*other.segments_) : nullptr;
        return *this;
    }
    OptionalDiffSegments& operator=(OptionalDiffSegments&&) noexcept = default;
    OptionalDiffSegments& operator=(std::nullopt_t) noexcept {
        segments_.reset();
        return *this;
    }
    OptionalDiffSegments& operator=(Segments segments) {
        segments_ = std::make_unique<Segments>(std::move(segments));
        return *this;
    }

    bool has_value() const noexcept { return segments_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    const Segments& operator*() const noexcept { return *segments_; }
    Segments& operator*() noexcept { return *segments_; }
    const Segments* operator->() const noexcept { return segments_.get(); }
    Segments* operator->() noexcept { return segments_.get(); }
    void reset() noexcept { segments_.reset(); }

    friend bool operator==(const OptionalDiffSegments& a, const OptionalDiffSegments& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    friend bool operator==(const OptionalDiffSegments& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const OptionalDiffSegments& a, const Segments& b) { return a.has_value() && *a == b; }
    friend bool operator==(const OptionalDiffSegments& a, const std::optional<Segments>& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }

private:
    std::unique_ptr<Segments> segments_;
};

struct DiffLine {
    enum class Kind : std::uint8_t { same, added, removed };

    int id = 0;  // its index in DiffResult::lines
    Kind kind = Kind::same;
    // The display form (a final CR shown as "␍" unless ignored): a view into
    // the texts its result keeps (DiffResult::texts), or for DiffTool::diff
    // into the texts it was given.
    std::string_view text;
    std::optional<int> oldLine = std::nullopt;  // 1-based; absent for added lines
    std::optional<int> newLine = std::nullopt;  // 1-based; absent for removed lines
    OptionalDiffSegments segments = std::nullopt;
    bool noNewlineAtEnd = false;  // last line of a side whose text lacks a final line break
    friend bool operator==(const DiffLine&, const DiffLine&) = default;
};

struct DiffSummary {
    int added = 0;
    int removed = 0;
    int unchanged = 0;
    friend bool operator==(const DiffSummary&, const DiffSummary&) = default;
};

struct DiffOptions {
    bool ignoreWhitespace = false;   // runs of spaces and tabs count as one; leading and trailing ones vanish
    bool ignoreCase = false;         // lines and tokens compare in lower case
    bool ignoreLineEndings = false;  // a CR ending a line is neither compared nor shown
    DiffGranularity granularity = DiffGranularity::character;
    friend bool operator==(const DiffOptions&, const DiffOptions&) = default;
};

// One row of the side-by-side view: indices into DiffResult::lines.
struct DiffSideRow {
    int id = 0;
    std::optional<int> left = std::nullopt;
    std::optional<int> right = std::nullopt;
    friend bool operator==(const DiffSideRow&, const DiffSideRow&) = default;
};

// A half-open range of indices [lowerBound, upperBound).
struct DiffIndexRange {
    int lowerBound = 0;
    int upperBound = 0;
    int count() const noexcept { return upperBound - lowerBound; }
    friend bool operator==(const DiffIndexRange&, const DiffIndexRange&) = default;
};

// One change run: its lines and the side-by-side rows built from them.
struct DiffHunk {
    DiffIndexRange lines;
    DiffIndexRange rows;
    friend bool operator==(const DiffHunk&, const DiffHunk&) = default;
};

// The texts a result's lines are views into, shared by every copy of the
// result, so copying or moving one keeps its views valid. Not part of the
// result's value: results compare by what their lines hold.
class DiffTexts {
public:
    // Keeps the text as long as any copy of the result lives; the view is of
    // the kept copy.
    std::string_view keep(std::string text);

    friend bool operator==(const DiffTexts&, const DiffTexts&) noexcept { return true; }

private:
    std::shared_ptr<std::deque<std::string>> kept_;
};

struct DiffResult {
    std::vector<DiffLine> lines;  // within a change run, removed lines come before added ones
    std::vector<DiffSideRow> rows;
    std::vector<DiffHunk> hunks;
    DiffSummary summary;
    bool approximate = false;  // the search gave up somewhere and replaced a region whole
    std::optional<std::string> error = std::nullopt;
    std::vector<std::string_view> oldLines;  // raw split lines (views into texts); a final CR stays on its line
    std::vector<std::string_view> newLines;
    bool oldEndsWithNewline = true;
    bool newEndsWithNewline = true;
    bool showsCarriageReturns = false;
    DiffTexts texts;

    // No lines, no counts, no error; both sides count as ending with a newline.
    static const DiffResult& empty();

    bool isIdentical() const noexcept { return hunks.empty(); }

    // The line as the chosen side shows it: that side's own raw line (so an
    // unchanged row keeps each side's spacing and case when those were
    // ignored), or the line's text when the side has no such line.
    std::string text(const DiffLine& line, bool old) const;

    // The result as unified diff text with the given lines of context (a
    // negative count means none); empty when there are no hunks.
    std::string unifiedDiff(std::string_view oldLabel, std::string_view newLabel, int context) const;

    friend bool operator==(const DiffResult&, const DiffResult&) = default;
};

// Unified diff text of lines given by their kinds alone, as
// DiffResult::unifiedDiff writes a result whose lines have those kinds: each
// same or removed line is the next of oldLines, each added line the next of
// newLines, and the hunks are the runs of lines that are not the same.
std::string unifiedDiffOfKinds(std::span<const DiffLine::Kind> kinds, std::span<const std::string_view> oldLines,
                               std::span<const std::string_view> newLines, bool oldEndsWithNewline,
                               bool newEndsWithNewline, std::string_view oldLabel, std::string_view newLabel,
                               int context);

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::DiffOptions> {
    std::size_t operator()(const tinkerdesk::DiffOptions& options) const noexcept {
        return static_cast<std::size_t>(options.ignoreWhitespace) | static_cast<std::size_t>(options.ignoreCase) << 1 |
               static_cast<std::size_t>(options.ignoreLineEndings) << 2 |
               static_cast<std::size_t>(options.granularity) << 3;
    }
};
