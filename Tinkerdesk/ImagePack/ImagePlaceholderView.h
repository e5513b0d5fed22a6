#pragma once
// The placeholder screen: a size typed or taken from the presets, two
// colours, a label and a font size, PNG, JPEG or SVG; every change renders
// the preview and the output in the background, and the output copies as a
// data URI or an image, or is saved.

#include <QString>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/ImagePack/ImagePlaceholderState.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace tinkerdesk {

class ChromeButton;
class ColorWell;
class HexColorBinding;
class ImagePreviewCanvas;
class LiveComputeTask;
class ModeTabs;
class PaneHeader;
class PaneIconButton;
class StatusLine;
class ToolBarRow;

class ImagePlaceholderView final : public QWidget {
    Q_OBJECT

public:
    explicit ImagePlaceholderView(ImagePlaceholderState& state, QWidget* parent = nullptr);
    ~ImagePlaceholderView() override;

    ImagePlaceholderState& state() const { return state_; }
    const ImagePlaceholderResult& result() const { return result_; }
    const std::optional<QString>& message() const { return message_; }

    void applyPreset(std::int64_t width, std::int64_t height);
    void copyDataURI();
    void save();
    void copyImage();

    QLineEdit* widthField() const { return width_; }
    QLineEdit* heightField() const { return height_; }
    QToolButton* presetsButton() const { return presets_; }
    ModeTabs* formatTabs() const { return formats_; }
    ColorWell* backgroundWell() const { return background_; }
    ColorWell* textWell() const { return foreground_; }
    QLineEdit* labelField() const { return label_; }
    QComboBox* fontPicker() const { return font_; }
    PaneHeader* previewHeader() const { return header_; }
    ChromeButton* copyDataURIButton() const { return copyURI_; }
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
    QWidget* buildPreview();
    StatusLine* buildStatusLine();

    void stateChanged();
    void startRender();
    void showFields();
    void showResult();

    ImagePlaceholderState& state_;
    ImagePlaceholderResult result_;
    std::optional<QString> message_;
    std::optional<std::pair<ImagePlaceholderSpec, ImagePlaceholderFormat>> key_;
    LiveComputeTask* task_;

    QLineEdit* width_;
    QLineEdit* height_;
    QToolButton* presets_;
    ModeTabs* formats_;
    ColorWell* background_;
    ColorWell* foreground_;
    HexColorBinding* backgroundBinding_;
    HexColorBinding* foregroundBinding_;
    QLineEdit* label_;
    QComboBox* font_;
    PaneHeader* header_;
    ChromeButton* copyURI_;
    PaneIconButton* save_;
    ChromeButton* copyImage_;
    ImagePreviewCanvas* canvas_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
