/*
 * Checks how dropped data turns into local paths and how those paths turn into named texts.
 * Filtering a drop returns its list directly, whereas loading answers later through a callback, so
 * those checks wait on the event loop. TestPanels collects the alerts that loading raises.
 */
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "../Editor/EditorFileTestPanels.h"

namespace tinkerdesk {
namespace {

using testing::TestPanels;
using testing::writeFile;

TEST(CSVPackFiles, DropKeepsLocalFilesInDropOrder) {
    QMimeData data;
    // The web address is left out despite its .csv ending, and the two local paths keep their
    // order.
    data.setUrls({QUrl::fromLocalFile("/data/a.csv"), QUrl("https://example.com/b.csv"),
                  QUrl::fromLocalFile("/data/c.tsv")});
    EXPECT_EQ(CSVPackFiles::droppedFiles(data), (QStringList{"/data/a.csv", "/data/c.tsv"}));
    QMimeData text;
    text.setText("a,b");
    EXPECT_TRUE(CSVPackFiles::droppedFiles(text).isEmpty());
}

TEST(CSVPackFiles, LoadLeavesOutBinaryFilesAfterAnAlert) {
    TestPanels panels;
    QTemporaryDir dir;
    const QString csv = writeFile(QDir(dir.path()), "a.csv", "x,y\n1,2\n");
    const QByteArray pngBytes = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(64, '\0');
    const QString png = writeFile(QDir(dir.path()), "x.png", pngBytes);
    const QString tsv = writeFile(QDir(dir.path()), "b.tsv", "p\tq\n");

    // Stays empty until the callback runs, which tells "not called yet" from "called with no
    // files".
    std::optional<std::vector<CSVPackFile>> loaded;
    CSVPackFiles::load({csv, png, tsv}, [&](std::vector<CSVPackFile> files) { loaded = std::move(files); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 5000));
    ASSERT_EQ(loaded->size(), 2u);
    // The name is the bare file name, without its directory.
    EXPECT_EQ((*loaded)[0], (CSVPackFile{"a.csv", "x,y\n1,2\n"}));
    EXPECT_EQ((*loaded)[1].name, "b.tsv");
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].text, "“x.png” isn't a text file");
    EXPECT_EQ(panels.alerts[0].informativeText, "Choose a CSV or TSV file.");

    // Only binary files: an alert each, and no completion.
    bool called = false;
    CSVPackFiles::load({png, png}, [&](std::vector<CSVPackFile>) { called = true; });
    // Alerts add up over the test: one from the first load plus two here, as the repeated path is
    // not merged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panels.alerts.size() == 3; }, 5000));
    // Gives a late callback the chance to show up before the flag is checked.
    finishBackgroundWork();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tinkerdesk
