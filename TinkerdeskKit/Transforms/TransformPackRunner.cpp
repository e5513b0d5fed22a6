// The transforms the tool packs carry out: each calls its pack engine with the
// pack's default settings, so a pipeline step gives what the pack's screen
// gives before the user touches an option.

#include <algorithm>
#include <utility>

#include "TinkerdeskKit/DataPack/DataPackConverter.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/JSONPack/JSONFlattenTool.h"
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Security/PunycodeDomain.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Text/TextWrap.h"
#include "TinkerdeskKit/TextPack/Ciphers.h"
#include "TinkerdeskKit/TextPack/Morse.h"
#include "TinkerdeskKit/TextPack/ReverseText.h"
#include "TinkerdeskKit/TextPack/Slugify.h"
#include "TinkerdeskKit/TextPack/StripChars.h"
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"

namespace tinkerdesk::TransformRunner {

namespace {

using Result = Expected<std::string, TransformError>;

Result failure(std::string message) { return Unexpected(TransformError{std::move(message)}); }

std::string sourceFailure(std::string message) { return SourceError{std::move(message), 1, 1}.description(); }

// Serves both directions, with toASCII choosing encode or decode. The input is trimmed first
// because a domain pasted with a trailing newline would otherwise hand that newline to the
// converter. An error takes precedence over any output set beside it.
Result punycode(std::string_view input, bool toASCII) {
    PunycodeResult result = PunycodeDomain::convert(Unicode::trimmed(input), toASCII);
    if (result.error) return failure(std::move(*result.error));
    return std::move(result.output);
}

Result jsonFlatten(std::string_view input) {
    // The options are positional, so a field added or reordered in JSONFlattenOptions changes what
    // these values mean and therefore what saved pipelines produce.
    const JSONFlattenOptions options{".", JSONFlattenArrayStyle::brackets, true};
    Expected<JSONFlattenResult, JSONPackError> result = JSONFlattenTool::flatten(input, options);
    if (!result) return failure(result.error().description());
    return std::move(result->output);
}

Result jsonLinesToArray(std::string_view input) {
    const JSONLinesOptions options{"", JSONLinesKeyMode::keep, true, false};
    Expected<JSONLinesResult, JSONLinesError> result = JSONLinesTool::linesToArray(input, options);
    if (!result) {
        const JSONLinesError& error = result.error();
        // The error is a variant: a JSONLinesFailure wraps its JSON error in a field, while the
        // other alternative is the JSON error itself. std::get throws for a third alternative, so
        // adding one to JSONLinesError needs a branch here.
        if (const JSONLinesFailure* lines = std::get_if<JSONLinesFailure>(&error)) return failure(lines->error.description());
        return failure(std::get<JSONPackError>(error).description());
    }
    return std::move(result->output);
}

// Input is encoded as it stands, without trimming, so a trailing newline becomes part of the
// encoded bytes; decodeBaseN does trim. Base32 yields its text directly, whereas base58 can refuse
// the input and its error has to be passed on. Any encoding other than base32 takes the base58
// path.
Result baseNEncode(std::string_view input, BaseNEncoding encoding) {
    if (input.empty()) return std::string();
    if (encoding == BaseNEncoding::base32) return BaseNCodec::base32Encode(bytesOf(input), Base32Alphabet::rfc4648, true);
    Expected<std::string, BaseNError> text = BaseNCodec::base58Encode(bytesOf(input));
    if (!text) return failure(text.error().errorDescription());
    return std::move(text).value();
}

}  // namespace

// Handles the ids that applyRule forwards in its last large case block, and the two lists must
// stay in step. Because of the default label the compiler does not report an id forwarded there
// but missing here; such a step fails at run time. Step arguments are not passed in, so a
// transform that needs one cannot be served here.
Expected<std::string, TransformError> runPackTransform(TransformID transform, std::string_view input) {
    switch (transform) {
        case TransformID::slugify: {
            SlugOptions options;
            options.style = SlugStyle::url;
            options.separator = "-";
            options.lowercase = true;
            options.transliterate = true;
            options.maxLength = 0;
            options.removeStopWords = false;
            options.spellSymbols = true;
            return Slugify::apply(input, options);
        }
        // Shifting by 13 of 26 letters makes the step its own inverse: "hello" becomes "uryyb",
        // and a second run gives "hello" back.
        case TransformID::rot13: return Ciphers::caesar(input, 13);
        case TransformID::reverseText: return ReverseText::apply(input, ReverseTextMode::characters);
        case TransformID::cleanWhitespace:
            return WhitespaceCleaner::clean(input, WhitespaceFixes::defaults(), 4, nullptr).output;
        case TransformID::stripPunctuation: {
            StripCharsOptions options;
            options.kinds = {StripCharsKind::punctuation};
            options.custom.clear();
            options.tidySpaces = true;
            return StripChars::apply(input, options, nullptr).output;
        }
        case TransformID::unwrapText: {
            TextWrapOptions options;
            options.mode = TextWrapMode::wrap;
            options.width = 72;
            options.prefix.clear();
            options.indent = 0;
            options.reflow = true;
            options.breakLongWords = false;
            options.stripPrefix = true;
            return TextWrap::unwrap(input, options);
        }
        case TransformID::textToMorse: return Morse::encode(input, ".", "-").output;
        // A converter pair shares one Tool and differs in direction: forward reads the format
        // named first in the Tool, so xmlJson forward is XML to JSON and reverse is JSON to XML.
        case TransformID::xmlToJSON: return runDataPackTool(Tool::xmlJson, DataDirection::forward, input);
        case TransformID::jsonToXML: return runDataPackTool(Tool::xmlJson, DataDirection::reverse, input);
        case TransformID::tomlToJSON: return runDataPackTool(Tool::tomlJson, DataDirection::forward, input);
        case TransformID::jsonToTOML: return runDataPackTool(Tool::tomlJson, DataDirection::reverse, input);
        case TransformID::jsonToTOON: return runDataPackTool(Tool::jsonToon, DataDirection::forward, input);
        case TransformID::htmlToMarkdown: return runDataPackTool(Tool::htmlMarkdown, DataDirection::forward, input);
        case TransformID::csvToMarkdownTable:
            return runDataPackTool(Tool::markdownTable, DataDirection::forward, input);
        case TransformID::phpUnserialize: return runDataPackTool(Tool::phpSerialize, DataDirection::forward, input);
        case TransformID::jsonFlatten: return jsonFlatten(input);
        case TransformID::jsonLinesToArray: return jsonLinesToArray(input);
        case TransformID::base32Encode: return baseNEncode(input, BaseNEncoding::base32);
        case TransformID::base32Decode: return decodeBaseN(input, BaseNEncoding::base32);
        case TransformID::base58Encode: return baseNEncode(input, BaseNEncoding::base58);
        case TransformID::base58Decode: return decodeBaseN(input, BaseNEncoding::base58);
        case TransformID::punycodeEncode: return punycode(input, true);
        case TransformID::punycodeDecode: return punycode(input, false);
        default: break;
    }
    return failure(std::string(title(transform)) + " is not a pack transform");
}

// The checks run from cheap to costly: blank input succeeds with empty text before the tool is
// even looked at, then size is limited, then the tool is verified, and conversion comes last.
Expected<std::string, TransformError> runDataPackTool(Tool tool, DataDirection direction, std::string_view input) {
    if (Unicode::isBlank(input)) return std::string();
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(input, dataPackInputLimit)) {
        return failure(SourceError::unplaced(std::move(*message)).description());
    }
    // Tool covers more screens than the data converters, so membership is tested here and an
    // unrelated tool ends in a readable error instead of reaching convert.
    if (std::find(DataPackConverter::tools.begin(), DataPackConverter::tools.end(), tool) ==
        DataPackConverter::tools.end()) {
        return failure(sourceFailure(std::string(title(tool)) + " is not a Data pack tool"));
    }
    DataConversion conversion =
        DataPackConverter::convert(tool, direction, input, DataPackSettings::standard(), nullptr);
    // An error fails the step even when the converter also produced output; partial text is not
    // passed on to the next step.
    if (conversion.error) return failure(conversion.error->description());
    return std::move(conversion.output);
}

// Returns the decoded bytes as text when they are valid UTF-8 and as hex digits otherwise. A lone
// byte 0xFF, for example, is not UTF-8 and comes out in hex, so binary data survives in readable
// form instead of failing. Whitespace-only input counts as empty and gives empty text.
Expected<std::string, TransformError> decodeBaseN(std::string_view input, BaseNEncoding encoding) {
    const std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return std::string();
    Expected<Bytes, BaseNError> bytes = BaseNCodec::decode(text, encoding);
    if (!bytes) return failure(bytes.error().errorDescription());
    // This view points into bytes, so the return below copies it into a string of its own before
    // bytes is destroyed.
    const std::string_view decoded = textOf(*bytes);
    if (Unicode::isValidUTF8(decoded)) return std::string(decoded);
    return HashTool::hex(ByteView(*bytes), false);
}

}  // namespace tinkerdesk::TransformRunner
