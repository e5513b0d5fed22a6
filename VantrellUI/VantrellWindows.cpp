#include "VantrellUI/VantrellWindows.h"

namespace vantrell {

Qt::WindowFlags dialogWindowFlags(Qt::WindowType type) {
    return Qt::WindowFlags(type) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

}  // namespace vantrell
