// The converter and resizer screens: shown through the router, their
// controls bound to their states, the fields of each resize mode, the runs
// their keys start, the summaries and notes in their status lines, the
// factory keeping their states, Ctrl+O going to the list header, and
// snapshots in both themes.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include "../../EventLoopWaits.h"
#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "../Editor/EditorFileTestPanels.h"
#include "../ScreenSnapshotSupport.h"
#include "ImagePackTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Shell/EditorCommands.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/ImagePack/ImageConvertText.h"
#include "Tinkerdesk/ImagePack/ImageConvertView.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/ImagePack/ImageResizeText.h"
#include "Tinkerdesk/ImagePack/ImageResizeView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;
using F = ImageFileFormat;
using M = ImageResizeMode;

// The QByteArray constructor copies the data, so the result stays valid after the source vector is
// gone.
QByteArray bytesOf(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A picture in one flat colour. The tests choose its size for the arithmetic they check, such as
// 30 by 30 for a scale set of 10, 20 and 30.
QByteArray png(int width, int height, QColor colour = QColor(40, 120, 200)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return bytesOf(*ImagePackCodec::encodeImage(image, F::png, std::nullopt, {}));
}

// Waits up to 20 seconds for a run to finish and for the batch to drop its progress. A null or
// already deleted run counts as ended, so tests that need a run to have started assert that
// separately.
bool runEnded(ImageBatchState& batch, ImageBatchRun* run) {
    // The wait handles events, and the run may be deleted by one of them; the QPointer then reads
    // as null instead of dangling.
    QPointer<ImageBatchRun> watched(run);
    return QTest::qWaitFor([&] { return (!watched || watched->isFinished()) && !batch.progress(); }, 20000);
}

// A state on its own pool with no wait, its details loaded as the app does.
template <class State>
struct Screen {
    // Comes before the state, which is built with it, so it is destroyed after the state.
    LiveComputePool pool;
    State state{pool, std::chrono::milliseconds(0)};
    std::unique_ptr<QWidget> view;

    // Builds a view over the state and keeps ownership of it; the returned pointer is valid until
    // the next call or until this object goes. An earlier view is deleted only after the new one
    // has been built.
    template <class View>
    View* make() {
        auto* made = new View(state, state.batch());
        view.reset(made);
        return made;
    }
    void add(const QByteArray& bytes, const QString& name) { state.batch().add(bytes, name); }
    // Waits for the image details alone, not for runs on the state's pool; those are awaited with
    // runEnded. Tests call it after adding files and before making the view, so the first run
    // starts with the details in place.
    void settle() {
        imageDetailsPool().waitForDone();
        deliverPostedEvents();
    }
    // The view goes first, so no widget is left to react to what follows. Then both pools drain
    // and the last events are delivered while the state is still alive to receive them.
    ~Screen() {
        view.reset();
        pool.waitForDone();
        imageDetailsPool().waitForDone();
        deliverPostedEvents();
    }
};

// ---- Through the router

TEST(ImageConvertResizeScreens, TheRouterShowsBothScreensOverTheWindowsStates) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    for (Tool tool : {Tool::imageConvert, Tool::imageResize}) {
        SCOPED_TRACE(std::string(rawValue(tool)));
        std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(tool, context));
        ASSERT_TRUE(screen);
        // Accepts the expected view either as the screen itself or nested inside it, so a wrapper
        // added by the router doesn't matter.
        const bool right = tool == Tool::imageConvert
                               ? (qobject_cast<ImageConvertView*>(screen.get()) || screen->findChild<ImageConvertView*>())
                               : (qobject_cast<ImageResizeView*>(screen.get()) || screen->findChild<ImageResizeView*>());
        EXPECT_TRUE(right);
        screen->resize(900, 600);
        screen->show();
        ASSERT_TRUE(waitUntilShown(screen.get()));
    }
    // Both screens are destroyed by now but the model isn't, so work they started can still
    // deliver its results to living states.
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

// A symbol is looked up by name at run time, so a misspelt one would still compile; this catches
// it.
TEST(ImageConvertResizeScreens, TheDropZoneSymbolsAreInTheKitsTable) {
    for (const QString& symbol : {ImageConvertText::dropSymbol, ImageResizeText::dropSymbol})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

TEST(ImageConvertResizeScreens, TheFactoryKeepsEachStateAcrossScreens) {
    PackStates states;
    for (Tool tool : {Tool::imageConvert, Tool::imageResize}) {
        std::unique_ptr<QWidget> first(imagePackView(tool, states));
        ImageBatchState* batch = imagePackBatch(tool, states);
        ASSERT_TRUE(batch);
        batch->add(png(4, 4), QStringLiteral("kept.png"));
        // Destroying the first screen before making the second shows that the batch belongs to the
        // states and not to a widget.
        first.reset();
        std::unique_ptr<QWidget> second(imagePackView(tool, states));
        EXPECT_EQ(imagePackBatch(tool, states), batch);
        ASSERT_EQ(batch->items().size(), 1u);
        EXPECT_EQ(batch->items().front().name, QStringLiteral("kept.png"));
    }
    // One state per tool. Asking for the converter's state by type right after finds the existing
    // one, so the count stays at 2.
    EXPECT_EQ(states.customCount(), 2u);
    EXPECT_EQ(&states.custom<ImageConvertState>(Tool::imageConvert).batch(), imagePackBatch(Tool::imageConvert, states));
    EXPECT_EQ(states.customCount(), 2u);
    LiveComputePool::shared().waitForDone();
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
}

// ---- The converter

TEST(ImageConvertScreen, ControlsFollowTheStateAndWriteIt) {
    Screen<ImageConvertState> s;
    auto* view = s.make<ImageConvertView>();
    // isVisible is true only when the parents are shown too, so the slider checks below need the
    // view on screen.
    view->show();
    EXPECT_EQ(view->formatPicker()->format(), F::jpeg);
    // One entry per writable format and nothing more, because converting always needs a definite
    // target format.
    EXPECT_EQ(view->formatPicker()->menu()->actions().size(), qsizetype(ImagePackCodec::writableFormats().size()))
        << "no Same as Original";
    EXPECT_TRUE(view->qualitySlider()->isVisible());
    EXPECT_EQ(view->keepMetadataToggle()->text(), QStringLiteral("Keep Metadata"));
    EXPECT_EQ(view->keepMetadataToggle()->toolTip(),
              QStringLiteral("Carry EXIF, GPS and IPTC into the converted files (turn off to strip them)"));
    EXPECT_TRUE(view->keepMetadataToggle()->isChecked());
    struct Case {
        F format;
        bool slider;
    };
    // The slider follows the format in both directions: PNG and TIFF hide it, and WebP and JPEG
    // bring it back.
    for (const Case c : {Case{F::png, false}, Case{F::tiff, false}, Case{F::webp, true}, Case{F::jpeg, true}}) {
        s.state.setFormat(c.format);
        EXPECT_EQ(view->formatPicker()->format(), c.format);
        EXPECT_EQ(view->qualitySlider()->isVisible(), c.slider) << ImageFileFormats::title(c.format);
    }
    // The click tests the way from control to state; the pattern set below tests the way from
    // state to control.
    view->keepMetadataToggle()->click();
    EXPECT_FALSE(s.state.keepMetadata());
    s.state.setPattern(QStringLiteral("{name}-web"));
    EXPECT_EQ(view->namingButton()->pattern(), QStringLiteral("{name}-web"));
    // This computer writes WebP, so the status line has no trailing note.
    EXPECT_EQ(view->statusLine()->values().trailing, std::nullopt);
}

TEST(ImageConvertScreen, AChangedOptionConvertsTheBatchAgainAndTheStatusCountsTheFailure) {
    Screen<ImageConvertState> s;
    s.add(png(8, 6), QStringLiteral("one.png"));
    // Readable as a name but not as a picture, so this item fails while the other one converts.
    s.add(QByteArray("not a picture"), QStringLiteral("two.png"));
    s.settle();
    auto* view = s.make<ImageConvertView>();
    // Building the view is enough to start a run when the batch has items.
    ASSERT_TRUE(view->currentRun());
    ASSERT_TRUE(runEnded(s.state.batch(), view->currentRun()));
    const auto& items = s.state.batch().items();
    // JPEG is the default format, so "one.png" comes out as "one.jpg".
    EXPECT_EQ(items[0].outputs.front().fileName, "one.jpg");
    EXPECT_EQ(items[1].error, QStringLiteral("“two.png” isn't an image this computer can read."));
    const auto status = view->statusLine()->values();
    ASSERT_TRUE(status.ok.has_value());
    // Only the start and the end are compared, leaving out the text between them. The failed file
    // still counts among the 2 images.
    EXPECT_TRUE(status.ok->startsWith(QStringLiteral("2 images · "))) << status.ok->toStdString();
    EXPECT_TRUE(status.ok->endsWith(QStringLiteral(" · 1 failed"))) << status.ok->toStdString();

    s.state.setFormat(F::png);
    // Asserted before waiting, since runEnded would accept a null run and the outputs of the first
    // run could then pass for new ones.
    ASSERT_TRUE(view->currentRun());
    ASSERT_TRUE(runEnded(s.state.batch(), view->currentRun()));
    EXPECT_EQ(s.state.batch().items()[0].outputs.front().fileName, "one.png");
    // An unchanged key starts nothing.
    view->refresh();
    // The finished run is no longer reported as current, so null here means that the refresh began
    // no other.
    EXPECT_EQ(view->currentRun(), nullptr);
}

// ---- The resizer

TEST(ImageResizeScreen, EachModeShowsItsFields) {
    Screen<ImageResizeState> s;
    auto* view = s.make<ImageResizeView>();
    view->show();
    struct Case {
        M mode;
        bool width, height, percent, box, scale;
    };
    // Each row gives the mode and then whether width, height, percent, box sign and source scale
    // are visible. Fit and fill are the two modes that need both sides, so they alone show the
    // sign between the fields.
    const Case cases[] = {
        {M::width, true, false, false, false, false},  {M::height, false, true, false, false, false},
        {M::percent, false, false, true, false, false}, {M::fit, true, true, false, true, false},
        {M::fill, true, true, false, true, false},      {M::scaleSet, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ImageResizeModes::rawValue(c.mode)));
        s.state.setMode(c.mode);
        // The tab index is the mode's numeric value, so the tabs and the enum must keep the same
        // order.
        EXPECT_EQ(view->modeTabs()->selectedIndex(), static_cast<int>(c.mode));
        EXPECT_EQ(view->widthField()->isVisible(), c.width);
        EXPECT_EQ(view->heightField()->isVisible(), c.height);
        EXPECT_EQ(view->percentField()->isVisible(), c.percent);
        EXPECT_EQ(view->boxSign()->isVisible(), c.box);
        EXPECT_EQ(view->sourceScalePicker()->isVisible(), c.scale);
    }
    EXPECT_EQ(view->widthEdit()->accessibleName(), QStringLiteral("Width in pixels"));
    EXPECT_EQ(view->heightEdit()->accessibleName(), QStringLiteral("Height in pixels"));
    EXPECT_EQ(view->percentEdit()->accessibleName(), QStringLiteral("Percent"));
    EXPECT_EQ(view->widthEdit()->width(), 64);
    EXPECT_EQ(view->percentEdit()->width(), 56);
    EXPECT_EQ(view->sourceScaleBox()->count(), 2);
    // The larger scale comes first: index 0 is @3x and index 1 is @2x.
    EXPECT_EQ(view->sourceScaleBox()->itemText(0), QStringLiteral("@3x"));
    EXPECT_EQ(view->sourceScaleBox()->itemText(1), QStringLiteral("@2x"));
}

TEST(ImageResizeScreen, TypedValuesReachTheOptionsAndTheNoteAndTitleFollow) {
    Screen<ImageResizeState> s;
    auto* view = s.make<ImageResizeView>();
    view->show();
    // The field formats numbers by locale, so 1280 may carry a group separator, as in "1,280".
    EXPECT_EQ(view->widthEdit()->text(), QLocale().toString(1280));
    // Selecting everything makes the typed digits replace the old value instead of adding to it.
    view->widthEdit()->selectAll();
    QTest::keyClicks(view->widthEdit(), QStringLiteral("640"));
    EXPECT_EQ(s.state.options().width, 640);
    EXPECT_EQ(view->statusLine()->values().trailing, QStringLiteral("never upscales"));
    // The width is now 640 instead of 1280, yet the title has no count: the size fields aren't
    // counted among the options.
    EXPECT_EQ(view->optionsMenu()->text(), QStringLiteral("Options"));

    // Options are set as a whole, so the test changes a copy that keeps the typed width and hands
    // it back.
    ImageResizeOptions options = s.state.options();
    options.allowUpscale = true;
    s.state.setOptions(options);
    EXPECT_EQ(view->statusLine()->values().trailing, std::nullopt);
    // Allowing upscaling removes the note and counts as one changed option; choosing a format
    // below makes it two.
    EXPECT_EQ(view->optionsMenu()->text(), QStringLiteral("Options (1)"));
    s.state.setFormat(F::jpeg);
    EXPECT_EQ(view->optionsMenu()->text(), QStringLiteral("Options (2)"));

    s.state.setMode(M::scaleSet);
    EXPECT_EQ(view->statusLine()->values().trailing, QStringLiteral("originals treated as @3x"));
    // The scale set has its own default pattern, and the button shows it because no pattern was
    // chosen here.
    EXPECT_EQ(view->namingButton()->defaultPattern(), QStringLiteral("{name}{scale}"));
    EXPECT_EQ(view->namingButton()->pattern(), QStringLiteral("{name}{scale}"));
    view->sourceScaleBox()->setCurrentIndex(1);
    // QComboBox emits activated only when a user picks an entry, not from setCurrentIndex, so the
    // test emits it to stand for the pick.
    emit view->sourceScaleBox()->activated(1);
    EXPECT_EQ(s.state.options().sourceScale, 2);
    EXPECT_EQ(view->statusLine()->values().trailing, QStringLiteral("originals treated as @2x"));
}

TEST(ImageResizeScreen, ARunGivesTheSetWithItsNote) {
    Screen<ImageResizeState> s;
    s.add(png(30, 30), QStringLiteral("icon.png"));
    s.settle();
    // Set before the view exists, so the first run already makes a scale set.
    s.state.setMode(M::scaleSet);
    auto* view = s.make<ImageResizeView>();
    ASSERT_TRUE(runEnded(s.state.batch(), view->currentRun()));
    const ImageBatchItem& item = s.state.batch().items().front();
    ASSERT_EQ(item.outputs.size(), 3u);
    EXPECT_EQ(item.outputs[0].fileName, "icon.png");
    EXPECT_EQ(item.outputs[1].fileName, "icon@2x.png");
    EXPECT_EQ(item.outputs[2].fileName, "icon@3x.png");
    // A 30 px original treated as @3x gives 30 / 3 = 10 px for the base size, then 20 and 30. The
    // base file carries no suffix in its name.
    EXPECT_EQ(item.note, QStringLiteral("10 / 20 / 30 px"));
}

TEST(ImageResizeScreen, AnEditDuringARunReplacesItWithoutCancelledInTheStatus) {
    LiveComputePool pool;
    // With so long a wait, the first run can't finish before the typing replaces it.
    ImageResizeState state(pool, std::chrono::hours(1));  // every run stays in its wait
    state.batch().add(png(40, 30), QStringLiteral("a.png"));
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
    {
        ImageResizeView view(state, state.batch());
        QPointer<ImageBatchRun> first = view.currentRun();
        ASSERT_TRUE(first);
        view.show();
        view.widthEdit()->selectAll();
        QTest::keyClicks(view.widthEdit(), QStringLiteral("20"));
        // The replaced run must be over, whether it has already been deleted or merely finished.
        EXPECT_TRUE(!first || first->isFinished());
        ASSERT_TRUE(view.currentRun());
        EXPECT_NE(view.currentRun(), first.data());
        EXPECT_EQ(state.options().width, 20);
        // Each typed digit may start a run of its own, so the one to follow is fetched after the
        // last key.
        QPointer<ImageBatchRun> last = view.currentRun();
        // Cuts the hour short so that the run goes straight to its work.
        last->endWait();
        ASSERT_TRUE(runEnded(state.batch(), last));
        // 40 by 30 at a width of 20 keeps its proportions: 30 * 20 / 40 = 15.
        EXPECT_EQ(state.batch().items().front().outputs.front().fileName, "a-20x15.png");
        // The replaced run must leave no message behind in the batch.
        EXPECT_EQ(state.batch().message(), std::nullopt);
    }
    // The view is gone by here, and the pool drains while the state still exists.
    pool.waitForDone();
    deliverPostedEvents();
}

// ---- Ctrl+O

TEST(ImageConvertResizeScreens, CtrlOOpensTheListHeadersPanelNotTheEditors) {
    EditorSettings::resetSharedForTesting();
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    testing::TestPanels panels;
    EditorCommands commands(*model, EditorSettings::shared());
    for (Tool tool : {Tool::imageConvert, Tool::imageResize}) {
        SCOPED_TRACE(std::string(rawValue(tool)));
        // The same panels serve both tools, so the counters start again at zero for each.
        panels.chooseFileCount = 0;
        panels.chooseFilesCount = 0;
        sessionOf(*model).setSelection(tool);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The editor's open action sits on the same window as the list, so both could answer the
        // shortcut.
        window.addAction(commands.openAction());
        // The layout gives the view to the window, which deletes it at the end of each pass.
        layout->addWidget(imagePackView(tool, packStates(*model)));
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(waitUntilShown(&window));
        // Qt matches shortcuts against the active window, so the window has to be activated before
        // the key is sent.
        window.activateWindow();
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        deliverPostedEvents();
        // One request for several files and none for a single file: the list header got the
        // shortcut and the editor's panel stayed closed.
        EXPECT_EQ(panels.chooseFilesCount, 1);
        EXPECT_TRUE(panels.filesAllowedMultiple);
        EXPECT_EQ(panels.chooseFileCount, 0);
    }
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

// ---- Snapshots

TEST(ImageConvertResizeSnapshots, TheConverterWithAFailureAndTheFirstOfTwelveFrames) {
    const QString folder = testing::snapshotFolder();
    Screen<ImageConvertState> s;
    s.add(png(640, 480), QStringLiteral("harbour.png"));
    s.add(bytesOf(animatedGIF(12)), QStringLiteral("spinner.gif"));
    // The name ends in .png but the bytes are no picture, which gives the snapshot its failed row.
    s.add(QByteArray("not a picture"), QStringLiteral("notes.png"));
    s.settle();
    auto* view = s.make<ImageConvertView>();
    ASSERT_TRUE(runEnded(s.state.batch(), view->currentRun()));
    // Only the first frame of the animation is converted, and the note tells how many there were.
    EXPECT_EQ(s.state.batch().items()[1].note, QStringLiteral("first of 12 frames"));
    const QSize size(980, 560);
    view->setFixedSize(size);
    view->show();
    ASSERT_TRUE(waitUntilShown(view));
    testing::renderBothThemes(view, size, QStringLiteral("image-convert-failure-frames"), folder);
}

TEST(ImageConvertResizeSnapshots, TheResizersScaleSet) {
    const QString folder = testing::snapshotFolder();
    Screen<ImageResizeState> s;
    s.add(png(300, 300), QStringLiteral("icon.png"));
    s.add(png(600, 600, QColor(200, 90, 40)), QStringLiteral("badge.png"));
    s.settle();
    // Chosen before the view is made, so one run is enough to produce the set.
    s.state.setMode(M::scaleSet);
    auto* view = s.make<ImageResizeView>();
    ASSERT_TRUE(runEnded(s.state.batch(), view->currentRun()));
    // 300 px treated as @3x gives 100, 200 and 300; the 600 px badge has twice those sizes.
    EXPECT_EQ(s.state.batch().items()[0].note, QStringLiteral("100 / 200 / 300 px"));
    const QSize size(980, 560);
    view->setFixedSize(size);
    view->show();
    ASSERT_TRUE(waitUntilShown(view));
    EXPECT_EQ(view->statusLine()->values().trailing, QStringLiteral("originals treated as @3x"));
    testing::renderBothThemes(view, size, QStringLiteral("image-resize-scale-set"), folder);
}

}  // namespace
}  // namespace tinkerdesk
