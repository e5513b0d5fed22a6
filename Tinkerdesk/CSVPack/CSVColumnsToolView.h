#pragma once
// The Columns screen: the CSV text, the list of its columns (tick to keep,
// drag or use the context menu to reorder, edit a name to rename) and the
// resulting table as a grid or CSV text. The result is recomputed off the
// GUI thread once per new parse, list change or output delimiter change.

#include <QAbstractListModel>
#include <QWidget>

#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVColumnsTool.h"

class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVColumnsToolState;
class CSVPackDocument;
class CSVPackInputPane;
class CSVPackResultPane;
class PackOptionsMenu;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class WorkingLabel;

// The state's column list as rows: the check state keeps, the edit role
// renames, a drop moves. Writes go to the state, which announces them.
class CSVColumnsListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr const char* mimeType = "application/x-tinkerdesk-csv-column";
    static constexpr int originalRole = Qt::UserRole + 1;

    explicit CSVColumnsListModel(CSVColumnsToolState& state, QObject* parent = nullptr);
    // Shows the state's list again.
    void reload();

    // The rows the list holds: the first names, and more each time the
    // list is scrolled to its end (see rowsAFetch).
    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Every name at once: End goes to the last column, not the last fetched.
    void fetchAll();
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // A list view keeps a position for every row it holds and makes room
    // for all of them, zeroed, each time it lays them out: for a one-line
    // header of millions of names, tens of megabytes written on the GUI
    // thread at the paste. It holds this many more at each fetch.
    static constexpr int rowsAFetch = 10'000;

private:
    void fetch(int more);

    CSVColumnsToolState& state_;
    std::shared_ptr<const std::vector<CSVColumnsSpec>> shown_;
    int fetched_ = 0;
};

class CSVColumnsToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        // Compared by identity: the state makes a new list for each change.
        std::shared_ptr<const std::vector<CSVColumnsSpec>> specs;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVColumnsToolView(PackToolState& base, CSVColumnsToolState& state, CSVPackDocument& doc,
                       QWidget* parent = nullptr);
    ~CSVColumnsToolView() override;

    bool working() const;
    QPushButton* keepAllButton() const { return keepAll_; }
    QPushButton* removeAllButton() const { return removeAll_; }
    QPushButton* resetButton() const { return reset_; }
    PaneHeader* columnsHeader() const { return columnsHeader_; }
    QListView* columnList() const { return list_; }
    CSVColumnsListModel* columnModel() const { return columns_; }
    QuietEmptyState* columnPlaceholder() const { return placeholder_; }
    CSVPackInputPane* inputPane() const { return input_; }
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }
    // The context menu of a column row.
    QMenu* contextMenuFor(int row);

public slots:
    void refresh();

private:
    void recompute();

    PackToolState& base_;
    CSVColumnsToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    QPushButton* keepAll_;
    QPushButton* removeAll_;
    QPushButton* reset_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    CSVPackInputPane* input_;
    PaneHeader* columnsHeader_;
    QStackedWidget* columnPages_;
    QListView* list_;
    CSVColumnsListModel* columns_;
    QuietEmptyState* placeholder_;
    QMenu* menu_ = nullptr;
    CSVPackResultPane* result_;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
};

}  // namespace tinkerdesk
