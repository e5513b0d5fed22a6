/*
 * Runs one pipeline step on an input text and gives back either the output text or an error
 * message. apply is the guarded entry: it calls applyRule, whose switch sends the step to an
 * engine, to a helper above it or to runPackTransform, and turns exceptions into errors. The
 * helpers reduce the engines' differing error types to TransformError. applyNoticing runs jq and
 * XML formatting itself, because both can succeed with a caveat worth showing, and leaves the rest
 * to apply. Nothing is kept between calls; the current time and the script runner are passed in by
 * the caller.
 */
#include "TinkerdeskKit/Transforms/TransformRunner.h"

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/JQ/JQ.h"
#include "TinkerdeskKit/JQ/JQError.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONPathTool.h"
#include "TinkerdeskKit/JSON/JSONTypesTool.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Text/EscapeTool.h"
#include "TinkerdeskKit/Text/LineTool.h"
#include "TinkerdeskKit/Text/ListCompareTool.h"
#include "TinkerdeskKit/Text/RegexTemplate.h"
#include "TinkerdeskKit/Text/RegexTool.h"
#include "TinkerdeskKit/Text/SQLFormatter.h"
#include "TinkerdeskKit/Text/StringInspector.h"
#include "TinkerdeskKit/Text/TextCaseTool.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "TinkerdeskKit/Web/CurlCode.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"
#include "TinkerdeskKit/XML/XMLTool.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

using Result = Expected<std::string, TransformError>;

Result failure(std::string message) { return Unexpected(TransformError{std::move(message)}); }

// "Line 1, column 9: Unexpected end of input", the one form every strict JSON
// reader's error takes.
std::string located(const JSONParseError& error) {
    return SourceError{error.message, error.line, error.column}.description();
}

// Common entry of the JSON formatting cases and jsonToYAML, so their syntax errors all carry a
// line and column in the same wording.
Expected<JSONValue, TransformError> strictJSON(std::string_view input) {
    Expected<JSONValue, JSONParseError> value = JSONParser::parse(input);
    if (!value) return Unexpected(TransformError{located(value.error())});
    return std::move(value).value();
}

// JSON written from a parsed value goes through here, which gives yamlToJSON the same two-space
// layout as jsonPretty. Keys keep the order of the value unless sortKeys is set.
std::string prettyJSON(const JSONValue& value, bool sortKeys = false) {
    return JSONTool::serialize(value, true, JSONIndent::twoSpaces, sortKeys);
}

// The outcome rule: an error without output fails, an error that comes with
// output is dropped.
Result fromOutcome(LocatedOutcome outcome) {
    // For example, a formatter that reports a syntax error yet still returns its best attempt
    // counts as a success here, and the error is lost. A caller that wants to show it must read
    // outcome.error beforehand, as applyNoticing does. Empty output without an error is a success
    // too.
    if (outcome.error && outcome.output.empty()) return failure(outcome.error->description());
    return std::move(outcome.output);
}

// Stricter than the overload above: any error fails, whatever the output holds. The engine's
// return type picks the overload, so changing that type also changes which rule applies.
Result fromOutcome(TextOutcome outcome) {
    if (outcome.error) return failure(std::move(*outcome.error));
    return std::move(outcome.output);
}

// Gives the message for input over the live limit, or nothing when the size is acceptable. It
// serves the two YAML conversions; jsonPath and jsonTypes hand the same limit to their engines
// instead.
std::optional<std::string> tooLarge(std::string_view input) {
    return ToolLimits::tooLargeMessage(input, ToolLimits::liveInputBytes);
}

// Puts newlines between lines and none after the last. An empty list and a list holding one empty
// line therefore both give empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out.append(lines[i]);
    }
    return out;
}

// --- JSON and data

Result jsonToYAML(std::string_view input) {
    // Blank input is answered before parsing, so an empty editor shows empty output and not a
    // syntax error. jsonPretty and its siblings have no such check and leave blank input to the
    // parser.
    if (Unicode::isBlank(input)) return std::string();
    // The size is tested before the parse, since building the value tree is the costly part that
    // the limit is there to bound.
    if (std::optional<std::string> message = tooLarge(input)) return failure(std::move(*message));
    Expected<JSONValue, TransformError> value = strictJSON(input);
    if (!value) return Unexpected(std::move(value).error());
    return YAMLTool::emitYAML(*value, 2);
}

Result yamlToJSON(std::string_view input) {
    if (Unicode::isBlank(input)) return std::string();
    if (std::optional<std::string> message = tooLarge(input)) return failure(std::move(*message));
    Expected<JSONValue, YAMLError> value = YAMLTool::parse(input);
    if (!value) return failure(value.error().description());
    return prettyJSON(*value);
}

Result jsonPath(std::string_view expression, std::string_view input) {
    const JSONPathOutcome outcome =
        JSONPathTool::run(expression, input, TransformRunner::jsonPathMatchLimit, ToolLimits::liveInputBytes);
    // The order matters: result() is dereferenced at the end without a test of its own, relying on
    // the empty, document-error and expression-error cases having returned already. Only an
    // expression error gets the "JSONPath: " prefix, which tells the user that the argument, and
    // not the document, needs correcting.
    if (outcome.isEmpty()) return std::string();
    if (const JSONPathOutcome::DocumentError* error = outcome.documentError()) return failure(error->message);
    if (const JSONPathOutcome::ExpressionError* error = outcome.expressionError())
        return failure("JSONPath: " + error->message);
    return JSONPathTool::valuesJSON(*outcome.result(), JSONIndent::twoSpaces);
}

Result jsonTypes(std::string_view input, TypeLanguage language) {
    const TypeGenOptions options{"Root", false, TSDeclarationStyle::interface};
    return fromOutcome(JSONTypesTool::run(input, language, options, ToolLimits::liveInputBytes));
}

Result fromCSVResult(CSVResult result) {
    if (result.error) return failure(result.error->description());
    return std::move(result.output);
}

// jq flags and filter; a JQError of either step reads "jq: …".
Result jq(std::string_view filter, std::string_view flags, std::string_view input, bool* truncated = nullptr) {
    // Both the flag parser and the engine throw JQError, so both sit inside the try. Other
    // exceptions, such as running out of memory, pass through to the handlers of apply or
    // applyNoticing. With truncated left null the caller does not learn that results were cut.
    try {
        const JQOutputOptions options = flags.empty() ? JQOutputOptions{} : JQOutputOptions::parse(flags);
        return JQ::run(filter, input, options, JQLimits::pipeline, truncated);
    } catch (const JQError& error) {
        return failure("jq: " + error.description());
    }
}

// --- Encoding

Result hexDecode(std::string_view input) {
    Expected<Bytes, HexTool::HexError> bytes = HexTool::decodeBytes(input);
    if (!bytes) return failure(bytes.error().message);
    // Unlike decodeBaseN, there is no hex fallback here, since showing hex would merely repeat the
    // input; the bytes go through validUTF8 instead.
    return Unicode::validUTF8(textOf(*bytes));
}

// The whole token is decoded even though one part is returned, so a token that decode refuses
// gives neither header nor payload. Trimming removes the newline that often comes along with a
// pasted token.
Result jwtPart(std::string_view input, bool header) {
    Expected<DecodedJWT, JWTError> decoded = JWTTool::decode(Unicode::trimmed(input));
    if (!decoded) return failure(decoded.error().errorDescription());
    return header ? std::move(decoded->headerJSON) : std::move(decoded->payloadJSON);
}

// --- Lines

std::string linesWithPrefix(std::string_view input, std::string_view prefix, bool& overflowed) {
    // The lines are views into input, so it must outlive this loop; the text is copied only once,
    // into out.
    const std::vector<std::string_view> lines = LineTool::lines(input);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out.append(prefix);
        out.append(lines[i]);
        // Tested after each line because the prefix multiplies: a million short lines with a
        // 1,000-byte prefix would come to about a gigabyte. Stopping here keeps the excess to at
        // most one prefixed line. The flag is needed because an empty return value alone could
        // also be a valid result.
        if (out.size() > TransformRunner::outputByteLimit) {
            overflowed = true;
            return {};
        }
    }
    return out;
}

Result prefixLines(std::string_view input, std::string_view prefix) {
    bool overflowed = false;
    std::string out = linesWithPrefix(input, prefix, overflowed);
    if (overflowed) return failure(std::string(TransformRunner::outputTooLargeMessage));
    return out;
}

// The input is list A and the argument list B. With the lines a, b, c as input and b, c as the
// list, linesInList gives b and c, while linesNotInList gives a.
Result listComparison(std::string_view input, std::string_view argument, bool both) {
    // Lines are compared trimmed but case-sensitively, so "apple " matches "apple" and "Apple"
    // does not. Empty lines are ignored, and sorting stays off so that a step does not reorder the
    // user's lines.
    const ListCompareOptions options{.caseInsensitive = false, .trim = true, .ignoreEmpty = true, .sort = false};
    const ListCompareResult result = ListCompareTool::compare(input, ListCompareTool::argumentList(argument), options);
    return joinLines(both ? result.both : result.onlyA);
}

// --- Convert

Result timestampToISO(std::string_view input, std::chrono::system_clock::time_point now) {
    // The cast is explicit because the system clock's tick differs between platforms and may be
    // finer than TimestampInstant's, in which case there is no implicit conversion.
    const TimestampInstant instant = std::chrono::time_point_cast<TimestampInstant::duration>(now);
    // The instant is written in the zone of the machine that runs the step, so the same input can
    // give different text on two computers.
    const std::optional<TimestampEvaluation> evaluation = TimestampTool::evaluate(
        Unicode::trimmed(input), EpochInterpretation::autoUnix, instant, TimeZone::current());
    if (!evaluation) return failure(std::string(TransformRunner::notATimestampMessage));
    return evaluation->result.iso8601Local;
}

Result certificateReport(std::string_view input, std::chrono::system_clock::time_point now) {
    // The same now goes to the decoder and to each report, so everything in one output is judged
    // at a single moment.
    auto certificates = CertificateTool::decode(input, now);
    if (!certificates) return failure(certificates.error().message);
    std::string out;
    for (std::size_t i = 0; i < certificates->size(); ++i) {
        // Input may hold several certificates, for instance a chain; their reports are separated
        // by a blank line, with none after the last.
        if (i > 0) out.append("\n\n");
        out.append(CertificateTool::report((*certificates)[i], now));
    }
    return out;
}

// --- Find and replace

Result replaceText(std::string_view input, std::string_view find, std::string_view replacement) {
    // An empty search text must return early: find would succeed at the cursor each time and the
    // cursor would advance by zero, so the loop would not move through the input.
    if (find.empty()) return std::string(input);
    std::string out;
    std::size_t cursor = 0;
    while (true) {
        const std::size_t at = input.find(find, cursor);
        if (at == std::string_view::npos) break;
        out.append(input.substr(cursor, at - cursor));
        out.append(replacement);
        // The search goes on behind the match in the input, not in the output, so inserted text is
        // not searched again and matches do not overlap. Replacing "aa" by "b" in "aaa" matches at
        // 0, moves the cursor to 2, finds nothing more and appends the last "a", giving "ba".
        cursor = at + find.size();
        if (out.size() > TransformRunner::outputByteLimit) {
            return failure(std::string(TransformRunner::outputTooLargeMessage));
        }
    }
    out.append(input.substr(cursor));
    // Tested again because the remaining tail can push the output over the limit after the last
    // test in the loop, or with no match at all.
    if (out.size() > TransformRunner::outputByteLimit) {
        return failure(std::string(TransformRunner::outputTooLargeMessage));
    }
    return out;
}

// The message quotes the pattern and not the engine's explanation, so the three regex steps report
// a bad pattern in the same words.
std::string invalidPattern(std::string_view pattern) { return "Invalid pattern: " + MessageQuote::excerpt(pattern); }

Result regexReplace(std::string_view input, std::string_view pattern, std::string_view templateText) {
    // An empty pattern leaves the text as it is, the natural result of replacing nothing;
    // regexList answers the same case with empty text.
    if (pattern.empty()) return std::string(input);
    Expected<Regex, RegexTool::RegexCompileError> regex = RegexTool::compile(pattern, RegexTool::RegexFlags{});
    if (!regex) return failure(invalidPattern(pattern));
    // The template can be parsed only after the pattern compiles, since its references are checked
    // against the pattern's groups. It is parsed once, ahead of the search, so a bad template
    // fails even when the pattern matches nowhere.
    Expected<RegexTemplate, RegexTool::RegexError> parsed =
        RegexTemplate::parse(templateText, regex->groupCount(), RegexTool::groupNames(*regex));
    if (!parsed) return failure(parsed.error().description());

    std::string out;
    out.reserve(input.size());  // most replacements keep the text about its size
    std::size_t cursor = 0;  // bytes of the input copied so far
    bool overflowed = false;
    const Expected<bool, RegexTool::RegexError> run = RegexTool::enumerateMatches(
        *regex, input, RegexTool::RegexBudget::pipeline, SIZE_MAX, [&](const RegexMatch& match) {
            const RegexSpan& span = match.range();
            // Copies the text between the previous match and this one, and skips the append when
            // they touch. With the pattern \d+ and the template "#", "a1b22" has matches at 1-2
            // and 3-5: "a" and "#" are written and the cursor goes to 2, then "b" and "#" follow
            // and the cursor ends at 5, giving "a#b#".
            if (cursor < span.byteStart) out.append(input.substr(cursor, span.byteStart - cursor));
            parsed->appendExpansion(out, match, input);
            cursor = span.byteEnd;
            overflowed = out.size() > TransformRunner::outputByteLimit;
            // Returning false ends the search as soon as the output is too large. The flag
            // outlives the callback, so the code below can tell this stop from a completed run.
            return !overflowed;
        });
    // A search that failed part way discards what was built so far; half-replaced text is not
    // returned.
    if (!run) return failure(run.error().description());
    if (!overflowed && cursor < input.size()) out.append(input.substr(cursor));
    if (overflowed || out.size() > TransformRunner::outputByteLimit) {
        return failure(std::string(TransformRunner::outputTooLargeMessage));
    }
    return out;
}

// Every match of a compiled pattern under the steps' two rules: a deadline 2 s
// from now that the engine tests while it searches, and the match cap.
Result collectMatches(const Regex& regex, std::string_view input,
                      const std::function<bool(std::string&, const RegexMatch&)>& append) {
    // The deadline uses the steady clock, which a change of the system time does not move. It is
    // taken anew on each call, so every step in a pipeline gets its full time.
    RegexRunLimits limits;
    limits.deadline = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(TransformRunner::regexSeconds));
    limits.maxMatches = TransformRunner::regexMatchCap;
    const RegexAllResult all = regex.allMatches(input, limits);
    // Tested ahead of the general status mapping so that a timeout gets its own fixed message.
    if (all.status == RegexStatus::timedOut) return failure(std::string(RegexTool::timedOutMessage));
    if (std::optional<RegexTool::RegexError> error = RegexTool::errorForStatus(all.status, all.message)) {
        return failure(error->description());
    }
    // Output is written only after the search has finished, so the deadline covers matching and
    // not the text building. Each match takes one line, an empty match leaves an empty line, and
    // no match at all gives empty text, which is a success.
    std::string out;
    for (std::size_t i = 0; i < all.matches.size(); ++i) {
        if (i > 0) out.push_back('\n');
        // The callback returns false when its output has grown too large, which fails the whole
        // step; lines already written are dropped.
        if (!append(out, all.matches[i])) return failure(std::string(TransformRunner::outputTooLargeMessage));
    }
    return out;
}

Result regexExtract(std::string_view input, std::string_view pattern) {
    Expected<Regex, RegexTool::RegexCompileError> regex = RegexTool::compile(pattern, RegexTool::RegexFlags{});
    if (!regex) return failure(invalidPattern(pattern));
    return collectMatches(*regex, input, [&](std::string& out, const RegexMatch& match) {
        // Entry 0 is the whole match and entry 1 the first group, which is unset when an optional
        // group did not take part. With a(b)? on "ab a", the first match gives its group "b" and
        // the second falls back to the whole match "a".
        const bool firstGroupTookPart = match.groups.size() >= 2 && match.groups[1].has_value();
        out.append(match.text(input, firstGroupTookPart ? 1 : 0));
        return true;
    });
}

Result regexList(std::string_view input, std::string_view pattern, std::string_view templateArgument) {
    // Without a template each match is listed whole, since $0 stands for the entire match.
    const std::string_view templateText = templateArgument.empty() ? std::string_view("$0") : templateArgument;
    if (pattern.empty()) return std::string();
    Expected<Regex, RegexTool::RegexCompileError> regex = RegexTool::compile(pattern, RegexTool::RegexFlags{});
    if (!regex) return failure(invalidPattern(pattern));
    Expected<RegexTemplate, RegexTool::RegexError> parsed =
        RegexTemplate::parse(templateText, regex->groupCount(), RegexTool::groupNames(*regex));
    if (!parsed) return failure(parsed.error().description());
    return collectMatches(*regex, input, [&](std::string& out, const RegexMatch& match) {
        parsed->appendExpansion(out, match, input);
        // The limit is tested on the joined output, newlines included, after each expansion, so a
        // long template over many matches stops at most one expansion past it.
        return out.size() <= TransformRunner::outputByteLimit;
    });
}

Result runScript(std::string_view name, std::string_view input, const ScriptStepRunner& script) {
    // Calling an empty std::function would throw and surface as a technical message; this gives
    // the user a meaningful one when the caller supplies no runner.
    if (!script) return failure(std::string(TransformRunner::scriptsUnavailableMessage));
    Expected<std::string, std::string> output = script(name, input);
    if (!output) return failure(std::move(output).error());
    return std::move(output).value();
}

std::string digest(std::string_view input, HashAlgorithm algorithm) {
    // The input is hashed as it stands: nothing is trimmed, so a trailing newline changes the
    // digest.
    return HashTool::hash(input, algorithm, false);
}

// Picks the rule by the step's id. Cases that take no argument ignore whatever the step carries in
// those fields, so a leftover argument does no harm. Only the timestamp and certificate cases use
// now, and only the script case uses the runner. Engines that cannot fail return plain text, which
// converts to a successful Result.
Result applyRule(const PipelineStep& step, std::string_view input, std::chrono::system_clock::time_point now,
                 const ScriptStepRunner& script) {
    const std::string_view argument = step.argument;
    const std::string_view argument2 = step.argument2;
    switch (step.transform) {
        // JSON and data
        case TransformID::jsonPretty:
        case TransformID::jsonMinify:
        // The three share one parse and differ in writing: minify returns first with the compact
        // form, and the other two are pretty-printed with sorting on for jsonSortKeys alone.
        case TransformID::jsonSortKeys: {
            Expected<JSONValue, TransformError> value = strictJSON(input);
            if (!value) return Unexpected(std::move(value).error());
            if (step.transform == TransformID::jsonMinify) return JSONTool::serialize(*value, false);
            return prettyJSON(*value, step.transform == TransformID::jsonSortKeys);
        }
        case TransformID::jsonPath: return jsonPath(argument, input);
        case TransformID::jsonToYAML: return jsonToYAML(input);
        case TransformID::yamlToJSON: return yamlToJSON(input);
        case TransformID::jsonToSwift: return jsonTypes(input, TypeLanguage::swift);
        case TransformID::jsonToTypeScript: return jsonTypes(input, TypeLanguage::typeScript);
        case TransformID::jsonToCSV: return fromCSVResult(CSVTool::fromJSON(input, CSVDelimiter::comma, true));
        case TransformID::csvToJSON:
            // Reading works out the delimiter itself while writing uses a comma, so a
            // semicolon-separated table taken through csvToJSON and then jsonToCSV comes back
            // comma-separated.
            return fromCSVResult(CSVTool::toJSON(input, CSVOptions(CSVDelimiter::auto_, true, true, JSONIndent::twoSpaces)));
        case TransformID::jq: return jq(argument, argument2, input);

        // Encoding
        case TransformID::base64Encode: return Base64Tool::encode(input);
        case TransformID::base64Decode: {
            // Decoding trims the whitespace around pasted text; base64Encode does not trim,
            // because there each space belongs to the data.
            Expected<std::string, Base64Error> text = Base64Tool::decode(Unicode::trimmed(input));
            if (!text) return failure(text.error().errorDescription());
            return std::move(text).value();
        }
        case TransformID::base64URLEncode: return Base64Tool::encode(input, true, false);
        case TransformID::urlEncode: return URLTool::encode(input, false);
        case TransformID::urlDecode: {
            Expected<std::string, URLToolError> text = URLTool::decode(input, true);
            if (!text) return failure(text.error().errorDescription());
            return std::move(text).value();
        }
        case TransformID::htmlEncode: return HTMLEntityTool::encode(input, HTMLEncodeMode::essential);
        case TransformID::htmlDecode: return HTMLEntityTool::decode(input);
        case TransformID::escapeBackslash: return EscapeTool::escape(input, EscapeStyle::backslash);
        case TransformID::unescapeBackslash: {
            Expected<std::string, EscapeTool::UnescapeError> text = EscapeTool::unescape(input, EscapeStyle::backslash);
            if (!text) return failure(text.error().message);
            return std::move(text).value();
        }
        case TransformID::escapeUnicode: return EscapeTool::escape(input, EscapeStyle::unicode);
        case TransformID::hexEncode: return HexTool::encode(input, HexFormat::spaced, false);
        case TransformID::hexDecode: return hexDecode(input);
        case TransformID::gzipBase64:
            // The view refers to the temporary that compress returns, which lives until the end of
            // this statement, so encode has finished reading by then. Storing the ByteView in a
            // variable first would leave it dangling.
            return Base64Tool::encode(ByteView(GzipTool::compress(bytesOf(input), CompressionFormat::gzip)));
        case TransformID::gunzipBase64: {
            // The input goes to GzipTool as text; there is no separate Base64 step here, and an
            // error in either layer arrives as the same GzipError.
            Expected<GzipTool::Decoded, GzipTool::GzipError> decoded = GzipTool::decode(input);
            if (!decoded) return failure(decoded.error().message);
            return std::move(decoded->text);
        }
        case TransformID::jwtPayload: return jwtPart(input, false);
        case TransformID::jwtHeader: return jwtPart(input, true);

        // Hashes
        case TransformID::md5: return digest(input, HashAlgorithm::md5);
        case TransformID::sha1: return digest(input, HashAlgorithm::sha1);
        case TransformID::sha256: return digest(input, HashAlgorithm::sha256);
        case TransformID::sha512: return digest(input, HashAlgorithm::sha512);

        // Case
        case TransformID::camel: return TextCaseTool::convertLines(input, TextCase::camel);
        case TransformID::snake: return TextCaseTool::convertLines(input, TextCase::snake);
        case TransformID::kebab: return TextCaseTool::convertLines(input, TextCase::kebab);
        case TransformID::constant: return TextCaseTool::convertLines(input, TextCase::constant);
        case TransformID::pascal: return TextCaseTool::convertLines(input, TextCase::pascal);
        case TransformID::title: return TextCaseTool::convertLines(input, TextCase::title);
        // Upper and lower convert the text as a whole, whereas the identifier styles above work
        // line by line, so a list of names stays a list.
        case TransformID::upper: return Unicode::uppercased(input);
        case TransformID::lower: return Unicode::lowercased(input);

        // Lines
        case TransformID::sortLines: return LineTool::apply(LineOperation::sortAscending, input, true);
        case TransformID::sortLinesDescending: return LineTool::apply(LineOperation::sortDescending, input, true);
        case TransformID::dedupeLines: return LineTool::apply(LineOperation::dedupe, input, true);
        case TransformID::reverseLines: return LineTool::apply(LineOperation::reverse, input, true);
        case TransformID::trimLines: return LineTool::apply(LineOperation::trim, input, true);
        case TransformID::removeEmptyLines: return LineTool::apply(LineOperation::removeEmpty, input, true);
        case TransformID::numberLines: return LineTool::apply(LineOperation::number, input, true);
        case TransformID::prefixLines: return prefixLines(input, argument);
        case TransformID::linesNotInList: return listComparison(input, argument, false);
        case TransformID::linesInList: return listComparison(input, argument, true);

        // Code formats
        case TransformID::sqlFormat: return fromOutcome(SQLTool::format(input, SQLFormatOptions{2, SQLKeywordCase::upper}));
        case TransformID::sqlMinify: return fromOutcome(SQLTool::minify(input));
        // The indent must equal the one in applyNoticing, which formats XML without coming through
        // here; otherwise the same step would give different text depending on the entry used.
        case TransformID::xmlFormat: return fromOutcome(XMLTool::format(input, 2));
        case TransformID::xmlMinify: return fromOutcome(XMLTool::minify(input, false));
        case TransformID::htmlBeautify: return fromOutcome(WebTool::beautify(input, WebLanguage::html, 2));
        case TransformID::htmlMinify: return fromOutcome(WebTool::minify(input, WebLanguage::html));
        case TransformID::cssBeautify: return fromOutcome(WebTool::beautify(input, WebLanguage::css, 2));
        case TransformID::cssMinify: return fromOutcome(WebTool::minify(input, WebLanguage::css));
        case TransformID::jsBeautify: return fromOutcome(WebTool::beautify(input, WebLanguage::javascript, 2));
        case TransformID::jsMinify: return fromOutcome(WebTool::minify(input, WebLanguage::javascript));
        case TransformID::markdownToHTML: return MarkdownTool::html(input);

        // Convert
        case TransformID::curlToSwift: return fromOutcome(CurlTool::run(input, CurlTarget::swift));
        case TransformID::curlToFetch: return fromOutcome(CurlTool::run(input, CurlTarget::fetch));
        case TransformID::curlToPython: return fromOutcome(CurlTool::run(input, CurlTarget::python));
        case TransformID::timestampToISO: return timestampToISO(input, now);
        case TransformID::certificateReport: return certificateReport(input, now);
        case TransformID::removeInvisibles: return StringInspector::removeInvisibles(input);

        // Find and replace
        case TransformID::regexReplace: return regexReplace(input, argument, argument2);
        case TransformID::regexExtract: return regexExtract(input, argument);
        case TransformID::replaceText: return replaceText(input, argument, argument2);
        case TransformID::regexList: return regexList(input, argument, argument2);

        // The packs
        case TransformID::slugify:
        case TransformID::rot13:
        case TransformID::reverseText:
        case TransformID::cleanWhitespace:
        case TransformID::stripPunctuation:
        case TransformID::unwrapText:
        case TransformID::textToMorse:
        case TransformID::xmlToJSON:
        case TransformID::jsonToXML:
        case TransformID::tomlToJSON:
        case TransformID::jsonToTOML:
        case TransformID::jsonToTOON:
        case TransformID::htmlToMarkdown:
        case TransformID::csvToMarkdownTable:
        case TransformID::phpUnserialize:
        case TransformID::jsonFlatten:
        case TransformID::jsonLinesToArray:
        case TransformID::base32Encode:
        case TransformID::base32Decode:
        case TransformID::base58Encode:
        case TransformID::base58Decode:
        case TransformID::punycodeEncode:
        case TransformID::punycodeDecode: return TransformRunner::runPackTransform(step.transform, input);

        case TransformID::script: return runScript(argument, input, script);
    }
    // Unreachable for a valid TransformID; the switch names every one so that
    // the compiler flags a transform added without a rule.
    return failure(std::string(title(step.transform)) + " has no rule");
}

}  // namespace

namespace TransformRunner {

Expected<std::string, TransformError> apply(const PipelineStep& step, std::string_view input,
                                            std::chrono::system_clock::time_point now,
                                            const ScriptStepRunner& script) {
    // The engines report their failures as values; this guards the caller
    // against the one failure they cannot, running out of memory, and against
    // anything a user script's runner lets escape.
    try {
        // Everything inside applyRule is covered, so callers of apply can run a pipeline without
        // handlers of their own and treat each failure as a value.
        return applyRule(step, input, now, script);
    } catch (const std::bad_alloc&) {
        // This handler must stay ahead of the next one: bad_alloc derives from std::exception, and
        // the general handler would show the library's own wording instead.
        return failure("Not enough memory for this step");
    } catch (const std::exception& error) {
        return failure(error.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no readable text, so the message
        // can name only the transform.
        return failure(std::string(title(step.transform)) + " failed");
    }
}

NoticedOutput applyNoticing(const PipelineStep& step, std::string_view input,
                            std::chrono::system_clock::time_point now, const ScriptStepRunner& script) {
    // The two special cases call their engines directly and so miss the handlers in apply; this
    // try gives them the same messages for the same failures.
    try {
        if (step.transform == TransformID::jq) {
            bool truncated = false;
            Result output = jq(step.argument, step.argument2, input, &truncated);
            std::optional<std::string> notice;
            // The notice belongs to a successful run alone; when the filter failed, the error says
            // enough and a remark about cut results would mislead.
            if (output && truncated) notice = "results cut at " + Numbers::grouped(JQLimits::pipeline.maxResults);
            return {std::move(output), std::move(notice)};
        }
        if (step.transform == TransformID::xmlFormat) {
            // The outcome is kept whole here because fromOutcome drops an error that comes with
            // output. Malformed XML that could still be formatted thus gives text plus a notice,
            // and XML without any output gives a failure and no notice.
            LocatedOutcome outcome = XMLTool::format(input, 2);
            std::optional<std::string> notice;
            if (outcome.error && !outcome.output.empty())
                notice = "the document is not well-formed: " + outcome.error->description();
            // The notice has to be built before this line, since the outcome is moved away here.
            return {fromOutcome(std::move(outcome)), std::move(notice)};
        }
    } catch (const std::bad_alloc&) {
        return {failure("Not enough memory for this step"), std::nullopt};
    } catch (const std::exception& error) {
        return {failure(error.what()), std::nullopt};
    }
    // The remaining transforms have no notice to add. The call stands outside the try because
    // apply does its own catching.
    return {apply(step, input, now, script), std::nullopt};
}

}  // namespace TransformRunner

}  // namespace tinkerdesk
