#include "Tinkerdesk/Chrome/StatusLine.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "../LayoutCheck.h"

namespace tinkerdesk {
namespace {

using Kind = StatusLineContent::Kind;

TEST(StatusLine, MainSlotPrecedence) {
    const SourceError located{"Unexpected token", 12, 5};
    struct Case {
        const char* name;
        StatusLineValues values;
        StatusLineContent expected;
    };
    const Case cases[] = {
        {"a located error wins over success",
         {QStringLiteral("Valid JSON"), located, std::nullopt, std::nullopt},
         {Kind::locatedError, QStringLiteral("Ln 12, Col 5"), QStringLiteral("Unexpected token"),
          QStringLiteral("Error at line 12, column 5: Unexpected token")}},
        {"a located error wins over a plain one",
         {std::nullopt, located, QStringLiteral("Other"), std::nullopt},
         {Kind::locatedError, QStringLiteral("Ln 12, Col 5"), QStringLiteral("Unexpected token"),
          QStringLiteral("Error at line 12, column 5: Unexpected token")}},
        {"a plain error wins over success and shows no location",
         {QStringLiteral("Valid"), std::nullopt, QStringLiteral("Not a number."), std::nullopt},
         {Kind::error, {}, QStringLiteral("Not a number."), QStringLiteral("Error: Not a number.")}},
        {"success alone",
         {QStringLiteral("3 keys"), std::nullopt, std::nullopt, QStringLiteral("2 KB")},
         {Kind::success, {}, QStringLiteral("3 keys"), QStringLiteral("3 keys")}},
        {"the trailing hint is never announced",
         {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("2 KB")},
         {Kind::none, {}, {}, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(statusLineContent(c.values), c.expected) << c.name;
}

TEST(StatusLine, WidgetShowsOnlyTheWinningSlot) {
    StatusLine line;
    line.resize(600, 18);
    line.setValues({QStringLiteral("Valid"), SourceError{"Bad key", 3, 7}, std::nullopt, std::nullopt});
    EXPECT_EQ(line.accessibleName(), QStringLiteral("Error at line 3, column 7: Bad key"));
    const auto labels = line.findChildren<QLabel*>();
    bool locationShown = false;
    for (const QLabel* label : labels) {
        EXPECT_NE(label->text(), QStringLiteral("Valid"));
        if (label->isVisibleTo(&line) && label->text() == QStringLiteral("Ln 3, Col 7")) locationShown = true;
    }
    EXPECT_TRUE(locationShown);
}

// The success and the error mark are told apart by colour as well as by
// shape, so each must stand out from the window in both themes.
TEST(StatusLine, MarksStandOutInBothThemes) {
    const struct {
        const char* name;
        StatusLineValues values;
    } cases[] = {
        {"success mark", {QStringLiteral("Valid"), std::nullopt, std::nullopt, std::nullopt}},
        {"error mark", {std::nullopt, std::nullopt, QStringLiteral("Bad key"), std::nullopt}},
    };
    for (const auto& c : cases) {
        StatusLine line;
        line.setValues(c.values);
        for (const bool dark : {false, true})
            testing::expectSoundLayout(&line, QSize(400, 24), dark, QString::fromLatin1(c.name));
    }
}

TEST(StatusLine, KeepsItsHeightWhenEmpty) {
    StatusLine line;
    line.show();
    line.adjustSize();
    EXPECT_GE(line.height(), StatusLine::minimumLineHeight);
    EXPECT_EQ(line.accessibleName(), QString());
}

TEST(StatusLine, TrailingHintShowsWholeOrNotAtAll) {
    StatusLine line;
    line.setValues({QStringLiteral("Formatted"), std::nullopt, std::nullopt, QStringLiteral("12 lines · 2 KB")});
    line.show();
    line.resize(800, 18);
    EXPECT_TRUE(line.isTrailingShown());
    line.resize(60, 18);
    EXPECT_FALSE(line.isTrailingShown());
    line.resize(800, 18);
    EXPECT_TRUE(line.isTrailingShown());

    // Only a hint: it needs no room beside a main slot.
    line.setValues({std::nullopt, std::nullopt, std::nullopt, QStringLiteral("hint")});
    line.resize(200, 18);
    EXPECT_TRUE(line.isTrailingShown());
}

}  // namespace
}  // namespace tinkerdesk
