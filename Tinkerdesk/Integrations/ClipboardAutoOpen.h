#pragma once
// The automatic open from the clipboard: the words of its chip and of the
// mode picker, and the user's clipboard mode as the two stored flags hold it.
// The decision, the record and the undo are the application model's
// (AppModel::autoOpenIfConfident, restoreAction, undoAutoOpen), defined in
// ClipboardAutoOpen.cpp beside these.

#include <QString>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Clipboard/ClipboardPolicy.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;

namespace ClipboardAutoOpenText {

inline const QString openedFrom = QStringLiteral("Opened from clipboard");
inline const QString separator = QStringLiteral("\u00B7");
inline const QString undoTitle = QStringLiteral("Undo");
inline const QString undoAccessibleLabel = QStringLiteral("Undo opening from clipboard");
inline const QString dismissTitle = QStringLiteral("Dismiss");
inline const QString pickerTitle = QStringLiteral("Clipboard matches:");

// "Opened from clipboard · <label>".
QString chipToolTip(const QString& label);
// "Restore the previous input of <tool title>".
QString undoToolTip(Tool tool);
// "Opened <tool title> from clipboard: <label>".
QString chipAccessibleName(Tool tool, const QString& label);
// "Off", "Suggest Tools", "Open Automatically When Sure".
QString modeTitle(ClipboardDetectionMode mode);
// What the picker's current mode does, for assistive technologies.
QString modeHint(ClipboardDetectionMode mode);

}  // namespace ClipboardAutoOpenText

namespace ClipboardDetectionSettings {

inline const QString detectionKey = QStringLiteral("clipboardDetection");
inline const QString autoOpenKey = QStringLiteral("clipboardAutoOpen");

// The mode the stored flags stand for. An absent "clipboardDetection"
// counts as on, as the automatic checks read it (the default registered
// at launch is off).
ClipboardDetectionMode storedMode(const vantrell::VantrellDefaults& defaults);
// Stores the mode's two flags. Off also empties the shared model's
// detections and clipboard matches, so no strip or sidebar marker stays.
void choose(ClipboardDetectionMode mode, vantrell::VantrellDefaults& defaults, AppModel& shared);

}  // namespace ClipboardDetectionSettings

}  // namespace tinkerdesk
