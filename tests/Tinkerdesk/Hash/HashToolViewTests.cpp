// The hash screen over its state: the first display, the digest list by
// mode (families, HMAC, errors, selection and copying), the expected row's
// verdicts and automatic choice, the file pane (drop, chooser, folders and
// pipes, the wait before a restart, cancelling, re-choosing, removing),
// Ctrl+O in both sources, the router's case and the tool input, and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QAbstractItemView>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Hash/HashPanes.h"
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/Hash/HashToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

using A = HashAlgorithm;

QString q(const char* text) { return QString::fromUtf8(text); }

struct ScreenFixture {
    HashState state;
    std::unique_ptr<HashToolView> screen = std::make_unique<HashToolView>(state);
    QTemporaryDir dir;

    ~ScreenFixture() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
        QTRY_COMPARE_WITH_TIMEOUT(HashFileJob::liveWorkers(), 0, 10000);
    }
    void settle() {
        QTRY_VERIFY(state.output() == HashState::compute(state.inputs()) && !screen->liveCompute()->task().isPending());
    }
    // A screen that never showed the File source has no file pane to wait for.
    void settleFile() {
        QTRY_VERIFY_WITH_TIMEOUT(!state.file().isRunning() && (!filePane() || !filePane()->restartTimer().isActive()),
                                 10000);
    }
    QUrl write(const QString& name, const std::string& content) {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return QUrl::fromLocalFile(path);
    }
    HashDigestList* list() const { return screen->digestList(); }
    // The empty screen on screen, its hidden rows made after its first frame.
    bool showEmpty() {
        screen->resize(900, 700);
        screen->show();
        return waitUntilShown(screen.get()) && QTest::qWaitFor([this] { return list()->hasRows(); }, 5000);
    }
    HashFilePane* filePane() const { return screen->filePane(); }
    QStringList labels() const {
        QStringList shown;
        for (HashDigestRow* row : list()->rows()) shown << row->label();
        return shown;
    }
    QString chipText() const {
        StatusChip* chip = screen->expectedRow()->chip();
        return chip->isHidden() ? QString() : chip->text();
    }
};

TEST(HashToolView, FirstDisplay) {
    ScreenFixture f;
    f.settle();
    EXPECT_EQ(f.screen->sourceTabs()->selectedIndex(), 0);
    EXPECT_EQ(f.screen->sourceTabs()->title(0), q("Text"));
    EXPECT_EQ(f.screen->sourceTabs()->title(1), q("File"));
    EXPECT_EQ(f.screen->formatPicker()->currentText(), q("hex"));
    EXPECT_FALSE(f.screen->hmacToggle()->isChecked());
    EXPECT_TRUE(f.screen->keyRow()->isHidden());
    EXPECT_TRUE(f.screen->algorithmPicker()->isHidden());
    EXPECT_FALSE(f.screen->openFileButton()->isHidden());
    EXPECT_EQ(f.screen->filePane(), nullptr) << "the file pane waits for the File source";
    EXPECT_EQ(f.screen->inputPane()->name(), q("Text to hash"));
    // The model holds the empty text's 13 digests; the list shows the hint.
    EXPECT_EQ(f.state.output().rows.size(), 13u);
    EXPECT_FALSE(f.list()->emptyState()->isHidden());
    EXPECT_TRUE(f.list()->scrollArea()->isHidden());
    EXPECT_FALSE(f.list()->hasRows()) << "the rows wait for the first digests shown";
    EXPECT_EQ(f.list()->emptyState()->title(), q("Type or paste text to hash"));
    EXPECT_EQ(f.list()->emptyState()->hint(), q("Or drop a file on the File tab"));
    EXPECT_EQ(f.list()->header()->title(), q("Digests"));
    EXPECT_EQ(f.list()->header()->detail(), q("UTF-8 \u00b7 hex"));
    EXPECT_EQ(f.chipText(), QString());
}

TEST(HashToolView, AFreshScreenLaysItsPartsOutOnlyWithItsWindow) {
    // A part's layout that placed its widgets while the screen was built
    // placed them at no real width, to place them again when it shows.
    ScreenFixture f;
    const auto placed = [](const QWidget* widget) {
        return widget->testAttribute(Qt::WA_Resized) || widget->testAttribute(Qt::WA_Moved);
    };
    const std::pair<const char*, QWidget*> parts[] = {
        {"the text body's input", f.screen->inputPane()},
        {"the text body's digest list", f.list()},
        {"the empty well's state", f.list()->emptyState()},
    };
    for (const auto& [name, widget] : parts) EXPECT_FALSE(placed(widget)) << name;
    ASSERT_TRUE(f.showEmpty());
    for (const auto& [name, widget] : parts) {
        EXPECT_TRUE(widget->isVisible()) << name;
        EXPECT_GT(widget->width(), HashDigestRow::labelWidth) << name;
    }
    EXPECT_FALSE(f.list()->scrollArea()->isVisible());
    EXPECT_FALSE(f.screen->keyRow()->isVisible());
}

TEST(HashToolView, TheRowsAreMadeHiddenOnceTheEmptyScreenIsOnScreen) {
    // Made after the first frame, not by the first paste's digests.
    ScreenFixture f;
    f.settle();
    EXPECT_FALSE(f.list()->hasRows());
    f.screen->resize(900, 700);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    QTRY_VERIFY(f.list()->hasRows());
    EXPECT_TRUE(f.list()->rows().empty()) << "no digest is shown yet";
    EXPECT_TRUE(f.list()->emptyState()->isVisible());
    f.state.setInput(q("a"));
    f.settle();
    QTRY_COMPARE(f.list()->rows().size(), std::size_t(13));
    QTRY_VERIFY(!f.list()->emptyState()->isVisible());
}

TEST(HashToolView, TheFirstDigestsComeOnScreenTogetherWithTheList) {
    // Rows shown one at a time into a list already on screen lay the whole
    // list out again at each one: none may still be hidden when one shows.
    ScreenFixture f;
    f.settle();
    ASSERT_TRUE(f.showEmpty());
    const QList<HashDigestRow*> rows = f.list()->findChildren<HashDigestRow*>();
    ASSERT_EQ(rows.size(), 13);
    struct ShowWatch final : QObject {
        const QList<HashDigestRow*>* rows = nullptr;
        int shows = 0;
        int stillHidden = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::Show) return false;
            ++shows;
            for (const HashDigestRow* row : *rows) stillHidden += row->isHidden();
            return false;
        }
    } watch;
    watch.rows = &rows;
    for (HashDigestRow* row : rows) row->installEventFilter(&watch);
    f.state.setInput(q("a"));
    f.settle();
    QTRY_COMPARE(f.list()->rows().size(), std::size_t(13));
    EXPECT_EQ(watch.shows, 13);
    EXPECT_EQ(watch.stillHidden, 0);
}

TEST(HashToolView, TheListComesBackWithThePreviousDigestsAlreadyInItsRows) {
    // While a long text is computed the list shows the previous output: the
    // rows made after the first frame hold it already, so the paste sets
    // none of them.
    ScreenFixture f;
    f.settle();
    ASSERT_TRUE(f.showEmpty());
    int changes = 0;
    for (HashDigestRow* row : f.list()->findChildren<HashDigestRow*>())
        QObject::connect(row->valueView()->document(), &QTextDocument::contentsChanged, [&changes] { ++changes; });
    const std::string text(32001, 'w');
    f.state.setInput(QString::fromStdString(text));
    ASSERT_TRUE(f.screen->working());
    ASSERT_EQ(f.list()->rows().size(), 13u);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(f.list()->rows().front()->value().toStdString(), HashTool::hash(std::string(), A::sha224));
    f.settle();
    EXPECT_GE(changes, 13);
    EXPECT_EQ(f.list()->rows().front()->value().toStdString(), HashTool::hash(text, A::sha224));
}

TEST(HashToolView, DigestListByFamilyAndMode) {
    ScreenFixture f;
    f.state.setInput(q("a"));
    f.settle();
    EXPECT_EQ(f.list()->headings(), (QStringList{q("SHA-2"), q("SHA-3"), q("BLAKE2"), q("Legacy"), q("Checksums")}));
    EXPECT_EQ(f.labels(), (QStringList{q("SHA-224"), q("SHA-256"), q("SHA-384"), q("SHA-512"), q("SHA3-256"),
                                       q("SHA3-512"), q("Keccak-256"), q("BLAKE2b-256"), q("MD5"), q("SHA-1"),
                                       q("CRC32"), q("Adler-32"), q("xxHash64")}));

    f.state.setFormat(HashOutputFormat::hexUpper);
    f.settle();
    EXPECT_EQ(f.screen->formatPicker()->currentText(), q("HEX"));
    EXPECT_EQ(f.list()->header()->detail(), q("UTF-8 \u00b7 HEX"));
    EXPECT_EQ(f.list()->rows().front()->value(), f.list()->rows().front()->value().toUpper());

    f.screen->hmacToggle()->click();
    f.settle();
    EXPECT_TRUE(f.state.hmac());
    EXPECT_FALSE(f.screen->keyRow()->isHidden());
    EXPECT_EQ(f.list()->header()->title(), q("HMAC"));
    EXPECT_EQ(f.list()->headings(), (QStringList{q("SHA-2"), q("SHA-3"), q("Legacy")}));
    EXPECT_EQ(f.labels().front(), q("HMAC-SHA-224"));
    EXPECT_EQ(f.labels().back(), q("HMAC-SHA-1"));
    EXPECT_EQ(f.labels().size(), 9);

    // A key that does not decode leaves only its message.
    f.screen->keyRow()->encodingPicker()->setCurrentIndex(2);
    emit f.screen->keyRow()->encodingPicker()->activated(2);
    QTest::keyClicks(f.screen->keyRow()->keyField(), q("abc"));
    EXPECT_EQ(f.state.hmacKeyEncoding(), SecretEncoding::hex);
    EXPECT_EQ(f.state.hmacKey(), q("abc"));
    f.settle();
    EXPECT_FALSE(f.list()->errorLabel()->isHidden());
    EXPECT_EQ(f.list()->errorLabel()->message(), q("The key is not valid hex (an even number of 0-9 / a-f digits)."));
    EXPECT_TRUE(f.list()->scrollArea()->isHidden());
    EXPECT_FALSE(f.list()->emptyState()->isVisibleTo(f.list()));

    // Over the size limit, only the size message.
    f.state.setHMAC(false);
    f.state.setInput(QString(2'000'001, QLatin1Char('x')));
    f.settle();
    EXPECT_TRUE(f.list()->errorLabel()->message().endsWith(q(" Switch to File to hash large data.")));
    EXPECT_TRUE(f.list()->scrollArea()->isHidden());
    EXPECT_EQ(f.state.input().size(), 2'000'001);
}

TEST(HashToolView, WorkingIndicatorOnlyForLongTextsInTheTextSource) {
    ScreenFixture f;
    f.settle();
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    f.state.setInput(QString(32001, QLatin1Char('w')));
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    f.state.setSource(HashSource::file);
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    // The hidden text is still computed, so the list is current on return.
    f.settle();
    EXPECT_FALSE(f.screen->working());
    f.state.setSource(HashSource::text);
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    EXPECT_EQ(f.list()->rows().size(), 13u);
    EXPECT_EQ(f.list()->rows().front()->value().toStdString(),
              HashTool::hash(std::string(32001, 'w'), A::sha224));
}

// A recompute fills the rows it has: the widgets, and the focus and text
// selection in them, outlive a change of input and a trip through HMAC.
TEST(HashToolView, RowsAreUpdatedInPlace) {
    ScreenFixture f;
    f.screen->show();
    f.state.setInput(q("a"));
    f.settle();
    const auto rowOf = [&f](A algorithm) -> HashDigestRow* {
        for (HashDigestRow* row : f.list()->rows())
            if (row->algorithm() == algorithm) return row;
        return nullptr;
    };
    HashDigestRow* sha256 = rowOf(A::sha256);
    HashDigestRow* crc = rowOf(A::crc32);
    ASSERT_TRUE(sha256 && crc);
    sha256->valueView()->setFocus();
    const auto selectIn = [](HashDigestRow* row) {
        QTextCursor cursor = row->valueView()->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        row->valueView()->setTextCursor(cursor);
    };

    f.state.setInput(q("ab"));
    f.settle();
    EXPECT_EQ(rowOf(A::sha256), sha256);
    EXPECT_EQ(sha256->value().toStdString(), HashTool::hash("ab", A::sha256));
    EXPECT_EQ(f.screen->focusWidget(), sha256->valueView());

    const QString crcValue = crc->value();
    selectIn(crc);
    f.state.setHMAC(true);
    f.settle();
    EXPECT_EQ(rowOf(A::crc32), nullptr);
    f.state.setHMAC(false);
    f.settle();
    EXPECT_EQ(rowOf(A::crc32), crc);
    EXPECT_EQ(crc->value(), crcValue);
    EXPECT_EQ(crc->valueView()->textCursor().selectedText(), crcValue.mid(1, 4));
}

TEST(HashToolView, RowsSelectTheComparedAlgorithmAndCopyTheirValue) {
    ScreenFixture f;
    f.state.setInput(q("abc"));
    f.settle();
    HashDigestRow* keccak = nullptr;
    for (HashDigestRow* row : f.list()->rows())
        if (row->algorithm() == A::keccak256) keccak = row;
    ASSERT_NE(keccak, nullptr);
    EXPECT_EQ(keccak->toolTip(), q("Keccak-256 \u00b7 Ethereum"));
    QTest::mouseClick(keccak, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(f.state.algorithm(), A::keccak256);
    int selected = 0;
    for (HashDigestRow* row : f.list()->rows()) selected += row->isSelected();
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(keccak->isSelected());
    EXPECT_EQ(keccak->labelView()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(keccak->accessibleName(), q("Keccak-256: ") + keccak->value());
    // Digests wrap anywhere, since a hex digest has nowhere else to break.
    EXPECT_EQ(keccak->valueView()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Assistive technologies meet one element with the action that selects it.
    HashDigestRow* sha1 = nullptr;
    for (HashDigestRow* row : f.list()->rows())
        if (row->algorithm() == A::sha1) sha1 = row;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(sha1);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->childCount(), 0);
    EXPECT_FALSE(element->state().selected);
    ASSERT_NE(element->actionInterface(), nullptr);
    EXPECT_EQ(element->actionInterface()->actionNames(), QStringList{q("Compare with expected checksum")});
    element->actionInterface()->doAction(q("Compare with expected checksum"));
    EXPECT_EQ(f.state.algorithm(), A::sha1);
    EXPECT_TRUE(element->state().selected);
    f.state.setAlgorithm(A::keccak256);
    keccak->copyButton()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), keccak->value());
    EXPECT_EQ(keccak->value().toStdString(), HashTool::hash("abc", A::keccak256));
}

TEST(HashToolView, ExpectedChecksumPicksTheAlgorithmAndJudges) {
    ScreenFixture f;
    f.state.setInput(q("abc"));
    f.settle();
    QTest::keyClicks(f.screen->expectedRow()->field(), q("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(f.state.algorithm(), A::sha1);
    EXPECT_EQ(f.chipText(), q("Matches"));
    EXPECT_EQ(f.screen->expectedRow()->chip()->toolTip(), q("Matches SHA-1"));
    // A hand-picked algorithm stays and is judged on its length.
    f.state.setAlgorithm(A::sha256);
    EXPECT_EQ(f.chipText(), q("Wrong length"));
    EXPECT_EQ(f.screen->expectedRow()->chip()->toolTip(), q("Not a SHA-256 digest"));
    // A text over 4096 bytes changes nothing and is no checksum.
    f.state.setExpected(QString(4097, QLatin1Char('a')));
    EXPECT_EQ(f.state.algorithm(), A::sha256);
    EXPECT_EQ(f.chipText(), q("Not a checksum"));
    // HMAC with an algorithm that has none.
    f.state.setExpected(q("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    f.state.setAlgorithm(A::crc32);
    f.state.setHMAC(true);
    f.settle();
    EXPECT_EQ(f.chipText(), q("No HMAC for CRC32"));
    EXPECT_EQ(f.screen->expectedRow()->chip()->tone(), StatusChip::Tone::neutral);
}

TEST(HashToolView, PickerAndKeyRowFollowTheSource) {
    ScreenFixture f;
    ASSERT_TRUE(f.showEmpty());
    // A switch to the screen makes none of its pickers' pop-up lists.
    for (QComboBox* picker : f.screen->findChildren<QComboBox*>())
        EXPECT_EQ(picker->findChild<QAbstractItemView*>(), nullptr) << picker->accessibleName().toStdString();
    EXPECT_EQ(f.screen->algorithmPicker()->entries(),
              (QStringList{q("SHA-2"), q("SHA-224"), q("SHA-256"), q("SHA-384"), q("SHA-512"), q("SHA-3"),
                           q("SHA3-256"), q("SHA3-512"), q("Keccak-256"), q("BLAKE2"), q("BLAKE2b-256"), q("Legacy"),
                           q("MD5"), q("SHA-1"), q("Checksums"), q("CRC32"), q("Adler-32"), q("xxHash64")}));
    f.state.setHMAC(true);
    f.state.setSource(HashSource::file);
    EXPECT_FALSE(f.screen->algorithmPicker()->isHidden());
    EXPECT_TRUE(f.screen->openFileButton()->isHidden());
    EXPECT_TRUE(f.screen->keyRow()->chip()->isHidden());
    f.screen->algorithmPicker()->choose(A::adler32);
    EXPECT_EQ(f.state.algorithm(), A::adler32);
    EXPECT_FALSE(f.screen->keyRow()->chip()->isHidden());
    EXPECT_EQ(f.screen->keyRow()->chip()->text(), q("No HMAC for Adler-32"));
    f.screen->algorithmPicker()->choose(A::sha1);
    EXPECT_TRUE(f.screen->keyRow()->chip()->isHidden());
    f.state.setAlgorithm(A::adler32);
    f.state.setSource(HashSource::text);
    EXPECT_TRUE(f.screen->keyRow()->chip()->isHidden());
    EXPECT_EQ(f.screen->keyRow()->keyField()->placeholderText(), q("HMAC key"));
    EXPECT_EQ(f.screen->keyRow()->encodingPicker()->itemText(0), q("UTF-8"));
    EXPECT_EQ(f.screen->keyRow()->encodingPicker()->itemText(2), q("Hex"));
}

TEST(HashToolView, FilePaneHashesAndWaitsBeforeRestarting) {
    ScreenFixture f;
    f.state.setSource(HashSource::file);
    EXPECT_FALSE(f.filePane()->dropZone()->hasBorder() == false);
    f.state.setSource(HashSource::text);
    const QUrl url = f.write(q("abc.txt"), "abc");
    HashFilePane::accept(url, f.state);
    EXPECT_EQ(f.state.source(), HashSource::file);
    EXPECT_FALSE(f.filePane()->isHidden());
    EXPECT_TRUE(f.screen->textBody()->isHidden());
    // A new file starts at once.
    EXPECT_TRUE(f.state.file().isRunning() || f.state.file().result());
    EXPECT_FALSE(f.filePane()->restartTimer().isActive());
    f.settleFile();
    EXPECT_EQ(f.filePane()->nameLabel()->text(), q("abc.txt"));
    EXPECT_EQ(f.filePane()->sizeLabel()->text(), q("3 bytes"));
    EXPECT_FALSE(f.filePane()->dropZone()->hasBorder());
    ASSERT_FALSE(f.filePane()->resultWell()->isHidden());
    EXPECT_EQ(f.filePane()->resultRow()->label(), q("SHA-256"));
    EXPECT_EQ(f.filePane()->resultRow()->value(), q("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_TRUE(f.filePane()->timeLabel()->text().endsWith(q(" s")));
    EXPECT_EQ(f.filePane()->timeLabel()->toolTip(), q("Time to hash 3 bytes"));

    // Another algorithm hides the result at once and hashes after the wait;
    // a second change during the wait replaces the first.
    const auto generation = f.state.file().generation();
    f.screen->algorithmPicker()->choose(A::sha1);
    EXPECT_TRUE(f.filePane()->resultWell()->isHidden());
    EXPECT_TRUE(f.filePane()->restartTimer().isActive());
    EXPECT_EQ(f.filePane()->restartTimer().interval(), 350);
    EXPECT_TRUE(f.filePane()->restartTimer().isSingleShot());
    f.screen->algorithmPicker()->choose(A::md5);
    EXPECT_EQ(f.state.file().generation(), generation);
    f.settleFile();
    EXPECT_EQ(f.state.file().generation(), generation + 1);
    EXPECT_EQ(f.filePane()->resultRow()->label(), q("MD5"));
    EXPECT_EQ(f.filePane()->resultRow()->value(), q("900150983cd24fb0d6963f7d28e17f72"));

    // The output form re-renders without hashing.
    f.state.setFormat(HashOutputFormat::base64);
    EXPECT_FALSE(f.filePane()->restartTimer().isActive());
    EXPECT_EQ(f.filePane()->resultRow()->value(), q("kAFQmDzST7DWlj99KOF/cg=="));

    // The expected row judges the file's digest.
    f.state.setExpected(q("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(f.chipText(), q("Matches"));

    // Choosing the same file again hashes it again at once.
    HashFilePane::accept(url, f.state);
    EXPECT_EQ(f.state.file().generation(), generation + 2);
    EXPECT_TRUE(f.screen->expectedRow()->chip()->isHidden() || f.chipText() == q("Matches"));
    f.settleFile();
    EXPECT_EQ(f.chipText(), q("Matches"));

    // Remove empties the zone.
    f.filePane()->removeButton()->click();
    EXPECT_EQ(f.state.file().url(), std::nullopt);
    EXPECT_FALSE(f.filePane()->emptyState()->isHidden());
    EXPECT_TRUE(f.filePane()->resultWell()->isHidden());
    EXPECT_TRUE(f.filePane()->dropZone()->hasBorder());
    EXPECT_EQ(f.filePane()->emptyState()->hint(), q("Any size. It never leaves this computer."));
    EXPECT_EQ(f.chipText(), QString());
}

TEST(HashToolView, FilesThatCannotBeHashed) {
    ScreenFixture f;
    const QString pipe = f.dir.filePath(q("pipe"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    std::filesystem::create_directory(f.dir.filePath(q("folder")).toStdString());
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {f.dir.filePath(q("folder")), q("Folders can't be hashed. Choose a file.")},
        {pipe, q("Only regular files can be hashed. Choose a file.")},
        {f.dir.filePath(q("missing")), q("The file \u201cmissing\u201d couldn\u2019t be opened (No such file or directory).")},
    };
    for (const auto& c : cases) {
        HashFilePane::accept(QUrl::fromLocalFile(c.path), f.state);
        f.settleFile();
        EXPECT_FALSE(f.filePane()->errorLabel()->isHidden()) << c.path.toStdString();
        EXPECT_EQ(f.filePane()->errorLabel()->message(), c.message);
        EXPECT_FALSE(f.filePane()->tryAgainButton()->isHidden());
        EXPECT_EQ(f.filePane()->nameLabel()->text(), QFileInfo(c.path).fileName());
        // With nothing to compare against, the expected row keeps waiting.
        f.state.setExpected(q("900150983cd24fb0d6963f7d28e17f72"));
        EXPECT_FALSE(f.screen->expectedRow()->spinner()->isHidden());
        f.state.setExpected(QString());
    }
    // Try Again runs the request once more.
    const auto generation = f.state.file().generation();
    f.filePane()->tryAgainButton()->click();
    f.settleFile();
    EXPECT_EQ(f.state.file().generation(), generation + 1);
}

TEST(HashToolView, CancellingAndHashingAgain) {
    ScreenFixture f;
    const QString path = f.dir.filePath(q("big"));
    std::ofstream(path.toStdString()).close();
    std::filesystem::resize_file(path.toStdString(), std::uintmax_t(64) << 30);
    HashFilePane::accept(QUrl::fromLocalFile(path), f.state);
    ASSERT_TRUE(f.state.file().isRunning());
    EXPECT_FALSE(f.filePane()->progressBar()->isHidden());
    EXPECT_FALSE(f.filePane()->cancelButton()->isHidden());
    EXPECT_EQ(f.filePane()->sizeLabel()->text(), q("68.72 GB"));
    EXPECT_EQ(f.filePane()->cancelButton()->shortcut(), QKeySequence(Qt::Key_Escape));
    f.filePane()->cancelButton()->click();
    EXPECT_FALSE(f.state.file().isRunning());
    EXPECT_FALSE(f.filePane()->cancelledLabel()->isHidden());
    EXPECT_FALSE(f.filePane()->hashAgainButton()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(HashFileJob::liveWorkers(), 0, 5000);
    f.filePane()->hashAgainButton()->click();
    EXPECT_TRUE(f.state.file().isRunning());
    f.state.file().cancel();
}

// The file pane is made by the first File source, after the screen showed
// the text: a file opened from there comes in hashed, and the pane stays
// for the next visit to the source.
TEST(HashToolView, AFileOpenedFromTheTextSourceMakesTheFilePaneAndIsHashed) {
    ScreenFixture f;
    ASSERT_TRUE(f.showEmpty());
    ASSERT_EQ(f.filePane(), nullptr);
    HashFilePane::accept(f.write(q("abc.txt"), "abc"), f.state);
    ASSERT_NE(f.filePane(), nullptr);
    EXPECT_TRUE(f.filePane()->isVisible());
    EXPECT_TRUE(f.screen->textBody()->isHidden());
    f.settleFile();
    ASSERT_FALSE(f.filePane()->resultWell()->isHidden());
    EXPECT_EQ(f.filePane()->resultRow()->value(), q("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // Tab reaches the pane before the expected checksum under it.
    QWidget* firstReached = nullptr;
    for (QWidget* w = f.screen->inputPane()->nextInFocusChain(); w != f.screen->inputPane(); w = w->nextInFocusChain()) {
        if (f.filePane()->isAncestorOf(w) || f.screen->expectedRow()->isAncestorOf(w)) {
            firstReached = w;
            break;
        }
    }
    ASSERT_NE(firstReached, nullptr);
    EXPECT_TRUE(f.filePane()->isAncestorOf(firstReached));

    HashFilePane* pane = f.filePane();
    f.state.setSource(HashSource::text);
    EXPECT_TRUE(pane->isHidden());
    f.state.setSource(HashSource::file);
    EXPECT_EQ(f.filePane(), pane);
    EXPECT_TRUE(pane->isVisible());
}

TEST(HashToolView, DropsTakeTheFirstLocalFile) {
    ScreenFixture f;
    f.state.setSource(HashSource::file);
    const QUrl first = f.write(q("first.bin"), "abc");
    const QUrl second = f.write(q("second.bin"), "def");
    HashDropZone* zone = f.filePane()->dropZone();
    const auto drag = [&](QList<QUrl> urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &enter);
        const bool accepted = enter.isAccepted();
        const bool targeted = zone->isDropTargeted();
        if (accepted) {
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(zone, &drop);
        }
        return std::make_pair(accepted, targeted);
    };
    EXPECT_EQ(drag({QUrl(q("https://example.com/file.iso"))}), std::make_pair(false, false));
    EXPECT_EQ(f.state.file().url(), std::nullopt);
    EXPECT_EQ(drag({first, second}), std::make_pair(true, true));
    EXPECT_FALSE(zone->isDropTargeted());
    EXPECT_EQ(f.state.file().url(), first);
    f.settleFile();
    EXPECT_EQ(f.filePane()->resultRow()->value(), q("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(HashToolView, CtrlOOpensTheChooserInBothSources) {
    for (HashSource source : allHashSources) {
        ScreenFixture f;
        f.state.setSource(source);
        f.screen->show();
        QApplication::setActiveWindow(f.screen.get());
        QTest::keyClick(f.screen.get(), Qt::Key_O, Qt::ControlModifier);
        QFileDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) dialog = d;
        ASSERT_NE(dialog, nullptr) << rawValue(source);
        EXPECT_EQ(dialog->windowTitle(), q("Choose a file to hash"));
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), q("Hash"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        // Choosing a file in it selects the file for hashing.
        const QUrl url = f.write(q("chosen"), "abc");
        emit dialog->fileSelected(url.toLocalFile());
        EXPECT_EQ(f.state.file().url(), url);
        EXPECT_EQ(f.state.source(), HashSource::file);
        dialog->reject();
        f.settleFile();
    }
}

TEST(HashToolView, TheRouterBuildsItOverTheModelsStateAndItsInput) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    EXPECT_TRUE(ToolInputRegistry::hasInput(Tool::hash));
    ToolInputRegistry::write(*model, Tool::hash, q("typed"));
    EXPECT_EQ(stateOf<HashState>(*model, Tool::hash).input(), q("typed"));
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::hash), q("typed"));
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::hash, context));
    auto* hash = qobject_cast<HashToolView*>(screen.get());
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(&hash->state(), &stateOf<HashState>(*model, Tool::hash));
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(HashToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 640);
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        f.settle();
        f.settleFile();
        testing::renderBothThemes(f.screen.get(), size, name, folder);
    };
    {
        ScreenFixture f;
        f.state.setInput(q("The quick brown fox jumps over the lazy dog"));
        f.settle();
        f.state.setExpected(QString::fromStdString(HashTool::hash("The quick brown fox jumps over the lazy dog",
                                                                  A::sha256)));
        snap(f, q("hash-text-matches"));
        EXPECT_EQ(f.chipText(), q("Matches"));
    }
    {
        ScreenFixture f;
        f.state.setInput(q("The quick brown fox jumps over the lazy dog"));
        f.state.setAlgorithm(A::crc32);
        f.state.setHMAC(true);
        f.state.setHMACKey(q("key"));
        f.state.setExpected(q("cbf43926"));
        snap(f, q("hash-hmac"));
        EXPECT_EQ(f.chipText(), q("No HMAC for CRC32"));
    }
    {
        ScreenFixture f;
        HashFilePane::accept(f.write(q("release-1.4.0.tar.gz"), std::string(300000, 'z')), f.state);
        snap(f, q("hash-file-result"));
        EXPECT_FALSE(f.filePane()->resultWell()->isHidden());
    }
    {
        ScreenFixture f;
        f.state.setSource(HashSource::file);
        snap(f, q("hash-file-empty"));
        EXPECT_FALSE(f.filePane()->emptyState()->isHidden());
    }
}

}  // namespace
}  // namespace tinkerdesk
