#pragma once
// Reading a property that was set on an object at run time.

#include <QObject>
#include <QVariant>

namespace vantrell {

// The property set on the object itself at run time (invalid when it has
// none), found without first searching every property its classes declare:
// the theme and accent lookups ask each ancestor of a widget, often for
// every row or card painted.
QVariant ownDynamicProperty(const QObject* object, const char* name);

}  // namespace vantrell
