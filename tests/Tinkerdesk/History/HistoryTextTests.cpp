/*
 * Pins down, string for string, the words the history list shows: row details and tooltips, pin
 * and clear texts, the empty message, the footer and the command bar rows. Most tests walk a table
 * of inputs and expected texts and pass the inputs straight to HistoryText's functions, so no
 * controller, settings or file is needed. Time and locale are handed in as well, which keeps
 * phrases such as "5 minutes ago" the same on every run.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Tinkerdesk/History/HistoryText.h"
#include "TinkerdeskKit/Platform/RelativeDateFormat.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// A fixed moment instead of the system clock: rows are dated by subtracting from it, and the same
// value is passed as the present when they are formatted.
const HistoryDate now = HistoryDate(std::chrono::seconds(1'800'000'000));

// The tool is "lines" for every entry made here, whatever tool a test is about; id and pinned keep
// their defaults.
HistoryEntry entry(std::string input, std::optional<std::string> label = std::nullopt, HistoryDate date = now) {
    HistoryEntry made;
    made.tool = "lines";
    made.input = std::move(input);
    made.label = std::move(label);
    made.date = date;
    return made;
}

TEST(HistoryText, RowWords) {
    // The locale is named so that the expected English words don't depend on the machine's
    // settings.
    const RelativeDateFormat english("en_US");
    struct Case {
        const char* name;
        HistoryEntry entry;
        QString detail;
        QString help;
        QString restore;
    };
    // Sizes count the whole input, line break included: "first\nsecond" is 5 + 1 + 6 = 12 bytes.
    // Units are decimal, so 1,500,000 bytes read as 1.5 MB, while the tooltip of that same input
    // stops at 120 characters.
    const std::vector<Case> cases = {
        {"labelled", entry("first\nsecond", "Sample", now - 5min), QStringLiteral("5 minutes ago · 12 bytes"),
         QStringLiteral("Sample — first ⏎ second"), QStringLiteral("Restore “Sample”")},
        {"plain", entry("abc", std::nullopt, now - 24h), QStringLiteral("yesterday · 3 bytes"), QStringLiteral("abc"),
         QStringLiteral("Restore input from yesterday")},
        {"one byte", entry("a"), QStringLiteral("now · 1 byte"), QStringLiteral("a"), QStringLiteral("Restore input from now")},
        {"sizes in UTF-8 bytes, file style", entry(std::string(1'500'000, 'x')), QStringLiteral("now · 1.5 MB"),
         QString(120, QLatin1Char('x')), QStringLiteral("Restore input from now")},
        {"an empty input", entry(""), QStringLiteral("now · 0 bytes"), QString(), QStringLiteral("Restore input from now")},
        {"a label of markup stays text", entry("x", "<b>bold</b>"), QStringLiteral("now · 1 byte"),
         QStringLiteral("<b>bold</b> — x"), QStringLiteral("Restore “<b>bold</b>”")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryText::detail(c.entry, now, english), c.detail) << c.name;
        EXPECT_EQ(HistoryText::rowHelp(c.entry), c.help) << c.name;
        // restoreName takes the relative time as ready-made words, so they are formatted here from
        // the same date and present as in detail. A labelled entry is named by its label and
        // leaves them out.
        const QString relative = QString::fromStdString(english.format(c.entry.date, now));
        EXPECT_EQ(HistoryText::restoreName(c.entry, relative), c.restore) << c.name;
    }
}

TEST(HistoryText, PinAndClearWords) {
    EXPECT_EQ(HistoryText::pinHelp(true), QStringLiteral("Unpin — expires like other entries"));
    EXPECT_EQ(HistoryText::pinHelp(false), QStringLiteral("Pin — keep this input until you delete it"));
    EXPECT_EQ(HistoryText::pinName(true), QStringLiteral("Unpin"));
    EXPECT_EQ(HistoryText::pinName(false), QStringLiteral("Pin"));
    // The flag only adds the clause about pinned items; the tool's display name appears either
    // way.
    EXPECT_EQ(HistoryText::clearHelp(Tool::lines, false), QStringLiteral("Delete the recent inputs of Line Tools"));
    EXPECT_EQ(HistoryText::clearHelp(Tool::lines, true),
              QStringLiteral("Delete the recent inputs of Line Tools; pinned items stay"));
}

TEST(HistoryText, TheEmptyMessageNamesSecretsFirst) {
    struct Case {
        Tool tool;
        bool recordSensitive;
        bool enabled;
        QString message;
    };
    const QString secrets = QStringLiteral("JWT Decoder inputs are treated as secrets and aren't recorded (Settings → History).");
    const QString remembered = QStringLiteral("Inputs are remembered locally a couple of seconds after you stop typing.");
    const QString off = QStringLiteral("Recording is off (Settings → History).");
    // The rows fix an order of precedence. A secret tool whose inputs aren't recorded gets the
    // secrets message even when recording is off altogether; next comes the message for recording
    // being off, then the usual one. For Line Tools recordSensitive false changes nothing.
    const Case cases[] = {
        {Tool::jwt, false, true, secrets},
        {Tool::jwt, false, false, secrets},
        {Tool::jwt, true, true, remembered},
        {Tool::jwt, true, false, off},
        {Tool::lines, false, true, remembered},
        {Tool::lines, true, false, off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryText::emptyMessage(c.tool, c.recordSensitive, c.enabled), c.message)
            << rawValue(c.tool) << c.recordSensitive << c.enabled;
}

TEST(HistoryText, TheFooterWritesTheHomeFolderAsATilde) {
    struct Case {
        QString path;
        QString home;
        QString footer;
    };
    // An empty home or "/" leaves the path whole. Shortening by "/" would otherwise put a tilde on
    // every absolute path.
    const Case cases[] = {
        {QStringLiteral("/home/ada/.local/share/Tinkerdesk/history.json"), QStringLiteral("/home/ada"),
         QStringLiteral("Stored only on this computer · ~/.local/share/Tinkerdesk/history.json")},
        {QStringLiteral("/data/Tinkerdesk/history.json"), QStringLiteral("/home/ada"),
         QStringLiteral("Stored only on this computer · /data/Tinkerdesk/history.json")},
        {QStringLiteral("/x/history.json"), QString(), QStringLiteral("Stored only on this computer · /x/history.json")},
        // A longer name that starts with the home's, and a home met later in
        // the path, are not the home folder.
        {QStringLiteral("/home/adam/history.json"), QStringLiteral("/home/ada"),
         QStringLiteral("Stored only on this computer · /home/adam/history.json")},
        {QStringLiteral("/mnt/home/ada/history.json"), QStringLiteral("/home/ada"),
         QStringLiteral("Stored only on this computer · /mnt/home/ada/history.json")},
        {QStringLiteral("/x/history.json"), QStringLiteral("/"), QStringLiteral("Stored only on this computer · /x/history.json")},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryText::footer(c.path, c.home), c.footer) << c.path.toStdString();
}

TEST(HistoryText, CommandBarRows) {
    // The tool's name comes from the argument: the entry itself says "lines", yet the title reads
    // JSON Formatter.
    EXPECT_EQ(HistoryText::commandTitle(entry("[1]", "Config"), Tool::json), QStringLiteral("Load “Config” into JSON Formatter"));
    EXPECT_EQ(HistoryText::commandTitle(entry("[1]"), Tool::json), QStringLiteral("Load “[1]” into JSON Formatter"));
    // With a label in the title, the subtitle has room for the input; without one the title
    // already quotes the input, so the subtitle gives its size.
    EXPECT_EQ(HistoryText::commandSubtitle(entry("a\nb", "Config")), QStringLiteral("a ⏎ b"));
    EXPECT_EQ(HistoryText::commandSubtitle(entry(std::string(2000, 'a'))), QStringLiteral("2 KB"));
    EXPECT_EQ(HistoryText::commandSubtitle(entry("")), QStringLiteral("0 bytes"));
}

}  // namespace
}  // namespace tinkerdesk
