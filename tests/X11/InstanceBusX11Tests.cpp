// One instance on a real session bus: this test process holds the
// application's name, as the first start would, and starts the built
// program as a later start. It must hand its links and files over and end
// with status 0, or, started for another mode, keep out of it.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"

namespace tinkerdesk {
namespace {

class InstanceBusX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        bus_ = makeSessionInstanceBus();
        bus_->onOpen = [this](const QStringList& uris) { opened_ << uris; };
        bus_->onActivate = [this] { ++activations_; };
        ASSERT_EQ(bus_->claim(), InstanceBus::Claim::owner);
    }

    // Runs the program to its end, the event loop turning meanwhile so that
    // this process answers its calls. The exit status, or -1.
    int runProgram(const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(TINKERDESK_APP_BINARY), arguments);
        if (!process.waitForStarted(10000)) return -1;
        if (!finished.wait(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (output) *output = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    std::unique_ptr<InstanceBus> bus_;
    QList<QStringList> opened_;
    int activations_ = 0;
};

TEST_F(InstanceBusX11, ALaterStartHandsOverItsLinksAndFilesAndEnds) {
    const std::string input(100'000, 'x');
    const QString link = QStringLiteral("tinkerdesk://open/json?input=") + QString::fromStdString(input);
    ASSERT_EQ(runProgram({link, QStringLiteral("notes.txt")}), 0);
    QTRY_COMPARE(opened_.size(), 1);
    ASSERT_EQ(opened_.front().size(), 2);
    EXPECT_EQ(opened_.front()[0], link);
    EXPECT_EQ(QUrl(opened_.front()[1]), QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("notes.txt"))));
    EXPECT_EQ(activations_, 0);
}

TEST_F(InstanceBusX11, AThousandLinksArriveInOneHandOverInOrder) {
    QStringList links;
    for (int index = 0; index < 1000; ++index) links << QStringLiteral("tinkerdesk://nope%1").arg(index);
    ASSERT_EQ(runProgram(links), 0);
    QTRY_COMPARE(opened_.size(), 1);
    ASSERT_EQ(opened_.front().size(), 1000);
    EXPECT_EQ(opened_.front().front(), QStringLiteral("tinkerdesk://nope0"));
    EXPECT_EQ(opened_.front().back(), QStringLiteral("tinkerdesk://nope999"));
}

// Links a URL parser refuses (an escaped NUL host, a host of 60,000
// characters) cross the bus as written, so the running instance can say
// what is wrong with them.
TEST_F(InstanceBusX11, LinksAURLParserRefusesCrossAsWritten) {
    const QStringList links = {QStringLiteral("tinkerdesk://%00%00/x"),
                               QStringLiteral("tinkerdesk://") + QString(60'000, QLatin1Char('h')) +
                                   QStringLiteral("/x"),
                               QStringLiteral("tinkerdesk://open/json")};
    ASSERT_EQ(runProgram(links), 0);
    QTRY_COMPARE(opened_.size(), 1);
    EXPECT_EQ(opened_.front(), links);
}

TEST_F(InstanceBusX11, APlainLaterStartBringsTheRunningOneForward) {
    ASSERT_EQ(runProgram({}), 0);
    QTRY_COMPARE(activations_, 1);
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(InstanceBusX11, AStartForAnotherModeRunsByItself) {
    QByteArray output;
    ASSERT_EQ(runProgram({QStringLiteral("-TinkerdeskStartupReport"), QStringLiteral("YES")}, &output), 0);
    EXPECT_TRUE(output.contains("Tinkerdesk start-up: first frame")) << output.toStdString();
    deliverPostedEvents();
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(activations_, 0);
}

}  // namespace
}  // namespace tinkerdesk
