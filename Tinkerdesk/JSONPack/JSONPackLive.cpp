#include "Tinkerdesk/JSONPack/JSONPackLive.h"

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {

namespace JSONPackLive {

qint64 bytes(const QString& text) { return static_cast<qint64>(LiveUTF8::sizeMeasure(text)); }

}  // namespace JSONPackLive

}  // namespace tinkerdesk
