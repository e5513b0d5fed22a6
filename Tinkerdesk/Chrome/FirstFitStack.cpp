#include "Tinkerdesk/Chrome/FirstFitStack.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace tinkerdesk {

FirstFitStack::FirstFitStack(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FirstFitStack::addArrangement(QWidget* arrangement) {
    arrangement->setParent(this);
    arrangements_.push_back(arrangement);
    if (current_ < 0) {
        select(0);
    } else {
        arrangement->hide();
        select(indexForWidth(width()));
    }
    updateGeometry();
}

int FirstFitStack::indexForWidth(int width) const {
    if (arrangements_.empty()) return -1;
    for (std::size_t i = 0; i < arrangements_.size(); ++i)
        if (arrangements_[i]->sizeHint().width() <= width) return static_cast<int>(i);
    return static_cast<int>(arrangements_.size()) - 1;
}

void FirstFitStack::select(int index) {
    if (index < 0 || index == current_) {
        place();
        return;
    }
    QWidget* before = currentArrangement();
    current_ = index;
    if (onSwitch_) onSwitch_(index);
    if (before) before->hide();
    QWidget* now = currentArrangement();
    place();
    now->show();
    updateGeometry();
}

void FirstFitStack::place() {
    if (QWidget* now = currentArrangement()) now->setGeometry(rect());
}

QSize FirstFitStack::sizeHint() const {
    // Ideally as wide as the widest arrangement, as tall as the one shown.
    if (arrangements_.empty()) return {0, 0};
    const QSize first = arrangements_.front()->sizeHint();
    const QWidget* now = currentArrangement();
    return {first.width(), now ? now->sizeHint().height() : first.height()};
}

QSize FirstFitStack::minimumSizeHint() const {
    if (arrangements_.empty()) return {0, 0};
    const QSize last = arrangements_.back()->minimumSizeHint();
    const QWidget* now = currentArrangement();
    return {last.width(), now ? now->minimumSizeHint().height() : last.height()};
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
    if (event->type() == QEvent::LayoutRequest) {
        select(indexForWidth(width()));
        updateGeometry();
    }
    return QWidget::event(event);
}

}  // namespace tinkerdesk
