#pragma once
// The SVG raster screen: SVG markup in the input pane (the tool's pack text
// state) rendered to PNG or JPEG by scale, width or height over a chosen
// background, in the background as the markup or the options change, with
// the output's size, the rendering notes, Save… and Copy Image.

#include <QString>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/ImagePack/ImageSVGRasterState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QShortcut;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class ColorWell;
class HexColorBinding;
class ImagePreviewCanvas;
class InputPane;
class LiveComputeTask;
class ModeTabs;
class PackToolState;
class PaneHeader;
class PaneIconButton;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class ImageSVGRasterView final : public QWidget {
    Q_OBJECT

public:
    ImageSVGRasterView(PackToolState& state, ImageSVGRasterOptions& options, QWidget* parent = nullptr);
    ~ImageSVGRasterView() override;

    PackToolState& state() const { return state_; }
    ImageSVGRasterOptions& options() const { return options_; }
    const ImageSVGRasterResult& result() const { return result_; }
    bool working() const { return working_; }
    const std::optional<QString>& message() const { return message_; }

    std::optional<QString> statusText() const;
    std::optional<QString> outputDetail() const;

    void save();
    void copyImage();

    ModeTabs* modeTabs() const { return modes_; }
    QComboBox* scalePicker() const { return scale_; }
    QLineEdit* pixelsField() const { return pixels_; }
    QComboBox* formatPicker() const { return format_; }
    QComboBox* backgroundPicker() const { return background_; }
    ColorWell* colorWell() const { return color_; }
    InputPane* inputPane() const { return input_; }
    PaneHeader* outputHeader() const { return header_; }
    PaneIconButton* saveButton() const { return save_; }
    ChromeButton* copyImageButton() const { return copyImage_; }
    ImagePreviewCanvas* canvas() const { return canvas_; }
    StatusLine* statusLine() const { return status_; }

signals:
    // A render was applied (tests wait for it).
    void rendered();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    StatusLine* buildStatusLine();

    ImageSVGRasterRender::Key currentKey() const;
    void inputsChanged();
    // Starts a render for the current key, cancelling the one under way;
    // a blank input clears the result instead.
    void startRender();
    void showOptions();
    void showResult();

    PackToolState& state_;
    ImageSVGRasterOptions& options_;
    ImageSVGRasterResult result_;
    bool working_ = false;
    std::optional<QString> message_;
    std::optional<ImageSVGRasterRender::Key> key_;
    LiveComputeTask* task_;

    ModeTabs* modes_;
    QComboBox* scale_;
    QWidget* pixelsBox_;
    QLineEdit* pixels_;
    QLabel* pixelsUnit_;
    QComboBox* format_;
    QComboBox* background_;
    ColorWell* color_;
    HexColorBinding* colorBinding_;
    InputPane* input_;
    PaneHeader* header_;
    WorkingLabel* workingLabel_;
    PaneIconButton* save_;
    ChromeButton* copyImage_;
    ImagePreviewCanvas* canvas_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
