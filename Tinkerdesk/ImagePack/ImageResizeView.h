#pragma once
// The image resizer's screen: the mode tabs and the fields of the chosen
// mode, the options menu (upscaling, format, quality), the naming and the
// batch actions in the tool bar; the image list with its drop zone; the
// status line with the batch's summary and the mode's note. Every change of
// the images or the options resizes the whole batch again in the
// background. Built once; refresh() updates the controls in place.

#include <QWidget>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/ImagePack/ImageBatchKeyedRun.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImageResizeState.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tinkerdesk {

class ImageBatchActions;
class ImageDropZone;
class ImageFileList;
class ImageListPane;
class ImageNamingButton;
class ModeTabs;
class PackOptionsMenu;
class StatusLine;
class ToolBarRow;

class ImageResizeView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int pixelFieldWidth = 64;
    static constexpr int percentFieldWidth = 56;

    ImageResizeView(ImageResizeState& state, ImageBatchState& batch, QWidget* parent = nullptr);
    ~ImageResizeView() override;

    ImageResizeState& state() const { return state_; }
    ImageBatchState& batch() const { return batch_; }

    // The status line's trailing text for the current options.
    std::optional<QString> modeNote() const;

    ModeTabs* modeTabs() const { return modes_; }
    QWidget* widthField() const { return widthRow_; }
    QWidget* heightField() const { return heightRow_; }
    QWidget* percentField() const { return percentRow_; }
    QLabel* boxSign() const { return times_; }
    QWidget* sourceScalePicker() const { return scaleRow_; }
    QLineEdit* widthEdit() const { return width_; }
    QLineEdit* heightEdit() const { return height_; }
    QLineEdit* percentEdit() const { return percent_; }
    QComboBox* sourceScaleBox() const { return scale_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ImageNamingButton* namingButton() const { return naming_; }
    ImageBatchActions* batchActions() const { return actions_; }
    ImageListPane* listPane() const { return pane_; }
    ImageDropZone* dropZone() const { return body_->dropZone(); }
    ImageFileList* fileList() const { return body_->fileList(); }
    StatusLine* statusLine() const { return status_; }
    ImageBatchRun* currentRun() const { return run_.run(); }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    ImageListPane* buildImages();
    StatusLine* buildStatusLine();

    QWidget* makePixelField(const QString& label, QLineEdit*& edit, std::int64_t ImageResizeOptions::*member);
    void showFields();

    ImageResizeState& state_;
    ImageBatchState& batch_;
    ImageBatchKeyedRun<ImageResizeState::Key> run_;
    ModeTabs* modes_ = nullptr;
    QWidget* widthRow_ = nullptr;
    QWidget* heightRow_ = nullptr;
    QWidget* percentRow_ = nullptr;
    QLabel* times_ = nullptr;
    QWidget* scaleRow_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* percent_ = nullptr;
    QComboBox* scale_ = nullptr;
    PackOptionsMenu* options_ = nullptr;
    ImageNamingButton* naming_ = nullptr;
    ImageBatchActions* actions_ = nullptr;
    ImageListPane* pane_ = nullptr;
    ImageBatchBody* body_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tinkerdesk
