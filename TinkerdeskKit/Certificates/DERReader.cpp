#include "TinkerdeskKit/Certificates/DERReader.h"

#include <algorithm>

namespace tinkerdesk::CertificateTool {

namespace {

Unexpected<CertificateError> failure(const char* message) { return Unexpected(CertificateError{message}); }

// A subidentifier wider than this many base-128 digits (1,792 bits, some 540
// decimal digits; a UUID arc takes 19) is shown as "…": writing one in
// decimal costs time quadratic in its width, so a paste of wide arcs could
// otherwise take minutes.
constexpr std::size_t maxSubidentifierDigits = 256;

// An unsigned integer of any width, little-endian 32-bit limbs.
class Natural {
public:
    void shiftInSevenBits(unsigned group) {
        std::uint32_t carry = group;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t wide = (static_cast<std::uint64_t>(limb) << 7) | carry;
            limb = static_cast<std::uint32_t>(wide);
            carry = static_cast<std::uint32_t>(wide >> 32);
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    bool isZero() const noexcept { return limbs_.empty(); }

    // Subtracts a small number known not to exceed the value.
    void subtract(std::uint32_t amount) {
        for (std::size_t i = 0; i < limbs_.size() && amount != 0; ++i) {
            const std::uint32_t before = limbs_[i];
            limbs_[i] = before - amount;
            amount = before < amount ? 1 : 0;
        }
        trim();
    }

    std::string decimal() const {
        if (limbs_.empty()) return "0";
        if (limbs_.size() <= 2) {
            std::uint64_t value = limbs_[0];
            if (limbs_.size() == 2) value |= static_cast<std::uint64_t>(limbs_[1]) << 32;
            return std::to_string(value);
        }
        std::vector<std::uint32_t> rest = limbs_;
        std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
        while (!rest.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.size(); i-- > 0;) {
                const std::uint64_t wide = (remainder << 32) | rest[i];
                rest[i] = static_cast<std::uint32_t>(wide / 1000000000u);
                remainder = wide % 1000000000u;
            }
            chunks.push_back(static_cast<std::uint32_t>(remainder));
            while (!rest.empty() && rest.back() == 0) rest.pop_back();
        }
        std::string text = std::to_string(chunks.back());
        for (std::size_t i = chunks.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(chunks[i]);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

}  // namespace

Expected<Element, CertificateError> readElement(std::int64_t offset, std::int64_t end, ByteView bytes) {
    // Keep every access inside the array even for a caller that passes a
    // bound past it; within the documented preconditions this changes nothing.
    const std::int64_t limit = std::min<std::int64_t>(end, static_cast<std::int64_t>(bytes.size()));
    const std::int64_t pos = offset;
    if (pos < 0 || pos + 2 > limit) return failure("Truncated DER data");
    const std::uint8_t tag = bytes[static_cast<std::size_t>(pos)];
    if ((tag & 0x1F) == 0x1F) return failure("High-tag-number form is not supported");
    const std::uint8_t first = bytes[static_cast<std::size_t>(pos + 1)];
    if (first < 0x80) {
        if (pos + 2 + first > limit) return failure("DER length exceeds the data");
        return Element{tag, pos + 2, pos + 2 + first, pos};
    }
    const int count = first & 0x7F;
    if (count == 0 || count > 4) return failure("Unsupported DER length");
    if (pos + 2 + count > limit) return failure("Unsupported DER length");
    std::int64_t length = 0;
    for (int i = 0; i < count; ++i) length = (length << 8) | bytes[static_cast<std::size_t>(pos + 2 + i)];
    const std::int64_t start = pos + 2 + count;
    if (start + length > limit) return failure("DER length exceeds the data");
    return Element{tag, start, start + length, pos};
}

Expected<std::vector<Element>, CertificateError> readElements(std::int64_t from, std::int64_t to, ByteView bytes) {
    std::vector<Element> elements;
    std::int64_t pos = from;
    while (pos < to) {
        auto element = readElement(pos, to, bytes);
        if (!element) return Unexpected(std::move(element).error());
        elements.push_back(*element);
        if (static_cast<std::int64_t>(elements.size()) > maxElementsPerRun) return failure("Too many DER elements");
        pos = element->end;
    }
    return elements;
}

std::string oidString(ByteView content) {
    std::string text;
    text.reserve(content.size() * 3);
    bool first = true;
    // Nine base-128 digits fit in 63 bits; only a wider subidentifier takes
    // the arbitrary-width path.
    std::uint64_t small = 0;
    Natural wide;
    std::size_t digits = 0;
    const std::string tooWide = "\u2026";
    for (const Byte byte : content) {
        const unsigned group = byte & 0x7F;
        // Leading zero groups add no value; counting only significant ones
        // keeps a padded but small subidentifier in full.
        if (digits > 0 || group != 0) {
            ++digits;
            if (digits <= 9) {
                small = (small << 7) | group;
            } else if (digits <= maxSubidentifierDigits) {
                if (digits == 10) {
                    for (int shift = 56; shift >= 0; shift -= 7) wide.shiftInSevenBits((small >> shift) & 0x7F);
                }
                wide.shiftInSevenBits(group);
            }
        }
        if (byte & 0x80) continue;
        const bool isWide = digits > 9;
        if (first) {
            // The first subidentifier holds two arcs, 40 * X + Y, where only
            // X = 2 may have a Y of 40 or more.
            if (digits > maxSubidentifierDigits) {
                text = "2." + tooWide;
            } else if (isWide) {
                wide.subtract(80);
                text = "2." + wide.decimal();
            } else if (small < 40) {
                text = "0." + std::to_string(small);
            } else if (small < 80) {
                text = "1." + std::to_string(small - 40);
            } else {
                text = "2." + std::to_string(small - 80);
            }
            first = false;
        } else {
            text += '.';
            text += digits > maxSubidentifierDigits ? tooWide : isWide ? wide.decimal() : std::to_string(small);
        }
        small = 0;
        if (isWide) wide = Natural();
        digits = 0;
    }
    return text;
}

}  // namespace tinkerdesk::CertificateTool
