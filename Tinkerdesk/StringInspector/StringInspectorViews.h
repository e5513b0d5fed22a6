#pragma once
// The string inspector's own views: the grid of counts and the table of
// characters. The table is a list whose first row holds the column titles,
// so the titles scroll with the rows, and whose rows are drawn by a
// delegate, so 2,000 characters cost only the rows on screen.

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <vector>

#include "Tinkerdesk/StringInspector/StringInspectorText.h"

class QLabel;

namespace tinkerdesk {

// One count: the value over its label on a rounded tile, orange-tinted
// when highlighted. Read as one element.
class StatTile final : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 8;
    static constexpr int spacing = 2;
    static constexpr qreal cornerRadius = 6;
    // The value shrinks down to this share of its size before it is cut.
    static constexpr qreal minimumScale = 0.6;

    explicit StatTile(QWidget* parent = nullptr);

    void setCell(const StringInspectorText::StatCell& cell);
    const StringInspectorText::StatCell& cell() const { return cell_; }
    QLabel* valueLabel() const { return value_; }
    QLabel* titleLabel() const { return title_; }
    int tileHeight() const;

    // The wells the tiles of every screen drew rather than put back (their
    // pixels kept from a twin of the same look over the same pixels).
    static int wellsDrawn();
    // Off, every tile draws its well (a reference the kept ones must match).
    static void setKeepsWells(bool keeps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void fitValue();

    StringInspectorText::StatCell cell_;
    QLabel* value_;
    QLabel* title_;
};

// The nine counts in as many columns of at least 104 as fit, 8 apart.
class StatsGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumColumnWidth = 104;
    static constexpr int spacing = 8;

    explicit StatsGrid(QWidget* parent = nullptr);

    void setStats(const StringStats& stats);
    const std::array<StatTile*, 9>& tiles() const { return tiles_; }
    static int columns(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::array<StatTile*, 9> tiles_{};
};

// Row 0 is the titles; row k + 1 is grapheme k.
class GraphemeTableModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setGraphemes(std::vector<GraphemeInfo> graphemes);
    const std::vector<GraphemeInfo>& graphemes() const { return graphemes_; }
    // The grapheme of a row, null for the title row.
    const GraphemeInfo* grapheme(int row) const;
    bool showsUTF8() const { return showUTF8_; }
    void setShowsUTF8(bool show);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<GraphemeInfo> graphemes_;
    bool showUTF8_ = true;
};

class GraphemeRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int paddingX = 8;
    static constexpr int paddingY = 4;
    static constexpr int glyphPixelSize = 16;

    using QStyledItemDelegate::QStyledItemDelegate;

    static int rowHeight();
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class GraphemeTableView final : public QListView {
    Q_OBJECT

public:
    explicit GraphemeTableView(QWidget* parent = nullptr);
    GraphemeTableModel* tableModel() const { return model_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GraphemeTableModel* model_;
};

}  // namespace tinkerdesk
