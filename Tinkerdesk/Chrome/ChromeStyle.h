#pragma once
// The chrome's shared style: one accent, one hairline, the editor's
// backgrounds and text colour, the chrome spring, four monospaced fonts and
// the editors' syntax palette. Everything is drawn from the UI kit's accent,
// theme tokens and type scale; the colours are resolved for a light or dark
// context on every call, so a change of appearance, theme or contrast shows
// at once without anything being rebuilt.

#include <QColor>
#include <QFont>

#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

class QEvent;
class QPainter;
class QRectF;
class QWidget;

namespace tinkerdesk::ChromeStyle {

// The product accent's deep shade, the same in light and dark.
QColor accent();
// Thin rules and borders: the theme's separator over 12 % black or white,
// or the theme's text colour at 38 % when the user asks for more contrast.
QColor hairline(bool dark);
QColor hairline(bool dark, bool increaseContrast);
QColor windowBackground(bool dark);
QColor textBackground(bool dark);
QColor textColor(bool dark);
QColor accentColor(bool dark);

// The same colours in a widget's own context (its theme and scheme).
QColor hairline(const QWidget* widget);
QColor textBackground(const QWidget* widget);
QColor textColor(const QWidget* widget);

// The desktop's status red, green and orange (errors, success marks,
// warnings); the kit's palettes carry no status colours, so the chrome
// keeps them here.
QColor systemRed(bool dark);
QColor systemGreen(bool dark);
QColor systemOrange(bool dark);

inline constexpr vantrell::VantrellSpring spring{0.32, 0.72, 0};

const QFont& codeFont();
const QFont& smallCodeFont();
const QFont& displayMonoFont();
const QFont& largeDisplayMonoFont();
vantrell::VantrellTypeSpec displayMonoSpec();
vantrell::VantrellTypeSpec largeDisplayMonoSpec();

// A theme colour in the widget's context, at the given opacity.
QColor themed(vantrell::VantrellThemeToken token, const QWidget* widget, qreal opacity = 1);
// The changes after which a widget resolves its colours again: its palette,
// the theme, or a new parent with another appearance.
bool isRestyle(const QEvent* event);
// Sets a widget's label and text colours; nothing when they already are.
void setTextColor(QWidget* widget, const QColor& color);

// An editor drawn over its pane's own surface: the theme's text colour on a
// transparent base; nothing when it already is.
void setEditorTextColors(QWidget* editor);

// A capsule of the regular material filling bounds (a quarter point in, so
// its hairline stays inside): the context's raised surface at 94 % under a
// border of the given colour, half a point wide. The chips and badges that
// float over panes are drawn on it; the painter's state is left as it was.
inline constexpr qreal capsuleMaterialOpacity = 0.94;
inline constexpr qreal capsuleBorderWidth = 0.5;
void paintCapsule(QPainter& painter, const QRectF& bounds, const QWidget* context, const QColor& border);

// A popover's panel over the whole widget: the raised surface in a rounded
// rectangle of radius 10 under a one-point hairline.
void paintPopoverPanel(QWidget* popover);

// The colour of a highlighted token; callers colouring many ranges ask once
// per kind, not per range.
QColor syntaxColor(SyntaxKind kind, bool dark);

}  // namespace tinkerdesk::ChromeStyle
