/*
 * Drives the text tool screens as real widgets, from the router or the factory through to the
 * shown output. A test sets input on the model's state or writes an option to the stored defaults,
 * lets the event loop and the background computation finish, and then reads panes, status line and
 * buttons. Stored defaults and the compute pool are shared by the whole process, so options are
 * cleared before a screen is built and running work is waited for after it is gone. The wait
 * between a change and a check is essential, because results arrive asynchronously.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/TextPack/FindReplaceToolView.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/TextPack/CiphersToolView.h"
#include "Tinkerdesk/TextPack/MorseToolView.h"
#include "Tinkerdesk/TextPack/ReverseTextToolView.h"
#include "Tinkerdesk/TextPack/ShuffleToolView.h"
#include "Tinkerdesk/TextPack/SlugifyToolView.h"
#include "Tinkerdesk/TextPack/StripCharsToolView.h"
#include "Tinkerdesk/TextPack/TextBinaryToolView.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackScreens.h"

namespace tinkerdesk {
namespace {

// A screen of one tool built by the router over a model of its own, with
// every text pack option back at its default.
template <class View>
struct RoutedScreen {
    // The order of these members matters. The model is made from the environment, so the
    // environment comes first, and members are destroyed in reverse, so the widget goes before the
    // model whose state it shows.
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> widget;
    // Points into the widget and owns nothing. It stays null if the router builds a screen of
    // another type, and settle() uses it without a check, so the tool passed in must match View.
    View* view = nullptr;

    explicit RoutedScreen(Tool tool) {
        // The defaults outlive a single test, so an option written by one test would change the
        // next. They are cleared before the screen is built, so that it starts from the default
        // values.
        auto& defaults = vantrell::VantrellDefaults::standard();
        for (const QString& key : {
             TextPackKeys::reverseMode,
             TextPackKeys::shuffleMode,
             TextPackKeys::shuffleCount,
             TextPackKeys::shuffleKeepEnds,
             TextPackKeys::shuffleKeepOrder,
             TextPackKeys::shuffleDropEmpty,
             TextPackKeys::shuffleUseSeed,
             TextPackKeys::shuffleSeed,
             TextPackKeys::binaryDecode,
             TextPackKeys::binaryFormat,
             TextPackKeys::binaryUnit,
             TextPackKeys::binarySeparator,
             TextPackKeys::binaryPad,
             TextPackKeys::binaryPrefixes,
             TextPackKeys::binaryUppercase,
             TextPackKeys::slugStyle,
             TextPackKeys::slugSeparator,
             TextPackKeys::slugLowercase,
             TextPackKeys::slugTransliterate,
             TextPackKeys::slugMaxLength,
             TextPackKeys::slugRemoveStopWords,
             TextPackKeys::slugSpellSymbols,
             TextPackKeys::stripKinds,
             TextPackKeys::stripCustom,
             TextPackKeys::stripTidy,
             TextPackKeys::stripShowChecklist,
             TextPackKeys::cipherKind,
             TextPackKeys::cipherDecode,
             TextPackKeys::cipherShift,
             TextPackKeys::cipherKey,
             TextPackKeys::morseAlphabet,
             TextPackKeys::morseDirection,
             TextPackKeys::morseSymbols})
            defaults.remove(key);
        ToolScreenContext context;
        context.states = model.get();
        // The screen is made without a parent, so the unique_ptr is its sole owner.
        widget.reset(ToolRouter::makeToolScreen(tool, context));
        view = qobject_cast<View*>(widget.get());
        // Fixes the number format and wording that the status checks compare against, whatever the
        // machine's own locale.
        widget->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        settle();
    }
    ~RoutedScreen() {
        // The screen goes first, so that it can start no more work. Waiting for the pool then
        // makes sure that no job is still running when the model and the environment are destroyed
        // after this body.
        widget.reset();
        LiveComputePool::shared().waitForDone();
    }
    // Every change to input or options must be followed by this before anything is read. The first
    // round of events lets the change reach the screen and start a computation, the wait runs
    // until none is pending, and the last round delivers what the result has set off.
    void settle() {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!view->computeHelper()->isPending());
        QCoreApplication::processEvents();
    }
    void type(const QString& text) {
        view->io().setInput(text);
        settle();
    }
    QString output() const { return view->outputPane()->text(); }
    StatusLineValues status() const { return view->statusLine()->values(); }
};

TEST(TextPackFactory, AnswersOnlyForItsScreensAndReusesTheToolsText) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    // A null result is how the factory says that a tool is not one of its own.
    EXPECT_EQ(makeTextPackScreen(Tool::json, packStates(*model)), nullptr);
    EXPECT_EQ(makeTextPackScreen(Tool::jsonFlatten, packStates(*model)), nullptr);
    // Every text pack tool has its screen. The find-and-replace rules are
    // the model's, under the tool's custom key, so a rebuilt screen finds
    // the same rules.
    for (Tool tool : {Tool::wordCounter, Tool::wordFrequency, Tool::findReplace}) {
        EXPECT_TRUE(isTextPackTool(tool));
        std::unique_ptr<QWidget> screen(makeTextPackScreen(tool, packStates(*model)));
        EXPECT_NE(screen, nullptr);
        // Building the screen creates the tool's state in the model, where it stays after the
        // screen is deleted.
        EXPECT_NE(packStates(*model).existingState(tool), nullptr);
    }
    // The key joins the tool's name and the class name with a dot, without a namespace. A rename
    // of the class would change the key.
    EXPECT_EQ(PackStates::customKey(Tool::findReplace, FindReplaceRulesState::staticMetaObject.className()),
              QStringLiteral("findReplace.FindReplaceRulesState"));
    {
        std::unique_ptr<QWidget> screen(makeTextPackScreen(Tool::findReplace, packStates(*model)));
        auto* findReplace = qobject_cast<FindReplaceToolView*>(screen.get());
        ASSERT_NE(findReplace, nullptr);
        // Compares addresses, not contents: the screen has to work on the model's own object,
        // since a copy with equal rules would lose later edits.
        EXPECT_EQ(&findReplace->rulesState(), &packStates(*model).custom<FindReplaceRulesState>(Tool::findReplace));
    }
    // The find-and-replace screen ended with the block above, so after this wait nothing of it is
    // still running when its stored rules are removed.
    LiveComputePool::shared().waitForDone();
    vantrell::VantrellDefaults::standard().remove(FindReplaceRulesState::defaultsKey);

    std::unique_ptr<QWidget> first(makeTextPackScreen(Tool::reverseText, packStates(*model)));
    auto* reverse = qobject_cast<ReverseTextToolView*>(first.get());
    ASSERT_NE(reverse, nullptr);
    reverse->io().setInput(QStringLiteral("kept"));
    // Deletes the first screen before the second is made, so the text can reach the second one
    // through the model alone.
    first.reset();
    std::unique_ptr<QWidget> second(makeTextPackScreen(Tool::reverseText, packStates(*model)));
    auto* again = qobject_cast<ReverseTextToolView*>(second.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->io(), &packStates(*model).state(Tool::reverseText));
    EXPECT_EQ(again->io().input(), QStringLiteral("kept"));
    // Deletes the screen by hand, since waiting for the pool makes sense only once no screen can
    // add work to it.
    second.reset();
    LiveComputePool::shared().waitForDone();
}

// The screen's shared parts are made in the widgets they are laid out in:
// Tab still runs through the toolbar, then the input pane, then what follows
// it, and the parts take the palette of the window the screen is made in.
TEST(TextPackScreens, PartsTabInTheirPlacesOrderAndTakeTheWindowsPalette) {
    for (const Tool tool : {Tool::reverseText, Tool::morse, Tool::wordCounter}) {
        // Names the tool in each failure message, since the same checks run for three tools.
        const std::string what(rawValue(tool));
        testing::ModelEnvironment environment;
        OwnedAppModel model = environment.makeOwnedModel();
        QWidget host;
        QPalette dark = host.palette();
        dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        // The palette is set before the screen is made, because the test is about parts that take
        // the colours of their window from the start.
        host.setPalette(dark);
        auto* column = new QVBoxLayout(&host);
        ToolScreenContext context;
        context.states = model.get();
        QWidget* screen = ToolRouter::makeToolScreen(tool, context, &host);
        column->addWidget(screen);
        auto* view = qobject_cast<TextPackScreen*>(screen);
        ASSERT_NE(view, nullptr) << what;
        host.resize(900, 700);
        // The host has to be shown, as the walk below skips widgets that are not visible.
        host.show();
        QCoreApplication::processEvents();

        // Gives each widget its place in the expected order: 0 for the toolbar, 1 for the input
        // pane and 2 for whatever follows.
        const auto rank = [&](const QWidget* widget) {
            if (view->toolbar()->isAncestorOf(widget)) return 0;
            if (view->inputPane()->isAncestorOf(widget)) return 1;
            return 2;
        };
        std::vector<int> ranks;
        // The focus chain is a ring, so the walk starts after the host and ends when it comes back
        // to it. Widgets that Tab does not reach are left out.
        for (QWidget* at = host.nextInFocusChain(); at != &host; at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && view->isAncestorOf(at)) ranks.push_back(rank(at));
        // Ranks such as 0, 0, 1, 2 pass, while 0, 1, 0 would mean that Tab jumps back to the
        // toolbar. An empty list counts as sorted too, so the next checks ask for at least one
        // stop in the panes.
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << what;
        EXPECT_GT(std::count(ranks.begin(), ranks.end(), 1), 0) << what;
        if (view->outputPane()) EXPECT_GT(std::count(ranks.begin(), ranks.end(), 2), 0) << what;

        std::vector<const QWidget*> parts = {view->toolbar(), view->workingLabel(), view->split(), view->inputPane(),
                                             view->inputPane()->pasteButton()};
        // Not every screen needs an output pane or a status line, so these parts are added only
        // where they exist.
        if (view->outputPane()) parts.push_back(view->outputPane()->copyButton());
        if (view->statusLine()) parts.push_back(view->statusLine());
        for (const QWidget* part : parts)
            EXPECT_EQ(part->palette().color(QPalette::Window), dark.color(QPalette::Window)) << what;

        // Deleted ahead of the host that owns it, so that the wait for the pool comes after the
        // screen is gone and before the model is.
        delete screen;
        LiveComputePool::shared().waitForDone();
    }
}

TEST(TextPackScreens, ReverseShowsTheModeTitleDescriptionAndApplies) {
    RoutedScreen<ReverseTextToolView> s(Tool::reverseText);
    EXPECT_FALSE(s.status().ok);
    s.type(QStringLiteral("abc"));
    EXPECT_EQ(s.output(), QStringLiteral("cba"));
    // With text present, the success text is the description of the current mode, while the title
    // of the output pane is the mode's short name.
    EXPECT_EQ(s.status().ok, QStringLiteral("Reverse the whole text, character by character (emoji and accents stay intact)"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Characters"));
    // Writes the stored option instead of using a control. The screen follows the defaults, so
    // settling is enough for it to pick up the new mode.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::reverseMode, rawValue(ReverseTextMode::upsideDown));
    s.settle();
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Upside Down"));
    EXPECT_TRUE(s.view->applyButton()->isEnabled());
    // Kept before the click, because applying moves the output into the input and a new output is
    // computed from it.
    const QString flipped = s.output();
    s.view->applyButton()->click();
    s.settle();
    EXPECT_EQ(s.view->io().input(), flipped);
    EXPECT_EQ(s.output(), QStringLiteral("abc"));  // flipping again undoes it
}

TEST(TextPackScreens, ShuffleKeepsItsSeedAndReshuffleDrawsANewOne) {
    RoutedScreen<ShuffleToolView> s(Tool::shuffleLines);
    // There is nothing to shuffle yet, so the button is off.
    EXPECT_FALSE(s.view->reshuffleButton()->isEnabled());
    s.type(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten"));
    EXPECT_EQ(s.status().ok, QStringLiteral("10 lines shuffled"));
    EXPECT_EQ(s.view->seedButton()->title(), QStringLiteral("Random"));
    const std::uint64_t seed = s.view->randomSeed();
    s.view->reshuffle();
    s.settle();
    // Compares the seeds and not the outputs, since two different seeds may by chance give the
    // same order.
    EXPECT_NE(s.view->randomSeed(), seed);

    TextPackOptions::write(s.view->defaults(), TextPackKeys::shuffleUseSeed, true);
    s.settle();
    // The order under the fixed seed, kept for the comparison after the switch has been turned off
    // and on again.
    const QString fixed = s.output();
    EXPECT_EQ(s.status().trailing, QStringLiteral("same seed, same result"));
    EXPECT_EQ(s.view->seedButton()->title(), QStringLiteral("Seed 42"));
    s.view->reshuffle();  // turns the fixed seed off
    s.settle();
    EXPECT_FALSE(s.view->settings().useSeed);
    TextPackOptions::write(s.view->defaults(), TextPackKeys::shuffleUseSeed, true);
    s.settle();
    // The reshuffle drew a new random seed in between, but the fixed seed was left alone, so the
    // earlier order comes back exactly.
    EXPECT_EQ(s.output(), fixed);

    TextPackOptions::write(s.view->defaults(), TextPackKeys::shuffleMode, rawValue(ShuffleMode::sample));
    s.settle();
    // The pick count is still at its default of 5, and the ten lines typed above are still the
    // input.
    EXPECT_EQ(s.status().ok, QStringLiteral("Picked 5 of 10 lines"));
    // The screen is never shown in these tests, so isVisible() would be false for each of its
    // parts. isVisibleTo() asks whether the part would show if the screen did.
    EXPECT_TRUE(s.view->pickField()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Picked"));
}

TEST(TextPackScreens, TextBinaryOffersToDecodeCodesAndSwaps) {
    RoutedScreen<TextBinaryToolView> s(Tool::textBinary);
    s.type(QStringLiteral("h\u00E9llo"));
    EXPECT_EQ(s.status().ok, QStringLiteral("6 utf-8 bytes \u00B7 5 characters"));
    EXPECT_FALSE(s.view->banner()->isVisibleTo(s.view));
    // The screen is still encoding, so input that is made of codes already brings up the offer to
    // decode.
    s.type(QStringLiteral("01001000 01101001"));
    EXPECT_TRUE(s.view->banner()->isVisibleTo(s.view));
    EXPECT_EQ(s.view->bannerStatus()->values().ok, QStringLiteral("This looks like binary already"));
    s.view->decodeInsteadButton()->click();
    s.settle();
    EXPECT_TRUE(s.view->settings().decode);
    // The first code is 72, an "H", and the second is 105, an "i".
    EXPECT_EQ(s.output(), QStringLiteral("Hi"));
    EXPECT_FALSE(s.view->banner()->isVisibleTo(s.view));
    // The options in this menu shape the codes that are written, so it is hidden while decoding.
    EXPECT_FALSE(s.view->optionsMenu()->isVisibleTo(s.view));
    // Swapping moves the output into the input and turns the direction round, so "Hi" is encoded
    // and gives the codes from above again.
    s.view->swap();
    s.settle();
    EXPECT_FALSE(s.view->settings().decode);
    EXPECT_EQ(s.view->io().input(), QStringLiteral("Hi"));
    EXPECT_EQ(s.output(), QStringLiteral("01001000 01101001"));
}

TEST(TextPackScreens, SlugifyCountsLinesAndMendsTheSeparatorOnAStyleChange) {
    RoutedScreen<SlugifyToolView> s(Tool::slugify);
    s.type(QStringLiteral("Hello World\nCaf\u00E9 & Bar\nThird"));
    // The accent is dropped, "&" is spelled out as "and", and each input line gives a slug of its
    // own.
    EXPECT_EQ(s.output(), QStringLiteral("hello-world\ncafe-and-bar\nthird"));
    EXPECT_EQ(s.status().ok, QStringLiteral("3 slugs \u00B7 one per line"));
    // An empty separator is valid for the URL style that is in force here, but not for file names,
    // so the style change below has to replace it with "-".
    TextPackOptions::write(s.view->defaults(), TextPackKeys::slugSeparator, QString());
    s.view->setStyle(SlugStyle::fileName);
    s.settle();
    EXPECT_EQ(s.view->options().separator, "-");
    // The count is the same as before, but the noun follows the style: names instead of slugs.
    EXPECT_EQ(s.status().ok, QStringLiteral("3 names \u00B7 one per line"));
    EXPECT_EQ(s.status().trailing, QStringLiteral("safe on macOS, Windows and Linux"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("File Names"));
}

TEST(TextPackScreens, StripCharsCountsPerKindAndWritesTheSelection) {
    RoutedScreen<StripCharsToolView> s(Tool::stripChars);
    // Nothing is stored yet, and by default one kind, punctuation, is chosen.
    EXPECT_EQ(s.view->selectionLabel()->text(), QStringLiteral("1 of 10 kinds removed"));
    s.type(QStringLiteral("Hello, world!"));
    EXPECT_EQ(s.output(), QStringLiteral("Hello world"));
    // The comma and the exclamation mark make 2, and the same number must appear in the heading
    // and in the row of the kind.
    EXPECT_EQ(s.status().ok, QStringLiteral("punctuation: 2"));
    EXPECT_EQ(s.view->checklist()->header()->paneHeader()->detail(), QStringLiteral("2 removed"));
    // Showing the default selection does not store it. The key stays unset until the user changes
    // something, as the click below does.
    EXPECT_EQ(vantrell::VantrellDefaults::standard().string(TextPackKeys::stripKinds), std::nullopt);
    // Stops the test here if there is no box, because the box is clicked further down.
    ASSERT_NE(s.view->kindBox(StripCharsKind::digits), nullptr);
    EXPECT_EQ(s.view->kindCount(StripCharsKind::punctuation)->text(), QStringLiteral("2"));
    EXPECT_FALSE(s.view->customField()->isVisibleTo(s.view));
    s.view->kindBox(StripCharsKind::digits)->click();
    s.settle();
    // The whole selection is stored, not just the kind that was clicked: the names are joined by
    // the control character U+001F.
    EXPECT_EQ(vantrell::VantrellDefaults::standard().string(TextPackKeys::stripKinds),
              QStringLiteral("Digits\u001FPunctuation"));
    // Digits are now chosen, but the text has none, so the row shows a dash instead of a number.
    EXPECT_EQ(s.view->kindCount(StripCharsKind::digits)->text(), QStringLiteral("\u2014"));
    s.type(QStringLiteral("Hello"));
    EXPECT_EQ(s.status().ok, QStringLiteral("Nothing to remove"));
    // Applying would leave the text as it is, so the button is off.
    EXPECT_FALSE(s.view->applyButton()->isEnabled());
}

TEST(TextPackScreens, CiphersRoundTripAndPickAShiftFromTheTable) {
    RoutedScreen<CiphersToolView> s(Tool::ciphers);
    // ROT13 is the default and is its own inverse, so there is no direction to choose.
    EXPECT_FALSE(s.view->directionTabs()->isVisibleTo(s.view));
    EXPECT_EQ(s.status().trailing, QStringLiteral("for puzzles and spoilers, not security"));
    s.type(QStringLiteral("Hello"));
    EXPECT_EQ(s.output(), QStringLiteral("Uryyb"));
    // Moves "Uryyb" into the input. A second ROT13 adds up to a shift of 26, which gives "Hello"
    // again.
    s.view->swap();
    s.settle();
    EXPECT_EQ(s.output(), QStringLiteral("Hello"));

    // No wait is needed between this and the new text, since type() settles both changes together.
    TextPackOptions::write(s.view->defaults(), TextPackKeys::cipherKind, rawValue(CipherKind::caesar));
    s.type(QStringLiteral("Khoor"));
    EXPECT_TRUE(s.view->allShiftsButton()->isVisibleTo(s.view));
    s.view->toggleShifts();
    // Ends the test if the table is incomplete, since the next line reads its third entry.
    ASSERT_EQ(s.view->shiftButtons().size(), 25);
    // The buttons start at shift 1, so index 2 is shift 3. Picking it stores the shift, turns
    // decoding on and closes the table. "Khoor" moved back by 3 is "Hello".
    s.view->shiftButtons().at(2)->click();  // shift 3
    s.settle();
    EXPECT_FALSE(s.view->shiftsPopover()->isVisible());
    EXPECT_EQ(s.view->options().shift, 3);
    EXPECT_TRUE(s.view->options().decode);
    EXPECT_EQ(s.output(), QStringLiteral("Hello"));
    EXPECT_EQ(s.view->inputPane()->title(), QStringLiteral("Ciphertext"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Plain Text"));

    TextPackOptions::write(s.view->defaults(), TextPackKeys::cipherKind, rawValue(CipherKind::vigenere));
    TextPackOptions::write(s.view->defaults(), TextPackKeys::cipherKey, QStringLiteral("123"));
    s.settle();
    EXPECT_EQ(s.status().errorText, QStringLiteral("The Vigen\u00E8re key needs at least one letter A\u2013Z"));
    // The failed run leaves no old output behind, so the "Hello" from the Caesar step is gone.
    EXPECT_TRUE(s.output().isEmpty());
}

TEST(TextPackScreens, MorseDetectsCodeAndSwapsToTheOppositeDirection) {
    RoutedScreen<MorseToolView> s(Tool::morse);
    EXPECT_EQ(s.status().trailing, QStringLiteral("letters split by spaces, words by /"));
    // With no input there is no output to move over, so swapping is off.
    EXPECT_FALSE(s.view->swapButton()->isEnabled());
    s.type(QStringLiteral("SOS"));
    EXPECT_EQ(s.output(), QStringLiteral("... --- ..."));
    // The direction is still automatic, and letters are read as text to encode.
    EXPECT_EQ(s.status().ok, QStringLiteral("Encoded as Morse (detected)"));
    EXPECT_TRUE(s.view->symbolsPicker()->isVisibleTo(s.view));
    // Puts the code into the input and sets the direction to decode outright. It is no longer
    // automatic, so the status below has lost its "(detected)".
    s.view->swap();
    s.settle();
    EXPECT_EQ(s.view->settings().direction, MorseDirection::decode);
    EXPECT_EQ(s.output(), QStringLiteral("SOS"));
    EXPECT_EQ(s.status().ok, QStringLiteral("Decoded from Morse"));
    // The symbols matter when code is written, so the picker is hidden while decoding.
    EXPECT_FALSE(s.view->symbolsPicker()->isVisibleTo(s.view));
}

}  // namespace
}  // namespace tinkerdesk
