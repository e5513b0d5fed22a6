#pragma once
// Checks shared by the Data pack fuzz targets: what every conversion result
// must look like.

#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::fuzzcheck {

inline void check(bool condition) {
    if (!condition) std::abort();
}

// A failure has a located message and nothing else; a success has no error.
inline void checkShape(const DataConversion& c, std::string_view input) {
    if (c.error) {
        check(c.output.empty() && !c.summary && !c.detail && c.columns.empty());
        check(!c.error->message.empty() && c.error->line >= 1 && c.error->column >= 1);
        // LF, CR LF and a lone CR each end a line (the .properties reader
        // counts a lone CR as one).
        std::int64_t lines = 1;
        for (std::size_t k = 0; k < input.size(); ++k)
            lines += input[k] == '\n' || (input[k] == '\r' && (k + 1 >= input.size() || input[k + 1] != '\n'));
        check(c.error->line <= lines);
    }
}

// A reader's JSON output parses (for valid UTF-8 input; the readers copy
// bytes as they are).
inline void checkJSONOutput(const DataConversion& c, std::string_view input) {
    if (c.error || c.output.empty() || !Unicode::isValidUTF8(input)) return;
    check(JSONParser(c.output, JSONParseOptions::strict, 1000).parseDocument().has_value());
}

}  // namespace tinkerdesk::fuzzcheck
