#include "Tinkerdesk/ToolStates/LiveText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace tinkerdesk::LiveText {

namespace {

// Narrows ASCII units into out and returns how many it narrowed: all of them,
// or fewer when it met a unit that is not ASCII (at or after the returned
// count). A block is checked whole and then narrowed through local copies:
// with no store that may alias the units, the compiler makes vector code of
// both loops on any target, without assuming a CPU feature.
std::size_t narrowASCII(const char16_t* units, std::size_t count, char* out) {
    constexpr std::size_t block = 32;
    std::size_t i = 0;
    for (; i + block <= count; i += block) {
        char16_t in[block];
        std::memcpy(in, units + i, sizeof in);
        char16_t any = 0;
        for (std::size_t k = 0; k < block; ++k) any |= in[k];
        if (any >= 0x80) return i;
        char narrowed[block];
        for (std::size_t k = 0; k < block; ++k) narrowed[k] = static_cast<char>(in[k]);
        std::memcpy(out + i, narrowed, block);
    }
    for (; i < count; ++i) {
        if (units[i] >= 0x80) return i;
        out[i] = static_cast<char>(units[i]);
    }
    return count;
}

// A pasted table is narrowed by a few threads at once: one thread runs at
// well under the memory's speed, and the parse that waits for the text is
// the step the user waits on.
constexpr std::size_t unitsPerThread = std::size_t(1) << 21;
constexpr std::size_t maxThreads = 4;

}  // namespace

std::string utf8(const QString& text) {
    const auto count = static_cast<std::size_t>(text.size());
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    std::string narrowed(count, '\0');
    char* out = narrowed.data();
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({maxThreads, hardware, count / unitsPerThread});
    bool ascii = true;
    if (threads <= 1) {
        ascii = narrowASCII(units, count, out) == count;
    } else {
        // Equal chunks; each says whether it was all ASCII.
        const std::size_t chunk = (count + threads - 1) / threads;
        std::vector<char> whole(threads, 0);
        std::vector<std::thread> workers;
        workers.reserve(threads - 1);
        const auto narrowChunk = [&](std::size_t t) {
            const std::size_t begin = t * chunk;
            const std::size_t length = std::min(count, begin + chunk) - begin;
            whole[t] = narrowASCII(units + begin, length, out + begin) == length;
        };
        for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(narrowChunk, t);
        narrowChunk(0);
        for (std::thread& worker : workers) worker.join();
        ascii = std::all_of(whole.begin(), whole.end(), [](char all) { return all != 0; });
    }
    if (ascii) return narrowed;
    // Any other text goes through the full encoder.
    narrowed = std::string();
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::size_t utf8Size(const QString& text) {
    // A block of units without a surrogate is counted with no branch per
    // unit (one byte, one more from U+0080, one more from U+0800), which the
    // compiler makes vector code of: prose with an accent in every line
    // counts as fast as ASCII. A block holding a surrogate is counted unit
    // by unit.
    constexpr qsizetype block = 32;
    std::size_t bytes = 0;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();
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

std::size_t sizeMeasure(const QString& text) {
    const auto units = static_cast<std::size_t>(text.size());
    if (units > liveComputeWaitThreshold) return units;
    return utf8Size(text);
}

}  // namespace tinkerdesk::LiveText
