/*
 * Ties a row of controls, a preview and a status line to one shared state object. An edit goes
 * into the state, whose changed signal leads to stateChanged; that refreshes the fields and starts
 * a background render when the size, colours, label, font or format differ from the last render
 * started. The finished render lands in result_, which the preview, the two copy actions and the
 * save read. Reports of those actions go through message_ and stay until the next render starts.
 */
#include "Tinkerdesk/ImagePack/ImagePlaceholderView.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

#include "Tinkerdesk/Chrome/ChildSignals.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "Tinkerdesk/ImagePack/ImageSecondaryLabel.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Images/ImageInputSource.h"

namespace tinkerdesk {

namespace Text = ImagePlaceholderText;

namespace {

// QByteArray makes its own copy from a pointer and a length, so the returned bytes do not depend
// on how long the source lives.
QByteArray bytesOf(const Bytes& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// The field has no parent yet; the layout it is added to gives it one, and with it an owner.
QLineEdit* sizeField(const QString& title) {
    auto* field = new QLineEdit;
    keepShort(field);
    field->setFixedWidth(56);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setPlaceholderText(title);
    field->setAccessibleName(Text::fieldAccessibleLabel(title));
    return field;
}

// A typed size is kept as typed, 0 and 9000 included: the render reports it.
std::optional<std::int64_t> typedNumber(const QString& text) {
    // The flag tells a typed 0 from text that is no number, since toLongLong returns 0 for both.
    // Empty text fails as well. Parsing uses the default locale, as showNumber does, so under US
    // English the "1,200" written there reads back as 1200.
    bool ok = false;
    const qlonglong value = QLocale().toLongLong(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

// Shows the stored number unless the field holds it already as typed.
void showNumber(QLineEdit* field, std::int64_t value) {
    // With 1200 stored, a focused field holding "01200" is left alone, because rewriting it would
    // move the cursor while the user types. A preset of 1920 no longer matches that text, so it
    // replaces it even under the cursor.
    if (field->hasFocus() && typedNumber(field->text()) == value) return;
    field->setText(QLocale().toString(static_cast<qlonglong>(value)));
}

}  // namespace

// The state is held by reference and has to outlive the view.
ImagePlaceholderView::ImagePlaceholderView(ImagePlaceholderState& state, QWidget* parent)
    : QWidget(parent), state_(state), task_(new LiveComputeTask(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // The three build methods set the widget pointers, which have no initial value. showFields and
    // showResult use them unchecked, so building comes before both.
    screen->addContent(buildToolbar());
    screen->addContent(buildPreview(), 1);
    screen->addContent(buildStatusLine());

    // The signal reports later changes only, so the first values are shown and rendered by the two
    // direct calls below.
    connect(&state_, &ImagePlaceholderState::changed, this, &ImagePlaceholderView::stateChanged);
    showFields();
    startRender();
}

ToolBarRow* ImagePlaceholderView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    auto* sizes = new QWidget;
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(4);
    width_ = sizeField(Text::widthTitle);
    // textEdited fires for the user's typing and not for setText, so the numbers showFields writes
    // do not come back here as edits.
    connect(width_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text that does not parse leaves the state at its last number: clearing a field that held
        // 1200 keeps 1200 and starts no render.
        if (auto value = typedNumber(text)) state_.setWidth(*value);
    });
    sizeRow->addWidget(width_);
    auto* times = new ImageSecondaryLabel(Text::timesSign);
    sizeRow->addWidget(times);
    height_ = sizeField(Text::heightTitle);
    connect(height_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (auto value = typedNumber(text)) state_.setHeight(*value);
    });
    sizeRow->addWidget(height_);
    for (QLineEdit* field : {width_, height_})
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            // On Enter or loss of focus the field goes back to the stored number, so a cleared
            // field shows 1200 again and "01200" loses its zero.
            field->setText(QLocale().toString(
                static_cast<qlonglong>(field == width_ ? state_.spec().width : state_.spec().height)));
        });
    toolbar->addLeading(sizes);

    auto* presets = new ChromeMenuButton;
    presets->setText(Text::presetsTitle);
    presets->setAccessibleName(Text::presetsTitle);
    auto* menu = new QMenu(presets);
    for (const Text::Preset& preset : Text::presets) {
        QAction* action = menu->addAction(Text::presetTitle(preset));
        // The preset is captured by value, so the action carries its own width and height.
        connect(action, &QAction::triggered, this, [this, preset] { applyPreset(preset.width, preset.height); });
    }
    presets->setMenu(menu);
    presets_ = presets;
    toolbar->addLeading(presets_);

    std::vector<std::pair<ImagePlaceholderFormat, QString>> formats;
    for (ImagePlaceholderFormat format : ImagePlaceholderFormats::allCases) formats.emplace_back(format, Text::formatTitle(format));
    formats_ = new ModeTabs(std::move(formats),
                            ModeBinding<ImagePlaceholderFormat>{[this] { return state_.format(); },
                                                                [this](const ImagePlaceholderFormat& format) {
                                                                    // A click on a tab changes the state like a typed
                                                                    // size does; the render follows from the state's
                                                                    // signal, not from here.
                                                                    state_.setFormat(format);
                                                                }});
    toolbar->addLeading(formats_);

    background_ = new ColorWell(Text::backgroundHelp, true);
    // The binding gets a reader and a writer on the state. It is kept in a member because
    // showFields refreshes it whenever the state changes.
    backgroundBinding_ = hexColorBinding(
        *background_, [this] { return QString::fromStdString(state_.spec().background); },
        [this](const QString& hex) { state_.setBackground(hex.toStdString()); });
    toolbar->addTrailing(background_);
    foreground_ = new ColorWell(Text::textHelp, true);
    foregroundBinding_ = hexColorBinding(
        *foreground_, [this] { return QString::fromStdString(state_.spec().foreground); },
        [this](const QString& hex) { state_.setForeground(hex.toStdString()); });
    toolbar->addTrailing(foreground_);

    label_ = new QLineEdit;
    keepShort(label_);
    label_->setFixedWidth(130);
    label_->setToolTip(Text::labelHelp);
    label_->setAccessibleName(Text::labelAccessibleLabel);
    connect(label_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setLabel(text.toStdString()); });
    toolbar->addTrailing(label_);

    font_ = new QComboBox;
    font_->setAccessibleName(Text::fontAccessibleLabel);
    font_->setToolTip(Text::fontTitle);
    // Each item carries its size as a double, which the handler below reads back and showFields
    // searches for. The 0 entry must stay first, since showFields falls back to index 0.
    font_->addItem(Text::fontSizeLabel(0), 0.0);
    for (double size : Text::fontSizes) font_->addItem(Text::fontSizeLabel(size), size);
    font_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated reports only the user's choice. With currentIndexChanged, showFields selecting the
    // fallback for an unlisted size such as 20 would write 0 over it.
    connect(font_, &QComboBox::activated, this,
            [this](int index) { state_.setFontSize(font_->itemData(index).toDouble()); });
    toolbar->addTrailing(font_);
    return toolbar;
}

QWidget* ImagePlaceholderView::buildPreview() {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(Text::previewTitle);
    copyURI_ = makeTitledChromeButton(Text::copyDataURISymbol, Text::copyDataURITitle, Text::copyDataURITitle);
    connect(copyURI_, &QAbstractButton::clicked, this, &ImagePlaceholderView::copyDataURI);
    header_->addTrailing(copyURI_);
    save_ = new PaneIconButton(Text::saveSymbol, Text::saveHelp, Text::saveAccessibleLabel, [this] { save(); });
    header_->addTrailing(save_);
    copyImage_ = makeTitledChromeButton(Text::copyImageSymbol, Text::copyImageTitle, Text::copyImageHelp);
    // A disabled button ignores its shortcut, so the enabling in showResult governs the keys as
    // well as the click.
    copyImage_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copyImage_, &QAbstractButton::clicked, this, &ImagePlaceholderView::copyImage);
    header_->addTrailing(copyImage_);
    column->addWidget(header_);
    canvas_ = new ImagePreviewCanvas(Text::noPreview);
    column->addWidget(canvas_, 1);
    return pane;
}

StatusLine* ImagePlaceholderView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// The child widgets are deleted later, in ~QWidget, when result_ and message_ are already gone. A
// signal from one of them at that point, such as a field losing focus, must not reach this view's
// lambdas.
ImagePlaceholderView::~ImagePlaceholderView() { disconnectChildrenFrom(this); }

void ImagePlaceholderView::stateChanged() {
    showFields();
    // key_ describes the last render started, not the last one finished, so a repeated signal
    // during a render does not start the same one twice. Going from 1200 to 1080 and back to 1200
    // does render again, as the key is 1080 by then.
    if (key_ && key_->first == state_.spec() && key_->second == state_.format()) return;
    startRender();
}

void ImagePlaceholderView::startRender() {
    key_.emplace(state_.spec(), state_.format());
    // The report spoke of the earlier output; without it the status line returns to the size and
    // format.
    message_.reset();
    // Size 0: even an 8192 × 8192 canvas starts at once, on the pool.
    task_->run(
        0, [spec = state_.spec(), format = state_.format()] { return ImagePlaceholderRender::render(spec, format); },
        [this](ImagePlaceholderResult result) {
            // The exchange puts the new result in place and hands the old one to the pool to be
            // freed. At 4 bytes a pixel an 8192 × 8192 picture would be 256 MiB, which the GUI
            // thread should not spend time releasing.
            releaseOnPool(std::exchange(result_, std::move(result)));
            // The widgets are updated before the signal, so whoever waits for rendered finds them
            // showing the new result.
            showResult();
            emit rendered();
        });
    // Runs without waiting for the task, so the new size and the cleared report appear at once.
    showResult();
}

void ImagePlaceholderView::showFields() {
    const ImagePlaceholderSpec& spec = state_.spec();
    showNumber(width_, spec.width);
    showNumber(height_, spec.height);
    formats_->refresh();
    backgroundBinding_->refresh();
    foregroundBinding_->refresh();
    const QString label = QString::fromStdString(spec.label);
    // setText moves the cursor to the end, so it is skipped when the text already matches;
    // otherwise typing in the middle of a label would jump after each letter.
    if (label_->text() != label) label_->setText(label);
    label_->setPlaceholderText(Text::labelPrompt(spec.width, spec.height));
    // findData gives -1 for a size that is not in the list. The picker then shows its first item,
    // while the state keeps its own size.
    const int fontIndex = font_->findData(spec.fontSize);
    font_->setCurrentIndex(fontIndex < 0 ? 0 : fontIndex);
}

// Draws everything that depends on result_ and message_, so a finished render and a finished
// action both end here. The data and the preview are separate optionals: the data decides about
// the data URI and saving, the preview about copying the image.
void ImagePlaceholderView::showResult() {
    const bool hasData = result_.data.has_value();
    copyURI_->setEnabled(hasData);
    save_->setEnabled(hasData);
    copyImage_->setEnabled(result_.preview.has_value());
    header_->setDetail(Text::previewDetail(
        state_.format(), hasData ? std::optional<std::int64_t>(result_.data->size()) : std::nullopt));
    canvas_->setImage(result_.preview);
    StatusLineValues values;
    values.ok = Text::statusText(result_.error, message_, state_.spec().width, state_.spec().height, state_.format());
    values.errorText = result_.error;
    status_->setValues(std::move(values));
}

// Nothing is refreshed here; fields and render wait for the state's changed signal.
void ImagePlaceholderView::applyPreset(std::int64_t width, std::int64_t height) { state_.applyPreset(width, height); }

void ImagePlaceholderView::copyDataURI() {
    // The method is public and can be called without the button, so the disabled button alone does
    // not rule out a missing result.
    if (!result_.data) return;
    const ImageFileFormat file = ImagePlaceholderFormats::file(state_.format());
    const QString text = QString::fromStdString(ImageDataURI::encode(*result_.data, ImageFileFormats::mimeType(file)));
    Pasteboard::copy(text, Pasteboard::isSensitive(text), false);
    announceCopied(this);
    message_ = Text::copiedDataURI(static_cast<std::int64_t>(result_.data->size()));
    showResult();
}

void ImagePlaceholderView::save() {
    if (!result_.data) return;
    // The callback may come after the view is gone. QPointer turns null when that happens, and the
    // report is then dropped.
    QPointer<ImagePlaceholderView> view(this);
    // Bytes and file name are taken before the callback can run, so a later edit does not change
    // what was handed over.
    ImagePackPanels::saveData(bytesOf(*result_.data),
                              QString::fromStdString(ImagePlaceholder::fileName(state_.spec(), state_.format())),
                              [view](const QString& path) {
                                  if (!view) return;
                                  view->message_ = Text::saved(QFileInfo(path).fileName());
                                  view->showResult();
                              });
}

void ImagePlaceholderView::copyImage() {
    if (!result_.preview) return;
    // SVG output is markup rather than pixels, so the preview's picture is encoded as PNG for the
    // pasteboard. The other formats hand over the rendered bytes without encoding them a second
    // time.
    if (state_.format() == ImagePlaceholderFormat::svg) {
        auto png = ImagePackCodec::encodeImage(result_.preview->image, ImageFileFormat::png, std::nullopt, {});
        if (!png) return;
        copyImageToPasteboard(bytesOf(*png), ImageFileFormat::png);
    } else {
        if (!result_.data) return;
        copyImageToPasteboard(bytesOf(*result_.data), ImagePlaceholderFormats::file(state_.format()));
    }
    message_ = Text::copiedImage;
    showResult();
}

}  // namespace tinkerdesk

#include "moc_ImagePlaceholderView.cpp"
