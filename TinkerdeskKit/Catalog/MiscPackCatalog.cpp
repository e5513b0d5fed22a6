/*
 * Answers catalogue lookups for a mixed group of tools from a table built on first use.
 * ToolPacks::miscSpec hands the shared rows to findPackSpec and returns its result. Each row goes
 * through miscRow, which takes its own category and turns the presence of a sample into the input
 * flag. The table stays const after it is built, and later lookups reuse it.
 */
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"

// The misc pack's catalogue rows: dates and times, numbers, versions and a few
// generators and references. The generators and the ASCII table build their
// output from options alone, so they take no text and have no sample.

namespace tinkerdesk {

namespace {

using MiscRow = PackRow;

// Combines both options the rows need: the category is given per row, as this pack spans numbers,
// inspect, generate and text, and the sample may be left out. Leaving it out means the tool takes
// no text input.
ToolPackSpec miscRow(std::string title, std::string subtitle, std::string symbol, ToolCategory category,
                     std::vector<std::string> keywords, std::vector<std::string> phrases,
                     std::optional<ToolSample> sample = std::nullopt) {
    // Captured before the move below, so the flag does not depend on the state of a moved-from
    // sample or on argument order.
    const bool hasInput = sample.has_value();
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), category, std::move(keywords),
                        std::move(phrases), std::move(sample), hasInput);
}

// Unsorted on purpose, with a numeric-versus-text trap (1.10.0 after 1.2.10)
// and two prereleases, so sorting and range matching both have work to show.
constexpr const char* semverSample = "1.2.3\n1.10.0\n2.0.0-beta.1\n1.2.10\n0.9.0\n1.3.0-rc.1";

// Initialised once, even if several threads make the first call together, and handed out by
// reference so the strings are not copied per lookup. Each tool has a single row.
const std::vector<MiscRow>& miscRows() {
    static const std::vector<MiscRow> rows = [] {
        std::vector<MiscRow> table;
        // The sample is a relative time with a zone abbreviation, so the date it stands for
        // depends on the day it is read.
        table.push_back({Tool::timezone,
                         miscRow("Time Zone Converter", "Compare a time across zones with a meeting planner",
                                 "globe.americas", ToolCategory::numbers,
                                 {"timezone", "time zone", "zones", "utc", "meeting", "worldclock", "pst", "dst"},
                                 {"convert time between zones", "what time is it in tokyo", "meeting planner",
                                  "world clock", "3pm pst in london", "find a meeting time"},
                                 ToolSample("3pm tomorrow PST"))});
        // Two dates fill two inputs. From 2026-01-01 to 2026-12-25 is 358 days, or 359 when both
        // ends are counted, which makes the pair handy for checking that choice.
        table.push_back({Tool::dateCalc,
                         miscRow("Date Calculator", "Days between dates, add or subtract, age, weekday and week number",
                                 "calendar", ToolCategory::numbers,
                                 {"difference", "days", "between", "age", "weekday", "business days", "week number",
                                  "leap year"},
                                 {"days between two dates", "how old am i", "add 30 days to a date",
                                  "what day of the week", "iso week number", "working days between dates"},
                                 ToolSample("2026-01-01", "2026-12-25"))});
        // The T separates days from clock units, and without it the M would mean months. The value
        // is 1 day, 2 hours and 30 minutes, which is 95,400 seconds or 95,400,000 milliseconds.
        table.push_back({Tool::duration,
                         miscRow("Duration Converter", "ISO 8601 durations, milliseconds and human text", "hourglass",
                                 ToolCategory::numbers,
                                 {"duration", "iso8601 duration", "milliseconds", "elapsed", "hh:mm:ss", "timespan"},
                                 {"convert milliseconds to hours", "parse iso duration", "pt1h30m",
                                  "how many seconds in", "1h 30m in minutes"},
                                 ToolSample("P1DT2H30M"))});
        // Shows the gap between decimal and binary units: 1.5 GB is 1,500,000,000 bytes, but only
        // about 1.4 GiB.
        table.push_back({Tool::dataSize,
                         miscRow("Data Size Converter", "Bytes, KB, KiB, MB, GB and transfer times", "externaldrive",
                                 ToolCategory::numbers,
                                 {"bytes", "kib", "megabytes", "gigabytes", "bandwidth", "mebibyte", "transfer time"},
                                 {"convert mb to gb", "how long to download", "mib vs mb", "bytes to gigabytes",
                                  "bandwidth calculator"},
                                 ToolSample("1.5 GB"))});
        // Uses subtractive pairs twice: M is 1000, CM is 900 and XC is 90, giving 1990. Simply
        // adding the letters would give 2210.
        table.push_back({Tool::romanNumerals,
                         miscRow("Roman Numerals", "Roman numerals to numbers and back", "building.columns",
                                 ToolCategory::numbers, {"roman", "numerals", "mcmxc", "vinculum", "latin numbers"},
                                 {"convert to roman numerals", "what number is mcmxc", "roman numeral converter",
                                  "year in roman numerals"},
                                 ToolSample("MCMXC"))});
        // The two decimals let one input serve as a plain number with a fraction and as an amount
        // with 56 hundredths.
        table.push_back({Tool::numberWords,
                         miscRow("Number to Words", "Spell out numbers, ordinals and currency amounts", "textformat.abc",
                                 ToolCategory::numbers,
                                 {"spell", "words", "ordinal", "cheque", "check writing", "amount in words"},
                                 {"write number in words", "spell out a number", "amount in words for a cheque",
                                  "number to english", "ordinal of a number"},
                                 ToolSample("1234.56"))});
        // The first part is the version list, the second the range. ^1.2.0 means at least 1.2.0
        // and below 2.0.0, so 1.2.3, 1.2.10 and 1.10.0 match and 0.9.0 does not. Under npm's rules
        // 1.3.0-rc.1 stays out as well, because a prerelease matches only if the range names one
        // with the same three numbers.
        table.push_back({Tool::semver,
                         miscRow("SemVer Checker", "Compare, sort and bump versions; test ranges like ^1.2 or ~2.0",
                                 "tag.circle", ToolCategory::inspect,
                                 {"semver", "version", "range", "caret", "npm", "tilde", "prerelease", "bump"},
                                 {"compare versions", "does version satisfy range", "sort version numbers",
                                  "bump version", "semantic versioning", "which versions match"},
                                 ToolSample(semverSample, "^1.2.0"))});
        // From here to the end the rows omit the sample, so miscRow falls back to nullopt and
        // their input flag is false.
        table.push_back({Tool::randomPicker,
                         miscRow("Random Picker", "Dice, coin flips, numbers, picks from a list and teams", "dice",
                                 ToolCategory::generate,
                                 {"dice", "coin", "random", "pick", "raffle", "d20", "teams", "lottery"},
                                 {"roll a dice", "flip a coin", "random number between", "pick a winner",
                                  "split into teams", "random name picker"})});
        // Categorised as text although it takes none: the category describes the subject, while
        // the input flag comes from the sample alone.
        table.push_back({Tool::asciiTable,
                         miscRow("ASCII Table", "ASCII and Unicode tables with codes and escapes", "character",
                                 ToolCategory::text,
                                 {"ascii", "table", "codes", "control", "unicode block", "charmap", "character map"},
                                 {"ascii code of a character", "control characters", "character map",
                                  "unicode characters", "ascii chart"})});
        table.push_back({Tool::gitignore,
                         miscRow("gitignore Generator", "Combine .gitignore templates for languages and tools",
                                 "eye.slash", ToolCategory::generate,
                                 {"gitignore", "git", "ignore", "templates", ".gitignore"},
                                 {"create a gitignore", "gitignore for node", "ignore ds_store", "gitignore template",
                                  "git ignore file"})});
        table.push_back({Tool::licenseGen,
                         miscRow("License Generator", "MIT, Apache, GPL and more with your name and year",
                                 "doc.badge.plus", ToolCategory::generate,
                                 {"license", "licence", "mit", "apache", "gpl", "copyright", "spdx", "open source"},
                                 {"choose a license", "create license file", "mit license", "which licence should i use",
                                  "open source license"})});
        return table;
    }();
    return rows;
}

}  // namespace

// The first request builds all the rows, later ones only search them. Check the optional before
// reading the spec.
std::optional<ToolPackSpec> ToolPacks::miscSpec(Tool tool) {
    return findPackSpec(miscRows(), tool);
}

}  // namespace tinkerdesk
