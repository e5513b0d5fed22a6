// The duration, Roman numeral and number words screens: one outcome per
// change, the bodies they show, their controls and settings, a smoke test
// through the router, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "MiscPackTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/MiscPack/MiscDurationView.h"
#include "Tinkerdesk/MiscPack/MiscNumberWordsView.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscRomanView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using Body = MiscSingleValueScreen::Body;
using testing::MiscStore;
using testing::PinnedZoneAndLocale;

// Compared as a whole with the error line, so the typographic apostrophe and dash are part of what
// is checked.
const QString warning4KB =
    QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead.");

TEST(MiscDurationView, EachChangeComputesOnceAndShowsItsBody) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    PackToolState state;
    MiscDurationView view(state, *store.defaults);
    // The constructor already computes once, so a new screen has a valid body before the first
    // change.
    EXPECT_EQ(view.refreshCount(), 1);
    EXPECT_EQ(view.body(), Body::empty);
    EXPECT_EQ(view.emptyState()->title(), QStringLiteral("Enter an ISO 8601 duration, a number or text like 1h 30m"));
    EXPECT_FALSE(view.statusLine()->isVisibleTo(&view));

    state.setInput(QStringLiteral(" \n "));
    EXPECT_EQ(view.body(), Body::empty);
    // White space is still a change and is computed once, even though the body stays empty.
    EXPECT_EQ(view.refreshCount(), 2);

    state.setInput(QStringLiteral("P1DT2H30M"));
    EXPECT_EQ(view.refreshCount(), 3);
    // The headline and rows below describe a result, so any other body ends the test here.
    ASSERT_EQ(view.body(), Body::result);
    EXPECT_EQ(view.headline()->value(), QStringLiteral("P1DT2H30M"));
    EXPECT_EQ(view.headline()->caption(), MiscPackText::qt(view.outcome().forms.words));
    EXPECT_EQ(view.rows().size(), 10u);
    // The hours of h:mm:ss do not roll over into days: one day and 2 hours make 26, and the row
    // reads 26:30:00.
    EXPECT_EQ(view.rows()[6]->value(), QStringLiteral("26:30:00"));
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("Read as ISO 8601"));
    // The view is never shown in this test, so isVisible() would be false. isVisibleTo() asks
    // whether the line would appear if the view did.
    EXPECT_TRUE(view.statusLine()->isVisibleTo(&view));
    EXPECT_EQ(view.inputField()->field()->text(), QStringLiteral("P1DT2H30M"));

    state.setInput(QStringLiteral("soon"));
    ASSERT_EQ(view.body(), Body::failure);
    // Taken from the outcome instead of being spelled out, so the engine may reword its message
    // without breaking this test.
    EXPECT_EQ(view.errorLine()->message(), view.outcome().message);
    EXPECT_FALSE(view.errorLine()->hasFix());
    EXPECT_EQ(view.statusLine()->values().errorText, view.outcome().message);
}

TEST(MiscDurationView, ThePickerWritesTheSettingAndEveryScreenOnItFollows) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    PackToolState state;
    state.setInput(QStringLiteral("90000"));
    MiscDurationView view(state, *store.defaults);
    // A second view over the same state and settings, which is never touched directly: whatever it
    // shows later has come to it through the store.
    MiscDurationView other(state, *store.defaults);
    EXPECT_EQ(view.numbersPicker()->currentText(), QStringLiteral("Milliseconds"));
    EXPECT_EQ(view.numbersPicker()->accessibleName(), QStringLiteral("Read plain numbers as"));
    EXPECT_EQ(view.numbersPicker()->toolTip(), QStringLiteral("How plain numbers are read"));
    // Plain numbers are milliseconds by default, so 90000 is 90 seconds.
    EXPECT_DOUBLE_EQ(view.outcome().parsed.seconds, 90);

    const int before = view.refreshCount();
    view.numbersPicker()->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so the
    // signal is sent by hand.
    emit view.numbersPicker()->activated(1);
    EXPECT_EQ(store.defaults->value(MiscPackKeys::durationNumbersAs).toString(), QStringLiteral("Seconds"));
    // The view writes the setting and also follows it. Together that must cost a single refresh.
    EXPECT_EQ(view.refreshCount(), before + 1);
    EXPECT_DOUBLE_EQ(view.outcome().parsed.seconds, 90000);
    EXPECT_DOUBLE_EQ(other.outcome().parsed.seconds, 90000);
    EXPECT_EQ(other.numbersPicker()->currentIndex(), 1);

    // A relaunch reads it back.
    MiscDurationView again(state, *store.defaults);
    // Nothing but the store connects this view to the earlier choice.
    EXPECT_EQ(again.numbersAs(), DurationNumberUnit::seconds);
}

TEST(MiscDurationView, SingleValueLimitThroughTheField) {
    struct Case {
        const char* name;
        QString input;
        bool warned;
    };
    // The limit counts UTF-8 bytes and not characters: 1,334 euro signs of three bytes each are
    // 4,002 bytes and already too many, while 4,000 digits still pass.
    const std::vector<Case> cases = {{"4,000 bytes", QString(4000, QChar(u'9')), false},
                                     {"4,001 bytes", QString(4001, QChar(u'9')), true},
                                     {"1,334 three-byte characters", QString(1334, QChar(u'\u20AC')), true}};
    for (const Case& c : cases) {
        MiscStore store;
        PackToolState state;
        MiscDurationView view(state, *store.defaults);
        QGuiApplication::clipboard()->setText(c.input);
        // The paste button reads the system clipboard, so the text has to be placed there first.
        view.inputField()->pasteButton()->click();
        // The text reaches the state in full even when it is refused; the limit decides what is
        // computed, not what is kept.
        EXPECT_EQ(state.input(), c.input) << c.name;
        // The message is compared as well as the body, because 4,000 nines may fail in the engine
        // for a reason of its own, and that would not be the warning.
        EXPECT_EQ(view.body() == Body::failure && view.errorLine()->message() == warning4KB, c.warned) << c.name;
    }
}

// How many rows the ink of the image spans, from its top row with a pixel
// unlike the corner's to its bottom one.
int inkHeight(const QImage& image) {
    // The corner stands for the background, so the image must not be empty and no ink may touch
    // that pixel.
    const QRgb background = image.pixel(0, 0);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == background) continue;
            if (top < 0) top = y;
            bottom = y;
            // One differing pixel is enough to count the row, so the rest of it is skipped.
            break;
        }
    }
    // Both ends are included: ink from row 3 to row 10 spans 8 rows. An image without ink leaves
    // top at -1 and gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

// From 4000 the thousands are overlined: the Breakdown rows draw the bar
// over their letters as the headline does, so a vinculum numeral's ink
// stands taller than the same letters' without it.
TEST(MiscRomanView, TheBreakdownRowsDrawTheVinculum) {
    PinnedZoneAndLocale pinned;
    PackToolState state;
    MiscRomanView view(state);
    view.resize(640, 480);
    view.show();
    // Exposure is awaited so that the value views have their layout, and with it their size,
    // before they are rendered.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Looks the row up on each call, so the same lambda serves before and after the input changes.
    const auto rendered = [&view](std::size_t row) {
        QWidget* value = view.rows()[row]->valueView();
        QImage image(value->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Without the fill there would be no uniform
        // background to compare the ink with.
        image.fill(Qt::white);
        value->render(&image);
        return image;
    };
    // 4 is the baseline because IV has the same letters as the numeral of 4000, which leaves the
    // bar as the difference in height.
    state.setInput(QStringLiteral("4"));
    ASSERT_EQ(view.body(), Body::result);
    const int plainNumeral = inkHeight(rendered(0));
    const int plainParts = inkHeight(rendered(2));
    state.setInput(QStringLiteral("4000"));
    ASSERT_EQ(view.body(), Body::result);
    // The bar is U+0305, a combining overline that follows each letter, so the value holds four
    // code points for two letters.
    EXPECT_EQ(view.rows()[0]->value(), QString::fromUtf8("I\u0305V\u0305"));
    EXPECT_EQ(view.rows()[2]->value(), QString::fromUtf8("I\u0305V\u0305 (4000)"));
    EXPECT_GT(inkHeight(rendered(0)), plainNumeral) << "Numeral";
    EXPECT_GT(inkHeight(rendered(2)), plainParts) << "Parts";
}

TEST(MiscRomanView, SwapFlipsTheNotationAndTheFixLinkAppliesTheSuggestion) {
    PinnedZoneAndLocale pinned;
    PackToolState state;
    MiscRomanView view(state);
    EXPECT_EQ(view.body(), Body::empty);
    // There is no result yet that could be put in the input.
    EXPECT_FALSE(view.swapButton()->isEnabled());
    EXPECT_EQ(view.swapButton()->toolTip(), QStringLiteral("Put the result in the input"));

    // The samples set the input.
    auto links = view.emptyState()->findChildren<SampleLink*>();
    // The links are used by index below, so their number is made certain first.
    ASSERT_EQ(links.size(), 3);
    links[0]->click();
    EXPECT_EQ(state.input(), QStringLiteral("MCMXC"));
    ASSERT_EQ(view.body(), Body::result);
    EXPECT_EQ(view.headline()->value(), QStringLiteral("1990"));
    EXPECT_EQ(view.headline()->caption(), QStringLiteral("MCMXC as a number"));
    EXPECT_EQ(view.headline()->copyButton()->axName(), QStringLiteral("Number"));
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("Valid standard numeral"));
    EXPECT_TRUE(view.swapButton()->isEnabled());

    // The swap writes the headline's value into the input, and the ordinary change of input then
    // converts it the other way.
    view.swapButton()->click();
    EXPECT_EQ(state.input(), QStringLiteral("1990"));
    EXPECT_EQ(view.headline()->value(), QStringLiteral("MCMXC"));
    EXPECT_EQ(view.headline()->caption(), QStringLiteral("1990 in Roman numerals"));
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("Number \u2192 numeral"));

    state.setInput(QStringLiteral("IIII"));
    ASSERT_EQ(view.body(), Body::failure);
    // A failure leaves nothing to swap, so the button is off again although it was on for the
    // result before.
    EXPECT_FALSE(view.swapButton()->isEnabled());
    ASSERT_TRUE(view.errorLine()->hasFix());
    EXPECT_EQ(view.errorLine()->fixLink()->text(), QStringLiteral("Use IV"));
    // The link replaces the whole input with the suggestion, which is computed like any typed
    // text.
    view.errorLine()->fixLink()->click();
    EXPECT_EQ(state.input(), QStringLiteral("IV"));
    EXPECT_EQ(view.body(), Body::result);

    // No suggestion, no link.
    state.setInput(QStringLiteral("0"));
    ASSERT_EQ(view.body(), Body::failure);
    // 0 fails too, but no numeral stands for it, so there is no suggestion and the link left from
    // IIII has to disappear.
    EXPECT_FALSE(view.errorLine()->hasFix());
    EXPECT_FALSE(view.errorLine()->fixLink()->isVisibleTo(&view));
}

TEST(MiscNumberWordsView, TheSettingsRespellAndAreKept) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    PackToolState state;
    state.setInput(QStringLiteral("105"));
    MiscNumberWordsView view(state, *store.defaults);
    ASSERT_EQ(view.body(), Body::result);
    EXPECT_EQ(view.headline()->value(), QStringLiteral("one hundred five"));
    EXPECT_EQ(view.currencyPicker()->currentText(), QStringLiteral("USD \u2014 US Dollar"));
    EXPECT_EQ(view.currencyPicker()->count(), 8);
    EXPECT_FALSE(view.britishToggle()->isChecked());
    EXPECT_EQ(view.britishToggle()->text(), QStringLiteral("British \u201Cand\u201D"));
    EXPECT_EQ(view.britishToggle()->toolTip(), QStringLiteral("one hundred and five"));
    // A copy, to be compared after the toggle: the hint must not depend on the setting.
    const QString hint = *view.statusLine()->values().trailing;

    // Unlike activated() on a combo box, toggled() is also emitted for setChecked(), so no signal
    // has to be sent by hand.
    view.britishToggle()->setChecked(true);
    EXPECT_TRUE(store.defaults->value(MiscPackKeys::numberWordsBritishAnd).toBool());
    EXPECT_EQ(view.headline()->value(), QStringLiteral("one hundred and five"));
    EXPECT_EQ(view.rows()[0]->value(), QStringLiteral("one hundred and five"));
    EXPECT_EQ(*view.statusLine()->values().trailing, hint);

    // Row 2 is the currency row. Its old text is kept, since the test asks just that the wording
    // changes.
    const QString dollars = view.rows()[2]->value();
    view.currencyPicker()->setCurrentIndex(1);
    emit view.currencyPicker()->activated(1);
    EXPECT_EQ(store.defaults->value(MiscPackKeys::numberWordsCurrency).toString(), QStringLiteral("EUR"));
    EXPECT_NE(view.rows()[2]->value(), dollars);

    // Built from the store alone, this view shows that both settings were written and can be read
    // back.
    MiscNumberWordsView again(state, *store.defaults);
    EXPECT_EQ(again.currency(), NumberWordsCurrency::eur);
    EXPECT_TRUE(again.britishToggle()->isChecked());
}

TEST(MiscNumberWordsView, TheOrdinalRowShowsItsInfoOnlyWithoutAnOrdinal) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    PackToolState state;
    MiscNumberWordsView view(state, *store.defaults);
    state.setInput(QStringLiteral("1234.56"));
    ASSERT_EQ(view.body(), Body::result);
    // The pointer is used again after the next input, so the view has to update its rows in place
    // and not replace them.
    DataRow* ordinal = view.rows()[1];
    // 1234.56 is not whole, so the row stays in its place with an empty value and gives the reason
    // in its info.
    EXPECT_EQ(ordinal->value(), QString());
    ASSERT_NE(ordinal->infoView(), nullptr);
    EXPECT_TRUE(ordinal->infoView()->isVisibleTo(&view));
    EXPECT_EQ(ordinal->info(), QStringLiteral("Ordinals need a whole number"));
    state.setInput(QStringLiteral("21"));
    EXPECT_EQ(ordinal->value(), QStringLiteral("twenty-first"));
    // The info view still exists and is merely hidden, which is why it is asked for its visibility
    // and not compared with null.
    EXPECT_FALSE(ordinal->infoView()->isVisibleTo(&view));
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("Spelled out"));

    // A foreign stored currency reads as US dollars.
    store.defaults->setValue(MiscPackKeys::numberWordsCurrency, QStringLiteral("DOGE"));
    // An unknown code falls back when it is read, and the picker follows at once to the first
    // entry.
    EXPECT_EQ(view.currency(), NumberWordsCurrency::usd);
    EXPECT_EQ(view.currencyPicker()->currentIndex(), 0);
}

TEST(MiscPackScreens, TheRouterBuildsEachSingleValueScreenOverTheModelsState) {
    PinnedZoneAndLocale pinned;
    testing::ModelEnvironment environment;
    // The model owns the states the screens work on. It is declared before them and so outlives
    // each screen of the loop.
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    struct Case {
        Tool tool;
        QString input;
    };
    const std::vector<Case> cases = {{Tool::duration, QStringLiteral("1h 30m")},
                                     {Tool::romanNumerals, QStringLiteral("XIV")},
                                     {Tool::numberWords, QStringLiteral("42")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.tool)));
        std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(c.tool, context));
        auto* view = qobject_cast<MiscSingleValueScreen*>(screen.get());
        ASSERT_NE(view, nullptr);
        // The addresses are compared: the screen has to work on the model's own state and not on a
        // copy.
        EXPECT_EQ(&view->state(), &packStates(*model).state(c.tool));
        screen->resize(720, 480);
        screen->show();
        ASSERT_TRUE(waitUntilShown(screen.get()));
        // Real key events sent to the field, so the path from the field to the state is tested as
        // well as the result.
        QTest::keyClicks(view->inputField()->field(), c.input);
        EXPECT_EQ(packStates(*model).state(c.tool).input(), c.input);
        EXPECT_EQ(view->body(), Body::result);
        // No model of their own.
        EXPECT_EQ(packStates(*model).customCount(), 0u);
    }
}

// --- Snapshots

template <class View, class... Extra>
void snapshot(const QString& name, const QString& input, Extra&... extra) {
    // The extra arguments are handed on to the view's constructor by reference. The duration and
    // number words views get their settings that way, and the Roman view takes none.
    SCOPED_TRACE(name.toStdString());
    const QString folder = testing::snapshotFolder();
    PackToolState state;
    // Set before the view exists, so the picture also depends on the view reading its state when
    // it is built.
    state.setInput(input);
    View view(state, extra...);
    // Set on the view itself, so that text formatted by its locale does not vary with the machine.
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QSize size(860, 520);
    view.setFixedSize(size);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    testing::renderBothThemes(&view, size, name, folder);
}

TEST(MiscSingleValueSnapshots, LightAndDarkWithTheirLayoutChecked) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    snapshot<MiscDurationView>(QStringLiteral("misc-duration"), QStringLiteral("P1DT2H30M"), *store.defaults);
    // This pair covers both bodies of the Roman screen that have content: the error with its fix
    // link, then a converted numeral.
    snapshot<MiscRomanView>(QStringLiteral("misc-roman-iiii"), QStringLiteral("IIII"));
    snapshot<MiscRomanView>(QStringLiteral("misc-roman-mcmxc"), QStringLiteral("MCMXC"));
    snapshot<MiscNumberWordsView>(QStringLiteral("misc-number-words"), QStringLiteral("1234.56"), *store.defaults);
    // The longest number: the headline stops at three lines.
    snapshot<MiscNumberWordsView>(QStringLiteral("misc-number-words-36-digits"),
                                  QStringLiteral("987654321987654321987654321987654321"), *store.defaults);
    // One byte over the limit, which gives the warning in place of a result.
    snapshot<MiscDurationView>(QStringLiteral("misc-duration-warning"), QString(4001, QChar(u'9')), *store.defaults);
}

}  // namespace
}  // namespace tinkerdesk
