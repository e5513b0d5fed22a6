#pragma once
// The history popover: one tool's remembered inputs, pinned ones first under
// "Pinned", then the recent ones (under "Recent" only when there are pinned
// ones too), newest first. A click on a row puts its input back into the
// tool and closes the popover; each row can be pinned, named and deleted.
// The rows are painted by one delegate over a list model (HistorySectionLabel
// and HistoryRow are the painted parts), the name field is the list's own
// inline editor, and every edit goes through the history controller.

#include <QAbstractListModel>
#include <QFrame>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/History/HistoryState.h"
#include "TinkerdeskKit/Platform/RelativeDateFormat.h"

class QLabel;
class QListView;
class QLineEdit;

namespace tinkerdesk {

class ChromeButton;
class HistoryController;
class PaneHeader;

// The rows of the list: section headings and entries, in the order shown.
class HistoryListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { entryRole = Qt::UserRole + 1, isHeadingRole, detailRole };

    HistoryListModel(HistoryController& history, Tool tool, QObject* parent = nullptr);

    // Reads the tool's entries from the controller again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The entry of a row; nullptr for a heading or a row out of range.
    const HistoryEntry* entry(int row) const;
    // The entry's one-line preview, made once per reload.
    QString preview(int row) const;
    // The row's height in a list of the given width, measured once per width.
    int height(int row, int width) const;
    std::optional<QString> heading(int row) const;
    std::size_t pinnedCount() const { return pinned_; }
    std::size_t recentCount() const { return recent_; }
    // The row showing the entry, or -1.
    int row(const UUID& id) const;

private:
    struct Row {
        std::optional<QString> heading;
        HistoryEntry entry;
        mutable std::optional<QString> preview;
        mutable int height = 0;
        mutable int measuredWidth = -1;
    };

    HistoryController& history_;
    Tool tool_;
    RelativeDateFormat dates_;
    std::vector<Row> rows_;
    std::size_t pinned_ = 0;
    std::size_t recent_ = 0;
};

// A section heading: the title in the section label style, secondary colour,
// 8 in from each side and 4 above the rows below it.
struct HistorySectionLabel {
    static constexpr int horizontalPadding = 8;
    static constexpr int bottomPadding = 4;
    // The "Recent" heading after pinned rows stands 8 lower.
    static constexpr int topPaddingAfterRows = 8;
    static int height(bool afterRows);
};

// An entry row: the main part (label and preview, or the preview on up to
// two lines, then the date and size) beside the pin and delete buttons, 8 in
// from every side, on a rounded wash of the accent while the pointer is over it.
struct HistoryRow {
    static constexpr int padding = 8;
    static constexpr int spacing = 8;
    static constexpr int lineSpacing = 2;
    static constexpr int buttonSide = 16;
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal hoverWash = 0.08;
    static constexpr qreal restingButtonOpacity = 0.35;

    enum class Part { none, restore, pin, remove };
    // The parts' places in a row of the given rectangle.
    static QRect pinRect(const QRect& row);
    static QRect removeRect(const QRect& row);
    static QRect mainRect(const QRect& row);
    static Part hitTest(const QRect& row, const QPoint& point);
    static int height(const HistoryEntry& entry, const QString& preview, int width);
    // The pin's colour as drawn: `color` over the popover, taken on to 3:1.
    static QColor pinInk(const QColor& color, const QWidget* context);
};

class HistoryRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit HistoryRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The name field: "Name this input" with the hint below it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The part under the pointer explains itself: the row, Pin or Unpin, Delete.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The row being renamed paints no wash.
    void setRenaming(const QPersistentModelIndex& index) { renaming_ = index; }

signals:
    void restoreRequested(const QModelIndex& index);
    void pinRequested(const QModelIndex& index);
    void removeRequested(const QModelIndex& index);
    void renamed(const QModelIndex& index, const QString& name);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPersistentModelIndex renaming_;
    QPersistentModelIndex pressed_;
    HistoryRow::Part pressedPart_ = HistoryRow::Part::none;
};

// The popover's content for one tool, 380 wide.
class HistoryList final : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 380;
    static constexpr int padding = 12;
    static constexpr int spacing = 8;
    static constexpr int maximumListHeight = 320;

    HistoryList(Tool tool, HistoryController& history, QWidget* parent = nullptr);

    Tool tool() const { return tool_; }
    PaneHeader* header() const { return header_; }
    ChromeButton* clearButton() const { return clear_; }
    QListView* list() const { return list_; }
    HistoryListModel* model() const { return model_; }
    QWidget* emptyState() const { return empty_; }
    QLabel* emptyMessage() const { return emptyMessage_; }
    QLabel* footer() const { return footer_; }
    // The footer as it fits width in metrics: whole, or its path cut in the
    // middle so that the lead, the "~" and the file's name stay in sight.
    static QString shownFooter(const QString& path, const QString& home, const QFontMetrics& metrics, int width);
    // The name field while a row is being renamed, else nullptr.
    QLineEdit* nameField() const;

    // The row's actions, as its clicks and menu run them.
    void restore(int row);
    void togglePin(int row);
    void remove(int row);
    void startRenaming(int row);
    void rename(int row, const QString& name);
    // The row's menu: Restore, Pin or Unpin, Rename…, Delete.
    void showMenu(int row, const QPoint& globalPosition);

    void refresh();

signals:
    // Restoring asks for the popover to close.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitList();
    void restyle();
    void showFooter();

    Tool tool_;
    HistoryController& history_;
    HistoryListModel* model_;
    HistoryRowDelegate* delegate_;
    PaneHeader* header_;
    ChromeButton* clear_;
    QListView* list_;
    QWidget* empty_;
    QLabel* emptyTitle_;
    QLabel* emptyMessage_;
    QLabel* footer_;
};

// The popup holding a HistoryList, below the toolbar's History button.
class HistoryPopover final : public QFrame {
    Q_OBJECT

public:
    HistoryPopover(Tool tool, HistoryController& history, QWidget* parent = nullptr);

    HistoryList* list() const { return list_; }
    // Shows the popover below the anchor, centred on it, inside the screen.
    void popUp(QWidget* anchor);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    HistoryList* list_;
};

}  // namespace tinkerdesk
