#pragma once
// The image converter's screen: the format, quality and metadata switch,
// the naming and the batch actions in the tool bar; the image list with its
// drop zone; the status line with the batch's summary. Every change of the
// images or the options converts the whole batch again in the background.
// Built once; refresh() updates the controls in place.

#include <QWidget>

#include <memory>

#include "Tinkerdesk/ImagePack/ImageBatchKeyedRun.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImageConvertState.h"

class QCheckBox;

namespace tinkerdesk {

class ImageBatchActions;
class ImageDropZone;
class ImageFileList;
class ImageFormatPicker;
class ImageListPane;
class ImageNamingButton;
class ImageQualitySlider;
class StatusLine;
class ToolBarRow;

class ImageConvertView final : public QWidget {
    Q_OBJECT

public:
    ImageConvertView(ImageConvertState& state, ImageBatchState& batch, QWidget* parent = nullptr);
    ~ImageConvertView() override;

    ImageConvertState& state() const { return state_; }
    ImageBatchState& batch() const { return batch_; }

    ImageFormatPicker* formatPicker() const { return format_; }
    ImageQualitySlider* qualitySlider() const { return quality_; }
    QCheckBox* keepMetadataToggle() const { return keep_; }
    ImageNamingButton* namingButton() const { return naming_; }
    ImageBatchActions* batchActions() const { return actions_; }
    ImageListPane* listPane() const { return pane_; }
    ImageDropZone* dropZone() const { return body_->dropZone(); }
    ImageFileList* fileList() const { return body_->fileList(); }
    StatusLine* statusLine() const { return status_; }
    // The run the screen started last (null once it ended).
    ImageBatchRun* currentRun() const { return run_.run(); }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    ImageListPane* buildImages();
    StatusLine* buildStatusLine();

    ImageConvertState& state_;
    ImageBatchState& batch_;
    ImageBatchKeyedRun<ImageConvertState::Key> run_;
    ImageFormatPicker* format_ = nullptr;
    ImageQualitySlider* quality_ = nullptr;
    QCheckBox* keep_ = nullptr;
    ImageNamingButton* naming_ = nullptr;
    ImageBatchActions* actions_ = nullptr;
    ImageListPane* pane_ = nullptr;
    ImageBatchBody* body_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
