/*
 * Turns edits of the markup or the options into a background render and shows what comes back. The
 * controls write into options_, and the changed signals of both state objects lead to
 * inputsChanged, which fills the controls back from the options and starts a render only if the
 * render key differs from the last one started. startRender gives the work to task_; its
 * completion stores result_ on the GUI thread and calls showResult, which fills the canvas,
 * buttons and status line. save and copyImage work from the stored result and leave a note in
 * message_ that lasts until the next render starts.
 */
#include "Tinkerdesk/ImagePack/ImageSVGRasterView.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

#include "Tinkerdesk/Chrome/ChildSignals.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "Tinkerdesk/ImagePack/ImageSecondaryLabel.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace Text = ImageSVGRasterText;

namespace {

// Nothing but white space and line breaks: no render, no error.
bool isBlank(const QString& text) {
    // Empty text falls through the loop and counts as blank; " \n" is blank too, while "\n<" is
    // not.
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

// The QByteArray holds its own copy, so the bytes handed to a save or to the clipboard outlast
// result_, which the next render replaces.
QByteArray bytesOf(const Bytes& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

}  // namespace

// The widget pointers have no initial values, so all three build methods must run before the
// signals are connected and before showOptions and startRender, which between them use the
// toolbar, the header, the canvas and the status line.
ImageSVGRasterView::ImageSVGRasterView(PackToolState& state, ImageSVGRasterOptions& options, QWidget* parent)
    : QWidget(parent), state_(state), options_(options), task_(new LiveComputeTask(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &PackToolState::changed, this, &ImageSVGRasterView::inputsChanged);
    connect(&options_, &ImageSVGRasterOptions::changed, this, &ImageSVGRasterView::inputsChanged);
    showOptions();
    // No changed signal has reached this view yet, so the first picture needs an explicit start.
    startRender();
}

ToolBarRow* ImageSVGRasterView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<ImageSVGSizeMode, QString>> modes;
    for (ImageSVGSizeMode mode : ImageSVGSizeModes::allCases) modes.emplace_back(mode, Text::modeTitle(mode));
    modes_ = new ModeTabs(std::move(modes), ModeBinding<ImageSVGSizeMode>{[this] { return options_.sizeMode(); },
                                                                          [this](const ImageSVGSizeMode& mode) {
                                                                              options_.setSizeMode(mode);
                                                                          }});
    toolbar->addLeading(modes_);

    scale_ = new QComboBox;
    scale_->setAccessibleName(Text::scaleTitle);
    scale_->setToolTip(Text::scaleTitle);
    // Each item carries its scale as data: the handler below reads the number from the item, and
    // showOptions finds the item by that number, so neither depends on the label.
    for (double scale : Text::scales) scale_->addItem(Text::scaleLabel(scale), scale);
    scale_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // QComboBox sends activated only for a user's choice, so setCurrentIndex in showOptions does
    // not write back into options_. The format and background lists rely on the same thing.
    connect(scale_, &QComboBox::activated, this,
            [this](int index) { options_.setScale(scale_->itemData(index).toDouble()); });
    toolbar->addLeading(scale_);

    pixelsBox_ = new QWidget;
    auto* pixelsRow = new QHBoxLayout(pixelsBox_);
    pixelsRow->setContentsMargins(0, 0, 0, 0);
    pixelsRow->setSpacing(4);
    pixels_ = new QLineEdit;
    pixels_->setFixedWidth(64);
    pixels_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited is not sent for setText, so showing a stored number does not come back here as an
    // edit.
    connect(pixels_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        // Read by the default locale's rules, so "1,024" gives 1024 in an English one. Text that
        // is not a number, such as an emptied field, leaves the stored value alone.
        const qlonglong value = QLocale().toLongLong(text.trimmed(), &ok);
        if (ok) options_.setPixels(value);
    });
    // On Enter or when the focus leaves, the field goes back to the stored number: with 512
    // stored, a field left empty reads 512 again.
    connect(pixels_, &QLineEdit::editingFinished, this, [this] {
        pixels_->setText(QLocale().toString(static_cast<qlonglong>(options_.pixels())));
    });
    pixelsRow->addWidget(pixels_);
    pixelsUnit_ = new ImageSecondaryLabel(Text::pixelsUnit);
    pixelsRow->addWidget(pixelsUnit_);
    toolbar->addLeading(pixelsBox_);

    format_ = new QComboBox;
    format_->setAccessibleName(Text::formatTitle);
    format_->setToolTip(Text::formatTitle);
    // The order matters: the handler below and showOptions both take index 1 as JPEG and index 0
    // as PNG.
    format_->addItem(QStringLiteral("PNG"));
    format_->addItem(QStringLiteral("JPEG"));
    connect(format_, &QComboBox::activated, this, [this](int index) {
        options_.setFormat(index == 1 ? ImagePlaceholderFormat::jpeg : ImagePlaceholderFormat::png);
    });
    toolbar->addTrailing(format_);

    background_ = new QComboBox;
    background_->setAccessibleName(Text::backgroundTitle);
    background_->setToolTip(Text::backgroundTitle);
    // Items follow the order of Text::backgrounds, because the handler uses the item's index to
    // look up that list. The labels are first made for PNG, and showOptions rewrites them in place
    // when the format changes.
    for (ImageSVGBackground background : Text::backgrounds) background_->addItem(Text::backgroundLabel(background, false));
    background_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(background_, &QComboBox::activated, this,
            [this](int index) { options_.setBackground(Text::backgrounds[static_cast<std::size_t>(index)]); });
    toolbar->addTrailing(background_);

    color_ = new ColorWell(Text::colorTitle, false);
    colorBinding_ = hexColorBinding(
        *color_, [this] { return options_.customColor(); }, [this](const QString& hex) { options_.setCustomColor(hex); });
    toolbar->addTrailing(color_);
    return toolbar;
}

AdaptiveSplit* ImageSVGRasterView::buildPanes() {
    input_ = PackScreenParts::makeInputPane(Text::inputTitle, PackScreenParts::mainText(state_),
                                            Text::inputAccessibleLabel, SyntaxLanguage::xml, Tool::svgRaster);
    auto* output = new QWidget;
    auto* column = new QVBoxLayout(output);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(Text::outputTitle(false));
    workingLabel_ = new WorkingLabel;
    header_->addTrailing(workingLabel_);
    save_ = new PaneIconButton(Text::saveSymbol, Text::saveHelp, Text::saveAccessibleLabel, [this] { save(); });
    header_->addTrailing(save_);
    copyImage_ = new ChromeButton(Text::copyImageSymbol);
    copyImage_->setTitle(Text::copyImageTitle);
    copyImage_->setShowsTitle(true);
    copyImage_->setToolTip(Text::copyImageHelp);
    copyImage_->setAccessibleName(Text::copyImageTitle);
    copyImage_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copyImage_, &QAbstractButton::clicked, this, &ImageSVGRasterView::copyImage);
    header_->addTrailing(copyImage_);
    column->addWidget(header_);
    canvas_ = new ImagePreviewCanvas;
    column->addWidget(canvas_, 1);
    return IOSplit::make(input_, output);
}

StatusLine* ImageSVGRasterView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// QWidget's destructor deletes the child widgets after this class's own members are gone. A signal
// from a dying child, such as editingFinished when it loses focus, must not reach a handler that
// reads those members.
ImageSVGRasterView::~ImageSVGRasterView() { disconnectChildrenFrom(this); }

// Everything a render depends on, with the input's revision standing for its text, so that
// comparing two keys never walks the markup. A new option that affects the output must be added
// here and to the values startRender captures; otherwise changing it would not start a render.
ImageSVGRasterRender::Key ImageSVGRasterView::currentKey() const {
    return {state_.inputRevision(), options_.sizeMode(), options_.scale(), options_.pixels(),
            options_.format(),      options_.effectiveBackground()};
}

void ImageSVGRasterView::inputsChanged() {
    // A text set elsewhere (a sample, a paste, the file-open flow) reaches
    // the editor; the editor's own edits are already there.
    input_->refresh();
    showOptions();
    // A signal that leaves the key as it was keeps the picture, any render under way and the saved
    // or copied note.
    if (key_ && *key_ == currentKey()) return;
    startRender();
}

void ImageSVGRasterView::startRender() {
    // The key is recorded when the render starts, not when it ends, so further signals for the
    // same inputs do not restart it.
    key_ = currentKey();
    // A saved or copied note speaks of the previous picture, so it goes as soon as a new render
    // begins.
    message_.reset();
    const QString input = state_.input();
    if (isBlank(input)) {
        // Without the cancel, a render begun for the earlier markup could still deliver its
        // picture after the input was cleared. This path does not emit rendered.
        task_->cancel();
        result_ = {};
        working_ = false;
        showResult();
        return;
    }
    // The options are read here, on the GUI thread, and captured by value, so the closure on the
    // pool touches neither options_ nor state_. Capturing input shares the QString's buffer rather
    // than copying the text.
    const ImageSVGSizeMode mode = options_.sizeMode();
    const double scale = options_.scale();
    const std::int64_t pixels = options_.pixels();
    const bool jpeg = options_.isJPEG();
    const std::optional<RGBAColor> background = options_.effectiveBackground();
    working_ = true;
    // The size measure never walks a large text; the markup is encoded on
    // the pool, so a keystroke in a megabyte of SVG costs the GUI thread
    // nothing but this call.
    task_->run(
        LiveUTF8::sizeMeasure(input),
        [input, mode, scale, pixels, jpeg, background] {
            const std::string markup = LiveUTF8::utf8(input);
            return ImageSVGRasterRender::render(markup, mode, scale, pixels, jpeg, background);
        },
        [this](ImageSVGRasterResult result) {
            // The old picture can be tens of megabytes: freed off the GUI thread.
            releaseOnPool(std::exchange(result_, std::move(result)));
            // Cleared before showResult, which takes the working label's visibility from it, and
            // before rendered, so that a listener sees the finished state.
            working_ = false;
            showResult();
            emit rendered();
        });
    // Brings up the working label at once. result_ has not been cleared, so the previous picture
    // stays on the canvas until the new one replaces it.
    showResult();
}

std::optional<QString> ImageSVGRasterView::statusText() const {
    return Text::statusText(message_, result_.info, result_.size, result_.error.has_value());
}

// The byte count is that of the encoded data, and is left out while there is none, as after a
// failed render or a blank input.
std::optional<QString> ImageSVGRasterView::outputDetail() const {
    return Text::outputDetail(result_.size, result_.data ? std::optional<std::int64_t>(result_.data->size())
                                                         : std::nullopt);
}

void ImageSVGRasterView::showOptions() {
    modes_->refresh();
    const bool byScale = options_.sizeMode() == ImageSVGSizeMode::scale;
    // The scale list and the pixel field take turns: width and height share the one field, and its
    // placeholder and accessible name tell which of them it holds.
    scale_->setVisible(byScale);
    // findData gives -1 for a scale that is not in the list, and setCurrentIndex(-1) then leaves
    // the list with nothing selected.
    const int scaleIndex = scale_->findData(options_.scale());
    scale_->setCurrentIndex(scaleIndex);
    pixelsBox_->setVisible(!byScale);
    const QString title = Text::modeTitle(options_.sizeMode());
    pixels_->setPlaceholderText(title);
    pixels_->setAccessibleName(Text::pixelsAccessibleLabel(options_.sizeMode()));
    bool ok = false;
    // With 512 stored, a focused field reading "0512" parses to the same number and is left alone,
    // and so is an empty one, which does not parse; "640" is overwritten with 512.
    const qlonglong typed = QLocale().toLongLong(pixels_->text().trimmed(), &ok);
    // What is being typed stays as typed; a value set elsewhere, or the
    // field left, shows the stored number.
    if (!pixels_->hasFocus() || (ok && typed != options_.pixels()))
        pixels_->setText(QLocale().toString(static_cast<qlonglong>(options_.pixels())));
    const bool jpeg = options_.isJPEG();
    format_->setCurrentIndex(jpeg ? 1 : 0);
    for (int i = 0; i < background_->count(); ++i)
        background_->setItemText(i, Text::backgroundLabel(Text::backgrounds[static_cast<std::size_t>(i)], jpeg));
    // The enumerator's value is used as the item's index, so the enumerators of ImageSVGBackground
    // must keep the same order as Text::backgrounds.
    background_->setCurrentIndex(static_cast<int>(options_.background()));
    color_->setVisible(options_.background() == ImageSVGBackground::custom);
    colorBinding_->refresh();
    header_->setTitle(Text::outputTitle(jpeg));
}

// Reads the members and changes none of them, so it can be called after any change to result_,
// working_ or message_.
void ImageSVGRasterView::showResult() {
    workingLabel_->setVisible(working_);
    const bool hasData = result_.data.has_value();
    save_->setEnabled(hasData);
    copyImage_->setEnabled(hasData);
    header_->setDetail(outputDetail());
    canvas_->setImage(result_.image);
    canvas_->setPlaceholder(state_.input().isEmpty() ? Text::emptyPlaceholder : QString());
    StatusLineValues values;
    values.ok = statusText();
    values.errorText = result_.error;
    values.trailing = Text::trailingText(result_.info);
    status_->setValues(std::move(values));
}

void ImageSVGRasterView::save() {
    // The button is disabled without data, but save is public and can be called directly.
    if (!result_.data || !result_.size) return;
    // If the view is destroyed before the callback runs, the QPointer reads null and the callback
    // does nothing. The note shows the file name alone: "/tmp/icon.png" becomes "icon.png".
    QPointer<ImageSVGRasterView> view(this);
    ImagePackPanels::saveData(bytesOf(*result_.data), Text::saveName(*result_.size, options_.isJPEG()),
                              [view](const QString& path) {
                                  if (!view) return;
                                  view->message_ = Text::saved(QFileInfo(path).fileName());
                                  view->showResult();
                              });
}

void ImageSVGRasterView::copyImage() {
    if (!result_.data) return;
    copyImageToPasteboard(bytesOf(*result_.data),
                                             options_.isJPEG() ? ImageFileFormat::jpeg : ImageFileFormat::png);
    message_ = Text::copiedImage;
    showResult();
}

}  // namespace tinkerdesk

#include "moc_ImageSVGRasterView.cpp"
