#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace tinkerdesk {

namespace {

// Whether a compositing manager draws the windows of the X screen: one owns
// the screen's "_NET_WM_CM_Sn" selection. Without one a translucent window's
// clear pixels show black. Elsewhere (Wayland) there always is one.
bool screenIsComposited() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* connection = x11->connection();
    int screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string name(display);
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && name.find(':') < dot) screen = std::atoi(name.c_str() + dot + 1);
    }
    const std::string atomName = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(atomName.size()), atomName.c_str()), nullptr);
    if (!atom) return true;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool composited = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return composited;
}

}  // namespace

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
    // Without a compositor the glass margin and shadow would be a black
    // frame: the window is cut to the card's rounded shape instead.
    const QWidget* card = content_ ? content_->findChild<QWidget*>(QStringLiteral("quickPanelCard")) : nullptr;
    if (!card || screenIsComposited()) {
        clearMask();
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card->geometry().translated(content_->pos())), cardRadius, cardRadius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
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
