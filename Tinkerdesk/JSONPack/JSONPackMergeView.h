#pragma once
// The JSON Merge tool's screen and its conflict list: one row per
// overwritten value, drawn by one delegate over a list model (up to a
// thousand rows), with the path in the accent, the winning document, and the
// old value struck through before the new one.

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackMergeState.h"
#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"

class QComboBox;
class QStackedWidget;

namespace tinkerdesk {

// The listed conflicts and which one is picked. Display is the shown path,
// the tooltip the help text, the accessible text the spoken sentence; the
// issue list's roles give the pick and the context menu's copies.
class JSONPackConflictModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { documentRole = Qt::UserRole + 16, oldValueRole, newValueRole, idRole };

    using QAbstractListModel::QAbstractListModel;

    void setConflicts(std::vector<JSONMergeConflict> conflicts);
    void setSelected(std::optional<std::int64_t> id);
    const std::vector<JSONMergeConflict>& conflicts() const { return conflicts_; }
    const JSONMergeConflict* conflict(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<JSONMergeConflict> conflicts_;
    std::optional<std::int64_t> selected_;
};

// JSONPackConflictRow: the look of one conflict row.
class JSONPackConflictRow final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int lineSpacing = 2;
    static constexpr int arrowSize = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class AdaptiveSplit;
class InputPane;
class OutputPane;
class PackToolState;
class QuietEmptyState;
class StatusLine;
class ToolBarRow;
class ToolIconButton;
class WorkingLabel;

// The JSON Merge tool's screen: base and overlay (or several documents in
// the base, between --- lines) deep-merged as the user types, the merged
// document beside the list of values a later document overwrote. The
// screen computes nothing itself: it lays out the chrome over the tool's
// PackToolState and JSONPackMergeState and keeps the state's output
// following both through the JSON pack live helper.
class JSONPackMergeView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackMergeState::Inputs, JSONPackMergeState::Output>;

    static constexpr double inputsSideBySideWidth = 500;
    static constexpr double resultsSideBySideWidth = 560;

    JSONPackMergeView(PackToolState& io, JSONPackMergeState& state, QWidget* parent = nullptr);
    ~JSONPackMergeView() override;

    PackToolState& io() const { return io_; }
    JSONPackMergeState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }

    QComboBox* arraysPicker() const { return arrays_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    ToolIconButton* swapButton() const { return swap_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* basePane() const { return basePane_; }
    InputPane* overlayPane() const { return overlayPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    // The list while conflicts are listed, else the quiet panel.
    PackIssueList* conflictList() const { return conflicts_; }
    QWidget* emptyPanel() const { return emptyPanel_; }
    QuietEmptyState* emptyState() const { return emptyState_; }
    JSONPackConflictModel* conflictModel() const { return conflictModel_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    // The inputs above the results.
    AdaptiveSplit* buildSplit();
    AdaptiveSplit* buildInputs();
    AdaptiveSplit* buildResults();
    StatusLine* buildStatusLine();

    PackToolState& io_;
    JSONPackMergeState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    QComboBox* arrays_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    ToolIconButton* swap_;
    AdaptiveSplit* split_;
    InputPane* basePane_;
    InputPane* overlayPane_;
    OutputPane* outputPane_;
    QStackedWidget* conflictPanel_;
    QWidget* emptyPanel_;
    QuietEmptyState* emptyState_;
    PackIssueList* conflicts_;
    JSONPackConflictModel* conflictModel_;
    StatusLine* statusLine_;
    quint64 shownRevision_ = ~quint64(0);
};

}  // namespace tinkerdesk
