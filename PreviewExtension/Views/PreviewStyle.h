#pragma once
// The previewer's shared style values. Fonts are made once per process;
// colours are resolved in a widget's appearance on every call, so a change
// of appearance shows at the next paint.

#include <QColor>
#include <QFont>

class QWidget;

namespace tinkerdesk::PreviewStyle {

// The product accent's deep shade, the same in light and dark.
QColor previewAccent();
// One-point separators: the text colour at 12 %.
QColor hairlineColor(const QWidget* context);
// The text background behind the whole preview.
QColor pageBackground(const QWidget* context);
// The secondary text style.
QColor secondaryText(const QWidget* context);
// 10.5 points medium, 11 points and 12 points, all monospaced.
const QFont& chipFont();
const QFont& smallMonoFont();
const QFont& bodyMonoFont();

}  // namespace tinkerdesk::PreviewStyle
