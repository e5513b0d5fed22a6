/*
 * Builds the screen for making a QR code and keeps its widgets in step with the QRState passed in.
 * The constructor lays out the tool bar and the two panes, connects the signals and then calls
 * refresh once. A user's choice goes only into the state through its setters; the state's signals
 * and the live compute's workingChanged then lead back to refresh, which copies the state into the
 * widgets. Copying and exporting ask the state for a fresh image instead of using the preview's.
 * Since refresh uses nearly every widget pointer, it must not run before the build methods have
 * set them.
 */
#include "Tinkerdesk/QR/QRCodeToolView.h"

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/QR/QRText.h"
#include "Tinkerdesk/QR/QRViews.h"
#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = QRText;
namespace Type = vantrell::VantrellType;

// Makes the picker without a parent; the row it is later placed in takes it over. The fixed size
// policy together with AdjustToContents holds it at the size its items need, so the layout neither
// stretches nor squeezes it.
QComboBox* makePicker(const QString& accessibleName) {
    auto* picker = new QComboBox;
    picker->setAccessibleName(accessibleName);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picker->setFont(Type::font(Type::Style::subheadline));
    return picker;
}

}  // namespace

QRCodeToolView::QRCodeToolView(QRState& state, QWidget* modeTabs, QWidget* parent)
    : QWidget(parent), state_(state), modeTabs_(modeTabs) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);

    // The editor's "Save…" leaves Ctrl+S to this screen.
    exportShortcut_ = new QShortcut(QKeySequence::Save, this);
    // The shortcut works only while the focus is on this screen or a widget inside it, so Ctrl+S
    // elsewhere in the window is left alone.
    exportShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(exportShortcut_, &QShortcut::activated, this, &QRCodeToolView::exportPNG);

    // Must be set before the first refresh, which asks it whether work is under way.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &QRCodeToolView::refresh);
    connect(&state_, &QRState::outputChanged, this, &QRCodeToolView::refresh);
    connect(&state_, &QRState::changed, this, &QRCodeToolView::refresh);
    refresh();
}

ToolBarRow* QRCodeToolView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    if (modeTabs_) toolbar_->addLeading(modeTabs_);
    levelPicker_ = makePicker(Text::levelLabel);
    for (const auto& row : qrCorrectionLevelTable) levelPicker_->addItem(Text::levelTitle(row.value));
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so refresh can
    // set the row without writing back into the state. The item index is also the table index:
    // choosing the third item gives index 2 and stores the level of table row 2. As refresh uses
    // the level's enum number as the row, the table has to list the levels in the order of their
    // numbers, starting at 0.
    connect(levelPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(qrCorrectionLevelTable.size()))
            state_.setLevel(qrCorrectionLevelTable[static_cast<std::size_t>(index)].value);
    });
    toolbar_->addLeading(labelledControl(Text::levelLabel, levelPicker_));
    foreground_ = new QRViews::SwatchButton(Text::foregroundLabel);
    connect(foreground_, &QAbstractButton::clicked, this, &QRCodeToolView::openForegroundPicker);
    toolbar_->addLeading(labelledControl(Text::foregroundLabel, foreground_));
    background_ = new QRViews::SwatchButton(Text::backgroundLabel);
    connect(background_, &QAbstractButton::clicked, this, &QRCodeToolView::openBackgroundPicker);
    toolbar_->addLeading(labelledControl(Text::backgroundLabel, background_));
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    return toolbar_;
}

AdaptiveSplit* QRCodeToolView::buildPanes() {
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(buildTextColumn(), AdaptivePanePosition::first, 240, 120);
    split_->addPane(buildPreviewColumn(), AdaptivePanePosition::last, 260, 220);
    return split_;
}

// The text over its status line.
QWidget* QRCodeToolView::buildTextColumn() {
    auto* first = new QWidget;
    auto* firstColumn = new QVBoxLayout(first);
    firstColumn->setContentsMargins(0, 0, 0, 0);
    firstColumn->setSpacing(4);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel;
    inputOptions.tool = Tool::qrCode;
    // The pane reads and writes the text through these two functions, which keeps the state as the
    // owner of the text.
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); }, [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    firstColumn->addWidget(input_, 1);
    status_ = new StatusLine;
    firstColumn->addWidget(status_);
    return first;
}

// The preview over the actions.
QWidget* QRCodeToolView::buildPreviewColumn() {
    auto* second = new QWidget;
    auto* secondColumn = new QVBoxLayout(second);
    secondColumn->setContentsMargins(0, 0, 0, 0);
    secondColumn->setSpacing(8);
    preview_ = new QRViews::PreviewBox;
    // The stretch of 1 gives the preview the spare height, while the action row below keeps its
    // own.
    secondColumn->addWidget(preview_, 1);
    sizePicker_ = makePicker(Text::sizeLabel);
    for (const int size : QRState::exportSizes) sizePicker_->addItem(Text::sizeItem(size));
    // Items were added in the order of exportSizes, so the item index picks the size directly; the
    // range check also drops the -1 a combo box uses for no item.
    connect(sizePicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(QRState::exportSizes.size()))
            state_.setExportSize(QRState::exportSizes[static_cast<std::size_t>(index)]);
    });
    copy_ = makeTitledChromeButton(Text::copySymbol, Text::copyTitle, Text::copyHelp);
    connect(copy_, &QAbstractButton::clicked, this, &QRCodeToolView::copyImage);
    export_ = makeTitledChromeButton(Text::exportSymbol, Text::exportTitle, Text::exportHelp);
    connect(export_, &QAbstractButton::clicked, this, &QRCodeToolView::exportPNG);
    actions_ = new QRViews::ActionRow(sizePicker_, copy_, export_);
    secondColumn->addWidget(actions_);
    return second;
}

QRCodeToolView::~QRCodeToolView() = default;

// Rewrites the widgets from the state and can be called any number of times, which is why three
// different signals may share it.
void QRCodeToolView::refresh() {
    const QROutput& output = state_.output();
    const auto level = static_cast<int>(state_.level());
    if (levelPicker_->currentIndex() != level) levelPicker_->setCurrentIndex(level);
    // Looks up the row of the state's export size. If no entry equals it, the picker keeps the row
    // it has.
    for (std::size_t i = 0; i < QRState::exportSizes.size(); ++i)
        if (QRState::exportSizes[i] == state_.exportSize() && sizePicker_->currentIndex() != static_cast<int>(i))
            sizePicker_->setCurrentIndex(static_cast<int>(i));
    foreground_->setColor(state_.foreground());
    background_->setColor(state_.background());
    workingLabel_->setVisible(compute_->working());
    input_->refresh();
    status_->setValues(Text::statusValues(state_.input(), state_.inputSize(), state_.level(), output));
    preview_->setImage(output.preview ? output.preview->image : nullptr);
    // One condition governs both buttons and the shortcut, so Ctrl+S cannot export while the
    // export button is disabled.
    const bool hasPreview = output.preview.has_value();
    copy_->setEnabled(hasPreview);
    export_->setEnabled(hasPreview);
    exportShortcut_->setEnabled(hasPreview);
}

// Leaves the clipboard as it was when the state gives no image. The note to Pasteboard is made
// only after the image has been set.
void QRCodeToolView::copyImage() {
    const std::optional<QImage> image = state_.exportImage();
    if (!image) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->setImage(*image);
    Pasteboard::noteOwnWrite();
}

// Renders and encodes before the panel opens, so a failure in either step ends quietly and the
// user isn't asked for a place to save nothing.
void QRCodeToolView::exportPNG() {
    if (!state_.output().preview) return;
    const std::optional<QImage> image = state_.exportImage();
    if (!image) return;
    const std::optional<QByteArray> png = QRCodeImage::pngData(*image);
    if (!png) return;
    // The callback holds its own QByteArray, because the path may be chosen after this method has
    // returned. What is written is the picture as it was when the export began, even if the text
    // or colours change meanwhile.
    EditorFileCommands::panels().chooseSaveLocation(window(), Text::suggestedFileName(state_.input()), Text::exportFilter,
                                                    [data = *png](const QString& path) {
                                                        EditorFileCommands::write(data, path);
                                                    });
}

// The dialog is a child of this screen and is deleted with it, so the opening methods can keep it
// and show it again.
QColorDialog* QRCodeToolView::makeColorDialog(bool withOpacity) {
    auto* dialog = new QColorDialog(this);
    dialog->setOption(QColorDialog::ShowAlphaChannel, withOpacity);
    return dialog;
}

// Creates the dialog at the first use only. The connection is made in the same branch, so opening
// it repeatedly doesn't add handlers that would each set the colour.
void QRCodeToolView::openForegroundPicker() {
    if (!foregroundDialog_) {
        foregroundDialog_ = makeColorDialog(false);
        foregroundDialog_->setWindowTitle(Text::foregroundLabel);
        // colorSelected comes when the user accepts, so a cancelled dialog leaves the state
        // unchanged. The colour is taken by value because its alpha is altered: one with alpha 128
        // is stored with 255.
        connect(foregroundDialog_, &QColorDialog::colorSelected, this, [this](QColor color) {
            // Modules are picked opaque.
            color.setAlpha(255);
            state_.setForeground(color);
        });
    }
    // Set at each opening, since the state's colour may have changed after the dialog was last
    // shown.
    foregroundDialog_->setCurrentColor(state_.foreground());
    // open() returns at once and the choice arrives later through the signal.
    foregroundDialog_->open();
}

// Works like the foreground picker, except that the dialog offers opacity and the chosen alpha
// reaches the state as it is, so a see-through background is possible.
void QRCodeToolView::openBackgroundPicker() {
    if (!backgroundDialog_) {
        backgroundDialog_ = makeColorDialog(true);
        backgroundDialog_->setWindowTitle(Text::backgroundLabel);
        connect(backgroundDialog_, &QColorDialog::colorSelected, this,
                [this](const QColor& color) { state_.setBackground(color); });
    }
    backgroundDialog_->setCurrentColor(state_.background());
    backgroundDialog_->open();
}

}  // namespace tinkerdesk

#include "moc_QRCodeToolView.cpp"
