#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

#include <QSysInfo>

#include "TinkerdeskKit/Support/RunOnThreads.h"
#include "TinkerdeskKit/Support/StringWrittenBy.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace tinkerdesk::LiveUTF8 {

namespace {

// Narrows units [begin, end) into out while they are ASCII; false at the
// first unit that is not, or once another range has found one (stop).
bool narrowASCII(const char16_t* units, char* out, std::size_t begin, std::size_t end,
                 const std::atomic<bool>& stop) noexcept {
    constexpr std::size_t checkEvery = std::size_t(1) << 16;
    std::size_t i = begin;
    while (i < end) {
        if (stop.load(std::memory_order_relaxed)) return false;
        const std::size_t stepEnd = std::min(end, i + checkEvery);
        // Four units at a time while they are ASCII.
        for (; i + 4 <= stepEnd; i += 4) {
            std::uint64_t four;
            std::memcpy(&four, units + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80ull) return false;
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
        for (; i < stepEnd; ++i) {
            if (units[i] >= 0x80) return false;
            out[i] = static_cast<char>(units[i]);
        }
    }
    return true;
}

// From this many units the narrowing runs on threads: its cost is the new
// string's page faults and memory traffic, which several threads share out
// (64 MB: about 45 ms on one thread, 13 ms on four).
constexpr std::size_t threadedFrom = std::size_t(1) << 22;
constexpr std::size_t narrowThreads = 4;

bool narrowAll(const char16_t* units, char* out, std::size_t count) noexcept {
    std::atomic<bool> stop{false};
    if (count < threadedFrom) return narrowASCII(units, out, 0, count, stop);
    forRanges(count, narrowThreads, [&](std::size_t from, std::size_t to, std::size_t) {
        if (!narrowASCII(units, out, from, to, stop)) stop.store(true, std::memory_order_relaxed);
    });
    return !stop.load(std::memory_order_relaxed);
}

std::size_t countUTF8(const char16_t* units, qsizetype count) noexcept {
    // A block of units without a surrogate is counted with no branch per
    // unit (one byte, one more from U+0080, one more from U+0800), which the
    // compiler makes vector code of: prose with an accent in every line
    // counts as fast as ASCII. A block holding a surrogate is counted unit
    // by unit.
    constexpr qsizetype block = 32;
    std::size_t bytes = 0;
    qsizetype i = 0;
    while (i < count) {
        qsizetype end = count;
        if (i + block <= count) {
            unsigned extra = 0;
            unsigned surrogates = 0;
            for (qsizetype k = 0; k < block; ++k) {
                const char16_t unit = units[i + k];
                extra += unsigned(unit >= 0x80) + unsigned(unit >= 0x800);
                surrogates += unsigned((unit & 0xF800) == 0xD800);
            }
            if (surrogates == 0) {
                bytes += block + extra;
                i += block;
                continue;
            }
            end = i + block;
        }
        // A pair that starts at the block's last unit is taken whole.
        for (; i < end; ++i) {
            const char16_t unit = units[i];
            if (unit < 0x80) {
                bytes += 1;
            } else if (unit < 0x800) {
                bytes += 2;
            } else if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(units[i + 1])) {
                bytes += 4;
                ++i;
            } else if (QChar::isSurrogate(unit)) {
                // A lone surrogate: QString::toUtf8() writes "?" for it.
                bytes += 1;
            } else {
                bytes += 3;
            }
        }
    }
    return bytes;
}

}  // namespace

std::string utf8(const QString& text) {
    const auto count = static_cast<std::size_t>(text.size());
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    // The usual large input is all ASCII and is narrowed straight into the
    // string; the first unit that is not sends the whole text through the
    // full encoder.
    bool ascii = true;
    std::string narrowed = stringWrittenBy(count, [&](char* out, std::size_t n) noexcept -> std::size_t {
        ascii = narrowAll(units, out, n);
        return ascii ? n : 0;
    });
    if (ascii) return narrowed;
    narrowed = std::string();
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::size_t utf8Size(QStringView text) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();
    if (static_cast<std::size_t>(count) < threadedFrom) return countUTF8(units, count);
    // The count waits on memory, not on arithmetic (64 MB: 11 ms on one
    // thread), so a large text is counted in ranges at once; a range never
    // starts inside a surrogate pair, whose two units count as one.
    qsizetype starts[narrowThreads + 1];
    for (std::size_t part = 0; part <= narrowThreads; ++part) {
        qsizetype at = static_cast<qsizetype>(static_cast<std::size_t>(count) * part / narrowThreads);
        if (at > 0 && at < count && QChar::isLowSurrogate(units[at]) && QChar::isHighSurrogate(units[at - 1])) ++at;
        starts[part] = at;
    }
    std::size_t bytes[narrowThreads] = {};
    runOnThreads(narrowThreads, [&](std::size_t part) {
        bytes[part] = countUTF8(units + starts[part], starts[part + 1] - starts[part]);
    });
    std::size_t total = 0;
    for (const std::size_t part : bytes) total += part;
    return total;
}

std::optional<std::size_t> utf8Size(QStringView text, const CancellationToken& token) {
    std::size_t bytes = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (token.isCancelled()) return std::nullopt;
        qsizetype end = std::min(text.size(), at + utf8CountStep);
        if (end < text.size() && text[end - 1].isHighSurrogate()) ++end;
        bytes += utf8Size(text.sliced(at, end - at));
        at = end;
    }
    return bytes;
}

std::size_t sizeMeasure(const QString& text) {
    const auto units = static_cast<std::size_t>(text.size());
    if (units > liveComputeWaitThreshold) return units;
    return utf8Size(text);
}

}  // namespace tinkerdesk::LiveUTF8
