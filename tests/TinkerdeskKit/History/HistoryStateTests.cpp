/*
 * Drives the input history through recording, naming, pinning, session inputs, clearing and
 * pruning, and then through its JSON file. The time is passed in with each call and not read from
 * a clock, so windows and ages can be tested to the second. New entries go to the front, which is
 * why a test takes entries[0] right after a recording to pin or rename what it just made. The
 * limits come from a policy; several tests use their own so that a single limit is at work.
 */
#include "TinkerdeskKit/History/HistoryState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "../Transforms/TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono;
using testing_support::TemporaryFolder;
using Result = HistoryState::RecordResult;

const HistoryDate t0{seconds{1'767'225'600}};  // 2026-01-01T00:00:00Z
const HistoryPolicy standard = HistoryPolicy::standard;

// Anything holding "secret" counts as sensitive here; the real detector is tested on its own.
const SensitiveInputTest secretWord = [](std::string_view input, Tool) {
    return input.find("secret") != std::string_view::npos;
};

// The false passed on is the switch that would let a sensitive input through, so recordings made
// with this helper are subject to secretWord. Calls that give no date all happen at t0.
Result record(HistoryState& state, std::string_view input, HistoryDate now = t0, Tool tool = Tool::json,
              std::optional<std::string> note = std::nullopt, const HistoryPolicy& policy = standard) {
    return state.record(tool, input, note, false, policy, now, secretWord);
}

// Keeps the stored order, so comparisons with it check the order of entries as well.
std::vector<std::string> inputs(const std::vector<HistoryEntry>& entries) {
    std::vector<std::string> out;
    for (const HistoryEntry& entry : entries) out.push_back(entry.input);
    return out;
}

TEST(HistoryStateTests, RefusalsLeaveTheStateUnchanged) {
    struct Case {
        std::string input;
        Result expected;
    };
    // U+2028 and U+00A0 count as white space just like the ASCII kinds. The long inputs are one
    // byte or more over the standard limit of 200,000.
    const std::vector<Case> cases = {
        {" \n\t \r\n ", Result::skippedEmpty},
        {"\u2028\u00A0", Result::skippedEmpty},
        {std::string(200'001, 'a'), Result::skippedTooLarge},
        {std::string(200'001, 'a') + "secret", Result::skippedTooLarge},  // size is judged before secrets
        {"my secret", Result::skippedSensitive},
    };
    for (const Case& c : cases) {
        HistoryState state;
        EXPECT_EQ(record(state, c.input), c.expected) << c.input.substr(0, 20);
        // The whole state is compared, so a refused input may not leave a trace in the session or
        // elsewhere either.
        EXPECT_EQ(state, HistoryState());
    }
    HistoryState state;
    // With the switch on, the same text is recorded although the detector reports it.
    EXPECT_EQ(state.record(Tool::json, "my secret", std::nullopt, true, standard, t0, secretWord), Result::recorded);
}

TEST(HistoryStateTests, SizeLimitCountsBytesAndKeepsInputsUntrimmed) {
    std::string twoByte;
    // The character takes two bytes in UTF-8, so the text is exactly 200,000 bytes. One more
    // letter gives 200,001 bytes and a refusal, although that is just 100,001 characters.
    for (int i = 0; i < 100'000; ++i) twoByte += "\u00E9";
    // Trimming only decides whether an input is empty; the stored text keeps its outer spaces.
    const std::vector<std::string> accepted = {"  x  ", std::string(200'000, 'a'), twoByte};
    for (const std::string& input : accepted) {
        HistoryState state;
        EXPECT_EQ(record(state, input), Result::recorded);
        ASSERT_EQ(state.entries.size(), 1u);
        EXPECT_EQ(state.entries[0].input, input);
    }
    HistoryState state;
    EXPECT_EQ(record(state, twoByte + "a"), Result::skippedTooLarge);
}

TEST(HistoryStateTests, RecordingTheSameInputAgainRefreshesTheDateOnly) {
    HistoryState state;
    record(state, "abc");
    const UUID id = state.entries[0].id;
    state.rename(id, "mine");
    // 500 seconds is well past the time in which edits fold, but an equal input needs no folding:
    // the newest entry just gets the new date.
    EXPECT_EQ(record(state, "abc", t0 + seconds(500)), Result::unchanged);
    ASSERT_EQ(state.entries.size(), 1u);
    EXPECT_EQ(state.entries[0].id, id);
    EXPECT_EQ(state.entries[0].label, "mine");
    EXPECT_EQ(state.entries[0].date, t0 + seconds(500));

    // The same characters in the other normalization form are the same input.
    record(state, "caf\u00E9", t0 + seconds(1000));
    EXPECT_EQ(record(state, "cafe\u0301", t0 + seconds(1000)), Result::unchanged);

    // A different note replaces the entry.
    EXPECT_EQ(record(state, "caf\u00E9", t0 + seconds(1000), Tool::json, "n"), Result::updated);
    EXPECT_EQ(state.entries[0].note, "n");
    // The entry with the note took the place of the one without, so the text is listed once.
    EXPECT_EQ(inputs(state.entries), (std::vector<std::string>{"caf\u00E9", "abc"}));
}

TEST(HistoryStateTests, DifferentNoteGivesANewEntryWithoutLabel) {
    HistoryState state;
    record(state, "abc");
    const UUID id = state.entries[0].id;
    state.rename(id, "mine");
    // The other note makes a new entry that replaces the old one, so the id changes and the name
    // given to the old entry is lost. Callers can't hold on to an id across such a recording.
    EXPECT_EQ(record(state, "abc", t0 + seconds(1), Tool::json, "note"), Result::updated);
    ASSERT_EQ(state.entries.size(), 1u);
    EXPECT_NE(state.entries[0].id, id);
    EXPECT_EQ(state.entries[0].label, std::nullopt);
}

TEST(HistoryStateTests, SuccessiveEditsFoldWithinTheWindow) {
    struct Case {
        std::string first, second;
        int secondsLater;
        Result expected;
        std::vector<std::string> after;
    };
    // An edit replaces the previous entry if one text is a prefix of the other, in either
    // direction, and less than 120 seconds have passed: 119 folds, 120 doesn't. The pair abc and
    // xbc shares only its ending and stays two entries.
    const std::vector<Case> cases = {
        {"abc", "abcd", 119, Result::updated, {"abcd"}},
        {"abc", "abcd", 120, Result::recorded, {"abcd", "abc"}},
        {"abcd", "abc", 10, Result::updated, {"abc"}},
        {"abc", "xbc", 10, Result::recorded, {"xbc", "abc"}},
    };
    for (const Case& c : cases) {
        HistoryState state;
        record(state, c.first);
        EXPECT_EQ(record(state, c.second, t0 + seconds(c.secondsLater)), c.expected) << c.first << " " << c.second;
        EXPECT_EQ(inputs(state.entries), c.after) << c.first << " " << c.second;
    }
}

TEST(HistoryStateTests, AnInputOccursOnceAmongATool_sUnpinnedEntries) {
    HistoryState state;
    record(state, "abc");
    record(state, "xyz", t0 + seconds(200));
    record(state, "json-only", t0 + seconds(300), Tool::yaml);
    // The newest JSON entry is xyz, so this is not a plain refresh: the older abc comes to the
    // front and leaves its former place. The YAML entry between them is another tool's and is not
    // touched.
    EXPECT_EQ(record(state, "abc", t0 + seconds(400)), Result::recorded);
    EXPECT_EQ(inputs(state.entries), (std::vector<std::string>{"abc", "json-only", "xyz"}));
}

// Restoring an older entry records its text again: the entry itself moves
// to the front, with its id, name and pin, instead of a nameless copy; a
// pinned entry of that text stays where it is, as it was, and pins of other
// entries stay theirs.
TEST(HistoryStateTests, ReRecordingAnOlderEntryKeepsItsIdAndName) {
    const struct {
        std::vector<std::string> before;  // recorded in this order, 200 s apart
        // The entry with the first text is given a name; the second is the text recorded
        // afterwards.
        std::string named, again;
        std::string pinned;  // the entry pinned before the text comes again ("": none)
        Result result;
        bool moves;  // whether the named entry comes to the front
        std::vector<std::string> after;
    } cases[] = {
        {{"abc", "xyz"}, "abc", "abc", "", Result::recorded, true, {"abc", "xyz"}},
        {{"abc", "xyz", "123"}, "abc", "abc", "", Result::recorded, true, {"abc", "123", "xyz"}},
        {{"abc", "xyz", "123"}, "xyz", "xyz", "", Result::recorded, true, {"xyz", "123", "abc"}},
        // The same text in another form.
        {{"caf\u00E9", "xyz"}, "caf\u00E9", "cafe\u0301", "", Result::recorded, true, {"caf\u00E9", "xyz"}},
        {{"abc", "xyz", "123"}, "abc", "abc", "123", Result::recorded, true, {"abc", "123", "xyz"}},
        {{"abc", "xyz"}, "abc", "abc", "abc", Result::unchanged, false, {"xyz", "abc"}},
        {{"abc", "xyz"}, "abc", "other", "abc", Result::recorded, false, {"other", "xyz", "abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named + " again as " + c.again + (c.pinned.empty() ? "" : ", " + c.pinned + " pinned"));
        HistoryState state;
        HistoryDate now = t0;
        // The time moves on before each recording, and 200 seconds keeps the entries out of the
        // folding window. Afterwards it holds the date of the last one.
        for (const std::string& input : c.before) record(state, input, now += seconds(200));
        const auto find = [&state](const std::string& input) {
            return std::find_if(state.entries.begin(), state.entries.end(),
                                [&](const HistoryEntry& entry) { return entry.input == input; });
        };
        const auto named = find(c.named);
        ASSERT_NE(named, state.entries.end());
        // The id and date are copied because the iterator may no longer be valid once recording
        // changes the vector. Later lookups go by this id.
        const UUID id = named->id;
        const HistoryDate namedDate = named->date;
        state.rename(id, "mine");
        std::optional<UUID> pinnedID;
        if (!c.pinned.empty()) {
            ASSERT_NE(find(c.pinned), state.entries.end());
            pinnedID = find(c.pinned)->id;
            // This happens after the renaming, so when both mean the same entry it is named and
            // pinned.
            state.setPinned(*pinnedID, true);
        }
        EXPECT_EQ(record(state, c.again, now + seconds(200)), c.result);
        // Strings are compared byte by byte, so the row with the decomposed accent also shows that
        // the entry keeps the form it was first recorded in.
        EXPECT_EQ(inputs(state.entries), c.after);
        const auto kept = std::find_if(state.entries.begin(), state.entries.end(),
                                       [&](const HistoryEntry& entry) { return entry.id == id; });
        ASSERT_NE(kept, state.entries.end()) << "the named entry is gone";
        EXPECT_EQ(kept->label, "mine");
        EXPECT_EQ(kept->pinned, c.pinned == c.named);
        if (c.moves) {
            EXPECT_EQ(kept, state.entries.begin());
            EXPECT_EQ(kept->date, now + seconds(200));
        } else {
            // An entry that stays in its place keeps its date too. For a pinned one this holds
            // even when its own text was recorded again.
            EXPECT_EQ(kept->date, namedDate);
        }
        // Only the entry pinned before is pinned, with its own id.
        for (const HistoryEntry& entry : state.entries)
            EXPECT_EQ(entry.pinned, pinnedID && entry.id == *pinnedID) << entry.input;
        // Exactly one entry has a name, so no copy that shares the name was made.
        EXPECT_EQ(std::count_if(state.entries.begin(), state.entries.end(),
                                [](const HistoryEntry& entry) { return entry.label.has_value(); }),
                  1);
    }
}

TEST(HistoryStateTests, PinnedEntriesBlockRecordingAndAreNeverFolded) {
    HistoryState state;
    record(state, "abc");
    state.setPinned(state.entries[0].id, true);
    EXPECT_EQ(record(state, "abc", t0 + seconds(50)), Result::unchanged);
    EXPECT_EQ(state.entries.size(), 1u);
    // An unpinned entry would have been given the date 50 seconds later; a pinned one keeps its
    // own.
    EXPECT_EQ(state.entries[0].date, t0);
    // A prefix of a pinned entry is a new entry.
    EXPECT_EQ(record(state, "abcd", t0 + seconds(60)), Result::recorded);
    // After 60 seconds an unpinned abc would have been replaced by abcd. Here both stay.
    EXPECT_EQ(state.entries.size(), 2u);
}

TEST(HistoryStateTests, CountLimitKeepsTheNewestUnpinnedEntriesPerTool) {
    HistoryState state;
    record(state, "pinned");
    state.setPinned(state.entries[0].id, true);
    // 31 entries are one more than the limit, so input 0 goes and input 1 is the oldest left. The
    // x at the end keeps input 1 from being a prefix of input 10, and the 200-second steps rule
    // out folding as well.
    for (int i = 0; i < 31; ++i) record(state, "input " + std::to_string(i) + " x", t0 + seconds(200 * (i + 1)));
    record(state, "other tool", t0 + seconds(10'000), Tool::yaml);
    EXPECT_EQ(state.recentEntries(Tool::json).size(), 30u);
    EXPECT_EQ(state.recentEntries(Tool::json).back().input, "input 1 x");
    // The pinned entry is older than all the others but takes none of the 30 places.
    EXPECT_EQ(inputs(state.pinnedEntries(Tool::json)), (std::vector<std::string>{"pinned"}));
    EXPECT_EQ(state.entriesFor(Tool::yaml).size(), 1u);
}

TEST(HistoryStateTests, UnpinnedEntriesExpireAfterThirtyDays) {
    const seconds thirtyDays{2'592'000};
    // An entry exactly thirty days old stays; one second more and it goes.
    for (const auto& [age, kept] : std::vector<std::pair<seconds, bool>>{{thirtyDays, true}, {thirtyDays + 1s, false}}) {
        HistoryState state;
        record(state, "recent");
        record(state, "pinned");
        state.setPinned(state.entries[0].id, true);
        state.prune(standard, t0 + age);
        EXPECT_EQ(state.recentEntries(Tool::json).size(), kept ? 1u : 0u) << age.count();
        // Without a tool, the pinned entries of all tools are listed.
        EXPECT_EQ(state.pinnedEntries(std::nullopt).size(), 1u);
    }
}

// Dates across the clock's whole range (about 1678 to 2262): an entry is
// pruned when it is more than thirty days older than now, however far apart
// the two lie, and kept when it is younger or dated after now.
TEST(HistoryStateTests, AgeHoldsAtTheEdgesOfTheClock_sRange) {
    const auto on = [](int y, unsigned m, unsigned d) {
        return HistoryDate(sys_days(year(y) / month(m) / day(d)));
    };
    const seconds thirtyDays{2'592'000};
    struct Case {
        HistoryDate date;
        HistoryDate now;
        bool kept;
    };
    // A signed 64-bit count of nanoseconds reaches about 292 years either way from 1970, which
    // gives the range above. Two dates within it can lie up to some 585 years apart, so their
    // plain difference may overflow. Seen from 2026 that point falls in 1733: the rows for 1732
    // and December 1733 lie on either side of it. For a time at the very start of the range,
    // subtracting thirty days from now would overflow too, which the last two rows cover.
    const Case cases[] = {
        {on(1677, 9, 22), t0, false},
        {on(1690, 1, 1), t0, false},
        {on(1732, 6, 1), t0, false},
        {on(1733, 12, 1), t0, false},
        {on(1800, 1, 1), t0, false},
        {on(1970, 1, 1), t0, false},
        {t0 - thirtyDays - 1s, t0, false},
        {t0 - thirtyDays, t0, true},
        {t0, t0, true},
        {on(2262, 4, 1), t0, true},
        {on(1677, 9, 22), on(2262, 4, 1), false},
        {on(2262, 4, 1) - thirtyDays, on(2262, 4, 1), true},
        {on(2262, 4, 1), on(1677, 9, 22), true},
        {on(1677, 9, 22), on(1677, 9, 22) + thirtyDays, true},
    };
    for (const Case& c : cases) {
        HistoryState state;
        // The entries are put in directly, so nothing but prune acts on their dates.
        state.entries.emplace_back(UUID::random(), Tool::json, "old", c.date);
        state.entries.emplace_back(UUID::random(), Tool::json, "pinned", c.date, std::nullopt, true);
        state.prune(standard, c.now);
        // The pinned entry has the same date and stays in every row.
        const std::vector<std::string> expected =
            c.kept ? std::vector<std::string>{"old", "pinned"} : std::vector<std::string>{"pinned"};
        const auto secondsSince1970 = [](HistoryDate t) { return duration_cast<seconds>(t.time_since_epoch()).count(); };
        EXPECT_EQ(inputs(state.entries), expected) << secondsSince1970(c.date) << " at " << secondsSince1970(c.now);
    }
}

TEST(HistoryStateTests, ByteBudgetRemovesUnpinnedOldestFirstAroundSessionInputs) {
    HistoryState state;
    // The numbers are the entries per tool, the bytes allowed in one entry, the bytes allowed in
    // all and the greatest age in seconds.
    const HistoryPolicy policy{30, 1'000'000, 4'000'000, 2'592'000};
    // Three tools so the count limit plays no part; 1,000,000 bytes each, oldest first in time.
    const std::vector<Tool> tools = {Tool::json, Tool::yaml, Tool::xml};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        record(state, std::string(1'000'000, static_cast<char>('a' + i)), t0 + seconds(i), tools[i], std::nullopt,
               policy);
    }
    state.setSession(Tool::html, std::string(1'500'000, 's'), false, policy, secretWord);
    EXPECT_FALSE(state.sessionInput(Tool::html));  // over maxEntryBytes: refused
    // Written straight into the map, whose keys are tool names, because setSession has just
    // refused an input of this size.
    state.session["html"] = std::string(1'500'000, 's');
    state.prune(policy, t0 + seconds(10));
    // 3,000,000 + 1,500,000 > 4,000,000: the oldest (json) goes, the rest fit.
    EXPECT_EQ(state.entriesFor(Tool::json).size(), 0u);
    EXPECT_EQ(state.entriesFor(Tool::yaml).size(), 1u);
    EXPECT_EQ(state.entriesFor(Tool::xml).size(), 1u);
    // Session inputs use up the budget but are not what pruning removes here: of 4,500,000 bytes
    // the oldest entry gives back 1,000,000, and 3,500,000 fit.
    EXPECT_EQ(state.session.size(), 1u);

    // Pinned entries give way only when they alone exceed the whole budget.
    HistoryState pinned;
    // A total of 100,000,000 lets all five be recorded and pinned without an early removal.
    // Pruning with the smaller budget then finds 4,500,000 bytes, all pinned, and drops the
    // oldest, a; the remaining 3,600,000 fit.
    for (int i = 0; i < 5; ++i) {
        record(pinned, std::string(900'000, static_cast<char>('a' + i)), t0 + seconds(i), Tool::json, std::nullopt,
               HistoryPolicy{30, 1'000'000, 100'000'000, 2'592'000});
        pinned.setPinned(pinned.entries[0].id, true);
    }
    pinned.prune(policy, t0 + seconds(10));
    EXPECT_EQ(inputs(pinned.entries).size(), 4u);
    EXPECT_EQ(pinned.entries.back().input[0], 'b');
}

TEST(HistoryStateTests, SessionInputs) {
    HistoryState state;
    // Here an entry may have 2,000,000 bytes, so the three inputs are accepted one by one, and
    // only the third takes the sum over the budget.
    const HistoryPolicy policy{30, 2'000'000, 4'000'000, 2'592'000};
    state.setSession(Tool::json, std::string(1'500'000, 'j'), false, policy, secretWord);
    state.setSession(Tool::yaml, std::string(1'000'000, 'y'), false, policy, secretWord);
    state.setSession(Tool::xml, std::string(1'800'000, 'x'), false, policy, secretWord);
    // 4,300,000 bytes: the largest other than xml (json) goes.
    EXPECT_FALSE(state.sessionInput(Tool::json));
    EXPECT_TRUE(state.sessionInput(Tool::yaml));
    EXPECT_TRUE(state.sessionInput(Tool::xml));

    state.setSession(Tool::html, " ", false, policy, secretWord);
    EXPECT_EQ(state.sessionInput(Tool::html), " ");  // white space is kept for the session
    for (const std::string& refused : {std::string(), std::string(2'000'001, 'h'), std::string("a secret")}) {
        // A valid input is set again before each refused one. Finding nothing afterwards shows
        // that a refusal also removes the earlier input instead of leaving outdated text for the
        // tool.
        state.setSession(Tool::html, " ", false, policy, secretWord);
        state.setSession(Tool::html, refused, false, policy, secretWord);
        EXPECT_FALSE(state.sessionInput(Tool::html)) << refused.size();
    }
    state.setSession(Tool::html, "a secret", true, policy, secretWord);
    EXPECT_EQ(state.sessionInput(Tool::html), "a secret");
}

TEST(HistoryStateTests, RenameTrimsAndCutsLabels) {
    HistoryState state;
    record(state, "abc");
    const UUID id = state.entries[0].id;
    const std::string hundred(100, 'L');
    // White space is trimmed before the cut to 80 characters. A letter with its combining accent
    // counts as one: 79 letters and the first accented one make 80 characters, though 81 code
    // points, and the second accented one is cut off whole.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {"   ", std::nullopt},
        {std::nullopt, std::nullopt},
        {" \n name \t", "name"},
        {" " + hundred + " ", hundred.substr(0, 80)},
        {std::string(79, 'e') + "e\u0301e\u0301", std::string(79, 'e') + "e\u0301"},
    };
    for (const auto& [label, expected] : cases) {
        state.rename(id, label);
        EXPECT_EQ(state.entries[0].label, expected);
    }
    // Renaming to an empty text removes the label, so the title falls back to the input. The empty
    // label below has to be assigned directly.
    state.rename(id, "");
    EXPECT_EQ(state.entries[0].title(), "abc");
    state.entries[0].label = "";
    EXPECT_EQ(state.entries[0].title(), "");  // an empty label is still a label
}

TEST(HistoryStateTests, PreviewIsOneLine) {
    const std::string mark = " \u23CE ";
    // A run of line breaks becomes one mark, and breaks at the start or end give none. Vertical
    // tab, form feed, U+0085 and U+2028 count as breaks, while spaces beside a break stay. The
    // result is cut to 120 characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\n\nb", "a" + mark + "b"},
        {"\r\na\r\n b \u2028c\u0085\v\fd\n", "a" + mark + " b " + mark + "c" + mark + "d"},
        {std::string(130, 'x'), std::string(120, 'x')},
        {std::string(399, 'x') + "\nyz", std::string(120, 'x')},
    };
    for (const auto& [input, expected] : cases) {
        HistoryEntry entry(UUID::random(), Tool::json, input, t0);
        EXPECT_EQ(entry.preview(), expected);
    }
    // The first 400 characters only: what follows them never shows.
    std::string lines;
    // 200 pairs make 400 line feeds, which fill the part that is looked at. Breaks alone leave
    // nothing to show, and the word after them is out of reach.
    for (int i = 0; i < 200; ++i) lines += "\n\n";
    HistoryEntry entry(UUID::random(), Tool::json, lines + "tail", t0);
    EXPECT_EQ(entry.preview(), "");
}

TEST(HistoryStateTests, Clearing) {
    // Gives every call to clear a fresh state, with the entries in the order yaml recent, json
    // recent, json pinned.
    auto filled = [] {
        HistoryState state;
        record(state, "json pinned");
        state.setPinned(state.entries[0].id, true);
        record(state, "json recent", t0 + 1s);
        record(state, "yaml recent", t0 + 2s, Tool::yaml);
        state.session = {{"json", "j"}, {"yaml", "y"}};
        return state;
    };
    HistoryState state = filled();
    // The flag says whether pinned entries are kept. Either way the tool's session input goes,
    // while the other tool's entries and session stay.
    state.clear(Tool::json, true);
    EXPECT_EQ(inputs(state.entries), (std::vector<std::string>{"yaml recent", "json pinned"}));
    EXPECT_EQ(state.session, (std::map<std::string, std::string>{{"yaml", "y"}}));
    state = filled();
    state.clear(Tool::json, false);
    EXPECT_EQ(inputs(state.entries), (std::vector<std::string>{"yaml recent"}));
    state = filled();
    state.clearAll(true);
    EXPECT_EQ(inputs(state.entries), (std::vector<std::string>{"json pinned"}));
    EXPECT_TRUE(state.session.empty());
    // Called on what the previous clearing left, so the pinned entry is the one that has to go
    // now.
    state.clearAll(false);
    EXPECT_TRUE(state.entries.empty());
    EXPECT_FALSE(state.hasPinned());
}

// --- The file ---

std::string entryText(std::string_view id, std::string_view tool, std::string_view date, std::string_view extra = "") {
    // The extra text goes in right after the date, so it has to bring its own leading comma.
    // Nothing is escaped, so the arguments must be valid inside JSON strings.
    return std::string(R"({"id":")") + std::string(id) + R"(","tool":")" + std::string(tool) +
           R"(","input":"in )" + std::string(tool) + R"(","date":")" + std::string(date) + "\"" + std::string(extra) +
           "}";
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
    // The stream is a temporary, so the file is complete and closed when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(HistoryStateTests, SaveAndLoadRoundTrip) {
    TemporaryFolder folder;
    // The folder data is not created here, so saving has to do it.
    const auto location = folder.path() / "data" / HistoryState::fileName;
    HistoryState state;
    // The quotes, the slash and the line feed in this input must come back unchanged from JSON.
    record(state, "{\"a\": \"/\"}\n");
    state.entries[0].note = "n";
    state.rename(state.entries[0].id, "label \u00E9");
    record(state, "abc", t0 + seconds(200), Tool::yaml);
    state.setPinned(state.entries[0].id, true);
    state.session["json"] = "session";
    ASSERT_TRUE(state.save(location));
    struct stat info{};
    ASSERT_EQ(::stat(location.c_str(), &info), 0);
    // Inputs may be private, so the saved file is open to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Loading takes a policy and a time because old entries may expire. At 300 seconds none does,
    // so the whole state must match, including the note, label, pin and session.
    EXPECT_EQ(HistoryState::load(location, standard, t0 + seconds(300)), state);

    const std::string text = TemporaryFolder::contents(location);
    // The last character is left out of the count, so a line feed at the end would be allowed. The
    // one inside the first input must have been written as an escape.
    EXPECT_EQ(std::count(text.begin(), text.end() - 1, '\n'), 0);  // compact: one line
    EXPECT_NE(text.find("\"date\":\"2026-01-01T00:03:20Z\""), std::string::npos);
    EXPECT_NE(text.find(state.entries[0].id.uuidString()), std::string::npos);
}

TEST(HistoryStateTests, WholeFileProblemsGiveAnEmptyState) {
    TemporaryFolder folder;
    const auto location = folder.path() / "history.json";
    EXPECT_EQ(HistoryState::load(location, standard, t0), HistoryState());  // missing

    // The array and the string are valid JSON but not objects, and the last text is an object that
    // breaks off.
    const std::vector<std::string> notAnObject = {"", "not json", "[1,2]", "\"text\"", "{\"entries\": ["};
    for (const std::string& text : notAnObject) {
        writeFile(location, text);
        EXPECT_EQ(HistoryState::load(location, standard, t0), HistoryState()) << text;
        // Moved aside, owner-only, before anything can replace it.
        EXPECT_FALSE(std::filesystem::exists(location)) << text;
        const auto aside = folder.path() / "history.json.unreadable";
        // The aside name is the same in each round, so a later unreadable file takes the place of
        // an earlier one.
        EXPECT_EQ(TemporaryFolder::contents(aside), text);
        struct stat info{};
        ASSERT_EQ(::stat(aside.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST(HistoryStateTests, EntriesAreReadOneByOne) {
    TemporaryFolder folder;
    const auto location = folder.path() / "history.json";
    const std::string good = entryText("AAAAAAAA-0000-4000-8000-000000000001", "json", "2026-01-01T00:00:00Z");
    const std::string fraction =
        entryText("BBBBBBBB-0000-4000-8000-000000000002", "yaml", "2026-01-01T00:00:05.75Z", R"(,"pinned":false)");
    const std::string badUUID = entryText("not-a-uuid", "xml", "2026-01-01T00:00:00Z", R"(,"pinned":true)");
    // More than a year old at the time of loading, so it is the pin that saves this entry from
    // expiring.
    const std::string futureTool =
        entryText("CCCCCCCC-0000-4000-8000-000000000003", "hologram", "2025-01-01T00:00:00Z", R"(,"pinned":true)");
    // One fault per item: a bad id, a missing input, a pin that isn't a boolean, a note that isn't
    // a string, a date without its T, a year out of range, a fraction without digits, and a value
    // that isn't an object.
    const std::vector<std::string> unreadable = {
        badUUID,
        R"({"id":"DDDDDDDD-0000-4000-8000-000000000004","tool":"json","date":"2026-01-01T00:00:00Z"})",
        entryText("EEEEEEEE-0000-4000-8000-000000000005", "json", "2026-01-01T00:00:00Z", R"(,"pinned":"yes")"),
        entryText("EEEEEEEE-0000-4000-8000-000000000006", "json", "2026-01-01T00:00:00Z", R"(,"note":7)"),
        entryText("EEEEEEEE-0000-4000-8000-000000000007", "json", "2026-01-01 00:00:00Z"),
        entryText("EEEEEEEE-0000-4000-8000-000000000008", "json", "4052-01-01T00:00:00.5Z"),  // past the clock's range
        entryText("EEEEEEEE-0000-4000-8000-000000000009", "json", "2026-01-01T00:00:00.Z"),
        "42",
    };
    std::string file = "{\"entries\":[" + good + "," + fraction + "," + futureTool;
    for (const std::string& text : unreadable) file += "," + text;
    file += "]}";  // no "version", no "session"
    writeFile(location, file);

    const HistoryDate now = t0 + seconds(60);
    const HistoryState loaded = HistoryState::load(location, standard, now);
    // A file without a version is read as version 1.
    EXPECT_EQ(loaded.version, 1);
    EXPECT_TRUE(loaded.session.empty());
    ASSERT_EQ(loaded.entries.size(), 3u);
    // The .75 is dropped and not rounded, so the date is 5 seconds after t0.
    EXPECT_EQ(loaded.entries[1].date, t0 + seconds(5));
    EXPECT_FALSE(loaded.entries[1].pinned);
    // An entry holds its tool as text, so a name this program doesn't know can be carried along
    // and written back.
    EXPECT_EQ(loaded.entries[2].tool, "hologram");
    // Items that can't be read are set aside and not thrown away; one bad entry costs neither its
    // neighbours nor its own content.
    EXPECT_EQ(loaded.unreadableEntries.size(), unreadable.size());
    // The unknown tool's entry is kept but never listed.
    EXPECT_TRUE(loaded.pinnedEntries(std::nullopt).empty());
    EXPECT_FALSE(loaded.hasPinned());

    // Everything survives a save and a second load; the fraction is gone from the file.
    ASSERT_TRUE(loaded.save(location));
    const HistoryState again = HistoryState::load(location, standard, now);
    EXPECT_EQ(again, loaded);
    const std::string saved = TemporaryFolder::contents(location);
    EXPECT_NE(saved.find("\"2026-01-01T00:00:05Z\""), std::string::npos);
    EXPECT_NE(saved.find("not-a-uuid"), std::string::npos);
    EXPECT_NE(saved.find("hologram"), std::string::npos);

    // clearAll keeping pinned keeps the pinned ones of both kinds; without, nothing stays.
    HistoryState kept = again;
    kept.clearAll(true);
    EXPECT_EQ(kept.entries.size(), 1u);
    // Of the unreadable items, the one with the bad id stays because its pin is a true boolean.
    // The one whose pin is the text yes goes.
    EXPECT_EQ(kept.unreadableEntries.size(), 1u);
    kept.clearAll(false);
    // Both lists are empty by now, so the unreadable items may no longer appear in the file
    // either.
    EXPECT_EQ(kept.encode(), R"({"version":1,"entries":[],"session":{}})");
}

TEST(HistoryStateTests, EntriesOfUnknownToolsAgeAndCountOnlyInTheBudget) {
    HistoryState state;
    for (int i = 0; i < 40; ++i) {
        HistoryEntry entry(UUID::random(), Tool::json, "future " + std::to_string(i), t0);
        // The constructor takes a known tool, so the name is replaced afterwards by one that no
        // tool has.
        entry.tool = "hologram";
        state.entries.push_back(entry);
    }
    HistoryEntry pinnedOld(UUID::random(), Tool::json, "pinned future", t0 - hours(24 * 400), std::nullopt, true);
    pinnedOld.tool = "hologram";
    state.entries.push_back(pinnedOld);
    state.prune(standard, t0 + seconds(10));
    EXPECT_EQ(state.entries.size(), 41u);  // not limited to 30: they are not counted per tool
    // After 31 days the 40 unpinned entries have expired. The pinned one, 400 days older still,
    // stays.
    state.prune(standard, t0 + hours(24 * 31));
    EXPECT_EQ(inputs(state.entries), (std::vector<std::string>{"pinned future"}));
    // A budget of 5 bytes is less than the 13 of the last input, so even a pinned entry has to go.
    state.prune(HistoryPolicy{30, 200'000, 5, 2'592'000}, t0);
    EXPECT_TRUE(state.entries.empty());
}

TEST(HistoryStateTests, DecodeReadsSessionAndVersionLeniently) {
    // A higher version is kept as it stands. In the session, the value that isn't a string is
    // skipped without losing the one beside it.
    const std::optional<HistoryState> state =
        HistoryState::decode(R"({"version":7,"entries":[],"session":{"json":"a","yaml":3}})");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->version, 7);
    EXPECT_EQ(state->session, (std::map<std::string, std::string>{{"json", "a"}}));
}

}  // namespace
}  // namespace tinkerdesk
