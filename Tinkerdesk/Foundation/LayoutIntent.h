#pragma once
// What a screen says about a widget that breaks an ordinary layout rule on
// purpose, so that the screen tests' layout check can tell intent from a
// fault: a label that draws its own text elided to the room it has, a
// widget that floats over its siblings (an overlay, a toast, a badge), and a
// widget that paints its own backdrop under its children's text.
// Plain dynamic properties, so a widget needs nothing beyond QWidget.

#include <QColor>
#include <QVariant>
#include <QWidget>

namespace tinkerdesk::LayoutIntent {

inline constexpr char elidesTextProperty[] = "tinkerdeskElidesText";
inline constexpr char floatsProperty[] = "tinkerdeskFloats";
inline constexpr char paintedBackgroundProperty[] = "tinkerdeskPaintedBackground";
inline constexpr char decorativeProperty[] = "tinkerdeskDecorative";

// The widget shortens its text itself when the room is short of it.
inline void markElidesText(QWidget* widget) { widget->setProperty(elidesTextProperty, true); }
inline bool elidesText(const QWidget* widget) { return widget->property(elidesTextProperty).toBool(); }

// The widget is laid over its siblings by design, not in their row.
inline void markFloats(QWidget* widget) { widget->setProperty(floatsProperty, true); }
inline bool floats(const QWidget* widget) { return widget->property(floatsProperty).toBool(); }

// The widget's symbol is decoration (an empty state's picture above the
// text that says it all, a connector between two stages): it carries no
// meaning of its own, so no contrast is asked of it.
inline void markDecorative(QWidget* widget) { widget->setProperty(decorativeProperty, true); }
inline bool isDecorative(const QWidget* widget) { return widget->property(decorativeProperty).toBool(); }

// The widget paints this colour under its children itself (a badge's
// capsule), so their text is read against it and not the window's.
inline void markPaintedBackground(QWidget* widget, const QColor& color) {
    widget->setProperty(paintedBackgroundProperty, color);
}

}  // namespace tinkerdesk::LayoutIntent
