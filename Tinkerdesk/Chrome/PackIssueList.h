#pragma once
// A titled list of problems (validation issues, conflicts, invalid lines):
// the items, their model with the screen's selected row, the delegate that
// draws a row, and the list with its header, copy button and context menu.

#include <QAbstractListModel>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>
#include <vector>

class QListView;
class QMenu;

namespace tinkerdesk {

class CopyButton;
class PaneHeader;

// One listed problem: its location (a path or "Line 12"), its message and an
// optional extra.
struct PackIssueItem {
    QString location;
    QString message;
    std::optional<QString> detail;

    friend bool operator==(const PackIssueItem&, const PackIssueItem&) = default;
};

namespace PackIssueRoles {
// What the rows' context menu offers: alternating item titles and the texts
// they copy (a QStringList). Models of other rows answer it too.
inline constexpr int copyItems = Qt::UserRole + 1;
inline constexpr int location = Qt::UserRole + 2;
inline constexpr int message = Qt::UserRole + 3;
inline constexpr int detail = Qt::UserRole + 4;
// Whether the row is the screen's selected one (a bool).
inline constexpr int selected = Qt::UserRole + 5;
// A row with a title (a QString) is drawn in two lines: the title and the
// location, then the message in the secondary colour.
inline constexpr int title = Qt::UserRole + 6;
// The mark's symbol name (a QString) and its tone (an int of PackIssueTone);
// without them, the issue mark in red.
inline constexpr int symbol = Qt::UserRole + 7;
inline constexpr int tone = Qt::UserRole + 8;
}  // namespace PackIssueRoles

enum class PackIssueTone { error, warning };

// The issues of one list, up to a thousand, with the one the screen selected.
class PackIssueModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit PackIssueModel(QObject* parent = nullptr);

    void setItems(std::vector<PackIssueItem> items);
    const std::vector<PackIssueItem>& items() const { return items_; }
    void setSelectedRow(std::optional<int> row);
    std::optional<int> selectedRow() const { return selected_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<PackIssueItem> items_;
    std::optional<int> selected_;
};

// Draws an issue row: the red mark, the location in the small mono style in
// the accent (middle-elided within 64 to 220 pixels), the message in up to
// two lines, the detail in the hint colour; the row highlight's tints behind.
// A row with a title takes two lines instead: the mark in its tone, the
// title in callout medium beside the location (small mono, secondary, one
// line, middle-elided), and under them the message (callout, secondary, up
// to two lines).
class PackIssueDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int titledVerticalPadding = 2;
    static constexpr int titledLineSpacing = 2;
    static constexpr int spacing = 8;
    static constexpr int minLocationWidth = 64;
    static constexpr int maxLocationWidth = 220;

    using QStyledItemDelegate::QStyledItemDelegate;
    // Sets the delegate on a list of issue rows, with what the rows need of
    // it: per-pixel scrolling, no sideways scrolling (messages wrap), rows
    // of their own heights, hover tracking and no fill of its own.
    static void install(QListView* view);

    // The width the location takes: its natural width within the bounds.
    static int locationWidth(const QString& location, const QFontMetrics& metrics);
    // The location as drawn: middle-elided to locationWidth().
    static QString shownLocation(const QString& location, const QFontMetrics& metrics);
    // How many lines (one or two) the message takes when laid out in width.
    static int messageLineCount(const QString& message, int width);
    // The message's lines as a titled row of the given width draws them
    // (the second one ends in an ellipsis when the text goes on).
    static QStringList titledMessageLines(const QString& message, int rowWidth);
    // The location as a titled row of the given width draws it beside title.
    static QString titledShownLocation(const QString& title, const QString& location, int rowWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintTitled(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// A titled list of issues: a pane header with the count and a compact copy
// button, over a framed list view. The list holds a PackIssueModel and
// its delegate; a screen with rows of its own sets its model and delegate on
// view() (its model answers the roles above).
class PackIssueList final : public QWidget {
    Q_OBJECT

public:
    explicit PackIssueList(QString title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setDetail(std::optional<QString> detail);
    void setCopyText(const QString& text);
    void setItems(std::vector<PackIssueItem> items) { model_->setItems(std::move(items)); }

    PaneHeader* header() const { return header_; }
    CopyButton* copyButton() const { return copy_; }
    QListView* view() const { return view_; }
    PackIssueModel* model() const { return model_; }
    // The context menu of a row, built as it would open.
    QMenu* contextMenu(const QModelIndex& index, QWidget* parent);

signals:
    // A row was clicked (or activated from the keyboard).
    void rowActivated(int row);

private:
    PaneHeader* header_;
    CopyButton* copy_;
    QListView* view_;
    PackIssueModel* model_;
};

// Copies the text as a list row copies: concealed when the text is
// sensitive, never transient.
bool copyFromList(const QString& text);

}  // namespace tinkerdesk
