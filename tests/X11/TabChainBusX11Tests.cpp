// The Tab key through a screen of the built program, heard over the real
// accessibility bus as a screen reader hears it: the program runs with a
// home of its own on the test's display and session bus, where the
// accessibility bus (at-spi2-core) comes up; the test registers for focus
// changes with the bus's registry as an assistive technology does, presses
// Tab from outside (xdotool) and asks the program, over the bus, for the
// name and role of each object its bridge says took the focus.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuiltProgramHome.h"

namespace tinkerdesk {
namespace {

constexpr int waitMs = 20000;

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

using testing::xdotool;

// An object on the accessibility bus: the bus name of its program and its
// path there.
struct BusObject {
    QString service;
    QString path;
    bool operator==(const BusObject&) const = default;
};

// Hears the bridges' focus changes: the "focused" state turning on.
class FocusListener final : public QObject {
    Q_OBJECT

public:
    std::vector<BusObject> focused;

public slots:
    void stateChanged(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        if (arguments.size() < 2 || arguments[0].toString() != QLatin1String("focused") || arguments[1].toInt() != 1)
            return;
        focused.push_back({message.service(), message.path()});
    }
};

// What a screen reader says for an object: its name and its role's name;
// and whether it is a text of several lines, where Tab types a tab.
struct Heard {
    QString name;
    QString role;
    bool multiLine = false;
    bool focused = false;
};

// Bits of the first word of an object's states.
constexpr quint32 focusedState = 1u << 12;
constexpr quint32 multiLineState = 1u << 17;

// One screen walked: the tool it opens on, and the names of the choices of
// one among several it has, each to be heard as a radio button.
struct ScreenCase {
    const char* tool;
    QStringList oneOfMany;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) { return out << c.tool; }

class TabChainBusX11 : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so the program cannot be driven from outside";
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress")));
        if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
            GTEST_SKIP() << "no accessibility bus on this session (at-spi2-core is not installed?)";
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address.arguments().front().toString(), QStringLiteral("tabChainListener")));
        ASSERT_TRUE(bus_->isConnected()) << bus_->lastError().message().toStdString();
        ASSERT_TRUE(bus_->connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                                  QStringLiteral("StateChanged"), &listener_, SLOT(stateChanged(QDBusMessage))));
        // A bridge sends focus changes only while an assistive technology
        // has asked the registry for them.
        for (const QString& event : {QStringLiteral("focus:"), QStringLiteral("object:state-changed:focused")}) {
            QDBusMessage call = QDBusMessage::createMethodCall(registryService, QStringLiteral("/org/a11y/atspi/registry"),
                                                               QStringLiteral("org.a11y.atspi.Registry"),
                                                               QStringLiteral("RegisterEvent"));
            call << event << QStringList() << QString();
            const QDBusMessage reply = bus_->call(call, QDBus::Block, waitMs);
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        }

        ASSERT_TRUE(home_.isValid());
        bool written = false;
        environment_ = testing::builtProgramHome(home_, written);
        ASSERT_TRUE(written);
        environment_.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }

    void TearDown() override {
        if (program_ && program_->state() != QProcess::NotRunning) {
            program_->terminate();
            if (!program_->waitForFinished(10000)) program_->kill();
            program_->waitForFinished(10000);
        }
        if (bus_) QDBusConnection::disconnectFromBus(QStringLiteral("tabChainListener"));
    }

    void start(const QString& tool) {
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(environment_);
        program_->setProcessChannelMode(QProcess::ForwardedChannels);
        program_->start(QStringLiteral(TINKERDESK_APP_BINARY), {QStringLiteral("tinkerdesk://open/") + tool});
        ASSERT_TRUE(program_->waitForStarted(10000));
    }

    bool running() const { return program_ && program_->state() == QProcess::Running; }

    // The program's shown window, once it maps.
    std::optional<QString> shownWindow() const {
        std::optional<QString> found;
        (void)QTest::qWaitFor(
            [&] {
                const auto ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--pid"), QString::number(program_->processId()),
                                          QStringLiteral("--name"), QStringLiteral(".")});
                if (ids && !ids->isEmpty()) found = ids->split(QLatin1Char('\n')).front();
                return found.has_value() || !running();
            },
            waitMs);
        return found;
    }

    // Whether the program's bridge has joined the accessibility bus: the
    // registry's desktop lists an application on a bus name of its process.
    bool programOnTheBus() {
        const QDBusMessage children = bus_->call(
            QDBusMessage::createMethodCall(registryService, QStringLiteral("/org/a11y/atspi/accessible/root"),
                                           accessibleInterface, QStringLiteral("GetChildren")),
            QDBus::Block, waitMs);
        if (children.type() != QDBusMessage::ReplyMessage || children.arguments().isEmpty()) return false;
        const QDBusArgument list = children.arguments().front().value<QDBusArgument>();
        list.beginArray();
        bool found = false;
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            if (processOf(service) == program_->processId()) {
                programService_ = service;
                found = true;
            }
        }
        list.endArray();
        return found;
    }

    qint64 processOf(const QString& service) const {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("GetConnectionUnixProcessID"));
        call << service;
        const QDBusMessage reply = bus_->call(call, QDBus::Block, waitMs);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                   ? reply.arguments().front().toLongLong()
                   : -1;
    }

    // What the program answers for the object over the bus.
    std::optional<Heard> hear(const BusObject& object) const {
        const QDBusMessage role = bus_->call(
            QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface, QStringLiteral("GetRoleName")),
            QDBus::Block, waitMs);
        QDBusMessage nameCall = QDBusMessage::createMethodCall(object.service, object.path,
                                                               QStringLiteral("org.freedesktop.DBus.Properties"),
                                                               QStringLiteral("Get"));
        nameCall << accessibleInterface << QStringLiteral("Name");
        const QDBusMessage name = bus_->call(nameCall, QDBus::Block, waitMs);
        const QDBusMessage state = bus_->call(
            QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface, QStringLiteral("GetState")),
            QDBus::Block, waitMs);
        if (role.type() != QDBusMessage::ReplyMessage || role.arguments().isEmpty() ||
            name.type() != QDBusMessage::ReplyMessage || name.arguments().isEmpty() ||
            state.type() != QDBusMessage::ReplyMessage || state.arguments().isEmpty())
            return std::nullopt;
        QList<quint32> states;
        state.arguments().front().value<QDBusArgument>() >> states;
        return Heard{name.arguments().front().value<QDBusVariant>().variant().toString(),
                     role.arguments().front().toString(), !states.isEmpty() && (states.front() & multiLineState),
                     !states.isEmpty() && (states.front() & focusedState)};
    }

    // The focus changes the program's bridge has sent, in order.
    std::vector<BusObject> programFocus() const {
        std::vector<BusObject> found;
        for (const BusObject& object : listener_.focused)
            if (object.service == programService_) found.push_back(object);
        return found;
    }

    // Where the caret of a text is, over the bus; none for no text.
    std::optional<int> caretOffset(const BusObject& object) const {
        QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path,
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << QStringLiteral("org.a11y.atspi.Text") << QStringLiteral("CaretOffset");
        const QDBusMessage reply = bus_->call(call, QDBus::Block, waitMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        return reply.arguments().front().value<QDBusVariant>().variant().toInt();
    }

    // Whether a focus change after the first `seen` was heard, the latest
    // naming the object that holds the focus now. (A change the program
    // made as it came up can still be on its way when a key is pressed; the
    // object it names holds the focus no longer.)
    bool focusMovedPast(std::size_t seen) const {
        const std::vector<BusObject> heard = programFocus();
        if (heard.size() <= seen) return false;
        const std::optional<Heard> latest = hear(heard.back());
        return latest && latest->focused;
    }

    std::unique_ptr<QDBusConnection> bus_;
    FocusListener listener_;
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> program_;
    // The program's bridge's name on the accessibility bus.
    QString programService_;
};

// The most Tab presses a walk takes before it must have come round.
constexpr int mostStops = 80;

// Every stop the Tab key reaches in the window, round to one it reached,
// is heard with a name and a role that says what it does (never the bare
// "filler" a plain widget is sent as, nor an unknown one), and a choice of
// one among several as a radio button.
TEST_P(TabChainBusX11, EveryStopTheTabKeyReachesIsHeardWithANameAndARole) {
    const ScreenCase& screen = GetParam();
    start(QString::fromLatin1(screen.tool));
    const std::optional<QString> window = shownWindow();
    ASSERT_TRUE(window.has_value()) << "the program's window did not show";
    ASSERT_TRUE(QTest::qWaitFor([&] { return programOnTheBus() || !running(); }, waitMs) && running())
        << "the program did not join the accessibility bus";
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *window}).has_value());

    QStringList wrong;
    QStringList walked;
    std::vector<BusObject> stops;
    bool heardAChoice = false;
    std::optional<Heard> at;
    bool cameRound = false;
    for (int press = 0; press < mostStops; ++press) {
        const std::size_t seen = programFocus().size();
        // A text of several lines may take Tab as a tab (its caret moves
        // on); Ctrl+Tab leaves it then.
        const std::optional<int> caret = at && at->multiLine ? caretOffset(stops.back()) : std::nullopt;
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Tab")}));
        const auto moved = [&] { return focusMovedPast(seen); };
        const auto typed = [&] { return caret && caretOffset(stops.back()) != caret; };
        ASSERT_TRUE(QTest::qWaitFor([&] { return moved() || typed() || !running(); }, waitMs) && running())
            << "press " << press + 1 << ": no focus change was heard" << (running() ? "" : " (the program ended)")
            << "; walked so far:\n" << walked.join(QLatin1Char('\n')).toStdString();
        if (!moved()) {
            ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+Tab")}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return moved() || !running(); }, waitMs) && running())
                << "Ctrl+Tab did not leave " << walked.back().toStdString();
        }
        const BusObject stop = programFocus().back();
        if (std::find(stops.begin(), stops.end(), stop) != stops.end()) {
            cameRound = true;
            break;
        }
        stops.push_back(stop);
        at = hear(stop);
        ASSERT_TRUE(at.has_value()) << "the program did not answer for " << stop.path.toStdString();
        const QString said = QStringLiteral("%1 \"%2\" (%3)").arg(at->role, at->name, stop.path);
        walked << said;
        if (at->name.trimmed().isEmpty()) wrong << QStringLiteral("no name: ") + said;
        if (at->role == QLatin1String("filler") || at->role == QLatin1String("unknown") ||
            at->role == QLatin1String("invalid"))
            wrong << QStringLiteral("a role that says nothing: ") + said;
        if (screen.oneOfMany.contains(at->name)) {
            heardAChoice = true;
            if (at->role != QLatin1String("radio button")) wrong << QStringLiteral("a choice of one as: ") + said;
        }
    }
    EXPECT_TRUE(cameRound) << "the Tab key did not come round in " << mostStops << " presses; walked:\n"
                           << walked.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(screen.oneOfMany.isEmpty() || heardAChoice) << "no choice of " << screen.oneOfMany.join(", ").toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString() << "\nwalked:\n"
                                 << walked.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, TabChainBusX11,
                         ::testing::Values(ScreenCase{"regex", {}}, ScreenCase{"timestamp", {}},
                                           ScreenCase{"base64", {QStringLiteral("Encode"), QStringLiteral("Decode")}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.tool); });

}  // namespace
}  // namespace tinkerdesk

#include "TabChainBusX11Tests.moc"
