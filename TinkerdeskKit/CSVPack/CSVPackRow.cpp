/*
 * Packs a row's cells into one heap block: first a 32-bit end offset per cell, then the bytes of
 * all cells back to back. Cells gather in a CSVPackRowBuilder, whose take() has made() copy them
 * into a block of exact size. A change of width or cell builds a new row and assigns it over the
 * old one. A row without cells owns no block.
 */
#include "TinkerdeskKit/CSVPack/CSVPackRow.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tinkerdesk {

namespace {

constexpr std::size_t maxRowBytes = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void tooLarge() { throw std::length_error("A row of the table is too large."); }

template <class Cells>
CSVPackRow fromCells(const Cells& cells) {
    CSVPackRowBuilder builder;
    builder.reserve(cells.size());
    for (const auto& cell : cells) builder.add(std::string_view(cell));
    return builder.take();
}

}  // namespace

// The ends are running totals, so the last one is also the byte count: "ab", "", "c" has ends 2,
// 2, 3 and takes 12 + 3 bytes.
CSVPackRow CSVPackRow::made(const std::uint32_t* ends, std::size_t count, const char* bytes) {
    CSVPackRow row;
    if (count == 0) return row;
    if (count > std::numeric_limits<std::uint32_t>::max()) tooLarge();
    const std::size_t byteCount = ends[count - 1];
    row.data_.reset(new char[count * sizeof(std::uint32_t) + byteCount]);
    std::memcpy(row.data_.get(), ends, count * sizeof(std::uint32_t));
    if (byteCount > 0) std::memcpy(row.data_.get() + count * sizeof(std::uint32_t), bytes, byteCount);
    row.size_ = static_cast<std::uint32_t>(count);
    return row;
}

CSVPackRow::CSVPackRow(std::size_t width) {
    if (width == 0) return;
    if (width > std::numeric_limits<std::uint32_t>::max()) tooLarge();
    data_.reset(new char[width * sizeof(std::uint32_t)]);
    // All ends zero makes every cell empty, with no bytes to follow.
    std::memset(data_.get(), 0, width * sizeof(std::uint32_t));
    size_ = static_cast<std::uint32_t>(width);
}

CSVPackRow::CSVPackRow(std::initializer_list<std::string_view> cells) : CSVPackRow(fromCells(cells)) {}
CSVPackRow::CSVPackRow(const std::vector<std::string>& cells) : CSVPackRow(fromCells(cells)) {}
CSVPackRow::CSVPackRow(const std::vector<std::string_view>& cells) : CSVPackRow(fromCells(cells)) {}

CSVPackRow::CSVPackRow(const CSVPackRow& other) : CSVPackRow(other.size_ == 0 ? CSVPackRow() : made(other.ends(), other.size_, other.bytes())) {}

CSVPackRow& CSVPackRow::operator=(const CSVPackRow& other) {
    if (this != &other) *this = CSVPackRow(other);
    return *this;
}

void CSVPackRow::resize(std::size_t width) {
    if (width == size_) return;
    CSVPackRowBuilder builder;
    builder.reserve(width);
    for (std::size_t c = 0; c < std::min<std::size_t>(width, size_); ++c) builder.add((*this)[c]);
    *this = builder.take(width);
}

// An index past the end widens the row with empty cells: index 4 on two cells gives five, the
// third and fourth empty.
void CSVPackRow::set(std::size_t index, std::string_view value) {
    CSVPackRowBuilder builder;
    builder.reserve(std::max<std::size_t>(size_, index + 1));
    for (std::size_t c = 0; c < size_; ++c) builder.add(c == index ? value : (*this)[c]);
    for (std::size_t c = size_; c <= index; ++c) builder.add(c == index ? value : std::string_view());
    *this = builder.take();
}

void CSVPackRow::push_back(std::string_view value) { set(size_, value); }

bool operator==(const CSVPackRow& a, const CSVPackRow& b) noexcept {
    if (a.size_ != b.size_) return false;
    if (a.size_ == 0) return true;
    // Comparing the ends too tells "ab", "" (2, 2) from "a", "b" (1, 2), whose bytes agree.
    return std::memcmp(a.data_.get(), b.data_.get(), a.size_ * sizeof(std::uint32_t) + a.byteSize()) == 0;
}

std::ostream& operator<<(std::ostream& out, const CSVPackRow& row) {
    out << '{';
    for (std::size_t c = 0; c < row.size(); ++c) out << (c ? ", \"" : "\"") << row[c] << '"';
    return out << '}';
}

void CSVPackRowBuilder::end() {
    // Checked before the cast, which would otherwise wrap the offset.
    if (bytes_.size() > maxRowBytes) tooLarge();
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

// Pads with empty cells up to width but never drops any; clearing afterwards lets the builder
// start the next row.
CSVPackRow CSVPackRowBuilder::take(std::size_t width) {
    while (ends_.size() < width) end();
    CSVPackRow row = CSVPackRow::made(ends_.data(), ends_.size(), bytes_.data());
    clear();
    return row;
}

}  // namespace tinkerdesk
