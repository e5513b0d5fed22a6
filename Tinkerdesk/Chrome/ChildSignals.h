#pragma once
// A screen's children outlive its own destructor: Qt deletes them in
// ~QWidget, after the screen's members and vtable are gone. A focused line
// edit then still reports editingFinished as it loses focus, and a handler
// bound to the screen would run on a half-destroyed object. Screens whose
// children report into them cut those connections first, in their
// destructor.

#include <QObject>

namespace tinkerdesk {

inline void disconnectChildrenFrom(QObject* owner) {
    for (QObject* child : owner->findChildren<QObject*>()) QObject::disconnect(child, nullptr, owner, nullptr);
}

}  // namespace tinkerdesk
