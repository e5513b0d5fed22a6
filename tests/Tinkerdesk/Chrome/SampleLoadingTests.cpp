/*
 * Follows a sample from the catalogue into a tool's input. The widget tests place actions whose
 * closures only count their runs, so lookup through parent widgets, change signals and the
 * empty-output hint are checked without a model. The model tests then load real samples directly,
 * through an action, through the toolbar button and through a whole window, and compare the tool's
 * state with what sample() returns. Tools are mostly picked by the shape of their sample, so a
 * test that finds no fitting tool skips or stops at an assertion.
 */
#include "Tinkerdesk/Chrome/SampleLoading.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/Shell/DetailToolbar.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"

namespace tinkerdesk {
namespace {

// The first pack tool whose sample matches, so the tests follow the catalogue.
std::optional<Tool> packToolWhere(bool withSecondary) {
    for (Tool tool : allTools()) {
        if (!isPackTool(tool)) continue;
        const std::optional<ToolSample> ready = sample(tool);
        // A pack tool with no sample at all never matches, so asking for false means "has a
        // sample, but no secondary text", not "has no sample".
        if (ready && ready->secondary.has_value() == withSecondary) return tool;
    }
    return std::nullopt;
}

// Looks through the whole catalogue, not just the pack tools. Empty when every tool has a sample,
// which the caller takes as a reason to skip.
std::optional<Tool> toolWithoutSample() {
    for (Tool tool : allTools()) {
        if (!sample(tool)) return tool;
    }
    return std::nullopt;
}

TEST(LoadSampleAction, EqualOnlyWhenTheFirstHasAnIdentityEqualToTheSecondsIdentity) {
    const auto noop = [] {};
    struct Case {
        QVariant left;
        QVariant right;
        bool equal;
    };
    // Every mix of equal, different and null identities. The last row is the one a plain
    // comparison of the two variants would get wrong: two null identities do not make two actions
    // equal.
    const std::vector<Case> cases = {
        {QStringLiteral("json@1"), QStringLiteral("json@1"), true},
        {QStringLiteral("json@1"), QStringLiteral("json@2"), false},
        {QStringLiteral("json@1"), QVariant(), false},
        {QVariant(), QStringLiteral("json@1"), false},
        {QVariant(), QVariant(), false},
    };
    // The comparison below has parentheses of its own because the commas inside the braces would
    // otherwise split the macro's arguments.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.toString().toStdString() + " / " + c.right.toString().toStdString());
        // The closures differ; only the identities count.
        EXPECT_EQ((LoadSampleAction{c.left, noop} == LoadSampleAction{c.right, [] {}}), c.equal);
    }
    // The same object on both sides: without an identity an action is not even equal to itself, so
    // placing it again counts as a change.
    const LoadSampleAction anonymous{QVariant(), noop};
    EXPECT_FALSE(anonymous == anonymous);
}

// Three nested widgets, window over screen over pane. Every lookup starts at the pane, which never
// holds an action itself, so whatever is found came from an ancestor.
TEST(LoadSampleAction, IsFoundFromTheNearestAncestorAndAnEqualActionIsNoChange) {
    QWidget window;
    auto* screen = new QWidget(&window);
    auto* pane = new QWidget(screen);
    EXPECT_FALSE(loadSampleAction(pane).has_value());

    int windowRuns = 0;
    int screenRuns = 0;
    setLoadSampleAction(&window, LoadSampleAction{QStringLiteral("w"), [&] { ++windowRuns; }});
    // An assertion rather than an expectation, since the next line dereferences the optional.
    ASSERT_TRUE(loadSampleAction(pane).has_value());
    (*loadSampleAction(pane))();
    EXPECT_EQ(windowRuns, 1);

    // The screen is nearer to the pane than the window, so its action hides the window's: the next
    // run raises screenRuns to 1 and leaves windowRuns at 1.
    setLoadSampleAction(screen, LoadSampleAction{QStringLiteral("s"), [&] { ++screenRuns; }});
    (*loadSampleAction(pane))();
    EXPECT_EQ(screenRuns, 1);
    EXPECT_EQ(windowRuns, 1);

    // The spy starts after the screen has its action "s", so only what follows is counted.
    QSignalSpy changes(LoadSampleScope::of(screen), &LoadSampleScope::changed);
    // Same identity with another closure: equal, so nothing is signalled. An action that must be
    // noticed as new needs another identity, or none.
    setLoadSampleAction(screen, LoadSampleAction{QStringLiteral("s"), [] {}});
    EXPECT_EQ(changes.count(), 0);
    // Both calls signal: a null identity differs from "s", and then from the null identity before
    // it. That makes 2.
    setLoadSampleAction(screen, LoadSampleAction{QVariant(), [] {}});
    setLoadSampleAction(screen, LoadSampleAction{QVariant(), [] {}});
    EXPECT_EQ(changes.count(), 2);
    // The first removal signals and the second finds nothing to remove, so the count goes from 2
    // to 3.
    setLoadSampleAction(screen, std::nullopt);
    setLoadSampleAction(screen, std::nullopt);
    EXPECT_EQ(changes.count(), 3);
    // Taken away on the screen, the window's action shows through again.
    (*loadSampleAction(pane))();
    EXPECT_EQ(windowRuns, 2);
}

TEST(EmptyOutputHint, OffersTheLinkOnlyWithAnExplicitOrAPlacedActionAndPrefersTheExplicitOne) {
    QWidget host;
    int explicitRuns = 0;
    int placedRuns = 0;
    // An empty function means no explicit action, so this hint depends on what is placed on its
    // ancestors.
    auto* bare = new EmptyOutputHint({}, &host);
    auto* explicitHint = new EmptyOutputHint([&] { ++explicitRuns; }, &host);
    // isVisible() is true only when the ancestors are shown too, so the host must be shown before
    // a button's visibility means anything.
    host.show();
    EXPECT_FALSE(bare->offersSample());
    EXPECT_FALSE(bare->sampleButton()->isVisible());
    // An explicit action needs no placed one.
    EXPECT_TRUE(explicitHint->offersSample());
    EXPECT_TRUE(explicitHint->sampleButton()->isVisible());
    EXPECT_EQ(bare->accessibleName(), QStringLiteral("Empty. Paste or drop input, or load a sample."));
    EXPECT_EQ(bare->sampleButton()->text(), QStringLiteral("Try a Sample"));
    EXPECT_EQ(bare->sampleButton()->accessibleName(), QStringLiteral("Load sample input"));

    // Placed after the hints were made, and changed and taken away later.
    setLoadSampleAction(&host, LoadSampleAction{QStringLiteral("a"), [&] { ++placedRuns; }});
    // No events are processed in between: the hint has to react to the placed action at once.
    EXPECT_TRUE(bare->sampleButton()->isVisible());
    QTest::mouseClick(bare->sampleButton(), Qt::LeftButton);
    QTest::mouseClick(explicitHint->sampleButton(), Qt::LeftButton);
    EXPECT_EQ(placedRuns, 1);
    EXPECT_EQ(explicitRuns, 1);
    setLoadSampleAction(&host, std::nullopt);
    EXPECT_FALSE(bare->sampleButton()->isVisible());
    EXPECT_TRUE(explicitHint->sampleButton()->isVisible());

    // Moved under another action's host.
    QWidget other;
    // Adds 10 rather than 1 so that the total tells which host's action ran: 1 from before plus 10
    // gives 11, where the first host's action would have given 2.
    setLoadSampleAction(&other, LoadSampleAction{QStringLiteral("b"), [&] { placedRuns += 10; }});
    bare->setParent(&other);
    other.show();
    // setParent() hides a widget, so the hint needs a show() of its own even though its new parent
    // is visible.
    bare->show();
    EXPECT_TRUE(bare->offersSample());
    QTest::mouseClick(bare->sampleButton(), Qt::LeftButton);
    EXPECT_EQ(placedRuns, 11);
}

// The icon and the key are drawn by the hint itself, in room its layout
// keeps: at any size the hint is given, they stay inside it and clear of
// the text, the icon above it and the key after it on its line. What the
// hint paints of its own (its children left out) is looked at: ink in the
// icon's and the key's places, none where the text is, and nothing else but
// the dot between the text and the key.
TEST(EmptyOutputHint, DrawsItsIconAndKeyClearOfTheText) {
    for (const QSize size : {QSize(600, 400), QSize(240, 140)}) {
        QWidget host;
        auto* hint = new EmptyOutputHint({}, &host);
        hint->setGeometry(QRect(QPoint(0, 0), size));
        host.resize(size);
        host.show();
        // Forces the layout to place its items now; the rectangles read below would otherwise
        // depend on events still to be processed.
        hint->layout()->activate();
        const QLabel* text = nullptr;
        for (const QLabel* label : hint->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Paste or drop input")) text = label;
        ASSERT_NE(text, nullptr);
        const QRect words = text->geometry();
        const QRect icon = hint->iconRect();
        const QRect key = hint->keyRect();
        EXPECT_TRUE(hint->rect().contains(icon)) << size.width();
        EXPECT_TRUE(hint->rect().contains(key)) << size.width();
        EXPECT_LT(icon.bottom(), words.top()) << size.width();
        // One pixel of slack, because the centre of an integer rectangle is rounded.
        EXPECT_NEAR(icon.center().x(), hint->width() / 2, 1) << size.width();
        // The dot and its spacing sit between the text and the key.
        EXPECT_GT(key.left(), words.right() + 8) << size.width();
        EXPECT_NEAR(key.center().y(), words.center().y(), 1) << size.width();
        EXPECT_EQ(key.size(), Keycap::sizeFor(QStringLiteral("Ctrl+V"))) << size.width();

        // Starts fully transparent, so any pixel with some alpha afterwards was painted by the
        // hint.
        QImage own(hint->size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::transparent);
        // The empty flags replace the defaults, which would also draw the window background and
        // the children; either would put ink where the test expects none.
        hint->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
        // The key's border is a line on its edge, half a pixel of it outside.
        const QRect keyInk = key.adjusted(-1, -1, 1, 1);
        // The gap from the text's right edge to the key's left edge, as tall as the taller of the
        // two. QRect's corner points are both inside it, hence the + 1 and - 1.
        const QRect between(QPoint(words.right() + 1, std::min(words.top(), key.top())),
                            QPoint(key.left() - 1, std::max(words.bottom(), key.bottom())));
        int inIcon = 0, inKey = 0, inText = 0, between_ = 0, elsewhere = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                if (qAlpha(own.pixel(x, y)) == 0) continue;
                const QPoint at(x, y);
                // Each pixel counts once, for the first place that holds it. The text comes first,
                // so ink where the text overlaps another place still counts against the hint.
                if (words.contains(at)) ++inText;
                else if (icon.contains(at)) ++inIcon;
                else if (keyInk.contains(at)) ++inKey;
                else if (between.contains(at)) ++between_;
                else ++elsewhere;
            }
        // A share of the area rather than any ink at all, so a stray pixel does not pass for an
        // icon: a 40 by 40 icon needs more than 80 painted pixels.
        EXPECT_GT(inIcon, icon.width() * icon.height() / 20) << size.width() << ": the icon is not drawn in its place";
        EXPECT_GT(inKey, key.width() * key.height() / 10) << size.width() << ": the key is not drawn in its place";
        EXPECT_EQ(inText, 0) << size.width() << ": drawn over the text";
        EXPECT_EQ(elsewhere, 0) << size.width() << ": drawn outside the icon's, the dot's and the key's places";
        // The dot is only demanded when the label's font has the glyph.
        if (QFontMetrics(text->font()).inFont(QChar(0x00B7))) {
            EXPECT_GT(between_, 0) << size.width() << ": no dot";
        }
    }
}

// A fresh environment and model for each test. The environment is declared first because the model
// is made from it, and so it also outlives the model.
class SampleLoadingModel : public ::testing::Test {
protected:
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
};

TEST_F(SampleLoadingModel, APackSampleFillsTheInputAndTheSecondaryTextOnlyWhenItHasOne) {
    struct Case {
        bool withSecondary;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.withSecondary);
        const std::optional<Tool> tool = packToolWhere(c.withSecondary);
        if (!tool) GTEST_SKIP() << "the catalogue has no such pack sample";
        const ToolSample ready = *sample(*tool);
        PackToolState& state = packStates(*model).state(*tool);
        // Both fields start with text of their own, so the test can tell an overwritten field from
        // one left alone.
        state.setInput(QStringLiteral("typed"));
        state.setSecondary(QStringLiteral("kept"));
        loadSample(*model, *tool);
        EXPECT_EQ(state.input(), QString::fromStdString(ready.input));
        EXPECT_EQ(state.secondary(),
                  c.withSecondary ? QString::fromStdString(*ready.secondary) : QStringLiteral("kept"));
        // Loading again overwrites again.
        state.setInput(QStringLiteral("typed again"));
        loadSample(*model, *tool);
        EXPECT_EQ(state.input(), QString::fromStdString(ready.input));
    }
}

TEST_F(SampleLoadingModel, EncodedCodecSamplesDecodeAndTheBase64SampleIsOfTheStandardAlphabet) {
    ASSERT_TRUE(sample(Tool::base64)->encoded);
    ASSERT_TRUE(sample(Tool::url)->encoded);
    // Set against what the sample needs, URL-safe on and both tools encoding, so the checks pass
    // only if loading changes them. plusAsSpace is the opposite case: set here and expected to
    // survive.
    stateOf<Base64State>(*model, Tool::base64).setURLSafe(true);
    stateOf<Base64State>(*model, Tool::base64).setMode(CodecMode::encode);
    stateOf<URLState>(*model, Tool::url).setMode(CodecMode::encode);
    stateOf<URLState>(*model, Tool::url).setPlusAsSpace(true);
    loadSample(*model, Tool::base64);
    loadSample(*model, Tool::url);
    EXPECT_EQ(stateOf<Base64State>(*model, Tool::base64).mode(), CodecMode::decode);
    EXPECT_FALSE(stateOf<Base64State>(*model, Tool::base64).urlSafe()) << "the user's URL-safe choice is off for the sample";
    EXPECT_EQ(stateOf<Base64State>(*model, Tool::base64).input(), QString::fromStdString(sample(Tool::base64)->input));
    EXPECT_EQ(stateOf<URLState>(*model, Tool::url).mode(), CodecMode::decode);
    EXPECT_TRUE(stateOf<URLState>(*model, Tool::url).plusAsSpace()) << "options the row does not name keep their values";
    EXPECT_EQ(stateOf<URLState>(*model, Tool::url).input(), QString::fromStdString(sample(Tool::url)->input));
}

TEST_F(SampleLoadingModel, AToolWithoutASampleIsLeftAloneAndOffersNoAction) {
    const std::optional<Tool> tool = toolWithoutSample();
    if (!tool) GTEST_SKIP() << "every tool has a sample";
    // Compared as an optional, so the check also holds for a tool whose input the registry does
    // not read: empty before and empty after.
    const std::optional<QString> before = ToolInputRegistry::read(*model, *tool);
    loadSample(*model, *tool);
    EXPECT_EQ(ToolInputRegistry::read(*model, *tool), before);
    EXPECT_FALSE(sampleAction(*model, *tool).has_value());
}

TEST_F(SampleLoadingModel, TheWindowsActionIsTheSameForTheSameToolAndModelAndLoadsIntoThatModel) {
    const std::optional<Tool> tool = packToolWhere(false);
    ASSERT_TRUE(tool.has_value());
    const std::optional<Tool> otherTool = packToolWhere(true);
    OwnedAppModel otherModel = environment.makeOwnedModel();

    const std::optional<LoadSampleAction> action = sampleAction(*model, *tool);
    ASSERT_TRUE(action.has_value());
    EXPECT_TRUE(*action == *sampleAction(*model, *tool));
    // With false as the third argument, two actions for the same tool and model are not equal, so
    // placing one again counts as a change.
    EXPECT_FALSE(*sampleAction(*model, *tool, false) == *sampleAction(*model, *tool, false));
    EXPECT_FALSE(*action == *sampleAction(*otherModel, *tool));
    if (otherTool) {
        EXPECT_FALSE(*action == *sampleAction(*model, *otherTool));
    }

    (*action)();
    EXPECT_EQ(packStates(*model).state(*tool).input(), QString::fromStdString(sample(*tool)->input));
    // Both models come from the same environment, so this shows that the action wrote to its own
    // model only.
    EXPECT_TRUE(packStates(*otherModel).state(*tool).input().isEmpty());

    // The model is held weakly: its action does nothing once it is gone.
    const std::optional<LoadSampleAction> orphan = sampleAction(*otherModel, *tool);
    otherModel.reset();
    (*orphan)();
}

TEST_F(SampleLoadingModel, TheToolbarButtonLoadsItsToolsSample) {
    const std::optional<Tool> tool = packToolWhere(false);
    ASSERT_TRUE(tool.has_value());
    SampleToolbarButton button(*tool, *model);
    EXPECT_EQ(button.text(), QStringLiteral("Sample"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Load Sample Input"));
    // The title is converted with its explicit size, so it does not have to end in a null
    // character.
    EXPECT_EQ(button.accessibleName(),
              QStringLiteral("Load sample input for ") + QString::fromUtf8(title(*tool).data(),
                                                                          static_cast<qsizetype>(title(*tool).size())));
    button.click();
    EXPECT_EQ(packStates(*model).state(*tool).input(), QString::fromStdString(sample(*tool)->input));
}

TEST_F(SampleLoadingModel, AWindowOffersTheShownToolsSampleAroundItsScreenAndInItsToolbar) {
    const std::optional<Tool> tool = packToolWhere(false);
    ASSERT_TRUE(tool.has_value());
    MainWindowSetup setup;
    // The window's shared model and its states are both the fixture's model, so what the window
    // loads can be read back through it.
    setup.shared = model.get();
    setup.states = model.get();
    setup.defaults = environment.defaults.get();
    MainWindow window(setup);
    // The window lives on the stack; if closing deleted it, close() at the end would destroy it
    // and leaving the scope would destroy it again.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.select(*tool);
    ASSERT_TRUE(loadSampleAction(window.detail()).has_value());
    EXPECT_TRUE(*loadSampleAction(window.detail()) == *sampleAction(*model, *tool));

    window.toolbar()->sampleButton()->click();
    EXPECT_EQ(packStates(*model).state(*tool).input(), QString::fromStdString(sample(*tool)->input));
    // Emptied between the two ways of loading, or the toolbar's result would still be there and
    // the second check would prove nothing.
    packStates(*model).state(*tool).setInput(QString());
    (*loadSampleAction(window.detail()))();
    EXPECT_EQ(packStates(*model).state(*tool).input(), QString::fromStdString(sample(*tool)->input));

    // With no tool selected the action is gone. The lookup climbs through the ancestors, so an
    // empty result means that none of them offers one either.
    window.select(std::nullopt);
    EXPECT_FALSE(loadSampleAction(window.detail()).has_value());
    window.close();
}

}  // namespace
}  // namespace tinkerdesk
