/*
 * Turns property lists into JSON and JSON into property lists. Going forward, parse picks a reader
 * by how the text begins, and the JSONValue it yields is serialized by convert; going back, the
 * parsed JSON is handed to the XML or the binary writer. XML text is read as a stream by
 * PlistXMLReader, which keeps one frame per open element and moves finished values outwards, while
 * readXMLValue does the same work on an element tree. The two share integerValue and
 * withoutWhiteSpace and are meant to agree in values and messages, so a change to one belongs in
 * both. Failures travel as exceptions up to dataPackRun in convert.
 */
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "TinkerdeskKit/DataPack/PlistBinaryReader.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"
#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

constexpr std::string_view xmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

constexpr std::string_view notAPropertyList =
    "Not a property list: expected XML (<?xml \u2026 <plist>), Base64 of a binary plist (YnBsaXN0\u2026) or an "
    "OpenStep plist";

// Both lookups, from format to name and from name to format, walk this one table, which keeps them
// inverse to each other.
struct FormatRow {
    PlistOutputFormat format;
    std::string_view raw;
};
constexpr FormatRow formatRows[] = {{PlistOutputFormat::xml, "XML"},
                                    {PlistOutputFormat::binaryBase64, "Binary (Base64)"}};

[[noreturn]] void failAtStart(std::string_view message) { throw SourceError{std::string(message), 1, 1}; }

// Lets wrapped or indented Base64 reach the strict decoder, which refuses even a line feed:
// "Zm9v\nYmFy" becomes "Zm9vYmFy". White space beyond ASCII is removed too.
std::string withoutWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c < 0x80) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') out += static_cast<char>(c);
            ++k;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, k);
        // Malformed bytes are kept, so the Base64 decoder refuses the text instead of decoding
        // what is left around them.
        if (d.malformed || !Unicode::isWhitespace(d.scalar)) out.append(text.substr(k, d.length));
        k += d.length;
    }
    return out;
}

std::string droppedText(std::int64_t dropped) {
    return dataPackCount(dropped, "null") + " dropped (plists have no null)";
}

// True when the whole text is one number that fits Integer; "12a", an empty text and an overflow
// all give false. For "12a" value has already been set to 12 by then, so callers must not use it
// after a false.
template <class Integer>
bool readsAs(std::string_view text, Integer& value, int base = 10) {
    // from_chars takes no leading plus sign, so one is removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// Tries signed decimal, then hexadecimal, then unsigned decimal, and returns a JSON null when none
// fits, which callers test as the failure mark. "0x1F" stops the first attempt at the x and
// becomes 31. 18446744073709551615 is too big for the signed attempt but passes the unsigned one;
// one more than that is refused.
JSONValue integerValue(std::string_view trimmed) {
    std::int64_t signedValue = 0;
    // Without the "+-" test, readsAs would strip the plus from "+-5" and accept it as -5.
    if (!trimmed.starts_with("+-") && readsAs(trimmed, signedValue)) return JSONValue::number(signedValue);
    std::uint64_t unsignedValue = 0;
    // The size test turns away a bare "0x", which has no digits to read.
    if ((trimmed.starts_with("0x") || trimmed.starts_with("0X")) && trimmed.size() > 2 &&
        !trimmed.substr(2).starts_with("+-") && readsAs(trimmed.substr(2), unsignedValue, 16))
        return JSONValue::number(std::to_string(unsignedValue));
    if (!trimmed.starts_with("+-") && !trimmed.starts_with('-') && readsAs(trimmed, unsignedValue))
        return JSONValue::number(std::to_string(unsignedValue));
    return JSONValue();
}

// Reads an XML property list as the reader reports it, with no element tree:
// each open element is a frame that gathers its text or its values, and a
// value is made when its element closes. It fails as walking the tree fails
// (readXMLValue under the <plist> checks): the walk meets elements in
// document order, so the first fault met here is the walk's first fault,
// except that a second value in <plist> is reported before anything inside
// the first. Faults are kept until the document has been read, since the
// reader's own faults come first.
class PlistXMLReader final : public DataXMLHandler {
public:
    explicit PlistXMLReader(std::size_t inputBytes) : arenaRef_(inputBytes), arena_(arenaRef_.get()) {}

    // Runs the whole document through the handler before looking at fault_, whose offset
    // DataScanner then turns into a located error. The result is moved out, so a reader serves for
    // one document.
    JSONValue read(std::string_view text, const CancellationToken* token) {
        // A <string> or <key> of blanks only is that text, not an empty string.
        static constexpr std::string_view textElements[] = {"string", "key"};
        XMLJSONConverter::readDocument(text, *this, token, textElements);
        if (fault_) throw DataScanner(text).error(std::move(fault_->message), fault_->offset);
        return std::move(result_);
    }

    // Frames are indexed by depth and reused by later siblings, which keeps the capacity of their
    // strings, so what an earlier element left behind has to be reset here. valueDepth and the
    // lastKey fields are not reset, because visit or a <key> child sets them before they are read.
    // References into frames_ are taken after the emplace_back, which may move the frames.
    void open(std::string_view name, std::int64_t offset, std::size_t depth) override {
        if (depth == frames_.size()) frames_.emplace_back();
        Frame& frame = frames_[depth];
        frame.name.assign(name);
        frame.offset = offset;
        frame.kind = Kind::ignored;
        frame.elementChildren = 0;
        frame.text.clear();
        // Everything from these two positions onwards in the shared lists will belong to this
        // element; what lies before belongs to the containers around it.
        frame.keysStart = keys_.size();
        frame.valuesStart = values_.size();
        depth_ = depth;
        // The root is either the <plist> wrapper or, without one, the value itself.
        if (depth == 0) {
            if (name == "plist") frame.kind = Kind::plist;
            else visit(frame, 0);
            return;
        }
        Frame& parent = frames_[depth - 1];
        // Counts child elements, not text. In a dict an even position must hold a key and an odd
        // one its value.
        const std::size_t position = parent.elementChildren++;
        // The second value assigns fault_ directly, since fail would keep a fault already found
        // inside the first. Further values change nothing.
        if (parent.kind == Kind::plist) {
            // The walk checks <plist> before reading its value, so a second
            // value is the fault whatever the first one holds.
            if (position == 0) visit(frame, 0);
            else if (position == 1) fault_ = Fault{"<plist> must contain exactly one value", parent.offset};
        } else if (parent.kind == Kind::dict) {
            if (position % 2 == 1) {
                visit(frame, parent.valueDepth + 1);
            } else if (name != "key") {
                fail("Expected <key> in <dict>, found <" + std::string(name) + ">", offset);
            } else {
                // A key is not a value: it bypasses visit and has no nesting depth.
                frame.kind = Kind::key;
                parent.lastKeyOffset = offset;
            }
        } else if (parent.kind == Kind::array) {
            visit(frame, parent.valueDepth + 1);
        }
    }

    void attribute(std::string_view, std::string_view) override {}

    void startTagDone(bool empty) override {
        // <true/> thus finishes in the same way as <true></true>.
        if (empty) close();
    }

    void text(std::string_view text) override { gather(text); }
    void cdata(std::string_view text) override { gather(text); }

    // After a fault nothing more is built, but depth_ is still kept in step, because gather and
    // close use it to find the current frame. Once it has gone down, text that follows a child
    // belongs to the parent again.
    void close() override {
        Frame& frame = frames_[depth_];
        if (!fault_) finish(frame);
        if (depth_ > 0) --depth_;
    }

private:
    enum class Kind : std::uint8_t {
        ignored,  // inside a value that has no element children, or after a fault
        plist,
        key,
        dict,
        array,
        string,
        boolTrue,
        boolFalse,
        date,
        integer,
        real,
        data,
    };
    // The state of one open element. Its finished entries are not held here but in keys_ and
    // values_, from keysStart and valuesStart on.
    struct Frame {
        std::string name;
        std::int64_t offset = 0;
        Kind kind = Kind::ignored;
        // Counted from the outermost value, not from <plist>, so a document meets the same limit
        // with or without the wrapper.
        std::size_t valueDepth = 0;
        std::size_t elementChildren = 0;
        // With lastKeyText, this serves the message about a key that has no value, which can be
        // given only when the dict closes.
        std::int64_t lastKeyOffset = 0;
        std::string lastKeyText;
        std::string text;
        std::size_t keysStart = 0;
        std::size_t valuesStart = 0;
    };
    struct Fault {
        std::string message;
        std::int64_t offset;
    };

    // The first fault wins; later calls are ignored, so callers need not check.
    void fail(std::string message, std::int64_t offset) {
        if (!fault_) fault_ = Fault{std::move(message), offset};
    }

    // The element in frame is a value at the given depth.
    void visit(Frame& frame, std::size_t valueDepth) {
        // The frame stays ignored, as open left it, and so gathers no text and yields no value.
        // The same holds for the failures below.
        if (fault_) return;
        frame.valueDepth = valueDepth;
        // The outermost value has depth 0, so the limit itself is already one level too deep.
        if (valueDepth >= static_cast<std::size_t>(dataPackMaxNesting)) {
            fail("Nesting is deeper than 200 levels", frame.offset);
            return;
        }
        static constexpr std::pair<std::string_view, Kind> kinds[] = {
            {"dict", Kind::dict},       {"array", Kind::array},     {"string", Kind::string},
            {"true", Kind::boolTrue},   {"false", Kind::boolFalse}, {"date", Kind::date},
            {"integer", Kind::integer}, {"real", Kind::real},       {"data", Kind::data}};
        // Names are matched exactly, including case: <Dict> is an unknown element.
        for (const auto& [name, kind] : kinds) {
            if (frame.name == name) {
                frame.kind = kind;
                return;
            }
        }
        fail("Unknown plist element <" + frame.name + ">", frame.offset);
    }

    // Text may arrive in several pieces, plain and CDATA, and is joined here. The white space
    // between the elements of a container is skipped, and so is text inside a child of a scalar:
    // <string>a<b>c</b>d</string> gives "ad".
    void gather(std::string_view text) {
        Frame& frame = frames_[depth_];
        if (frame.kind != Kind::ignored && frame.kind != Kind::dict && frame.kind != Kind::array &&
            frame.kind != Kind::plist)
            frame.text += text;
    }

    // Runs while depth_ still points at the closing element, so depth_ - 1 is its parent.
    void finish(Frame& frame) {
        switch (frame.kind) {
        case Kind::ignored: return;
        case Kind::plist:
            if (frame.elementChildren == 0) fail("<plist> is empty", frame.offset);
            return;
        case Kind::key:
            keys_.emplace_back(frame.text, arena_);
            // The key's own frame will be reused by the value that follows, so the parent keeps a
            // copy of the text for its message.
            frames_[depth_ - 1].lastKeyText.assign(frame.text);
            return;
        case Kind::dict:
            // An odd count means that the last child was a key. Otherwise, with no fault so far,
            // each key has left one entry in keys_ and its value one in values_, so the number of
            // values also serves as the number of keys.
            if (frame.elementChildren % 2 == 1) {
                fail("<key>" + frame.lastKeyText + "</key> has no value", frame.lastKeyOffset);
                return;
            }
            // The object is built as an argument, so the entries have been moved out before
            // entriesTaken shortens the lists.
            done(entriesTaken(frame, JSONValue::objectMovingFrom(keys_.data() + frame.keysStart,
                                                                 values_.data() + frame.valuesStart,
                                                                 values_.size() - frame.valuesStart, arena_)));
            return;
        case Kind::array:
            done(entriesTaken(frame, JSONValue::arrayMovingFrom(values_.data() + frame.valuesStart,
                                                                values_.size() - frame.valuesStart, arena_)));
            return;
        case Kind::string: done(JSONValue::string(frame.text, arena_)); return;
        case Kind::boolTrue: done(JSONValue::boolean(true)); return;
        case Kind::boolFalse: done(JSONValue::boolean(false)); return;
        // The text is passed on as written apart from the trimming; nothing here tests that it is
        // a date.
        case Kind::date: done(JSONValue::string(Unicode::trimmed(frame.text), arena_)); return;
        case Kind::integer: {
            const std::string_view trimmed = Unicode::trimmed(frame.text);
            JSONValue value = integerValue(trimmed);
            if (value.isNull()) {
                fail("Invalid <integer> \u2018" + MessageQuote::excerpt(trimmed) + "\u2019", frame.offset);
                return;
            }
            done(std::move(value));
            return;
        }
        case Kind::real: {
            const std::string_view trimmed = Unicode::trimmed(frame.text);
            const auto real = Numbers::parseDouble(trimmed);
            if (!real) {
                fail("Invalid <real> \u2018" + MessageQuote::excerpt(trimmed) + "\u2019", frame.offset);
                return;
            }
            // JSON has no number for infinity or NaN, so such a value stays a string with the text
            // as it was written.
            if (!std::isfinite(*real)) done(JSONValue::string(trimmed, arena_));
            else done(JSONValue::number(Numbers::shortestText(*real), arena_));
            return;
        }
        case Kind::data: {
            const std::string base64 = withoutWhiteSpace(frame.text);
            // Decoding serves as a check only: the JSON gets the Base64 text itself, without its
            // white space. An empty <data> is accepted as an empty string.
            if (!base64.empty() && !PlistJSONConverter::decodeBase64Strictly(base64)) {
                fail("Invalid Base64 in <data>", frame.offset);
                return;
            }
            done(JSONValue::string(base64, arena_));
            return;
        }
        }
    }

    // A dict's or array's value, once its entries have left the lists.
    JSONValue entriesTaken(const Frame& frame, JSONValue value) {
        // Cuts both lists back to their length when this element opened, leaving the entries of
        // the outer containers. For an array the keys are already at that length, since inner
        // dicts have removed their own.
        keys_.resize(frame.keysStart);
        values_.resize(frame.valuesStart);
        return value;
    }

    // A value made: it goes to the enclosing dict or array, or is the result.
    void done(JSONValue value) {
        // The outermost value has no container to join, whether it is the root or stands inside
        // <plist>.
        if (depth_ == 0 || frames_[depth_ - 1].kind == Kind::plist) result_ = std::move(value);
        else values_.push_back(std::move(value));
    }

    // Must be declared before arena_, which is initialized from it: members are initialized in
    // order of declaration.
    JSONArenaRef arenaRef_;
    JSONArena* arena_;
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    std::vector<JSONText> keys_;     // the keys of the open dicts' members, in order
    std::vector<JSONValue> values_;  // the values of the open dicts and arrays
    std::optional<Fault> fault_;
    JSONValue result_;
};

}  // namespace

std::string_view rawValue(PlistOutputFormat format) noexcept {
    for (const auto& row : formatRows)
        if (row.format == format) return row.raw;
    // Reached only for a value that has no row in the table.
    return "XML";
}

std::optional<PlistOutputFormat> plistOutputFormat(std::string_view raw) noexcept {
    for (const auto& row : formatRows)
        if (row.raw == raw) return row.format;
    return std::nullopt;
}

namespace PlistJSONConverter {

JSONValue readXML(std::string_view text, const CancellationToken* token) {
    return PlistXMLReader(text.size()).read(text, token);
}

// Reads a value from an element tree, throwing at the first fault. The outermost call passes depth
// 0. The source must be the text that the elements' offsets refer to, as it is used to locate
// errors.
JSONValue readXMLValue(const DataXMLElement& element, std::int64_t depth, std::string_view source) {
    const DataScanner scanner(source);
    const auto fail = [&](std::string message, const DataXMLElement& at) -> SourceError {
        return scanner.error(std::move(message), at.offset);
    };
    if (depth >= dataPackMaxNesting) throw fail("Nesting is deeper than 200 levels", element);
    // Joins the element's direct text children; text inside nested elements is left out, as in
    // PlistXMLReader::gather.
    const auto text = [](const DataXMLElement& e) {
        std::string out;
        for (const DataXMLNode& child : e.children)
            if (child.isText()) out += child.text;
        return out;
    };
    const std::string& name = element.name;

    if (name == "dict") {
        const std::vector<const DataXMLElement*> children = element.elementChildren();
        JSONValue::Members members;
        members.reserve(children.size() / 2);
        // Steps over key and value together. With three children the second round finds a key at
        // index 2 and nothing at 3, and reports that key; a wrong element there is reported as
        // such first.
        for (std::size_t k = 0; k < children.size(); k += 2) {
            const DataXMLElement& key = *children[k];
            if (key.name != "key") throw fail("Expected <key> in <dict>, found <" + key.name + ">", key);
            const std::string keyText = text(key);
            if (k + 1 >= children.size()) throw fail("<key>" + keyText + "</key> has no value", key);
            members.push_back(JSONMember{JSONText(keyText), readXMLValue(*children[k + 1], depth + 1, source)});
        }
        return JSONValue::object(std::move(members));
    }
    if (name == "array") {
        JSONValue::Elements elements;
        for (const DataXMLElement* child : element.elementChildren())
            elements.push_back(readXMLValue(*child, depth + 1, source));
        return JSONValue::array(std::move(elements));
    }
    if (name == "string") return JSONValue::string(text(element));
    if (name == "true") return JSONValue::boolean(true);
    if (name == "false") return JSONValue::boolean(false);
    if (name == "date") return JSONValue::string(Unicode::trimmed(text(element)));
    if (name == "integer") {
        const std::string all = text(element);
        const std::string_view trimmed = Unicode::trimmed(all);
        JSONValue value = integerValue(trimmed);
        if (value.isNull()) throw fail("Invalid <integer> \u2018" + MessageQuote::excerpt(trimmed) + "\u2019", element);
        return value;
    }
    if (name == "real") {
        const std::string all = text(element);
        const std::string_view trimmed = Unicode::trimmed(all);
        const auto real = Numbers::parseDouble(trimmed);
        if (!real) throw fail("Invalid <real> \u2018" + MessageQuote::excerpt(trimmed) + "\u2019", element);
        if (!std::isfinite(*real)) return JSONValue::string(trimmed);
        return JSONValue::number(Numbers::shortestText(*real));
    }
    if (name == "data") {
        const std::string base64 = withoutWhiteSpace(text(element));
        if (!base64.empty() && !decodeBase64Strictly(base64)) throw fail("Invalid Base64 in <data>", element);
        return JSONValue::string(base64);
    }
    throw fail("Unknown plist element <" + name + ">", element);
}

// The order of the tests matters, as each one narrows what the next can meet. OpenStep comes last,
// after the forms that can be told by how they begin.
PlistParsed parse(std::string_view text, const CancellationToken* token) {
    const std::string_view trimmed = Unicode::trimmed(text);
    // The untrimmed text is read, so error positions count any leading white space.
    if (trimmed.starts_with('<')) return {readXML(text, token), "XML"};
    if (trimmed.starts_with("bplist"))
        failAtStart("Binary plist pasted as text can't be decoded \u2014 paste it as Base64 or open the file");
    // Decoding alone is not enough: a plain word such as "abcd" is also valid Base64, so the bytes
    // must begin with the binary signature. The size test comes first to keep the comparison
    // within the bytes.
    if (const auto bytes = decodeBase64Strictly(withoutWhiteSpace(trimmed));
        bytes && bytes->size() >= 6 && std::equal(bytes->begin(), bytes->begin() + 6, "bplist"))
        return {PlistBinaryReader(*bytes, token).read(), "Binary"};
    // Tested before OpenStep so that pasted JSON gets advice on the direction instead of a general
    // refusal.
    if (DataPackDetect::startsLikeJSON(text)) failAtStart("This looks like JSON \u2014 switch to JSON \u2192 Plist");
    if (const auto object = PropertyList::readOpenStep(trimmed)) return {jsonValue(*object, 0), "OpenStep"};
    failAtStart(notAPropertyList);
}

JSONValue jsonValue(const PropertyListObject& object, std::int64_t depth) {
    // The same limit as in readXMLValue, written differently: depth dataPackMaxNesting is the
    // first one refused. The object carries no source positions, hence 1, 1.
    if (depth > dataPackMaxNesting - 1) throw dataPackNestingError(1, 1);
    // One branch per alternative of the variant; the last else takes what remains, the dictionary.
    return std::visit(
        [depth](const auto& value) -> JSONValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return JSONValue::string(value);
            } else if constexpr (std::is_same_v<T, PropertyListObject::Data>) {
                return JSONValue::string(Base64Tool::encode(ByteView(value.bytes)));
            } else if constexpr (std::is_same_v<T, PropertyListObject::Date>) {
                return JSONValue::string(ISO8601Date::format(value.instant));
            } else if constexpr (std::is_same_v<T, bool>) {
                return JSONValue::boolean(value);
            } else if constexpr (std::is_same_v<T, PropertyListObject::Integer>) {
                return JSONValue::number(value.value);
            } else if constexpr (std::is_same_v<T, PropertyListObject::Real>) {
                if (!std::isfinite(value.value)) return JSONValue::string(Numbers::shortestText(value.value));
                return JSONValue::number(Numbers::shortestText(value.value));
            } else if constexpr (std::is_same_v<T, PropertyListObject::Array>) {
                JSONValue::Elements elements;
                elements.reserve(value.size());
                for (const PropertyListObject& element : value) elements.push_back(jsonValue(element, depth + 1));
                return JSONValue::array(std::move(elements));
            } else {
                // Keys in code-point order of their canonical forms.
                std::vector<std::pair<std::string, const std::pair<std::string, PropertyListObject>*>> sorted;
                // Holds pointers to the members rather than copies; they stay valid because the
                // object is not changed during the call.
                sorted.reserve(value.size());
                for (const auto& member : value) sorted.emplace_back(Unicode::nfc(member.first), &member);
                // Comparing UTF-8 strings byte by byte gives code-point order. The sort is stable,
                // so keys with the same canonical form, such as a precomposed and a decomposed é,
                // keep their relative order.
                std::stable_sort(sorted.begin(), sorted.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                JSONValue::Members members;
                members.reserve(sorted.size());
                // The canonical form serves only for sorting; the key goes out as it was spelled.
                for (const auto& [canonical, member] : sorted)
                    members.push_back(JSONMember{JSONText(member->first), jsonValue(member->second, depth + 1)});
                return JSONValue::object(std::move(members));
            }
        },
        object.value);
}

// A binary list becomes Base64 because parse can decode that form but refuses raw "bplist" text.
// The line breaks do no harm, as parse removes white space before decoding.
std::string inputText(ByteView fileBytes) {
    if (fileBytes.size() >= 6 && std::equal(fileBytes.begin(), fileBytes.begin() + 6, "bplist"))
        return base64Lines(fileBytes);
    return Unicode::validUTF8(textOf(fileBytes));
}

// 1023 gives "1023 bytes", 1024 gives "1.0 KB" and 1536 gives "1.5 KB".
std::string byteSizeText(std::int64_t count) {
    if (count <= 1023) return std::to_string(count) + " bytes";
    return Numbers::fixed(static_cast<double>(count) / 1024.0, 1) + " KB";
}

DataConversion convert(std::string_view input, DataDirection direction, const PlistJSONOptions& options,
                       const CancellationToken* token) {
    // Blank input is an empty result, not an error.
    if (Unicode::isBlank(input)) return DataConversion::empty();
    // Parsing and writing both throw, so all of it stays inside this call, which is what lets
    // convert report failures in its result.
    return dataPackRun([&] {
        if (direction == DataDirection::forward) {
            const PlistParsed parsed = parse(input, token);
            return DataConversion(JSONTool::serialize(parsed.value, true, options.indent), std::nullopt,
                                  parsed.format + " plist \u00B7 " + dataPackShapeSummary(parsed.value), std::nullopt);
        }
        const JSONValue value = DataConversion::parseJSONInput(input);
        // The writers take this by reference and add to it, so it must be read after they have
        // run.
        std::int64_t dropped = 0;
        if (options.output == PlistOutputFormat::binaryBase64) {
            const Bytes bytes = PlistBinaryWriter::encode(value, options.detectDates, dropped);
            return DataConversion(base64Lines(bytes), std::nullopt,
                                  "Binary plist \u00B7 " + byteSizeText(static_cast<std::int64_t>(bytes.size())),
                                  dropped > 0 ? droppedText(dropped) : "bplist00, Base64-encoded");
        }
        std::string out(xmlHeader);
        // False here means that the whole JSON document is null. Nulls further down are dropped
        // and counted without making the call fail.
        if (!writeXML(value, 0, options.detectDates, dropped, out)) failAtStart("A plist can't be just null");
        out += "</plist>\n";
        return DataConversion(std::move(out), std::nullopt, "XML plist \u00B7 " + dataPackShapeSummary(value),
                              dropped > 0 ? std::optional<std::string>(droppedText(dropped)) : std::nullopt);
    });
}

}  // namespace PlistJSONConverter

}  // namespace tinkerdesk
