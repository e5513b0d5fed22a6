#pragma once
// What the sandboxed preview builder hands the viewer over its pipe: one
// built preview as one record, a little-endian 64-bit length followed by that
// many bytes. The viewer trusts nothing the helper sends: every length,
// count, range and case is checked before it is used, and anything else is
// no record at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

namespace tinkerdesk::QuickLookRecord {

// The bytes of the length field in front of every record.
inline constexpr std::size_t prefixBytes = 8;
// No preview comes near this (1,500,000 units of code and its tokens take a
// few tens of megabytes); a larger length is nonsense, refused before any
// memory is set aside for it.
inline constexpr std::uint64_t maxBodyBytes = 256ull * 1024 * 1024;
// JSON nested deeper than this in a token's header or payload is refused
// (the parser allows far less), so reading never runs out of stack.
inline constexpr int maxJSONDepth = 512;

// The whole record: length field and body.
std::string encode(const QuickLookPreviewResult& result);
// The body's length from a record's first prefixBytes bytes; nothing when
// fewer are given or the length is over maxBodyBytes.
std::optional<std::uint64_t> bodyLength(std::string_view prefix);
// A whole record (length field and body, nothing after it); nothing when the
// bytes are not exactly one valid record.
std::optional<QuickLookPreviewResult> decode(std::string_view record);
// The body alone, as read after its length field.
std::optional<QuickLookPreviewResult> decodeBody(std::string_view body);

// A request that failed before anything was built (the file could not be
// opened or read) is answered with the failure's sentence instead.
std::string encodeFailure(std::string_view message);
using Reply = Expected<QuickLookPreviewResult, std::string>;
// A result or a failure's sentence from a body; nothing for anything else.
std::optional<Reply> decodeReplyBody(std::string_view body);

}  // namespace tinkerdesk::QuickLookRecord
