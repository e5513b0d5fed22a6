#pragma once
// Numbers in English words: cardinal, ordinal, money, the cheque line, the
// grouped digits and the scale's name. The number is read from what people
// type (currency signs and codes, group separators, a sign, a decimal point)
// and kept as digit text, so 36-digit integers and fractions of any length
// are exact.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

enum class NumberWordsCurrency : std::uint8_t { usd, eur, gbp, inr, aud, cad, jpy, chf };

inline constexpr std::array<NumberWordsCurrency, 8> allNumberWordsCurrencies = {
    NumberWordsCurrency::usd, NumberWordsCurrency::eur, NumberWordsCurrency::gbp, NumberWordsCurrency::inr,
    NumberWordsCurrency::aud, NumberWordsCurrency::cad, NumberWordsCurrency::jpy, NumberWordsCurrency::chf};

// The upper-case code ("USD"): the currency's id and what the screen stores.
std::string_view rawValue(NumberWordsCurrency currency) noexcept;
std::string_view title(NumberWordsCurrency currency) noexcept;
// Exact, case-sensitive.
std::optional<NumberWordsCurrency> numberWordsCurrency(std::string_view rawValue) noexcept;

struct NumberWordsResult {
    std::string cardinal;
    std::optional<std::string> ordinal;  // absent for a number that is not whole
    std::string currency;
    std::string cheque;                  // "—" for a negative amount
    std::string grouped;
    std::optional<std::string> scale;    // absent below 1,000
    friend bool operator==(const NumberWordsResult&, const NumberWordsResult&) = default;
};

struct NumberWordsError {
    std::string message;  // shown to the user unchanged
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const NumberWordsError&, const NumberWordsError&) = default;
};

namespace NumberWords {

inline constexpr std::size_t maxIntegerDigits = 36;

// britishAnd: "one hundred and one", "one thousand and five".
Expected<std::string, NumberWordsError> cardinal(std::string_view text, bool britishAnd);
Expected<std::string, NumberWordsError> ordinal(std::string_view text, bool britishAnd);
Expected<std::string, NumberWordsError> currency(std::string_view text, NumberWordsCurrency currency, bool britishAnd);
Expected<std::string, NumberWordsError> cheque(std::string_view text, NumberWordsCurrency currency);
// Reads the text once; fails only when it is not a number.
Expected<NumberWordsResult, NumberWordsError> all(std::string_view text, NumberWordsCurrency currency, bool britishAnd);

}  // namespace NumberWords

}  // namespace tinkerdesk
