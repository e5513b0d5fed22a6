// The lenient entry points: one document or a line-separated sequence, with
// the unwrapping of JSON documents that were stored inside a JSON string.

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk::JSONTool {

namespace {

constexpr std::string_view wrappedStringDetail = "\"{\u2026}\" \u2192 {\u2026}";
constexpr std::string_view escapedTextDetail = "{\\\"\u2026\\\"} \u2192 {\"\u2026\"}";

// Whether the first character other than space, tab, LF and CR opens a container.
bool opensContainer(std::string_view text) noexcept {
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '{' || c == '[';
    }
    return false;
}

JSONRepair wrapperRepair(std::string_view detail, std::int64_t line, std::int64_t column) {
    return JSONRepair{JSONRepairKind::stringWrapped, line, column, std::string(detail), 0};
}

// After a successful parse: a string document holding a container is replaced
// by that container when its contents parse; otherwise the string stays.
JSONParseResult unwrapParsedString(const JSONParser& parser, JSONValue value, JSONParseOptions options) {
    JSONRepairReport report = parser.repairReport();
    if (value.isString() && opensContainer(value.text())) {
        try {
            auto inner = parse(value.text(), options.removing(JSONParseOptions::stringWrappedDocument));
            if (inner) {
                const auto loc = parser.location(parser.firstValueOffset());
                report.absorb({wrapperRepair(wrappedStringDetail, loc.line, loc.column)},
                              {{JSONRepairKind::stringWrapped, 1}}, loc.line, loc.column);
                report.absorb(inner->repairs.repairs, inner->repairs.counts, loc.line, loc.column);
                return JSONParseResult{std::move(inner->value), std::move(report), inner->nodeCount};
            }
        } catch (const std::bad_alloc&) {
            // Keep the string document.
        }
    }
    return JSONParseResult{std::move(value), std::move(report), parser.nodeCount()};
}

// After a failed parse: escaped JSON pasted without its outer quotes, such as
// {\"a\":1}, is read as the contents of a string.
std::optional<JSONParseResult> unwrapEscapedText(std::string_view text, JSONParseOptions options) {
    try {
        const std::string_view trimmed = Unicode::trimmed(text);
        if (!(trimmed.starts_with("{\\\"") || trimmed.starts_with("[\\\"") || trimmed.starts_with("[{\\\"")))
            return std::nullopt;
        std::string quoted;
        quoted.reserve(trimmed.size() + 2);
        quoted += '"';
        quoted += trimmed;
        quoted += '"';
        JSONParser strict(quoted);
        auto outer = strict.parseDocument();
        if (!outer || !outer->isString() || !opensContainer(outer->text())) return std::nullopt;
        auto inner = parse(outer->text(), options.removing(JSONParseOptions::stringWrappedDocument));
        if (!inner) return std::nullopt;
        JSONRepairReport report;
        report.absorb({wrapperRepair(escapedTextDetail, 1, 1)}, {{JSONRepairKind::stringWrapped, 1}}, 1, 1);
        report.absorb(inner->repairs.repairs, inner->repairs.counts, 1, 1);
        return JSONParseResult{std::move(inner->value), std::move(report), inner->nodeCount};
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool isBlankByte(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The opening of the first record of the outermost array up to its first
// key and colon, as in {"id":, or nothing when the array does not start so.
std::string_view recordOpening(std::string_view text, std::size_t first) {
    if (first + 2 >= text.size() || text[first] != '{' || text[first + 1] != '"') return {};
    const std::size_t quote = text.find_first_of("\"\\", first + 2);
    if (quote == std::string_view::npos || text[quote] != '"' || quote + 1 >= text.size() || text[quote + 1] != ':')
        return {};
    return text.substr(first, quote + 2 - first);
}

// The offset of a comma at or after from, before end, that looks like one
// between two records of the outermost array: "}," then blanks then the
// opening the first record has. Only a guess (the same bytes may sit deeper,
// or inside a string); the pieces' reads tell whether it was right.
bool opensRecord(std::string_view text, std::size_t from, std::size_t end, std::string_view opening) noexcept {
    while (from < end && isBlankByte(text[from])) ++from;
    return text.substr(from, std::min(opening.size(), end - from)) == opening;
}

std::size_t recordBoundary(std::string_view text, std::size_t from, std::size_t end, std::string_view opening) {
    while (from < end) {
        const std::size_t comma = text.find("},", from);
        if (comma == std::string_view::npos || comma + 1 >= end) return std::string_view::npos;
        if (opensRecord(text, comma + 2, end, opening)) return comma + 1;
        from = comma + 2;
    }
    return std::string_view::npos;
}

// How deep the text of a segment goes, from a start outside any string: the
// depth at its end relative to its start, and the first comma between
// records (as recordBoundary finds them) at each relative depth near zero.
constexpr std::int64_t cutSpan = 8;

struct SegmentScan {
    std::int64_t depthChange = 0;
    std::array<std::size_t, 2 * cutSpan + 1> firstCut{};
};

// The offset of the first '"' or '\\' in [from, to), or to (or past it) when
// there is none.
inline std::size_t quoteOrBackslash(const char* s, std::size_t from, std::size_t to) noexcept {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= to; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash))));
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    while (i < to && s[i] != '"' && s[i] != '\\') ++i;
    return i;
}

SegmentScan scanSegment(std::string_view text, std::size_t from, std::size_t to, std::size_t close,
                        std::string_view opening) {
    SegmentScan scan;
    scan.firstCut.fill(std::string_view::npos);
    const char* const s = text.data();
    std::int64_t depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        switch (s[i]) {
        case '"':
            // To the closing quote, over escaped characters.
            for (i = quoteOrBackslash(s, i + 1, to); i < to && s[i] == '\\'; i = quoteOrBackslash(s, i + 2, to)) {
            }
            break;
        case '[':
        case '{': ++depth; break;
        case ']':
        case '}': --depth; break;
        case ',':
            if (i > from && s[i - 1] == '}' && depth >= -cutSpan && depth <= cutSpan) {
                std::size_t& cut = scan.firstCut[static_cast<std::size_t>(depth + cutSpan)];
                if (cut == std::string_view::npos && opensRecord(text, i + 1, close, opening)) cut = i;
            }
            break;
        default: break;
        }
    }
    scan.depthChange = depth;
    return scan;
}

// A large document that is one array of records is read by a few threads at
// once. The text is cut at commas that look like ones between records (the
// records of such arrays start with the same key), a scan of the pieces at
// once tells which of those commas are between records of the outermost
// array, and each piece is read as a list of values by the strict reader.
// The first piece starts right after the outermost bracket; when a piece
// reads whole, it ends between two records, so the next piece starts at a
// record: when every piece reads, the cuts were right and the records are
// the ones one reader finds, whatever the scan said. Valid JSON reads the
// same in every mode, with no repairs. Anything else (a wrong cut, an error,
// a text that needs repairs) gives nothing, and the one reader reads the
// whole text again, with its own errors and repairs.
constexpr std::size_t bytesPerReadThread = parallelReadBytes / 2;
constexpr std::size_t maxReadThreads = 4;

std::optional<JSONSequenceParse> readLargeArrayOnThreads(std::string_view text) {
    if (text.size() < parallelReadBytes) return std::nullopt;
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({maxReadThreads, hardware, text.size() / bytesPerReadThread});
    if (threads < 2) return std::nullopt;
    std::size_t open = 0;
    while (open < text.size() && isBlankByte(text[open])) ++open;
    std::size_t close = text.size();
    while (close > open && isBlankByte(text[close - 1])) --close;
    if (open >= text.size() || text[open] != '[' || close <= open + 1 || text[close - 1] != ']')
        return std::nullopt;
    --close;  // at the outermost closing bracket

    std::size_t first = open + 1;
    while (first < close && isBlankByte(text[first])) ++first;
    const std::string_view opening = recordOpening(text, first);
    if (opening.empty()) return std::nullopt;

    // Segments start at commas that look like cuts (outside strings in valid
    // JSON, where a quote inside a string is escaped), and are scanned at once
    // for how deep each cut really is; the cut of a segment is its first
    // comma between records of the outermost array.
    std::vector<std::size_t> segments{open + 1};
    for (std::size_t t = 1; t < threads; ++t) {
        const std::size_t guess = std::max(segments.back() + 1, open + 1 + (close - open - 1) * t / threads);
        const std::size_t comma = recordBoundary(text, guess, close, opening);
        if (comma == std::string_view::npos) break;
        segments.push_back(comma);
    }
    if (segments.size() < 2) return std::nullopt;
    segments.push_back(close);
    std::vector<SegmentScan> scans(segments.size() - 1);
    try {
        runOnThreads(scans.size(), [&](std::size_t t) {
            scans[t] = scanSegment(text, segments[t], segments[t + 1], close, opening);
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }

    // Piece t is [starts[t], ends[t]): records and the commas between them.
    std::vector<std::size_t> starts{open + 1};
    std::vector<std::size_t> ends;
    std::int64_t depth = 1 + scans[0].depthChange;  // at the start of segment 1
    for (std::size_t t = 1; t < scans.size(); ++t) {
        const std::int64_t relative = 1 - depth;
        if (relative >= -cutSpan && relative <= cutSpan) {
            const std::size_t cut = scans[t].firstCut[static_cast<std::size_t>(relative + cutSpan)];
            if (cut != std::string_view::npos) {
                ends.push_back(cut);
                starts.push_back(cut + 1);
            }
        }
        depth += scans[t].depthChange;
    }
    ends.push_back(close);
    const std::size_t pieces = starts.size();
    if (pieces < 2) return std::nullopt;

    // Each piece's records sit one level down, inside the outermost array.
    std::vector<std::optional<std::vector<JSONValue>>> lists(pieces);
    std::vector<std::int64_t> nodes(pieces, 0);
    try {
        runOnThreads(pieces, [&](std::size_t t) {
            JSONParser parser(text.substr(starts[t], ends[t] - starts[t]), JSONParseOptions::strict,
                              JSONParser::maxNestingDepth - 1);
            Expected<std::vector<JSONValue>, JSONParseError> list = parser.parseElements();
            if (!list) return;
            lists[t] = std::move(list).value();
            nodes[t] = parser.nodeCount();
        });
    } catch (const std::exception&) {
        return std::nullopt;  // the one reader reports what it runs into
    }
    std::size_t count = 0;
    std::int64_t nodeCount = 1;
    for (std::size_t t = 0; t < pieces; ++t) {
        if (!lists[t]) return std::nullopt;
        count += lists[t]->size();
        nodeCount += nodes[t];
    }
    JSONValue::Elements elements;
    elements.reserve(count);
    for (std::optional<std::vector<JSONValue>>& list : lists)
        for (JSONValue& element : *list) elements.push_back(std::move(element));
    std::vector<JSONValue> documents;
    documents.push_back(JSONValue::array(std::move(elements)));
    return JSONSequenceParse{std::move(documents), JSONRepairReport::none(), nodeCount};
}

}  // namespace

Expected<JSONParseResult, JSONParseError> parse(std::string_view text, JSONParseOptions options) {
    const bool unwraps = options.contains(JSONParseOptions::stringWrappedDocument);
    JSONParser parser(text, options);
    auto value = parser.parseDocument();
    if (!value) {
        if (unwraps) {
            if (auto unwrapped = unwrapEscapedText(text, options)) return std::move(*unwrapped);
        }
        return Unexpected(std::move(value).error());
    }
    if (unwraps) return unwrapParsedString(parser, std::move(value).value(), options);
    return JSONParseResult{std::move(value).value(), parser.repairReport(), parser.nodeCount()};
}

Expected<JSONSequenceParse, JSONParseError> parseSequence(std::string_view text, JSONParseOptions options) {
    if (std::optional<JSONSequenceParse> read = readLargeArrayOnThreads(text)) return std::move(*read);
    const bool unwraps = options.contains(JSONParseOptions::stringWrappedDocument);
    JSONParser parser(text, options);
    auto documents = parser.parseDocuments();
    if (!documents) {
        if (unwraps) {
            if (auto unwrapped = unwrapEscapedText(text, options)) {
                std::vector<JSONValue> single;
                single.push_back(std::move(unwrapped->value));
                return JSONSequenceParse{std::move(single), std::move(unwrapped->repairs), unwrapped->nodeCount};
            }
        }
        return Unexpected(std::move(documents).error());
    }
    std::vector<JSONValue> list = std::move(documents).value();
    if (list.size() == 1 && unwraps) {
        JSONParseResult result = unwrapParsedString(parser, std::move(list.front()), options);
        list.front() = std::move(result.value);
        return JSONSequenceParse{std::move(list), std::move(result.repairs), result.nodeCount};
    }
    return JSONSequenceParse{std::move(list), parser.repairReport(), parser.nodeCount()};
}

}  // namespace tinkerdesk::JSONTool
