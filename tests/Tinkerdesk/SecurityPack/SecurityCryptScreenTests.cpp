// The AES, bcrypt and CIDR screens built by the router over a model of their
// own: each opens on its sample, shows the engine's messages in its status
// line, and leaves no secret behind when it is hidden; and each in light
// and dark, with the layout check. Set the snapshot folder (see
// VantrellSnapshot) to keep the pictures for review.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityAESView.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptView.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRView.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// A screen of one tool from the router, over a model of the test's own
// with the tool's sample loaded first (as the sample button does).
template <class View>
struct Routed {
    // Declared first because the model is made from it. Reverse destruction then takes the widget,
    // the model and the environment down in that order.
    ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> widget;
    // Points into the widget and owns nothing. It is null when the router builds a screen of
    // another type, which tests check with ASSERT_NE.
    View* view = nullptr;

    explicit Routed(Tool tool, bool withSample = true) {
        // The bcrypt cost lives in defaults shared by the whole process. Without this, a cost of
        // 20 set by one test would be the starting cost of the next.
        vantrell::VantrellDefaults::standard().remove(SecurityPackOptions::bcryptCostKey);
        // Loaded before the screen is built, so the screen has to take the sample up as it opens.
        if (withSample) loadSample(*model, tool);
        ToolScreenContext context;
        context.states = model.get();
        widget.reset(ToolRouter::makeToolScreen(tool, context));
        // Fixes the number grouping that the tests compare, such as 600,000, whatever the
        // machine's locale is.
        widget->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        view = qobject_cast<View*>(widget.get());
    }
    ~Routed() {
        // The screen goes first, while its model still exists. The shared pool is then drained and
        // the leftover events delivered, so work begun by this screen does not run on into the
        // next test. The stored cost is removed last, after anything that could still write it.
        widget.reset();
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
        vantrell::VantrellDefaults::standard().remove(SecurityPackOptions::bcryptCostKey);
    }
    PackToolState& io(Tool tool) { return packStates(*model).state(tool); }
};

template <class View>
void settle(View& view) {
    // The first pass lets a queued change start its computation; without it nothing might be
    // pending yet and the wait would end too early. The last pass lets the widgets take up the
    // result.
    QCoreApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!view.computeHelper()->isPending(), 10000);
    QCoreApplication::processEvents();
}

TEST(SecurityAESScreen, OpensOnItsSampleDecryptingWithThePassphraseMovedOutOfThePackInput) {
    Routed<SecurityAESView> screen(Tool::aes);
    ASSERT_NE(screen.view, nullptr);
    SecurityAESView& view = *screen.view;
    view.resize(960, 560);
    view.show();
    settle(view);
    EXPECT_TRUE(screen.io(Tool::aes).secondary().isEmpty());
    EXPECT_EQ(view.state().mode(), AESMode::decrypt);
    EXPECT_EQ(view.state().format(), AESTextFormat::openSSL);
    EXPECT_FALSE(view.showFormat());
    EXPECT_EQ(view.inputPane()->title(), QStringLiteral("Ciphertext"));
    EXPECT_EQ(view.outputPane()->title(), QStringLiteral("Text"));
    EXPECT_FALSE(view.outputPane()->text().isEmpty());
    EXPECT_EQ(view.statusLine()->values().ok,
              QStringLiteral("AES-256-CBC \u00B7 PBKDF2 \u00B7 10,000 iterations"));
    EXPECT_EQ(view.formatSection()->isExpanded(), false);

    // A wrong passphrase: the engine's message, and the text goes.
    view.passphraseField()->field()->setText(QStringLiteral("wrong"));
    // setText does not send textEdited, which QLineEdit keeps for typing by the user. The test
    // sends it to have the change treated as typed.
    emit view.passphraseField()->field()->textEdited(QStringLiteral("wrong"));
    settle(view);
    EXPECT_TRUE(view.outputPane()->text().isEmpty());
    ASSERT_TRUE(view.statusLine()->values().errorText.has_value());
    EXPECT_FALSE(view.statusLine()->values().ok.has_value());

    // Hidden, it keeps no passphrase, in the model or in the field.
    view.hide();
    EXPECT_TRUE(view.state().passphrase().isEmpty());
    EXPECT_TRUE(view.passphraseField()->field()->text().isEmpty());
    // A line edit can bring back cleared text through undo, so an empty field is not enough: its
    // history must be empty as well.
    EXPECT_FALSE(view.passphraseField()->field()->isUndoAvailable());
}

TEST(SecurityAESScreen, TheFormatDisclosureShowsTheIterationsGroupedAndTheRawKeyFields) {
    // Without the sample the screen stays on its defaults, encrypting with the passphrase
    // envelope, whose count is the one shown.
    Routed<SecurityAESView> screen(Tool::aes, false);
    SecurityAESView& view = *screen.view;
    view.resize(960, 560);
    view.show();
    settle(view);
    EXPECT_EQ(view.formatSection()->header()->paneHeader()->detail(), QStringLiteral("Passphrase \u00B7 600,000 iterations"));
    view.formatSection()->header()->click();
    ASSERT_TRUE(view.showFormat());
    ASSERT_NE(view.iterationsField(), nullptr);
    EXPECT_EQ(view.iterationsField()->text(), QStringLiteral("600,000"));
    EXPECT_TRUE(view.passphraseField()->isVisible());
    EXPECT_FALSE(view.keyField()->isVisible());

    view.formatPicker()->setCurrentIndex(1);
    // setCurrentIndex does not send activated, which a combo box keeps for a choice by the user,
    // so it is sent by hand. Index 1 is the raw key.
    emit view.formatPicker()->activated(1);
    EXPECT_EQ(view.state().format(), AESTextFormat::rawKey);
    EXPECT_FALSE(view.passphraseField()->isVisible());
    EXPECT_TRUE(view.keyField()->isVisible());
    EXPECT_TRUE(view.nonceField()->isVisible());
    EXPECT_FALSE(view.iterationsField()->isVisible());
}

TEST(SecurityBcryptScreen, VerifiesItsSampleAndForgetsThePasswordWhenHidden) {
    Routed<SecurityBcryptView> screen(Tool::bcrypt);
    ASSERT_NE(screen.view, nullptr);
    SecurityBcryptView& view = *screen.view;
    view.resize(960, 560);
    view.show();
    EXPECT_TRUE(screen.io(Tool::bcrypt).secondary().isEmpty());
    EXPECT_EQ(view.state().mode(), BcryptMode::verify);
    // The default cost, as the helper removed any stored one before the screen was built.
    EXPECT_EQ(view.state().cost(), 10);
    EXPECT_TRUE(view.hashField()->isVisible());
    EXPECT_FALSE(view.hashLine()->isVisible());
    EXPECT_EQ(view.runButton()->text(), QStringLiteral("Verify"));
    EXPECT_FALSE(view.noticeLabel()->isVisible());

    view.runButton()->click();
    // The button is disabled within the click itself, so a second click cannot start another run
    // over the first.
    EXPECT_FALSE(view.runButton()->isEnabled());
    EXPECT_TRUE(view.cancelButton()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!view.state().running(), 20000);
    ASSERT_TRUE(view.statusLine()->values().ok.has_value());
    EXPECT_TRUE(view.statusLine()->values().ok->startsWith(QStringLiteral("The password matches the hash \u00B7 ")));
    EXPECT_FALSE(view.cancelButton()->isVisible());

    // A 73-byte password shows the engine's notice.
    const QString long73(73, QLatin1Char('x'));
    // 73 letters are one byte past bcrypt's limit of 72. The notice appears on typing, before any
    // run.
    view.passwordField()->field()->setText(long73);
    emit view.passwordField()->field()->textEdited(long73);
    EXPECT_TRUE(view.noticeLabel()->isVisible());
    EXPECT_EQ(view.noticeLabel()->text().toStdString(), std::string(Bcrypt::truncationNotice));

    // A long run stops when the screen is hidden, and the password goes.
    view.state().setMode(BcryptMode::hash);
    // 2^20 rounds are still going when the screen is hidden, so the hiding is what stops them. The
    // helper's destructor then waits for the worker to leave the pool.
    view.state().setCost(20);
    view.runButton()->click();
    EXPECT_TRUE(view.state().running());
    view.hide();
    EXPECT_FALSE(view.state().running());
    EXPECT_TRUE(view.state().password().isEmpty());
    EXPECT_TRUE(view.passwordField()->field()->text().isEmpty());
}

TEST(SecurityCIDRScreen, CalculatesItsSampleAndShowsTheEnginesMessageForABadPrefix) {
    Routed<SecurityCIDRView> screen(Tool::cidr);
    ASSERT_NE(screen.view, nullptr);
    SecurityCIDRView& view = *screen.view;
    view.resize(960, 560);
    view.show();
    settle(view);
    // The eight row widgets exist whatever the result is, and visibility tells which are in use.
    // Index 6 is the host count and index 7 the probe's answer, hidden here because no probe has
    // been entered.
    ASSERT_EQ(view.figureRows().size(), 8u);
    EXPECT_EQ(view.figureRows()[0]->value(), QStringLiteral("192.168.10.0/24"));
    EXPECT_TRUE(view.figureRows()[6]->isVisible());
    EXPECT_FALSE(view.figureRows()[7]->isVisible());
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("IPv4 /24"));
    EXPECT_TRUE(view.probeField()->isVisible());
    EXPECT_FALSE(view.partsField()->isVisible());

    view.probeField()->setText(QStringLiteral("192.168.10.9"));
    emit view.probeField()->textEdited(QStringLiteral("192.168.10.9"));
    settle(view);
    EXPECT_TRUE(view.figureRows()[7]->isVisible());
    EXPECT_EQ(view.figureRows()[7]->value(), QStringLiteral("192.168.10.9 is inside"));

    screen.io(Tool::cidr).setInput(QStringLiteral("10.0.0.0/33"));
    settle(view);
    const auto engine = CIDRTool::parseBlock("10.0.0.0/33");
    ASSERT_FALSE(engine.has_value());
    EXPECT_EQ(view.statusLine()->values().errorText, QString::fromStdString(engine.error().message));
    EXPECT_FALSE(view.figureRows()[0]->isVisible());

    // Split: the parts field, four at first, and the listed subnets.
    screen.io(Tool::cidr).setInput(QStringLiteral("192.168.10.0/24"));
    view.state().setMode(CIDRMode::split);
    settle(view);
    EXPECT_TRUE(view.partsField()->isVisible());
    EXPECT_EQ(view.partsField()->value(), 4);
    EXPECT_EQ(view.outputPane()->title(), QStringLiteral("Subnets"));
    // Three line breaks separate four subnets, with none after the last.
    EXPECT_EQ(view.outputPane()->text().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("4 subnets of /26"));
}

// Ctrl+Shift+C pressed in the screen's first editor (or the screen), as the
// user presses it, and what the clipboard holds afterwards.
QString pressCopy(QWidget& view) {
    // A known text that the copy must replace; the wait below ends when the clipboard no longer
    // holds it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    view.activateWindow();
    // Shortcuts work only in an active window. The text returned here makes the caller's
    // comparison fail with the reason in its message.
    if (!QTest::qWaitForWindowActive(&view)) return QStringLiteral("window not active");
    QWidget* target = &view;
    // Text editors are scroll areas and line edits are not, so this finds the first visible editor
    // that takes focus. If there is none, the key goes to the screen itself.
    for (QWidget* child : view.findChildren<QWidget*>())
        if (child->isVisible() && child->focusPolicy() != Qt::NoFocus && child->inherits("QAbstractScrollArea")) {
            target = child;
            break;
        }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // A button's shortcut clicks it a moment later, as a click it shows.
    QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() != QStringLiteral("before"); }, 2000);
    // Still \"before\" if nothing was copied within two seconds, which then fails the caller's
    // comparison.
    return QGuiApplication::clipboard()->text();
}

TEST(SecurityCryptScreens, CtrlShiftCCopiesEachScreensPrimaryValue) {
    {
        // The screens have scopes of their own, so one is closed and its work drained before the
        // next one asks to be the active window.
        Routed<SecurityCIDRView> screen(Tool::cidr);
        SecurityCIDRView& view = *screen.view;
        view.resize(960, 560);
        view.show();
        settle(view);
        EXPECT_EQ(pressCopy(view), QStringLiteral("192.168.10.0/24"));
        view.state().setMode(CIDRMode::split);
        settle(view);
        EXPECT_EQ(pressCopy(view), view.outputPane()->text());
        // Comparing the clipboard with the pane shows only that they agree; this line shows that
        // they hold the subnets.
        EXPECT_TRUE(view.outputPane()->text().startsWith(QStringLiteral("192.168.10.0/26\n")));
    }
    {
        Routed<SecurityAESView> screen(Tool::aes);
        SecurityAESView& view = *screen.view;
        view.resize(960, 560);
        view.show();
        settle(view);
        ASSERT_FALSE(view.outputPane()->text().isEmpty());
        EXPECT_EQ(pressCopy(view), view.outputPane()->text());
    }
    {
        Routed<SecurityBcryptView> screen(Tool::bcrypt);
        SecurityBcryptView& view = *screen.view;
        view.resize(960, 560);
        view.show();
        // The sample opens the screen in verify mode, which produces no hash to copy. Its password
        // is already in the model, so switching to hash mode is enough for a run.
        view.state().setMode(BcryptMode::hash);
        view.state().setCost(4);
        view.runButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!view.state().running(), 20000);
        ASSERT_TRUE(view.state().hashOutput().startsWith(QStringLiteral("$2b$04$")));
        EXPECT_EQ(pressCopy(view), view.state().hashOutput());
    }
}

TEST(SecurityAESScreen, NewNonceGivesAFreshTwelveByteNonceTheRawKeyEncryptsWith) {
    Routed<SecurityAESView> screen(Tool::aes, false);
    SecurityAESView& view = *screen.view;
    view.show();
    view.state().setFormat(AESTextFormat::rawKey);
    view.state().setKeyHex(QStringLiteral("000102030405060708090a0b0c0d0e0f"));
    screen.io(Tool::aes).setInput(QStringLiteral("note"));
    view.newNonceButton()->click();
    const QString first = view.state().nonceHex();
    // 24 hex digits are the 12 bytes of a standard GCM nonce.
    EXPECT_EQ(first.size(), 24);
    EXPECT_EQ(view.nonceField()->text(), first);
    view.newNonceButton()->click();
    // A second click has to give another value, because GCM must not use one nonce twice with the
    // same key.
    EXPECT_NE(view.state().nonceHex(), first);
    settle(view);
    EXPECT_FALSE(view.outputPane()->text().isEmpty());
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("AES-128-GCM"));
}

// --- Snapshots

template <class View>
void snapshot(Tool tool, const QString& name, const std::function<void(Routed<View>&)>& before = {}) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = testing::snapshotFolder();
    Routed<View> screen(tool);
    ASSERT_NE(screen.view, nullptr);
    // Runs while the screen is still hidden and unsized, so its changes are in place when the
    // picture is taken.
    if (before) before(screen);
    const QSize size(960, 560);
    screen.view->setFixedSize(size);
    screen.view->show();
    ASSERT_TRUE(waitUntilShown(screen.view));
    QCoreApplication::processEvents();
    // The pool is drained before the events are delivered, so that results computed for the screen
    // are in its widgets when it is drawn.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    testing::renderBothChecked(screen.view, size, name, folder);
}

TEST(SecurityCryptSnapshots, EachScreenInLightAndDark) {
    snapshot<SecurityAESView>(Tool::aes, QStringLiteral("security-aes"), [](Routed<SecurityAESView>& screen) {
        // Opens the format section so that the pictures include its controls.
        screen.view->formatSection()->header()->click();
    });
    snapshot<SecurityBcryptView>(Tool::bcrypt, QStringLiteral("security-bcrypt"), [](Routed<SecurityBcryptView>& screen) {
        screen.view->state().setMode(BcryptMode::hash);
        screen.view->state().setCost(4);
        screen.view->state().run();
        // On a timeout this leaves the lambda only, and the snapshot itself would still go on.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.view->state().running(), 20000);
    });
    snapshot<SecurityCIDRView>(Tool::cidr, QStringLiteral("security-cidr"), [](Routed<SecurityCIDRView>& screen) {
        // With a probe set the eighth row is shown too, so the pictures have the full list of
        // figures.
        screen.view->state().setProbe(QStringLiteral("192.168.10.77"));
    });
}

}  // namespace
}  // namespace tinkerdesk
