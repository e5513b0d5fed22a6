// The User-Agent Parser's words and its model's compute: summaries, hints,
// the device cell, the 10,000-row cap and a cancelled parse.

#include <gtest/gtest.h>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentModel.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentText.h"

namespace tinkerdesk {
namespace {

namespace Text = SecurityPackText::UserAgent;

// Checks the wording functions against hand-built parser results, then the model's compute against
// real text, with no widget involved. The builders here fill the result struct directly, so the
// summary, hint and cell cases do not depend on how a header is parsed. The model cases pass an
// inputs value and a cancellation token to compute and read back its rows and table text; the last
// one drives a model over a pack state instead.
UserAgentInfo row(std::string deviceType, bool bot = false, std::string vendor = {}, std::string model = {}) {
    UserAgentInfo info;
    info.deviceType = std::move(deviceType);
    info.isBot = bot;
    info.vendor = std::move(vendor);
    info.model = std::move(model);
    return info;
}

std::vector<UserAgentInfo> rows(std::size_t count, std::size_t bots) {
    std::vector<UserAgentInfo> made(count, row("Desktop"));
    // Only the flag is set and the device type stays "Desktop", so a bot count can come from isBot
    // alone. There is no bounds check: bots must not exceed count.
    for (std::size_t i = 0; i < bots; ++i) made[i].isBot = true;
    return made;
}

TEST(SecurityUserAgentText, Summaries) {
    struct Case {
        std::vector<UserAgentInfo> rows;
        std::optional<QString> summary;
    };
    // The summary sees only the rows, so the cap note follows from their number: 9999 rows go
    // without it and exactly 10000 carry it, whether or not more lines came after.
    const Case cases[] = {
        {{}, std::nullopt},
        {{row("Mobile")}, QStringLiteral("Mobile")},
        // The device type as it is, even empty.
        {{row("")}, QString()},
        {{row("Bot", true)}, QStringLiteral("Bot / HTTP client")},
        {rows(2, 1), QStringLiteral("2 parsed \u00b7 1 bot")},
        {rows(12, 3), QStringLiteral("12 parsed \u00b7 3 bots")},
        {rows(12, 0), QStringLiteral("12 parsed \u00b7 0 bots")},
        {rows(9999, 0), QStringLiteral("9999 parsed \u00b7 0 bots")},
        {rows(10000, 1), QStringLiteral("10000 parsed \u00b7 1 bot \u00b7 first 10000")},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::summary(c.rows), c.summary) << c.rows.size();
}

TEST(SecurityUserAgentText, HintsAndCells) {
    EXPECT_EQ(Text::hint(0), QStringLiteral("One User-Agent per line for batch mode"));
    EXPECT_EQ(Text::hint(1), QStringLiteral("One User-Agent per line for batch mode"));
    EXPECT_EQ(Text::hint(12), QStringLiteral("Batch \u00b7 12 User-Agents"));
    EXPECT_EQ(Text::hint(10000), QStringLiteral("Batch \u00b7 10000 User-Agents"));

    const struct {
        UserAgentInfo info;
        QString cell;
    } cases[] = {
        {row("Mobile", false, "Samsung", "SM-S918B"), QStringLiteral("Mobile \u00b7 Samsung SM-S918B")},
        {row("Tablet", false, "Apple"), QStringLiteral("Tablet \u00b7 Apple")},
        {row("Desktop"), QStringLiteral("Desktop")},
        {row("", false, "", "Pixel 8"), QStringLiteral("Pixel 8")},
        {row(""), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::deviceCell(c.info), c.cell);

    UserAgentInfo bot = row("Bot", true);
    bot.botName = "Googlebot";
    EXPECT_EQ(Text::botLabel(bot), QStringLiteral("Googlebot \u2014 bot or HTTP client"));
    EXPECT_EQ(Text::clientLabel(bot), QStringLiteral("Client"));
    EXPECT_EQ(Text::clientLabel(row("Desktop")), QStringLiteral("Browser"));
}

TEST(SecurityUserAgentModel, ComputesAtMost10000RowsAndTheirTable) {
    std::string many;
    // The blank line after each header must not become a row. The headers are numbered from 0, so
    // the 10000th and last one kept ends in 9999.
    for (int i = 0; i < 10001; ++i) many += "curl/8.4." + std::to_string(i) + "\n\n";
    const SecurityUserAgentModel::Inputs inputs{1, QString::fromStdString(many)};
    CancellationToken token;
    const auto output = SecurityUserAgentModel::compute(inputs, token);
    ASSERT_EQ(output.rows->size(), 10000u);
    EXPECT_EQ(output.rows->back().raw, "curl/8.4.9999");
    EXPECT_EQ(output.tsv, QString::fromStdString(UserAgentParser::tsv(*output.rows)));
    EXPECT_EQ(Text::summary(*output.rows)->right(12), QStringLiteral(" first 10000"));
}

TEST(SecurityUserAgentModel, ACancelledParseStopsAndMakesNoTable) {
    const SecurityUserAgentModel::Inputs inputs{1, QStringLiteral("curl/8.4.0\nWget/1.21\n")};
    CancellationToken token;
    // Cancelled before compute starts, so the token has to be looked at before a first row is
    // kept. The rows are still dereferenced below: a cancelled result holds an empty list, not a
    // null one.
    token.cancel();
    const auto output = SecurityUserAgentModel::compute(inputs, token);
    EXPECT_TRUE(output.rows->empty());
    EXPECT_TRUE(output.tsv.isEmpty());
}

TEST(SecurityUserAgentModel, InputsFollowThePackText) {
    PackToolState io;
    SecurityUserAgentModel model(io);
    const auto before = model.inputs();
    io.setInput(QStringLiteral("curl/8.4.0"));
    EXPECT_FALSE(model.inputs() == before);
    EXPECT_EQ(model.inputs().input, QStringLiteral("curl/8.4.0"));
    EXPECT_EQ(model.inputSize(), 10u);
    // One character but two bytes in UTF-8, so a size of 2 shows that bytes are counted.
    io.setInput(QStringLiteral("\u00e9"));
    EXPECT_EQ(model.inputSize(), 2u);
}

}  // namespace
}  // namespace tinkerdesk
