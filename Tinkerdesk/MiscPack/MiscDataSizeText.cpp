/*
 * Reads a typed size once and derives all the screen's texts from it, and works out the two
 * transfer answers from a size in bits. dataSizeOutcome returns a value whose kind tells which
 * fields are filled: none for blank input, a message for a failure, the figures after a successful
 * parse. The transfer functions take the bits of such a parsed value together with the stored
 * bandwidth or duration text. Text that cannot be read becomes a sentence to display and not an
 * error to handle.
 */
#include "Tinkerdesk/MiscPack/MiscDataSizeText.h"

#include <exception>
#include <string>

#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "TinkerdeskKit/Misc/DurationTool.h"

namespace tinkerdesk {

QString readDataSizeBandwidth(const vantrell::VantrellDefaults& defaults) {
    return MiscPackSettings::readString(defaults, MiscPackKeys::dataSizeBandwidth, dataSizeDefaultBandwidth);
}

QString readDataSizeDuration(const vantrell::VantrellDefaults& defaults) {
    return MiscPackSettings::readString(defaults, MiscPackKeys::dataSizeDuration, dataSizeDefaultDuration);
}

namespace MiscPackText {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Only a truly empty text gives the empty value; blanks that fail to parse are still quoted back.
QString cannotRead(const QString& text) {
    return text.isEmpty() ? QString() : QStringLiteral("Can\u2019t read \u201c") + text + QStringLiteral("\u201d");
}

}  // namespace

// The list is built on the first call and the same object is returned ever after. Callers may
// therefore take begin() from one call and end() from another, as the view does.
const std::vector<QString>& dataSizeSamples() {
    static const std::vector<QString> samples{QStringLiteral("1.5 GB"), QStringLiteral("4 GiB"),
                                              QStringLiteral("1073741824")};
    return samples;
}

// The order is a contract with the view, which fills card 0 with SI, 1 with IEC and 2 with bit
// rows, and holds exactly three cards.
const std::vector<DataSizeCard>& dataSizeCards() {
    static const std::vector<DataSizeCard> cards{
        {QStringLiteral("SI"), QStringLiteral("1000\u207f"), 40},
        {QStringLiteral("IEC"), QStringLiteral("1024\u207f"), 40},
        {QStringLiteral("Bits"), std::nullopt, 44},
    };
    return cards;
}

MiscDataSizeOutcome dataSizeOutcome(const QString& input) {
    MiscDataSizeOutcome o;
    // Trimming makes a view into input and no copy, so it may be used only while input is alive.
    const QStringView trimmed = QStringView(input).trimmed();
    if (trimmed.isEmpty()) return o;
    auto fail = [&o](QString message) {
        o.kind = MiscDataSizeOutcome::Kind::failure;
        // The message is copied before it is moved into the status; in the other order this field
        // would be left empty.
        o.message = message;
        o.status = std::move(message);
        o.trailing = dataSizeFailureTrailing;
        return o;
    };
    // The shared single-value check comes before the parser, so its warning wins over any parse
    // error.
    if (const std::optional<QString> warning = miscSingleValueWarning(trimmed)) return fail(*warning);
    // An exception derived from std::exception ends as a failure showing its text, just like an
    // error returned by the parser.
    try {
        Expected<DataSizeValue, DataSizeError> parsed = DataSizeTool::parse(trimmed.toUtf8().toStdString());
        if (!parsed) return fail(q(parsed.error().message));
        o.value = *std::move(parsed);
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    o.kind = MiscDataSizeOutcome::Kind::parsed;
    // One eighth is exact in binary floating point, so no rounding is added here: 12 bits give 1.5
    // bytes.
    const double bytes = o.value.bits * 0.125;
    o.headline = q(DataSizeTool::format(bytes, 4)) + QStringLiteral(" bytes");
    o.caption = q(DataSizeTool::humanReadable(bytes, false)) + QStringLiteral(" \u00b7 ") +
                q(DataSizeTool::humanReadable(bytes, true));
    o.rows = DataSizeTool::rows(o.value);
    o.status = QStringLiteral("Read as ") + q(o.value.reading);
    o.trailing = o.value.note ? q(*o.value.note) : QStringLiteral("SI = 1000\u207f \u00b7 IEC = 1024\u207f");
    return o;
}

QString dataSizeTakes(double bits, const QString& bandwidth) {
    const Expected<double, DataSizeError> rate = DataSizeTool::parseBandwidth(bandwidth.toStdString());
    if (!rate) return cannotRead(bandwidth);
    // The test below is a negated <= on purpose: a NaN compares false with everything, so it takes
    // the "more than" branch together with infinity.
    const double seconds = DataSizeTool::transferSeconds(bits, *rate);
    // The duration texts stop at ten thousand years; a longer transfer (or
    // one at a standstill) must not read as exactly that long.
    if (!(seconds <= DurationTool::maxSeconds))
        return QStringLiteral("more than ") + q(DurationTool::human(DurationTool::maxSeconds));
    return q(DurationTool::human(seconds));
}

QString dataSizeNeeds(double bits, const QString& duration) {
    const Expected<DurationParsed, DurationParseError> read =
        DurationTool::parse(duration.toStdString(), DurationNumberUnit::seconds);
    // The error check must come first, as read has seconds only on success. Requiring more than
    // zero keeps the division below from dividing by zero: 12,000,000,000 bits within 600 seconds
    // need 20,000,000 bits per second.
    if (!read || !(read->seconds > 0)) return cannotRead(duration);
    return q(DataSizeTool::bandwidthString(bits / read->seconds));
}

}  // namespace MiscPackText

}  // namespace tinkerdesk
