/*
 * Runs titles through literalTitle and shownTitle and compares the results with what Qt makes of
 * the same text. literalTitle must double the ampersands so that Qt draws them instead of binding
 * a key, and shownTitle must undo that.
 */
#include "VantrellUI/VantrellTitles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace vantrell {
namespace {

TEST(VantrellTitles, ALiteralTitleShowsAsWrittenAndBindsNoKey) {
    const struct {
        const char* text;
        const char* literal;
    } cases[] = {
        {"Time & Numbers", "Time && Numbers"},
        {"$..book[?(@.price < 10 && @.isbn)]", "$..book[?(@.price < 10 &&&& @.isbn)]"},
        {"&", "&&"},
        {"Format", "Format"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Doubling works on single characters: the two ampersands of the book filter become four,
        // and shownTitle turns them back into two.
        const QString literal = literalTitle(text);
        EXPECT_EQ(literal, QString::fromUtf8(c.literal));
        EXPECT_EQ(shownTitle(literal), text);
        EXPECT_TRUE(QKeySequence::mnemonic(literal).isEmpty()) << c.text;
        QMenu menu(literal);
        EXPECT_TRUE(QKeySequence::mnemonic(menu.addAction(literal)->text()).isEmpty());
    }
    // Unescaped, a lone "&" marks the next letter, as Qt draws it.
    EXPECT_EQ(shownTitle(QStringLiteral("Time & Numbers")), QStringLiteral("Time  Numbers"));
    EXPECT_EQ(shownTitle(QStringLiteral("&File")), QStringLiteral("File"));
    // A trailing ampersand has no letter to mark and is dropped.
    EXPECT_EQ(shownTitle(QStringLiteral("end&")), QStringLiteral("end"));
}

}  // namespace
}  // namespace vantrell
