// A count with its noun: singular for exactly one, plural for every other
// count, zero and negative ones included; the number as the caller wrote it.

#include "Tinkerdesk/Foundation/CountedText.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(CountedText, SingularForExactlyOne) {
    const struct {
        long long count;
        const char16_t* singular;
        const char16_t* plural;
        const char* shown;
    } cases[] = {
        {0, u"line", nullptr, "0 lines"},     {1, u"line", nullptr, "1 line"},
        {2, u"line", nullptr, "2 lines"},     {-1, u"line", nullptr, "-1 lines"},
        {1, u"match", u"matches", "1 match"}, {3, u"match", u"matches", "3 matches"},
        {11, u"file", nullptr, "11 files"},   {1, u"entry", u"entries", "1 entry"},
    };
    for (const auto& c : cases) {
        const QStringView plural = c.plural ? QStringView(c.plural) : QStringView();
        EXPECT_EQ(CountedText::counted(c.count, c.singular, plural).toStdString(), c.shown) << c.shown;
    }
    // The number as the screen writes it: the noun follows the count.
    EXPECT_EQ(CountedText::counted(QStringLiteral("1,204"), 1204, u"line"), QStringLiteral("1,204 lines"));
    EXPECT_EQ(CountedText::counted(QStringLiteral("1"), 1, u"item"), QStringLiteral("1 item"));
    EXPECT_EQ(CountedText::noun(1, u"column"), QStringLiteral("column"));
    EXPECT_EQ(CountedText::noun(71, u"column"), QStringLiteral("columns"));
}

}  // namespace
}  // namespace tinkerdesk
