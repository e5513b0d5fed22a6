#pragma once
// Field-level pieces of the CSV pack's writer (CSVPackTable::csv), for the
// engines that write CSV text of their own, such as one file per part.

#include <string>
#include <string_view>

namespace tinkerdesk::CSVPackWriter {

// Whether a field must be quoted: it holds the delimiter, a double quote, a
// line feed or a carriage return, or begins or ends with a space.
bool needsQuotes(std::string_view field, char delimiter) noexcept;

// Appends the field, quoted with inner quotes doubled when needsQuotes says so.
void appendField(std::string& out, std::string_view field, char delimiter);

}  // namespace tinkerdesk::CSVPackWriter
