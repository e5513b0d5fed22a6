#pragma once
// The HTTP reference screen: the status codes or the header fields that
// match the search, in a table, beside a card describing the selected
// entry. The search text is the pack's input, so a detected "404" opens the
// screen on that code.

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

#include "Tinkerdesk/SecurityPack/SecurityHTTPModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

namespace tinkerdesk {

class AdaptiveSplit;
class DataRow;
class ModeTabs;
class QuietEmptyState;
class ResultCard;
class SecurityValueLine;
class StatusLine;
class ToolBarRow;

// The rows of the shown tab.
class SecurityHTTPTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setStatusRows(std::vector<const HTTPStatusCode*> rows);
    void setHeaderRows(std::vector<const HTTPHeaderInfo*> rows);
    SecurityHTTPTab tab() const { return tab_; }
    const std::vector<const HTTPStatusCode*>& statusRows() const { return status_; }
    const std::vector<const HTTPHeaderInfo*>& headerRows() const { return headers_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    SecurityHTTPTab tab_ = SecurityHTTPTab::status;
    std::vector<const HTTPStatusCode*> status_;
    std::vector<const HTTPHeaderInfo*> headers_;
};

class SecurityHTTPStatusView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityHTTPStatusView(SecurityHTTPModel& state, QWidget* parent = nullptr);
    ~SecurityHTTPStatusView() override;

    SecurityHTTPModel& state() const { return state_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QLineEdit* searchField() const { return search_; }
    QCheckBox* unofficialToggle() const { return unofficial_; }
    QComboBox* directionPicker() const { return direction_; }
    QTableView* table() const { return table_; }
    const SecurityHTTPTableModel& tableModel() const { return *rows_; }
    // Made the first time no row matches (null until then).
    QuietEmptyState* emptyState() const { return empty_; }
    ResultCard* card() const { return card_; }
    SecurityValueLine* titleLine() const { return title_; }
    DataRow* classRow() const { return class_; }
    DataRow* registryRow() const { return registry_; }
    // Made the first time a header shows (null until then).
    DataRow* directionRow() const { return headerDirection_; }
    DataRow* descriptionRow() const { return description_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    // The table beside the card.
    AdaptiveSplit* buildPanes();
    QWidget* buildTable();
    QWidget* buildCard();
    void buildEmptyState();
    void buildDirectionRow();
    StatusLine* buildStatusLine();

    void selectShownRow(int row);

    SecurityHTTPModel& state_;
    ModeTabs* modeTabs_;
    QLineEdit* search_;
    QCheckBox* unofficial_;
    QComboBox* direction_;
    QTableView* table_;
    SecurityHTTPTableModel* rows_;
    QuietEmptyState* empty_ = nullptr;
    QWidget* details_;
    ResultCard* card_;
    SecurityValueLine* title_;
    DataRow* class_;
    DataRow* registry_;
    DataRow* headerDirection_ = nullptr;
    DataRow* description_;
    StatusLine* statusLine_;
    bool refreshing_ = false;
};

}  // namespace tinkerdesk
