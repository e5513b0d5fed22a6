#include "VantrellUI/VantrellDefaults.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace vantrell {
namespace {

struct DefaultsFixture : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<VantrellDefaults> defaults = std::make_unique<VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat));
};

TEST_F(DefaultsFixture, ArgumentsWinOverStoredOverRegistered) {
    defaults->registerDefaults({{QStringLiteral("k"), QStringLiteral("registered")}});
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("registered"));
    EXPECT_FALSE(defaults->isStored(QStringLiteral("k")));
    defaults->setValue(QStringLiteral("k"), QStringLiteral("stored"));
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("stored"));
    defaults->setArguments({QStringLiteral("app"), QStringLiteral("-k"), QStringLiteral("argument")});
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("argument"));
    // The argument is for this run only: the stored value is untouched.
    defaults->setArguments({});
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("stored"));
    defaults->remove(QStringLiteral("k"));
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("registered"));
}

TEST_F(DefaultsFixture, ArgumentParsingSkipsWhatIsNotAPair) {
    defaults->setArguments({QStringLiteral("app"), QStringLiteral("--style"), QStringLiteral("x"),
                            QStringLiteral("-VantrellSnapshots"), QStringLiteral("/tmp/shots"),
                            QStringLiteral("-Dangling")});
    EXPECT_EQ(defaults->string(QStringLiteral("VantrellSnapshots")), QStringLiteral("/tmp/shots"));
    EXPECT_FALSE(defaults->contains(QStringLiteral("-style")));
    EXPECT_FALSE(defaults->contains(QStringLiteral("Dangling")));
}

TEST_F(DefaultsFixture, TypedReadsOfArgumentText) {
    struct Case { const char* text; bool flag; qint64 integer; };
    const Case cases[] = {{"YES", true, 0}, {"NO", false, 0}, {"true", true, 0}, {"1", true, 1},
                          {"0", false, 0}, {"12", true, 12}, {"2.9", true, 2}, {"", false, 0}};
    for (const Case& c : cases) {
        defaults->setArguments({QStringLiteral("-Key"), QString::fromUtf8(c.text)});
        EXPECT_EQ(defaults->boolValue(QStringLiteral("Key")), c.flag) << c.text;
        EXPECT_EQ(defaults->integer(QStringLiteral("Key")), c.integer) << c.text;
    }
    EXPECT_FALSE(defaults->boolValue(QStringLiteral("Missing")));
    EXPECT_EQ(defaults->string(QStringLiteral("Missing")), std::nullopt);
}

TEST_F(DefaultsFixture, ChangesAreAnnounced) {
    QSignalSpy spy(defaults.get(), &VantrellDefaults::valueChanged);
    defaults->setValue(QStringLiteral("vantrell.theme"), QStringLiteral("nord"));
    defaults->remove(QStringLiteral("vantrell.theme"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("vantrell.theme"));
}

}  // namespace
}  // namespace vantrell
