#include "TinkerdeskKit/Support/EnumTable.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

using namespace tinkerdesk;

namespace {

enum class Fruit : unsigned char { apple, pear, plum };

struct FruitRow {
    Fruit value;
    std::string_view rawValue;
    int weight;
};

constexpr std::array<FruitRow, 3> fruits{{
    {Fruit::apple, "Apple", 150},
    {Fruit::pear, "Pear", 180},
    {Fruit::plum, "Plum", 30},
}};

// The lookups are usable at compile time.
static_assert(enumEntry(fruits, Fruit::pear).weight == 180);
static_assert(enumFromRawValue(fruits, "Plum") == Fruit::plum);

// Positional lookups hold only for a table in declaration order; a table out
// of order is told apart.
static_assert(enumRowsFollowDeclarationOrder(fruits));
static_assert(!enumRowsFollowDeclarationOrder(std::array<FruitRow, 2>{{{Fruit::pear, "Pear", 1}, {Fruit::apple, "Apple", 1}}}));
static_assert(enumRowAt(fruits, Fruit::plum)->weight == 30);
static_assert(enumRowAt(fruits, static_cast<Fruit>(3)) == nullptr);
static_assert(enumValues(fruits) == std::array{Fruit::apple, Fruit::pear, Fruit::plum});

}  // namespace

TEST(EnumTable, EveryRowRoundTripsAndStrayInputsAreHandled) {
    for (const FruitRow& row : fruits) {
        SCOPED_TRACE(row.rawValue);
        EXPECT_EQ(&enumEntry(fruits, row.value), &row);
        EXPECT_EQ(enumRawValue(fruits, row.value), row.rawValue);
        EXPECT_EQ(enumFromRawValue(fruits, row.rawValue), row.value);
    }

    struct Miss {
        std::string_view text;
    };
    // Matching is exact: no case folding, trimming or prefixes.
    for (const Miss& miss : {Miss{""}, Miss{"apple"}, Miss{"Apple "}, Miss{"Pea"}, Miss{"Plums"}}) {
        EXPECT_EQ(enumFromRawValue(fruits, miss.text), std::nullopt) << '"' << miss.text << '"';
    }

    // A value outside the table: no row, an empty raw value, and the first row
    // where a row is needed.
    const auto stray = static_cast<Fruit>(7);
    EXPECT_EQ(findEnumEntry(fruits, stray), nullptr);
    EXPECT_EQ(enumRawValue(fruits, stray), "");
    EXPECT_EQ(&enumEntry(fruits, stray), &fruits[0]);
}
