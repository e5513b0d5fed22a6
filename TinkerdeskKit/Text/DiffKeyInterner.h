#pragma once
// The interning table of the text engines that match lines by key: the text
// diff (its line and intra-line levels) and the list comparison.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace tinkerdesk {

// Interns comparison keys (lines or tokens) to dense ids in order of first appearance. Open
// addressing with small slots (part of the hash and the id), so the table of
// a large file stays cache-friendly; bytes are compared only when the stored
// hash bits agree. All hashes are computed first, in one sequential pass, so
// each probe can prefetch the slot of a key a few places ahead. (Hashing each
// key only a few places ahead of its probe, without the table, measured a
// third slower on a 100,000-line comparison.) Keys are kept
// as views: their bytes must outlive the interner. The table is sized for
// the keys expected and doubles when more distinct keys than that arrive.
class DiffKeyInterner {
public:
    explicit DiffKeyInterner(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity <<= 1;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        keys_.reserve(expected);
    }

    // Ids of all keys, appended to ids in order.
    void internAll(std::span<const std::string_view> keys, std::vector<std::int32_t>& ids) {
        constexpr std::size_t lookAhead = 8;
        std::vector<std::uint64_t> hashes(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) hashes[k] = hash(keys[k]);
        ids.resize(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k + lookAhead < keys.size()) __builtin_prefetch(&slots_[tagOf(hashes[k + lookAhead]) & mask_]);
            ids[k] = intern(keys[k], hashes[k]);
        }
    }

    // The ids internAll gives, for keys that mostly repeat earlier ones in
    // the same order (a text's second version after its first): each key is
    // first compared with the earlier key after the one its predecessor
    // matched, and only hashed and looked up when that differs. Equal keys
    // share one id, so the ids are the same either way, but the usual line
    // costs one comparison of bytes next to those just read instead of a
    // hash and two reads far apart in memory. Keys that do not follow the
    // earlier ones go back to internAll's pipelined pass.
    void internAlong(std::span<const std::string_view> keys, std::span<const std::string_view> earlier,
                     const std::vector<std::int32_t>& earlierIds, std::vector<std::int32_t>& ids) {
        // The first place of each id among the earlier keys, in 32 bits like
        // the ids (half the memory of full-size places); a side too long for
        // that takes the plain pass.
        constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);
        if (earlierIds.size() >= none) {
            ids.clear();
            internAll(keys, ids);
            return;
        }
        std::vector<std::uint32_t> firstPlace(keys_.size(), none);
        for (std::size_t k = earlierIds.size(); k-- > 0;)
            firstPlace[static_cast<std::size_t>(earlierIds[k])] = static_cast<std::uint32_t>(k);
        ids.resize(keys.size());
        std::size_t next = 0;
        std::size_t misses = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (next < earlier.size() && earlier[next] == keys[k]) {
                ids[k] = earlierIds[next++];
                continue;
            }
            if (++misses > 64 + k / 8) {
                std::vector<std::int32_t> restIds;
                internAll(keys.subspan(k), restIds);
                std::copy(restIds.begin(), restIds.end(), ids.begin() + static_cast<std::ptrdiff_t>(k));
                return;
            }
            const std::int32_t id = intern(keys[k], hash(keys[k]));
            ids[k] = id;
            if (static_cast<std::size_t>(id) < firstPlace.size() && firstPlace[static_cast<std::size_t>(id)] != none)
                next = firstPlace[static_cast<std::size_t>(id)] + 1;
        }
    }

    // The number of distinct keys so far; the next new key gets this id.
    std::size_t size() const noexcept { return keys_.size(); }

private:
    struct Slot {
        std::uint32_t tag = 0;
        std::int32_t id = -1;
    };

    std::int32_t intern(std::string_view key, std::uint64_t h) {
        const std::uint32_t tag = tagOf(h);
        std::size_t index = tag & mask_;
        for (;;) {
            Slot& slot = slots_[index];
            if (slot.id < 0) {
                const auto id = static_cast<std::int32_t>(keys_.size());
                slot = Slot{tag, id};
                keys_.push_back(key);
                if (keys_.size() * 2 > slots_.size()) grow();
                return id;
            }
            if (slot.tag == tag && keys_[static_cast<std::size_t>(slot.id)] == key) return slot.id;
            index = (index + 1) & mask_;
        }
    }

    // A slot's place comes from its tag, so a larger table places every key
    // again from the tags alone, without reading and hashing the keys.
    static std::uint32_t tagOf(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }

    // Twice the slots, every key placed again: at most half the slots are
    // ever in use, which keeps probes short. Kept out of line: it runs a few
    // times a table, and inlined into every intern() it grew the callers
    // enough to change what the compiler inlined around them (measured: the
    // ASCII intra-line pass 9 % slower on LineDiffBench's long lines).
    [[gnu::noinline]] void grow() {
        const std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.id < 0) continue;
            std::size_t index = slot.tag & mask_;
            while (slots_[index].id >= 0) index = (index + 1) & mask_;
            slots_[index] = slot;
        }
    }

    static std::uint64_t load64(const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    static std::uint32_t load32(const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    static std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
        h ^= v;
        h *= 0x9E3779B97F4A7C15ULL;
        return h ^ (h >> 29);
    }

    static std::uint64_t hash(std::string_view key) {
        std::uint64_t h = 0x243F6A8885A308D3ULL ^ key.size();
        const char* p = key.data();
        std::size_t n = key.size();
        for (; n > 8; n -= 8, p += 8) h = mix(h, load64(p));
        // The last 1 to 8 bytes, read without a copy of variable length: the
        // last eight bytes of a longer key (overlapping what was mixed), or
        // two overlapping halves of a short one.
        if (key.size() >= 8) {
            h = mix(h, load64(key.data() + key.size() - 8));
        } else if (n >= 4) {
            h = mix(h, std::uint64_t{load32(p)} << 32 | load32(p + n - 4));
        } else if (n > 0) {
            const auto first = static_cast<unsigned char>(p[0]);
            const auto middle = static_cast<unsigned char>(p[n / 2]);
            const auto last = static_cast<unsigned char>(p[n - 1]);
            h = mix(h, std::uint64_t{first} << 16 | std::uint64_t{middle} << 8 | last);
        }
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ULL;
        return h ^ (h >> 32);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> keys_;  // the first key of each id
};

}  // namespace tinkerdesk
