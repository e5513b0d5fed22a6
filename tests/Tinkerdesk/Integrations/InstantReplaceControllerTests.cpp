// Detect-and-replace, restore and recipe runs on the clipboard: the words
// they show, when the replacement is concealed, what they leave on the
// clipboard and keep for restoring, and that a clipboard copied anew while a
// conversion ran is never overwritten.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {
namespace {

using namespace InstantReplaceText;

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string bytes(const QString& text) { return text.toUtf8().toStdString(); }

PipelineStep step(TransformID transform) { return PipelineStep(UUID::random(), transform); }

TEST(InstantReplaceText, MessagesReadAsTheOperationsShowThem) {
    const struct {
        QString shown;
        QString expected;
    } cases[] = {
        {replacedDetail(QStringLiteral("JSON")), QStringLiteral("detected as JSON \u00b7 clipboard replaced")},
        {recipeReplacedDetail(1), QStringLiteral("1 step \u00b7 clipboard replaced")},
        {recipeReplacedDetail(3), QStringLiteral("3 steps \u00b7 clipboard replaced")},
        {recipeReplacedDetail(0), QStringLiteral("0 steps \u00b7 clipboard replaced")},
        {recipeFailedTitle(QStringLiteral("Tidy"), 0), QStringLiteral("Tidy: step 1 failed")},
        {recipeFailedTitle(QStringLiteral("Tidy"), 11), QStringLiteral("Tidy: step 12 failed")},
        {nothingDetail, QStringLiteral("No confident match \u2014 try the Quick Panel (Ctrl+Alt+B)")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected);
}

TEST(InstantReplaceConcealed, TheInputDecidesFirstThenTheResult) {
    Pasteboard::forgetConcealedTexts();
    const QString arrivedConcealed = QStringLiteral("correct horse battery staple");
    Pasteboard::registerConcealedText(arrivedConcealed);
    const QString token = utf8("ghp_" + std::string(36, 'A'));
    const struct {
        const char* why;
        QString input;
        QString result;
        bool concealed;
    } cases[] = {
        {"a credential goes in", QStringLiteral("key AKIAIOSFODNN7EXAMPLE used"), QStringLiteral("plain"), true},
        {"the text arrived concealed", arrivedConcealed, QStringLiteral("CORRECT HORSE"), true},
        {"part of a text that arrived concealed", QStringLiteral("horse battery"), QStringLiteral("x"), true},
        {"a credential comes out", QStringLiteral("plain words"), token, true},
        {"nothing sensitive", QStringLiteral("plain words"), QStringLiteral("PLAIN WORDS"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(replacementIsConcealed(c.input, c.result), c.concealed) << c.why;
    Pasteboard::forgetConcealedTexts();
}

// What the heads-up display shows now.
struct Message {
    QString title;
    std::optional<QString> detail;
    bool success = false;
    friend bool operator==(const Message&, const Message&) = default;
};

void PrintTo(const Message& m, std::ostream* out) {
    *out << (m.success ? "success " : "failure ") << m.title.toStdString() << " / "
         << (m.detail ? m.detail->toStdString() : "(none)");
}

class InstantReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pasteboard::forgetConcealedTexts();
        // The shared controller outlives each test: what it kept goes.
        if (controller().previousClipboard()) controller().restorePrevious();
        ASSERT_FALSE(controller().previousClipboard());
        clipboard()->clear();
    }
    void TearDown() override {
        settle();
        vantrell::VantrellDefaults::standard().remove(HUDText::successSettingKey);
        Pasteboard::forgetConcealedTexts();
    }

    static InstantReplaceController& controller() { return InstantReplaceController::shared(); }
    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    // Put there by another program (for this process, by no copy of its own).
    static void copyElsewhere(const QString& text, bool concealed = false) {
        auto* data = new QMimeData;
        data->setText(text);
        if (concealed) data->setData(Pasteboard::concealedType, QByteArray());
        clipboard()->setMimeData(data);
    }
    static QString clipboardText() { return clipboard()->text(); }
    static bool clipboardConcealed() { return Pasteboard::isConcealed(clipboard()->mimeData()); }

    // Lets every conversion started so far finish and its result arrive.
    static void settle() {
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
    // Runs an operation and waits for it to end.
    template <typename F>
    static void finish(F&& operation) {
        QSignalSpy ended(&controller(), &InstantReplaceController::finished);
        operation();
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait());
        }
    }
    static void replace() { finish([] { controller().run(); }); }
    static void restore() { finish([] { controller().restorePrevious(); }); }
    static void recipe(const std::vector<PipelineStep>& steps, const QString& text) {
        finish([&] { InstantReplaceController::runRecipe(steps, QStringLiteral("Tidy"), text); });
    }

    static Message shown() {
        const HUDCard* card = HUD::shared().card();
        if (!card) return {};
        const QLabel* detail = card->detailLabel();
        return {card->titleLabel()->text(), detail->isVisibleTo(card) ? std::optional(detail->text()) : std::nullopt,
                card->isSuccess()};
    }

    // The engine's one-shot conversion of the text, as the controller must write it.
    static std::optional<InstantResult> converted(const QString& text) {
        return InstantTransform::run(bytes(text), std::chrono::system_clock::now(), TimeZone::current());
    }
};

TEST_F(InstantReplaceTest, ReplaceThenRestoreKeepsOneLevel) {
    const QString first = QStringLiteral("{\"b\":1,\"a\":[true,null]}");
    const std::optional<InstantResult> expected = converted(first);
    ASSERT_TRUE(expected);
    copyElsewhere(first);
    QSignalSpy kept(&controller(), &InstantReplaceController::previousClipboardChanged);
    replace();
    EXPECT_EQ(clipboardText(), utf8(expected->output));
    EXPECT_FALSE(clipboardConcealed());
    EXPECT_EQ(controller().previousClipboard(), first);
    EXPECT_EQ(kept.count(), 1);
    EXPECT_EQ(shown(), (Message{utf8(expected->title),
                                replacedDetail(utf8(std::string(label(expected->detection.kind)))), true}));

    // A second replacement keeps the text as it was before it.
    const QString second = QStringLiteral("1700000000");
    ASSERT_TRUE(converted(second));
    copyElsewhere(second);
    replace();
    EXPECT_EQ(controller().previousClipboard(), second);

    restore();
    EXPECT_EQ(clipboardText(), second);
    EXPECT_FALSE(controller().previousClipboard());
    EXPECT_EQ(shown(), (Message{restoredTitle, std::nullopt, true}));

    restore();
    EXPECT_EQ(clipboardText(), second);
    EXPECT_EQ(shown(), (Message{nothingToRestoreTitle, nothingToRestoreDetail, false}));
}

TEST_F(InstantReplaceTest, ClipboardsWithNothingToReplaceAreLeftAsTheyWere) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString huge = QStringLiteral("[") + QString(999'999, QLatin1Char('1')) + QStringLiteral("]");
    ASSERT_EQ(huge.toUtf8().size(), 1'000'001);
    const struct {
        const char* why;
        std::function<void()> put;
        Message expected;
    } cases[] = {
        {"nothing at all", [] { clipboard()->clear(); }, {emptyTitle, emptyDetail, false}},
        {"only an image", [&] { clipboard()->setImage(image); }, {emptyTitle, emptyDetail, false}},
        {"spaces and line breaks", [] { copyElsewhere(QStringLiteral("  \n\t\r\n ")); },
         {emptyTitle, emptyDetail, false}},
        {"over a million bytes", [&] { copyElsewhere(huge); }, {nothingTitle, nothingDetail, false}},
    };
    // Something is kept from before, which none of these may lose.
    copyElsewhere(QStringLiteral("{\"a\":1}"));
    replace();
    const std::optional<QString> kept = controller().previousClipboard();
    ASSERT_TRUE(kept);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.put();
        const std::optional<QString> before = Pasteboard::readString();
        replace();
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(Pasteboard::readString(), before);
        EXPECT_EQ(controller().previousClipboard(), kept);
        EXPECT_FALSE(controller().isRunning());
    }
}

TEST_F(InstantReplaceTest, TextWithNULsGoesThroughWhole) {
    // Base64 of "hello", NUL, "world": the NUL must neither cut the text
    // read nor the text written.
    const QString text = QStringLiteral("aGVsbG8Ad29ybGQ=");
    copyElsewhere(text);
    replace();
    const std::optional<InstantResult> expected = converted(text);
    if (expected) {
        EXPECT_EQ(clipboardText(), utf8(expected->output));
        EXPECT_EQ(controller().previousClipboard(), text);
    } else {
        EXPECT_EQ(shown(), (Message{nothingTitle, nothingDetail, false}));
    }

    const QString withNul = QStringLiteral("alpha\nbeta") + QChar(0) + QStringLiteral("tail");
    recipe({step(TransformID::upper)}, withNul);
    EXPECT_EQ(clipboardText(), QStringLiteral("ALPHA\nBETA") + QChar(0) + QStringLiteral("TAIL"));
    EXPECT_EQ(controller().previousClipboard(), withNul);
}

TEST_F(InstantReplaceTest, ASecondPressWhileConvertingDoesNothing) {
    copyElsewhere(QStringLiteral("{\"a\":1}"));
    QSignalSpy ended(&controller(), &InstantReplaceController::finished);
    controller().run();
    EXPECT_TRUE(controller().isRunning());
    controller().run();
    settle();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(controller().isRunning());
    // Once it is back, a press converts again (the formatted text is left as it is).
    controller().run();
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(InstantReplaceTest, AConcealedClipboardIsReplacedConcealedAndRestoredConcealed) {
    const QString secret = QStringLiteral("{\"user\":\"ann\",\"pin\":\"4711\"}");
    copyElsewhere(secret, true);
    replace();
    EXPECT_TRUE(clipboardConcealed());
    EXPECT_NE(clipboardText(), secret);
    restore();
    EXPECT_EQ(clipboardText(), secret);
    EXPECT_TRUE(clipboardConcealed());

    // The same text arriving in clear is written in clear.
    Pasteboard::forgetConcealedTexts();
    copyElsewhere(secret);
    replace();
    EXPECT_FALSE(clipboardConcealed());
}

TEST_F(InstantReplaceTest, RecipesReplaceTheClipboardOrSayWhichStepFailed) {
    const QString text = QStringLiteral("hello world");
    const struct {
        const char* why;
        std::vector<PipelineStep> steps;
        QString input;
        Message expected;
        std::optional<QString> written;  // none: the clipboard stays
    } cases[] = {
        {"one step", {step(TransformID::upper)}, text, {QStringLiteral("Tidy"), recipeReplacedDetail(1), true},
         QStringLiteral("HELLO WORLD")},
        {"three steps",
         {step(TransformID::upper), step(TransformID::base64Encode), step(TransformID::base64Decode)},
         text,
         {QStringLiteral("Tidy"), QStringLiteral("3 steps \u00b7 clipboard replaced"), true},
         QStringLiteral("HELLO WORLD")},
        {"white space is text here", {step(TransformID::upper)}, QStringLiteral(" \n "),
         {QStringLiteral("Tidy"), recipeReplacedDetail(1), true}, QStringLiteral(" \n ")},
        {"the empty text", {step(TransformID::upper)}, QString(), {emptyTitle, QStringLiteral("Tidy"), false},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        copyElsewhere(QStringLiteral("before"));
        const std::optional<QString> kept = controller().previousClipboard();
        recipe(c.steps, c.input);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(clipboardText(), c.written.value_or(QStringLiteral("before")));
        EXPECT_EQ(controller().previousClipboard(), c.written ? std::optional(c.input) : kept);
    }
}

TEST_F(InstantReplaceTest, AFailedStepLeavesTheClipboardAndRestoreAsTheyWere) {
    copyElsewhere(QStringLiteral("{\"a\":1}"));
    replace();
    const std::optional<QString> kept = controller().previousClipboard();
    const QString onClipboard = clipboardText();
    // Upper-casing is fine; the text is no JSON for the second step.
    recipe({step(TransformID::upper), step(TransformID::jsonMinify), step(TransformID::lower)},
           QStringLiteral("not json"));
    const Message failed = shown();
    EXPECT_EQ(failed.title, QStringLiteral("Tidy: step 2 failed"));
    EXPECT_FALSE(failed.success);
    ASSERT_TRUE(failed.detail);
    EXPECT_FALSE(failed.detail->isEmpty());
    EXPECT_EQ(clipboardText(), onClipboard);
    EXPECT_EQ(controller().previousClipboard(), kept);
    restore();
    EXPECT_EQ(clipboardText(), QStringLiteral("{\"a\":1}"));
}

TEST_F(InstantReplaceTest, AClipboardCopiedWhileConvertingIsNeverOverwritten) {
    const QString older = QStringLiteral("{\"a\":1}");
    const std::optional<InstantResult> expected = converted(older);
    ASSERT_TRUE(expected);
    const QString newer = QStringLiteral("copied meanwhile");
    const struct {
        const char* why;
        std::function<void()> start;
        QString title;
    } cases[] = {
        {"detect-and-replace", [] { controller().run(); }, utf8(expected->title)},
        {"a recipe", [&] { InstantReplaceController::runRecipe({step(TransformID::upper)}, QStringLiteral("Tidy"), older); },
         QStringLiteral("Tidy")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        copyElsewhere(older);
        const std::optional<QString> kept = controller().previousClipboard();
        // The result is handed back through the event loop, so the copy
        // lands while the run is still out.
        finish([&] {
            c.start();
            copyElsewhere(newer);
        });
        EXPECT_EQ(clipboardText(), newer);
        EXPECT_EQ(controller().previousClipboard(), kept);
        EXPECT_EQ(shown(), (Message{c.title, changedMeanwhile, false}));
    }

    // Our own write meanwhile (another recipe finishing first) is not the
    // user's: the last run to finish wins.
    copyElsewhere(older);
    finish([&] {
        InstantReplaceController::runRecipe({step(TransformID::upper)}, QStringLiteral("Tidy"), older);
        ASSERT_TRUE(Pasteboard::copy(QStringLiteral("ours"), false));
    });
    EXPECT_EQ(clipboardText(), older.toUpper());
    EXPECT_EQ(controller().previousClipboard(), older);
}

TEST_F(InstantReplaceTest, WithTheMessagesOffASuccessIsSilentAndAFailureStillShows) {
    vantrell::VantrellDefaults::standard().setValue(HUDText::successSettingKey, false);
    HUD::shared().show(QStringLiteral("marker"), std::nullopt, false);
    const auto generation = HUD::shared().generation();
    copyElsewhere(QStringLiteral("{\"a\":1}"));
    replace();
    EXPECT_NE(clipboardText(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(HUD::shared().generation(), generation);
    restore();
    EXPECT_EQ(HUD::shared().generation(), generation);
    restore();
    EXPECT_EQ(shown(), (Message{nothingToRestoreTitle, nothingToRestoreDetail, false}));
}

TEST_F(InstantReplaceTest, TheToolsMenuRowsAreChoosableAndRestoreOnlyWhileSomethingIsKept) {
    QMenuBar bar;
    std::unique_ptr<QMenu> menu(AppMenus::makeToolsMenu(sharedAppModel(), &bar));
    auto item = [&](const QString& title) -> QAction* {
        for (QAction* action : menu->actions())
            if (vantrell::shownTitle(action->text()) == title) return action;
        return nullptr;
    };
    QAction* replaceItem = item(QStringLiteral("Detect & Replace Clipboard"));
    QAction* restoreItem = item(QStringLiteral("Restore Previous Clipboard"));
    QAction* overlayItem = item(QStringLiteral("Compact Overlay"));
    ASSERT_TRUE(replaceItem && restoreItem && overlayItem);
    EXPECT_TRUE(replaceItem->isEnabled());
    ASSERT_TRUE(item(QStringLiteral("Quick Panel\u2026")));
    EXPECT_TRUE(item(QStringLiteral("Quick Panel\u2026"))->isEnabled());
    EXPECT_FALSE(restoreItem->isEnabled());

    copyElsewhere(QStringLiteral("{\"a\":1}"));
    finish([&] { replaceItem->trigger(); });
    EXPECT_TRUE(restoreItem->isEnabled());
    finish([&] { restoreItem->trigger(); });
    EXPECT_EQ(clipboardText(), QStringLiteral("{\"a\":1}"));
    EXPECT_FALSE(restoreItem->isEnabled());

    EXPECT_EQ(overlayItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+O")));
    const bool wasVisible = OverlayController::shared().isVisible();
    overlayItem->trigger();
    EXPECT_NE(OverlayController::shared().isVisible(), wasVisible);
    overlayItem->trigger();
    EXPECT_EQ(OverlayController::shared().isVisible(), wasVisible);
}

}  // namespace
}  // namespace tinkerdesk
