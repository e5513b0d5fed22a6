/*
 * Decides how onboarding pages turn. The pager holds a page number and the direction of the last
 * move, and maps keys to actions without carrying them out. The key monitor filters the
 * application's key presses, rules out those meant for other windows or for the focused control,
 * and asks its own copy of the pager about the rest. That copy doesn't follow the view by itself,
 * so the view hands over a new one after each page change.
 */
#include "VantrellUI/VantrellOnboardingPager.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace vantrell {

using Action = VantrellOnboardingPager::Action;
using Key = VantrellOnboardingPager::Key;
using Direction = VantrellOnboardingPager::Direction;

// --- Pager

VantrellOnboardingPager::VantrellOnboardingPager(int pageCount, int page)
    : pageCount_(std::max(pageCount, 1)), page_(clamp(page, pageCount)) {}

// With 3 pages, 7 becomes 2 and -1 becomes 0. A count of 0 is treated as 1, so the result is 0 and
// never negative.
int VantrellOnboardingPager::clamp(int value, int count) { return std::min(std::max(value, 0), std::max(count, 1) - 1); }

// The direction changes only when the page does, so a refused step at the end keeps the direction
// of the last real move.
bool VantrellOnboardingPager::next() {
    if (isLast()) return false;
    ++page_;
    direction_ = Direction::forward;
    return true;
}

bool VantrellOnboardingPager::back() {
    if (page_ <= 0) return false;
    --page_;
    direction_ = Direction::backward;
    return true;
}

void VantrellOnboardingPager::go(int page) {
    const int target = clamp(page, pageCount_);
    if (target == page_) return;
    // Compared before page_ is overwritten; afterwards the two would be equal and a move back
    // would count as forward.
    direction_ = target < page_ ? Direction::backward : Direction::forward;
    page_ = target;
}

Action VantrellOnboardingPager::action(Key key) const {
    switch (key) {
    case Key::leftArrow: return isFirst() ? Action::none : Action::back;
    case Key::rightArrow: return isLast() ? Action::none : Action::next;
    case Key::returnKey: return isLast() ? Action::finish : Action::next;
    case Key::escape: return Action::dismiss;
    }
    return Action::none;
}

Action VantrellOnboardingPager::monitoredAction(Key key, bool editingText) const {
    // Return is refused here so that it isn't handled twice, by the monitor and by the default
    // button.
    if (key == Key::returnKey || editingText) return Action::none;
    return action(key);
}

bool VantrellOnboardingPager::continueIsPrimary(bool onPermissionsPage, int pendingPermissionActions) {
    // On the permissions page, 2 pending rows give false and 0 give true; on other pages the count
    // doesn't matter.
    return !(onPermissionsPage && pendingPermissionActions > 0);
}

// --- Motion

namespace VantrellOnboardingMotion {

qreal insertionOffset(Direction direction, bool reduceMotion) {
    if (reduceMotion) return 0;
    // A page reached by going forward starts 24 to the right of its place, one reached by going
    // back 24 to the left.
    return direction == Direction::forward ? pageShift : -pageShift;
}

SoftMotionCurve curve(bool reduceMotion) {
    return reduceMotion ? SoftMotionCurve::easeInOut(reducedDuration) : SoftMotionCurve::spring(pageSpring);
}

}  // namespace VantrellOnboardingMotion

// --- Key monitor

VantrellOnboardingKeyMonitor::VantrellOnboardingKeyMonitor(QWidget* view) : QObject(view), view_(view) {
    // A filter on the application sees presses before the widget they are sent to, which lets the
    // monitor act whichever control has the focus.
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

VantrellOnboardingKeyMonitor::~VantrellOnboardingKeyMonitor() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void VantrellOnboardingKeyMonitor::update(const VantrellOnboardingPager& pager, bool isEnabled, bool escapeDismisses,
                                          Perform perform) {
    pager_ = pager;
    isEnabled_ = isEnabled;
    escapeDismisses_ = escapeDismisses;
    perform_ = std::move(perform);
}

bool VantrellOnboardingKeyMonitor::usesArrowKeys(const QWidget* widget) {
    if (!widget) return false;
    // A composite control (the kit's segmented control among them) is
    // focused through one of its parts.
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        // The walk stops below the window itself, so the property has no effect when set on a
        // window.
        if (w->property(usesArrowKeysProperty).toBool() || w->inherits("vantrell::SoftSegmented")) return true;
    }
    return qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QTabBar*>(widget) || editsText(widget);
}

bool VantrellOnboardingKeyMonitor::editsText(const QWidget* widget) {
    if (!widget) return false;
    // A spin box's value is typed into its own text field.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
        qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    // A combo box with a fixed list doesn't edit text, so Escape can still dismiss, while
    // usesArrowKeys() keeps the arrows for it.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

namespace {

std::optional<Key> keyOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape: return Key::escape;
    case Qt::Key_Left: return Key::leftArrow;
    case Qt::Key_Right: return Key::rightArrow;
    default: return std::nullopt;
    }
}

// A window-modal dialog over the window stands in for an attached sheet.
bool hasSheet(const QWidget* window) {
    // Dialogs are found only if they are descendants of this window; isWindow() tells them from
    // ordinary child widgets.
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible() && child->windowModality() != Qt::NonModal) return true;
    }
    return false;
}

}  // namespace

Action VantrellOnboardingKeyMonitor::judge(QObject* receiver, const QKeyEvent& event) const {
    if (!isEnabled_) return Action::none;
    // The press reaches the window object first and then the focused widget;
    // it is judged once, at the widget.
    const auto* target = qobject_cast<const QWidget*>(receiver);
    if (!view_ || !target) return Action::none;
    QWidget* window = view_->window();
    if (!window || !window->isVisible() || target->window() != window) return Action::none;
    // A visible window isn't enough: while another window is active, the press belongs to that
    // one.
    if (QApplication::activeWindow() != window) return Action::none;
    if (hasSheet(window)) return Action::none;

    // The keypad modifier is left out on purpose of the test: some platforms set it on plain arrow
    // keys, which must still page.
    constexpr Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event.modifiers() & held) return Action::none;

    const std::optional<Key> key = keyOf(event);
    if (!key) return Action::none;
    if (*key == Key::escape && !escapeDismisses_) return Action::none;

    const QWidget* focus = window->focusWidget();
    // Escape gives way only to text editing, the arrows also to sliders, lists, tabs and the like.
    // With a slider focused, Right moves the slider but Escape still dismisses.
    if (*key == Key::escape ? editsText(focus) : usesArrowKeys(focus)) return Action::none;

    // False is passed because the focus check above has already dealt with editing. Left on the
    // first page gives none here, so the press travels on.
    const Action action = pager_.monitoredAction(*key, false);
    if (action == Action::none || !perform_) return Action::none;
    return action;
}

bool VantrellOnboardingKeyMonitor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const Action action = judge(watched, *static_cast<QKeyEvent*>(event));
    if (action == Action::none) return false;
    // The closure may page, close the window or drop this monitor.
    const Perform perform = perform_;
    // Runs a local copy, since perform_ may be replaced or destroyed during the call. No member is
    // touched after this.
    perform(action);
    return true;
}

VantrellOnboardingKeyMonitor* vantrellOnboardingKeys(QWidget* view, int page, int pageCount, bool isEnabled,
                                                     bool escapeDismisses, VantrellOnboardingKeyMonitor::Perform perform) {
    if (!view) return nullptr;
    // Only direct children are searched, so a monitor that belongs to a nested view isn't taken
    // over.
    auto* monitor = view->findChild<VantrellOnboardingKeyMonitor*>(QString(), Qt::FindDirectChildrenOnly);
    if (!monitor) monitor = new VantrellOnboardingKeyMonitor(view);
    monitor->update(VantrellOnboardingPager(pageCount, page), isEnabled, escapeDismisses, std::move(perform));
    return monitor;
}

}  // namespace vantrell

#include "moc_VantrellOnboardingPager.cpp"
