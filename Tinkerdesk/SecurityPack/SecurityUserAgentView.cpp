/*
 * Shows the parsed rows on one of three stacked pages and offers copying and saving them. The
 * compute helper parses the input and the model signals each new output; refresh() then picks the
 * page by row count: the empty state for 0, the card for 1, the table from 2 up. The table model
 * shares the model's constant row vector instead of copying it, so the table reads the same rows
 * and ids. The constructor calls refresh() last, because it touches nearly every widget and the
 * helper without null checks.
 */
#include "Tinkerdesk/SecurityPack/SecurityUserAgentView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/Chrome/ToneTable.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = SecurityPackText::UserAgent;
namespace Type = vantrell::VantrellType;

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The order must match Text::columns: the header and the cells are looked up by the same number.
enum Column { browserColumn, engineColumn, osColumn, deviceColumn, rawColumn };

}  // namespace

// --- Table

void SecurityUserAgentTableModel::setRows(std::shared_ptr<const std::vector<UserAgentInfo>> rows) {
    // The reset makes attached views drop their selection and indexes, since a row number may now
    // stand for another header.
    beginResetModel();
    // A null pointer means no rows. It is replaced by an empty vector because the other methods
    // dereference rows_ unchecked.
    rows_ = rows ? std::move(rows) : std::make_shared<const std::vector<UserAgentInfo>>();
    endResetModel();
}

int SecurityUserAgentTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int SecurityUserAgentTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Text::columns.size());
}

QVariant SecurityUserAgentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(Text::columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return Text::columns[static_cast<std::size_t>(section)];
}

QVariant SecurityUserAgentTableModel::data(const QModelIndex& index, int role) const {
    // The bound keeps an index made for a longer list from reading past the end of the current
    // rows.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_->size())) return {};
    const UserAgentInfo& row = (*rows_)[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // The raw header is cut in the middle when its column is narrow, so that column alone has a
    // tooltip with the whole text.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || (role == Qt::ToolTipRole && column == rawColumn)) {
        switch (column) {
        case browserColumn: {
            const QString text = qt(row.browserText());
            // The bot symbol is only drawn, so the accessible text says it in words: "Bot, " comes
            // before the browser text.
            if (role == Qt::AccessibleTextRole && row.isBot) return Text::botAccessibleLabel + QStringLiteral(", ") + text;
            return text;
        }
        case engineColumn: return qt(row.engineText());
        case osColumn: return qt(row.osText());
        case deviceColumn: return Text::deviceCell(row);
        default: return qt(row.raw);
        }
    }
    // The remaining roles style the cell: a symbol for bots in the first column, and a secondary
    // tone, middle elision and small monospaced font for the raw header. What matches none of them
    // gets an empty QVariant, which leaves the default.
    if (role == ToneTable::symbolRole && column == browserColumn && row.isBot) return Text::botSymbol;
    if (role == ToneTable::symbolToneRole) return static_cast<int>(ToneTable::Tone::secondary);
    if (role == ToneTable::toneRole && column == rawColumn) return static_cast<int>(ToneTable::Tone::secondary);
    if (role == ToneTable::elideRole && column == rawColumn) return static_cast<int>(Qt::ElideMiddle);
    if (role == Qt::FontRole && column == rawColumn) return Type::font(Type::Style::monoSmall);
    return {};
}

// --- Screen

SecurityUserAgentView::SecurityUserAgentView(SecurityUserAgentModel& state, QWidget* parent)
    : QWidget(parent), state_(state), tableModel_(new SecurityUserAgentTableModel(this)) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    hint_ = new QLabel;
    Type::apply(hint_, Type::Style::callout);
    HintForeground::apply(hint_);
    toolbar->addLeading(hint_);
    working_ = new WorkingLabel;
    toolbar->addTrailing(working_);
    export_ = new ChromeButton(Text::exportSymbol);
    export_->setTitle(Text::exportTitle);
    export_->setShowsTitle(true);
    export_->setToolTip(Text::exportHelp);
    export_->setAccessibleName(Text::exportTitle);
    connect(export_, &QAbstractButton::clicked, this, [this] { exportTable(); });
    toolbar->addTrailing(export_);
    // The text to copy starts empty; refresh() sets it once there are two or more rows.
    copy_ = new CopyButton(QString(), false, Text::copyName, true);
    copy_->setToolTip(Text::copyHelp);
    toolbar->addTrailing(copy_);
    screen->addContent(toolbar);

    split_ = new QSplitter(Qt::Vertical);
    split_->setChildrenCollapsible(false);
    input_ = PackScreenParts::makeInputPane(Text::inputTitle, PackScreenParts::mainText(state_.base()), Text::inputLabel,
                                            SyntaxLanguage::plain, Tool::userAgent);
    auto* inputHolder = new QWidget;
    auto* inputLayout = new QVBoxLayout(inputHolder);
    inputLayout->setContentsMargins(0, 0, 0, 4);
    inputLayout->addWidget(input_);
    inputHolder->setMinimumHeight(96);
    split_->addWidget(inputHolder);
    // The editor can be missing while the pane is already there, and applyWrap() does nothing
    // then, so it runs again once the editor is ready.
    connect(input_, &InputPane::editorReady, this, [this] { applyWrap(); });

    auto* resultHolder = new QWidget;
    auto* resultLayout = new QVBoxLayout(resultHolder);
    resultLayout->setContentsMargins(0, 4, 0, 0);
    results_ = new QStackedWidget;
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle);
    // The order of adding fixes the page numbers refresh() switches to: 0 the empty state, 1 the
    // card, 2 the table.
    results_->addWidget(empty_);
    results_->addWidget(makeCard());
    table_ = new QTableView;
    // The model comes before the column widths below: without it the header has no sections to
    // resize.
    table_->setModel(tableModel_);
    ToneTable::configure(table_, QAbstractItemView::SingleSelection);
    table_->setAccessibleName(QStringLiteral("Parsed User-Agents"));
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &SecurityUserAgentView::showTableMenu);
    int section = 0;
    // These are the widths of Browser, Engine, OS and Device, in column order; the User-Agent
    // column is given none here.
    for (int width : {170, 130, 130, 190}) table_->horizontalHeader()->resizeSection(section++, width);
    results_->addWidget(new EditorBox(table_));
    resultLayout->addWidget(results_);
    resultHolder->setMinimumHeight(160);
    split_->addWidget(resultHolder);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 2);
    // The splitter reads these as weights, not pixels: 900 pixels of height become about 300 for
    // the input and 600 for the result, as far as the minimum heights allow.
    split_->setSizes({1, 2});
    screen->addContent(split_, 1);

    status_ = new StatusLine;
    screen->addContent(status_);

    // One parsed header has no copy button of its own in the toolbar; the
    // key copies its row as the table would.
    cardCopy_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    cardCopy_->setContext(Qt::WindowShortcut);
    connect(cardCopy_, &QShortcut::activated, this, [this] {
        // An empty table text leaves the clipboard as it was, and the announcement is made only
        // when the copy reports success.
        if (!state_.tsv().isEmpty() && Pasteboard::copy(state_.tsv(), Pasteboard::isSensitive(state_.tsv())))
            CopyAnnouncer::announceCopied(this);
    });

    // This must come before refresh(), which asks compute_ whether it is working.
    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &SecurityUserAgentView::refresh);
    connect(&state_, &SecurityUserAgentModel::changed, this, &SecurityUserAgentView::refresh);
    // Fills the screen from what the model already holds. shown_ is still empty, which differs
    // from any revision, even 0, so this first call takes the full path.
    refresh();
}

// Builds page 1 with empty values, which refresh() fills in. The browser and client rows are both
// made here, and refresh() shows one of them.
QWidget* SecurityUserAgentView::makeCard() {
    cardScroll_ = makeVerticalScroll();
    cardScroll_->setAccessibleName(QStringLiteral("Details"));
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* card = new ResultCard;
    botRow_ = new QWidget;
    auto* bot = new QHBoxLayout(botRow_);
    bot->setContentsMargins(0, 0, 0, 4);
    bot->setSpacing(6);
    botIcon_ = new QLabel;
    // The icon is sized from the headline font, so it follows the text beside it: a font height of
    // 20 gives a square of 18.
    const int side = QFontMetrics(Type::font(Type::Style::headline)).height() - 2;
    botIcon_->setFixedSize(side, side);
    // The callback reads colour and pixel ratio from the label each time it runs, and holds side
    // by value so that it can run after this function has returned.
    ThemedPixmap::keep(botIcon_, [side](const QLabel* label) {
        return vantrell::VantrellSymbols::pixmap(Text::botSymbol, side, ChromeStyle::textColor(label),
                                                 vantrell::VantrellSymbols::Weight::regular, label->devicePixelRatioF());
    });
    bot->addWidget(botIcon_);
    bot_ = new QLabel;
    Type::apply(bot_, Type::Style::headline);
    bot->addWidget(bot_, 1);
    card->addWidget(botRow_);
    browserRow_ = new DataRow(QStringLiteral("Browser"), QString(), DataRow::Layout::inlined(Text::cardLabelWidth));
    clientRow_ = new DataRow(QStringLiteral("Client"), QString(), DataRow::Layout::inlined(Text::cardLabelWidth));
    card->addWidget(browserRow_);
    card->addWidget(clientRow_);
    // The rows are kept in the order of cardLabels; refresh() fills them by position.
    for (const QString& label : Text::cardLabels)
        cardRows_.push_back(new DataRow(label, QString(), DataRow::Layout::inlined(Text::cardLabelWidth)));
    for (DataRow* row : cardRows_) card->addWidget(row);
    layout->addWidget(card);
    // The stretch takes the spare height, so the card keeps its own height at the top of the page.
    layout->addStretch(1);
    cardScroll_->setWidget(block);
    return cardScroll_;
}

std::optional<UUID> SecurityUserAgentView::selection() const {
    // The table allows a single selection, so the first selected row is the only one.
    const QModelIndexList rows = table_->selectionModel() ? table_->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) return std::nullopt;
    const auto row = static_cast<std::size_t>(rows.front().row());
    if (row >= tableModel_->rows().size()) return std::nullopt;
    return tableModel_->rows()[row].id;
}

void SecurityUserAgentView::copyUserAgents(const std::set<UUID>& ids) {
    // The pointers lead into the model's current output and are used up before this method
    // returns; they must not be kept past the next setOutput().
    std::vector<const UserAgentInfo*> picked;
    // Walking the rows instead of the ids gives table order, and an id that is no longer among the
    // rows is skipped.
    for (const UserAgentInfo& row : state_.output())
        if (ids.contains(row.id)) picked.push_back(&row);
    Pasteboard::copy(Text::rawLines(picked), false, false);
}

void SecurityUserAgentView::exportTable() {
    // The table text ends without a line feed; the file gets one so that its last row is a
    // complete line.
    EditorFileCommands::save(state_.tsv() + QLatin1Char('\n'), Text::exportName, window());
}

void SecurityUserAgentView::showTableMenu(const QPoint& position) {
    const QModelIndex index = table_->indexAt(position);
    // A click below the last row hits no cell and opens no menu.
    if (!index.isValid()) return;
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= tableModel_->rows().size()) return;
    // The id is taken before the menu opens: exec() keeps handling events, so a finished parse may
    // replace the rows meanwhile, and a row number could then mean another header.
    const UUID id = tableModel_->rows()[row].id;
    QMenu menu(this);
    menu.addAction(Text::copyRowTitle, this, [this, id] { copyUserAgents({id}); });
    // The position is in viewport coordinates, so the viewport maps it, not the table, whose
    // origin also takes in the header.
    menu.exec(table_->viewport()->mapToGlobal(position));
}

void SecurityUserAgentView::applyWrap() {
    // With no or one row the text wraps, so a long header can be read whole; from two rows on,
    // each header stays on one line.
    if (CodeEditor* editor = input_->codeEditor()) editor->setWrap(state_.output().size() < 2);
}

// Runs both when the working state changes and when the model has new output. The first half is
// repeated on each call; the second half, which reloads the results, runs once for each output
// revision.
void SecurityUserAgentView::refresh() {
    const std::vector<UserAgentInfo>& rows = state_.output();
    const bool batch = rows.size() >= 2;
    input_->refresh();
    hint_->setText(Text::hint(rows.size()));
    working_->setVisible(compute_->working());
    export_->setVisible(batch);
    copy_->setVisible(batch);
    // The copy button's tooltip names the same key. Enabling this shortcut for exactly one row,
    // when that button is hidden, keeps the two from competing for it.
    cardCopy_->setEnabled(rows.size() == 1);
    status_->setValues({Text::summary(rows), std::nullopt, std::nullopt, Text::trailingHint});
    // Without this return, a mere change of the working state would reset the table and lose its
    // selection.
    if (shown_ == state_.outputRevision()) return;
    shown_ = state_.outputRevision();
    copy_->setCopyText(batch ? state_.tsv() : QString());
    applyWrap();
    if (rows.empty()) {
        results_->setCurrentIndex(0);
        // Emptying the hidden table releases its share of the old rows and keeps selection() from
        // returning an id out of them.
        tableModel_->setRows(nullptr);
    } else if (rows.size() == 1) {
        const UserAgentInfo& row = rows.front();
        bot_->setText(Text::botLabel(row));
        botRow_->setVisible(row.isBot);
        browserRow_->setVisible(!row.isBot);
        clientRow_->setVisible(row.isBot);
        browserRow_->setValue(qt(row.browserText()));
        // Both rows get the same text; the visibility set above decides which label it appears
        // under.
        clientRow_->setValue(qt(row.browserText()));
        // The order must follow Text::cardLabels, and there must be a value for each row: index 2,
        // for example, fills "Device Type".
        const QString values[] = {qt(row.engineText()), qt(row.osText()), qt(row.deviceType), qt(row.deviceText())};
        for (std::size_t i = 0; i < cardRows_.size(); ++i) cardRows_[i]->setValue(values[i]);
        results_->setCurrentIndex(1);
        tableModel_->setRows(nullptr);
    } else {
        results_->setCurrentIndex(2);
        // Only the pointer is handed over, so showing 10,000 rows copies none of them, and the
        // table's rows stay alive even after the model takes a new output.
        tableModel_->setRows(state_.sharedOutput());
    }
}

}  // namespace tinkerdesk

#include "moc_SecurityUserAgentView.cpp"
