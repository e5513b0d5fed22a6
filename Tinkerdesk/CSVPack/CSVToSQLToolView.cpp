/*
 * Builds the CSV-to-SQL screen and keeps it in step with its state. The toolbar and the options
 * menu write each choice to the state. recompute() then runs the generator through compute_ when
 * the parse or an option differs from the last key, and the outcome is stored by the state's
 * apply(). refresh() copies options, script, errors and progress back into the widgets, so the
 * state stays the one source for what they show.
 */
#include "Tinkerdesk/CSVPack/CSVToSQLToolView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>

#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVToSQLToolState.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

namespace {

// The menu choices for rows per INSERT. The state's default of 500 must stay among them for the
// menu to have an entry that matches it.
constexpr std::array<std::int64_t, 4> batchSizes{1, 100, 500, 1000};

}  // namespace

CSVToSQLToolView::CSVToSQLToolView(PackToolState& base, CSVToSQLToolState& state, CSVPackDocument& doc,
                                   QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    dialect_ = PackScreenParts::makePicker(QStringLiteral("Dialect"),
                                           QStringLiteral("SQL dialect: column types, quoting and literals"));
    // Items are added in the order of allCSVSQLDialects, because the handler below and refresh()
    // both use the picker's index as a position in that array.
    for (CSVSQLDialect dialect : allCSVSQLDialects) dialect_->addItem(QString::fromUtf8(rawValue(dialect)));
    connect(dialect_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allCSVSQLDialects.size()))
            state_.setDialect(allCSVSQLDialects[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(dialect_);
    auto* nameRow = new QWidget;
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(4);
    auto* nameLabel = new QLabel(QStringLiteral("Table"));
    HintForeground::apply(nameLabel);
    nameLayout->addWidget(nameLabel);
    tableName_ = new QLineEdit;
    tableName_->setPlaceholderText(QStringLiteral("Table Name"));
    tableName_->setAccessibleName(QStringLiteral("Table name"));
    tableName_->setFixedWidth(120);
    // textEdited is emitted for typing but not for setText(), so when refresh() fills the field
    // the name is not sent back to the state.
    connect(tableName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setTableName(text.toStdString()); });
    nameLayout->addWidget(tableName_);
    toolbar->addLeading(nameRow);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    // The menu's pickers deal in ints, so each enum value is cast to int here and in the getter,
    // and cast back in the setter. The getter and the entries must use the same numbers for the
    // current choice to be found.
    std::vector<std::pair<QString, int>> quoting;
    for (auto value : {CSVSQLOptions::Quoting::asNeeded, CSVSQLOptions::Quoting::always})
        quoting.emplace_back(QString::fromUtf8(rawValue(value)), static_cast<int>(value));
    options_->addPicker(
        QStringLiteral("Quote Identifiers"), quoting, [this] { return static_cast<int>(state_.options().quoting); },
        [this](int value) { state_.setQuoting(static_cast<CSVSQLOptions::Quoting>(value)); });
    std::vector<std::pair<QString, int>> batches;
    // 1000 is the one size that needs a thousands separator, so its label is written out; the
    // value behind it is still the plain number 1000.
    for (std::int64_t size : batchSizes)
        batches.emplace_back(size == 1000 ? QStringLiteral("1,000") : QString::number(size), static_cast<int>(size));
    options_->addPicker(
        QStringLiteral("Rows per INSERT"), batches, [this] { return static_cast<int>(state_.options().batchSize); },
        [this](int value) { state_.setBatchSize(value); });
    options_->addSeparator();
    // The toggles hold no value of their own: each reads the state through its getter, so a change
    // made elsewhere shows up once options_ is refreshed.
    options_->addToggle(QStringLiteral("Blank Text → NULL"), [this] { return state_.options().nullForBlanks; },
                        [this](bool on) { state_.setNullForBlanks(on); });
    options_->addToggle(QStringLiteral("CREATE TABLE"), [this] { return state_.options().createTable; },
                        [this](bool on) { state_.setCreateTable(on); });
    options_->addToggle(QStringLiteral("DROP TABLE IF EXISTS"), [this] { return state_.options().dropExisting; },
                        [this](bool on) { state_.setDropExisting(on); });
    options_->addToggle(QStringLiteral("Wrap in Transaction"), [this] { return state_.options().transaction; },
                        [this](bool on) { state_.setTransaction(on); });
    toolbar->addTrailing(options_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvToSQL);
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = QStringLiteral("SQL output");
    outputOptions.language = SyntaxLanguage::sql;
    outputOptions.primary = true;
    outputOptions.wrap = false;
    outputOptions.tool = Tool::csvToSQL;
    output_ = new OutputPane(QStringLiteral("SQL"), outputOptions);
    split_ = IOSplit::make(input_, output_);
    screen->addContent(split_, 1);

    status_ = new StatusLine;
    screen->addContent(status_);

    // Has to follow the construction of all the widgets, since refresh() reaches the pickers, the
    // name field, the output pane and the status line.
    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVToSQLToolView::~CSVToSQLToolView() = default;

bool CSVToSQLToolView::working() const { return compute_->working(); }

void CSVToSQLToolView::recompute() {
    // The key holds a full copy of the options, so a change to any one of them, say the batch size
    // from 500 to 100, makes it differ and leads to a new run.
    const Key key{doc_.revision(), state_.options()};
    // Calls that change neither the parse nor an option end here, including one that follows from
    // the changed() emitted by apply().
    if (compute_->key() == key) return;
    compute_->update(
        key, LiveUTF8::sizeMeasure(base_.input()),
        [table = doc_.table(), options = key.options](const CancellationToken& token) {
            return CSVToSQLToolState::compute(table, options, token);
        },
        [this](CSVToSQLToolState::Computed computed) { state_.apply(std::move(computed)); });
}

void CSVToSQLToolView::refresh() {
    const CSVSQLOptions& options = state_.options();
    for (std::size_t k = 0; k < allCSVSQLDialects.size(); ++k)
        if (allCSVSQLDialects[k] == options.dialect) PackScreenParts::select(dialect_, static_cast<int>(k));
    const QString name = QString::fromStdString(options.tableName);
    // Setting text moves the cursor to the end and drops the undo history. While the user types,
    // the state already holds the same name, so the comparison keeps the cursor where it is.
    if (tableName_->text() != name) tableName_->setText(name);
    // Shown during parsing as well as generation, since a new script has to wait for the parse
    // first.
    workingLabel_->setVisible(compute_->working() || doc_.parsing());
    options_->refresh();
    // A script can be very large, so it is handed to the pane once per apply() and not on each
    // refresh caused by an option or by progress.
    if (shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        // The size passed along is the length of the UTF-8 script in bytes, which differs from the
        // length of the QString when the script has non-ASCII characters.
        output_->setText(state_.text(), state_.result().sql.size());
        // An empty optional is passed on success too, so that an error from an earlier run does
        // not stay in the pane.
        output_->setError(state_.error() ? std::optional<QString>(QString::fromStdString(*state_.error()))
                                         : std::nullopt);
    }
    // Outside the revision check, because a parse error can appear or go away while the output
    // stays the same.
    status_->setValues(CSVToSQLText::statusValues(state_.result(), doc_.parsed()));
}

}  // namespace tinkerdesk

#include "moc_CSVToSQLToolView.cpp"
