#pragma once
// The platform's XML well-formedness check, over libxml2: an event parse of
// the UTF-8 bytes that never touches the network, never loads an external
// DTD or entity and keeps libxml2's guard against entity amplification on.
// Namespaces are not processed, so an undeclared prefix is no error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tinkerdesk::XMLReader {

// Every byte of entity text a parse substitutes (a reference read again
// for each use) counts against this many times the document's size, and
// never less than expansionFloorBytes: libxml2's own guard counts
// references, not bytes, so one large entity referenced many times would
// otherwise be parsed again at every reference.
inline constexpr std::size_t expansionMultiple = 10;
inline constexpr std::size_t expansionFloorBytes = 1'000'000;

enum class FailureKind {
    parser,           // libxml2 reported `code`
    expansionLimit,   // the parse stopped when its entity text passed the limit above
    externalEntity,   // a reference to a declared external entity, which is never loaded
};

struct ParseFailure {
    FailureKind kind = FailureKind::parser;
    int code = 0;           // libxml2's error number
    std::int64_t line = 0;  // where the parser stopped, 1-based (0 when it does not say)
    std::int64_t column = 0;
};

// Nothing when the document is well-formed; otherwise its first error, or
// a failure without a code (0) when the parser failed without naming one.
std::optional<ParseFailure> firstError(std::string_view utf8);

}  // namespace tinkerdesk::XMLReader
