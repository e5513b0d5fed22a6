#pragma once
// The CSV validation screen: the CSV text, the problems found in it
// (filterable by severity), the table as read with a jump from a problem to
// its row, a mark on the first error's line and a one-line summary. The lint
// runs off the GUI thread once per new parse of the text (a text or
// reading-option change), over the parse's own UTF-8 bytes; a filter change
// only redraws.

#include <QAbstractListModel>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVValidateTool.h"

class QListView;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVPackDocument;
class CSVPackInputPane;
class CSVPackResultPane;
class CSVValidateToolState;
class ModeTabs;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class StatusLine;
class WorkingLabel;

// The visible issues of a result, as the issue rows draw them (the roles of
// PackIssueRoles): the severity's mark and tone, the kind as the title, the
// location and the message; read as one sentence.
class CSVValidateIssueModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // Past the issue rows' own roles.
    static constexpr int idRole = Qt::UserRole + 32;

    using QAbstractListModel::QAbstractListModel;
    void setIssues(std::shared_ptr<const CSVValidationResult> result, std::vector<const CSVValidationIssue*> shown);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The row showing the issue, or -1.
    int rowOf(std::int64_t id) const;

private:
    std::shared_ptr<const CSVValidationResult> result_;
    std::vector<const CSVValidationIssue*> shown_;
};

class CSVValidateToolView final : public QWidget {
    Q_OBJECT

public:
    // The document's published parse and the options it was read with.
    struct Key {
        std::uint64_t docRevision = 0;
        CSVPackParseOptions options;
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVValidateToolView(PackToolState& base, CSVValidateToolState& state, CSVPackDocument& doc,
                        QWidget* parent = nullptr);
    // Runs the lint on another pool with another quiet period (benchmarks).
    CSVValidateToolView(PackToolState& base, CSVValidateToolState& state, CSVPackDocument& doc,
                        LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~CSVValidateToolView() override;

    // The input's parse or the lint after it is pending.
    bool working() const;
    ModeTabs* filterTabs() const { return tabs_; }
    CSVPackInputPane* inputPane() const { return input_; }
    PaneHeader* issuesHeader() const { return issuesHeader_; }
    QListView* issueList() const { return list_; }
    CSVValidateIssueModel* issueModel() const { return issues_; }
    QuietEmptyState* issuePlaceholder() const { return placeholder_; }
    CSVPackResultPane* resultPane() const { return result_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void build();
    void recompute();
    void rebuildTabs(const CSVValidationResult& result);

    PackToolState& base_;
    CSVValidateToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    QWidget* tabsHost_;
    ModeTabs* tabs_;
    QStringList tabTitles_;
    WorkingLabel* workingLabel_;
    CSVPackInputPane* input_;
    PaneHeader* issuesHeader_;
    QStackedWidget* issuePages_;
    QListView* list_;
    CSVValidateIssueModel* issues_;
    QuietEmptyState* placeholder_;
    CSVPackResultPane* result_;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
    bool selecting_ = false;
};

}  // namespace tinkerdesk
