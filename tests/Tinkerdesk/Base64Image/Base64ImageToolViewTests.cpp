/*
 * Drives the Base64 image screen as a user would, through typed input, buttons, chosen files and
 * drops, and checks the preview box, the header and the actions. Files take a longer path than
 * text: they are read and encoded in the background, the resulting data URI becomes the input, and
 * that input is then decoded like any other. Tests therefore wait for the fileEncoded signal or
 * the background work first, and settle the live compute second. TestPanels answers the save panel
 * and records alerts, so no dialog needs a person.
 */
#include "Tinkerdesk/Base64Image/Base64ImageToolView.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include "../../PNGFixtures.h"
#include "../Editor/EditorFileTestPanels.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Base64Image/Base64ImageText.h"
#include "Tinkerdesk/Base64Image/Base64ImageViews.h"
#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;
using testing::TestPanels;
using Shown = Base64ImageViews::PreviewBox::Shown;

// An upper bound for background work, not a delay: the waits return as soon as their condition
// holds.
constexpr int waitMs = 10000;

QString uriOf(const Bytes& bytes) { return QString::fromStdString(Base64ImageTool::dataURI(bytes)); }

// The cast only reinterprets the bytes for Qt, and the QByteArray takes its own copy. The returned
// path is what the tests hand to encodeFile or put in a drop.
QString writeBytes(const QDir& dir, const QString& name, const Bytes& bytes) {
    return testing::writeFile(dir, name, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// Uses isHidden, not isVisible, because these tests often never show the window, and isVisible is
// false for every child until then.
bool actionsShown(const Base64ImageToolView& view) {
    return !view.copyURIButton()->isHidden() && !view.copyCSSButton()->isHidden() && !view.saveButton()->isHidden();
}
// Not simply the negation of actionsShown: if the three buttons disagree, both functions return
// false, so a half-updated row fails either check.
bool actionsHidden(const Base64ImageToolView& view) {
    return view.copyURIButton()->isHidden() && view.copyCSSButton()->isHidden() && view.saveButton()->isHidden();
}

TEST(Base64ImageToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    ASSERT_NE(f.screen, nullptr);
    Base64ImageToolView& view = *f.screen;
    EXPECT_EQ(&view.state(), &stateOf<Base64ImageState>(*f.model, Tool::base64Image));
    EXPECT_EQ(view.previewBox()->shown(), Shown::hint);
    EXPECT_EQ(view.previewBox()->emptyHint()->text(), QStringLiteral("Paste Base64, or drop an image to encode it"));
    EXPECT_FALSE(view.previewHeader()->detail());
    EXPECT_TRUE(actionsHidden(view));
    EXPECT_FALSE(view.saveShortcut()->isEnabled());
    EXPECT_EQ(view.encodeButton()->title(), QStringLiteral("Encode Image\u2026"));
    for (ChromeButton* button : {view.encodeButton(), view.copyURIButton(), view.copyCSSButton(), view.saveButton()})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(button->symbol())) << button->symbol().toStdString();

    const Bytes png = PNGFixtures::png(PNGFixtures::gradient(3, 2));
    // Goes through the registry instead of the state's setter, which also proves that the
    // registry's entry for this tool reaches the object the screen shows.
    ToolInputRegistry::write(*f.model, Tool::base64Image, uriOf(png));
    settleLive();
    ASSERT_EQ(view.previewBox()->shown(), Shown::picture);
    // The "bytes" wording holds only below 1000 bytes, where the size isn't yet given in KB; a 3
    // by 2 picture stays well under that.
    const QString summary = QStringLiteral("PNG \u00B7 3\u00D72 \u00B7 %1 bytes").arg(png.size());
    EXPECT_EQ(view.previewHeader()->detail(), summary);
    EXPECT_EQ(view.previewBox()->pictureView()->accessibleName(), QStringLiteral("Decoded image, ") + summary);
    EXPECT_EQ(view.previewBox()->pictureView()->image()->size(), QSize(3, 2));
    EXPECT_TRUE(actionsShown(view));
    EXPECT_TRUE(view.saveShortcut()->isEnabled());

    ToolInputRegistry::write(*f.model, Tool::base64Image, QStringLiteral("not base64 at all!!"));
    settleLive();
    EXPECT_EQ(view.previewBox()->shown(), Shown::error);
    EXPECT_EQ(view.previewBox()->errorLabel()->message(), QStringLiteral("Not valid Base64"));
    EXPECT_FALSE(view.previewHeader()->detail());
    EXPECT_TRUE(actionsHidden(view)) << "the buttons go as soon as the input stops decoding";
    // The old picture has to be dropped, not merely covered by the error, or it could reappear
    // with the next output.
    EXPECT_FALSE(view.previewBox()->pictureView()->image());
}

TEST(Base64ImageToolView, UndrawableBytesKeepTheSummaryAndTheActions) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(uriOf(PNGFixtures::headerClaiming(60000, 60000)));
    settleLive();
    // Without a picture and without an error the box falls back to its hint, so the header is the
    // only sign that the input did decode.
    EXPECT_EQ(f.screen->previewBox()->shown(), Shown::hint);
    EXPECT_EQ(f.screen->previewHeader()->detail(), QStringLiteral("PNG \u00B7 60000\u00D760000 \u00B7 45 bytes"));
    EXPECT_TRUE(actionsShown(*f.screen));
}

TEST(Base64ImageToolView, CopiesAndSavesTheDecodedBytes) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    TestPanels panels;
    const Bytes png = PNGFixtures::png(PNGFixtures::gradient(5, 5));
    const QString uri = uriOf(png);
    // Bare Base64 with a line break: the copies are made from the bytes, not the text.
    const QString bare = uri.mid(uri.indexOf(QLatin1Char(',')) + 1);
    stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(bare.left(10) + QLatin1Char('\n') + bare.mid(10));
    settleLive();
    ASSERT_TRUE(actionsShown(*f.screen));

    f.screen->copyURIButton()->click();
    EXPECT_EQ(Pasteboard::readString(), uri);
    f.screen->copyCSSButton()->click();
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("url(\"") + uri + QStringLiteral("\")"));

    QTemporaryDir dir;
    panels.chosenSaveFile = dir.filePath(QStringLiteral("saved.png"));
    f.screen->saveButton()->click();
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("image.png"));
    stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(QString());  // the bytes were taken when the button was pressed
    // A file can exist before its contents are complete, so finishing the background work comes
    // between this check and reading it back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(panels.chosenSaveFile); }, waitMs));
    finishBackgroundWork();
    QFile saved(panels.chosenSaveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray written = saved.readAll();
    EXPECT_EQ(Bytes(written.begin(), written.end()), png);
    EXPECT_TRUE(panels.alerts.empty());
}

TEST(Base64ImageToolView, FilesBecomeDataURIs) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    TestPanels panels;
    QTemporaryDir dir;
    const Bytes png = PNGFixtures::png(PNGFixtures::gradient(4, 3));
    // The same PNG bytes are written under each name, so only the name can explain a different
    // prefix: its registered type comes first, and sniffing is the fallback.
    const struct {
        const char* name;
        const char* prefix;
    } cases[] = {
        {"picture.png", "data:image/png;base64,"},
        {"no-extension", "data:image/png;base64,"},  // sniffed from the bytes
        {"notes.txt", "data:text/plain;base64,"},   // the name's type, as the file says
    };
    for (const auto& c : cases) {
        // Clears the URI left by the previous case, which could otherwise satisfy the prefix check
        // by itself.
        stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(QString());
        // The spy has to exist before encodeFile is called, or an early signal would be missed and
        // the wait would run out.
        QSignalSpy encoded(f.screen, &Base64ImageToolView::fileEncoded);
        f.screen->encodeFile(writeBytes(QDir(dir.path()), QString::fromUtf8(c.name), png));
        ASSERT_TRUE(encoded.wait(waitMs)) << c.name;
        EXPECT_TRUE(stateOf<Base64ImageState>(*f.model, Tool::base64Image).input().startsWith(QLatin1String(c.prefix))) << c.name;
        settleLive();
        // The picture appears even for the URI labelled text/plain, so a declared type doesn't
        // stop the bytes from being drawn.
        EXPECT_EQ(f.screen->previewBox()->shown(), Shown::picture) << c.name << ": decoded again as any input";
    }
    EXPECT_TRUE(panels.alerts.empty());
}

TEST(Base64ImageToolView, RefusedFilesLeaveTheInputAlone) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    TestPanels panels;
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString big = folder.filePath(QStringLiteral("big.png"));
    {
        // Resizing sets the length without writing any data, and leaving the scope closes the file
        // before the screen opens it.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(Base64ImageText::fileLimitBytes + 1));
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("folder.png")));
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading normally blocks until something writes to it, and nothing here
    // ever does. The refusal has to come from the kind of file, since a blocked read would leave
    // the background work unfinished.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Not empty on purpose, so that clearing the input would be noticed as well as replacing it.
    const QString before = QStringLiteral("kept as it was");
    stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(before);
    for (const QString& path : {big, folder.filePath(QStringLiteral("folder.png")), fifo,
                                folder.filePath(QStringLiteral("missing.png"))}) {
        // Counted afresh for each path, so each refusal has to raise exactly one alert and can't
        // borrow one from an earlier path.
        const std::size_t alerts = panels.alerts.size();
        f.screen->encodeFile(path);
        finishBackgroundWork();
        EXPECT_EQ(stateOf<Base64ImageState>(*f.model, Tool::base64Image).input(), before) << path.toStdString();
        EXPECT_EQ(panels.alerts.size(), alerts + 1) << path.toStdString() << ": the user is told";
    }
    // The first alert belongs to the oversized file, because that path comes first in the loop.
    EXPECT_TRUE(panels.alerts.front().informativeText.contains(QStringLiteral("limit"))) << "the size refusal";
    EXPECT_TRUE(panels.questions.empty()) << "no size question is ever asked";

    // One byte less is read.
    QFile::resize(big, Base64ImageText::fileLimitBytes);
    // The file now has exactly the limit's length, so the limit itself is allowed and only the
    // extra byte was refused.
    QSignalSpy encoded(f.screen, &Base64ImageToolView::fileEncoded);
    f.screen->encodeFile(big);
    ASSERT_TRUE(encoded.wait(waitMs));
    // Three zero bytes encode as four "A"s. Ten million bytes grow by a third to about 13.3
    // million characters, which still fits under the 20 MB limit on input.
    EXPECT_TRUE(stateOf<Base64ImageState>(*f.model, Tool::base64Image).input().startsWith(QLatin1String("data:image/png;base64,AAAA")));
    // Megabytes wait for the quiet period before they are decoded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.screen->working(); }, waitMs));
    settleLive();
    // Zeros named .png: the name's type stands, and nothing can draw them.
    EXPECT_EQ(f.screen->previewHeader()->detail(), QStringLiteral("PNG \u00B7 10 MB"));
    EXPECT_EQ(f.screen->previewBox()->shown(), Shown::hint);
}

TEST(Base64ImageToolView, ADropEncodesTheFirstFileAndOutlinesTheBox) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    TestPanels panels;
    QTemporaryDir dir;
    const QString first = writeBytes(QDir(dir.path()), QStringLiteral("first.png"), PNGFixtures::png(PNGFixtures::gradient(2, 2)));
    const QString second = writeBytes(QDir(dir.path()), QStringLiteral("second.png"), PNGFixtures::png(PNGFixtures::gradient(7, 7)));
    // Drag events keep only a pointer to this object, so it has to outlive the events sent below.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    Base64ImageViews::PreviewBox* box = f.screen->previewBox();
    f.widget->resize(900, 560);
    // The window has to be on screen here, since the highlight and checkerboard checks use
    // isVisible.
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));

    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(box->dropTargeted());
    EXPECT_TRUE(box->dropHighlight()->isVisible());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_FALSE(box->dropTargeted());
    EXPECT_FALSE(box->dropHighlight()->isVisible());

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(box->dropTargeted());

    QSignalSpy encoded(f.screen, &Base64ImageToolView::fileEncoded);
    // A drop follows an enter in a real drag, and the leave above ended the first one, so the box
    // is made a target again.
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    // The outline goes at the drop itself, without waiting for the file to be read and encoded.
    EXPECT_FALSE(box->dropTargeted());
    ASSERT_TRUE(encoded.wait(waitMs));
    // Gives a second encode, had the drop started one, the chance to finish and be counted.
    finishBackgroundWork();
    EXPECT_EQ(encoded.count(), 1) << "only the first file";
    settleLive();
    ASSERT_EQ(box->shown(), Shown::picture);
    EXPECT_EQ(box->pictureView()->image()->size(), QSize(2, 2));
    // The picture fills the box with its shape, 12 in from the edges.
    const QRectF drawn = box->pictureView()->pictureRect();
    const QRect room = box->pictureView()->rect().adjusted(12, 12, -12, -12);
    EXPECT_NEAR(std::min(drawn.width(), drawn.height()), std::min(room.width(), room.height()), 0.5);
    EXPECT_TRUE(box->checkerboard()->isVisible());
    // The checkerboard covers the whole content of the box, not just the area behind the picture.
    EXPECT_EQ(box->checkerboard()->size(), box->editorBox()->content()->size());
}

TEST(Base64ImageToolView, Snapshots) {
    RoutedScreen<Base64ImageToolView> f(Tool::base64Image);
    QImage picture = PNGFixtures::gradient(48, 32);
    // The hole spans x 12 to 35 and y 8 to 23, half of each side and centred, so the snapshot
    // shows the checkerboard through the picture as well as around it.
    for (int y = 8; y < 24; ++y)
        for (int x = 12; x < 36; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 0));  // a transparent hole
    stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(uriOf(PNGFixtures::png(picture)));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("base64-image-summary"));
    // No settling comes before this line: it relies on snapshotBoth having let the input finish
    // decoding.
    EXPECT_EQ(f.screen->previewBox()->shown(), Shown::picture);

    // Starts like the Base64 of a PNG, but "!" is outside both alphabets, so the whole input is
    // refused and no partial picture is shown.
    stateOf<Base64ImageState>(*f.model, Tool::base64Image).setInput(QStringLiteral("iVBORw0KGgo!!!"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("base64-image-not-valid"));
    EXPECT_EQ(f.screen->previewBox()->errorLabel()->message(), QStringLiteral("Not valid Base64"));
}

}  // namespace
}  // namespace tinkerdesk
