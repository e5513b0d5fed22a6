#pragma once
// The small controls every CSV pack screen shares: the parse menu of an
// input pane (delimiter and header row of its document), the output
// delimiter picker and its options-menu form, a one-column picker and a
// several-columns menu. They keep no state of their own: refresh() shows
// the bound value again.

#include <QAbstractListModel>
#include <QComboBox>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"

class QMenu;

namespace tinkerdesk {

class CSVPackDocument;
class PackOptionsMenu;

class CSVPackParseMenu final : public QToolButton {
    Q_OBJECT

public:
    CSVPackParseMenu(CSVPackDocument& doc, QString title, QWidget* parent = nullptr);
    void refresh();
    QMenu* contentMenu() const { return menu_; }

private:
    void rebuild();

    CSVPackDocument& doc_;
    QString title_;
    QMenu* menu_;
};

class CSVPackOutputDelimiterPicker final : public QComboBox {
    Q_OBJECT

public:
    CSVPackOutputDelimiterPicker(std::function<CSVPackOutputDelimiter()> get,
                                 std::function<void(CSVPackOutputDelimiter)> set, QWidget* parent = nullptr);
    void refresh();

private:
    std::function<CSVPackOutputDelimiter()> get_;
};

// The "Output Delimiter" section of an options menu: one item per output
// delimiter, the bound one checked.
void addCSVPackOutputDelimiters(PackOptionsMenu& menu, std::function<CSVPackOutputDelimiter()> get,
                                std::function<void(CSVPackOutputDelimiter)> set);
// The same bound to a screen state's outputDelimiter().
template <class State>
void addCSVPackOutputDelimiters(PackOptionsMenu& menu, State& state) {
    addCSVPackOutputDelimiters(
        menu, [&state] { return state.outputDelimiter(); },
        [&state](CSVPackOutputDelimiter delimiter) { state.setOutputDelimiter(delimiter); });
}

// The items of a box that picks a column: a few leading entries (a "None",
// an "Any Column", a divider), then one per column of a header. A name is
// made into text only when the box asks for its row, so a table of tens of
// thousands of columns makes no item per column and a box shows, sizes and
// selects without reading them all.
class CSVPackColumnList final : public QAbstractListModel {
    Q_OBJECT

public:
    // The value a column's row holds in columnRole is its position.
    static constexpr int columnRole = Qt::UserRole;
    // Above this many columns a box no longer measures them.
    static constexpr std::size_t measuredItems = 200;

    struct Lead {
        QString title;  // none: a divider
        qlonglong value = 0;
    };

    explicit CSVPackColumnList(std::vector<Lead> leads = {}, QObject* parent = nullptr);

    // False when the header is the one shown already. Shared with its
    // table: a box over millions of columns holds no copy of their names.
    bool setHeader(CSVPackHeader header);
    bool setHeader(const std::vector<std::string>& header);
    const std::vector<std::string>& header() const { return *header_; }
    int leadCount() const { return static_cast<int>(leads_.size()); }
    // The row holding value in columnRole, or -1.
    int rowOf(qlonglong value) const;
    // How many column names have been made into text (what a box costs).
    std::size_t namesRead() const { return namesRead_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Lead> leads_;
    CSVPackHeader header_ = csvPackHeader(nullptr);
    mutable std::size_t namesRead_ = 0;
};

// Sizes a box showing list for its header: up to measuredItems columns by
// fewColumns; above, the box keeps a width of its own and its open list one
// row height for all, so neither measures every name.
void fitCSVPackColumnList(QComboBox& box, const CSVPackColumnList& list, QComboBox::SizeAdjustPolicy fewColumns);

class CSVPackColumnPicker final : public QComboBox {
    Q_OBJECT

public:
    // Above this many columns the box no longer sizes itself to them.
    static constexpr std::size_t measuredItems = CSVPackColumnList::measuredItems;

    CSVPackColumnPicker(QString title, std::function<std::optional<std::int64_t>()> get,
                        std::function<void(std::optional<std::int64_t>)> set, bool allowsNone = false,
                        QString noneTitle = {}, QWidget* parent = nullptr);
    // The columns offered; disabled while there are none.
    void setHeader(CSVPackHeader header);
    void setHeader(const std::vector<std::string>& header);
    void refresh();
    const CSVPackColumnList* columnList() const { return list_; }

private:
    std::function<std::optional<std::int64_t>()> get_;
    bool allowsNone_;
    CSVPackColumnList* list_;
};

class CSVPackColumnsMenu final : public QToolButton {
    Q_OBJECT

public:
    // The columns the menu lists at most.
    static constexpr std::size_t maximumItems = 1000;

    CSVPackColumnsMenu(QString title, QString emptyLabel, std::function<std::vector<std::int64_t>()> get,
                       std::function<void(std::vector<std::int64_t>)> set, QWidget* parent = nullptr);
    void setHeader(CSVPackHeader header);
    void setHeader(const std::vector<std::string>& header);
    void refresh();
    QMenu* contentMenu() const { return menu_; }

private:
    void rebuild();

    QString title_;
    QString emptyLabel_;
    std::function<std::vector<std::int64_t>()> get_;
    std::function<void(std::vector<std::int64_t>)> set_;
    CSVPackHeader header_ = csvPackHeader(nullptr);
    QMenu* menu_;
};

}  // namespace tinkerdesk
