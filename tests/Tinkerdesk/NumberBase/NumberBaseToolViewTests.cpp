// The number base converter: the bit grid's layout and cells, the screen's
// words, its readings of the edge cases (255 on first use, -1 at 8 bits,
// 256 overflowing, base switches, grouping, blank input), bit toggles,
// Fit, the shared options, the model's rows and the router's case, and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "../AppModelTestSupport.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/NumberBase/BitGrid.h"
#include "Tinkerdesk/NumberBase/NumberBaseToolView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

// ---------------------------------------------------------------------------
// The grid

TEST(BitGridLayout, RowsGroupsAndEdgesByWidth) {
    // Each shape lists the bit count, the bits per row, the rows, the groups of four per row and
    // the highest bit. Rows hold 16 bits except at width 8, so 128 bits make 128 / 16 = 8 rows and
    // the bottom row starts at bit 15, while the single row of 8 bits starts at 7.
    const struct {
        BitWidth width;
        BitGridLayout::Shape shape;
        int lastRowStart;
    } cases[] = {
        {BitWidth::w8, {8, 8, 1, 2, 7}, 7},
        {BitWidth::w16, {16, 16, 1, 4, 15}, 15},
        {BitWidth::w32, {32, 16, 2, 4, 31}, 15},
        {BitWidth::w64, {64, 16, 4, 4, 63}, 15},
        {BitWidth::w128, {128, 16, 8, 4, 127}, 15},
    };
    for (const auto& c : cases) {
        const BitGridLayout::Shape shape = BitGridLayout::shape(c.width);
        EXPECT_EQ(shape, c.shape) << bitCount(c.width);
        EXPECT_EQ(BitGridLayout::rowStart(c.width, 0), shape.highest);
        EXPECT_EQ(BitGridLayout::rowStart(c.width, shape.rows - 1), c.lastRowStart);
        EXPECT_EQ(BitGridLayout::rowEnd(c.width, shape.rows - 1), 0);
        // The last cell of the bottom row is bit 0; the first of the top the highest.
        EXPECT_EQ(BitGridLayout::cellIndex(c.width, shape.rows - 1, shape.groupsPerRow - 1, 3), 0);
        EXPECT_EQ(BitGridLayout::cellIndex(c.width, 0, 0, 0), shape.highest);
    }
    // At 32 bits the top row runs from bit 31 down to 16, so its end is the bit just above the
    // start of the next row.
    EXPECT_EQ(BitGridLayout::rowEnd(BitWidth::w32, 0), 16);
    // Indices fall from left to right: the row starts at 31, one whole group takes off 4 and two
    // cells take off 2, which leaves bit 25.
    EXPECT_EQ(BitGridLayout::cellIndex(BitWidth::w32, 0, 1, 2), 31 - 4 - 2);
}

// The grid builds its full set of 128 cells in its constructor and only shows, hides and relabels
// them afterwards. The count is therefore taken before the first pattern and again after the
// narrowest one.
TEST(BitGrid, CellsAreMadeOnceAndRelabelledForEveryPattern) {
    std::vector<int> clicks;
    BitGrid grid([&](int bit) { clicks.push_back(bit); });
    // findChildren() also returns hidden children, so the count covers the cells that the current
    // width doesn't use.
    const auto cellCount = [&] { return grid.findChildren<BitCell*>().size(); };
    EXPECT_EQ(cellCount(), 128);

    // A pattern is a width, a high 64-bit word and a low one. 0xFF in the low word turns on bits 0
    // to 7, which makes bit 7 the highest one that is on.
    grid.setPattern(BitPattern(BitWidth::w32, 0, 0xFF));
    EXPECT_EQ(grid.visibleRowCount(), 2);
    EXPECT_EQ(grid.startLabel(0), QStringLiteral("31"));
    EXPECT_EQ(grid.endLabel(0), QStringLiteral("16"));
    EXPECT_EQ(grid.startLabel(1), QStringLiteral("15"));
    EXPECT_EQ(grid.endLabel(1), QStringLiteral("0"));
    BitCell* bit7 = grid.cell(7);
    ASSERT_NE(bit7, nullptr);
    EXPECT_TRUE(bit7->isOn());
    EXPECT_EQ(bit7->text(), QStringLiteral("1"));
    EXPECT_EQ(bit7->toolTip(), QStringLiteral("Bit 7"));
    EXPECT_EQ(bit7->accessibleName(), QStringLiteral("bit 7, on"));
    EXPECT_EQ(bit7->accessibleDescription(), QStringLiteral("Flips this bit"));
    EXPECT_EQ(grid.cell(31)->accessibleName(), QStringLiteral("bit 31, off"));
    // At 32 bits the highest index is 31. The widget for bit 32 exists but can't be reached
    // through cell() until a wider pattern is set.
    EXPECT_EQ(grid.cell(32), nullptr);
    EXPECT_EQ(grid.accessibleName(), QStringLiteral("Bit editor"));

    // A click reports the bit once and changes nothing until the owner answers.
    BitCell* bit5 = grid.cell(5);
    bit5->click();
    EXPECT_EQ(clicks, std::vector<int>{5});
    EXPECT_TRUE(bit5->isOn());
    // toggling() gives a new pattern and the grid draws it only once it is set, so the owner
    // decides what a click does. Bit 5 was on in 0xFF and is now off.
    grid.setPattern(grid.pattern().toggling(5));
    EXPECT_FALSE(grid.cell(5)->isOn());

    // 128 bits: eight rows, the high word on top; 8 bits: one row of two groups.
    grid.setPattern(BitPattern(BitWidth::w128, 1, 0));
    EXPECT_EQ(grid.visibleRowCount(), 8);
    EXPECT_EQ(grid.startLabel(0), QStringLiteral("127"));
    // The high word 1 is bit 64 of the whole pattern. Bit 63, the top of the low word, stays off,
    // which shows that the two words aren't swapped.
    EXPECT_TRUE(grid.cell(64)->isOn());
    EXPECT_FALSE(grid.cell(63)->isOn());
    grid.setPattern(BitPattern(BitWidth::w8, 0, 0x80));
    EXPECT_EQ(grid.visibleRowCount(), 1);
    EXPECT_EQ(grid.startLabel(0), QStringLiteral("7"));
    EXPECT_EQ(grid.endLabel(0), QStringLiteral("0"));
    EXPECT_TRUE(grid.cell(7)->isOn());
    EXPECT_EQ(cellCount(), 128);
}

TEST(BitGrid, FillsDarkenUnderThePointer) {
    BitCell cell;
    cell.show(3, false);
    EXPECT_DOUBLE_EQ(cell.fillOpacity(), 0.05);
    // The event is built by hand and sendEvent() delivers it before returning, so neither a
    // visible window nor a real pointer is needed.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&cell, &enter);
    EXPECT_DOUBLE_EQ(cell.fillOpacity(), 0.12);
    cell.show(3, true);
    EXPECT_DOUBLE_EQ(cell.fillOpacity(), 0.85);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&cell, &leave);
    EXPECT_DOUBLE_EQ(cell.fillOpacity(), 1.0);
}

// ---------------------------------------------------------------------------
// Words and readings

TEST(NumberBaseText, LabelsAndPhrases) {
    EXPECT_EQ(NumberBaseText::inputPlaceholder(NumberBase::decimal),
              QStringLiteral("Number in decimal \u2014 or click bits below"));
    EXPECT_EQ(NumberBaseText::inputAccessibleLabel(NumberBase::hexadecimal), QStringLiteral("Number in hexadecimal"));
    EXPECT_EQ(NumberBaseText::byteOrderLabel(ByteOrder::little), QStringLiteral("Little-Endian"));
    EXPECT_EQ(NumberBaseText::widthLabel(BitWidth::w128), QStringLiteral("128"));
    // Only a count of 1 takes the singular; 0 is worded like the larger counts.
    const std::pair<std::int64_t, const char*> counts[] = {
        {0, "0 significant bits"}, {1, "1 significant bit"}, {8, "8 significant bits"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(NumberBaseText::significantBits(count), QString::fromUtf8(text));
    EXPECT_EQ(NumberBaseText::bitsDetail(BitPattern(BitWidth::w32, 0, 0xFF)), QStringLiteral("8 of 32 set"));
    EXPECT_EQ(NumberBaseText::overflowText(BitWidth::w8), QStringLiteral("Doesn't fit in 8 bits \u2014 showing the low 8"));
    EXPECT_EQ(NumberBaseText::customRadixAccessibleLabel(36), QStringLiteral("Other base, currently 36"));
    // Float readings exist only at their own widths.
    EXPECT_EQ(NumberBaseText::float32Text(BitPattern(BitWidth::w32, 0, 0x3F800000)), QStringLiteral("1.0"));
    // Pattern 1 is the smallest subnormal float, about 1.4e-45. One digit is enough to read the
    // same float back, hence 1e-45.
    EXPECT_EQ(NumberBaseText::float32Text(BitPattern(BitWidth::w32, 0, 1)), QStringLiteral("1e-45"));
    // The sign bit alone is negative zero, and the reading keeps its sign.
    EXPECT_EQ(NumberBaseText::float64Text(BitPattern(BitWidth::w64, 0, 0x8000000000000000ULL)), QStringLiteral("-0.0"));
    // These are the low bits of 1.0 as a 32-bit float, yet at width 64 there is no such reading,
    // so the result is empty instead of a number taken from the low half.
    EXPECT_EQ(NumberBaseText::float32Text(BitPattern(BitWidth::w64, 0, 0x3F800000)), std::nullopt);
}

// Two ways of rewriting the input are checked here: carrying a number over to another base, and
// writing it again after one of its bits is flipped.
TEST(NumberBaseActions, BaseSwitchesAndBitToggles) {
    const struct {
        const char* input;
        NumberBase from;
        NumberBase to;
        bool uppercase;
        // No value means that the text can't be carried over, as with a stray letter, a lone minus
        // sign or blank input. The minus of a readable number is kept as a sign: -10 becomes -1010
        // and not a two's complement pattern.
        std::optional<QString> result;
    } switches[] = {
        {"255", NumberBase::decimal, NumberBase::hexadecimal, true, QStringLiteral("FF")},
        {"255", NumberBase::decimal, NumberBase::hexadecimal, false, QStringLiteral("ff")},
        {"-10", NumberBase::decimal, NumberBase::binary, true, QStringLiteral("-1010")},
        {"0xff", NumberBase::hexadecimal, NumberBase::octal, true, QStringLiteral("377")},
        {"12z", NumberBase::decimal, NumberBase::hexadecimal, true, std::nullopt},
        {"", NumberBase::decimal, NumberBase::binary, true, std::nullopt},
        {"-", NumberBase::decimal, NumberBase::binary, true, std::nullopt},
    };
    for (const auto& s : switches)
        EXPECT_EQ(NumberBaseActions::rebasedInput(QString::fromUtf8(s.input), s.from, s.to, s.uppercase), s.result)
            << s.input;

    // Reads the text into a pattern of the given width, flips one bit and returns the new text in
    // the same base. The fixed true asks for uppercase digits, which is why ff turns into 1FF.
    const auto toggled = [](const char* input, NumberBase base, BitWidth width, int bit) {
        const auto bits = BitPatternTool::pattern(input, base, width);
        EXPECT_TRUE(bool(bits)) << input;
        return NumberBaseActions::toggledInput(*bits, base, true, bit);
    };
    // Signed only for a negative decimal input.
    EXPECT_EQ(toggled("-1", NumberBase::decimal, BitWidth::w8, 7), QStringLiteral("127"));
    // 127 is 0x7F, and bit 7 makes it 0xFF. The input had no minus sign, so the result is written
    // as 255 and not as -1.
    EXPECT_EQ(toggled("127", NumberBase::decimal, BitWidth::w8, 7), QStringLiteral("255"));
    // -2 at 8 bits is 0xFE, and bit 0 makes it 0xFF. The input was a negative decimal, so the same
    // pattern is now written as -1.
    EXPECT_EQ(toggled("-2", NumberBase::decimal, BitWidth::w8, 0), QStringLiteral("-1"));
    // Width 16 leaves room above ff: 0x00FF with bit 8 on is 0x01FF, written without leading
    // zeros.
    EXPECT_EQ(toggled("ff", NumberBase::hexadecimal, BitWidth::w16, 8), QStringLiteral("1FF"));
    EXPECT_EQ(toggled("0", NumberBase::binary, BitWidth::w8, 3), QStringLiteral("1000"));
}

// ---------------------------------------------------------------------------
// The screen

struct ScreenFixture {
    // The screen is made from the state and the options and works on them directly, so both are
    // declared before it. They are then built first and destroyed last.
    NumberBaseState state;
    NumberBaseToolOptions options;
    std::unique_ptr<NumberBaseToolView> screen = std::make_unique<NumberBaseToolView>(state, options);

    // The bits section waits for its turn to appear. Making it ready here lets a test read its
    // rows and click its cells at once, without running the event loop.
    ScreenFixture() { screen->deferredBits()->makeReady(); }
    // The rows come in the order binary, octal, decimal, hexadecimal, so row(2) is the decimal
    // reading.
    QString row(std::size_t i) const { return screen->baseRows()[i]->value(); }
    StatusLineValues status() const { return screen->statusLine()->values(); }
    // Stands in for the user's typing. QLineEdit::setText() doesn't emit textEdited, which Qt
    // keeps for edits by the user, so the signal is sent by hand; without it the state would keep
    // its old text.
    void type(const QString& text) {
        screen->inputField()->setText(text);
        emit screen->inputField()->textEdited(text);
    }
};

TEST(NumberBaseToolView, FirstUseShows255InEveryReading) {
    ScreenFixture f;
    EXPECT_EQ(f.screen->inputField()->text(), QStringLiteral("255"));
    EXPECT_EQ(f.row(0), QStringLiteral("11111111"));
    EXPECT_EQ(f.row(1), QStringLiteral("377"));
    EXPECT_EQ(f.row(2), QStringLiteral("255"));
    EXPECT_EQ(f.row(3), QStringLiteral("FF"));
    EXPECT_EQ(f.screen->customRow()->label(), QStringLiteral("Base 36"));
    // In base 36, 7 * 36 + 3 = 255, which gives the digits 73.
    EXPECT_EQ(f.screen->customRow()->value(), QStringLiteral("73"));
    EXPECT_EQ(f.screen->bitsHeader()->detail(), QStringLiteral("8 of 32 set"));
    EXPECT_EQ(f.screen->unsignedRow()->value(), QStringLiteral("255"));
    // At 32 bits the sign bit of 0x000000FF is off, so the signed reading equals the unsigned one.
    EXPECT_EQ(f.screen->signedRow()->value(), QStringLiteral("255"));
    EXPECT_EQ(f.screen->signedRow()->info(), QStringLiteral("Two's complement"));
    EXPECT_EQ(f.screen->hexRow()->value(), QStringLiteral("0x000000FF"));
    // isHidden() tells whether the row itself was hidden. isVisible() would be false for every row
    // here, as the screen is never shown in this test.
    EXPECT_FALSE(f.screen->float32Row()->isHidden());
    // Read as a 32-bit float, 0xFF is the subnormal 255 * 2^-149, about 3.57e-43.
    EXPECT_EQ(f.screen->float32Row()->value(), QStringLiteral("3.57e-43"));
    EXPECT_TRUE(f.screen->float64Row()->isHidden());
    EXPECT_EQ(f.screen->bytesRow()->value(), QStringLiteral("00 00 00 FF"));
    EXPECT_EQ(f.screen->cArrayRow()->value(), QStringLiteral("{0x00, 0x00, 0x00, 0xFF}"));
    EXPECT_EQ(f.status().ok, QStringLiteral("8 significant bits"));
    EXPECT_TRUE(f.screen->overflowRow()->isHidden());
    EXPECT_EQ(f.screen->inputField()->placeholderText(), QStringLiteral("Number in decimal \u2014 or click bits below"));

    // Little-endian turns only the byte rows round.
    f.options.setByteOrder(ByteOrder::little);
    // The change of option alone refreshes the rows; nothing is typed again. The hex reading below
    // keeps its order because it shows a value and not bytes in memory.
    EXPECT_EQ(f.screen->bytesRow()->value(), QStringLiteral("FF 00 00 00"));
    EXPECT_EQ(f.screen->cArrayRow()->value(), QStringLiteral("{0xFF, 0x00, 0x00, 0x00}"));
    EXPECT_EQ(f.screen->hexRow()->value(), QStringLiteral("0x000000FF"));
}

TEST(NumberBaseToolView, NegativeInputsOverflowAndFit) {
    ScreenFixture f;
    f.options.setWidth(BitWidth::w8);
    f.type(QStringLiteral("-1"));
    EXPECT_EQ(f.screen->unsignedRow()->value(), QStringLiteral("255"));
    EXPECT_EQ(f.screen->signedRow()->value(), QStringLiteral("-1"));
    EXPECT_EQ(f.screen->hexRow()->value(), QStringLiteral("0xFF"));
    EXPECT_TRUE(f.screen->float32Row()->isHidden());
    // The click goes the whole way round: bit 7 of 0xFF is turned off, the result 0x7F is stored
    // in the state as 127, and the field then shows the state's text.
    f.screen->bitGrid()->cell(7)->click();
    EXPECT_EQ(f.state.input(), QStringLiteral("127"));
    EXPECT_EQ(f.screen->inputField()->text(), QStringLiteral("127"));

    f.type(QStringLiteral("256"));
    EXPECT_FALSE(f.screen->overflowRow()->isHidden());
    EXPECT_EQ(f.screen->overflowLabel()->text(), QStringLiteral("Doesn't fit in 8 bits \u2014 showing the low 8"));
    // 256 is 0x100. Its only set bit lies just above the low 8, so the pattern on show is all
    // zeros.
    EXPECT_EQ(f.screen->bitsHeader()->detail(), QStringLiteral("0 of 8 set"));
    // Fit takes the smallest width that holds the number. 256 needs 9 bits, so the width goes from
    // 8 to 16 and not straight to 32.
    f.screen->fitButton()->click();
    EXPECT_EQ(f.options.width(), BitWidth::w16);
    EXPECT_TRUE(f.screen->overflowRow()->isHidden());
    // A 16-bit pattern has no float reading. isVisibleTo() answers as if the screen were shown, so
    // it works on a screen that isn't.
    EXPECT_FALSE(f.screen->float32Row()->isVisibleTo(f.screen.get()));

    // 2^128 fits no width: Fit leaves the width and the low bits show.
    f.options.setWidth(BitWidth::w128);
    f.type(QStringLiteral("340282366920938463463374607431768211456"));
    EXPECT_FALSE(f.screen->overflowRow()->isHidden());
    // Called directly, because a click on a disabled button does nothing and the check would then
    // pass without running fit(). The number needs 129 bits, one more than the widest choice.
    f.screen->fit();
    EXPECT_EQ(f.options.width(), BitWidth::w128);
    EXPECT_EQ(f.screen->bitGrid()->visibleRowCount(), 8);
}

TEST(NumberBaseToolView, BaseSwitchesKeepTheNumberOrTheText) {
    ScreenFixture f;
    f.screen->baseTabs()->control();
    // chooseBase() rewrites the text so that the number stays the same: decimal 255 becomes FF.
    f.screen->chooseBase(NumberBase::hexadecimal);
    EXPECT_EQ(f.state.input(), QStringLiteral("FF"));
    EXPECT_EQ(f.state.base(), NumberBase::hexadecimal);
    EXPECT_EQ(f.screen->inputField()->accessibleName(), QStringLiteral("Number in hexadecimal"));

    // Sets the base on the state and not through chooseBase(), which would try to carry the text
    // over.
    f.state.setBase(NumberBase::decimal);
    f.type(QStringLiteral("12z"));
    // With no number to show, both the conversions and the bits are hidden, so no old reading
    // stays beside the error.
    EXPECT_TRUE(f.screen->conversionCard()->isHidden());
    EXPECT_TRUE(f.screen->deferredBits()->isHidden());
    const std::optional<QString> decimalError = f.status().errorText;
    // 12z isn't a decimal number, so there is nothing to convert. The base changes all the same,
    // the text stays as typed, and the error is worded for the new base, in which z is still no
    // digit.
    f.screen->chooseBase(NumberBase::hexadecimal);
    EXPECT_EQ(f.state.input(), QStringLiteral("12z"));
    EXPECT_EQ(f.state.base(), NumberBase::hexadecimal);
    // The lines below read through the optional, so the test has to stop here if there is no
    // error.
    ASSERT_TRUE(f.status().errorText);
    EXPECT_TRUE(f.status().errorText->contains(QStringLiteral("z"))) << f.status().errorText->toStdString();
    EXPECT_TRUE(f.status().errorText->contains(QStringLiteral("hexadecimal"))) << f.status().errorText->toStdString();
    EXPECT_EQ(f.status().ok, std::nullopt);
    (void)decimalError;
}

// A sign or a prefix without digits is an error, unlike blank text, which reads as zero. The third
// case is one digit over the limit of 4096.
TEST(NumberBaseToolView, BadInputsShowTheEngineWordsAndKeepTheText) {
    ScreenFixture f;
    const struct {
        QString input;
        NumberBase base;
        const char* error;
    } cases[] = {
        {QStringLiteral("-"), NumberBase::decimal, "Enter a number."},
        {QStringLiteral("0x"), NumberBase::hexadecimal, "Enter a number."},
        {QString(4097, QLatin1Char('f')), NumberBase::hexadecimal, "Number is too long (max 4096 digits)."},
    };
    for (const auto& c : cases) {
        // The base comes first so that the typed text is read in the base of its case.
        f.state.setBase(c.base);
        f.type(c.input);
        // The failure message takes the first 8 characters only, as one of the inputs has 4097.
        EXPECT_EQ(f.status().errorText, QString::fromUtf8(c.error)) << c.input.left(8).toStdString();
        EXPECT_TRUE(f.screen->conversionCard()->isHidden());
        EXPECT_EQ(f.screen->inputField()->text(), c.input);
    }
    // 4096 digits are the most the engine takes.
    f.type(QString(4096, QLatin1Char('f')));
    // Each f is four bits, so 4096 of them give 16384 significant bits. That is far beyond the 32
    // on show, so the number is readable and overflows at the same time.
    EXPECT_EQ(f.status().ok, QStringLiteral("16384 significant bits"));
    EXPECT_FALSE(f.screen->overflowRow()->isHidden());
}

// The field keeps a pasted document short of Qt's own cap, which it laid out
// whole first, but never so short that a number the engine reads is cut.
TEST(NumberBaseToolView, APasteKeepsEveryReadableNumberWholeAndStillSaysALongerOneIsTooLong) {
    // One minus sign and 4096 pairs of a digit and a separator make 8193 characters. A cap counted
    // from the digits alone would cut this number although it is readable.
    QString spaced = QStringLiteral("-");
    for (int i = 0; i < 4096; ++i) spaced += QStringLiteral("7_");
    const QString document(1'000'000, QLatin1Char('7'));
    const struct {
        const char* name;
        QString clip;
        bool whole;
        std::optional<QString> error;
    } cases[] = {
        {"4096 digits, each with a separator", spaced, true, std::nullopt},
        {"a megabyte of digits", document, false, QStringLiteral("Number is too long (max 4096 digits).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so neither text nor an error from the case before can
        // remain.
        ScreenFixture f;
        QGuiApplication::clipboard()->setText(c.clip);
        // The field starts with 255. Selecting it makes the paste replace that text instead of
        // adding to it.
        f.screen->inputField()->selectAll();
        f.screen->inputField()->paste();
        // Compares two truth values and not the strings, so a failure doesn't print a million
        // characters.
        EXPECT_EQ(f.screen->inputField()->text() == c.clip, c.whole);
        // The state holds the text as the field kept it, cut or whole, so the two can't disagree
        // after a paste.
        EXPECT_EQ(f.state.input(), f.screen->inputField()->text());
        EXPECT_EQ(f.status().errorText, c.error);
        if (!c.whole) {
            // 32767 is QLineEdit's default maximum length. A shorter text shows that the field was
            // cut by a limit of its own, while the error above shows that more than 4096 digits
            // were left.
            EXPECT_LT(f.screen->inputField()->text().size(), 32767);
        }
    }
}

TEST(NumberBaseToolView, BlankInputReadsAsZeroAndGroupingTouchesOnlyTwoRows) {
    ScreenFixture f;
    // Blank text is read as zero without a 0 being written into the field. Clear and Fit are both
    // disabled then, as there is no text to remove and nothing that overflows.
    f.type(QString());
    EXPECT_EQ(f.row(2), QStringLiteral("0"));
    EXPECT_EQ(f.status().ok, QStringLiteral("0 significant bits"));
    EXPECT_FALSE(f.screen->clearButton()->isEnabled());
    EXPECT_FALSE(f.screen->fitButton()->isEnabled());
    EXPECT_EQ(f.screen->inputField()->text(), QString());

    f.type(QStringLiteral("255"));
    EXPECT_TRUE(f.screen->clearButton()->isEnabled());
    f.screen->groupToggle()->click();
    EXPECT_TRUE(f.state.groupDigits());
    // Grouping puts a space between every four binary digits and, below, a comma between every
    // three decimal ones. The octal and custom rows stay as they are.
    EXPECT_EQ(f.row(0), QStringLiteral("1111 1111"));
    f.type(QStringLiteral("1234567"));
    EXPECT_EQ(f.row(2), QStringLiteral("1,234,567"));
    EXPECT_FALSE(f.row(1).contains(QLatin1Char(' ')));
    EXPECT_FALSE(f.screen->customRow()->value().contains(QLatin1Char(',')));

    f.screen->clearButton()->click();
    EXPECT_EQ(f.state.input(), QString());
    // White space around the pasted text is removed, but the 0b prefix stays in the input.
    f.screen->pasteText(QStringLiteral("  0b1010\n"));
    EXPECT_EQ(f.state.input(), QStringLiteral("0b1010"));
    // A paste without any text leaves the input alone; it doesn't clear it.
    f.screen->pasteText(std::nullopt);
    EXPECT_EQ(f.state.input(), QStringLiteral("0b1010"));
}

TEST(NumberBaseToolView, TheStepperStaysWithin2And36AndOptionsAreShared) {
    ScreenFixture f;
    // A second screen over the same state and options. Whatever the first one changes has to reach
    // it through their signals.
    NumberBaseToolView second(f.state, f.options);
    // The spin box holds 40 to its maximum of 36 before the value gets to the options.
    f.screen->radixStepper()->setValue(40);
    EXPECT_EQ(f.options.customRadix(), 36);
    f.screen->radixStepper()->setValue(2);
    EXPECT_EQ(f.options.customRadix(), 2);
    EXPECT_EQ(second.customRow()->label(), QStringLiteral("Base 2"));
    EXPECT_EQ(second.customRow()->value(), QStringLiteral("11111111"));
    EXPECT_EQ(second.radixStepper()->accessibleName(), QStringLiteral("Other base, currently 2"));
    // The options keep the lower bound themselves, so a caller that bypasses the stepper can't set
    // base 1 either.
    f.options.setCustomRadix(1);
    EXPECT_EQ(f.options.customRadix(), 2);
    EXPECT_EQ(&NumberBaseToolOptions::shared(), &NumberBaseToolOptions::shared());
    // The fixtures use options of their own, so the widths set in the tests above don't reach the
    // shared object.
    EXPECT_EQ(NumberBaseToolOptions::shared().width(), BitWidth::w32);
}

TEST(NumberBaseToolView, ModelRowsSampleAndRouter) {
    testing::ModelEnvironment environment;
    auto model = environment.makeModel();
    NumberBaseState& numberBase = stateOf<NumberBaseState>(*model, Tool::numberBase);
    EXPECT_EQ(model->input(Tool::numberBase), QStringLiteral("255"));
    EXPECT_EQ(numberBase.base(), NumberBase::decimal);
    EXPECT_TRUE(numberBase.uppercaseHex());

    // The base is set before the text, which is then read in it.
    const struct {
        DetectionKind kind;
        NumberBase base;
    } detections[] = {
        {DetectionKind::hexNumber, NumberBase::hexadecimal},
        {DetectionKind::binaryNumber, NumberBase::binary},
        {DetectionKind::plainNumber, NumberBase::decimal},
    };
    for (const auto& d : detections) {
        // Starts from a base other than the expected one, so apply() has to change it for the
        // check to pass.
        numberBase.setBase(d.base == NumberBase::decimal ? NumberBase::octal : NumberBase::decimal);
        numberBase.setInput(QStringLiteral("1"));
        int textsInOldBase = 0;
        // Listens to each change and counts the moments when the new text is there but the base is
        // still the old one. The final values alone wouldn't show a wrong order.
        QObject::connect(&numberBase, &NumberBaseState::changed, model.get(), [&] {
            if (numberBase.input() == QStringLiteral("0x101") && numberBase.base() != d.base)
                ++textsInOldBase;
        });
        Detection detection;
        detection.kind = d.kind;
        detection.tool = Tool::numberBase;
        // All three cases use the same text, so the base can only come from the kind: even 0x101
        // goes in as decimal when it is detected as a plain number.
        detection.text = "0x101";
        model->apply(detection);
        EXPECT_EQ(numberBase.base(), d.base);
        EXPECT_EQ(numberBase.input(), QStringLiteral("0x101"));
        EXPECT_EQ(textsInOldBase, 0);
        // The lambda refers to the counter and the case of this round. Left connected, it would
        // run in the next round with a counter that no longer exists.
        QObject::disconnect(&numberBase, nullptr, model.get(), nullptr);
    }

    loadSample(*model, Tool::numberBase);
    EXPECT_EQ(numberBase.base(), NumberBase::hexadecimal);
    EXPECT_EQ(numberBase.input(), QStringLiteral("0xFF7A"));

    ToolScreenContext context;
    // The router takes the screen's state from here. The model is declared before the screen and
    // so outlives it.
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::numberBase, context));
    // Gives null if the router made a screen of another class, which the next line turns into a
    // failure.
    auto* view = qobject_cast<NumberBaseToolView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Compares addresses: the screen has to work on the model's own state and on the shared
    // options, not on equal copies.
    EXPECT_EQ(&view->state(), &numberBase);
    EXPECT_EQ(&view->options(), &NumberBaseToolOptions::shared());
}

TEST(NumberBaseToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(760, 820);
    const auto snap = [&](ScreenFixture& f, const QString& name) {
        f.screen->setFixedSize(size);
        f.screen->show();
        // The assertion leaves only this lambda. A window that doesn't appear costs its own
        // snapshot, and the test goes on with the next one.
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        testing::renderBothThemes(f.screen.get(), size, name, folder);
    };
    {
        ScreenFixture f;
        snap(f, QStringLiteral("number-base-255"));
    }
    {
        ScreenFixture f;
        // At 8 bits 256 doesn't fit, so this picture includes the overflow row and its Fit button.
        f.options.setWidth(BitWidth::w8);
        f.type(QStringLiteral("256"));
        snap(f, QStringLiteral("number-base-overflow"));
    }
}

}  // namespace
}  // namespace tinkerdesk
