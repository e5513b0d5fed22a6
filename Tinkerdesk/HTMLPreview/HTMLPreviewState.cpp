/*
 * Holds the preview's inputs and announces changes through one shared signal. A setter stays
 * silent when StateFields::assign returns false, and changed() carries no value, so listeners read
 * the state again.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

HTMLPreviewState::HTMLPreviewState(QObject* parent) : QObject(parent) {}

void HTMLPreviewState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void HTMLPreviewState::setAllowJavaScript(bool allow) {
    if (!StateFields::assign(allowJavaScript_, allow)) return;
    emit changed();
}

void HTMLPreviewState::setAllowNetwork(bool allow) {
    if (!StateFields::assign(allowNetwork_, allow)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_HTMLPreviewState.cpp"
