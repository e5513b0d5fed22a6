/*
 * Checks the base-N encoder from the inside out: the model's stored option, the conversion itself,
 * the words made from a result, and then the whole screen. Input text and options go into a static
 * compute function, whose result carries the output, an error, a hex flag and a byte count; the
 * labels and the swap button are derived from that. The encoding alone is shown to outlast a
 * model, through the settings store, so screen tests set it before relying on it. Typing or
 * changing an option has to settle before the output is read.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "SecurityPackScreenTestSupport.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNModel.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNText.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNView.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityBaseNText;
using Bytes_ = SecurityBaseNBytes;

// Settings in a temporary folder of their own, so cases cannot see each other's values. The folder
// is declared first: it exists before the file in it is opened, and it is removed after the
// settings object has gone.
struct Store {
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

TEST(SecurityBaseNModel, RestoresTheEncodingByItsShownName) {
    struct Case {
        std::optional<QString> stored;
        BaseNEncoding expected;
    };
    // An absent name and an unknown one such as "Base64" both fall back to Base32. The match is
    // exact, down to the space and the capital in "Base32 Hex".
    const Case cases[] = {
        {std::nullopt, BaseNEncoding::base32},
        {QStringLiteral("Base32 Hex"), BaseNEncoding::base32Hex},
        // The engine's own raw value is not a stored name.
        {QStringLiteral("Base32hex"), BaseNEncoding::base32},
        {QStringLiteral("Z85"), BaseNEncoding::z85},
        {QStringLiteral("Base64"), BaseNEncoding::base32},
    };
    for (const Case& c : cases) {
        Store store;
        if (c.stored) store.defaults.setValue(SecurityPackOptions::baseNEncodingKey, *c.stored);
        PackToolState base;
        SecurityBaseNModel model(base, store.defaults);
        EXPECT_EQ(model.encoding(), c.expected) << c.stored.value_or(QStringLiteral("(absent)")).toStdString();
        // The other options start from fixed defaults, whichever encoding was restored.
        EXPECT_FALSE(model.decode());
        EXPECT_EQ(model.bytes(), Bytes_::text);
        EXPECT_TRUE(model.padding());
    }
}

TEST(SecurityBaseNModel, WritesTheShownNameOnEveryChange) {
    Store store;
    PackToolState base;
    SecurityBaseNModel model(base, store.defaults);
    model.setEncoding(BaseNEncoding::base32Hex);
    EXPECT_EQ(store.defaults.string(SecurityPackOptions::baseNEncodingKey), QStringLiteral("Base32 Hex"));
    model.setEncoding(BaseNEncoding::ascii85);
    EXPECT_EQ(store.defaults.string(SecurityPackOptions::baseNEncodingKey), QStringLiteral("Ascii85"));
    PackToolState other;
    // A second model with a fresh base state, sharing nothing with the first but the store, so the
    // value it reports must have been read from there.
    SecurityBaseNModel next(other, store.defaults);
    EXPECT_EQ(next.encoding(), BaseNEncoding::ascii85);
}

TEST(SecurityBaseNModel, Compute) {
    struct Case {
        const char* input;
        bool decode;
        BaseNEncoding encoding;
        Bytes_ bytes;
        bool padding;
        const char* output;
        // Tells whether an error is expected; its wording is not compared. Where one is expected,
        // the output must be empty.
        bool error;
        // True only where hex is a fallback. The same Z85 bytes decoded with hex chosen give the
        // same output and leave this false.
        bool shownAsHex;
    };
    // "Hi" shows the padding because its 16 bits fill four Base32 characters, and four '=' make up
    // the group of eight. "Hello" is 40 bits, exactly eight characters, so it has none. "0OIl"
    // fails since Base58 leaves out those four look-alikes, and empty input gives empty output
    // without an error.
    const Case cases[] = {
        {"Hello", false, BaseNEncoding::base32, Bytes_::text, true, "JBSWY3DP", false, false},
        {"Hi", false, BaseNEncoding::base32, Bytes_::text, true, "JBUQ====", false, false},
        {"Hi", false, BaseNEncoding::base32, Bytes_::text, false, "JBUQ", false, false},
        {"Hello", false, BaseNEncoding::base32Hex, Bytes_::text, true, "91IMOR3F", false, false},
        {"Hello", false, BaseNEncoding::ascii85, Bytes_::text, true, "87cURDZ", false, false},
        {"Hello", false, BaseNEncoding::base58, Bytes_::text, true, "9Ajdvzr", false, false},
        {"86 4f d2 6f b5 59 f7 5b", false, BaseNEncoding::z85, Bytes_::hex, true, "HelloWorld", false, false},
        // Z85 encodes whole 4-byte groups only.
        {"Hello", false, BaseNEncoding::z85, Bytes_::text, true, "", true, false},
        {"zz", false, BaseNEncoding::base32, Bytes_::hex, true, "", true, false},
        {"JBSWY3DP", true, BaseNEncoding::base32, Bytes_::text, true, "Hello", false, false},
        {"jbswy3dp", true, BaseNEncoding::base32, Bytes_::text, true, "Hello", false, false},
        {"HelloWorld", true, BaseNEncoding::z85, Bytes_::hex, true, "86 4f d2 6f b5 59 f7 5b", false, false},
        // Bytes that are not UTF-8 are shown as hex, and said so.
        {"HelloWorld", true, BaseNEncoding::z85, Bytes_::text, true, "86 4f d2 6f b5 59 f7 5b", false, true},
        {"0OIl", true, BaseNEncoding::base58, Bytes_::text, true, "", true, false},
        {"", false, BaseNEncoding::base32, Bytes_::text, true, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.decode ? " decoded" : " encoded"));
        const SecurityBaseNResult result = SecurityBaseNModel::compute(
            {QString::fromUtf8(c.input), 1, c.decode, c.encoding, c.bytes, c.padding});
        EXPECT_EQ(result.output, c.output);
        EXPECT_EQ(result.error.has_value(), c.error) << result.error.value_or("");
        EXPECT_EQ(result.shownAsHex, c.shownAsHex);
    }
}

TEST(SecurityBaseNText, StatusAndTitles) {
    // The last field counts the raw bytes, not the characters shown: "JBSWY3DP" is eight
    // characters long but stands for 5 bytes, in either direction.
    SecurityBaseNResult encoded{"JBSWY3DP", std::nullopt, false, 5};
    EXPECT_EQ(Text::successText(encoded, false), QStringLiteral("5 bytes encoded"));
    EXPECT_EQ(Text::successText(encoded, true), QStringLiteral("5 bytes decoded"));
    EXPECT_EQ(Text::trailingText(encoded), std::nullopt);
    SecurityBaseNResult one{"AE======", std::nullopt, false, 1};
    EXPECT_EQ(Text::successText(one, false), QStringLiteral("1 byte encoded"));
    SecurityBaseNResult failed{"", std::string("Bad."), false, 0};
    EXPECT_EQ(Text::successText(failed, false), std::nullopt);
    EXPECT_EQ(Text::errorText(failed), QStringLiteral("Bad."));
    EXPECT_TRUE(Text::swapDisabled(failed, false));
    SecurityBaseNResult hex{"ff", std::nullopt, true, 1};
    EXPECT_EQ(Text::trailingText(hex), QStringLiteral("Not UTF-8 text, shown as hex"));
    // The second argument disables swapping by itself, even for a result that has output. The hex
    // fallback does not, as the next line shows, and the screen test for swapping hex depends on
    // that.
    EXPECT_TRUE(Text::swapDisabled(hex, true));
    EXPECT_FALSE(Text::swapDisabled(hex, false));

    struct PaddingCase {
        BaseNEncoding encoding;
        bool decode;
        bool shown;
    };
    // Padding is offered for the two Base32 forms and only while encoding. Decoding hides it, and
    // so do Base58 and Ascii85.
    const PaddingCase padding[] = {
        {BaseNEncoding::base32, false, true},  {BaseNEncoding::base32Hex, false, true},
        {BaseNEncoding::base32, true, false},  {BaseNEncoding::base58, false, false},
        {BaseNEncoding::ascii85, false, false},
    };
    for (const PaddingCase& c : padding) EXPECT_EQ(Text::paddingShown(c.encoding, c.decode), c.shown);
}

struct BaseNScreen : testing::SecurityLiveScreen<SecurityBaseNView> {
    BaseNScreen() : SecurityLiveScreen(Tool::baseN) {}
};

TEST(SecurityBaseNView, SwapRoundTripsTheText) {
    BaseNScreen s;
    ASSERT_TRUE(s.view);
    s.state().setEncoding(BaseNEncoding::base32);
    s.type(QStringLiteral("Hello"));
    EXPECT_EQ(s.view->inputPane()->title(), QStringLiteral("Text"));
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("5 bytes encoded"));
    // Swapping moves the output into the input and flips the direction, so a second swap must end
    // at the original text.
    s.view->swapButton()->click();
    s.settle();
    EXPECT_TRUE(s.state().decode());
    EXPECT_EQ(s.io.input(), QStringLiteral("JBSWY3DP"));
    EXPECT_EQ(s.state().output().output, "Hello");
    EXPECT_EQ(s.view->inputPane()->title(), QStringLiteral("Base32"));
    // The view is never shown here, so isVisible() would be false for any child. isVisibleTo()
    // asks whether the checkbox would appear if the view were shown.
    EXPECT_FALSE(s.view->paddingToggle()->isVisibleTo(s.view.get()));
    s.view->swapButton()->click();
    s.settle();
    EXPECT_FALSE(s.state().decode());
    EXPECT_EQ(s.io.input(), QStringLiteral("Hello"));
}

TEST(SecurityBaseNView, BytesShownAsHexSwapBackAsHex) {
    BaseNScreen s;
    s.state().setEncoding(BaseNEncoding::z85);
    s.state().setDecode(true);
    s.type(QStringLiteral("HelloWorld"));
    EXPECT_EQ(s.view->statusLine()->values().trailing, QStringLiteral("Not UTF-8 text, shown as hex"));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Hex"));
    s.view->swapButton()->click();
    s.settle();
    // The swap also has to switch the byte format. "86 4f d2 6f b5 59 f7 5b" read as text would
    // encode the digits and spaces themselves; read as hex it encodes to "HelloWorld" again.
    EXPECT_EQ(s.state().bytes(), Bytes_::hex);
    EXPECT_EQ(s.state().output().output, "HelloWorld");
}

TEST(SecurityBaseNView, PickersDriveTheModel) {
    BaseNScreen s;
    // The encoding is kept in the process's store: another test may have left one.
    s.state().setEncoding(BaseNEncoding::base32);
    // Two bytes leave a Base32 group unfinished, so turning the padding off changes the output,
    // from "JBUQ====" to "JBUQ".
    s.type(QStringLiteral("Hi"));
    ASSERT_EQ(s.view->encodingPicker()->count(), 6);
    EXPECT_EQ(s.view->encodingPicker()->itemText(1), QStringLiteral("Base32 Hex"));
    EXPECT_TRUE(s.view->paddingToggle()->isVisibleTo(s.view.get()));
    s.view->paddingToggle()->setChecked(false);
    s.settle();
    EXPECT_EQ(s.state().output().output, "JBUQ");
    s.view->encodingPicker()->setCurrentIndex(4);
    // Qt emits activated only when a user picks an item, not from setCurrentIndex, so the test
    // sends it by hand.
    emit s.view->encodingPicker()->activated(4);
    s.settle();
    EXPECT_EQ(s.state().encoding(), BaseNEncoding::ascii85);
    EXPECT_FALSE(s.view->paddingToggle()->isVisibleTo(s.view.get()));
    EXPECT_EQ(s.view->outputPane()->title(), QStringLiteral("Ascii85"));
}

TEST(SecurityBaseNView, RouterShowsTheScreen) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::baseN, context));
    ASSERT_TRUE(screen);
    // findChild looks at descendants and not at the widget itself, so both are tried: the router
    // may return the view bare or inside a container.
    EXPECT_TRUE(screen->findChild<SecurityBaseNView*>() || qobject_cast<SecurityBaseNView*>(screen.get()));
    // The context holds a plain pointer to the model, so the screen goes first and the pool is
    // drained while the model still exists.
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(SecurityBaseNSnapshots, SampleInBase58) {
    const QString folder = testing::snapshotFolder();
    BaseNScreen s;
    // Set explicitly, so the picture does not depend on an encoding that an earlier test left in
    // the process's store.
    s.state().setEncoding(BaseNEncoding::base32);
    const auto found = sample(Tool::baseN);
    ASSERT_TRUE(found);
    const QSize size(960, 560);
    s.view->setFixedSize(size);
    s.view->show();
    s.type(QString::fromStdString(found->input));
    // Rendering waits until the window is really on screen, by which time the sample has been
    // typed and computed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.view.get()));
    EXPECT_TRUE(s.view->statusLine()->values().ok.has_value());
    testing::renderBothThemes(s.view.get(), size, QStringLiteral("security-basen-base32"), folder);
}

}  // namespace

}  // namespace tinkerdesk
