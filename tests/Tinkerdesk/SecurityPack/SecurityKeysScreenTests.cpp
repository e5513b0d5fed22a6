// The key pair and one-time password screens offscreen through the router:
// the first states, generating with Ctrl+Return, the format switch, leaving
// the tool, the pack input moving into the secret field, the Counter row,
// the pinned countdown ring, the QR code and its concealed copy, and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../Editor/EditorFileTestPanels.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/SecurityPack/SecurityCounterField.h"
#include "Tinkerdesk/SecurityPack/SecurityKeyPairView.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPCard.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPQR.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// The screen in a window of its own, as the detail column holds it.
template <class View>
struct Screen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* screen = nullptr;
    View* view = nullptr;

    explicit Screen(Tool tool) {
        vantrell::VantrellDefaults::standard().remove(QStringLiteral("keyPair.type"));
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        rebuild(tool);
    }
    ~Screen() {
        window.reset();
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
    void rebuild(Tool tool) {
        delete screen;
        ToolScreenContext context;
        context.states = model.get();
        screen = ToolRouter::makeToolScreen(tool, context, window.get());
        window->layout()->addWidget(screen);
        view = qobject_cast<View*>(screen);
    }
    void show(QSize size = {1100, 640}) {
        window->resize(size);
        window->show();
        ASSERT_TRUE(waitUntilShown(window.get()));
    }
    // Leaving the tool: the router hides a kept screen.
    void leave() {
        screen->hide();
        deliverPostedEvents();
    }
};

using KeyScreen = Screen<SecurityKeyPairView>;
using OTPScreen = Screen<SecurityTOTPView>;

void generate(SecurityKeyPairView* view) {
    emit view->generateShortcut()->activated();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->state().generating(); }, 30000));
}

TEST(SecurityKeyPairView, TheRouterBuildsItOverOneModel) {
    KeyScreen f(Tool::keyPair);
    ASSERT_NE(f.view, nullptr);
    SecurityKeyPairModel* first = &f.view->state();
    f.rebuild(Tool::keyPair);
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(&f.view->state(), first);
}

TEST(SecurityKeyPairView, FirstLaunchOffersEd25519) {
    KeyScreen f(Tool::keyPair);
    ASSERT_NE(f.view, nullptr);
    f.show();
    EXPECT_EQ(f.view->typePicker()->currentText(), QStringLiteral("Ed25519"));
    EXPECT_EQ(f.view->typePicker()->toolTip(), QStringLiteral("modern default for SSH"));
    EXPECT_EQ(f.view->typePicker()->count(), 8);  // two section titles and six types
    EXPECT_FALSE(f.view->typePicker()->model()->flags(f.view->typePicker()->model()->index(0, 0)) & Qt::ItemIsEnabled);
    EXPECT_EQ(f.view->formatTabs()->selectedIndex(), 1);
    EXPECT_TRUE(f.view->commentField()->text().isEmpty());
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    EXPECT_FALSE(f.view->privatePane()->isVisible());
    EXPECT_EQ(f.view->emptyState()->title(), QStringLiteral("Choose a key type, then Generate"));
    EXPECT_EQ(f.view->emptyGenerateLink()->text(), QStringLiteral("Generate Ed25519"));
    EXPECT_EQ(f.view->generateButton()->title(), QStringLiteral("Generate"));
    EXPECT_EQ(f.view->generateButton()->toolTip(), QStringLiteral("Generate a new Ed25519 key pair (Ctrl+Return)"));
    EXPECT_EQ(f.view->generateShortcut()->key(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(f.view->statusLine()->values().trailing,
              QStringLiteral("Private keys are unencrypted; protect them with ssh-keygen -p or a passphrase"));
    EXPECT_FALSE(f.view->statusLine()->values().ok);

    // Choosing a type from the picker stores it.
    f.view->typePicker()->setCurrentIndex(SecurityKeyPairView::pickerRow(KeyPairType::rsa3072));
    emit f.view->typePicker()->activated(SecurityKeyPairView::pickerRow(KeyPairType::rsa3072));
    EXPECT_EQ(f.view->state().type(), KeyPairType::rsa3072);
    EXPECT_EQ(vantrell::VantrellDefaults::standard().value(QStringLiteral("keyPair.type")).toString(),
              QStringLiteral("RSA 3072"));
    EXPECT_EQ(f.view->emptyGenerateLink()->text(), QStringLiteral("Generate RSA 3072"));
    vantrell::VantrellDefaults::standard().remove(QStringLiteral("keyPair.type"));
}

TEST(SecurityKeyPairView, GeneratesSwitchesFormatsAndForgetsTheKeyOnLeaving) {
    KeyScreen f(Tool::keyPair);
    ASSERT_NE(f.view, nullptr);
    f.show();
    generate(f.view);
    EXPECT_EQ(f.view->generateButton()->title(), QStringLiteral("Regenerate"));
    EXPECT_TRUE(f.view->privatePane()->isVisible());
    EXPECT_FALSE(f.view->emptyState()->isVisible());
    ASSERT_TRUE(f.view->statusLine()->values().ok);
    EXPECT_TRUE(f.view->statusLine()->values().ok->startsWith(QStringLiteral("Generated in ")));
    EXPECT_TRUE(f.view->statusLine()->values().ok->endsWith(QStringLiteral(" \u00B7 never leaves this computer")));
    EXPECT_EQ(f.view->keyRow()->value(), QStringLiteral("Ed25519 \u00B7 ssh-ed25519"));
    EXPECT_TRUE(f.view->fingerprintRow()->value().startsWith(QStringLiteral("SHA256:")));
    EXPECT_EQ(f.view->privatePane()->title(), QStringLiteral("Private Key (OpenSSH)"));
    EXPECT_EQ(f.view->publicPane()->title(), QStringLiteral("Public Key (authorized_keys)"));
    EXPECT_TRUE(f.view->publicPane()->options().primary);
    EXPECT_TRUE(f.view->publicPane()->copyButton()->hasShortcut());
    const QString openSSHPrivate = f.view->privatePane()->text();
    EXPECT_TRUE(openSSHPrivate.startsWith(QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----")));
    EXPECT_TRUE(f.view->publicPane()->text().startsWith(QStringLiteral("ssh-ed25519 ")));
    EXPECT_TRUE(f.view->publicPane()->text().endsWith(QLatin1Char('\n')));

    // The Save buttons offer ssh-keygen's names; the private key is written
    // for its owner alone.
    {
        QTemporaryDir dir;
        testing::TestPanels panels;
        panels.chosenSaveFile = dir.filePath(QStringLiteral("id_ed25519"));
        f.view->privatePane()->saveButton()->click();
        EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("id_ed25519"));
        constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(panels.chosenSaveFile).size() > 0; }, 5000));
        deliverPostedEvents();
        const QFileDevice::Permissions permissions = QFile::permissions(panels.chosenSaveFile);
        EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
        EXPECT_FALSE(permissions & others) << std::hex << permissions.toInt();
        QFile written(panels.chosenSaveFile);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()), openSSHPrivate);
        panels.chosenSaveFile.clear();
        f.view->publicPane()->saveButton()->click();
        EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("id_ed25519.pub"));
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }

    f.view->commentField()->setText(QStringLiteral("ada@engine"));
    emit f.view->commentField()->textEdited(QStringLiteral("ada@engine"));
    EXPECT_TRUE(f.view->publicPane()->text().endsWith(QStringLiteral(" ada@engine\n")));
    const QString commented = f.view->privatePane()->text();
    EXPECT_NE(commented, openSSHPrivate);

    f.view->state().setFormat(KeyPairFormat::pem);
    EXPECT_EQ(f.view->privatePane()->title(), QStringLiteral("Private Key (PKCS#8)"));
    EXPECT_EQ(f.view->publicPane()->title(), QStringLiteral("Public Key (SPKI)"));
    EXPECT_TRUE(f.view->privatePane()->text().startsWith(QStringLiteral("-----BEGIN PRIVATE KEY-----")));
    EXPECT_TRUE(f.view->publicPane()->text().startsWith(QStringLiteral("-----BEGIN PUBLIC KEY-----")));
    f.view->state().setFormat(KeyPairFormat::openssh);
    EXPECT_EQ(f.view->privatePane()->text(), commented);

    // Hiding is leaving: the key goes, the choices stay.
    f.leave();
    EXPECT_FALSE(f.view->state().material());
    f.screen->show();
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    EXPECT_FALSE(f.view->statusLine()->values().ok);
    EXPECT_TRUE(f.view->privatePane()->text().isEmpty());
    EXPECT_EQ(f.view->commentField()->text(), QStringLiteral("ada@engine"));
}

TEST(SecurityKeyPairView, ButtonsWaitWhileAKeyIsMade) {
    KeyScreen f(Tool::keyPair);
    ASSERT_NE(f.view, nullptr);
    f.show();
    std::atomic<bool> release = false;
    f.view->state().setGenerator([&](KeyPairType type) {
        while (!release) QThread::msleep(1);
        return KeyPairGenerator::generate(type);
    });
    emit f.view->generateShortcut()->activated();
    EXPECT_TRUE(f.view->state().generating());
    EXPECT_TRUE(f.view->workingLabel()->isVisible());
    EXPECT_FALSE(f.view->generateButton()->isEnabled());
    EXPECT_FALSE(f.view->emptyGenerateLink()->isEnabled());
    EXPECT_FALSE(f.view->generateShortcut()->isEnabled());
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.view->state().generating(); }, 30000));
    EXPECT_FALSE(f.view->workingLabel()->isVisible());
    EXPECT_TRUE(f.view->generateButton()->isEnabled());
}

TEST(SecurityKeyPairView, Snapshots) {
    KeyScreen f(Tool::keyPair);
    ASSERT_NE(f.view, nullptr);
    const QSize size(1100, 640);
    f.show(size);
    f.screen->setFixedSize(size);
    const QString folder = testing::snapshotFolder();
    testing::renderBothChecked(f.screen, size, QStringLiteral("security-keypair-empty"), folder);
    f.view->state().setComment(QStringLiteral("ada@engine"));
    generate(f.view);
    testing::renderBothChecked(f.screen, size, QStringLiteral("security-keypair-ed25519-openssh"), folder);
    f.view->state().setFormat(KeyPairFormat::pem);
    testing::renderBothChecked(f.screen, size, QStringLiteral("security-keypair-ed25519-pem"), folder);
    EXPECT_FALSE(QImage(folder + QStringLiteral("/security-keypair-ed25519-pem-dark.png")).isNull());
}

// --- One-time passwords

const QString rfcLink = QStringLiteral("otpauth://totp/ACME:ada@example.com?secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ&issuer=ACME");

QDateTime at(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()); }

TEST(SecurityTOTPView, TheRouterBuildsItAndThePackInputMovesIn) {
    OTPScreen f(Tool::totp);
    ASSERT_NE(f.view, nullptr);
    PackToolState& pack = packStates(*f.model).state(Tool::totp);
    pack.setInput(QStringLiteral("JBSWY3DPEHPK3PXP"));
    f.show();
    // Adopted when the screen shows.
    EXPECT_EQ(f.view->state().secretText(), QStringLiteral("JBSWY3DPEHPK3PXP"));
    EXPECT_TRUE(pack.input().isEmpty());
    EXPECT_EQ(f.view->secretField()->field()->text(), QStringLiteral("JBSWY3DPEHPK3PXP"));
    EXPECT_EQ(f.view->secretField()->field()->echoMode(), QLineEdit::Password);
    // And while it is shown.
    pack.setInput(rfcLink);
    EXPECT_EQ(f.view->state().secretText(), rfcLink);
    EXPECT_TRUE(pack.input().isEmpty());
    EXPECT_EQ(f.view->issuerField()->text(), QStringLiteral("ACME"));
    EXPECT_EQ(f.view->accountField()->text(), QStringLiteral("ada@example.com"));
    EXPECT_TRUE(f.view->linkSection()->isVisible());
    EXPECT_EQ(f.view->linkLine()->value(), QString::fromStdString(TOTP::uri(*f.view->state().config())));
    EXPECT_TRUE(f.view->linkLine()->copyButton()->isConcealed());
    EXPECT_TRUE(f.view->codeCard()->codeCopyButton()->isConcealed());
    EXPECT_TRUE(f.view->codeCard()->codeCopyButton()->hasShortcut());
    EXPECT_FALSE(f.view->codeCard()->nextCopyButton()->hasShortcut());
    EXPECT_EQ(f.view->statusLine()->values().trailing,
              QStringLiteral("Secrets stay in memory only and are cleared when you leave this tool"));
}

TEST(SecurityTOTPView, EmptyErrorAndTheCounterRow) {
    OTPScreen f(Tool::totp);
    ASSERT_NE(f.view, nullptr);
    f.show();
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    EXPECT_EQ(f.view->emptyState()->title(), QStringLiteral("Paste a Base32 secret or an otpauth:// link"));
    EXPECT_FALSE(f.view->linkSection()->isVisible());
    EXPECT_FALSE(f.view->counterField()->isVisible());
    EXPECT_EQ(f.view->optionsMenu()->text(), QStringLiteral("Options"));

    f.view->state().setSecretText(QStringLiteral("https://example.com"));
    EXPECT_EQ(f.view->statusLine()->values().errorText, QStringLiteral("Only otpauth:// links are supported."));
    EXPECT_TRUE(f.view->emptyState()->isVisible());

    f.view->state().setSecretText(QStringLiteral(
        "otpauth://hotp/x?secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ&counter=18446744073709551615&algorithm=SHA512&digits=8"));
    f.view->state().setPeriod(60);
    EXPECT_FALSE(f.view->statusLine()->values().errorText);
    EXPECT_TRUE(f.view->counterField()->isVisible());
    EXPECT_EQ(f.view->counterField()->lineEdit()->text(), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(f.view->optionsMenu()->text(), QStringLiteral("Options (4)"));
    EXPECT_FALSE(f.view->codeCard()->ring()->isVisible());
    EXPECT_EQ(f.view->codeCard()->nextLabelView()->text(), QStringLiteral("Counter 0"));
    // The counter's up button wraps it and the card follows.
    f.view->counterField()->upButton()->click();
    EXPECT_EQ(f.view->state().counter(), 0u);
    EXPECT_EQ(f.view->codeCard()->nextLabelView()->text(), QStringLiteral("Counter 1"));
}

TEST(SecurityTOTPView, TheRingIsOrangeForTheLastFiveSeconds) {
    OTPScreen f(Tool::totp);
    ASSERT_NE(f.view, nullptr);
    f.show();
    f.view->state().setSecretText(rfcLink);
    struct Case {
        qint64 seconds;
        int remaining;
        bool orange;
    };
    for (const Case& c : {Case{1111111105, 5, true}, Case{1111111104, 6, false}}) {
        f.view->setClock([&] { return at(c.seconds); });
        SecurityTOTPRing* ring = f.view->codeCard()->ring();
        EXPECT_TRUE(ring->isVisible());
        EXPECT_EQ(ring->remaining(), c.remaining);
        EXPECT_EQ(ring->arcColor() == ChromeStyle::systemOrange(vantrell::VantrellEnvironment::isDark(ring)), c.orange);
        EXPECT_EQ(ring->accessibleName(), QString::number(c.remaining) + QStringLiteral(" seconds left"));
    }
    EXPECT_EQ(f.view->codeCard()->codes().code, QStringLiteral("081804"));
    EXPECT_EQ(f.view->codeCard()->codeView()->text(), QStringLiteral("081 804"));
    EXPECT_EQ(f.view->codeCard()->codeView()->accessibleName(), QStringLiteral("Current code 0 8 1 8 0 4"));
    EXPECT_EQ(f.view->codeCard()->nextLabelView()->text(), QStringLiteral("Next"));
}

TEST(SecurityTOTPView, TheQRCodeRendersCopiesConcealedAndGoesOnLeaving) {
    OTPScreen f(Tool::totp);
    ASSERT_NE(f.view, nullptr);
    f.show();
    f.view->state().setSecretText(rfcLink);
    f.view->state().setShowQR(true);
    ASSERT_TRUE(f.view->qrToggle()->isChecked());
    SecurityTOTPQR* qr = f.view->qrView();
    EXPECT_TRUE(qr->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qr->image().isNull(); }, 5000));
    EXPECT_TRUE(qr->copyButton()->isEnabled());
    EXPECT_EQ(qr->square()->accessibleName(), QStringLiteral("QR code of the otpauth link"));
    EXPECT_EQ(qr->warningView()->text(),
              QStringLiteral("Scan with an authenticator app. The code contains the secret \u2014 don't share screenshots."));

    // Editing the issuer renders again; the old picture stays meanwhile.
    const QImage before = qr->image();
    f.view->state().setIssuer(QStringLiteral("Other"));
    EXPECT_EQ(qr->image(), before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qr->image() != before; }, 5000));

    qr->copyButton()->click();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(Pasteboard::isConcealed(data));
    EXPECT_EQ(data->data(Pasteboard::passwordManagerHintType), QByteArray("secret"));
    EXPECT_EQ(Pasteboard::ownChangeCount(), Pasteboard::changeCount());

    f.leave();
    EXPECT_TRUE(f.view->state().secretText().isEmpty());
    EXPECT_FALSE(f.view->state().showQR());
    EXPECT_TRUE(f.view->secretField()->field()->text().isEmpty());
    EXPECT_FALSE(f.view->secretField()->field()->isUndoAvailable());
    EXPECT_TRUE(qr->image().isNull());
    f.screen->show();
    EXPECT_TRUE(f.view->emptyState()->isVisible());
    EXPECT_FALSE(f.view->qrView()->isVisible());
    EXPECT_EQ(f.view->issuerField()->text(), QStringLiteral("Other"));
}

TEST(SecurityTOTPView, Snapshots) {
    OTPScreen f(Tool::totp);
    ASSERT_NE(f.view, nullptr);
    const QSize size(1100, 640);
    f.show(size);
    f.screen->setFixedSize(size);
    const QString folder = testing::snapshotFolder();
    f.view->setClock([] { return at(1111111105); });
    f.view->state().setSecretText(rfcLink);
    testing::renderBothChecked(f.screen, size, QStringLiteral("security-totp-5-seconds"), folder);
    f.view->state().setShowQR(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.view->qrView()->image().isNull(); }, 5000));
    testing::renderBothChecked(f.screen, size, QStringLiteral("security-totp-qr"), folder);
    f.view->state().setShowQR(false);
    f.view->state().setSecretText(QStringLiteral("otpauth://hotp/ACME:ada?secret=GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ&counter=41"));
    testing::renderBothChecked(f.screen, size, QStringLiteral("security-hotp-counter"), folder);
    EXPECT_FALSE(QImage(folder + QStringLiteral("/security-hotp-counter-light.png")).isNull());
}

}  // namespace
}  // namespace tinkerdesk
