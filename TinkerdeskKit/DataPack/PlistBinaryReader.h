#pragma once
// Reads Apple's binary property lists ("bplist00") into JSON. Every count,
// offset and reference is checked against the data before it is used,
// reference cycles are refused and nesting stops at 200 levels. An object
// that several containers refer to is decoded once and shared; the values
// such sharing repeats in the result count against one budget, so a few
// hundred bytes cannot stand for billions of values. Every failure is a
// SourceError at line 1, column 1 whose message begins with "Binary plist: ".

#include <cstdint>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

class PlistBinaryReader {
public:
    static constexpr std::int64_t maxDepth = 200;
    static constexpr std::uint64_t maxObjectCount = 49'999'999;
    // Values that shared objects repeat in the result, beyond their first use.
    static constexpr std::uint64_t sharedValueBudget = 1'000'000;

    explicit PlistBinaryReader(ByteView bytes, const CancellationToken* token = nullptr)
        : bytes(bytes), token_(token) {}

    // The whole property list; throws SourceError, or DataPackCancelled when
    // the token is cancelled.
    JSONValue read();

    // One object by index, at a depth, decoded or taken from the objects
    // already decoded.
    JSONValue readObject(std::uint64_t index, std::int64_t depth);
    // A big-endian unsigned value of 1 to 8 bytes inside the data, below 2^63.
    std::uint64_t readUInt(std::uint64_t at, std::uint64_t size) const;
    // The count of a marker whose low nibble may be 15 (the count follows as
    // an integer object), and where the content begins.
    std::pair<std::uint64_t, std::uint64_t> readLength(std::uint8_t marker, std::uint64_t at) const;

    ByteView bytes;
    std::vector<std::uint64_t> offsets;
    std::uint64_t referenceSize = 1;

private:
    JSONValue decode(std::uint64_t index, std::int64_t depth);
    JSONValue readContainer(std::uint64_t index, std::uint8_t marker, std::uint64_t at, std::int64_t depth);

    // Per object: not yet decoded, being decoded (on the current path), or
    // done, with the height of its value (levels below it) and the number of
    // values it stands for.
    static constexpr std::uint8_t notDecoded = 0xFF;
    static constexpr std::uint8_t decoding = 0xFE;
    std::vector<JSONValue> decoded_;
    std::vector<std::uint8_t> height_;
    std::vector<std::uint32_t> size_;
    std::uint64_t repeated_ = 0;
    std::uint64_t steps_ = 0;
    const CancellationToken* token_;
};

}  // namespace tinkerdesk
