// The quick panel's controller over the real clipboard, engines and model:
// which of several shows reaches the screen, every way the panel goes away,
// what a Copy leaves on the clipboard and whether it is concealed, what
// "Open in" does to the model, and the clipboards the panel only describes.

#include "Tinkerdesk/QuickPanel/QuickPanelController.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "QuickPanelTestSupport.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/QuickPanel/QuickPanelView.h"
#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"
#include "VantrellUI/SoftGlassControls.h"

namespace tinkerdesk {
namespace {

// A minified JSON array of records, exactly `bytes` long.
QString jsonOfLength(std::size_t bytes) {
    std::string text = "[";
    for (int i = 0; text.size() + 40 < bytes; ++i)
        text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"on\":true}";
    text += "]";
    text.append(bytes - text.size(), ' ');
    return QString::fromStdString(text);
}

// How the clipboard text arrived from another program.
enum class Marker { none, concealed, passwordManagerSecret };

class QuickPanelControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pasteboard::forgetConcealedTexts();
        // The shared controller and its window outlive each test.
        controller().hide();
        settle();
        clipboard()->clear();
        controller().setModel(model.get());
    }
    void TearDown() override {
        controller().hide();
        settle();
        controller().setModel(nullptr);
        clipboard()->clear();
        Pasteboard::forgetConcealedTexts();
    }

    static QuickPanelController& controller() { return QuickPanelController::shared(); }
    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    // Put there by another program (for this process, by no copy of its own).
    static void copyElsewhere(const QString& text, Marker marker = Marker::none) {
        auto* data = new QMimeData;
        data->setText(text);
        if (marker == Marker::concealed) data->setData(Pasteboard::concealedType, QByteArray());
        if (marker == Marker::passwordManagerSecret) data->setData(Pasteboard::passwordManagerHintType, "secret");
        clipboard()->setMimeData(data);
    }
    static bool clipboardHas(const QString& type) { return clipboard()->mimeData()->hasFormat(type); }

    // Lets the show's evaluation, the card's runs and the model's opens
    // finish and what they hand back arrive.
    static void settle() {
        LiveComputePool::shared().waitForDone();
        finishBackgroundWork();
    }
    // Shows the panel and waits until the presentation is on screen; null
    // when it never arrived.
    static QuickPanelView* present() {
        QSignalSpy presented(&controller(), &QuickPanelController::presented);
        controller().show();
        if (!presented.wait(10'000)) return nullptr;
        if (!waitUntilShown(controller().panel())) return nullptr;
        return controller().view();
    }
    // Picks an action on the card and waits for its result.
    static void choose(QuickPanelView& view, QuickAction action) {
        view.state().setPickerAction(action);
        settle();
    }

    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
};

TEST_F(QuickPanelControllerTest, OnlyTheLatestShowIsPresentedAndAHideDropsAPendingOne) {
    const struct {
        const char* why;
        std::function<void()> overtake;  // run right after a show of "first"
        int presentations;
        QString shown;  // the card's clipboard when one was presented
    } cases[] = {
        {"a second show before the first is done",
         [] {
             copyElsewhere(QStringLiteral("second"));
             controller().show();
         },
         1, QStringLiteral("second")},
        {"a hide before the show is done", [] { controller().hide(); }, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        controller().hide();
        settle();
        QSignalSpy presented(&controller(), &QuickPanelController::presented);
        copyElsewhere(QStringLiteral("first"));
        controller().show();
        // No presentation arrives before the event loop runs, so this comes
        // first however fast the pool is.
        c.overtake();
        settle();
        EXPECT_EQ(presented.count(), c.presentations);
        EXPECT_EQ(controller().isVisible(), c.presentations > 0);
        if (c.presentations > 0) {
            ASSERT_NE(controller().view(), nullptr);
            EXPECT_EQ(controller().view()->state().clipboard(), c.shown);
        }
    }
}

TEST_F(QuickPanelControllerTest, AShowWhileVisibleKeepsThePanelUpUntilTheNewCardReplacesIt) {
    copyElsewhere(QStringLiteral("first"));
    QuickPanelView* first = present();
    ASSERT_NE(first, nullptr);
    copyElsewhere(QStringLiteral("second"));
    QSignalSpy presented(&controller(), &QuickPanelController::presented);
    controller().show();
    // Pending: the previous card stays on screen.
    EXPECT_TRUE(controller().isVisible());
    EXPECT_EQ(controller().view(), first);
    ASSERT_TRUE(presented.wait(10'000));
    EXPECT_TRUE(controller().isVisible());
    ASSERT_NE(controller().view(), nullptr);
    EXPECT_NE(controller().view(), first);
    EXPECT_EQ(controller().view()->state().clipboard(), QStringLiteral("second"));
}

TEST_F(QuickPanelControllerTest, EveryWayOfDismissingHidesThePanelAndDropsAPendingShow) {
    const struct {
        const char* why;
        std::function<void(QuickPanelView&)> dismiss;
    } cases[] = {
        {"Escape on the card", [](QuickPanelView& view) { QTest::keyClick(&view, Qt::Key_Escape); }},
        {"Escape on the window", [](QuickPanelView&) { QTest::keyClick(controller().panel(), Qt::Key_Escape); }},
        {"the Close button", [](QuickPanelView& view) { view.closeButton()->click(); }},
        {"the hot key", [](QuickPanelView&) { controller().toggle(); }},
        // What Qt delivers to the panel when another window takes the focus
        // (the offscreen platform moves no focus between windows).
        {"another window takes the focus",
         [](QuickPanelView&) {
             QEvent deactivate(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(controller().panel(), &deactivate);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        copyElsewhere(QStringLiteral("{\"a\":1}"));
        QuickPanelView* view = present();
        ASSERT_NE(view, nullptr);
        // A show still under way when the panel goes is dropped with it.
        QSignalSpy presented(&controller(), &QuickPanelController::presented);
        controller().show();
        c.dismiss(*view);
        QTRY_VERIFY(!controller().isVisible());
        settle();
        EXPECT_EQ(presented.count(), 0);
        EXPECT_FALSE(controller().isVisible());
    }
}

TEST_F(QuickPanelControllerTest, TheHotKeyTogglesAndEachShowStartsAFreshCard) {
    copyElsewhere(QStringLiteral("aGVsbG8gd29ybGQ="));
    QSignalSpy presented(&controller(), &QuickPanelController::presented);
    controller().toggle();
    ASSERT_TRUE(presented.wait(10'000));
    ASSERT_TRUE(waitUntilShown(controller().panel()));
    QPointer<QuickPanelView> first = controller().view();
    ASSERT_TRUE(first);
    QTest::keyClicks(first, QStringLiteral("b64e"));
    EXPECT_EQ(first->state().choice(), QuickPanelState::Choice::ofAction(QuickAction::base64Encode));
    controller().toggle();
    EXPECT_FALSE(controller().isVisible());

    copyElsewhere(QStringLiteral("a newer text"));
    controller().toggle();
    ASSERT_TRUE(presented.wait(10'000));
    EXPECT_TRUE(controller().isVisible());
    QuickPanelView* again = controller().view();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->state().choice().isAuto());
    EXPECT_TRUE(again->state().typeAhead().isEmpty());
    EXPECT_EQ(again->state().clipboard(), QStringLiteral("a newer text"));
    // The previous card goes with its presentation.
    deliverPostedEvents();
    EXPECT_FALSE(first);
}

TEST_F(QuickPanelControllerTest, CopyIsConcealedWhenTheSourceWasOrWhenEitherTextLooksLikeACredential) {
    const QString token = QString::fromStdString("ghp_" + std::string(36, 'A'));
    const QString arrivedConcealedEarlier = QStringLiteral("correct horse battery staple");
    const struct {
        const char* why;
        QString clipboard;
        Marker marker;
        QuickAction action;  // picked on the card before the copy
        bool concealed;
    } cases[] = {
        {"nothing sensitive", QStringLiteral("hello world"), Marker::none, QuickAction::upper, false},
        {"a password manager marked it concealed", QStringLiteral("hello world"), Marker::concealed,
         QuickAction::upper, true},
        {"a password manager's secret hint", QStringLiteral("hello world"), Marker::passwordManagerSecret,
         QuickAction::base64Encode, true},
        {"it arrived concealed before and is back unmarked", arrivedConcealedEarlier, Marker::none,
         QuickAction::upper, true},
        {"the source holds a credential", QStringLiteral("key AKIAIOSFODNN7EXAMPLE used"), Marker::none,
         QuickAction::base64Encode, true},
        {"the result is a credential", QString::fromLatin1(token.toLatin1().toBase64()), Marker::none,
         QuickAction::base64Decode, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Pasteboard::forgetConcealedTexts();
        Pasteboard::registerConcealedText(arrivedConcealedEarlier);
        copyElsewhere(c.clipboard, c.marker);
        QuickPanelView* view = present();
        ASSERT_NE(view, nullptr);
        choose(*view, c.action);
        const QuickResult* result = view->state().currentResult();
        ASSERT_NE(result, nullptr);
        ASSERT_FALSE(result->output.empty());
        const QString output = QString::fromStdString(result->output);
        ASSERT_TRUE(view->copyButton()->isEnabled());
        view->copyButton()->click();
        EXPECT_EQ(clipboard()->text(), output);
        EXPECT_EQ(clipboardHas(Pasteboard::concealedType), c.concealed);
        EXPECT_FALSE(clipboardHas(Pasteboard::transientType));
        EXPECT_FALSE(controller().isVisible());
    }
}

TEST_F(QuickPanelControllerTest, OpenInHidesThePanelFirstThenOpensTheToolOnTheClipboardText) {
    const struct {
        const char* why;
        QString clipboard;
        std::optional<QuickAction> action;  // picked on the card; else automatic
        Tool tool;
    } cases[] = {
        {"the automatic result's tool", QStringLiteral("{\"name\":\"ada\",\"admin\":true}"), std::nullopt, Tool::json},
        {"a picked encoder opens on the source, not its result", QStringLiteral("hello world"),
         QuickAction::base64Encode, Tool::base64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        copyElsewhere(c.clipboard);
        QuickPanelView* view = present();
        ASSERT_NE(view, nullptr);
        if (c.action) choose(*view, *c.action);
        std::vector<bool> visibleWhenTheModelMoved;
        const auto connection = QObject::connect(&sessionOf(*model), &ShellSession::selectionChanged,
                                                 [&] { visibleWhenTheModelMoved.push_back(controller().isVisible()); });
        view->openButton()->click();
        EXPECT_FALSE(controller().isVisible());
        EXPECT_EQ(sessionOf(*model).selection(), c.tool);
        ASSERT_FALSE(visibleWhenTheModelMoved.empty());
        EXPECT_FALSE(visibleWhenTheModelMoved.front());
        settle();
        QTRY_COMPARE(ToolInputRegistry::read(*model, c.tool), c.clipboard);
        QObject::disconnect(connection);
    }
}

TEST_F(QuickPanelControllerTest, TheCardTakesTheModelsRecipesAndWithoutAModelOpenOnlyHides) {
    const Recipe tidy = testing::recipe("Tidy", {TransformID::trimLines, TransformID::upper});
    recipeBookOf(*model).setRecipes({tidy});
    copyElsewhere(QStringLiteral("{\"a\":1}"));
    QuickPanelView* view = present();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->state().recipes().size(), 1u);
    EXPECT_EQ(view->state().recipes()[0].id, tidy.id);

    const std::optional<Tool> before = sessionOf(*model).selection();
    controller().setModel(nullptr);
    view = present();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->state().recipes().empty());
    view->openButton()->click();
    EXPECT_FALSE(controller().isVisible());
    settle();
    EXPECT_EQ(sessionOf(*model).selection(), before);
}

TEST_F(QuickPanelControllerTest, AClipboardOverTheLimitIsDescribedAndNotDetected) {
    const struct {
        const char* why;
        QString text;
        std::int64_t tooLargeBytes;  // 0: evaluated
    } cases[] = {
        {"exactly the limit", jsonOfLength(1'000'000), 0},
        {"one byte over", jsonOfLength(1'000'001), 1'000'001},
        // Half as many characters as bytes: the limit counts bytes.
        {"over in UTF-8 bytes only", QString(500'000, QChar(u'\u00e9')) + QLatin1Char('a'), 1'000'001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        copyElsewhere(c.text);
        QuickPanelView* view = present();
        ASSERT_NE(view, nullptr);
        const QuickPanelState& state = view->state();
        const auto* tooLarge = std::get_if<QuickEvaluation::TooLarge>(&state.evaluation().value);
        if (c.tooLargeBytes == 0) {
            EXPECT_EQ(tooLarge, nullptr);
            EXPECT_FALSE(state.detections().empty());
            EXPECT_FALSE(view->messageBlock()->isVisible());
            continue;
        }
        ASSERT_NE(tooLarge, nullptr);
        EXPECT_EQ(tooLarge->byteCount, c.tooLargeBytes);
        EXPECT_TRUE(state.detections().empty());
        EXPECT_TRUE(view->messageBlock()->isVisible());
        EXPECT_TRUE(view->messageTitle()->text().startsWith(QStringLiteral("The clipboard is too large for a quick transform (")))
            << view->messageTitle()->text().toStdString();
        EXPECT_FALSE(view->copyButton()->isEnabled());
        // Still opened in the main window whole.
        view->openButton()->click();
        settle();
        QTRY_COMPARE(ToolInputRegistry::read(*model, Tool::json)->size(), c.text.size());
    }
}

TEST_F(QuickPanelControllerTest, NoTextOnTheClipboardShowsTheEmptyMessage) {
    const struct {
        const char* why;
        std::function<void()> fill;
    } cases[] = {
        {"nothing", [] { clipboard()->clear(); }},
        {"only an image",
         [] {
             QImage image(8, 8, QImage::Format_ARGB32);
             image.fill(Qt::red);
             clipboard()->setImage(image);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.fill();
        QuickPanelView* view = present();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->state().clipboard().isEmpty());
        EXPECT_TRUE(view->state().detections().empty());
        EXPECT_TRUE(view->messageBlock()->isVisible());
        EXPECT_EQ(view->messageTitle()->text(), QStringLiteral("The clipboard is empty."));
        EXPECT_FALSE(view->copyButton()->isEnabled());
        EXPECT_FALSE(view->openButton()->isEnabled());
        controller().hide();
    }
}

}  // namespace
}  // namespace tinkerdesk
