#pragma once
// The ASCII table and Unicode browser: the 128 ASCII codes in a table a
// query filters, with the selected code's card and copy actions; or the
// Unicode blocks beside a grid of glyph squares, listed or searched off the
// GUI thread, where a click selects and copies a character. The mode is a
// stored setting; the query, both selections, the block and the last
// results belong to the window's model.

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QFont>
#include <QObject>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "Tinkerdesk/MiscPack/MiscASCIIText.h"
#include "Tinkerdesk/MiscPack/MiscTask.h"

class QListView;
class QStackedWidget;
class QTableView;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ChromeButton;
class DataRow;
class EmptyHint;
class MiscCard;
class ModeTabs;
class PaneHeader;
class QueryField;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class MiscASCIIState final : public QObject {
    Q_OBJECT

public:
    MiscASCIIState(QObject* parent = nullptr);

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    const std::optional<int>& selection() const { return selection_; }
    void setSelection(std::optional<int> code);
    const UnicodeBlockInfo& block() const { return block_; }
    // Choosing a block ends a search: the query empties.
    void chooseBlock(const UnicodeBlockInfo& block);
    const std::vector<UnicodeCharRow>& characters() const { return characters_; }
    void setCharacters(std::vector<UnicodeCharRow> characters);
    const std::optional<char32_t>& selectedScalar() const { return selectedScalar_; }
    void setSelectedScalar(std::optional<char32_t> scalar);

signals:
    void changed();

private:
    QString query_;
    std::optional<int> selection_ = 65;
    UnicodeBlockInfo block_;
    std::vector<UnicodeCharRow> characters_;
    std::optional<char32_t> selectedScalar_;
};

// The visible ASCII rows in the table's eight columns.
class MiscASCIIModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<ASCIITableRow> rows);
    const std::vector<ASCIITableRow>& rows() const { return rows_; }
    int rowOf(int code) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ASCIITableRow> rows_;
};

// The glyph squares of the grid, over the state's characters.
class MiscGlyphModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int scalarRole = Qt::UserRole + 1;
    using QAbstractListModel::QAbstractListModel;

    void setCharacters(const std::vector<UnicodeCharRow>* characters);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<UnicodeCharRow>* characters_ = nullptr;
};

// What a glyph square draws: its label where the fonts have a glyph for
// every character of it; else, for a space's mark, the open box (a mark
// more fonts have), and for anything else the middle dot of a character
// with nothing to show; never the font's missing-glyph box, which reads
// as a square drawn on purpose. The square's font and its test.
QFont glyphSquareFont(const QFont& base);
bool fontsDrawEveryCharacter(const QString& text, const QFont& font);
QString glyphSquareText(const UnicodeCharRow& row, const QFont& font);

// The identity of a Unicode run.
struct UnicodeKey {
    QString query;
    UnicodeBlockInfo block;
    friend bool operator==(const UnicodeKey&, const UnicodeKey&) = default;
};

class MiscASCIITableView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellSide = 36;
    static constexpr int cellSpacing = 4;

    // A card's rows, in column order (its arrangements take turns holding
    // them), and the values they show.
    struct CardRows {
        std::vector<DataRow*> rows;
        std::array<std::vector<MiscPackText::Row>, 2> shown;
    };

    MiscASCIITableView(MiscASCIIState& ui, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    MiscASCIIState& state() const { return ui_; }
    MiscASCIIMode mode() const;
    void setMode(MiscASCIIMode mode);
    bool isWorking() const { return working_; }
    // The copy actions (what the menu, a double-click and Copy Table do).
    void copyRow(int code, MiscPackText::ASCIICopy what);
    void copyTable();
    // A click on a glyph square.
    void clickGlyph(char32_t scalar);

    ModeTabs* modeTabs() const { return tabs_; }
    QueryField* queryField() const { return query_; }
    ChromeButton* copyTableButton() const { return copyTable_; }
    // Made with the Unicode section (null until then).
    WorkingLabel* workingLabel() const { return workingLabel_; }
    QStackedWidget* sections() const { return sections_; }
    QTableView* table() const { return table_; }
    MiscASCIIModel* tableModel() const { return tableModel_; }
    EmptyHint* asciiHint() const { return asciiHint_; }
    MiscCard* asciiCard() const { return asciiCard_; }
    StatusLine* asciiStatus() const { return asciiStatus_; }
    QListView* blockList() const { return blocks_; }
    PaneHeader* gridHeader() const { return gridHeader_; }
    QListView* grid() const { return grid_; }
    EmptyHint* gridHint() const { return gridHint_; }
    MiscCard* unicodeCard() const { return unicodeCard_; }
    StatusLine* unicodeStatus() const { return unicodeStatus_; }
    const MiscKeyedRunner<UnicodeKey>& runner() const { return runner_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once: the toolbar by the constructor,
    // a mode's section when that mode first shows (its accessors are null
    // until then).
    void ensureSection(MiscASCIIMode mode);
    ToolBarRow* buildToolbar();
    QWidget* buildASCIISection();
    QTableView* buildTable();
    QWidget* buildUnicodeSection();
    QListView* buildBlockList();
    QWidget* buildGlyphPane();
    void refreshASCII();
    void refreshUnicode();
    void showMenu(const QPoint& at);
    // One card: its two columns side by side, or one above the other.
    MiscCard* makeCard(CardRows& rows, int labelWidth);

    MiscASCIIState& ui_;
    vantrell::VantrellDefaults& defaults_;
    ToolBarRow* toolbar_;
    ModeTabs* tabs_;
    QueryField* query_;
    ChromeButton* copyTable_;
    WorkingLabel* workingLabel_ = nullptr;
    QStackedWidget* sections_;
    QStackedWidget* tableStack_ = nullptr;
    QTableView* table_ = nullptr;
    MiscASCIIModel* tableModel_ = nullptr;
    EmptyHint* asciiHint_ = nullptr;
    MiscCard* asciiCard_ = nullptr;
    CardRows asciiRows_;
    StatusLine* asciiStatus_ = nullptr;
    QListView* blocks_ = nullptr;
    PaneHeader* gridHeader_ = nullptr;
    QStackedWidget* gridStack_ = nullptr;
    QListView* grid_ = nullptr;
    MiscGlyphModel* glyphModel_ = nullptr;
    EmptyHint* gridHint_ = nullptr;
    MiscCard* unicodeCard_ = nullptr;
    CardRows unicodeRows_;
    StatusLine* unicodeStatus_ = nullptr;
    MiscKeyedRunner<UnicodeKey> runner_;
    bool working_ = false;
    bool refreshing_ = false;
};

}  // namespace tinkerdesk
