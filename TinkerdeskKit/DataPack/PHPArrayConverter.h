#pragma once
// PHP array literals and JSON: a reader of the literal value in a PHP file
// or snippet (arrays in both syntaxes, strings, numbers, booleans, null,
// comments between tokens), and a writer of JSON as a PHP array literal,
// optionally as a file that returns it.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// Reads one literal; made for one conversion. Errors are thrown as
// SourceError (located in the input) and cancellation as DataPackCancelled.
class PHPLiteralParser {
public:
    // An array key: an integer or a text (the text never reads as a
    // canonical integer).
    using Key = std::variant<std::int64_t, std::string>;

    PHPLiteralParser(std::string_view bytes, const CancellationToken* token = nullptr) : s{bytes, 0}, token(token) {}

    JSONValue parseDocument();
    JSONValue parseValue(std::int64_t depth);
    JSONValue parseArray(char closing, std::int64_t depth);
    Key key(const JSONValue& value, std::int64_t at) const;
    JSONValue parseSingleQuoted();
    JSONValue parseDoubleQuoted();
    JSONValue parseNumber();
    void skipTrivia();
    bool matchesWord(std::string_view word) const;

    DataScanner s;
    const CancellationToken* token = nullptr;
    std::int64_t steps = 0;

private:
    [[noreturn]] void fail(std::string message, std::int64_t at) const;
    bool atEnd() const noexcept { return s.i >= static_cast<std::int64_t>(s.b.size()); }
    char current() const noexcept { return s.b[static_cast<std::size_t>(s.i)]; }
    std::string_view word() ;
};

struct PHPArrayOptions {
    std::int64_t indent = 4;        // JSON → PHP: spaces per level; 0 or less writes one line
    bool longSyntax = false;        // JSON → PHP: array(…) instead of […]
    bool returnStatement = false;   // JSON → PHP: a "<?php return …;" file
    JSONIndent jsonIndent = JSONIndent::twoSpaces;  // PHP → JSON

    friend bool operator==(const PHPArrayOptions&, const PHPArrayOptions&) = default;
};

namespace PHPArrayConverter {

// forward reads PHP and writes JSON; reverse reads JSON and writes PHP.
DataConversion convert(std::string_view input, DataDirection direction, const PHPArrayOptions& options,
                       const CancellationToken* token = nullptr);
void writePHP(const JSONValue& value, std::int64_t indent, const PHPArrayOptions& options, std::int64_t depth,
              std::string& out);
// A member name as a PHP key: canonical integers bare, every other name
// single-quoted.
std::string phpKey(std::string_view name);

}  // namespace PHPArrayConverter

}  // namespace tinkerdesk
