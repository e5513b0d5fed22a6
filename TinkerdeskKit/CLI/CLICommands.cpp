// The commands that wrap single engines: recipe, jwt, hash, uuid and ts.

#include <charconv>
#include <cstdio>

#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

namespace tinkerdesk::TinkerdeskCLI {

namespace {

// Passed straight to PipelineRunner::runForResult by recipeCommand; this file does not enforce it.
constexpr std::int64_t stepLimit = 2'000'000;
// The upper end of --count in uuidCommand. That command's error message spells out 10000 as text,
// so a change here needs the same change there.
constexpr std::int64_t maxIdentifiers = 10'000;

// Lower-cased with every "-" removed, so "SHA-256", "sha256" and "Sha-2-5-6" agree.
std::string algorithmKey(std::string_view name) {
    std::string out;
    for (const char c : ASCII::lowercased(name))
        if (c != '-') out += c;
    return out;
}

// Compares the typed name with the table after both go through algorithmKey, so the rows can keep
// their display spelling: "sha3256" finds "SHA3-256". A name with no match gives nothing and the
// caller words the error.
std::optional<HashAlgorithm> hashAlgorithmNamed(std::string_view name) {
    // The row count is part of the type. A new row needs the 13 raised with it, and a count above
    // the rows would leave an entry with an empty name, which an argument of "-" would then match.
    static constexpr std::array<std::pair<std::string_view, HashAlgorithm>, 13> names = {{
        {"MD5", HashAlgorithm::md5},
        {"SHA-1", HashAlgorithm::sha1},
        {"SHA-224", HashAlgorithm::sha224},
        {"SHA-256", HashAlgorithm::sha256},
        {"SHA-384", HashAlgorithm::sha384},
        {"SHA-512", HashAlgorithm::sha512},
        {"SHA3-256", HashAlgorithm::sha3_256},
        {"SHA3-512", HashAlgorithm::sha3_512},
        {"Keccak-256", HashAlgorithm::keccak256},
        {"BLAKE2b-256", HashAlgorithm::blake2b256},
        {"CRC32", HashAlgorithm::crc32},
        {"Adler-32", HashAlgorithm::adler32},
        {"xxHash64", HashAlgorithm::xxhash64},
    }};
    // The keys of two rows must stay different, because the loop below returns the first that
    // matches.
    const std::string key = algorithmKey(name);
    for (const auto& [known, algorithm] : names)
        if (algorithmKey(known) == key) return algorithm;
    return std::nullopt;
}

// A decimal integer with an optional sign, the whole text.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
    // std::from_chars reads a leading minus but refuses a plus, so the plus is taken off first.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: a number too large for 64 bits comes back as an error, while "12x"
    // parses as 12 without one and is refused only because the end pointer stops at the x.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The text without its surrounding white space, in its own buffer: the
// input can be hundreds of megabytes.
void trimInPlace(std::string& text) {
    // This is a view into text's own buffer, so it holds only until the first erase below.
    const std::string_view kept = Unicode::trimmed(text);
    // With nothing kept there is no position to work out, so the text is just emptied.
    if (kept.empty()) {
        text.clear();
        return;
    }
    // The offset is taken before the buffer changes, and the tail is cut before the head so that
    // it stays right. For two spaces, "42" and a newline, from is 2 and the kept size 2: erasing
    // from 4 drops the newline, then erasing the first 2 leaves "42".
    const auto from = static_cast<std::size_t>(kept.data() - text.data());
    text.erase(from + kept.size());
    text.erase(0, from);
}

// Splits what readInput returned: a finished output comes back for the caller to return at once,
// and nothing means that the text was moved into the second argument and the command goes on. The
// string in result is moved from afterwards and must not be read again.
std::optional<CLIOutput> takeInput(InputResult& result, std::string& text) {
    if (CLIOutput* stop = std::get_if<CLIOutput>(&result)) return *stop;
    text = std::move(std::get<std::string>(result));
    return std::nullopt;
}

}  // namespace

// Runs a recipe by name over the input. The arguments are parsed first, then the recipe is looked
// up, and only then is input read, so a mistyped name fails without waiting for a pipe.
CLIOutput recipeCommand(ArgumentCursor& cursor, const CLIEnvironment& environment) {
    CommonOptions options;
    std::optional<std::string> name;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        // Only the first token without a leading dash is the name. Later ones go to the common
        // options, as does every token once options.literal is set, so the name has to come before
        // that point.
        if (!name && !options.literal && !token.starts_with('-')) {
            name = token;
            continue;
        }
        if (std::optional<CLIOutput> stop = options.consume(token, cursor)) return *stop;
    }
    if (!name || name->empty()) {
        return failure("recipe: missing recipe name. Run `tinkerdesk list recipes`.", Exit::usage);
    }
    // A host may leave the recipes function unset; the list is then empty and every name ends in
    // the "no recipe named" message.
    const std::vector<Recipe> recipes = environment.recipes ? environment.recipes() : std::vector<Recipe>();
    // Points into the vector above, which therefore must stay alive and unchanged until the
    // command returns.
    const Recipe* chosen = nullptr;
    // An exact match is looked for through the whole list before case is ignored, so recipes that
    // differ only in case can both be reached. With "Tidy" and "tidy" saved in that order, "tidy"
    // picks the second and "TIDY" the first.
    for (const Recipe& recipe : recipes) {
        if (recipe.name == *name) {
            chosen = &recipe;
            break;
        }
    }
    if (!chosen) {
        const std::string wanted = ASCII::lowercased(*name);
        for (const Recipe& recipe : recipes) {
            if (ASCII::lowercased(recipe.name) == wanted) {
                chosen = &recipe;
                break;
            }
        }
    }
    if (!chosen) {
        return failure(
            "no recipe named \u201C" + MessageQuote::excerpt(*name) + "\u201D. Run `tinkerdesk list recipes`.",
            Exit::usage);
    }
    InputResult input = readInput(environment, options);
    std::string text;
    if (std::optional<CLIOutput> stop = takeInput(input, text)) return *stop;
    // Only the text the next step reads is kept: the per-step outputs are
    // the Pipelines screen's, and a long recipe would hold one text a step.
    PipelineRun run =
        PipelineRunner::runForResult(chosen->steps, std::move(text), environment.now, stepLimit, environment.script);
    // The failed step's index counts from 0 and is used for both the run's steps and the recipe's,
    // which must line up. The message counts from 1, so index 2 is reported as step 3.
    if (run.failedStep) {
        const std::size_t index = static_cast<std::size_t>(*run.failedStep);
        const std::string error = shortenLocation(run.steps.at(index).error.value_or("failed"));
        return failure(MessageQuote::excerpt(chosen->name) + ": step " + std::to_string(index + 1) + " (" +
                           std::string(cliName(chosen->steps.at(index).transform)) + "): " + error,
                       Exit::failure);
    }
    // The last step's text is moved out, not copied, as it can be large. A run without steps has
    // no last step to take it from, so the run is asked for its output.
    std::string output = !run.steps.empty() ? std::move(run.steps.back().output) : run.output();
    return success(std::move(output), options.noNewline);
}

// Prints one part of the decoded token: the payload, or the header when --header was given.
CLIOutput jwtCommand(ArgumentCursor& cursor, const CLIEnvironment& environment) {
    CommonOptions options;
    bool header = false;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        if (!options.literal && token == "--header") {
            header = true;
            continue;
        }
        if (std::optional<CLIOutput> stop = options.consume(token, cursor)) return *stop;
    }
    InputResult input = readInput(environment, options);
    std::string text;
    if (std::optional<CLIOutput> stop = takeInput(input, text)) return *stop;
    // Trimming keeps the line end that a file or an echo adds from being taken as part of the
    // token.
    const Expected<DecodedJWT, JWTError> decoded = JWTTool::decode(Unicode::trimmed(text));
    if (!decoded) return failure("jwt: " + decoded.error().errorDescription(), Exit::failure);
    return success(header ? decoded->headerJSON : decoded->payloadJSON, options.noNewline);
}

// Feeds the input to one hasher, either in pieces as streamInput delivers them or as a whole
// afterwards. SHA-256 is used unless -a names another algorithm, and the last -a wins.
CLIOutput hashCommand(ArgumentCursor& cursor, const CLIEnvironment& environment) {
    CommonOptions options;
    HashAlgorithm algorithm = HashAlgorithm::sha256;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        if (!options.literal && (token == "-a" || token == "--algorithm")) {
            // The option takes the token after it, so the cursor is checked before it moves on.
            if (cursor.atEnd()) return failure(token + " needs a value", Exit::usage);
            const std::string& name = cursor.next();
            const std::optional<HashAlgorithm> named = hashAlgorithmNamed(name);
            if (!named) {
                return failure("hash: unknown algorithm \u201C" + MessageQuote::excerpt(name) +
                                   "\u201D (md5, sha1, sha256, sha512)",
                               Exit::usage);
            }
            algorithm = *named;
            continue;
        }
        if (std::optional<CLIOutput> stop = options.consume(token, cursor)) return *stop;
    }
    // The bytes as read, so a file's digest agrees with sha256sum's whatever it
    // holds; hashed piece by piece where the host streams, so a large file
    // never sits in memory.
    const std::unique_ptr<StreamingHash> hasher = HashTool::hasher(algorithm, std::nullopt);
    // There are three outcomes: an output to stop with, input already hashed piece by piece, or no
    // streaming, in which case the input is read whole below. The streamed flag keeps the same
    // bytes from entering the hasher twice.
    const StreamedInput streamed =
        streamInput(environment, options, [&](std::string_view piece) { hasher->update(bytesOf(piece)); });
    if (streamed.stop) return *streamed.stop;
    if (!streamed.streamed) {
        InputResult input = readInput(environment, options, InputKind::bytes);
        std::string bytes;
        if (std::optional<CLIOutput> stop = takeInput(input, bytes)) return *stop;
        hasher->update(bytesOf(bytes));
    }
    return CLIOutput{HashTool::hex(hasher->finalize()) + "\n", "", Exit::ok};
}

// Reads no input and takes none of the common options, so a token it does not list is an error.
// When kinds or counts are repeated, the last one wins.
CLIOutput uuidCommand(ArgumentCursor& cursor) {
    IDKind kind = IDKind::uuidV4;
    bool upper = false;
    std::int64_t count = 1;
    while (!cursor.atEnd()) {
        const std::string& token = cursor.next();
        if (token == "--v4") {
            kind = IDKind::uuidV4;
        } else if (token == "--v7") {
            kind = IDKind::uuidV7;
        } else if (token == "--ulid") {
            kind = IDKind::ulid;
        } else if (token == "--upper" || token == "-u") {
            upper = true;
        } else if (token == "-n" || token == "--count") {
            if (cursor.atEnd()) return failure(token + " needs a value", Exit::usage);
            const std::optional<std::int64_t> value = decimalInteger(cursor.next());
            // A value that does not parse and one out of range share a message: "12x", 0, -3 and
            // 10001 all end here.
            if (!value || *value < 1 || *value > maxIdentifiers) {
                return failure("uuid: --count must be 1\u202610000", Exit::usage);
            }
            count = *value;
        } else {
            return failure("uuid: unknown option \u201C" + MessageQuote::excerpt(token) + "\u201D", Exit::usage);
        }
    }
    IDOptions options;
    // ULIDs are asked for in upper case whether or not --upper was given.
    options.uppercase = upper || kind == IDKind::ulid;
    options.hyphens = true;
    const auto generated = IDGenerator::generate(kind, count, options, std::chrono::system_clock::now());
    std::string out;
    if (generated) {
        // Line ends go between the identifiers here and one more follows the loop, so three
        // identifiers make exactly three lines.
        for (std::size_t i = 0; i < generated->size(); ++i) {
            if (i > 0) out += '\n';
            out += (*generated)[i];
        }
    }
    out += '\n';
    return CLIOutput{std::move(out), "", Exit::ok};
}

// Takes its value from the arguments or a named input first, then from standard input, and falls
// back to the current time when neither gives one.
CLIOutput timestampCommand(ArgumentCursor& cursor, const CLIEnvironment& environment) {
    CommonOptions options;
    while (!cursor.atEnd()) {
        if (std::optional<CLIOutput> stop = options.consume(cursor.next(), cursor)) return *stop;
    }
    const TimeZone zone = TimeZone::current();
    // Taken from the environment, not read from the clock again, so the time shown and the time
    // that "relative" is measured against are the same instant.
    const TimestampInstant now(std::chrono::duration<double>(environment.now.time_since_epoch()));
    std::optional<std::string> value;
    if (!options.positionals.empty() || options.input) {
        InputResult input = readInput(environment, options);
        std::string text;
        if (std::optional<CLIOutput> stop = takeInput(input, text)) return *stop;
        trimInPlace(text);
        value = std::move(text);
    } else if (std::optional<std::string> piped = environment.readStdin ? environment.readStdin() : std::nullopt) {
        // A blank pipe counts as no value, so running with standard input from /dev/null prints
        // the current time. An input named in the arguments differs: even when blank it goes to
        // convert.
        trimInPlace(*piped);
        if (!piped->empty()) {
            // These bytes come directly from the host and not through readInput, so their encoding
            // is checked here before they are parsed.
            if (!Unicode::isValidUTF8(*piped)) {
                return failure("can't read \u201C-\u201D: it is not UTF-8 text", Exit::noInput);
            }
            value = std::move(*piped);
        }
    }
    std::optional<TimestampResult> result;
    if (value) {
        result = TimestampTool::convert(*value, now, zone);
        if (!result) return failure("ts: not a timestamp or date", Exit::failure);
    } else {
        // The current time is both the value and the reference, so this path has nothing to parse
        // and needs no failure check.
        result = TimestampTool::result(now, std::nullopt, now, zone);
    }
    // Pads the label to ten columns: "unix" gets six spaces and "iso-local" one. The resize would
    // also cut a longer label, so a new one should have at most nine characters to keep a gap.
    auto line = [](std::string_view label, const std::string& text) {
        std::string out(label);
        out.resize(10, ' ');
        return out + text;
    };
    return CLIOutput{line("unix", result->unixSeconds) + "\n" + line("unix-ms", result->unixMilliseconds) + "\n" +
                         line("iso-utc", result->iso8601UTC) + "\n" + line("iso-local", result->iso8601Local) + "\n" +
                         line("relative", result->relative) + "\n",
                     "", Exit::ok};
}

}  // namespace tinkerdesk::TinkerdeskCLI
