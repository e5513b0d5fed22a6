/*
 * Describes the converter options as data: rows for the Options menu and controls for the inline
 * bar, with no widgets made here. Rows and controls reach their settings through Field accessors
 * and carry closures that edit a DataPackSettings handed to them later, so nothing is written
 * while the lists are built. menuRows() joins the tool's own rows, the JSON indent picker and the
 * restore command, and changedOptionCount() decides whether the last one is there. The menu rows
 * are snapshots of the settings and columns passed in, so they must be made again when those
 * change.
 */
#include "Tinkerdesk/DataPack/DataPackOptionsText.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk {

namespace DataPackOptionsText {

namespace {

using Direction = DataDirection;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A field of the settings, reached the same way for reading and writing.
template <class T>
using Field = T& (*)(DataPackSettings&);

// The accessors take non-const settings so that one function serves reading and writing, which is
// why the const is cast away here. This holds only while an accessor does nothing but return a
// reference: one that wrote would change settings the caller passed as const.
template <class T>
const T& read(Field<T> field, const DataPackSettings& settings) {
    return field(const_cast<DataPackSettings&>(settings));
}

// Relies on the default kind of a MenuRow being the divider.
MenuRow divider() { return MenuRow{}; }

// The new value is settled when the row is made: a row built while the field is true writes false,
// however often it is triggered. The check mark and the edit thus both come from the same
// settings, and a change made elsewhere in the meantime is not flipped by accident.
MenuRow toggle(const QString& title, const DataPackSettings& settings, Field<bool> field, bool enabled = true) {
    MenuRow row;
    row.kind = MenuRowKind::toggle;
    row.title = title;
    row.checked = read(field, settings);
    row.enabled = enabled;
    const bool next = !row.checked;
    row.write = [field, next](DataPackSettings& s) { field(s) = next; };
    return row;
}

// Marks the choice equal to the current value. A value that is not among the choices, such as an
// indent of 3 with the choices 2, 4 and 0, leaves none checked and stays in the settings until the
// user picks one. Each edit holds its own copy of the value, so it outlives the choices list,
// which may be a temporary.
template <class T>
MenuRow picker(const QString& title, const std::vector<std::pair<QString, T>>& choices,
               const DataPackSettings& settings, Field<T> field, bool enabled = true) {
    MenuRow row;
    row.kind = MenuRowKind::picker;
    row.title = title;
    row.enabled = enabled;
    const T& current = read(field, settings);
    for (const auto& [label, value] : choices)
        row.choices.push_back(
            {label, current == value, [field, value = value](DataPackSettings& s) { field(s) = value; }});
    return row;
}

MenuRow command(const QString& title, SettingsEdit write, bool enabled = true) {
    MenuRow row;
    row.kind = MenuRowKind::command;
    row.title = title;
    row.enabled = enabled;
    row.write = std::move(write);
    return row;
}

const std::vector<std::pair<QString, JSONIndent>>& jsonIndentChoices() {
    static const std::vector<std::pair<QString, JSONIndent>> choices = {
        {QStringLiteral("2 Spaces"), JSONIndent::twoSpaces},
        {QStringLiteral("4 Spaces"), JSONIndent::fourSpaces},
        {QStringLiteral("Tab"), JSONIndent::tab}};
    return choices;
}

// The field the "JSON Indent" picker writes for the tool.
Field<JSONIndent> jsonIndentField(Tool tool) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer that
    // Field is. The answer is null for other tools and read() calls the pointer without a test, so
    // a tool added to showsJSONIndent() needs a case here too.
    switch (tool) {
        case Tool::xmlJson: return [](DataPackSettings& s) -> JSONIndent& { return s.xml.indent; };
        case Tool::tomlJson: return [](DataPackSettings& s) -> JSONIndent& { return s.toml.indent; };
        case Tool::plistJson: return [](DataPackSettings& s) -> JSONIndent& { return s.plist.indent; };
        case Tool::iniJson: return [](DataPackSettings& s) -> JSONIndent& { return s.ini.indent; };
        // PHP and TOON each have two indents: this one for the JSON written, and php.indent or
        // toon.indent for the other format, which addToolRows() offers.
        case Tool::phpJson: return [](DataPackSettings& s) -> JSONIndent& { return s.php.jsonIndent; };
        case Tool::phpSerialize: return [](DataPackSettings& s) -> JSONIndent& { return s.phpSerialize.indent; };
        case Tool::jsonToon: return [](DataPackSettings& s) -> JSONIndent& { return s.toon.jsonIndent; };
        case Tool::markdownTable: return [](DataPackSettings& s) -> JSONIndent& { return s.markdownTable.indent; };
        case Tool::jsonQuery: return [](DataPackSettings& s) -> JSONIndent& { return s.query.indent; };
        default: return nullptr;
    }
}

// Builds one submenu per column, each with a single picker, and ends with a reset command. The
// overrides map is keyed by the zero-based column position, not by name, so two columns of the
// same name keep separate alignments and an override stays with its position when the table
// changes.
MenuRow columnAlignmentMenu(const DataPackSettings& settings, const std::vector<std::string>& columns) {
    static const std::vector<std::pair<QString, TableAlignment>> sides = {
        {QStringLiteral("Left"), TableAlignment::left},
        {QStringLiteral("Center"), TableAlignment::center},
        {QStringLiteral("Right"), TableAlignment::right}};
    const auto& overrides = settings.markdownTable.columnAlignments;
    MenuRow menu;
    menu.kind = MenuRowKind::submenu;
    menu.title = columnAlignmentTitle;
    // Caps the menus for very wide tables. Overrides for positions past the cap get no submenu,
    // yet the reset below clears them as well.
    const std::size_t shown = std::min(columns.size(), maxColumnMenus);
    menu.items.reserve(shown + 2);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto key = static_cast<std::int64_t>(i);
        const auto found = overrides.find(key);
        MenuRow choices;
        // Left without a title, so the menu puts no section heading above the sides; the submenu
        // already carries the column's name.
        choices.kind = MenuRowKind::picker;
        choices.choices.reserve(sides.size() + 1);
        // Going back to the default erases the entry instead of storing a value. An empty map
        // therefore means no overrides, which both the reset command below and
        // changedOptionCount() depend on.
        choices.choices.push_back({QStringLiteral("Use Default"), found == overrides.end(),
                                   [key](DataPackSettings& s) { s.markdownTable.columnAlignments.erase(key); }});
        for (const auto& [label, side] : sides)
            choices.choices.push_back(
                {label, found != overrides.end() && found->second == side,
                 [key, side = side](DataPackSettings& s) { s.markdownTable.columnAlignments[key] = side; }});
        MenuRow column;
        column.kind = MenuRowKind::submenu;
        column.title = columnTitle(columns[i], i);
        column.items.push_back(std::move(choices));
        menu.items.push_back(std::move(column));
    }
    menu.items.push_back(divider());
    menu.items.push_back(command(
        resetAllColumnsTitle, [](DataPackSettings& s) { s.markdownTable.columnAlignments.clear(); },
        !overrides.empty()));
    return menu;
}

// Options that belong to one direction are handled in two ways: some tools leave out the rows that
// do not apply, others keep them and pass enabled as false so that they show greyed. The current
// settings matter too, as with markdownTable, whose rows look at the chosen source and target. A
// tool without a case adds nothing.
void addToolRows(std::vector<MenuRow>& rows, Tool tool, Direction direction, const DataPackSettings& settings,
                 const std::vector<std::string>& columns) {
    const bool forward = direction == Direction::forward;
    const QString infer = QStringLiteral("Infer Numbers and Booleans");
    switch (tool) {
        case Tool::xmlJson:
            if (forward) {
                rows.push_back(toggle(QStringLiteral("Strip Namespaces"), settings,
                                      [](DataPackSettings& s) -> bool& { return s.xml.stripNamespaces; }));
                rows.push_back(toggle(infer, settings, [](DataPackSettings& s) -> bool& { return s.xml.inferTypes; }));
            } else {
                rows.push_back(toggle(QStringLiteral("Pretty Print"), settings,
                                      [](DataPackSettings& s) -> bool& { return s.xml.pretty; }));
            }
            return;
        case Tool::plistJson:
            // Dates are looked for in JSON strings, so the row is live only when converting from
            // JSON.
            rows.push_back(toggle(
                QStringLiteral("Strings Like ISO 8601 Become Dates"), settings,
                [](DataPackSettings& s) -> bool& { return s.plist.detectDates; }, !forward));
            return;
        case Tool::iniJson:
            rows.push_back(toggle(
                infer, settings, [](DataPackSettings& s) -> bool& { return s.ini.inferTypes; }, forward));
            rows.push_back(toggle(
                QStringLiteral("Nest Dotted Keys"), settings,
                [](DataPackSettings& s) -> bool& { return s.ini.nestKeys; }, forward));
            return;
        case Tool::phpJson:
            if (forward) return;
            // Here the indent is a plain number of spaces and 0 stands for a single line, unlike
            // the JSON indent, which is an enum.
            rows.push_back(picker<std::int64_t>(
                QStringLiteral("Indent"),
                {{QStringLiteral("2 Spaces"), 2}, {QStringLiteral("4 Spaces"), 4}, {QStringLiteral("Single Line"), 0}},
                settings, [](DataPackSettings& s) -> std::int64_t& { return s.php.indent; }));
            rows.push_back(divider());
            rows.push_back(toggle(QStringLiteral("Long array() Syntax"), settings,
                                  [](DataPackSettings& s) -> bool& { return s.php.longSyntax; }));
            rows.push_back(toggle(QStringLiteral("Wrap in <?php return …;"), settings,
                                  [](DataPackSettings& s) -> bool& { return s.php.returnStatement; }));
            return;
        case Tool::jsonToon:
            rows.push_back(picker<std::int64_t>(
                QStringLiteral("Indent"), {{QStringLiteral("2 Spaces"), 2}, {QStringLiteral("4 Spaces"), 4}}, settings,
                [](DataPackSettings& s) -> std::int64_t& { return s.toon.indent; }, forward));
            return;
        case Tool::markdownTable:
            if (forward) {
                rows.push_back(toggle(QStringLiteral("Pad Columns"), settings,
                                      [](DataPackSettings& s) -> bool& { return s.markdownTable.pretty; }));
                // Greyed for a JSON source. Only an explicit choice counts: with Auto-Detect the
                // row stays live, even when the text turns out to be JSON.
                rows.push_back(toggle(
                    QStringLiteral("First Row Is Header"), settings,
                    [](DataPackSettings& s) -> bool& { return s.markdownTable.hasHeader; },
                    settings.markdownTable.source != MarkdownTableSource::json));
                // The menu passes the columns of the last result, so there is no alignment submenu
                // until a conversion has named some.
                if (!columns.empty()) {
                    rows.push_back(divider());
                    rows.push_back(columnAlignmentMenu(settings, columns));
                }
            } else {
                rows.push_back(toggle(
                    infer, settings, [](DataPackSettings& s) -> bool& { return s.markdownTable.inferTypes; },
                    settings.markdownTable.target == MarkdownTableTarget::json));
            }
            return;
        case Tool::htmlMarkdown:
            rows.push_back(picker<std::string>(
                QStringLiteral("Bullet"), {{QStringLiteral("Hyphen (-)"), "-"}, {QStringLiteral("Asterisk (*)"), "*"}},
                settings, [](DataPackSettings& s) -> std::string& { return s.htmlMarkdown.bullet; }, forward));
            return;
        case Tool::jsonQuery: {
            rows.push_back(picker<QueryNesting>(
                QStringLiteral("Nesting"),
                {{QStringLiteral("a[b]=1"), QueryNesting::brackets}, {QStringLiteral("a.b=1"), QueryNesting::dots}},
                settings, [](DataPackSettings& s) -> QueryNesting& { return s.query.nesting; }));
            if (forward) {
                rows.push_back(picker<QueryEncoding>(
                    QStringLiteral("Encoding"),
                    {{QStringLiteral("RFC 3986 (%20)"), QueryEncoding::rfc3986},
                     {QStringLiteral("Form (+)"), QueryEncoding::form}},
                    settings, [](DataPackSettings& s) -> QueryEncoding& { return s.query.encoding; }));
                rows.push_back(toggle(QStringLiteral("Percent-Encode [ ] in Keys"), settings,
                                      [](DataPackSettings& s) -> bool& { return s.query.encodeBrackets; }));
            } else {
                // Derived: on only for the comma style, and turning it off
                // goes to brackets whatever style was chosen before.
                MenuRow split;
                split.kind = MenuRowKind::toggle;
                split.title = QStringLiteral("Split Comma-Separated Values");
                split.checked = settings.query.arrays == QueryArrayFormat::comma;
                const QueryArrayFormat next = split.checked ? QueryArrayFormat::brackets : QueryArrayFormat::comma;
                // Writes the same field as the inline Arrays picker of the forward direction, so a
                // change made here is seen there after a swap, and the other way round.
                split.write = [next](DataPackSettings& s) { s.query.arrays = next; };
                rows.push_back(std::move(split));
            }
            return;
        }
        default: return;
    }
}

// The position in the choices is the enum's numeric value, both when read and when written. The
// order of the labels must therefore match the enum, starting at 0 without gaps: with the labels
// Comma, Tab and Pipe, index 2 is stored as the enumerator of value 2. A reordered or inserted
// enumerator would make the control show one choice and write another.
template <class T>
InlineControl inlinePicker(const QString& title, QStringList choices, const QString& tooltip, Field<T> field) {
    InlineControl control;
    control.kind = InlineKind::picker;
    control.title = title;
    control.choices = std::move(choices);
    control.tooltip = tooltip;
    control.value = [field](const DataPackSettings& s) { return static_cast<int>(read(field, s)); };
    // Taken from control.choices, as the parameter has been moved from.
    const auto count = control.choices.size();
    control.write = [field, count](DataPackSettings& s, int index) {
        // An index outside the list, such as the -1 a combo box gives with no selection, leaves
        // the setting alone instead of storing a value that has no label.
        if (index >= 0 && index < count) field(s) = static_cast<T>(index);
    };
    return control;
}

InlineControl inlineToggle(const QString& title, const QString& tooltip, Field<bool> field) {
    InlineControl control;
    control.kind = InlineKind::toggle;
    control.title = title;
    control.tooltip = tooltip;
    control.value = [field](const DataPackSettings& s) { return read(field, s) ? 1 : 0; };
    control.write = [field](DataPackSettings& s, int on) { field(s) = on != 0; };
    return control;
}

}  // namespace

int changedOptionCount(Tool tool, const DataPackSettings& s, const DataPackSettings& d) {
    int count = 0;
    const auto differs = [&count](const auto& a, const auto& b) { count += a != b ? 1 : 0; };
    switch (tool) {
        case Tool::xmlJson:
            differs(s.xml.stripNamespaces, d.xml.stripNamespaces);
            differs(s.xml.inferTypes, d.xml.inferTypes);
            differs(s.xml.pretty, d.xml.pretty);
            differs(s.xml.indent, d.xml.indent);
            break;
        case Tool::tomlJson: differs(s.toml.indent, d.toml.indent); break;
        case Tool::plistJson:
            differs(s.plist.detectDates, d.plist.detectDates);
            differs(s.plist.indent, d.plist.indent);
            break;
        case Tool::iniJson:
            differs(s.ini.inferTypes, d.ini.inferTypes);
            differs(s.ini.nestKeys, d.ini.nestKeys);
            differs(s.ini.indent, d.ini.indent);
            break;
        case Tool::phpJson:
            differs(s.php.indent, d.php.indent);
            differs(s.php.longSyntax, d.php.longSyntax);
            differs(s.php.returnStatement, d.php.returnStatement);
            differs(s.php.jsonIndent, d.php.jsonIndent);
            break;
        case Tool::phpSerialize: differs(s.phpSerialize.indent, d.phpSerialize.indent); break;
        case Tool::jsonToon:
            differs(s.toon.indent, d.toon.indent);
            differs(s.toon.jsonIndent, d.toon.jsonIndent);
            break;
        case Tool::markdownTable:
            differs(s.markdownTable.pretty, d.markdownTable.pretty);
            differs(s.markdownTable.hasHeader, d.markdownTable.hasHeader);
            // However many overrides there are, they count as one option.
            differs(s.markdownTable.columnAlignments.empty(), d.markdownTable.columnAlignments.empty());
            differs(s.markdownTable.inferTypes, d.markdownTable.inferTypes);
            differs(s.markdownTable.indent, d.markdownTable.indent);
            break;
        case Tool::htmlMarkdown: differs(s.htmlMarkdown.bullet, d.htmlMarkdown.bullet); break;
        case Tool::jsonQuery:
            differs(s.query.nesting, d.query.nesting);
            differs(s.query.encoding, d.query.encoding);
            differs(s.query.encodeBrackets, d.query.encodeBrackets);
            differs(s.query.indent, d.query.indent);
            break;
        default: break;
    }
    return count;
}

// True when the output is JSON. For the first group that is forward; jsonToon and jsonQuery take
// JSON in when going forward, so for them it is reverse. A Markdown table turned back may also
// become CSV or TSV, and only a JSON target has an indent.
bool showsJSONIndent(Tool tool, Direction direction, const DataPackSettings& settings) {
    switch (tool) {
        case Tool::xmlJson:
        case Tool::tomlJson:
        case Tool::plistJson:
        case Tool::iniJson:
        case Tool::phpJson:
        case Tool::phpSerialize: return direction == Direction::forward;
        case Tool::jsonToon:
        case Tool::jsonQuery: return direction == Direction::reverse;
        case Tool::markdownTable:
            return direction == Direction::reverse && settings.markdownTable.target == MarkdownTableTarget::json;
        default: return false;
    }
}

std::vector<MenuRow> menuRows(Tool tool, Direction direction, const DataPackSettings& settings,
                              const std::vector<std::string>& columns) {
    std::vector<MenuRow> rows;
    addToolRows(rows, tool, direction, settings, columns);
    if (showsJSONIndent(tool, direction, settings)) {
        // For tools without rows of their own, such as tomlJson, this divider comes first; QMenu
        // hides a separator at the top of a menu by default.
        rows.push_back(divider());
        rows.push_back(picker(jsonIndentTitle, jsonIndentChoices(), settings, jsonIndentField(tool)));
    }
    if (changedOptionCount(tool, settings) > 0) {
        rows.push_back(divider());
        // Replaces the whole settings, so the choices of the inline bar and the root element name
        // go back to their defaults with the rest.
        rows.push_back(command(restoreDefaultsTitle, [](DataPackSettings& s) { s = DataPackSettings(); }));
    }
    return rows;
}

QString optionsTitle(int changed) { return PackChromeText::optionsTitle(changed); }

QString optionsHelp(Tool tool) { return qt(title(tool)) + QStringLiteral(" options"); }

// Headers may be blank; the fallback counts from 1, so index 0 becomes "Column 1".
QString columnTitle(const std::string& name, std::size_t index) {
    if (name.empty()) return QStringLiteral("Column ") + QString::number(index + 1);
    return qt(name);
}

// Takes no settings: the controls hold functions that read and write whatever settings they are
// given, so one list serves until the tool or the direction changes. The result is empty for a
// tool without a case, such as tomlJson, and for a direction with nothing to choose, such as
// plistJson forward.
std::vector<InlineControl> inlineControls(Tool tool, Direction direction) {
    const bool forward = direction == Direction::forward;
    std::vector<InlineControl> controls;
    switch (tool) {
        case Tool::xmlJson:
            if (forward) {
                controls.push_back(inlinePicker<XMLJSONAttributeStyle>(
                    QStringLiteral("Attributes"), {QStringLiteral("@ Prefix"), QStringLiteral("_attributes Object")},
                    QStringLiteral("How XML attributes appear in the JSON"),
                    [](DataPackSettings& s) -> XMLJSONAttributeStyle& { return s.xml.attributeStyle; }));
            } else {
                // Filled by hand because a text field goes through text and writeText instead of
                // the integer value and write of the helpers.
                InlineControl root;
                root.kind = InlineKind::rootField;
                root.tooltip = QStringLiteral("Root element name when the JSON has more than one top-level key");
                root.text = [](const DataPackSettings& s) { return qt(s.xml.rootName); };
                // Written as typed, an empty name too: the converter names
                // an unnamed root itself.
                root.writeText = [](DataPackSettings& s, const QString& text) { s.xml.rootName = text.toStdString(); };
                controls.push_back(std::move(root));
            }
            break;
        case Tool::plistJson:
            if (!forward)
                controls.push_back(inlinePicker<PlistOutputFormat>(
                    QStringLiteral("Output"), {QStringLiteral("XML"), QStringLiteral("Binary (Base64)")}, {},
                    [](DataPackSettings& s) -> PlistOutputFormat& { return s.plist.output; }));
            break;
        case Tool::iniJson:
            // Both directions write the same field and differ only in the label of index 0: when
            // reading INI it means the format is detected, when writing it means plain INI.
            controls.push_back(
                inlinePicker<INIFormat>(QStringLiteral("Format"),
                                        {forward ? QStringLiteral("Auto-Detect") : QStringLiteral("INI (Default)"),
                                         QStringLiteral("INI"), QStringLiteral(".env"), QStringLiteral(".properties")},
                                        {}, [](DataPackSettings& s) -> INIFormat& { return s.ini.format; }));
            break;
        case Tool::phpSerialize:
            // The repair concerns serialized input, which is what forward reads.
            if (forward)
                controls.push_back(inlineToggle(
                    QStringLiteral("Repair Lengths"),
                    QStringLiteral("Fix s:N: lengths that don't match the string (e.g. after a search-and-replace in a "
                                   "WordPress database)"),
                    [](DataPackSettings& s) -> bool& { return s.phpSerialize.repairLengths; }));
            break;
        case Tool::jsonToon:
            if (forward)
                controls.push_back(inlinePicker<TOONDelimiter>(
                    QStringLiteral("Delimiter"),
                    {QStringLiteral("Comma"), QStringLiteral("Tab"), QStringLiteral("Pipe")},
                    QStringLiteral("Separator for array values and table rows (Tab often saves the most tokens)"),
                    [](DataPackSettings& s) -> TOONDelimiter& { return s.toon.delimiter; }));
            break;
        case Tool::markdownTable:
            if (forward) {
                // Choosing JSON here also greys First Row Is Header in the Options menu, which
                // tests this field.
                controls.push_back(inlinePicker<MarkdownTableSource>(
                    QStringLiteral("From"),
                    {QStringLiteral("Auto-Detect"), QStringLiteral("CSV"), QStringLiteral("TSV"),
                     QStringLiteral("JSON")},
                    {}, [](DataPackSettings& s) -> MarkdownTableSource& { return s.markdownTable.source; }));
                controls.push_back(inlinePicker<MarkdownTableAlignment>(
                    QStringLiteral("Align"),
                    {QStringLiteral("Default"), QStringLiteral("Left"), QStringLiteral("Center"),
                     QStringLiteral("Right"), QStringLiteral("Numbers Right")},
                    QStringLiteral("Alignment for every column (per-column overrides are in Options)"),
                    [](DataPackSettings& s) -> MarkdownTableAlignment& { return s.markdownTable.alignment; }));
            } else {
                controls.push_back(inlinePicker<MarkdownTableTarget>(
                    QStringLiteral("To"), {QStringLiteral("CSV"), QStringLiteral("TSV"), QStringLiteral("JSON")}, {},
                    [](DataPackSettings& s) -> MarkdownTableTarget& { return s.markdownTable.target; }));
            }
            break;
        case Tool::htmlMarkdown:
            if (!forward)
                controls.push_back(
                    inlineToggle(QStringLiteral("Full Document"),
                                 QStringLiteral("A standalone HTML page with <head> and light styling"),
                                 [](DataPackSettings& s) -> bool& { return s.htmlMarkdown.fullDocument; }));
            break;
        case Tool::jsonQuery:
            if (forward)
                controls.push_back(inlinePicker<QueryArrayFormat>(
                    QStringLiteral("Arrays"),
                    {QStringLiteral("a[]=1&a[]=2"), QStringLiteral("a[0]=1&a[1]=2"), QStringLiteral("a=1&a=2"),
                     QStringLiteral("a=1,2")},
                    {}, [](DataPackSettings& s) -> QueryArrayFormat& { return s.query.arrays; }));
            else
                controls.push_back(inlineToggle(QStringLiteral("Infer Types"),
                                                QStringLiteral("Numbers, true/false and null become JSON types (02134 "
                                                               "stays text)"),
                                                [](DataPackSettings& s) -> bool& { return s.query.inferTypes; }));
            break;
        default: break;
    }
    return controls;
}

}  // namespace DataPackOptionsText

}  // namespace tinkerdesk
