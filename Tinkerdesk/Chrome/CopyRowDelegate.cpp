/*
 * Places, draws and answers a copy button at the end of each row without creating a widget for it.
 * A click released on the button's rectangle, or a direct copyRow call, copies the row's text. The
 * row is then remembered in a persistent index, which the icon is chosen by, until a single-shot
 * timer clears it and repaints the row.
 */
#include "Tinkerdesk/Chrome/CopyRowDelegate.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {

CopyRowDelegate::CopyRowDelegate(QAbstractItemView* view, int copyRole)
    : QStyledItemDelegate(view), view_(view), copyRole_(copyRole) {
    copiedTimer_.setSingleShot(true);
    copiedTimer_.setInterval(CopyButton::copiedDurationMs);
    connect(&copiedTimer_, &QTimer::timeout, this, [this] {
        // The index is cleared before the repaint is requested, so the row is drawn with the copy
        // icon again. It is invalid by now if the row was removed meanwhile.
        const QModelIndex row = copied_;
        copied_ = QPersistentModelIndex();
        if (row.isValid()) view_->update(row);
    });
}

CopyRowDelegate::CopyRowDelegate(QListView* view, int copyRole)
    : CopyRowDelegate(static_cast<QAbstractItemView*>(view), copyRole) {}

QRect CopyRowDelegate::copyRect(const QRect& row) {
    // For a 200 by 24 row at the origin, right() is 199, so the button starts at 199 - 4 - 20 + 1
    // = 176 and ends at 195, with 4 pixels free after it.
    return QRect(row.right() - horizontalPadding - copySide + 1, row.center().y() - copySide / 2, copySide, copySide);
}

void CopyRowDelegate::paintCopyButton(QPainter* painter, const QRect& row, const QModelIndex& index,
                                      const QColor& color, qreal ratio) const {
    const QRect button = copyRect(row);
    const QPixmap icon =
        vantrell::VantrellSymbols::pixmap(isCopied(index) ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
                                          13, color, vantrell::VantrellSymbols::Weight::regular, ratio);
    painter->drawPixmap(QRect(button.center().x() - 6, button.center().y() - 6, 13, 13), icon);
}

bool CopyRowDelegate::copyRow(const QModelIndex& index) {
    const QString text = index.data(copyRole_).toString();
    if (!copyFromList(text)) return false;
    CopyAnnouncer::announceCopied(view_);
    // Kept before it is overwritten, so the row copied earlier also loses its checkmark.
    // Restarting the one timer gives the new row its full time.
    const QModelIndex previous = copied_;
    copied_ = QPersistentModelIndex(index);
    copiedTimer_.start();
    if (previous.isValid()) view_->update(previous);
    view_->update(index);
    emit copied(text);
    return true;
}

bool CopyRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && copyRect(option.rect).contains(mouse->position().toPoint())) {
            // Copying waits for the release. The press and the double click are still consumed, so
            // the base delegate does not handle them.
            if (event->type() == QEvent::MouseButtonRelease) copyRow(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace tinkerdesk

#include "moc_CopyRowDelegate.cpp"
