#include "Tinkerdesk/JSONPack/JSONPackMergeView.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/JSONPack/JSONPackMergeState.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
using JSONPackScreenSupport::qt;

QFont monoSmall() { return Type::font(Type::Style::monoSmall); }

QFont documentFont() { return Type::spec(Type::Style::subheadline).tabular(true).font(); }

}  // namespace

// --- Model

void JSONPackConflictModel::setConflicts(std::vector<JSONMergeConflict> conflicts) {
    if (conflicts == conflicts_) return;
    beginResetModel();
    conflicts_ = std::move(conflicts);
    endResetModel();
}

void JSONPackConflictModel::setSelected(std::optional<std::int64_t> id) {
    if (selected_ == id) return;
    const auto rowOf = [this](std::optional<std::int64_t> which) -> int {
        if (!which) return -1;
        for (std::size_t i = 0; i < conflicts_.size(); ++i)
            if (conflicts_[i].id == *which) return static_cast<int>(i);
        return -1;
    };
    const int before = rowOf(selected_);
    selected_ = id;
    const int after = rowOf(selected_);
    for (int row : {before, after})
        if (row >= 0) emit dataChanged(index(row), index(row), {PackIssueRoles::selected});
}

const JSONMergeConflict* JSONPackConflictModel::conflict(int row) const {
    if (row < 0 || row >= static_cast<int>(conflicts_.size())) return nullptr;
    return &conflicts_[static_cast<std::size_t>(row)];
}

int JSONPackConflictModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(conflicts_.size());
}

QVariant JSONPackConflictModel::data(const QModelIndex& index, int role) const {
    const JSONMergeConflict* row = conflict(index.row());
    if (!row || index.parent().isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return JSONPackMergeText::shownPath(*row);
        case Qt::ToolTipRole:
            return JSONPackMergeText::conflictHelp(*row);
        case Qt::AccessibleTextRole:
            return JSONPackMergeText::conflictAccessibleLabel(*row);
        case documentRole:
            return JSONPackMergeText::documentText(*row);
        case oldValueRole:
            return qt(row->oldValue);
        case newValueRole:
            return qt(row->newValue);
        case idRole:
            return static_cast<qlonglong>(row->id);
        case PackIssueRoles::selected:
            return selected_ == row->id;
        case PackIssueRoles::copyItems:
            return QStringList{PackChromeText::copyPath, JSONPackMergeText::shownPath(*row),
                               QStringLiteral("Copy Old Value"), qt(row->oldValue)};
        default:
            return {};
    }
}

// --- Row

QSize JSONPackConflictRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetricsF mono(monoSmall());
    const QFontMetricsF doc(documentFont());
    const qreal first = std::max(mono.height(), doc.height());
    const qreal height = verticalPadding * 2 + first + lineSpacing + mono.height();
    return {option.rect.width(), static_cast<int>(std::ceil(height))};
}

void JSONPackConflictRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* view = option.widget;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = index.data(PackIssueRoles::selected).toBool();
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const QColor fill = RowHighlight::fill(selected, hovering, view);
    if (fill.alpha() > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(option.rect), ChromeHighlight::cornerRadius, ChromeHighlight::cornerRadius);
    }

    const QRect area = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QFont mono = monoSmall();
    const QFont doc = documentFont();
    const QFontMetricsF monoMetrics(mono);
    const QFontMetricsF docMetrics(doc);
    const int firstHeight = static_cast<int>(std::ceil(std::max(monoMetrics.height(), docMetrics.height())));

    // First line: the path, cut in the middle, and the winning document.
    const QString document = index.data(JSONPackConflictModel::documentRole).toString();
    const int documentWidth = static_cast<int>(std::ceil(docMetrics.horizontalAdvance(document)));
    const QRect documentRect(area.right() + 1 - documentWidth, area.top(), documentWidth, firstHeight);
    painter->setFont(doc);
    painter->setPen(HintForeground::color(view));
    painter->drawText(documentRect, Qt::AlignVCenter | Qt::AlignRight, document);
    const int pathWidth = std::max(0, documentRect.left() - 4 - area.left());
    const QString path = monoMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, pathWidth);
    painter->setFont(mono);
    painter->setPen(vantrell::VantrellAccent::of(view).dark);
    painter->drawText(QRect(area.left(), area.top(), pathWidth, firstHeight), Qt::AlignVCenter | Qt::AlignLeft, path);

    // Second line: the old value struck through, an arrow, the new value.
    const int secondTop = area.top() + firstHeight + lineSpacing;
    const int secondHeight = static_cast<int>(std::ceil(monoMetrics.height()));
    const int spacing = 4;
    const int available = area.width() - arrowSize - spacing * 2;
    const QString oldFull = index.data(JSONPackConflictModel::oldValueRole).toString();
    const QString newFull = index.data(JSONPackConflictModel::newValueRole).toString();
    // The old value takes its natural width while the new one still fits,
    // and never less than half of the line when both are long.
    const int oldNatural = static_cast<int>(std::ceil(monoMetrics.horizontalAdvance(oldFull)));
    const int newNatural = static_cast<int>(std::ceil(monoMetrics.horizontalAdvance(newFull)));
    const int oldWidth = std::clamp(std::min(oldNatural, std::max(available / 2, available - newNatural)), 0,
                                    std::max(0, available));
    QFont struck = mono;
    struck.setStrikeOut(true);
    painter->setFont(struck);
    painter->setPen(resolve(VantrellThemeToken::textSecondary, view));
    painter->drawText(QRect(area.left(), secondTop, oldWidth, secondHeight), Qt::AlignVCenter | Qt::AlignLeft,
                      monoMetrics.elidedText(oldFull, Qt::ElideRight, oldWidth));
    const int arrowLeft = area.left() + oldWidth + spacing;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(QRect(arrowLeft, secondTop + (secondHeight - arrowSize) / 2, arrowSize, arrowSize),
                        vantrell::VantrellSymbols::pixmap(QStringLiteral("arrow.right"), arrowSize,
                                                          resolve(VantrellThemeToken::textTertiary, view),
                                                          vantrell::VantrellSymbols::Weight::regular, ratio));
    const int newLeft = arrowLeft + arrowSize + spacing;
    const int newWidth = std::max(0, area.right() + 1 - newLeft);
    painter->setFont(mono);
    painter->setPen(resolve(VantrellThemeToken::text, view));
    painter->drawText(QRect(newLeft, secondTop, newWidth, secondHeight), Qt::AlignVCenter | Qt::AlignLeft,
                      monoMetrics.elidedText(newFull, Qt::ElideRight, newWidth));
    painter->restore();
}

// --- Screen

JSONPackMergeView::JSONPackMergeView(PackToolState& io, JSONPackMergeState& state, QWidget* parent)
    : QWidget(parent), io_(io), state_(state) {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    live_ = JSONPackLive::makeTwoTextLive(
        this, io_, state_,
        [](const JSONPackMergeState::Inputs& inputs) {
            return JSONPackLive::bytes(inputs.base.text) + JSONPackLive::bytes(inputs.overlay.text);
        },
        &JSONPackMergeState::compute, &JSONPackMergeState::setOutput);
    connect(&io_, &PackToolState::changed, this, &JSONPackMergeView::refresh);
    refresh();
}

JSONPackMergeView::~JSONPackMergeView() = default;

ToolBarRow* JSONPackMergeView::buildToolbar() {
    namespace Text = JSONPackMergeText;
    toolbar_ = new ToolBarRow;
    arrays_ = PackScreenParts::makePicker(Text::arraysTitle, Text::arraysHelp);
    for (JSONMergeArrayStrategy strategy : allJSONMergeArrayStrategies) arrays_->addItem(Text::arraysLabel(strategy));
    connect(arrays_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONMergeArrayStrategies.size()))
            state_.setArrays(allJSONMergeArrayStrategies[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(arrays_);
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    options_ = new PackOptionsMenu(Text::optionsHelp);
    options_->addToggle(Text::nullDeletesTitle, [this] { return state_.nullDeletes(); },
                        [this](bool on) { state_.setNullDeletes(on); });
    options_->addToggle(Text::sortKeysTitle, [this] { return state_.sortKeys(); },
                        [this](bool on) { state_.setSortKeys(on); });
    toolbar_->addTrailing(options_);
    swap_ = new ToolIconButton(Text::swapTitle, PackChromeText::swapSymbol, [this] { JSONPackMergeState::swap(io_); });
    toolbar_->addTrailing(swap_);
    return toolbar_;
}

AdaptiveSplit* JSONPackMergeView::buildSplit() {
    AdaptiveSplit* inputs = buildInputs();
    AdaptiveSplit* results = buildResults();
    split_ = makeStackedPaneSplit();
    split_->addPane(inputs, AdaptivePanePosition::first, 0, 144);
    split_->addPane(results, AdaptivePanePosition::last, 0, 124);
    return split_;
}

AdaptiveSplit* JSONPackMergeView::buildInputs() {
    basePane_ = PackScreenParts::makeInputPane(QStringLiteral("Base"), PackScreenParts::mainText(io_),
                                               QStringLiteral("Base JSON (separate more documents with --- lines)"),
                                               SyntaxLanguage::json, Tool::jsonMerge);
    overlayPane_ = PackScreenParts::makeInputPane(QStringLiteral("Overlay"),
                                                  PackScreenParts::secondaryText(io_),
                                                  QStringLiteral("Overlay JSON, merged over the base"),
                                                  SyntaxLanguage::json, Tool::jsonMerge);
    auto* inputs = new AdaptiveSplit(inputsSideBySideWidth);
    inputs->addPane(basePane_, AdaptivePanePosition::first, 240, 64);
    inputs->addPane(overlayPane_, AdaptivePanePosition::last, 240, 64);
    return inputs;
}

AdaptiveSplit* JSONPackMergeView::buildResults() {
    namespace Text = JSONPackMergeText;
    outputPane_ = PackScreenParts::makeOutputPane(QStringLiteral("Merged"), QStringLiteral("Merged JSON"),
                                                  SyntaxLanguage::json, Tool::jsonMerge);

    conflictPanel_ = new QStackedWidget;
    emptyPanel_ = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyPanel_);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(4);
    emptyLayout->addWidget(new PaneHeader(Text::conflictsTitle, std::nullopt));
    emptyState_ = new QuietEmptyState(QStringLiteral("checkmark.circle"), Text::emptyTitle(state_.output()));
    emptyLayout->addWidget(new EditorBox(emptyState_), 1);
    conflictPanel_->addWidget(emptyPanel_);
    conflicts_ = new PackIssueList(Text::conflictsTitle);
    conflictModel_ = new JSONPackConflictModel(conflicts_);
    conflicts_->view()->setModel(conflictModel_);
    conflicts_->view()->setItemDelegate(new JSONPackConflictRow(conflicts_->view()));
    connect(conflicts_, &PackIssueList::rowActivated, this, [this](int row) {
        if (const JSONMergeConflict* conflict = conflictModel_->conflict(row)) state_.setSelectedConflict(conflict->id);
    });
    conflictPanel_->addWidget(conflicts_);
    auto* results = new AdaptiveSplit(resultsSideBySideWidth);
    results->addPane(outputPane_, AdaptivePanePosition::first, 280, 80);
    results->addPane(conflictPanel_, AdaptivePanePosition::last, 220, 64);
    return results;
}

StatusLine* JSONPackMergeView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

bool JSONPackMergeView::working() const { return live_->working(); }

void JSONPackMergeView::refresh() {
    namespace Text = JSONPackMergeText;
    const auto& output = state_.output();
    PackScreenParts::select(arrays_, static_cast<int>(state_.arrays()));
    PackScreenParts::showToolbarState(workingLabel_, live_->working(), options_, Text::changedCount(state_));
    swap_->setEnabled(!Text::swapDisabled(io_.input(), io_.secondary()));
    basePane_->refresh();
    overlayPane_->refresh();
    basePane_->setError(Text::baseError(output));
    overlayPane_->setError(Text::overlayError(output));
    if (shownRevision_ != state_.outputRevision()) {
        shownRevision_ = state_.outputRevision();
        outputPane_->setText(Text::outputText(output));
        if (output.value) {
            conflictModel_->setConflicts(output.value->conflicts);
            conflicts_->setDetail(Text::conflictDetail(*output.value));
            conflicts_->setCopyText(Text::conflictCopyText(*output.value));
        } else {
            conflictModel_->setConflicts({});
        }
    }
    conflictModel_->setSelected(state_.selectedConflict());
    emptyState_->setTitle(Text::emptyTitle(output));
    conflictPanel_->setCurrentWidget(Text::showsConflicts(output) ? static_cast<QWidget*>(conflicts_) : emptyPanel_);
    statusLine_->setValues(Text::statusValues(state_, locale()));
}

}  // namespace tinkerdesk

#include "moc_JSONPackMergeView.cpp"
