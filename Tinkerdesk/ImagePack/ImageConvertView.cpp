/*
 * Lays out the converter screen and keeps it in step with two sources, the options and the image
 * batch. Control signals call the state's setters, and the changed signals of both sources lead to
 * one refresh. That refresh writes the values back into the controls and ends by offering the
 * current key to the keyed run, so display and conversion follow the same path.
 */
#include "Tinkerdesk/ImagePack/ImageConvertView.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/ImagePack/ImageConvertText.h"
#include "Tinkerdesk/ImagePack/ImagePackActions.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace VantrellType = vantrell::VantrellType;

// The three build functions fill the member pointers that refresh() uses without null checks, so
// they must run before the signals are connected and before the first refresh() call, which also
// offers the first key to the run.
ImageConvertView::ImageConvertView(ImageConvertState& state, ImageBatchState& batch, QWidget* parent)
    : QWidget(parent), state_(state), batch_(batch), run_(batch) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildImages(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &ImageConvertState::changed, this, &ImageConvertView::refresh);
    connect(&batch_, &ImageBatchState::changed, this, &ImageConvertView::refresh);
    refresh();
}

// The toolbar is returned without a parent; the caller passes it to the screen. The controls start
// without values, which the first refresh() supplies.
ToolBarRow* ImageConvertView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    format_ = new ImageFormatPicker(false, ImagePackCodec::writableFormats());
    connect(format_, &ImageFormatPicker::formatChosen, this,
            [this](std::optional<ImageFileFormat> format) { state_.setFormat(format); });
    toolbar->addLeading(format_);
    quality_ = new ImageQualitySlider(ImageConvertText::qualityLabel);
    connect(quality_, &ImageQualitySlider::qualityChanged, this, [this](double quality) { state_.setQuality(quality); });
    toolbar->addLeading(quality_);
    keep_ = new QCheckBox(ImageConvertText::keepMetadataTitle);
    keep_->setToolTip(ImageConvertText::keepMetadataHelp);
    VantrellType::apply(keep_, VantrellType::Style::subheadline);
    // toggled also fires when code changes the box, unlike clicked, which is why refresh() blocks
    // signals around setChecked().
    connect(keep_, &QCheckBox::toggled, this, [this](bool on) { state_.setKeepMetadata(on); });
    toolbar->addLeading(keep_);
    naming_ = new ImageNamingButton(ImageConvertState::defaultPattern);
    connect(naming_, &ImageNamingButton::patternEdited, this, [this](const QString& pattern) { state_.setPattern(pattern); });
    toolbar->addTrailing(naming_);
    actions_ = new ImageBatchActions(batch_, ImageConvertText::exportTitle);
    toolbar->addTrailing(actions_);
    return toolbar;
}

// The drop zone while there are no images, else the list.
ImageListPane* ImageConvertView::buildImages() {
    // The body is made first because the list pane takes it as an argument. body_ is kept as well,
    // since refresh() switches its content and the accessors reach the drop zone and file list
    // through it.
    body_ = new ImageBatchBody(batch_, ImageConvertText::dropSymbol, ImageConvertText::dropTitle, ImageConvertText::dropHint);
    pane_ = new ImageListPane(batch_, ImageConvertText::paneTitle, body_);
    return pane_;
}

// The summary of the last run.
StatusLine* ImageConvertView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

ImageConvertView::~ImageConvertView() = default;

// Runs for every change of the options or the batch, so it must cope with being called often and
// must not alter the options itself.
void ImageConvertView::refresh() {
    format_->setFormat(state_.format());
    quality_->setQuality(state_.quality());
    // The slider keeps its value while hidden: after choosing a lossless format and then a lossy
    // one, it returns with the same quality.
    quality_->setVisible(state_.showsQuality());
    if (keep_->isChecked() != state_.keepMetadata()) {
        // Without the blocker, setChecked() would emit toggled and call back into the state from
        // inside a refresh.
        const QSignalBlocker quiet(keep_);
        keep_->setChecked(state_.keepMetadata());
    }
    naming_->setPattern(state_.pattern());
    body_->showBatch(batch_);
    const ImagePackText::Summary summary = ImagePackText::summaryText(batch_);
    // The values are given by position: text, an unused slot, the error, then the trailing note.
    status_->setValues({summary.text, std::nullopt, summary.error,
                        ImageConvertText::statusTrailing(ImageCodec::writableTypeIdentifiers())});
    // The work is passed as a function to be called, so the settings are copied only if it is
    // invoked. It comes last, after the controls show the options that the key describes.
    run_.update(state_.key(), [this] { return state_.work(); });
}

}  // namespace tinkerdesk

#include "moc_ImageConvertView.cpp"
