/*
 * Keeps a small window in step with an OverlayState: edits in the widgets go into the state, and
 * its changed signal redraws the widgets and starts a computation if something that matters to the
 * result differs. The result goes back into the state, and so reaches the output editor by the
 * same route. The widgets hold no truth of their own, which is why refresh() can be called at any
 * time once they are built. rows_ and the combo box's items must stay in the same order, since the
 * picker translates between them by index.
 */
#include "Tinkerdesk/Integrations/CompactOverlayView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <chrono>

#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/UserScriptService.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ThemeBackground.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

namespace tinkerdesk {

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

constexpr int editorMinimumHeight = 80;

}  // namespace

namespace OverlayText {

QString recipeTitle(const QString& name) { return QStringLiteral("\u26D3 ") + name; }

std::optional<QString> inputDetail(const QString& input) {
    if (input.isEmpty()) return std::nullopt;
    return paneSizeDetail(input);
}

}  // namespace OverlayText

// A row's position in this list is later its index in the combo box. With two recipes the list
// ends in three rows, the heading and one for each; without recipes the heading is left out too.
std::vector<OverlayPickerRow> overlayPickerRows(std::span<const Recipe> recipes) {
    std::vector<OverlayPickerRow> rows;
    for (const std::string_view group : transformGroups()) {
        rows.push_back({fromView(group), std::nullopt});
        for (const TransformID transform : transforms(group)) {
            // Scripts need a name the picker has no place for.
            if (transform == TransformID::script) continue;
            rows.push_back({fromView(title(transform)), OverlayChoice::ofTransform(transform)});
        }
    }
    if (!recipes.empty()) {
        rows.push_back({OverlayText::recipesHeading, std::nullopt});
        for (const Recipe& recipe : recipes)
            rows.push_back({OverlayText::recipeTitle(QString::fromStdString(recipe.name)), OverlayChoice::ofRecipe(recipe.id)});
    }
    return rows;
}

// The state, the recipes and the scripts are kept by reference and must outlive the view. All
// widgets are made before the signals are connected and the first refresh() runs, because
// refresh() touches nearly all of them without a null check.
CompactOverlayView::CompactOverlayView(OverlayState& state, RecipeBook& recipes, const UserScriptService& scripts,
                                       QWidget* parent)
    : QWidget(parent), state_(state), recipes_(recipes), scripts_(scripts), task_(new LiveComputeTask(this)) {
    setWindowTitle(OverlayText::windowTitle);
    setMinimumSize(300, 320);

    // The dots lie under everything: the controls are the grid's children.
    grid_ = new DotGrid(DotGrid::overlaySpacing, DotGrid::overlayDot);
    grid_->setLayerOpacity(DotGrid::overlayOpacity);
    // A grid that lets the mouse through as decoration would take its
    // children with it: Qt looks for the widget under the pointer only
    // below widgets that take the mouse, so every click fell to the window.
    grid_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(grid_);

    auto* column = new QVBoxLayout(grid_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    picker_ = new QComboBox;
    picker_->setAccessibleName(OverlayText::pickerName);
    pickerItems_ = new QStandardItemModel(picker_);
    picker_->setModel(pickerItems_);
    header->addWidget(picker_, 1);
    header->addWidget(new PaneIconButton(QStringLiteral("doc.on.clipboard"), OverlayText::pasteHelp,
                                         OverlayText::pasteName, [this] { paste(); }));
    column->addLayout(header);

    argument_ = new QLineEdit;
    argument_->setFont(ChromeStyle::codeFont());
    column->addWidget(argument_);

    inHeader_ = new PaneHeader(OverlayText::inTitle);
    column->addWidget(inHeader_);
    CodeEditorConfig inputConfig;
    inputConfig.axLabel = OverlayText::inputName;
    input_ = new CodeEditor({[this] { return state_.input(); }, [this](const QString& text) { state_.setInput(text); }},
                            inputConfig);
    auto* inputBox = new EditorBox(input_);
    inputBox->setMinimumHeight(editorMinimumHeight);
    column->addWidget(inputBox, 1);

    column->addWidget(new DataFlowArrow(false, true));

    outHeader_ = new PaneHeader(OverlayText::outTitle);
    // flash_ and chip_ do not exist yet here; the callback reads them through this when a copy
    // happens, long after the constructor has set them. The growing count gives each copy a
    // trigger value of its own, even when the same text is copied twice.
    copy_ = new CopyButton(QString(), true, OverlayText::copyName, true, [this] {
        ++copies_;
        flash_->setTrigger(copies_);
        chip_->setTrigger(copies_);
    });
    copy_->setLook(ChromeButton::Look::borderless);
    outHeader_->addTrailing(copy_);
    column->addWidget(outHeader_);
    CodeEditorConfig outputConfig;
    outputConfig.isEditable = false;
    outputConfig.axLabel = OverlayText::outputName;
    // An error takes the place of the output in the editor. The setter is left empty because this
    // editor is read-only.
    output_ = new CodeEditor({[this] { return state_.error().value_or(state_.output()); }, {}}, outputConfig);
    auto* outputBox = new EditorBox(output_);
    outputBox->setMinimumHeight(editorMinimumHeight);
    column->addWidget(outputBox, 1);
    flash_ = new CopyFlash(outputBox);
    chip_ = new CopiedChip(outputBox);

    connect(picker_, &QComboBox::activated, this, &CompactOverlayView::pickerChosen);
    // textEdited reports typing but not setText(), so the text refresh() writes into the field is
    // not sent back to the state.
    connect(argument_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setArgument(text); });
    // A finished run changes the state as well, so this may run again for its own result; the key
    // check in startRunIfNeeded() ends that circle.
    connect(&state_, &OverlayState::changed, this, [this] {
        refresh();
        startRunIfNeeded();
    });
    // refillPicker() already ends in refresh(). The run is checked too, because editing the chosen
    // recipe changes the result while the choice stays the same.
    connect(&recipes_, &RecipeBook::recipesChanged, this, [this] {
        refillPicker();
        startRunIfNeeded();
    });

    refillPicker();
    refresh();
    startRunIfNeeded();
}

CompactOverlayView::~CompactOverlayView() = default;

void CompactOverlayView::paste() {
    // Text that is empty still counts as text and empties the input; the input is left alone only
    // when there is no text at all.
    Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) {
        if (text) state_.setInput(*text);
    });
}

// Rebuilds rows_ and the items together, one item for each row, headings included, so that index n
// means the same in both. Clearing the items loses the current one, and the refresh() at the end
// selects it again from the state.
void CompactOverlayView::refillPicker() {
    rows_ = overlayPickerRows(recipes_.recipes());
    pickerItems_->clear();
    for (const OverlayPickerRow& row : rows_) {
        auto* item = new QStandardItem(row.title);
        if (!row.choice) {
            // Headings name their group and cannot be chosen.
            item->setFlags(Qt::NoItemFlags);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        pickerItems_->appendRow(item);
    }
    refresh();
}

void CompactOverlayView::pickerChosen(int index) {
    // The negative test has to come first: -1 cast to std::size_t would be a huge number. A
    // heading has no choice and is passed over.
    if (index < 0 || std::size_t(index) >= rows_.size() || !rows_[std::size_t(index)].choice) return;
    state_.setChoice(*rows_[std::size_t(index)].choice);
}

void CompactOverlayView::refresh() {
    // Headings never match, as they carry no choice. A choice that is no longer listed, such as a
    // deleted recipe, gives -1, which leaves the picker without a current row.
    const auto chosen = std::find_if(rows_.begin(), rows_.end(), [&](const OverlayPickerRow& row) {
        return row.choice && *row.choice == state_.choice();
    });
    picker_->setCurrentIndex(chosen == rows_.end() ? -1 : int(chosen - rows_.begin()));

    const std::optional<QString> label = state_.argumentLabel();
    argument_->setVisible(label.has_value());
    argument_->setPlaceholderText(label.value_or(QString()));
    // setText() moves the cursor to the end and drops the undo history, so it is called only when
    // the text differs; otherwise each typed character would throw the cursor out of the middle of
    // a word.
    if (argument_->text() != state_.argument()) argument_->setText(state_.argument());

    inHeader_->setDetail(OverlayText::inputDetail(state_.input()));
    input_->refresh();
    outHeader_->setDetail(state_.error() ? std::optional<QString>(OverlayText::errorDetail) : std::nullopt);
    // The button gets the state's output even while the editor shows an error, so the message is
    // not what it copies.
    copy_->setCopyText(state_.output());
    output_->refresh();
}

// Starts a run only when the input, choice, argument or recipes differ from those of the last one.
// Typing "a" starts a run; the change its result causes finds the same key and stops; typing "ab"
// makes a new key and runs again.
void CompactOverlayView::startRunIfNeeded() {
    Key key{state_.input(), state_.choice(), state_.argument(), recipes_.recipes()};
    if (key_ && *key_ == key) return;
    // Stored before anything is started or set, because setResult() below can lead back into this
    // method and must then find the key already known.
    key_ = key;
    if (state_.input().isEmpty()) {
        // The running computation is cancelled first, so that its late result does not fill the
        // output of an input that is now empty.
        task_->cancel();
        state_.setResult(QString(), std::nullopt);
        return;
    }
    std::vector<PipelineStep> steps = OverlayRun::steps(key.choice, key.argument, key.recipes);
    std::string input = key.input.toStdString();
    // Measured here because the lambda below moves input away. It counts UTF-8 bytes, not
    // characters: "é" is 2.
    const std::size_t size = input.size();
    // The work takes its own steps, text and folder and does not touch the view or its state, so
    // edits made while it runs cannot alter it. The second lambda alone writes to the state.
    task_->run(
        size,
        [steps = std::move(steps), input = std::move(input), folder = scripts_.scriptsFolder()](
            const CancellationToken& token) {
            const ScriptStepRunner script = ScriptLibrary::makeUserScriptRunner(folder, token);
            // The pipeline is given a way to ask whether the run was cancelled, so it can stop
            // early when a newer edit has replaced it.
            return OverlayRun::result(PipelineRunner::run(steps, input, std::chrono::system_clock::now(),
                                                          OverlayRun::limit, script,
                                                          [&token] { return token.isCancelled(); }));
        },
        [this](OverlayRun::Result result) { state_.setResult(result.output, std::move(result.error)); });
}

}  // namespace tinkerdesk

#include "moc_CompactOverlayView.cpp"
