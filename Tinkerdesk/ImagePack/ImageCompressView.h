#pragma once
// The image compressor's screen: the mode tabs with the quality slider or
// the target field, the options menu and the batch actions on the toolbar;
// the drop zone while the batch is empty, else the file list beside the
// comparison (split or side by side); the status line. Option changes
// restart the run (the batch waits 200 ms, so a dragged slider starts one);
// switching the comparison only changes what is shown.

#include <QPointer>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/ImagePack/ImageCompareView.h"
#include "Tinkerdesk/ImagePack/ImageCompressState.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"

class QLineEdit;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class ImageBatchActions;
class ImageDropZone;
class ImageFileList;
class ImageListPane;
class ImagePreviewCanvas;
class ImageQualitySlider;
class ModeTabs;
class PackOptionsMenu;
class PaneHeader;
class PaneIconButton;
class StatusLine;

class ImageCompressView final : public QWidget {
    Q_OBJECT

public:
    explicit ImageCompressView(ImageCompressState& state, QWidget* parent = nullptr);
    ~ImageCompressView() override;

    ImageCompressState& state() const { return state_; }

    // The parts the tests and snapshots reach.
    ModeTabs* modeTabs() const { return modeTabs_; }
    ImageQualitySlider* qualitySlider() const { return quality_; }
    QLineEdit* targetField() const { return target_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ImageListPane* listPane() const { return listPane_; }
    ImageDropZone* dropZone() const { return listBody_->dropZone(); }
    ImageFileList* fileList() const { return listBody_->fileList(); }
    // The drop zone in the list pane, alone: the batch is empty.
    bool showsDropZone() const;
    QWidget* comparePane() const { return comparePane_; }
    AdaptiveSplit* split() const { return split_; }
    PaneHeader* compareHeader() const { return compareHeader_; }
    ModeTabs* compareTabs() const { return compareTabs_; }
    PaneIconButton* exportButton() const { return export_; }
    ImageCompareView* compareView() const { return compare_; }
    ImagePreviewCanvas* originalCanvas() const { return originalCanvas_; }
    ImagePreviewCanvas* compressedCanvas() const { return compressedCanvas_; }
    StatusLine* statusLine() const { return status_; }
    ImageComparePreviews& previews() const { return *previews_; }
    // The run started for the present options (null when none is going).
    ImageBatchRun* run() const { return run_; }

private:
    void refresh();
    void restartRunIfNeeded();
    void showPreviews(std::optional<QImage> original, std::optional<QImage> compressed);

    ImageCompressState& state_;
    ModeTabs* modeTabs_ = nullptr;
    ImageQualitySlider* quality_ = nullptr;
    QLineEdit* target_ = nullptr;
    PackOptionsMenu* options_ = nullptr;
    ImageBatchActions* actions_ = nullptr;
    ImageBatchBody* listBody_ = nullptr;
    ImageListPane* listPane_ = nullptr;
    QWidget* comparePane_ = nullptr;
    AdaptiveSplit* split_ = nullptr;
    PaneHeader* compareHeader_ = nullptr;
    ModeTabs* compareTabs_ = nullptr;
    PaneIconButton* export_ = nullptr;
    QStackedWidget* compareStack_ = nullptr;
    ImageCompareView* compare_ = nullptr;
    ImagePreviewCanvas* originalCanvas_ = nullptr;
    ImagePreviewCanvas* compressedCanvas_ = nullptr;
    StatusLine* status_ = nullptr;
    ImageComparePreviews* previews_ = nullptr;
    QPointer<ImageBatchRun> run_;
    std::optional<ImageCompressState::Key> runKey_;
};

}  // namespace tinkerdesk
