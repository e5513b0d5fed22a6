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
        EXPECT_EQ(LiveText::qt(LiveText::utf8(c.text)).toUtf8(), c.text.toUtf8()) << c.what;
    }
}

TEST(LiveText, EncodesAsQtDoesWhereverTheFirstNonASCIIUnitFalls) {
    // Lengths around the four-unit steps, with the odd unit at every place.
    const QString odd[] = {QString(QChar(0xE9)), QString(QChar(0x20AC)), QString::fromUtf8("\xF0\x9F\x98\x80"),
                           QString(QChar(0xD800)), QString(QChar(0x7F))};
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
    EXPECT_EQ(LiveText::sizeMeasure(text), 32002u);
    EXPECT_TRUE(liveComputeWaits(LiveText::sizeMeasure(text)));
    const QString threeBytes(10667, QChar(0x20AC));  // 32,001 bytes in 10,667 units
    EXPECT_EQ(LiveText::sizeMeasure(threeBytes), 32001u);
    EXPECT_TRUE(liveComputeWaits(LiveText::sizeMeasure(threeBytes)));
    EXPECT_FALSE(liveComputeWaits(LiveText::sizeMeasure(QString(32000, QLatin1Char('a')))));
}

}  // namespace
}  // namespace tinkerdesk
