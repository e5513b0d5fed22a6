#pragma once
// A line index of a text in UTF-16 code units (the editor's offsets): 0 and
// the offset just after every line feed. Only line feeds start lines, so CR LF
// ends a line with its CR, a lone CR starts none, and a text that ends with a
// line feed has an empty last line.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tinkerdesk {

class LineStarts {
public:
    // The index of the empty text: one line.
    LineStarts() = default;
    // UTF-8 text; a malformed byte sequence counts as one unit, as U+FFFD would.
    explicit LineStarts(std::string_view text);
    explicit LineStarts(std::u16string_view text);

    const std::vector<std::int64_t>& offsets() const noexcept { return offsets_; }
    // The number of lines: line feeds plus one.
    std::size_t count() const noexcept { return offsets_.size(); }

    // The 1-based line that holds the offset; before the text the first line,
    // past its end the last.
    std::size_t line(std::int64_t offset) const noexcept;
    bool isLineStart(std::int64_t offset) const noexcept;

    friend bool operator==(const LineStarts&, const LineStarts&) = default;

private:
    std::vector<std::int64_t> offsets_{0};
};

}  // namespace tinkerdesk
