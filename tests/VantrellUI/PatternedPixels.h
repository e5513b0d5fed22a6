#pragma once
// Backgrounds for tests that compare a shape drawn from kept pieces with the
// same shape drawn whole: with every pixel a different colour, any
// difference in coverage or in how the shape is blended shows.

#include <QImage>
#include <QSize>

namespace vantrell::pixeltest {

inline QImage patterned(QSize size, QImage::Format format, int ratio) {
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * y + 91) % 256));
    return image;
}

inline int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

}  // namespace vantrell::pixeltest
