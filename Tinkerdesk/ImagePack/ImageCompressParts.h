#pragma once
// The batch pieces the compressor places until the pack's own drop zone,
// file list and batch actions are in: an empty-state invitation, a plain
// list of the images with their notes, and the progress, Cancel and Export
// All buttons.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;

namespace tinkerdesk {

class ImageBatchState;
class ImageFileListModel;

class ImageDropZone final : public QWidget {
    Q_OBJECT

public:
    ImageDropZone(ImageBatchState& batch, QString symbol, QString title, QString hint, QWidget* parent = nullptr);
    void refresh();

private:
    QPointer<ImageBatchState> batch_;
    QLabel* message_;
};

class ImageFileList final : public QWidget {
    Q_OBJECT

public:
    ImageFileList(ImageBatchState& batch, bool showsOutput, QWidget* parent = nullptr);
    QListView* view() const { return view_; }
    void refresh();

private:
    QPointer<ImageBatchState> batch_;
    ImageFileListModel* model_;
    QListView* view_;
};

class ImageBatchActions final : public QWidget {
    Q_OBJECT

public:
    ImageBatchActions(ImageBatchState& batch, QString exportTitle, QWidget* parent = nullptr);
    void refresh();

private:
    QPointer<ImageBatchState> batch_;
    QLabel* progress_;
    QPushButton* cancel_;
    QPushButton* export_;
};

}  // namespace tinkerdesk
