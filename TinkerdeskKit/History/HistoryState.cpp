/*
 * Keeps the input history of the tools, newest record first, together with one current session
 * input per tool, and stores both as JSON. A new input passes the refusal checks, is folded into
 * or matched with earlier entries, goes to the front, and then prune applies the age, count and
 * byte limits. Entries and session inputs draw on the same byte budget, so prune trims the session
 * before it measures the entries. Entries that cannot be decoded are carried along as raw JSON and
 * written back on save. Loading prunes as well, while pinning, renaming and removing change the
 * entries without pruning.
 */
#include "TinkerdeskKit/History/HistoryState.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"

namespace tinkerdesk {

const HistoryPolicy HistoryPolicy::standard{};

namespace {

// Bounds the work of a preview: at most this much of a long input is split into lines, before the
// joined result is cut to the shorter length below.
constexpr std::size_t previewSourceCharacters = 400;
constexpr std::size_t previewCharacters = 120;
constexpr std::string_view previewJoiner = " \u23CE ";
// Successive inputs recorded closer together than this are edits of one input.
constexpr double foldWindowSeconds = 120;

// Two dates the clock holds can lie further apart than its nanosecond count
// reaches (an entry dated 1690 against today), so the difference is taken in
// floating point when the ticks would overflow.
double secondsBetween(HistoryDate earlier, HistoryDate later) {
    // The builtin reports overflow instead of wrapping, so the exact tick difference is used
    // whenever it fits.
    HistoryDate::rep ticks = 0;
    if (!__builtin_sub_overflow(later.time_since_epoch().count(), earlier.time_since_epoch().count(), &ticks))
        return std::chrono::duration<double>(HistoryDate::duration(ticks)).count();
    // Each date is converted to seconds before subtracting, which loses some precision but cannot
    // overflow.
    const auto seconds = [](HistoryDate t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
    return seconds(later) - seconds(earlier);
}

std::int64_t byteSize(std::string_view text) { return static_cast<std::int64_t>(text.size()); }

bool sameText(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Distinct ASCII texts cannot be canonically equivalent, so the costly Unicode comparison is
    // left to texts with other characters, such as an é stored as one scalar or as e with a
    // combining accent.
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) return false;
    return Unicode::textEquals(a, b);
}

// A missing note equals only another missing note; an empty string counts as a note of its own.
bool sameNote(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return sameText(*a, *b);
}

// Either text begins with the other, under canonical equivalence.
bool onePrefixesOther(std::string_view a, std::string_view b) {
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) return a.starts_with(b) || b.starts_with(a);
    // Prefixes are compared on normalized bytes, so composed and decomposed spellings of the same
    // start still match.
    const std::string na = Unicode::nfc(a);
    const std::string nb = Unicode::nfc(b);
    return na.starts_with(nb) || nb.starts_with(na);
}

bool isKnownTool(std::string_view identifier) { return toolFromRawValue(identifier).has_value(); }

// The clock holds nanoseconds, about the years 1678 to 2262; a date beyond
// them does not read (the entry is then kept aside unchanged).
std::optional<HistoryDate> representable(std::optional<std::chrono::sys_seconds> date) {
    if (!date) return std::nullopt;
    using namespace std::chrono;
    // The cast drops the fraction of the largest nanosecond count, leaving 9223372036 seconds, and
    // one more is taken off as a margin. The same bound is used for both signs, so the conversion
    // below cannot overflow.
    constexpr auto limit = duration_cast<seconds>(HistoryDate::duration::max()) - seconds(1);
    if (date->time_since_epoch() > limit || date->time_since_epoch() < -limit) return std::nullopt;
    return HistoryDate(*date);
}

// "…:SS.fffZ" read as "…:SS" and its zone: files written by hand or by other
// programs often carry fractions, and losing a pinned entry over them is worse
// than dropping a fraction of a second.
std::optional<HistoryDate> parseDate(std::string_view text) {
    constexpr std::size_t secondsEnd = 19;  // "YYYY-MM-DDTHH:MM:SS"
    // "2024-05-01T10:00:00.250Z" has its dot at index 19; the digits end at 23, and
    // "2024-05-01T10:00:00" plus "Z" is what gets parsed. Text without a dot there goes to the
    // parser whole.
    if (text.size() > secondsEnd + 1 && text[secondsEnd] == '.') {
        std::size_t end = secondsEnd + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // A dot with no digit after it is malformed, and the date is refused rather than repaired.
        if (end == secondsEnd + 1) return std::nullopt;
        std::string whole(text.substr(0, secondsEnd));
        whole += text.substr(end);
        return representable(ISO8601Date::parse(whole));
    }
    return representable(ISO8601Date::parse(text));
}

// Tells a missing key from a value that is not a string: both return nothing, but only the second
// sets bad. The flag is never reset here, so one flag can gather the result of several calls.
std::optional<std::string> optionalString(const JSONValue& object, std::string_view key, bool& bad) {
    const JSONValue* value = object.find(key);
    if (!value) return std::nullopt;
    const std::optional<std::string_view> text = value->stringValue();
    if (!text) {
        bad = true;
        return std::nullopt;
    }
    return std::string(*text);
}

// All or nothing: a missing required key, a wrong type or a bad id or date rejects the whole
// element, and decode then keeps its raw JSON. The tool name is not checked against the known
// tools, so an entry of an unknown tool still decodes.
std::optional<HistoryEntry> decodeEntry(const JSONValue& value) {
    if (!value.isObject()) return std::nullopt;
    const JSONValue* id = value.find("id");
    const JSONValue* tool = value.find("tool");
    const JSONValue* input = value.find("input");
    const JSONValue* date = value.find("date");
    if (!id || !tool || !input || !date) return std::nullopt;
    const std::optional<std::string_view> idText = id->stringValue();
    const std::optional<std::string_view> toolText = tool->stringValue();
    const std::optional<std::string_view> inputText = input->stringValue();
    const std::optional<std::string_view> dateText = date->stringValue();
    if (!idText || !toolText || !inputText || !dateText) return std::nullopt;
    const std::optional<UUID> uuid = UUID::parse(*idText);
    const std::optional<HistoryDate> when = parseDate(*dateText);
    if (!uuid || !when) return std::nullopt;

    HistoryEntry entry;
    entry.id = *uuid;
    entry.tool = std::string(*toolText);
    entry.input = std::string(*inputText);
    entry.date = *when;
    bool bad = false;
    entry.note = optionalString(value, "note", bad);
    entry.label = optionalString(value, "label", bad);
    if (const JSONValue* pinned = value.find("pinned")) {
        const std::optional<bool> flag = pinned->boolValue();
        if (!flag) bad = true;
        // A missing pinned key leaves the entry's default; this value_or only fills in for an
        // entry that is rejected below.
        entry.pinned = flag.value_or(false);
    }
    if (bad) return std::nullopt;
    return entry;
}

// The keys must match those decodeEntry reads. Note and label are left out when absent, so they
// come back as absent and not as empty strings.
JSONValue encodeEntry(const HistoryEntry& entry) {
    JSONValue::Members members;
    members.push_back({"id", JSONValue::string(entry.id.uuidString())});
    members.push_back({"tool", JSONValue::string(entry.tool)});
    members.push_back({"input", JSONValue::string(entry.input)});
    members.push_back({"date", JSONValue::string(ISO8601Date::format(entry.date))});
    if (entry.note) members.push_back({"note", JSONValue::string(*entry.note)});
    members.push_back({"pinned", JSONValue::boolean(entry.pinned)});
    if (entry.label) members.push_back({"label", JSONValue::string(*entry.label)});
    return JSONValue::object(std::move(members));
}

// Reads the flag straight from raw JSON, since these elements never became entries. Anything
// without a true boolean counts as not pinned, and clearAll drops it even when pinned entries are
// kept.
bool keptAsideIsPinned(const JSONValue& value) {
    if (!value.isObject()) return false;
    const JSONValue* pinned = value.find("pinned");
    return pinned && pinned->boolValue().value_or(false);
}

}  // namespace

HistoryEntry::HistoryEntry(UUID id, Tool tool, std::string input, HistoryDate date, std::optional<std::string> note,
                           bool pinned, std::optional<std::string> label)
    : id(id),
      tool(rawValue(tool)),
      input(std::move(input)),
      date(date),
      note(std::move(note)),
      pinned(pinned),
      label(std::move(label)) {}

// Puts the lines of the input on one line with a visible joiner: "one", a blank line and "two"
// become "one ⏎ two".
std::string HistoryEntry::preview() const {
    const std::string_view source = Unicode::prefixCharacters(input, previewSourceCharacters);
    std::string joined;
    std::size_t pieceStart = 0;
    auto endPiece = [&](std::size_t end) {
        // Consecutive newlines give an empty piece, which is skipped so that no two joiners stand
        // side by side.
        if (end > pieceStart) {
            if (!joined.empty()) joined += previewJoiner;
            joined += source.substr(pieceStart, end - pieceStart);
        }
    };
    Unicode::forEachCharacter(source, [&](std::string_view character, std::size_t offset) {
        if (Unicode::isNewline(character)) {
            endPiece(offset);
            pieceStart = offset + character.size();
        }
    });
    // The last line has no newline after it to close it, so it is added here.
    endPiece(source.size());
    return std::string(Unicode::prefixCharacters(joined, previewCharacters));
}

std::string HistoryEntry::title() const { return label ? *label : preview(); }

// The checks run from refusal to change: the first returns leave the state untouched. The
// sensitivity test is the caller's; an empty function or allowSensitive skips it.
HistoryState::RecordResult HistoryState::record(Tool tool, std::string_view input,
                                                const std::optional<std::string>& note, bool allowSensitive,
                                                const HistoryPolicy& policy, HistoryDate now,
                                                const SensitiveInputTest& isSensitive) {
    if (Unicode::isBlank(input)) return RecordResult::skippedEmpty;
    if (byteSize(input) > policy.maxEntryBytes) return RecordResult::skippedTooLarge;
    if (!allowSensitive && isSensitive && isSensitive(input, tool)) return RecordResult::skippedSensitive;
    const std::string_view identifier = rawValue(tool);
    for (const HistoryEntry& entry : entries) {
        // A pinned entry already holds the input, so no second copy is made; its date, note and
        // position stay as they are.
        if (entry.pinned && entry.tool == identifier && sameText(entry.input, input)) return RecordResult::unchanged;
    }

    RecordResult result = RecordResult::recorded;
    const auto sameUnpinnedInput = [&](const HistoryEntry& entry) {
        return !entry.pinned && entry.tool == identifier && sameText(entry.input, input);
    };
    // New records go in at the front, so the first unpinned entry of the tool is its latest one.
    // Pinned entries are passed over and are never folded.
    const auto newest = std::find_if(entries.begin(), entries.end(), [&](const HistoryEntry& entry) {
        return !entry.pinned && entry.tool == identifier;
    });
    if (newest != entries.end()) {
        if (sameText(newest->input, input)) {
            if (sameNote(newest->note, note)) {
                // The same input with the same note only refreshes the date, which puts off its
                // expiry; the order stays and prune is not run.
                newest->date = now;
                return RecordResult::unchanged;
            }
            // Another note makes it another record of the input.
            entries.erase(newest);
            result = RecordResult::updated;
        } else if (secondsBetween(newest->date, now) < foldWindowSeconds && onePrefixesOther(newest->input, input)) {
            // Typing "SELECT" and then "SELECT 1" within 120 seconds leaves one entry, and so does
            // shortening the text. The replacement is dated now, so the window starts again with
            // each edit.
            entries.erase(newest);
            result = RecordResult::updated;
        }
    }

    // An entry that already holds this input moves to the front as itself:
    // its id and name stay (a restored, named input is the same entry),
    // only its date and note are the new ones.
    HistoryEntry front;
    // Searches again after the possible erase above, because the input may also sit further back
    // in the list. Such a match leaves result as it was, so bringing back an old input alone
    // reports recorded.
    if (const auto same = std::find_if(entries.begin(), entries.end(), sameUnpinnedInput); same != entries.end()) {
        front = std::move(*same);
        entries.erase(same);
        // Further unpinned copies of the input, as a loaded file may hold, go as well, leaving
        // just the one moved to the front.
        std::erase_if(entries, sameUnpinnedInput);
    } else {
        front.id = UUID::random();
        front.tool = std::string(identifier);
        front.input = std::string(input);
    }
    front.date = now;
    front.note = note;
    // Inserted before pruning so that the new entry takes part in the count and byte limits.
    entries.insert(entries.begin(), std::move(front));
    prune(policy, now);
    return result;
}

// The steps depend on their order: age first, then the count per tool, then the session, and the
// byte budgets last, measured on what is left. Age and count spare pinned entries; the final
// budget pass does not.
void HistoryState::prune(const HistoryPolicy& policy, HistoryDate now) {
    // Entries of tools this version does not know are kept (a newer version
    // wrote them); only age and the byte budget apply to them.
    std::erase_if(entries, [&](const HistoryEntry& entry) {
        return !entry.pinned && secondsBetween(entry.date, now) > policy.maxAge;
    });

    std::map<std::string, std::int64_t, std::less<>> kept;
    std::vector<HistoryEntry> counted;
    counted.reserve(entries.size());
    // Walks from the front, so the earliest positions win: with a limit of 2, a third unpinned
    // entry of the same tool is left out. Pinned entries neither use up the count nor are dropped
    // by it.
    for (HistoryEntry& entry : entries) {
        if (!entry.pinned && isKnownTool(entry.tool)) {
            std::int64_t& count = kept[entry.tool];
            if (count >= policy.maxEntriesPerTool) continue;
            ++count;
        }
        counted.push_back(std::move(entry));
    }
    entries = std::move(counted);

    // No tool is protected here. With a limit of zero or more the session ends up within it, which
    // keeps the budget left for the entries from going below zero.
    trimSession(policy.maxTotalBytes, std::nullopt);
    std::int64_t sessionBytes = 0;
    for (const auto& [tool, input] : session) sessionBytes += byteSize(input);
    std::int64_t total = 0;
    for (const HistoryEntry& entry : entries) total += byteSize(entry.input);

    // Drops the oldest entries of one class until the total fits. With a total of 130, a budget of
    // 100 and sizes 20, 15 and 40 from oldest to newest, it drops 20 and 15 and stops at 95. The
    // total covers pinned and unpinned entries and carries over from one pass to the next.
    auto budgetPass = [&](bool pinned, std::int64_t budget) {
        if (total <= budget) return;
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].pinned == pinned) positions.push_back(i);
        }
        // Positions are sorted instead of the entries, because the list must keep its own order.
        std::stable_sort(positions.begin(), positions.end(),
                         [&](std::size_t a, std::size_t b) { return entries[a].date < entries[b].date; });
        // Entries are only marked here, so the positions stay valid until the survivors are moved
        // over in one go.
        std::vector<bool> drop(entries.size(), false);
        for (const std::size_t position : positions) {
            if (total <= budget) break;
            drop[position] = true;
            total -= byteSize(entries[position].input);
        }
        std::vector<HistoryEntry> survivors;
        survivors.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!drop[i]) survivors.push_back(std::move(entries[i]));
        }
        entries = std::move(survivors);
    };
    // Unpinned entries make room for the session and for pinned ones. Pinned entries go only if
    // they alone exceed the whole limit, since by then every unpinned one has been dropped; the
    // session is not counted against them.
    budgetPass(false, policy.maxTotalBytes - sessionBytes);
    budgetPass(true, policy.maxTotalBytes);
}

std::vector<HistoryEntry> HistoryState::entriesFor(Tool tool) const {
    std::vector<HistoryEntry> out;
    for (const HistoryEntry& entry : entries) {
        if (entry.tool == rawValue(tool)) out.push_back(entry);
    }
    return out;
}

std::vector<HistoryEntry> HistoryState::pinnedEntries(std::optional<Tool> tool) const {
    std::vector<HistoryEntry> out;
    for (const HistoryEntry& entry : entries) {
        if (!entry.pinned) continue;
        // Without a tool, pinned entries of unknown tools are left out although they stay stored;
        // hasPinned applies the same test, so the two agree.
        if (tool ? entry.tool == rawValue(*tool) : isKnownTool(entry.tool)) out.push_back(entry);
    }
    return out;
}

std::vector<HistoryEntry> HistoryState::recentEntries(Tool tool) const {
    std::vector<HistoryEntry> out;
    for (const HistoryEntry& entry : entries) {
        if (!entry.pinned && entry.tool == rawValue(tool)) out.push_back(entry);
    }
    return out;
}

// Returns a copy, so changing it does not change the history; setPinned and rename edit the stored
// entry.
std::optional<HistoryEntry> HistoryState::entry(const UUID& id) const {
    for (const HistoryEntry& entry : entries) {
        if (entry.id == id) return entry;
    }
    return std::nullopt;
}

bool HistoryState::hasPinned() const {
    return std::any_of(entries.begin(), entries.end(),
                       [](const HistoryEntry& entry) { return entry.pinned && isKnownTool(entry.tool); });
}

void HistoryState::remove(const UUID& id) {
    std::erase_if(entries, [&](const HistoryEntry& entry) { return entry.id == id; });
}

// Changes the flag alone: date and position stay, and the limits reach a newly unpinned entry at
// the next prune. An unknown id does nothing.
void HistoryState::setPinned(const UUID& id, bool pinned) {
    for (HistoryEntry& entry : entries) {
        if (entry.id == id) {
            entry.pinned = pinned;
            return;
        }
    }
}

void HistoryState::rename(const UUID& id, const std::optional<std::string>& label) {
    for (HistoryEntry& entry : entries) {
        if (entry.id != id) continue;
        // A missing label becomes an empty view, so no label and a blank one both clear the name,
        // and title falls back to the preview.
        const std::string_view trimmed = label ? Unicode::trimmed(*label) : std::string_view();
        if (trimmed.empty()) {
            entry.label.reset();
        } else {
            // The length is counted in characters and not bytes, so the cut does not split one.
            entry.label = std::string(Unicode::prefixCharacters(trimmed, HistoryEntry::maxLabelLength));
        }
        return;
    }
}

// The session input goes even when pinned entries are kept. Elements kept aside as raw JSON are
// not touched, whichever tool they name; only clearAll removes those.
void HistoryState::clear(Tool tool, bool keepPinned) {
    std::erase_if(entries, [&](const HistoryEntry& entry) {
        return entry.tool == rawValue(tool) && !(keepPinned && entry.pinned);
    });
    session.erase(std::string(rawValue(tool)));
}

void HistoryState::clearAll(bool keepPinned) {
    if (keepPinned) {
        std::erase_if(entries, [](const HistoryEntry& entry) { return !entry.pinned; });
        std::erase_if(unreadableEntries, [](const JSONValue& value) { return !keptAsideIsPinned(value); });
    } else {
        entries.clear();
        unreadableEntries.clear();
    }
    session.clear();
}

void HistoryState::setSession(Tool tool, std::string_view input, bool allowSensitive, const HistoryPolicy& policy,
                              const SensitiveInputTest& isSensitive) {
    const std::string identifier(rawValue(tool));
    // Only an empty input is refused, not a blank one, so spaces can be held as session input
    // although record skips them.
    const bool acceptable = !input.empty() && byteSize(input) <= policy.maxEntryBytes &&
                            (allowSensitive || !isSensitive || !isSensitive(input, tool));
    if (!acceptable) {
        // A refused input also removes the previous one, so sessionInput does not return text that
        // is no longer current.
        session.erase(identifier);
        return;
    }
    session[identifier] = std::string(input);
    // The input just set is protected, so other tools' inputs make room for it.
    trimSession(policy.maxTotalBytes, identifier);
}

std::optional<std::string> HistoryState::sessionInput(Tool tool) const {
    const auto found = session.find(std::string(rawValue(tool)));
    if (found == session.end()) return std::nullopt;
    return found->second;
}

// Drops the largest inputs first, so that few tools lose theirs. With a limit of 100 and sizes 70,
// 50 and 10, the 70 goes and 60 remain; if the 70 is protected, the 50 goes and 80 remain. A
// protected input larger than the limit stays, and the sum then remains above it.
void HistoryState::trimSession(std::int64_t limit, std::optional<std::string_view> keeping) {
    std::int64_t sum = 0;
    for (const auto& [tool, input] : session) sum += byteSize(input);
    if (sum <= limit) return;
    std::vector<std::pair<std::int64_t, std::string>> bySize;
    // Tool names are copied because the loop below erases from the session while it walks this
    // list.
    for (const auto& [tool, input] : session) bySize.emplace_back(byteSize(input), tool);
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [size, tool] : bySize) {
        if (sum <= limit) break;
        if (keeping && tool == *keeping) continue;
        session.erase(tool);
        sum -= size;
    }
}

// Fails only when the text is not a JSON object. Within an object, faulty parts are skipped or
// kept aside, so one bad entry does not cost the rest of the history.
std::optional<HistoryState> HistoryState::decode(std::string_view text) {
    const Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(text);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    HistoryState state;
    if (const JSONValue* version = parsed->find("version")) {
        if (const std::optional<std::string_view> digits = version->numberText()) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(digits->data(), digits->data() + digits->size(), value);
            // The whole number text must be consumed: "2.0" stops at the dot and a value too large
            // for 64 bits reports an error, and both leave the default version.
            if (error == std::errc() && end == digits->data() + digits->size()) state.version = value;
        }
    }
    if (const JSONValue* list = parsed->find("entries")) {
        for (const JSONValue& element : list->elements()) {
            if (std::optional<HistoryEntry> entry = decodeEntry(element)) {
                state.entries.push_back(std::move(*entry));
            } else {
                // Kept as parsed so that encode can write it back instead of losing it.
                state.unreadableEntries.push_back(element);
            }
        }
    }
    if (const JSONValue* inputs = parsed->find("session")) {
        for (const JSONMember& member : inputs->members()) {
            if (const std::optional<std::string_view> input = member.value.stringValue()) {
                // The tool name is not checked, so the input of an unknown tool survives a load
                // and save; it still counts towards the byte budget.
                state.session[member.key.str()] = std::string(*input);
            }
        }
    }
    return state;
}

std::string HistoryState::encode() const {
    JSONValue::Elements list;
    list.reserve(entries.size() + unreadableEntries.size());
    for (const HistoryEntry& entry : entries) list.push_back(encodeEntry(entry));
    // Raw elements follow the decoded entries, so they move to the end of the list after a save.
    // Their order among themselves is kept.
    for (const JSONValue& value : unreadableEntries) list.push_back(value);
    JSONValue::Members inputs;
    for (const auto& [tool, input] : session) inputs.push_back({tool, JSONValue::string(input)});
    JSONValue::Members members;
    members.push_back({"version", JSONValue::number(version)});
    members.push_back({"entries", JSONValue::array(std::move(list))});
    members.push_back({"session", JSONValue::object(std::move(inputs))});
    return JSONTool::serialize(JSONValue::object(std::move(members)), false);
}

// Gives a usable state in every case: an empty one when nothing could be read or decoded,
// otherwise the decoded one after pruning. The pruned result is not written back here; that takes
// a call to save.
HistoryState HistoryState::load(const std::filesystem::path& location, const HistoryPolicy& policy, HistoryDate now) {
    const std::optional<std::string> text = SecureFile::read(location);
    if (!text) return HistoryState();
    std::optional<HistoryState> state = decode(*text);
    if (!state) {
        std::filesystem::path aside = location;
        // Appends to the file name itself; the / operator would make a path below the file.
        aside += unreadableSuffix;
        std::error_code error;
        // Moving the undecodable file away keeps its content from being overwritten by the next
        // save at this location. With the error code a failed rename does not throw, and an empty
        // history is returned either way.
        std::filesystem::rename(location, aside, error);
        // The history can hold private input, so the set-aside file is limited to reading and
        // writing by its owner.
        if (!error) ::chmod(aside.c_str(), S_IRUSR | S_IWUSR);
        return HistoryState();
    }
    state->prune(policy, now);
    return std::move(*state);
}

// Writes the state as it stands, without pruning, and hands the write's outcome to the caller.
Expected<void, FileWriteError> HistoryState::save(const std::filesystem::path& location) const {
    const std::string text = encode();
    return SecureFile::write(bytesOf(text), location);
}

}  // namespace tinkerdesk
