/*
 * Turns a file's bytes into what a preview shows: a chip line and a body of highlighted code,
 * certificates, a decoded token or a failure message. build and buildThroughTree meet in
 * buildEither, which picks a path by kind and, for the text kinds, by size: wholePreview reads the
 * complete text, while headPreview only lays out its beginning. Whole JSON from build goes first
 * through the single-pass PrettyStream, and to the parser and its tree when that gives up. The
 * text paths end in displayCut or a fixed head, then in code, which adds the highlighting.
 */
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "TinkerdeskKit/Certificates/CertificateDecoder.h"
#include "TinkerdeskKit/Certificates/CertificateInput.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/YAML/YAMLParser.h"

namespace tinkerdesk {

namespace {

struct KindRow {
    QuickLookFileKind kind;
    std::string_view rawValue;
    std::string_view label;
    Tool tool;
    SyntaxLanguage language;
};

// row() indexes this table by the enumerator's value, so the rows must stand in the order of the
// enum. A new kind needs a row here and an entry in allKinds.
constexpr std::array<KindRow, 6> kindRows{{
    {QuickLookFileKind::json, "json", "JSON", Tool::json, SyntaxLanguage::json},
    {QuickLookFileKind::jsonLines, "jsonLines", "JSON Lines", Tool::json, SyntaxLanguage::json},
    {QuickLookFileKind::geoJSON, "geoJSON", "GeoJSON", Tool::json, SyntaxLanguage::json},
    {QuickLookFileKind::yaml, "yaml", "YAML", Tool::yaml, SyntaxLanguage::yaml},
    {QuickLookFileKind::certificate, "certificate", "Certificate", Tool::certificate, SyntaxLanguage::plain},
    {QuickLookFileKind::jwt, "jwt", "JWT", Tool::jwt, SyntaxLanguage::json},
}};

constexpr std::array<QuickLookFileKind, 6> allKinds = {QuickLookFileKind::json,    QuickLookFileKind::jsonLines,
                                                       QuickLookFileKind::geoJSON, QuickLookFileKind::yaml,
                                                       QuickLookFileKind::certificate, QuickLookFileKind::jwt};

// There is no range check, so kind must be one of the named enumerators.
const KindRow& row(QuickLookFileKind kind) noexcept { return kindRows[static_cast<std::size_t>(kind)]; }

// ---------------------------------------------------------------------------
// Chip

constexpr std::string_view chipSeparator = " · ";

// The plural is a bare "s", so noun has to be regular: 1 gives "1 node", 0 gives "0 nodes".
std::string countExtra(std::int64_t count, std::string_view noun) {
    std::string text = QuickLookPreview::groupedCount(count);
    text += ' ';
    text += noun;
    if (count != 1) text += 's';
    return text;
}

// Joins the parts into a line such as "JSON · 12 KB · 40 nodes"; with no extras it ends after the
// size.
std::string chip(QuickLookFileKind kind, std::string_view sizeText, const std::vector<std::string>& extras) {
    std::string text(label(kind));
    text += chipSeparator;
    text += sizeText;
    for (const std::string& extra : extras) {
        text += chipSeparator;
        text += extra;
    }
    return text;
}

// With a head of 262,144 bytes this reads "first 262 KB".
std::string headExtra() { return "first " + QuickLookPreview::byteCount(QuickLookPreview::truncatedHeadBytes); }

std::string locatedError(std::int64_t line, std::int64_t column, std::string_view message) {
    return "Ln " + std::to_string(line) + ", Col " + std::to_string(column) + " · " + std::string(message);
}

// ---------------------------------------------------------------------------
// Code

std::vector<SyntaxToken> tokens(std::string_view text, SyntaxLanguage language) {
    // The dedicated scanners, not the general entry point, which stops
    // highlighting long texts: every shown text is highlighted in full.
    if (language != SyntaxLanguage::json && language != SyntaxLanguage::yaml) return {};
    const std::u16string units = Unicode::toUTF16(text);
    return language == SyntaxLanguage::json ? SyntaxHighlighter::jsonTokens(units)
                                            : SyntaxHighlighter::yamlTokens(units);
}

QuickLookCode code(std::string text, SyntaxLanguage language, std::optional<std::string> error = std::nullopt) {
    // The scan must come before the move below, which leaves text without its content.
    std::vector<SyntaxToken> found = tokens(text, language);
    return QuickLookCode{std::move(text), language, std::move(found), std::move(error)};
}

// Cuts text to at most maxDisplayLength UTF-16 units: before the last line
// feed within them, else after exactly that many units (one fewer rather
// than half a surrogate pair). Gives whether it cut.
bool displayCut(std::string& text) {
    const auto limit = static_cast<std::size_t>(QuickLookPreview::maxDisplayLength);
    if (text.size() <= limit) return false;  // a UTF-8 byte is at most one UTF-16 unit
    std::size_t units = 0;
    std::size_t offset = 0;
    std::optional<std::size_t> lastLineFeed;
    while (offset < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        const std::size_t width = d.scalar > 0xFFFF ? 2 : 1;
        if (units + width > limit) break;
        if (text[offset] == '\n') lastLineFeed = offset;
        units += width;
        offset += d.length;
    }
    // The size test above counts bytes and is only a quick way out. Text of three-byte scalars can
    // be far over the limit in bytes and still fit in UTF-16 units, and then nothing is cut.
    if (offset >= text.size()) return false;
    // The line feed at the cut goes too, so the shown text does not end in an empty line of its
    // own making.
    text.resize(lastLineFeed ? *lastLineFeed : offset);
    return true;
}

// Lines split at line feeds, a carriage return before one belonging to the
// break; every line kept, the first being line 1.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    // f returns whether to go on. Text that ends in a line feed yields one more, empty line after
    // it ("a\n" gives "a" and ""), and empty text yields a single empty line.
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        // A carriage return at the very end of the text belongs to no break and stays in the line.
        if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        if (!f(line)) return;
        if (feed == std::string_view::npos) return;
        start = feed + 1;
    }
}

// The two-space layout here has to match PrettyStream::newline, since the same document may be
// written by either.
void writePretty(const JSONValue& value, std::string& out) {
    JSONTool::write(value, out, true, "  ", 0, false, JSONTool::noByteLimit);
}

// When error is set, text holds the source as it was read rather than a pretty form, and extras is
// empty.
struct Shown {
    std::string text;
    std::optional<std::string> error;
    std::vector<std::string> extras;
};

// Answers for documents PrettyStream does not take, and for buildThroughTree. A failure keeps the
// source text and puts the parser's message and position beside it.
Shown wholeJSONFromTree(std::string text, bool geo) {
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    Expected<JSONValue, JSONParseError> parsed = parser.parseDocument();
    if (!parsed) {
        const JSONParseError& error = parsed.error();
        std::string located = locatedError(error.line, error.column, error.message);
        return {std::move(text), std::move(located), {}};
    }
    Shown shown;
    writePretty(*parsed, shown.text);
    // A GeoJSON root that is not a feature collection has no feature count, and the chip then
    // shows nodes alone.
    if (geo)
        if (const std::optional<std::int64_t> features = QuickLookPreview::featureCount(*parsed))
            shown.extras.push_back(countExtra(*features, "feature"));
    shown.extras.push_back(countExtra(QuickLookPreview::nodeCount(*parsed), "node"));
    return shown;
}

// A valid JSON document written out as the tree path writes it, with its node
// count and GeoJSON feature count, in one pass over the text and without a
// tree. Anything it does not take (an error of any kind, nesting at the
// reader's limit) makes it give up, and the tree path answers: only valid
// documents come out of here, so every message is the reader's own.
//
// The text stops growing once it holds more scalars than the display keeps:
// the display cuts it at the same place as the whole text.
class PrettyStream {
public:
    explicit PrettyStream(std::string_view text) noexcept
        : s_(reinterpret_cast<const unsigned char*>(text.data())), n_(text.size()) {}

    // value() reads the root and goes down through first children until something is complete;
    // this loop then takes the comma or closing bracket that follows, until no level is open. For
    // "[1,2]", value() opens the array and writes 1, the loop takes the comma and has child()
    // write 2, and the bracket then closes the level. False means the results must be thrown away.
    bool run(bool geo) {
        geo_ = geo;
        if (n_ >= 3 && s_[0] == 0xEF && s_[1] == 0xBB && s_[2] == 0xBF) i_ = 3;
        skipSpace();
        if (i_ >= n_) return false;
        if (!value()) return false;
        for (;;) {
            skipSpace();
            // Once the root is closed only white space may follow, so "1 2" is not taken.
            if (levels_.empty()) return i_ == n_;
            if (i_ >= n_) return false;
            const unsigned char c = s_[i_];
            Level& level = levels_.back();
            if (c == ',') {
                ++i_;
                // A trailing comma fails inside child(): after "[1," the "]" starts no value.
                if (!child(level)) return false;
            } else if (c == (level.object ? '}' : ']')) {
                ++i_;
                // The count is final only at the closing bracket, and must be copied before the
                // level is popped.
                if (level.features) features_ = level.count;
                // One less than the open levels, so the bracket lines up with the line that opened
                // it.
                newline(levels_.size() - 1);
                put(static_cast<char>(c));
                levels_.pop_back();
            } else {
                return false;
            }
        }
    }

    // out, nodes and featureCount() mean something only after run() has returned true.
    std::string out;
    std::int64_t nodes = 0;
    // Follows the same rule as QuickLookPreview::featureCount: the root's first "type" must be
    // "FeatureCollection" and its first "features" an array.
    std::optional<std::int64_t> featureCount() const {
        return typeIsCollection_ && features_ ? features_ : std::nullopt;
    }

private:
    struct Level {
        bool object;
        bool features;  // the "features" array of a GeoJSON root
        // Children begun so far; it decides on the comma and, for "features", becomes the feature
        // count.
        std::int64_t count;
    };
    // What the next value means for the feature count. child() sets it for a root member and
    // value() takes it at once.
    enum class Role : std::uint8_t { none, type, features };

    static constexpr std::size_t maxOpen = static_cast<std::size_t>(JSONParser::maxNestingDepth);

    void skipSpace() noexcept {
        while (i_ < n_ && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }

    // The test allows the piece that crosses the limit, so out ends up with at least one scalar
    // more than the display keeps. Stopping exactly at the limit would make displayCut see text
    // that fits and report no truncation. Parsing and counting go on after writing stops, so
    // errors and node counts still cover the whole document.
    bool writing() const noexcept { return scalars_ <= static_cast<std::size_t>(QuickLookPreview::maxDisplayLength); }
    // Counts the bytes that are not UTF-8 continuation bytes, so the two bytes of "é" add one.
    // counted_ remembers how far out has been examined, which keeps the total work proportional to
    // its length.
    void counted() noexcept {
        for (; counted_ < out.size(); ++counted_)
            if ((static_cast<unsigned char>(out[counted_]) & 0xC0) != 0x80) ++scalars_;
    }
    void put(char c) {
        if (!writing()) return;
        out += c;
        counted();
    }
    void put(std::string_view piece) {
        if (!writing()) return;
        out += piece;
        counted();
    }
    void putQuoted(std::string_view piece) {
        if (!writing()) return;
        JSONTool::appendQuoted(out, piece);
        counted();
    }
    void newline(std::size_t depth) {
        if (!writing()) return;
        out += '\n';
        out.append(2 * depth, ' ');
        counted();
    }

    // At the start of the next member or element of level, after its opening
    // bracket or a comma.
    bool child(Level& level) {
        skipSpace();
        if (i_ >= n_) return false;
        // count still holds only the earlier children here, so the first one gets no comma.
        if (level.count > 0) put(',');
        // The child sits one step inside its container: a member of the root is written at depth
        // 1, after two spaces.
        newline(levels_.size());
        ++level.count;
        role_ = Role::none;
        if (level.object) {
            if (s_[i_] != '"') return false;
            std::string_view key;
            if (!string(key)) return false;
            // key may be a view of buffer_, which the next escaped string overwrites, so it is
            // written and compared before value() runs.
            putQuoted(key);
            // Only members of the root matter: each feature has a "type" of its own further down.
            if (geo_ && levels_.size() == 1) {
                // The seen flags make the first of several equal keys count, as the tree version
                // does.
                if (key == "type" && !typeSeen_) {
                    typeSeen_ = true;
                    role_ = Role::type;
                } else if (key == "features" && !featuresSeen_) {
                    featuresSeen_ = true;
                    role_ = Role::features;
                }
            }
            skipSpace();
            if (i_ >= n_ || s_[i_] != ':') return false;
            ++i_;
            put(": ");
            skipSpace();
            if (i_ >= n_) return false;
        }
        // value() may push onto levels_ and move its storage, so level must not be used after this
        // call.
        return value();
    }

    // A value at i; a container is opened (or written whole when empty).
    bool value() {
        // The role is cleared as it is taken; otherwise the first value inside a container would
        // inherit it.
        const Role role = role_;
        role_ = Role::none;
        // Containers and scalars count, keys do not: {"a":[1,2]} has four nodes.
        ++nodes;
        const unsigned char c = s_[i_];
        if (c == '{' || c == '[') {
            if (levels_.size() >= maxOpen) return false;
            const char closer = c == '{' ? '}' : ']';
            ++i_;
            put(static_cast<char>(c));
            skipSpace();
            const bool features = role == Role::features && c == '[';
            // An empty container is written closed on the same line and no level is pushed for it.
            // If the text ends here instead, child() below reports the failure.
            if (i_ < n_ && s_[i_] == static_cast<unsigned char>(closer)) {
                ++i_;
                put(closer);
                // An empty "features" array never becomes a level, so its count of 0 is set here
                // and the chip can say "0 features".
                if (features) features_ = 0;
                return true;
            }
            levels_.push_back(Level{c == '{', features, 0});
            return child(levels_.back());
        }
        if (c == '"') {
            std::string_view decoded;
            if (!string(decoded)) return false;
            // The comparison uses the decoded text, so a value spelled with escapes matches too. A
            // "type" that is not a string leaves the flag false.
            if (role == Role::type) typeIsCollection_ = decoded == "FeatureCollection";
            putQuoted(decoded);
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        for (const std::string_view word : {std::string_view("true"), std::string_view("false"), std::string_view("null")})
            if (c == static_cast<unsigned char>(word[0])) {
                // i_ never exceeds n_, so the subtraction cannot wrap; a cut word such as "tru"
                // fails on length before its bytes are viewed.
                if (n_ - i_ < word.size() || std::string_view(reinterpret_cast<const char*>(s_ + i_), word.size()) != word)
                    return false;
                i_ += word.size();
                put(word);
                return true;
            }
        return false;
    }

    static bool digit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

    // Checks the number against JSON's grammar and copies it as spelled, without converting it, so
    // no digits are lost. "01", "1." and "-" are not taken.
    bool number() {
        const std::size_t start = i_;
        if (s_[i_] == '-') ++i_;
        if (i_ >= n_ || !digit(s_[i_])) return false;
        if (s_[i_] == '0') {
            ++i_;
            // A leading zero may be followed by a fraction or exponent but not by another digit.
            if (i_ < n_ && digit(s_[i_])) return false;
        } else {
            while (i_ < n_ && digit(s_[i_])) ++i_;
        }
        if (i_ < n_ && s_[i_] == '.') {
            ++i_;
            if (i_ >= n_ || !digit(s_[i_])) return false;
            while (i_ < n_ && digit(s_[i_])) ++i_;
        }
        if (i_ < n_ && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < n_ && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (i_ >= n_ || !digit(s_[i_])) return false;
            while (i_ < n_ && digit(s_[i_])) ++i_;
        }
        put(std::string_view(reinterpret_cast<const char*>(s_ + start), i_ - start));
        return true;
    }

    // Reads four hex digits in either case and moves i_ past them only when all four are valid.
    bool hex4(std::uint32_t& unit) noexcept {
        if (n_ - i_ < 4) return false;
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = s_[i_ + k];
            std::uint32_t d;
            if (digit(c)) d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            unit = unit * 16 + d;
        }
        i_ += 4;
        return true;
    }

    // The decoded text of the string at i (a view of the input when it has
    // no escapes, else of a buffer valid until the next string).
    bool string(std::string_view& decoded) {
        // Both callers have already seen the opening quote at i_, and this steps over it.
        const std::size_t start = ++i_;
        while (i_ < n_ && s_[i_] != '"' && s_[i_] != '\\' && s_[i_] >= 0x20) ++i_;
        // JSON wants control characters escaped, so a raw one ends the attempt just as a missing
        // closing quote does.
        if (i_ >= n_ || s_[i_] < 0x20) return false;
        if (s_[i_] == '"') {
            decoded = std::string_view(reinterpret_cast<const char*>(s_ + start), i_ - start);
            ++i_;
            return true;
        }
        // The first escape ends the view: what was read so far is copied, and the rest is decoded
        // onto it.
        buffer_.assign(reinterpret_cast<const char*>(s_ + start), i_ - start);
        for (;;) {
            if (i_ >= n_ || s_[i_] < 0x20) return false;
            const unsigned char c = s_[i_];
            if (c == '"') {
                ++i_;
                decoded = buffer_;
                return true;
            }
            if (c != '\\') {
                buffer_ += static_cast<char>(c);
                ++i_;
                continue;
            }
            if (i_ + 1 >= n_) return false;
            const unsigned char e = s_[i_ + 1];
            // Moves past the backslash and its letter, so for "u" the hex digits come next.
            i_ += 2;
            switch (e) {
            case '"': buffer_ += '"'; break;
            case '\\': buffer_ += '\\'; break;
            case '/': buffer_ += '/'; break;
            case 'b': buffer_ += '\b'; break;
            case 'f': buffer_ += '\f'; break;
            case 'n': buffer_ += '\n'; break;
            case 'r': buffer_ += '\r'; break;
            case 't': buffer_ += '\t'; break;
            case 'u': {
                std::uint32_t unit;
                if (!hex4(unit)) return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (n_ - i_ < 2 || s_[i_] != '\\' || s_[i_ + 1] != 'u') return false;
                    i_ += 2;
                    std::uint32_t low;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    // Each half gives ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which
                    // is U+1F600.
                    unit = 0x10000 + ((unit & 0x3FF) << 10) + (low & 0x3FF);
                }
                Unicode::appendUTF8(buffer_, static_cast<char32_t>(unit));
                break;
            }
            default: return false;
            }
        }
    }

    // A view of the caller's text, which must stay alive and unmoved while the stream is in use.
    const unsigned char* s_;
    std::size_t n_;
    std::size_t i_ = 0;
    std::vector<Level> levels_;
    // Holds the decoded form of a string with escapes, reused from one such string to the next.
    std::string buffer_;
    std::size_t counted_ = 0;
    std::size_t scalars_ = 0;
    bool geo_ = false;
    Role role_ = Role::none;
    bool typeSeen_ = false;
    bool featuresSeen_ = false;
    bool typeIsCollection_ = false;
    std::optional<std::int64_t> features_;
};

Shown wholeJSON(std::string text, bool geo) {
    {
        // The stream only reads text, so after it gives up the string is still whole for the tree
        // path. The inner scope ends the stream and its partial output before text is moved away.
        PrettyStream stream(text);
        if (stream.run(geo)) {
            Shown shown;
            shown.text = std::move(stream.out);
            if (geo)
                if (const std::optional<std::int64_t> features = stream.featureCount())
                    shown.extras.push_back(countExtra(*features, "feature"));
            shown.extras.push_back(countExtra(stream.nodes, "node"));
            return shown;
        }
    }
    return wholeJSONFromTree(std::move(text), geo);
}

Shown wholeJSONLines(std::string text) {
    std::string pretty;
    std::int64_t records = 0;
    std::int64_t nodes = 0;
    std::optional<std::string> error;
    std::int64_t lineNumber = 0;
    forEachLine(text, [&](std::string_view line) {
        // Blank lines are numbered too, so a reported line matches the file although they make no
        // record.
        ++lineNumber;
        const std::string_view trimmed = Unicode::trimmedHorizontal(line);
        if (trimmed.empty()) return true;
        try {
            JSONParser parser(trimmed, JSONParseOptions::strict, JSONParser::maxNestingDepth);
            Expected<JSONValue, JSONParseError> parsed = parser.parseDocument();
            if (!parsed) {
                // The parser is given a single line and knows nothing of the others, so the line
                // number comes from the counter here.
                error = locatedError(lineNumber, parsed.error().column, parsed.error().message);
                // The first bad line ends the walk, and the pretty text built up to then is
                // dropped in favour of the source.
                return false;
            }
            // Separates records by an empty line, since each is itself spread over several lines.
            if (records > 0) pretty += "\n\n";
            writePretty(*parsed, pretty);
            ++records;
            nodes += QuickLookPreview::nodeCount(*parsed);
        } catch (const std::exception&) {
            // Whatever the parser does not report as its own error.
            error = "Ln " + std::to_string(lineNumber) + " · Not valid JSON";
            return false;
        }
        return true;
    });
    if (error) return {std::move(text), std::move(error), {}};
    // A file without records still succeeds, with "0 records" and "0 nodes".
    return {std::move(pretty), std::nullopt, {countExtra(records, "record"), countExtra(nodes, "node")}};
}

// YAML is shown as written, and parsing serves only the node count. If the parse reports an error,
// the chip goes without a count and no message is shown.
Shown wholeYAML(std::string text) {
    Shown shown;
    YAMLParser parser(text);
    Expected<JSONValue, YAMLError> parsed = parser.parseDocument();
    if (parsed) shown.extras.push_back(countExtra(QuickLookPreview::nodeCount(*parsed), "node"));
    // Moved only after the parser, which was built over text, has finished with it.
    shown.text = std::move(text);
    return shown;
}

QuickLookPreviewResult wholePreview(ByteView data, QuickLookFileKind kind, const std::string& sizeText,
                                    bool throughTree) {
    std::string text = QuickLookPreview::previewText(data);
    Shown shown;
    try {
        switch (kind) {
            case QuickLookFileKind::jsonLines: shown = wholeJSONLines(std::move(text)); break;
            case QuickLookFileKind::yaml: shown = wholeYAML(std::move(text)); break;
            // buildEither sends certificates and tokens elsewhere, so the kinds that land here are
            // JSON and GeoJSON.
            default:
                shown = throughTree ? wholeJSONFromTree(std::move(text), kind == QuickLookFileKind::geoJSON)
                                    : wholeJSON(std::move(text), kind == QuickLookFileKind::geoJSON);
                break;
        }
    } catch (const std::exception&) {
        // Nothing the engines report as their own error gets here; whatever
        // does (memory, mostly) still ends as a message, never an exception.
        shown = Shown{QuickLookPreview::previewText(data),
                      kind == QuickLookFileKind::yaml ? std::nullopt : std::optional<std::string>("Not valid JSON"),
                      {}};
    }
    // Cut before highlighting, so tokens are made only for text that is shown. The counts in
    // extras were taken earlier and still describe the whole document.
    const bool cut = displayCut(shown.text);
    QuickLookPreviewResult result;
    result.kind = kind;
    result.chip = chip(kind, sizeText, shown.extras);
    result.body = code(std::move(shown.text), language(kind), std::move(shown.error));
    result.isTruncated = cut;
    return result;
}

// Lays out the start of a file too large to read whole. A head is usually cut in the middle of a
// value, so it is re-indented without parsing; no error is reported and the chip carries no
// counts.
QuickLookPreviewResult headPreview(ByteView data, QuickLookFileKind kind, const std::string& sizeText) {
    std::string text = QuickLookPreview::headText(data);
    std::string shown;
    if (kind == QuickLookFileKind::jsonLines) {
        bool first = true;
        forEachLine(text, [&](std::string_view line) {
            if (line.empty()) return true;
            if (!first) shown += "\n\n";
            // Each line is laid out on its own, so a bracket left open in one record does not
            // indent the next.
            shown += QuickLookPreview::reindentJSON(line, "  ");
            first = false;
            return true;
        });
    } else if (kind == QuickLookFileKind::yaml) {
        // The partial last line of the head is dropped.
        const std::size_t lastBreak = text.find_last_of("\r\n");
        // Nothing is dropped when the head ends exactly at a break, or has no break at all. For
        // "a: 1\nb: 2\nc" the result is "a: 1\nb: 2".
        if (lastBreak != std::string::npos && lastBreak + 1 < text.size()) {
            // A CRLF break is two bytes, and both go, so no carriage return is left at the end.
            const bool crlf = text[lastBreak] == '\n' && lastBreak > 0 && text[lastBreak - 1] == '\r';
            text.resize(crlf ? lastBreak - 1 : lastBreak);
        }
        shown = std::move(text);
    } else {
        shown = QuickLookPreview::reindentJSON(text, "  ");
    }
    QuickLookPreviewResult result;
    result.kind = kind;
    result.chip = chip(kind, sizeText, {headExtra()});
    result.body = code(std::move(shown), language(kind));
    result.isTruncated = true;
    return result;
}

// The bytes up to the end of the last complete "-----END …-----" line: a
// PEM block cut by the end of a head is left out rather than misread.
std::optional<std::size_t> endOfLastCompleteBlock(std::string_view text) {
    // Works backwards from the last END marker until one has its closing dashes on the same line.
    // If the head stops at "-----END CERT", that marker fails and the one before it is tried.
    std::size_t searchEnd = text.size();
    while (true) {
        const std::size_t end = text.rfind("-----END", searchEnd);
        if (end == std::string_view::npos) return std::nullopt;
        // Without a line feed find gives npos, and the minimum turns that into the end of the
        // text.
        const std::size_t lineEnd = std::min(text.find('\n', end), text.size());
        // The marker is eight characters long, so the search starts after its own dashes.
        const std::size_t closing = text.find("-----", end + 8);
        if (closing != std::string_view::npos && closing + 5 <= lineEnd) return closing + 5;
        // Leaves before end - 1 could wrap around at the start of the text.
        if (end == 0) return std::nullopt;
        // rfind also matches at its start position, so it must move back by one or the same marker
        // would be found for ever.
        searchEnd = end - 1;
    }
}

QuickLookPreviewResult certificatePreview(ByteView data, std::int64_t fileSize, const std::string& sizeText,
                                          std::chrono::system_clock::time_point now) {
    QuickLookPreviewResult result;
    result.kind = QuickLookFileKind::certificate;
    // Fewer bytes than the file has means only a head was handed over, which decides below how
    // much may be decoded.
    const bool partial = static_cast<std::int64_t>(data.size()) < fileSize;
    result.isTruncated = partial;
    // Returns a copy of result, in which kind and isTruncated are already set. The chip is rebuilt
    // without extras, so a failure shows only the kind and size.
    const auto fail = [&](std::string text) {
        result.chip = chip(result.kind, sizeText, {});
        result.body = QuickLookPreviewResult::Failure{std::move(text)};
        return result;
    };

    std::string_view text = textOf(data);
    if (partial) {
        const std::optional<std::size_t> end = endOfLastCompleteBlock(text);
        if (!end) return fail("No complete certificate in the " + headExtra() + " of this file");
        text = text.substr(0, *end);
    }
    try {
        // Starts as an error only because a value is needed; the branches that do not return
        // replace it.
        Expected<std::vector<CertificateInfo>, CertificateTool::CertificateError> decoded =
            Unexpected(CertificateTool::CertificateError{});
        // Text holding encoded blocks is decoded as a list, and other bytes are tried as one
        // binary certificate. The UTF-8 test comes first because derBlocks works on text.
        if (Unicode::isValidUTF8(text) && !CertificateTool::derBlocks(text).empty()) {
            decoded = CertificateTool::decode(text, now);
        } else if (partial) {
            // A binary certificate cut short cannot be decoded, so the attempt is skipped and the
            // message names the head.
            return fail("No complete certificate in the " + headExtra() + " of this file");
        } else {
            Expected<CertificateInfo, CertificateTool::CertificateError> one = CertificateTool::decode(data, now);
            if (one) {
                // Wrapped in a list of one, so the code below handles a single shape.
                decoded = std::vector<CertificateInfo>{std::move(*one)};
            } else {
                decoded = Unexpected(std::move(one).error());
            }
        }
        if (!decoded) return fail(decoded.error().message);
        std::vector<std::string> extras;
        // A lone certificate needs no count; three give "3 certificates".
        if (decoded->size() > 1) extras.push_back(countExtra(static_cast<std::int64_t>(decoded->size()), "certificate"));
        if (partial) extras.push_back(headExtra());
        result.chip = chip(result.kind, sizeText, extras);
        result.body = QuickLookPreviewResult::Certificates{std::move(*decoded)};
        return result;
    } catch (const std::exception&) {
        return fail("Not a certificate this preview can read");
    }
}

QuickLookPreviewResult tokenPreview(ByteView data, const std::string& sizeText) {
    QuickLookPreviewResult result;
    result.kind = QuickLookFileKind::jwt;
    try {
        const std::string text = QuickLookPreview::previewText(data);
        Expected<DecodedJWT, JWTError> decoded = JWTTool::decode(text);
        if (!decoded) {
            std::string description = decoded.error().errorDescription();
            result.chip = chip(result.kind, sizeText, {});
            result.body =
                QuickLookPreviewResult::Failure{description.empty() ? "Not a JSON Web Token" : std::move(description)};
            return result;
        }
        std::vector<std::string> extras;
        // Adds the algorithm when the token names one, as in "JWT · 180 bytes · HS256".
        if (decoded->algorithm) extras.push_back(*decoded->algorithm);
        result.chip = chip(result.kind, sizeText, extras);
        // Header and payload are highlighted while decoded is still intact, because the last step
        // moves it into the result.
        QuickLookCode header = code(decoded->headerJSON, SyntaxLanguage::json);
        QuickLookCode payload = code(decoded->payloadJSON, SyntaxLanguage::json);
        result.body = QuickLookPreviewResult::Token{std::move(*decoded), std::move(header), std::move(payload)};
    } catch (const std::exception&) {
        result.chip = chip(result.kind, sizeText, {});
        result.body = QuickLookPreviewResult::Failure{"Not a JSON Web Token"};
    }
    return result;
}

}  // namespace

std::span<const QuickLookFileKind> allQuickLookFileKinds() noexcept { return allKinds; }
std::string_view rawValue(QuickLookFileKind kind) noexcept { return row(kind).rawValue; }
std::string_view label(QuickLookFileKind kind) noexcept { return row(kind).label; }
Tool tool(QuickLookFileKind kind) noexcept { return row(kind).tool; }
SyntaxLanguage language(QuickLookFileKind kind) noexcept { return row(kind).language; }

// The match is exact, including case: "jsonLines" is found and "jsonlines" is not.
std::optional<QuickLookFileKind> quickLookFileKindFromRawValue(std::string_view text) noexcept {
    for (const KindRow& r : kindRows)
        if (r.rawValue == text) return r.kind;
    return std::nullopt;
}

std::optional<QuickLookFileKind> quickLookKindForExtension(std::string_view extension) {
    std::string lower = Unicode::lowercased(extension);
    // Both "json" and ".JSON" are found. Only one dot is removed, so a longer suffix such as
    // ".tar.json" is not.
    if (lower.starts_with('.')) lower.erase(0, 1);
    static constexpr std::array<std::pair<std::string_view, QuickLookFileKind>, 14> table{{
        {"json", QuickLookFileKind::json},        {"jsonc", QuickLookFileKind::json},
        {"json5", QuickLookFileKind::json},       {"jsonl", QuickLookFileKind::jsonLines},
        {"ndjson", QuickLookFileKind::jsonLines}, {"geojson", QuickLookFileKind::geoJSON},
        {"yaml", QuickLookFileKind::yaml},        {"yml", QuickLookFileKind::yaml},
        {"pem", QuickLookFileKind::certificate},  {"cer", QuickLookFileKind::certificate},
        {"crt", QuickLookFileKind::certificate},  {"der", QuickLookFileKind::certificate},
        {"cert", QuickLookFileKind::certificate}, {"jwt", QuickLookFileKind::jwt},
    }};
    for (const auto& [name, kind] : table)
        if (name == lower) return kind;
    return std::nullopt;
}

std::optional<QuickLookFileKind> detectQuickLookKind(std::string_view extension,
                                                     std::optional<std::string_view> mimeType) {
    // A known extension wins over the type: a ".yaml" file announced as application/json is
    // treated as YAML.
    if (const std::optional<QuickLookFileKind> byExtension = quickLookKindForExtension(extension)) return byExtension;
    const std::string type = ASCII::lowercased(mimeType.value_or(""));
    // Looks for any of the parts inside the lower-cased type, so "application/geo+json;
    // charset=utf-8" matches in spite of its parameter. With no type the text is empty and nothing
    // matches.
    const auto holds = [&](std::initializer_list<std::string_view> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](std::string_view part) { return type.find(part) != std::string::npos; });
    };
    // In this order: a GeoJSON or JSON Lines type also holds "json".
    // "geo+json" and "pkix-cert" are the shared-mime-info names.
    if (holds({"geojson", "geo+json"})) return QuickLookFileKind::geoJSON;
    if (holds({"jsonl", "ndjson", "json-lines"})) return QuickLookFileKind::jsonLines;
    if (holds({"json"})) return QuickLookFileKind::json;
    if (holds({"yaml"})) return QuickLookFileKind::yaml;
    if (holds({"x509", "x-509", "pem", "certificate", "pkix-cert"})) return QuickLookFileKind::certificate;
    if (holds({"jwt"})) return QuickLookFileKind::jwt;
    return std::nullopt;
}

namespace QuickLookPreview {

namespace {

QuickLookPreviewResult buildEither(ByteView data, std::int64_t fileSize, QuickLookFileKind kind,
                                   std::chrono::system_clock::time_point now, bool throughTree) {
    // A reported size can be too small: 0 reported with 500 bytes at hand counts as 500. The
    // partial test in certificatePreview relies on this.
    fileSize = std::max(fileSize, static_cast<std::int64_t>(data.size()));
    const std::string sizeText = byteCount(fileSize);
    switch (kind) {
        case QuickLookFileKind::certificate: return certificatePreview(data, fileSize, sizeText, now);
        case QuickLookFileKind::jwt: return tokenPreview(data, sizeText);
        default:
            // The choice rests on fileSize alone, so for a size within the limit data has to hold
            // the whole file; a shorter piece would be parsed as if complete.
            return fileSize <= fullPreviewLimit ? wholePreview(data, kind, sizeText, throughTree)
                                                : headPreview(data, kind, sizeText);
    }
}

}  // namespace

QuickLookPreviewResult build(ByteView data, std::int64_t fileSize, QuickLookFileKind kind,
                             std::chrono::system_clock::time_point now) {
    return buildEither(data, fileSize, kind, now, false);
}

// Differs from build only for JSON and GeoJSON, where it skips PrettyStream; the other kinds take
// the same path in both.
QuickLookPreviewResult buildThroughTree(ByteView data, std::int64_t fileSize, QuickLookFileKind kind,
                                        std::chrono::system_clock::time_point now) {
    return buildEither(data, fileSize, kind, now, true);
}

std::string byteCount(std::int64_t bytes) {
    if (bytes <= 999) return bytes == 1 ? "1 byte" : std::to_string(bytes) + " bytes";
    // Units are decimal, and adding 500 rounds to the nearest thousand: 1,500 bytes give "2 KB"
    // and 262,144 give "262 KB".
    if (bytes <= 999'999) return std::to_string((bytes + 500) / 1000) + " KB";
    double value = static_cast<double>(bytes) / 1'000'000.0;
    std::string_view unit = "MB";
    // From 999.95 on, rounding to tenths would print 1000, so the next unit takes over:
    // 999,950,000 bytes read "1 GB".
    if (value >= 999.95) {
        value /= 1000;
        unit = "GB";
        if (value >= 999.95) {
            value /= 1000;
            unit = "TB";
        }
    }
    // Tenths, rounded half away from zero, written without the locale.
    const long long tenths = std::llround(value * 10);
    std::string text = std::to_string(tenths / 10);
    // A zero tenth is left out: 2,000,000 bytes give "2 MB", while 1,250,000 give 12.5 tenths,
    // rounded to 13, and "1.3 MB".
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    text += ' ';
    text += unit;
    return text;
}

std::string groupedCount(std::int64_t count) {
    // The magnitude as unsigned, so the most negative count has one too.
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::string digits = std::to_string(magnitude);
    std::string text = count < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A no-break space goes in wherever a multiple of three digits remains, so 1234567 is
        // split before the 2 and the 5, and the number stays on one line.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += "\u00A0";
        text += digits[i];
    }
    return text;
}

std::int64_t nodeCount(const JSONValue& value) { return static_cast<std::int64_t>(value.nodeCount()); }

std::optional<std::int64_t> featureCount(const JSONValue& value) {
    if (!value.isObject()) return std::nullopt;
    const JSONValue* type = nullptr;
    const JSONValue* features = nullptr;
    for (const JSONMember& member : value.members()) {
        // The first of several equal keys decides, as in PrettyStream.
        if (!type && member.key == "type") type = &member.value;
        if (!features && member.key == "features") features = &member.value;
    }
    // A root of another type, such as a single Feature, gives nothing rather than 0.
    if (!type || type->stringValue() != std::optional<std::string_view>("FeatureCollection")) return std::nullopt;
    if (!features || !features->isArray()) return std::nullopt;
    return static_cast<std::int64_t>(features->elements().size());
}

// Changes only the white space outside strings and checks nothing, so it also takes text that is
// cut off or invalid. {"a":[]} becomes "{", an indented "a": [] and "}" on three lines.
std::string reindentJSON(std::string_view text, std::string_view indent) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    bool inString = false;
    bool escaped = false;
    std::size_t depth = 0;
    const auto newline = [&] {
        out += '\n';
        for (std::size_t i = 0; i < depth; ++i) out += indent;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            // Bytes of multi-byte scalars are never quotes or backslashes, so
            // strings can be copied byte by byte.
            out += c;
            if (escaped) {
                escaped = false;
            } else if (c == '"') {
                inString = false;
            } else if (c == '\\') {
                escaped = true;
            }
            ++i;
            continue;
        }
        switch (c) {
            case '\t':
            case '\n':
            case '\r':
            case ' ': ++i; break;
            case '"':
                out += c;
                inString = true;
                ++i;
                break;
            case ',':
                out += ',';
                newline();
                ++i;
                break;
            case ':':
                out += ": ";
                ++i;
                break;
            case '{':
            case '[': {
                out += c;
                const char closer = c == '{' ? '}' : ']';
                std::size_t next = i + 1;
                // Looks past white space for the matching closer, so "{ }" is written as "{}" on
                // one line. Otherwise i moves on by one, and the skipped space is read again by
                // the outer loop.
                while (next < text.size()) {
                    const Unicode::DecodedScalar d = Unicode::decodeScalar(text, next);
                    if (d.malformed || !Unicode::isWhitespace(d.scalar)) break;
                    next += d.length;
                }
                if (next < text.size() && text[next] == closer) {
                    out += closer;
                    i = next + 1;
                } else {
                    ++depth;
                    newline();
                    ++i;
                }
                break;
            }
            case '}':
            case ']':
                // Closers without an opener keep the depth at zero, where the unsigned count would
                // otherwise wrap and ask for an enormous indent.
                depth = depth > 0 ? depth - 1 : 0;
                newline();
                out += c;
                ++i;
                break;
            default:
                // Numbers, words and stray characters are copied one byte at a time, so multi-byte
                // scalars outside strings come through unchanged.
                out += c;
                ++i;
                break;
        }
    }
    return out;
}

std::string previewText(ByteView bytes) {
    std::string_view text = textOf(bytes);
    // The byte order mark goes first, so it neither shows in the text nor counts towards the
    // display limit.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return Unicode::validUTF8(text);
}

std::string headText(ByteView bytes) {
    // Cutting at a fixed byte count can split a scalar, and the broken piece then shows up as
    // U+FFFD. The loop below strips these from the end, three bytes each in UTF-8, including one
    // that really stood there.
    std::string text =
        previewText(bytes.first(std::min(bytes.size(), static_cast<std::size_t>(truncatedHeadBytes))));
    while (text.ends_with("\uFFFD")) text.resize(text.size() - 3);
    return text;
}

}  // namespace QuickLookPreview

}  // namespace tinkerdesk
