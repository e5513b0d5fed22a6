#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"

namespace tinkerdesk {

HTMLPreviewState::HTMLPreviewState(QObject* parent) : QObject(parent) {}

void HTMLPreviewState::setInput(const QString& input) {
    if (input_ == input) return;
    input_ = input;
    emit changed();
}

void HTMLPreviewState::setAllowJavaScript(bool allow) {
    if (allowJavaScript_ == allow) return;
    allowJavaScript_ = allow;
    emit changed();
}

void HTMLPreviewState::setAllowNetwork(bool allow) {
    if (allowNetwork_ == allow) return;
    allowNetwork_ = allow;
    emit changed();
}

}  // namespace tinkerdesk
