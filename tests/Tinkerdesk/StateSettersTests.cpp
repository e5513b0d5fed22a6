// The tool states' setters announce real changes and nothing else: a screen
// writes its fields back on every refresh, and an announcement of an equal
// value would recompute the tool and redraw every view bound to it.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModelEnvironment.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/CSVPack/CSVToSQLToolState.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/JSONPack/JSONPackFlattenState.h"
#include "Tinkerdesk/Lorem/LoremState.h"
#include "Tinkerdesk/MiscPack/MiscRandomState.h"
#include "Tinkerdesk/TextPack/FindReplaceRulesState.h"

namespace tinkerdesk {
namespace {

// The settings store of the states that keep settings.
using Store = testing::ModelEnvironment;

// One setter of one state: writing back the value it holds, and setting a
// value it does not hold.
struct SetterCase {
    // Names the case in a failure through SCOPED_TRACE, since every case runs through the same
    // test body.
    const char* name;
    // Builds the state on the given store. A state that keeps settings is handed the store's
    // defaults, so the store has to outlive what this returns.
    std::function<std::unique_ptr<QObject>(Store&)> make;
    // Reads the value when it is called, not when the case is built, so the same function fits
    // both the fresh state and the state after setOther.
    std::function<void(QObject&)> setHeld;
    // Must give a value the fresh state does not hold, or the count of one announcement fails.
    // Options are flipped from the current value for that reason; texts are literals that differ
    // from the starting text.
    std::function<void(QObject&)> setOther;
};

// Hides the state's type so that cases of different states fit in one vector. State is named at
// each call because a lambda cannot be deduced as a std::function parameter.
template <class State>
SetterCase setter(const char* name, std::function<std::unique_ptr<State>(Store&)> make,
                  std::function<void(State&)> setHeld, std::function<void(State&)> setOther) {
    // The functions are captured by value because the case outlives this call. The casts down to
    // State hold only while a case's setters get the object its own make built, which is how the
    // test pairs them.
    return {name, [make](Store& store) -> std::unique_ptr<QObject> { return make(store); },
            [setHeld](QObject& state) { setHeld(static_cast<State&>(state)); },
            [setOther](QObject& state) { setOther(static_cast<State&>(state)); }};
}

// Maker for the states that are built without settings; the store is taken only to match the
// signature of make.
template <class State>
std::unique_ptr<State> plain(Store&) {
    return std::make_unique<State>();
}

// Builds the table anew on each call. A new case needs a getter and setter pair for setHeld and a
// value that surely differs for setOther.
std::vector<SetterCase> setterCases() {
    // The states that keep settings are built on the defaults of the store passed in, so what one
    // case stores cannot reach the next.
    const auto json = [](Store& store) { return std::make_unique<JSONState>(*store.defaults); };
    const auto rules = [](Store& store) { return std::make_unique<FindReplaceRulesState>(*store.defaults); };
    // Starts from a blank rule and fills in both texts; the last lambda that uses it captures a
    // copy, as this local is gone when the case runs.
    FindReplaceRule rule = FindReplaceRulesState::blankRule();
    rule.find = "colour";
    rule.replace = "color";
    return {
        // A codec tool, through the codec states' shared base.
        setter<Base64State>("codec input", plain<Base64State>, [](Base64State& s) { s.setInput(s.input()); },
                            [](Base64State& s) { s.setInput(QStringLiteral("aGk=")); }),
        setter<Base64State>("codec mode", plain<Base64State>, [](Base64State& s) { s.setMode(s.mode()); },
                            [](Base64State& s) {
                                // Flips relative to the mode held, so the case does not depend on
                                // which mode a new state starts in.
                                s.setMode(s.mode() == CodecMode::encode ? CodecMode::decode : CodecMode::encode);
                            }),
        // A tool of its own.
        setter<DiffState>("diff text", plain<DiffState>, [](DiffState& s) { s.setLeft(s.left()); },
                          [](DiffState& s) { s.setLeft(QStringLiteral("a\nb")); }),
        setter<DiffState>("diff option", plain<DiffState>,
                          [](DiffState& s) { s.setIgnoreCase(s.ignoreCase()); },
                          [](DiffState& s) { s.setIgnoreCase(!s.ignoreCase()); }),
        // The formatter, whose options are stored settings too.
        setter<JSONState>("formatter input", json, [](JSONState& s) { s.setInput(s.input()); },
                          [](JSONState& s) { s.setInput(QStringLiteral("{\"a\":1}")); }),
        setter<JSONState>("formatter stored option", json, [](JSONState& s) { s.setParsing(s.parsing()); },
                          [](JSONState& s) {
                              // The same flip for a stored setting: strict becomes lenient, and
                              // whatever else is held becomes strict.
                              s.setParsing(s.parsing() == JSONParsingMode::strict ? JSONParsingMode::lenient
                                                                                 : JSONParsingMode::strict);
                          }),
        setter<JSONState>("formatter filter", json, [](JSONState& s) { s.setFilterText(s.filterText()); },
                          [](JSONState& s) { s.setFilterText(QStringLiteral(".a")); }),
        // Pack tools.
        setter<JSONPackFlattenState>("pack separator", plain<JSONPackFlattenState>,
                                     [](JSONPackFlattenState& s) { s.setSeparator(s.separator()); },
                                     [](JSONPackFlattenState& s) { s.setSeparator(QStringLiteral("/")); }),
        setter<CSVToSQLToolState>("pack option", plain<CSVToSQLToolState>,
                                  [](CSVToSQLToolState& s) { s.setTableName(s.options().tableName); },
                                  [](CSVToSQLToolState& s) { s.setTableName("people"); }),
        setter<MiscRandomState>("pack field", plain<MiscRandomState>, [](MiscRandomState& s) { s.setDice(s.dice()); },
                                [](MiscRandomState& s) { s.setDice(QStringLiteral("3d8")); }),
        // A list kept in the settings.
        setter<FindReplaceRulesState>("rule list", rules,
                                      [](FindReplaceRulesState& s) { s.setRules(s.rules()); },
                                      [rule](FindReplaceRulesState& s) { s.setRules({rule}); }),
        // A generator: only a real change makes new text.
        setter<LoremState>("generator option", plain<LoremState>,
                           [](LoremState& s) { s.setStartWithLorem(s.startWithLorem()); },
                           [](LoremState& s) { s.setStartWithLorem(!s.startWithLorem()); }),
    };
}

// Runs each case on a fresh store and state. The spy's count is a running total, so the expected
// sequence is 0, 1, 1 and not a count for each step.
TEST(StateSetters, AnEqualValueAnnouncesNothingAndADifferentOneAnnouncesOnce) {
    for (const SetterCase& test : setterCases()) {
        SCOPED_TRACE(test.name);
        // Declared before the state so that it is destroyed after it; the state may refer to the
        // store's defaults.
        Store store;
        ASSERT_TRUE(store.dir.isValid());
        std::unique_ptr<QObject> state = test.make(store);
        // Only a QObject is known here, so the signal is looked up by its signature at run time. A
        // state without changed() makes the spy invalid, and the next check stops the test rather
        // than let the zero count pass by accident.
        QSignalSpy changed(state.get(), SIGNAL(changed()));
        ASSERT_TRUE(changed.isValid());

        // Comes first, while the state still holds its starting value, so that a setter which
        // announces every call is caught at once.
        test.setHeld(*state);
        EXPECT_EQ(changed.count(), 0) << "the value held, written back";
        test.setOther(*state);
        EXPECT_EQ(changed.count(), 1) << "a different value";
        // Now writes back what setOther stored. An option that began as false has gone to true and
        // gets true again, so a setter that compared with the starting value would announce a
        // second time.
        test.setHeld(*state);
        EXPECT_EQ(changed.count(), 1) << "the new value, written back";
    }
}

}  // namespace
}  // namespace tinkerdesk
