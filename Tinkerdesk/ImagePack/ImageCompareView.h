#pragma once
// The before/after comparison of an image tool: one painted widget showing
// the original left of a divider and the result right of it, both fitted
// into the same frame over the checkerboard, with "Original" and
// "Compressed" badges. Dragging anywhere moves the divider; the arrow keys
// move it by a tenth; assistive technologies read it as one adjustable
// element ("50 percent original"). The previews it shows are decoded off
// the GUI thread by ImageComparePreviews, keyed by the item and its output
// bytes, so dragging the divider never decodes anything.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

class QPainter;

namespace tinkerdesk {

// The comparison's geometry as pure functions of its size and the split.
namespace ImageCompareGeometry {

inline constexpr double keyStep = 0.1;
inline constexpr qreal dividerWidth = 2;
inline constexpr qreal dividerBorder = 0.5;
inline constexpr qreal badgeInset = 8;

// The split a pointer at x sets: x ÷ width within 0…1 (x itself, clamped,
// when the width is below 1).
double splitAt(double x, double width);
// One key press: a tenth up or down, within 0…1.
double stepped(double split, int steps);
// The part of the frame that shows the original: the left w × split.
QRectF originalClip(QSizeF size, double split);
// The divider bar centred on x = w × split, the full height.
QRectF divider(QSizeF size, double split);
// Badges sit at the top corners, inset 8.
QRectF leadingBadge(QSizeF size, QSizeF badge);
QRectF trailingBadge(QSizeF size, QSizeF badge);

}  // namespace ImageCompareGeometry

// The caption over a comparison picture: subheadline, medium, tabular
// digits, inset 6 by 2 on a translucent window-coloured rounded rectangle.
namespace ImageCompareBadge {
QFont font();
QSizeF size(const QString& text);
void paint(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* context);
}  // namespace ImageCompareBadge

// A badge as a widget, laid over a preview canvas; hidden from assistive
// technologies (the canvas carries the label).
class ImageCompareBadgeWidget final : public QWidget {
    Q_OBJECT

public:
    explicit ImageCompareBadgeWidget(QString text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

class ImageCompareView final : public QWidget {
    Q_OBJECT

public:
    explicit ImageCompareView(QWidget* parent = nullptr);

    double split() const { return split_; }
    void setSplit(double split);
    void setOriginal(std::optional<QImage> image);
    void setCompressed(std::optional<QImage> image);
    const std::optional<QImage>& original() const { return original_; }
    const std::optional<QImage>& compressed() const { return compressed_; }
    // The badge over the result ("Compressed", "Converted"...).
    void setResultTitle(const QString& title);

    QString accessibleValue() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void splitChanged(double split);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A picture scaled once to where it is drawn, so a drag repaints
    // without rescaling 1600-pixel previews.
    struct Scaled {
        QRectF rect;
        QImage image;
    };
    const Scaled& scaled(const std::optional<QImage>& image, std::optional<Scaled>& cache, const QRectF& frame);
    void paintSide(QPainter& painter, const std::optional<QImage>& image, std::optional<Scaled>& cache,
                   const QRectF& frame, const QString& placeholder);

    double split_ = 0.5;
    std::optional<QImage> original_;
    std::optional<QImage> compressed_;
    std::optional<Scaled> originalScaled_;
    std::optional<Scaled> compressedScaled_;
    QString resultTitle_;
};

// Decodes the two previews of the selected item on the tool pool: the
// original from its file or bytes and the first output's bytes, each at most
// 1600 px on its longer side. A request whose key equals the last one does
// nothing; results of a superseded request are dropped.
class ImageComparePreviews final : public QObject {
    Q_OBJECT

public:
    static constexpr int previewPixels = 1600;

    struct Key {
        std::optional<QUuid> id;
        std::int64_t bytes = -1;
        friend bool operator==(const Key&, const Key&) = default;
    };

    explicit ImageComparePreviews(QObject* parent = nullptr);
    ImageComparePreviews(LiveComputePool& pool, QObject* parent = nullptr);

    static Key keyFor(const ImageBatchItem* item);
    // The selected item (or none): clears both previews at once without
    // one, else decodes both unless the key is the last one asked for.
    void request(const ImageBatchItem* item);
    const std::optional<Key>& lastKey() const { return lastKey_; }

signals:
    void loaded(std::optional<QImage> original, std::optional<QImage> result);

private:
    LiveComputePool& pool_;
    std::optional<Key> lastKey_;
    quint64 generation_ = 0;
};

}  // namespace tinkerdesk
