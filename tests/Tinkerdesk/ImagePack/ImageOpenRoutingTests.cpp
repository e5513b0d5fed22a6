// The file-open flow into the image tools, end to end: photos opened
// together land in the converter's batch and show the converter, one photo
// goes there too, and image bytes opened for a batch tool join its batch.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/ImagePack/ImageConvertView.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Files/FileImport.h"

namespace tinkerdesk {
namespace {

// A real picture in the wanted format, so that the open flow has genuine image bytes to recognise.
QByteArray encoded(ImageFileFormat format) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(180, 60, 30));
    const Bytes bytes = *ImagePackCodec::encodeImage(image, format, 0.9, {});
    // This constructor copies the bytes, so the result does not depend on the local buffer.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QStringList names(const ImageBatchState& batch) {
    QStringList out;
    for (const ImageBatchItem& item : batch.items()) out << item.name;
    return out;
}

// The open commands take no model, so these tests work on the shared model and the shared
// settings. Each test therefore has to start and end with empty batches, or its photos would turn
// up in the next one.
class ImageOpenRouting : public ::testing::Test {
protected:
    void SetUp() override {
        EditorSettings::resetSharedForTesting();
        EditorSettings::shared().clearRecentFiles();
        // Starts at home, so that a selection seen later comes from the open under test and not
        // from an earlier one.
        navigatorOf(sharedAppModel()).navigateHome();
        for (Tool tool : {Tool::imageConvert, Tool::imageResize})
            if (ImageBatchState* batch = imageStateOf(sharedAppModel(), tool)) batch->clear();
    }
    void TearDown() override {
        for (Tool tool : {Tool::imageConvert, Tool::imageResize})
            if (ImageBatchState* batch = imageStateOf(sharedAppModel(), tool)) batch->clear();
        // The batches are cleared first, then the pools are drained, so that no details load or
        // compute job runs on into the next test.
        imageDetailsPool().waitForDone();
        LiveComputePool::shared().waitForDone();
        finishBackgroundWork();
    }

    QString file(const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); }
    // Runs the event loop for up to 5 seconds while it waits, so posted results can arrive.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

    QTemporaryDir dir;
    testing::TestPanels panels;
};

TEST_F(ImageOpenRouting, TwoPhotosLandInTheConvertersBatchAndShowTheConverter) {
    const QString first = file(QStringLiteral("harbour.jpg"), encoded(ImageFileFormat::jpeg));
    const QString second = file(QStringLiteral("bridge.jpg"), encoded(ImageFileFormat::jpeg));
    EditorFileCommands::openFiles({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    ImageBatchState* batch = imageStateOf(sharedAppModel(), Tool::imageConvert);
    ASSERT_TRUE(batch);
    // openFiles returns before the photos are in the batch, so the test waits for the count before
    // it looks at names.
    ASSERT_TRUE(waitFor([&] { return batch->items().size() == 2; }));
    EXPECT_EQ(names(*batch), (QStringList{"harbour.jpg", "bridge.jpg"}));
    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::imageConvert);
    // SetUp emptied this list, so both entries come from this open.
    const QList<QUrl> recent = EditorSettings::shared().recentFiles();
    EXPECT_TRUE(recent.contains(QUrl::fromLocalFile(first)));
    EXPECT_TRUE(recent.contains(QUrl::fromLocalFile(second)));
    // Opening photos together must neither raise an alert nor ask which tool to use.
    EXPECT_TRUE(panels.alerts.empty());
    EXPECT_TRUE(panels.questions.empty());

    // The converter the window shows holds them.
    ToolScreenContext context;
    context.states = &sharedAppModel();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::imageConvert, context));
    auto* view = qobject_cast<ImageConvertView*>(screen.get());
    // The router may return the view itself or a widget that contains it; both are accepted.
    if (!view && screen) view = screen->findChild<ImageConvertView*>();
    ASSERT_TRUE(view);
    // The same address, not merely equal contents: the screen works on the shared batch, so photos
    // opened later show there too.
    EXPECT_EQ(&view->batch(), batch);
    EXPECT_EQ(view->batch().items().size(), 2u);
}

TEST_F(ImageOpenRouting, OnePhotoOpenedAloneGoesToTheConverterToo) {
    const QString photo = file(QStringLiteral("dune.jpg"), encoded(ImageFileFormat::jpeg));
    EditorFileCommands::openFiles({QUrl::fromLocalFile(photo)});
    ImageBatchState* batch = imageStateOf(sharedAppModel(), Tool::imageConvert);
    ASSERT_TRUE(batch);
    ASSERT_TRUE(waitFor([&] { return batch->items().size() == 1; }));
    EXPECT_EQ(names(*batch), QStringList{"dune.jpg"});
    // A photo from disk keeps its path. In the next test the image comes as bytes, so url is empty
    // and data holds them.
    EXPECT_EQ(batch->items().front().url, photo);
    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::imageConvert);
}

TEST_F(ImageOpenRouting, ImageBytesOpenedForABatchToolJoinItsBatch) {
    const QByteArray png = encoded(ImageFileFormat::png);
    const Bytes bytes(png.begin(), png.end());
    EditorFileCommands::openBinary(bytes, FileImport::BinaryKind::image("image/png"), Tool::imageResize,
                                   QStringLiteral("clip.png"));
    ImageBatchState* batch = imageStateOf(sharedAppModel(), Tool::imageResize);
    ASSERT_TRUE(batch);
    // Checked without a wait, unlike after openFiles: bytes are in the batch by the time
    // openBinary returns.
    ASSERT_EQ(batch->items().size(), 1u);
    const ImageBatchItem& item = batch->items().front();
    EXPECT_EQ(item.name, QStringLiteral("clip.png"));
    EXPECT_EQ(item.url, std::nullopt);
    EXPECT_EQ(item.data, png);
    EXPECT_EQ(item.format, ImageFileFormat::png);
    EXPECT_EQ(sessionOf(sharedAppModel()).selection(), Tool::imageResize);
}

}  // namespace
}  // namespace tinkerdesk
