/*
 * Checks the texts of the data size tool: the outcome for a typed size, the two transfer
 * calculations, the fixed cards and samples, and the stored fields. A typed text ends as none when
 * blank, as parsed with a headline, caption and rows, or as a failure with a message. The transfer
 * helpers take a size in bits and a raw text, and answer with a result, an empty string or a
 * message quoting that text. The settings tests use an INI file in a temporary folder, so real
 * settings are not touched.
 */
#include "Tinkerdesk/MiscPack/MiscDataSizeText.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "TinkerdeskKit/Misc/DurationTool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using namespace MiscPackText;
using Kind = MiscDataSizeOutcome::Kind;

// Expected for both oversized cases below: 4,001 digits, and 1,334 euro signs of three bytes each,
// which make 4,002 bytes. Both sizes are shown as 4 KB.
const QString warning4KB =
    QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead.");

// Blank covers spaces, tabs and line breaks, and it is a kind of its own, not a failure.
TEST(MiscDataSizeText, BlankInputIsTheEmptyState) {
    for (const char* blank : {"", " ", "\n\t  "})
        EXPECT_EQ(dataSizeOutcome(QString::fromUtf8(blank)).kind, Kind::none) << blank;
}

TEST(MiscDataSizeText, ParsedHeadlineCaptionAndStatus) {
    // The caption gives decimal and binary units: 1,500,000,000 / 1024^3 is about 1.397, shown as
    // 1.4 GiB. Bits are divided by eight first, so 8 Mbit is 1,000,000 bytes, and / 1024 that is
    // 976.56 KiB. The status repeats a size typed with a unit but writes a bare number as grouped
    // bytes, without the spaces around it.
    const struct {
        const char* input;
        const char* headline;
        const char* caption;
        const char* status;
        const char* trailing;
    } cases[] = {
        {"1.5 GB", "1,500,000,000 bytes", "1.5 GB \u00b7 1.4 GiB", "Read as 1.5 GB", "SI = 1000\u207f \u00b7 IEC = 1024\u207f"},
        {" 1073741824 ", "1,073,741,824 bytes", "1.07 GB \u00b7 1 GiB", "Read as 1,073,741,824 bytes",
         "SI = 1000\u207f \u00b7 IEC = 1024\u207f"},
        {"4 GiB", "4,294,967,296 bytes", "4.29 GB \u00b7 4 GiB", "Read as 4 GiB", "SI = 1000\u207f \u00b7 IEC = 1024\u207f"},
        {"8 Mbit", "1,000,000 bytes", "1 MB \u00b7 976.56 KiB", "Read as 8 Mbit", "SI = 1000\u207f \u00b7 IEC = 1024\u207f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const MiscDataSizeOutcome o = dataSizeOutcome(QString::fromUtf8(c.input));
        ASSERT_EQ(o.kind, Kind::parsed) << o.message.toStdString();
        EXPECT_EQ(o.headline, QString::fromUtf8(c.headline));
        EXPECT_EQ(o.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(o.status, QString::fromUtf8(c.status));
        EXPECT_EQ(o.trailing, QString::fromUtf8(c.trailing));
        EXPECT_EQ(o.rows, DataSizeTool::rows(o.value));
    }
}

TEST(MiscDataSizeText, AnAmbiguousUnitShowsItsNote) {
    const MiscDataSizeOutcome o = dataSizeOutcome(QStringLiteral("8 mb"));
    ASSERT_EQ(o.kind, Kind::parsed);
    ASSERT_TRUE(o.value.note.has_value());
    // The note takes the place of the SI and IEC legend that other parsed sizes show there.
    EXPECT_EQ(o.trailing, QString::fromStdString(*o.value.note));
}

TEST(MiscDataSizeText, FailuresShowTheMessageAndTheUnitHint) {
    const struct {
        QString input;
        std::optional<QString> message;  // nothing: the engine's own, whatever it says
    } cases[] = {
        {QString(4001, QLatin1Char('9')), warning4KB},
        {QString(1334, QChar(0x20AC)), warning4KB},
        {QStringLiteral("lots"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("-5 GB"), std::nullopt},
    };
    for (const auto& c : cases) {
        const MiscDataSizeOutcome o = dataSizeOutcome(c.input);
        ASSERT_EQ(o.kind, Kind::failure) << c.input.left(20).toStdString();
        if (c.message) {
            EXPECT_EQ(o.message, *c.message);
        }
        EXPECT_FALSE(o.message.isEmpty());
        // A failure repeats its message as the status, and the trailing text changes from the
        // legend to the hint about units.
        EXPECT_EQ(o.status, o.message);
        EXPECT_EQ(o.trailing, QStringLiteral("B = bytes \u00b7 b = bits \u00b7 KiB = 1024"));
    }
    // Exactly 4,000 bytes reach the engine.
    const QString atLimit = QString(3998, QLatin1Char('0')) + QStringLiteral("12");
    const MiscDataSizeOutcome o = dataSizeOutcome(atLimit);
    // The text is 3,998 zeros and two more digits, 4,000 bytes in all. The check rules out the
    // size warning and leaves open what the engine makes of such a number.
    EXPECT_NE(o.message, warning4KB);
}

TEST(MiscDataSizeText, TransferRows) {
    // 1.5 GB is 1,500,000,000 bytes, times eight 12,000,000,000 bits. The exabyte below is 10^18
    // bytes in the same way.
    const double gigabyteAndAHalf = 1.2e10;  // bits
    const double exabyte = 8e18;
    // 1.2e10 bits at 100 Mbps take 120 seconds, and 12.5 MB/s is the same rate in bytes. An empty
    // rate gives an empty answer, but spaces count as text and are quoted untrimmed. A zero rate
    // is refused, as no time could be worked out. A duration of exactly maxSeconds is still
    // written as 10000y; "more than" begins above it.
    const struct {
        double bits;
        QString bandwidth;
        const char* takes;
    } takes[] = {
        {gigabyteAndAHalf, QStringLiteral("100 Mbps"), "2m"},
        {gigabyteAndAHalf, QStringLiteral("12.5 MB/s"), "2m"},
        {gigabyteAndAHalf, QString(), ""},
        {gigabyteAndAHalf, QStringLiteral("fast"), "Can\u2019t read \u201cfast\u201d"},
        {gigabyteAndAHalf, QStringLiteral("  "), "Can\u2019t read \u201c  \u201d"},
        // Past ten thousand years the duration text would stop at the limit.
        {exabyte, QStringLiteral("1 bit/s"), "more than 10000y"},
        {exabyte, QStringLiteral("0 Mbps"), "Can\u2019t read \u201c0 Mbps\u201d"},
        {DurationTool::maxSeconds, QStringLiteral("1 bit/s"), "10000y"},
    };
    for (const auto& c : takes)
        EXPECT_EQ(dataSizeTakes(c.bits, c.bandwidth), QString::fromUtf8(c.takes)) << c.bandwidth.toStdString();

    // The reverse calculation: 1.2e10 bits in 600 seconds need 20,000,000 bits per second, or 2.5
    // MB/s after dividing by eight. A zero duration is refused like unreadable text, since it
    // would be the divisor.
    const struct {
        QString duration;
        const char* needs;
    } needs[] = {
        {QStringLiteral("10 min"), "20 Mbit/s \u00b7 2.5 MB/s"},
        {QStringLiteral("600"), "20 Mbit/s \u00b7 2.5 MB/s"},  // plain numbers are seconds
        {QString(), ""},
        {QStringLiteral("0"), "Can\u2019t read \u201c0\u201d"},
        {QStringLiteral("0 min"), "Can\u2019t read \u201c0 min\u201d"},
        {QStringLiteral("soon"), "Can\u2019t read \u201csoon\u201d"},
        {QStringLiteral("  "), "Can\u2019t read \u201c  \u201d"},
    };
    for (const auto& c : needs)
        EXPECT_EQ(dataSizeNeeds(gigabyteAndAHalf, c.duration), QString::fromUtf8(c.needs)) << c.duration.toStdString();
}

TEST(MiscDataSizeText, CardsAndSamples) {
    const auto& cards = dataSizeCards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].title, QStringLiteral("SI"));
    EXPECT_EQ(cards[0].detail, QStringLiteral("1000\u207f"));
    EXPECT_EQ(cards[1].detail, QStringLiteral("1024\u207f"));
    EXPECT_EQ(cards[2].title, QStringLiteral("Bits"));
    // The detail is optional. This card leaves it out, while the two before it name their base,
    // 1000 or 1024.
    EXPECT_FALSE(cards[2].detail.has_value());
    EXPECT_EQ(cards[2].labelWidth, 44);
    EXPECT_EQ(dataSizeSamples(), (std::vector<QString>{QStringLiteral("1.5 GB"), QStringLiteral("4 GiB"),
                                                        QStringLiteral("1073741824")}));
}

// The order of the members matters: the settings path is taken from the folder, so the folder is
// built first. Destruction runs the other way, so the settings are closed before their folder is
// removed.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
};

TEST(MiscDataSizeSettings, TextsReadWithTheirDefaults) {
    Store store;
    // Nothing is stored yet, so both readers return their default text.
    EXPECT_EQ(readDataSizeBandwidth(*store.defaults), QStringLiteral("100 Mbps"));
    EXPECT_EQ(readDataSizeDuration(*store.defaults), QStringLiteral("10 min"));
    store.defaults->setValue(MiscPackKeys::dataSizeBandwidth, QStringLiteral(" 1 Gbps "));
    store.defaults->setValue(MiscPackKeys::dataSizeDuration, QString());
    EXPECT_EQ(readDataSizeBandwidth(*store.defaults), QStringLiteral(" 1 Gbps ")) << "kept untrimmed";
    // A stored empty text differs from a missing key: the user may clear the field, and the
    // default must not come back.
    EXPECT_EQ(readDataSizeDuration(*store.defaults), QString()) << "an empty text is a text";
    store.defaults->setValue(MiscPackKeys::dataSizeBandwidth, 5);
    // A list of two strings has no single text value, so reading the duration falls back to its
    // default.
    store.defaults->setValue(MiscPackKeys::dataSizeDuration, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(readDataSizeDuration(*store.defaults), QStringLiteral("10 min"));
}

}  // namespace
}  // namespace tinkerdesk
