/*
 * Checks the LiveUTF8 conversions and counts against QString::toUtf8 on short texts, on texts of
 * over four million units and on counts made in steps. The inputs put a non-ASCII unit, a
 * surrogate pair or a lone surrogate at the places where the work may be divided. sizeMeasure is
 * held to a looser rule than utf8Size: it may give the number of units for a long text, as that is
 * enough to decide whether a run waits.
 */
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(LiveUTF8, TheSizeIsTheEncodedSizeUpToTheThreshold) {
    // Two UTF-16 units but four UTF-8 bytes, so neither a count of units nor one of characters
    // gives the right size.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one astral character
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"ASCII", QStringLiteral("abc")},
        {"two and three bytes", QString::fromUtf8("\u00E9\u20AC")},
        {"a surrogate pair", pair},
        {"a lone high surrogate", QString(QChar(0xD800)) + QLatin1Char('a')},
        {"a lone low surrogate at the end", QStringLiteral("a") + QChar(0xDC00)},
        {"NUL and CR", QString(QChar(0)) + QStringLiteral("\r\r")},
    };
    for (const auto& c : cases) {
        // A lone surrogate has no UTF-8 form of its own, so whatever Qt writes in its place sets
        // the expected size.
        EXPECT_EQ(LiveUTF8::utf8Size(c.text), static_cast<std::size_t>(c.text.toUtf8().size())) << c.what;
        EXPECT_EQ(LiveUTF8::sizeMeasure(c.text), LiveUTF8::utf8Size(c.text)) << c.what;
        // Compared as bytes, not as QString: a lone surrogate does not survive the trip through
        // UTF-8, so the strings themselves would differ.
        EXPECT_EQ(LiveUTF8::qt(LiveUTF8::utf8(c.text)).toUtf8(), c.text.toUtf8()) << c.what;
    }
}

TEST(LiveUTF8, EncodesAsQtDoesWhereverTheFirstNonASCIIUnitFalls) {
    // Lengths around the four-unit steps, with the odd unit at every place.
    const QString odd[] = {QString(QChar(0xE9)), QString(QChar(0x20AC)), QString::fromUtf8("\xF0\x9F\x98\x80"),
                           QString(QChar(0xD800)), QString(QChar(0x7F))};
    // Lengths 0 to 9 give zero, one and two full steps of four, with every remainder.
    for (int length = 0; length <= 9; ++length) {
        const QString ascii(length, QLatin1Char('k'));
        const QByteArray plain = ascii.toUtf8();
        EXPECT_EQ(LiveUTF8::utf8(ascii), std::string(plain.constData(), plain.size())) << length;
        // U+007F is the last code point that takes one byte, so a limit that is off by one would
        // show there.
        for (const QString& unit : odd)
            for (int at = 0; at <= length; ++at) {
                const QString text = QString(ascii).insert(at, unit);
                const QByteArray expected = text.toUtf8();
                EXPECT_EQ(LiveUTF8::utf8(text), std::string(expected.constData(), expected.size()))
                    << length << " at " << at << " U+" << std::hex << int(unit.front().unicode());
            }
    }
}

TEST(LiveUTF8, ALargeTextEncodesAsQtDoesWhereverItsFirstNonASCIIUnitFalls) {
    // Past the size from which the text is narrowed in ranges at once: an
    // odd unit in any range, or at a range's edge, must still send the whole
    // text through the full encoder.
    const qsizetype count = (qsizetype(1) << 22) + 7;
    // count is 4,194,311, so a quarter is 1,048,577 with 3 units left over; the uneven tail has to
    // be encoded as well.
    const qsizetype quarter = count / 4;
    const qsizetype places[] = {-1, 0, quarter - 1, quarter, 2 * quarter + 1, 3 * quarter, count - 1};
    for (const qsizetype at : places) {
        QString text(count, QLatin1Char('x'));
        // At -1 the text stays plain ASCII.
        if (at >= 0) text[at] = QChar(0x20AC);
        const QByteArray expected = text.toUtf8();
        const std::string encoded = LiveUTF8::utf8(text);
        ASSERT_EQ(encoded.size(), static_cast<std::size_t>(expected.size())) << at;
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
        EXPECT_TRUE(encoded == std::string_view(expected.constData(), expected.size())) << at;
    }
}

TEST(LiveUTF8, ALargeTextIsCountedWholeWhereverAPairOrAnOddUnitFalls) {
    // Past the size from which the count runs in ranges at once: a pair
    // across a range's edge counts four bytes, not two lone halves.
    const qsizetype count = (qsizetype(1) << 22) + 6;
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    // At count / 4 - 1 = 1,048,576 the high half is the last unit of the first quarter and the low
    // half the first of the second. count - 2 is the last place where a pair fits.
    const qsizetype places[] = {0, count / 4 - 1, count / 4, count * 2 / 4 - 1, count * 3 / 4 - 1, count - 2};
    for (const qsizetype at : places) {
        QString text(count, QChar(0xE9));
        // Two units replace two units, so the length and the range edges stay where they were.
        text.replace(at, 2, pair);
        EXPECT_EQ(LiveUTF8::utf8Size(text), static_cast<std::size_t>(text.toUtf8().size())) << "a pair at " << at;
        // Overwrites the low half only, which leaves a lone high surrogate at the same edge.
        text[at + 1] = QLatin1Char('x');
        EXPECT_EQ(LiveUTF8::utf8Size(text), static_cast<std::size_t>(text.toUtf8().size())) << "a lone half at " << at;
    }
}

TEST(LiveUTF8, ALongTextIsMeasuredByItsUnitsAndStillWaits) {
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString text;
    for (int i = 0; i < 16001; ++i) text += astral;  // 32,002 units, 64,004 bytes
    // A text never has fewer UTF-8 bytes than units, so more than 32,000 units already prove that
    // it waits.
    EXPECT_EQ(LiveUTF8::sizeMeasure(text), 32002u);
    EXPECT_TRUE(liveComputeWaits(LiveUTF8::sizeMeasure(text)));
    const QString threeBytes(10667, QChar(0x20AC));  // 32,001 bytes in 10,667 units
    // Here the units alone stay below the threshold, so the bytes must be counted or this text
    // would run at once.
    EXPECT_EQ(LiveUTF8::sizeMeasure(threeBytes), 32001u);
    EXPECT_TRUE(liveComputeWaits(LiveUTF8::sizeMeasure(threeBytes)));
    EXPECT_FALSE(liveComputeWaits(LiveUTF8::sizeMeasure(QString(32000, QLatin1Char('a')))));
}

TEST(LiveUTF8, TheSteppedCountMatchesTheWholeCountAndStopsWhenCancelled) {
    // Read from the code under test, so the cases below follow the step if its size changes.
    const qsizetype step = LiveUTF8::utf8CountStep;
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Where a surrogate pair or a lone surrogate falls against a step's end.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"shorter than a step", QStringLiteral("a\u00E9") + pair},
        {"exactly one step", QString(step, QChar(0xE9))},
        {"a pair across the first step's end", QString(step - 1, u'a') + pair + QString(10, QChar(0x20AC))},
        {"a pair right after the first step", QString(step, u'a') + pair},
        {"a lone high surrogate ending the first step", QString(step - 1, u'a') + QChar(0xD800) + QStringLiteral("bc")},
        {"a lone high surrogate ending the text", QString(step, u'a') + QChar(0xD800)},
        {"a lone low surrogate starting the second step", QString(step, u'a') + QChar(0xDC00)},
        {"pairs across two step ends", QString(step - 1, u'a') + pair + QString(step - 2, u'b') + pair},
    };
    const CancellationToken going;
    // In the last case the second pair starts at unit (step - 1) + 2 + (step - 2) = 2 * step - 1,
    // so it straddles the second step's end as the first pair does the first.
    for (const auto& c : cases)
        EXPECT_EQ(LiveUTF8::utf8Size(c.text, going), std::optional<std::size_t>(c.text.toUtf8().size())) << c.what;
    CancellationToken stopped;
    stopped.cancel();
    // The token is cancelled before the count begins. The result must then be absent, since a
    // partial count could be taken for the real size.
    EXPECT_EQ(LiveUTF8::utf8Size(QString(2 * step, u'a'), stopped), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
