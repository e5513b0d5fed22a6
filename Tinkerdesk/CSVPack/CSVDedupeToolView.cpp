#include "Tinkerdesk/CSVPack/CSVDedupeToolView.h"

#include <QComboBox>
#include <QListView>
#include <QLocale>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

void CSVDedupeGroupModel::setResult(std::shared_ptr<const CSVDedupeResult> result) {
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

int CSVDedupeGroupModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !result_) return 0;
    return static_cast<int>(std::min(result_->groups.size(), CSVDedupeText::shownGroups));
}

QVariant CSVDedupeGroupModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CSVDedupeGroup& group = result_->groups[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return CSVDedupeText::keyText(group) + QStringLiteral("    ") + CSVDedupeText::rowsText(group) +
                   QStringLiteral("    ×%1").arg(group.rows.size());
        case Qt::ToolTipRole: {
            QStringList values;
            for (const std::string& value : group.key) values << QString::fromStdString(value);
            return values.join(QStringLiteral(", "));
        }
        default: return {};
    }
}

CSVDedupeToolView::CSVDedupeToolView(PackToolState& base, CSVDedupeToolState& state, CSVPackDocument& doc,
                                     QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<CSVDedupeOutput, QString>> modes;
    for (CSVDedupeOutput mode : allCSVDedupeOutputs) modes.emplace_back(mode, CSVDedupeText::modeTitle(mode));
    modes_ = new ModeTabs(std::move(modes), ModeBinding<CSVDedupeOutput>{
                                                [this] { return state_.options().output; },
                                                [this](const CSVDedupeOutput& mode) { state_.setOutputMode(mode); }});
    modes_->setToolTip(QStringLiteral(
        "Unique: one row per key · Removed: the rows de-duplicating drops · Duplicates: every row that has a twin"));
    toolbar->addLeading(modes_);
    keys_ = new CSVPackColumnsMenu(QStringLiteral("Key"), QStringLiteral("Whole Row"),
                                   [this] { return state_.options().keyColumns; },
                                   [this](std::vector<std::int64_t> columns) { state_.setKeyColumns(std::move(columns)); });
    toolbar->addLeading(keys_);
    keep_ = PackScreenParts::makePicker(QStringLiteral("Keep"), QStringLiteral("Which row of each duplicate group is kept"));
    keep_->addItem(QStringLiteral("Keep First"));
    keep_->addItem(QStringLiteral("Keep Last"));
    connect(keep_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allCSVDedupeKeeps.size()))
            state_.setKeep(allCSVDedupeKeeps[static_cast<std::size_t>(index)]);
    });
    toolbar->addLeading(keep_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    options_->addToggle(QStringLiteral("Ignore Case"), [this] { return state_.options().ignoreCase; },
                        [this](bool on) { state_.setIgnoreCase(on); });
    options_->addToggle(QStringLiteral("Trim Whitespace"), [this] { return state_.options().trimWhitespace; },
                        [this](bool on) { state_.setTrimWhitespace(on); });
    options_->addSeparator();
    addCSVPackOutputDelimiters(*options_, state_);
    toolbar->addTrailing(options_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvDedupe);

    placeholder_ = new QuietEmptyState(QStringLiteral("square.on.square"), QStringLiteral("Duplicate groups appear here"));
    list_ = new QListView;
    groups_ = new CSVDedupeGroupModel(list_);
    list_->setModel(groups_);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setUniformItemSizes(true);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    const CSVPackLayout::ListPane groups =
        CSVPackLayout::makeListPane(QStringLiteral("Duplicate Groups"), placeholder_, list_, 100);
    groupsHeader_ = groups.header;
    groupPages_ = groups.pages;

    result_ = new CSVPackResultPane(CSVDedupeText::modeTitle(CSVDedupeOutput::unique), CSVDedupeText::fileStem(CSVDedupeOutput::unique),
                                    QStringLiteral("Paste, open or drop a CSV file"), QStringLiteral("tablecells"),
                                    Tool::csvDedupe);
    result_->setMinimumHeight(140);
    QSplitter* right = CSVPackLayout::stacked(groups.pane, result_);

    split_ = CSVPackLayout::addBody(screen, 620, {input_, 260, 120}, {right, 300, 260}, status_);

    followCSVPackScreen(this, doc_, state_, compute_, [this] { recompute(); }, [this] { refresh(); });
}

CSVDedupeToolView::~CSVDedupeToolView() = default;

bool CSVDedupeToolView::working() const { return compute_->working(); }

void CSVDedupeToolView::recompute() {
    Key key{doc_.revision(), state_.options(), state_.outputDelimiter()};
    if (compute_->key() == key) return;
    compute_->update(
        key, LiveUTF8::sizeMeasure(base_.input()),
        [table = doc_.table(), options = key.options, delimiter = key.delimiter](const CancellationToken& token) {
            return CSVDedupeToolState::compute(table, options, delimiter, token);
        },
        [this](CSVDedupeToolState::Computed computed) { state_.apply(std::move(computed)); });
}

void CSVDedupeToolView::refresh() {
    const CSVDedupeOptions& options = state_.options();
    modes_->refresh();
    keys_->setHeader(doc_.table()->header);
    PackScreenParts::select(keep_, static_cast<int>(options.keep));
    workingLabel_->setVisible(compute_->working() || doc_.parsing());
    options_->refresh();

    const CSVDedupeResult& result = state_.result();
    const CSVPackTable& parsed = *doc_.table();
    groupsHeader_->setDetail(result.groups.empty() ? std::nullopt
                                                   : std::optional<QString>(QLocale().toString(
                                                         static_cast<qlonglong>(result.groups.size()))));
    if (shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        // The model shares the state's result, which a new run replaces.
        groups_->setResult(state_.sharedResult());
        result_->setOutput(state_.output());
    }
    placeholder_->setTitle(CSVDedupeText::placeholderTitle(parsed));
    groupPages_->setCurrentWidget(result.groups.empty() ? static_cast<QWidget*>(placeholder_) : list_);
    if (shownMode_ != options.output) {
        shownMode_ = options.output;
        result_->header()->setTitle(CSVDedupeText::modeTitle(options.output));
    }
    StatusLineValues values;
    values.ok = CSVDedupeText::statusOk(parsed, result);
    values.error = doc_.parsed().error;
    values.trailing = doc_.formatSummary();
    status_->setValues(values);
}

}  // namespace tinkerdesk
