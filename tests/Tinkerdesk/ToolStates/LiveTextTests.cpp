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
