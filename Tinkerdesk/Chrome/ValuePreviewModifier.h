#pragma once
// Makes a value previewable: a widget that shows one value, or an item
// view whose current index holds one. Space (no modifier) or Ctrl+Y toggles
// the value preview popover; "Preview" in the context menu opens it (an
// open popover stays, showing the text taken afresh). The value is read
// when the popover opens; later changes do not reach an open popover.
//
// A click on a previewable widget only gives it focus, and a focused widget
// shows an accent ring around it; an item view marks its current cell
// itself. Every other key and click passes on to the widget.
//
// The helper is a child of the widget it serves and goes with it. GUI
// thread only.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"

class QAbstractItemView;
class QKeyEvent;
class QModelIndex;
class QWidget;

namespace tinkerdesk {

class ValuePreviewModifier final : public QObject {
    Q_OBJECT

public:
    using Value = std::function<QString()>;
    // The value of an index, or nothing when it has none to preview.
    using IndexValue = std::function<std::optional<QString>(const QModelIndex&)>;

    // The ring around a focused widget.
    static constexpr qreal ringRadius = 4;
    static constexpr int ringOutset = 2;
    static constexpr qreal ringOpacity = 0.7;

    static ValuePreviewModifier* attach(QWidget* target, Value value);
    static ValuePreviewModifier* attach(QAbstractItemView* view, IndexValue value);

    // Space with no modifier, or Y with exactly Ctrl.
    static bool isToggleKey(const QKeyEvent* event);

    // Closes an open popover, else opens one with the value read now.
    void toggle();
    // Opens the popover with the value read now, or shows that value in the
    // one already open. Nothing when there is no value (an item view
    // without a current index that has one).
    void open();
    void dismiss();

    bool isPresented() const { return popover_ != nullptr; }
    const QString& captured() const { return captured_; }
    ValuePreviewPopover* popover() const { return popover_; }
    // The context menu last shown, for tests.
    QMenu* contextMenu() const { return menu_; }

    // Passed to every popover opened from now on.
    void setEnvironment(ValuePreviewEnvironment environment) { environment_ = std::move(environment); }
    // The target's own items, put in the context menu above "Preview". For
    // an item view they act on the current index, which a pointer's menu
    // has made the clicked one.
    void setMenuItems(std::function<void(QMenu&)> items) { menuItems_ = std::move(items); }

signals:
    void presentedChanged(bool presented);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ValuePreviewModifier(QWidget* target, QAbstractItemView* view, Value value, IndexValue indexValue);

    std::optional<QString> read() const;
    // The anchor in global coordinates: the widget, or the current cell.
    QRect anchor() const;
    void showMenu(const QPoint& global);
    void updateRing();

    QWidget* target_;
    QAbstractItemView* view_;
    // The view's viewport, kept from the start: events still arrive while
    // the view is being destroyed, when it can no longer be asked for it.
    QWidget* viewport_ = nullptr;
    Value value_;
    IndexValue indexValue_;
    QString captured_;
    ValuePreviewEnvironment environment_;
    std::function<void(QMenu&)> menuItems_;
    QPointer<ValuePreviewPopover> popover_;
    QPointer<QMenu> menu_;
    QPointer<QWidget> ring_;
};

// Makes a value view previewable: the widget's value, or an item view's
// current cell, opens in the value preview popover on Space, Ctrl+Y or
// "Preview".
inline ValuePreviewModifier* valuePreview(QWidget* target, ValuePreviewModifier::Value value) {
    return ValuePreviewModifier::attach(target, std::move(value));
}
inline ValuePreviewModifier* valuePreview(QAbstractItemView* view, ValuePreviewModifier::IndexValue value) {
    return ValuePreviewModifier::attach(view, std::move(value));
}

}  // namespace tinkerdesk
