// The QR generator screen and the QR tool's container offscreen: the first
// preview, empty and over-long text, the level bringing a code back, the
// export size that re-renders nothing, copy and export, the pickers, the
// narrow layouts, the router's case with the mode tabs, and snapshots in
// light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../Editor/EditorFileTestPanels.h"
#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/QR/QRCodeToolView.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/QR/QRReaderView.h"
#include "Tinkerdesk/QR/QRText.h"
#include "Tinkerdesk/QR/QRToolContainer.h"
#include "Tinkerdesk/QR/QRViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

struct ScreenFixture {
    QRState state;
    // Built from `state`, so `state` has to stay declared above it: members are destroyed in
    // reverse order, and the screen then goes before the state it shows.
    std::unique_ptr<QRCodeToolView> screen = std::make_unique<QRCodeToolView>(state);

    // Waits for the run the last change started to publish.
    void settle() {
        // The order matters. The pool is drained first, because a finished run reaches the GUI
        // thread through its event queue; delivering events before the worker is done would leave
        // the old preview and status on screen.
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
    // Sets the text on the state rather than through the editor, so the tests cover what the
    // screen does with a change and not how keys are handled. It returns once the resulting run is
    // on screen.
    void type(const QString& text) {
        state.setInput(text);
        settle();
    }
    const StatusLineValues& status() const { return screen->statusLine()->values(); }
};

TEST(QRCodeToolView, TheFirstPreviewAndTheControls) {
    ScreenFixture f;
    // Nothing has been typed yet: this settle waits for the run over the text a new state starts
    // with, which is why a preview exists without any input.
    f.settle();
    ASSERT_TRUE(f.state.output().preview);
    EXPECT_FALSE(f.screen->previewBox()->showsPlaceholder());
    EXPECT_EQ(f.screen->previewBox()->accessibleName(), QStringLiteral("QR code preview"));
    EXPECT_TRUE(f.screen->copyButton()->isEnabled());
    EXPECT_TRUE(f.screen->exportButton()->isEnabled());
    EXPECT_TRUE(f.screen->exportShortcut()->isEnabled());
    EXPECT_EQ(f.screen->exportShortcut()->key(), QKeySequence(QKeySequence::Save));
    // The first number is the UTF-8 size of the text and the second is what the largest QR code
    // holds at the chosen level. 2331 belongs to medium, the level at index 1 that the picker must
    // start on.
    EXPECT_EQ(f.status().trailing, QStringLiteral("19 / 2331 bytes"));
    EXPECT_EQ(f.status().errorText, std::nullopt);
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("Text or URL"));
    EXPECT_EQ(f.screen->inputPane()->name(), QStringLiteral("QR code text"));

    QComboBox* level = f.screen->levelPicker();
    ASSERT_EQ(level->count(), 4);
    EXPECT_EQ(level->itemText(0), QStringLiteral("Low (7%)"));
    EXPECT_EQ(level->itemText(3), QStringLiteral("High (30%)"));
    EXPECT_EQ(level->currentIndex(), 1);
    EXPECT_EQ(level->accessibleName(), QStringLiteral("Error correction"));
    QComboBox* sizes = f.screen->sizePicker();
    ASSERT_EQ(sizes->count(), 4);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("256 px"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("1024 px"));
    EXPECT_EQ(sizes->accessibleName(), QStringLiteral("Size"));
    EXPECT_EQ(f.screen->foregroundSwatch()->accessibleName(), QStringLiteral("Foreground: #000000"));
    EXPECT_EQ(f.screen->backgroundSwatch()->accessibleName(), QStringLiteral("Background: #FFFFFF"));
    EXPECT_EQ(f.screen->copyButton()->title(), QStringLiteral("Copy Image"));
    EXPECT_EQ(f.screen->copyButton()->symbol(), QStringLiteral("doc.on.doc"));
    EXPECT_EQ(f.screen->exportButton()->title(), QStringLiteral("Export PNG\u2026"));
    EXPECT_EQ(f.screen->exportButton()->toolTip(), QStringLiteral("Export PNG\u2026 (Ctrl+S)"));
    EXPECT_EQ(f.screen->exportButton()->symbol(), QStringLiteral("square.and.arrow.down"));
    // Asked relative to the screen because the screen was never shown here; plain isVisible()
    // would be false for every child and the check would prove nothing.
    EXPECT_FALSE(f.screen->workingLabel()->isVisibleTo(f.screen.get()));
}

TEST(QRCodeToolView, EmptyAndOverlongTextAndALowerLevel) {
    ScreenFixture f;
    f.type(QString());
    EXPECT_TRUE(f.screen->previewBox()->showsPlaceholder());
    EXPECT_TRUE(f.screen->previewBox()->accessibleName().isEmpty());
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    EXPECT_FALSE(f.screen->exportButton()->isEnabled());
    EXPECT_FALSE(f.screen->exportShortcut()->isEnabled());
    // Empty text is not an error. The placeholder shows and the actions are off, but the status
    // line stays neutral, unlike the over-long text below, which has the same placeholder and does
    // carry a message.
    EXPECT_EQ(f.status().errorText, std::nullopt);
    EXPECT_EQ(f.status().trailing, QStringLiteral("0 / 2331 bytes"));

    f.state.setLevel(QRCorrectionLevel::high);
    // One byte over the limit: high holds 1273 bytes, so 1274 is the shortest text that must fail.
    // The level is set before the text, and the single settle inside type() covers both changes.
    f.type(QString(1274, QLatin1Char('x')));
    EXPECT_TRUE(f.screen->previewBox()->showsPlaceholder());
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    EXPECT_EQ(f.status().errorText,
              QStringLiteral("Text is 1274 bytes; a QR code at this correction level holds at most 1273."));
    EXPECT_EQ(f.status().trailing, QStringLiteral("1274 / 1273 bytes"));

    // The picker sets the level; low holds the same text.
    f.screen->levelPicker()->setCurrentIndex(0);
    emit f.screen->levelPicker()->activated(0);
    EXPECT_EQ(f.state.level(), QRCorrectionLevel::low);
    f.settle();
    EXPECT_FALSE(f.screen->previewBox()->showsPlaceholder());
    EXPECT_TRUE(f.screen->exportButton()->isEnabled());
    EXPECT_EQ(f.status().errorText, std::nullopt);
    // The text is untouched; the limit alone rose from 1273 to 2953, so the same 1274 bytes now
    // fit and the error has to clear without a new edit.
    EXPECT_EQ(f.status().trailing, QStringLiteral("1274 / 2953 bytes"));
}

TEST(QRCodeToolView, TheExportSizeRendersNothingUntilCopied) {
    // Stands in for the file panels and alerts, so that no native window opens while the test
    // runs.
    testing::TestPanels panels;
    ScreenFixture f;
    f.type(QStringLiteral("hello"));
    const auto preview = f.screen->previewBox()->image();
    ASSERT_TRUE(preview);
    // Five bytes fit the smallest code, 21 modules a side, plus a quiet zone of 4 modules on each
    // edge: 29 modules. At 18 pixels a module that gives 29 × 18 = 522.
    EXPECT_EQ(preview->size(), QSize(522, 522));

    f.screen->sizePicker()->setCurrentIndex(0);
    emit f.screen->sizePicker()->activated(0);
    EXPECT_EQ(f.state.exportSize(), 256);
    f.settle();
    // Compared after settle(), so that a run wrongly started by the size change would have had
    // time to publish and replace the picture.
    EXPECT_EQ(f.screen->previewBox()->image(), preview) << "the preview is the same picture, not a new one";

    f.screen->copyImage();
    // The size asked for is a minimum, not exact: modules stay whole pixels and round up. 256 / 29
    // is 8.8, so each module takes 9 pixels and the image is 29 × 9 = 261. For 1024 below it is 36
    // pixels, giving 1044.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(261, 261));
    // Equal counts mean that the latest clipboard change is the one the application made itself.
    EXPECT_EQ(Pasteboard::ownChangeCount(), Pasteboard::changeCount());

    f.state.setExportSize(1024);
    // No settle() between the new size and the copy: the image is rendered at the size in force
    // when copyImage() is called, not taken from the preview.
    f.screen->copyImage();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1044, 1044));
}

TEST(QRCodeToolView, ExportWritesThePNGWhereTheUserChose) {
    QTemporaryDir dir;
    testing::TestPanels panels;
    ScreenFixture f;
    f.settle();
    f.state.setExportSize(512);

    // Cancelled: nothing is written.
    f.screen->exportPNG();
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("qr-example.com.png"));
    EXPECT_EQ(panels.saveTypeFilter, QStringLiteral("PNG Image (*.png)"));

    panels.chosenSaveFile = dir.filePath(QStringLiteral("code.png"));
    f.screen->exportButton()->click();
    // The write need not be finished when click() returns, so the test polls for the file.
    // Existing is not the same as complete, hence the wait for background work before the image is
    // loaded.
    QTRY_VERIFY(QFile::exists(panels.chosenSaveFile));
    finishBackgroundWork();
    const QImage written(panels.chosenSaveFile);
    // The 19 bytes of the starting text need the next larger code, 25 modules, or 33 with the
    // quiet zone. 512 / 33 is 15.5, rounded up to 16 pixels a module: 33 × 16 = 528.
    EXPECT_EQ(written.size(), QSize(528, 528));
    EXPECT_TRUE(panels.alerts.empty());

    // With no code the shortcut and the buttons do nothing.
    panels.saveSuggestedName.clear();
    f.type(QString());
    f.screen->exportPNG();
    f.screen->copyImage();
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty());
}

TEST(QRCodeToolView, ThePickersSetOpaqueForegroundsAndAnyBackground) {
    ScreenFixture f;
    f.settle();
    f.screen->openForegroundPicker();
    QColorDialog* foreground = f.screen->foregroundDialog();
    ASSERT_NE(foreground, nullptr);
    EXPECT_FALSE(foreground->testOption(QColorDialog::ShowAlphaChannel));
    // Emitting colorSelected() plays the user's choice without driving the dialog, and reject()
    // then closes it. The alpha of 90 is there to be dropped: the state must end up with the same
    // red, green and blue, fully opaque.
    emit foreground->colorSelected(QColor(200, 20, 40, 90));
    foreground->reject();
    EXPECT_EQ(f.state.foreground(), QColor(200, 20, 40));
    // The swatch is named in upper-case hex, two digits a channel: 200 is C8, 20 is 14 and 40 is
    // 28.
    EXPECT_EQ(f.screen->foregroundSwatch()->accessibleName(), QStringLiteral("Foreground: #C81428"));

    f.screen->openBackgroundPicker();
    QColorDialog* background = f.screen->backgroundDialog();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->testOption(QColorDialog::ShowAlphaChannel));
    emit background->colorSelected(QColor(255, 255, 255, 0));
    background->reject();
    EXPECT_EQ(f.state.background(), QColor(255, 255, 255, 0));
    f.settle();
    const auto image = f.screen->previewBox()->image();
    ASSERT_TRUE(image);
    // The corner lies in the quiet zone, so it shows the background, whose zero alpha must survive
    // into the image.
    EXPECT_EQ(qAlpha(image->pixel(0, 0)), 0);
    // The first dark module of the top left finder pattern: 4 quiet modules in from each edge, at
    // 16 pixels a module for this 33-module picture, so pixel (64, 64).
    EXPECT_EQ(image->pixel(4 * 16, 4 * 16), qRgb(200, 20, 40));
}

TEST(QRCodeToolView, NarrowWindowsStackThePanesAndNarrowPanesCompactTheActions) {
    ScreenFixture f;
    f.settle();
    f.screen->resize(900, 600);
    f.screen->show();
    // The checks below use isVisible(), which is true only for a widget whose window is shown, so
    // the window must be up first.
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    EXPECT_FALSE(f.screen->split()->isStacked());
    EXPECT_FALSE(f.screen->actionRow()->isCompact());
    EXPECT_TRUE(f.screen->actionRow()->sizeLabel()->isVisible());
    EXPECT_TRUE(f.screen->copyButton()->showsTitle());

    f.screen->resize(500, 700);
    // A resize lets layouts post further requests to themselves; without delivering them the
    // checks would read the arrangement from before the resize.
    deliverPostedEvents();
    EXPECT_TRUE(f.screen->split()->isStacked());

    // Side by side with the preview pane at its narrowest.
    f.screen->resize(560, 600);
    deliverPostedEvents();
    ASSERT_FALSE(f.screen->split()->isStacked());
    // Guards the premise of the checks below: the row really has less room than its full form
    // needs. If the widths in the layout change, this stops the test instead of letting it check
    // the wrong case.
    ASSERT_LT(f.screen->actionRow()->width(), f.screen->actionRow()->fullWidth());
    EXPECT_TRUE(f.screen->actionRow()->isCompact());
    EXPECT_FALSE(f.screen->actionRow()->sizeLabel()->isVisible());
    EXPECT_FALSE(f.screen->copyButton()->showsTitle());
    EXPECT_FALSE(f.screen->exportButton()->showsTitle());
    // With the "Size" label hidden, the accessible name is what still tells a screen reader what
    // the picker is for.
    EXPECT_EQ(f.screen->sizePicker()->accessibleName(), QStringLiteral("Size"));
    // The compact row fits inside its pane.
    EXPECT_LE(f.screen->actionRow()->minimumSizeHint().width(), f.screen->actionRow()->width());
    // Widening again must undo the compact form; the row may not stay compact once it has been
    // narrow.
    f.screen->resize(1200, 600);
    deliverPostedEvents();
    EXPECT_FALSE(f.screen->actionRow()->isCompact());
    EXPECT_TRUE(f.screen->copyButton()->showsTitle());
}

TEST(QRCodeToolView, ThePreviewKeepsEveryModuleSquare) {
    ScreenFixture f;
    f.type(QStringLiteral("hello"));
    f.screen->resize(900, 600);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    QRViews::PreviewBox* box = f.screen->previewBox();
    const QRect drawn = box->imageRect();
    // An empty rectangle would meet the square check and give the pixel loop nothing to look at,
    // so it is ruled out first.
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.width(), drawn.height());
    EXPECT_GE(drawn.left(), QRViews::PreviewBox::padding);
    EXPECT_LE(drawn.right(), box->width() - QRViews::PreviewBox::padding);
    // Drawn without smoothing, the picture holds only the two colours.
    const QImage grabbed = box->grab(drawn).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grabbed.height(); y += 3)
        for (int x = 0; x < grabbed.width(); x += 3) {
            const QRgb pixel = grabbed.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
        }
}

TEST(QRToolContainer, TheRouterShowsTheGeneratorUnderTheModeTabs) {
    // The mode is the process-wide reader's; another test may have left it reading.
    QRReaderState::shared().setMode(QRReaderState::Mode::generate);
    // The environment and the model are declared before the screen, so they outlive it: the screen
    // works on the model's state until it is destroyed.
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::qrCode, context));
    auto* container = qobject_cast<QRToolContainer*>(screen.get());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->mode(), QRMode::generate);
    ASSERT_NE(container->generator(), nullptr);
    // Addresses are compared, not values: the generator must edit the model's own state and not a
    // copy, or text written through the registry further down would never reach it.
    EXPECT_EQ(&container->generator()->state(), &stateOf<QRState>(*model, Tool::qrCode));
    EXPECT_EQ(container->pages()->currentWidget(), container->generator());
    EXPECT_EQ(container->reader(), nullptr) << "the hidden page is built on first use";

    auto* tabs = qobject_cast<QRModeTabs*>(container->generator()->modeTabs());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabs()->accessibleName(), QStringLiteral("QR mode"));
    ASSERT_EQ(tabs->tabs()->count(), 2);
    EXPECT_EQ(tabs->tabs()->title(0), QStringLiteral("Read"));
    EXPECT_EQ(tabs->tabs()->title(1), QStringLiteral("Generate"));
    EXPECT_EQ(tabs->tabs()->selectedIndex(), 1);
    // The tabs lead the tool bar.
    QLayoutItem* first = container->generator()->toolBar()->flowLayout()->itemAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->widget(), tabs);

    // The text typed is the tool's input for the rest of the application.
    ToolInputRegistry::write(*model, Tool::qrCode, QStringLiteral("WIFI:S:home;;"));
    EXPECT_EQ(stateOf<QRState>(*model, Tool::qrCode).input(), QStringLiteral("WIFI:S:home;;"));
    // The write came from outside the screen, so the run it starts has to be waited for like a
    // typed change before the status line shows its 13 bytes.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
    EXPECT_EQ(container->generator()->statusLine()->values().trailing, QStringLiteral("13 / 2331 bytes"));
}

// "Read" builds the reader's page with the same tabs leading its tool bar,
// and the mode is the one reader's: a second window's tool opens reading.
TEST(QRToolContainer, ReadShowsTheReaderAndEveryWindowFollowsTheMode) {
    // Setting the mode explicitly makes the first container build the generator, so that the
    // switch to reading is a real change and is counted once.
    QRReaderState::shared().setMode(QRReaderState::Mode::generate);
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::qrCode, context));
    auto* container = qobject_cast<QRToolContainer*>(screen.get());
    ASSERT_NE(container, nullptr);
    QSignalSpy changed(container, &QRToolContainer::modeChanged);
    container->setMode(QRMode::read);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_NE(container->reader(), nullptr);
    EXPECT_EQ(container->pages()->currentWidget(), container->reader());
    EXPECT_EQ(QRReaderState::shared().mode(), QRReaderState::Mode::read);

    // A second container over the same model, created while the shared mode is reading. It opens
    // on the reader and leaves its generator unbuilt.
    std::unique_ptr<QWidget> second(ToolRouter::makeToolScreen(Tool::qrCode, context));
    auto* other = qobject_cast<QRToolContainer*>(second.get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->pages()->currentWidget(), other->reader());
    EXPECT_EQ(other->generator(), nullptr);

    // Back to the generator, in both.
    other->setMode(QRMode::generate);
    EXPECT_EQ(container->pages()->currentWidget(), container->generator());
    EXPECT_EQ(changed.count(), 2);
}

// The editor's own "Save…" must not take the key from the screen, with the
// focus in the text.
TEST(QRToolContainer, CtrlSExportsOnlyWhileThereIsACode) {
    testing::RoutedScreen<QRToolContainer> f(Tool::qrCode);
    ASSERT_NE(f.screen, nullptr);
    testing::TestPanels panels;
    testing::showWithFirstFrameParts(f.widget.get());
    f.widget->activateWindow();
    // Key shortcuts are matched against the active window, so the key presses below would go
    // nowhere before activation has come through.
    QTRY_VERIFY(f.widget->isActiveWindow());
    CodeEditor* editor = f.screen->generator()->inputPane()->codeEditor();
    ASSERT_NE(editor, nullptr);
    // The focus is put in the text on purpose: that is where the editor's own Ctrl+S would compete
    // with the screen's shortcut.
    f.screen->generator()->inputPane()->focusInput();
    stateOf<QRState>(*f.model, Tool::qrCode).setInput(QString());
    // The shortcut is switched on and off by the published result, so the run has to finish before
    // each key press; otherwise the key would meet the state of the previous text.
    testing::settleLive();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty()) << "nothing to export";
    stateOf<QRState>(*f.model, Tool::qrCode).setInput(QStringLiteral("https://example.org/x"));
    testing::settleLive();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("qr-example.org.png"));
}

TEST(QRCodeToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // Settling before the window is shown keeps a half-finished run out of the picture. An ASSERT
    // in here returns from the lambda and not from the test, so the remaining snapshots are still
    // attempted.
    const auto snap = [&](ScreenFixture& f, const QString& name, QSize size) {
        f.settle();
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        testing::renderBothThemes(f.screen.get(), size, name, folder);
    };
    {
        ScreenFixture f;
        snap(f, QStringLiteral("qr-generator"), QSize(820, 560));
    }
    {
        ScreenFixture f;
        f.state.setInput(QStringLiteral("https://example.com/menu?table=12&lang=en"));
        f.state.setLevel(QRCorrectionLevel::quartile);
        f.state.setForeground(QColor(24, 52, 140));
        // A translucent background, alpha 160 of 255, so the snapshot shows how the preview
        // presents a colour that lets something through.
        f.state.setBackground(QColor(255, 214, 102, 160));
        snap(f, QStringLiteral("qr-generator-colours"), QSize(820, 560));
    }
    {
        ScreenFixture f;
        f.state.setLevel(QRCorrectionLevel::high);
        // 27 bytes over the 1273 that high allows, which brings the error message and the
        // placeholder into the picture.
        f.state.setInput(QString(1300, QLatin1Char('x')));
        snap(f, QStringLiteral("qr-generator-too-long"), QSize(820, 560));
    }
    {
        ScreenFixture f;
        f.state.setInput(QString());
        // Narrower than the 500 pixels at which the layout test finds the panes stacked, so this
        // one covers the stacked arrangement with nothing to show.
        snap(f, QStringLiteral("qr-generator-empty-narrow"), QSize(480, 720));
    }
}

}  // namespace
}  // namespace tinkerdesk
