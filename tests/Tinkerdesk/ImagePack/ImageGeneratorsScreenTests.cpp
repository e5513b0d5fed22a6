// The palette, placeholder and SVG raster screens: built through the router
// over the window's pack states, their empty and working states, the
// palette of a dropped picture with a sliver under 1 %, copies into the
// clipboard, the placeholder's size errors, the SVG's rendering notes and
// blank input, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "ImagePackTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/ImagePack/ImagePaletteView.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderView.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

// Two notes: a script and an animation.
const QString notedSVG = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\">"
    "<script>alert(1)</script><rect width=\"240\" height=\"120\" fill=\"#0EA5E9\">"
    "<animate attributeName=\"opacity\" from=\"1\" to=\"0.5\" dur=\"1s\"/></rect>"
    "<circle cx=\"60\" cy=\"60\" r=\"30\" fill=\"#FFFFFF\"/></svg>");

// Builds one tool's screen through the router over a model of its own. The screen works on states
// that the model holds, so the model has to outlive it.
struct RoutedScreen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> screen;

    explicit RoutedScreen(Tool tool) {
        ToolScreenContext context;
        context.states = model.get();
        // The router returns a bare pointer, and the unique_ptr takes ownership of it.
        screen.reset(ToolRouter::makeToolScreen(tool, context));
    }
    // The order matters. The screen goes first, then running jobs are waited for, then whatever
    // they posted is delivered. The model is still alive throughout, because members are destroyed
    // after the destructor's body.
    ~RoutedScreen() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
    template <class View>
    View* view() const {
        // Gives nullptr when the router built another type of screen, so the callers' null checks
        // also test the routing.
        return qobject_cast<View*>(screen.get());
    }
};

TEST(ImageGeneratorScreens, RouterBuildsEachScreenOverTheWindowsStates) {
    {
        RoutedScreen routed(Tool::imagePalette);
        auto* view = routed.view<ImagePaletteView>();
        ASSERT_NE(view, nullptr);
        // Addresses are compared, not values: a screen that worked on an equal copy would fail
        // here.
        EXPECT_EQ(&view->state(), &packStates(*routed.model).custom<ImagePaletteState>(Tool::imagePalette));
    }
    {
        RoutedScreen routed(Tool::placeholderImage);
        auto* view = routed.view<ImagePlaceholderView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(&view->state(), &packStates(*routed.model).custom<ImagePlaceholderState>(Tool::placeholderImage));
        EXPECT_EQ(view->state().spec(), ImagePlaceholderState::initialSpec());
    }
    {
        RoutedScreen routed(Tool::svgRaster);
        auto* view = routed.view<ImageSVGRasterView>();
        ASSERT_NE(view, nullptr);
        // This screen has two shared parts, the pack's text state and the custom options, and both
        // must belong to the window.
        EXPECT_EQ(&view->state(), &packStates(*routed.model).state(Tool::svgRaster));
        EXPECT_EQ(&view->options(), &packStates(*routed.model).custom<ImageSVGRasterOptions>(Tool::svgRaster));
        // The catalogue's sample lands in the pack text the screen renders.
        loadSample(*routed.model, Tool::svgRaster);
        EXPECT_EQ(view->inputPane()->name().isEmpty(), false);
        EXPECT_EQ(packStates(*routed.model).state(Tool::svgRaster).input(),
                  QString::fromStdString(std::string(ImageSVGRaster::sample)));
        // The spy is attached after the sample was loaded, so this relies on the render reporting
        // back later, through the event loop that wait() runs.
        QSignalSpy rendered(view, &ImageSVGRasterView::rendered);
        ASSERT_TRUE(rendered.wait(10000));
        // The sample is 240 × 120, and the default scale of 2 gives 480 × 240.
        EXPECT_EQ(view->statusText(), QStringLiteral("SVG 240 × 120 → 480 × 240 px"));
    }
}

TEST(ImagePaletteScreen, EmptyThenADroppedPictureWithASliver) {
    ImagePaletteState state;
    // The view is declared after the state it refers to, so it is destroyed before it.
    ImagePaletteView view(state, state.batch());
    EXPECT_EQ(view.countStepper()->value(), 6);
    EXPECT_EQ(view.emptyState()->title(), "Colours appear here");
    EXPECT_FALSE(view.exportButton()->isEnabled());
    EXPECT_FALSE(view.copyCSSButton()->isEnabled());
    EXPECT_EQ(view.statusLine()->values().ok, std::nullopt);

    // The count is set before the picture arrives, so the first run already asks for eight
    // colours.
    state.setCount(8);
    state.batch().add(ImagePackTest::pngBytes(ImagePackTest::eightColourBands()), QStringLiteral("bands.png"));
    // Adding a picture marks the state as working at once, before the event loop has run.
    EXPECT_TRUE(state.working());
    // Polls while processing events, which is how a result from the background reaches the state.
    // The explicit size_t keeps both sides of the comparison the same type.
    QTRY_COMPARE_WITH_TIMEOUT(state.colors().size(), std::size_t(8), 10000);
    EXPECT_FALSE(state.working());
    const auto rows = view.shownRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.back()->percentLabel()->text(), "<1%");
    EXPECT_EQ(rows.back()->accessibleName(), "#FFFFFF, <1%");
    EXPECT_EQ(view.paletteHeader()->detail(), QStringLiteral("8 colours"));
    EXPECT_TRUE(view.exportButton()->isEnabled());
    EXPECT_TRUE(view.copyCSSButton()->copyText().startsWith(":root {"));
    EXPECT_EQ(view.statusLine()->values().trailing, QStringLiteral("click a value to copy it"));

    // A value copies on a click and the status line says so, until the next run.
    const QString rgb = rows[0]->rgbButton()->value();
    rows[0]->rgbButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), rgb);
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("Copied ") + rgb);

    // A new count keeps the old palette under the working label.
    view.countStepper()->setValue(7);
    EXPECT_EQ(state.count(), 7);
    EXPECT_TRUE(state.working());
    EXPECT_EQ(state.colors().size(), 8u);
    EXPECT_EQ(state.copied(), std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!state.working(), 10000);
    // The count is an upper bound, so a run for seven may give fewer rows.
    EXPECT_LE(state.colors().size(), 7u);

    // Clearing the batch empties the palette and the preview.
    state.batch().clear();
    // No wait is needed: clearing takes effect directly, without a background run.
    EXPECT_TRUE(state.colors().empty());
    EXPECT_FALSE(state.preview());
    EXPECT_EQ(view.emptyState()->title(), "Colours appear here");
    // Drains the pool and the event queue while the view and state still exist, so a late result
    // isn't delivered after they are gone.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(ImagePaletteScreen, AFailedRunShowsItsErrorAndNoColours) {
    ImagePaletteState state;
    ImagePaletteView view(state, state.batch());
    QImage clear(12, 12, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    state.batch().add(ImagePackTest::pngBytes(clear), QStringLiteral("clear.png"));
    QTRY_VERIFY_WITH_TIMEOUT(state.error().has_value(), 10000);
    EXPECT_EQ(view.statusLine()->values().errorText,
              QStringLiteral("The image is fully transparent: no colours to extract."));
    // After a failure the empty state has its own title, different from the one shown before a
    // picture was added.
    EXPECT_EQ(view.emptyState()->title(), "No colours");
    EXPECT_FALSE(view.exportButton()->isEnabled());
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(ImagePlaceholderScreen, RendersAtOnceAndReportsBadSizes) {
    ImagePlaceholderState state;
    ImagePlaceholderView view(state);
    EXPECT_EQ(view.widthField()->placeholderText(), "Width");
    EXPECT_EQ(view.heightField()->accessibleName(), "Height in pixels");
    // With no label typed, the field hints at the text that stands in for it, the size.
    EXPECT_EQ(view.labelField()->placeholderText(), "1200 × 630");
    QSignalSpy rendered(&view, &ImagePlaceholderView::rendered);
    // The first render needs no edit: building the view starts it.
    ASSERT_TRUE(rendered.wait(10000));
    ASSERT_TRUE(view.result().preview);
    EXPECT_EQ(view.result().preview->image.size(), QSize(1200, 630));
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("1200 × 630 PNG"));
    EXPECT_TRUE(view.previewHeader()->detail().value_or("").startsWith("PNG · "));
    EXPECT_TRUE(view.copyImageButton()->isEnabled());

    view.copyDataURI();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("data:image/png;base64,"));
    EXPECT_TRUE(view.statusLine()->values().ok.value_or("").startsWith("Copied data URI ("));

    for (const char* typed : {"0", "9000"}) {
        view.widthField()->setFocus();
        // The selection makes the typed digits replace the old width instead of adding to it.
        view.widthField()->selectAll();
        // Keys arrive one at a time, so “9000” passes through 9, 90 and 900, which are valid
        // widths. The error expected after a single signal therefore needs the render to cover the
        // finished number, not one of the steps.
        QTest::keyClicks(view.widthField(), QString::fromLatin1(typed));
        ASSERT_TRUE(rendered.wait(10000)) << typed;
        EXPECT_EQ(view.statusLine()->values().errorText,
                  QStringLiteral("Width and height must be between 1 and 8192 px."))
            << typed;
        EXPECT_EQ(view.statusLine()->values().ok, std::nullopt);
        // A refused size leaves no output, so the copy and save actions must be off until a valid
        // size is rendered.
        EXPECT_FALSE(view.copyDataURIButton()->isEnabled());
        EXPECT_FALSE(view.saveButton()->isEnabled());
        EXPECT_FALSE(view.copyImageButton()->isEnabled());
    }
    // The typed size stays in the state as typed.
    EXPECT_EQ(state.spec().width, 9000);
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(ImageSVGRasterScreen, EmptyBlankAndTwoNotes) {
    PackToolState text;
    ImageSVGRasterOptions options;
    ImageSVGRasterView view(text, options);
    EXPECT_FALSE(view.working());
    EXPECT_FALSE(view.saveButton()->isEnabled());
    EXPECT_FALSE(view.copyImageButton()->isEnabled());
    EXPECT_EQ(view.statusText(), std::nullopt);

    // Input of nothing but white space counts as empty: it starts no render and shows no error.
    text.setInput(QStringLiteral("  \n\t \n"));
    EXPECT_FALSE(view.working());
    EXPECT_EQ(view.statusLine()->values().errorText, std::nullopt);

    QSignalSpy rendered(&view, &ImageSVGRasterView::rendered);
    text.setInput(notedSVG);
    EXPECT_TRUE(view.working());
    ASSERT_TRUE(rendered.wait(10000));
    // The script and the animation in the markup make the two notes. The line gives their number,
    // and the trailing text spells out the one about scripts.
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("SVG 240 × 120 → 480 × 240 px · 2 rendering notes"));
    EXPECT_EQ(view.statusLine()->values().trailing, QStringLiteral("Scripts are ignored."));
    EXPECT_TRUE(view.outputDetail().value_or("").startsWith("480 × 240 · "));
    EXPECT_TRUE(view.copyImageButton()->isEnabled());

    // Width mode with 1024 on 240 × 120.
    options.setSizeMode(ImageSVGSizeMode::width);
    // The view isn't shown in this test, so isVisible() would be false for any child. isHidden()
    // tells whether the field itself was hidden.
    EXPECT_FALSE(view.pixelsField()->isHidden());
    EXPECT_EQ(view.pixelsField()->accessibleName(), "Width in pixels");
    ASSERT_TRUE(rendered.wait(10000));
    // Changing an option renders again without new input. The default of 1024 pixels as width
    // gives 1024 × 1024 × 120 / 240, so 512 high.
    EXPECT_EQ(view.result().size, (ImagePixelSize{1024, 512}));

    // JPEG over "Transparent": the picker says what is drawn.
    options.setFormat(ImagePlaceholderFormat::jpeg);
    EXPECT_EQ(view.backgroundPicker()->itemText(0), "White (JPEG)");
    EXPECT_EQ(view.outputHeader()->title(), "JPEG");
    // Waits for the JPEG render to arrive, so the copy below works on the current result.
    ASSERT_TRUE(rendered.wait(10000));

    view.copyImage();
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("Copied image."));

    // Clearing the input while a render may run empties the result at once.
    text.setInput(QString());
    EXPECT_FALSE(view.working());
    EXPECT_FALSE(view.result().image);
    EXPECT_FALSE(view.copyImageButton()->isEnabled());
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(ImageGeneratorScreens, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // A failed ASSERT returns from the lambda alone, so the remaining snapshots are still tried.
    // The size is fixed before showing, so the widget is laid out at the size it is rendered in.
    const auto snap = [&](QWidget* widget, const QString& name, QSize at) {
        widget->setFixedSize(at);
        widget->show();
        ASSERT_TRUE(waitUntilShown(widget));
        testing::renderBothChecked(widget, at, name, folder);
    };
    {
        ImagePaletteState state;
        ImagePaletteView view(state, state.batch());
        snap(&view, QStringLiteral("image-palette-empty"), QSize(860, 560));
    }
    {
        ImagePaletteState state;
        state.setCount(8);
        ImagePaletteView view(state, state.batch());
        state.batch().add(ImagePackTest::pngBytes(ImagePackTest::eightColourBands()), QStringLiteral("bands.png"));
        QTRY_COMPARE_WITH_TIMEOUT(state.colors().size(), std::size_t(8), 10000);
        // The thumbnail becomes ready separately from the palette, so both are waited for.
        // Otherwise the picture could depend on which came first.
        QTRY_VERIFY_WITH_TIMEOUT(state.batch().items().front().thumbnail.has_value(), 10000);
        snap(&view, QStringLiteral("image-palette-eight"), QSize(1000, 600));
        // Waits inside the block, while the state and view that the jobs serve are still alive.
        LiveComputePool::shared().waitForDone();
    }
    {
        ImagePlaceholderState state;
        ImagePlaceholderView view(state);
        QSignalSpy rendered(&view, &ImagePlaceholderView::rendered);
        ASSERT_TRUE(rendered.wait(10000));
        snap(&view, QStringLiteral("image-placeholder-open-graph"), QSize(900, 560));
    }
    {
        PackToolState text;
        // The text is already set when the view is built, so this also covers a screen that opens
        // over existing input.
        text.setInput(notedSVG);
        ImageSVGRasterOptions options;
        ImageSVGRasterView view(text, options);
        QSignalSpy rendered(&view, &ImageSVGRasterView::rendered);
        ASSERT_TRUE(rendered.wait(10000));
        snap(&view, QStringLiteral("image-svg-two-notes"), QSize(960, 560));
    }
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

}  // namespace
}  // namespace tinkerdesk
