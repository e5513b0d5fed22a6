/*
 * Lays out a toolbar, a field list beside an output pane, and a status line over a state object
 * that holds the actual choices. Controls write to that state; its changed() signal drives live_,
 * which computes from a snapshot and stores the text with setOutput(), and also runs refresh(),
 * which copies the state back into the controls. The field list and output pane are created later
 * than the rest, so refresh() skips them while their pointers are null and runs again when each is
 * ready.
 */
#include "Tinkerdesk/JSONPack/JSONPackFakeDataView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackFields.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = JSONPackFakeDataText;
namespace Type = vantrell::VantrellType;
using JSONPackScreenSupport::qt;

namespace {

// The button has no parent yet; the caller places it in the pane header. The fixed policy keeps it
// at its size hint when the header has room to spare.
QPushButton* headerButton(const QString& title, const QString& help) {
    auto* button = new QPushButton(title);
    button->setToolTip(help);
    button->setFlat(true);
    button->setFont(Type::font(Type::Style::footnote));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// A one-pixel rule in the theme's separator colour.
class ThinDivider final : public QWidget {
public:
    ThinDivider() { setFixedHeight(1); }

protected:
    // The colour is resolved on every paint instead of being stored, so a repaint after a theme
    // change picks up the new one.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::separator, this));
    }
};

}  // namespace

// Only a reference to the state is kept, so it must outlive the view. The order matters: refresh()
// uses the toolbar, header and status line pointers as well as live_, and these have no initial
// value, so everything must be built before the first call.
JSONPackFakeDataView::JSONPackFakeDataView(JSONPackFakeDataState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    // The helper gets four steps: take a snapshot, measure it, compute, deliver. By the measure,
    // 266 rows count as 31,920 and run at once, while 267 count as 32,040 and wait.
    live_ = new Live([this] { return state_.inputs(); },
                     [](const JSONPackFakeDataState::Inputs& inputs) {
                         return static_cast<qint64>(JSONPackFakeDataState::inputSize(inputs));
                     },
                     &JSONPackFakeDataState::compute,
                     [this](JSONPackFakeDataState::Output output) { state_.setOutput(std::move(output)); }, this);
    live_->follow(&state_, &JSONPackFakeDataState::changed);
    // Whether a run is under way is not part of the state, so changed() does not report it and the
    // working label needs this second connection.
    connect(live_, &LiveComputeBase::workingChanged, this, &JSONPackFakeDataView::refresh);
    connect(&state_, &JSONPackFakeDataState::changed, this, &JSONPackFakeDataView::refresh);
    refresh();
}

JSONPackFakeDataView::~JSONPackFakeDataView() = default;

ToolBarRow* JSONPackFakeDataView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    dataset_ = PackScreenParts::makePicker(Text::datasetTitle, Text::datasetTitle);
    dataset_->setToolTip(QString());
    const QColor iconColor = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, this);
    // Items are added in array order, so a combo index is also an array index. refresh() selects
    // by the enum's integer value, so the array must stay in enum order.
    for (FakeDataDataset dataset : allFakeDataDatasets)
        dataset_->addItem(vantrell::VantrellSymbols::icon(Text::datasetSymbol(dataset), iconColor),
                          Text::datasetLabel(dataset));
    // activated fires for a user's choice and not for a selection made in code, so refresh()
    // cannot trigger it. The bounds check keeps an index of -1 from reaching the array.
    connect(dataset_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allFakeDataDatasets.size()))
            state_.setDataset(allFakeDataDatasets[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(dataset_);
    // The field holds a getter and a setter instead of a copy of the number; refresh() makes it
    // read the state again. The format tabs and the seed field are bound the same way.
    rows_ = new PackCountField(
        Text::rowsTitle, [this] { return static_cast<qint64>(state_.rows()); },
        [this](qint64 rows) { state_.setRows(rows); }, JSONPackFakeDataState::minRows, JSONPackFakeDataState::maxRows);
    toolbar_->addLeading(rows_);
    std::vector<std::pair<FakeDataFormat, QString>> formats;
    for (FakeDataFormat format : allFakeDataFormats) formats.emplace_back(format, Text::formatLabel(format));
    formats_ = new ModeTabs(std::move(formats),
                            ModeBinding<FakeDataFormat>{[this] { return state_.format(); },
                                                        [this](const FakeDataFormat& f) { state_.setFormat(f); }});
    formats_->setAccessibleName(Text::formatAccessibleLabel);
    toolbar_->addLeading(formats_);

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    seed_ = new PackSeedField([this] { return state_.seed(); }, [this](std::uint64_t seed) { state_.setSeed(seed); });
    toolbar_->addTrailing(seed_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::camelCaseTitle, [this] { return state_.camelCase(); },
                        [this](bool on) { state_.setCamelCase(on); });
    options_->addSeparator();
    // This title is only the starting one: refresh() renames the action when the dataset changes.
    useTableName_ = options_->menu()->addAction(Text::useTableNameTitle(state_.dataset()));
    // An empty name stands for the dataset's own table name, so choosing the action clears
    // whatever was typed.
    connect(useTableName_, &QAction::triggered, this, [this] { state_.setTableName(QString()); });
    toolbar_->addTrailing(options_);
    generate_ = PackScreenParts::makeGenerateButton(Text::generateTitle, Text::generateHelp, this);
    connect(generate_, &QPushButton::clicked, this, [this] { state_.generate(); });
    toolbar_->addTrailing(generate_);
    return toolbar_;
}

AdaptiveSplit* JSONPackFakeDataView::buildSplit() {
    auto* picker = new QWidget;
    auto* pickerLayout = new QVBoxLayout(picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(4);
    fieldsHeader_ = new PaneHeader(Text::fieldsTitle, Text::fieldsDetail(state_));
    all_ = headerButton(Text::allTitle, Text::allHelp);
    connect(all_, &QPushButton::clicked, this, [this] { state_.selectAllFields(); });
    defaults_ = headerButton(Text::defaultsTitle, Text::defaultsHelp);
    connect(defaults_, &QPushButton::clicked, this, [this] { state_.selectDefaultFields(); });
    fieldsHeader_->addTrailing(all_);
    fieldsHeader_->addTrailing(defaults_);
    pickerLayout->addWidget(fieldsHeader_);
    deferredFields_ = new FirstFrameDeferred([this](QWidget* parent) { return makeFieldList(parent); }, new QWidget);
    // The new list has no field rows yet. This refresh() finds rowsFor_ empty and builds them.
    connect(deferredFields_, &FirstFrameDeferred::ready, this, [this] { refresh(); });
    pickerLayout->addWidget(new EditorBox(deferredFields_), 1);

    deferredOutput_ = new FirstFrameDeferred(
        [this](QWidget* parent) {
            OutputPaneOptions options;
            options.axLabel = Text::outputAccessibleLabel(state_);
            options.language = Text::formatLanguage(state_.format());
            options.primary = true;
            options.tool = Tool::fakeData;
            outputPane_ = new OutputPane(Text::outputTitle(state_), std::move(options), parent);
            return outputPane_;
        },
        new DeferredWell(outputHeaderHeight));
    connect(deferredOutput_, &FirstFrameDeferred::ready, this, [this] { refresh(); });

    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(picker, AdaptivePanePosition::first, 180, 120);
    split_->addPane(deferredOutput_, AdaptivePanePosition::last, 280, 120);
    return split_;
}

StatusLine* JSONPackFakeDataView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

bool JSONPackFakeDataView::working() const { return live_->working(); }

// Sets rowsLayout_, tableSection_ and tableField_ together. refresh() tests only rowsLayout_
// before using all three, so none of them may be left out or moved elsewhere.
QWidget* JSONPackFakeDataView::makeFieldList(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setAccessibleName(Text::fieldsTitle);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, which it needs because there is no horizontal scroll
    // bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    // The viewport is a widget of its own, so its background must be turned off separately from
    // the scroll area's.
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    // Field rows get a nested layout so they can be replaced without disturbing the table section
    // and the stretch below them.
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    layout->addLayout(rowsLayout_);

    // The table section: only while the format is SQL.
    tableSection_ = new QWidget;
    auto* table = new QVBoxLayout(tableSection_);
    table->setContentsMargins(0, 4, 0, 0);
    table->setSpacing(4);
    table->addWidget(new ThinDivider);
    table->addSpacing(4);
    auto* caption = new QLabel(Text::tableTitle);
    Type::apply(caption, Type::Style::callout);
    // Follows the theme: a colour taken once stays the light one in dark.
    HintForeground::apply(caption);
    table->addWidget(caption);
    tableField_ = new QLineEdit;
    tableField_->setAccessibleName(Text::tableAccessibleLabel);
    tableField_->setText(state_.tableName());
    // textEdited fires for typing but not for setText(), so the text that refresh() writes is not
    // sent back to the state.
    connect(tableField_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setTableName(text); });
    table->addWidget(tableField_);
    layout->addWidget(tableSection_);
    layout->addStretch(1);
    scroll->setWidget(list);
    return scroll;
}

// Replaces every row, in dataset order, with unticked boxes that refresh() then ticks. It must not
// run while one of these boxes is emitting, since it deletes them. setField() is safe to connect
// because it changes neither the dataset nor the key style, the two values that cause a rebuild.
void JSONPackFakeDataView::rebuildFieldRows() {
    // Deleting a row also deletes its checkbox and label and takes it out of the layout. The
    // pointers in toggles_ dangle from here until they are cleared.
    for (QWidget* row : rowWidgets_) delete row;
    rowWidgets_.clear();
    toggles_.clear();
    const bool camel = state_.camelCase();
    for (const FakeDataField& field : fields(state_.dataset())) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* toggle = new QCheckBox(qt(field.title));
        toggle->setAccessibleName(qt(field.title));
        // The handler outlives this loop, so it captures its own string rather than a reference to
        // the loop's field.
        const std::string id(field.id);
        connect(toggle, &QCheckBox::toggled, this, [this, id](bool on) { state_.setField(id, on); });
        layout->addWidget(toggle);
        layout->addStretch(1);
        auto* key = new QLabel(Text::fieldKey(field.id, camel));
        key->setFont(Type::font(Type::Style::monoSmall));
        HintForeground::apply(key);
        key->setAccessibleName(QString());
        layout->addWidget(key);
        rowsLayout_->addWidget(row);
        rowWidgets_.push_back(row);
        toggles_.push_back(toggle);
    }
    // Records what the rows show, so that later refreshes, such as after a tick, keep the existing
    // widgets.
    rowsFor_ = state_.dataset();
    rowsCamelCase_ = camel;
}

// Brings every control in line with the state, whichever value changed. It can run at any time
// after construction and any number of times, since it only reads the state.
void JSONPackFakeDataView::refresh() {
    const FakeDataDataset dataset = state_.dataset();
    PackScreenParts::select(dataset_, static_cast<int>(dataset));
    rows_->refresh();
    formats_->refresh();
    seed_->refresh();
    PackScreenParts::showToolbarState(workingLabel_, live_->working(), options_, Text::changedCount(state_));
    useTableName_->setText(Text::useTableNameTitle(dataset));
    useTableName_->setEnabled(!state_.tableName().isEmpty());

    fieldsHeader_->setDetail(Text::fieldsDetail(state_));
    all_->setEnabled(!state_.allFieldsSelected());
    defaults_->setEnabled(!state_.defaultFieldsSelected());
    if (rowsLayout_) {
        // An empty optional differs from any value, so the first pass always builds. Later, a new
        // dataset or key style rebuilds, while a tick or a new seed does not.
        if (rowsFor_ != dataset || rowsCamelCase_ != state_.camelCase()) rebuildFieldRows();
        const auto all = fields(dataset);
        // Box i was made from field i of this same dataset, so the two lists pair by index;
        // rebuilding first is what keeps that true.
        for (std::size_t i = 0; i < toggles_.size() && i < all.size(); ++i) {
            const bool on = state_.fields().contains(std::string(all[i].id));
            if (toggles_[i]->isChecked() != on) {
                // toggled also fires for setChecked(), so without the blocker each box set here
                // would call setField() as if the user had clicked it.
                const QSignalBlocker block(toggles_[i]);
                toggles_[i]->setChecked(on);
            }
        }
        tableSection_->setVisible(state_.format() == FakeDataFormat::sql);
        tableField_->setPlaceholderText(qt(tableName(dataset)));
        // setText() moves the cursor to the end. While the user types, both texts are already
        // equal, so the skipped call leaves the cursor where it is.
        if (tableField_->text() != state_.tableName()) tableField_->setText(state_.tableName());
    }
    // Null until the deferred builder has run; the ready signal then brings the pane up to date.
    if (outputPane_) {
        outputPane_->setTitle(Text::outputTitle(state_), Text::outputAccessibleLabel(state_));
        outputPane_->setLanguage(Text::formatLanguage(state_.format()));
        outputPane_->setText(state_.output());
    }
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPackFakeDataView.cpp"
