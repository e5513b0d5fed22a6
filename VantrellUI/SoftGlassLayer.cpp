/*
 * Combines what several effects want from one widget, since Qt allows a widget a single graphics
 * effect. Each channel stores its own scale, opacity and painters; a setter that alters one ends
 * in changed(), which switches the effect on or off and refreshes its bounds, and Qt then calls
 * draw(). Scales and opacities multiply, and channels_ runs from inner to outer, which fixes both
 * the transform and the painting order.
 */
#include "VantrellUI/SoftGlassLayer.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace vantrell {

SoftLayerEffect* SoftLayerEffect::of(QWidget* widget) {
    if (!widget) return nullptr;
    if (auto* existing = find(widget)) return existing;
    auto* layer = new SoftLayerEffect;
    // The widget takes ownership and deletes any graphics effect of another kind it had; find()
    // reports such an effect as null.
    widget->setGraphicsEffect(layer);
    return layer;
}

SoftLayerEffect* SoftLayerEffect::find(const QWidget* widget) {
    return widget ? qobject_cast<SoftLayerEffect*>(widget->graphicsEffect()) : nullptr;
}

SoftLayerEffect::SoftLayerEffect(QObject* parent) : QGraphicsEffect(parent) { setEnabled(false); }

void SoftLayerEffect::changed() {
    // An idle layer steps aside, so the widget paints as if it had none:
    // an effect that only passes its source through draws nothing when it
    // sits inside another effect's picture.
    bool active = false;
    for (const State& s : channels_) active = active || s.underlay || s.overlay || s.scale != 1 || s.opacity != 1;
    if (active != isEnabled()) setEnabled(active);
    updateBoundingRect();
    update();
}

void SoftLayerEffect::setScale(Channel channel, qreal scale, SoftUnitPoint anchor) {
    State& s = at(channel);
    if (s.scale == scale && s.anchor == anchor) return;
    s.scale = scale;
    s.anchor = anchor;
    changed();
}

void SoftLayerEffect::setOpacity(Channel channel, qreal opacity) {
    State& s = at(channel);
    if (s.opacity == opacity) return;
    s.opacity = opacity;
    changed();
}

void SoftLayerEffect::setUnderlay(Channel channel, Painter painter, QMarginsF bleed) {
    State& s = at(channel);
    s.underlay = std::move(painter);
    // Clearing the painter drops its bleed too, so the bounds shrink back.
    s.underlayBleed = s.underlay ? bleed : QMarginsF();
    changed();
}

void SoftLayerEffect::setOverlay(Channel channel, Painter painter, QMarginsF bleed) {
    State& s = at(channel);
    s.overlay = std::move(painter);
    s.overlayBleed = s.overlay ? bleed : QMarginsF();
    changed();
}

qreal SoftLayerEffect::totalScale() const {
    qreal product = 1;
    for (const State& s : channels_) product *= s.scale;
    return product;
}

qreal SoftLayerEffect::totalOpacity() const {
    qreal product = 1;
    // 0.5 in two channels shows 0.25, and one channel at 0 hides the widget whatever the others
    // hold.
    for (const State& s : channels_) product *= s.opacity;
    return product;
}

QTransform SoftLayerEffect::transform(const QRectF& rect) const {
    QTransform composed;
    for (const State& s : channels_) {
        if (s.scale == 1) continue;
        const QPointF anchor(rect.left() + s.anchor.x * rect.width(), rect.top() + s.anchor.y * rect.height());
        QTransform step;
        // The two translations keep the anchor in place: with x from 0 to 100, anchor 0.5 and
        // scale 0.96, the edges land on 2 and 98.
        step.translate(anchor.x(), anchor.y());
        step.scale(s.scale, s.scale);
        step.translate(-anchor.x(), -anchor.y());
        // Row vectors: the left factor applies first, so inner channels lead.
        composed = composed * step;
    }
    return composed;
}

QRectF SoftLayerEffect::boundingRectFor(const QRectF& rect) const {
    QMarginsF bleed;
    for (const State& s : channels_) {
        for (const QMarginsF& m : {s.underlayBleed, s.overlayBleed}) {
            bleed.setLeft(std::max(bleed.left(), m.left()));
            bleed.setTop(std::max(bleed.top(), m.top()));
            bleed.setRight(std::max(bleed.right(), m.right()));
            bleed.setBottom(std::max(bleed.bottom(), m.bottom()));
        }
    }
    const QRectF decorated = rect.marginsAdded(bleed);
    return decorated.united(transform(rect).mapRect(decorated)).toAlignedRect();
}

void SoftLayerEffect::draw(QPainter* painter) {
    bool decorated = false;
    for (const State& s : channels_) decorated = decorated || s.underlay || s.overlay;
    const qreal opacity = totalOpacity();
    if (opacity <= 0) return;
    const QRectF rect = sourceBoundingRect(Qt::LogicalCoordinates);
    const QTransform t = transform(rect);
    if (!decorated && opacity == 1 && t.isIdentity()) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    auto paintAll = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform, !t.isIdentity());
        p.setTransform(t, true);
        // Underlays run from outer to inner and overlays from inner to outer, so an inner
        // channel's decoration stays nearest the content. Save and restore keep a painter's
        // changes to itself, such as the opacity the hover highlight sets.
        for (auto it = channels_.rbegin(); it != channels_.rend(); ++it) {
            if (!it->underlay) continue;
            p.save();
            it->underlay(p, rect);
            p.restore();
        }
        if (!pixmap.isNull()) p.drawPixmap(offset, pixmap);
        for (const State& s : channels_) {
            if (!s.overlay) continue;
            p.save();
            s.overlay(p, rect);
            p.restore();
        }
    };
    painter->save();
    if (opacity >= 1) {
        paintAll(*painter);
    } else {
        // Faded as one picture, so a shadow does not show through the
        // faded content above it.
        const QRectF bounds = boundingRectFor(rect);
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Sized in device pixels: 100 by 40 at ratio 2 is 200 by 80. The translation below moves
        // the corner of the bounds, negative with a bleed, to the picture's origin.
        QImage picture((bounds.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        {
            // Scoped so that this painter has finished with the picture before it is drawn.
            QPainter p(&picture);
            p.translate(-bounds.topLeft());
            paintAll(p);
        }
        painter->setOpacity(painter->opacity() * opacity);
        painter->drawImage(bounds.topLeft(), picture);
    }
    painter->restore();
}

}  // namespace vantrell

#include "moc_SoftGlassLayer.cpp"
