// `tinkerdesk detect`: what the input looks like, best first, with reasons.

#include <charconv>
#include <cmath>

#include "TinkerdeskKit/CLI/CLIJSON.h"
#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"

namespace tinkerdesk::TinkerdeskCLI {

namespace {

// Handed to the ranker as the most it should return; detectOutput prints whatever list it gets and
// does not shorten it.
constexpr std::int64_t detectionLimit = 5;

}  // namespace

// Always two decimals, so the column lines up: 0.9 gives "0.90". std::to_chars ignores the locale
// and writes no terminating zero, hence the string built from the end pointer.
std::string confidenceText(double confidence) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, confidence, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

std::string confidenceJSON(double confidence) {
    // Two decimals, halves away from zero, then the shortest text that reads back the same.
    const double rounded = std::round(confidence * 100) / 100;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return std::string(buffer, result.ptr);
}

// The two forms treat an empty list differently: JSON writes an empty array and succeeds, while
// text fails with a message, so a script can test the exit status.
CLIOutput detectOutput(std::span<const Detection> detections, bool json) {
    if (json) {
        CLIJSON::Array rows;
        for (const Detection& detection : detections) {
            rows.push_back(CLIJSON::Value(CLIJSON::Object{
                {"confidence", CLIJSON::Value(CLIJSON::Number{confidenceJSON(detection.confidence)})},
                {"kind", CLIJSON::Value(rawValue(detection.kind))},
                {"reason", CLIJSON::Value(detection.reason)},
                {"tool", CLIJSON::Value(rawValue(detection.tool))},
            }));
        }
        return CLIOutput{CLIJSON::write(CLIJSON::Value(std::move(rows))), "", Exit::ok};
    }
    if (detections.empty()) return failure("nothing recognised", Exit::failure);
    std::string out;
    for (const Detection& detection : detections) {
        out += rawValue(detection.kind);
        out += ' ';
        out += confidenceText(detection.confidence);
        out += ' ';
        out += detection.reason;
        out += '\n';
    }
    return CLIOutput{std::move(out), "", Exit::ok};
}

CLIOutput detectCommand(ArgumentCursor& cursor, const CLIEnvironment& environment, const DetectionRanker& rank) {
    CommonOptions options;
    bool json = false;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        if (!options.literal && token == "--json") {
            json = true;
            continue;
        }
        if (std::optional<CLIOutput> stop = options.consume(token, cursor)) return *stop;
    }
    InputResult input = readInput(environment, options);
    // The text is used where it lies in the result, so it is not moved out first.
    if (CLIOutput* stop = std::get_if<CLIOutput>(&input)) return *stop;
    // Without a ranker the list is empty and takes the same path as input that nothing recognised.
    const std::vector<Detection> detections =
        rank ? rank(std::get<std::string>(input), environment.now, detectionLimit) : std::vector<Detection>();
    return detectOutput(detections, json);
}

}  // namespace tinkerdesk::TinkerdeskCLI
