/*
 * Joins the resize controls to two objects it refers to but doesn't own: the resize state and the
 * image batch. A control's edit goes to the state, through a setter or as a copy of the options
 * with one field changed. The changed signal of either object leads to refresh(), which writes the
 * values back into the controls and hands the state's key and work to the run. Writing back must
 * not count as a new edit, so the fields store values on textEdited and the scale picker on
 * activated, which Qt sends for user input only.
 */
#include "Tinkerdesk/ImagePack/ImageResizeView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChildSignals.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/ImagePack/ImagePackActions.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "Tinkerdesk/ImagePack/ImageResizeText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace VantrellType = vantrell::VantrellType;

namespace {

// Made without a parent; the layout or tool bar that takes the label in has to become its owner.
QLabel* unitLabel(const QString& text) {
    auto* label = new QLabel(text);
    VantrellType::apply(label, VantrellType::Style::subheadline);
    HintForeground::apply(label);
    return label;
}

// Puts a field and its unit in one widget, so that showFields() hides or shows both with a single
// setVisible(). The layout makes the row the parent of both.
QWidget* fieldRow(QLineEdit* edit, QLabel* unit) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(edit);
    layout->addWidget(unit);
    row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return row;
}

// A typed text shown again only when it reads as another value, so typing
// is never interrupted by the field's own formatting.
void showText(QLineEdit* edit, const QString& text, bool sameValue) {
    // With sameValue false only the texts are compared, which is how the editingFinished handlers
    // force the state's own formatting. An equal text is left alone because setText() would move
    // the cursor and drop the selection and undo history.
    if (sameValue || edit->text() == text) return;
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

}  // namespace

// The three parts are built before any signal is connected, since refresh() uses their controls
// without null checks. The closing refresh() gives the controls their first values and makes the
// first call to the run.
ImageResizeView::ImageResizeView(ImageResizeState& state, ImageBatchState& batch, QWidget* parent)
    : QWidget(parent), state_(state), batch_(batch), run_(batch) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildImages(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &ImageResizeState::changed, this, &ImageResizeView::refresh);
    connect(&batch_, &ImageBatchState::changed, this, &ImageResizeView::refresh);
    refresh();
}

// The getters and setters given to the tabs and menus capture this and ask the state at each call,
// so they hold no copy of an option that could go stale.
ToolBarRow* ImageResizeView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modes_ = new ModeTabs(ImageResizeText::modeTabs(),
                          ModeBinding<ImageResizeMode>{[this] { return state_.options().mode; },
                                                       [this](const ImageResizeMode& mode) { state_.setMode(mode); }});
    modes_->setAccessibleName(QStringLiteral("Resize mode"));
    toolbar->addLeading(modes_);

    widthRow_ = makePixelField(ImageResizeText::widthLabel, width_, &ImageResizeOptions::width);
    toolbar->addLeading(widthRow_);
    times_ = unitLabel(ImageResizeText::boxSign);
    toolbar->addLeading(times_);
    heightRow_ = makePixelField(ImageResizeText::heightLabel, height_, &ImageResizeOptions::height);
    toolbar->addLeading(heightRow_);

    percent_ = new QLineEdit;
    keepShort(percent_);
    percent_->setFixedWidth(percentFieldWidth);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setPlaceholderText(ImageResizeText::percentLabel);
    percent_->setAccessibleName(ImageResizeText::percentLabel);
    VantrellType::apply(percent_, VantrellType::Style::subheadline, true);
    // Text that isn't a number in the user's locale, such as an emptied field, leaves the last
    // percent in the state. The options are copied whole so that the other fields keep their
    // values.
    connect(percent_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double value = QLocale().toDouble(text, &ok);
        if (!ok) return;
        ImageResizeOptions options = state_.options();
        options.percent = value;
        state_.setOptions(options);
    });
    // Leaving the field or pressing Return shows the state's value again: "050" becomes "50", and
    // an emptied field gets its last number back. toString() gives six significant digits, so a
    // typed 33.3333333 is shown as 33.3333 while the options keep what was typed.
    connect(percent_, &QLineEdit::editingFinished, this, [this] { showText(percent_, QLocale().toString(state_.options().percent), false); });
    percentRow_ = fieldRow(percent_, unitLabel(ImageResizeText::percentUnit));
    toolbar->addLeading(percentRow_);

    scale_ = PackScreenParts::makePicker(ImageResizeText::sourceScaleTitle, ImageResizeText::sourceScaleHelp);
    // The scale itself is stored as the item's data; the handler below reads it from there and
    // showFields() finds the item by it, so the order of the items doesn't matter to either.
    for (const auto& [value, title] : ImageResizeText::sourceScales()) scale_->addItem(title, QVariant::fromValue(value));
    connect(scale_, &QComboBox::activated, this, [this](int index) {
        ImageResizeOptions options = state_.options();
        options.sourceScale = scale_->itemData(index).toLongLong();
        state_.setOptions(options);
    });
    scaleRow_ = labelledControl(ImageResizeText::sourceScaleTitle, scale_);
    scaleRow_->setToolTip(ImageResizeText::sourceScaleHelp);
    toolbar->addLeading(scaleRow_);

    options_ = new PackOptionsMenu(ImageResizeText::optionsHelp);
    options_->addToggle(ImageResizeText::allowUpscaling, [this] { return state_.options().allowUpscale; },
                        [this](bool on) {
                            ImageResizeOptions options = state_.options();
                            options.allowUpscale = on;
                            state_.setOptions(options);
                        });
    // The picker deals in ints, so -1 stands for "no format chosen". This relies on every
    // ImageFileFormat value being zero or above, because the setter turns any negative number into
    // nullopt.
    std::vector<std::pair<QString, int>> formats = {{ImageResizeText::sameAsOriginal, -1}};
    for (ImageFileFormat format : ImagePackCodec::writableFormats())
        formats.emplace_back(QString::fromUtf8(ImageFileFormats::title(format)), static_cast<int>(format));
    options_->addPicker(ImageResizeText::formatTitle, formats,
                        [this] { return state_.format() ? static_cast<int>(*state_.format()) : -1; },
                        [this](int value) {
                            state_.setFormat(value < 0 ? std::nullopt
                                                       : std::optional<ImageFileFormat>(static_cast<ImageFileFormat>(value)));
                        });
    // Qualities are passed as indexes into the table: 0.9 is choice 2. Reordering the table
    // changes titles and values together.
    std::vector<std::pair<QString, int>> qualities;
    for (std::size_t i = 0; i < ImageResizeText::qualities.size(); ++i)
        qualities.emplace_back(ImageResizeText::qualityChoiceTitle(ImageResizeText::qualities[i]), static_cast<int>(i));
    options_->addPicker(ImageResizeText::qualityTitle, qualities,
                        [this] {
                            // An exact comparison of doubles is enough for a value taken unchanged
                            // from this table. Any other quality gives -1, which matches no
                            // choice.
                            for (std::size_t i = 0; i < ImageResizeText::qualities.size(); ++i)
                                if (ImageResizeText::qualities[i] == state_.quality()) return static_cast<int>(i);
                            return -1;
                        },
                        [this](int index) {
                            if (index >= 0 && index < static_cast<int>(ImageResizeText::qualities.size()))
                                state_.setQuality(ImageResizeText::qualities[static_cast<std::size_t>(index)]);
                        });
    toolbar->addTrailing(options_);
    naming_ = new ImageNamingButton(state_.defaultPattern());
    connect(naming_, &ImageNamingButton::patternEdited, this, [this](const QString& pattern) { state_.setPattern(pattern); });
    toolbar->addTrailing(naming_);
    actions_ = new ImageBatchActions(batch_, ImageResizeText::exportTitle);
    toolbar->addTrailing(actions_);
    return toolbar;
}

// The drop zone while there are no images, else the list.
ImageListPane* ImageResizeView::buildImages() {
    // The body has to exist before the pane that receives it. It is also kept in body_, because
    // refresh() passes the batch to it directly.
    body_ = new ImageBatchBody(batch_, ImageResizeText::dropSymbol, ImageResizeText::dropTitle, ImageResizeText::dropHint);
    pane_ = new ImageListPane(batch_, ImageResizeText::paneTitle, body_);
    return pane_;
}

// The summary of the last run and the mode's note.
StatusLine* ImageResizeView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Has to run here, while run_ is still alive. The child widgets are deleted later, in QWidget's
// destructor, and a signal from one of them, such as editingFinished on losing the focus, could
// otherwise reach a lambda that works on a half-destroyed view.
ImageResizeView::~ImageResizeView() { disconnectChildrenFrom(this); }

// Builds the width or the height field from the same code: edit receives the new line edit, member
// says which option it reads and writes, and the returned row is what gets shown or hidden.
QWidget* ImageResizeView::makePixelField(const QString& label, QLineEdit*& edit,
                                         std::int64_t ImageResizeOptions::*member) {
    edit = new QLineEdit;
    keepShort(edit);
    edit->setFixedWidth(pixelFieldWidth);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setPlaceholderText(label);
    edit->setAccessibleName(ImageResizeText::pixelFieldAccessibleName(label));
    VantrellType::apply(edit, VantrellType::Style::subheadline, true);
    QLineEdit* field = edit;
    connect(field, &QLineEdit::textEdited, this, [this, member](const QString& text) {
        // Taken as typed; the run says what is wrong with a value.
        bool ok = false;
        // Reads whole numbers by the locale's rules: in an English one "1,280" is 1280, while
        // "12.5" fails and leaves the option as it was.
        const qlonglong value = QLocale().toLongLong(text, &ok);
        if (!ok) return;
        ImageResizeOptions options = state_.options();
        options.*member = value;
        state_.setOptions(options);
    });
    // Once editing ends the number is shown in the locale's form, so "1280" turns into "1,280" in
    // an English locale. Doing this on each keystroke would move the cursor.
    connect(field, &QLineEdit::editingFinished, this,
            [this, field, member] { showText(field, QLocale().toString(qlonglong(state_.options().*member)), false); });
    return fieldRow(field, unitLabel(ImageResizeText::pixelUnit));
}

std::optional<QString> ImageResizeView::modeNote() const { return ImageResizeText::modeNote(state_.options()); }

// Shows the controls the mode needs, then brings the values of all of them up to date, hidden ones
// included, so a mode switch never reveals an old number. For fit and fill that is width, × and
// height; for percent just the percent row.
void ImageResizeView::showFields() {
    const ImageResizeOptions& options = state_.options();
    const ImageResizeMode mode = options.mode;
    const bool box = mode == ImageResizeMode::fit || mode == ImageResizeMode::fill;
    widthRow_->setVisible(mode == ImageResizeMode::width || box);
    times_->setVisible(box);
    heightRow_->setVisible(mode == ImageResizeMode::height || box);
    percentRow_->setVisible(mode == ImageResizeMode::percent);
    scaleRow_->setVisible(mode == ImageResizeMode::scaleSet);
    const QLocale locale;
    const auto readsAs = [&](QLineEdit* edit, qlonglong value) {
        bool ok = false;
        // The ok test matters for zero: a failed parse also returns 0, so an empty field would
        // otherwise pass for a typed 0.
        return locale.toLongLong(edit->text(), &ok) == value && ok;
    };
    showText(width_, locale.toString(qlonglong(options.width)), readsAs(width_, options.width));
    showText(height_, locale.toString(qlonglong(options.height)), readsAs(height_, options.height));
    bool percentOK = false;
    const double typed = locale.toDouble(percent_->text(), &percentOK);
    showText(percent_, locale.toString(options.percent), percentOK && typed == options.percent);
    // findData() gives -1 for a scale that isn't offered, and setting that index leaves the box
    // without a selection.
    const int scaleIndex = scale_->findData(QVariant::fromValue(options.sourceScale));
    if (scale_->currentIndex() != scaleIndex) {
        const QSignalBlocker quiet(scale_);
        scale_->setCurrentIndex(scaleIndex);
    }
}

// Safe to repeat, as it sets every control from the state instead of adding to what is there. It
// runs for changes of the batch as well as of the options.
void ImageResizeView::refresh() {
    modes_->refresh();
    showFields();
    options_->setChanged(ImageResizeText::optionsCount(state_.options(), state_.format()));
    options_->refresh();
    naming_->setDefaultPattern(state_.defaultPattern());
    naming_->setPattern(state_.pattern());
    body_->showBatch(batch_);
    const ImagePackText::Summary summary = ImagePackText::summaryText(batch_);
    status_->setValues({summary.text, std::nullopt, summary.error, modeNote()});
    // The work is passed as a function, so state_.work() is evaluated only if the run calls it,
    // not on each refresh.
    run_.update(state_.key(), [this] { return state_.work(); });
}

}  // namespace tinkerdesk

#include "moc_ImageResizeView.cpp"
