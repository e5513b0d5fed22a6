/*
 * Drives the image tools' controls without a user and checks what they show, store and signal.
 * Values set from code must update a control silently, while clicks, keys and slider moves must
 * also send its signal. Pure helpers, such as the preview rectangle and the hex colours, are
 * checked with plain numbers. The copy tests write to the real application clipboard, which is
 * shared state, so each copy is read back before the next one. The list pane is checked through
 * the batch it follows, and its shortcut needs the pane shown and active first.
 */
#include "Tinkerdesk/ImagePack/ImagePackControls.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "../LayoutCheck.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {
namespace {

// Writes the picture with Qt's own encoder, so the clipboard test doesn't depend on the image
// tools' codec. The buffer must be open before save can write into the byte array.
QByteArray encoded(const char* format) {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// 0.125 is 12.5 percent, shown as 13, yet quality() still returns 0.125. The exact value is
// therefore stored apart from the whole-number slider position, and showing a setting must not
// round it.
TEST(ImageQualitySlider, ShowsRoundedPercentAndStaysInItsRange) {
    ImageQualitySlider slider;
    QSignalSpy changed(&slider, &ImageQualitySlider::qualityChanged);
    slider.setQuality(0.125);
    EXPECT_EQ(slider.valueLabel()->text(), "Quality 13%");
    EXPECT_EQ(slider.slider()->accessibleDescription(), "13 percent");
    EXPECT_EQ(slider.quality(), 0.125);
    // Setting the value from code sends no signal; otherwise loading a setting would look like an
    // edit.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(slider.slider()->minimum(), 5);
    EXPECT_EQ(slider.slider()->maximum(), 100);
    EXPECT_EQ(slider.slider()->singleStep(), 1);
    EXPECT_EQ(slider.valueLabel()->width(), ImageQualitySlider::labelWidth);

    // Moving the slider itself counts as a user's change: one signal, carrying 40 / 100 = 0.40.
    slider.slider()->setValue(40);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 0.40);
    EXPECT_EQ(slider.valueLabel()->text(), "Quality 40%");
    // QSlider limits the value to its minimum of 5, so asking for 0 gives 0.05.
    slider.slider()->setValue(0);
    EXPECT_DOUBLE_EQ(slider.quality(), 0.05);
}

// Where the original format is allowed it is an extra first row, stored as an empty optional
// rather than as a format of its own.
TEST(ImageFormatPicker, RowsAndWhatSelectingStores) {
    const std::vector<ImageFileFormat> formats{ImageFileFormat::png, ImageFileFormat::jpeg, ImageFileFormat::webp};
    struct Case {
        bool allowsOriginal;
        QStringList rows;
    };
    const Case cases[] = {{true, {"Same as Original", "PNG", "JPEG", "WebP"}}, {false, {"PNG", "JPEG", "WebP"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowsOriginal);
        ImageFormatPicker picker(c.allowsOriginal, formats);
        QStringList rows;
        for (QAction* action : picker.group()->actions()) rows << action->text();
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(picker.group()->isExclusive());
        QSignalSpy chosen(&picker, &ImageFormatPicker::formatChosen);
        // JPEG is selected from code first. This shows that the setter is silent, and it leaves
        // another row checked, so triggering the first row below is a real change.
        picker.setFormat(ImageFileFormat::jpeg);
        EXPECT_EQ(chosen.count(), 0);
        EXPECT_EQ(picker.button()->text(), "JPEG");
        EXPECT_TRUE(picker.group()->checkedAction() && picker.group()->checkedAction()->text() == "JPEG");
        picker.group()->actions().first()->trigger();
        ASSERT_EQ(chosen.count(), 1);
        // The spy holds signal arguments as QVariant, so the optional has to be taken out by its
        // exact type. The first row gives nullopt with "Same as Original" and PNG without it.
        const auto stored = chosen.last().at(0).value<std::optional<ImageFileFormat>>();
        EXPECT_EQ(stored, c.allowsOriginal ? std::nullopt : std::optional(ImageFileFormat::png));
        EXPECT_EQ(picker.format(), stored);
    }
}

TEST(ImageNamingButton, LabelResetAndReturn) {
    // The pattern given here is the default. It is also the field's placeholder and what Reset
    // goes back to, and the title says "(Custom)" when the current pattern differs from it.
    ImageNamingButton naming(QStringLiteral("{name}"));
    QSignalSpy edited(&naming, &ImageNamingButton::patternEdited);
    EXPECT_EQ(naming.button()->title(), "Naming");
    EXPECT_EQ(naming.button()->toolTip(), "Output file names");
    EXPECT_FALSE(naming.popover()->resetButton()->isEnabled());
    EXPECT_EQ(naming.popover()->field()->placeholderText(), "{name}");
    EXPECT_FALSE(naming.isShown());

    naming.button()->click();
    EXPECT_TRUE(naming.isShown());
    QLineEdit* field = naming.popover()->field();
    // The keys go in after the existing "{name}", which gives "{name}-{w}". The example fills that
    // in as photo and 1280, hence photo-1280.jpg.
    QTest::keyClicks(field, "-{w}");
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(naming.pattern(), "{name}-{w}");
    EXPECT_EQ(naming.button()->title(), "Naming (Custom)");
    EXPECT_TRUE(naming.popover()->resetButton()->isEnabled());
    EXPECT_EQ(naming.popover()->example()->accessibleName(), "Example: photo-1280.jpg");

    // Reset counts as an edit: it sends the default pattern through the same signal as typing, so
    // whatever stores the pattern needs no second path.
    naming.popover()->resetButton()->click();
    EXPECT_EQ(naming.pattern(), "{name}");
    EXPECT_EQ(edited.last().at(0).toString(), "{name}");
    EXPECT_EQ(naming.button()->title(), "Naming");
    EXPECT_FALSE(naming.popover()->resetButton()->isEnabled());

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(naming.isShown());
    EXPECT_FALSE(naming.popover()->isVisible());
    // The button toggles: the first click opens the popover again and the second closes it.
    naming.button()->click();
    naming.button()->click();
    EXPECT_FALSE(naming.isShown());
}

// The example fits the room its row leaves it beside Reset, whole or cut in
// the middle, so the counter and the extension at its end always show.
TEST(ImageNamingButton, TheExampleKeepsItsCounterInSight) {
    struct Case {
        const char* pattern;
        const char* end;  // how the whole example ends
    };
    // The patterns run from one that gives a very short example to some that give long ones, so
    // both whole and shortened text are tried. {n} comes out as 1, so each example ends in that
    // counter and its extension.
    const Case cases[] = {
        {"{n}", "1.jpg"},
        {"{name}_{w}x{h}_{n}", "_1.jpg"},
        {"{name}-{w}x{h}-{format}-{scale}-{n}", "-1.jpg"},
        {"holiday-pictures-from-the-summer-of-{w}-{n}", "-1.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ImageNamingButton naming(QStringLiteral("{name}"));
        naming.setPattern(QString::fromUtf8(c.pattern));
        naming.setShown(true);
        QLabel* example = naming.popover()->example();
        // The room for the text is known only once the popover has been laid out, so the label
        // must be visible and have a width before its text is judged.
        ASSERT_TRUE(QTest::qWaitFor([&] { return example->isVisible() && example->width() > 0; }, 5000));
        QCoreApplication::processEvents();
        // The accessible name holds the full example even when the visible text is cut, so it
        // serves as the reference for what was shortened.
        const QString whole = example->accessibleName();
        ASSERT_TRUE(whole.endsWith(QString::fromUtf8(c.end))) << whole.toStdString();
        const QString shown = example->text();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.end))) << shown.toStdString();
        // Together with the ending checked above, a kept start means that any cut is in the
        // middle.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Ex"))) << shown.toStdString();
        // Measures the text in the label's own font against its inner width. A text that is too
        // wide would be clipped and lose its end, even though text() still held it.
        EXPECT_LE(example->fontMetrics().horizontalAdvance(shown), example->contentsRect().width())
            << shown.toStdString();
        EXPECT_TRUE(shown == whole || shown.contains(QStringLiteral("…"))) << shown.toStdString();
        // The layout check finds no text cut short by its room in the popover.
        for (const auto& finding : testing::layoutFindings(naming.popover()))
            ADD_FAILURE() << finding.rule.toStdString() << ": " << finding.widget.toStdString() << ": "
                          << finding.detail.toStdString();
        naming.setShown(false);
    }
}

TEST(ImagePreviewCanvas, NeverDrawsMoreThanTwiceThePixelSize) {
    struct Case {
        QSizeF bounds;
        QSize pixels;
        QSizeF drawn;
    };
    // Each side loses 8 to padding: 216 × 116 leaves 200 × 100, which the 4000 × 2000 picture
    // fills exactly. 416 × 1016 leaves 400 wide, so 1000 × 500 scales by 0.4 to 400 × 200. In the
    // first case the room is 784 × 584, but the limit of twice the size stops at 200 × 100.
    const Case cases[] = {
        {{800, 600}, {100, 50}, {200, 100}},    // small: at most twice its size
        {{216, 116}, {4000, 2000}, {200, 100}},  // large: shrinks inside the padding, aspect kept
        {{416, 1016}, {1000, 500}, {400, 200}},
        {{10, 10}, {100, 50}, {0, 0}},           // no room inside the padding
    };
    for (const Case& c : cases) {
        const QRectF drawn = ImagePreviewCanvas::imageRect(QRectF(QPointF(0, 0), c.bounds), c.pixels);
        EXPECT_EQ(drawn.size(), c.drawn) << c.pixels.width();
        // With no room the rectangle is empty and its position means nothing, so centring is
        // checked only for a picture that is drawn.
        if (!drawn.isEmpty()) {
            EXPECT_EQ(drawn.center(), QRectF(QPointF(0, 0), c.bounds).center());
        }
    }
}

TEST(HexColorBinding, GrayForUnparsableTextAndUpperCaseHexOnPicks) {
    const std::pair<QString, QColor> reads[] = {
        {"#cbd5e1", QColor(0xCB, 0xD5, 0xE1)}, {"#475569", QColor(0x47, 0x55, 0x69)},
        {"not a colour", QColor(Qt::gray)},    {"", QColor(Qt::gray)},
    };
    // Compares rgba() because QColor's own equality also looks at how the colour was specified.
    for (const auto& [text, color] : reads) EXPECT_EQ(HexColor::color(text).rgba(), color.rgba()) << text.toStdString();

    // The binding reads and writes this string through lambdas that capture it by reference, so it
    // is declared before the well and outlives it.
    QString stored = QStringLiteral("nonsense");
    ColorWell well(QStringLiteral("Background"));
    HexColorBinding* binding = hexColorBinding(well, [&] { return stored; }, [&](const QString& text) { stored = text; });
    EXPECT_EQ(well.color().rgba(), QColor(Qt::gray).rgba());
    emit well.colorPicked(QColor(0xab, 0xcd, 0xef));
    EXPECT_EQ(stored, "#ABCDEF");
    // Changing the stored text directly does not reach the well; refresh() makes the binding read
    // it again.
    stored = QStringLiteral("#102030");
    binding->refresh();
    EXPECT_EQ(well.color().rgba(), QColor(0x10, 0x20, 0x30).rgba());
    EXPECT_EQ(HexColor::hex(QColor()), "#FFFFFF");  // an invalid colour writes opaque white
}

TEST(CopyImageToPasteboard, BytesUnderTheirTypeAndThePictureWithoutTIFF) {
    struct Case {
        const char* qtFormat;
        ImageFileFormat format;
        QString mime;
    };
    const Case cases[] = {
        {"PNG", ImageFileFormat::png, "image/png"},
        {"JPEG", ImageFileFormat::jpeg, "image/jpeg"},
        {"BMP", ImageFileFormat::bmp, "image/bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtFormat);
        const QByteArray bytes = encoded(c.qtFormat);
        ASSERT_TRUE(copyImageToPasteboard(bytes, c.format));
        // The clipboard owns this object and may replace it on the next copy, so it is fetched
        // again in each pass.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        // The encoded bytes must arrive unchanged, not encoded a second time from the picture,
        // which would lose quality for JPEG.
        EXPECT_EQ(data->data(c.mime), bytes);
        EXPECT_TRUE(data->hasImage());
        EXPECT_FALSE(data->hasFormat("image/tiff"));
        EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(4, 3));
        // Equal counts mean that the latest clipboard change is recorded as the application's own.
        EXPECT_EQ(Pasteboard::ownChangeCount(), Pasteboard::changeCount());
    }
    EXPECT_FALSE(copyImageToPasteboard(QByteArray(), ImageFileFormat::png));
}

TEST(ImageListPane, DetailAndHeaderButtonsFollowTheBatch) {
    struct Case {
        bool multiple;
        QString addHelp;
    };
    // The same pane serves tools that take many images and tools that take one; the batch's flag
    // decides the button's wording and whether adding appends or replaces.
    for (const Case& c : {Case{true, "Add Images… (Ctrl+O)"}, Case{false, "Open Image… (Ctrl+O)"}}) {
        SCOPED_TRACE(c.multiple);
        ImageBatchState batch(c.multiple);
        // The added bytes are not real images, so the loader is replaced before anything is added
        // and returns empty details without reading them.
        batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
        ImageListPane pane(batch, QStringLiteral("Images"), new QLabel(QStringLiteral("body")));
        EXPECT_EQ(pane.header()->detail(), std::nullopt);
        EXPECT_FALSE(pane.buttons()->clearButton()->isEnabled());
        EXPECT_EQ(pane.buttons()->openButton()->toolTip(), c.addHelp);
        EXPECT_EQ(pane.buttons()->pasteButton()->toolTip(), "Paste Image");
        EXPECT_EQ(pane.buttons()->pasteButton()->accessibleName(), "Paste image");

        batch.add(QByteArray(1500, 'x'), QStringLiteral("a.png"));
        batch.add(QByteArray(500, 'y'), QStringLiteral("b.png"));
        // With many images the sizes add up: 1500 + 500 = 2000 bytes, shown as 2 KB in units of
        // 1000. With a single image the second replaces the first, which leaves 500 B.
        EXPECT_EQ(pane.header()->detail(), c.multiple ? QString("2 · 2 KB") : QString("500 B"));
        EXPECT_TRUE(pane.buttons()->clearButton()->isEnabled());
        // The button empties the batch itself, and the header follows back to having no detail, as
        // before the first add.
        pane.buttons()->clearButton()->click();
        EXPECT_TRUE(batch.items().empty());
        EXPECT_EQ(pane.header()->detail(), std::nullopt);
    }
}

TEST(ImageListPane, CtrlOOpensTheChooserWhileThePaneIsShown) {
    // Records the request for files in place of a real dialog, which would wait for a user. It
    // must exist before the key is sent.
    testing::TestPanels panels;
    ImageBatchState batch(true);
    ImageListPane pane(batch, QStringLiteral("Images"), nullptr);
    pane.show();
    ASSERT_TRUE(waitUntilShown(&pane));
    // Qt matches shortcuts against the active window, so the pane is made active before the key is
    // sent.
    QApplication::setActiveWindow(&pane);
    QTest::keyClick(&pane, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(panels.chooseFilesCount, 1);
    EXPECT_TRUE(panels.filesAllowedMultiple);
    // The count staying at 1 proves that a hidden pane ignores the shortcut, so it can't open a
    // chooser for a tool that is out of sight.
    pane.hide();
    QTest::keyClick(&pane, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(panels.chooseFilesCount, 1);
}

}  // namespace
}  // namespace tinkerdesk
