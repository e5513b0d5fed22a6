/*
 * Turns a command's arguments and the host's callbacks into two texts and an exit status. run
 * takes the command from the first argument and passes the rest on through an ArgumentCursor.
 * transformCommand shows the usual path: its tokens go through CommonOptions::consume, readInput
 * fetches the text, a single pipeline step runs, and success or failure wraps the result. Options
 * have to be parsed before input is read, because they decide where it comes from. A usage or
 * input error travels as a finished CLIOutput that the caller returns at once. streamInput is the
 * piecewise counterpart of readInput and keeps the same trailing-line-break rule.
 */
#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

namespace tinkerdesk::TinkerdeskCLI {

// A const at namespace scope would be private to this source file; the extern declaration in the
// header is what gives it external linkage.
const std::string_view usage =
    "Usage: tinkerdesk <command> [options] [text]\n"
    "\n"
    "Reads the text argument, -i <file>, or piped stdin; writes the result to stdout.\n"
    "\n"
    "Commands:\n"
    "  <transform> [--arg A] [--arg2 B]   Run one transform (json-format, base64-decode, sql-format\u2026)\n"
    "  detect [--json]                    Rank what the input looks like, with reasons\n"
    "  recipe <name>                      Run a saved Pipelines recipe\n"
    "  jwt [--header]                     Decode a JWT's payload (or header)\n"
    "  hash [-a md5|sha1|sha256|sha512]   Hash the input (default sha256)\n"
    "  uuid [--v7|--ulid] [-n N] [-u]     Generate identifiers\n"
    "  ts [value]                         Convert a timestamp or date (default: now)\n"
    "  list [tools|transforms|recipes] [--json]\n"
    "  help, version\n"
    "\n"
    "Options:\n"
    "  -i, --input <file>   Read input from a file (- for stdin)\n"
    "  --raw                Keep a trailing newline from stdin or the file\n"
    "  -n, --no-newline     Don't add a newline after the output\n"
    "\n"
    "Exit status: 0 success, 1 transform failed, 64 usage error, 66 no input.\n";

namespace {

// The size limit of a single transform step run from the command line.
constexpr std::int64_t stepLimit = 2'000'000;

// Whole-token floating-point test in the C locale (decimal, hexadecimal,
// infinity, NaN), so "-5" and "-1e3" are text rather than options.
bool isNumber(const std::string& token) {
    // Created on the first call and kept for the life of the process. Under the process's own
    // locale the decimal separator could be a comma, and "-1.5" would then stop at the dot and be
    // taken for an option.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // strtod_l skips leading white space by itself, so " 5" would otherwise pass as a number.
    if (token.empty() || token.front() == ' ' || token.front() == '\t') return false;
    char* end = nullptr;
    ::strtod_l(token.c_str(), &end, cLocale);
    // Parsing has to reach the end of the token: "-5x" stops at the x and is no number. The value
    // itself is dropped, so one out of range such as "-1e999" still counts.
    return end == token.c_str() + token.size() && end != token.c_str();
}

// Removes at most one line break: "a\n\n" becomes "a\n". The pair "\r\n" is tested first, since
// the shorter test would match it too and leave a stray "\r". The result is a view into the
// caller's bytes.
std::string_view withoutOneLineBreak(std::string_view text) {
    if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
    if (text.ends_with('\n')) return text.substr(0, text.size() - 1);
    return text;
}

}  // namespace

CLIOutput failure(std::string_view message, std::int32_t status) {
    std::string text = "tinkerdesk: ";
    // Standard error is usually a terminal: a control byte in a message
    // (from an input, a file name, an argument) is shown, never obeyed.
    text += MessageQuote::escapedControls(message);
    // Added after the escaping, so this newline stays a real one.
    text += '\n';
    return CLIOutput{"", std::move(text), status};
}

CLIOutput success(std::string text, bool noNewline) {
    // An empty text becomes a single newline. noNewline stops the adding but does not strip a
    // newline the text already ends with.
    if (!noNewline && !text.ends_with('\n')) text += '\n';
    return CLIOutput{std::move(text), "", Exit::ok};
}

// The order of the tests matters: the known options come before the general test for a leading
// dash, which would refuse them. The cursor moves here just for an option that takes a value.
std::optional<CLIOutput> CommonOptions::consume(const std::string& token, ArgumentCursor& cursor) {
    if (literal) {
        // After "--" each token is text, even "-i" or a second "--".
        positionals.push_back(token);
    } else if (token == "--") {
        literal = true;
    } else if (token == "-i" || token == "--input") {
        // next() indexes without a bounds check, so the end must be ruled out first.
        if (cursor.atEnd()) return failure(token + " needs a value", Exit::usage);
        // The value is taken whatever it looks like: "-i --raw" names a file called "--raw". A
        // later -i replaces an earlier one.
        input = cursor.next();
    } else if (token == "--raw") {
        raw = true;
    } else if (token == "-n" || token == "--no-newline") {
        noNewline = true;
    } else if (token == "-") {
        input = "-";
    } else if (token.size() > 1 && token.front() == '-' && !isNumber(token)) {
        return failure("unknown option \u201C" + MessageQuote::excerpt(token) + "\u201D", Exit::usage);
    } else {
        // Numbers such as "-5" end up here, and so does an empty argument. The latter makes
        // positionals non-empty, so readInput then returns an empty text instead of turning to
        // standard input.
        positionals.push_back(token);
    }
    return std::nullopt;
}

namespace {

// The reader's refusals, shared by the whole and the streamed reading.
CLIOutput nothingPiped() {
    return failure("no input: pipe text in, pass -i <file>, or give the text as an argument", Exit::noInput);
}
CLIOutput unreadable(const std::string& shownPath, std::string_view reason) {
    return failure("can't read \u201C" + MessageQuote::excerpt(shownPath) + "\u201D: " + std::string(reason), Exit::noInput);
}

}  // namespace

// Text arguments win over -i, and -i wins over standard input. The trailing-line-break rule and
// the size limit apply to files and pipes, not to text arguments.
InputResult readInput(const CLIEnvironment& environment, const CommonOptions& options, InputKind kind) {
    if (!options.positionals.empty()) {
        std::string joined;
        // The arguments are joined by single spaces: "a" and "b" give "a b", whatever spacing the
        // shell saw between them.
        for (std::size_t i = 0; i < options.positionals.size(); ++i) {
            if (i > 0) joined += ' ';
            joined += options.positionals[i];
        }
        // The argument's bytes come from the shell as they are: held to the
        // same rule as a file or a pipe.
        if (kind == InputKind::text && !Unicode::isValidUTF8(joined)) {
            return failure("can't read the text argument: it is not UTF-8 text", Exit::noInput);
        }
        return joined;
    }
    std::string bytes;
    std::string shownPath;
    if (!options.input || *options.input == "-") {
        // Calling an empty std::function throws, so a host without this reader is treated as
        // having nothing piped.
        std::optional<std::string> piped = environment.readStdin ? environment.readStdin() : std::nullopt;
        // No value means nothing is piped. A pipe that delivers zero bytes gives an empty string
        // instead and goes on as valid empty input.
        if (!piped) return nothingPiped();
        bytes = std::move(*piped);
        shownPath = "-";
    } else {
        shownPath = *options.input;
        Expected<std::string, std::string> read =
            environment.readFile ? environment.readFile(*options.input)
                                 : Expected<std::string, std::string>(Unexpected(std::string("no file access")));
        if (!read) return unreadable(shownPath, read.error());
        bytes = std::move(*read);
    }
    // The host's readers may return one byte more than the limit, and that extra byte is what
    // shows here: 256,000,000 bytes pass and 256,000,001 are refused. Testing the size first also
    // spares an oversized input the UTF-8 scan.
    if (static_cast<std::int64_t>(bytes.size()) > CLIEnvironment::inputLimit) {
        return unreadable(shownPath, "it is larger than 256 MB");
    }
    if (kind == InputKind::text && !Unicode::isValidUTF8(bytes)) {
        return unreadable(shownPath, "it is not UTF-8 text");
    }
    // Shrinks the string in place, so a large input is not copied to drop its line break.
    if (!options.raw) bytes.resize(withoutOneLineBreak(bytes).size());
    return bytes;
}

// Between pieces, held keeps at most the last two bytes and all earlier ones have gone to consume.
// With the pieces "ab\r" and "\n", the first sends "a" and holds "b\r"; the second sends "b" and
// holds "\r\n", which is dropped at the end.
StreamedInput streamInput(const CLIEnvironment& environment, const CommonOptions& options,
                          const CLIEnvironment::PieceConsumer& consume) {
    if (!options.positionals.empty()) return {};
    const bool fromStdin = !options.input || *options.input == "-";
    // Just the callback for the chosen source matters; a host may stream files but not standard
    // input.
    if (fromStdin ? !environment.streamStdin : !environment.streamFile) return {};

    // The last two bytes wait for the next piece: only at the end is it known
    // whether they are the line break to leave out.
    std::string held;
    const auto take = [&](std::string_view piece) {
        if (options.raw) {
            consume(piece);
            return;
        }
        // Two or more new bytes show that the held ones are not the end, so these go out first to
        // keep the order. A piece of exactly two bytes passes an empty view on, which consume has
        // to accept.
        if (piece.size() >= 2) {
            if (!held.empty()) consume(held);
            consume(piece.substr(0, piece.size() - 2));
            held.assign(piece.substr(piece.size() - 2));
            return;
        }
        held.append(piece);
        // Reached with a piece of one byte or none, so held has at most three bytes here and at
        // most one leaves.
        if (held.size() > 2) {
            consume(std::string_view(held).substr(0, held.size() - 2));
            held.erase(0, held.size() - 2);
        }
    };
    const std::string shownPath = fromStdin ? std::string("-") : *options.input;
    Expected<std::int64_t, std::string> read = std::int64_t{0};
    if (fromStdin) {
        std::optional<Expected<std::int64_t, std::string>> piped = environment.streamStdin(take);
        if (!piped) {
            return {true, nothingPiped()};
        }
        read = std::move(*piped);
    } else {
        read = environment.streamFile(shownPath, take);
    }
    // Pieces may already have reached consume by now, so a caller has to discard what it built
    // from them whenever stop is set. The same holds for the size refusal below.
    if (!read) return {true, unreadable(shownPath, read.error())};
    if (*read > CLIEnvironment::inputLimit) {
        return {true, unreadable(shownPath, "it is larger than 256 MB")};
    }
    if (!held.empty()) consume(withoutOneLineBreak(held));
    return {true, std::nullopt};
}

std::string shortenLocation(std::string_view message) {
    constexpr std::string_view line = "Line ";
    constexpr std::string_view column = ", column ";
    if (!message.starts_with(line)) return std::string(message);
    // Gives the index just past the run of digits, or from itself when there is none; the callers
    // compare the two to detect a number that isn't there.
    auto digitsAt = [&](std::size_t from) {
        std::size_t end = from;
        while (end < message.size() && message[end] >= '0' && message[end] <= '9') ++end;
        return end;
    };
    const std::size_t lineStart = line.size();
    const std::size_t lineEnd = digitsAt(lineStart);
    if (lineEnd == lineStart || message.substr(lineEnd, column.size()) != column) return std::string(message);
    const std::size_t columnStart = lineEnd + column.size();
    const std::size_t columnEnd = digitsAt(columnStart);
    // The length is tested before the colon is looked up, as the message may end right after the
    // digits.
    if (columnEnd == columnStart || columnEnd >= message.size() || message[columnEnd] != ':') {
        return std::string(message);
    }
    std::string_view rest = message.substr(columnEnd + 1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    std::string out(message.substr(lineStart, lineEnd - lineStart));
    out += ':';
    out += message.substr(columnStart, columnEnd - columnStart);
    out += ": ";
    out += rest;
    return out;
}

// Parses the options, reads the input and runs the transform as a pipeline of one step.
CLIOutput transformCommand(TransformID transform, ArgumentCursor& cursor, const CLIEnvironment& environment) {
    CommonOptions options;
    std::optional<std::string> argument;
    std::optional<std::string> argument2;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        // These must be caught before consume, which would refuse them as unknown options. The
        // literal test leaves "--arg" after "--" as plain text.
        if (!options.literal && (token == "--arg" || token == "-a" || token == "--arg2" || token == "-b")) {
            if (cursor.atEnd()) return failure(token + " needs a value", Exit::usage);
            (token == "--arg" || token == "-a" ? argument : argument2) = cursor.next();
            continue;
        }
        if (std::optional<CLIOutput> stop = options.consume(token, cursor)) return *stop;
    }
    // Checked before the input is read, so the mistake is reported without waiting on a pipe. An
    // empty --arg value counts as given.
    if (transform == TransformID::script && !argument) {
        return failure("script: pass the script name with --arg <name>", Exit::usage);
    }
    InputResult input = readInput(environment, options);
    if (CLIOutput* stop = std::get_if<CLIOutput>(&input)) return *stop;

    // Without --arg the step takes the transform's default argument.
    const PipelineStep step(UUID::random(), transform, argument, argument2.value_or(std::string()));
    // The run takes the input over: nothing here reads it again, and a long
    // input refused by the step's limit is then never copied.
    PipelineRun run = PipelineRunner::runForResult(std::span<const PipelineStep>(&step, 1),
                                                   std::move(std::get<std::string>(input)), environment.now, stepLimit,
                                                   environment.script);
    // A failed step ends the command with no standard output; its error gets the short location
    // form and the transform's command-line name in front.
    if (run.failedStep) {
        const StepOutcome& outcome = run.steps.at(static_cast<std::size_t>(*run.failedStep));
        const std::string error = shortenLocation(outcome.error.value_or("failed"));
        return failure(std::string(cliName(transform)) + ": " + error, Exit::failure);
    }
    // The one step's text moves out of the run: a copy of a long result
    // would be another pass over it and its pages.
    std::string output = run.isComplete() && !run.steps.empty() ? std::move(run.steps.back().output) : run.output();
    CLIOutput done = success(std::move(output), options.noNewline);
    // A kept output that is not the whole story (results cut at a cap, a
    // document that is not well-formed) says so on standard error, keeping
    // the status scripts test.
    if (!run.steps.empty() && run.steps.back().notice) done.stderrText = "tinkerdesk: " + *run.steps.back().notice + "\n";
    return done;
}

// The fixed command words are compared first and transform names last, so a transform that shared
// its name with a command could not be reached from here.
CLIOutput run(std::span<const std::string> arguments, const CLIEnvironment& environment) {
    // The same text as help, but on standard error and with the usage status, so a script that
    // passes no command sees a failure.
    if (arguments.empty()) return CLIOutput{"", std::string(usage), Exit::usage};
    const std::string& command = arguments.front();
    // Index 0 is the command itself, so the commands start reading at 1.
    ArgumentCursor cursor{arguments, 1};
    if (command == "help" || command == "-h" || command == "--help") return CLIOutput{std::string(usage), "", Exit::ok};
    if (command == "version" || command == "--version" || command == "-v") {
        return CLIOutput{"tinkerdesk " + environment.version + "\n", "", Exit::ok};
    }
    if (command == "list") return listCommand(cursor, environment);
    if (command == "detect") {
        // The lambda fits ToolDetector::rank to the DetectionRanker parameter, which keeps
        // detectCommand independent of the detector.
        return detectCommand(cursor, environment, [](std::string_view text, std::chrono::system_clock::time_point now,
                                                     std::int64_t limit) { return ToolDetector::rank(text, now, limit); });
    }
    if (command == "recipe") return recipeCommand(cursor, environment);
    if (command == "jwt") return jwtCommand(cursor, environment);
    if (command == "uuid") return uuidCommand(cursor);
    if (command == "hash") return hashCommand(cursor, environment);
    if (command == "ts" || command == "timestamp") return timestampCommand(cursor, environment);
    if (const std::optional<TransformID> transform = transformFromCLIName(command)) {
        return transformCommand(*transform, cursor, environment);
    }
    return failure("unknown command \u201C" + MessageQuote::excerpt(command) +
                       "\u201D. Run `tinkerdesk list` to see every transform.",
                   Exit::usage);
}

}  // namespace tinkerdesk::TinkerdeskCLI
