/*
 * Holds the sidebar's arrangement and use counts, and reads and writes them as JSON. The custom
 * order is one flat list across all categories; tools lays it over the catalogue's list for a
 * category, and both visibleTools and move work from that result. recordUse feeds the usage map
 * that frequentlyUsed ranks by a count that fades with time. Reading is lenient: unusable lists
 * and usage become empty, and the only errors are text that does not parse and a top-level value
 * that is not an object.
 */
#include "TinkerdeskKit/Search/SidebarLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk {

namespace {

constexpr double secondsPerDay = 86400;
// After this many days without use, a tool's count weighs half as much in frequentlyUsed.
constexpr double halfLifeDays = 7;

// The reference instant of stored dates: 2001-01-01 00:00:00 UTC.
constexpr std::chrono::sys_seconds referenceDate{std::chrono::seconds{978307200}};

// The inverse of dateFromSeconds; dates before the reference come out negative.
double secondsSinceReference(SidebarClock::time_point date) {
    return std::chrono::duration<double>(date - referenceDate).count();
}

std::optional<SidebarClock::time_point> dateFromSeconds(double seconds) {
    // The clock counts in a 64-bit tick from 1970; instants it cannot hold
    // (the reference date's own offset included) are unreadable.
    using Ticks = SidebarClock::duration;
    const auto reference = std::chrono::time_point_cast<Ticks>(referenceDate);
    // Rounds to the nearest tick instead of cutting off, so a value a hair below a whole tick
    // after the decimal round trip does not slip to the tick before. With nanosecond ticks, 1.5
    // seconds becomes 1500000000.
    const double ticks = std::round(seconds * static_cast<double>(Ticks::period::den) / Ticks::period::num);
    // A little below the 64-bit maximum of about 9.22e18, which leaves room for the rounding of
    // doubles.
    constexpr double limit = 9.0e18;
    const double sinceEpoch = ticks + static_cast<double>(reference.time_since_epoch().count());
    // Both values need the check: ticks because converting an out-of-range double to an integer is
    // undefined, and the sum because the addition below could overflow even when ticks fits.
    if (!std::isfinite(ticks) || std::fabs(ticks) > limit || std::fabs(sinceEpoch) > limit) return std::nullopt;
    return SidebarClock::time_point(reference) + Ticks(static_cast<Ticks::rep>(ticks));
}

// Days from `earlier` to `later`. Two instants the clock holds can lie further
// apart than its tick counts (a stored use centuries ago), so the difference
// is taken in floating point when the ticks would overflow.
double daysBetween(SidebarClock::time_point earlier, SidebarClock::time_point later) {
    SidebarClock::rep ticks = 0;
    // The builtin returns true on overflow. The integer difference is preferred because it is
    // exact, while a double of a whole time since 1970 may already have lost its last digits.
    if (!__builtin_sub_overflow(later.time_since_epoch().count(), earlier.time_since_epoch().count(), &ticks))
        return std::chrono::duration<double>(SidebarClock::duration(ticks)).count() / secondsPerDay;
    const auto seconds = [](SidebarClock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    };
    return (seconds(later) - seconds(earlier)) / secondsPerDay;
}

// The rows of `current` at the valid sources moved, as one block in their own
// order, into the gap before row `destination` of the list as it was.
std::vector<Tool> moved(const std::vector<Tool>& current, const SidebarLayout::IndexSet& rows, int destination) {
    // With A B C D E, rows 1 and 3 and destination 4, B and D are taken out, A C E remain, and the
    // block goes in after the two unmoved rows before the gap: A C B D E.
    const auto count = static_cast<int>(current.size());
    std::vector<bool> isMoving(current.size(), false);
    std::vector<Tool> moving;
    for (const int row : rows) {
        // Rows outside the list are skipped, and the valid ones still move.
        if (row < 0 || row >= count) continue;
        isMoving[static_cast<std::size_t>(row)] = true;
        moving.push_back(current[static_cast<std::size_t>(row)]);
    }
    // List-move offsets are never negative; one that is counts as the top.
    const int gap = std::clamp(destination, 0, count);
    std::size_t adjusted = 0;
    std::vector<Tool> remaining;
    remaining.reserve(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (isMoving[i]) continue;
        // The destination counts rows of the list before removal, so only rows that stay and lie
        // before the gap count towards the insertion point.
        if (static_cast<int>(i) < gap) ++adjusted;
        remaining.push_back(current[i]);
    }
    const std::size_t at = std::min(adjusted, remaining.size());
    remaining.insert(remaining.begin() + static_cast<std::ptrdiff_t>(at), moving.begin(), moving.end());
    return remaining;
}

// A list member: an array whose elements are all strings, read as the tools
// they name; anything else reads as empty.
std::vector<Tool> toolList(const JSONValue* value) {
    std::vector<Tool> result;
    if (!value || !value->isArray()) return result;
    const JSONValue::ElementSpan elements = value->elements();
    // A single element that is not a string empties the whole list, whereas a string that names no
    // known tool is merely left out below.
    if (!std::all_of(elements.begin(), elements.end(), [](const JSONValue& e) { return e.isString(); })) return result;
    for (const JSONValue& element : elements)
        if (const std::optional<Tool> tool = toolFromRawValue(element.text())) result.push_back(*tool);
    return result;
}

std::optional<std::int64_t> wholeNumber(const JSONValue& value) {
    if (!value.isNumber()) return std::nullopt;
    // Tried first because a double holds whole numbers exactly only up to 2^53, so a larger count
    // read that way could change.
    if (const auto exact = Numbers::parseInteger(value.text())) return exact;
    // A whole value written with a fraction or an exponent ("3.0", "1e2") still counts.
    const std::optional<double> number = value.doubleValue();
    // Comparing with the truncated value turns away fractions such as 2.5.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    // The bounds lie just inside the 64-bit range, which keeps the conversion below defined.
    if (*number < -9.2e18 || *number > 9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

// Both fields are required. Whatever makes an entry unreadable, a missing field, a fractional
// count or a date the clock cannot hold, gives the same empty result, on which usageMap gives up
// the whole map.
std::optional<ToolUsage> toolUsage(const JSONValue& value) {
    if (!value.isObject()) return std::nullopt;
    const JSONValue* count = value.find("count");
    const JSONValue* lastUsed = value.find("lastUsed");
    if (!count || !lastUsed || !lastUsed->isNumber()) return std::nullopt;
    const std::optional<std::int64_t> uses = wholeNumber(*count);
    const std::optional<double> seconds = lastUsed->doubleValue();
    if (!uses || !seconds) return std::nullopt;
    const std::optional<SidebarClock::time_point> date = dateFromSeconds(*seconds);
    if (!date) return std::nullopt;
    return ToolUsage{*uses, *date};
}

std::map<Tool, ToolUsage> usageMap(const JSONValue* value) {
    std::map<Tool, ToolUsage> result;
    if (!value || !value->isObject()) return result;
    for (const JSONMember& member : value->members()) {
        const std::optional<ToolUsage> usage = toolUsage(member.value);
        // One unreadable entry spoils the whole map, whether or not its tool is known.
        if (!usage) return {};
        // A readable entry for an unknown tool is dropped; if a tool comes twice, the later entry
        // replaces the earlier.
        if (const std::optional<Tool> tool = toolFromRawValue(member.key.view())) result[*tool] = *usage;
    }
    return result;
}

// Writes the tools in the order given, so a caller with an unordered set must sort first.
JSONValue toolArray(std::span<const Tool> tools) {
    JSONValue::Elements elements;
    elements.reserve(tools.size());
    for (const Tool tool : tools) elements.push_back(JSONValue::string(rawValue(tool)));
    return JSONValue::array(std::move(elements));
}

// Identifiers are ASCII, so byte order is code-point order.
bool identifierLess(Tool a, Tool b) { return rawValue(a) < rawValue(b); }

}  // namespace

bool SidebarLayout::isPinned(Tool tool) const { return std::find(pinned.begin(), pinned.end(), tool) != pinned.end(); }

// A newly pinned tool goes to the end, so unpinning and pinning again loses its old place.
void SidebarLayout::togglePin(Tool tool) {
    if (const auto at = std::find(pinned.begin(), pinned.end(), tool); at != pinned.end()) {
        pinned.erase(at);
    } else {
        pinned.push_back(tool);
    }
}

void SidebarLayout::setHidden(Tool tool, bool hide) {
    // Hiding also removes the pin, and showing the tool again does not bring it back. The entry in
    // order stays, so the tool returns to its old place unless move has rewritten its category
    // meanwhile.
    if (hide) {
        hidden.insert(tool);
        std::erase(pinned, tool);
    } else {
        hidden.erase(tool);
    }
}

std::vector<Tool> SidebarLayout::tools(ToolCategory category) const {
    std::vector<Tool> base;
    // The qualified name is needed because the member function tools hides the free function that
    // reads the catalogue.
    for (const Tool tool : tinkerdesk::tools(category))
        if (!hidden.contains(tool)) base.push_back(tool);
    if (order.empty()) return base;

    // Flags indexed by catalogue position make each membership test constant-time; catalogIndex
    // must stay below toolCount.
    std::array<bool, toolCount> inBase{};
    for (const Tool tool : base) inBase[catalogIndex(tool)] = true;
    std::array<bool, toolCount> placed{};
    std::vector<Tool> result;
    result.reserve(base.size());
    // With A B C D in the category and a stored order of C, X, A, C, where X belongs elsewhere,
    // this pass gives C A and the next one adds B D.
    for (const Tool tool : order) {
        const std::size_t index = catalogIndex(tool);
        // A stored order may name a tool twice; the sidebar shows it once.
        if (!inBase[index] || placed[index]) continue;
        placed[index] = true;
        result.push_back(tool);
    }
    // Tools the stored order does not name, such as ones added to the catalogue after it was
    // saved, follow in the catalogue's order.
    for (const Tool tool : base)
        if (!placed[catalogIndex(tool)]) result.push_back(tool);
    return result;
}

// Pinned tools are not taken out here, so they also appear under their category.
std::vector<Tool> SidebarLayout::visibleTools() const {
    std::vector<Tool> result;
    for (const ToolCategory category : allToolCategories()) {
        const std::vector<Tool> part = tools(category);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

void SidebarLayout::move(ToolCategory category, const IndexSet& rows, int destination) {
    // Rows and destination count in the list that tools returns, hidden tools left out, not in the
    // stored order.
    const std::vector<Tool> arrangement = moved(tools(category), rows, destination);
    std::vector<Tool> newOrder;
    newOrder.reserve(order.size() + arrangement.size());
    // Entries of other categories keep their relative order and this category's block goes last.
    // Its place in the flat list has no effect, since tools picks out one category at a time.
    // Hidden tools of this category lose their entry, because the arrangement does not contain
    // them.
    for (const Tool tool : order)
        if (tinkerdesk::category(tool) != category) newOrder.push_back(tool);
    newOrder.insert(newOrder.end(), arrangement.begin(), arrangement.end());
    order = std::move(newOrder);
}

void SidebarLayout::movePinned(const IndexSet& rows, int destination) { pinned = moved(pinned, rows, destination); }

void SidebarLayout::recordUse(Tool tool, SidebarClock::time_point when) {
    // A new entry starts at zero so that the increment below makes its first use 1; an existing
    // entry is left as it is.
    auto [entry, inserted] = usage.try_emplace(tool, ToolUsage{0, when});
    // A stored count may already stand at the maximum; it stays there.
    if (entry->second.count < std::numeric_limits<std::int64_t>::max()) ++entry->second.count;
    // Set to the given time even when that is earlier than the stored one.
    entry->second.lastUsed = when;
}

// Does not look at showFrequentlyUsed, so a caller that honours the switch must test it.
std::vector<Tool> SidebarLayout::frequentlyUsed(int limit, std::int64_t minimumUses,
                                                SidebarClock::time_point now) const {
    struct Weighted {
        double weight;
        Tool tool;
    };
    std::vector<Weighted> candidates;
    for (const auto& [tool, entry] : usage) {
        if (hidden.contains(tool) || isPinned(tool) || entry.count < minimumUses) continue;
        const double days = daysBetween(entry.lastUsed, now);
        // Eight uses last made 14 days ago weigh 8 × 2^-2 = 2, less than three uses made just now.
        // A last use later than now, as after a clock is set back, counts as zero days, so the
        // weight never rises above the count.
        const double weight = static_cast<double>(entry.count) * std::pow(2.0, -std::max(days, 0.0) / halfLifeDays);
        candidates.push_back({weight, tool});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Weighted& a, const Weighted& b) {
        // Equal weights fall back to the identifier, which keeps the list steady from call to
        // call.
        if (a.weight != b.weight) return a.weight > b.weight;
        return identifierLess(a.tool, b.tool);
    });
    // A negative limit is raised to zero before the cast, which would otherwise turn it into a
    // huge unsigned number.
    const auto count = std::min(candidates.size(), static_cast<std::size_t>(std::max(limit, 0)));
    std::vector<Tool> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) result.push_back(candidates[i].tool);
    return result;
}

// The usage map is kept, so the frequently used tools still draw on earlier counts after a reset.
void SidebarLayout::reset() {
    pinned.clear();
    hidden.clear();
    order.clear();
    showFrequentlyUsed = true;
}

JSONValue toJSON(const SidebarLayout& layout) {
    std::vector<Tool> hidden(layout.hidden.begin(), layout.hidden.end());
    // Hidden tools and usage entries have no order of their own, so sorting them gives equal
    // layouts equal output. The pinned and order lists are written as they stand, because their
    // sequence is the information.
    std::sort(hidden.begin(), hidden.end(), identifierLess);
    std::vector<Tool> used;
    for (const auto& [tool, entry] : layout.usage) used.push_back(tool);
    std::sort(used.begin(), used.end(), identifierLess);

    JSONValue::Members usage;
    usage.reserve(used.size());
    for (const Tool tool : used) {
        const ToolUsage& entry = layout.usage.at(tool);
        JSONValue::Members fields;
        fields.push_back({"count", JSONValue::number(entry.count)});
        // Seconds since the 2001 reference, the form toolUsage reads back.
        fields.push_back(
            {"lastUsed", JSONValue::number(Numbers::shortestText(secondsSinceReference(entry.lastUsed)))});
        usage.push_back({rawValue(tool), JSONValue::object(std::move(fields))});
    }

    JSONValue::Members members;
    members.push_back({"pinned", toolArray(layout.pinned)});
    members.push_back({"hidden", toolArray(hidden)});
    members.push_back({"order", toolArray(layout.order)});
    members.push_back({"usage", JSONValue::object(std::move(usage))});
    members.push_back({"showFrequentlyUsed", JSONValue::boolean(layout.showFrequentlyUsed)});
    return JSONValue::object(std::move(members));
}

std::string encodeJSON(const SidebarLayout& layout) { return JSONTool::serialize(toJSON(layout), false); }

Expected<SidebarLayout, CatalogDecodingError> sidebarLayoutFromJSON(const JSONValue& value) {
    if (!value.isObject()) {
        return Unexpected(
            CatalogDecodingError{CatalogDecodingError::Kind::typeMismatch, "Expected an object for SidebarLayout."});
    }
    SidebarLayout layout;
    // A missing member reads as empty, so a layout stored with fewer members still loads.
    layout.pinned = toolList(value.find("pinned"));
    const std::vector<Tool> hidden = toolList(value.find("hidden"));
    layout.hidden.insert(hidden.begin(), hidden.end());
    layout.order = toolList(value.find("order"));
    layout.usage = usageMap(value.find("usage"));
    const JSONValue* show = value.find("showFrequentlyUsed");
    // Shown unless the stored value says otherwise: a missing member, or one that yields no
    // boolean, counts as true.
    layout.showFrequentlyUsed = show ? show->boolValue().value_or(true) : true;
    return layout;
}

Expected<SidebarLayout, CatalogDecodingError> decodeSidebarLayout(std::string_view jsonText) {
    auto parsed = JSONTool::parse(jsonText);
    // Text that does not parse is reported as notJSON with the parser's description; parsed text
    // of the wrong shape gets typeMismatch from sidebarLayoutFromJSON.
    if (!parsed) {
        return Unexpected(CatalogDecodingError{CatalogDecodingError::Kind::notJSON, parsed.error().description()});
    }
    return sidebarLayoutFromJSON(*parsed);
}

}  // namespace tinkerdesk
