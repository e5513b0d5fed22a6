// Cardinal and ordinal words against ICU's English spell-out rules, which
// agree with ours for whole numbers without the British "and" (ICU's rules
// stop short of our 36 digits, so the sweep stays below 10^15).

#include "TinkerdeskKit/Misc/NumberWords.h"

#include <gtest/gtest.h>

#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace tinkerdesk {
namespace {

std::unique_ptr<icu::RuleBasedNumberFormat> spellOut(const char* ruleSet) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale("en"), status);
    if (U_FAILURE(status)) return nullptr;
    format->setDefaultRuleSet(icu::UnicodeString(ruleSet), status);
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

std::string words(icu::RuleBasedNumberFormat& format, std::int64_t n) {
    icu::UnicodeString text;
    format.format(n, text);
    std::string out;
    return text.toUTF8String(out);
}

TEST(NumberWordsOracle, CardinalsAndOrdinalsMatchICUsSpellOut) {
    const auto cardinals = spellOut("%spellout-numbering");
    const auto ordinals = spellOut("%spellout-ordinal");
    ASSERT_TRUE(cardinals && ordinals);
    std::vector<std::int64_t> numbers;
    for (std::int64_t n = 0; n <= 2100; ++n) numbers.push_back(n);
    std::uint64_t state = 0x243F6A8885A308D3ull;
    for (int i = 0; i < 3000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        numbers.push_back(static_cast<std::int64_t>((state >> 11) % 1'000'000'000'000'000ull) >> (i % 50));
    }
    for (std::int64_t n : numbers) {
        const std::string text = std::to_string(n);
        EXPECT_EQ(NumberWords::cardinal(text, false).value(), words(*cardinals, n)) << n;
        EXPECT_EQ(NumberWords::ordinal(text, false).value(), words(*ordinals, n)) << n;
    }
}

}  // namespace
}  // namespace tinkerdesk
