#pragma once
// The Base64 image screen's preview box: the decoded picture fitted over the
// checkerboard, or the error, or the hint, in the rounded well, with the
// dashed accent outline while a file is dragged over it. Only the Base64
// image screen and its tests include this header.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "Tinkerdesk/Chrome/CopyFeedback.h"

class QStackedWidget;

namespace tinkerdesk {

class CheckerboardBackground;
class EditorBox;
class EmptyHint;
class ErrorLabel;

namespace Base64ImageViews {

// The picture, scaled to fit the room keeping its shape, centred; small
// pictures are enlarged to fill it. Empty for an empty picture or room.
QRectF fittedRect(QSizeF image, const QRectF& room);

// The picture drawn fitted, 12 in from every edge, without interpolation:
// enlarged pixels keep hard edges, and a picture of millions of pixels is
// drawn in the time of the pixels on screen.
class PictureView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 12;

    explicit PictureView(QWidget* parent = nullptr);

    void setImage(std::shared_ptr<const QImage> image);
    const std::shared_ptr<const QImage>& image() const { return image_; }
    // Where the picture is drawn now.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const QImage> image_;
};

// The dashed accent outline over the box while a drag hovers over it.
class DropHighlight final : public FeedbackOverlay {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal lineWidth = 2;
    static constexpr qreal dashLength = 6;

    explicit DropHighlight(QWidget* target);

protected:
    void place() override;
    void paintEvent(QPaintEvent* event) override;
};

// The well with its checkerboard and exactly one of picture, error and
// hint, taking file drops.
class PreviewBox final : public QWidget {
    Q_OBJECT

public:
    enum class Shown { picture, error, hint };
    static constexpr int errorInset = 16;

    explicit PreviewBox(QWidget* parent = nullptr);

    void showPicture(std::shared_ptr<const QImage> image, const QString& accessibleName);
    void showError(const QString& message);
    void showHint();
    Shown shown() const { return shown_; }
    bool dropTargeted() const { return dropTargeted_; }

    PictureView* pictureView() const { return picture_; }
    ErrorLabel* errorLabel() const { return error_; }
    EmptyHint* emptyHint() const { return hint_; }
    CheckerboardBackground* checkerboard() const { return checkerboard_; }
    DropHighlight* dropHighlight() const { return highlight_; }
    EditorBox* editorBox() const { return box_; }

signals:
    // The local file of the first item dropped.
    void fileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDropTargeted(bool targeted);

    QWidget* stage_;
    CheckerboardBackground* checkerboard_;
    QStackedWidget* pages_;
    PictureView* picture_;
    QWidget* errorPage_;
    ErrorLabel* error_;
    EmptyHint* hint_;
    EditorBox* box_;
    DropHighlight* highlight_;
    Shown shown_ = Shown::hint;
    bool dropTargeted_ = false;
};

}  // namespace Base64ImageViews
}  // namespace tinkerdesk
