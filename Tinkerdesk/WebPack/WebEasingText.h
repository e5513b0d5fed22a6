#pragma once
// The words of the easing builder: its presets menu, keyword chip, status
// line, curve handles and animation preview. Pure functions, tested in
// tables.

#include <QString>

#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk::WebEasingText {

QString presetsTitle();
QString presetsHelp();
// "Same as the CSS keyword “ease”".
QString keywordHelp(const QString& keyword);
// The success text of the status line: whether the curve leaves 0…1.
QString summary(const CubicBezierCurve& curve);
QString statusHint();

// "Control point 1" or "Control point 2".
QString handleLabel(int handle);
// "x 0.25, y 0.1".
QString handleValue(double x, double y);
// "Control point 1: 0.25, 0.1".
QString handleHelp(int handle, double x, double y);

QString previewTitle();
QString playTitle(bool running);
QString playHelp();
QString curveRowTitle();
QString linearRowTitle();

}  // namespace tinkerdesk::WebEasingText
