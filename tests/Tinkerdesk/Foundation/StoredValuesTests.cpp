/*
 * Checks how stored settings are read back: the data folder is resolved from the environment,
 * typed readers return a stored value only if it has their own form and otherwise the caller's
 * fallback, and the sidebar layout is decoded from JSON. Most tests run a table of cases, each
 * against a new model environment, so no value leaks from one case to the next. An invalid
 * QVariant in a table means that nothing is stored under the key.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "../ModelEnvironment.h"
#include "Tinkerdesk/Foundation/StoredValues.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may change or free the text getenv
    // points to. The name is kept as a bare pointer, so it must outlive this object, as a literal
    // does. A null value removes the variable, which is not the same as setting it to the empty
    // text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Not owned.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoredValues, SupportFolderIsTinkerdeskInTheXDGDataFolder) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(applicationSupportFolder(), std::filesystem::path("/srv/data/Tinkerdesk"));
    }
    // Stays set for the whole loop below, while the data folder variable is set and restored once
    // per round.
    ScopedEnv home("HOME", "/home/someone");
    // The XDG rules want an absolute path, so unset, empty and relative values all lead to
    // .local/share under the home folder. The cast gives the list one element type, since a bare
    // nullptr would not deduce to the same type as the literals.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(applicationSupportFolder(), std::filesystem::path("/home/someone/.local/share/Tinkerdesk"))
            << (unusable ? unusable : "(unset)");
    }
}

// Where the stored value is no Boolean, the expected result is the fallback itself. The text
// "sometimes" appears with both fallbacks to show that it is ignored and not read as one fixed
// answer. The number 1 with a false fallback gives false, so numbers do not count as true.
TEST(StoredValues, StoredBoolReadsOnlyBooleans) {
    const struct {
        QVariant stored;
        bool fallback;
        bool expected;
    } cases[] = {
        {QVariant(), true, true},
        {QVariant(), false, false},
        {QVariant(true), false, true},
        {QVariant(false), true, false},
        {QVariant(QStringLiteral("true")), false, true},  // how a settings file holds a Boolean
        {QVariant(QStringLiteral("NO")), true, false},    // how a launch argument gives one
        {QVariant(QStringLiteral("YES")), false, true},
        {QVariant(QStringLiteral("sometimes")), true, true},
        {QVariant(QStringLiteral("sometimes")), false, false},
        {QVariant(1), false, false},
    };
    for (const auto& c : cases) {
        ModelEnvironment env;
        if (c.stored.isValid()) env.defaults->setValue(QStringLiteral("flag"), c.stored);
        EXPECT_EQ(storedBool(*env.defaults, QStringLiteral("flag"), c.fallback), c.expected)
            << c.stored.toString().toStdString() << " / " << c.fallback;
    }
}

TEST(StoredValues, TypedReadersTakeOnlyTheirOwnFormAndElseTheFallback) {
    const QString key = QStringLiteral("setting");
    // Integers: numbers, or decimal text as settings files and launch
    // arguments keep them; fractions, Booleans and overflow are not integers.
    const struct {
        QVariant stored;
        std::int64_t expected;
    } integers[] = {
        {QVariant(), 72},
        {QVariant(12), 12},
        {QVariant(qlonglong(-40)), -40},
        {QVariant(QStringLiteral("100")), 100},
        {QVariant(QStringLiteral(" +8 ")), 8},
        {QVariant(QStringLiteral("-3")), -3},
        {QVariant(QStringLiteral("")), 72},
        {QVariant(QStringLiteral("+")), 72},
        {QVariant(QStringLiteral("1.5")), 72},
        {QVariant(QStringLiteral("12 columns")), 72},
        {QVariant(QStringLiteral("99999999999999999999")), 72},
        {QVariant(qulonglong(18446744073709551615ULL)), 72},
        {QVariant(2.0), 72},
        {QVariant(true), 72},
    };
    // The fallback 72 is no case's stored number, so a 72 can only mean that the value was
    // refused. The twenty-digit text is above the 64-bit signed maximum of 9223372036854775807,
    // and the largest unsigned value would turn into -1 if it were merely cast. Even 2.0 is
    // refused, although it is whole, because its stored type is a floating one.
    for (const auto& c : integers) {
        ModelEnvironment env;
        if (c.stored.isValid()) env.defaults->setValue(key, c.stored);
        EXPECT_EQ(storedInt(*env.defaults, key, 72), c.expected) << c.stored.toString().toStdString();
    }

    // Numbers: integers and fractions, and decimal text in the C locale;
    // Booleans, other text and values that are not finite fall back.
    const struct {
        QVariant stored;
        double expected;
    } numbers[] = {
        {QVariant(), 0.6},
        {QVariant(1.25), 1.25},
        {QVariant(2), 2},
        {QVariant(QStringLiteral(" 0.75 ")), 0.75},
        {QVariant(QStringLiteral("0,75")), 0.6},
        {QVariant(QStringLiteral("inf")), 0.6},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), 0.6},
        {QVariant(true), 0.6},
    };
    // Exact comparison is sound here: 1.25, 2 and 0.75 have exact binary forms, and the fallback
    // is the same 0.6 literal on both sides. A NaN that slipped through would fail, as it equals
    // nothing.
    for (const auto& c : numbers) {
        ModelEnvironment env;
        if (c.stored.isValid()) env.defaults->setValue(key, c.stored);
        EXPECT_EQ(storedDouble(*env.defaults, key, 0.6), c.expected) << c.stored.toString().toStdString();
    }

    // Texts: the empty text is a value of its own; anything else is not text.
    const struct {
        QVariant stored;
        QString expected;
    } texts[] = {
        {QVariant(), QStringLiteral("fallback")},
        {QVariant(QString()), QString()},
        {QVariant(QStringLiteral("> ")), QStringLiteral("> ")},
        {QVariant(5), QStringLiteral("fallback")},
        {QVariant(false), QStringLiteral("fallback")},
    };
    // QString compares null and empty as equal, so the empty case shows that the fallback is not
    // used, not which of the two comes back.
    for (const auto& c : texts) {
        ModelEnvironment env;
        if (c.stored.isValid()) env.defaults->setValue(key, c.stored);
        EXPECT_EQ(storedString(*env.defaults, key, QStringLiteral("fallback")), c.expected)
            << c.stored.toString().toStdString();
    }

    // Raw values match exactly: no trimming, no case folding.
    enum class Pick { left, right, middle };
    // The last row has a letter outside ASCII, so a match depends on the table's text and the
    // stored text being compared in the same encoding.
    static constexpr std::array<EnumRow<Pick>, 3> pickTable{{
        {Pick::left, "Left"},
        {Pick::right, "Right"},
        {Pick::middle, "Mid\u00E9"},
    }};
    const struct {
        QVariant stored;
        Pick expected;
    } picks[] = {
        {QVariant(), Pick::left},
        {QVariant(QStringLiteral("Right")), Pick::right},
        {QVariant(QString::fromUtf8("Mid\u00E9")), Pick::middle},
        {QVariant(QStringLiteral("right")), Pick::left},
        {QVariant(QStringLiteral("Right ")), Pick::left},
        {QVariant(QStringLiteral("Up")), Pick::left},
        {QVariant(1), Pick::left},
    };
    for (const auto& c : picks) {
        ModelEnvironment env;
        if (c.stored.isValid()) env.defaults->setValue(key, c.stored);
        EXPECT_EQ(storedRawValue(*env.defaults, key, pickTable, Pick::left), c.expected)
            << c.stored.toString().toStdString();
    }
}

// The read passes true, so a false result can only come from the registered default. The fallback
// counts only when there is neither a stored nor a registered value.
TEST(StoredValues, RegisteredDefaultsWinOverTheReadSitesFallback) {
    ModelEnvironment env;
    env.defaults->registerDefaults({{QStringLiteral("flag"), false}});
    EXPECT_FALSE(storedBool(*env.defaults, QStringLiteral("flag"), true));
}

TEST(StoredValues, UndecodableLayoutGivesTheDefaultAndStaysStored) {
    ModelEnvironment env;
    const QString key = QString::fromUtf8(SidebarLayout::defaultsKey);
    EXPECT_EQ(loadSidebarLayout(*env.defaults), SidebarLayout::defaultLayout());
    // The JSON array is cut off before its closing bracket, so decoding fails. Loading must leave
    // these bytes as they are, which the last check of this part confirms.
    env.defaults->setValue(key, QByteArray("[1, 2"));
    const SidebarLayout layout = loadSidebarLayout(*env.defaults);
    EXPECT_EQ(layout, SidebarLayout::defaultLayout());
    EXPECT_TRUE(layout.showFrequentlyUsed);
    EXPECT_EQ(env.defaults->value(key).toByteArray(), QByteArray("[1, 2"));

    // The other direction: a layout that does decode replaces the undecodable bytes under the same
    // key and comes back equal to the one encoded.
    SidebarLayout pinned;
    pinned.togglePin(Tool::cron);
    const std::string encoded = encodeJSON(pinned);
    env.defaults->setValue(key, QByteArray::fromStdString(encoded));
    EXPECT_EQ(loadSidebarLayout(*env.defaults), pinned);
}

}  // namespace
}  // namespace tinkerdesk
