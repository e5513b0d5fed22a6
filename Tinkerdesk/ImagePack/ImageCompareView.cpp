/*
 * Shows two pictures in one frame, the original left of a movable divider and the result right of
 * it. Mouse, arrow keys and assistive technologies all end in setSplit(), which clamps the value,
 * repaints and announces the change; the geometry functions turn it into rectangles for
 * paintEvent(). The pictures come in through setters that also drop the scaled copies kept for
 * painting. ImageComparePreviews is a separate helper that makes both thumbnails on a worker pool
 * and hands them out on the GUI thread through loaded, dropping answers that a newer request has
 * overtaken.
 */
#include "Tinkerdesk/ImagePack/ImageCompareView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/ImagePack/ImageCompressText.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace ImageCompareGeometry {

// The share of the width at x: 120 of 480 gives 0.25, and a drag outside the widget stays at 0 or
// 1.
double splitAt(double x, double width) {
    if (!std::isfinite(x)) return 0;
    // Written with the negation so that a NaN width lands here too. Below a width of 1 nothing is
    // divided, and x itself is clamped.
    if (!(width >= 1)) return std::clamp(x, 0.0, 1.0);
    return std::clamp(x / width, 0.0, 1.0);
}

double stepped(double split, int steps) {
    // Rounded to millionths so that ten steps land exactly on 0 and 1.
    const double moved = std::round((split + keyStep * steps) * 1e6) / 1e6;
    // A step beyond an end gives the end again, which setSplit() then ignores as unchanged.
    return std::clamp(moved, 0.0, 1.0);
}

QRectF originalClip(QSizeF size, double split) { return {0, 0, size.width() * split, size.height()}; }

QRectF divider(QSizeF size, double split) {
    return {size.width() * split - dividerWidth / 2, 0, dividerWidth, size.height()};
}

QRectF leadingBadge(QSizeF, QSizeF badge) { return {badgeInset, badgeInset, badge.width(), badge.height()}; }

QRectF trailingBadge(QSizeF size, QSizeF badge) {
    return {size.width() - badgeInset - badge.width(), badgeInset, badge.width(), badge.height()};
}

}  // namespace ImageCompareGeometry

namespace ImageCompareBadge {

namespace {
constexpr qreal horizontalPadding = 6;
constexpr qreal verticalPadding = 2;
constexpr qreal radius = 4;
}  // namespace

QFont font() {
    QFont font = vantrell::VantrellType::spec(vantrell::VantrellType::Style::subheadline).tabular(true).font();
    font.setWeight(QFont::Medium);
    return font;
}

// Measures with the same font() that paint() draws with. The advance is rounded up before padding,
// so a text 51.3 wide gives 52 + 12 = 64.
QSizeF size(const QString& text) {
    const QFontMetricsF metrics(font());
    return {std::ceil(metrics.horizontalAdvance(text)) + 2 * horizontalPadding,
            std::ceil(metrics.height()) + 2 * verticalPadding};
}

// Saves and restores the painter, so the font, pen and antialiasing set here don't leak into the
// caller's drawing. The context widget supplies the text colour, whose lightness also picks the
// window colour behind it.
void paint(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* context) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The regular material: the window colour, mostly opaque, so the badge
    // reads over any picture.
    QColor fill = ChromeStyle::windowBackground(ChromeStyle::textColor(context).lightnessF() > 0.5);
    fill.setAlphaF(0.85);
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, fill);
    painter.setFont(font());
    painter.setPen(ChromeStyle::textColor(context));
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace ImageCompareBadge

ImageCompareBadgeWidget::ImageCompareBadgeWidget(QString text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
    setFixedSize(sizeHint());
}

QSize ImageCompareBadgeWidget::sizeHint() const { return ImageCompareBadge::size(text_).toSize(); }

void ImageCompareBadgeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ImageCompareBadge::paint(painter, rect(), text_, this);
}

namespace {

// The split for assistive technologies: one slider-like element, its
// children ignored, with increase and decrease actions.
class CompareAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CompareAccessible(ImageCompareView* view) : QAccessibleWidget(view, QAccessible::Slider) {}

    ImageCompareView* view() const { return static_cast<ImageCompareView*>(widget()); }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return ImageCompressText::splitAccessibleName;
        if (kind == QAccessible::Value) return view()->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
    // With two base classes the value interface has its own address, so the cast must come before
    // the pointer turns into void*. Without this answer Qt would not find the value methods.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override {
        if (name == increaseAction()) view()->setSplit(ImageCompareGeometry::stepped(view()->split(), 1));
        else if (name == decreaseAction()) view()->setSplit(ImageCompareGeometry::stepped(view()->split(), -1));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Values here are percentages while the view holds fractions, so 35 set by a client becomes
    // 0.35; setSplit() clamps what lies outside 0 to 100.
    QVariant currentValue() const override { return view()->split() * 100; }
    void setCurrentValue(const QVariant& value) override { view()->setSplit(value.toDouble() / 100); }
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return ImageCompareGeometry::keyStep * 100; }
};

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* compareFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<ImageCompareView*>(object)) return new CompareAccessible(view);
    return nullptr;
}

}  // namespace

ImageCompareView::ImageCompareView(QWidget* parent)
    : QWidget(parent), resultTitle_(ImageCompressText::compressed) {
    static const bool installed = [] {
        QAccessible::installFactory(compareFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(ImageCompressText::splitAccessibleName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Every input here moves the divider through this method. NaN and infinities become 0, and an
// equal value returns early, so a slot that sets the same split back causes no loop.
void ImageCompareView::setSplit(double split) {
    split = std::isfinite(split) ? std::clamp(split, 0.0, 1.0) : 0.0;
    if (split == split_) return;
    split_ = split;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, split_ * 100);
        QAccessible::updateAccessibility(&event);
    }
    emit splitChanged(split_);
}

void ImageCompareView::setOriginal(std::optional<QImage> image) {
    original_ = std::move(image);
    // scaled() tells a stale copy only by its rectangle, and a new picture of the same size has
    // the same one, so without this the old picture would stay on screen.
    originalScaled_.reset();
    update();
}

void ImageCompareView::setCompressed(std::optional<QImage> image) {
    compressed_ = std::move(image);
    compressedScaled_.reset();
    update();
}

void ImageCompareView::setResultTitle(const QString& title) {
    resultTitle_ = title;
    update();
}

QString ImageCompareView::accessibleValue() const { return ImageCompressText::splitAccessibleValue(split_); }

QSize ImageCompareView::sizeHint() const { return {480, 320}; }
QSize ImageCompareView::minimumSizeHint() const { return {300, 200}; }

// Needs an image that is present, which paintSide() checks. The cached copy is reused while the
// rectangle stays the same, so moving the divider costs no rescaling.
const ImageCompareView::Scaled& ImageCompareView::scaled(const std::optional<QImage>& image,
                                                         std::optional<Scaled>& cache, const QRectF& frame) {
    const QRectF rect = ImagePreviewCanvas::imageRect(frame, image->size());
    const qreal ratio = devicePixelRatioF();
    if (!cache || cache->rect != rect) {
        // Device pixels, at least 1 by 1: a 200 by 100 rectangle at ratio 2 gives 400 by 200, and
        // the ratio set below makes it draw at 200 by 100 again.
        const QSize pixels = (rect.size() * ratio).toSize().expandedTo(QSize(1, 1));
        QImage shown = image->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
        cache = Scaled{rect, std::move(shown)};
    }
    return *cache;
}

// An absent and a null picture both give the placeholder, centred in the whole frame and not in
// the visible part.
void ImageCompareView::paintSide(QPainter& painter, const std::optional<QImage>& image, std::optional<Scaled>& cache,
                                 const QRectF& frame, const QString& placeholder) {
    if (image && !image->isNull()) {
        const Scaled& shown = scaled(image, cache, frame);
        painter.drawImage(shown.rect.topLeft(), shown.image);
        return;
    }
    QColor color = ChromeStyle::textColor(this);
    color.setAlphaF(0.55);
    painter.setPen(color);
    painter.setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::callout));
    painter.drawText(frame, Qt::AlignCenter, placeholder);
}

void ImageCompareView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF area = size();
    QColor tile = ChromeStyle::textColor(this);
    tile.setAlphaF(CheckerboardBackground::opacity);
    Checkerboard::paint(painter, area, CheckerboardBackground::square, tile);

    // Both pictures are fitted into the same frame as the preview canvas
    // fits them, so the divide runs through the same spot of either.
    const QRectF frame = rect();
    // The result is painted over the full frame first; the original then goes on top, limited to
    // the part left of the split.
    paintSide(painter, compressed_, compressedScaled_, frame, ImageCompressText::working);
    // restore() ends the clip again; otherwise the divider and the right badge would be cut off
    // too.
    painter.save();
    painter.setClipRect(ImageCompareGeometry::originalClip(area, split_));
    if (!original_) {
        // The result's placeholder must not show through the original's half.
        painter.fillRect(ImageCompareGeometry::originalClip(area, split_),
                         ChromeStyle::textBackground(this));
        Checkerboard::paint(painter, area, CheckerboardBackground::square, tile);
    }
    paintSide(painter, original_, originalScaled_, frame, ImageCompressText::noPreview);
    painter.restore();

    const QRectF bar = ImageCompareGeometry::divider(area, split_);
    painter.fillRect(bar, Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 64), ImageCompareGeometry::dividerBorder));
    // A stroke runs centred on its path, so the rectangle is inset by half the border to keep the
    // line within the bar.
    const qreal half = ImageCompareGeometry::dividerBorder / 2;
    painter.drawRect(bar.adjusted(half, half, -half, -half));

    // Drawn last and placed by the area alone, so the badges stay in their corners whatever the
    // split.
    const QSizeF left = ImageCompareBadge::size(ImageCompressText::original);
    const QSizeF right = ImageCompareBadge::size(resultTitle_);
    ImageCompareBadge::paint(painter, ImageCompareGeometry::leadingBadge(area, left), ImageCompressText::original,
                             this);
    ImageCompareBadge::paint(painter, ImageCompareGeometry::trailingBadge(area, right), resultTitle_, this);
}

void ImageCompareView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    setSplit(ImageCompareGeometry::splitAt(event->position().x(), width()));
    event->accept();
}

void ImageCompareView::mouseMoveEvent(QMouseEvent* event) {
    // buttons() tells what is held during the move; button() is always empty for move events.
    if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    setSplit(ImageCompareGeometry::splitAt(event->position().x(), width()));
    event->accept();
}

void ImageCompareView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down: setSplit(ImageCompareGeometry::stepped(split_, -1)); break;
        case Qt::Key_Right:
        case Qt::Key_Up: setSplit(ImageCompareGeometry::stepped(split_, 1)); break;
        // Returns before accept(), so unused keys stay ignored and reach the parent.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

ImageComparePreviews::ImageComparePreviews(QObject* parent) : ImageComparePreviews(LiveComputePool::shared(), parent) {}

ImageComparePreviews::ImageComparePreviews(LiveComputePool& pool, QObject* parent) : QObject(parent), pool_(pool) {}

// The id together with the output size, so the same item is loaded again once its output size
// changes. No item gives the default key.
ImageComparePreviews::Key ImageComparePreviews::keyFor(const ImageBatchItem* item) {
    if (!item) return {};
    return {item->id, item->outputBytes()};
}

// Does nothing when the key repeats the last one. While lastKey_ is unset, even a request without
// an item goes through and reports two absent pictures.
void ImageComparePreviews::request(const ImageBatchItem* item) {
    const Key key = keyFor(item);
    if (lastKey_ && *lastKey_ == key) return;
    lastKey_ = key;
    // Raised before the early return below, so a worker still busy with an earlier item can't fill
    // the previews after the item has gone.
    const quint64 generation = ++generation_;
    if (!item) {
        emit loaded(std::nullopt, std::nullopt);
        return;
    }
    // Input and first output are taken here, so the worker never touches the item itself.
    const ImageBatchInput input = item->input();
    std::optional<Bytes> output;
    if (!item->outputs.empty()) output = item->outputs.front().data;
    QPointer<ImageComparePreviews> self(this);
    // The answer goes through the application, and the guard is read on the
    // GUI thread: the previews may be deleted while the worker runs, and an
    // event posted to them after that would reach a deleted object.
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    pool_.pool().start([self, app, generation, input, output = std::move(output)] {
        std::optional<QImage> original;
        if (auto source = input.imageSource())
            original = ImagePackCodec::makeThumbnail(*source, previewPixels);
        // Stays empty when there is no output or it can't be opened; given to setCompressed(),
        // that shows the working placeholder.
        std::optional<QImage> result;
        if (output) {
            if (auto source = ImagePackCodec::openImageSource(ByteView(*output), "The pasted image"))
                result = ImagePackCodec::makeThumbnail(*source, previewPixels);
        }
        if (!app) return;
        QMetaObject::invokeMethod(
            app.data(),
            [self, generation, original = std::move(original), result = std::move(result)]() mutable {
                // With requests 1 and 2 under way, generation_ is 2 and the answer carrying 1 is
                // dropped, whichever finishes first. This runs on the GUI thread, where request()
                // must be called too, since generation_ has no lock.
                if (!self || generation != self->generation_) return;
                emit self->loaded(std::move(original), std::move(result));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace tinkerdesk

#include "moc_ImageCompareView.cpp"
