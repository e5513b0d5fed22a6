#pragma once
// Which direction a Data pack tool should convert an input in: XML given to
// the XML tool converts to JSON, JSON given to it converts back. The guess
// looks only at a sample (the whole input up to 64 KiB, else its first 16,384
// characters) and parses JSON fully only up to 256,000 bytes, so it stays
// cheap on any input; it answers nothing when the input is unclear.

#include <optional>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"

namespace tinkerdesk::DataPackDetect {

inline constexpr std::size_t wholeSampleBytes = 65'536;
inline constexpr std::size_t sampleCharacters = 16'384;
inline constexpr std::size_t fullParseBytes = 256'000;

// Nothing for tools outside the Data pack and for blank input.
std::optional<DataDirection> direction(Tool tool, std::string_view input);
// Whether the input should be treated as JSON, given the trimmed sample.
bool looksLikeJSON(std::string_view input, std::string_view sample);

}  // namespace tinkerdesk::DataPackDetect
