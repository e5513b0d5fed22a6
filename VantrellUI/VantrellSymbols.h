#pragma once
// Icons by the design's symbol names. One table (Resources/symbols.tsv) maps
// each name to an SVG of the embedded icon set; icons are drawn in the
// caller's colour at the caller's size and stroke weight, so they follow the
// theme like text does.

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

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

// A symbol as a view draws it: what pixmap() is asked for.
struct Request {
    QString name;
    int size = 0;
    QColor color;
    Weight weight = Weight::regular;
    qreal devicePixelRatio = 1.0;

    friend bool operator==(const Request&, const Request&) = default;
};

// pixmap() for the request.
QPixmap pixmap(const Request& request);

// Draws the requested symbols that are not kept yet off the GUI thread, on a
// pool thread that runs only when a CPU is idle, and keeps them as pixmap()
// would have, so that their first asking costs the GUI thread no SVG parse:
// they are handed to it in small queued batches.
// The preparation ends, keeping nothing more, when `owner` is destroyed,
// when the kept symbols are let go (a theme change), or when `stillWanted`,
// asked on the GUI thread before each batch is kept, says no (the colours
// or the pixel ratio the requests were made for have changed). Symbols past
// the cache's bound are left to be drawn when asked for. GUI thread only.
void prepare(QObject* owner, QList<Request> requests, std::function<bool()> stillWanted = {});
// How many symbols preparations have kept since the process started.
int preparedSymbols();
// How many preparations are under way (begun, and neither finished nor ended).
int preparationsUnderWay();
// Symbols a preparation is drawing at this moment, off the GUI thread.
int preparedDrawingsUnderWay();

// How many pixmaps the process has drawn from the icon set's SVGs (the rest
// came from the cache).
int renderedPixmaps();

}  // namespace vantrell::VantrellSymbols
