#pragma once
// The previewer's words, as pure functions.

#include <QString>

#include "TinkerdeskKit/Preview/QuickLookPreview.h"

namespace tinkerdesk::PreviewText {

// The kind's name: "JSON", "JSON Lines", "GeoJSON", "YAML", "Certificate", "JWT".
QString kindLabel(QuickLookFileKind kind);
// What a screen reader says for the chip: its parts joined by ", " instead of " · ".
QString chipAccessibilityLabel(const QString& chip);
// The code view's accessibility label: "JSON contents".
QString codeAccessibilityLabel(QuickLookFileKind kind);
// The error strip's accessibility label.
QString errorStripAccessibilityLabel(const QString& message);
// The sentence for a file no kind fits.
QString unknownKindSentence();
// The line a failed request leaves on standard error: the file name and the sentence.
QString failureLine(const QString& fileName, const QString& sentence);

}  // namespace tinkerdesk::PreviewText
