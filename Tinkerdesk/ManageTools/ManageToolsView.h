#pragma once
// The Manage Tools window: which tools the sidebar shows, which are pinned to
// its top, the order of each category's tools, and whether the sidebar shows
// its "Frequently Used" section. A header with the visible count, the
// "Frequently Used" switch and "Reset Layout", a help line, and one list of
// every tool by category (ManageToolsModel), each row with its check box,
// symbol, title and subtitle, and pin button, drawn by ManageToolsDelegate.
//
// The view owns no state: everything shown is derived from the application
// model's layout, and it follows every change of it. GUI thread only.

#include <QStyledItemDelegate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace tinkerdesk {

class SidebarLayoutStore;
class ManageToolsModel;
class PaneHeader;

// Paints a tool row: check box, symbol, title over subtitle, pin button, the
// whole row at half opacity when hidden; a category row as a section label.
// Clicks on the check box and the pin are taken here; the tooltips name the
// pin's action and hold the whole subtitle.
class ManageToolsDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 40;
    static constexpr int sectionHeight = 30;
    static constexpr int spacing = 8;
    static constexpr int checkSide = 16;
    static constexpr int iconSide = 16;
    static constexpr int pinSide = 16;
    static constexpr int horizontalInset = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a tool row's parts lie within its rectangle.
    static QRect checkRect(const QRect& row);
    static QRect iconRect(const QRect& row);
    static QRect pinRect(const QRect& row);
    static QRect textRect(const QRect& row);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

class ManageToolsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int defaultWidth = 520;
    static constexpr int defaultHeight = 640;
    static constexpr int minimumWidth = 460;
    static constexpr int minimumHeight = 520;
    static constexpr int inset = 16;
    static constexpr int spacing = 12;

    explicit ManageToolsView(SidebarLayoutStore& model, QWidget* parent = nullptr);

    // The window's default size.
    QSize sizeHint() const override { return {defaultWidth, defaultHeight}; }

    ManageToolsModel* model() const { return model_; }
    QTreeView* list() const { return list_; }
    PaneHeader* header() const { return header_; }
    QCheckBox* frequentlyUsedToggle() const { return frequentlyUsed_; }
    QPushButton* resetButton() const { return reset_; }

private:
    void refresh();
    void showRowMenu(const QPoint& position);

    SidebarLayoutStore& layout_;
    ManageToolsModel* model_;
    PaneHeader* header_;
    QCheckBox* frequentlyUsed_;
    QPushButton* reset_;
    QLabel* help_;
    QTreeView* list_;
};

// Makes the "Manage Tools" window over the layout without showing it.
QWidget* makeManageToolsWindow(SidebarLayoutStore& model);
// The one "Manage Tools" window, over the shared model: made on first use,
// brought forward when already open. The sidebar's and the Tools menu's
// "Manage Tools…", the command bar and the home grid all come here.
QWidget* showManageTools();
// The window while it is open, else nullptr.
QWidget* manageToolsWindow();

}  // namespace tinkerdesk
