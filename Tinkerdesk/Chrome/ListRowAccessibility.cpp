/*
 * Gives a registered list view its own accessible tree, built level by level on demand. The
 * registry ties each view to its callbacks; listFactory answers Qt's request for an element only
 * for views found there, and the list element then makes row elements, which make button elements.
 * Rows and buttons hold no content, just the view and a position, and look the callbacks up again
 * at each query, so they follow the model without being told of changes. The view must be
 * registered before its element is first requested, and its entry goes when the view is destroyed.
 */
#include "Tinkerdesk/Chrome/ListRowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <map>
#include <optional>
#include <utility>

namespace tinkerdesk {

namespace {

QHash<const QObject*, ListRowAccess>& registry() {
    static QHash<const QObject*, ListRowAccess> views;
    return views;
}

// The result points into the hash, so it holds only until the registry next changes. Callers use
// it at once and don't store it.
const ListRowAccess* accessOf(const QObject* view) {
    const auto found = registry().constFind(view);
    return found == registry().cend() ? nullptr : &found.value();
}

// A painted button inside a row.
class RowButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowButtonAccessible(QAbstractItemView* view, int row, int button) : view_(view), row_(row), button_(button) {}

    // Asks the row's callback for its buttons afresh and picks one by position, so name, rectangle
    // and press action are those of this moment. It returns nothing once the view, its
    // registration, the row or the position is gone: the element for position 2 is empty as soon
    // as the row has only two buttons. The callback runs for nearly every query, so it should be
    // quick and change nothing.
    std::optional<RowButton> button() const {
        const ListRowAccess* access = view_ ? accessOf(view_) : nullptr;
        if (!access || !access->buttons || row_ >= view_->model()->rowCount()) return std::nullopt;
        std::vector<RowButton> buttons = access->buttons(row_);
        if (button_ >= static_cast<int>(buttons.size())) return std::nullopt;
        return std::move(buttons[static_cast<std::size_t>(button_)]);
    }

    bool isValid() const override { return button().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text kind) const override {
        const std::optional<RowButton> shown = button();
        return shown && kind == QAccessible::Name ? shown->name : QString();
    }
    QRect rect() const override {
        const std::optional<RowButton> shown = button();
        if (!shown) return {};
        return {view_->viewport()->mapToGlobal(shown->rect.topLeft()), shown->rect.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!view_ || !view_->isVisible()) state.invisible = true;
        return state;
    }
    // The cast to the action base matters: the result travels as a void pointer, and with two base
    // classes that base doesn't lie at the address of the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& name) override {
        if (name != QAccessibleActionInterface::pressAction()) return;
        // The button is fetched by value, so the press action being run stays alive even if it
        // changes the list or its callbacks.
        if (const std::optional<RowButton> shown = button(); shown && shown->press) shown->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int row() const { return row_; }
    int index() const { return button_; }

private:
    // Turns null when the view is destroyed, which makes an element that outlives its view read as
    // invalid.
    QPointer<QAbstractItemView> view_;
    int row_;
    int button_;
};

// One row of the list, known by its position and not by the item in it: after a sort or an
// insertion the same element describes whatever row is now there. Its buttons are created at the
// first request and then reused by position, so repeated queries get the same element.
class RowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(QAbstractItemView* view, int row) : view_(view), row_(row) {}
    // Qt's accessibility cache owns the registered buttons, so they are deleted through their ids
    // and not with delete.
    ~RowAccessible() override {
        for (const auto& [button, id] : buttons_) QAccessible::deleteAccessibleInterface(id);
    }
    RowAccessible(const RowAccessible&) = delete;
    RowAccessible& operator=(const RowAccessible&) = delete;

    QAbstractItemView* view() const { return view_; }
    int row() const { return row_; }
    const ListRowAccess* access() const { return view_ ? accessOf(view_) : nullptr; }
    bool heading() const { return access() && access()->isHeading && access()->isHeading(row_); }
    QModelIndex modelIndex() const { return view_ ? view_->model()->index(row_, 0, view_->rootIndex()) : QModelIndex(); }

    bool isValid() const override { return access() && row_ < view_->model()->rowCount(view_->rootIndex()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    // A heading counts no children even when the buttons callback would return some. As child()
    // and childAt() are bounded by this count, they offer none either.
    int childCount() const override {
        if (!isValid() || heading() || !access()->buttons) return 0;
        return static_cast<int>(access()->buttons(row_).size());
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto found = buttons_.find(index); found != buttons_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* button = new RowButtonAccessible(view_, row_, index);
        // Registering hands the element to Qt's cache and gives the id under which later calls
        // find it again.
        buttons_[index] = QAccessible::registerAccessibleInterface(button);
        return button;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* button = dynamic_cast<const RowButtonAccessible*>(child);
        return button && button->row() == row_ && button->index() < childCount() ? button->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Button rectangles are in screen coordinates, as x and y are, so they compare directly.
        // Where two overlap, the first in the callback's order wins.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* button = child(i); button->rect().contains(x, y)) return button;
        return nullptr;
    }
    QAccessible::Role role() const override { return heading() ? QAccessible::Heading : QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) {
            // A name callback decides alone: even if it returns an empty string, the model's roles
            // aren't consulted.
            if (access()->name) return access()->name(row_);
            const QString text = modelIndex().data(Qt::AccessibleTextRole).toString();
            return text.isEmpty() ? modelIndex().data(Qt::DisplayRole).toString() : text;
        }
        if (kind == QAccessible::Description && access()->description) return access()->description(row_);
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        // The view gives the rectangle relative to its viewport, while assistive technologies
        // expect screen coordinates.
        const QRect local = view_->visualRect(modelIndex());
        return {view_->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        state.focusable = !heading();
        state.focused = view_->hasFocus() && view_->currentIndex() == modelIndex();
        if (!view_->isVisible()) state.invisible = true;
        // A row scrolled out of the viewport stays in the tree and is marked offscreen, so it can
        // still be read and reached.
        if (!view_->viewport()->rect().intersects(view_->visualRect(modelIndex()))) state.offscreen = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // Empty for a heading, and doAction() accepts just the names listed here, so a heading can't
    // be acted on by name either.
    QStringList actionNames() const override {
        return isValid() && !heading() && access()->actions ? access()->actions(row_) : QStringList();
    }
    QString localizedActionDescription(const QString& name) const override {
        return isValid() && access()->actionDescription ? access()->actionDescription(row_, name) : QString();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return isValid() && access()->actionKeys ? access()->actionKeys(row_, name) : QStringList();
    }
    void doAction(const QString& name) override {
        // The names are asked for again at the moment of the action, so one that the row has
        // stopped offering since the client read the list is dropped.
        if (isValid() && actionNames().contains(name) && access()->run) access()->run(row_, name);
    }

private:
    QPointer<QAbstractItemView> view_;
    int row_;
    mutable std::map<int, QAccessible::Id> buttons_;
};

// Goes through the list's child(), so a button reports the same registered row element that
// clients get from the list, not a second one for the same row.
QAccessibleInterface* RowButtonAccessible::parent() const {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_.data());
    return list ? list->child(row_) : nullptr;
}

// The element of the view itself. It replaces the children Qt would report with one per model row
// under the view's root index, so child indices and row numbers are the same.
class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // Deleting the rows here also deletes their buttons, through each row's destructor.
    ~ListAccessible() override {
        for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
    }
    ListAccessible(const ListAccessible&) = delete;
    ListAccessible& operator=(const ListAccessible&) = delete;

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    int childCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto found = rows_.find(index); found != rows_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* row = new RowAccessible(view(), index);
        rows_[index] = QAccessible::registerAccessibleInterface(row);
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const RowAccessible*>(child);
        // The view is compared too, so a row with the same number in another list isn't taken for
        // a child of this one.
        return row && row->view() == view() && row->isValid() ? row->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The reverse of the mapping in the row's rect(): the point comes in screen coordinates
        // and indexAt() wants it in the viewport's.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return view()->hasFocus() && view()->currentIndex().isValid() ? child(view()->currentIndex().row()) : nullptr;
    }

private:
    // Ids by row number, filled in by the const child(), hence mutable. Entries stay when the list
    // shrinks; childCount() keeps them out of reach until the row exists again.
    mutable std::map<int, QAccessible::Id> rows_;
};

// Qt may ask this about objects of many kinds. Null for an unregistered one lets another factory
// answer. The cast below rests on installListRowAccessibility() being the one place that fills the
// registry, and it takes item views only.
QAccessibleInterface* listFactory(const QString&, QObject* object) {
    if (!object || !accessOf(object)) return nullptr;
    return new ListAccessible(static_cast<QAbstractItemView*>(object));
}

}  // namespace

void installListRowAccessibility(QAbstractItemView* view, ListRowAccess access) {
    // The factory serves the whole process and finds the view through the registry, so the static
    // initialiser installs it at the first call and later calls skip it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    (void)factoryInstalled;
    if (!view) return;
    // A second call for the same view replaces its callbacks, and elements already made use the
    // new ones from their next query.
    registry().insert(view, std::move(access));
    // When destroyed is emitted the view is no longer a whole item view, so the pointer serves
    // only as a key here. Without the removal, a later object at the same address would be found
    // in the registry and cast to an item view.
    QObject::connect(view, &QObject::destroyed, [view] { registry().remove(view); });
}

}  // namespace tinkerdesk
