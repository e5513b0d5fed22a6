// The one-instance rule over the bus double: who runs, who hands over, what
// a start's arguments hand over, which starts take part at all; and the
// desktop entry that brings links and files to the program.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <memory>

#include "Tinkerdesk/Integrations/InstanceBus.h"

namespace tinkerdesk {
namespace {

using InstanceHandOver::Outcome;

TEST(InstanceHandOver, TheFirstStartRunsALaterOneHandsOverAndEnds) {
    auto hub = std::make_shared<InstanceBusDouble::Hub>();
    InstanceBusDouble first(hub);
    QList<QStringList> opened;
    int activations = 0;
    first.onOpen = [&](const QStringList& uris) { opened << uris; };
    first.onActivate = [&] { ++activations; };
    ASSERT_EQ(InstanceHandOver::start(first, {}), Outcome::runs);

    const QStringList links = {QStringLiteral("tinkerdesk://open/json"), QStringLiteral("file:///tmp/a.json")};
    InstanceBusDouble second(hub);
    EXPECT_EQ(InstanceHandOver::start(second, links), Outcome::handedOver);
    // A start without links or files brings the running one forward.
    InstanceBusDouble third(hub);
    EXPECT_EQ(InstanceHandOver::start(third, {}), Outcome::handedOver);
    EXPECT_EQ(opened, QList<QStringList>{links});
    EXPECT_EQ(activations, 1);
}

TEST(InstanceHandOver, WithoutABusOrOnceTheOwnerIsGoneAStartRuns) {
    auto none = std::make_shared<InstanceBusDouble::Hub>();
    none->present = false;
    InstanceBusDouble a(none), b(none);
    EXPECT_EQ(InstanceHandOver::start(a, {}), Outcome::runs);
    EXPECT_EQ(InstanceHandOver::start(b, {QStringLiteral("tinkerdesk://quick")}), Outcome::runs);

    auto hub = std::make_shared<InstanceBusDouble::Hub>();
    auto owner = std::make_unique<InstanceBusDouble>(hub);
    ASSERT_EQ(InstanceHandOver::start(*owner, {}), Outcome::runs);
    owner.reset();
    InstanceBusDouble next(hub);
    EXPECT_EQ(InstanceHandOver::start(next, {QStringLiteral("tinkerdesk://quick")}), Outcome::runs);
    EXPECT_EQ(hub->owner, &next);
}

TEST(InstanceHandOver, OnlyPlainStartsTakePart) {
    struct Case {
        QStringList arguments;
        bool takesPart;
    };
    const Case cases[] = {
        {{"tinkerdesk"}, true},
        {{"tinkerdesk", "tinkerdesk://open/json", "notes.txt"}, true},
        // Qt's own options change nothing about the run.
        {{"tinkerdesk", "--platform", "xcb"}, true},
        {{"tinkerdesk", "-VantrellSnapshots", "/tmp/shots"}, false},
        {{"tinkerdesk", "-TinkerdeskStartupReport", "YES"}, false},
        {{"tinkerdesk", "tinkerdesk://quick", "-SomeSetting", "1"}, false},
        {{"tinkerdesk", "-"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(InstanceHandOver::takesPart(c.arguments), c.takesPart) << c.arguments.join(' ').toStdString();
}

TEST(InstanceHandOver, ArgumentsBecomeLinksAndAbsoluteFilesInOrder) {
    const QString here = QDir::currentPath();
    const QString longHost = QStringLiteral("tinkerdesk://") + QString(60'000, QLatin1Char('h')) + QStringLiteral("/x");
    const QStringList uris = InstanceHandOver::urisFromArguments(
        {"tinkerdesk", "notes.txt", "TinkerDesk://Recipe/Up%20case?input=a%2Bb", "-Key", "value", "", "--reverse",
         "file:///tmp/x.json", "/abs/y.yaml", "tinkerdesk://%00%00/x", longHost});
    ASSERT_EQ(uris.size(), 6);
    EXPECT_EQ(QUrl(uris[0]), QUrl::fromLocalFile(here + QStringLiteral("/notes.txt")));
    // Links reach the parser exactly as written, also those QUrl refuses.
    EXPECT_EQ(uris[1], QStringLiteral("TinkerDesk://Recipe/Up%20case?input=a%2Bb"));
    EXPECT_EQ(uris[2], QStringLiteral("file:///tmp/x.json"));
    EXPECT_EQ(QUrl(uris[3]), QUrl::fromLocalFile(QStringLiteral("/abs/y.yaml")));
    EXPECT_EQ(uris[4], QStringLiteral("tinkerdesk://%00%00/x"));
    EXPECT_EQ(uris[5], longHost);
}

TEST(DesktopEntry, ValidatesAndTakesLinksAndFiles) {
    const QString entry = QStringLiteral(TINKERDESK_SOURCE_DIR "/Tinkerdesk/app.vantrell.tinkerdesk.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=Tinkerdesk %U\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("x-scheme-handler/tinkerdesk;")));
    EXPECT_TRUE(text.contains(QStringLiteral("application/json;")));
    // The icon it names is the one installed with it.
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=app.vantrell.tinkerdesk\n")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(TINKERDESK_SOURCE_DIR "/Tinkerdesk/app.vantrell.tinkerdesk.svg")));

    const QString validate = QStringLiteral(TINKERDESK_DESKTOP_FILE_VALIDATE);
    if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    QProcess process;
    process.start(validate, {entry});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                     << process.readAllStandardError().toStdString();
    // Hints are not errors, but this entry has none either.
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
}

}  // namespace
}  // namespace tinkerdesk
