#pragma once
// PHP serialize() text and JSON: a byte-level reader with PHP's reference
// numbering, an optional repair of wrong string lengths, a nesting limit and
// cancellation ("Unserialize"), and a writer of JSON as serialize() text
// ("Serialize"). Objects, custom-serialized objects and enumeration cases
// travel through JSON as objects with "__class", "__serialized" and
// "__enum" members.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct PHPSerializeOptions {
    bool repairLengths = false;  // Unserialize: end strings at the first closing quote and terminator
    JSONIndent indent = JSONIndent::twoSpaces;  // Unserialize: of the JSON output

    friend bool operator==(const PHPSerializeOptions&, const PHPSerializeOptions&) = default;
};

// Reads one serialized value; made for one conversion. Errors are thrown as
// SourceError located in the reader's bytes, cancellation as
// DataPackCancelled.
class PHPSerializeReader {
public:
    // References ("r:" and "R:") copy the value they name, so a short text
    // can stand for exponentially many values. The copies share storage, but
    // anything that walks the result (the JSON writer) sees every one; the
    // values that references stand for are counted against this budget.
    static constexpr std::int64_t referenceBudget = 1'000'000;

    PHPSerializeReader(std::string_view bytes, bool repairLengths, const CancellationToken* token = nullptr)
        : s_{bytes, 0}, repairLengths_(repairLengths), token_(token) {}

    JSONValue readDocument();
    JSONValue readValue(std::int64_t depth, bool isKey);
    void expect(char byte, std::string_view context);
    std::int64_t readInteger(char terminator);
    std::string readString(char terminator);
    JSONValue readMembers(std::int64_t count, std::int64_t depth, std::int64_t start,
                          const std::optional<std::string>& className);

    std::int64_t repairs() const noexcept { return repairs_; }
    std::int64_t position() const noexcept { return s_.i; }

private:
    [[noreturn]] void fail(std::string message, std::int64_t at) const;
    bool atEnd() const noexcept { return s_.i >= static_cast<std::int64_t>(s_.b.size()); }
    char current() const noexcept { return s_.b[static_cast<std::size_t>(s_.i)]; }

    DataScanner s_;
    bool repairLengths_;
    const CancellationToken* token_;
    std::int64_t repairs_ = 0;
    std::int64_t steps_ = 0;
    // The reference table: every value read outside a key position, numbered
    // from 1 in the order its reading began; nothing for a container still
    // being read. Beside each, the number of JSON values it holds.
    std::vector<std::optional<JSONValue>> values_;
    std::vector<std::int64_t> valueCounts_;
    std::int64_t lastCount_ = 0;  // values in the value readValue returned last
    std::int64_t referenced_ = 0;
};

namespace PHPSerializeConverter {

// Whether a (trimmed) text starts like serialized data: "N;", or a type
// letter, ":" and a sign or digit.
bool looksSerialized(std::string_view text) noexcept;

// forward unserializes into JSON; reverse serializes JSON.
DataConversion convert(std::string_view input, DataDirection direction, const PHPSerializeOptions& options,
                       const CancellationToken* token = nullptr);
void serialize(const JSONValue& value, std::string& out, std::int64_t depth = 0);

}  // namespace PHPSerializeConverter

// The text written after "d:" for a JSON number's text.
std::string phpFloatText(std::string_view numberText);

// "512 bytes" below 1024, else kilobytes with one decimal ("1.5 KB").
std::string dataPackByteSize(std::int64_t bytes);

}  // namespace tinkerdesk
