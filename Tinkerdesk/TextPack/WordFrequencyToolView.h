#pragma once
// The word frequency screen: how often each word, or each letter, occurs,
// as a table sorted by any of its columns with a bar per count, copied or
// saved as CSV in the order shown.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

class QTableView;

namespace tinkerdesk {

class CopyButton;
class EditorBox;
class PackOptionsMenu;
class ModeTabs;
class PaneHeader;
class PaneIconButton;
class QuietEmptyState;

// The rows as shown. Display texts are the cells' texts; the count column
// also answers countRole (its count) and topRole (the largest count shown).
class WordFrequencyTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int countRole = Qt::UserRole + 1;
    static constexpr int topRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    // top: the largest count of the rows when already known (a run finds
    // it on the pool), else found here.
    void setRows(std::vector<FrequencyRow> rows, std::optional<std::int64_t> top = std::nullopt);
    void setUnit(WordFrequencyUnit unit);
    const std::vector<FrequencyRow>& rows() const { return rows_; }
    std::int64_t top() const { return top_; }

    // The rows the table holds: the first of them, and more each time it is
    // scrolled to its end (see rowsAFetch). rows() has them all.
    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Every row at once: Ctrl+End goes to the last row, not the last fetched.
    void fetchAll();
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A table's row header keeps an entry for every row its model has, made
    // anew at each reset: for the millions of distinct words of a large
    // paste, several milliseconds of the GUI thread at every result. It
    // holds this many more at each fetch.
    static constexpr int rowsAFetch = 10'000;

private:
    void fetch(int more);

    std::vector<FrequencyRow> rows_;
    int fetched_ = 0;
    std::int64_t top_ = 1;
    WordFrequencyUnit unit_ = WordFrequencyUnit::words;
};

// Paints every cell: the rank and percent in the secondary colour, the item
// in the mono style truncated in the middle, and the count after its bar.
class WordFrequencyDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A count as the screen shows it, made on the pool after the count: the
// rows in the order the table was sorted by when the run started, and the
// CSV of them. Sorting and writing the CSV of a pasted text's hundreds of
// thousands of rows took the GUI thread tens of milliseconds.
struct WordFrequencyCounted {
    FrequencyTable table;
    std::vector<FrequencyRow> rows;
    FrequencySortOrder order;
    WordFrequencyUnit unit = WordFrequencyUnit::words;
    QString csv;
    // The largest count of the rows.
    std::int64_t top = 1;
};

class WordFrequencyToolView final : public TextPackScreen {
    Q_OBJECT

public:
    explicit WordFrequencyToolView(PackToolState& io, QWidget* parent = nullptr);
    WordFrequencyToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    WordFrequencySettings settings() const { return WordFrequencySettings::read(defaults()); }
    const FrequencyTable& table() const { return table_; }
    const std::vector<FrequencyRow>& rows() const { return model_->rows(); }
    const FrequencySortOrder& sortOrder() const { return sortOrder_; }
    // What a click on a column's header does.
    void clickColumn(FrequencyColumn column);
    // The CSV the copy button holds and the save action writes.
    QString csv() const;
    // How often the rows were sorted or their CSV written here, on the GUI
    // thread: a click does; a count's result comes with both.
    int arrangedHere() const { return arrangedHere_; }

    ModeTabs* unitTabs() const { return unitTabs_; }
    QCheckBox* caseToggle() const { return caseFold_; }
    QCheckBox* stopWordsToggle() const { return stopWords_; }
    // The options menu of the current unit.
    PackOptionsMenu* optionsMenu() const;
    CopyButton* copyButton() const { return copy_; }
    PaneHeader* resultHeader() const { return header_; }
    PaneIconButton* saveButton() const { return save_; }
    QTableView* tableView() const { return tableView_; }
    WordFrequencyTableModel* model() const { return model_; }
    QuietEmptyState* emptyState() const { return empty_; }

public slots:
    void refresh() override;
    void save();

private:
    QWidget* makeResultPane();
    void showRows();
    void showRows(std::vector<FrequencyRow> rows, std::optional<std::int64_t> top = std::nullopt);
    void fitRankColumn();
    void showCounted(WordFrequencyCounted counted);
    void updateCopyText();

    // The order a run sorts by, read on the pool as the run starts and
    // written here on a click.
    class SharedOrder {
    public:
        explicit SharedOrder(FrequencySortOrder order) : order_(std::move(order)) {}
        FrequencySortOrder get() const;
        void set(FrequencySortOrder order);

    private:
        mutable std::mutex mutex_;
        FrequencySortOrder order_;
    };

    FrequencyTable table_;
    FrequencySortOrder sortOrder_;
    std::shared_ptr<SharedOrder> runOrder_;
    WordFrequencyTableModel* model_;
    // The unit of the CSV the copy button holds; none once the rows changed.
    std::optional<WordFrequencyUnit> copyUnit_;
    bool copyQueued_ = false;
    int arrangedHere_ = 0;
    ModeTabs* unitTabs_;
    QCheckBox* caseFold_;
    QCheckBox* stopWords_;
    PackOptionsMenu* wordsOptions_;
    PackOptionsMenu* lettersOptions_;
    CopyButton* copy_;
    PaneHeader* header_ = nullptr;
    PaneIconButton* save_ = nullptr;
    QTableView* tableView_ = nullptr;
    EditorBox* box_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
};

}  // namespace tinkerdesk
