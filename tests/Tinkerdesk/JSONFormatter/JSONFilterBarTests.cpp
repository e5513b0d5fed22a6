// The filter bar: the field, language tabs and raw switch edit the state;
// the star saves and removes the current filter (trimmed, keyed by language
// and text); the menu recalls, lists and clears the saved filters, and every
// bar over the same store shows a change at once.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONFormatter/JSONFilterBar.h"
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

// Member order is a rule here: members are built top to bottom and destroyed in reverse. The
// settings file needs the folder, the state and the store need the settings, and the bar needs
// both of those, so moving a member up would hand a later object something not yet built.
struct BarFixture {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    JSONState state{*defaults};
    JSONSavedFilterStore store{*defaults};
    JSONFilterBar bar{state, store};

    std::vector<SavedJSONFilter> filters() const { return store.filters(); }
};

// These build a filter in the form the store reports it, language plus already trimmed text, so
// that a test can compare whole lists with ==.
SavedJSONFilter jq(std::string expression) { return {JSONFilterKind::jq, std::move(expression)}; }
SavedJSONFilter path(std::string expression) { return {JSONFilterKind::jsonPath, std::move(expression)}; }

TEST(JSONFilterBar, TheControlsEditTheStateAndFollowIt) {
    BarFixture f;
    f.state.setFilterKind(JSONFilterKind::jq);
    f.bar.show();
    // The keys go through the widget, so this covers the path from field to state; setFilterText
    // further down covers the opposite direction.
    QTest::keyClicks(f.bar.field(), QStringLiteral(".a"));
    EXPECT_EQ(f.state.filterText(), QStringLiteral(".a"));

    f.bar.rawSwitch()->click();
    EXPECT_TRUE(f.state.rawOutput());
    // The switch writes through to the settings as well as to the state, so the choice is there
    // for the next state built over the same store.
    EXPECT_EQ(f.defaults->value(QString::fromLatin1(JSONState::rawOutputKey)).toBool(), true);

    // Changes from elsewhere show in the bar; the expression is kept when the
    // language changes.
    f.state.setFilterKind(JSONFilterKind::jsonPath);
    f.state.setRawOutput(false);
    // Index 0 is the JSONPath tab and index 1 is jq. The tests rely on this order when they read
    // selectedIndex().
    EXPECT_EQ(f.bar.languageTabs()->selectedIndex(), 0);
    EXPECT_FALSE(f.bar.rawSwitch()->isChecked());
    EXPECT_EQ(f.bar.field()->text(), QStringLiteral(".a"));
    f.state.setFilterText(QStringLiteral("$.b"));
    EXPECT_EQ(f.bar.field()->text(), QStringLiteral("$.b"));
}

TEST(JSONFilterBar, TextsFollowTheLanguage) {
    struct Case {
        JSONFilterKind kind;
        const char* prompt;
        const char* help;
        const char* label;
    };
    const Case cases[] = {
        {JSONFilterKind::jsonPath, "$.items[*].name", "JSONPath query, applied live to the output \u00B7 Esc clears",
         "JSONPath filter"},
        {JSONFilterKind::jq, ".items[] | .name", "jq filter, applied live to the output \u00B7 Esc clears",
         "jq filter"},
    };
    BarFixture f;
    // One bar goes through both cases, so the second pass shows that the texts change on a living
    // bar and are not merely chosen when it is built.
    for (const Case& c : cases) {
        f.state.setFilterKind(c.kind);
        EXPECT_EQ(f.bar.field()->placeholderText(), QString::fromUtf8(c.prompt));
        // The help text holds a middle dot, which takes two bytes in UTF-8. Reading it with
        // fromLatin1 would give two characters and the comparison would fail.
        EXPECT_EQ(f.bar.field()->toolTip(), QString::fromUtf8(c.help));
        EXPECT_EQ(f.bar.field()->accessibleName(), QString::fromUtf8(c.label));
    }
    EXPECT_EQ(f.bar.languageTabs()->title(0), QStringLiteral("JSONPath"));
    EXPECT_EQ(f.bar.languageTabs()->title(1), QStringLiteral("jq"));
    EXPECT_EQ(f.bar.rawSwitch()->toolTip(), QStringLiteral("Raw output: strings without quotes (jq -r)"));
}

TEST(JSONFilterBar, TheStarSavesTrimmedAndRemovesWhatIsSaved) {
    BarFixture f;
    f.state.setFilterKind(JSONFilterKind::jq);
    // Blanks on both sides and a line end: the saved entry below has to be ".name", while the
    // state keeps the text as typed.
    f.state.setFilterText(QStringLiteral("  .name \n"));
    EXPECT_FALSE(f.bar.starButton()->isFilled());
    EXPECT_EQ(f.bar.starButton()->toolTip(), QStringLiteral("Save Filter"));
    EXPECT_EQ(f.bar.starButton()->accessibleName(), QStringLiteral("Save filter"));
    // An unmapped symbol would draw nothing at all.
    EXPECT_TRUE(vantrell::VantrellSymbols::has(f.bar.starButton()->symbol()));

    f.bar.starButton()->click();
    EXPECT_EQ(f.filters(), (std::vector{jq(".name")}));
    // The field still holds the untrimmed text at this point, so a filled star means that the
    // lookup trims in the same way as saving does.
    EXPECT_TRUE(f.bar.starButton()->isFilled());
    EXPECT_EQ(f.bar.starButton()->symbol(), QStringLiteral("star.fill"));
    EXPECT_TRUE(vantrell::VantrellSymbols::has(f.bar.starButton()->symbol()));
    EXPECT_EQ(f.bar.starButton()->toolTip(), QStringLiteral("Remove from Saved Filters"));
    EXPECT_EQ(f.bar.starButton()->accessibleName(), QStringLiteral("Remove from saved filters"));
    f.state.setFilterText(QStringLiteral(".name"));
    EXPECT_TRUE(f.bar.starButton()->isFilled());

    // The same text in the other language is another filter.
    f.state.setFilterKind(JSONFilterKind::jsonPath);
    EXPECT_FALSE(f.bar.starButton()->isFilled());
    f.bar.starButton()->click();
    // The newest filter comes first. The extra parentheses around the vector are needed because
    // the preprocessor splits macro arguments at a comma inside braces.
    EXPECT_EQ(f.filters(), (std::vector{path(".name"), jq(".name")}));

    f.state.setFilterKind(JSONFilterKind::jq);
    // Removal goes by language and text together: the jq entry leaves and the JSONPath entry with
    // the same text stays.
    f.bar.starButton()->click();
    EXPECT_EQ(f.filters(), (std::vector{path(".name")}));
    EXPECT_FALSE(f.bar.starButton()->isFilled());
}

TEST(JSONFilterBar, ABlankExpressionCannotBeSaved) {
    BarFixture f;
    for (const char* text : {"", "   ", "\n\t \n"}) {
        f.state.setFilterText(QString::fromUtf8(text));
        EXPECT_FALSE(f.bar.starButton()->isEnabled()) << text;
        EXPECT_FALSE(f.bar.starButton()->isFilled()) << text;
        // Called directly because a click on a disabled button does nothing. This way the blank
        // check inside toggleSaved() is tested too, and not just the button's state.
        f.bar.toggleSaved();
        EXPECT_TRUE(f.filters().empty());
    }
}

TEST(JSONFilterBar, AThirtyFirstFilterPushesOutTheOldest) {
    BarFixture f;
    std::vector<SavedJSONFilter> full;
    // The list runs from the newest, .f0, to the oldest, .f29. Saving .new puts it in front and
    // makes 31, so .f29 drops off the end and .f28 becomes the last of 30.
    for (int i = 0; i < 30; ++i) full.push_back(jq(".f" + std::to_string(i)));
    f.store.setFilters(full);
    f.state.setFilterKind(JSONFilterKind::jq);
    f.state.setFilterText(QStringLiteral(".new"));
    f.bar.starButton()->click();
    // An assertion that ends the test, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(f.filters().size(), 30u);
    EXPECT_EQ(f.filters().front(), jq(".new"));
    EXPECT_EQ(f.filters().back(), jq(".f28"));
}

TEST(JSONFilterBar, TheMenuListsRecallsAndClears) {
    BarFixture f;
    // With nothing saved the menu still has one entry that says so, and the clear entry is absent.
    EXPECT_EQ(f.bar.menuTitles(), QStringList{QStringLiteral("No Saved Filters")});
    EXPECT_EQ(f.bar.menuButton()->toolTip(), QStringLiteral("Saved Filters"));
    EXPECT_EQ(f.bar.menuButton()->accessibleName(), QStringLiteral("Saved filters"));

    f.store.setFilters({path("$.items[*]"), jq(".a | .b")});
    // An entry is the language name, two spaces and the expression, in store order; the clear
    // entry follows the filters. The actions triggered below are picked by these positions.
    EXPECT_EQ(f.bar.menuTitles(), (QStringList{QStringLiteral("JSONPath  $.items[*]"), QStringLiteral("jq  .a | .b"),
                                               QStringLiteral("Clear Saved Filters")}));

    // Recalling a JSONPath filter while the tabs show jq.
    f.state.setFilterKind(JSONFilterKind::jq);
    f.bar.show();
    f.bar.activateWindow();
    // Keyboard focus needs a window that is really on screen, and the focus check further down
    // depends on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.bar));
    f.bar.menu()->actions().at(0)->trigger();
    EXPECT_EQ(f.state.filterKind(), JSONFilterKind::jsonPath);
    // Recalling a filter changes the stored language too, just as choosing a tab would.
    EXPECT_EQ(f.defaults->value(QString::fromLatin1(JSONState::filterKindKey)).toString(), QStringLiteral("JSONPath"));
    EXPECT_EQ(f.state.filterText(), QStringLiteral("$.items[*]"));
    EXPECT_EQ(f.bar.languageTabs()->selectedIndex(), 0);
    // Focus can arrive some turns of the event loop later, so this polls instead of checking once.
    QTRY_VERIFY(f.bar.fieldFocused());
    // The list keeps its order.
    EXPECT_EQ(f.filters().front(), path("$.items[*]"));

    f.bar.menu()->actions().last()->trigger();
    EXPECT_TRUE(f.filters().empty());
    // Clearing writes an empty list and does not remove the key.
    EXPECT_EQ(f.defaults->value(QString::fromLatin1(SavedJSONFilters::settingsKey)).toByteArray(), QByteArray("[]"));
    EXPECT_EQ(f.bar.menuTitles(), QStringList{QStringLiteral("No Saved Filters")});
}

TEST(JSONFilterBar, MenuEntriesShowAmpersandsAsSaved) {
    BarFixture f;
    f.store.setFilters({path("$..[?(@.a && @.b)]"), jq(".a & .b")});
    // menuTitles() gives the text as a user reads it, with single ampersands, whereas text() on
    // the action gives the escaped form. An expression with two ampersands therefore has four in
    // the action.
    EXPECT_EQ(f.bar.menuTitles(), (QStringList{QStringLiteral("JSONPath  $..[?(@.a && @.b)]"),
                                               QStringLiteral("jq  .a & .b"), QStringLiteral("Clear Saved Filters")}));
    // The menu itself reads "&&" as one shown "&", never as a mnemonic.
    EXPECT_EQ(f.bar.menu()->actions().at(0)->text(), QStringLiteral("JSONPath  $..[?(@.a &&&& @.b)]"));
    EXPECT_EQ(f.bar.menu()->actions().at(1)->text(), QStringLiteral("jq  .a && .b"));
    f.bar.menu()->actions().at(0)->trigger();
    // The recalled text has two ampersands again, so the escaping of the label must not reach the
    // state.
    EXPECT_EQ(f.state.filterText(), QStringLiteral("$..[?(@.a && @.b)]"));
}

TEST(JSONFilterBar, EscapeEmptiesTheExpressionAndKeepsTheLanguage) {
    BarFixture f;
    f.state.setFilterKind(JSONFilterKind::jsonPath);
    // Raw output starts switched off, so it is turned on here; otherwise an Escape that reset it
    // would go unnoticed.
    f.state.setRawOutput(true);
    f.state.setFilterText(QStringLiteral("$.a"));
    f.bar.show();
    f.bar.field()->setFocus();
    QTest::keyClick(f.bar.field(), Qt::Key_Escape);
    EXPECT_EQ(f.state.filterText(), QString());
    EXPECT_EQ(f.state.filterKind(), JSONFilterKind::jsonPath);
    EXPECT_TRUE(f.state.rawOutput());
}

TEST(JSONFilterBar, BarsOverOneStoreShowEachOthersFilters) {
    BarFixture f;
    // The second bar has a state of its own and shares just the store, so language and text are
    // set on both states before the stars can be compared.
    JSONState other{*f.defaults};
    JSONFilterBar second{other, f.store};
    f.state.setFilterKind(JSONFilterKind::jq);
    other.setFilterKind(JSONFilterKind::jq);
    f.state.setFilterText(QStringLiteral(".shared"));
    other.setFilterText(QStringLiteral(".shared"));
    f.bar.toggleSaved();
    // No events are processed between the toggle and this check: the store has to tell its bars
    // during the call itself.
    EXPECT_TRUE(second.starButton()->isFilled());
    EXPECT_EQ(second.menuTitles().first(), QStringLiteral("jq  .shared"));
}

TEST(JSONFilterBar, TheBusyLabelShowsOnlyWhileWorking) {
    BarFixture f;
    // isVisible() is false for any child of a hidden window, so without this the first and last
    // checks would pass whatever the label did.
    f.bar.show();
    EXPECT_FALSE(f.bar.workingLabel()->isVisible());
    f.bar.setWorking(true);
    EXPECT_TRUE(f.bar.workingLabel()->isVisible());
    f.bar.setWorking(false);
    EXPECT_FALSE(f.bar.workingLabel()->isVisible());
}

TEST(JSONFilterField, TheOutlineTurnsAccentWithFocus) {
    BarFixture f;
    f.bar.show();
    f.bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.bar));
    JSONFilterField* field = f.bar.field();
    // Read before the field is given focus, as the resting width that the focused width of 1.0 is
    // compared with.
    EXPECT_DOUBLE_EQ(field->borderWidth(), 0.5);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    EXPECT_DOUBLE_EQ(field->borderWidth(), 1.0);
    // QColor keeps its channels as 16-bit integers, so 0.6 does not come back exactly and a
    // tolerance is needed.
    EXPECT_NEAR(field->borderColor().alphaF(), 0.6, 0.01);
    EXPECT_EQ(field->height(), JSONFilterField::fieldHeight);
    // The height is fixed, but the layout may stretch the field, so the width has just a lower
    // bound.
    EXPECT_GE(field->width(), JSONFilterField::minimumWidth);
}

}  // namespace
}  // namespace tinkerdesk
