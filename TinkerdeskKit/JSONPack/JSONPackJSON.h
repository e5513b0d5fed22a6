#pragma once
// How every JSON pack engine reads its input, and the value routines the
// engines share. Input is parsed leniently (comments, trailing commas, single
// quotes, bare keys, foreign literals, NaN and Infinity kept as numbers, smart
// quotes, string-wrapped documents, raw control characters) under the pack's
// own size limit; every failure is a JSONPackError that names the input by its
// label ("Schema", "Instance", "Base", "Overlay", or "Input" without one) and,
// for syntax errors, carries the line and column of the fault.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::JSONPackJSON {

// UTF-8 bytes of the whole input; a text of exactly this size still passes.
// The pack's own bound, in place of the general live-input limit.
inline constexpr std::int64_t inputLimit = 24'000'000;

// One document. Fails for oversized input ("Input is 30 MB — the limit for
// live conversion is 24 MB."), blank input ("Input is empty", "Schema is
// empty") and syntax errors (the parser's message, after "Schema — " when
// there is a label, located at the parser's line and column).
Expected<JSONValue, JSONPackError> parse(std::string_view text, std::optional<std::string_view> label = std::nullopt);

// Every value of the text in order. Lines that are "---" (white space around
// it allowed) separate sections; each section may hold one value, JSON Lines
// or values written one after another. An error's line counts from the start
// of the whole text. Nothing is returned when any section fails.
Expected<std::vector<JSONValue>, JSONPackError> parseDocuments(std::string_view text,
                                                               std::optional<std::string_view> label = std::nullopt);

// The compact one-line text of value, cut to max characters with "…"; never
// writes more than (max + 1) × 4 bytes of JSON, whatever the value's size.
std::string preview(const JSONValue& value, std::int64_t max);

// Equality of data: object member order does not matter and numbers compare
// by their decimal value ("1", "1.0" and "1e0" are equal); a string never
// equals a number. A key repeated in an object is matched occurrence by
// occurrence, so every value equals itself.
bool semanticEquals(const JSONValue& a, const JSONValue& b);

// A text that is the same for two values exactly when semanticEquals holds
// between them: members stably sorted by key,
// numbers as "n:" and their plain decimal text, no white space. For use as a
// map or set key: {"b":[1.0,"x"],"a":null} gives {"a":null,"b":[n:1,"x"]}.
std::string canonicalKey(const JSONValue& value);

// Whether a number's source text denotes an integer: digits with an optional
// sign (of any length), or a finite double without a fractional part ("2.0",
// "1e3"; not "1e400", "NaN" or "Infinity").
bool isIntegerText(std::string_view numberText);

// "object", "array", "string", "boolean", "null", and for numbers "integer"
// or "number" by isIntegerText.
std::string_view typeName(const JSONValue& value);

// JSON number text of a double: whole values below 10^15 in magnitude as
// plain digits ("3", and "0" for negative zero), everything else in the
// shortest form that reads back as the same double ("1.5", "1e+20"); the
// non-finite values read "inf", "-inf" and "nan" (fit for messages, not JSON).
std::string numberText(double value);

// A number value with exactly `decimals` fraction digits ("0.33" for one
// third and 2); with 0 decimals the value rounded half away from zero
// (2.5 gives 3, -2.5 gives -3). decimals must not be negative.
JSONValue number(double value, int decimals);

}  // namespace tinkerdesk::JSONPackJSON
