#pragma once
// What the tool states' setters share: a field is written only when the new
// value differs, so a state announces real changes and nothing else.

#include <QString>

#include <cstddef>
#include <utility>

#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk::StateFields {

// True when the field took the new value.
template <class T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

// A text replaced by another, a pasted document cleared say, is let go off
// the GUI thread when it is large: handing 64 MB back to the system takes
// about 10 ms.
inline bool assign(QString& field, QString value) {
    if (field == value) return false;
    QString old = std::exchange(field, std::move(value));
    const std::size_t bytes = static_cast<std::size_t>(old.size()) * sizeof(QChar);
    releaseIfLarge(std::move(old), bytes);
    return true;
}

}  // namespace tinkerdesk::StateFields
