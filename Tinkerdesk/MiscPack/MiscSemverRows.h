#pragma once
// The sorted version list: a model over the entries of one check result and
// the delegate that draws a row (status mark, the line in mono, the
// "pre-release" and "highest match" tags, the elided parser message and a
// copy button that shows under the pointer). One view with uniform rows
// holds up to 10,000 entries without a widget per row.

#include <QAbstractListModel>

#include <memory>

#include "Tinkerdesk/Chrome/CopyRowDelegate.h"
#include "TinkerdeskKit/Misc/MiscSemver.h"

class QListView;

namespace tinkerdesk {

namespace MiscSemverRoles {
inline constexpr int copyText = Qt::UserRole + 1;
inline constexpr int mark = Qt::UserRole + 2;       // MiscPackText::Semver::RowMark as int
inline constexpr int prerelease = Qt::UserRole + 3;  // bool
inline constexpr int isMax = Qt::UserRole + 4;       // bool
inline constexpr int error = Qt::UserRole + 5;       // QString, empty when none
}  // namespace MiscSemverRoles

class MiscSemverListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit MiscSemverListModel(QObject* parent = nullptr);
    ~MiscSemverListModel() override;

    void setResult(std::shared_ptr<const SemverTool::ListResult> result);
    const std::shared_ptr<const SemverTool::ListResult>& result() const { return result_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const SemverTool::ListResult> result_;
};

class MiscSemverRowDelegate final : public CopyRowDelegate {
    Q_OBJECT

public:
    static constexpr int verticalPadding = 2;
    static constexpr int spacing = 8;
    static constexpr int markWidth = 16;

    explicit MiscSemverRowDelegate(QListView* view);

    static int rowHeight();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace tinkerdesk
