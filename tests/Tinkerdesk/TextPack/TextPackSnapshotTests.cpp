// The transform screens in light and dark with their tools' samples, one
// picture per layout that differs. Set the snapshot folder (see
// VantrellSnapshot) to keep the pictures for review.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/TextPack/CiphersToolView.h"
#include "Tinkerdesk/TextPack/MorseToolView.h"
#include "Tinkerdesk/TextPack/ReverseTextToolView.h"
#include "Tinkerdesk/TextPack/ShuffleToolView.h"
#include "Tinkerdesk/TextPack/SlugifyToolView.h"
#include "Tinkerdesk/TextPack/StripCharsToolView.h"
#include "Tinkerdesk/TextPack/TextBinaryToolView.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {
namespace {

// Settings in a folder of their own, so one picture's options cannot reach the next. The folder
// must be declared first: its path is needed to build the settings, and members are destroyed in
// reverse order, so the settings go before the folder is deleted.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("options.ini")), QSettings::IniFormat));
};

// A tool without a sample gives an empty string, which the snapshot function rejects before it
// builds a screen.
QString sampleOf(Tool tool) {
    const auto found = sample(tool);
    return found ? QString::fromStdString(found->input) : QString();
}

// Builds the screen over its tool's sample with the options set first,
// waits for its result, and renders it in both schemes.
template <class View>
void snapshot(Tool tool, const QString& name, const std::function<void(vantrell::VantrellDefaults&)>& options = {},
              const std::function<void(View&)>& after = {}, std::optional<QString> input = std::nullopt) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = testing::snapshotFolder();
    Store store;
    // Options go in before the screen is constructed, so it starts with them and does not have to
    // react to a change.
    if (options) options(*store.defaults);
    PackToolState io;
    // A given input replaces the tool's sample; the two "detected" and "decoding" pictures use
    // this.
    io.setInput(input.value_or(sampleOf(tool)));
    ASSERT_FALSE(io.input().isEmpty());
    View view(io, *store.defaults);
    // Fixes number grouping and other locale texts, so the pictures do not vary with the machine's
    // settings.
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QSize size(960, 560);
    view.setFixedSize(size);
    view.show();
    QTRY_VERIFY(!view.computeHelper()->isPending());
    QCoreApplication::processEvents();
    // Runs only after the first result is in, so the callback finds a filled screen. It may start
    // new work, which is why the next line waits for the helper again.
    if (after) after(view);
    ASSERT_TRUE(waitUntilShown(&view) && QTest::qWaitFor([&] { return !view.computeHelper()->isPending(); }, 5000));
    tinkerdesk::testing::renderBothChecked(&view, size, name, folder);
    // The pictures are read back from disk, so the checks cover what was really written under the
    // "-light" and "-dark" names.
    const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
    const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    // Samples a point 4 pixels from the left edge at half height, (4, 280) for this size. A scheme
    // that did not take effect would leave both pictures on the same side of 128.
    EXPECT_GT(qGray(light.pixel(4, size.height() / 2)), 128);
    EXPECT_LT(qGray(dark.pixel(4, size.height() / 2)), 128);
    // The screen and its settings are still alive here, so work left in the shared pool ends
    // before they are destroyed and before the next picture starts.
    LiveComputePool::shared().waitForDone();
}

void setText(vantrell::VantrellDefaults& d, const QString& key, std::string_view raw) { TextPackOptions::write(d, key, raw); }

TEST(TextPackSnapshots, EveryTransformScreenInLightAndDark) {
    snapshot<ReverseTextToolView>(Tool::reverseText, QStringLiteral("textpack-reverse"));
    snapshot<ShuffleToolView>(Tool::shuffleLines, QStringLiteral("textpack-shuffle-lines"));
    // Sample mode with a count of 3 and the seed switched on, so three separate options differ
    // from the plain shuffle picture.
    snapshot<ShuffleToolView>(Tool::shuffleLines, QStringLiteral("textpack-shuffle-sample"), [](auto& d) {
        setText(d, TextPackKeys::shuffleMode, rawValue(ShuffleMode::sample));
        TextPackOptions::write(d, TextPackKeys::shuffleCount, std::int64_t{3});
        TextPackOptions::write(d, TextPackKeys::shuffleUseSeed, true);
    });
    snapshot<ShuffleToolView>(Tool::shuffleLines, QStringLiteral("textpack-shuffle-scramble"), [](auto& d) {
        setText(d, TextPackKeys::shuffleMode, rawValue(ShuffleMode::scramble));
        TextPackOptions::write(d, TextPackKeys::shuffleUseSeed, true);
    });
    snapshot<TextBinaryToolView>(Tool::textBinary, QStringLiteral("textpack-text-binary"));
    // The empty braces are empty callbacks, which are tested before they are called. The input is
    // three groups of eight bits, 72, 105 and 33, which are "Hi!" in ASCII.
    snapshot<TextBinaryToolView>(Tool::textBinary, QStringLiteral("textpack-text-binary-detected"), {}, {},
                                 QStringLiteral("01001000 01101001 00100001"));
    snapshot<SlugifyToolView>(Tool::slugify, QStringLiteral("textpack-slugify"));
    snapshot<SlugifyToolView>(Tool::slugify, QStringLiteral("textpack-slugify-file-names"),
                              [](auto& d) { setText(d, TextPackKeys::slugStyle, rawValue(SlugStyle::fileName)); });
    snapshot<StripCharsToolView>(Tool::stripChars, QStringLiteral("textpack-strip-chars"), [](auto& d) {
        // Several kinds share one key, so they are encoded into a single stored value first.
        TextPackOptions::write(d, TextPackKeys::stripKinds,
                               TextPackOptions::encodeStripCharsKinds(
                                   {StripCharsKind::punctuation, StripCharsKind::htmlTags, StripCharsKind::custom}));
    });
    snapshot<CiphersToolView>(Tool::ciphers, QStringLiteral("textpack-ciphers"));
    snapshot<CiphersToolView>(
        Tool::ciphers, QStringLiteral("textpack-ciphers-caesar-shifts"),
        [](auto& d) { setText(d, TextPackKeys::cipherKind, rawValue(CipherKind::caesar)); },
        [](CiphersToolView& view) {
            // Needs the finished result, so it is done in the callback after the first wait and
            // not through the options.
            view.toggleShifts();
            EXPECT_TRUE(view.shiftsPopover()->isVisible());
            // The popover is a window of its own: it is rendered over the
            // screen where it opened.
            view.shiftsPopover()->setParent(&view, Qt::Widget);
            LayoutIntent::markFloats(view.shiftsPopover());
            // Leaves 16 pixels between the popover and the right edge and 48 above it.
            view.shiftsPopover()->move(view.width() - view.shiftsPopover()->width() - 16, 48);
            // Changing a widget's parent hides it, so it has to be shown again after the move into
            // the screen.
            view.shiftsPopover()->show();
        });
    snapshot<CiphersToolView>(Tool::ciphers, QStringLiteral("textpack-ciphers-vigenere"),
                              [](auto& d) { setText(d, TextPackKeys::cipherKind, rawValue(CipherKind::vigenere)); });
    snapshot<MorseToolView>(Tool::morse, QStringLiteral("textpack-morse"));
    // Dots and dashes as input show the decoding layout; in International Morse they read MORSE
    // CODE.
    snapshot<MorseToolView>(Tool::morse, QStringLiteral("textpack-morse-decoding"), {}, {},
                            QStringLiteral("-- --- .-. ... . / -.-. --- -.. ."));
}

}  // namespace
}  // namespace tinkerdesk
