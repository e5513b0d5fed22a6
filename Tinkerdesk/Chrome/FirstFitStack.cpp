/*
 * Picks one of several child widgets by width and keeps the others hidden. A resize, a child's
 * layout request or a newly added arrangement leads through indexForWidth(), which measures, to
 * select(), which switches and places. Measuring and showing both go through arrangementAt(),
 * where the builders run, so even const size queries can create child widgets.
 */
#include "Tinkerdesk/Chrome/FirstFitStack.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace tinkerdesk {

FirstFitStack::FirstFitStack(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FirstFitStack::addArrangement(QWidget* arrangement) {
    arrangement->setParent(this);
    arrangement->hide();
    append(Arrangement{arrangement, {}, {}});
}

void FirstFitStack::addArrangement(Builder build, std::function<int()> minimumWidth) {
    append(Arrangement{nullptr, std::move(build), std::move(minimumWidth)});
}

void FirstFitStack::append(Arrangement arrangement) {
    arrangements_.push_back(std::move(arrangement));
    // Once sized, a newcomer can change the choice: with one 900-wide arrangement at width 600,
    // index 0 holds as the last resort; after a second is added, index 0 has to fit, so index 1
    // takes over.
    if (current_ < 0) {
        select(0);
    } else if (isSized()) {
        select(indexForWidth(width()));
    }
    updateGeometry();
}

QWidget* FirstFitStack::arrangementAt(int index) const {
    Arrangement& arrangement = arrangements_.at(static_cast<std::size_t>(index));
    if (!arrangement.widget) {
        // The builder is taken out before it runs, so it is called once and its captures are
        // released. It must return a widget and must not add to this stack, because the reference
        // into the vector has to stay valid.
        QWidget* built = std::exchange(arrangement.build, Builder())();
        arrangement.widget = built;
        // Measuring happens in const calls; owning the new child does not
        // change what the stack shows.
        auto* self = const_cast<FirstFitStack*>(this);
        built->setParent(self);
        if (index == current_) {
            built->setGeometry(rect());
            built->show();
        } else {
            built->hide();
        }
    }
    return arrangement.widget;
}

int FirstFitStack::indexForWidth(int width) const {
    if (arrangements_.empty()) return -1;
    const int last = count() - 1;
    // The last one is not measured here, so it can stay unbuilt until chosen. For ideal widths
    // 900, 600 and 300, width 700 gives 1 and width 200 gives 2.
    for (int i = 0; i < last; ++i)
        if (arrangementAt(i)->sizeHint().width() <= width) return i;
    return last;
}

void FirstFitStack::select(int index) {
    if (index < 0) return;
    if (index == current_) {
        place();
        return;
    }
    QWidget* before = current_ >= 0 ? arrangements_[static_cast<std::size_t>(current_)].widget : nullptr;
    // Set before the callback, so that code called from it already sees the new index.
    current_ = index;
    if (onSwitch_) onSwitch_(index);
    if (before) before->hide();
    // An arrangement not built yet waits until it is measured or shown; the
    // one chosen for a real width is shown now.
    if (arrangements_[static_cast<std::size_t>(index)].widget || isSized()) {
        place();
        currentArrangement()->show();
    }
    updateGeometry();
}

void FirstFitStack::place() {
    if (QWidget* now = currentArrangement()) now->setGeometry(rect());
}

QSize FirstFitStack::sizeHint() const {
    // Ideally as wide as the widest arrangement, as tall as the one shown.
    if (arrangements_.empty()) return {0, 0};
    const QSize first = arrangementAt(0)->sizeHint();
    const QWidget* now = currentArrangement();
    return {first.width(), now ? now->sizeHint().height() : first.height()};
}

QSize FirstFitStack::minimumSizeHint() const {
    if (arrangements_.empty()) return {0, 0};
    const int last = count() - 1;
    const Arrangement& narrowest = arrangements_.back();
    // The given minimum serves only until the last arrangement is built; from then on the widget
    // itself is measured.
    const int width = !narrowest.widget && narrowest.minimumWidth ? narrowest.minimumWidth()
                                                                  : arrangementAt(last)->minimumSizeHint().width();
    const QWidget* now = currentArrangement();
    return {width, now->minimumSizeHint().height()};
}

int FirstFitStack::heightForWidth(int width) const {
    const int index = indexForWidth(width);
    if (index < 0) return 0;
    const QWidget* chosen = arrangementAt(index);
    return chosen->hasHeightForWidth() ? chosen->heightForWidth(width) : chosen->sizeHint().height();
}

void FirstFitStack::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    select(indexForWidth(event->size().width()));
}

bool FirstFitStack::event(QEvent* event) {
    // A child whose ideal size changed (new texts) may no longer fit.
    if (event->type() == QEvent::LayoutRequest && isSized()) {
        // With an unchanged index select() only places the widget, so the parent layout is told of
        // the new size hints separately.
        select(indexForWidth(width()));
        updateGeometry();
    }
    return QWidget::event(event);
}

}  // namespace tinkerdesk

#include "moc_FirstFitStack.cpp"
