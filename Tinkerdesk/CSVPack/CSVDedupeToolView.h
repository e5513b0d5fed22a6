#pragma once
// The Dedupe screen: the CSV text, the duplicate groups found in it (one line
// each, for reading), the unique, removed or duplicate rows as a grid or CSV
// text, and a summary. The engine runs off the GUI thread once per new parse,
// option change or output delimiter change.

#include <QAbstractListModel>
#include <QStyledItemDelegate>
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

// The first groups of a result, one line each: key, rows and count, read
// as one sentence.
class CSVDedupeGroupModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int keyRole = Qt::UserRole + 1;
    static constexpr int rowsRole = Qt::UserRole + 2;
    static constexpr int countRole = Qt::UserRole + 3;

    using QAbstractListModel::QAbstractListModel;
    // "×5": the group's row count.
    static QString countText(const CSVDedupeGroup& group);
    void setResult(std::shared_ptr<const CSVDedupeResult> result);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const CSVDedupeResult> result_;
};

// Draws a group line: the key in the small mono style, cut in the middle
// to the room the rest leaves it; at least 8 pixels on; the rows in the
// small mono style, secondary; the count in caption semibold orange. The
// rows and the count keep their whole width while the row has it.
class CSVDedupeGroupDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int spacing = 8;

    // The three parts as a row of the given rectangle shows them.
    struct Line {
        QString key;
        QString rows;
        QString count;
        QRect keyRect;
        QRect rowsRect;
        QRect countRect;
    };
    static Line layout(const QString& key, const QString& rows, const QString& count, const QRect& rect);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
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
    QListView* groupList() const { return list_; }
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
