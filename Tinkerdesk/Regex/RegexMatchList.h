#pragma once
// The regex screen's list of matches: a model over the output's matches and
// a delegate that draws each as its number, value and range with one line
// per capture group, so a thousand matches cost only the rows on screen.

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {

class RegexMatchModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { matchRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setMatches(std::vector<RegexTool::RegexMatch> matches);
    const std::vector<RegexTool::RegexMatch>& matches() const { return matches_; }
    const RegexTool::RegexMatch* match(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<RegexTool::RegexMatch> matches_;
};

class RegexMatchDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int paddingX = 8;
    static constexpr int paddingY = 4;
    static constexpr int spacing = 4;
    static constexpr int groupIndent = 32;
    static constexpr int numberWidth = 24;

    using QStyledItemDelegate::QStyledItemDelegate;

    // A match row is one line for the match and one per group.
    static int rowHeight(const RegexTool::RegexMatch& match, const QFontMetrics& mono, const QFontMetrics& small);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class RegexMatchListView final : public QListView {
    Q_OBJECT

public:
    explicit RegexMatchListView(QWidget* parent = nullptr);

    RegexMatchModel* matchModel() const { return model_; }

signals:
    void matchActivated(const RegexTool::RegexMatch& match);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    RegexMatchModel* model_;
};

}  // namespace tinkerdesk
