#pragma once
// The primitives of the private record formats the programs hand each other
// (the previewer's record, the script host's request and result): unsigned
// numbers of 8 or 4 bytes least significant first, signed numbers and doubles
// in their 8-byte patterns, one-byte flags, and texts as an 8-byte length and
// the bytes. A format's own Writer and Reader derive from these and add its
// compound values.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tinkerdesk {

class LittleEndianWriter {
public:
    void byte(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void number(std::uint64_t v) { put(v, 8); }
    void number32(std::uint32_t v) { put(v, 4); }
    void signedNumber(std::int64_t v) { number(static_cast<std::uint64_t>(v)); }
    void real(double v) { number(std::bit_cast<std::uint64_t>(v)); }
    void flag(bool v) { byte(v ? 1 : 0); }
    void text(std::string_view t) {
        number(t.size());
        out_.append(t);
    }
    void raw(std::string_view t) { out_.append(t); }
    std::size_t size() const noexcept { return out_.size(); }
    // Writes v over the 8 bytes at offset, which were written before.
    void patchNumber(std::size_t offset, std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out_[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::string take() { return std::move(out_); }

private:
    void put(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string out_;
};

// Each read answers false, and leaves the value unspecified, when the bytes
// left do not hold it.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::string_view in) : in_(in) {}
    bool byte(std::uint8_t& v) {
        if (in_.empty()) return false;
        v = static_cast<unsigned char>(in_[0]);
        in_.remove_prefix(1);
        return true;
    }
    bool number(std::uint64_t& v) { return get(v, 8); }
    bool number32(std::uint32_t& v) {
        std::uint64_t wide;
        if (!get(wide, 4)) return false;
        v = static_cast<std::uint32_t>(wide);
        return true;
    }
    bool signedNumber(std::int64_t& v) {
        std::uint64_t u;
        if (!number(u)) return false;
        v = static_cast<std::int64_t>(u);
        return true;
    }
    bool real(double& v) {
        std::uint64_t u;
        if (!number(u)) return false;
        v = std::bit_cast<double>(u);
        return true;
    }
    // Only 0 and 1.
    bool flag(bool& v) {
        std::uint8_t b;
        if (!byte(b) || b > 1) return false;
        v = b == 1;
        return true;
    }
    bool text(std::string& t) {
        std::uint64_t n;
        if (!number(n) || n > in_.size()) return false;
        t.assign(in_.substr(0, n));
        in_.remove_prefix(n);
        return true;
    }
    // Whether the next bytes are the expected ones (consumed if so).
    bool raw(std::string_view expected) {
        if (in_.substr(0, expected.size()) != expected) return false;
        in_.remove_prefix(expected.size());
        return true;
    }
    // An item count, refused when the bytes left could not hold that many
    // items of at least leastItemBytes each, so that no reader sets aside
    // room for a count it was lied to about.
    bool count(std::uint64_t& n, std::size_t leastItemBytes) {
        return number(n) && n <= in_.size() / leastItemBytes;
    }
    bool atEnd() const noexcept { return in_.empty(); }

private:
    bool get(std::uint64_t& v, int bytes) {
        if (in_.size() < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(in_[i])) << (8 * i);
        in_.remove_prefix(static_cast<std::size_t>(bytes));
        return true;
    }
    std::string_view in_;
};

}  // namespace tinkerdesk
