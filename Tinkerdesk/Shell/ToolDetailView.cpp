#include "Tinkerdesk/Shell/ToolDetailView.h"

#include <QApplication>
#include <QLayout>
#include <QLayoutItem>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"

namespace tinkerdesk {

// The screens on top of one another, the current one filling the view: a
// stacked layout's sizes, but the view shows and hides the screens itself.
// QStackedLayout's switch turned the view's updates off and on around it,
// two walks of every widget under the view (the hidden home grid's cards,
// the screen being left) that asked each shown one to repaint, which the
// show already has it do.
class ScreenStack final : public QLayout {
public:
    explicit ScreenStack(QWidget* parent) : QLayout(parent) {}
    ~ScreenStack() override { qDeleteAll(std::exchange(items_, {})); }

    // Joins the stack hidden, below the others; showing it is the view's.
    void addScreen(QWidget* screen) {
        addChildWidget(screen);
        items_.push_back(new QWidgetItem(screen));
        screen->hide();
        screen->lower();
        invalidate();
    }
    QWidget* currentWidget() const { return current_ < 0 ? nullptr : items_.at(current_)->widget(); }
    QWidget* widget(int index) const { return items_.at(index)->widget(); }
    void setCurrentWidget(QWidget* screen) {
        const int index = indexOf(screen);
        if (index < 0 || index == current_) return;
        current_ = index;
        invalidate();
    }

    void addItem(QLayoutItem* item) override {
        if (QWidget* screen = item->widget()) addScreen(screen);
        delete item;
    }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= items_.size()) return nullptr;
        if (index == current_) current_ = -1;
        else if (index < current_) --current_;
        return items_.takeAt(index);
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (QWidget* screen = currentWidget()) screen->setGeometry(rect);
    }
    // As a stacked layout: room for the largest screen, hidden ones too.
    QSize sizeHint() const override {
        QSize size(0, 0);
        for (const QLayoutItem* item : items_) {
            const QWidget* screen = item->widget();
            QSize hint = screen->sizeHint();
            if (screen->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) hint.setWidth(0);
            if (screen->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) hint.setHeight(0);
            size = size.expandedTo(hint);
        }
        return size;
    }
    QSize minimumSize() const override {
        QSize size(0, 0);
        for (const QLayoutItem* item : items_) size = size.expandedTo(smallest(item->widget()));
        return size;
    }
    bool hasHeightForWidth() const override {
        return std::any_of(items_.begin(), items_.end(), [](const QLayoutItem* item) { return item->hasHeightForWidth(); });
    }
    int heightForWidth(int width) const override {
        int height = 0;
        for (const QLayoutItem* item : items_) height = std::max(height, item->widget()->heightForWidth(width));
        return std::max(height, minimumSize().height());
    }

private:
    // The least room a layout gives the widget (Qt's rule for a widget item,
    // which a hidden widget's item would not apply).
    static QSize smallest(const QWidget* widget) {
        const QSizePolicy policy = widget->sizePolicy();
        const QSize hint = widget->sizeHint();
        const QSize minimumHint = widget->minimumSizeHint();
        QSize size(0, 0);
        if (policy.horizontalPolicy() != QSizePolicy::Ignored)
            size.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minimumHint.width()
                                                                              : std::max(hint.width(), minimumHint.width()));
        if (policy.verticalPolicy() != QSizePolicy::Ignored)
            size.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? minimumHint.height()
                                                                            : std::max(hint.height(), minimumHint.height()));
        size = size.boundedTo(widget->maximumSize());
        if (widget->minimumWidth() > 0) size.setWidth(widget->minimumWidth());
        if (widget->minimumHeight() > 0) size.setHeight(widget->minimumHeight());
        return size.expandedTo(QSize(0, 0));
    }

    QList<QLayoutItem*> items_;
    int current_ = -1;
};

ToolDetailView::ToolDetailView(ToolScreenContext context, int capacity, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), capacity_(std::clamp(capacity, 0, maximumCapacity)),
      stack_(new ScreenStack(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    // The anchor lies behind the screens and knows this view's window.
    new WindowAnchorView(anchor_, this);
    eviction_.setSingleShot(true);
    eviction_.setInterval(evictionDelayMs);
    connect(&eviction_, &QTimer::timeout, this, &ToolDetailView::evict);
    retirement_.setSingleShot(true);
    retirement_.setInterval(retireDelayMs);
    connect(&retirement_, &QTimer::timeout, this, &ToolDetailView::deleteRetired);
}

ToolDetailView::~ToolDetailView() = default;

QWidget* ToolDetailView::currentScreen() const { return stack_->currentWidget(); }

QList<QWidget*> ToolDetailView::mountedScreens() const {
    QList<QWidget*> screens;
    if (capacity_ == 0) {
        if (plain_) screens.push_back(plain_);
        return screens;
    }
    for (const ScreenKey& key : recents_.mounted()) {
        auto found = kept_.find(key.tool);
        if (found != kept_.end() && found->second) screens.push_back(found->second);
    }
    return screens;
}

QWidget* ToolDetailView::mount(std::optional<Tool> tool) {
    QWidget* screen = ToolRouter::makeToolScreen(tool, context_, this);
    // While switches are timed phase by phase, each screen carries a marker
    // that reports when it was built and first laid out.
    if (ToolSwitchTiming::settings().phasesEnabled) new SwitchPhaseMarker(screen, tool, true);
    // At the room it will fill: a child starts at 100 x 30, and showing it
    // there laid the whole screen out at that size (every wrapped label
    // measured at 100 pixels) before the stack gave it its size and it was
    // laid out again.
    screen->setGeometry(contentsRect());
    stack_->addScreen(screen);
    emit screenMounted(screen, tool);
    return screen;
}

void ToolDetailView::show(QWidget* screen, std::optional<Tool> tool) {
    QWidget* leaving = stack_->currentWidget();
    if (leaving == screen) leaving = nullptr;
    QWidget* focused = window() ? window()->focusWidget() : nullptr;
    const bool focusLeaves = leaving && focused && leaving->isAncestorOf(focused);
    // A kept screen is enabled again while still out of sight.
    screen->setEnabled(true);
    stack_->setCurrentWidget(screen);
    // Shown on top of the screen it replaces before that one is hidden: the
    // widget under the pointer is then in the new screen at once, so showing
    // it tells the left widget of its leave and the new one of its enter, and
    // the hide that follows has no pointer to hand over (hidden first, a
    // screen under the pointer handed it to the view, and the show took it
    // from there again, each time asking the X server where it is).
    screen->raise();
    screen->show();
    // Focus inside the screen being left goes straight to the one shown,
    // before the left one is disabled and hidden. Left to those, it went to
    // the next Tab stop of the window (a walk of the focus chain, and the
    // focus events of a widget, often the sidebar's field, that only gave
    // it up again) before it was moved on to the shown screen.
    if (focusLeaves) focusTarget(screen, focused)->setFocus(Qt::OtherFocusReason);
    // Hidden screens stay built but draw nothing, take no events and are
    // left out of the accessibility tree, since Qt skips hidden widgets.
    for (int i = 0; i < stack_->count(); ++i) {
        QWidget* other = stack_->widget(i);
        // A retired screen is only waiting to be deleted: disabling it would
        // walk its widgets for nothing.
        if (isRetired(other)) continue;
        // Nor is the home grid disabled while hidden: hiding already keeps
        // its input, shortcuts and accessibility away, and enabling it again
        // on the next visit walked every card and told accessibility of
        // each, on every switch home.
        if (!qobject_cast<HomeView*>(other)) other->setEnabled(other == screen);
        if (auto* marker = other->findChild<SwitchPhaseMarker*>(QString(), Qt::FindDirectChildrenOnly))
            marker->update(marker->tool(), other == screen);
    }
    if (leaving) leaving->hide();
    emit screenShown(screen, tool);
}

QWidget* ToolDetailView::focusTarget(QWidget* screen, QWidget* focused) {
    // The stack's own choice: the widget the screen last had focused, else
    // its first Tab stop after the focus, else the screen itself.
    if (QWidget* remembered = screen->focusWidget()) return remembered;
    for (QWidget* at = focused->nextInFocusChain(); at && at != focused; at = at->nextInFocusChain()) {
        if ((at->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !at->focusProxy() && at->isVisibleTo(screen) &&
            at->isEnabled() && screen->isAncestorOf(at))
            return at;
    }
    return screen;
}

void ToolDetailView::setTool(std::optional<Tool> tool) {
    ToolSwitchTiming::shared().mark(SwitchPhase::router, SwitchMarkFilter::of(tool));
    if (started_ && tool == tool_) return;
    const bool first = !started_;
    started_ = true;
    tool_ = tool;

    if (capacity_ == 0) {
        QWidget* old = plain_;
        if (!tool && home_) {
            plain_ = home_;
            home_->startVisit();
        } else {
            plain_ = mount(tool);
            if (!tool) home_ = qobject_cast<HomeView*>(plain_);
        }
        // The screen shown before goes (the home grid stays for the next
        // visit): hidden by the showing of the new one, deleted after the
        // frame.
        if (old && old != home_) retire(old);
        show(plain_, tool);
        return;
    }

    const std::vector<ScreenKey>& mounted = recents_.activate(ScreenKey{tool}, capacity_);
    // Screens whose keys fell out of the recency list go at once.
    for (auto it = kept_.begin(); it != kept_.end();) {
        const bool keep = std::find(mounted.begin(), mounted.end(), ScreenKey{it->first}) != mounted.end();
        if (keep) {
            ++it;
            continue;
        }
        if (it->second) retire(it->second);
        it = kept_.erase(it);
    }
    QPointer<QWidget>& screen = kept_[tool];
    if (!screen) screen = mount(tool);
    show(screen, tool);
    if (first) return;
    releaseHiddenFocus();
    eviction_.start();
}

bool ToolDetailView::isRetired(const QWidget* screen) const {
    return std::find(retired_.begin(), retired_.end(), screen) != retired_.end();
}

void ToolDetailView::retire(QWidget* screen) {
    // Deleting a screen walks every widget it has: that waits until the
    // frame that no longer shows it is drawn, instead of delaying it.
    retired_.push_back(screen);
    if (!retirement_.isActive()) retirement_.start();
}

void ToolDetailView::deleteRetired() {
    for (const QPointer<QWidget>& screen : std::exchange(retired_, {})) {
        if (!screen || screen == currentScreen()) continue;
        stack_->removeWidget(screen);
        screen->deleteLater();
    }
}

void ToolDetailView::releaseHiddenFocus() {
    QWidget* window = this->window();
    QPointer<QWidget> focused = window ? window->focusWidget() : nullptr;
    if (!focused) return;
    QPointer<ToolDetailView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, focused] {
            if (!self || !focused) return;
            QWidget* window = self->window();
            if (!window || window->focusWidget() != focused) return;
            // Focus left inside a screen that is now hidden would take the
            // next key press; focus elsewhere (the sidebar's field) stays.
            const bool inStack = self->isAncestorOf(focused);
            const bool inCurrent = self->currentScreen() && self->currentScreen()->isAncestorOf(focused);
            if (inStack && !inCurrent && (self->anchor_.covers(focused) || !focused->isVisible()))
                focused->clearFocus();
        },
        Qt::QueuedConnection);
}

void ToolDetailView::evict() {
    if (!recents_.trim(capacity_)) return;
    const std::vector<ScreenKey>& mounted = recents_.mounted();
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (std::find(mounted.begin(), mounted.end(), ScreenKey{it->first}) != mounted.end()) {
            ++it;
            continue;
        }
        if (it->second) {
            stack_->removeWidget(it->second);
            it->second->deleteLater();
        }
        it = kept_.erase(it);
    }
    ++evictions_;
}

}  // namespace tinkerdesk

#include "moc_ToolDetailView.cpp"
