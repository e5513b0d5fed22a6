#pragma once
// The Split screen: the CSV text, the files a split makes of it (every N
// rows or one per value of a column), a preview of the selected file as a
// grid or CSV text, and the export of every file into a folder. The split
// reruns off the GUI thread once per new parse or split option; choosing
// another file or output delimiter only rebuilds the preview.

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"

class QLabel;
class QLineEdit;
class QListView;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class CSVPackColumnPicker;
class CSVPackInputPane;
class CSVPackResultPane;
class FirstFrameDeferred;
class PackOptionsMenu;
class ModeTabs;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

// The parts of a split, one row each: file name, label and row count.
class CSVSplitPartModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { labelRole = Qt::UserRole + 1, rowsRole };

    using QAbstractListModel::QAbstractListModel;
    void setResult(std::shared_ptr<const CSVSplitResult> result);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The row of the part with that file name, or -1.
    int rowOf(const std::string& fileName) const;

private:
    std::shared_ptr<const CSVSplitResult> result_;
};

class CSVSplitPartDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Up and down arrows that step a value by a fixed amount within a range.
class CSVSplitStepper final : public QWidget {
    Q_OBJECT

public:
    CSVSplitStepper(std::function<std::int64_t()> get, std::function<void(std::int64_t)> set, std::int64_t minimum,
                    std::int64_t maximum, std::int64_t step, QWidget* parent = nullptr);
    void stepBy(int steps);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

private:
    std::function<std::int64_t()> get_;
    std::function<void(std::int64_t)> set_;
    std::int64_t minimum_;
    std::int64_t maximum_;
    std::int64_t step_;
    QToolButton* up_;
    QToolButton* down_;
};

class CSVSplitToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        CSVSplitToolState::Mode mode = CSVSplitToolState::Mode::rows;
        std::int64_t rows = 0;
        std::optional<std::int64_t> column;
        QString baseName;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct PartKey {
        std::uint64_t revision = 0;
        std::optional<std::string> part;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const PartKey&, const PartKey&) = default;
    };

    CSVSplitToolView(PackToolState& base, CSVSplitToolState& state, CSVPackDocument& doc, QWidget* parent = nullptr);
    // Runs the split and the preview on another pool with another quiet
    // period (benchmarks).
    CSVSplitToolView(PackToolState& base, CSVSplitToolState& state, CSVPackDocument& doc, LiveComputePool& pool,
                     std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~CSVSplitToolView() override;

    bool working() const;
    bool partWorking() const;
    ModeTabs* modeTabs() const { return modes_; }
    CSVPackColumnPicker* columnPicker() const { return column_; }
    QLineEdit* rowsField() const { return rows_; }
    CSVSplitStepper* rowsStepper() const { return stepper_; }
    QLineEdit* baseNameField() const { return baseName_; }
    ChromeButton* exportButton() const { return export_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PaneHeader* filesHeader() const { return filesHeader_; }
    CSVSplitPartModel* partModel() const { return parts_; }
    QListView* partList() const { return list_; }
    QuietEmptyState* filesPlaceholder() const { return placeholder_; }
    QWidget* filesPage() const;
    FirstFrameDeferred* deferredPreview() const { return deferredPreview_; }
    // Null until the first frame has been drawn.
    CSVPackResultPane* previewPane() const { return preview_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void build();
    // The screen's parts, in the order build() makes them.
    ToolBarRow* buildToolbar();
    void buildInput();
    QSplitter* buildFilesAndPreview();
    void recompute();

    PackToolState& base_;
    CSVSplitToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    CSVPackCompute<PartKey>* partCompute_;
    ModeTabs* modes_;
    CSVPackColumnPicker* column_;
    QLineEdit* rows_;
    CSVSplitStepper* stepper_;
    QLabel* rowsLabel_;
    WorkingLabel* workingLabel_;
    QLineEdit* baseName_;
    PackOptionsMenu* options_;
    ChromeButton* export_;
    CSVPackInputPane* input_;
    PaneHeader* filesHeader_;
    QStackedWidget* filesPages_;
    QListView* list_;
    CSVSplitPartModel* parts_;
    QuietEmptyState* placeholder_;
    FirstFrameDeferred* deferredPreview_;
    CSVPackResultPane* preview_ = nullptr;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownResult_ = ~std::uint64_t{0};
    std::uint64_t shownPart_ = ~std::uint64_t{0};
};

}  // namespace tinkerdesk
