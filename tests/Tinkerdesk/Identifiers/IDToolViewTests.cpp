// The identifier tool: the state's first identifiers and generation with the
// options (both failures), the words, the decode pane's states, samples,
// paste, epochs and shared conversions switch, the generate pane's blocks
// by kind, the screen's observers (count clamp, no regeneration on decode
// changes, Ctrl+R, Decode), the model's input and the router's case, and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Identifiers/IDDecodePane.h"
#include "Tinkerdesk/Identifiers/IDGeneratePane.h"
#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Identifiers/IDToolView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Checks the identifier tool from the inside out: first the state, options and wording alone, then
// the whole screen built over them. Typed or pasted text goes into the options object, whose
// decode text the decode pane follows; kinds, counts and generator options lead to new output in
// the state, which the generate pane shows. A failed generation reports its message through the
// options, not through the state. Screen tests build a ScreenFixture, which pins the time zone
// before anything can be decoded and keeps the state and options alive until the screen is gone.
// The router test uses the shared options instance instead and clears its text at the end.
const QRegularExpression lowerV4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// Decoded local times are written in UTC, whatever the machine's zone.
struct PinnedZone {
    // Member initialisers run before the constructor body, so this reads the zone before the body
    // overwrites it.
    QByteArray previous = qgetenv("TZ");
    // An unset variable and an empty one both read as an empty byte array, so this flag is what
    // lets the destructor unset TZ rather than leave it set to nothing.
    bool had = qEnvironmentVariableIsSet("TZ");
    PinnedZone() { qputenv("TZ", "UTC"); }
    ~PinnedZone() {
        if (had) qputenv("TZ", previous);
        else qunsetenv("TZ");
    }
};

// Works on the bare state with no screen, so nothing observes the changes and the test asks for
// generation itself after changing the count or kind.
TEST(IDState, StartsWithFiveUUIDsAndGeneratesWithTheOptions) {
    IDState state;
    const QStringList lines = state.output().split(QLatin1Char('\n'));
    // The line count has to be asserted without a trailing newline in the text: five identifiers
    // have four separators, and a fifth one would split off an empty sixth line.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_FALSE(state.output().endsWith(QLatin1Char('\n')));
    for (const QString& line : lines) EXPECT_TRUE(lowerV4.match(line).hasMatch()) << line.toStdString();
    // A set drops duplicates, so it keeps five entries only when the five lines differ.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 5);
    state.setCount(1);
    state.regenerate();
    EXPECT_FALSE(state.output().contains(QLatin1Char('\n')));

    IDToolOptions options;
    const struct {
        IDKind kind;
        // Each row puts its one bad value into otherwise default options. The namespace row sets
        // two values, because the custom text is wanted only with the custom namespace chosen.
        std::function<void(IDToolOptions&)> set;
        const char* error;
    } failures[] = {
        {IDKind::uuidV5,
         [](IDToolOptions& o) {
             o.setUUIDNamespace(UUIDNamespace::custom);
             o.setCustomNamespace(QStringLiteral("not-a-uuid"));
         },
         "The custom namespace isn't a UUID."},
        {IDKind::nanoID, [](IDToolOptions& o) { o.setNanoAlphabet(QStringLiteral("aaaa")); },
         "The Nano ID alphabet needs at least 2 different characters."},
    };
    for (const auto& f : failures) {
        // New options for each row, so an error left by the first failure can't pass for the
        // second one's.
        IDToolOptions fresh;
        f.set(fresh);
        state.setKind(f.kind);
        // The options are passed as an lvalue because generation writes its error back into them,
        // as the check two lines below reads.
        state.generate(fresh);
        // The output of the previous kind must not survive a failure, or the pane would show
        // identifiers beside an error that says there are none.
        EXPECT_EQ(state.output(), QString());
        EXPECT_EQ(fresh.generateError(), QString::fromUtf8(f.error));
    }
    // Correcting the namespace fills the output and clears the message.
    options.setUUIDNamespace(UUIDNamespace::custom);
    options.setCustomNamespace(QStringLiteral("nope"));
    state.setKind(IDKind::uuidV5);
    state.generate(options);
    // Without this, the final check for a cleared message would also pass if no message had ever
    // been set.
    ASSERT_TRUE(options.generateError());
    options.setCustomNamespace(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    state.generate(options);
    EXPECT_EQ(options.generateError(), std::nullopt);
    // 36 characters are 32 hex digits and four hyphens, so the default name gives exactly one
    // identifier with no line break.
    EXPECT_EQ(state.output().size(), 36);
}

// Uses its own instance for the defaults, since the shared one may carry values set elsewhere in
// the process.
TEST(IDToolOptions, StartFromTheDefaultsAndBuildTheGeneratorOptions) {
    IDToolOptions options;
    EXPECT_EQ(options.decodeInput(), QString());
    EXPECT_EQ(options.snowflakeEpoch(), SnowflakeEpoch::twitter);
    EXPECT_EQ(options.uuidNamespace(), UUIDNamespace::dns);
    EXPECT_EQ(options.customNamespace(), QString());
    EXPECT_EQ(options.name(), IDToolOptions::defaultName);
    EXPECT_EQ(options.nanoSize(), 21);
    EXPECT_FALSE(options.nanoChanged());
    EXPECT_EQ(options.generateError(), std::nullopt);
    // A line break in the name passes through unsplit: turning lines into separate identifiers is
    // left to generation.
    options.setName(QStringLiteral("a\nb"));
    options.setNanoSize(8);
    // The arguments are uppercase, then hyphens. They differ here so that a swap of the two would
    // show.
    const IDOptions built = options.options(true, false);
    EXPECT_TRUE(built.uppercase);
    EXPECT_FALSE(built.hyphens);
    EXPECT_EQ(built.name, "a\nb");
    EXPECT_EQ(built.nanoSize, 8);
    EXPECT_EQ(built.nanoAlphabet, std::string(IDGenerator::nanoIDAlphabet));
    // Changing the size from 21 to 8 is enough, with the alphabet still the default.
    EXPECT_TRUE(options.nanoChanged());
    // Compares addresses, not values: two calls must return the same object, because separate
    // windows pass their decode text through it.
    EXPECT_EQ(&IDToolOptions::shared(), &IDToolOptions::shared());
}

TEST(IDText, TitlesPromptsAndStatus) {
    const struct {
        IDKind kind;
        std::int64_t count;
        const char* title;
    } titles[] = {
        {IDKind::uuidV4, 5, "5 \u00D7 UUID v4"},
        {IDKind::ulid, 1000, "1000 \u00D7 ULID"},
        {IDKind::uuidV5, 5, "UUID v5"},
        {IDKind::uuidV3, 1, "UUID v3"},
    };
    // Only the kinds that draw fresh values name a count in this table. A name-based UUID follows
    // from its namespace and name, so "5 × UUID v5" would promise five different ones; the count
    // passed in is ignored.
    for (const auto& t : titles) EXPECT_EQ(IDText::outputTitle(t.kind, t.count), QString::fromUtf8(t.title));
    EXPECT_EQ(IDText::namePlaceholder(UUIDNamespace::oid), QStringLiteral("1.3.6.1.4.1"));
    EXPECT_EQ(IDText::namePlaceholder(UUIDNamespace::custom), QStringLiteral("any name"));
    EXPECT_NE(IDText::namePlaceholder(UUIDNamespace::dns), IDText::namePlaceholder(UUIDNamespace::url));
    EXPECT_EQ(IDText::nanoSizeLabel(21), QStringLiteral("Size 21"));
    EXPECT_EQ(IDText::nanoSizeAccessibleLabel(21), QStringLiteral("Size, 21 characters"));

    const struct {
        IDKind kind;
        bool uppercase;
        bool hyphens;
    } toggles[] = {
        {IDKind::uuidV1, true, true}, {IDKind::uuidV7, true, true},    {IDKind::ulid, true, false},
        {IDKind::objectID, true, false}, {IDKind::nanoID, false, false}, {IDKind::ksuid, false, false},
    };
    // Changing letter case would turn a Nano ID or KSUID into a different identifier, since both
    // use upper and lower case as distinct digits. Hyphens belong to the UUID layout, so the other
    // kinds here offer no switch for them.
    for (const auto& t : toggles) {
        EXPECT_EQ(IDText::showsUppercase(t.kind), t.uppercase) << rawValue(t.kind);
        EXPECT_EQ(IDText::showsHyphens(t.kind), t.hyphens) << rawValue(t.kind);
    }

    // The result has two layers. An empty outer value means there was nothing but white space to
    // decode; a filled outer value with a failed inner one means there was text but no known
    // format.
    EXPECT_EQ(IDText::decode(QStringLiteral(" \n\t "), SnowflakeEpoch::twitter, utcTimeZone()), std::nullopt);
    const auto unknown = IDText::decode(QStringLiteral("banana"), SnowflakeEpoch::twitter, utcTimeZone());
    // The outer layer has to be asserted before the next line dereferences it.
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(bool(*unknown));
    const auto padded = IDText::decode(QStringLiteral("  6ba7b810-9dad-11d1-80b4-00c04fd430c8\n"),
                                       SnowflakeEpoch::twitter, utcTimeZone());
    const auto bare =
        IDText::decode(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"), SnowflakeEpoch::twitter, utcTimeZone());
    ASSERT_TRUE(padded && *padded);
    // Two dereferences reach the decoded identifier itself, so spaces and a line break around the
    // text must change nothing in it.
    EXPECT_EQ(**padded, **bare);

    DecodedID dated;
    dated.title = "UUID v7";
    // 1000 seconds after the Unix epoch, converted to the tick size the identifier types use. The
    // moment below is 7200 seconds later, which is the "2 hours ago" expected.
    dated.date = std::chrono::time_point_cast<IDTicks>(std::chrono::sys_seconds(std::chrono::seconds(1000)));
    const IDTimePoint now = std::chrono::time_point_cast<IDTicks>(std::chrono::sys_seconds(std::chrono::seconds(1000 + 7200)));
    // The current moment is an argument rather than read from the clock, so the relative wording
    // is the same on each run.
    EXPECT_EQ(IDText::statusText(dated, now), QStringLiteral("UUID v7 \u00B7 created 2 hours ago"));
    // Identifiers without a time keep the title alone, with no separator left hanging behind it.
    dated.date.reset();
    EXPECT_EQ(IDText::statusText(dated, now), QStringLiteral("UUID v7"));
    // Empty lines are skipped, so a leading line break doesn't yield an empty identifier; an empty
    // output yields none at all.
    EXPECT_EQ(IDText::firstIdentifier(QStringLiteral("\nfirst\nsecond")), QStringLiteral("first"));
    EXPECT_EQ(IDText::firstIdentifier(QString()), std::nullopt);
}

// ---------------------------------------------------------------------------
// The screen

struct ScreenFixture {
    // Members are built from top to bottom and destroyed in reverse. The zone comes first so that
    // it is pinned before the screen exists and restored only after the screen is gone.
    PinnedZone zone;
    testing::ModelEnvironment environment;
    IDState state;
    IDToolOptions extras;
    // The screen works on the state and options above it and on defaults owned by the environment,
    // so it must stay the last member: it is then destroyed while they are still alive.
    std::unique_ptr<IDToolView> screen = std::make_unique<IDToolView>(state, extras, environment.defaults.get());

    IDDecodePane& decode() const { return *screen->decodePane(); }
    IDGeneratePane& generate() const { return *screen->generatePane(); }
    void typeDecode(const QString& text) {
        decode().field()->setText(text);
        // Qt emits textEdited only for a user's edits, not for setText, so the signal is sent by
        // hand to make the pane react as it would to typing.
        emit decode().field()->textEdited(text);
    }
};

TEST(IDDecodePane, EmptyUnknownAndDecodedStates) {
    ScreenFixture f;
    // The screen is never shown in this test, so isVisible would be false throughout. isHidden
    // reads the widget's own flag, which is what the pane switches.
    EXPECT_FALSE(f.decode().emptyState()->isHidden());
    EXPECT_FALSE(f.decode().clearButton()->isEnabled());
    f.typeDecode(QStringLiteral("  \n "));
    EXPECT_FALSE(f.decode().emptyState()->isHidden());
    EXPECT_TRUE(f.decode().unknownState()->isHidden());
    // White space decodes to nothing, yet it is text in the field, so Clear has something to
    // remove even while the empty state still shows.
    EXPECT_TRUE(f.decode().clearButton()->isEnabled());
    EXPECT_EQ(f.decode().statusLine()->values(), StatusLineValues{});

    f.typeDecode(QStringLiteral("banana"));
    EXPECT_FALSE(f.decode().unknownState()->isHidden());
    EXPECT_EQ(f.decode().unknownState()->title(), QStringLiteral("Unknown format"));
    EXPECT_EQ(f.decode().statusLine()->values().errorText,
              QStringLiteral("Not a UUID, ULID, ObjectId, Snowflake or KSUID."));
    // With no format recognised there is no name to put beside the header, so the detail is absent
    // rather than an empty string.
    EXPECT_EQ(f.decode().header()->detail(), std::nullopt);

    // Pasting trims; the field shows the bare identifier.
    f.decode().pasteText(QStringLiteral("   {6ba7b810-9dad-11d1-80b4-00c04fd430c8}\n"));
    // Only the outer white space goes. The braces stay in the stored text, and the decoder reports
    // them as the form it was written in.
    EXPECT_EQ(f.extras.decodeInput(), QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
    EXPECT_EQ(f.decode().field()->text(), f.extras.decodeInput());
    EXPECT_FALSE(f.decode().resultView()->isHidden());
    ASSERT_NE(f.decode().structureHeader(), nullptr);
    EXPECT_EQ(f.decode().structureHeader()->detail(), QStringLiteral("from braced"));
    EXPECT_FALSE(f.decode().fieldRows().empty());
    EXPECT_TRUE(f.decode().epochTabs()->isHidden());
    // No text to paste leaves the present input alone instead of clearing it.
    f.decode().pasteText(std::nullopt);
    EXPECT_EQ(f.extras.decodeInput(), QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
    f.decode().clearButton()->click();
    EXPECT_EQ(f.extras.decodeInput(), QString());
}

TEST(IDDecodePane, SampleLinksFillTheFieldWithAFreshID) {
    ScreenFixture f;
    const auto links = f.decode().emptyState()->findChildren<SampleLink*>();
    // The cases below index the links from 0 to 2, so a different number has to end the test here.
    ASSERT_EQ(links.size(), 3);
    const struct {
        int link;
        // The version digit tells a UUID v7 from other UUIDs. A ULID starts with 0 to 7 because
        // its 26 characters could hold 130 bits while the value has only 128.
        QRegularExpression shape;
    } cases[] = {
        {0, QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))},
        {1, QRegularExpression(QStringLiteral("^[0-7][0-9A-HJKMNP-TV-Z]{25}$"))},
        {2, QRegularExpression(QStringLiteral("^[0-9a-f]{24}$"))},
    };
    for (const auto& c : cases) {
        // Emptied before each click, so the identifier from the previous link can't satisfy this
        // one's pattern.
        f.extras.setDecodeInput(QString());
        links[c.link]->click();
        EXPECT_TRUE(c.shape.match(f.extras.decodeInput()).hasMatch()) << f.extras.decodeInput().toStdString();
        ASSERT_TRUE(f.decode().header()->detail());
        const std::optional<QString> ok = f.decode().statusLine()->values().ok;
        ASSERT_TRUE(ok);
        // The status repeats the header's format name and then the creation time. This holds for
        // each of the three samples, since UUID v7, ULID and ObjectId all carry one.
        EXPECT_TRUE(ok->startsWith(*f.decode().header()->detail() + QStringLiteral(" \u00B7 created ")))
            << ok->toStdString();
    }
}

TEST(IDDecodePane, SnowflakeEpochsAndSharedConversions) {
    ScreenFixture f;
    // A Snowflake's upper bits count milliseconds from an epoch it doesn't name. The same number
    // therefore falls in 2012 on Twitter's epoch and in 2016 on Discord's, which is why the tabs
    // appear for it.
    f.typeDecode(QStringLiteral("175928847299117063"));
    EXPECT_FALSE(f.decode().epochTabs()->isHidden());
    const QString twitter = *f.decode().statusLine()->values().ok;
    // Looks through the rows as they stand at the moment of the call, so it must be called again
    // after an epoch change. It returns the first row whose label contains the text, or an empty
    // string when none does.
    const auto valueOf = [&](const QString& label) {
        for (DataRow* row : f.decode().fieldRows())
            if (row->label().contains(label)) return row->value();
        return QString();
    };
    const QString twitterTime = valueOf(QStringLiteral("UTC"));
    const QString before = f.state.output();
    // Set on the options, not through the tabs: the pane has to notice the change and decode again
    // by itself.
    f.extras.setSnowflakeEpoch(SnowflakeEpoch::discord);
    EXPECT_NE(valueOf(QStringLiteral("UTC")), twitterTime);
    EXPECT_EQ(f.state.output(), before);  // decoding never regenerates
    (void)twitter;

    // The conversions count shows while collapsed; the switch is stored and
    // every pane over the store follows it.
    DisclosureSection* conversions = f.decode().conversions();
    ASSERT_NE(conversions, nullptr);
    EXPECT_FALSE(conversions->isExpanded());
    IDState otherWindow;
    // A second screen with its own state but the same options and defaults, as another window
    // would have. What it shows below can only have come through those two shared objects.
    IDToolView other(otherWindow, f.extras, f.environment.defaults.get());
    conversions->header()->click();
    // The click has to reach the stored setting, since that is the path by which the other screen
    // learns of it.
    EXPECT_TRUE(f.environment.defaults->boolValue(IDText::showConversionsKey));
    ASSERT_NE(other.decodePane()->conversions(), nullptr);
    EXPECT_TRUE(other.decodePane()->conversions()->isExpanded());
    EXPECT_EQ(other.decodePane()->field()->text(), QStringLiteral("175928847299117063"));
    // The collapsed header's count must equal the rows really present. The comparison allows for a
    // section without content, where the expected count is 0.
    EXPECT_EQ(other.decodePane()->conversions()->header()->paneHeader()->detail(),
              QString::number(f.decode().conversions()->content()
                                  ? f.decode().conversions()->content()->findChildren<DataRow*>().size()
                                  : 0));
}

// The parts only some kinds or results show are made when first shown, and
// then show the options set while they did not exist.
TEST(IDToolView, PartsMadeOnFirstShowShowTheCurrentOptions) {
    ScreenFixture f;
    // Asks the has functions, not the accessors. Other tests dereference the accessors on a new
    // screen, so those hand back a widget even then and would not show whether it had been made
    // already.
    EXPECT_FALSE(f.generate().hasNamespaceBlock());
    EXPECT_FALSE(f.generate().hasNanoRow());
    EXPECT_FALSE(f.decode().hasEpochTabs());
    EXPECT_FALSE(f.decode().hasUnknownState());
    EXPECT_FALSE(f.decode().hasResultView());

    // The values are set while the parts that show them don't exist, so no change signal can reach
    // those parts. They have to read the options when they are made.
    f.extras.setUUIDNamespace(UUIDNamespace::custom);
    f.extras.setCustomNamespace(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    f.extras.setName(QStringLiteral("a.example\nb.example"));
    f.extras.setNanoSize(12);
    f.extras.setSnowflakeEpoch(SnowflakeEpoch::discord);
    EXPECT_FALSE(f.generate().hasNamespaceBlock()) << "an option alone makes nothing";
    EXPECT_FALSE(f.decode().hasEpochTabs());

    f.state.setKind(IDKind::uuidV5);
    ASSERT_TRUE(f.generate().hasNamespaceBlock());
    EXPECT_FALSE(f.generate().hasNanoRow());
    EXPECT_FALSE(f.generate().namespaceBlock()->isHidden());
    // The custom namespace was chosen before the block existed, so its extra field must be visible
    // from the start.
    EXPECT_FALSE(f.generate().customNamespaceField()->isHidden());
    EXPECT_EQ(f.generate().customNamespaceField()->text(), QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    EXPECT_EQ(f.generate().nameField()->toPlainText(), QStringLiteral("a.example\nb.example"));
    EXPECT_EQ(f.generate().nameField()->placeholderText(), QStringLiteral("any name"));
    EXPECT_EQ(f.generate().namespaceTabs()->accessibleName(), IDText::namespaceAccessibleLabel);

    f.state.setKind(IDKind::nanoID);
    ASSERT_TRUE(f.generate().hasNanoRow());
    // Once made, a part is hidden when its kind is left, not destroyed, so it keeps its place in
    // the layout.
    EXPECT_TRUE(f.generate().namespaceBlock()->isHidden());
    EXPECT_FALSE(f.generate().nanoRow()->isHidden());
    EXPECT_EQ(f.generate().nanoSizeStepper()->value(), 12);
    EXPECT_EQ(f.generate().nanoSizeStepper()->accessibleName(), IDText::nanoSizeAccessibleLabel(12));
    EXPECT_FALSE(f.generate().resetButton()->isHidden()) << "the size differs from the default";
    // Each stands where it would have been made: options, name block, Nano ID row, output.
    QLayout* column = f.generate().layout();
    // The kind picker sits inside an options row, and that row, not the picker, is the column's
    // item. The other positions are counted from it.
    const int options = column->indexOf(f.generate().kindPicker()->parentWidget());
    EXPECT_EQ(column->indexOf(f.generate().namespaceBlock()), options + 1);
    EXPECT_EQ(column->indexOf(f.generate().nanoRow()), options + 2);
    EXPECT_EQ(column->indexOf(f.generate().outputPane()), options + 3);

    f.typeDecode(QStringLiteral("banana"));
    ASSERT_TRUE(f.decode().hasUnknownState());
    EXPECT_FALSE(f.decode().unknownState()->isHidden());
    EXPECT_EQ(f.decode().unknownState()->title(), QStringLiteral("Unknown format"));
    // Unrecognised text must not cause the result view or the epoch tabs to be made along with the
    // message.
    EXPECT_FALSE(f.decode().hasResultView());
    EXPECT_FALSE(f.decode().hasEpochTabs());
    f.typeDecode(QStringLiteral("175928847299117063"));
    ASSERT_TRUE(f.decode().hasEpochTabs());
    EXPECT_FALSE(f.decode().epochTabs()->isHidden());
    EXPECT_EQ(f.decode().epochTabs()->selectedIndex(), 1) << "the Discord epoch chosen before";
    // Although made late, the tabs are inserted directly below the field rather than appended at
    // the end of the pane.
    EXPECT_EQ(f.decode().layout()->indexOf(f.decode().epochTabs()), f.decode().layout()->indexOf(f.decode().field()) + 1);
    EXPECT_TRUE(f.decode().unknownState()->isHidden());
    EXPECT_FALSE(f.decode().resultView()->isHidden());
    EXPECT_FALSE(f.decode().fieldRows().empty());
}

// Starts from UUID v4 and moves the one screen through the kinds, so each step also has to hide
// what the previous kind had shown.
TEST(IDGeneratePane, BlocksFollowTheKind) {
    ScreenFixture f;
    EXPECT_EQ(f.generate().outputPane()->title(), QStringLiteral("5 \u00D7 UUID v4"));
    // The output is the screen's primary one: Ctrl+Shift+C copies it.
    EXPECT_TRUE(f.generate().outputPane()->copyButton()->hasShortcut());
    EXPECT_FALSE(f.generate().countField()->isHidden());
    EXPECT_TRUE(f.generate().namespaceBlock()->isHidden());
    EXPECT_TRUE(f.generate().nanoRow()->isHidden());

    f.state.setKind(IDKind::uuidV5);
    EXPECT_EQ(f.generate().outputPane()->title(), QStringLiteral("UUID v5"));
    // One identifier is made per name line, so the count has no say and its field goes away.
    EXPECT_TRUE(f.generate().countField()->isHidden());
    EXPECT_FALSE(f.generate().namespaceBlock()->isHidden());
    EXPECT_TRUE(f.generate().customNamespaceField()->isHidden());
    // Kept before the namespace changes, to show later that the prompt really moved away from the
    // DNS example.
    const QString dnsPrompt = f.generate().nameField()->placeholderText();
    f.extras.setUUIDNamespace(UUIDNamespace::custom);
    EXPECT_FALSE(f.generate().customNamespaceField()->isHidden());
    EXPECT_EQ(f.generate().nameField()->placeholderText(), QStringLiteral("any name"));
    EXPECT_NE(dnsPrompt, QStringLiteral("any name"));
    // A namespace that is no UUID: the error and no text, Decode disabled.
    f.generate().customNamespaceField()->setText(QStringLiteral("zzz"));
    emit f.generate().customNamespaceField()->textEdited(QStringLiteral("zzz"));
    EXPECT_EQ(f.generate().outputPane()->error(), QStringLiteral("The custom namespace isn't a UUID."));
    EXPECT_EQ(f.generate().outputPane()->text(), QString());
    EXPECT_FALSE(f.generate().decodeButton()->isEnabled());

    f.state.setKind(IDKind::nanoID);
    EXPECT_TRUE(f.generate().uppercaseToggle()->isHidden());
    EXPECT_TRUE(f.generate().hyphensToggle()->isHidden());
    EXPECT_TRUE(f.generate().resetButton()->isHidden());
    // Values outside the range are pulled to its nearest end, not refused: 1 becomes 2 and 300
    // becomes 256.
    f.generate().nanoSizeStepper()->setValue(1);
    EXPECT_EQ(f.extras.nanoSize(), 2);
    f.generate().nanoSizeStepper()->setValue(300);
    EXPECT_EQ(f.extras.nanoSize(), 256);
    EXPECT_FALSE(f.generate().resetButton()->isHidden());
    int regenerations = 0;
    QObject::connect(&f.state, &IDState::changed, [&] { ++regenerations; });
    f.extras.setNanoAlphabet(QStringLiteral("ab"));
    // Zeroed after the alphabet change, which may itself have regenerated, so that only Reset is
    // counted.
    regenerations = 0;
    const QString beforeReset = f.state.output();
    f.generate().resetButton()->click();
    // Reset puts back two changed values, the size of 256 and the alphabet "ab", and the state
    // reports a change for each. One call that sets both would alter this number.
    EXPECT_EQ(regenerations, 2);
    EXPECT_FALSE(f.extras.nanoChanged());
    EXPECT_TRUE(f.generate().resetButton()->isHidden());
    EXPECT_NE(f.state.output(), beforeReset);
    EXPECT_EQ(f.state.output().split(QLatin1Char('\n')).front().size(), 21);
}

TEST(IDToolView, ObserversClampTheCountAndRegenerate) {
    ScreenFixture f;
    const QString first = f.state.output();
    EXPECT_EQ(f.screen->generatePane()->outputPane()->text(), first);  // showing generates nothing

    // The count runs from 1 to 1000. The bounds are checked both in the state and in the number of
    // lines, because a clamp that didn't regenerate would leave the old output behind.
    f.generate().countField()->setValue(0);
    EXPECT_EQ(f.state.count(), 1);
    EXPECT_EQ(f.state.output().count(QLatin1Char('\n')), 0);
    f.generate().countField()->setValue(5000);
    EXPECT_EQ(f.state.count(), 1000);
    EXPECT_EQ(f.state.output().split(QLatin1Char('\n')).size(), 1000);
    f.generate().countField()->stepBy(5);
    EXPECT_EQ(f.generate().countField()->value(), 1000);

    // Toggles and the name regenerate at once; the decode text does not.
    const struct {
        const char* what;
        // The rows run in order on one screen and build on each other: the uppercase toggle is
        // clicked while the kind is ULID, and the last row leaves the two names in place for the
        // line count after the loop.
        std::function<void()> change;
        bool regenerates;
    } changes[] = {
        {"kind", [&] { f.state.setKind(IDKind::ulid); }, true},
        {"uppercase", [&] { f.generate().uppercaseToggle()->click(); }, true},
        {"name", [&] {
             f.state.setKind(IDKind::uuidV5);
             f.generate().nameField()->setPlainText(QStringLiteral("a.example\nb.example"));
         }, true},
        {"decode text", [&] { f.extras.setDecodeInput(QStringLiteral("x")); }, false},
    };
    for (const auto& c : changes) {
        const QString before = f.state.output();
        c.change();
        EXPECT_EQ(f.state.output() != before, c.regenerates) << c.what;
    }
    // Two name lines give two identifiers, although the count is still 1000 from the clamping
    // above.
    EXPECT_EQ(f.state.output().split(QLatin1Char('\n')).size(), 2);

    // Ctrl+R makes new identifiers; Decode sends the first one over.
    f.state.setKind(IDKind::uuidV4);
    f.state.setCount(3);
    f.screen->show();
    f.screen->activateWindow();
    f.generate().generateButton()->setFocus();
    // Focus comes with window activation, which goes through the event loop, so it is waited for.
    // The key press would otherwise be sent to a window that may not be active yet.
    QTRY_VERIFY(f.generate().generateButton()->hasFocus());
    const QString before = f.state.output();
    QTest::keyClick(f.generate().generateButton(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(f.state.output(), before);
    f.generate().decodeButton()->click();
    // Three identifiers are in the output and the decode field takes one, so Decode must pass on
    // the first line alone.
    EXPECT_EQ(f.extras.decodeInput(), f.state.output().split(QLatin1Char('\n')).front());
    EXPECT_FALSE(f.decode().resultView()->isHidden());
}

// Writes through one model and reads through another, which works only because the decode text
// lives in the shared options and not in either model.
TEST(IDToolView, ModelInputIsTheOneDecodeTextAndTheRouterBuildsIt) {
    testing::ModelEnvironment environment;
    auto first = environment.makeOwnedModel();
    auto second = environment.makeOwnedModel();
    ToolInputRegistry::write(*first, Tool::uuid, QStringLiteral("01ARZ3NDEKTSV4RRFFQ69G5FAV"));
    EXPECT_EQ(ToolInputRegistry::read(*second, Tool::uuid), QStringLiteral("01ARZ3NDEKTSV4RRFFQ69G5FAV"));
    EXPECT_EQ(IDToolOptions::shared().decodeInput(), QStringLiteral("01ARZ3NDEKTSV4RRFFQ69G5FAV"));
    // The generated identifiers, by contrast, belong to each model's own state, so two windows
    // start with different ones.
    EXPECT_NE(stateOf<IDState>(*first, Tool::uuid).output(), stateOf<IDState>(*second, Tool::uuid).output());
    ToolScreenContext context;
    context.states = first.get();
    // The caller owns the screen that the router returns. It is declared after the models, so it
    // is destroyed before the state it points into.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::uuid, context));
    auto* view = qobject_cast<IDToolView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Same address, not equal contents: the screen has to work on the model's state, or its output
    // would be lost when the tool is opened again.
    EXPECT_EQ(&view->state(), &stateOf<IDState>(*first, Tool::uuid));
    EXPECT_EQ(&view->extras(), &IDToolOptions::shared());
    EXPECT_EQ(view->decodePane()->field()->text(), QStringLiteral("01ARZ3NDEKTSV4RRFFQ69G5FAV"));
    // The shared options outlive this test, so the text is removed to keep it from appearing in
    // whatever runs later in the process.
    IDToolOptions::shared().setDecodeInput(QString());
}

TEST(IDToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 980);
    // The assertion inside leaves only this lambda, so a screen that fails to appear doesn't stop
    // the remaining snapshots.
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        testing::renderBothThemes(f.screen.get(), size, name, folder);
    };
    {
        ScreenFixture f;
        // The setting is written after the screen was built, so the picture shows the open
        // conversions only because the pane follows the store.
        f.environment.defaults->setValue(IDText::showConversionsKey, true);
        f.typeDecode(QStringLiteral("01890a5d-ac96-774b-bcce-b302099a8057"));
        snap(f, QStringLiteral("identifier-uuid-v7"));
    }
    {
        // Each picture gets a new fixture in its own block, so the stored switch and the decode
        // text of the one before are gone.
        ScreenFixture f;
        f.typeDecode(QStringLiteral("175928847299117063"));
        snap(f, QStringLiteral("identifier-snowflake"));
    }
    {
        ScreenFixture f;
        f.typeDecode(QStringLiteral("banana"));
        snap(f, QStringLiteral("identifier-unknown"));
    }
}

}  // namespace
}  // namespace tinkerdesk
