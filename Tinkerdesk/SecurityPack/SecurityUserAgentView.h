#pragma once
// The User-Agent Parser screen: the input pane over the parsed result, one
// header as a card of what it claims, two or more as a table that can be
// copied and saved as tab-separated values. Parsing follows the input off
// the GUI thread; a newer text cancels the parse under way.

#include <QAbstractTableModel>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentModel.h"

class QLabel;
class QScrollArea;
class QShortcut;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace tinkerdesk {

class ChromeButton;
class CopyButton;
class DataRow;
class InputPane;
class QuietEmptyState;
class ResultCard;
class StatusLine;
class WorkingLabel;

// The batch table's rows, read from the rows the model holds.
class SecurityUserAgentTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::shared_ptr<const std::vector<UserAgentInfo>> rows);
    const std::vector<UserAgentInfo>& rows() const { return *rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const std::vector<UserAgentInfo>> rows_ = std::make_shared<const std::vector<UserAgentInfo>>();
};

class SecurityUserAgentView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityUserAgentView(SecurityUserAgentModel& state, QWidget* parent = nullptr);

    SecurityUserAgentModel& state() const { return state_; }
    bool working() const { return compute_->working(); }
    const CancellableCompute<SecurityUserAgentModel>& compute() const { return *compute_; }
    QWidget* botRow() const { return botRow_; }
    DataRow* browserRow() const { return browserRow_; }
    DataRow* clientRow() const { return clientRow_; }
    // The selected row's id, if any.
    std::optional<UUID> selection() const;

    // "Copy User-Agent" over the rows with these ids, in table order.
    void copyUserAgents(const std::set<UUID>& ids);
    // "Export TSV…".
    void exportTable();

    QLabel* hintLabel() const { return hint_; }
    WorkingLabel* workingLabel() const { return working_; }
    ChromeButton* exportButton() const { return export_; }
    CopyButton* copyButton() const { return copy_; }
    InputPane* inputPane() const { return input_; }
    QStackedWidget* results() const { return results_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QScrollArea* cardScroll() const { return cardScroll_; }
    QLabel* botLabel() const { return bot_; }
    // Engine, OS, Device Type and Device.
    const std::vector<DataRow*>& cardRows() const { return cardRows_; }
    QTableView* table() const { return table_; }
    SecurityUserAgentTableModel* tableModel() const { return tableModel_; }
    StatusLine* statusLine() const { return status_; }
    QShortcut* cardCopyShortcut() const { return cardCopy_; }

public slots:
    void refresh();

private:
    QWidget* makeCard();
    void showTableMenu(const QPoint& position);
    void applyWrap();

    SecurityUserAgentModel& state_;
    CancellableCompute<SecurityUserAgentModel>* compute_ = nullptr;
    // The rows shown, so a change of anything else reloads nothing.
    std::optional<quint64> shown_;

    QLabel* hint_ = nullptr;
    WorkingLabel* working_ = nullptr;
    ChromeButton* export_ = nullptr;
    CopyButton* copy_ = nullptr;
    QSplitter* split_ = nullptr;
    InputPane* input_ = nullptr;
    QStackedWidget* results_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    QScrollArea* cardScroll_ = nullptr;
    QWidget* botRow_ = nullptr;
    QLabel* botIcon_ = nullptr;
    QLabel* bot_ = nullptr;
    // "Browser" and "Client": one of the two opens the card.
    DataRow* browserRow_ = nullptr;
    DataRow* clientRow_ = nullptr;
    std::vector<DataRow*> cardRows_;
    QTableView* table_ = nullptr;
    SecurityUserAgentTableModel* tableModel_ = nullptr;
    StatusLine* status_ = nullptr;
    QShortcut* cardCopy_ = nullptr;
};

}  // namespace tinkerdesk
