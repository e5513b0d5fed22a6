// The data converter's words, the direction watcher, convert back, the
// conversion run's timing and ordering rules, and the factory's model key.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>
#include <string>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/DataPack/DataPackInputs.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackScreens.h"
#include "Tinkerdesk/DataPack/DataPackText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/DataPack/DataPackDetect.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;
constexpr auto F = DataDirection::forward;
constexpr auto R = DataDirection::reverse;

// ---------------------------------------------------------------------------
// Words

TEST(DataPackText, EmptyTitlesAndSwapTooltipsNameTheirDirections) {
    struct Case {
        Tool tool;
        const char* forward;
        const char* reverse;
    };
    const Case cases[] = {
        {Tool::xmlJson, "XML → JSON", "JSON → XML"},
        {Tool::tomlJson, "TOML → JSON", "JSON → TOML"},
        {Tool::plistJson, "Plist → JSON", "JSON → Plist"},
        {Tool::iniJson, "INI → JSON", "JSON → INI"},
        {Tool::phpJson, "PHP → JSON", "JSON → PHP"},
        {Tool::phpSerialize, "Unserialize", "Serialize"},
        {Tool::jsonToon, "JSON → TOON", "TOON → JSON"},
        {Tool::markdownTable, "To Markdown", "From Markdown"},
        {Tool::htmlMarkdown, "HTML → Markdown", "Markdown → HTML"},
        {Tool::jsonQuery, "JSON → Query", "Query → JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.tool)));
        const QString forward = QString::fromUtf8(c.forward), reverse = QString::fromUtf8(c.reverse);
        EXPECT_EQ(DataPackText::emptyTitle(c.tool, F), forward + QStringLiteral(" appears here"));
        EXPECT_EQ(DataPackText::emptyTitle(c.tool, R), reverse + QStringLiteral(" appears here"));
        // The swap leads to the other direction.
        EXPECT_EQ(DataPackText::swapHelp(c.tool, F), QStringLiteral("Convert the output back (") + reverse + ')');
        EXPECT_EQ(DataPackText::swapHelp(c.tool, R), QStringLiteral("Convert the output back (") + forward + ')');
    }
}

TEST(DataPackText, PaneNamesFollowTheOptions) {
    DataPackSettings settings;
    EXPECT_EQ(DataPackText::inputAccessibleLabel(Tool::xmlJson, F, settings), QStringLiteral("XML input"));
    EXPECT_EQ(DataPackText::outputAccessibleLabel(Tool::xmlJson, F, settings), QStringLiteral("JSON output"));
    settings.plist.output = PlistOutputFormat::binaryBase64;
    EXPECT_EQ(DataPackText::outputTitle(Tool::plistJson, R, settings), QStringLiteral("Binary Plist (Base64)"));
}

TEST(DataPackText, ThePlistFileButtonFollowsDirectionAndOutputForm) {
    DataPackSettings xml;
    DataPackSettings binary;
    binary.plist.output = PlistOutputFormat::binaryBase64;
    struct Case {
        Tool tool;
        DataDirection direction;
        const DataPackSettings* settings;
        DataPackText::FileButton expected;
    };
    using B = DataPackText::FileButton;
    const Case cases[] = {
        {Tool::plistJson, F, &xml, B::openPlist},     {Tool::plistJson, F, &binary, B::openPlist},
        {Tool::plistJson, R, &xml, B::none},          {Tool::plistJson, R, &binary, B::saveBinary},
        {Tool::xmlJson, F, &binary, B::none},         {Tool::tomlJson, R, &binary, B::none},
    };
    for (const Case& c : cases) EXPECT_EQ(DataPackText::fileButton(c.tool, c.direction, *c.settings), c.expected);
}

TEST(DataPackText, TheStatusLineShowsDetailOnlyWithoutAnError) {
    DataConversion fine("{}", std::nullopt, "2 keys", "note");
    const StatusLineValues ok = DataPackText::statusValues(fine);
    EXPECT_EQ(ok.ok, QStringLiteral("2 keys"));
    EXPECT_EQ(ok.trailing, QStringLiteral("note"));
    EXPECT_FALSE(ok.error);

    DataConversion failed("", SourceError{"Bad", 3, 4}, "2 keys", "note");
    const StatusLineValues bad = DataPackText::statusValues(failed);
    EXPECT_FALSE(bad.ok);  // no output, so no summary
    EXPECT_FALSE(bad.trailing);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->line, 3);

    EXPECT_EQ(DataPackText::statusValues(DataConversion::empty()), StatusLineValues{});
    EXPECT_FALSE(DataPackText::swapEnabled(DataConversion::empty(), false));
    EXPECT_TRUE(DataPackText::swapEnabled(fine, false));
    EXPECT_FALSE(DataPackText::swapEnabled(fine, true));
}

// ---------------------------------------------------------------------------
// The factory

TEST(DataPackScreens, OneModelPerToolUnderItsKeyAndNothingForOtherTools) {
    EXPECT_EQ(DataPackText::modelKey(Tool::xmlJson), QStringLiteral("xmlJson.DataPackModel"));
    EXPECT_EQ(DataPackText::modelKey(Tool::jsonQuery), QStringLiteral("jsonQuery.DataPackModel"));
    PackStates states;
    for (Tool tool : {Tool::json, Tool::wordCounter, Tool::jsonFlatten, Tool::csvSplit})
        EXPECT_EQ(std::unique_ptr<QWidget>(makeDataPackScreen(tool, states)), nullptr);
    EXPECT_EQ(states.customCount(), 0u);

    states.custom<DataPackModel>(Tool::xmlJson).setDirection(R);
    {
        std::unique_ptr<QWidget> screen(makeDataPackScreen(Tool::xmlJson, states));
        ASSERT_NE(screen, nullptr);
    }
    // Built again, the screen finds the same model: the direction is kept.
    std::unique_ptr<QWidget> again(makeDataPackScreen(Tool::xmlJson, states));
    EXPECT_EQ(states.custom<DataPackModel>(Tool::xmlJson).direction(), R);
    std::unique_ptr<QWidget> other(makeDataPackScreen(Tool::tomlJson, states));
    EXPECT_EQ(states.customCount(), 2u);
    EXPECT_EQ(states.custom<DataPackModel>(Tool::tomlJson).direction(), F);
    LiveComputePool::shared().waitForDone();
}

// ---------------------------------------------------------------------------
// The watcher

TEST(DataPackInputWatcher, PastesTurnTheDirectionAndSingleKeystrokesNever) {
    struct Case {
        const char* name;
        DataDirection selected;
        const char* previous;
        const char* next;
        bool skip;
        DataDirection expected;
    };
    const Case cases[] = {
        // A JSON document pasted over XML reads JSON.
        {"paste over", F, "<a>1</a>", R"({"a": [1, 2]})", false, R},
        // One more character never turns it back, even when the text now
        // reads the other way.
        {"one character typed", R, "<a/>", "<a/> ", false, R},
        {"one character deleted", R, "<a/>  ", "<a/> ", false, R},
        // Typing into an empty input is examined.
        {"first character", R, "", "<", false, F},
        {"emptied", R, "<", "", false, R},
        {"long text cleared", R, "<a>1</a>", "", false, R},
        // The rule counts UTF-8 bytes: a two-byte character is examined.
        {"two-byte character", R, "<a/>", "<a/>é", false, F},
        // A change the program made is not examined, once.
        {"skipped", F, "<a/>", R"({"a": 1})", true, F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataPackModel model;
        model.setDirection(c.selected);
        DataPackInputWatcher watcher;
        watcher.reset(QString::fromUtf8(c.previous), model);
        model.setSkipDetection(c.skip);
        watcher.inputChanged(Tool::xmlJson, model, QString::fromUtf8(c.next));
        EXPECT_EQ(model.direction(), c.expected);
        EXPECT_FALSE(model.skipDetection());
        EXPECT_EQ(watcher.previousBytes(), std::string(c.next).size());
        EXPECT_EQ(watcher.previousEmpty(), std::string(c.next).empty());
    }
}

TEST(DataPackInputWatcher, ALargeSkippedTextIsStillRuledByItsSize) {
    const QString large = QStringLiteral("<a>") + QString(qsizetype(1) << 20, QChar(0x00E9)) + QStringLiteral("</a>");
    DataPackModel model;
    model.setDirection(DataDirection::reverse);
    DataPackInputWatcher watcher;
    watcher.reset(QString(), model);
    model.setSkipDetection(true);
    watcher.inputChanged(Tool::xmlJson, model, large);
    EXPECT_FALSE(model.skipDetection());
    // One more character: not examined, so the direction stays, though the
    // text reads as XML.
    watcher.inputChanged(Tool::xmlJson, model, large + QLatin1Char(' '));
    EXPECT_EQ(model.direction(), DataDirection::reverse);
    // A paste over it is.
    watcher.inputChanged(Tool::xmlJson, model, QStringLiteral("<b/>"));
    EXPECT_EQ(model.direction(), DataDirection::forward);
}

// Past the live threshold the rule compares unit counts, so a two-byte
// character typed into a pasted document of accented text is one keystroke
// like any other: counting its bytes would walk the document on the GUI
// thread at every change.
TEST(DataPackInputWatcher, PastTheThresholdTheRuleCountsUnits) {
    const auto xml = [](qsizetype units, QChar fill) {
        return QStringLiteral("<a>") + QString(units - 7, fill) + QStringLiteral("</a>");
    };
    const qsizetype threshold = qsizetype(liveComputeWaitThreshold);
    const QString accented = xml(threshold + 1000, QChar(0x00E9));
    // Exactly at the threshold: a one-byte step takes it past, where its
    // size is measured in units, far under its bytes.
    const QString atThreshold = xml(threshold, QChar(0x00E9));
    struct Case {
        const char* name;
        QString previous;
        QString next;
        DataDirection expected;
    };
    const Case cases[] = {
        {"two-byte character typed", accented, accented + QChar(0x00E9), R},
        {"two-byte character deleted", accented + QChar(0x00E9), accented, R},
        {"one character across the threshold", atThreshold, atThreshold + QLatin1Char(' '), R},
        {"one character back under it", atThreshold + QLatin1Char(' '), atThreshold, R},
        // A character outside the Basic Multilingual Plane is two units and
        // four bytes: examined either way.
        {"four-byte character typed", accented, accented + QString::fromUtf8("\xF0\x9F\x98\x80"), F},
        {"pasted over", QStringLiteral("{}"), accented, F},
        {"cleared to a little", accented, QStringLiteral("<b/>"), F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataPackModel model;
        model.setDirection(R);
        DataPackInputWatcher watcher;
        watcher.reset(c.previous, model);
        watcher.inputChanged(Tool::xmlJson, model, c.next);
        EXPECT_EQ(model.direction(), c.expected);
    }
}

TEST(DataPackInputWatcher, ShowingAgainDropsASkipThatFoundNoChange) {
    DataPackModel model;
    model.setSkipDetection(true);
    DataPackInputWatcher watcher;
    watcher.reset(QStringLiteral("<a/>"), model);
    EXPECT_FALSE(model.skipDetection());
}

TEST(DataPackDetection, APrefixOfALargeTextAnswersAsTheWholeText) {
    std::string json = "[";
    while (json.size() < 2'000'000) json += R"({"id": 12345, "name": "item"},)";
    json += "1]";
    std::string xml = "<root>";
    while (xml.size() < 600'000) xml += "<item id=\"1\">text</item>";
    xml += "</root>";
    const std::string padded = std::string(20'000, ' ') + "{\"a\": 1}" + std::string(300'000, ' ');
    const std::string table = std::string("| a | b |\n|---|---|\n") + [] {
        std::string rows;
        while (rows.size() < 400'000) rows += "| 1 | 2 |\n";
        return rows;
    }();
    for (const std::string* text : std::initializer_list<const std::string*>{&json, &xml, &padded, &table}) {
        const QString qtext = QString::fromStdString(*text);
        for (Tool tool : DataPackConverter::tools)
            EXPECT_EQ(DataPackLive::detectDirection(tool, qtext, text->size()), DataPackDetect::direction(tool, *text))
                << rawValue(tool) << " on " << text->substr(0, 12);
    }
}

// ---------------------------------------------------------------------------
// Convert back

TEST(DataPackConvertBack, FlipsTheDirectionAndPutsTheOutputInWithoutDetection) {
    PackToolState pack;
    DataPackModel model;
    DataPackInputWatcher watcher;
    QObject::connect(&pack, &PackToolState::changed, &model,
                     [&] { watcher.inputChanged(Tool::xmlJson, model, pack.input()); });

    // Nothing to convert back: nothing happens.
    pack.setInput(QStringLiteral("<a>1</a>"));
    const quint64 revision = pack.inputRevision();
    DataPackLive::convertBack(model, pack);
    EXPECT_EQ(model.direction(), F);
    EXPECT_EQ(pack.inputRevision(), revision);
    EXPECT_FALSE(model.skipDetection());

    // The output is XML although the direction becomes JSON → XML; the
    // detector would say forward, and is not asked.
    model.setOutput(DataConversion("<b>2</b>", std::nullopt, std::nullopt, std::nullopt));
    DataPackLive::convertBack(model, pack);
    EXPECT_EQ(model.direction(), R);
    EXPECT_EQ(pack.input(), QStringLiteral("<b>2</b>"));
    EXPECT_FALSE(model.skipDetection());  // consumed by the change

    // An output that already is the input changes nothing, and the skip
    // does not stay behind to swallow the next paste.
    DataPackLive::convertBack(model, pack);
    EXPECT_EQ(model.direction(), F);
    EXPECT_FALSE(model.skipDetection());
    model.setDirection(F);
    pack.setInput(QStringLiteral(R"({"pasted": true})"));
    EXPECT_EQ(model.direction(), R);
}

// ---------------------------------------------------------------------------
// The run

// A converter run over a pack state and a model, on its own pool.
struct RunFixture {
    explicit RunFixture(Tool tool = Tool::xmlJson, std::chrono::milliseconds quiet = 150ms)
        : run(tool, pack, model, pool, quiet) {}
    void settle() {
        for (int i = 0; i < 3; ++i) {
            pool.waitForDone();
            deliverPostedEvents();
        }
    }
    LiveComputePool pool;
    PackToolState pack;
    DataPackModel model;
    DataPackConversion run;
};

QString xmlOfBytes(std::size_t bytes) {
    return QStringLiteral("<a>") + QString(qsizetype(bytes - 7), QLatin1Char('x')) + QStringLiteral("</a>");
}

TEST(DataPackConversion, AnEmptyInputPublishesTheEmptyResultWithoutAConverter) {
    RunFixture f;
    f.model.setOutput(DataConversion("stale", std::nullopt, std::nullopt, std::nullopt));
    f.run.start();
    EXPECT_EQ(f.model.output(), DataConversion::empty());
    EXPECT_TRUE(f.model.outputText().isEmpty());
    EXPECT_FALSE(f.run.working());
    EXPECT_EQ(f.run.runs(), 0u);
}

TEST(DataPackConversion, ConvertsUpTo32000BytesAtOnceAndWaitsAbove) {
    // A quiet period no test outlasts: a run that waits never publishes here.
    RunFixture f(Tool::xmlJson, std::chrono::hours(1));
    f.pack.setInput(xmlOfBytes(32'000));
    f.run.check();
    EXPECT_FALSE(f.run.working());
    f.settle();
    EXPECT_FALSE(f.model.output().output.empty());
    EXPECT_FALSE(f.model.output().error);

    const std::string before = f.model.output().output;
    f.pack.setInput(xmlOfBytes(32'001));
    f.run.check();
    EXPECT_TRUE(f.run.working());
    f.settle();
    EXPECT_TRUE(f.run.working());
    EXPECT_EQ(f.model.output().output, before);
}

TEST(DataPackConversion, ALargeInputShowsWorkingUntilItsResultArrives) {
    RunFixture f;
    QSignalSpy published(&f.run, &DataPackConversion::published);
    f.pack.setInput(xmlOfBytes(32'001));
    f.run.check();
    EXPECT_TRUE(f.run.working());
    QTRY_COMPARE_WITH_TIMEOUT(published.count(), 1, 10000);
    EXPECT_FALSE(f.run.working());
    EXPECT_NE(f.model.output().output.find("xxxx"), std::string::npos);
}

TEST(DataPackConversion, ChangesOfOneTurnMakeOneRunAndOnlyTheNewestPublishes) {
    RunFixture f;
    f.run.start();  // the empty input
    f.pack.setInput(QStringLiteral("<a>1</a>"));
    f.model.setDirection(R);
    f.model.setDirection(F);
    f.pack.setInput(QStringLiteral("<b>2</b>"));
    f.settle();
    EXPECT_EQ(f.run.runs(), 1u);
    EXPECT_NE(f.model.output().output.find("\"b\""), std::string::npos);

    // An option edit converts the same text again; so does the other
    // direction.
    DataPackSettings settings = f.model.settings();
    settings.xml.indent = JSONIndent::fourSpaces;
    f.model.setSettings(settings);
    f.settle();
    EXPECT_EQ(f.run.runs(), 2u);
    EXPECT_NE(f.model.output().output.find("\n    \"b\""), std::string::npos);
    f.model.setDirection(R);
    f.settle();
    EXPECT_EQ(f.run.runs(), 3u);
    EXPECT_TRUE(f.model.output().error);  // XML read as JSON
    EXPECT_TRUE(f.model.output().output.empty());

    // A result that arrives after the text changed again is dropped.
    f.model.setDirection(F);
    f.pack.setInput(QStringLiteral("<c>3</c>"));
    f.run.check();
    f.pack.setInput(QStringLiteral("<d>4</d>"));
    f.run.check();
    f.settle();
    EXPECT_NE(f.model.output().output.find("\"d\""), std::string::npos);
    EXPECT_EQ(f.model.output().output.find("\"c\""), std::string::npos);
}

TEST(DataPackConversion, StoppedItFollowsNothingAndStartRunsTheSameKeyAgain) {
    RunFixture f;
    f.pack.setInput(QStringLiteral("<a>1</a>"));
    f.run.start();
    f.settle();
    const quint64 runs = f.run.runs();
    f.run.stop();
    f.pack.setInput(QStringLiteral("<b>2</b>"));
    f.settle();
    EXPECT_EQ(f.run.runs(), runs);
    EXPECT_NE(f.model.output().output.find("\"a\""), std::string::npos);
    f.run.start();
    f.settle();
    EXPECT_NE(f.model.output().output.find("\"b\""), std::string::npos);
    // Each showing converts afresh, even an unchanged key.
    f.run.start();
    f.settle();
    EXPECT_EQ(f.run.runs(), runs + 2);
}

TEST(DataPackConversion, ATextOverTheConverterLimitGivesTheSizeMessage) {
    RunFixture f;
    f.pack.setInput(xmlOfBytes(20'000'001));
    QSignalSpy published(&f.run, &DataPackConversion::published);
    f.run.check();
    QTRY_COMPARE_WITH_TIMEOUT(published.count(), 1, 20000);
    ASSERT_TRUE(f.model.output().error);
    EXPECT_EQ(f.model.output().error->line, 1);
    EXPECT_NE(f.model.output().error->message.find("Input is 20"), std::string::npos) << f.model.output().error->message;
}

}  // namespace
}  // namespace tinkerdesk
