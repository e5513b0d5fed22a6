#pragma once
// How images enter a batch by dragging, and the empty state that invites
// them: local files and folders (the batch expands folders), else the bytes
// of the first image type a drag offers (a picture dragged out of a
// browser), named "Dropped Image" before the batch adds the extension.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QMimeData;
class QPushButton;

namespace tinkerdesk {

class ImageBatchState;

namespace ImageDrop {
// Whether a drag offers anything a batch takes: a local file or an image.
bool offersImages(const QMimeData& data);
// Adds what a drop carries: one add per local file or folder, in order, else
// the first image type's bytes. False when it carried neither.
bool deliver(ImageBatchState& batch, const QMimeData& data);
}  // namespace ImageDrop

// Makes a widget a drop target for a batch, telling while an acceptable drag
// hovers over it. Owned by the widget.
class ImageDropTarget final : public QObject {
    Q_OBJECT

public:
    ImageDropTarget(QWidget& target, ImageBatchState& batch, std::function<void(bool targeted)> onTargeted = {});

    bool isTargeted() const { return targeted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTargeted(bool targeted);

    QPointer<ImageBatchState> batch_;
    std::function<void(bool)> onTargeted_;
    bool targeted_ = false;
};

// The empty batch's target: a symbol, a title, a hint, "Open…", "Choose
// Folder…" (several images only) and "Paste Image", and the batch's message. Dashed hairline border, accent while a
// drag hovers.
class ImageDropZone final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal radius = 6;
    static constexpr int symbolSide = 28;

    ImageDropZone(ImageBatchState& batch, QString symbol, QString title, QString hint, QWidget* parent = nullptr);

    bool isTargeted() const;
    QLabel* symbolView() const { return symbol_; }
    QLabel* titleView() const { return title_; }
    QLabel* hintView() const { return hint_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* pasteButton() const { return paste_; }
    // "Choose Folder…", in multiple-image mode only.
    QPushButton* folderButton() const { return folder_; }
    QLabel* messageView() const { return message_; }

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showSymbol();

    QPointer<ImageBatchState> batch_;
    QString symbolName_;
    ImageDropTarget* target_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* hint_;
    QPushButton* open_;
    QPushButton* paste_;
    QPushButton* folder_ = nullptr;
    QLabel* message_;
};

}  // namespace tinkerdesk
