#pragma once
// What the home grid's tests compare pictures by: a card copied from a kept
// picture may differ from one drawn in place only by the rounding of its
// antialiased edges.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace tinkerdesk::testing {

// The largest difference of a colour channel, or of the opacity, between
// two pictures of one size.
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

}  // namespace tinkerdesk::testing
