/*
 * Checks how stored values are read back: the support folder from the environment, Booleans from
 * loosely typed settings, and the sidebar layout from its encoded bytes. The settings tests each
 * make their own ModelEnvironment, so a key set in one case is absent in the next. The folder test
 * changes variables of the whole process and relies on ScopedEnv to put them back in reverse order
 * of declaration.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>

#include "AppModelTestSupport.h"
#include "Tinkerdesk/StoredValues.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Copies the old value before changing it, as setenv may invalidate the pointer getenv gave. A
    // null value unsets the variable. The name is kept as a pointer, so it must outlive the
    // object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set, which differs from set to an empty string; the
    // destructor unsets it in the first case and restores it in the second.
    std::optional<std::string> old_;
};

TEST(StoredValues, SupportFolderIsTinkerdeskInTheXDGDataFolder) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(applicationSupportFolder(), std::filesystem::path("/srv/data/Tinkerdesk"));
    }
    // Fixes the home folder so that the expected path does not depend on who runs the test.
    ScopedEnv home("HOME", "/home/someone");
    // Unset, empty and relative values all fall back to the home folder. The cast gives the list's
    // elements one type, which the braced list needs.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(applicationSupportFolder(), std::filesystem::path("/home/someone/.local/share/Tinkerdesk"))
            << (unusable ? unusable : "(unset)");
    }
}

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
        // An invalid QVariant stands for a key that was never stored, so only the fallback can
        // answer.
        if (c.stored.isValid()) env.defaults->setValue(QStringLiteral("flag"), c.stored);
        EXPECT_EQ(storedBool(*env.defaults, QStringLiteral("flag"), c.fallback), c.expected)
            << c.stored.toString().toStdString() << " / " << c.fallback;
    }
}

TEST(StoredValues, RegisteredDefaultsWinOverTheReadSitesFallback) {
    ModelEnvironment env;
    env.defaults->registerDefaults({{QStringLiteral("flag"), false}});
    // The key is registered but not set; the fallback of true would show if registered defaults
    // were ignored.
    EXPECT_FALSE(storedBool(*env.defaults, QStringLiteral("flag"), true));
}

TEST(StoredValues, UndecodableLayoutGivesTheDefaultAndStaysStored) {
    ModelEnvironment env;
    const QString key = QString::fromUtf8(SidebarLayout::defaultsKey);
    EXPECT_EQ(loadSidebarLayout(*env.defaults), SidebarLayout::defaultLayout());
    env.defaults->setValue(key, QByteArray("[1, 2"));
    const SidebarLayout layout = loadSidebarLayout(*env.defaults);
    EXPECT_EQ(layout, SidebarLayout::defaultLayout());
    EXPECT_TRUE(layout.showFrequentlyUsed);
    // Loading must not write the default over bytes it could not decode.
    EXPECT_EQ(env.defaults->value(key).toByteArray(), QByteArray("[1, 2"));

    SidebarLayout pinned;
    pinned.togglePin(Tool::cron);
    const std::string encoded = encodeJSON(pinned);
    env.defaults->setValue(key, QByteArray::fromStdString(encoded));
    EXPECT_EQ(loadSidebarLayout(*env.defaults), pinned);
}

}  // namespace
}  // namespace tinkerdesk
