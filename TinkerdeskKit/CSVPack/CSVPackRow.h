#pragma once
// One row of a CSV pack table, as compact as a row of text can be read back:
// a single allocation holding where each cell ends, then the cells' bytes
// one after another. A parsed table of a million rows is a million of these
// instead of a list per row and a string per long cell, about a third of the
// memory, and it is made and freed with one allocation a row.
//
// Rows are values: copying one copies its bytes. Cells are read as
// std::string_view, valid while the row lives unchanged. Edits rebuild the
// row; a row made cell by cell is built with CSVPackRowBuilder.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

class CSVPackRowBuilder;

class CSVPackRow {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const CSVPackRow* row, std::size_t index) : row_(row), index_(index) {}

        const std::string_view operator*() const { return (*row_)[index_]; }
        const std::string_view operator[](difference_type n) const {
            return (*row_)[index_ + static_cast<std::size_t>(n)];
        }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++index_; return old; }
        const_iterator& operator--() { --index_; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --index_; return old; }
        const_iterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

    private:
        const CSVPackRow* row_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    CSVPackRow() noexcept = default;
    // width empty cells.
    explicit CSVPackRow(std::size_t width);
    CSVPackRow(std::initializer_list<std::string_view> cells);
    explicit CSVPackRow(const std::vector<std::string>& cells);
    explicit CSVPackRow(const std::vector<std::string_view>& cells);

    CSVPackRow(const CSVPackRow& other);
    CSVPackRow& operator=(const CSVPackRow& other);
    CSVPackRow(CSVPackRow&& other) noexcept : data_(std::move(other.data_)), size_(other.size_) { other.size_ = 0; }
    CSVPackRow& operator=(CSVPackRow&& other) noexcept {
        data_ = std::move(other.data_);
        size_ = other.size_;
        other.size_ = 0;
        return *this;
    }
    ~CSVPackRow() = default;

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    // The cell at index, which must be below size(). Const, so that an
    // assignment to it (row[c] = text) fails to compile instead of changing
    // a temporary view: set() edits a cell.
    const std::string_view operator[](std::size_t index) const noexcept {
        const std::uint32_t* ends = this->ends();
        const std::uint32_t start = index == 0 ? 0 : ends[index - 1];
        return {bytes() + start, ends[index] - start};
    }
    const std::string_view front() const noexcept { return (*this)[0]; }
    const std::string_view back() const noexcept { return (*this)[size_ - 1]; }

    const_iterator begin() const noexcept { return {this, 0}; }
    const_iterator end() const noexcept { return {this, size_}; }

    // The row's one allocation (null when it has no cells), for prefetching.
    const char* data() const noexcept { return data_.get(); }
    // The bytes of all cells together.
    std::size_t byteSize() const noexcept { return size_ == 0 ? 0 : ends()[size_ - 1]; }

    // Edits, each rebuilding the row.
    void resize(std::size_t width);               // pads with empty cells or drops the last
    void set(std::size_t index, std::string_view value);
    void push_back(std::string_view value);

    std::vector<std::string> strings() const { return std::vector<std::string>(begin(), end()); }

    friend bool operator==(const CSVPackRow& a, const CSVPackRow& b) noexcept;
    friend std::ostream& operator<<(std::ostream& out, const CSVPackRow& row);

private:
    friend class CSVPackRowBuilder;

    const std::uint32_t* ends() const noexcept { return reinterpret_cast<const std::uint32_t*>(data_.get()); }
    const char* bytes() const noexcept { return data_.get() + size_ * sizeof(std::uint32_t); }
    // A row of these cell ends (each cell's end in the bytes) and bytes.
    static CSVPackRow made(const std::uint32_t* ends, std::size_t count, const char* bytes);

    std::unique_ptr<char[]> data_;
    std::uint32_t size_ = 0;
};

// Collects a row's cells, then makes the row with one allocation; reusable
// for the next row after take().
class CSVPackRowBuilder {
public:
    void reserve(std::size_t cells) { ends_.reserve(cells); }
    std::size_t size() const noexcept { return ends_.size(); }
    bool empty() const noexcept { return ends_.empty(); }

    void add(std::string_view cell) {
        bytes_.append(cell);
        end();
    }
    // Appends to the cell being made; endCell() ends it.
    void append(const char* part, std::size_t count) { bytes_.append(part, count); }
    void push_back(char c) { bytes_.push_back(c); }
    void endCell() { end(); }
    // The bytes of the cell being made so far.
    std::size_t pendingBytes() const noexcept { return bytes_.size() - (ends_.empty() ? 0 : ends_.back()); }

    // Makes the row, padded with empty cells to at least width, and starts
    // an empty one.
    CSVPackRow take(std::size_t width = 0);
    void clear() {
        ends_.clear();
        bytes_.clear();
    }

private:
    void end();

    std::vector<std::uint32_t> ends_;
    std::string bytes_;
};

}  // namespace tinkerdesk
