/*
 * Draws the tool list, turns input into layout changes and assembles the window around both. The
 * delegate reads a row through the model's roles and answers clicks and Space with setData, while
 * the "Frequently Used" box, the reset button and the row menu call the model's own methods. None
 * of these paths touches the header: refresh does so when the store emits layoutChanged. Painting,
 * hit testing and tooltips use the same rectangle functions, so a part moved there moves in all
 * three.
 */
#include "Tinkerdesk/ManageTools/ManageToolsView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ManageTools/ManageToolsModel.h"
#include "Tinkerdesk/ManageTools/ManageToolsText.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"
#include "VantrellUI/VantrellWindows.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;

// A category row has no value under ToolRole, which is how the delegate tells the two kinds of row
// apart.
bool isToolRow(const QModelIndex& index) { return index.data(ManageToolsModel::ToolRole).isValid(); }

}  // namespace

// --- Delegate

QRect ManageToolsDelegate::checkRect(const QRect& row) {
    // QRect::center rounds down, hence the + 1: in a row from y 0 with height 40 the centre is 19
    // and the box covers 12 to 27, with 12 pixels free on either side.
    return {row.left() + horizontalInset, row.center().y() - checkSide / 2 + 1, checkSide, checkSide};
}

QRect ManageToolsDelegate::iconRect(const QRect& row) {
    // QRect::right is the last pixel inside, so + 1 steps out of the check box before the gap: in
    // a row at x 0 the box covers 8 to 23 and the icon starts at 32.
    return {checkRect(row).right() + 1 + spacing, row.center().y() - iconSide / 2 + 1, iconSide, iconSide};
}

QRect ManageToolsDelegate::pinRect(const QRect& row) {
    // Counted back from the row's last pixel: in a row 500 wide that is 499, so the pin covers 476
    // to 491 and 8 pixels stay free.
    return {row.right() - horizontalInset - pinSide + 1, row.center().y() - pinSide / 2 + 1, pinSide, pinSide};
}

QRect ManageToolsDelegate::textRect(const QRect& row) {
    const int left = iconRect(row).right() + 1 + spacing;
    // First pixel of the gap before the pin; the corners given to QRect are inclusive, so the text
    // ends one earlier. In a row 500 wide it runs from 56 to 467.
    const int right = pinRect(row).left() - spacing;
    return QRect(QPoint(left, row.top()), QPoint(right - 1, row.bottom()));
}

QSize ManageToolsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {option.rect.width(), isToolRow(index) ? rowHeight : sectionHeight};
}

void ManageToolsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* view = option.widget;
    // The view goes on using this painter for other rows, so font, pen, render hint and the
    // opacity of a hidden row must be restored on both ways out.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    if (!isToolRow(index)) {
        QFont font = Type::font(Type::Style::headline);
        painter->setFont(font);
        painter->setPen(resolve(VantrellThemeToken::textSecondary, view));
        // Raising the lower edge by 4 keeps the bottom-aligned label clear of the tool row below
        // it.
        const QRect text = rect.adjusted(horizontalInset, 0, -horizontalInset, -4);
        painter->drawText(text, Qt::AlignBottom | Qt::AlignLeft | Qt::TextSingleLine,
                          QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        text.width()));
        painter->restore();
        return;
    }

    // The alternating background and the selection come from the style.
    QStyleOptionViewItem background = option;
    // initStyleOption fills in the title and check state from the model; they are stripped again
    // because this method draws those parts itself and wants only the row's panel from the style.
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

    const bool hidden = index.data(ManageToolsModel::HiddenRole).toBool();
    const bool pinned = index.data(ManageToolsModel::PinnedRole).toBool();
    // Set after the panel is drawn, so the background and the selection keep their full strength
    // and only the parts below are faded.
    if (hidden) painter->setOpacity(0.5);
    const qreal ratio = painter->device()->devicePixelRatioF();

    QStyleOptionViewItem check = option;
    check.rect = checkRect(rect);
    // Takes over just the enabled flag from the row, so a selected or hovered row does not alter
    // the look of its check box.
    check.state = (option.state & QStyle::State_Enabled) | (hidden ? QStyle::State_Off : QStyle::State_On);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, view);

    const QColor tint = vantrell::VantrellAccent::tinkerdesk().dark;
    painter->drawPixmap(iconRect(rect),
                        vantrell::VantrellSymbols::pixmap(index.data(ManageToolsModel::SymbolRole).toString(), iconSide,
                                                          tint, vantrell::VantrellSymbols::Weight::regular, ratio));

    const QRect text = textRect(rect);
    const QFont titleFont = Type::font(Type::Style::body);
    const QFont subtitleFont = Type::font(Type::Style::subheadline);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Title and subtitle are centred as one block with a pixel between them: heights of 16 and 14
    // make 31, which in a row of 40 starts 4 below the top.
    const int block = titleMetrics.height() + 1 + subtitleMetrics.height();
    const int top = text.top() + (text.height() - block) / 2;
    painter->setFont(titleFont);
    painter->setPen(resolve(VantrellThemeToken::text, view));
    painter->drawText(QRect(text.left(), top, text.width(), titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
    painter->setFont(subtitleFont);
    painter->setPen(resolve(VantrellThemeToken::textSecondary, view));
    painter->drawText(
        QRect(text.left(), top + titleMetrics.height() + 1, text.width(), subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        subtitleMetrics.elidedText(index.data(ManageToolsModel::SubtitleRole).toString(), Qt::ElideRight, text.width()));

    // A pinned tool's pin is the product's accent, as the History list draws it.
    const QColor pinColor = pinned ? ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(view))
                                   : resolve(VantrellThemeToken::textSecondary, view);
    painter->drawPixmap(pinRect(rect), vantrell::VantrellSymbols::pixmap(ManageToolsText::pinSymbol(pinned), pinSide,
                                                                         pinColor,
                                                                         vantrell::VantrellSymbols::Weight::regular,
                                                                         ratio));
    painter->restore();
}

// Gets the view's events for a row before the view acts on them. Returning true consumes the
// event; false leaves it to the view, whose selection and dragging then work as usual.
bool ManageToolsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (!isToolRow(index)) return false;
    const bool hidden = index.data(ManageToolsModel::HiddenRole).toBool();
    // This is the state to write, not the present one: a hidden tool gets Checked, which shows it.
    const QVariant shown = hidden ? Qt::Checked : Qt::Unchecked;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The parts act on release; pressing them neither selects nor drags.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        return mouse->button() == Qt::LeftButton &&
               (checkRect(option.rect).contains(point) || pinRect(option.rect).contains(point));
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint point = mouse->position().toPoint();
        // The result of setData becomes the answer to the event, so a change the model refuses
        // counts as not handled.
        if (checkRect(option.rect).contains(point)) return model->setData(index, shown, Qt::CheckStateRole);
        if (pinRect(option.rect).contains(point))
            return model->setData(index, !index.data(ManageToolsModel::PinnedRole).toBool(),
                                  ManageToolsModel::PinnedRole);
        return false;
    }
    case QEvent::KeyPress: {
        // Space toggles the check box, as on any checkable row.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare key toggles; with a modifier held the press stays with the view, which
        // uses it for selection.
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier)
            return model->setData(index, shown, Qt::CheckStateRole);
        return false;
    }
    default:
        return false;
    }
}

bool ManageToolsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !isToolRow(index)) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QPoint point = event->pos();
    // QToolTip renders text that looks like HTML as rich text, so the subtitle is escaped below to
    // appear exactly as written.
    QString tip;
    if (pinRect(option.rect).contains(point))
        tip = ManageToolsText::pinHelp(index.data(ManageToolsModel::PinnedRole).toBool());
    else if (textRect(option.rect).contains(point))
        tip = index.data(ManageToolsModel::SubtitleRole).toString().toHtmlEscaped();
    // Over the check box or the icon, or with an empty subtitle, a tip still open from another
    // part is closed. Returning true marks the event as handled here too.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

// --- View

ManageToolsView::ManageToolsView(SidebarLayoutStore& model, QWidget* parent)
    : QWidget(parent), layout_(model), model_(new ManageToolsModel(model, this)) {
    setMinimumSize(minimumWidth, minimumHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(spacing);

    header_ = new PaneHeader(ManageToolsText::windowTitle, QString(), this);
    frequentlyUsed_ = new QCheckBox(vantrell::literalTitle(ManageToolsText::frequentlyUsed), header_);
    // toggled also fires when the box is set from code, so only a value that differs from the
    // layout is passed on.
    connect(frequentlyUsed_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != layout_.layout().showFrequentlyUsed) model_->setShowFrequentlyUsed(on);
    });
    header_->addTrailing(frequentlyUsed_);
    reset_ = new QPushButton(vantrell::literalTitle(ManageToolsText::resetLayout), header_);
    reset_->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, [this] { model_->resetLayout(); });
    header_->addTrailing(reset_);
    column->addWidget(header_);

    help_ = new QLabel(ManageToolsText::help, this);
    help_->setTextFormat(Qt::PlainText);
    // One line, which fits the narrowest window: a wrapping label would make
    // the window's height follow its width.
    Type::apply(help_, Type::Style::callout);
    HintForeground::apply(help_);
    column->addWidget(help_);

    list_ = new QTreeView(this);
    list_->setObjectName(QStringLiteral("manageToolsList"));
    list_->setAccessibleName(QStringLiteral("Tools"));
    list_->setHeaderHidden(true);
    // Without branch arrows, indentation or expanding by hand, the two-level tree reads as one
    // flat list with section labels.
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setExpandsOnDoubleClick(false);
    list_->setIndentation(0);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rules out inline editors only; clicks and keys still reach the delegate's editorEvent, which
    // the check box and the pin depend on.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setDragEnabled(true);
    list_->setAcceptDrops(true);
    list_->setDropIndicatorShown(true);
    // InternalMove takes only drags that began in this list, so nothing can be dropped in from
    // another widget.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setItemDelegate(new ManageToolsDelegate(list_));
    list_->setModel(model_);
    // Has to follow setModel, as it opens the rows present at that moment; with expanding by hand
    // switched off, the user could not open a closed category.
    list_->expandAll();
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &ManageToolsView::showRowMenu);
    column->addWidget(list_, 1);

    connect(&layout_, &SidebarLayoutStore::layoutChanged, this, &ManageToolsView::refresh);
    // The header was made with an empty detail, so the first fill cannot wait for a change. The
    // call must come after the header and its check box exist, because refresh uses both.
    refresh();
}

void ManageToolsView::refresh() {
    const SidebarLayout& layout = layout_.layout();
    header_->setDetail(ManageToolsText::countDetail(static_cast<int>(layout.visibleTools().size()),
                                                    static_cast<int>(toolCount)));
    if (frequentlyUsed_->isChecked() != layout.showFrequentlyUsed) {
        // Keeps toggled silent while the stored value is shown, so it is not sent back to the
        // model as if the user had chosen it.
        const QSignalBlocker blocker(frequentlyUsed_);
        frequentlyUsed_->setChecked(layout.showFrequentlyUsed);
    }
}

void ManageToolsView::showRowMenu(const QPoint& position) {
    const QModelIndex index = list_->indexAt(position);
    const std::optional<Tool> tool = model_->tool(index);
    if (!tool) return;
    // The row's two actions by name, for the keyboard and assistive
    // technologies: an item's parts cannot be reached on their own.
    QMenu menu(this);
    // The actions capture the tool rather than the index: the list may change while exec runs its
    // event loop, and the index could then stand for another row.
    const Tool chosen = *tool;
    const bool hidden = layout_.layout().hidden.count(chosen) != 0;
    const bool pinned = layout_.layout().isPinned(chosen);
    // The captured flag serves as the wanted state: a hidden tool is passed true and gets shown, a
    // visible one is passed false and gets hidden.
    menu.addAction(vantrell::literalTitle(hidden ? ManageToolsText::showLabel(chosen)
                                                 : QStringLiteral("Hide ") + index.data().toString()),
                   this, [this, chosen, hidden] { model_->setShown(chosen, hidden); });
    menu.addAction(vantrell::literalTitle(ManageToolsText::pinLabel(chosen, pinned)), this,
                   [this, chosen] { model_->togglePin(chosen); });
    // A scroll area reports the menu position in viewport coordinates, so it suits indexAt as it
    // is and must be mapped from the viewport. exec returns only once the menu is closed, which
    // lets the menu live on the stack.
    menu.exec(list_->viewport()->mapToGlobal(position));
}

// --- Window

QWidget* makeManageToolsWindow(SidebarLayoutStore& model) {
    // Has no parent, so the caller owns it; the layout, the view and the action are its children
    // and go with it. Closing merely hides it unless the caller sets WA_DeleteOnClose.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(ManageToolsText::windowIdentifier);
    window->setWindowTitle(ManageToolsText::windowTitle);
    auto* layout = new QVBoxLayout(window);
    // The view brings its own inset, so a margin here would double it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ManageToolsView(model, window));
    window->resize(ManageToolsView::defaultWidth, ManageToolsView::defaultHeight);
    // Escape closes it, as the application's other small windows.
    auto* close = new QAction(window);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    // Makes Escape work wherever the focus is within the window. The action takes part only once
    // it is added to a widget, which addAction does below.
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    return window;
}

}  // namespace tinkerdesk

#include "moc_ManageToolsView.cpp"
