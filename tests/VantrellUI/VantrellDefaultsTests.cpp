/*
 * Checks a settings store that answers a key from three layers: run arguments first, then values
 * stored in an INI file, then registered fallbacks. Each test gets its own store over a file in a
 * temporary directory, so nothing carries over between tests. The persistence tests open that file
 * directly, because a read through the store shows the new value even before it is written. They
 * turn the event loop by hand, since an ordinary change reaches the file only once posted events
 * have run.
 */
#include "VantrellUI/VantrellDefaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "../EventLoopWaits.h"

namespace vantrell {
namespace {

struct DefaultsFixture : ::testing::Test {
    // Must stay ahead of the store: members are built in order, so the directory exists when its
    // path is taken, and destroyed in reverse, so the settings are closed before the directory is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<VantrellDefaults> defaults = std::make_unique<VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat));
};

TEST_F(DefaultsFixture, ArgumentsWinOverStoredOverRegistered) {
    defaults->registerDefaults({{QStringLiteral("k"), QStringLiteral("registered")}});
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("registered"));
    // A registered value can be read but does not count as stored.
    EXPECT_FALSE(defaults->isStored(QStringLiteral("k")));
    defaults->setValue(QStringLiteral("k"), QStringLiteral("stored"));
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("stored"));
    // One leading dash marks a key and is cut off, so "-k" sets k to the entry after it; "app" has
    // no dash and is passed over.
    defaults->setArguments({QStringLiteral("app"), QStringLiteral("-k"), QStringLiteral("argument")});
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("argument"));
    // The argument is for this run only: the stored value is untouched.
    defaults->setArguments({});
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("stored"));
    defaults->remove(QStringLiteral("k"));
    // Removal drops the stored layer alone, so the registered value shows through again.
    EXPECT_EQ(defaults->string(QStringLiteral("k")), QStringLiteral("registered"));
}

TEST_F(DefaultsFixture, ArgumentParsingSkipsWhatIsNotAPair) {
    defaults->setArguments({QStringLiteral("app"), QStringLiteral("--style"), QStringLiteral("x"),
                            QStringLiteral("-VantrellSnapshots"), QStringLiteral("/tmp/shots"),
                            QStringLiteral("-Dangling")});
    EXPECT_EQ(defaults->string(QStringLiteral("VantrellSnapshots")), QStringLiteral("/tmp/shots"));
    // Cutting one dash from "--style" would leave the key "-style", so this is the name a wrong
    // parse would have used.
    EXPECT_FALSE(defaults->contains(QStringLiteral("-style")));
    EXPECT_FALSE(defaults->contains(QStringLiteral("Dangling")));
}

TEST_F(DefaultsFixture, TypedReadsOfArgumentText) {
    struct Case { const char* text; bool flag; qint64 integer; };
    // A word such as "YES" is true yet reads as integer 0, while "2.9" is true and is cut to 2,
    // not rounded to 3.
    const Case cases[] = {{"YES", true, 0}, {"NO", false, 0}, {"true", true, 0}, {"1", true, 1},
                          {"0", false, 0}, {"12", true, 12}, {"2.9", true, 2}, {"", false, 0}};
    for (const Case& c : cases) {
        // Each call replaces the arguments of the one before, so no case sees an earlier text.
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
    // Setting and removing announce once each; the assertion also guards the indexing below.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("vantrell.theme"));
}

// What the settings file holds now, read past the store.
QByteArray fileText(const QTemporaryDir& dir) {
    QFile file(dir.filePath(QStringLiteral("defaults.ini")));
    // A file that cannot be opened reads as empty, just like one with nothing written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DefaultsFixture, HeldWritesReachTheFileOnReleaseAndReadBackMeanwhile) {
    // Unheld, a change reaches the file on the next turn of the event loop.
    defaults->setValue(QStringLiteral("first"), QStringLiteral("one"));
    deliverPostedEvents();
    // Stops the test here if plain writing fails, since the checks for absent text below would
    // then prove nothing.
    ASSERT_TRUE(fileText(dir).contains("first=one"));

    defaults->holdWrites();
    EXPECT_TRUE(defaults->holdsWrites());
    defaults->setValue(QStringLiteral("held"), QStringLiteral("two"));
    deliverPostedEvents();
    EXPECT_FALSE(fileText(dir).contains("held")) << fileText(dir).constData();
    EXPECT_EQ(defaults->string(QStringLiteral("held")), QStringLiteral("two"));
    // A later change while held is not lost either: the store posts no
    // second request of its own before it has written.
    defaults->setValue(QStringLiteral("later"), QStringLiteral("three"));
    deliverPostedEvents();
    EXPECT_FALSE(fileText(dir).contains("later"));

    defaults->releaseWrites();
    EXPECT_FALSE(defaults->holdsWrites());
    // No events are delivered after the release, so releaseWrites itself must have written both
    // held changes before returning.
    EXPECT_TRUE(fileText(dir).contains("held=two")) << fileText(dir).constData();
    EXPECT_TRUE(fileText(dir).contains("later=three"));
    // Released, changes reach the file on their own again.
    defaults->setValue(QStringLiteral("after"), QStringLiteral("four"));
    deliverPostedEvents();
    EXPECT_TRUE(fileText(dir).contains("after=four"));
}

TEST_F(DefaultsFixture, AnAskedSyncWritesThroughAHold) {
    defaults->holdWrites();
    defaults->setValue(QStringLiteral("k"), QStringLiteral("v"));
    defaults->sync();
    EXPECT_TRUE(fileText(dir).contains("k=v"));
    // Nothing was held back, so the release has nothing to write.
    defaults->releaseWrites();
    EXPECT_TRUE(fileText(dir).contains("k=v"));
}

}  // namespace
}  // namespace vantrell
