#pragma once
// What the user recently worked on, per tool: history entries (one input of
// one tool each, optionally pinned, noted or labelled) and session inputs
// (the latest input of each tool, shown again after a restart), bounded by a
// count per tool, by age and by total size, and kept as "history.json".
//
// The file is never the reason something the user pinned is lost: it is read
// entry by entry, an entry this version cannot read is kept aside exactly as
// it was and written back at every save, and entries of tools this version
// does not know (a file shared with a newer version) are kept too, out of
// every listing.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"

namespace tinkerdesk {

using HistoryDate = std::chrono::system_clock::time_point;

struct HistoryEntry {
    // The longest label, in characters, that rename stores.
    static constexpr std::size_t maxLabelLength = 80;

    UUID id;
    std::string tool;   // the tool's raw identifier; possibly one this version does not know
    std::string input;  // exactly as given, never trimmed
    HistoryDate date;   // when recorded or last re-recorded
    std::optional<std::string> note;
    bool pinned = false;
    std::optional<std::string> label;

    HistoryEntry() = default;
    HistoryEntry(UUID id, Tool tool, std::string input, HistoryDate date, std::optional<std::string> note = std::nullopt,
                 bool pinned = false, std::optional<std::string> label = std::nullopt);

    // One line summing up the input: its first 400 characters with the line
    // breaks shown as " ⏎ " between the non-empty lines, cut to 120 characters.
    std::string preview() const;
    // The label when there is one (even an empty one), else the preview.
    std::string title() const;

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

struct HistoryPolicy {
    std::int64_t maxEntriesPerTool = 30;     // unpinned entries kept per tool
    std::int64_t maxEntryBytes = 200'000;    // largest input recorded or kept for the session
    std::int64_t maxTotalBytes = 4'000'000;  // all entry inputs plus all session inputs
    double maxAge = 2'592'000;               // seconds an unpinned entry is kept (30 days)

    static const HistoryPolicy standard;

    friend bool operator==(const HistoryPolicy&, const HistoryPolicy&) = default;
};

// Whether an input of a tool looks like a secret that must not be stored.
using SensitiveInputTest = std::function<bool(std::string_view input, Tool tool)>;

class HistoryState {
public:
    enum class RecordResult { recorded, updated, skippedEmpty, skippedSensitive, skippedTooLarge, unchanged };

    // The file's name in the application's data folder.
    static constexpr std::string_view fileName = "history.json";
    // Where a file that is not a JSON object at all is moved before it is replaced.
    static constexpr std::string_view unreadableSuffix = ".unreadable";

    std::int64_t version = 1;           // kept as read, never checked
    std::vector<HistoryEntry> entries;  // all tools together, normally newest first
    std::map<std::string, std::string> session;  // tool raw identifier → session input
    // Elements of the file's "entries" that do not read as an entry, unchanged.
    std::vector<JSONValue> unreadableEntries;

    HistoryState() = default;

    // Records an input of a tool (see the .cpp for the folding rules), then
    // prunes. isSensitive is asked only when allowSensitive is false.
    RecordResult record(Tool tool, std::string_view input, const std::optional<std::string>& note, bool allowSensitive,
                        const HistoryPolicy& policy, HistoryDate now, const SensitiveInputTest& isSensitive);
    void prune(const HistoryPolicy& policy, HistoryDate now);

    std::vector<HistoryEntry> entriesFor(Tool tool) const;
    // Pinned entries of the tool, or of every known tool when none is given.
    std::vector<HistoryEntry> pinnedEntries(std::optional<Tool> tool) const;
    std::vector<HistoryEntry> recentEntries(Tool tool) const;
    std::optional<HistoryEntry> entry(const UUID& id) const;
    // True when an entry of a known tool is pinned.
    bool hasPinned() const;

    void remove(const UUID& id);
    void setPinned(const UUID& id, bool pinned);
    void rename(const UUID& id, const std::optional<std::string>& label);
    void clear(Tool tool, bool keepPinned);
    void clearAll(bool keepPinned);

    void setSession(Tool tool, std::string_view input, bool allowSensitive, const HistoryPolicy& policy,
                    const SensitiveInputTest& isSensitive);
    std::optional<std::string> sessionInput(Tool tool) const;
    // Drops the largest session inputs, never the exempt tool's, until they
    // total at most limit bytes.
    void trimSession(std::int64_t limit, std::optional<std::string_view> keeping);

    // The file's text and back. decode gives nothing only for a text that is
    // not a JSON object; everything inside an object is read as far as it can be.
    static std::optional<HistoryState> decode(std::string_view text);
    std::string encode() const;

    // Never fails: a missing or unreadable file gives an empty state. A file
    // that is not a JSON object is first moved aside (owner-only) to its name
    // followed by ".unreadable", so the next save cannot destroy it.
    static HistoryState load(const std::filesystem::path& location, const HistoryPolicy& policy, HistoryDate now);
    Expected<void, FileWriteError> save(const std::filesystem::path& location) const;

    friend bool operator==(const HistoryState&, const HistoryState&) = default;
};

}  // namespace tinkerdesk
