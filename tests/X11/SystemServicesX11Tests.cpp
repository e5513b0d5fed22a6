// The text services and intents on a real session bus: this test process
// owns the application's name, as the first start would, with the services
// over a recipes file and scripts folder of its own, and calls them from a
// second connection, from gdbus, and on a private bus that starts the built
// program from the bus service file.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <memory>
#include <set>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Settings/ShortcutSettingsView.h"
#include "Tinkerdesk/SystemServices/SystemServicesBus.h"
#include "TinkerdeskKit/Intents/IntentTransform.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"

namespace tinkerdesk {
namespace {

// Qt keeps connections by name, so SetUp opens the second connection under this name and TearDown
// must disconnect the same one.
const QString clientName = QStringLiteral("system-services-client");
// The error name expected when the text or recipe is at fault. A transform name that isn't
// accepted is answered with the standard InvalidArgs error instead.
const QString errorName = QStringLiteral("app.vantrell.tinkerdesk.Error");

// A minified JSON array of exactly `size` bytes.
QString minifiedJSON(qsizetype size) {
    // The opening and closing bracket with quote take four characters, so the filler is size - 4
    // long: a size of 10 gives six letters between them. Sizes below 4 can't be met. The content
    // is ASCII, so characters and UTF-8 bytes count the same.
    return QStringLiteral("[\"") + QString(size - 4, QLatin1Char('a')) + QStringLiteral("\"]");
}

// Waits for the reply of an asynchronous call, the event loop turning so
// that this process can answer its own calls meanwhile.
QDBusMessage waitForReply(const QDBusConnection& connection, const QDBusMessage& call) {
    // The call must not block: in the fixture tests the called object lives in this process, and a
    // blocking wait would keep the event loop from answering until the call timed out.
    QDBusPendingCallWatcher watcher(connection.asyncCall(call, 60000));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    // A call that has already finished emits no further signal, so waiting for one would sit out
    // the full minute; hence the check first. On a timeout the default message is neither a reply
    // nor an error, which answerOf turns into "no reply" with the error "none".
    if (!watcher.isFinished() && !finished.wait(60000)) return {};
    return watcher.reply();
}

// Fixture that is server and client at once. SetUp claims the application's name and attaches the
// services with an environment pointing at this object's members; the helpers then call them by
// bus name through client_. What the services do besides answering is recorded in inspections_,
// notRecognisedSignals_ and replacer_, where tests read it.
class SystemServicesBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves bus_ and client_ null. TearDown still runs after it and copes, as
        // resetting a null pointer does nothing.
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        ASSERT_TRUE(folder_.isValid());
        bus_ = makeSessionInstanceBus();
        // Without ownership of the name, the calls would go to whichever other process holds it,
        // or start one, and the test would check the wrong program.
        ASSERT_EQ(bus_->claim(), InstanceBus::Claim::owner);
        SystemServicesEnvironment environment;
        // The functions of the environment capture this fixture, so work that may call them has to
        // be finished before the fixture goes; TearDown sees to that.
        environment.recipesFile = [this] { return recipesFile(); };
        environment.scriptsFolder = [this] { return std::filesystem::path(folder_.filePath("scripts").toStdString()); };
        environment.showInspection = [this](const ServicesRequests::InspectPlan& plan, const QString& text) {
            inspections_.push_back({plan, text});
        };
        environment.signalNotRecognised = [this] { ++notRecognisedSignals_; };
        // The replacement goes through a controller the fixture owns, so tests can ask it for the
        // previous clipboard text and have that restored.
        environment.replaceSelection = [this](const InstantReplacement& replacement) {
            replacer_.replaceWith(replacement);
        };
        // 2026-01-01 00:00:00 UTC, in UTC.
        environment.now = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'767'225'600)); };
        // A fixed zone, like the fixed time above, keeps the converted dates the same on machines
        // set to other zones. ServicesCommandTest passes the same two values when it works out the
        // expected conversion.
        environment.zone = [] { return TimeZone::utc(); };
        SystemServices::attach(bus_->exportedObject(), std::move(environment));
        // A connection apart from the one that owns the name, so that a call travels over the bus
        // and is marshalled as one from another program would be.
        client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, clientName));
        ASSERT_TRUE(client_->isConnected());
    }

    void TearDown() override {
        // Order matters: the pool's work is waited out first, then events are delivered while the
        // bus and the captured members still exist, and the connections are dropped last.
        SystemServices::pool().waitForDone();
        deliverPostedEvents();
        // The connection closes when its last QDBusConnection object is gone, so this copy is
        // released before the name is disconnected.
        client_.reset();
        QDBusConnection::disconnectFromBus(clientName);
        bus_.reset();
    }

    // Nothing exists at this path until a test writes it, so each test starts without recipes of
    // its own.
    std::filesystem::path recipesFile() const { return folder_.filePath("recipes.json").toStdString(); }

    // Builds a call to the exported object and sends it from the client's side. The arguments' Qt
    // types decide the D-Bus signature: a QString is sent as "s", and an empty list as a call
    // without arguments.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(InstanceBus::serviceName, InstanceBus::objectPath,
                                                              interface, method);
        message.setArguments(arguments);
        return waitForReply(*client_, message);
    }
    QDBusMessage intents(const QString& method, const QVariantList& arguments) {
        return call(SystemServices::intentsInterface, method, arguments);
    }
    QDBusMessage services(const QString& method, const QVariantList& arguments) {
        return call(SystemServices::servicesInterface, method, arguments);
    }

    // One request to show an inspection, as showInspection received it. The plan's best tool is
    // optional and has to be checked before it is read.
    struct Inspection {
        ServicesRequests::InspectPlan plan;
        QString text;
    };

    // Declared first and so destroyed last: the files stay in place until the members below are
    // gone.
    QTemporaryDir folder_;
    InstantReplaceController replacer_;
    std::unique_ptr<InstanceBus> bus_;
    std::unique_ptr<QDBusConnection> client_;
    std::vector<Inspection> inspections_;
    // Counts over the whole test, so a test that loops over rows sets it back to zero before each
    // call.
    int notRecognisedSignals_ = 0;
};

// What a reply says: the text of a reply, or the error's name and sentence.
struct Answer {
    // For an error, the sentence shown to the user; for a reply, its first argument as text.
    QString text;
    QString error;  // empty for a reply

    // Compares text and error name together, so a right sentence under the wrong error name fails
    // the test.
    friend bool operator==(const Answer&, const Answer&) = default;
    // Cuts the text at 200 characters, since an answer may carry a converted document and would
    // flood the failure message.
    friend std::ostream& operator<<(std::ostream& out, const Answer& answer) {
        return out << (answer.error.isEmpty() ? "reply " : answer.error.toStdString() + " ")
                   << answer.text.left(200).toStdString();
    }
};

// Folds the three outcomes of a call into one comparable value. A missing reply gets the error
// "none", which is no D-Bus error name a row expects, so it can't pass for an answer.
Answer answerOf(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) return {reply.errorMessage(), reply.errorName()};
    if (reply.type() != QDBusMessage::ReplyMessage) return {QStringLiteral("no reply"), QStringLiteral("none")};
    // value(0) of an empty argument list is an invalid variant, so a reply without arguments reads
    // as an empty text with no error.
    return {reply.arguments().value(0).toString(), {}};
}

// Builds a recipe with one step per transform in the given order, all with fresh identifiers. The
// date is the clock's epoch, so it doesn't vary between runs.
Recipe recipe(std::string name, std::vector<TransformID> transforms) {
    std::vector<PipelineStep> steps;
    for (const TransformID transform : transforms) steps.emplace_back(UUID::random(), transform);
    return Recipe(UUID::random(), std::move(name), std::move(steps), Recipe::Clock::time_point{});
}

TEST_F(SystemServicesBusTest, IntentsAnswerWithTheOutputOrTheSentence) {
    ASSERT_TRUE(RecipeStore::save({recipe("Shout", {TransformID::upper}),
                                   recipe("Broken", {TransformID::upper, TransformID::base64Decode}),
                                   recipe("\u00e9clair", {TransformID::base64Encode})},
                                  recipesFile()));
    // Two kinds of failure are told apart: this name for a transform argument that can't be used,
    // and errorName for a request that was understood but failed on its text or recipe.
    const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    struct Row {
        const char* name;
        QString method;
        QVariantList arguments;
        Answer answer;
    };
    // Some rows trace a rule. An unknown name of 70 letters is quoted as its first 60 and an
    // ellipsis. "hi!" through "Broken" becomes "HI!" in step 1, and the exclamation mark then
    // fails the Base64 decoding, so the sentence says step 2: steps count from one. Recipe names
    // match whatever their case, É and é included, but a leading space is significant.
    const std::vector<Row> rows = {
        {"empty transform formats JSON", "TransformText", {QStringLiteral(R"({"a":1})"), QString()},
         {QStringLiteral("{\n  \"a\": 1\n}"), {}}},
        {"a named transform", "TransformText", {QStringLiteral("hi"), QStringLiteral("base64Encode")},
         {QStringLiteral("aGk="), {}}},
        {"text beyond ASCII reaches the transform as its UTF-8", "TransformText",
         {QString::fromUtf8("Gr\u00fc\u00dfe \U0001F600"), QStringLiteral("base64Encode")},
         {QStringLiteral("R3LDvMOfZSDwn5iA"), {}}},
        {"a transform outside the table", "TransformText", {QStringLiteral("x"), QStringLiteral("jq")},
         {QStringLiteral("Unknown transform “jq”."), invalidArgs}},
        {"an unknown transform", "TransformText", {QStringLiteral("x"), QStringLiteral("Format JSON")},
         {QStringLiteral("Unknown transform “Format JSON”."), invalidArgs}},
        {"a long unknown transform", "TransformText", {QStringLiteral("x"), QString(70, QLatin1Char('q'))},
         {QStringLiteral("Unknown transform “") + QString(60, QLatin1Char('q')) + QStringLiteral("…”."), invalidArgs}},
        {"the transform's own failure", "TransformText", {QStringLiteral("!!"), QStringLiteral("base64Decode")},
         {QStringLiteral("Input contains characters that are not valid Base64."), errorName}},
        {"detected and converted", "DetectAndTransform", {QStringLiteral("1767225600")},
         {QStringLiteral("2026-01-01T00:00:00Z"), {}}},
        {"nothing detected", "DetectAndTransform", {QStringLiteral("zq xv wk")},
         {QStringLiteral("Nothing recognised in the text."), errorName}},
        {"recipe by name in any case", "RunRecipe", {QStringLiteral("SHOUT"), QStringLiteral("hi")},
         {QStringLiteral("HI"), {}}},
        {"a name beyond ASCII in another case", "RunRecipe", {QString::fromUtf8("\u00c9CLAIR"), QStringLiteral("hi")},
         {QStringLiteral("aGk="), {}}},
        {"a leading space finds none", "RunRecipe", {QStringLiteral(" Shout"), QStringLiteral("hi")},
         {QStringLiteral("No recipe named “ Shout”."), errorName}},
        {"a failing second step", "RunRecipe", {QStringLiteral("broken"), QStringLiteral("hi!")},
         {QStringLiteral("Step 2 failed: Input contains characters that are not valid Base64."), errorName}},
    };
    for (const Row& row : rows) {
        // Names the row in a failure's message; the loop goes on after a mismatch, so one run
        // reports all rows that fail.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(answerOf(intents(row.method, row.arguments)), row.answer);
    }
}

TEST_F(SystemServicesBusTest, ACorruptRecipesFileRunsTheExamples) {
    { std::ofstream(recipesFile()) << "{\"recipes\": [ oops"; }
    // The file above breaks off inside its array and can't be parsed. The recipe is asked for by
    // an example's name, so an answer shows that the examples took the place of the file's
    // content.
    const Recipe& example = Recipe::examples().back();  // e-mail addresses, sorted and unique
    EXPECT_EQ(answerOf(intents(QStringLiteral("RunRecipe"),
                               {QString::fromStdString(example.name), QStringLiteral("B@x.io a@x.io b@x.io")})),
              (Answer{QStringLiteral("a@x.io\nb@x.io"), {}}));
}

TEST_F(SystemServicesBusTest, AScriptThatRunsTooLongFailsItsStep) {
    // The folder must be the one that the environment's scriptsFolder returns, or the step would
    // fail because the script isn't found rather than because of its running time.
    QDir(folder_.path()).mkpath(QStringLiteral("scripts"));
    QFile script(folder_.filePath(QStringLiteral("scripts/spin.js")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The loop has no exit, so an answer can come only if the run is cut off. That must happen
    // within the minute waitForReply allows; otherwise the error would be "none" and the test
    // would fail.
    script.write("// @name spin\nfunction main(input) { for (;;) {} }\n");
    // Closing writes out what the file object still buffers, before the service reads the script.
    script.close();
    std::vector<PipelineStep> steps;
    steps.emplace_back(UUID::random(), TransformID::upper);
    // A script step carries the script's name as its third argument; it matches both the @name
    // line and the file's name.
    steps.emplace_back(UUID::random(), TransformID::script, std::string("spin"));
    ASSERT_TRUE(RecipeStore::save({Recipe(UUID::random(), "Spin", steps, {})}, recipesFile()));
    const Answer answer = answerOf(intents(QStringLiteral("RunRecipe"), {QStringLiteral("spin"), QStringLiteral("x")}));
    EXPECT_EQ(answer.error, errorName);
    // Only the start of the sentence is compared. The number is 2 because the upper step before it
    // succeeds.
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Step 2 failed: "))) << answer;
}

TEST_F(SystemServicesBusTest, TransformInPlaceFailuresAndTheOnlyOneThatSignals) {
    struct Row {
        const char* name;
        QString text;
        Answer answer;
        // How often the environment's signalNotRecognised is to run for this row. It is zero for a
        // conversion, and also for the empty and the too large text, which get sentences of their
        // own.
        int beeps;
    };
    // The two long rows lie on either side of the size limit: 2,000,001 characters are refused as
    // too large without a signal, while 1,500,000 are accepted but, being more than is examined,
    // count as not recognised and do signal.
    const std::vector<Row> rows = {
        {"converted", QStringLiteral("1767225600"), {QStringLiteral("2026-01-01T00:00:00Z"), {}}, 0},
        {"empty", QString(), {QStringLiteral("No text was selected."), errorName}, 0},
        {"too large", minifiedJSON(2'000'001), {QStringLiteral("The selection is too large to transform in place."), errorName}, 0},
        {"past what is examined", minifiedJSON(1'500'000),
         {QStringLiteral("Tinkerdesk didn't recognise the selection."), errorName}, 1},
        {"spaces", QStringLiteral("   "), {QStringLiteral("Tinkerdesk didn't recognise the selection."), errorName}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        notRecognisedSignals_ = 0;
        EXPECT_EQ(answerOf(services(QStringLiteral("TransformInPlace"), {row.text})), row.answer);
        // The signal may arrive after the reply, so it is waited for when one is due. Events are
        // then delivered once more before the final comparison, to catch a second signal or one
        // that should not have come.
        if (row.beeps) QTRY_COMPARE(notRecognisedSignals_, row.beeps);
        deliverPostedEvents();
        EXPECT_EQ(notRecognisedSignals_, row.beeps);
    }
}

TEST_F(SystemServicesBusTest, InspectAnswersAtOnceThenShowsTheBestTool) {
    // An empty text is refused in the reply itself and must not lead to an inspection; the count
    // of exactly one further down confirms that as well.
    EXPECT_EQ(answerOf(services(QStringLiteral("Inspect"), {QString()})),
              (Answer{QStringLiteral("No text was selected."), errorName}));
    const QDBusMessage reply = services(QStringLiteral("Inspect"), {QStringLiteral(R"({"a": [1, 2]})")});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // The method returns nothing: the reply tells the caller that the text was taken, and the
    // result goes to showInspection.
    EXPECT_TRUE(reply.arguments().isEmpty());
    // The inspection is recorded after the reply, so its arrival is waited for.
    QTRY_COMPARE(inspections_.size(), std::size_t(1));
    // best is dereferenced next, so the test has to stop here if it is empty.
    ASSERT_TRUE(inspections_.front().plan.best);
    EXPECT_EQ(inspections_.front().plan.best->tool, Tool::json);
    EXPECT_EQ(inspections_.front().text, QStringLiteral(R"({"a": [1, 2]})"));
}

TEST_F(SystemServicesBusTest, TheTransformsAndShortcutsInTableOrder) {
    const QDBusMessage reply = intents(QStringLiteral("Transforms"), {});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // An array of structures of two strings. The signature is checked before the cast, as a
    // mismatch would otherwise surface as odd or empty rows.
    ASSERT_EQ(reply.signature(), QStringLiteral("a(ss)"));
    // The argument arrives still marshalled; qdbus_cast unpacks it into the list through the entry
    // type's D-Bus operators.
    const auto rows = qdbus_cast<QList<DBusTransformEntry>>(reply.arguments().value(0));
    // Fatal on purpose: the loop indexes rows up to the table's count and would read past the end
    // of a shorter list.
    ASSERT_EQ(static_cast<std::size_t>(rows.size()), intentTransformCount);
    for (std::size_t index = 0; index < intentTransformCount; ++index) {
        const IntentTransform transform = allIntentTransforms()[index];
        EXPECT_EQ(rows[static_cast<qsizetype>(index)].rawValue.toStdString(), rawValue(transform));
        EXPECT_EQ(rows[static_cast<qsizetype>(index)].title.toStdString(), title(transform));
    }

    // A property is read through the standard Properties interface, whose Get returns the value
    // wrapped in a variant. That is why the value below is unwrapped from a QDBusVariant before
    // the cast.
    const QDBusMessage property = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                       {SystemServices::intentsInterface, QStringLiteral("AppShortcuts")});
    ASSERT_EQ(property.type(), QDBusMessage::ReplyMessage) << property.errorMessage().toStdString();
    const auto shortcuts =
        qdbus_cast<QList<DBusAppShortcut>>(property.arguments().value(0).value<QDBusVariant>().variant());
    // Stops the test before the indexed reads below if the list has another length.
    ASSERT_EQ(shortcuts.size(), 3);
    EXPECT_EQ(shortcuts[0].method, QStringLiteral("DetectAndTransform"));
    EXPECT_EQ(shortcuts[0].phrase, QStringLiteral("Detect and transform with Tinkerdesk"));
    EXPECT_EQ(shortcuts[1].shortTitle, QStringLiteral("Transform Text"));
    EXPECT_EQ(shortcuts[2].symbol, QStringLiteral("point.3.connected.trianglepath.dotted"));
}

// Each method of an interface with its arguments' types, as introspection
// XML gives them: "TransformText(s, s) -> (s)"; and each property.
std::set<std::string> methodsOf(const QString& xml, const QString& interface) {
    // A set makes the comparison independent of the order in which the two documents list their
    // members.
    std::set<std::string> methods;
    QXmlStreamReader reader(xml);
    bool inside = false;
    QString current;
    QStringList inputs;
    QStringList outputs;
    // The reader also reports its end on malformed XML, so a broken document yields what was read
    // up to the error and then differs from the other side, or is caught as empty.
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        // The interface tags are handled before the test of `inside`, because they are what
        // changes it. Elements of other interfaces in the same document, such as the standard ones
        // in the live XML, are passed over.
        if (reader.isStartElement() && name == QLatin1String("interface"))
            inside = reader.attributes().value(QLatin1String("name")) == interface;
        else if (reader.isEndElement() && name == QLatin1String("interface"))
            inside = false;
        else if (!inside)
            continue;
        else if (reader.isStartElement() && name == QLatin1String("method")) {
            // Clearing here also drops arguments gathered from a signal, whose arg elements pass
            // through the same branch but whose end adds nothing to the set.
            current = reader.attributes().value(QLatin1String("name")).toString();
            inputs.clear();
            outputs.clear();
        } else if (reader.isStartElement() && name == QLatin1String("arg")) {
            const QString type = reader.attributes().value(QLatin1String("type")).toString();
            // An argument without a direction counts as an input, which is the default for methods
            // in introspection XML.
            if (reader.attributes().value(QLatin1String("direction")) == QLatin1String("out"))
                outputs << type;
            else
                inputs << type;
        } else if (reader.isEndElement() && name == QLatin1String("method")) {
            // Added at the closing tag, since the arguments are nested inside the element and
            // aren't known at the opening one.
            methods.insert((current + QLatin1Char('(') + inputs.join(QStringLiteral(", ")) + QStringLiteral(") -> (") +
                            outputs.join(QStringLiteral(", ")) + QLatin1Char(')'))
                               .toStdString());
        } else if (reader.isStartElement() && name == QLatin1String("property")) {
            // The word "property" in front keeps these entries distinct from methods. Type and
            // access are part of the entry, so a change of either shows up as a difference.
            methods.insert((QStringLiteral("property ") + reader.attributes().value(QLatin1String("name")).toString() +
                            QLatin1Char(' ') + reader.attributes().value(QLatin1String("type")).toString() +
                            QLatin1Char(' ') + reader.attributes().value(QLatin1String("access")).toString())
                               .toStdString());
        }
    }
    return methods;
}

TEST_F(SystemServicesBusTest, TheObjectOffersWhatTheIntrospectionFilesDescribe) {
    const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    // What the running object says about itself; it covers all its interfaces, so methodsOf picks
    // one out at a time.
    const QString live = reply.arguments().value(0).toString();
    for (const QString& interface : {SystemServices::servicesInterface, SystemServices::intentsInterface}) {
        SCOPED_TRACE(interface.toStdString());
        QFile file(QStringLiteral(TINKERDESK_SOURCE_DIR "/Tinkerdesk/SystemServices/") + interface +
                   QStringLiteral(".xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::set<std::string> described = methodsOf(QString::fromUtf8(file.readAll()), interface);
        // Without this, a wrong interface name or unreadable XML could give two empty sets, which
        // compare as equal.
        EXPECT_FALSE(described.empty());
        EXPECT_EQ(methodsOf(live, interface), described);
    }
}

TEST_F(SystemServicesBusTest, GdbusPrintsTheReplyAndTheSentence) {
    const QString gdbus = QStandardPaths::findExecutable(QStringLiteral("gdbus"));
    if (gdbus.isEmpty()) GTEST_SKIP() << "gdbus is missing (Debian package libglib2.0-bin)";
    // Runs gdbus with the fixed part of the command line and the given method and arguments. It
    // waits through a signal spy, because the event loop must turn for this process to answer the
    // call gdbus makes.
    const auto run = [&](const QStringList& tail) {
        QProcess process;
        // gdbus prints a reply to standard output and an error to standard error; merged, both can
        // be read the same way.
        process.setProcessChannelMode(QProcess::MergedChannels);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(gdbus, QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                         InstanceBus::serviceName, QStringLiteral("--object-path"),
                                         InstanceBus::objectPath, QStringLiteral("--method")} +
                                 tail);
        // A null string stands for a gdbus that didn't start or end in time; it matches neither
        // expectation below.
        if (!process.waitForStarted(10000) || !finished.wait(30000)) return QString();
        return QString::fromUtf8(process.readAll()).trimmed();
    };
    // gdbus prints the reply as a tuple in GVariant's text form, so the line break inside the
    // string appears as a backslash and an n.
    EXPECT_EQ(run({QStringLiteral("app.vantrell.tinkerdesk.Intents.TransformText"), QStringLiteral(R"({"a":1})"),
                   QString()}),
              QStringLiteral(R"(('{\n  "a": 1\n}',))"));
    // Only the end is compared, since gdbus puts words of its own before the error's name and
    // sentence.
    EXPECT_TRUE(run({QStringLiteral("app.vantrell.tinkerdesk.Intents.DetectAndTransform"), QStringLiteral("zq xv wk")})
                    .endsWith(QStringLiteral("app.vantrell.tinkerdesk.Error: Nothing recognised in the text.")));
}

// The commands the Shortcuts tab copies for a desktop key, run as the key
// binding runs them (the command line split by a shell) against this
// process's object, with xclip stood in for by a script that prints the
// selection a row gives, byte for byte.
class ServicesCommandTest : public SystemServicesBusTest {
protected:
    void SetUp() override {
        SystemServicesBusTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be
        // looked for here before going on with a fixture that is half set up.
        if (IsSkipped() || HasFatalFailure()) return;
        shell_ = QStandardPaths::findExecutable(QStringLiteral("sh"));
        if (shell_.isEmpty()) GTEST_SKIP() << "no sh";
        if (QStandardPaths::findExecutable(QStringLiteral("busctl")).isEmpty())
            GTEST_SKIP() << "busctl is missing (Debian package systemd)";
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("bin")));
        QFile xclip(folder_.filePath(QStringLiteral("bin/xclip")));
        ASSERT_TRUE(xclip.open(QIODevice::WriteOnly));
        // Only a read of the primary selection is answered; with no
        // selection file it fails as xclip does when nothing is selected.
        xclip.write("#!/bin/sh\n"
                    "[ \"$*\" = \"-selection primary -out\" ] || exit 2\n"
                    "[ -e \"$SELECTION_FILE\" ] || { echo 'Error: target STRING not available' >&2; exit 1; }\n"
                    "exec cat \"$SELECTION_FILE\"\n");
        // The script has to be complete on disk and no longer open for writing before a shell
        // executes it.
        xclip.close();
        // A newly written file isn't executable. Without the execute bit the shell would pass over
        // it and take a real xclip from further along PATH.
        ASSERT_TRUE(xclip.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The remembered texts belong to the process and not to the fixture, so they are forgotten
        // before and after each test to keep one from affecting the next.
        Pasteboard::forgetConcealedTexts();
    }
    void TearDown() override {
        Pasteboard::forgetConcealedTexts();
        SystemServicesBusTest::TearDown();
    }

    // How a command ended. The exit code stays -1 with no error text when the command couldn't be
    // run, timed out or crashed. A row expecting failure therefore checks the text too, as -1
    // alone would satisfy "not zero".
    struct Outcome {
        int exitCode = -1;
        QByteArray errors;
    };

    // Runs `command` with the selection (none: nothing is selected); the
    // event loop turns meanwhile, since this process answers the call.
    Outcome run(const QString& command, const std::optional<QByteArray>& selection) {
        const QString file = folder_.filePath(QStringLiteral("selection"));
        // Removes the previous row's selection; the missing file is how the xclip script knows
        // that nothing is selected.
        QFile::remove(file);
        if (selection) {
            QFile written(file);
            // A short write would test another selection than the row's, so it is treated as a
            // command that failed to run.
            if (!written.open(QIODevice::WriteOnly) || written.write(*selection) != selection->size()) return {};
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Put in front, so the script is found before an installed xclip; the rest of PATH stays,
        // since the command still needs the system's own programs.
        environment.insert(QStringLiteral("PATH"),
                           folder_.filePath(QStringLiteral("bin")) + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("SELECTION_FILE"), file);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        QSignalSpy finished(&process, &QProcess::finished);
        // The command goes to the shell as one string after -c, so its quoting and substitutions
        // are processed by the shell and not by QProcess.
        process.start(shell_, {QStringLiteral("-c"), command});
        // A quick command may already have ended during waitForStarted. The spy has then recorded
        // the signal, and waiting for another would last the whole minute, hence the look at the
        // spy first.
        if (!process.waitForStarted(10000) || (finished.isEmpty() && !finished.wait(60000))) return {};
        // After a crash the exit code means nothing, so the default outcome is returned.
        if (process.exitStatus() != QProcess::NormalExit) return {};
        return {process.exitCode(), process.readAllStandardError()};
    }

    QString shell_;
};

// Selections that a command line mangles unless the text goes in as the
// string itself.
struct CommandRow {
    const char* name;
    // No value means there is no selection at all, where xclip fails; an empty array is a
    // selection of no bytes, where xclip succeeds and prints nothing.
    std::optional<QByteArray> selection;
    // Whether TransformInPlace finds a conversion. The Inspect test ignores it, as a text without
    // a conversion can still be inspected.
    bool converts;
};

const std::vector<CommandRow>& commandRows() {
    // The string beyond ASCII is written as two adjacent literals because a hexadecimal escape
    // takes in all hex digits that follow: the "e" would otherwise become part of the byte 9f. The
    // long row's 120,000 bytes stay below the 131,072 that Linux allows for a single argument with
    // 4 KiB pages.
    static const std::vector<CommandRow> rows = {
        {"a leading minus", QByteArray("-5"), false},
        {"an option's name", QByteArray("--help"), false},
        {"quoted", QByteArray("\"x\""), false},
        {"backslashes and single quotes", QByteArray("a\\nb \\\\ 'c' \\'"), true},
        {"what a shell would expand", QByteArray("$HOME `id` $(id) ${x%y} *"), false},
        {"line breaks, trailing ones too", QByteArray("one\ntwo\r\n\n\n"), false},
        {"beyond ASCII", QByteArray("Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x98\x80"), false},
        {"only spaces", QByteArray("   "), false},
        {"empty", QByteArray(), false},
        {"nothing selected", std::nullopt, false},
        {"JSON of quotes, backslashes and dashes",
         QByteArray(R"({"say":"\"x\" a\\b","opt":"--help","n":-5,"t":"Gr\u00fc\u00dfe"})"), true},
        {"a timestamp with a line break", QByteArray("1767225600\n"), true},
        // Long, yet within what one argument of a command may hold.
        {"long", minifiedJSON(120'000).toUtf8(), true},
    };
    return rows;
}

TEST_F(ServicesCommandTest, TheInspectCommandHandsInTheSelectionByteForByte) {
    // The command is taken from the settings code and not written out here, so the test runs
    // exactly the text the tab produces.
    const QString command = ShortcutSettingsText::busCall(QStringLiteral("Inspect"));
    for (const CommandRow& row : commandRows()) {
        SCOPED_TRACE(row.name);
        // The checks below look at the first entry, so those of earlier rows have to go.
        inspections_.clear();
        const Outcome outcome = run(command, row.selection);
        // No selection and an empty one end alike for the user: the command fails with the same
        // sentence. A selection of spaces isn't empty and goes on to the checks below.
        if (row.selection.value_or(QByteArray()).isEmpty()) {
            EXPECT_NE(outcome.exitCode, 0);
            EXPECT_TRUE(outcome.errors.contains("No text was selected.")) << outcome.errors.toStdString();
            continue;
        }
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !inspections_.empty(); }, 30000));
        // The expectation above doesn't stop the test, so the list is checked again before its
        // first entry is read.
        if (!inspections_.empty()) {
            // Compared as bytes: the row ending in "\r\n\n\n", for one, must keep all its line
            // breaks, which a shell's plain command substitution would strip.
            EXPECT_EQ(inspections_.front().text.toUtf8(), *row.selection);
        }
    }
}

TEST_F(ServicesCommandTest, TheTransformCommandPutsTheSelectionsConversionOnTheClipboard) {
    const QString command = ShortcutSettingsText::busCall(QStringLiteral("TransformInPlace"));
    const QString before = QStringLiteral("copied earlier");
    for (const CommandRow& row : commandRows()) {
        SCOPED_TRACE(row.name);
        // Put back for each row, since a converting row leaves its output on the clipboard and the
        // later rows compare against this text.
        ASSERT_TRUE(Pasteboard::copy(before, false));
        notRecognisedSignals_ = 0;
        const QByteArray selection = row.selection.value_or(QByteArray());
        // The expected result comes from calling the conversion directly, with the time and zone
        // that SetUp gives the services. The test thus checks the way through shell, bus and
        // clipboard, not the conversion itself.
        const ServicesRequests::InPlaceResult expected = ServicesRequests::transformInPlace(
            selection.toStdString(), std::chrono::system_clock::time_point(std::chrono::seconds(1'767'225'600)),
            TimeZone::utc());
        // Guards the row's own claim, and makes the later dereference of the conversion valid for
        // rows that convert.
        ASSERT_EQ(expected.conversion.has_value(), row.converts);
        // Taken before the command, so that a card left over from an earlier row can't be mistaken
        // for a new one.
        const auto shown = HUD::shared().generation();
        const Outcome outcome = run(command, row.selection);
        if (!row.converts) {
            EXPECT_NE(outcome.exitCode, 0);
            // Searched for inside the error output, because the command-line tool may add words
            // around the sentence.
            EXPECT_TRUE(outcome.errors.contains(QByteArray::fromStdString(expected.message)))
                << outcome.errors.toStdString();
            deliverPostedEvents();
            // A failed conversion must leave what the user copied earlier untouched.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
            // Not all failures signal: the empty selection gives its sentence alone, whereas the
            // unrecognised ones signal once.
            EXPECT_EQ(notRecognisedSignals_, expected.signalsFailure ? 1 : 0);
            continue;
        }
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        // The call is answered once the clipboard holds the replacement.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), QByteArray::fromStdString(expected.conversion->output));
        EXPECT_FALSE(Pasteboard::isConcealed(QGuiApplication::clipboard()->mimeData()));
        // The generation has moved on, so this call put up a notice of its own; the lines below
        // check that it names the conversion and reports success.
        EXPECT_GT(HUD::shared().generation(), shown);
        ASSERT_NE(HUD::shared().card(), nullptr);
        EXPECT_EQ(HUD::shared().card()->titleLabel()->text().toStdString(), expected.conversion->title);
        EXPECT_TRUE(HUD::shared().card()->isSuccess());
        // The controller keeps the text it replaced, so that the replacement can be undone.
        EXPECT_EQ(replacer_.previousClipboard(), before);
    }
}

TEST_F(ServicesCommandTest, ATransformedCredentialGoesOnTheClipboardConcealed) {
    ASSERT_TRUE(Pasteboard::copy(QStringLiteral("copied earlier"), false));
    // A JSON Web Key of type "oct", whose "k" member is the secret key itself. Converting it keeps
    // the value, so the result has to be treated as a credential too.
    const QByteArray selection = R"({"kty":"oct","k":"GawgguFyGrWKav7AX4VKUg"})";
    const Outcome outcome = run(ShortcutSettingsText::busCall(QStringLiteral("TransformInPlace")), selection);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("GawgguFyGrWKav7AX4VKUg")));
    // The counterpart of the check in the test above, where ordinary conversions must not be
    // marked as concealed.
    EXPECT_TRUE(Pasteboard::isConcealed(QGuiApplication::clipboard()->mimeData()));
    // What the clipboard held comes back with a restore.
    replacer_.restorePrevious();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("copied earlier"));
}

// A bus of its own, whose daemon finds the service file through
// XDG_DATA_DIRS: a call to the application's name starts the built program
// in the background, with a fresh home, on the given platform.
class PrivateSessionBus {
public:
    // Ends the program before its bus, then the daemon: asked first, and killed if it hasn't ended
    // within five seconds. The test for a positive ID matters, as kill with 0 would signal this
    // test's own process group.
    ~PrivateSessionBus() {
        // The started program runs until it is told to stop; it is ours to end.
        if (programID_ > 0) ::kill(static_cast<pid_t>(programID_), SIGTERM);
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    // Writes the service file and the bus's configuration and starts the
    // daemon; the failure when something is missing.
    ::testing::AssertionResult start(const QString& platform) {
        if (!root_.isValid()) return ::testing::AssertionFailure() << "no temporary folder";
        QDir(root_.path()).mkpath(QStringLiteral("share/dbus-1/services"));
        QDir(root_.path()).mkpath(QStringLiteral("home"));
        // The installed file, with the program's installed path replaced by the built one.
        QFile installed(QStringLiteral(TINKERDESK_SERVICE_FILE));
        if (!installed.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "no service file";
        QStringList lines = QString::fromUtf8(installed.readAll()).split(QLatin1Char('\n'));
        bool replaced = false;
        // Rewrites the Exec line to start the built program. A line that doesn't end in "
        // --background" is reported as a failure and not silently replaced, so the installed
        // file's own option is tested too.
        for (QString& line : lines) {
            if (!line.startsWith(QLatin1String("Exec="))) continue;
            if (!line.endsWith(QLatin1String(" --background")))
                return ::testing::AssertionFailure() << "the service starts " << line.toStdString();
            line = QStringLiteral("Exec=" TINKERDESK_APP_BINARY " --background");
            replaced = true;
        }
        // The bus matches a service by its Name entry, so a file with another name would never be
        // used for the calls made here.
        if (!replaced || !lines.contains(QStringLiteral("Name=app.vantrell.tinkerdesk")))
            return ::testing::AssertionFailure() << "the service file names no program or another name";
        // The subfolder dbus-1/services below an entry of XDG_DATA_DIRS is where the
        // configuration's standard_session_servicedirs element makes the daemon look.
        QFile service(root_.filePath(QStringLiteral("share/dbus-1/services/app.vantrell.tinkerdesk.service")));
        if (!service.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "service not written";
        service.write(lines.join(QLatin1Char('\n')).toUtf8());
        service.close();

        QFile config(root_.filePath(QStringLiteral("session.conf")));
        if (!config.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "configuration not written";
        // A minimal session bus: one socket in the temporary folder, the standard service folders,
        // and a policy that lets its clients own names and send to one another.
        config.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" + root_.filePath(QStringLiteral("bus")).toUtf8() + R"(</listen>
  <auth>EXTERNAL</auth>
  <standard_session_servicedirs/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        // Closed before the daemon starts, so that it reads a complete file.
        config.close();

        // Must name the same socket as the listen element above; both the program and the test's
        // connection reach the bus through it.
        address_ = QStringLiteral("unix:path=") + root_.filePath(QStringLiteral("bus"));
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_DATA_DIRS"), root_.filePath(QStringLiteral("share")));
        // The started program's session is this bus, its settings and files a fresh home.
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        environment_.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), root_.filePath(QStringLiteral("home/config")));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), root_.filePath(QStringLiteral("home/data")));
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // The daemon hands its environment on to the programs it starts, so the variables set
        // above reach the activated program this way. runLaterStart uses the same set.
        daemon_.setProcessEnvironment(environment_);
        // Sends the daemon's complaints to the test's output, while its standard output stays
        // readable here for the address.
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Without --nofork a daemon could detach and escape the destructor's terminate. The
        // address is printed once the bus is up, which the wait for output below relies on.
        daemon_.start(daemonProgram(), {QStringLiteral("--config-file=") + config.fileName(),
                                        QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(10000)) return ::testing::AssertionFailure() << "the daemon did not start";
        // The address: the daemon listens.
        if (!daemon_.waitForReadyRead(10000)) return ::testing::AssertionFailure() << "the daemon did not listen";
        return ::testing::AssertionSuccess();
    }

    // Static, so that a test can skip on an empty result before it creates a bus.
    static QString daemonProgram() { return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")); }

    // Calls TransformText, which starts the program; its answer. The
    // program's process is remembered (and ended with the bus).
    Answer transformText(const QString& text, const QString& transform) {
        const QString connectionName = QStringLiteral("system-services-private");
        Answer answer;
        {
            // The inner block ends the connection object's life before the name is disconnected,
            // as an object still in use would keep the connection open.
            QDBusConnection connection = QDBusConnection::connectToBus(address_, connectionName);
            if (!connection.isConnected()) return {QStringLiteral("not connected"), QStringLiteral("none")};
            QDBusMessage call = QDBusMessage::createMethodCall(InstanceBus::serviceName, InstanceBus::objectPath,
                                                               SystemServices::intentsInterface,
                                                               QStringLiteral("TransformText"));
            call << text << transform;
            // The first call includes the start of the program: the daemon holds the message until
            // the name is owned, all within the minute waitForReply allows.
            answer = answerOf(waitForReply(connection, call));
            // Asked after the answer, when the name has its owner. The daemon knows the process
            // ID, which can't be had from QProcess because this process didn't start the program.
            const QDBusReply<uint> owner = connection.interface()->servicePid(InstanceBus::serviceName);
            if (owner.isValid()) programID_ = owner.value();
        }
        QDBusConnection::disconnectFromBus(connectionName);
        return answer;
    }

    // The program as the launcher starts it, on this bus; its exit status,
    // or -1.
    int runLaterStart() {
        // Runs a second copy without --background and waits for it to end. With the name already
        // owned it is expected to hand over and exit; one that stays open is killed after a minute
        // and reported as -1, as is a crash.
        QProcess later;
        later.setProcessEnvironment(environment_);
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(QStringLiteral(TINKERDESK_APP_BINARY), {});
        if (!later.waitForFinished(60000)) {
            later.kill();
            later.waitForFinished();
            return -1;
        }
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }

    qint64 programID() const { return programID_; }

private:
    // Declared before daemon_ and so removed after it: the socket and configuration outlast the
    // daemon.
    QTemporaryDir root_;
    QString address_;
    QProcessEnvironment environment_;
    QProcess daemon_;
    // Zero until a call has found the owner of the name; the destructor then has no program to
    // end.
    qint64 programID_ = 0;
};

TEST(SystemServicesActivation, ACallStartsTheProgramFromItsServiceFile) {
    // Checked before the bus is made, so a machine without the daemon skips the test and doesn't
    // fail it.
    if (PrivateSessionBus::daemonProgram().isEmpty()) GTEST_SKIP() << "dbus-daemon is missing (Debian package dbus-daemon)";
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.start(QStringLiteral("offscreen")));
    // Nobody owns the name on this new bus, so the right answer can come only from a program the
    // daemon started. An empty transform name formats the JSON.
    EXPECT_EQ(bus.transformText(QStringLiteral(R"({"a":1})"), QString()), (Answer{QStringLiteral("{\n  \"a\": 1\n}"), {}}));
    EXPECT_GT(bus.programID(), 0);
}

xcb_connection_t* x11Connection() {
    // The interface is null when Qt runs on another platform than X11. The connection returned
    // belongs to Qt and must not be closed by the caller.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the atom if it doesn't exist yet. xcb replies are allocated
    // with malloc, so they are released with free.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}

// The titles of the mapped top-level windows of a process, as the X server
// sees them (no window manager: they are the root's children).
QStringList shownWindowTitles(qint64 processID) {
    xcb_connection_t* c = x11Connection();
    if (!c) return {};
    // The root window of the first screen; windows on further screens aren't looked at.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const xcb_atom_t nameAtom = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    QStringList titles;
    // The program's windows are the root's children, or, under a window
    // manager, the children of the frames it made for them.
    const std::function<void(xcb_window_t, int)> visit = [&](xcb_window_t parent, int depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr), &std::free);
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index) {
            const xcb_window_t window = children[index];
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
            // Viewable means that the window and all its ancestors are mapped. Hidden windows are
            // left out, and so is everything below them.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            // The length is counted in units of four bytes, so 1 asks for a single 32-bit number;
            // that is why a valid value is exactly 4 bytes long.
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> pid(
                xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
            if (!pid || xcb_get_property_value_length(pid.get()) != 4 ||
                *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get())) != std::uint32_t(processID)) {
                // A window without the wanted process ID may be a frame, so its children are
                // searched. With the root at depth 0 and the limit of 2, windows up to three
                // levels below the root are examined. A match isn't searched further, so its inner
                // windows don't add to the count.
                if (depth < 2) visit(window, depth + 1);
                continue;
            }
            // Here 1024 units allow a title of 4096 bytes. A window whose title can't be read is
            // still listed, with an empty string, so the length of the result counts windows.
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> name(
                xcb_get_property_reply(c, xcb_get_property(c, 0, window, nameAtom, utf8, 0, 1024), nullptr),
                &std::free);
            titles << (name ? QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                                xcb_get_property_value_length(name.get()))
                            : QString());
        }
    };
    visit(root, 0);
    return titles;
}

// Started by the call on a first run, the program stays without a window;
// a start from the launcher then hands over, ends, and the running program
// shows its main window, and the welcome with it.
TEST(SystemServicesActivation, TheProgramStartedByACallShowsItsWindowAtTheNextStart) {
    if (PrivateSessionBus::daemonProgram().isEmpty()) GTEST_SKIP() << "dbus-daemon is missing (Debian package dbus-daemon)";
    // This process has to be an X client itself to ask the server about the other program's
    // windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.start(QStringLiteral("xcb")));
    // The answer proves that the program is up before its windows are looked for; looking earlier
    // would find none for the wrong reason.
    ASSERT_EQ(bus.transformText(QStringLiteral("hello"), QStringLiteral("upper")),
              (Answer{QStringLiteral("HELLO"), {}}));
    // The process ID is what shownWindowTitles matches windows by, so the test can't go on without
    // it.
    ASSERT_GT(bus.programID(), 0);
    // Longer than a first launch waits before it greets the user.
    processEventsFor(2000);
    EXPECT_EQ(shownWindowTitles(bus.programID()).join(QStringLiteral(", ")).toStdString(), "");

    // Exit status 0 shows that the second copy ended by itself. A copy that ran on as a program of
    // its own would give -1 after the timeout.
    ASSERT_EQ(bus.runLaterStart(), 0);
    // The second copy may exit before the running program has put up its windows, so the server is
    // asked again and again until the welcome appears.
    QTRY_VERIFY_WITH_TIMEOUT(shownWindowTitles(bus.programID()).contains(QStringLiteral("Welcome to Tinkerdesk")),
                             30000);
    // The main window beside the welcome.
    EXPECT_EQ(shownWindowTitles(bus.programID()).size(), 2)
        << shownWindowTitles(bus.programID()).join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace tinkerdesk
