#pragma once
// The preview's shared style values, each made once per process on first
// use. Colours that follow the appearance are resolved from the widget at
// paint, so a theme change recolours without rebuilding.

#include <QColor>
#include <QFont>

class QWidget;

namespace tinkerdesk::PreviewStyle {

// The application's accent (its dark member), the same in light and dark.
const QColor& previewAccent();
// The system font at 10.5, medium weight, monospaced.
const QFont& chipFont();
// The system font at 11, monospaced.
const QFont& smallMonoFont();
// The system font at 12, monospaced.
const QFont& bodyMonoFont();

// The widget's primary text colour at an opacity (0.12 for hairlines).
QColor primary(const QWidget* widget, qreal opacity = 1);
QColor hairlineColor(const QWidget* widget);
// The platform's text background.
QColor pageBackground(const QWidget* widget);

// Text levels below the primary one, as opacities of it.
inline constexpr qreal tertiaryOpacity = 0.45;

}  // namespace tinkerdesk::PreviewStyle
