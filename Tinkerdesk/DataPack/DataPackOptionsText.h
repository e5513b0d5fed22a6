#pragma once
// The words and the shape of the data converter's option controls: how many
// menu options differ from their defaults, the options menu's rows and the
// inline bar's controls for a tool and direction. Everything is worked out
// from (tool, direction, settings, columns) as plain values, and each row
// carries the edit it makes to the settings, so the widgets only draw rows
// and hand the edited settings to the model.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

namespace tinkerdesk {

namespace DataPackOptionsText {

// An edit of the settings that one menu item or control makes.
using SettingsEdit = std::function<void(DataPackSettings&)>;

// ---------------------------------------------------------------------------
// Options menu

enum class MenuRowKind { toggle, picker, divider, submenu, command };

struct MenuChoice {
    QString label;
    bool checked = false;
    SettingsEdit write;
};

struct MenuRow {
    MenuRowKind kind = MenuRowKind::divider;
    QString title;                    // a picker's title is its section heading (none when empty)
    bool checked = false;             // toggles
    bool enabled = true;              // a disabled row keeps its field's value
    std::vector<MenuChoice> choices;  // pickers
    std::vector<MenuRow> items;       // submenus
    SettingsEdit write;               // toggles (to the other state) and commands
};

// Column submenus the "Column Alignment" submenu offers at most.
inline constexpr std::size_t maxColumnMenus = 30;

// How many of the menu's options differ from defaults; the inline bar's
// fields and the query array style are never counted, so changing them
// leaves the label alone.
int changedOptionCount(Tool tool, const DataPackSettings& settings,
                       const DataPackSettings& defaults = DataPackSettings::standard());
// Whether the output side of the direction is JSON, so the menu offers its indentation.
bool showsJSONIndent(Tool tool, DataDirection direction, const DataPackSettings& settings);
// The menu's rows in order: the tool's own, the JSON indentation, the restore command.
std::vector<MenuRow> menuRows(Tool tool, DataDirection direction, const DataPackSettings& settings,
                              const std::vector<std::string>& columns);

// "Options", or "Options (2)".
QString optionsTitle(int changed);
// The tool's title and " options".
QString optionsHelp(Tool tool);
// The column's name, or "Column 3" for the third when it has none.
QString columnTitle(const std::string& name, std::size_t index);

inline const QString jsonIndentTitle = QStringLiteral("JSON Indent");
inline const QString restoreDefaultsTitle = QStringLiteral("Restore Defaults");
inline const QString columnAlignmentTitle = QStringLiteral("Column Alignment");
inline const QString resetAllColumnsTitle = QStringLiteral("Reset All Columns");

// ---------------------------------------------------------------------------
// Inline options

enum class InlineKind { picker, toggle, rootField };

struct InlineControl {
    InlineKind kind = InlineKind::picker;
    QString title;        // none for the root field, which has its own words
    QStringList choices;  // pickers, in the order of the field's cases
    QString tooltip;      // empty when there is none
    // Pickers: the chosen choice's position; toggles: 1 when on.
    std::function<int(const DataPackSettings&)> value;
    std::function<void(DataPackSettings&, int)> write;
    // The root field.
    std::function<QString(const DataPackSettings&)> text;
    std::function<void(DataPackSettings&, const QString&)> writeText;
};

// The bar's controls for the tool and direction, in order; none for most.
std::vector<InlineControl> inlineControls(Tool tool, DataDirection direction);

inline const QString rootTitle = QStringLiteral("Root");
inline const QString rootPlaceholder = QStringLiteral("root");
inline const QString rootAccessibleName = QStringLiteral("Root element name");
inline constexpr int rootFieldWidth = 96;

}  // namespace DataPackOptionsText

}  // namespace tinkerdesk
