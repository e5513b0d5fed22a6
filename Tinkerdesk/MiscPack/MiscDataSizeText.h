#pragma once
// The data size screen's words and figures as pure functions of the typed
// size and the two transfer settings, and the settings themselves.

#include <QString>

#include <optional>

#include "TinkerdeskKit/Misc/DataSizeTool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

struct MiscDataSizeOutcome {
    enum class Kind { none, failure, parsed };
    Kind kind = Kind::none;
    QString message;  // failure
    DataSizeValue value;
    QString headline;  // "1,500,000,000 bytes"
    QString caption;   // "1.5 GB · 1.4 GiB"
    DataSizeRows rows;
    QString status;    // "Read as 1.5 GB"
    QString trailing;  // the note, or the unit families
    friend bool operator==(const MiscDataSizeOutcome&, const MiscDataSizeOutcome&) = default;
};

inline const QString dataSizeDefaultBandwidth = QStringLiteral("100 Mbps");
inline const QString dataSizeDefaultDuration = QStringLiteral("10 min");

// The stored texts ("dataSize.bandwidth", "dataSize.duration"), or their
// defaults while no text is stored.
QString readDataSizeBandwidth(const vantrell::VantrellDefaults& defaults);
QString readDataSizeDuration(const vantrell::VantrellDefaults& defaults);

namespace MiscPackText {

inline const QString dataSizePrompt = QStringLiteral("1.5 GB, 512 MiB, 8 Mbit or 1048576");
inline const QString dataSizeAxName = QStringLiteral("Data size");
inline const QString dataSizeEmptySymbol = QStringLiteral("externaldrive");
inline const QString dataSizeEmptyTitle = QStringLiteral("Enter a size \u2014 bytes, KB, MiB, GB, bits\u2026");
inline const QString dataSizeFailureTrailing = QStringLiteral("B = bytes \u00b7 b = bits \u00b7 KiB = 1024");
inline const QString dataSizeHeadlineAxName = QStringLiteral("Size in bytes");
inline const QString dataSizeTransferTitle = QStringLiteral("Transfer");
inline const QString dataSizeBandwidthLabel = QStringLiteral("At bandwidth");
inline const QString dataSizeBandwidthPrompt = QStringLiteral("100 Mbps, 12.5 MB/s");
inline const QString dataSizeTakesLabel = QStringLiteral("Takes");
inline const QString dataSizeTakesInfo = QStringLiteral("Raw line rate \u2014 real transfers add protocol overhead");
inline const QString dataSizeDurationLabel = QStringLiteral("Within");
inline const QString dataSizeDurationPrompt = QStringLiteral("10 min, 1h 30m");
inline const QString dataSizeNeedsLabel = QStringLiteral("Needs");
inline constexpr int dataSizeTransferLabelWidth = 96;
inline constexpr int dataSizeInputMinWidth = 240;
inline constexpr int dataSizeCardMinWidth = 220;

// The samples of the empty state; each sets the input to its title.
const std::vector<QString>& dataSizeSamples();

// One unit card: its title, detail and label column.
struct DataSizeCard {
    QString title;
    std::optional<QString> detail;
    int labelWidth;
};
const std::vector<DataSizeCard>& dataSizeCards();  // SI, IEC, Bits

MiscDataSizeOutcome dataSizeOutcome(const QString& input);

// The "Takes" and "Needs" rows for a size of bits and the texts as typed
// (untrimmed); an empty text gives an empty value (the row's dash).
QString dataSizeTakes(double bits, const QString& bandwidth);
QString dataSizeNeeds(double bits, const QString& duration);

}  // namespace MiscPackText

}  // namespace tinkerdesk
