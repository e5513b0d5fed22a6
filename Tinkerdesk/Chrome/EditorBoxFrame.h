#pragma once
// The editor box's rounded frame, filled and edged, drawn from small cached
// pieces where the painter's pixel ratio is whole.

#include <QColor>
#include <QRect>

class QPainter;

namespace tinkerdesk {

void paintEditorBoxFrame(QPainter& painter, const QRect& box, const QColor& fill, const QColor& edge);

}  // namespace tinkerdesk
