#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "Tinkerdesk/Integrations/FloatingWindowShape.h"

namespace tinkerdesk {

QuickPanelWindow::QuickPanelWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(QStringLiteral("Quick Panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void QuickPanelWindow::setContent(QWidget* content) {
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content) {
        layout()->addWidget(content);
        content->show();
    }
    layout()->activate();
    adjustSize();
    shapeWithoutCompositor();
}

void QuickPanelWindow::shapeWithoutCompositor() {
    const QWidget* card = content_ ? content_->findChild<QWidget*>(QStringLiteral("quickPanelCard")) : nullptr;
    if (card) FloatingWindowShape::fitToCard(this, QRectF(card->geometry().translated(content_->pos())), cardRadius);
}

void QuickPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shapeWithoutCompositor();
}

void QuickPanelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (onCancel) onCancel();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QuickPanelWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible()) emit focusLost();
    return QWidget::event(event);
}

}  // namespace tinkerdesk
