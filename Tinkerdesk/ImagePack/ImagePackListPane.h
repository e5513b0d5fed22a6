#pragma once
// The image list's pane: a header with the title, the batch's count and
// size, and the open, paste and clear buttons, over the body the screen
// gives (its file list, usually). The open button answers Ctrl+O while the
// pane is on screen, which is why the editor leaves that key to these tools.

#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

namespace tinkerdesk {

class ImageBatchState;
class ImageDropZone;
class ImageFileList;
class PaneHeader;
class PaneIconButton;

// "plus" (open or add, Ctrl+O), "doc.on.clipboard" (paste) and
// "xmark.circle" (clear, disabled on an empty batch).
class ImageListHeaderButtons final : public QWidget {
    Q_OBJECT

public:
    explicit ImageListHeaderButtons(ImageBatchState& batch, QWidget* parent = nullptr);

    PaneIconButton* openButton() const { return open_; }
    PaneIconButton* pasteButton() const { return paste_; }
    PaneIconButton* clearButton() const { return clear_; }

    void refresh();

private:
    QPointer<ImageBatchState> batch_;
    PaneIconButton* open_;
    PaneIconButton* paste_;
    PaneIconButton* clear_;
};

class ImageListPane final : public QWidget {
    Q_OBJECT

public:
    // content: the pane's body, reparented into the pane (may be null).
    ImageListPane(ImageBatchState& batch, QString title, QWidget* content, QWidget* parent = nullptr);

    PaneHeader* header() const { return header_; }
    ImageListHeaderButtons* buttons() const { return buttons_; }
    QWidget* content() const { return content_; }

    void refresh();

private:
    QPointer<ImageBatchState> batch_;
    PaneHeader* header_;
    ImageListHeaderButtons* buttons_;
    QWidget* content_;
};

// The batch screens' list body: the drop zone while the batch is empty,
// else the file list (with each file's output).
class ImageBatchBody final : public QStackedWidget {
public:
    ImageBatchBody(ImageBatchState& batch, const QString& dropSymbol, const QString& dropTitle,
                   const QString& dropHint, QWidget* parent = nullptr);

    ImageDropZone* dropZone() const { return dropZone_; }
    ImageFileList* fileList() const { return fileList_; }
    bool showsDropZone() const;

    // Shows the side the batch's emptiness calls for.
    void showBatch(const ImageBatchState& batch);

private:
    ImageDropZone* dropZone_;
    ImageFileList* fileList_;
};

}  // namespace tinkerdesk
