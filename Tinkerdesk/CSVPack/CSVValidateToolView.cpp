#include "Tinkerdesk/CSVPack/CSVValidateToolView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QStringList>
#include <QListView>
#include <QLocale>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/CSVPack/CSVPackLayout.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolState.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/SoftSegmentedControl.h"

namespace tinkerdesk {

using Filter = CSVValidateToolState::Filter;

namespace {

// A titled row is measured by laying its message out (about 0.1 ms a row
// on a plain machine): forty rows are more than a window shows and stay
// well inside a frame.
constexpr int issueLayoutBatch = 40;

}  // namespace

void CSVValidateIssueModel::setIssues(std::shared_ptr<const CSVValidationResult> result,
                                      std::vector<const CSVValidationIssue*> shown) {
    beginResetModel();
    result_ = std::move(result);
    shown_ = std::move(shown);
    endResetModel();
}

int CSVValidateIssueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant CSVValidateIssueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CSVValidationIssue& issue = *shown_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return CSVValidateText::issueAccessibleLabel(issue, result_->table.header);
        case Qt::ToolTipRole: return CSVValidateText::issueHelp(issue);
        case PackIssueRoles::title: return QString::fromUtf8(rawValue(issue.kind));
        case PackIssueRoles::location: return CSVValidateText::location(issue, result_->table.header);
        case PackIssueRoles::message: return QString::fromStdString(issue.message);
        case PackIssueRoles::symbol: return CSVValidateText::severitySymbol(issue.severity);
        case PackIssueRoles::tone:
            return static_cast<int>(issue.severity == CSVValidationIssue::Severity::error ? PackIssueTone::error
                                                                                            : PackIssueTone::warning);
        case idRole: return QVariant::fromValue(static_cast<qlonglong>(issue.id));
        default: return {};
    }
}

int CSVValidateIssueModel::rowOf(std::int64_t id) const {
    for (std::size_t k = 0; k < shown_.size(); ++k)
        if (shown_[k]->id == id) return static_cast<int>(k);
    return -1;
}

CSVValidateToolView::CSVValidateToolView(PackToolState& base, CSVValidateToolState& state, CSVPackDocument& doc,
                                         QWidget* parent)
    : QWidget(parent), base_(base), state_(state), doc_(doc), compute_(new CSVPackCompute<Key>(this)) {
    build();
}

CSVValidateToolView::CSVValidateToolView(PackToolState& base, CSVValidateToolState& state, CSVPackDocument& doc,
                                         LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QWidget* parent)
    : QWidget(parent),
      base_(base),
      state_(state),
      doc_(doc),
      compute_(new CSVPackCompute<Key>(pool, quietPeriod, this)) {
    build();
}

void CSVValidateToolView::build() {
    auto* screen = PackScreenParts::makeScreen(this);

    auto* toolbar = new ToolBarRow;
    // The tabs carry counts, so they are remade whenever a count changes:
    // the segmented control sizes its segments from their titles once.
    tabsHost_ = new QWidget;
    auto* tabsLayout = new QHBoxLayout(tabsHost_);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabs_ = nullptr;
    rebuildTabs(state_.result());
    toolbar->addLeading(tabsHost_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    screen->addContent(toolbar);

    input_ = new CSVPackInputPane(QStringLiteral("CSV"), base_, CSVPackInputPane::Text::input, doc_, Tool::csvValidate,
                                  nullptr, QStringLiteral("Input"));
    // The lint marks the editor itself: the first error, never a warning.
    input_->setShowsParseError(false);

    placeholder_ = new QuietEmptyState(QStringLiteral("checkmark.rectangle"), QStringLiteral("Problems in the CSV appear here"));
    list_ = new QListView;
    issues_ = new CSVValidateIssueModel(list_);
    list_->setModel(issues_);
    PackIssueDelegate::install(list_);
    // Each row is measured from its wrapped message, and a lint lists up to
    // ten thousand issues: laid out all at once they held the GUI thread for
    // a quarter of a second, so they are laid out a batch per turn of the
    // event loop (the first batch fills more than a screen).
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(issueLayoutBatch);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (selecting_ || !current.isValid()) return;
        state_.selectIssue(current.data(CSVValidateIssueModel::idRole).toLongLong());
    });
    const CSVPackLayout::ListPane issues = CSVPackLayout::makeListPane(QStringLiteral("Issues"), placeholder_, list_, 120);
    issuesHeader_ = issues.header;
    issuePages_ = issues.pages;

    result_ = new CSVPackResultPane(QStringLiteral("Rows"), QStringLiteral("validated"),
                                    QStringLiteral("Paste, open or drop a CSV file"),
                                    QStringLiteral("checkmark.rectangle"), Tool::csvValidate);
    result_->setMinimumHeight(120);
    QSplitter* right = CSVPackLayout::stacked(issues.pane, result_);

    split_ = CSVPackLayout::addBody(screen, 620, {input_, 260, 120}, {right, 320, 260}, status_);

    connect(&base_, &PackToolState::changed, this, [this] {
        recompute();
        refresh();
    });
    connect(&doc_, &CSVPackDocument::changed, this, [this] {
        recompute();
        refresh();
    });
    connect(&state_, &CSVValidateToolState::changed, this, [this] { refresh(); });
    connect(compute_, &LiveComputeBase::workingChanged, this, [this] { refresh(); });
    recompute();
    refresh();
}

CSVValidateToolView::~CSVValidateToolView() = default;

void CSVValidateToolView::rebuildTabs(const CSVValidationResult& result) {
    QStringList titles;
    for (Filter filter : CSVValidateToolState::allFilters) titles << CSVValidateText::tabTitle(filter, result);
    if (tabs_ && titles == tabTitles_) return;
    tabTitles_ = titles;
    std::vector<std::pair<Filter, QString>> filters;
    for (qsizetype k = 0; k < titles.size(); ++k)
        filters.emplace_back(CSVValidateToolState::allFilters[static_cast<std::size_t>(k)], titles[k]);
    auto* tabs = new ModeTabs(std::move(filters), ModeBinding<Filter>{[this] { return state_.filter(); },
                                                                       [this](const Filter& f) { state_.setFilter(f); }});
    tabs->setAccessibleName(QStringLiteral("Issue filter"));
    tabsHost_->layout()->addWidget(tabs);
    if (tabs_) tabs_->deleteLater();
    if (tabs_) tabs_->hide();
    tabs_ = tabs;
}

bool CSVValidateToolView::working() const { return compute_->working() || doc_.parsing(); }

void CSVValidateToolView::recompute() {
    // The lint reads the text the document's parse converted, shared with
    // it: each text is converted to UTF-8 once, and the lint follows the
    // document's published parse. Keyed on that parse's revision and
    // options, so a redraw never compares the texts, and typing a character
    // and deleting it (which publishes nothing) lints nothing.
    // Before the first parse there is nothing to lint: the state keeps its result.
    const CSVPackParsed& parsed = doc_.parsed();
    if (!parsed.key) return;
    const Key key{doc_.revision(), parsed.key->options};
    if (compute_->key() == key) return;
    // A text handed to a newer parse in progress is linted no more: that
    // parse's publication brings the next lint.
    std::shared_ptr<const std::string> text = parsed.key->text;
    if (!text) return;
    const std::size_t bytes = text->size();
    compute_->update(
        key, bytes,
        [text = std::move(text), options = key.options](const CancellationToken& token) {
            return CSVValidateToolState::compute(*text, options, token);
        },
        [this](CSVValidateToolState::Computed computed) { state_.apply(std::move(computed)); });
}

void CSVValidateToolView::refresh() {
    const CSVValidationResult& result = state_.result();
    const bool textEmpty = base_.input().isEmpty();
    const Filter filter = state_.filter();
    rebuildTabs(result);
    tabs_->refresh();
    workingLabel_->setVisible(working());
    input_->pane()->setError(CSVValidateText::editorError(result));

    auto shown = CSVValidateText::visibleIssues(result, filter);
    issuesHeader_->setDetail(shown.empty() ? std::nullopt
                                           : std::optional<QString>(QLocale().toString(static_cast<qlonglong>(shown.size()))));
    selecting_ = true;
    // The list is rebuilt only when what it shows changed.
    if (issues_->rowCount() != static_cast<int>(shown.size()) || shownOutput_ != state_.outputRevision() ||
        property("shownFilter").toInt() != static_cast<int>(filter)) {
        setProperty("shownFilter", static_cast<int>(filter));
        issues_->setIssues(state_.sharedResult(), std::move(shown));
    }
    if (auto id = state_.selectedIssue(); id && issues_->rowOf(*id) >= 0)
        list_->setCurrentIndex(issues_->index(issues_->rowOf(*id)));
    else
        list_->clearSelection();
    selecting_ = false;
    if (auto empty = CSVValidateText::placeholder(textEmpty, result, filter)) {
        placeholder_->setSymbol(empty->symbol);
        placeholder_->setTitle(empty->title);
        issuePages_->setCurrentWidget(placeholder_);
    } else {
        issuePages_->setCurrentWidget(list_);
    }

    if (shownOutput_ != state_.outputRevision()) {
        shownOutput_ = state_.outputRevision();
        result_->setOutput(state_.output());
    }
    result_->setGrid(nullptr, state_.jumpRow(), state_.jumpRequest());
    status_->setValues(CSVValidateText::statusValues(textEmpty, result));
}

}  // namespace tinkerdesk

#include "moc_CSVValidateToolView.cpp"
