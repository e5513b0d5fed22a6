#pragma once
// What the SoftGlass modifiers do to a widget as a whole: scale it about an
// anchor, fade it, and paint behind and over it (shadows, hover highlights,
// edge lines) beyond its own rectangle. Qt clips a widget's own painting to
// its rectangle and cannot scale a widget, so one graphics effect per widget
// carries all of it; each modifier owns one channel of that effect and the
// channels compose, the way stacked view modifiers do.

#include <QGraphicsEffect>
#include <QMarginsF>
#include <QTransform>

#include <array>
#include <functional>

class QWidget;

namespace vantrell {

// A point in a view's bounds, in fractions of its width and height.
struct SoftUnitPoint {
    qreal x = 0.5;
    qreal y = 0.5;

    static constexpr SoftUnitPoint center() { return {0.5, 0.5}; }
    static constexpr SoftUnitPoint top() { return {0.5, 0}; }
    static constexpr SoftUnitPoint bottom() { return {0.5, 1}; }
    static constexpr SoftUnitPoint leading() { return {0, 0.5}; }
    static constexpr SoftUnitPoint trailing() { return {1, 0.5}; }
    static constexpr SoftUnitPoint topLeading() { return {0, 0}; }

    friend constexpr bool operator==(const SoftUnitPoint&, const SoftUnitPoint&) = default;
};

class SoftLayerEffect final : public QGraphicsEffect {
    Q_OBJECT

public:
    // Innermost first: a surface's own decorations, then the press of a
    // button, the hover effect, the appear effect and an insert/remove
    // transition around everything.
    enum class Channel { surface, press, hover, appear, transition };
    static constexpr int channelCount = 5;

    // Paints in the widget's coordinates; the rectangle is the widget's.
    using Painter = std::function<void(QPainter&, const QRectF&)>;

    // The widget's layer, installed on first use. A widget's layer replaces
    // any other graphics effect it had.
    static SoftLayerEffect* of(QWidget* widget);
    // The widget's layer if it has one.
    static SoftLayerEffect* find(const QWidget* widget);

    explicit SoftLayerEffect(QObject* parent = nullptr);

    void setScale(Channel channel, qreal scale, SoftUnitPoint anchor = SoftUnitPoint::center());
    void setOpacity(Channel channel, qreal opacity);
    // Decorations under the widget (drawn outer channel first) and over it
    // (inner channel first); `bleed` is how far they reach beyond the widget.
    void setUnderlay(Channel channel, Painter painter, QMarginsF bleed = {});
    void setOverlay(Channel channel, Painter painter, QMarginsF bleed = {});
    void clearUnderlay(Channel channel) { setUnderlay(channel, nullptr); }
    void clearOverlay(Channel channel) { setOverlay(channel, nullptr); }

    qreal scale(Channel channel) const { return at(channel).scale; }
    qreal opacity(Channel channel) const { return at(channel).opacity; }
    // The product of every channel's scale and opacity.
    qreal totalScale() const;
    qreal totalOpacity() const;
    // The composed transform for a widget rectangle: each channel scales
    // about its anchor, inner channels first.
    QTransform transform(const QRectF& rect) const;

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    struct State {
        qreal scale = 1;
        SoftUnitPoint anchor;
        qreal opacity = 1;
        Painter underlay;
        QMarginsF underlayBleed;
        Painter overlay;
        QMarginsF overlayBleed;
    };
    State& at(Channel channel) { return channels_[static_cast<int>(channel)]; }
    const State& at(Channel channel) const { return channels_[static_cast<int>(channel)]; }
    void changed();

    std::array<State, channelCount> channels_;
};

}  // namespace vantrell
