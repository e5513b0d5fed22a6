/*
 * Supplies the box shadow screen's wording, mostly fixed strings, with layer labels that turn a
 * zero-based index into a number counted from 1.
 */
#include "Tinkerdesk/WebPack/WebShadowText.h"

namespace tinkerdesk::WebShadowText {

QString summary(std::size_t layerCount) {
    if (layerCount == 0) return QStringLiteral("No shadow");
    return QString::number(qulonglong(layerCount)) + (layerCount == 1 ? QStringLiteral(" layer") : QStringLiteral(" layers"));
}

QString hint() { return QStringLiteral("first layer paints on top"); }

QString layerValue(const BoxShadowLayer& layer) { return QString::fromStdString(BoxShadowBuilder::layerValue(layer)); }

// Builds on layerValue(), so the spoken name cannot drift from the text drawn in the row.
QString layerAccessibleName(int index, const BoxShadowLayer& layer) {
    return QStringLiteral("Layer %1: ").arg(index + 1) + layerValue(layer);
}

QString editorTitle(int index) { return QStringLiteral("Layer %1").arg(index + 1); }

QString emptyCaption() { return QStringLiteral("No layers — Add Layer or pick a preset."); }

// The 8 is plain text, not derived from the WebShadowEdits check that enables the button, so the
// two must be kept in step.
QString addLayerToolTip() { return QStringLiteral("Add a shadow layer (up to 8)"); }

QString presetsToolTip() { return QStringLiteral("Load a shadow from the elevation scale"); }

QString insetToolTip() { return QStringLiteral("Draw the shadow inside the box"); }

QString previewAccessibleName() { return QStringLiteral("Shadow preview on light and dark backgrounds"); }

}  // namespace tinkerdesk::WebShadowText
