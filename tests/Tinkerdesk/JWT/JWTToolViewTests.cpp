// The JWT screen over its state: the decode layout by token (blank, not a
// token, unsigned, unrecognised, RSA), the status rows, the verify section's
// checkbox and Clear button, the encode pane (hint, error, claim stamps,
// Verify in Decoder), pages built on first use, switching tabs without
// recomputing, forgetting the keys and their undo history on hide, the
// router's case, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JWT/JWTState.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/JWT/JWTEncodePane.h"
#include "Tinkerdesk/JWT/JWTKeyEditor.h"
#include "Tinkerdesk/JWT/JWTSignaturePane.h"
#include "Tinkerdesk/JWT/JWTToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"

namespace tinkerdesk {
namespace {

using A = JWTAlgorithm;

QString q(const char* text) { return QString::fromUtf8(text); }

// A part shown with its screen: one not built yet is not.
bool shown(const QWidget* part) { return part && !part->isHidden(); }

// The final dot leaves an empty third part, so the token still has three parts and decodes without
// an error even though it carries no signature.
constexpr const char* noneToken = "eyJhbGciOiJub25lIn0.eyJzdWIiOiIxIn0.";
// The signature part is filler, so the cases below use this token for the layout, the key prompt
// and key errors, not for a successful check.
constexpr const char* rsaToken = "eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxIn0.c2ln";
// 2018-01-18 01:30:22 UTC, the claims of the dated token.
constexpr double issued = 1516239022;

// Signs the token afresh with the UTF-8 secret "demo-secret", so a test that puts that key in the
// verify field gets a matching signature. The exp claim is 7200 seconds after iat and nbf
// (1516246222 - 1516239022), and the tests place their clocks relative to that span.
QString datedToken() {
    return QString::fromStdString(
        JWTTool::sign(R"({"alg":"HS256","typ":"JWT"})",
                      R"({"sub":"1234567890","name":"Ada Lovelace","iat":1516239022,"nbf":1516239022,"exp":1516246222})",
                      A::hs256, "demo-secret", SecretEncoding::utf8)
            .value());
}

// The computer's zone, as the screen reads it, for the length of a test.
struct PinnedZone {
    QByteArray previous = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset variable and for an empty one. This flag
    // tells them apart, so the destructor can unset TZ instead of leaving it set to nothing. Both
    // members are initialised before the constructor body overwrites the variable.
    bool had = qEnvironmentVariableIsSet("TZ");
    explicit PinnedZone(const char* zone) { qputenv("TZ", zone); }
    ~PinnedZone() {
        if (had) qputenv("TZ", previous);
        else qunsetenv("TZ");
    }
};

// A screen over its own state, with zone, locale and clock fixed so that dates and badges do not
// depend on the computer. The member order matters: members are destroyed in reverse, so the state
// outlives the screen and the zone is put back last.
struct ScreenFixture {
    PinnedZone zone{"America/New_York"};
    JWTState state;
    std::unique_ptr<JWTToolView> screen;

    ScreenFixture() { make(); }
    ~ScreenFixture() {
        // The screen goes first, then the wait lets work still in the shared pool finish while the
        // state is alive. Without the explicit reset the screen would outlive this body and be
        // destroyed only after the wait.
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    // Also called again by a test that needs a second screen over the same state, which keeps its
    // mode and texts between the two.
    void make() {
        screen = std::make_unique<JWTToolView>(state);
        screen->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // Half an hour after iat and nbf and an hour and a half before exp, so the dated token
        // reads as valid until a test moves the clock.
        screen->setClock([] { return jwtInstant(issued + 1800); });
    }
    // Call this after changing the state and before reading anything computed from it. The wait
    // runs the event loop until no run is pending, and the posted events are then delivered so the
    // widgets have caught up before the checks.
    void settle() {
        QTRY_VERIFY(!screen->liveCompute()->task().isPending());
        deliverPostedEvents();
    }
    // Asks the screen each time instead of keeping a pointer, because the part is null until it is
    // first needed and a test may replace the screen.
    JWTSignaturePane* signature() const { return screen->signaturePane(); }
    JWTEncodePane* encode() const { return screen->encodePane(); }
    void showEncode() {
        state.setMode(JWTMode::encode);
        settle();
    }
};

TEST(JWTToolView, BlankTokenShowsTheEmptyStateOnly) {
    ScreenFixture f;
    f.settle();
    EXPECT_EQ(f.screen->tokenPane()->name(), q("JWT input"));
    EXPECT_EQ(f.screen->tokenPane()->title(), q("Token"));
    EXPECT_EQ(f.screen->modeTabs()->title(0), q("Decode"));
    EXPECT_EQ(f.screen->modeTabs()->title(1), q("Encode"));
    // Only the shown page is built.
    EXPECT_NE(f.screen->decodePage(), nullptr);
    EXPECT_EQ(f.screen->encodePane(), nullptr);
    // The second text is not empty but holds only white space, and it must count as blank too, not
    // as a malformed token with an error.
    for (const char* blank : {"", "  \n\t  \n"}) {
        f.state.setInput(q(blank));
        f.settle();
        EXPECT_FALSE(f.screen->emptyState()->isHidden());
        EXPECT_EQ(f.screen->emptyState()->title(), q("Paste a JWT to decode it"));
        EXPECT_EQ(f.screen->emptyState()->hint(), q("A Bearer prefix is fine."));
        EXPECT_FALSE(shown(f.screen->decodedSplit()));
        EXPECT_FALSE(shown(f.signature()));
        EXPECT_TRUE(f.screen->statusBar()->isHidden());
        EXPECT_TRUE(f.screen->errorLabel()->isHidden());
    }
}

// The parts of widgets that Tab reaches after from, in order, each once.
std::vector<QWidget*> tabReached(QWidget* from, const std::vector<QWidget*>& parts) {
    std::vector<QWidget*> reached;
    // Qt's focus chain is a ring, so the walk ends when it comes back to the starting widget. The
    // chain also holds widgets that Tab skips, which the next line filters out.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        // A part counts as reached when Tab lands on it or on anything inside it. Several stops
        // within one part, such as an editor and its buttons, therefore add it once, at the place
        // of the first stop.
        for (QWidget* part : parts)
            if ((part == w || part->isAncestorOf(w)) && std::find(reached.begin(), reached.end(), part) == reached.end())
                reached.push_back(part);
    }
    return reached;
}

TEST(JWTToolView, TheDecodedPanesAndKeyComeWithTheFirstTokenInTheirTabPlace) {
    // In a window with a field after the screen, as the sidebar and the
    // window's other parts are.
    QWidget window;
    // Declared after the window so that it is destroyed first. The layout makes the window the
    // screen's parent, while the fixture still owns the screen; deleting the screen first takes it
    // out of the window's children, so it is not deleted twice.
    ScreenFixture f;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(f.screen.get());
    // Owned by the window once it is in the layout. It stands for whatever follows the screen in
    // the Tab order.
    auto* after = new QLineEdit;
    layout->addWidget(after);
    window.resize(900, 760);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    f.settle();
    // A blank token builds neither: the placeholder is all that shows.
    EXPECT_EQ(f.screen->decodedSplit(), nullptr);
    EXPECT_EQ(f.signature(), nullptr);

    f.state.setInput(datedToken());
    f.settle();
    ASSERT_NE(f.screen->decodedSplit(), nullptr);
    ASSERT_NE(f.signature(), nullptr);
    EXPECT_TRUE(f.screen->decodedSplit()->isVisible());
    EXPECT_TRUE(f.signature()->isVisible());
    EXPECT_TRUE(f.screen->emptyState()->isHidden());
    EXPECT_TRUE(f.screen->headerPane()->text().contains(q("\"alg\"")));
    EXPECT_TRUE(f.screen->payloadPane()->text().contains(q("Ada Lovelace")));
    EXPECT_EQ(f.signature()->verificationLabel()->prompt()->text(), q("Enter the secret to verify"));

    // Tab goes from the token down the screen (the header, the payload, the
    // key) and only then out of it; built last, they came after the field.
    QTRY_VERIFY(f.signature()->keyEditor()->codeEditor() != nullptr);
    // The comparison is of whole ordered lists, so it fails if a part is missing as well as if one
    // is out of place. The field after the screen must come last: finding it earlier would mean
    // the late-built panes were appended to the end of the window's chain.
    EXPECT_EQ(tabReached(f.screen->tokenPane(), {f.screen->headerPane(), f.screen->payloadPane(),
                                                 f.signature()->keyEditor(), after}),
              (std::vector<QWidget*>{f.screen->headerPane(), f.screen->payloadPane(), f.signature()->keyEditor(),
                                     after}));

    // Blank again, the built parts hide and the placeholder is back.
    f.state.setInput(QString());
    f.settle();
    // The built parts are hidden, not deleted, so the getters can be dereferenced here without a
    // null check, unlike before the first token.
    EXPECT_TRUE(f.screen->decodedSplit()->isHidden());
    EXPECT_TRUE(f.signature()->isHidden());
    EXPECT_FALSE(f.screen->emptyState()->isHidden());
}

TEST(JWTToolView, DecodeLayoutByToken) {
    ScreenFixture f;
    // Each row gives a token and a verify key, then what the screen should show for them. The
    // encodingMenu flag is true where the key is a text secret or the algorithm does not settle
    // the kind of key, and false for RSA, where an encoding has no meaning. The label also names
    // the row in failure output.
    const struct {
        QString token;
        const char* key;
        bool error;
        bool statusBar;
        const char* keyTitle;
        const char* placeholder;
        bool encodingMenu;
        const char* label;
    } cases[] = {
        {q("abc"), "", true, false, "Secret", "Secret or public key", true, "Enter the secret to verify"},
        {q(noneToken), "", false, true, "Secret", "Secret or public key", true, "Unsigned token"},
        {q(rsaToken), "", false, true, "Public key", "RSA public key \u2014 PEM, certificate or JWK", false,
         "Paste the public key to verify"},
        {q(rsaToken), "hello", false, true, "Public key", "RSA public key \u2014 PEM, certificate or JWK", false,
         "Key not usable"},
        {datedToken(), "demo-secret", false, true, "Secret", "demo-hmac-key-value", true, "Signature verified"},
        {q("eyJhbGciOiJoczI1NiJ9.eyJzdWIiOiIxIn0.c2ln"), "k", false, true, "Secret", "Secret or public key", true,
         "Unsupported alg hs256"},
    };
    // One screen goes through all the rows, so each row also checks that nothing is left over from
    // the row before, such as the parse error of "abc" or the RSA key title.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.state.setInput(c.token);
        f.state.setVerifyKey(q(c.key));
        f.settle();
        EXPECT_EQ(f.screen->errorLabel()->isHidden(), !c.error);
        EXPECT_EQ(f.screen->statusBar()->isHidden(), !c.statusBar);
        EXPECT_TRUE(f.screen->emptyState()->isHidden());
        EXPECT_FALSE(f.screen->decodedSplit()->isHidden());
        // The verify section stands under any token that is not blank.
        EXPECT_FALSE(f.signature()->isHidden());
        EXPECT_EQ(f.signature()->keyEditor()->title(), q(c.keyTitle));
        EXPECT_EQ(f.signature()->keyEditor()->placeholder(), q(c.placeholder));
        EXPECT_EQ(f.signature()->encodingMenu()->isHidden(), !c.encodingMenu);
        // The label shows its outcome either as a chip or as a plain prompt asking for a key. The
        // chip is read when it is visible and the prompt otherwise, so one expected text serves
        // both kinds of row.
        const JWTVerificationLabel* label = f.signature()->verificationLabel();
        const QString shown = !label->chip()->isHidden() ? label->chip()->text() : label->prompt()->text();
        // A malformed token has nothing to verify, so both forms must be hidden. The label text of
        // such a row is used only for the trace.
        if (!c.error) EXPECT_EQ(shown, q(c.label));
        else EXPECT_TRUE(label->chip()->isHidden() && label->prompt()->isHidden());
        if (c.error) {
            // "abc" has no dot, so it counts as one part. The two panes must be empty as well, or
            // they would show content that does not belong to the token in the field.
            EXPECT_EQ(f.screen->errorLabel()->message(), q("A JWT has 3 dot-separated parts; found 1."));
            EXPECT_TRUE(f.screen->headerPane()->text().isEmpty());
            EXPECT_TRUE(f.screen->payloadPane()->text().isEmpty());
        } else {
            EXPECT_TRUE(f.screen->headerPane()->text().contains(q("\"alg\"")));
        }
    }
    // A key error shows its message beside the chip.
    f.state.setInput(q(rsaToken));
    f.state.setVerifyKey(q("hello"));
    f.settle();
    // The chip carries only the short verdict "Key not usable"; the reason is in this separate
    // message. Its wording is left open here and only its presence is checked.
    EXPECT_FALSE(f.signature()->verificationLabel()->message()->isHidden());
    EXPECT_FALSE(f.signature()->verificationLabel()->message()->text().isEmpty());
}

TEST(JWTToolView, TooLargeTokenShowsTheLimitSentence) {
    ScreenFixture f;
    // One character over two million, all ASCII and so one byte each in UTF-8. The text has no
    // dots either, so the message check below matters: it tells the size error from the error
    // about the number of parts.
    f.state.setInput(QString(2'000'001, QLatin1Char('a')));
    // Waits for the error itself, with ten seconds allowed, before settling and reading the
    // widgets.
    QTRY_VERIFY_WITH_TIMEOUT(f.state.output().error.has_value(), 10000);
    f.settle();
    EXPECT_FALSE(f.screen->errorLabel()->isHidden());
    EXPECT_TRUE(f.screen->errorLabel()->message().contains(q("2 MB")) ||
                f.screen->errorLabel()->message().contains(q("limit")));
    EXPECT_TRUE(f.screen->statusBar()->isHidden());
}

TEST(JWTToolView, StatusRowsOfADatedAndAnUnsignedToken) {
    ScreenFixture f;
    f.state.setInput(datedToken());
    f.settle();
    JWTStatusBar* bar = f.screen->statusBar();
    EXPECT_EQ(bar->badge()->text(), q("Valid"));
    EXPECT_EQ(bar->algorithmLabel()->text(), q("alg: HS256"));
    EXPECT_TRUE(bar->unsignedChip()->isHidden());
    // An assertion and not an expectation, because the rows are indexed right after it. The three
    // rows are iat, nbf and exp.
    ASSERT_EQ(bar->shownDateRows(), 3);
    EXPECT_EQ(bar->dateRows()[0].label->text(), q("Issued At (iat)"));
    EXPECT_EQ(bar->dateRows()[2].label->text(), q("Expires (exp)"));
    // 1516239022 is 01:30:22 UTC on January 18. New York is five hours behind in winter, so the
    // row must read 8:30:22 in the evening of the 17th, which a row formatted in UTC would not.
    QString date = bar->dateRows()[0].date->text();
    // Some versions of the locale data put a narrow no-break space (U+202F) before PM and others a
    // plain one. Making them alike keeps the comparison independent of the Qt build.
    date.replace(QChar(0x202F), QLatin1Char(' '));
    EXPECT_EQ(date, q("Jan 17, 2018, 8:30:22 PM"));  // New York

    // Later than exp, on the next rebuild.
    f.screen->setClock([] { return jwtInstant(issued + 7200); });
    // 1516239022 + 7200 is 1516246222, the very second of exp, so the boundary itself already
    // counts as expired. There is no settle in between: setting the clock must refresh the badge
    // at once, without a new computation.
    EXPECT_EQ(bar->badge()->text(), q("Expired"));

    f.state.setInput(q(noneToken));
    f.settle();
    EXPECT_EQ(bar->badge()->text(), q("No Expiry"));
    EXPECT_EQ(bar->algorithmLabel()->text(), q("alg: none"));
    EXPECT_FALSE(bar->unsignedChip()->isHidden());
    EXPECT_EQ(bar->unsignedChip()->text(), q("Unsigned"));
    EXPECT_EQ(bar->shownDateRows(), 0);
    // Row widgets stay in the list when they are not in use, so index 0 is still valid with no
    // dates shown. The count above covers only the visible ones.
    EXPECT_TRUE(bar->dateRows()[0].row->isHidden());
}

TEST(JWTToolView, RememberKeysCheckboxAndClearButtonFollowTheKey) {
    ScreenFixture f;
    f.state.setInput(datedToken());
    f.settle();
    JWTKeyEditor* key = f.signature()->keyEditor();
    EXPECT_TRUE(f.signature()->rememberKeys()->isHidden());
    EXPECT_FALSE(key->clearButton()->isEnabled());
    // Passes for a detail that is absent and for one that is an empty string; either way the
    // header shows no size for an empty key.
    EXPECT_FALSE(key->header()->detail().has_value() && !key->header()->detail()->isEmpty());
    EXPECT_FALSE(key->placeholderLabel()->isHidden());

    f.state.setVerifyKey(q("demo-secret"));
    f.settle();
    EXPECT_FALSE(f.signature()->rememberKeys()->isHidden());
    EXPECT_TRUE(key->clearButton()->isEnabled());
    EXPECT_EQ(key->header()->detail(), paneSizeDetail(q("demo-secret")));
    EXPECT_TRUE(key->placeholderLabel()->isHidden());

    // The checkbox writes straight through to the state, so the flag is read without settling.
    f.signature()->rememberKeys()->setChecked(true);
    EXPECT_TRUE(f.state.rememberKeys());
    key->clearButton()->click();
    f.settle();
    EXPECT_TRUE(f.state.verifyKey().isEmpty());
    // Still shown while the flag is on, so it can be turned off where it was turned on.
    EXPECT_FALSE(f.signature()->rememberKeys()->isHidden());
    // With the key already empty, turning the flag off removes the last reason to show the
    // checkbox, so it hides as soon as it is unchecked.
    f.signature()->rememberKeys()->setChecked(false);
    EXPECT_TRUE(f.signature()->rememberKeys()->isHidden());

    // Paste replaces the whole key with the clipboard's text, and leaves it
    // when the clipboard holds none.
    EXPECT_EQ(key->pasteButton()->accessibleName(), q("Paste into Secret to verify the signature"));
    EXPECT_EQ(key->clearButton()->accessibleName(), q("Clear Secret to verify the signature"));
    EXPECT_EQ(key->pasteButton()->toolTip(), q("Replace the key with the clipboard contents"));
    // Both read as words beside their symbols, wide enough for them.
    for (ChromeButton* button : {static_cast<ChromeButton*>(key->pasteButton()),
                                 static_cast<ChromeButton*>(key->clearButton())}) {
        EXPECT_TRUE(button->showsTitle()) << button->title().toStdString();
        // The hint must be wider than the title's own text, which leaves some room for the symbol
        // and margins next to it.
        EXPECT_GT(button->sizeHint().width(),
                  QFontMetrics(ChromeButtonStyle::font()).horizontalAdvance(button->title()))
            << button->title().toStdString();
    }
    EXPECT_EQ(key->pasteButton()->title(), q("Paste"));
    EXPECT_EQ(key->clearButton()->title(), q("Clear"));
    // Starts from a key that is not empty so that replacing can be told from inserting: an
    // insertion would give a mix of "old" and the pasted text.
    f.state.setVerifyKey(q("old"));
    QApplication::clipboard()->setText(q("pasted-secret"));
    key->pasteButton()->click();
    EXPECT_EQ(f.state.verifyKey(), q("pasted-secret"));
    // The clipboard is shared by the whole process, and clearing it sets up the second half: a
    // paste with no text must leave the key alone, not empty it.
    QApplication::clipboard()->clear();
    key->pasteButton()->click();
    EXPECT_EQ(f.state.verifyKey(), q("pasted-secret"));
}

// Runs the same steps with the flag off and on, each time with a new screen and state, so the
// second pass cannot inherit a key or an undo history from the first.
TEST(JWTToolView, HidingForgetsTheKeysAndTheirUndoHistoryUnlessRemembered) {
    for (bool remember : {false, true}) {
        SCOPED_TRACE(remember);
        ScreenFixture f;
        f.state.setInput(datedToken());
        f.screen->resize(900, 700);
        // The screen has to be really shown, since the forgetting under test happens when a
        // visible screen is hidden.
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        f.settle();
        JWTKeyEditor* key = f.signature()->keyEditor();
        // The code editor inside the key editor may come later than the key editor itself, so it
        // is waited for before it is used.
        QTRY_VERIFY(key->codeEditor() != nullptr);
        key->codeEditor()->textView()->setFocus();
        // The key is typed through the text view, not set on the state, so that the document gains
        // the undo steps the test later expects to be gone.
        QTest::keyClicks(key->codeEditor()->textView(), q("typed-secret"));
        EXPECT_EQ(f.state.verifyKey(), q("typed-secret"));
        f.state.setSigningKey(q("signing"));
        f.state.setRememberKeys(remember);

        // The keys are read right after this call, so they must be cleared during the hide itself
        // and not by a later event.
        f.screen->hide();
        EXPECT_EQ(f.state.verifyKey().isEmpty(), !remember);
        EXPECT_EQ(f.state.signingKey().isEmpty(), !remember);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        if (!remember) {
            // Ctrl+Z in the key editor cannot bring the forgotten key back.
            EXPECT_FALSE(key->codeEditor()->textView()->document()->isUndoAvailable());
            // Calls undo even though none is available, to check the outcome as well as the flag:
            // the state's key must still be empty afterwards.
            key->codeEditor()->textView()->undo();
            EXPECT_TRUE(f.state.verifyKey().isEmpty());
        } else {
            EXPECT_EQ(f.state.verifyKey(), q("typed-secret"));
        }
    }
}

TEST(JWTToolView, SwitchingTabsBuildsThePageOnceAndRecomputesNothing) {
    ScreenFixture f;
    f.settle();
    // The generation number of the compute task, kept to compare after the switches. It changes
    // when a run is started, so an equal number at the end means that changing tabs started none.
    const quint64 runs = f.screen->liveCompute()->task().generation();
    f.showEncode();
    ASSERT_NE(f.encode(), nullptr);
    EXPECT_EQ(f.screen->pages()->currentWidget(), f.encode());
    JWTEncodePane* pane = f.encode();
    f.state.setMode(JWTMode::decode);
    f.showEncode();
    // The same pointer after leaving and returning shows that the page was kept and not rebuilt.
    EXPECT_EQ(f.encode(), pane);
    EXPECT_EQ(f.screen->liveCompute()->task().generation(), runs);
    // A screen made on the encode tab builds that page first.
    f.screen.reset();
    // The state still says encode from the steps above, so the new screen opens there. The old
    // screen is destroyed beforehand because make() constructs the new one before its assignment
    // releases the old, and two screens would then share the state for a moment.
    f.make();
    EXPECT_EQ(f.screen->decodePage(), nullptr);
    EXPECT_NE(f.encode(), nullptr);
}

TEST(JWTToolView, EncodePaneHintErrorAndKeyByAlgorithm) {
    ScreenFixture f;
    f.showEncode();
    JWTEncodePane* pane = f.encode();
    EXPECT_EQ(pane->headerPane()->name(), q("JWT header JSON"));
    EXPECT_EQ(pane->payloadPane()->name(), q("JWT payload JSON"));
    EXPECT_EQ(pane->tokenPane()->name(), q("Signed JWT"));
    EXPECT_EQ(pane->algorithmPicker()->currentText(), q("HS256"));
    // A blank key: the hint, not the engine's key message.
    EXPECT_FALSE(pane->signHint()->isHidden());
    EXPECT_EQ(pane->signHint()->title(), q("Add a secret to sign"));
    EXPECT_TRUE(pane->encodeErrorLabel()->isHidden());
    EXPECT_FALSE(pane->verifyButton()->isEnabled());
    EXPECT_EQ(pane->keyEditor()->title(), q("Secret"));
    EXPECT_FALSE(pane->encodingMenu()->isHidden());

    // A key of spaces only is treated like no key: the hint stays and no error appears.
    f.state.setSigningKey(q("   "));
    f.settle();
    EXPECT_FALSE(pane->signHint()->isHidden());
    EXPECT_TRUE(pane->encodeErrorLabel()->isHidden());

    f.state.setSigningKey(q("secret"));
    f.settle();
    EXPECT_TRUE(pane->signHint()->isHidden());
    EXPECT_FALSE(pane->tokenPane()->text().isEmpty());
    EXPECT_TRUE(pane->verifyButton()->isEnabled());

    // A lone brace breaks the header while the key is still good. The token must empty along with
    // the error, or the pane would go on showing one signed from the earlier header.
    f.state.setEncodeHeader(q("{"));
    f.settle();
    EXPECT_FALSE(pane->encodeErrorLabel()->isHidden());
    EXPECT_EQ(pane->encodeErrorLabel()->message(), q("The header is not valid JSON."));
    EXPECT_TRUE(pane->tokenPane()->text().isEmpty());
    // Typing into the token on the other tab still recomputes the encode side.
    f.state.setEncodeHeader(JWTState::headerSample);
    f.state.setInput(q("abc"));
    f.settle();
    EXPECT_TRUE(pane->encodeErrorLabel()->isHidden());

    // Choosing ES256 from the picker: the key field asks for a private key.
    const int row = pane->algorithmPicker()->findText(q("ES256"));
    ASSERT_GE(row, 0);
    pane->algorithmPicker()->setCurrentIndex(row);
    // Qt emits activated only when the user picks an item, not on setCurrentIndex. The test
    // therefore emits it itself, after moving the index as a real choice would.
    emit pane->algorithmPicker()->activated(row);
    f.settle();
    EXPECT_EQ(f.state.encodeAlgorithm(), A::es256);
    // Choosing an algorithm rewrites alg inside the header text, and typ must survive it: the
    // header is edited, not replaced by one that holds alg alone.
    EXPECT_TRUE(f.state.encodeHeader().contains(q("\"ES256\"")));
    EXPECT_TRUE(f.state.encodeHeader().contains(q("\"typ\"")));
    EXPECT_EQ(pane->keyEditor()->title(), q("Private key"));
    EXPECT_EQ(pane->keyEditor()->axLabel(), q("Private key to sign with"));
    EXPECT_EQ(pane->keyEditor()->placeholder(), q("P-256 private key \u2014 PEM or JWK"));
    EXPECT_TRUE(pane->encodingMenu()->isHidden());
    // The section headings are not choices.
    const int heading = pane->algorithmPicker()->findText(q("HMAC"));
    // findText returns -1 when nothing matches, so this makes sure the heading is really in the
    // list; otherwise the check below would pass without testing anything.
    ASSERT_GE(heading, 0);
    emit pane->algorithmPicker()->activated(heading);
    EXPECT_EQ(f.state.encodeAlgorithm(), A::es256);
}

TEST(JWTToolView, ClaimStampsAndTheirErrorUnderTheToolbar) {
    using namespace std::chrono;
    ScreenFixture f;
    f.showEncode();
    JWTEncodePane* pane = f.encode();
    const system_clock::time_point now{seconds(1'700'000'000)};
    // The encode pane has a clock of its own for the claim stamps, set here apart from the one the
    // fixture gives the screen.
    pane->setClock([now] { return now; });
    QMenu* menu = pane->claimsMenu()->menu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), q("Set iat to Now"));
    EXPECT_EQ(menu->actions()[1]->text(), q("Set exp to 1 Hour from Now"));
    EXPECT_EQ(pane->claimsMenu()->toolTip(), q("Set time claims in the payload"));

    menu->actions()[1]->trigger();
    // 1700000000 + 3600 gives 1700003600. The value is written as whole seconds without quotes, as
    // a JSON number.
    EXPECT_TRUE(f.state.encodePayload().contains(q("\"exp\": 1700003600")));
    EXPECT_TRUE(pane->claimErrorLabel()->isHidden());

    f.state.setEncodePayload(q("{ not json"));
    menu->actions()[0]->trigger();
    EXPECT_FALSE(pane->claimErrorLabel()->isHidden());
    EXPECT_EQ(pane->claimErrorLabel()->message(), q("The payload is not valid JSON."));
    // A stamp that fails must leave the user's text exactly as it was.
    EXPECT_EQ(f.state.encodePayload(), q("{ not json"));
    // One more character in the payload removes the message.
    f.state.setEncodePayload(q("{ not json!"));
    // The new text is no more valid than the old, so it is the edit itself that removes the
    // message, not a successful parse.
    EXPECT_TRUE(pane->claimErrorLabel()->isHidden());

    // The message starts empty each time the tab shows.
    menu->actions()[0]->trigger();
    // Makes sure there is a message to lose; without it the checks after the tab switch would pass
    // even if nothing were cleared.
    ASSERT_TRUE(pane->claimError().has_value());
    f.state.setMode(JWTMode::decode);
    f.showEncode();
    EXPECT_FALSE(pane->claimError().has_value());
    EXPECT_TRUE(pane->claimErrorLabel()->isHidden());
}

TEST(JWTToolView, VerifyInDecoderOpensTheTokenWithTheKey) {
    ScreenFixture f;
    f.showEncode();
    f.state.setSigningKey(q("c2VjcmV0LWJ5dGVz"));
    // The encoding has to travel with the key. Read as UTF-8 in the decoder, the same text would
    // give other key bytes and the signature would not match, so the last check fails if only the
    // key is carried over.
    f.state.setSigningEncoding(SecretEncoding::base64);
    f.settle();
    ASSERT_TRUE(f.encode()->verifyButton()->isEnabled());
    f.encode()->verifyButton()->click();
    f.settle();
    EXPECT_EQ(f.state.mode(), JWTMode::decode);
    ASSERT_NE(f.screen->decodePage(), nullptr);
    EXPECT_EQ(f.screen->pages()->currentWidget(), f.screen->decodePage());
    EXPECT_EQ(f.signature()->encodingMenu()->currentText(), q("Base64"));
    // The fixture's token was blank until the button was clicked, so the signature pane is first
    // built by this token and must take up the key and encoding already in the state.
    EXPECT_EQ(f.signature()->verificationLabel()->chip()->text(), q("Signature verified"));
}

TEST(JWTToolView, TheRouterBuildsItOverTheModelsStateAndItsInput) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    // A reference into the model, which is declared before the screen and so outlives it. That is
    // why the state can still be read after the screen is destroyed.
    JWTState& state = stateOf<JWTState>(*model, Tool::jwt);
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::jwt));
    // Writes through the registry and then reads both ways, so the registry and the state are
    // shown to hold one input and not two copies.
    ToolInputRegistry::write(*model, Tool::jwt, q(noneToken));
    EXPECT_EQ(state.input(), q(noneToken));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::jwt), q(noneToken));
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::jwt, context));
    auto* jwt = qobject_cast<JWTToolView*>(screen.get());
    ASSERT_NE(jwt, nullptr);
    // Compares addresses: the screen must work on the model's own state, not on an equal one made
    // for it.
    EXPECT_EQ(&jwt->state(), &state);
    // Waits for the result itself because there is no fixture here to settle. Only then is there a
    // verification whose kind can be read.
    QTRY_VERIFY(state.output().verification.has_value());
    EXPECT_EQ(state.output().verification->kind(), JWTVerification::Kind::algNone);
    state.setVerifyKey(q("k"));
    // Destroys the screen without ever showing it, so the key must be dropped on destruction too
    // and not only when a screen is hidden.
    screen.reset();
    // Leaving for good forgets the key as well.
    EXPECT_TRUE(state.verifyKey().isEmpty());
    // Does by hand what the fixture's destructor does elsewhere: the pool is drained while the
    // model and its state still exist.
    LiveComputePool::shared().waitForDone();
}

TEST(JWTToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 720);
    // Settles before rendering so the pictures hold the finished result and not a half-computed
    // one. The size is fixed first, so the layout is the one that will be drawn.
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        // The pictures hide and show the screen; the keys are kept for them.
        f.state.setRememberKeys(true);
        f.screen->setFixedSize(size);
        f.settle();
        testing::renderBothChecked(f.screen.get(), size, name, folder);
    };
    {
        // Each picture has its own block and fixture, so no key, token or mode carries over from
        // one to the next. The checks after each picture read the live widgets and confirm that
        // the screen was in the state its name says.
        ScreenFixture f;
        f.state.setInput(datedToken());
        f.state.setVerifyKey(q("demo-secret"));
        snap(f, q("jwt-decode-verified"));
        EXPECT_EQ(f.signature()->verificationLabel()->chip()->text(), q("Signature verified"));
        EXPECT_EQ(f.screen->statusBar()->shownDateRows(), 3);
    }
    {
        ScreenFixture f;
        f.state.setInput(q(noneToken));
        snap(f, q("jwt-decode-unsigned"));
        EXPECT_EQ(f.signature()->verificationLabel()->chip()->text(), q("Unsigned token"));
    }
    {
        ScreenFixture f;
        f.state.setInput(q(rsaToken));
        f.state.setVerifyKey(q("hello"));
        snap(f, q("jwt-decode-key-not-usable"));
        EXPECT_EQ(f.signature()->verificationLabel()->chip()->text(), q("Key not usable"));
    }
    {
        ScreenFixture f;
        f.state.setMode(JWTMode::encode);
        f.state.selectAlgorithm(A::rs256);
        snap(f, q("jwt-encode-private-key"));
        // The key is blank, so the hint shows instead of a token, and its wording follows the
        // algorithm: RS256 asks for a private key where HS256 asks for a secret.
        EXPECT_EQ(f.encode()->signHint()->title(), q("Add a private key to sign"));
    }
}

}  // namespace
}  // namespace tinkerdesk
