/*
 * Builds the compressor screen once and afterwards only updates it from a shared state object.
 * User edits go through setters on that state; its changed signal comes back to the view, which
 * first restarts the batch run if the run key differs and then refreshes the widgets. The refresh
 * also requests previews for the selected item, and their loaded signal feeds both comparison
 * layouts. Widgets hold no settings of their own, so a new control needs both a path into the
 * state and a line in the refresh.
 */
#include "Tinkerdesk/ImagePack/ImageCompressView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/ImagePack/ImageCompressText.h"
#include "Tinkerdesk/ImagePack/ImagePackActions.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageQualitySearch.h"

namespace tinkerdesk {

namespace {

namespace Text = ImageCompressText;
using Mode = ImageCompressState::Mode;
using Compare = ImageCompressState::Compare;

// The length is passed explicitly because a string_view need not end in a null byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One side-by-side panel: the preview canvas with its title badge at the
// top left; the canvas carries the accessible label.
ImagePreviewCanvas* makePanel(const QString& title, const QString& placeholder, QWidget* parent) {
    auto* canvas = new ImagePreviewCanvas(placeholder, parent);
    canvas->setAccessibleName(Text::previewAccessibleName(title));
    // The badge is a child of the canvas and sits in no layout, so it travels with the canvas and
    // keeps its fixed inset from the top left corner.
    auto* badge = new ImageCompareBadgeWidget(title, canvas);
    badge->move(static_cast<int>(ImageCompareGeometry::badgeInset), static_cast<int>(ImageCompareGeometry::badgeInset));
    return canvas;
}

}  // namespace

// Every widget that refresh() touches must exist before the calls at the end of the constructor,
// since refresh() uses the member pointers without null checks.
ImageCompressView::ImageCompressView(ImageCompressState& state, QWidget* parent)
    : QWidget(parent), state_(state), previews_(new ImageComparePreviews(this)) {
    ImageBatchState& batch = state_.batch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen;
    outer->addWidget(screen);

    // --- Toolbar
    auto* toolbar = new ToolBarRow;
    // The tabs get a getter and a setter instead of a value: a click writes to the state, and
    // modeTabs_->refresh() follows later from the changed signal.
    modeTabs_ = new ModeTabs(std::vector<std::pair<Mode, QString>>{{Mode::quality, Text::qualityTab},
                                                                  {Mode::target, Text::targetTab}},
                             ModeBinding<Mode>{[this] { return state_.mode(); },
                                               [this](const Mode& mode) { state_.setMode(mode); }});
    toolbar->addLeading(modeTabs_);
    quality_ = new ImageQualitySlider(Text::qualityLabel);
    connect(quality_, &ImageQualitySlider::qualityChanged, this, [this](double quality) { state_.setQuality(quality); });
    toolbar->addLeading(quality_);
    target_ = new QLineEdit;
    target_->setPlaceholderText(Text::targetPlaceholder);
    target_->setFixedWidth(80);
    target_->setAccessibleName(Text::targetAccessibleName);
    target_->setToolTip(Text::targetHelp);
    // textEdited fires for typing but not for setText(), so the text that refresh() writes into
    // the field does not come back here as an edit.
    connect(target_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setTarget(text); });
    toolbar->addLeading(target_);

    options_ = new PackOptionsMenu(Text::optionsHelp);
    // The picker works with plain ints, so -1 stands for "no format chosen", which the state holds
    // as an empty optional. The other entries use the enum's own value, and the two lambdas below
    // must keep the same mapping in both directions.
    std::vector<std::pair<QString, int>> formats{{Text::sameAsOriginal, -1}};
    for (ImageFileFormat format : ImagePackCodec::writableFormats())
        formats.emplace_back(qt(ImageFileFormats::title(format)), static_cast<int>(format));
    options_->addPicker(
        Text::formatLabel, formats, [this] { return state_.format() ? static_cast<int>(*state_.format()) : -1; },
        [this](int value) {
            // Any negative value becomes an empty optional: picking the first entry passes -1 and
            // stores nullopt, while 0 or more is cast back to the enum.
            state_.setFormat(value < 0 ? std::nullopt : std::optional(static_cast<ImageFileFormat>(value)));
        });
    options_->addToggle(Text::keepMetadata, [this] { return state_.keepMetadata(); },
                        [this](bool keep) { state_.setKeepMetadata(keep); });
    toolbar->addTrailing(options_);
    actions_ = new ImageBatchActions(batch, Text::exportAll);
    toolbar->addTrailing(actions_);
    screen->addContent(toolbar);

    // --- The list pane (one, so one Ctrl+O): the drop zone while the batch
    // is empty, alone; else the file list beside the comparison.
    split_ = new AdaptiveSplit(620);
    listBody_ = new ImageBatchBody(batch, Text::dropSymbol, Text::dropTitle, Text::dropHint);
    listPane_ = new ImageListPane(batch, Text::listTitle, listBody_);
    split_->addPane(listPane_, AdaptivePanePosition::first, 260, 120);

    comparePane_ = new QWidget;
    auto* column = new QVBoxLayout(comparePane_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    compareHeader_ = new PaneHeader(Text::compareTitle);
    compareTabs_ = new ModeTabs(std::vector<std::pair<Compare, QString>>{{Compare::split, Text::splitTab},
                                                                        {Compare::sideBySide, Text::sideBySideTab}},
                                ModeBinding<Compare>{[this] { return state_.compare(); },
                                                     [this](const Compare& compare) { state_.setCompare(compare); }});
    compareHeader_->addTrailing(compareTabs_);
    // The selected item is looked up at the click, not captured here, because the selection and
    // its outputs change while the button lives on. The test matches the one refresh() uses to
    // enable the button.
    export_ = new PaneIconButton(Text::exportSymbol, Text::exportHelp, Text::exportAccessibleName, [this] {
        if (const ImageBatchItem* item = state_.batch().selectedItem(); item && !item->outputs.empty())
            state_.batch().exportItem(item->id);
    });
    compareHeader_->addTrailing(export_);
    column->addWidget(compareHeader_);

    compareStack_ = new QStackedWidget;
    compare_ = new ImageCompareView;
    // The order of insertion matters: this page gets index 0 and the side-by-side page index 1,
    // the numbers refresh() passes to setCurrentIndex().
    compareStack_->addWidget(compare_);
    auto* sideBySide = new QWidget;
    auto* row = new QHBoxLayout(sideBySide);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    originalCanvas_ = makePanel(Text::original, Text::noPreview, sideBySide);
    compressedCanvas_ = makePanel(Text::compressed, Text::working, sideBySide);
    // Equal stretch factors give both canvases the same share of the width.
    row->addWidget(originalCanvas_, 1);
    row->addWidget(compressedCanvas_, 1);
    compareStack_->addWidget(sideBySide);
    column->addWidget(compareStack_, 1);
    split_->addPane(comparePane_, AdaptivePanePosition::last, 300, 200);
    screen->addContent(split_, 1);

    status_ = new StatusLine;
    screen->addContent(status_);

    connect(previews_, &ImageComparePreviews::loaded, this,
            [this](std::optional<QImage> original, std::optional<QImage> compressed) {
                showPreviews(std::move(original), std::move(compressed));
            });
    // The run is restarted before the refresh, so the widgets are drawn from the batch as it
    // stands after the new run was started.
    connect(&state_, &ImageCompressState::changed, this, [this] {
        restartRunIfNeeded();
        refresh();
    });
    // No changed signal has reached the view yet, so the first run and the first fill of the
    // widgets are started by hand.
    restartRunIfNeeded();
    refresh();
}

ImageCompressView::~ImageCompressView() {
    // The run belongs to the screen: it ends with it, without "Cancelled.".
    if (run_) run_->cancel();
}

// isHidden() reads the flag set by refresh() and not actual visibility, so the answer is the same
// while the window is not on screen.
bool ImageCompressView::showsDropZone() const {
    return listBody_->showsDropZone() && comparePane_->isHidden();
}

// Every changed signal leads here, including those for display choices, so the key decides whether
// the images need work again. runKey_ is empty at first, which makes the first call start a run.
void ImageCompressView::restartRunIfNeeded() {
    const ImageCompressState::Key key = state_.key();
    if (runKey_ && *runKey_ == key) return;
    // The key is stored before the old run is cancelled and the new one started: a changed signal
    // raised during either step then finds an equal key and returns instead of starting a second
    // run.
    runKey_ = key;
    if (run_) run_->cancel();
    run_ = state_.startRun();
}

// Both layouts get the images whichever one is showing, so switching tabs needs no new load. An
// empty optional is passed on as well, which replaces the picture of the previous selection.
void ImageCompressView::showPreviews(std::optional<QImage> original, std::optional<QImage> compressed) {
    compare_->setOriginal(original);
    compare_->setCompressed(compressed);
    originalCanvas_->setImage(original ? std::optional(ImagePackCGImage{*original}) : std::nullopt);
    compressedCanvas_->setImage(compressed ? std::optional(ImagePackCGImage{*compressed}) : std::nullopt);
}

void ImageCompressView::refresh() {
    const ImageBatchState& batch = state_.batch();
    const bool target = state_.mode() == Mode::target;
    modeTabs_->refresh();
    quality_->setVisible(!target);
    quality_->setQuality(state_.quality());
    target_->setVisible(target);
    // Setting equal text would still move the cursor to the end, which would disturb someone
    // typing in the middle of the field on each refresh.
    if (target_->text() != state_.target()) target_->setText(state_.target());
    options_->setChanged(state_.changedOptionCount());
    options_->refresh();
    actions_->refresh();

    const bool empty = batch.items().empty();
    listBody_->showBatch(batch);
    comparePane_->setHidden(empty);
    listPane_->refresh();
    listBody_->dropZone()->refresh();
    listBody_->fileList()->refresh();

    const ImageBatchItem* item = batch.selectedItem();
    // The header shows the size change once the item has an output, its name until then, and no
    // detail without a selection.
    std::optional<QString> detail;
    if (item && !item->outputs.empty())
        detail = qt(ImageBytes::change(item->bytes, item->outputBytes()));
    else if (item)
        detail = item->name;
    compareHeader_->setDetail(detail);
    export_->setEnabled(item && !item->outputs.empty());
    compareTabs_->refresh();
    compareStack_->setCurrentIndex(state_.compare() == Compare::split ? 0 : 1);
    // Called on every refresh, also with null when nothing is selected; the answer arrives through
    // the loaded signal and showPreviews().
    previews_->request(item);

    StatusLineValues values;
    // The hint about the target takes the place of the batch summary, so the summary's text and
    // error are both left out while it shows.
    if (state_.showsTargetHint()) {
        values.errorText = Text::targetHint;
    } else {
        const ImagePackText::Summary summary = ImagePackText::summaryText(batch);
        values.ok = summary.text;
        values.errorText = summary.error;
    }
    if (item && !item->outputs.empty()) {
        const ImagePackEncoded& output = item->outputs.front();
        // An item whose format is unknown counts as a different format, because the optional is
        // tested before it is compared.
        const bool sameFormat = item->format && *item->format == output.format;
        values.trailing = qt(ImageCompressAdvice::note(output.format, item->bytes,
                                                       static_cast<std::int64_t>(output.data.size()), sameFormat));
    }
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_ImageCompressView.cpp"
