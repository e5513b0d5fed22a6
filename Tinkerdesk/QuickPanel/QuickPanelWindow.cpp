#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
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
    fitToContent();
}

void QuickPanelWindow::fitToContent() {
    if (content_) {
        // A widget that is not shown yet tells no layout when its size hint
        // changes (the output box's height, set while the card is built), so
        // the layouts would size the window from hints they remember from
        // before: every hint is asked afresh, and the window takes its final
        // size before it is placed and mapped.
        const QList<QWidget*> widgets = content_->findChildren<QWidget*>();
        for (QWidget* widget : widgets) widget->updateGeometry();
        const QList<QLayout*> layouts = content_->findChildren<QLayout*>();
        for (QLayout* inner : layouts) inner->invalidate();
        content_->updateGeometry();
        if (content_->layout()) content_->layout()->activate();
    }
    layout()->activate();
    adjustSize();
    shapeWithoutCompositor();
}

void QuickPanelWindow::setPlacement(std::function<QPoint(const QSize&)> placement) {
    placement_ = std::move(placement);
    replacements_ = 0;
    if (placement_) move(placedPosition());
}

QPoint QuickPanelWindow::placedPosition() const { return placement_ ? placement_(size()) : pos(); }

void QuickPanelWindow::holdPlacement() {
    if (!placement_ || !isVisible()) return;
    const QPoint placed = placedPosition();
    if (pos() == placed || replacements_ >= maximumReplacements) return;
    ++replacements_;
    move(placed);
}

void QuickPanelWindow::showEvent(QShowEvent* event) {
    // Sent before the window is mapped, once the card's widgets are shown:
    // the last hints they give come in now, and the window is placed for them.
    fitToContent();
    if (placement_) move(placedPosition());
    QWidget::showEvent(event);
}

void QuickPanelWindow::hideEvent(QHideEvent* event) {
    replacements_ = 0;
    QWidget::hideEvent(event);
}

void QuickPanelWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager may answer the mapping with where the window was
    // when it was last withdrawn (the screen's corner), and a later resize
    // would then send the window there for good.
    holdPlacement();
}

void QuickPanelWindow::shapeWithoutCompositor() {
    const QWidget* card = content_ ? content_->findChild<QWidget*>(QStringLiteral("quickPanelCard")) : nullptr;
    if (card) FloatingWindowShape::fitToCard(this, QRectF(card->geometry().translated(content_->pos())), cardRadius);
}

void QuickPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shapeWithoutCompositor();
    holdPlacement();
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

#include "moc_QuickPanelWindow.cpp"
