// Timestamp evaluation of arbitrary text in every interpretation never
// crashes, hangs or throws, and every answer is an instant inside the range
// the engine promises, with all its texts written. The same text is also read
// as a batch and as date text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Timestamp/TimestampTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 4096;

// The zones are function-local statics, so the returned reference stays valid from run to run and
// each zone is looked up once. A name that cannot be resolved falls back to UTC, and the run goes
// on with fewer distinct zones.
const TimeZone& zoneFor(std::uint8_t selector) {
    static const TimeZone utc = TimeZone::utc();
    static const TimeZone berlin = TimeZone::named("Europe/Berlin").value_or(TimeZone::utc());
    static const TimeZone saoPaulo = TimeZone::named("America/Sao_Paulo").value_or(TimeZone::utc());
    static const TimeZone newYork = TimeZone::named("America/New_York").value_or(TimeZone::utc());
    switch (selector % 4) {
        case 0: return utc;
        case 1: return berlin;
        case 2: return saoPaulo;
        default: return newYork;
    }
}

void checkEvaluation(const TimestampEvaluation& evaluation) {
    const double s = secondsSince1970(evaluation.result.date);
    // The bound is roughly 317,000 years either side of 1970.
    check(std::isfinite(s) && std::fabs(s) < 1e13);
    check(!evaluation.result.iso8601UTC.empty() && !evaluation.result.iso8601Local.empty());
    check(!evaluation.result.utc.empty() && !evaluation.result.local.empty());
    check(!evaluation.result.unixSeconds.empty() && !evaluation.result.relative.empty());
    if (evaluation.isExpression) check(evaluation.alternatives.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > maxInput) return 0;
    const std::uint8_t selector = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The upper four bits pick the zone, and the whole byte later picks the batch interpretation:
    // 0x25 is 37, so the zone is 2 % 4 = 2, São Paulo, and the interpretation index is 37 % 9 = 1.
    const TimeZone& zone = zoneFor(selector >> 4);
    const TimestampInstant now = timestampInstant(1715769000);

    const TimestampTool::Formatters formatters(zone);
    for (EpochInterpretation interpretation : allEpochInterpretations()) {
        // Text with no reading under an interpretation is a valid outcome; only a value that comes
        // back is checked.
        if (const auto evaluation = TimestampTool::interpretValue(text, interpretation, now, formatters)) checkEvaluation(*evaluation);
    }
    if (size <= 512) {
        const TimestampBatch batch = TimestampTool::batch(text, allEpochInterpretations()[selector % 9], now, zone);
        // Blank lines give no row, and lines with text may outnumber the rows.
        check(batch.rows.size() <= batch.linesWithText);
        for (const TimestampBatchRow& row : batch.rows)
            if (row.evaluation) checkEvaluation(*row.evaluation);
        (void)TimestampTool::parseDateString(text, zone);
        (void)TimestampTool::format(now, text, zone);
    }
    return 0;
}
