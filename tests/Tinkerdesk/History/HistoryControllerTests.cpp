/*
 * Checks how typed tool inputs become history: which are kept, how they are saved and how they
 * come back. A text written to the model through ToolInputRegistry starts a wait; once settled, it
 * becomes an entry and the tool's session input, unless settings, length or content forbid it.
 * Entries list past inputs, while the session map holds one input per tool and is restored when
 * the controller attaches. Changes leave a save pending; saveNow queues the write and
 * waitForWrites sees it through. Files and settings that loading depends on must be in place
 * before attached().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "HistoryTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;
using testing::entryOf;
using testing::fileWith;
using testing::HistoryFixture;

// Looks the tool up instead of naming one, so the test follows the catalogue. The result is empty
// when every pack tool takes an input, and the caller has to check for that.
std::optional<Tool> packToolWithoutInput() {
    for (const Tool tool : ToolPacks::tools())
        if (!packSpec(tool)->hasInput) return tool;
    return std::nullopt;
}

TEST(HistoryController, ATextLeftAloneIsRecordedOnceAndTypingAgainRestartsTheWait) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    EXPECT_FALSE(history.isSettling(Tool::json));

    ToolInputRegistry::write(*f.model, Tool::json, QStringLiteral("{\"a\":1}"));
    EXPECT_TRUE(history.isSettling(Tool::json));
    EXPECT_TRUE(history.state().entries.empty()) << "nothing is recorded while the text may still change";

    history.settleNow(Tool::json);
    EXPECT_FALSE(history.isSettling(Tool::json));
    EXPECT_EQ(f.recentInputs(Tool::json), std::vector<std::string>{"{\"a\":1}"});
    EXPECT_EQ(history.state().sessionInput(Tool::json), "{\"a\":1}");

    // A state change that leaves the text as it was starts the wait, but
    // the settled text is the one already recorded: its date stays.
    const HistoryState before = history.state();
    // Moves the clock so that recording the text again would give a later date and make the two
    // states differ.
    f.clock += 1h;
    ToolInputRegistry::write(*f.model, Tool::json, QStringLiteral("{\"a\":1}"));
    history.settleNow(Tool::json);
    EXPECT_EQ(history.state(), before);

    f.clock += 1h;
    f.settle(Tool::json, QStringLiteral("[2]"));
    EXPECT_EQ(f.recentInputs(Tool::json), (std::vector<std::string>{"[2]", "{\"a\":1}"}));
}

TEST(HistoryController, RestoredAndStartingInputsAreNotRecorded) {
    HistoryFixture f;
    // fileWith takes the entries first and then the session map, here one input for each of three
    // tools.
    f.writeFile(fileWith({}, {{"json", "[1]"}, {"timestamp", "1700000000"}, {"base64", "saved"}}));
    // Both texts are in the model before attaching, as attaching is what restores the session and
    // has to decide between them and the file.
    ToolInputRegistry::write(*f.model, Tool::base64, QStringLiteral("kept"));
    ToolInputRegistry::write(*f.model, Tool::timestamp, QStringLiteral("42"));

    HistoryController& history = f.attached();
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::json), QStringLiteral("[1]")) << "an empty tool gets its session input";
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::timestamp), QStringLiteral("1700000000"))
        << "a tool with a default input gets it whatever it holds";
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::base64), QStringLiteral("kept")) << "any other tool keeps a text it holds";
    // Restoring writes into the same model that typing does; if those writes started a wait,
    // opening the application would record old inputs as new ones.
    for (const Tool tool : HistoryController::trackedTools()) EXPECT_FALSE(history.isSettling(tool)) << rawValue(tool);
    EXPECT_TRUE(history.state().entries.empty());
}

TEST(HistoryController, TheSessionIsNotRestoredWhenRestoreSessionIsOff) {
    HistoryFixture f;
    f.set("restoreSession", false);
    f.writeFile(fileWith({}, {{"json", "[1]"}}));
    f.attached();
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::json), QString());
}

TEST(HistoryController, TextsTooLongAreRefusedAndEndTheSessionInput) {
    struct Case {
        const char* name;
        QString text;
        bool recorded;
    };
    // The rows fit a limit counted in UTF-8 bytes, with 200,000 still allowed: 100,001 characters
    // of two bytes are 200,002 bytes and refused, though they are about half as many characters as
    // the accepted row of plain letters.
    const std::vector<Case> cases = {
        {"199,999 units", QString(199'999, QLatin1Char('a')), true},
        {"200,000 units", QString(200'000, QLatin1Char('a')), true},
        {"200,001 units", QString(200'001, QLatin1Char('a')), false},
        {"200,000 bytes of two-byte characters", QString(100'000, QChar(0x00E9)), true},
        {"200,002 bytes of two-byte characters", QString(100'001, QChar(0x00E9)), false},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        f.attached();
        // Recorded first so that a refused text has a session input to end; it leaves one entry,
        // while an accepted text makes two.
        f.settle(Tool::lines, QStringLiteral("short"));
        ASSERT_TRUE(f.history->state().sessionInput(Tool::lines));
        f.settle(Tool::lines, c.text);
        EXPECT_EQ(f.history->state().entriesFor(Tool::lines).size(), c.recorded ? 2U : 1U) << c.name;
        EXPECT_EQ(f.history->state().sessionInput(Tool::lines).has_value(), c.recorded) << c.name;
        // Back to the short text after a refused one: it is recorded anew.
        f.settle(Tool::lines, QStringLiteral("short"));
        EXPECT_EQ(f.history->state().sessionInput(Tool::lines), "short") << c.name;
    }
}

TEST(HistoryController, EachToolKeepsItsThirtyNewestUnpinnedEntriesAndItsPins) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("first line"));
    // The front entry is the newest, here the sole one. It is pinned before the flood below, which
    // would otherwise push it out.
    history.setPinned(history.state().entries.front().id, true);
    // Values 0 to 30 are 31 texts against a cap of 30, so "value 0 end" drops out; the pin is not
    // counted and makes 31 entries in the tool.
    for (int i = 0; i < 31; ++i) f.settle(Tool::lines, QStringLiteral("value %1 end").arg(i));
    f.settle(Tool::textCase, QStringLiteral("other tool"));

    const std::vector<std::string> recent = f.recentInputs(Tool::lines);
    ASSERT_EQ(recent.size(), 30U);
    EXPECT_EQ(recent.front(), "value 30 end");
    EXPECT_EQ(recent.back(), "value 1 end");
    ASSERT_EQ(history.state().pinnedEntries(Tool::lines).size(), 1U);
    EXPECT_EQ(history.state().pinnedEntries(Tool::lines).front().input, "first line");
    EXPECT_EQ(f.recentInputs(Tool::textCase), std::vector<std::string>{"other tool"});

    // Clearing a tool keeps its pins and ends its session input only.
    history.clear(Tool::lines, true);
    EXPECT_TRUE(f.recentInputs(Tool::lines).empty());
    EXPECT_EQ(history.state().pinnedEntries(Tool::lines).size(), 1U);
    EXPECT_FALSE(history.state().sessionInput(Tool::lines));
    EXPECT_EQ(history.state().sessionInput(Tool::textCase), "other tool");
}

TEST(HistoryController, RenamingTrimsCutsToEightyAndRemovesAnEmptyLabel) {
    struct Case {
        const char* name;
        QString label;
        std::optional<QString> stored;
    };
    // The last row tells characters from bytes: 100 é are 200 bytes, and a cut at 80 bytes would
    // leave 40 of them instead of 80.
    const std::vector<Case> cases = {
        {"plain", QStringLiteral("Staging payload"), QStringLiteral("Staging payload")},
        {"trimmed", QStringLiteral("  spaced  "), QStringLiteral("spaced")},
        {"only spaces", QStringLiteral("   "), std::nullopt},
        {"empty", QString(), std::nullopt},
        {"too long, in characters not bytes", QString(100, QChar(0x00E9)), QString(80, QChar(0x00E9))},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        HistoryController& history = f.attached();
        f.settle(Tool::lines, QStringLiteral("text"));
        const UUID id = history.state().entries.front().id;
        // A first label gives the blank rows something to remove; without it, an ignored rename
        // would also leave the label empty.
        history.rename(id, QStringLiteral("before"));
        history.rename(id, c.label);
        const std::optional<std::string> label = history.state().entry(id)->label;
        EXPECT_EQ(label ? std::optional<QString>(QString::fromStdString(*label)) : std::nullopt, c.stored) << c.name;
        EXPECT_TRUE(history.isSavePending()) << c.name;
    }
}

TEST(HistoryController, EditsOfAnEntryThatIsGoneChangeNothing) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("text"));
    // Clears the save left pending by the settled text, so that a pending save at the end could
    // come just from the edits.
    history.saveNow();
    const HistoryState before = history.state();
    QSignalSpy changes(&history, &HistoryController::changed);
    const UUID gone = UUID::random();
    history.remove(gone);
    history.setPinned(gone, true);
    history.rename(gone, QStringLiteral("name"));
    EXPECT_EQ(history.state(), before);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(history.isSavePending());
}

TEST(HistoryController, ACorruptFileGivesAnEmptyHistoryAndIsKeptAside) {
    // The binary row gives its length because a string built from the literal alone would end at
    // the leading zero byte and be empty.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"not JSON", "{\"entries\": [ tru"},
        {"an array", "[1, 2, 3]"},
        {"binary", std::string("\x00\xff\xfe", 3)},
    };
    for (const auto& [name, text] : files) {
        HistoryFixture f;
        f.writeFile(text);
        HistoryController& history = f.attached();
        EXPECT_TRUE(history.state().entries.empty()) << name;
        EXPECT_TRUE(std::filesystem::exists(f.file().string() + ".unreadable")) << name;
        // The damaged file must not block later saves: a new entry has to reach the normal path as
        // readable history.
        f.settle(Tool::lines, QStringLiteral("after"));
        history.saveNow();
        // saveNow hands the write to a queue, so the file must not be read before the queue is
        // done.
        history.waitForWrites();
        EXPECT_EQ(f.onDisk().entriesFor(Tool::lines).size(), 1U) << name;
    }
}

TEST(HistoryController, EntriesOfUnknownToolsAreNeitherListedNorRestoredButStayInTheFile) {
    HistoryFixture f;
    // Pinned like the known entry, so it is the unknown tool that keeps it out of the pinned rows.
    const HistoryEntry future = entryOf("futureTool", "from a newer version", f.clock - 1h, true, "Future");
    const HistoryEntry known = entryOf("lines", "known", f.clock - 2h, true);
    f.writeFile(fileWith({future, known}, {{"futureTool", "session"}}));
    HistoryController& history = f.attached();

    // Starts with no tool selected, so the empty selection below shows that the refused action did
    // not switch.
    navigatorOf(*f.model).navigateHome();
    const std::vector<HistoryCommandItem> items = history.pinnedCommandBarItems();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items.front().id, QStringLiteral("h.") + QString::fromStdString(known.id.uuidString()));
    EXPECT_FALSE(history.commandBarItem(future));
    EXPECT_FALSE(history.performCommandBarAction(QStringLiteral("history:") + QString::fromStdString(future.id.uuidString())));
    EXPECT_EQ(sessionOf(*f.model).selection(), std::nullopt);

    // A new entry makes the controller rewrite the file, the point at which an entry it cannot use
    // would be lost.
    f.settle(Tool::lines, QStringLiteral("new"));
    history.saveNow();
    history.waitForWrites();
    const HistoryState disk = f.onDisk();
    EXPECT_TRUE(disk.entry(future.id)) << "an entry this version cannot use is written back";
    // Session keys are strings rather than Tool values, which lets an unknown name survive loading
    // and saving.
    EXPECT_EQ(disk.session.at("futureTool"), "session");
}

TEST(HistoryController, LongLabelsInTheFileAreCutToEighty) {
    HistoryFixture f;
    const HistoryEntry entry = entryOf("lines", "input", f.clock - 1h, true, std::string(10'000, 'x'));
    f.writeFile(fileWith({entry}));
    HistoryController& history = f.attached();
    // The label is cut while loading, just as rename cuts a typed one, so the title built from it
    // is bounded too.
    EXPECT_EQ(history.state().entry(entry.id)->label, std::string(80, 'x'));
    ASSERT_EQ(history.pinnedCommandBarItems().size(), 1U);
    EXPECT_EQ(history.pinnedCommandBarItems().front().title,
              QStringLiteral("Load “") + QString(80, QLatin1Char('x')) + QStringLiteral("” into Line Tools"));
}

TEST(HistoryController, AConcealedTextIsNeverRecordedAndEndsTheSessionInput) {
    HistoryFixture f;
    f.concealed.insert(QStringLiteral("correct horse battery"));
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("visible"));
    f.settle(Tool::lines, QStringLiteral("correct horse battery"));
    EXPECT_EQ(f.recentInputs(Tool::lines), std::vector<std::string>{"visible"});
    EXPECT_FALSE(history.state().sessionInput(Tool::lines));

    // Even with secrets allowed: it came concealed, which no setting overrides.
    f.set("historyRecordSensitive", true);
    // Shows that recording still works before the concealed text is tried again, so its absence
    // below is a refusal.
    f.settle(Tool::lines, QStringLiteral("other"));
    f.settle(Tool::lines, QStringLiteral("correct horse battery"));
    EXPECT_EQ(f.recentInputs(Tool::lines), (std::vector<std::string>{"other", "visible"}));
}

TEST(HistoryController, TheSettingsDecideWhatIsKept) {
    struct Case {
        const char* name;
        bool enabled;
        bool restore;
        bool entries;
        bool session;
    };
    // The two settings act apart: historyEnabled decides on entries and restoreSession on the
    // session input, so one can be off while the other still records.
    const std::vector<Case> cases = {
        {"both on", true, true, true, true},
        {"history off", false, true, false, true},
        {"session off", true, false, true, false},
        {"both off", false, false, false, false},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        // An older session input in the file, so that "session off" has something to drop: that
        // row expects no value at all, neither "older" nor "typed".
        f.writeFile(fileWith({}, {{"textCase", "older"}}));
        f.set("historyEnabled", c.enabled);
        f.set("restoreSession", c.restore);
        HistoryController& history = f.attached();
        f.settle(Tool::textCase, QStringLiteral("typed"));
        EXPECT_EQ(!history.state().entries.empty(), c.entries) << c.name;
        EXPECT_EQ(history.state().sessionInput(Tool::textCase),
                  c.session ? std::optional<std::string>("typed") : std::nullopt)
            << c.name << ": with the session off, the older session input goes when the text settles";
    }
}

TEST(HistoryController, SensitiveInputsAreKeptOnlyWhenAllowed) {
    struct Case {
        const char* name;
        Tool tool;
        QString text;
        bool allowed;
        bool kept;
    };
    // Forty characters, 4 of prefix and 36 of filling. In Tool::lines it is the text that gets it
    // refused, as "hello" is kept under the same setting.
    const QString token = QStringLiteral("ghp_") + QString(36, QLatin1Char('a'));
    const std::vector<Case> cases = {
        {"a secrets tool", Tool::jwt, QStringLiteral("eyJhbGciOiJIUzI1NiJ9.e30.sig"), false, false},
        {"a secrets tool, allowed", Tool::jwt, QStringLiteral("eyJhbGciOiJIUzI1NiJ9.e30.sig"), true, true},
        {"a credential in a plain tool", Tool::lines, token, false, false},
        {"plain text", Tool::lines, QStringLiteral("hello"), false, true},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        f.set("historyRecordSensitive", c.allowed);
        HistoryController& history = f.attached();
        f.settle(c.tool, c.text);
        EXPECT_EQ(!history.state().entriesFor(c.tool).empty(), c.kept) << c.name;
        EXPECT_EQ(history.state().sessionInput(c.tool).has_value(), c.kept) << c.name;
    }
}

TEST(HistoryController, EmptyingAToolEndsItsSessionInput) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("text"));
    // An empty text ends the session input, so the next start does not bring the old text back,
    // and it adds no empty entry; the earlier entry stays.
    f.settle(Tool::lines, QString());
    EXPECT_FALSE(history.state().sessionInput(Tool::lines));
    EXPECT_EQ(f.recentInputs(Tool::lines), std::vector<std::string>{"text"});
}

TEST(HistoryController, SavesWaitASecondAndQuittingWritesWhatSettled) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("settled"));
    EXPECT_TRUE(history.isSavePending());
    EXPECT_FALSE(std::filesystem::exists(f.file())) << "the write waits for the save delay";

    // Typed but not settled when the application quits: not captured.
    ToolInputRegistry::write(*f.model, Tool::lines, QStringLiteral("still typing"));
    history.applicationWillTerminate();
    EXPECT_FALSE(history.isSavePending());
    // Read without waitForWrites: by the time applicationWillTerminate returns, the write must be
    // complete, since the process is about to end.
    const HistoryState disk = f.onDisk();
    ASSERT_EQ(disk.entriesFor(Tool::lines).size(), 1U);
    EXPECT_EQ(disk.entriesFor(Tool::lines).front().input, "settled");
    EXPECT_EQ(disk.session.at("lines"), "settled");
}

TEST(HistoryController, ADelayedSaveWritesTheLatestState) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("one"));
    f.settle(Tool::lines, QStringLiteral("two"));
    // Two texts settle under one pending save, and the write has to hold the state of the moment
    // it is made rather than of the first change.
    history.saveNow();
    history.waitForWrites();
    EXPECT_EQ(f.onDisk().entries, history.state().entries);
}

TEST(HistoryController, AnEditWhileAWriteIsQueuedDoesNotReachThatWrite) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("saved"));
    // A copy of the state the write should hold. If the queued write read the live state instead,
    // the file could end up with both texts.
    const HistoryState saved = history.state();
    history.saveNow();
    f.settle(Tool::lines, QStringLiteral("after the save"));
    history.waitForWrites();
    EXPECT_EQ(f.onDisk().entries, saved.entries);
    EXPECT_EQ(history.state().entries.size(), 2U);
}

TEST(HistoryController, ClearingEverythingWritesAtOnce) {
    struct Case {
        bool keepPinned;
        std::size_t left;
    };
    // One pinned and one recent entry: keeping pins leaves 1, not keeping them leaves 0. The
    // session map is emptied either way.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        HistoryFixture f;
        HistoryController& history = f.attached();
        f.settle(Tool::lines, QStringLiteral("pinned"));
        history.setPinned(history.state().entries.front().id, true);
        f.settle(Tool::lines, QStringLiteral("recent"));
        history.clearAll(c.keepPinned);
        EXPECT_FALSE(history.isSavePending());
        // Read with no wait, so clearAll must have finished its write on return; cleared inputs do
        // not linger on disk for the save delay.
        const HistoryState disk = f.onDisk();
        EXPECT_EQ(disk.entries.size(), c.left);
        EXPECT_TRUE(disk.session.empty());
    }
}

TEST(HistoryController, ClearingTheSessionKeepsTheEntries) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    history.clearSession();
    EXPECT_FALSE(history.isSavePending()) << "an empty session map is not written again";
    f.settle(Tool::lines, QStringLiteral("text"));
    // Brings the pending flag down first, so that the last check sees the save asked for by
    // clearSession.
    history.saveNow();
    history.clearSession();
    EXPECT_TRUE(history.state().session.empty());
    EXPECT_EQ(history.state().entries.size(), 1U);
    EXPECT_TRUE(history.isSavePending());
}

TEST(HistoryController, RestoringFromTheBarSwitchesAndFromThePopoverFillsTheKeyWindowsModel) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("remembered"));
    const HistoryEntry entry = history.state().entries.front();
    // Replaced before it settles, so "now" must not show up among the recent inputs at the end.
    ToolInputRegistry::write(*f.model, Tool::lines, QStringLiteral("now"));

    ASSERT_TRUE(history.performCommandBarAction(QStringLiteral("history:") + QString::fromStdString(entry.id.uuidString())));
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::lines), QStringLiteral("remembered"));
    EXPECT_EQ(sessionOf(*f.model).selection(), Tool::lines);

    auto own = f.env.makeOwnedModel();
    // From here the key window works on a model of its own, apart from the one the controller is
    // attached to.
    sessionOf(*f.model).setKeyWindowStates(own.get());
    navigatorOf(*f.model).navigateHome();
    history.restoreInKeyWindow(entry);
    EXPECT_EQ(ToolInputRegistry::read(*own, Tool::lines), QStringLiteral("remembered"));
    EXPECT_EQ(sessionOf(*f.model).selection(), std::nullopt) << "the popover does not switch tools";

    // Typing in the window's own model is not watched.
    ToolInputRegistry::write(*own, Tool::lines, QStringLiteral("elsewhere"));
    history.settleNow(Tool::lines);
    EXPECT_EQ(f.recentInputs(Tool::lines), std::vector<std::string>{"remembered"});
}

TEST(HistoryController, CommandBarActionsThatNameNoEntryDoNothing) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("text"));
    const QString id = QString::fromStdString(history.state().entries.front().id.uuidString());
    navigatorOf(*f.model).navigateHome();
    // An action needs the exact prefix "history:" and the id of an entry that exists. "h." with a
    // valid id is a row's id, not an action, and "History:" fails on its capital letter.
    for (const QString& action : {QStringLiteral("history:"), QStringLiteral("history:not-a-uuid"),
                                  QStringLiteral("history:") + QString::fromStdString(UUID::random().uuidString()),
                                  QStringLiteral("h.") + id, QStringLiteral("openScripts"), QStringLiteral("History:") + id}) {
        EXPECT_FALSE(history.performCommandBarAction(action)) << action.toStdString();
    }
    EXPECT_EQ(sessionOf(*f.model).selection(), std::nullopt);
}

TEST(HistoryController, PinnedRowsForTheCommandBar) {
    HistoryFixture f;
    const HistoryEntry labelled = entryOf("json", "{\"k\": 1}", f.clock - 1h, true, "Config");
    const HistoryEntry plain = entryOf("lines", std::string(1500, 'a'), f.clock - 2h, true);
    const HistoryEntry recent = entryOf("lines", "recent", f.clock - 3h, false);
    f.writeFile(fileWith({labelled, plain, recent}));
    HistoryController& history = f.attached();

    const std::vector<HistoryCommandItem> items = history.pinnedCommandBarItems();
    ASSERT_EQ(items.size(), 2U);
    const QString labelledID = QString::fromStdString(labelled.id.uuidString());
    // A row's own id starts with "h." and its action with "history:", both followed by the entry's
    // UUID; performCommandBarAction takes the second form.
    EXPECT_EQ(items[0], (HistoryCommandItem{QStringLiteral("h.") + labelledID, QStringLiteral("Load “Config” into JSON Formatter"),
                                            QStringLiteral("{\"k\": 1}"), QStringLiteral("history:") + labelledID,
                                            QStringLiteral("pin")}));
    // 1,500 bytes come out as 2 KB, rounded up to a whole number.
    EXPECT_EQ(items[1].subtitle, QStringLiteral("2 KB")) << "an unlabelled entry shows its size";
    EXPECT_TRUE(items[1].title.startsWith(QStringLiteral("Load “aaaa")));
}

TEST(HistoryController, OnlyTrackedToolsWithAnInputAreWatched) {
    for (const Tool tool : {Tool::uuid, Tool::lorem, Tool::password, Tool::scripts}) {
        EXPECT_FALSE(HistoryController::isTracked(tool)) << rawValue(tool);
        EXPECT_FALSE(HistoryController::keepsHistory(tool)) << rawValue(tool);
    }
    // The four tools above are the whole list of exceptions, so a newly added tool has to be
    // tracked or this count changed with it.
    EXPECT_EQ(HistoryController::trackedTools().size(), toolCount - 4);
    const std::optional<Tool> noInput = packToolWithoutInput();
    ASSERT_TRUE(noInput);
    EXPECT_FALSE(HistoryController::keepsHistory(*noInput));
    EXPECT_TRUE(HistoryController::keepsHistory(Tool::slugify));
    EXPECT_TRUE(HistoryController::keepsHistory(Tool::json));

    HistoryFixture f;
    HistoryController& history = f.attached();
    // A write to an untracked tool must not even start the wait.
    ToolInputRegistry::write(*f.model, Tool::uuid, QStringLiteral("decode me"));
    EXPECT_FALSE(history.isSettling(Tool::uuid));
    f.settle(Tool::slugify, QStringLiteral("Hello World"));
    EXPECT_EQ(f.recentInputs(Tool::slugify), std::vector<std::string>{"Hello World"});
}

TEST(HistoryController, ASecondAttachDoesNothing) {
    HistoryFixture f;
    HistoryController& history = f.attached();
    f.settle(Tool::lines, QStringLiteral("text"));
    auto other = f.env.makeOwnedModel();
    // The text is not in the file yet, as its save is still pending; reading the file again would
    // lose it.
    history.attach(*other);
    EXPECT_EQ(history.model(), f.model.get());
    EXPECT_EQ(history.state().entries.size(), 1U) << "the file is not read again over the history";
}

}  // namespace
}  // namespace tinkerdesk
