/*
 * Builds one converter screen out of a tool bar, two panes and a status line, and keeps it in step
 * with the shared tool state, the model and a background conversion. Edits go from the widgets
 * into the pack or the model, and their changed signals, like the conversion's workingChanged,
 * lead back to a single refresh that redraws from current values. A hide within the application
 * stops the conversion and the input watcher's work, and the next showing starts both again. The
 * widgets must all exist before the first refresh, which dereferences them.
 */
#include "Tinkerdesk/DataPack/DataPackConverterView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/DataPack/DataPackInlineOptions.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackOptionsMenu.h"
#include "Tinkerdesk/DataPack/DataPackPlistFiles.h"
#include "Tinkerdesk/DataPack/DataPackText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace Text = DataPackText;

// Holds references to the pack and the model, so both must outlive the view. The direction and
// settings read here only give the widgets their first titles and languages; refresh replaces
// these whenever they change.
DataPackConverterView::DataPackConverterView(Tool tool, PackToolState& pack, DataPackModel& model, QWidget* parent)
    : QWidget(parent), tool_(tool), pack_(pack), model_(model) {
    const DataDirection direction = model_.direction();
    const DataPackSettings& settings = model_.settings();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar(direction));
    screen->addContent(buildPanes(direction, settings), 1);
    screen->addContent(buildStatusLine());

    // The watcher takes the present text as its starting point before any change can reach it. The
    // connections follow the creation of the conversion because their slots end in refresh, which
    // asks it whether it is working.
    watcher_.reset(pack_.input(), model_);
    conversion_ = new DataPackConversion(tool_, pack_, model_, this);
    connect(&pack_, &PackToolState::changed, this, &DataPackConverterView::inputChanged);
    connect(&model_, &DataPackModel::changed, this, &DataPackConverterView::refresh);
    connect(conversion_, &LiveComputeBase::workingChanged, this, &DataPackConverterView::refresh);
    conversion_->start();
    refresh();
}

DataPackConverterView::~DataPackConverterView() = default;

ToolBarRow* DataPackConverterView::buildToolbar(DataDirection direction) {
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<DataDirection, QString>> directions;
    for (DataDirection each : allDataDirections) directions.emplace_back(each, Text::directionTitle(tool_, each));
    // The tabs hold no direction of their own: they read it from the model and write a choice back
    // to it.
    tabs_ = new ModeTabs(std::move(directions),
                         ModeBinding<DataDirection>{[this] { return model_.direction(); },
                                                    [this](const DataDirection& chosen) { model_.setDirection(chosen); }});
    tabs_->setAccessibleName(Text::directionLabel);
    toolbar_->addLeading(tabs_);
    inlineOptions_ = new DataPackInlineOptions(tool_, model_);
    toolbar_->addLeading(inlineOptions_);

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    optionsMenu_ = new DataPackOptionsMenu(tool_, model_);
    toolbar_->addTrailing(optionsMenu_);
    // For other tools both file buttons stay null. They are made together, so refresh tests one
    // pointer for the pair.
    if (tool_ == Tool::plistJson) {
        openPlist_ = makeTitledChromeButton(Text::openPlistSymbol, Text::openPlistTitle, Text::openPlistHelp);
        connect(openPlist_, &QAbstractButton::clicked, this, &DataPackConverterView::openPropertyList);
        toolbar_->addTrailing(openPlist_);
        saveBinary_ = makeTitledChromeButton(Text::saveBinarySymbol, Text::saveBinaryTitle, Text::saveBinaryHelp);
        connect(saveBinary_, &QAbstractButton::clicked, this, &DataPackConverterView::saveBinaryPropertyList);
        toolbar_->addTrailing(saveBinary_);
    }
    swap_ = makeTitledChromeButton(Text::swapSymbol, Text::swapTitle, Text::swapHelp(tool_, direction));
    connect(swap_, &QAbstractButton::clicked, this, &DataPackConverterView::convertBack);
    toolbar_->addTrailing(swap_);
    return toolbar_;
}

AdaptiveSplit* DataPackConverterView::buildPanes(DataDirection direction, const DataPackSettings& settings) {
    const DataPackSides sides = DataPackConverter::sides(tool_, direction, settings);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputAccessibleLabel(tool_, direction, settings);
    inputOptions.language = sides.inputLanguage;
    inputOptions.tool = tool_;
    input_ = new InputPane(Text::inputTitle(tool_, direction, settings),
                           TextBinding{[this] { return pack_.input(); }, [this](const QString& text) { pack_.setInput(text); }},
                           std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel(tool_, direction, settings);
    outputOptions.language = sides.outputLanguage;
    outputOptions.primary = true;
    outputOptions.tool = tool_;
    output_ = new OutputPane(Text::outputTitle(tool_, direction, settings), std::move(outputOptions));
    // Over the output while there is no input; it takes no clicks.
    empty_ = new QuietEmptyState(LiveUTF8::qt(symbol(tool_)), Text::emptyTitle(tool_, direction), output_);
    empty_->setAttribute(Qt::WA_TransparentForMouseEvents);
    LayoutIntent::markFloats(empty_);
    empty_->setFocusPolicy(Qt::NoFocus);
    // Installed once the empty state exists, as the filter places that widget on the output pane's
    // resize and layout events.
    output_->installEventFilter(this);
    return IOSplit::make(input_, output_);
}

StatusLine* DataPackConverterView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

bool DataPackConverterView::working() const { return conversion_->working(); }

// The watcher runs before refresh, so whatever it does to the model is already in what gets drawn.
// While the screen is away the watcher is passed over, but the widgets still follow the text.
void DataPackConverterView::inputChanged() {
    if (!away_) watcher_.inputChanged(tool_, model_, pack_.input());
    refresh();
}

void DataPackConverterView::refresh() {
    const DataDirection direction = model_.direction();
    const DataPackSettings& settings = model_.settings();
    const DataConversion& output = model_.output();
    // Read once, so the working label and the swap button agree within one pass.
    const bool isWorking = conversion_->working();
    const DataPackSides sides = DataPackConverter::sides(tool_, direction, settings);

    tabs_->refresh();
    workingLabel_->setVisible(isWorking);
    if (openPlist_) {
        const Text::FileButton button = Text::fileButton(tool_, direction, settings);
        openPlist_->setVisible(button == Text::FileButton::openPlist);
        saveBinary_->setVisible(button == Text::FileButton::saveBinary);
        // Nothing can be saved from an empty output. This button is visible only when the
        // direction and settings call for it, so its enabled state matters in that case alone.
        saveBinary_->setEnabled(!output.output.empty());
    }
    swap_->setEnabled(Text::swapEnabled(output, isWorking));
    swap_->setToolTip(Text::swapHelp(tool_, direction));

    input_->setTitle(Text::inputTitle(tool_, direction, settings), Text::inputAccessibleLabel(tool_, direction, settings));
    input_->setLanguage(sides.inputLanguage);
    input_->setError(output.error);
    input_->refresh();
    output_->setTitle(Text::outputTitle(tool_, direction, settings),
                      Text::outputAccessibleLabel(tool_, direction, settings));
    output_->setLanguage(sides.outputLanguage);
    // The same shared text is not handed over again: the editor would lay
    // out megabytes for nothing.
    const QString& text = model_.outputText();
    // Compares buffer address and length, not characters, so the check costs the same for any
    // size. shownOutput_ shares the buffer and keeps it alive, so a new text cannot turn up at the
    // old address and pass for the old one. An equal text in a different buffer is handed over
    // again, which is harmless.
    if (text.constData() != shownOutput_.constData() || text.size() != shownOutput_.size()) {
        shownOutput_ = text;
        output_->setText(text, output.output.size());
    }
    empty_->setTitle(Text::emptyTitle(tool_, direction));
    // Depends on the input, not the output: a single space already hides the empty state, even if
    // it converts to nothing. Title and visibility are set before placing, since placement
    // measures the title and skips a hidden widget.
    empty_->setVisible(pack_.input().isEmpty());
    placeEmptyState();
    status_->setValues(Text::statusValues(output));
}

void DataPackConverterView::convertBack() { DataPackLive::convertBack(model_, pack_); }

void DataPackConverterView::openPropertyList() { DataPackPlistFiles::open(pack_, model_); }

// Passes on the output text, not the input, so what is saved matches the converted result on show.
void DataPackConverterView::saveBinaryPropertyList() { DataPackPlistFiles::save(model_.outputText()); }

// Spontaneous events come from the window system, such as restoring a minimised window, and leave
// the running conversion alone. On the first showing away_ is still false, so the conversion
// started by the constructor is not started twice.
void DataPackConverterView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || !away_) return;
    // Shown again by the shell: what the text is now is not examined, and
    // the current key converts afresh.
    away_ = false;
    watcher_.reset(pack_.input(), model_);
    conversion_->start();
    refresh();
}

// Only a hide from within the application counts as going away; minimising the window does not
// stop the conversion.
void DataPackConverterView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    away_ = true;
    conversion_->stop();
}

// The empty state is in no layout, so it has to be moved by hand when the pane changes. The event
// is only observed and still goes on to the pane, whose size is already the new one when Resize
// arrives.
bool DataPackConverterView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == output_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeEmptyState();
    return QWidget::eventFilter(watched, event);
}

// Centres the empty state over the output pane without exceeding it. isHidden asks about the
// explicit hide, so placement also works before the window is on screen.
void DataPackConverterView::placeEmptyState() {
    if (empty_->isHidden()) return;
    // Room for the title on one line where the pane has it.
    const QSize hint = empty_->sizeHint();
    // At least 360 wide, but never wider than the pane. With a hint of 200, a pane of 500 gives a
    // width of 360 at x = (500 - 360) / 2 = 70, while a pane of 300 gives 300 at x = 0. The height
    // is then taken for this final width, as a narrower title may wrap onto more lines.
    const int width = std::min(output_->width(), std::max(hint.width(), 360));
    const int height = std::min(output_->height(), empty_->hasHeightForWidth() ? empty_->heightForWidth(width) : hint.height());
    empty_->setGeometry((output_->width() - width) / 2, (output_->height() - height) / 2, width, height);
    // Keeps it above sibling widgets inside the pane, which could otherwise cover it.
    empty_->raise();
}

}  // namespace tinkerdesk

#include "moc_DataPackConverterView.cpp"
