#pragma once
// A status colour (the system red of errors) made readable as text or as a
// text's backdrop: moved toward black or white, keeping its hue, until it
// stands at the contrast asked for (WCAG relative luminance) against the
// colour it meets. The system reds sit near 3:1 against a window, below the
// 4.5:1 that small text needs.

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <algorithm>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Color/RGBAColor.h"

namespace tinkerdesk::ReadableColor {

// WCAG relative luminance, as the colour engine reckons it for its own
// contrast checks.
inline double luminance(const QColor& color) {
    return ColorTool::luminance(RGBAColor{color.redF(), color.greenF(), color.blueF(), 1});
}

inline double contrast(const QColor& a, const QColor& b) {
    return ColorTool::contrastRatio(RGBAColor{a.redF(), a.greenF(), a.blueF(), 1},
                                    RGBAColor{b.redF(), b.greenF(), b.blueF(), 1});
}

// `color` (opaque) against `other`: unchanged when it already stands at
// `ratio`, else mixed toward black on a light `other` or white on a dark
// one, in small steps, to the first mix that does.
inline QColor against(const QColor& color, const QColor& other, double ratio = 4.5) {
    if (contrast(color, other) >= ratio) return color;
    const QColor end = luminance(other) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 50; ++step) {
        const double t = step / 50.0;
        const QColor mixed = QColor::fromRgbF(static_cast<float>(color.redF() * (1 - t) + end.redF() * t),
                                              static_cast<float>(color.greenF() * (1 - t) + end.greenF() * t),
                                              static_cast<float>(color.blueF() * (1 - t) + end.blueF() * t));
        if (contrast(mixed, other) >= ratio) return mixed;
    }
    return end;
}

// The contrast a drawn symbol shows against the ground it is drawn on: its
// strongest pixel, over the ground. A small symbol's thin strokes cover few
// pixels wholly, so this falls below its colour's own contrast.
inline double drawnContrast(const QPixmap& symbol, const QColor& ground) {
    const QImage image = symbol.toImage().convertToFormat(QImage::Format_ARGB32);
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(line[x]) / 255.0;
            if (a == 0) continue;
            const QColor seen = QColor::fromRgbF(static_cast<float>(qRed(line[x]) / 255.0 * a + ground.redF() * (1 - a)),
                                                 static_cast<float>(qGreen(line[x]) / 255.0 * a + ground.greenF() * (1 - a)),
                                                 static_cast<float>(qBlue(line[x]) / 255.0 * a + ground.blueF() * (1 - a)));
            best = std::max(best, contrast(seen, ground));
        }
    }
    return best;
}

// A symbol drawn by draw(colour) in `color` taken on, step by step, until
// the symbol as drawn stands at `ratio` against the ground.
template <typename Draw>
QPixmap drawnAtContrast(Draw draw, const QColor& color, const QColor& ground, double ratio = 3.0) {
    QPixmap pixmap;
    for (double aim = ratio; aim <= 21; aim += 0.5) {
        pixmap = draw(against(color, ground, aim));
        if (drawnContrast(pixmap, ground) >= ratio) break;
    }
    return pixmap;
}

}  // namespace tinkerdesk::ReadableColor
