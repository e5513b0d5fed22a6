#include "Tinkerdesk/QuickPanel/QuickPanelView.h"

#include <QKeyEvent>

#include "Tinkerdesk/QuickPanel/QuickPanelState.h"

namespace tinkerdesk {

QuickPanelView::QuickPanelView(QuickPanelState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFocusPolicy(Qt::StrongFocus);
}

QuickPanelView::~QuickPanelView() = default;

void QuickPanelView::keyPressEvent(QKeyEvent* event) {
    if (state_.handleKey(event->key(), event->modifiers(), event->text())) return;
    QWidget::keyPressEvent(event);
}

void QuickPanelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void QuickPanelView::refresh() {}

}  // namespace tinkerdesk
