#pragma once
// What the tool states' setters share: a field is written only when the new
// value differs, so a state announces real changes and nothing else.

#include <utility>

namespace tinkerdesk::StateFields {

// True when the field took the new value.
template <class T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace tinkerdesk::StateFields
