#pragma once
// The Dedupe screen: the CSV text, the duplicate groups found in it (one line
// each, for reading), the unique, removed or duplicate rows as a grid or CSV
// text, and a summary. The engine runs off the GUI thread once per new parse,
// option change or output delimiter change.

#include <QAbstractListModel>
#include <QWidget>

#include <memory>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVDedupeTool.h"

class QComboBox;
class QListView;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVDedupeToolState;
class CSVPackColumnsMenu;
class CSVPackDocument;
class CSVPackInputPane;
class CSVPackResultPane;
class PackOptionsMenu;
class ModeTabs;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class WorkingLabel;

// The first groups of a result, one line each: key, rows and count.
class CSVDedupeGroupModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    void setResult(std::shared_ptr<const CSVDedupeResult> result);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const CSVDedupeResult> result_;
};

class CSVDedupeToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        CSVDedupeOptions options;
        CSVPackOutputDelimiter delimiter{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVDedupeToolView(PackToolState& base, CSVDedupeToolState& state, CSVPackDocument& doc,
                      QWidget* parent = nullptr);
    ~CSVDedupeToolView() override;

    bool working() const;
    ModeTabs* modeTabs() const { return modes_; }
    CSVPackColumnsMenu* keyMenu() const { return keys_; }
    QComboBox* keepPicker() const { return keep_; }
    PaneHeader* groupsHeader() const { return groupsHeader_; }
    CSVDedupeGroupModel* groupModel() const { return groups_; }
    QuietEmptyState* groupPlaceholder() const { return placeholder_; }
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void recompute();

    PackToolState& base_;
    CSVDedupeToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    ModeTabs* modes_;
    CSVPackColumnsMenu* keys_;
    QComboBox* keep_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    CSVPackInputPane* input_;
    PaneHeader* groupsHeader_;
    QStackedWidget* groupPages_;
    QListView* list_;
    CSVDedupeGroupModel* groups_;
    QuietEmptyState* placeholder_;
    CSVPackResultPane* result_;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
    std::optional<CSVDedupeOutput> shownMode_;
};

}  // namespace tinkerdesk
