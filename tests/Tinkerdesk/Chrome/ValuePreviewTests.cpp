// The value preview: which body, symbol, copy text and tool each kind of
// value gets; the popover's reading state, its text blocks' cut and blank
// line, its image and the undecodable image line, "Open in" and its keys;
// the helper on a plain widget (keys, click, context menu, a second open
// keeping the popover with the new text); pictures through the image layer,
// fitted or refused; and snapshots of a date, a colour, JSON, an image, a
// token and a cut text in both themes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <string>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using Kind = ValuePreviewText::BodyKind;

// Fixed clock passed to the previews here, so no result can depend on the day the tests run. The
// case that previews the text 1767225600 names this same instant, which is why its copy text is
// midnight on 1 January 2026.
const ValuePreviewer::Instant now{std::chrono::seconds(1'767'225'600)};  // 2026-01-01T00:00:00Z

// Three parts joined by dots. The tests expect the first to come back as JSON with the algorithm
// and the second as JSON with sub, name and iat, so changing a character here means changing those
// expectations too.
constexpr const char* token =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
    "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";
// Bare Base64 with no data: prefix, while the JPEG below carries one, so both ways of writing an
// image are recognised.
constexpr const char* pixelPNG =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
// A JPEG start without any frame: recognised, never decodable.
constexpr const char* brokenJPEG = "data:image/jpeg;base64,/9j/";

// Fixes the clock and a zone two hours ahead of UTC, so dates read the same on any machine. The
// model may stay null when a test neither navigates nor reads a tool's input; the popover fixture
// passes a real one so that "Open in" has a session to act on.
ValuePreviewEnvironment pinned(AppModel* model = nullptr) {
    ValuePreviewEnvironment environment;
    environment.model = model;
    environment.now = now;
    environment.zone = TimeZone::fixed(std::chrono::hours(2));
    return environment;
}

// Keeps the description and drops the decoded picture, which is enough for the text helpers. It
// calls the computation directly, so no event loop or waiting is involved.
ValuePreview previewOf(const QString& value) {
    return computeValuePreview(value.toStdString(), now, TimeZone::fixed(std::chrono::hours(2))).preview;
}

// The copy text is often a normalised form of the value rather than the value itself: the seconds
// count becomes an ISO date in UTC despite the +2 hour zone, #ff0000 becomes upper case, and
// compact JSON is spread over six lines.
TEST(ValuePreviewText, EachKindGetsItsBodySymbolCopyTextAndTool) {
    const struct {
        QString value;
        Kind kind;
        QString symbol;
        std::optional<QString> open;
        QString copy;
    } cases[] = {
        {QStringLiteral("2026-01-02T00:00:00Z"), Kind::date, QStringLiteral("clock"),
         QStringLiteral("Open in Unix Timestamp"), QStringLiteral("2026-01-02T00:00:00Z")},
        {QStringLiteral("1767225600"), Kind::date, QStringLiteral("clock"), QStringLiteral("Open in Unix Timestamp"),
         QStringLiteral("2026-01-01T00:00:00Z")},
        {QStringLiteral("#ff0000"), Kind::color, QStringLiteral("paintpalette"),
         QStringLiteral("Open in Color Converter"), QStringLiteral("#FF0000")},
        {QStringLiteral("{\"a\":[1,2]}"), Kind::json, QStringLiteral("curlybraces"),
         QStringLiteral("Open in JSON Formatter"), QStringLiteral("{\n  \"a\": [\n    1,\n    2\n  ]\n}")},
        {QString::fromLatin1(token), Kind::jwt, QStringLiteral("key"), QStringLiteral("Open in JWT Decoder"),
         QStringLiteral("{\n  \"sub\": \"1234567890\",\n  \"name\": \"John Doe\",\n  \"iat\": 1516239022\n}")},
        // An image copies the text that was previewed, not its bytes.
        {QString::fromLatin1(pixelPNG), Kind::image, QStringLiteral("photo"), QStringLiteral("Open in Base64 Image"),
         QString::fromLatin1(pixelPNG)},
        // Nothing to open an empty value in.
        {QString(), Kind::plain, QStringLiteral("eye"), std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        const ValuePreview preview = previewOf(c.value);
        EXPECT_EQ(ValuePreviewText::kind(preview), c.kind) << c.value.toStdString() << " " << preview.title;
        EXPECT_EQ(ValuePreviewText::symbol(preview), c.symbol) << c.value.toStdString();
        // Checks the symbol set as well as the name, since a name that matches the table but is
        // absent from the set would pass the comparison above.
        EXPECT_TRUE(vantrell::VantrellSymbols::has(ValuePreviewText::symbol(preview))) << c.value.toStdString();
        EXPECT_EQ(ValuePreviewText::openTitle(preview), c.open) << c.value.toStdString();
        EXPECT_EQ(ValuePreviewText::copyText(preview, c.value), c.copy) << c.value.toStdString();
    }
}

TEST(ValuePreviewText, Lines) {
    // Sizes count in thousands, so 4000 bytes read as 4 KB and not 3.9, and a single byte takes
    // the singular.
    EXPECT_EQ(ValuePreviewText::moreLine(4000), QStringLiteral("… 4 KB more"));
    EXPECT_EQ(ValuePreviewText::moreLine(1), QStringLiteral("… 1 byte more"));
    ImageInfo png;
    // The MIME type alone is filled in, so both lines below must get "PNG" from "image/png".
    png.mimeType = "image/png";
    EXPECT_EQ(ValuePreviewText::imageLabel(png), QStringLiteral("PNG image"));
    EXPECT_EQ(ValuePreviewText::cannotDisplay(png), QStringLiteral("This PNG can't be displayed."));
    EXPECT_EQ(ValuePreviewText::swatchLabel("#FF0000"), QStringLiteral("Colour swatch #FF0000"));
}

TEST(ValuePreviewResult, DecodesImagesAndLeavesUndecodableOnesWithout) {
    const ValuePreviewResult pixel = computeValuePreview(pixelPNG, now, TimeZone::utc());
    ASSERT_NE(pixel.image, nullptr);
    EXPECT_EQ(pixel.image->size(), QSize(1, 1));
    const ValuePreviewResult broken = computeValuePreview(brokenJPEG, now, TimeZone::utc());
    // A picture that fails to decode is still classed as an image. The null pointer together with
    // this kind is what separates it from plain words, whose image is null as well.
    ASSERT_EQ(ValuePreviewText::kind(broken.preview), Kind::image);
    EXPECT_EQ(broken.image, nullptr);
    EXPECT_EQ(computeValuePreview("plain words", now, TimeZone::utc()).image, nullptr);
}

// A PNG that says it is width × height: a real small picture with the size
// in its header changed (and the header's checksum made right again), so a
// decoder that trusted it would allocate the claimed pixels.
QString claimedPNG(quint32 width, quint32 height) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Overwrites four bytes in place, highest byte first, as PNG stores its numbers. For 30,000,
    // which is 0x7530, it writes 00 00 75 30. The array must already hold the saved file, because
    // nothing is inserted and the length stays the same.
    const auto put = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    };
    // Signature (8), length (4), "IHDR" (4), then width and height.
    put(16, width);
    put(20, height);
    quint32 crc = 0xFFFFFFFFU;
    // The checksum covers the chunk's type and its data but not its length: 4 + 13 = 17 bytes, at
    // offsets 12 to 28. The stored checksum follows at 29. Both sizes must be written before this
    // loop, or the header would fail its own check and be refused for that instead of for its
    // size.
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<quint8>(bytes[i]);
        // The subtraction turns the low bit into a mask: 1 gives all ones and applies the
        // polynomial, 0 gives zero and leaves a plain shift.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    put(29, crc ^ 0xFFFFFFFFU);
    return QString::fromLatin1(bytes.toBase64());
}

QString picturePNG(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    {
        // Bands, so a picture in a snapshot reads as one.
        QPainter painter(&picture);
        // For a 96 × 48 picture the first band covers columns 0 to 31 at full height and the
        // second covers columns 32 to 63 in the lower 24 rows; the last third keeps the fill.
        // Subtracting the half from the height lets the second band reach the bottom when the
        // height is odd.
        painter.fillRect(QRect(0, 0, width / 3, height), QColor(0xE3, 0x6B, 0x2C));
        painter.fillRect(QRect(width / 3, height / 2, width / 3, height - height / 2), QColor(0xF2, 0xC1, 0x4E));
    }
    // The painter's scope has ended by now, so it no longer holds the picture when it is saved.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The expected sizes follow from a box 380 wide and 220 high with the proportions kept. 1900 × 500
// shrinks by 0.2 to 380 × 100, 200 × 1000 shrinks by 0.22 to 44 × 220, and 40 × 30 already fits.
// The last case claims 900 million pixels and must yield no image.
TEST(ValuePreviewResult, PicturesComeThroughTheImageLayerFittedToThePopover) {
    const struct {
        const char* name;
        QString value;
        std::optional<QSize> decoded;  // nullopt: can't be displayed
    } cases[] = {
        {"small, never enlarged", picturePNG(40, 30), QSize(40, 30)},
        {"wide", picturePNG(1900, 500), QSize(380, 100)},
        {"tall", picturePNG(200, 1000), QSize(44, 220)},
        {"claims 30,000 × 30,000", claimedPNG(30'000, 30'000), std::nullopt},
    };
    for (const auto& c : cases) {
        const ValuePreviewResult result = computeValuePreview(c.value.toStdString(), now, TimeZone::utc());
        ASSERT_EQ(ValuePreviewText::kind(result.preview), Kind::image) << c.name;
        if (c.decoded) {
            ASSERT_NE(result.image, nullptr) << c.name;
            EXPECT_EQ(result.image->size(), *c.decoded) << c.name;
        } else {
            EXPECT_EQ(result.image, nullptr) << c.name;
        }
    }
}

// --- The popover

struct PopoverFixture {
    // The order of these members matters. The model is made from the environment, and the popover
    // takes the model's pointer and a callback that counts in closes, so it must be built after
    // them and destroyed before them.
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    int closes = 0;
    ValuePreviewPopover popover;

    explicit PopoverFixture(const QString& value)
        : popover(value, [this] { ++closes; }, pinned(model.get())) {}

    // Runs the event loop until the preview has arrived and returns false on a timeout. Tests call
    // it before they look at the body, because the popover starts out in its reading state.
    bool read() { return QTest::qWaitFor([this] { return !popover.isReading(); }); }
    // An index past the last text block gives null, which blockText turns into an empty string. A
    // test that needs the block itself has to check for null first.
    QTextEdit* block(int index = 0) const { return popover.findChildren<QTextEdit*>().value(index); }
    QString blockText(int index = 0) const { return block(index) ? block(index)->toPlainText() : QString(); }
};

TEST(ValuePreviewPopover, ReadsFirstThenShowsTheTextCutWithTheHiddenSize) {
    const QString value = QString(20'000, QLatin1Char('a'));
    PopoverFixture f(value);
    // Holds because no events have run since the popover was built, so the result cannot have been
    // delivered yet.
    EXPECT_TRUE(f.popover.isReading());
    const QList<QLabel*> labels = f.popover.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* label) { return label->text() == QStringLiteral("Reading value…"); }));
    ASSERT_TRUE(f.read());
    ASSERT_NE(f.block(), nullptr);
    // Brings paragraph separators and newlines to one form before splitting, so the count of two
    // does not depend on which of them the text edit returns.
    const QStringList lines = f.blockText().split(QChar::ParagraphSeparator).join(QLatin1Char('\n')).split('\n');
    ASSERT_EQ(lines.size(), 2);
    // Of 20,000 one-byte characters 16,000 are shown, which leaves 4000 bytes for the line that
    // follows.
    EXPECT_EQ(lines[0], QString(16'000, QLatin1Char('a')));
    EXPECT_EQ(lines[1], QStringLiteral("… 4 KB more"));
    EXPECT_EQ(f.block()->parentWidget()->height(), ValuePreviewPopover::textHeight);
    EXPECT_EQ(f.popover.copyButton()->copyText(), value);  // the copy is whole
}

TEST(ValuePreviewPopover, TextBlocksCutAtTheByteOrLineLimitOnACharacter) {
    QString lines;
    // 400 lines of five bytes are 2000 bytes, far below the byte limit, so the line limit alone
    // can cut this value.
    for (int i = 0; i < 400; ++i) lines += QStringLiteral("word\n");
    const struct {
        const char* name;
        QString value;
        qsizetype shown;  // characters of the value shown
        bool more;
    } cases[] = {
        {"short", QStringLiteral("plain words"), 11, false},
        {"two-byte characters", QString(9000, QChar(0x00E9)), 8000, true},
        {"lines", lines, 300 * 5 - 1, true},
    };
    for (const auto& c : cases) {
        PopoverFixture f(c.value);
        ASSERT_TRUE(f.read()) << c.name;
        const QString text = f.blockText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        // The value can hold newlines of its own, so the last one is taken as the border between
        // the shown text and the line with the hidden size.
        const qsizetype end = c.more ? text.lastIndexOf(QLatin1Char('\n')) : text.size();
        EXPECT_EQ(end, c.shown) << c.name;
        EXPECT_EQ(text.left(end), c.value.left(c.shown)) << c.name;
        EXPECT_EQ(text.endsWith(QStringLiteral(" more")), c.more) << c.name;
        EXPECT_EQ(f.popover.copyButton()->copyText(), c.value) << c.name;
    }
}

TEST(ValuePreviewPopover, AHugePictureSaysItCannotBeShown) {
    PopoverFixture f(claimedPNG(30'000, 30'000));
    ASSERT_TRUE(f.read());
    const QList<QLabel*> labels = f.popover.body()->findChildren<QLabel*>();
    // Exactly one label in the body means the message stands alone, with no caption or second line
    // beside it.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("This PNG can't be displayed."));
}

TEST(ValuePreviewPopover, AnEmptyTextShowsOneBlankLineAndNoToolButton) {
    PopoverFixture f{QString()};
    ASSERT_TRUE(f.read());
    // A single space stands in for the empty text, so the block still has a line to measure and
    // does not collapse to nothing.
    EXPECT_EQ(f.blockText(), QStringLiteral(" "));
    EXPECT_GT(f.block()->parentWidget()->height(), 0);
    EXPECT_LT(f.block()->parentWidget()->height(), ValuePreviewPopover::textHeight);
    EXPECT_EQ(f.popover.openButton(), nullptr);
    // Return without a tool does nothing.
    QTest::keyClick(&f.popover, Qt::Key_Return);
    EXPECT_EQ(f.closes, 0);
    EXPECT_FALSE(sessionOf(*f.model).navigation().has_value());
}

TEST(ValuePreviewPopover, AShortTextShownWholeTakesItsNaturalHeight) {
    // Six lines of pretty JSON: far less than the block's maximum.
    PopoverFixture f(QStringLiteral("{\"a\":[1,2]}"));
    ASSERT_TRUE(f.read());
    const int lineHeight = QFontMetrics(f.block()->font()).lineSpacing();
    const int height = f.block()->parentWidget()->height();
    // The lower bound fails if a line is cut off, the upper one if the block is stretched beyond
    // its text. The padding counts twice, for top and bottom, and four pixels are left as slack.
    EXPECT_GE(height, 6 * lineHeight);
    EXPECT_LE(height, 6 * lineHeight + 2 * ValuePreviewPopover::blockPadding + 4);
}

TEST(ValuePreviewPopover, ShowsTheImageOrSaysItCannot) {
    {
        PopoverFixture f(QString::fromLatin1(pixelPNG));
        ASSERT_TRUE(f.read());
        ASSERT_NE(f.popover.image(), nullptr);
        QWidget* picture = nullptr;
        // The picture is found by its accessible name, the same wording imageLabel gives for a
        // PNG, so this also checks that a screen reader is told what it shows.
        for (QWidget* child : f.popover.body()->findChildren<QWidget*>())
            if (child->accessibleName() == QStringLiteral("PNG image")) picture = child;
        ASSERT_NE(picture, nullptr);
        // A 1 × 1 picture fills the height it may take, pixels kept sharp.
        EXPECT_EQ(picture->height(), ValuePreviewPopover::imageHeight);
    }
    {
        PopoverFixture f(QString::fromLatin1(brokenJPEG));
        ASSERT_TRUE(f.read());
        const QList<QLabel*> labels = f.popover.body()->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front()->text(), QStringLiteral("This JPEG can't be displayed."));
    }
}

TEST(ValuePreviewPopover, JWTShowsHeaderAndPayloadAndDetailsWithFullTooltips) {
    PopoverFixture f(QString::fromLatin1(token));
    ASSERT_TRUE(f.read());
    EXPECT_EQ(f.popover.titleLabel()->text(), QStringLiteral("JSON Web Token"));
    // The blocks come in reading order, header first and payload second, so the index tells them
    // apart.
    EXPECT_TRUE(f.blockText(0).contains(QStringLiteral("\"alg\": \"HS256\"")));
    EXPECT_TRUE(f.blockText(1).contains(QStringLiteral("\"name\": \"John Doe\"")));
    EXPECT_FALSE(f.popover.preview()->details.empty());
    EXPECT_EQ(f.popover.findChildren<KeyHint*>().size(), 1);
}

TEST(ValuePreviewPopover, EscapeAndTheOpeningKeysAskToClose) {
    // The callback just counts, so one popover can take all the keys in turn and each accepted key
    // adds one. Space with Shift must leave the count at three.
    PopoverFixture f(QStringLiteral("#123456"));
    ASSERT_TRUE(f.read());
    QTest::keyClick(&f.popover, Qt::Key_Escape);
    QTest::keyClick(&f.popover, Qt::Key_Space);
    QTest::keyClick(&f.popover, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.closes, 3);
    QTest::keyClick(&f.popover, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(f.closes, 3);
}

TEST(ValuePreviewPopover, OpenInClosesFirstThenAsksTheModel) {
    PopoverFixture f(QStringLiteral("2026-01-02T00:00:00Z"));
    ASSERT_TRUE(f.read());
    ASSERT_NE(f.popover.openButton(), nullptr);
    bool closedBeforeNavigation = false;
    // The order is recorded while the session reports its change: the flag turns true if the close
    // callback has already run once by then. Checking after the click could not tell which came
    // first.
    QObject::connect(&sessionOf(*f.model), &ShellSession::changed, [&] { closedBeforeNavigation = f.closes == 1; });
    f.popover.openButton()->click();
    EXPECT_EQ(f.closes, 1);
    EXPECT_TRUE(closedBeforeNavigation);
    ASSERT_TRUE(sessionOf(*f.model).navigation().has_value());
    EXPECT_EQ(sessionOf(*f.model).navigation()->tool, Tool::timestamp);
    // The navigation can be checked at once, but the tool's input is read after background work
    // has finished.
    finishBackgroundWork();
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::timestamp), QStringLiteral("2026-01-02T00:00:00Z"));
}

TEST(ValuePreviewPopover, ANewValueDropsTheOldPreview) {
    PopoverFixture f(QStringLiteral("#ff0000"));
    // Replaces the value before any events have run, so the first preview is still outstanding
    // when the second is asked for.
    f.popover.setValue(QStringLiteral("{\"b\":true}"));
    ASSERT_TRUE(f.read());
    EXPECT_EQ(ValuePreviewText::kind(*f.popover.preview()), Kind::json);
    // Gives a late result for the colour time to arrive. If it were accepted, the kind would
    // change back and the next check would fail.
    processEventsFor(50);
    EXPECT_EQ(ValuePreviewText::kind(*f.popover.preview()), Kind::json);
}

// --- The helper on a plain widget

struct WidgetFixture {
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("#00ff00"), &window);
    QString value = QStringLiteral("#00ff00");
    // The callback reads the value member, not the label's text, so a test can change what the
    // next opening captures without touching the label. It holds a pointer to this fixture, which
    // must therefore stay where it was built.
    ValuePreviewModifier* modifier = valuePreview(label, [this] { return value; });

    WidgetFixture() {
        modifier->setEnvironment(pinned());
        label->setGeometry(20, 20, 120, 24);
        window.resize(300, 100);
        window.show();
        // Focus and key handling need a window that is shown and active, so this happens before
        // any test body runs. It is an EXPECT because the ASSERT macros return from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(waitUntilShown(&window));
        window.activateWindow();
    }
};

TEST(ValuePreviewModifier, AClickFocusesAndTheKeysToggle) {
    WidgetFixture f;
    QTest::mouseClick(f.label, Qt::LeftButton);
    EXPECT_TRUE(f.label->hasFocus());
    EXPECT_FALSE(f.modifier->isPresented());
    // Space with Alt is not an opening key, so it must pass without effect even though the label
    // has focus.
    QTest::keyClick(f.label, Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(f.modifier->isPresented());
    QTest::keyClick(f.label, Qt::Key_Space);
    ASSERT_TRUE(f.modifier->isPresented());
    // The value is read once, when it opens.
    f.value = QStringLiteral("later");
    EXPECT_EQ(f.modifier->popover()->value(), QStringLiteral("#00ff00"));
    f.modifier->toggle();
    EXPECT_FALSE(f.modifier->isPresented());
}

TEST(ValuePreviewModifier, PreviewFromTheMenuKeepsAnOpenPopoverWithTheNewText) {
    WidgetFixture f;
    const QPoint at(4, 4);
    // Sent straight to the label with both local and global positions, as the desktop would
    // deliver a right click, so the helper builds its menu without a real pointer.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.label->mapToGlobal(at));
    QApplication::sendEvent(f.label, &event);
    ASSERT_NE(f.modifier->contextMenu(), nullptr);
    f.modifier->contextMenu()->actions().front()->trigger();
    ASSERT_TRUE(f.modifier->isPresented());
    ValuePreviewPopover* first = f.modifier->popover();
    f.value = QStringLiteral("{\"x\":1}");
    // Opening again while presented must reuse the same popover, pass it the fresh text and start
    // a new reading. The pointer comparison below would catch a popover that was closed and
    // rebuilt.
    f.modifier->open();
    EXPECT_EQ(f.modifier->popover(), first);
    EXPECT_EQ(f.modifier->captured(), QStringLiteral("{\"x\":1}"));
    EXPECT_EQ(first->value(), QStringLiteral("{\"x\":1}"));
    QTRY_VERIFY(!first->isReading());
    EXPECT_EQ(ValuePreviewText::kind(*first->preview()), Kind::json);
    // Closed by the desktop (a click elsewhere): the helper follows.
    first->hide();
    EXPECT_FALSE(f.modifier->isPresented());
}

// --- Snapshots

// The header's accent symbol follows the theme and reaches 3:1 in both.
TEST(ValuePreviewPopover, SnapshotsOfADateAColourAndJSON) {
    const QString folder = testing::snapshotFolder();
    const struct {
        QString name;
        QString value;
    } cases[] = {
        {QStringLiteral("chrome-value-preview-date"), QStringLiteral("2026-01-02T09:30:00Z")},
        {QStringLiteral("chrome-value-preview-colour"), QStringLiteral("#1e90ff")},
        {QStringLiteral("chrome-value-preview-json"),
         QStringLiteral("{\"name\":\"Tinkerdesk\",\"tools\":[\"json\",\"base64\",\"url\"],\"offline\":true,"
                        "\"limits\":{\"bytes\":2000000}}")},
        {QStringLiteral("chrome-value-preview-image"), picturePNG(96, 48)},
        {QStringLiteral("chrome-value-preview-jwt"), QString::fromLatin1(token)},
        {QStringLiteral("chrome-value-preview-cut-text"),
         QStringLiteral("A line of plain words that goes on. ").repeated(600)},
    };
    // The cut text is 36 characters repeated 600 times, 21,600 bytes, so it passes the 16,000 byte
    // limit and the picture includes the line with the hidden size.
    for (const auto& c : cases) {
        ValuePreviewPopover popover(c.value, {}, pinned());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popover.isReading(); })) << c.name.toStdString();
        // Turns the popover into an ordinary widget so it can be rendered without opening as a
        // popup. Sizing comes after the reading has finished, since the body's height depends on
        // what was read.
        popover.setWindowFlags(Qt::Widget);
        popover.adjustSize();
        const QSize size = popover.sizeHint().expandedTo(QSize(ValuePreviewPopover::width, 100));
        testing::renderBothChecked(&popover, size, c.name, folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
