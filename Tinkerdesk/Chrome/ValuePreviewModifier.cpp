/*
 * Adds a value preview to an existing widget by filtering its events: a toggle key or the context
 * menu opens a popover beside it. A plain widget supplies one value and gets a focus ring, while
 * an item view supplies a value per index and is followed through its current cell. Both routes
 * meet in open(), which reads the value at that moment, and closing goes through dismiss() or the
 * popover's own hidden signal. Either way popover_ is cleared before close(), so the end of a
 * preview is announced once.
 */
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {

namespace {

// The accent ring around a focused previewable widget. A sibling drawn over
// it, so the ring can reach past the widget's own edges; it takes no clicks.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        // The ring lies over the target, so clicks have to fall through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = ChromeStyle::accent();
        color.setAlphaF(static_cast<float>(ValuePreviewModifier::ringOpacity));
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ValuePreviewModifier::ringRadius,
                                ValuePreviewModifier::ringRadius);
    }
};

}  // namespace

// The target is the parent, so the modifier lives no longer than the widget it watches. Strong and
// wheel focus are left as they are; other policies become strong, because the keys arrive only
// with focus. The ring needs a parent to share with the target, so a plain widget that has none at
// this point gets no ring.
ValuePreviewModifier::ValuePreviewModifier(QWidget* target, QAbstractItemView* view, Value value,
                                           IndexValue indexValue)
    : QObject(target), target_(target), view_(view), value_(std::move(value)), indexValue_(std::move(indexValue)) {
    if (target_->focusPolicy() != Qt::StrongFocus && target_->focusPolicy() != Qt::WheelFocus)
        target_->setFocusPolicy(Qt::StrongFocus);
    target_->installEventFilter(this);
    if (view_) {
        // Pointer context clicks reach the viewport first.
        viewport_ = view_->viewport();
        viewport_->installEventFilter(this);
    } else if (QWidget* parent = target_->parentWidget()) {
        ring_ = new FocusRing(parent);
    }
}

ValuePreviewModifier* ValuePreviewModifier::attach(QWidget* target, Value value) {
    return new ValuePreviewModifier(target, nullptr, std::move(value), {});
}

ValuePreviewModifier* ValuePreviewModifier::attach(QAbstractItemView* view, IndexValue value) {
    return new ValuePreviewModifier(view, view, {}, std::move(value));
}

bool ValuePreviewModifier::isToggleKey(const QKeyEvent* event) {
    // Keypad origin is ignored, but other modifiers count: plain Space toggles and Shift+Space
    // does not, Ctrl+Y toggles and Ctrl+Shift+Y does not.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space) return modifiers == Qt::NoModifier;
    return event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier;
}

// No value and an empty value differ: nullopt keeps the preview from opening, while an empty
// string still opens it. A view without a valid current index gives nullopt; a plain widget
// without a callback gives an empty string.
std::optional<QString> ValuePreviewModifier::read() const {
    if (!view_) return value_ ? value_() : QString();
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !indexValue_) return std::nullopt;
    return indexValue_(current);
}

void ValuePreviewModifier::toggle() {
    if (isPresented()) {
        dismiss();
        return;
    }
    open();
}

void ValuePreviewModifier::open() {
    const std::optional<QString> value = read();
    if (!value) return;
    captured_ = *value;
    // An open preview takes the new value in place, with no second popover and no further
    // presentedChanged.
    if (popover_) {
        popover_->setValue(captured_);
        return;
    }
    auto* popover = new ValuePreviewPopover(captured_, [this] { dismiss(); }, environment_, target_);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover_ = popover;
    // The desktop closes a popup on a click elsewhere.
    connect(popover, &ValuePreviewPopover::hidden, this, [this, popover] {
        // After dismiss(), or once a newer popover has taken over, the pointers differ and nothing
        // is announced again.
        if (popover_ != popover) return;
        popover_ = nullptr;
        // Hiding alone doesn't delete the popover; WA_DeleteOnClose acts on close().
        popover->close();
        emit presentedChanged(false);
    });
    emit presentedChanged(true);
    popover->showBeside(anchor());
}

void ValuePreviewModifier::dismiss() {
    if (!popover_) return;
    ValuePreviewPopover* popover = popover_;
    popover_ = nullptr;
    popover->close();
    emit presentedChanged(false);
}

// In global coordinates. A cell partly scrolled out counts only by its visible part: 30 high and
// starting 10 above the viewport, it gives a rectangle 20 high. With no visible current cell the
// whole target is used.
QRect ValuePreviewModifier::anchor() const {
    if (view_) {
        const QRect cell = view_->visualRect(view_->currentIndex()).intersected(view_->viewport()->rect());
        if (!cell.isEmpty()) return {view_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    return {target_->mapToGlobal(QPoint(0, 0)), target_->size()};
}

void ValuePreviewModifier::showMenu(const QPoint& global) {
    if (menu_) menu_->close();
    auto* menu = new QMenu(target_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (menuItems_) {
        menuItems_(*menu);
        // The separator appears only if the callback added something above it.
        if (!menu->isEmpty()) menu->addSeparator();
    }
    // Opens rather than toggles, so choosing it while a preview is up refreshes the value instead
    // of closing it.
    menu->addAction(ValuePreviewText::menuTitle, this, [this] { open(); });
    menu_ = menu;
    menu->popup(global);
}

void ValuePreviewModifier::updateRing() {
    if (!ring_) return;
    // The ring's geometry is in the parent's coordinates, so it is hidden if the target has moved
    // to another parent.
    if (!target_->isVisible() || !target_->hasFocus() || ring_->parentWidget() != target_->parentWidget()) {
        ring_->hide();
        return;
    }
    ring_->setGeometry(target_->geometry().adjusted(-ringOutset, -ringOutset, ringOutset, ringOutset));
    // Siblings may have been stacked above since the last update.
    ring_->raise();
    ring_->show();
}

// Returning true keeps the event from the widget; whatever leaves the switch by break still
// reaches it.
bool ValuePreviewModifier::eventFilter(QObject* watched, QEvent* event) {
    const bool onTarget = watched == target_;
    const bool onViewport = viewport_ && watched == viewport_;
    if (!onTarget && !onViewport) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken before any window shortcut on the same keys.
        if (onTarget && isToggleKey(static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which the
            // next case then handles.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (onTarget && isToggleKey(static_cast<QKeyEvent*>(event))) {
            toggle();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // A click only focuses; the widget still gets it.
        if (onTarget && !view_) target_->setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (view_) {
            if (menuEvent->reason() == QContextMenuEvent::Mouse) {
                // Mapped from the global position because the event may come through the view or
                // its viewport, whose local coordinates differ.
                const QModelIndex index = view_->indexAt(view_->viewport()->mapFromGlobal(menuEvent->globalPos()));
                // A click beside the cells, or on one without a value, is swallowed with no menu.
                if (!index.isValid() || !indexValue_ || !indexValue_(index)) return true;
                // The menu acts on the cell that was clicked.
                view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
                showMenu(menuEvent->globalPos());
                return true;
            }
            // A menu asked for from the keyboard has no useful pointer position, so it acts on the
            // current cell and opens at its centre.
            if (!read()) return true;
            showMenu(anchor().center());
            return true;
        }
        showMenu(menuEvent->globalPos());
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        // Each of these can change whether or where the ring shows; for a view there is no ring
        // and the call does nothing.
        if (onTarget) updateRing();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_ValuePreviewModifier.cpp"
