// Many lines at once: one row per line with text, evaluated like a single
// input with one formatter set for the whole batch.

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk::TimestampTool {

namespace {

// Calls f(line) for every line between breaks (LF, VT, FF, CR, NEL, U+2028,
// U+2029; CR LF is one break); f returns false to stop.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[offset]);
        if (byte >= 0x20 && byte < 0x80) {  // the common case: no break here
            ++offset;
            continue;
        }
        const auto d = Unicode::decodeScalar(text, offset);
        if (!Unicode::isNewline(d.scalar)) {
            offset += d.length;
            continue;
        }
        if (!f(text.substr(start, offset - start))) return;
        offset += d.length;
        if (d.scalar == U'\r' && offset < text.size() && text[offset] == '\n') ++offset;
        start = offset;
    }
    if (start < text.size()) f(text.substr(start));
}

}  // namespace

bool isBatch(std::string_view text) {
    int withText = 0;
    forEachLine(text, [&](std::string_view line) {
        if (!Unicode::isBlank(line)) ++withText;
        return withText < 2;
    });
    return withText >= 2;
}

TimestampBatch batch(std::string_view text, EpochInterpretation interpretation, TimestampInstant now, const TimeZone& timeZone) {
    const Formatters formatters(timeZone);
    TimestampBatch out;
    forEachLine(text, [&](std::string_view line) {
        const std::string_view trimmed = Unicode::trimmed(line);
        if (trimmed.empty()) return true;
        ++out.linesWithText;
        // Past the last row the lines are only counted, so the screen can say
        // how much of the input the table shows.
        if (out.rows.size() < static_cast<std::size_t>(maxBatchRows)) {
            TimestampBatchRow row;
            row.id = static_cast<int>(out.rows.size());
            row.input = std::string(trimmed);
            row.evaluation = interpretValue(trimmed, interpretation, now, formatters);
            out.rows.push_back(std::move(row));
        }
        return true;
    });
    return out;
}

}  // namespace tinkerdesk::TimestampTool
