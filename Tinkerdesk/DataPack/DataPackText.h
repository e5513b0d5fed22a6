#pragma once
// The words and small decisions of the data converter screen, as pure
// functions of the tool, the direction, the options and the last result.

#include <QString>

#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

namespace tinkerdesk::DataPackText {

// The tab title of a direction ("XML → JSON", "Serialize").
QString directionTitle(Tool tool, DataDirection direction);
// "XML → JSON appears here": the empty output's title.
QString emptyTitle(Tool tool, DataDirection direction);
// "Convert the output back (JSON → XML)": always names the direction the
// swap leads to.
QString swapHelp(Tool tool, DataDirection direction);
// Swap needs an output to convert back, and waits while a conversion runs.
bool swapEnabled(const DataConversion& output, bool working);

// The panes' titles and their accessible names ("XML input", "JSON output").
QString inputTitle(Tool tool, DataDirection direction, const DataPackSettings& settings);
QString outputTitle(Tool tool, DataDirection direction, const DataPackSettings& settings);
QString inputAccessibleLabel(Tool tool, DataDirection direction, const DataPackSettings& settings);
QString outputAccessibleLabel(Tool tool, DataDirection direction, const DataPackSettings& settings);

// The status line of a result: its summary while there is output, its
// located error, and its detail only when nothing failed.
StatusLineValues statusValues(const DataConversion& output);

// The file button of the tool bar: the property-list tool opens a file in
// its forward direction and saves one in reverse while it writes binary.
enum class FileButton { none, openPlist, saveBinary };
FileButton fileButton(Tool tool, DataDirection direction, const DataPackSettings& settings);

// The key the tool's model is kept under in PackStates' custom models.
QString modelKey(Tool tool);

inline const QString directionLabel = QStringLiteral("Direction");
inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapSymbol = QStringLiteral("arrow.left.arrow.right");
inline const QString openPlistTitle = QStringLiteral("Open Plist\u2026");
inline const QString openPlistSymbol = QStringLiteral("doc");
inline const QString openPlistHelp = QStringLiteral("Open an XML or binary .plist file");
inline const QString saveBinaryTitle = QStringLiteral("Save Binary\u2026");
inline const QString saveBinarySymbol = QStringLiteral("square.and.arrow.down");
inline const QString saveBinaryHelp = QStringLiteral("Save the binary property list as a .plist file");
inline const QString saveBinaryName = QStringLiteral("Untitled.plist");

}  // namespace tinkerdesk::DataPackText
