/*
 * Shows generated strings as rows that can each be copied, with the copy button painted by the
 * delegate instead of being a widget. The model holds the strings and the mode; the list holds the
 * hovered, copied and pressed rows, and the delegate reads the first two back while painting.
 * Mouse, keyboard, context menu and assistive technology all end in copyRow, so concealment,
 * announcement and the checkmark are handled in one place. Row numbers are kept as plain ints with
 * -1 for none, and setStrings drops those that a shorter list no longer has.
 */
#include "Tinkerdesk/Password/GeneratedStringList.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Chrome/ListRowAccessibility.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Password/PasswordText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

// --- Model

void GeneratedStringModel::setStrings(const QStringList& strings, PasswordMode mode) {
    const auto old = static_cast<int>(strings_.size());
    const auto next = static_cast<int>(strings.size());
    mode_ = mode;
    // Only the difference in length is reported as removed or inserted, at the end. Going from 5
    // strings to 3 removes rows 3 to 4 and then refreshes 0 to 2; going from 2 to 5 inserts rows 2
    // to 4 and refreshes 0 to 1. The strings must change between the begin and end calls, as views
    // expect the row count to switch there.
    if (next < old) {
        beginRemoveRows({}, next, old - 1);
        strings_ = strings;
        endRemoveRows();
    } else if (next > old) {
        beginInsertRows({}, old, next - 1);
        strings_ = strings;
        endInsertRows();
    } else {
        strings_ = strings;
    }
    // The rows kept take their new values (and the mode, which names their
    // copy actions) in place.
    if (const int kept = std::min(old, next); kept > 0) emit dataChanged(index(0), index(kept - 1));
}

int GeneratedStringModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(strings_.size());
}

QVariant GeneratedStringModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= strings_.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return strings_.at(row);
        case Qt::AccessibleDescriptionRole: return PasswordText::copyRowTitle(mode_, row);
        default: return {};
    }
}

// --- Row

GeneratedStringRow::GeneratedStringRow(GeneratedStringList* list) : QStyledItemDelegate(list), list_(list) {}

// The one source of the button's place: painting, mouse hit testing and the accessible button all
// use it, so they can't drift apart. QRect::right() is the last pixel inside, hence the + 1: a row
// from 0 with width 300 has right() 299, and the button ends paddingX before 300.
QRect GeneratedStringRow::copyButtonRect(const QRect& row) {
    return {row.right() + 1 - paddingX - buttonSide, row.top() + (row.height() - buttonSide) / 2, buttonSide,
            buttonSide};
}

int GeneratedStringRow::rowHeight(const QFontMetrics& mono) {
    return std::max(mono.height(), buttonSide) + 2 * paddingY;
}

QSize GeneratedStringRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Measured with the same font paint() draws with, not the one in the option, so the height
    // fits the text.
    return {option.rect.width(), rowHeight(QFontMetrics(Type::font(Type::Style::mono)))};
}

void GeneratedStringRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    const int row = index.row();
    const bool hovering = list_ && list_->hoveredRow() == row;
    const bool copied = list_ && list_->copiedRow() == row;
    const QRect rect = option.rect;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (const double opacity = PasswordText::rowBackgroundOpacity(row, hovering); opacity > 0)
        painter->fillRect(rect, ChromeStyle::themed(VantrellThemeToken::text, widget, opacity));
    // The row Ctrl+C copies, marked while the list has the keyboard.
    if (list_ && list_->hasFocus() && list_->currentIndex().row() == row)
        ChromeButtonStyle::paintFocusRing(*painter, QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), widget);

    const QRect button = copyButtonRect(rect);
    const QFont mono = Type::font(Type::Style::mono);
    const QFontMetrics metrics(mono);
    const int left = rect.left() + paddingX;
    // The button's space is kept free even while its icon is hidden, so the value doesn't shift or
    // elide differently on hover.
    const int valueWidth = std::max(0, button.left() - spacing - left);
    painter->setFont(mono);
    painter->setPen(ChromeStyle::themed(VantrellThemeToken::text, widget));
    QString value = index.data(Qt::DisplayRole).toString();
    // Only what can show is laid out: a long value keeps twice the characters
    // that fit from either end before it is elided, which elides the same.
    const qsizetype keep = valueWidth / std::max(1, metrics.averageCharWidth() / 2) + 1;
    // With 200 pixels and an average character width of 8, keep is 200 / 4 + 1 = 51: a value over
    // 103 units is cut to its first and last 51. Those 102 are still about four times too wide, so
    // elidedText still puts its ellipsis in the middle.
    if (value.size() > 2 * keep + 1) value = value.left(keep) + value.right(keep);
    painter->drawText(QRect(left, rect.top(), valueWidth, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      metrics.elidedText(value, Qt::ElideMiddle, valueWidth));

    // The checkmark outlasts the hover, so a copy made from the keyboard or the menu is confirmed
    // too.
    if (hovering || copied) {
        const QColor icon = ChromeButtonStyle::foreground(widget, true);
        const QPixmap pixmap = vantrell::VantrellSymbols::pixmap(
            copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), iconSide, icon,
            vantrell::VantrellSymbols::Weight::regular, painter->device()->devicePixelRatioF());
        const QRect iconRect(button.left() + (buttonSide - iconSide) / 2, button.top() + (buttonSide - iconSide) / 2,
                             iconSide, iconSide);
        painter->drawPixmap(iconRect, pixmap);
    }
    painter->restore();
}

// --- List

GeneratedStringList::GeneratedStringList(QWidget* parent) : QListView(parent), model_(new GeneratedStringModel(this)) {
    // A Tab stop of its own: the rows' copy buttons are painted, so the
    // keyboard and assistive technologies copy through the list.
    setFocusPolicy(Qt::StrongFocus);
    // Assistive technologies get each row's name, its single copy action and a button with the
    // painted button's geometry. The rectangle is worked out when asked for, so it follows
    // scrolling and resizing.
    ListRowAccess access;
    access.name = [this](int row) { return model_->strings().at(row); };
    access.description = [this](int row) { return copyActionTitle(row); };
    access.actions = [](int) { return QStringList{copyActionName}; };
    access.actionDescription = [this](int row, const QString&) { return copyActionTitle(row); };
    access.actionKeys = [](int, const QString&) {
        return QStringList{QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText),
                           QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)};
    };
    access.run = [this](int row, const QString&) { copyRow(row); };
    access.buttons = [this](int row) {
        return std::vector<RowButton>{{copyActionTitle(row),
                                       GeneratedStringRow::copyButtonRect(visualRect(model_->index(row))),
                                       [this, row] { copyRow(row); }}};
    };
    installListRowAccessibility(this, std::move(access));
    setModel(model_);
    setItemDelegate(new GeneratedStringRow(this));
    // Row height depends only on the font and fixed sizes, so the view may measure one row for
    // all.
    setUniformItemSizes(true);
    // Hover needs move events while no mouse button is down.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // Nothing is ever selected; the current index alone says which row the keyboard acts on.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAccessibleName(PasswordText::resultsAccessibleLabel);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    copiedReset_.setSingleShot(true);
    copiedReset_.setInterval(copiedDurationMs);
    // copied_ may already be -1 here if the list shrank after the copy; updateRow ignores that.
    connect(&copiedReset_, &QTimer::timeout, this, [this] {
        const int row = std::exchange(copied_, -1);
        updateRow(row);
    });
}

void GeneratedStringList::setStrings(const QStringList& strings, PasswordMode mode) {
    model_->setStrings(strings, mode);
    // Must follow the model's update, since it compares with the new count: hovered row 4 is
    // dropped when 3 rows remain.
    if (hovered_ >= model_->rowCount()) hovered_ = -1;
    if (copied_ >= model_->rowCount()) copied_ = -1;
    // Gives the keyboard a row to copy as soon as there is one, without moving an existing current
    // row.
    if (!currentIndex().isValid() && model_->rowCount() > 0) setCurrentIndex(model_->index(0));
}

// Returns false, with no announcement, checkmark or signal, when the row is out of range or the
// pasteboard refuses. Callers can therefore pass the -1 of an invalid index.
bool GeneratedStringList::copyRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return false;
    // Every copy from this screen is a secret's: concealed, never transient.
    if (!Pasteboard::copy(model_->strings().at(row), true, false)) return false;
    CopyAnnouncer::announceCopied(this);
    // Moves the checkmark: the row marked before is repainted without it. Restarting the timer
    // gives the new mark its full duration, even when the same row is copied again.
    const int previous = std::exchange(copied_, row);
    updateRow(previous);
    updateRow(row);
    copiedReset_.start();
    emit rowCopied(row);
    return true;
}

QString GeneratedStringList::copyActionTitle(int row) const { return PasswordText::copyRowTitle(model_->mode(), row); }

void GeneratedStringList::keyPressEvent(QKeyEvent* event) {
    // The view's own Ctrl+C would copy the row in the clear; Enter is the
    // row's copy button for the keyboard.
    if (event == QKeySequence::Copy || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        copyRow(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

bool GeneratedStringList::event(QEvent* event) {
    // The window's Edit menu holds Ctrl+C too; the list takes the key first,
    // so the row is copied concealed and not left to a command for text.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event) == QKeySequence::Copy) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then handles.
        event->accept();
        return true;
    }
    return QListView::event(event);
}

void GeneratedStringList::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened from the keyboard belongs to the current row, wherever the pointer is, and
    // opens at that row's centre.
    const int row = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()).row() : currentIndex().row();
    if (row < 0 || row >= model_->rowCount()) return;
    setCurrentIndex(model_->index(row));
    QMenu menu(this);
    // exec() runs its own event loop, so the list can shrink while the menu is open; copyRow
    // checks the row again.
    menu.addAction(copyActionTitle(row), this, [this, row] { copyRow(row); });
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : viewport()->mapToGlobal(visualRect(model_->index(row)).center());
    menu.exec(at);
}

void GeneratedStringList::mouseMoveEvent(QMouseEvent* event) {
    setHovered(indexAt(event->position().toPoint()).row());
    QListView::mouseMoveEvent(event);
}

void GeneratedStringList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Remembers the row whose button took the left press. The release copies only on that same
    // row's button, so dragging off it cancels.
    pressedButton_ = -1;
    if (index.isValid() && event->button() == Qt::LeftButton &&
        GeneratedStringRow::copyButtonRect(visualRect(index)).contains(event->position().toPoint()))
        pressedButton_ = index.row();
    QListView::mousePressEvent(event);
}

void GeneratedStringList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Cleared on every release, so one press can lead to one copy at most.
    const int pressed = std::exchange(pressedButton_, -1);
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid() && index.row() == pressed &&
        GeneratedStringRow::copyButtonRect(visualRect(index)).contains(event->position().toPoint()))
        copyRow(pressed);
}

void GeneratedStringList::leaveEvent(QEvent* event) {
    setHovered(-1);
    QListView::leaveEvent(event);
}

bool GeneratedStringList::viewportEvent(QEvent* event) {
    // Moving from the rows onto the scroll bar leaves the viewport but not the list, so the hover
    // has to end here as well.
    if (event->type() == QEvent::Leave) setHovered(-1);
    return QListView::viewportEvent(event);
}

void GeneratedStringList::setHovered(int row) {
    // Moves within one row stop here and cause no repaint.
    if (row == hovered_) return;
    const int previous = std::exchange(hovered_, row);
    updateRow(previous);
    updateRow(row);
}

void GeneratedStringList::updateRow(int row) {
    // Accepts -1 and rows that no longer exist, which lets callers pass a previous row unchecked.
    if (row >= 0 && row < model_->rowCount()) viewport()->update(visualRect(model_->index(row)));
}

}  // namespace tinkerdesk

#include "moc_GeneratedStringList.cpp"
