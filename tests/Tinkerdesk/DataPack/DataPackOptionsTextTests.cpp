// The converter's option controls as plain rows: the change count, the
// options menu's items with their checks and greyed states per tool and
// direction, the JSON indentation each tool writes, Restore Defaults, the
// column alignments, and the inline bar's controls.

#include "Tinkerdesk/DataPack/DataPackOptionsText.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk {
namespace {

namespace Text = DataPackOptionsText;
using Text::MenuRowKind;
using Direction = DataDirection;
using Edit = std::function<void(DataPackSettings&)>;

// What forward means depends on the tool: XML to JSON for xmlJson, but JSON to TOON for jsonToon.
// That is why the JSON indentation rows turn up under fwd for some tools below and under rev for
// others.
constexpr Direction fwd = Direction::forward;
constexpr Direction rev = Direction::reverse;

// One line per item: "[x] " or "[ ] " before a toggle, "-- " before a
// section title, "(x) " or "( ) " before a choice, "---" for a divider,
// "> " before a command, "+ " before a submenu (its items follow, indented);
// "~" in front of anything greyed out.
void flatten(const std::vector<Text::MenuRow>& rows, const QString& indent, QStringList& out) {
    // Rows are written in menu order and nothing is sorted or merged, so comparing the resulting
    // list checks order, missing items and surplus items at once.
    for (const Text::MenuRow& row : rows) {
        // Dividers and section titles do not use this mark. A greyed picker therefore shows as a
        // plain "-- Indent" followed by "~(x) 2 Spaces", since the mark goes on its choices.
        const QString off = row.enabled ? QString() : QStringLiteral("~");
        switch (row.kind) {
            case MenuRowKind::divider: out << indent + QStringLiteral("---"); break;
            case MenuRowKind::toggle:
                out << indent + off + (row.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + row.title;
                break;
            case MenuRowKind::command: out << indent + off + QStringLiteral("> ") + row.title; break;
            case MenuRowKind::picker:
                // An untitled picker gets no heading line, and its choices follow directly. The
                // column submenus rely on this: "+ Column 1" is followed at once by "(x) Use
                // Default".
                if (!row.title.isEmpty()) out << indent + QStringLiteral("-- ") + row.title;
                for (const Text::MenuChoice& choice : row.choices)
                    out << indent + off + (choice.checked ? QStringLiteral("(x) ") : QStringLiteral("( ) ")) +
                               choice.label;
                break;
            case MenuRowKind::submenu:
                out << indent + off + QStringLiteral("+ ") + row.title;
                // The mark is not handed down: items inside a greyed submenu show their own
                // enabled state. Each level adds two spaces, so a choice inside a column's submenu
                // is indented by four.
                flatten(row.items, indent + QStringLiteral("  "), out);
                break;
        }
    }
}

// Renders the whole menu for one state of the settings. With the default empty column list a
// markdownTable menu has no Column Alignment submenu, so cases that leave columns out need not
// list it.
QStringList entries(Tool tool, Direction direction, const DataPackSettings& settings,
                    const std::vector<std::string>& columns = {}) {
    QStringList out;
    flatten(Text::menuRows(tool, direction, settings, columns), {}, out);
    return out;
}

DataPackSettings edited(const Edit& edit) {
    DataPackSettings settings;
    // An untouched case passes nullptr, and calling an empty std::function throws
    // std::bad_function_call, so the check is what lets a table row stand for the plain defaults.
    if (edit) edit(settings);
    return settings;
}

// The row or choice titled so, searched depth first.
const Text::MenuRow* findRow(const std::vector<Text::MenuRow>& rows, const QString& title) {
    // Matches row titles exactly, so "Indent" does not find "JSON Indent", and the labels of a
    // picker's choices are not looked at. A row is tested before its own items, and the first
    // match wins. The result points into the caller's vector: when that is a temporary, the row
    // must be used or copied within the same full expression.
    for (const Text::MenuRow& row : rows) {
        if (row.title == title) return &row;
        if (const Text::MenuRow* inner = findRow(row.items, title)) return inner;
    }
    return nullptr;
}

// The section as it looks at the default of two spaces. The leading divider belongs to it even
// when no rows come before: "toml forward" expects exactly this list and nothing else.
const QStringList jsonIndent = {QStringLiteral("---"), QStringLiteral("-- JSON Indent"), QStringLiteral("(x) 2 Spaces"),
                                QStringLiteral("( ) 4 Spaces"), QStringLiteral("( ) Tab")};
// Expected at the end of a menu when the tool's change count is above zero, and absent when it is
// zero, even if uncounted fields were edited.
const QStringList restore = {QStringLiteral("---"), QStringLiteral("> Restore Defaults")};

// The count decides both the number on the Options label and whether Restore Defaults is shown.
// Fields edited in the inline bar must stay out of it, and so must the records of other tools.
TEST(DataPackOptionsText, ChangeCountCountsOnlyTheMenusFields) {
    struct Case {
        const char* name;
        Tool tool;
        Edit edit;
        int count;
    };
    // Each edit starts from fresh defaults, so a count is the number of counted fields the edit
    // moved. Where a case sets more fields than it counts, the difference is the inline or foreign
    // fields.
    const std::vector<Case> cases = {
        {"xml untouched", Tool::xmlJson, nullptr, 0},
        {"xml every field", Tool::xmlJson,
         [](DataPackSettings& s) {
             s.xml.stripNamespaces = true;
             s.xml.inferTypes = true;
             s.xml.pretty = false;
             s.xml.indent = JSONIndent::tab;
         },
         4},
        {"xml strip only, whatever the direction shows", Tool::xmlJson,
         [](DataPackSettings& s) { s.xml.stripNamespaces = true; }, 1},
        {"xml inline fields", Tool::xmlJson,
         [](DataPackSettings& s) {
             s.xml.attributeStyle = XMLJSONAttributeStyle::grouped;
             s.xml.rootName = "doc";
         },
         0},
        {"xml ignores other records", Tool::xmlJson,
         [](DataPackSettings& s) {
             s.toml.indent = JSONIndent::tab;
             s.markdownTable.pretty = false;
         },
         0},
        {"toml", Tool::tomlJson, [](DataPackSettings& s) { s.toml.indent = JSONIndent::fourSpaces; }, 1},
        {"plist", Tool::plistJson,
         [](DataPackSettings& s) {
             s.plist.detectDates = false;
             s.plist.indent = JSONIndent::tab;
             // The output form is chosen in the inline bar, so three edits give a count of 2.
             s.plist.output = PlistOutputFormat::binaryBase64;
         },
         2},
        {"ini", Tool::iniJson,
         [](DataPackSettings& s) {
             s.ini.inferTypes = true;
             s.ini.nestKeys = true;
             s.ini.indent = JSONIndent::tab;
             // The format belongs to the inline bar, which leaves the two toggles and the
             // indentation: 3.
             s.ini.format = INIFormat::env;
         },
         3},
        {"php", Tool::phpJson,
         [](DataPackSettings& s) {
             // Zero stands for the "Single Line" choice, a real value that differs from the
             // default of 4, so it counts as a change.
             s.php.indent = 0;
             s.php.longSyntax = true;
             s.php.returnStatement = true;
             s.php.jsonIndent = JSONIndent::tab;
         },
         4},
        {"php serialize", Tool::phpSerialize,
         [](DataPackSettings& s) {
             s.phpSerialize.indent = JSONIndent::tab;
             // Repair Lengths is an inline toggle, so the indentation is the one change counted
             // here.
             s.phpSerialize.repairLengths = true;
         },
         1},
        {"toon", Tool::jsonToon,
         [](DataPackSettings& s) {
             s.toon.indent = 4;
             s.toon.jsonIndent = JSONIndent::tab;
         },
         2},
        {"toon delimiter is inline", Tool::jsonToon, [](DataPackSettings& s) { s.toon.delimiter = TOONDelimiter::tab; },
         0},
        {"markdown pad columns off", Tool::markdownTable, [](DataPackSettings& s) { s.markdownTable.pretty = false; },
         1},
        {"markdown three overrides count once", Tool::markdownTable,
         [](DataPackSettings& s) {
             // The map counts as a single option however many columns it names. Three overrides
             // give 1, and position 7 counts without any column list being known here.
             s.markdownTable.columnAlignments = {
                 {0, TableAlignment::left}, {1, TableAlignment::center}, {7, TableAlignment::right}};
         },
         1},
        {"markdown every field", Tool::markdownTable,
         [](DataPackSettings& s) {
             s.markdownTable.pretty = false;
             s.markdownTable.hasHeader = false;
             s.markdownTable.columnAlignments[2] = TableAlignment::right;
             s.markdownTable.inferTypes = false;
             s.markdownTable.indent = JSONIndent::tab;
         },
         5},
        {"markdown inline fields", Tool::markdownTable,
         [](DataPackSettings& s) {
             // All three fields have inline pickers, including the alignment for every column.
             // That one is separate from the per-column overrides, which do count.
             s.markdownTable.source = MarkdownTableSource::json;
             s.markdownTable.target = MarkdownTableTarget::csv;
             s.markdownTable.alignment = MarkdownTableAlignment::auto_;
         },
         0},
        {"html bullet", Tool::htmlMarkdown, [](DataPackSettings& s) { s.htmlMarkdown.bullet = "*"; }, 1},
        {"html full document is inline", Tool::htmlMarkdown,
         [](DataPackSettings& s) { s.htmlMarkdown.fullDocument = true; }, 0},
        {"query", Tool::jsonQuery,
         [](DataPackSettings& s) {
             s.query.nesting = QueryNesting::dots;
             s.query.encoding = QueryEncoding::form;
             s.query.encodeBrackets = true;
             s.query.indent = JSONIndent::tab;
         },
         4},
        {"query arrays and inference are not counted", Tool::jsonQuery,
         [](DataPackSettings& s) {
             // Arrays can be written from the inline bar and also from the reverse menu's split
             // toggle, yet stays uncounted whichever control set it.
             s.query.arrays = QueryArrayFormat::comma;
             s.query.inferTypes = false;
         },
         0},
        {"a tool outside the converters", Tool::json, [](DataPackSettings& s) { s.xml.pretty = false; }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::changedOptionCount(c.tool, edited(c.edit)), c.count) << c.name;
}

TEST(DataPackOptionsText, LabelAndHelp) {
    EXPECT_EQ(Text::optionsTitle(0), QStringLiteral("Options"));
    EXPECT_EQ(Text::optionsTitle(1), QStringLiteral("Options (1)"));
    EXPECT_EQ(Text::optionsTitle(1234), QStringLiteral("Options (1234)"));
    EXPECT_EQ(Text::optionsHelp(Tool::xmlJson), QStringLiteral("XML ↔ JSON options"));
}

// Whole menus are compared. Two rules show across the cases: an option that does not apply right
// now is either left out or greyed, depending on the tool, and Restore Defaults follows the change
// count and not the visible rows. In "xml reverse with a hidden change" the namespace option is
// not on the menu, but its change still brings the command up.
TEST(DataPackOptionsText, MenuItemsPerToolAndDirection) {
    struct Case {
        const char* name;
        Tool tool;
        Direction direction;
        Edit edit;
        QStringList expected;
    };
    // The titles hold characters outside ASCII, such as the ellipsis in the PHP wrapper's title,
    // so the literals are decoded as UTF-8.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const std::vector<Case> cases = {
        {"xml forward", Tool::xmlJson, fwd, nullptr,
         QStringList{s("[ ] Strip Namespaces"), s("[ ] Infer Numbers and Booleans")} + jsonIndent},
        {"xml reverse with a hidden change", Tool::xmlJson, rev,
         [](DataPackSettings& x) { x.xml.stripNamespaces = true; }, QStringList{s("[x] Pretty Print")} + restore},
        {"toml forward", Tool::tomlJson, fwd, nullptr, jsonIndent},
        {"toml reverse", Tool::tomlJson, rev, nullptr, {}},
        {"php serialize reverse", Tool::phpSerialize, rev, nullptr, {}},
        {"php serialize forward", Tool::phpSerialize, fwd, nullptr, jsonIndent},
        {"plist forward", Tool::plistJson, fwd, nullptr,
         QStringList{s("~[x] Strings Like ISO 8601 Become Dates")} + jsonIndent},
        {"plist reverse", Tool::plistJson, rev, nullptr, {s("[x] Strings Like ISO 8601 Become Dates")}},
        {"ini forward", Tool::iniJson, fwd, nullptr,
         QStringList{s("[ ] Infer Numbers and Booleans"), s("[ ] Nest Dotted Keys")} + jsonIndent},
        {"ini reverse", Tool::iniJson, rev, [](DataPackSettings& x) { x.ini.nestKeys = true; },
         QStringList{s("~[ ] Infer Numbers and Booleans"), s("~[x] Nest Dotted Keys")} + restore},
        {"php forward", Tool::phpJson, fwd, nullptr, jsonIndent},
        {"php reverse",
         Tool::phpJson,
         rev,
         nullptr,
         {s("-- Indent"), s("( ) 2 Spaces"), s("(x) 4 Spaces"), s("( ) Single Line"), s("---"),
          s("[ ] Long array() Syntax"), s("[ ] Wrap in <?php return …;")}},
        {"php reverse on one line", Tool::phpJson, rev, [](DataPackSettings& x) { x.php.indent = 0; },
         QStringList{s("-- Indent"), s("( ) 2 Spaces"), s("( ) 4 Spaces"), s("(x) Single Line"), s("---"),
                     s("[ ] Long array() Syntax"), s("[ ] Wrap in <?php return …;")} +
             restore},
        {"toon forward", Tool::jsonToon, fwd, nullptr, {s("-- Indent"), s("(x) 2 Spaces"), s("( ) 4 Spaces")}},
        {"toon reverse", Tool::jsonToon, rev, nullptr,
         QStringList{s("-- Indent"), s("~(x) 2 Spaces"), s("~( ) 4 Spaces")} + jsonIndent},
        {"markdown forward", Tool::markdownTable, fwd, nullptr, {s("[x] Pad Columns"), s("[x] First Row Is Header")}},
        {"markdown forward from JSON",
         Tool::markdownTable,
         fwd,
         [](DataPackSettings& x) { x.markdownTable.source = MarkdownTableSource::json; },
         {s("[x] Pad Columns"), s("~[x] First Row Is Header")}},
        {"markdown forward padding off", Tool::markdownTable, fwd,
         [](DataPackSettings& x) { x.markdownTable.pretty = false; },
         QStringList{s("[ ] Pad Columns"), s("[x] First Row Is Header")} + restore},
        {"markdown reverse to CSV",
         Tool::markdownTable,
         rev,
         [](DataPackSettings& x) { x.markdownTable.target = MarkdownTableTarget::csv; },
         {s("~[x] Infer Numbers and Booleans")}},
        {"markdown reverse to JSON", Tool::markdownTable, rev, nullptr,
         QStringList{s("[x] Infer Numbers and Booleans")} + jsonIndent},
        {"html forward",
         Tool::htmlMarkdown,
         fwd,
         nullptr,
         {s("-- Bullet"), s("(x) Hyphen (-)"), s("( ) Asterisk (*)")}},
        {"html reverse", Tool::htmlMarkdown, rev, [](DataPackSettings& x) { x.htmlMarkdown.bullet = "*"; },
         QStringList{s("-- Bullet"), s("~( ) Hyphen (-)"), s("~(x) Asterisk (*)")} + restore},
        {"query forward",
         Tool::jsonQuery,
         fwd,
         nullptr,
         {s("-- Nesting"), s("(x) a[b]=1"), s("( ) a.b=1"), s("-- Encoding"), s("(x) RFC 3986 (%20)"),
          s("( ) Form (+)"), s("[ ] Percent-Encode [ ] in Keys")}},
        {"query reverse", Tool::jsonQuery, rev, nullptr,
         QStringList{s("-- Nesting"), s("(x) a[b]=1"), s("( ) a.b=1"), s("[ ] Split Comma-Separated Values")} +
             jsonIndent},
        {"query reverse with comma arrays from the inline bar", Tool::jsonQuery, rev,
         [](DataPackSettings& x) { x.query.arrays = QueryArrayFormat::comma; },
         QStringList{s("-- Nesting"), s("(x) a[b]=1"), s("( ) a.b=1"), s("[x] Split Comma-Separated Values")} +
             jsonIndent},
        {"json indent shows the current choice", Tool::tomlJson, fwd,
         [](DataPackSettings& x) { x.toml.indent = JSONIndent::tab; },
         QStringList{s("---"), s("-- JSON Indent"), s("( ) 2 Spaces"), s("( ) 4 Spaces"), s("(x) Tab")} + restore},
        {"a tool outside the converters", Tool::json, fwd, nullptr, {}},
    };
    // No columns are passed, so the markdownTable cases leave the alignment submenu to its own
    // test.
    for (const Case& c : cases) EXPECT_EQ(entries(c.tool, c.direction, edited(c.edit)), c.expected) << c.name;
}

// Checks each toggle against the field it should drive, through the row's write function alone.
// The directions chosen are ones where the toggle is shown and enabled: the INI toggles, for
// example, are greyed in reverse.
TEST(DataPackOptionsText, TogglesWriteTheOtherStateOfTheirField) {
    struct Case {
        Tool tool;
        Direction direction;
        const char* title;
        std::function<bool(const DataPackSettings&)> field;
    };
    const std::vector<Case> cases = {
        {Tool::xmlJson, fwd, "Strip Namespaces", [](const DataPackSettings& s) { return s.xml.stripNamespaces; }},
        {Tool::xmlJson, fwd, "Infer Numbers and Booleans", [](const DataPackSettings& s) { return s.xml.inferTypes; }},
        {Tool::xmlJson, rev, "Pretty Print", [](const DataPackSettings& s) { return s.xml.pretty; }},
        {Tool::plistJson, rev, "Strings Like ISO 8601 Become Dates",
         [](const DataPackSettings& s) { return s.plist.detectDates; }},
        {Tool::iniJson, fwd, "Infer Numbers and Booleans", [](const DataPackSettings& s) { return s.ini.inferTypes; }},
        {Tool::iniJson, fwd, "Nest Dotted Keys", [](const DataPackSettings& s) { return s.ini.nestKeys; }},
        {Tool::phpJson, rev, "Long array() Syntax", [](const DataPackSettings& s) { return s.php.longSyntax; }},
        {Tool::phpJson, rev, "Wrap in <?php return …;",
         [](const DataPackSettings& s) { return s.php.returnStatement; }},
        {Tool::markdownTable, fwd, "Pad Columns", [](const DataPackSettings& s) { return s.markdownTable.pretty; }},
        {Tool::markdownTable, fwd, "First Row Is Header",
         [](const DataPackSettings& s) { return s.markdownTable.hasHeader; }},
        {Tool::markdownTable, rev, "Infer Numbers and Booleans",
         [](const DataPackSettings& s) { return s.markdownTable.inferTypes; }},
        {Tool::jsonQuery, fwd, "Percent-Encode [ ] in Keys",
         [](const DataPackSettings& s) { return s.query.encodeBrackets; }},
    };
    for (const Case& c : cases) {
        DataPackSettings settings;
        const bool before = c.field(settings);
        // Two rounds, off the default and back. A toggle that could move its field one way only
        // would fail the comparison after the loop.
        for (int round = 0; round < 2; ++round) {
            // A row's checked flag is a plain value fixed when the menu was built, so the menu is
            // built again each round to reflect the previous write.
            const auto rows = Text::menuRows(c.tool, c.direction, settings, {});
            const Text::MenuRow* row = findRow(rows, QString::fromUtf8(c.title));
            // A fatal assertion, because the pointer is dereferenced next. It ends the whole test,
            // so later cases are not tried after a missing title.
            ASSERT_NE(row, nullptr) << c.title;
            ASSERT_EQ(row->checked, c.field(settings)) << c.title;
            row->write(settings);
        }
        EXPECT_EQ(c.field(settings), before) << c.title << ": two choices bring it back";
        const auto rows = Text::menuRows(c.tool, c.direction, settings, {});
        // A single write on a copy. The loop above would also pass for a write that did nothing at
        // all, since the field would end where it began, so one step has to be seen to change it.
        DataPackSettings once = settings;
        findRow(rows, QString::fromUtf8(c.title))->write(once);
        EXPECT_NE(c.field(once), before) << c.title;
        // Exactly 1 shows that the toggle's field is counted and that the write moved no other
        // counted field of the same tool.
        EXPECT_EQ(Text::changedOptionCount(c.tool, once), 1) << c.title;
    }
}

// The tools share one section title but keep their indentation in separate fields, and PHP and
// TOON also have an indentation of their own for the non-JSON side. A write landing in the wrong
// field would be easy to miss on screen.
TEST(DataPackOptionsText, JSONIndentWritesTheToolsOwnField) {
    struct Case {
        Tool tool;
        Direction direction;
        Edit setup;
        std::function<JSONIndent(const DataPackSettings&)> field;
    };
    // The directions are those that produce JSON: forward for most of these tools, reverse for
    // jsonToon, markdownTable and jsonQuery.
    const std::vector<Case> cases = {
        {Tool::xmlJson, fwd, nullptr, [](const DataPackSettings& s) { return s.xml.indent; }},
        {Tool::tomlJson, fwd, nullptr, [](const DataPackSettings& s) { return s.toml.indent; }},
        {Tool::plistJson, fwd, nullptr, [](const DataPackSettings& s) { return s.plist.indent; }},
        {Tool::iniJson, fwd, nullptr, [](const DataPackSettings& s) { return s.ini.indent; }},
        {Tool::phpJson, fwd, nullptr, [](const DataPackSettings& s) { return s.php.jsonIndent; }},
        {Tool::phpSerialize, fwd, nullptr, [](const DataPackSettings& s) { return s.phpSerialize.indent; }},
        {Tool::jsonToon, rev, nullptr, [](const DataPackSettings& s) { return s.toon.jsonIndent; }},
        {Tool::markdownTable, rev, nullptr, [](const DataPackSettings& s) { return s.markdownTable.indent; }},
        {Tool::jsonQuery, rev, nullptr, [](const DataPackSettings& s) { return s.query.indent; }},
    };
    for (const Case& c : cases) {
        DataPackSettings settings = edited(c.setup);
        const auto rows = Text::menuRows(c.tool, c.direction, settings, {});
        const Text::MenuRow* picker = findRow(rows, Text::jsonIndentTitle);
        ASSERT_NE(picker, nullptr) << rawValue(c.tool);
        // Fixes the length before choices are used by index: 0 is "2 Spaces", 1 is "4 Spaces" and
        // 2 is "Tab".
        ASSERT_EQ(picker->choices.size(), 3u);
        picker->choices[2].write(settings);  // "Tab"
        EXPECT_EQ(c.field(settings), JSONIndent::tab) << rawValue(c.tool);
        // Nothing else moved.
        picker->choices[0].write(settings);
        // Two spaces is the default, so after the second write the complete settings must equal
        // fresh ones. A stray change to any other record left behind by the writes would show
        // here, not only one in the tool's own record.
        EXPECT_EQ(settings, DataPackSettings()) << rawValue(c.tool);
    }
    // The predicate must agree with the menu that is really built, for every converter in both
    // directions at default settings. If the two drift apart, a caller asking the predicate gets
    // an answer the menu contradicts.
    for (Tool tool : DataPackConverter::tools)
        for (Direction direction : allDataDirections) {
            // The pointer is compared with null inside the expression that owns the temporary
            // menu, and is not kept afterwards.
            const bool expected = findRow(Text::menuRows(tool, direction, {}, {}), Text::jsonIndentTitle) != nullptr;
            EXPECT_EQ(Text::showsJSONIndent(tool, direction, {}), expected) << rawValue(tool);
        }
    // Stated outright, because the loop compares the two functions with each other and would pass
    // if both were wrong in the same way.
    EXPECT_FALSE(Text::showsJSONIndent(Tool::htmlMarkdown, fwd, {}));
    EXPECT_FALSE(Text::showsJSONIndent(Tool::htmlMarkdown, rev, {}));
}

// The settings carry over from step to step. That is harmless since each step checks a different
// field, and the rows are built anew for each tool.
TEST(DataPackOptionsText, PickersWriteTheirChoice) {
    DataPackSettings settings;
    auto rows = Text::menuRows(Tool::phpJson, rev, settings, {});
    // The third choice is "Single Line", stored as 0. The choice's position and the stored number
    // are different things: position 2 writes 0 here, and position 1 writes 4 for TOON below.
    findRow(rows, QStringLiteral("Indent"))->choices[2].write(settings);
    EXPECT_EQ(settings.php.indent, 0);
    rows = Text::menuRows(Tool::jsonToon, fwd, settings, {});
    findRow(rows, QStringLiteral("Indent"))->choices[1].write(settings);
    EXPECT_EQ(settings.toon.indent, 4);
    rows = Text::menuRows(Tool::htmlMarkdown, fwd, settings, {});
    findRow(rows, QStringLiteral("Bullet"))->choices[1].write(settings);
    EXPECT_EQ(settings.htmlMarkdown.bullet, "*");
    rows = Text::menuRows(Tool::jsonQuery, fwd, settings, {});
    findRow(rows, QStringLiteral("Nesting"))->choices[1].write(settings);
    // Both pickers come from rows built before either write. The nesting must survive this second
    // write, so a choice has to set its own field and not put back a whole record remembered from
    // when the menu was built.
    findRow(rows, QStringLiteral("Encoding"))->choices[1].write(settings);
    EXPECT_EQ(settings.query.nesting, QueryNesting::dots);
    EXPECT_EQ(settings.query.encoding, QueryEncoding::form);
}

TEST(DataPackOptionsText, SplitCommaValuesGoesToCommaAndBackToBrackets) {
    DataPackSettings settings;
    // Starts from a form that is neither comma nor brackets. Turning the toggle on and off again
    // then ends at brackets and not at indices: the earlier form is not remembered.
    settings.query.arrays = QueryArrayFormat::indices;
    const auto split = [&] {
        // Returns a copy of the row, because the menu it is found in is a temporary that is gone
        // once this statement ends. Settings are captured by reference, so each call shows the
        // state after the latest write.
        return *findRow(Text::menuRows(Tool::jsonQuery, rev, settings, {}),
                        QStringLiteral("Split Comma-Separated Values"));
    };
    EXPECT_FALSE(split().checked);
    // The toggle is checked for comma alone, so from indices the first write goes to comma.
    split().write(settings);
    EXPECT_EQ(settings.query.arrays, QueryArrayFormat::comma);
    EXPECT_TRUE(split().checked);
    split().write(settings);
    EXPECT_EQ(settings.query.arrays, QueryArrayFormat::brackets);
    // Not one of the counted options.
    EXPECT_EQ(Text::changedOptionCount(Tool::jsonQuery, settings), 0);
}

// The command is reached from one tool's menu but resets the settings of all tools, inline fields
// included.
TEST(DataPackOptionsText, RestoreDefaultsResetsEveryRecord) {
    DataPackSettings settings;
    // Padding and the override are what make the command appear, as they count for this tool. The
    // source, root name, delimiter and array form do not count here and are set to show that the
    // reset reaches them too.
    settings.markdownTable.pretty = false;
    settings.markdownTable.columnAlignments[3] = TableAlignment::right;
    settings.markdownTable.source = MarkdownTableSource::tsv;
    settings.xml.rootName = "catalog";
    settings.toon.delimiter = TOONDelimiter::pipe;
    settings.query.arrays = QueryArrayFormat::comma;
    // Four names, so that the override at position 3 has a column to belong to.
    const auto rows = Text::menuRows(Tool::markdownTable, fwd, settings, {"a", "b", "c", "d"});
    const Text::MenuRow* restoreRow = findRow(rows, Text::restoreDefaultsTitle);
    ASSERT_NE(restoreRow, nullptr);
    EXPECT_EQ(restoreRow->kind, MenuRowKind::command);
    EXPECT_TRUE(restoreRow->enabled);
    restoreRow->write(settings);
    // Compares the complete settings, so a record added later is covered here without another
    // line, provided its fields take part in the equality.
    EXPECT_EQ(settings, DataPackSettings());
    // The default root name is the word "root", not an empty string, so a reset that merely
    // cleared the text would fail.
    EXPECT_EQ(settings.xml.rootName, "root");
    EXPECT_TRUE(settings.markdownTable.columnAlignments.empty());
    // With nothing changed any more, a newly built menu no longer offers the command.
    EXPECT_EQ(findRow(Text::menuRows(Tool::markdownTable, fwd, settings, {"a"}), Text::restoreDefaultsTitle), nullptr);
}

TEST(DataPackOptionsText, ColumnAlignmentSubmenus) {
    const auto names = [](std::size_t count) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count; ++i) out.push_back("c" + std::to_string(i + 1));
        return out;
    };
    struct Case {
        std::size_t columns;
        std::size_t submenus;
    };
    // At most 30 columns get a submenu. The counts sit on both sides of that limit: 30 shows 30,
    // while 31 and 45 also show 30.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{30, 30}, Case{31, 30}, Case{45, 30}}) {
        const auto rows = Text::menuRows(Tool::markdownTable, fwd, {}, names(c.columns));
        const Text::MenuRow* menu = findRow(rows, Text::columnAlignmentTitle);
        // Without columns the submenu and its divider are both left out, which leaves the two
        // toggles. The loop moves on here because the checks below dereference the submenu and use
        // submenus - 1, which would wrap around at zero.
        if (c.columns == 0) {
            EXPECT_EQ(menu, nullptr);
            EXPECT_EQ(rows.size(), 2u) << "no divider either";
            continue;
        }
        ASSERT_NE(menu, nullptr) << c.columns;
        // The two extra items are the divider and the reset command: 45 columns give 30 + 2 = 32
        // items.
        ASSERT_EQ(menu->items.size(), c.submenus + 2) << c.columns;
        EXPECT_EQ(menu->items[c.submenus].kind, MenuRowKind::divider);
        EXPECT_EQ(menu->items[c.submenus + 1].title, Text::resetAllColumnsTitle);
        EXPECT_FALSE(menu->items[c.submenus + 1].enabled) << "nothing to reset";
        // The last submenu is named after the last column kept. For 45 columns that is "c30", so
        // the first thirty are kept and the rest are dropped from the end.
        EXPECT_EQ(menu->items[c.submenus - 1].title, QString::fromStdString("c" + std::to_string(c.submenus)));
        // At default settings there is no Restore Defaults behind it, so the submenu is the menu's
        // last row and its divider is the one just before.
        EXPECT_EQ(rows[rows.size() - 2].kind, MenuRowKind::divider);
    }
    // Not in reverse, whatever the columns.
    EXPECT_EQ(findRow(Text::menuRows(Tool::markdownTable, rev, {}, names(3)), Text::columnAlignmentTitle), nullptr);

    // Unnamed columns are numbered from 1; choices write by position.
    DataPackSettings settings;
    // An unnamed column on either side of a named one: the number comes from the position and not
    // from a count of unnamed columns, so the last is "Column 3" and not "Column 2".
    const std::vector<std::string> columns = {"", "price", ""};
    const auto menuEntries = [&] {
        QStringList out;
        // The row is copied into a list of its own, so the output starts at the submenu and leaves
        // out the toggles around it.
        flatten({*findRow(Text::menuRows(Tool::markdownTable, fwd, settings, columns), Text::columnAlignmentTitle)}, {},
                out);
        return out;
    };
    // Returns a copy, since the menu is a temporary. The search is depth first, so it also reaches
    // column submenus and the reset command inside the alignment submenu.
    const auto column = [&](const QString& title) {
        return *findRow(Text::menuRows(Tool::markdownTable, fwd, settings, columns), title);
    };
    // The extra parentheses around the expected list keep the preprocessor from taking its commas
    // as separators between macro arguments.
    EXPECT_EQ(
        menuEntries(),
        (QStringList{
            QStringLiteral("+ Column Alignment"), QStringLiteral("  + Column 1"), QStringLiteral("    (x) Use Default"),
            QStringLiteral("    ( ) Left"), QStringLiteral("    ( ) Center"), QStringLiteral("    ( ) Right"),
            QStringLiteral("  + price"), QStringLiteral("    (x) Use Default"), QStringLiteral("    ( ) Left"),
            QStringLiteral("    ( ) Center"), QStringLiteral("    ( ) Right"), QStringLiteral("  + Column 3"),
            QStringLiteral("    (x) Use Default"), QStringLiteral("    ( ) Left"), QStringLiteral("    ( ) Center"),
            QStringLiteral("    ( ) Right"), QStringLiteral("  ---"), QStringLiteral("  ~> Reset All Columns")}));
    // items[0] is the column's untitled picker, with the choices Use Default, Left, Center and
    // Right at 0 to 3. Index 3 on "price" therefore stores right under key 1. The columns are
    // written out of order to show that the key comes from the position and not from the order of
    // edits.
    column(QStringLiteral("price")).items[0].choices[3].write(settings);
    column(QStringLiteral("Column 3")).items[0].choices[2].write(settings);
    column(QStringLiteral("Column 1")).items[0].choices[1].write(settings);
    EXPECT_EQ(settings.markdownTable.columnAlignments,
              (std::map<std::int64_t, TableAlignment>{
                  {0, TableAlignment::left}, {1, TableAlignment::right}, {2, TableAlignment::center}}));
    EXPECT_TRUE(column(QStringLiteral("price")).items[0].choices[3].checked);
    EXPECT_FALSE(column(QStringLiteral("price")).items[0].choices[0].checked);
    EXPECT_EQ(Text::changedOptionCount(Tool::markdownTable, settings), 1);
    // Choosing the default erases the entry and stores nothing in its place. An entry that stayed
    // behind would keep the map from being empty, and with it the reset command and the change
    // count.
    column(QStringLiteral("Column 1")).items[0].choices[0].write(settings);  // "Use Default"
    EXPECT_EQ(settings.markdownTable.columnAlignments.count(0), 0u);
    // Columns 2 and 3 still have overrides, which is why the command is enabled now, unlike in the
    // listing above.
    const Text::MenuRow reset = column(Text::resetAllColumnsTitle);
    EXPECT_TRUE(reset.enabled);
    reset.write(settings);
    EXPECT_TRUE(settings.markdownTable.columnAlignments.empty());
}

// Overrides are keyed by position, not by name, so they stay put when the header row is edited or
// the table gains a column.
TEST(DataPackOptionsText, AnOverrideStaysWithItsPosition) {
    DataPackSettings settings;
    settings.markdownTable.columnAlignments[1] = TableAlignment::center;
    const auto rows = Text::menuRows(Tool::markdownTable, fwd, settings, {"x", "y"});
    EXPECT_TRUE(findRow(rows, QStringLiteral("y"))->items[0].choices[2].checked);
    // Same settings, new names and one more column: position 1 is now "second" and is still
    // centered, while "third" at position 2 has no entry and shows Use Default.
    const auto renamed = Text::menuRows(Tool::markdownTable, fwd, settings, {"first", "second", "third"});
    EXPECT_TRUE(findRow(renamed, QStringLiteral("second"))->items[0].choices[2].checked);
    EXPECT_TRUE(findRow(renamed, QStringLiteral("third"))->items[0].choices[0].checked);
}

// "kind Title: choice | choice ? tooltip".
QStringList inlineEntries(Tool tool, Direction direction) {
    QStringList out;
    // Writes one line per control in bar order, so the comparison also covers the order, as for
    // From before Align in markdownTable.
    for (const Text::InlineControl& control : Text::inlineControls(tool, direction)) {
        QString line;
        switch (control.kind) {
            case Text::InlineKind::picker:
                line = QStringLiteral("picker ") + control.title + QStringLiteral(": ") +
                       control.choices.join(QStringLiteral(" | "));
                break;
            case Text::InlineKind::toggle: line = QStringLiteral("toggle ") + control.title; break;
            // The title is left out, so a root field's title is not checked by these lines, but
            // its tooltip is.
            case Text::InlineKind::rootField: line = QStringLiteral("root"); break;
        }
        // A control without a tooltip ends without the question mark, so a tooltip that appears or
        // disappears changes the line.
        if (!control.tooltip.isEmpty()) line += QStringLiteral(" ? ") + control.tooltip;
        out << line;
    }
    return out;
}

// An empty list means the bar has no controls for that tool and direction. The INI format shows
// how a label can depend on direction: its first choice reads "Auto-Detect" in forward and "INI
// (Default)" in reverse.
TEST(DataPackOptionsText, InlineControlsPerToolAndDirection) {
    struct Case {
        Tool tool;
        Direction direction;
        QStringList expected;
    };
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const std::vector<Case> cases = {
        {Tool::xmlJson,
         fwd,
         {s("picker Attributes: @ Prefix | _attributes Object ? How XML attributes appear in the JSON")}},
        {Tool::xmlJson, rev, {s("root ? Root element name when the JSON has more than one top-level key")}},
        {Tool::tomlJson, fwd, {}},
        {Tool::tomlJson, rev, {}},
        {Tool::plistJson, fwd, {}},
        {Tool::plistJson, rev, {s("picker Output: XML | Binary (Base64)")}},
        {Tool::iniJson, fwd, {s("picker Format: Auto-Detect | INI | .env | .properties")}},
        {Tool::iniJson, rev, {s("picker Format: INI (Default) | INI | .env | .properties")}},
        {Tool::phpJson, fwd, {}},
        {Tool::phpJson, rev, {}},
        {Tool::phpSerialize,
         fwd,
         {s("toggle Repair Lengths ? Fix s:N: lengths that don't match the string (e.g. after a search-and-replace in "
            "a WordPress database)")}},
        {Tool::phpSerialize, rev, {}},
        {Tool::jsonToon,
         fwd,
         {s("picker Delimiter: Comma | Tab | Pipe ? Separator for array values and table rows (Tab often saves the "
            "most tokens)")}},
        {Tool::jsonToon, rev, {}},
        {Tool::markdownTable,
         fwd,
         {s("picker From: Auto-Detect | CSV | TSV | JSON"),
          s("picker Align: Default | Left | Center | Right | Numbers Right ? Alignment for every column (per-column "
            "overrides are in Options)")}},
        {Tool::markdownTable, rev, {s("picker To: CSV | TSV | JSON")}},
        {Tool::htmlMarkdown, fwd, {}},
        {Tool::htmlMarkdown, rev, {s("toggle Full Document ? A standalone HTML page with <head> and light styling")}},
        {Tool::jsonQuery, fwd, {s("picker Arrays: a[]=1&a[]=2 | a[0]=1&a[1]=2 | a=1&a=2 | a=1,2")}},
        {Tool::jsonQuery,
         rev,
         {s("toggle Infer Types ? Numbers, true/false and null become JSON types (02134 stays text)")}},
        {Tool::json, fwd, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inlineEntries(c.tool, c.direction), c.expected) << rawValue(c.tool) << " " << rawValue(c.direction);
}

TEST(DataPackOptionsText, InlineControlsWriteWhatTheyReadAndNeverCount) {
    // Walks all converters in both directions instead of a fixed table, so a control added later
    // is tested without a new case.
    for (Tool tool : DataPackConverter::tools)
        for (Direction direction : allDataDirections)
            for (const Text::InlineControl& control : Text::inlineControls(tool, direction)) {
                const std::string where = std::string(rawValue(tool)) + " " + control.title.toStdString();
                // A root field is read and written as text, through text and writeText, and has no
                // choice index, so it is checked here and skips the index checks below.
                if (control.kind == Text::InlineKind::rootField) {
                    DataPackSettings settings;
                    EXPECT_EQ(control.text(settings), QStringLiteral("root"));
                    control.writeText(settings, QStringLiteral("catalog"));
                    EXPECT_EQ(settings.xml.rootName, "catalog");
                    control.writeText(settings, QString());
                    EXPECT_EQ(settings.xml.rootName, "") << "an empty name is written as it is";
                    EXPECT_EQ(Text::changedOptionCount(tool, settings), 0);
                    continue;
                }
                // A toggle has no list of choices and is treated as two positions, 0 and 1.
                const int count =
                    control.kind == Text::InlineKind::picker ? static_cast<int>(control.choices.size()) : 2;
                // The index shown for default settings must be a valid position, or a picker would
                // open with no choice selected.
                const int standard = control.value(DataPackSettings());
                EXPECT_TRUE(standard >= 0 && standard < count) << where;
                for (int index = 0; index < count; ++index) {
                    // New settings for each index, so the value read back comes from this write
                    // and not from the one before.
                    DataPackSettings settings;
                    control.write(settings, index);
                    EXPECT_EQ(control.value(settings), index) << where;
                    // Checked for every choice, so an inline field added to the count by mistake
                    // fails at the first index that differs from the default.
                    EXPECT_EQ(Text::changedOptionCount(tool, settings), 0) << where;
                }
                DataPackSettings settings;
                control.write(settings, count);  // out of range: ignored
                control.write(settings, -1);
                // For a picker with four choices the two writes are 4, one past the end, and -1.
                // The complete settings are compared for pickers; a toggle's state after these
                // writes is not asserted.
                if (control.kind == Text::InlineKind::picker) {
                    EXPECT_EQ(settings, DataPackSettings()) << where;
                }
            }
}

// The inline bar and the menu are two views of the same settings, so a choice made in one
// direction has to show in the other direction's menu.
TEST(DataPackOptionsText, InlineChoicesReachTheMenuAcrossDirections) {
    // "a=1,2" in forward leaves the reverse menu's split toggle checked.
    DataPackSettings settings;
    const auto controls = Text::inlineControls(Tool::jsonQuery, fwd);
    ASSERT_EQ(controls.size(), 1u);
    // Index 3 is the fourth array form, "a=1,2", stored as comma. It is the value for which the
    // reverse menu's toggle is checked.
    controls[0].write(settings, 3);
    EXPECT_TRUE(
        findRow(Text::menuRows(Tool::jsonQuery, rev, settings, {}), QStringLiteral("Split Comma-Separated Values"))
            ->checked);
    // The INI format keeps its stored value whichever label it shows.
    DataPackSettings ini;
    // Reverse labels the first choice "INI (Default)", but it is still index 0 and still stands
    // for auto_. Reading it must not turn the stored value into a plain INI format, or forward
    // would lose its auto-detection.
    EXPECT_EQ(Text::inlineControls(Tool::iniJson, rev)[0].value(ini), 0);
    EXPECT_EQ(ini.ini.format, INIFormat::auto_);
}

}  // namespace
}  // namespace tinkerdesk
