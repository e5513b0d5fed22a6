/*
 * Pins down which tools the Misc pack answers for, how a tool's model is keyed and kept in
 * PackStates, and how the pack's settings are read, written and watched. The model test compares
 * addresses, so it tells the same object from an equal one. Tests that need settings go through a
 * real INI file in a Store of their own, so nothing written in one reaches another.
 */
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "TinkerdeskKit/Misc/DurationTool.h"
#include "TinkerdeskKit/Misc/NumberWords.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// A settings store of the test's own.
struct Store {
    // Declared before defaults, whose initializer calls dir.filePath: members are built in
    // declaration order and destroyed in reverse, so the settings object is gone before its
    // directory is removed.
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

// A model of no Misc screen, to stand where a model is expected.
class OtherModel final : public QObject {
    Q_OBJECT
};

class SomeMiscModel final : public QObject {
    Q_OBJECT
};

TEST(MiscPackScreens, AnswersForTheElevenMiscToolsOnly) {
    int misc = 0;
    // The count runs over the whole tool list and the loop below names eleven tools, so together
    // they fix the exact set: a twelfth tool answering true would fail here.
    for (Tool tool : allTools()) misc += isMiscPackTool(tool) ? 1 : 0;
    EXPECT_EQ(misc, 11);
    for (Tool tool : {Tool::timezone, Tool::dateCalc, Tool::duration, Tool::dataSize, Tool::romanNumerals,
                      Tool::numberWords, Tool::semver, Tool::randomPicker, Tool::asciiTable, Tool::gitignore,
                      Tool::licenseGen})
        EXPECT_TRUE(isMiscPackTool(tool)) << rawValue(tool);
}

TEST(MiscPackScreens, AToolOfAnotherPackGetsNothingAndLeavesTheRegistryAlone) {
    Store store;
    PackStates states;
    for (Tool tool : {Tool::json, Tool::jsonFlatten, Tool::reverseText, Tool::csv}) {
        EXPECT_EQ(makeMiscPackScreen(tool, states, store.defaults), nullptr) << rawValue(tool);
        // A null screen is not enough: the refused call must leave no model behind in states
        // either.
        EXPECT_EQ(states.existingState(tool), nullptr) << rawValue(tool);
    }
    EXPECT_EQ(states.customCount(), 0u);
}

TEST(MiscPackScreens, AModelLivesUnderTheToolsRawValueAndClassNameAndAStrangerIsReplaced) {
    PackStates states;
    // The key is the tool's raw value, a dot, and the class name with its namespace dropped.
    EXPECT_EQ(PackStates::customKey(Tool::timezone, "tinkerdesk::MiscTimeZoneState"),
              QStringLiteral("timezone.MiscTimeZoneState"));
    // Another class under a model's key gives way to a fresh model.
    states.custom<OtherModel>(Tool::duration);
    SomeMiscModel& made = miscPackModel<SomeMiscModel>(Tool::duration, states);
    EXPECT_EQ(&miscPackModel<SomeMiscModel>(Tool::duration, states), &made);
    EXPECT_EQ(states.customCount(), 2u);  // "duration.OtherModel" and "duration.SomeMiscModel"
}

TEST(MiscPackSettings, AForeignStoredValueReadsAsTheDefaultAndHealsOnTheNextWrite) {
    Store store;
    auto& d = store.defaults;
    struct Case {
        const char* name;
        QVariant stored;
        DurationNumberUnit read;
    };
    // The order matters: the last case leaves Fortnights in the store, and the check after the
    // loop reads it back.
    const std::vector<Case> cases = {{"absent", QVariant(), DurationNumberUnit::milliseconds},
                                     {"seconds", QStringLiteral("Seconds"), DurationNumberUnit::seconds},
                                     {"wrong case", QStringLiteral("seconds"), DurationNumberUnit::milliseconds},
                                     {"a number", 3, DurationNumberUnit::milliseconds},
                                     {"no case", QStringLiteral("Fortnights"), DurationNumberUnit::milliseconds}};
    for (const Case& c : cases) {
        // An invalid QVariant stands for a missing key, which has to be removed so that no value
        // from an earlier case is read.
        if (c.stored.isValid())
            d.setValue(MiscPackKeys::durationNumbersAs, c.stored);
        else
            d.remove(MiscPackKeys::durationNumbersAs);
        EXPECT_EQ(MiscPackSettings::readEnum(d, MiscPackKeys::durationNumbersAs, allDurationNumberUnits,
                                             DurationNumberUnit::milliseconds),
                  c.read)
            << c.name;
    }
    // The bad value stays until written over.
    EXPECT_EQ(d.value(MiscPackKeys::durationNumbersAs).toString(), QStringLiteral("Fortnights"));
    MiscPackSettings::writeEnum(d, MiscPackKeys::durationNumbersAs, DurationNumberUnit::seconds);
    EXPECT_EQ(d.value(MiscPackKeys::durationNumbersAs).toString(), QStringLiteral("Seconds"));

    MiscPackSettings::writeEnum(d, MiscPackKeys::numberWordsCurrency, NumberWordsCurrency::chf);
    EXPECT_EQ(d.value(MiscPackKeys::numberWordsCurrency).toString(), QStringLiteral("CHF"));
    // The fallback differs from the value written, so a read that missed the stored CHF would show
    // up as usd.
    EXPECT_EQ(MiscPackSettings::readEnum(d, MiscPackKeys::numberWordsCurrency, allNumberWordsCurrencies,
                                         NumberWordsCurrency::usd),
              NumberWordsCurrency::chf);

    // QVariant's own toBool would make true of this text, so getting false shows that the fallback
    // was used.
    d.setValue(MiscPackKeys::numberWordsBritishAnd, QStringLiteral("maybe"));
    EXPECT_FALSE(MiscPackSettings::readBool(d, MiscPackKeys::numberWordsBritishAnd, false));
    MiscPackSettings::writeBool(d, MiscPackKeys::numberWordsBritishAnd, true);
    EXPECT_TRUE(MiscPackSettings::readBool(d, MiscPackKeys::numberWordsBritishAnd, false));
}

TEST(MiscPackSettings, AWatcherHearsOnlyItsKeys) {
    Store store;
    QObject receiver;
    int heard = 0;
    MiscPackSettings::watch(store.defaults, {MiscPackKeys::durationNumbersAs}, &receiver, [&] { ++heard; });
    store.defaults.setValue(MiscPackKeys::numberWordsCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(heard, 0);
    store.defaults.setValue(MiscPackKeys::durationNumbersAs, QStringLiteral("Seconds"));
    // No event loop runs in this test, so the callback has to be called within setValue itself.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace tinkerdesk

#include "MiscPackScreensTests.moc"
