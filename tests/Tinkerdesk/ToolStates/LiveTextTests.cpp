/*
 * Checks the UTF-8 sizes and conversions of LiveText against QString::toUtf8, so the expected
 * values come from Qt, even for text with unpaired surrogates. It also fixes the point from which
 * a live computation waits, and the count in steps that a CancellationToken can stop.
 */
#include "Tinkerdesk/ToolStates/LiveText.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(LiveText, TheSizeIsTheEncodedSizeUpToTheThreshold) {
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
        EXPECT_EQ(LiveText::utf8Size(c.text), static_cast<std::size_t>(c.text.toUtf8().size())) << c.what;
        EXPECT_EQ(LiveText::sizeMeasure(c.text), LiveText::utf8Size(c.text)) << c.what;
        // The round trip is compared in its encoded form. A lone surrogate is replaced when it is
        // encoded, so the text that comes back differs from the original although both encode to
        // the same bytes.
        EXPECT_EQ(LiveText::qt(LiveText::utf8(c.text)).toUtf8(), c.text.toUtf8()) << c.what;
    }
}

TEST(LiveText, EncodesAsQtDoesWhereverTheFirstNonASCIIUnitFalls) {
    // Lengths around the four-unit steps, with the odd unit at every place.
    const QString odd[] = {QString(QChar(0xE9)), QString(QChar(0x20AC)), QString::fromUtf8("\xF0\x9F\x98\x80"),
                           QString(QChar(0xD800)), QString(QChar(0x7F))};
    // Up to nine letters cover no full step, one and two, each with and without a rest. U+007F is
    // the last one-byte character and so tests the ASCII edge from below.
    for (int length = 0; length <= 9; ++length) {
        const QString ascii(length, QLatin1Char('k'));
        const QByteArray plain = ascii.toUtf8();
        EXPECT_EQ(LiveText::utf8(ascii), std::string(plain.constData(), plain.size())) << length;
        for (const QString& unit : odd)
            for (int at = 0; at <= length; ++at) {
                const QString text = QString(ascii).insert(at, unit);
                const QByteArray expected = text.toUtf8();
                EXPECT_EQ(LiveText::utf8(text), std::string(expected.constData(), expected.size()))
                    << length << " at " << at << " U+" << std::hex << int(unit.front().unicode());
            }
    }
}

TEST(LiveText, ALongTextIsMeasuredByItsUnitsAndStillWaits) {
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString text;
    for (int i = 0; i < 16001; ++i) text += astral;  // 32,002 units, 64,004 bytes
    // The text has more than 32,000 units, so the units are the measure and not the 64,004 bytes.
    // The shorter text below has only 10,667 units and is measured by its bytes. UTF-8 never takes
    // fewer bytes than there are units, so both measures agree that the text waits.
    EXPECT_EQ(LiveText::sizeMeasure(text), 32002u);
    EXPECT_TRUE(liveComputeWaits(LiveText::sizeMeasure(text)));
    const QString threeBytes(10667, QChar(0x20AC));  // 32,001 bytes in 10,667 units
    EXPECT_EQ(LiveText::sizeMeasure(threeBytes), 32001u);
    EXPECT_TRUE(liveComputeWaits(LiveText::sizeMeasure(threeBytes)));
    // Exactly 32,000 does not wait; 32,001 above does.
    EXPECT_FALSE(liveComputeWaits(LiveText::sizeMeasure(QString(32000, QLatin1Char('a')))));
}

TEST(LiveText, TheSteppedCountMatchesTheWholeCountAndStopsWhenCancelled) {
    const qsizetype step = LiveText::utf8CountStep;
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
    // In the last row the first pair covers units step - 1 and step. With step - 2 letters after
    // it, the second pair starts at 2 * step - 1 and again lies across a multiple of the step. A
    // pair must count as 4 bytes wherever it is cut.
    for (const auto& c : cases)
        EXPECT_EQ(LiveText::utf8Size(c.text, going), std::optional<std::size_t>(c.text.toUtf8().size())) << c.what;
    CancellationToken stopped;
    stopped.cancel();
    // A cancelled count gives no value at all, not the part counted so far.
    EXPECT_EQ(LiveText::utf8Size(QString(2 * step, u'a'), stopped), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
