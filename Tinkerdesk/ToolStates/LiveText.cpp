#include "Tinkerdesk/ToolStates/LiveText.h"

namespace tinkerdesk::LiveText {

std::size_t utf8Size(const QString& text) {
    std::size_t bytes = 0;
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(data[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            // A lone surrogate is encoded as one "?", as QString::toUtf8 does.
            bytes += 1;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

std::size_t sizeMeasure(const QString& text) {
    const auto units = static_cast<std::size_t>(text.size());
    if (units > liveComputeWaitThreshold) return units;
    return utf8Size(text);
}

}  // namespace tinkerdesk::LiveText
