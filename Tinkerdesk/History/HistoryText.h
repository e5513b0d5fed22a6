#pragma once
// The words of the history popover and of the command bar's pinned rows.

#include <QString>

#include <cstdint>
#include <filesystem>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/History/HistoryState.h"

namespace tinkerdesk {

class RelativeDateFormat;

namespace HistoryText {

// An input's size: the byte-count formatter's file style ("0 bytes", "1.5 MB").
QString size(std::int64_t utf8Bytes);
// The entry's date relative to now, then " · " and its input's size.
QString detail(const HistoryEntry& entry, HistoryDate now, const RelativeDateFormat& format);
// The row's tooltip: the label, " — " and the preview; or the preview alone.
QString rowHelp(const HistoryEntry& entry);
// "Restore “<label>”", else "Restore input from <relative date>".
QString restoreName(const HistoryEntry& entry, const QString& relativeDate);
QString pinHelp(bool pinned);
QString pinName(bool pinned);
// The delete button's help and its name for assistive technologies.
inline const QString deleteHelp = QStringLiteral("Delete");
inline const QString deleteName = QStringLiteral("Delete this history entry");
// The row's named accessible action that starts renaming it.
inline const QString renameAction = QStringLiteral("Rename");
inline const QString restoreAction = QStringLiteral("Restore");
// "Delete the recent inputs of <tool>", with "; pinned items stay" when some are pinned.
QString clearHelp(Tool tool, bool hasPinned);
// The body of a tool without entries, under "Nothing yet".
QString emptyMessage(Tool tool, bool recordSensitive, bool historyEnabled);
// The path with every occurrence of home written "~".
QString abbreviatedPath(const QString& path, const QString& home);
// "Stored only on this computer · " and the abbreviated path.
QString footer(const QString& path, const QString& home);

// The command bar's row of a pinned entry.
QString commandTitle(const HistoryEntry& entry, Tool tool);
QString commandSubtitle(const HistoryEntry& entry);

}  // namespace HistoryText

}  // namespace tinkerdesk
