/*
 * Checks how WebBuilderSync keeps a tool's text and a builder's model in step. A text edit is
 * parsed into the model and the text stays as typed; a model change is written out as text, and
 * that write must not be read back as an edit. Blank text is filled from the model when the screen
 * appears, or after the first frame if that is deferred. The tests steer the pack and the builder,
 * and use the sync's counters to show which direction ran and how often. Parsing and writing
 * happen within the call that caused them, so results are checked straight away.
 */
#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QString>

#include <optional>
#include <string>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "Tinkerdesk/WebPack/WebPackText.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk {
namespace {

// What CubicBezierEasing::css writes for the model the fixture starts with; comparisons are exact,
// spaces included.
const QString easeText = QStringLiteral("cubic-bezier(0.25, 0.1, 0.25, 1)");

// The easing builder's model and sync over a fresh pack state, counting the
// writes of the pack's input.
struct Fixture {
    PackToolState pack;
    // Members are initialised in the order they are declared, so this one, standing between pack
    // and sync, is where the text is put in before the sync is constructed. The comma expression
    // calls setInput and then yields true.
    bool seeded;  // the text the tool had before the screen was made
    WebBuilderModel<CubicBezierCurve> builder{CubicBezierCurve::ease};
    WebBuilderSync<CubicBezierCurve> sync;
    int inputWrites = 0;
    quint64 lastRevision = 0;

    explicit Fixture(bool deferral = false, const QString& initialText = QString())
        : seeded((pack.setInput(initialText), true)),
          sync(pack, builder, CubicBezierEasing::parse, CubicBezierEasing::css, deferral) {
        // Taken after the initial text was set, so that this write is not counted.
        lastRevision = pack.inputRevision();
        QObject::connect(&pack, &PackToolState::changed, [this] {
            // The changed signal does not say what changed, so a write of the input is recognised
            // by its new revision.
            if (pack.inputRevision() != lastRevision) ++inputWrites;
            lastRevision = pack.inputRevision();
        });
    }
};

TEST(WebBuilderSyncTests, InitialValuesNeverFireAndAppearanceFillsABlankText) {
    struct Case {
        const char* name;
        bool deferral;
        QString input;
        QString afterAppear;
        QString afterFrame;
    };
    // White space counts as blank but is left untouched until the deferred fill. Text that is
    // already there survives both steps.
    const Case cases[] = {
        {"immediate", false, QString(), easeText, easeText},
        {"deferred", true, QString(), QString(), easeText},
        {"blank deferred", true, QStringLiteral("  \n"), QStringLiteral("  \n"), easeText},
        {"text kept", false, QStringLiteral("ease-in"), QStringLiteral("ease-in"), QStringLiteral("ease-in")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.deferral, c.input);
        // Constructing the sync over an existing text reads nothing.
        EXPECT_EQ(f.sync.parseCount(), 0);
        EXPECT_EQ(f.sync.regenerateCount(), 0);
        f.sync.appeared();
        EXPECT_EQ(f.pack.input(), c.afterAppear);
        // Called in the immediate cases too, where it must change nothing more.
        f.sync.firstFrameDrawn();
        EXPECT_EQ(f.pack.input(), c.afterFrame);
        EXPECT_EQ(f.builder.parseError(), std::nullopt);
    }
}

TEST(WebBuilderSyncTests, TextEditsReadIntoTheModelAndKeepTheTextAsTyped) {
    struct Case {
        const char* name;
        QString text;
        CubicBezierCurve model;
        std::optional<QString> error;
        int parses;
    };
    // The x at the end keeps this from counting as blank, which would be a different case with no
    // error.
    const QString tooLarge = QString(WebCSS::builderInputLimit + 1, QLatin1Char(' ')) + QStringLiteral("x");
    // Exactly at the limit, and one byte over it in fewer UTF-16 units.
    const QString atLimit = QStringLiteral("ease-in") + QString(WebCSS::builderInputLimit - 7, QLatin1Char(' '));
    // The 7 letters, 196,994 spaces and 1000 euro signs make 198,001 units but 200,001 bytes, so a
    // check on QString's size would let the text pass.
    const QString overLimitMultiByte =
        QStringLiteral("ease-in") + QString(WebCSS::builderInputLimit - 7 - 3 * 1000 + 1, QLatin1Char(' ')) +
        QString(1000, QChar(0x20AC));  // three bytes each: 200,001 bytes, 198,001 units
    // Blank and oversized texts are settled before the parser, hence 0 parses. A text for the same
    // curve is still parsed once, though the model does not change, and is not rewritten in the
    // standard spacing.
    const Case cases[] = {
        {"keyword", QStringLiteral("ease-in"), CubicBezierCurve::easeIn, std::nullopt, 1},
        {"same value", QStringLiteral("cubic-bezier(0.25,0.1,0.25,1)"), CubicBezierCurve::ease, std::nullopt, 1},
        {"bad x", QStringLiteral("cubic-bezier(1.2, 0, 0.5, 1)"), CubicBezierCurve::ease,
         QStringLiteral("x1 and x2 must be between 0 and 1 (got 1.2 and 0.5)."), 1},
        {"blank", QStringLiteral(" \n\t"), CubicBezierCurve::ease, std::nullopt, 0},
        {"over the limit", tooLarge, CubicBezierCurve::ease, WebPackText::tooLargeText(), 0},
        {"at the limit in bytes", atLimit, CubicBezierCurve::easeIn, std::nullopt, 1},
        {"one byte over", overLimitMultiByte, CubicBezierCurve::ease, WebPackText::tooLargeText(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.sync.appeared();
        // Appearing has already filled the blank text, so the count is taken after that write.
        const int writes = f.inputWrites;
        f.pack.setInput(c.text);
        EXPECT_EQ(f.builder.model(), c.model);
        EXPECT_EQ(f.builder.parseError(), c.error);
        EXPECT_EQ(f.pack.input(), c.text);
        EXPECT_EQ(f.inputWrites, writes + 1);  // the user's own write only
        EXPECT_EQ(f.sync.parseCount(), c.parses);
        // Nothing stays behind in parsedModel once the edit has been handled, whether it could be
        // read or not.
        EXPECT_EQ(f.builder.parsedModel(), std::nullopt);
    }
}

TEST(WebBuilderSyncTests, AParseErrorKeepsTheModelUntilAControlRewritesTheText) {
    Fixture f;
    f.sync.appeared();
    f.pack.setInput(QStringLiteral("ease-out"));
    ASSERT_EQ(f.builder.model(), CubicBezierCurve::easeOut);
    // This and the edit before it are the two parses counted at the end; the failed one leaves the
    // curve from "ease-out" in place.
    f.pack.setInput(QStringLiteral("cubic-bezier(0.1, 0.2"));
    EXPECT_EQ(f.builder.model(), CubicBezierCurve::easeOut);
    ASSERT_TRUE(f.builder.parseError().has_value());
    // A control change replaces the broken text and clears the error.
    f.builder.setModel({0.5, 0, 0.5, 1});
    EXPECT_EQ(f.pack.input(), QStringLiteral("cubic-bezier(0.5, 0, 0.5, 1)"));
    EXPECT_EQ(f.builder.parseError(), std::nullopt);
    // The sync's own write came back and was recognised, not read.
    EXPECT_EQ(f.sync.parseCount(), 2);
    EXPECT_EQ(f.sync.nestedRuns(), 0);
}

TEST(WebBuilderSyncTests, SecondaryChangesNeverRead) {
    Fixture f;
    f.sync.appeared();
    const int parses = f.sync.parseCount();
    // One valid curve and one unreadable text: reading the first would change the model, and
    // reading the second would set an error.
    f.pack.setSecondary(QStringLiteral("cubic-bezier(0.9, 0, 0.1, 1)"));
    f.pack.setSecondary(QStringLiteral("not a curve"));
    EXPECT_EQ(f.sync.parseCount(), parses);
    EXPECT_EQ(f.builder.model(), CubicBezierCurve::ease);
    EXPECT_EQ(f.builder.parseError(), std::nullopt);
}

TEST(WebBuilderSyncTests, ReappearingReadsOnlyATextThatChangedWhileAway) {
    Fixture f;
    f.sync.appeared();
    f.sync.appeared();
    EXPECT_EQ(f.sync.parseCount(), 0);  // its own text, never read back
    // The text changes while the screen is away (the sync is gone then).
    {
        PackToolState& pack = f.pack;
        // With the signals blocked the sync does not hear of the write, so only the next
        // appearance can discover the difference.
        const QSignalBlocker blocker(&pack);
        pack.setInput(QStringLiteral("linear"));
    }
    f.sync.appeared();
    EXPECT_EQ(f.builder.model(), CubicBezierCurve::linear);
    EXPECT_EQ(f.pack.input(), QStringLiteral("linear"));
}

TEST(WebBuilderSyncTests, ModelChangesWriteOnlyADifferentText) {
    Fixture f;
    f.sync.appeared();
    const int writes = f.inputWrites;
    // An equal model emits nothing; a model whose text is already the input
    // leaves the input unwritten.
    f.builder.setModel(CubicBezierCurve::ease);
    // The one run is the fill at appearance; setting the equal model added none.
    EXPECT_EQ(f.sync.regenerateCount(), 1);
    // Committing the text the pack already holds must not count as a write.
    f.builder.commit(easeText, f.pack);
    EXPECT_EQ(f.inputWrites, writes);
    f.builder.setModel(CubicBezierCurve::linear);
    EXPECT_EQ(f.pack.input(), QStringLiteral("cubic-bezier(0, 0, 1, 1)"));
    EXPECT_EQ(f.inputWrites, writes + 1);
}

TEST(WebBuilderSyncTests, BlankTextClearsTheErrorAndIsRefilledOnTheNextAppearance) {
    Fixture f;
    f.sync.appeared();
    f.pack.setInput(QStringLiteral("nonsense"));
    ASSERT_TRUE(f.builder.parseError());
    // Clearing the text by hand does not bring the model's text back while the screen is open, so
    // the user can start afresh.
    f.pack.setInput(QStringLiteral("   "));
    EXPECT_EQ(f.builder.parseError(), std::nullopt);
    EXPECT_EQ(f.pack.input(), QStringLiteral("   "));
    f.sync.appeared();
    EXPECT_EQ(f.pack.input(), easeText);
}

TEST(WebBuilderSyncTests, ErrorsWithoutAMessageAreNamedPlainly) {
    // An error without a message gets a general sentence, so that the status line is not left
    // empty.
    EXPECT_EQ(webBuilderErrorText(WebPackError()), WebPackText::unreadableText());
    EXPECT_EQ(webBuilderErrorText(WebPackError("Bad.")), QStringLiteral("Bad."));
}

TEST(WebBuilderSyncTests, InputLimitCountsUTF8Bytes) {
    struct Case {
        QString text;
        bool over;
    };
    // The limit is 200,000 bytes and is itself allowed. The last text has only 66,667 units, yet
    // at three bytes each it comes to one byte too many.
    const Case cases[] = {
        {QString(200'000, QLatin1Char('a')), false},
        {QString(200'001, QLatin1Char('a')), true},
        {QString(100'000, QChar(0x00E9)), false},  // two bytes each: exactly the limit
        {QString(100'001, QChar(0x00E9)), true},
        {QString(66'667, QChar(0x20AC)), true},    // three bytes each: 200,001
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The texts have no names and are far too long to print, so a failing case is named by its
        // index.
        SCOPED_TRACE(i);
        EXPECT_EQ(exceedsBuilderInputLimit(cases[i].text), cases[i].over);
    }
}

}  // namespace
}  // namespace tinkerdesk
