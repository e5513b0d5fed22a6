#include "Tinkerdesk/ToolStates/LiveText.h"

#include <QSysInfo>

#include <cstdint>
#include <cstring>

namespace tinkerdesk::LiveText {

std::string utf8(const QString& text) {
    const auto count = static_cast<std::size_t>(text.size());
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    std::string narrowed(count, '\0');
    char* out = narrowed.data();
    std::size_t i = 0;
    // Four units at a time while they are ASCII; the first unit that is not
    // sends the whole text through the full encoder.
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        if (four & 0xFF80FF80FF80FF80ull) break;
        // Spelled out per byte order: a loop over the units reloads them
        // after every store (a char store may alias them) and runs at half
        // the speed.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            out[i] = static_cast<char>(four);
            out[i + 1] = static_cast<char>(four >> 16);
            out[i + 2] = static_cast<char>(four >> 32);
            out[i + 3] = static_cast<char>(four >> 48);
        } else {
            out[i] = static_cast<char>(four >> 48);
            out[i + 1] = static_cast<char>(four >> 32);
            out[i + 2] = static_cast<char>(four >> 16);
            out[i + 3] = static_cast<char>(four);
        }
    }
    for (; i < count; ++i) {
        if (units[i] >= 0x80) {
            const QByteArray bytes = text.toUtf8();
            return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        out[i] = static_cast<char>(units[i]);
    }
    return narrowed;
}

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
