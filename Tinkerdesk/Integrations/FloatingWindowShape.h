#pragma once
// Floating windows that draw their own rounded card on a clear background
// (the quick panel, the heads-up display). Without a compositing manager an
// X screen shows such a window's clear pixels black, so there the window is
// cut to the card's shape instead.

#include <QRectF>

class QWidget;

namespace tinkerdesk::FloatingWindowShape {

// Whether a compositing manager draws the windows: on X11, one owns the
// screen's "_NET_WM_CM_Sn" selection; elsewhere (Wayland, offscreen) always.
bool screenIsComposited();

// Cuts window to the rounded card (in the window's coordinates) when the
// screen has no compositor, else leaves it whole.
void fitToCard(QWidget* window, const QRectF& card, qreal radius);

}  // namespace tinkerdesk::FloatingWindowShape
