#pragma once
// What the app icon and metadata screens show while their batch is empty: a
// symbol, a title, a hint, "Open…" and "Paste Image", and the batch's
// message, the whole of it a drop target for image files and image data.
// A dropped picture goes into the batch as a paste would.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QMimeData;
class QPushButton;

namespace tinkerdesk {

class ImageBatchState;

class ImageEmptyDropTarget final : public QWidget {
    Q_OBJECT

public:
    ImageEmptyDropTarget(ImageBatchState& batch, QString symbol, QString title, QString hint, QWidget* parent = nullptr);

    QLabel* titleView() const { return title_; }
    QLabel* hintView() const { return hint_; }
    QLabel* messageView() const { return message_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* pasteButton() const { return paste_; }
    bool isTargeted() const { return targeted_; }

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void refreshColours();

    QPointer<ImageBatchState> batch_;
    QString symbol_;
    QLabel* symbolView_;
    QLabel* title_;
    QLabel* hint_;
    QLabel* message_;
    QPushButton* open_;
    QPushButton* paste_;
    bool targeted_ = false;
};

// A plain container that takes dropped pictures into the batch (the screens'
// columns that show the picture, so a new one can replace it).
class ImageDropColumn final : public QWidget {
    Q_OBJECT

public:
    explicit ImageDropColumn(ImageBatchState& batch, QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPointer<ImageBatchState> batch_;
};

// Whether a drag offers something the batch takes: files, or image bytes.
bool offersImages(const QMimeData& data);

}  // namespace tinkerdesk
