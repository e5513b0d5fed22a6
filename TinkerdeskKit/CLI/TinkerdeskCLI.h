#pragma once
// The whole behaviour of the `tinkerdesk` command-line program. The program
// is a thin host: it builds one CLIEnvironment, calls run once with its
// arguments (without the program name), writes both texts byte for byte and
// exits with the status. run reads and writes nothing itself, so every
// invocation is a function of its arguments and its environment.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

struct CLIOutput {
    std::string stdoutText;  // written as is; the library adds every wanted newline
    std::string stderrText;
    std::int32_t exitCode = 0;

    friend bool operator==(const CLIOutput&, const CLIOutput&) = default;
};

struct CLIEnvironment {
    // The most bytes of input any command works on (the file-import limit).
    // The host's readers stop after inputLimit + 1 bytes, so an endless pipe
    // ends too and an input over the limit is still recognised as such.
    static constexpr std::int64_t inputLimit = 256'000'000;

    // Standard input's bytes as read, or nothing when nothing is piped (a
    // terminal); called at most once.
    std::function<std::optional<std::string>()> readStdin;
    // A file's bytes, or the reason it cannot be read (a sentence shown to the user).
    std::function<Expected<std::string, std::string>(const std::string& path)> readFile;
    // The same inputs handed over in pieces as they are read, for commands
    // that need never hold the whole input (hash). Each gives the count of
    // bytes read, stopping after inputLimit + 1 like the readers above, or
    // the reason; streamStdin gives nothing when nothing is piped. Where a
    // host leaves them empty those commands read whole.
    using PieceConsumer = std::function<void(std::string_view piece)>;
    std::function<std::optional<Expected<std::int64_t, std::string>>(const PieceConsumer& consume)> streamStdin;
    std::function<Expected<std::int64_t, std::string>(const std::string& path, const PieceConsumer& consume)> streamFile;
    // The saved recipes in stored order; called at most once.
    std::function<std::vector<Recipe>()> recipes;
    // Runs user scripts for script steps; empty where the host offers none.
    ScriptStepRunner script;
    std::chrono::system_clock::time_point now;
    std::string version;
};

namespace TinkerdeskCLI {

namespace Exit {
inline constexpr std::int32_t ok = 0;
inline constexpr std::int32_t failure = 1;
inline constexpr std::int32_t usage = 64;
inline constexpr std::int32_t noInput = 66;
}  // namespace Exit

extern const std::string_view usage;

CLIOutput run(std::span<const std::string> arguments, const CLIEnvironment& environment);

// --- Shared by the commands ---

struct ArgumentCursor {
    std::span<const std::string> arguments;
    std::size_t index = 1;

    bool atEnd() const { return index >= arguments.size(); }
    const std::string& next() { return arguments[index++]; }
};

struct CommonOptions {
    std::optional<std::string> input;  // -i/--input path, "-" for standard input
    bool raw = false;
    bool noNewline = false;
    std::vector<std::string> positionals;
    bool literal = false;

    // Takes one token (the cursor already past it; a value is read from it);
    // nothing when absorbed, else the output to return at once.
    std::optional<CLIOutput> consume(const std::string& token, ArgumentCursor& cursor);
};

// What the input reader hands a command: the text, or the output to return.
using InputResult = std::variant<std::string, CLIOutput>;

enum class InputKind {
    text,   // must be UTF-8; other bytes are refused
    bytes,  // taken as read (hash)
};

InputResult readInput(const CLIEnvironment& environment, const CommonOptions& options,
                      InputKind kind = InputKind::text);

// The input's bytes in pieces, as readInput(…, InputKind::bytes) would give
// them whole (one trailing line break left out unless raw), where the host
// streams that input. streamed is false where it does not (arguments as the
// input, or no streaming reader): the caller then reads whole. stop holds the
// output to return when the input could not be read or is over the limit.
struct StreamedInput {
    bool streamed = false;
    std::optional<CLIOutput> stop;
};
StreamedInput streamInput(const CLIEnvironment& environment, const CommonOptions& options,
                          const CLIEnvironment::PieceConsumer& consume);

// "Line N, column M: message" becomes "N:M: message"; anything else is kept.
std::string shortenLocation(std::string_view message);

// "tinkerdesk: " + message + newline on standard error, with the status.
CLIOutput failure(std::string_view message, std::int32_t status);
// The text with one newline added unless it already ends with one or noNewline.
CLIOutput success(std::string text, bool noNewline);

CLIOutput transformCommand(TransformID transform, ArgumentCursor& cursor, const CLIEnvironment& environment);
// What detect ranks with: the text, now and the most detections wanted, best first.
using DetectionRanker = std::function<std::vector<Detection>(std::string_view text,
                                                             std::chrono::system_clock::time_point now,
                                                             std::int64_t limit)>;
// detect over a ranker; the confidence as "%.2f" in text and rounded to two
// decimals in its shortest form in JSON.
CLIOutput detectCommand(ArgumentCursor& cursor, const CLIEnvironment& environment, const DetectionRanker& rank);
CLIOutput detectOutput(std::span<const Detection> detections, bool json);
std::string confidenceText(double confidence);
std::string confidenceJSON(double confidence);
CLIOutput listCommand(ArgumentCursor& cursor, const CLIEnvironment& environment);
// "tinkerdesk://recipe/" and the name, percent-encoded where a URL path needs it.
std::string recipeURL(std::string_view name);
CLIOutput recipeCommand(ArgumentCursor& cursor, const CLIEnvironment& environment);
CLIOutput jwtCommand(ArgumentCursor& cursor, const CLIEnvironment& environment);
// Hashes the input's bytes as read (after the trailing-line-break rule), not a UTF-8 text.
CLIOutput hashCommand(ArgumentCursor& cursor, const CLIEnvironment& environment);
CLIOutput uuidCommand(ArgumentCursor& cursor);
// ts and timestamp; the host's time zone.
CLIOutput timestampCommand(ArgumentCursor& cursor, const CLIEnvironment& environment);

}  // namespace TinkerdeskCLI

}  // namespace tinkerdesk
