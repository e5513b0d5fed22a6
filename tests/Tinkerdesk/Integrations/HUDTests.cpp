// The heads-up display: where it goes, how long a message stays and how it
// fades, what silences it, what it announces, and how it looks.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "../ScreenSnapshotSupport.h"
#include "HUDFitting.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

// Each panel is centred across the available area with its top 48 below that area's top, so the
// area's own offset counts on both axes. The last case gives 1440 + 960 - 230 = 2170 and -200 + 48
// = -152. The fourth has the half on the panel's side: 500 - 150.5 = 349.5 goes to 350.
TEST(HUDPlacement, CentresAcrossTheAvailableAreaFortyEightBelowItsTop) {
    struct Case {
        QRect available;
        QSize panel;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1440, 900}, {300, 76}, {570, 48}},
        {{0, 25, 1440, 875}, {300, 76}, {570, 73}},
        // 500.5 - 150 = 350.5: halves go away from zero.
        {{0, 0, 1001, 800}, {300, 60}, {351, 48}},
        {{0, 0, 1000, 800}, {301, 60}, {350, 48}},
        // A screen left of the primary one: -650.5 goes to -651.
        {{-1001, 0, 1001, 800}, {300, 60}, {-651, 48}},
        {{1440, -200, 1920, 1080}, {460, 80}, {2170, -152}},
    };
    for (const Case& c : cases) EXPECT_EQ(HUDPlacement::origin(c.available, c.panel), c.expected);
}

// The result is an index into the list, and the order decides when screens overlap: (1440, 0) lies
// in both the second and the third rectangle, and 1 is expected. It also pins the shared edge, as
// a QRect 1440 wide from 0 holds x up to 1439.
TEST(HUDPlacement, TakesTheFirstScreenHoldingThePointer) {
    const QList<QRect> screens = {{0, 0, 1440, 900}, {1440, 0, 1920, 1080}, {1440, 0, 800, 600}};
    struct Case {
        QPoint pointer;
        std::optional<qsizetype> expected;
    };
    const Case cases[] = {
        {{10, 10}, 0},
        {{1439, 899}, 0},
        {{1440, 0}, 1},
        {{2000, 500}, 1},
        {{-5, 10}, std::nullopt},
        {{1000, 950}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HUDPlacement::screenHolding(screens, c.pointer), c.expected);
    // With no screens at all the answer is empty too, not index 0, so a caller has to handle the
    // missing value before indexing.
    EXPECT_EQ(HUDPlacement::screenHolding({}, {0, 0}), std::nullopt);
}

TEST(HUDText, AnnouncesTheTitleAndAnyDetailAfterAFullStop) {
    EXPECT_EQ(HUDText::announcement(QStringLiteral("Sort Lines"), std::nullopt), QStringLiteral("Sort Lines"));
    // A detail that is present but empty still brings the full stop and space; just std::nullopt
    // leaves the title bare. The two must not be folded into one case.
    EXPECT_EQ(HUDText::announcement(QStringLiteral("Sort Lines"), QString()), QStringLiteral("Sort Lines. "));
    EXPECT_EQ(HUDText::announcement(QStringLiteral("Nothing recognised"), QStringLiteral("No tool matched the text")),
              QStringLiteral("Nothing recognised. No tool matched the text"));
}

TEST(HUDText, CutsALongDetailToTwoLinesThatFit) {
    // The limit is measured in pixels of this font, so the metrics checking the result have to
    // come from the same font that is passed in.
    const QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline);
    const QFontMetrics metrics(font);
    const int width = 300;
    QString longText;
    for (int i = 0; i < 60; ++i) longText += QStringLiteral("word%1 ").arg(i);
    const QString cut = HUDText::limitedLines(longText, font, width, 2);
    const QStringList lines = cut.split(QLatin1Char('\n'));
    // An ASSERT, because the checks below index lines[1], which must exist.
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("word0 word1")));

    EXPECT_EQ(HUDText::limitedLines(QStringLiteral("short"), font, width, 2), QStringLiteral("short"));
    // Line breaks already in the text are kept and count towards the limit. Two lines of two are
    // all of the text, so no ellipsis is added.
    EXPECT_EQ(HUDText::limitedLines(QStringLiteral("one\ntwo"), font, width, 2), QStringLiteral("one\ntwo"));
    // Here the third line is dropped, and the ellipsis on the second stands for it, though "two"
    // would have fitted by itself.
    const QStringList three = HUDText::limitedLines(QStringLiteral("one\ntwo\nthree"), font, width, 2).split('\n');
    ASSERT_EQ(three.size(), 2);
    EXPECT_EQ(three[0], QStringLiteral("one"));
    EXPECT_TRUE(three[1].startsWith(QStringLiteral("two")));
    EXPECT_TRUE(three[1].endsWith(QChar(0x2026)));
    EXPECT_EQ(HUDText::limitedLines(QString(), font, width, 2), QString());
}

// A word too long to break (a quoted name) is cut inside, at the width,
// keeping what closes it.
TEST(HUDText, CutsAWordTooLongForTheLineAndKeepsItsClosingQuote) {
    const QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline);
    const QFontMetrics metrics(font);
    const int width = 300;
    // The name arrives already shortened, 60 letters and an ellipsis. Cutting it again must not
    // leave two ellipses in a row, which is what the count of one in the loop checks.
    const QString name = QString(60, QLatin1Char('T')) + QChar(0x2026);
    const struct {
        QString text;
        // What the last line must end with: the ellipsis and then the closing quote or bracket.
        // The bare run of W has nothing to close, so there the ellipsis directly follows a letter.
        QString lastEnd;
    } cases[] = {
        {QStringLiteral("Unknown tool \u201C") + name + QStringLiteral("\u201D"), QStringLiteral("\u2026\u201D")},
        {QStringLiteral("\u201C") + QString(90, QLatin1Char('W')) + QStringLiteral("\u201D"), QStringLiteral("\u2026\u201D")},
        {QStringLiteral("Unknown (") + QString(90, QLatin1Char('W')) + QStringLiteral(")"), QStringLiteral("\u2026)")},
        {QString(90, QLatin1Char('W')), QStringLiteral("W\u2026")},
    };
    for (const auto& c : cases) {
        const QStringList lines = HUDText::limitedLines(c.text, font, width, 2).split(QLatin1Char('\n'));
        for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_TRUE(lines.last().endsWith(c.lastEnd)) << lines.last().toStdString();
        EXPECT_EQ(lines.last().count(QChar(0x2026)), 1) << lines.last().toStdString();
    }
}

// Each test sets the two settings the display reads, and removes them after.
class HUDTest : public ::testing::Test {
protected:
    // Motion is switched on explicitly because fadeEnds() needs a fade that is running. The
    // success setting stays unset, which the display takes as on.
    void SetUp() override { setReduceMotion(false); }
    void TearDown() override {
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
        vantrell::VantrellDefaults::standard().remove(HUDText::successSettingKey);
    }
    static void setReduceMotion(bool reduce) {
        vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, reduce);
    }
    // The hide timer's time is up.
    void timeUp() {
        // A failed ASSERT in a helper leaves the helper alone; the test that called it carries on
        // with its next line.
        ASSERT_TRUE(hud.hideTimer()->isActive());
        // Invoking the signal by hand does not stop the timer. Stopping it first gives the state a
        // single-shot timer has when it really fires, and keeps it from firing a second time.
        hud.hideTimer()->stop();
        // QTimer::timeout is a private signal that other classes cannot emit, so it is called by
        // name. In the same thread this is a direct call, and the connected slots have run when it
        // returns.
        QMetaObject::invokeMethod(hud.hideTimer(), "timeout");
    }
    // The running fade reaches its end.
    void fadeEnds() {
        QPropertyAnimation* fade = hud.fade();
        // Reaching the end stops a running animation and emits finished. On one already stopped,
        // the same call would set the value but emit nothing, so the test would go on without the
        // end having been handled.
        ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
        fade->setCurrentTime(fade->duration());
    }
    // The panel is null until a first message is really shown, so the pointer is checked before
    // its visibility.
    bool shown() const { return hud.panel() && hud.panel()->isVisible(); }

    HUD hud;
};

TEST_F(HUDTest, ASuccessStaysOnePointSixSecondsAFailureTwoPointSixThenFades) {
    struct Case {
        bool success;
        int stays;
    };
    // Both cases go through the one display, so the failure also shows that a panel hidden after
    // its fade can be brought back.
    for (const Case c : {Case{true, 1600}, Case{false, 2600}}) {
        hud.show(QStringLiteral("Title"), QStringLiteral("Detail"), c.success);
        ASSERT_TRUE(shown());
        EXPECT_EQ(hud.hideTimer()->interval(), c.stays);
        EXPECT_TRUE(hud.hideTimer()->isSingleShot());
        // Fading in from nothing over 0.15 s.
        EXPECT_EQ(hud.panel()->windowOpacity(), 0.0);
        EXPECT_EQ(hud.fade()->duration(), 150);
        EXPECT_EQ(hud.fade()->endValue().toDouble(), 1.0);
        fadeEnds();
        EXPECT_EQ(hud.panel()->windowOpacity(), 1.0);
        EXPECT_EQ(hud.card()->keycap()->isVisibleTo(hud.card()), c.success);

        timeUp();
        // The end of the timer just starts the fade out; the panel stays visible until that fade
        // has finished.
        EXPECT_TRUE(shown());
        EXPECT_EQ(hud.fade()->duration(), 250);
        EXPECT_EQ(hud.fade()->endValue().toDouble(), 0.0);
        fadeEnds();
        EXPECT_FALSE(shown());
    }
}

TEST_F(HUDTest, ANewMessageReplacesTheShownOneAndGetsItsOwnFullTime) {
    hud.show(QStringLiteral("First"), std::nullopt, false);
    hud.show(QStringLiteral("Second"), std::nullopt, true);
    EXPECT_EQ(hud.card()->titleLabel()->text(), QStringLiteral("Second"));
    // The first message was a failure with 2600 ms, so 1600 proves that the interval was replaced,
    // not merely left running.
    EXPECT_EQ(hud.hideTimer()->interval(), 1600);
    EXPECT_TRUE(hud.hideTimer()->isActive());
    // The generation goes up by one for each message accepted; a silenced one leaves it as it was.
    EXPECT_EQ(hud.generation(), 2u);
}

// The risk is the first message's fade out: if its end were still handled after the second message
// came, it would hide that one. No event loop runs here, so the helpers alone decide when timer
// and fade move on.
TEST_F(HUDTest, AMessageDuringTheFadeOutStaysWhenThatFadeWouldHaveEnded) {
    hud.show(QStringLiteral("First"), std::nullopt, true);
    fadeEnds();
    timeUp();
    ASSERT_EQ(hud.fade()->endValue().toDouble(), 0.0);
    hud.show(QStringLiteral("Second"), std::nullopt, true);
    // The fade now running brings the new message in.
    EXPECT_EQ(hud.fade()->endValue().toDouble(), 1.0);
    fadeEnds();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(hud.hideTimer()->isActive());
    EXPECT_EQ(hud.hideTimer()->interval(), 1600);
}

TEST_F(HUDTest, WithReduceMotionItShowsAtFullOpacityAndGoesWithoutAFade) {
    setReduceMotion(true);
    hud.show(QStringLiteral("Title"), std::nullopt, false);
    ASSERT_TRUE(shown());
    EXPECT_EQ(hud.panel()->windowOpacity(), 1.0);
    // The animation object exists even when no fade is wanted, so its state is compared instead of
    // the pointer.
    EXPECT_NE(hud.fade()->state(), QAbstractAnimation::Running);
    timeUp();
    EXPECT_FALSE(shown());
    EXPECT_NE(hud.fade()->state(), QAbstractAnimation::Running);
}

TEST_F(HUDTest, TheSettingSilencesSuccessesButNeverFailures) {
    vantrell::VantrellDefaults::standard().setValue(HUDText::successSettingKey, false);
    hud.show(QStringLiteral("Done"), std::nullopt, true);
    // A silenced success returns before the panel is even created, hence null here and a
    // generation still at 0.
    EXPECT_EQ(hud.panel(), nullptr);
    EXPECT_EQ(hud.generation(), 0u);
    hud.show(QStringLiteral("Failed"), QStringLiteral("Why"), false);
    EXPECT_TRUE(shown());
    EXPECT_EQ(hud.hideTimer()->interval(), 2600);
    // A success now leaves the failure on screen with its own timer.
    hud.show(QStringLiteral("Done"), std::nullopt, true);
    EXPECT_EQ(hud.card()->titleLabel()->text(), QStringLiteral("Failed"));
    EXPECT_EQ(hud.hideTimer()->interval(), 2600);
    // A value that is no Boolean counts as on.
    vantrell::VantrellDefaults::standard().setValue(HUDText::successSettingKey, QStringLiteral("maybe"));
    // The setting is read at each show, so the same display now lets the success replace the
    // failure.
    hud.show(QStringLiteral("Done"), std::nullopt, true);
    EXPECT_EQ(hud.card()->titleLabel()->text(), QStringLiteral("Done"));
}

TEST_F(HUDTest, NeverTakesTheFocusAndLetsClicksThrough) {
    hud.show(QStringLiteral("Title"), std::nullopt, true);
    QWidget* panel = hud.panel();
    const Qt::WindowFlags flags = panel->windowFlags();
    // Qt::ToolTip is made of several bits, and testFlag passes only when all of them are set.
    for (const Qt::WindowType flag : {Qt::ToolTip, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
                                      Qt::WindowDoesNotAcceptFocus, Qt::WindowTransparentForInput})
        EXPECT_TRUE(flags.testFlag(flag)) << int(flag);
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(HUDTest, TheCardIsAnAlertNamedAfterItsMessage) {
    // The Alert event itself goes out only where the platform has
    // accessibility (the X11 tests look at it).
    hud.show(QStringLiteral("Sort Lines"), QStringLiteral("3 lines sorted"), true);
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(hud.card());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->role(), QAccessible::AlertMessage);
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("Sort Lines. 3 lines sorted"));
    hud.show(QStringLiteral("No detail"), std::nullopt, false);
    // The interface fetched for the first message is asked again, so the card must live on between
    // messages and have its name updated.
    EXPECT_EQ(card->text(QAccessible::Name), QStringLiteral("No detail"));
}

TEST_F(HUDTest, AnEmptyDetailShowsNoSecondLineAndALongTitleStaysWithinTheCard) {
    hud.show(QStringLiteral("Title"), QString(), true);
    // isVisibleTo asks whether the label itself is hidden within the card, whatever the state of
    // the window. An empty detail counts as none here, unlike in the announcement.
    EXPECT_FALSE(hud.card()->detailLabel()->isVisibleTo(hud.card()));
    QString title;
    for (int i = 0; i < 40; ++i) title += QStringLiteral("long ");
    hud.show(title, QStringLiteral("detail"), false);
    // The title is wrapped by newlines put into its text, so a break in the text shows that it was
    // folded to keep to the card's maximum width.
    EXPECT_GT(hud.card()->titleLabel()->text().count(QLatin1Char('\n')), 0);
    EXPECT_LE(hud.card()->width(), HUDCard::maximumWidth);
    EXPECT_GE(hud.card()->width(), HUDCard::minimumWidth);
    EXPECT_EQ(hud.panel()->size(), hud.panel()->sizeHint());
}

TEST_F(HUDTest, ALongNameInTheDetailEndsAtTheCardsEdgeWithItsClosingQuote) {
    const QString detail =
        QStringLiteral("Unknown tool \u201C") + QString(60, QLatin1Char('T')) + QStringLiteral("\u2026\u201D");
    hud.show(AppDelegateText::notUnderstoodTitle, detail, false);
    const QLabel* label = hud.card()->detailLabel();
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    // The lines fitting the label is not enough, since the label itself could reach past the card.
    EXPECT_LE(label->geometry().right(), hud.card()->contentsRect().right());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("\u2026\u201D"))) << lines.last().toStdString();
    // Only the drawn text is cut; the accessible name keeps the whole detail.
    EXPECT_EQ(hud.card()->accessibleName(), AppDelegateText::notUnderstoodTitle + QStringLiteral(". ") + detail);
}

TEST_F(HUDTest, EachMessageSizesThePanelToItsCard) {
    // Here a compositor draws the clear margin, so nothing is cut away.
    testing::expectEachMessageFitted(hud, false);
}

TEST(HUDCard, SnapshotsOfASuccessAndAFailureInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    struct Case {
        const char* name;
        QString title;
        std::optional<QString> detail;
        bool success;
    };
    const Case cases[] = {
        {"hud-success", QStringLiteral("Sort Lines"), QStringLiteral("12 lines sorted"), true},
        {"hud-failure", QStringLiteral("Sort JSON Keys"),
         QStringLiteral("SyntaxError: JSON Parse error: Unexpected identifier \"x\" at line 3, column 7 of the "
                        "selection"),
         false},
    };
    for (const Case& c : cases) {
        QWidget picture;
        auto* layout = new QVBoxLayout(&picture);
        // The same margin of 8 that the panel keeps around its card.
        layout->setContentsMargins(8, 8, 8, 8);
        // The card belongs to the picture, which deletes it at the end of each round.
        auto* card = new HUDCard(&picture);
        card->setMessage(c.title, c.detail, c.success);
        layout->addWidget(card);
        // The stretch takes up the spare height, so the card is not pulled out to fill the 110
        // pixels.
        layout->addStretch(1);
        const QSize size(480, 110);
        picture.setFixedSize(size);
        tinkerdesk::testing::renderBothChecked(&picture, size, QString::fromLatin1(c.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
