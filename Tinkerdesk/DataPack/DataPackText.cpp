/*
 * Derives the converter screen's wording and small choices from its arguments alone, keeping no
 * state. Titles come from DataPackConverter and pass through qt() to become Qt strings, and the
 * longer phrases are built on the shorter ones. That way the empty title, the swap help and the
 * accessible names follow any change of a title.
 */
#include "Tinkerdesk/DataPack/DataPackText.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk::DataPackText {

using LiveUTF8::qt;

QString directionTitle(Tool tool, DataDirection direction) {
    const DataPackDirectionTitles titles = DataPackConverter::directionTitles(tool);
    return qt(direction == DataDirection::forward ? titles.forward : titles.reverse);
}

QString emptyTitle(Tool tool, DataDirection direction) {
    return directionTitle(tool, direction) + QStringLiteral(" appears here");
}

QString swapHelp(Tool tool, DataDirection direction) {
    return QStringLiteral("Convert the output back (") + directionTitle(tool, flipped(direction)) + QStringLiteral(")");
}

bool swapEnabled(const DataConversion& output, bool working) { return !working && !output.output.empty(); }

QString inputTitle(Tool tool, DataDirection direction, const DataPackSettings& settings) {
    return qt(DataPackConverter::sides(tool, direction, settings).inputTitle);
}

QString outputTitle(Tool tool, DataDirection direction, const DataPackSettings& settings) {
    return qt(DataPackConverter::sides(tool, direction, settings).outputTitle);
}

QString inputAccessibleLabel(Tool tool, DataDirection direction, const DataPackSettings& settings) {
    return inputTitle(tool, direction, settings) + QStringLiteral(" input");
}

QString outputAccessibleLabel(Tool tool, DataDirection direction, const DataPackSettings& settings) {
    return outputTitle(tool, direction, settings) + QStringLiteral(" output");
}

// The summary depends on the output and not on the error, so a result with both fills ok and error
// together; the detail gives way to an error.
StatusLineValues statusValues(const DataConversion& output) {
    StatusLineValues values;
    if (!output.output.empty() && output.summary) values.ok = qt(*output.summary);
    values.error = output.error;
    if (!output.error && output.detail) values.trailing = qt(*output.detail);
    return values;
}

FileButton fileButton(Tool tool, DataDirection direction, const DataPackSettings& settings) {
    if (tool != Tool::plistJson) return FileButton::none;
    if (direction == DataDirection::forward) return FileButton::openPlist;
    // Only the reverse direction gets this far, so the output format matters there alone.
    return settings.plist.output == PlistOutputFormat::binaryBase64 ? FileButton::saveBinary : FileButton::none;
}

// The suffix has to match the key that states.custom<DataPackModel>() uses, or a lookup by this
// key misses the model.
QString modelKey(Tool tool) { return PackStates::customKey(tool, "DataPackModel"); }

}  // namespace tinkerdesk::DataPackText
