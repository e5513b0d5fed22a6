#pragma once
// The Merge screen: Table A and Table B, each with its own reading choices,
// the extra files appended after them, and the joined or appended result as
// a grid or CSV text with a count of matched rows. Files opened or dropped
// on the input column fill Table A, then Table B, then the extra files. The
// engine runs off the GUI thread once per new parse, option or file change.

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVMergeToolState.h"
#include "Tinkerdesk/CSVPack/CSVPackCompute.h"

class QComboBox;
class QListView;
class QMimeData;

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
class StatusLine;
class ToolBarRow;
class WorkingLabel;

// The extra files, one row each: name, size and a remove button.
class CSVMergeExtraFileModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { sizeRole = Qt::UserRole + 1, idRole };

    using QAbstractListModel::QAbstractListModel;
    void setFiles(std::vector<CSVMergeExtraFile> files);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<CSVMergeExtraFile> files_;
};

class CSVMergeExtraFileDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The remove button's square at the trailing end of a row.
    static QRect removeRect(const QRect& row);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void removeRequested(const QUuid& id);
};

class CSVMergeToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revA = 0;
        std::uint64_t revB = 0;
        CSVMergeToolState::Mode mode = CSVMergeToolState::Mode::join;
        std::uint64_t extrasRevision = 0;  // 0 in join mode, which leaves the extra files out
        CSVJoinOptions join;
        bool source = false;
        QString nameA;
        QString nameB;
        bool hasHeader = true;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVMergeToolView(PackToolState& base, CSVMergeToolState& state, QWidget* parent = nullptr);
    // Runs the merge on another pool with another quiet period (benchmarks).
    CSVMergeToolView(PackToolState& base, CSVMergeToolState& state, LiveComputePool& pool,
                     std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~CSVMergeToolView() override;

    // A merge run is pending or added files are still being converted.
    bool working() const;
    ModeTabs* modeTabs() const { return modes_; }
    QComboBox* kindPicker() const { return kind_; }
    CSVPackColumnPicker* leftKeyPicker() const { return leftKey_; }
    CSVPackColumnPicker* rightKeyPicker() const { return rightKey_; }
    ChromeButton* addFilesButton() const { return addFiles_; }
    PackOptionsMenu* joinOptionsMenu() const { return joinOptions_; }
    PackOptionsMenu* appendOptionsMenu() const { return appendOptions_; }
    CSVPackInputPane* inputA() const { return inputA_; }
    CSVPackInputPane* inputB() const { return inputB_; }
    QWidget* extrasPane() const { return extrasPane_; }
    PaneHeader* extrasHeader() const { return extrasHeader_; }
    CSVMergeExtraFileModel* extrasModel() const { return extrasModel_; }
    QListView* extrasList() const { return extrasList_; }
    AdaptiveSplit* inputColumn() const { return column_; }
    FirstFrameDeferred* deferredResult() const { return deferred_; }
    // Null until the first frame has been drawn.
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }

    // Reads the files of a drop on the input column; false (refused) when
    // it holds no local file.
    bool dropFiles(const QMimeData& data);
    // "Add Files…".
    void openFiles();

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // The screen's parts, in the order build() makes them.
    ToolBarRow* buildToolbar();
    void buildInputColumn();
    void buildResult();
    void recompute();
    void load(const QStringList& paths);

    PackToolState& base_;
    CSVMergeToolState& state_;
    CSVPackCompute<Key>* compute_;
    ModeTabs* modes_;
    QComboBox* kind_;
    CSVPackColumnPicker* leftKey_;
    CSVPackColumnPicker* rightKey_;
    WorkingLabel* workingLabel_;
    ChromeButton* addFiles_;
    PackOptionsMenu* joinOptions_;
    PackOptionsMenu* appendOptions_;
    CSVPackInputPane* inputA_;
    CSVPackInputPane* inputB_;
    QWidget* extrasPane_;
    PaneHeader* extrasHeader_;
    QListView* extrasList_;
    CSVMergeExtraFileModel* extrasModel_;
    AdaptiveSplit* column_;
    FirstFrameDeferred* deferred_;
    CSVPackResultPane* result_ = nullptr;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
    std::uint64_t shownExtras_ = ~std::uint64_t{0};
};

}  // namespace tinkerdesk
