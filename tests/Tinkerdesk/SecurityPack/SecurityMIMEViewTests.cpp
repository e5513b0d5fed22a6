// The MIME Types screen through the router: the Lookup hint and its
// disabled controls, the Browse filter with no match and Escape, drops and
// the chooser on Detect File (a PNG named .jpg, a folder, an empty file, a
// named pipe, 600 files of which the first 500 in name order), the exports,
// and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>

#include "../Editor/EditorFileTestPanels.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToneTable.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEView.h"

namespace tinkerdesk {
namespace {

namespace Text = SecurityPackText::MIME;

// Content the tests expect to be detected as image/png whatever the file is called. Written as
// photo.jpg or a.gif it makes a mismatch, and as a.png it makes none.
QByteArray pngBytes() {
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489");
}

// One routed screen per test, shown and ready to use. Tests act through state() and io() or by
// sending events to the screen, then read the result back from the screen's widgets.
struct MIMEScreen : testing::RoutedScreen<SecurityMIMEView> {
    MIMEScreen() : RoutedScreen<SecurityMIMEView>(Tool::mimeTypes) {
        // The window must be on show before a test body runs, because isVisible() is false for
        // each child of a hidden window and many checks here rest on it.
        widget->resize(980, 600);
        testing::showWithFirstFrameParts(widget.get());
    }
    SecurityMIMEModel& state() const { return screen->state(); }
    // The text state that the pack keeps for this tool in the application model. Setting its input
    // stands in for typing in the Lookup field.
    PackToolState& io() const { return packStates(*model).state(Tool::mimeTypes); }
    // Waits for the batch a drop or the chooser started.
    void waitForBatch(std::size_t rows) const {
        // The number of rows is the total the model holds, not the size of the newest batch. Both
        // conditions are needed: the count alone could be right while detection is still running.
        // After 20 seconds the check fails and prints the count it found, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state().files().size() == rows && !state().detecting(); }, 20000))
            << state().files().size();
    }
    // Waits for the newest text's lookup to be shown.
    void waitForLookup() const {
        // The pending run has to end first; settling before that would let a test read the rows of
        // the previous text.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->computeHelper()->isPending(); }, 20000));
        testing::settleLive();
    }
    // Plays a whole drop without a real drag: an enter event, then the drop, both sent straight to
    // the screen. sendEvent returns only after the event is handled, so the local mime data
    // outlives both events, which hold just a pointer to it.
    void drop(const QList<QUrl>& urls) const {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &event);
    }
};

// A temporary folder that is deleted along with this object. Tests declare it after the screen, so
// the files go first; each test that starts a batch waits for it, or files could vanish while they
// are being read.
struct Files {
    QTemporaryDir dir;
    // Returns the full path, which the chooser test passes on. The file is closed when this
    // function returns, so its bytes are written out before the caller uses the path.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    }
    // Only builds the address and does not look for the file, so it also serves for the folder and
    // the pipe that are made by other means.
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }
};

// Reads from the table's model and not from what is painted. Other roles give the tooltip or the
// symbol of the same cell.
QString cell(QTableView* table, int row, int column, int role = Qt::DisplayRole) {
    return table->model()->index(row, column).data(role).toString();
}

TEST(SecurityMIMEView, LookupStartsWithItsHintAndNothingToExport) {
    MIMEScreen f;
    // Stops here if the router gave no screen of this class, since the next lines go through the
    // pointer.
    ASSERT_NE(f.screen, nullptr);
    EXPECT_EQ(f.screen->pages()->currentIndex(), 0);
    EXPECT_TRUE(f.screen->lookupHint()->isVisible());
    EXPECT_EQ(f.screen->lookupHint()->text(), Text::lookupHint);
    EXPECT_FALSE(f.screen->lookupTable()->isVisible());
    EXPECT_FALSE(f.screen->resultsHeader()->detail().has_value());
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    EXPECT_FALSE(f.screen->exportButton()->isEnabled());
    EXPECT_FALSE(f.screen->filterField()->isVisible());
    EXPECT_FALSE(f.screen->openButton()->isVisible());
    // The shortcut for choosing files is off while Lookup is the current tab; a later test finds
    // it on once Detect File is showing.
    EXPECT_FALSE(f.screen->openShortcut()->isEnabled());

    // Only spaces: no rows, but something to export, the header alone.
    testing::TestPanels panels;
    QTemporaryDir out;
    // The test panels answer the save request with this path and record the name the screen
    // suggested.
    panels.chosenSaveFile = out.filePath(QStringLiteral("mime-types.tsv"));
    f.io().setInput(QStringLiteral("   "));
    // Checked straight after the input is set, with no wait for a lookup: the button follows the
    // text, which is three spaces and so not empty, and not the number of rows.
    EXPECT_TRUE(f.screen->exportButton()->isEnabled());
    f.screen->exportButton()->click();
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("mime-types.tsv"));
    QFile saved(panels.chosenSaveFile);
    // The size is polled as well as the existence, because a file can exist before its bytes have
    // been written.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved.exists() && saved.size() > 0; }, 10000));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file ends with a line feed, unlike the copied text.
    EXPECT_EQ(saved.readAll(), QByteArray("Query\tMIME Type\tExtensions\n"));
}

// The lookup runs as the text changes: past the pack's live size limit it
// says so, as the pack's other screens do, instead of making a million rows.
TEST(SecurityMIMEView, LookupPastTheSizeLimitSaysSoAndShowsNoRows) {
    MIMEScreen f;
    // The cases straddle the limit: 500,001 times four characters is 2,000,004 and refused, while
    // exactly 2,000,000 is accepted. The last text has no separator, so it is a single, very long
    // query. The order matters too: the short text after the refused one shows that the refusal
    // goes away.
    const struct {
        QString input;
        bool refused;
    } cases[] = {
        {QStringLiteral("png,").repeated(500'001), true},
        {QStringLiteral("png"), false},
        {QStringLiteral("p").repeated(2'000'000), false},
    };
    for (const auto& c : cases) {
        f.io().setInput(c.input);
        f.waitForLookup();
        const QString message = f.screen->lookupHint()->text();
        // One label serves both as the hint and as the refusal message. For non-empty input it is
        // visible exactly when the table is not.
        EXPECT_EQ(f.screen->lookupHint()->isVisible(), c.refused) << c.input.size();
        EXPECT_EQ(message.startsWith(QStringLiteral("Input is ")), c.refused) << message.toStdString();
        EXPECT_EQ(f.screen->lookupTable()->isVisible(), !c.refused) << c.input.size();
        // After a refusal the label must get its usual words back even while hidden, or the old
        // message would return the next time the input is emptied.
        if (!c.refused) EXPECT_EQ(message, Text::lookupHint);
    }
}

TEST(SecurityMIMEView, LookupShowsARowPerQuery) {
    MIMEScreen f;
    // Line feeds and commas both separate queries, and the space after the comma is dropped, which
    // makes four queries out of three lines.
    f.io().setInput(QStringLiteral("png\n.webp, report.pdf\nnot-a-known-ext"));
    f.waitForLookup();
    QTableView* table = f.screen->lookupTable();
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(f.screen->lookupHint()->isVisible());
    ASSERT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(f.screen->resultsHeader()->detail(), QStringLiteral("4"));
    EXPECT_EQ(cell(table, 0, 1), QStringLiteral("image/png"));
    // The third query is a whole file name, report.pdf, and is looked up by its extension.
    EXPECT_EQ(cell(table, 2, 1), QStringLiteral("application/pdf"));
    // A query that matches nothing keeps its row, shown as "Unknown" in the secondary tone, so
    // rows and queries stay in step.
    EXPECT_EQ(cell(table, 3, 1), QStringLiteral("Unknown"));
    EXPECT_EQ(table->model()->index(3, 1).data(ToneTable::toneRole).toInt(), static_cast<int>(ToneTable::Tone::secondary));
    // The copy leaves off the final line feed.
    EXPECT_EQ(f.screen->copyButton()->copyText(), f.state().tsv());
    EXPECT_FALSE(f.screen->copyButton()->copyText().endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(f.screen->copyButton()->hasShortcut());
}

// A text is looked up on the pool, away from the window: its rows show
// when its run is through, and a newer text supersedes an older one still
// waiting or running, whose result never shows.
TEST(SecurityMIMEView, TheNewestTextsLookupIsTheOneShown) {
    MIMEScreen f;
    f.io().setInput(QStringLiteral("png"));
    // Read before the event loop has run, so rows here could only have come from a lookup made
    // inside setInput.
    EXPECT_TRUE(f.state().lookupRows().empty()) << "looked up on the window's thread";
    EXPECT_FALSE(f.screen->lookupTable()->isVisible());
    f.waitForLookup();
    ASSERT_EQ(f.state().lookupRows().size(), 1u);
    EXPECT_TRUE(f.screen->lookupTable()->isVisible());

    // The revision is noted so that the next check can count how many results are shown from here
    // on.
    const quint64 before = f.state().lookupRevision();
    // A text past the limit waits its quiet period; the next one at once.
    f.io().setInput(QStringLiteral("gif,").repeated(600'000));
    f.io().setInput(QStringLiteral("pdf\njpg"));
    f.waitForLookup();
    // Two texts were set but only one result was taken in. Had the 2,400,000 characters of "gif,"
    // been processed as well, the revision would have risen by two.
    EXPECT_EQ(f.state().lookupRevision(), before + 1);
    ASSERT_EQ(f.state().lookupRows().size(), 2u);
    EXPECT_EQ(f.state().lookupRows()[0].query, "pdf");
    // The superseded text was over the limit, so a message left here would mean its outcome had
    // come through after all.
    EXPECT_FALSE(f.state().lookupLimitMessage().has_value());
    EXPECT_EQ(f.screen->lookupHint()->isVisible(), false);
    EXPECT_EQ(f.screen->copyButton()->copyText(), f.state().tsv());
}

TEST(SecurityMIMEView, BrowseFiltersAndEscapeEmptiesTheFilter) {
    MIMEScreen f;
    f.state().setTab(SecurityMIMETab::browse);
    EXPECT_EQ(f.screen->pages()->currentIndex(), 1);
    QLineEdit* filter = f.screen->filterField();
    ASSERT_TRUE(filter->isVisible());
    EXPECT_EQ(filter->placeholderText(), QStringLiteral("Type or extension"));
    EXPECT_TRUE(f.screen->exportButton()->isEnabled());
    const int all = f.screen->browseTable()->model()->rowCount();
    // Without a filter the table has a row for each known type, so this count is also what Escape
    // must bring back.
    EXPECT_EQ(static_cast<std::size_t>(all), MIMETool::typeCount());
    EXPECT_FALSE(f.screen->noMatchHint()->isVisible());

    // The letters are typed one at a time, and the model's filter and the rows follow without a
    // wait.
    QTest::keyClicks(filter, QStringLiteral("xyz"));
    EXPECT_EQ(f.state().browseFilter(), QStringLiteral("xyz"));
    EXPECT_EQ(f.screen->browseTable()->model()->rowCount(), 0);
    EXPECT_TRUE(f.screen->noMatchHint()->isVisible());
    EXPECT_EQ(f.screen->noMatchHint()->text(), QStringLiteral("No type matches \u201cxyz\u201d"));
    EXPECT_TRUE(f.screen->browseStatus()->content().text.startsWith(QStringLiteral("0 of ")));
    // Export stays available with no matching rows, unlike on Detect File, where an empty table
    // turns it off.
    EXPECT_TRUE(f.screen->exportButton()->isEnabled());

    // Escape has to empty both the field and the model's filter; clearing just one would leave the
    // words and the rows out of step.
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_TRUE(f.state().browseFilter().isEmpty());
    EXPECT_EQ(f.screen->browseTable()->model()->rowCount(), all);
    EXPECT_FALSE(f.screen->noMatchHint()->isVisible());
    EXPECT_EQ(f.screen->browseStatus()->content().text,
              Text::browseFooter(MIMETool::typeCount(), MIMETool::typeCount(), MIMETool::extensionCount()));
}

TEST(SecurityMIMEView, DroppedFilesAreIdentified) {
    MIMEScreen f;
    Files files;
    files.write(QStringLiteral("photo.jpg"), pngBytes());
    files.write(QStringLiteral("empty.txt"), {});
    ASSERT_TRUE(QDir(files.dir.path()).mkdir(QStringLiteral("Folder")));
    // Opening a named pipe for reading normally blocks until something writes to it. Nothing does
    // here, so a detector that opened it that way would hang and the wait for the batch would time
    // out.
    ASSERT_EQ(::mkfifo(files.dir.filePath(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);

    // Web links alone change nothing.
    f.drop({QUrl(QStringLiteral("https://example.com/a.png"))});
    // The screen did not even change tab, so the drop was turned down before any work started.
    EXPECT_EQ(f.state().tab(), SecurityMIMETab::lookup);
    EXPECT_FALSE(f.screen->workingLabel()->isVisible());

    // The order given here is neither the name order nor its reverse, so the rows below can only
    // come from sorting.
    f.drop({files.url(QStringLiteral("pipe")), files.url(QStringLiteral("photo.jpg")), files.url(QStringLiteral("Folder")),
            files.url(QStringLiteral("empty.txt"))});
    // The tab changes as part of the drop itself, before the batch has finished.
    EXPECT_EQ(f.state().tab(), SecurityMIMETab::detect);
    f.waitForBatch(4);
    EXPECT_FALSE(f.screen->dropArea()->isVisible());
    EXPECT_FALSE(f.screen->dropTargeted());
    QTableView* table = f.screen->detectTable();
    ASSERT_TRUE(table->isVisible());
    // In a file manager's name order, case ignored.
    EXPECT_EQ(cell(table, 0, 0), QStringLiteral("empty.txt"));
    EXPECT_EQ(cell(table, 0, 3), QStringLiteral("Empty file"));
    // A comparison that minded case would put "Folder" ahead of "empty.txt", since capitals sort
    // before small letters.
    EXPECT_EQ(cell(table, 1, 0), QStringLiteral("Folder"));
    EXPECT_EQ(cell(table, 1, 1), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(table, 1, 3), QStringLiteral("Folder"));
    EXPECT_EQ(cell(table, 1, 4), QStringLiteral("0 bytes"));
    EXPECT_EQ(cell(table, 2, 0), QStringLiteral("photo.jpg"));
    EXPECT_EQ(cell(table, 2, 1), QStringLiteral("image/png"));
    EXPECT_EQ(cell(table, 2, 2), QStringLiteral("image/jpeg"));
    // A mismatch is marked in two places: the symbol and tooltip sit on the name in column 0, the
    // warning tone on the extension's type in column 2.
    EXPECT_EQ(cell(table, 2, 0, ToneTable::symbolRole), Text::mismatchSymbol);
    EXPECT_EQ(cell(table, 2, 0, Qt::ToolTipRole), QStringLiteral("The content doesn't match the extension"));
    EXPECT_EQ(table->model()->index(2, 2).data(ToneTable::toneRole).toInt(), static_cast<int>(ToneTable::Tone::warning));
    EXPECT_EQ(cell(table, 3, 0), QStringLiteral("pipe"));
    EXPECT_EQ(cell(table, 3, 3), QStringLiteral("Not a regular file"));
    EXPECT_EQ(cell(table, 3, 4), QStringLiteral("0 bytes"));
    // Only photo.jpg has two types that disagree; the other three rows add to the file count
    // alone.
    EXPECT_EQ(f.screen->detectStatus()->content().text, QStringLiteral("4 files \u00b7 1 extension mismatch"));
    EXPECT_EQ(f.screen->detectStatus()->values().trailing, QStringLiteral("Drop more files to add them"));
    EXPECT_TRUE(f.screen->openShortcut()->isEnabled());
    EXPECT_TRUE(f.screen->clearButton()->isEnabled());

    // Ctrl+Shift+C copies the table: four columns, no size.
    f.screen->copyShortcut()->activated();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // One header and four rows. A line feed at the end would add an empty sixth entry to the
    // split.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("File\tDetected Type\tBy Extension\tDescription"));
    EXPECT_EQ(lines[3].count(QLatin1Char('\t')), 3);

    // Clearing brings back the state before the first drop: the drop area is shown again, and both
    // Clear and Export are off.
    f.screen->clearButton()->click();
    EXPECT_TRUE(f.state().files().empty());
    EXPECT_TRUE(f.screen->dropArea()->isVisible());
    EXPECT_FALSE(f.screen->clearButton()->isEnabled());
    EXPECT_FALSE(f.screen->exportButton()->isEnabled());
}

TEST(SecurityMIMEView, AHoveringDragOfFilesHighlightsTheDropPlaces) {
    MIMEScreen f;
    Files files;
    files.write(QStringLiteral("a.png"), pngBytes());
    f.state().setTab(SecurityMIMETab::detect);
    // The colour at rest is taken from the widget itself, so the later comparisons do not depend
    // on the theme.
    const QColor quiet = f.screen->dropArea()->strokeColor();
    QMimeData links;
    links.setUrls({QUrl(QStringLiteral("https://example.com/a.png"))});
    QDragEnterEvent linksEnter(QPoint(10, 10), Qt::CopyAction, &links, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.screen, &linksEnter);
    EXPECT_FALSE(f.screen->dropTargeted()) << "web links are no files";

    QMimeData mime;
    mime.setUrls({files.url(QStringLiteral("a.png"))});
    // This event and the leave event are sent again further down, so they and the mime data must
    // stay in scope until the end of the test.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.screen, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(f.screen->dropTargeted());
    EXPECT_NE(f.screen->dropArea()->strokeColor(), quiet);
    QDragLeaveEvent leave;
    // Leaving must undo the highlight, or the frame would stay lit after a drag that ended
    // elsewhere.
    QCoreApplication::sendEvent(f.screen, &leave);
    EXPECT_FALSE(f.screen->dropTargeted());
    EXPECT_EQ(f.screen->dropArea()->strokeColor(), quiet);

    // Over a filled table the overlay frame shows only while files hover.
    f.drop({files.url(QStringLiteral("a.png"))});
    f.waitForBatch(1);
    // The drop also ended the hover, so the overlay is hidden although no leave event was sent.
    EXPECT_FALSE(f.screen->dropOverlay()->isVisible());
    QCoreApplication::sendEvent(f.screen, &enter);
    EXPECT_TRUE(f.screen->dropOverlay()->isVisible());
    // The overlay's geometry is in its parent's coordinates, so being equal to the parent's rect
    // means that it covers the parent completely.
    EXPECT_EQ(f.screen->dropOverlay()->geometry(), f.screen->dropOverlay()->parentWidget()->rect());
    QCoreApplication::sendEvent(f.screen, &leave);
    EXPECT_FALSE(f.screen->dropOverlay()->isVisible());
}

TEST(SecurityMIMEView, SixHundredDroppedFilesKeepTheFirst500ByName) {
    MIMEScreen f;
    Files files;
    QList<QUrl> urls;
    for (int i = 1; i <= 600; ++i) {
        // The numbers are not padded with zeros, so character order and natural order differ: by
        // characters file10.png would come second, right after file1.png.
        const QString name = QStringLiteral("file%1.png").arg(i);
        files.write(name, pngBytes());
        urls << files.url(name);
    }
    // Reversed so that the order of arrival cannot pass for the name order. Cutting to 500 before
    // sorting would keep file101 to file600, while sorting first keeps file1 to file500.
    std::reverse(urls.begin(), urls.end());
    f.drop(urls);
    f.waitForBatch(500);
    EXPECT_EQ(f.state().files()[1].name, "file2.png");
    EXPECT_EQ(f.state().files()[9].name, "file10.png");
    EXPECT_EQ(f.state().files().back().name, "file500.png");
    // The footer counts the rows that were kept and does not mention the hundred left out.
    EXPECT_EQ(f.screen->detectStatus()->content().text, QStringLiteral("500 files"));
}

TEST(SecurityMIMEView, TheChooserIdentifiesWhatWasChosen) {
    MIMEScreen f;
    Files files;
    const QString png = files.write(QStringLiteral("b.png"), pngBytes());
    // PNG content under a .gif name gives the one mismatch in the footer. The names are also
    // passed on as b before a, so sorting them as a drop does would show.
    const QString other = files.write(QStringLiteral("a.gif"), pngBytes());
    f.state().setTab(SecurityMIMETab::detect);
    ASSERT_TRUE(f.screen->dropEmptyState()->isVisible());
    EXPECT_EQ(f.screen->dropEmptyState()->title(), QStringLiteral("Drop files to identify them"));
    // The call returns while the dialog is open instead of waiting for an answer, which lets the
    // test inspect it and answer for the user.
    QFileDialog* dialog = f.screen->chooseFiles();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Identify"));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    // On Unix this filter makes Qt list pipes, sockets and device files, which are left out
    // otherwise.
    EXPECT_TRUE(dialog->filter().testFlag(QDir::System)) << "a named pipe can be chosen";
    // The panel's order is kept.
    emit dialog->filesSelected({png, other});
    // Sending the signal by hand does not close the dialog as pressing its button would, so the
    // test closes it.
    dialog->close();
    f.waitForBatch(2);
    EXPECT_EQ(f.state().files()[0].name, "b.png");
    EXPECT_EQ(f.state().files()[1].name, "a.gif");
    EXPECT_EQ(f.screen->detectStatus()->content().text, QStringLiteral("2 files \u00b7 1 extension mismatch"));
}

TEST(SecurityMIMEView, KeepsItsTabAndRowsAcrossScreens) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    // The application model owns the states and the screens only borrow them. It is declared
    // before both screens so that it outlives them.
    context.states = model.get();
    {
        // The first screen is destroyed at the end of this block, so what the second one shows can
        // only come from the states.
        std::unique_ptr<QWidget> first(ToolRouter::makeToolScreen(Tool::mimeTypes, context));
        auto* view = qobject_cast<SecurityMIMEView*>(first.get());
        ASSERT_NE(view, nullptr);
        view->state().setTab(SecurityMIMETab::browse);
        view->state().setBrowseFilter(QStringLiteral("json"));
    }
    std::unique_ptr<QWidget> second(ToolRouter::makeToolScreen(Tool::mimeTypes, context));
    auto* view = qobject_cast<SecurityMIMEView*>(second.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pages()->currentIndex(), 1);
    EXPECT_EQ(view->filterField()->text(), QStringLiteral("json"));
    // The tab and the filter are kept, but a hover belongs to one screen and does not carry over.
    EXPECT_FALSE(view->dropTargeted());
}

TEST(SecurityMIMEView, Snapshots) {
    {
        // Each picture gets a screen of its own, so the tab, filter and rows of one cannot leak
        // into the next.
        MIMEScreen f;
        f.io().setInput(QStringLiteral("png\n.webp\nreport.pdf\napplication/json\nfoo.unknownext"));
        f.waitForLookup();
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-mime-lookup"), QSize(900, 480));
    }
    {
        MIMEScreen f;
        f.state().setTab(SecurityMIMETab::browse);
        // The filter is set on the model and not typed, so the picture also depends on the field
        // following the model.
        f.state().setBrowseFilter(QStringLiteral("xyz"));
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-mime-browse-no-match"), QSize(900, 420));
    }
    {
        MIMEScreen f;
        f.state().setTab(SecurityMIMETab::detect);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-mime-detect-empty"), QSize(900, 420));
    }
    {
        MIMEScreen f;
        Files files;
        // The four items fill the table with different kinds of row: a mismatch, plain text, an
        // empty file and a folder.
        files.write(QStringLiteral("photo.jpg"), pngBytes());
        files.write(QStringLiteral("notes.txt"), "plain words\n");
        files.write(QStringLiteral("empty.bin"), {});
        ASSERT_TRUE(QDir(files.dir.path()).mkdir(QStringLiteral("Folder")));
        f.drop({files.url(QStringLiteral("photo.jpg")), files.url(QStringLiteral("notes.txt")),
                files.url(QStringLiteral("empty.bin")), files.url(QStringLiteral("Folder"))});
        // Without the wait the picture could be taken before the rows are in, and would differ
        // from run to run.
        f.waitForBatch(4);
        testing::snapshotBoth(f.widget.get(), QStringLiteral("security-mime-detect-mismatch"), QSize(900, 420));
    }
}

}  // namespace
}  // namespace tinkerdesk
