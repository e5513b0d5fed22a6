/*
 * Draws a sample card with its box shadow layers and hosts it in a widget. A repaint hands the
 * stored shadow to the painting routine, which asks a shared cache for one image per layer; on a
 * miss the layer is cleaned, drawn as an alpha mask, blurred and tinted. Images are kept in card
 * coordinates, so one entry serves a card at any position. Out-of-range numbers are cleaned before
 * a shape is built, since layer values may come from typed text.
 */
#include "Tinkerdesk/WebPack/WebShadowCard.h"

#include <QPainterPath>
#include <QPaintEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace tinkerdesk {

namespace WebShadowPaint {

namespace {

constexpr qreal W = cardWidth;
constexpr qreal H = cardHeight;
// Text may bring any number; beyond this the shape covers or leaves every
// visible pixel alike, and painter coordinates stay far from overflow.
constexpr double drawLimit = 4096;
// The longest side of a layer's image in pixels; a larger shadow is drawn at
// a lower resolution and scaled up, which a blur this wide hides.
constexpr double maxImageSide = 1024;
// The Gaussian's deviation in image pixels at most; see layerImage.
constexpr double blurPixels = 4;

// NaN becomes 0, plus infinity becomes 4096 and minus infinity becomes the lower bound; finite
// values are clamped. With a lower bound of 0, a blur of -3 gives 0.
double sane(double v, double lower) {
    if (!std::isfinite(v)) return v > 0 ? drawLimit : (std::isnan(v) ? 0 : lower);
    return std::clamp(v, lower, drawLimit);
}

BoxShadowLayer drawable(const BoxShadowLayer& layer) {
    BoxShadowLayer l = layer;
    l.x = sane(l.x, -drawLimit);
    l.y = sane(l.y, -drawLimit);
    l.spread = sane(l.spread, -drawLimit);
    l.blur = sane(l.blur, 0);
    // Channels must stay within 0 to 1, because the tinting in layerImage turns them straight into
    // bytes.
    const auto unit = [](double c) { return std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0; };
    l.color = RGBAColor(unit(l.color.red), unit(l.color.green), unit(l.color.blue), unit(l.color.alpha));
    return l;
}

// Box widths whose three passes approximate a Gaussian of sigma.
std::array<int, 3> boxRadii(double sigma) {
    const int n = 3;
    // Worked for sigma 4: the ideal width is sqrt(65), about 8.06, floored to 8 and lowered to the
    // odd 7, so wu is 9. mIdeal is 1.5 and m rounds to 2, giving widths 7, 7, 9 and radii 3, 3, 4.
    // Widths must be odd so that each box has a centre sample and the mask does not drift
    // sideways.
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    wl = std::max(wl, 1);
    const int wu = wl + 2;
    const double mIdeal = (12 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4);
    const int m = int(std::lround(mIdeal));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i) radii[std::size_t(i)] = ((i < m ? wl : wu) - 1) / 2;
    return radii;
}

// One running-sum pass along lines of `length` samples `step` apart, the
// edge samples repeated beyond the ends.
void boxPass(const float* in, float* out, int length, int step, int r) {
    // A radius of 0 still has to copy, because the caller reads the result from the other buffer.
    if (r <= 0 || length <= 0) {
        for (int i = 0; i < length; ++i) out[i * step] = in[i * step];
        return;
    }
    const float first = in[0];
    const float last = in[(length - 1) * step];
    const auto at = [&](int i) { return i < 0 ? first : (i >= length ? last : in[i * step]); };
    const float scale = 1.0f / float(2 * r + 1);
    float sum = 0;
    // The sum starts as the window around sample 0 and then slides: each step adds the sample
    // entering on the right and drops the one leaving on the left, so the cost does not grow with
    // r. The input must not be the output, since samples already passed are read again when they
    // leave.
    for (int i = -r; i <= r; ++i) sum += at(i);
    int i = 0;
    // The edges repeat their samples; the middle reads both ends directly.
    for (; i < length && (i - r < 0 || i + r + 1 >= length); ++i) {
        out[i * step] = sum * scale;
        sum += at(i + r + 1) - at(i - r);
    }
    for (; i + r + 1 < length; ++i) {
        out[i * step] = sum * scale;
        sum += in[(i + r + 1) * step] - in[(i - r) * step];
    }
    for (; i < length; ++i) {
        out[i * step] = sum * scale;
        sum += at(i + r + 1) - at(i - r);
    }
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    // The radius is held to half the shorter side: 100 on a 120 by 84 card becomes 42.
    const qreal r = std::max<qreal>(0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    if (r > 0) path.addRoundedRect(rect, r, r);
    else path.addRect(rect);
    return path;
}

// Ordered value by value for std::map, so NaN must never get in: it would break the strict
// ordering the map relies on.
struct Key {
    std::array<double, 11> values;
    friend bool operator<(const Key& a, const Key& b) { return a.values < b.values; }
};

}  // namespace

QColor cardColor(bool dark) { return dark ? QColor::fromRgbF(0.2f, 0.2f, 0.2f) : QColor(Qt::white); }

// Each round blurs rows from a into b, then columns from b back into a, so the result is in a
// after every round. Columns use the same pass with a step of one row width. Floats carry the
// values between passes, and rounding to bytes happens once at the end.
void blurAlpha(std::vector<std::uint8_t>& alpha, int width, int height, double sigma) {
    if (width <= 0 || height <= 0 || !(sigma > 0)) return;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<float> a(count), b(count);
    for (std::size_t i = 0; i < count; ++i) a[i] = alpha[i];
    for (const int r : boxRadii(sigma)) {
        for (int y = 0; y < height; ++y)
            boxPass(a.data() + std::size_t(y) * std::size_t(width), b.data() + std::size_t(y) * std::size_t(width),
                    width, 1, r);
        for (int x = 0; x < width; ++x) boxPass(b.data() + x, a.data() + x, height, width, r);
    }
    for (std::size_t i = 0; i < count; ++i) alpha[i] = std::uint8_t(std::clamp(a[i] + 0.5f, 0.0f, 255.0f));
}

LayerImage layerImage(const BoxShadowLayer& original, qreal radius, qreal devicePixelRatio) {
    const BoxShadowLayer l = drawable(original);
    const double R = std::max(0.0, sane(radius, 0));
    const double sigma = l.blur / 2;
    // Room for the blur to fade out around the shape: a blur of 12 has sigma 6 and gets 21 + 2 =
    // 23 points. An unblurred shape keeps 1 point for its antialiased edge.
    const double margin = std::ceil(3.5 * sigma) + (sigma > 0 ? 2 : 1);
    QPainterPath shape;
    QRectF region;
    if (!l.inset) {
        // Spread grows the card on both sides: 10 gives 140 by 104, while -42 brings the height to
        // 0 and the layer draws nothing.
        const double w = std::max(0.0, W + 2 * l.spread);
        const double h = std::max(0.0, H + 2 * l.spread);
        if (w <= 0 || h <= 0 || l.color.alpha <= 0) return {};
        const QRectF rect((W - w) / 2 + l.x, (H - h) / 2 + l.y, w, h);
        shape = roundedRect(rect, std::max(0.0, R + l.spread));
        region = rect.adjusted(-margin, -margin, margin, margin);
    } else {
        if (l.color.alpha <= 0) return {};
        // The frame has to reach past the hole however offset and spread move it, otherwise the
        // odd-even fill would paint the part of the hole sticking out.
        const double pad = std::abs(l.x) + std::abs(l.y) + l.blur + std::abs(l.spread) + 8;
        shape.setFillRule(Qt::OddEvenFill);
        shape.addRect(QRectF(-pad, -pad, W + 2 * pad, H + 2 * pad));
        // Spread shrinks the hole: 10 leaves 100 by 64 with a corner radius of 12 - 10 = 2. From
        // 42 on no hole is left and the shadow covers the whole card.
        const QRectF hole(l.x + l.spread, l.y + l.spread, std::max(0.0, W - 2 * l.spread),
                          std::max(0.0, H - 2 * l.spread));
        if (hole.width() > 0 && hole.height() > 0) shape.addPath(roundedRect(hole, std::max(0.0, R - l.spread)));
        // Only the band over the card shows once clipped.
        region = QRectF(0, 0, W, H).adjusted(-margin, -margin, margin, margin);
    }
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // A wide blur leaves no detail finer than a fraction of its deviation, so
    // the mask is drawn and blurred at the resolution that keeps the
    // deviation at blurPixels and scaled up when drawn: the cost stays that
    // of a small image whatever the blur.
    double scale = dpr;
    // With sigma 6 on a display of ratio 2 the deviation would be 12 pixels, so the scale drops
    // from 2 to 4 / 6 and the blur runs at 4 pixels.
    if (sigma * scale > blurPixels) scale = blurPixels / sigma;
    scale = std::min(scale, maxImageSide / std::max(region.width(), region.height()));
    const int pw = std::max(1, int(std::ceil(region.width() * scale)));
    const int ph = std::max(1, int(std::ceil(region.height() * scale)));

    QImage mask(pw, ph, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The painter must be gone before the mask's pixels are read, hence the inner scope.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-region.topLeft());
        p.fillPath(shape, Qt::black);
    }
    std::vector<std::uint8_t> alpha(std::size_t(pw) * std::size_t(ph));
    // QImage pads its rows to 4 bytes, while blurAlpha expects them packed, so rows are copied one
    // by one.
    for (int y = 0; y < ph; ++y) std::copy_n(mask.constScanLine(y), pw, alpha.data() + std::size_t(y) * std::size_t(pw));
    blurAlpha(alpha, pw, ph, sigma * scale);

    QImage image(pw, ph, QImage::Format_ARGB32_Premultiplied);
    // One premultiplied colour per mask level.
    std::array<QRgb, 256> shade{};
    const double opacity = l.color.alpha;
    for (int m = 0; m < 256; ++m) {
        const double a = m / 255.0 * opacity;
        // Colours are multiplied by the same alpha as the pixel, as the premultiplied format
        // requires: pure red at opacity 0.5 under a full mask gives red 128 and alpha 128.
        shade[std::size_t(m)] = qRgba(int(std::lround(l.color.red * 255 * a)), int(std::lround(l.color.green * 255 * a)),
                                      int(std::lround(l.color.blue * 255 * a)), int(std::lround(a * 255)));
    }
    for (int y = 0; y < ph; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* src = alpha.data() + std::size_t(y) * std::size_t(pw);
        for (int x = 0; x < pw; ++x) line[x] = shade[src[x]];
    }
    return {std::move(image), region};
}

// The reference points into the map and lasts until a later call clears it, so use it before
// asking for another layer, as paint does.
const LayerImage& cachedLayerImage(const BoxShadowLayer& layer, qreal radius, qreal devicePixelRatio) {
    // GUI thread only, like every painter of widgets.
    static std::map<Key, LayerImage> cache;
    // The key is built from the cleaned layer, so layers that draw alike share one image.
    const BoxShadowLayer l = drawable(layer);
    const Key key{{l.x, l.y, l.blur, l.spread, l.color.red, l.color.green, l.color.blue, l.color.alpha,
                   l.inset ? 1.0 : 0.0, std::isfinite(radius) ? radius : 0.0,
                   std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0}};
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    // Enough for fifty layers at two scales; beyond that, start again.
    if (cache.size() >= 256) cache.clear();
    return cache.emplace(key, layerImage(layer, radius, devicePixelRatio)).first->second;
}

void paint(QPainter& painter, const BoxShadow& shadow, qreal radius, bool dark, QPointF cardOrigin) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const qreal R = std::max<qreal>(0, sane(radius, 0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto& layers = shadow.layers;
    // The first layer lies on top, as in CSS, so drawing runs from last to first. Testing before
    // the decrement keeps the unsigned index from wrapping on an empty list.
    for (std::size_t k = layers.size(); k-- > 0;) {
        if (layers[k].inset) continue;
        const LayerImage& drawn = cachedLayerImage(layers[k], R, dpr);
        if (!drawn.image.isNull()) painter.drawImage(drawn.target.translated(cardOrigin), drawn.image);
    }
    const QPainterPath card = roundedRect(QRectF(cardOrigin, QSizeF(W, H)), R);
    // The face goes over the outer shadows and under the inset ones, so it has to be painted
    // between the two loops.
    painter.fillPath(card, cardColor(dark));
    // Inset images extend past the card by their blur margin; the clip cuts them to its rounded
    // outline, and restore lifts it again.
    painter.setClipPath(card);
    for (std::size_t k = layers.size(); k-- > 0;) {
        if (!layers[k].inset) continue;
        const LayerImage& drawn = cachedLayerImage(layers[k], R, dpr);
        if (!drawn.image.isNull()) painter.drawImage(drawn.target.translated(cardOrigin), drawn.image);
    }
    painter.restore();
}

}  // namespace WebShadowPaint

WebShadowCard::WebShadowCard(bool dark, QWidget* parent) : QWidget(parent), dark_(dark) {
    // Mouse events pass through to whatever lies beneath the card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WebShadowCard::setShadow(const BoxShadow& shadow, qreal radius) {
    if (shadow == shadow_ && radius == radius_) return;
    shadow_ = shadow;
    radius_ = radius;
    update();
}

QRectF WebShadowCard::cardRect() const {
    // Centred: a 200 by 160 widget puts the card at (40, 38). In a smaller widget the origin turns
    // negative and the card is cropped evenly.
    return QRectF((width() - WebShadowPaint::cardWidth) / 2, (height() - WebShadowPaint::cardHeight) / 2,
                  WebShadowPaint::cardWidth, WebShadowPaint::cardHeight);
}

QSize WebShadowCard::sizeHint() const { return QSize(200, 160); }

QSize WebShadowCard::minimumSizeHint() const { return QSize(136, 100); }

void WebShadowCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WebShadowPaint::paint(painter, shadow_, radius_, dark_, cardRect().topLeft());
}

}  // namespace tinkerdesk

#include "moc_WebShadowCard.cpp"
