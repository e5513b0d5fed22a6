#pragma once
// Icons by the design's symbol names. One table (Resources/symbols.tsv) maps
// each name to an SVG of the embedded icon set; icons are drawn in the
// caller's colour at the caller's size and stroke weight, so they follow the
// theme like text does.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vantrell::VantrellSymbols {

// Stroke weights, as the design's symbol weights read in line icons.
enum class Weight { regular, medium, semibold, bold };

// Whether the table maps this symbol name.
bool has(const QString& symbolName);

// The resource path of the symbol's SVG, or an empty string for an unmapped name.
QString resourcePath(const QString& symbolName);

// The symbol drawn into a square of `size` device-independent pixels at the
// given device pixel ratio. An unmapped name gives a transparent pixmap
// (and one warning per name), so a missing row never breaks a layout.
QPixmap pixmap(const QString& symbolName, int size, const QColor& color,
               Weight weight = Weight::regular, qreal devicePixelRatio = 1.0);

// An icon with the normal and disabled modes drawn from the same symbol, at
// the size it is shown at, when it is first shown.
QIcon icon(const QString& symbolName, const QColor& color, Weight weight = Weight::regular);

// Lets go of the symbols drawn so far (a theme change leaves those in its
// old colours unused); each is drawn again when next asked for.
void clearDrawnSymbols();
// How many drawn symbols are kept for the next asking.
int drawnSymbolCount();

// How many pixmaps the process has drawn from the icon set's SVGs (the rest
// came from the cache).
int renderedPixmaps();

}  // namespace vantrell::VantrellSymbols
