/*
 * Decides whether a floating window needs a mask and sets or clears it. fitToCard() asks
 * screenIsComposited() afresh on each call, so calling it again after a resize or a compositor
 * change brings the mask up to date.
 */
#include "Tinkerdesk/Integrations/FloatingWindowShape.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Tinkerdesk/Integrations/X11Connection.h"

namespace tinkerdesk::FloatingWindowShape {

bool screenIsComposited() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return true;
    // ":0.1" gives screen 1. In "a.b:0" the dot stands before the colon and belongs to the host,
    // so the screen stays 0.
    int screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string name(display);
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && name.find(':') < dot) screen = std::atoi(name.c_str() + dot + 1);
    }
    const std::string atomName = "_NET_WM_CM_S" + std::to_string(screen);
    // The 1 asks for the atom only if it already exists; none means that no program has named this
    // selection, hence no compositor.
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

void fitToCard(QWidget* window, const QRectF& card, qreal radius) {
    if (screenIsComposited()) {
        window->clearMask();
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    // A region has whole pixels and no partial cover, so the cut corners are stepped, not smooth.
    window->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

}  // namespace tinkerdesk::FloatingWindowShape
