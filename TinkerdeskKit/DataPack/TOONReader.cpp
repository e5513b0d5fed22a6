/*
 * Reads TOON text into a JSONValue by recursive descent over indented lines. The Decoder's
 * constructor normalizes line ends, works out the indentation unit and reduces the text to
 * non-blank lines with depths; document() then picks the root form: an array, a lone scalar or an
 * object. The readers for objects, arrays and list items call one another and share one cursor,
 * idx_, which moves past a line before that line's content is read, so a nested reader starts on
 * the following line. Finished entries wait on shared stacks until their container closes. Errors
 * are thrown as SourceError with a line and column.
 */
#include <unordered_set>

#include "TinkerdeskKit/DataPack/TOONConverter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// A dash is a list marker when alone or before a space, so "-5" and "-x: 1" are not list items.
bool isListItem(std::string_view text) noexcept { return text == "-" || text.starts_with("- "); }

// Good for one document, since nothing resets idx_ or the line list. The lines are views into the
// input or into normalized_, so the input must outlive the Decoder, and copying or moving a
// Decoder could leave its views on the old buffer.
class Decoder {
public:
    // Lines and depths fit 32 bits: the input is bounded far below 2^31 bytes.
    struct Line {
        // Without the indentation and the trailing spaces.
        std::string_view text;
        // In indentation units: 4 spaces with a unit of 2 give depth 2.
        std::int32_t depth;
        // 1-based, with blank lines counted, so that messages name the line as the user sees it.
        std::int32_t number;
    };
    // What stands between an array's key and its data: "[2|]{id|name}:" gives count 2, delimiter
    // '|', two field names and an empty inlinePart.
    struct Header {
        std::int64_t count = 0;
        char delimiter = ',';
        std::optional<std::vector<std::string>> fields;
        // A view of the text after the colon, without leading spaces. When there are no fields, an
        // empty one means that the items follow as "- " lines.
        std::string_view inlinePart;
    };

    Decoder(std::string_view input, const CancellationToken* token) : token_(token), arenaRef_(input.size()) {
        arena_ = arenaRef_.get();
        std::string_view text = input;
        // The copy is made only when a CRLF occurs; other input is read in place. A carriage
        // return without a line feed after it stays in the text.
        if (input.find("\r\n") != std::string_view::npos) {
            normalized_.reserve(input.size());
            for (std::size_t k = 0; k < input.size(); ++k) {
                if (input[k] == '\r' && k + 1 < input.size() && input[k + 1] == '\n') continue;
                normalized_ += input[k];
            }
            text = normalized_;
        }
        // Two passes over the lines instead of a list of them: the first
        // finds the indentation unit, the second keeps the lines with text.
        const auto eachLine = [text](auto&& visit) {
            // Text that ends in a line feed yields a last, empty piece.
            std::size_t from = 0;
            for (;;) {
                const std::size_t lf = text.find('\n', from);
                visit(text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from));
                if (lf == std::string_view::npos) break;
                from = lf + 1;
            }
        };
        // -1 means that no indented line has been seen yet.
        std::int64_t smallest = -1;
        std::size_t lineCount = 0;
        eachLine([&](std::string_view piece) {
            ++lineCount;
            std::size_t spaces = 0;
            while (spaces < piece.size() && piece[spaces] == ' ') ++spaces;
            // Lines of spaces alone are left out, or a stray one-space line would decide the unit.
            if (spaces == 0 || spaces == piece.size()) return;
            if (smallest < 0 || static_cast<std::int64_t>(spaces) < smallest) smallest = static_cast<std::int64_t>(spaces);
        });
        // The smallest indentation counts as one level when it is 2, 4, 6 or 8; otherwise the unit
        // is 2. Lines indented by 4 and 8 spaces give unit 4 and depths 1 and 2. A smallest
        // indentation of 3 gives unit 2, and the second pass then rejects that line.
        unit_ = (smallest > 0 && smallest % 2 == 0 && smallest <= 8) ? smallest : 2;
        lines_.reserve(lineCount);
        std::int64_t number = 0;
        eachLine([&](std::string_view piece) {
            // Counted before the blank test, so dropped lines still advance the number.
            ++number;
            if (Unicode::isHorizontalBlank(piece)) return;
            std::size_t n = 0;
            bool tab = false;
            for (; n < piece.size() && (piece[n] == ' ' || piece[n] == '\t'); ++n)
                if (piece[n] == '\t') tab = true;
            // Thrown before the multiple-of-unit test, so below this line n counts spaces alone.
            if (tab) throw SourceError{"Tabs can't be used for indentation", number, 1};
            if (static_cast<std::int64_t>(n) % unit_ != 0)
                throw SourceError{"Indentation of " + std::to_string(n) + " spaces is not a multiple of " +
                                      std::to_string(unit_),
                                  number, static_cast<std::int64_t>(n) + 1};
            // Trailing spaces go, which also turns "- " into "-". A trailing tab stays, because in
            // a tab-delimited row it marks an empty last value.
            std::string_view rest = piece.substr(n);
            while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
            lines_.push_back(Line{rest, static_cast<std::int32_t>(static_cast<std::int64_t>(n) / unit_),
                                  static_cast<std::int32_t>(number)});
        });
    }

    // Chooses the root form from the first line. Text without any kept line is an empty object,
    // which is also what the writer's empty output for {} stands for.
    JSONValue document() {
        if (lines_.empty()) return JSONValue::object();
        const Line& first = lines_[0];
        if (first.depth != 0)
            throw SourceError{"The document must start without indentation", first.number, col(first.depth)};
        if (first.text.starts_with("[")) {
            std::optional<Header> header;
            // A line that opens with a bracket need not be an array header, so a header error is
            // dropped and the line is tried as a scalar or field below. The array itself is read
            // outside the try, so errors in its content reach the caller.
            try {
                header = parseHeader(first.text, 0, first.number);
            } catch (const SourceError&) {
            }
            if (header) {
                idx_ = 1;
                JSONValue value = parseArray(*header, 0, first.number);
                // No enclosing reader exists to take the lines that a root array leaves.
                if (idx_ < lines_.size()) {
                    const Line& left = lines_[idx_];
                    throw SourceError{"Unexpected content after the root array", left.number, col(left.depth)};
                }
                return value;
            }
        }
        // A single line is a scalar unless it has a colon outside quotes: "hello" is a string, "a:
        // 1" goes on to the object reader.
        if (lines_.size() == 1 && !unquotedColon(first.text)) return parsePrimitive(first.text, 0, first.number);
        // No depth is below 0, so this ends at the last line or with an error, and leftover lines
        // need no check.
        JSONValue value = parseObject(0);
        return value;
    }

private:
    // 1-based column where text of this depth starts: depth 2 with unit 2 gives 5.
    std::int64_t col(std::int64_t depth) const { return unit_ * depth + 1; }
    SourceError fail(std::string message, std::int64_t line, std::int64_t depth) const {
        return SourceError{std::move(message), line, col(depth)};
    }
    // Peeks without moving the cursor; null at the end. The pointer stays valid during reading
    // because lines_ no longer changes after the constructor.
    const Line* next() const { return idx_ < lines_.size() ? &lines_[idx_] : nullptr; }

    // Members are keyed for the duplicate test: the keys read so far at this
    // level (on the key stack from base) are scanned, and a set takes over
    // once an object grows past a handful of members.
    struct KeySet {
        // The live stack, not a copy. It must be back at this level's height when insert is
        // called, or keys of a nested object would be compared too.
        const std::vector<JSONText>* keys;
        std::size_t base;
        std::unordered_set<std::string> set;
        // Returns false for a duplicate. Below 16 members nothing is recorded here, so the caller
        // has to push the key afterwards for later calls to see it.
        bool insert(std::string_view key) {
            const std::size_t count = keys->size() - base;
            if (count < 16) {
                for (std::size_t k = base; k < keys->size(); ++k)
                    if ((*keys)[k].view() == key) return false;
                return true;
            }
            // Runs at the 17th member: the 16 keys on the stack are copied once, and later calls
            // find the set filled.
            if (set.empty())
                for (std::size_t k = base; k < keys->size(); ++k) set.emplace((*keys)[k].view());
            return set.emplace(key).second;
        }
    };

    // The entries of the containers being read wait on these stacks, each
    // container's from its base, and are moved into one arena node when it
    // closes.
    void pushMember(std::string_view key, JSONValue value) {
        keyStack_.emplace_back(key, arena_);
        valueStack_.push_back(std::move(value));
    }
    // One base and one count serve both stacks, so keys and values must have been pushed in step.
    // Cutting back to base uncovers the parent's waiting entries.
    JSONValue closeObject(std::size_t base) {
        JSONValue object = JSONValue::objectMovingFrom(keyStack_.data() + base, valueStack_.data() + base,
                                                       valueStack_.size() - base, arena_);
        keyStack_.resize(base);
        valueStack_.resize(base);
        return object;
    }
    // Items have a stack of their own, so an object inside an array can close without disturbing
    // the items already waiting.
    JSONValue closeArray(std::size_t base) {
        JSONValue array = JSONValue::arrayMovingFrom(elementStack_.data() + base, elementStack_.size() - base, arena_);
        elementStack_.resize(base);
        return array;
    }

    // Reads members at depth d until the input ends or a shallower line comes, which is left to
    // the caller. A deeper line is an error here, because parseField has already taken the lines
    // of a nested value.
    JSONValue parseObject(std::int64_t d) {
        const std::size_t base = keyStack_.size();
        KeySet keys{&keyStack_, base, {}};
        while (const Line* line = next()) {
            if (line->depth < d) break;
            if (line->depth > d)
                throw SourceError{"Unexpected indentation (expected " + std::to_string(unit_ * d) + " spaces)",
                                  line->number, col(line->depth)};
            if (isListItem(line->text)) throw fail("List item outside an array", line->number, d);
            // Tested before the index moves, so index 0 polls too and a token cancelled in advance
            // stops a root object at its first line.
            if (idx_ % 1024 == 0) dataPackCheckCancelled(token_);
            // Must come before parseField, which peeks at the next line to find a nested block.
            ++idx_;
            // The value is complete before its key is pushed, so nested containers open and close
            // above this object's entries.
            auto [key, value] = parseField(line->text, d, line->number, d);
            if (!keys.insert(key))
                throw fail("Duplicate key \u2018" + MessageQuote::excerpt(key) + "\u2019", line->number, d);
            if (!keys.set.empty()) keys.set.emplace(key);
            pushMember(key, std::move(value));
        }
        return closeObject(base);
    }

    // Here a is the depth for error columns and c the depth the field counts as for its children.
    // They differ for the first field of a list item: after a dash at depth 1, a is 1 and c is 2,
    // so its nested block is expected at depth 3.
    std::pair<std::string, JSONValue> parseField(std::string_view text, std::int64_t a, std::int64_t lineNumber,
                                                 std::int64_t c) {
        auto [key, rest] = parseKey(text, a, lineNumber);
        if (rest.starts_with("[")) {
            const Header header = parseHeader(rest, a, lineNumber);
            return {std::move(key), parseArray(header, c, lineNumber)};
        }
        if (rest.starts_with(":")) {
            rest.remove_prefix(1);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            if (!rest.empty()) return {std::move(key), parsePrimitive(rest, a, lineNumber)};
            const Line* following = next();
            // Just one level deeper opens a block; otherwise "key:" means an empty object. A line
            // that is deeper still is then rejected by an enclosing reader.
            if (following && following->depth == c + 1) {
                // Bounds the recursion whatever the input: depths 0 to 199 are the 200 levels.
                if (c + 1 > 199) throw SourceError{"Nesting is deeper than 200 levels", lineNumber, 1};
                return {std::move(key), parseObject(c + 1)};
            }
            return {std::move(key), JSONValue::object()};
        }
        throw fail("Expected \u2018:\u2019 after the key \u2018" + MessageQuote::excerpt(key) + "\u2019", lineNumber,
                   a);
    }

    // Returns the key and the rest, starting at the character that ended it, so that parseField
    // can tell ":" from "[": "tags[2]: a,b" gives "tags" and "[2]: a,b".
    std::pair<std::string, std::string_view> parseKey(std::string_view text, std::int64_t a, std::int64_t lineNumber) {
        const auto expected = [&] {
            return fail("Expected \u2018key: value\u2019, found \u2018" +
                            Unicode::validUTF8(Unicode::prefixCharacters(text, 40)) + "\u2019",
                        lineNumber, a);
        };
        if (text.empty()) throw expected();
        if (text.front() == '"') {
            // The rest starts right behind the closing quote, so a colon or bracket inside the
            // quotes does not end the key.
            auto [key, end] = parseQuoted(text, a, lineNumber);
            return {std::move(key), text.substr(end)};
        }
        const std::size_t at = ASCII::findAny(text, ":[");
        if (at == std::string_view::npos) throw expected();
        std::string_view key = text.substr(0, at);
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
        if (key.empty()) throw fail(std::string("Missing key before \u2018") + text[at] + "\u2019", lineNumber, a);
        return {Unicode::validUTF8(key), text.substr(at)};
    }

    // Reads the data of a header found on line p; d is the array's depth, and rows or list items
    // are expected at d + 1. Fields select a table, an empty inline part selects list items, and
    // otherwise the values stand on the header's own line.
    JSONValue parseArray(const Header& header, std::int64_t d, std::int64_t p) {
        const std::int64_t b = d + 1;
        if (b > 199) throw SourceError{"Nesting is deeper than 200 levels", p, 1};
        // This number comes from the document, so nothing is reserved for it; the loops stop at
        // the first line that does not fit.
        const std::int64_t n = header.count;
        const std::size_t base = elementStack_.size();
        // Points at the line that broke the sequence, or at the header's line when the input
        // ended.
        const auto stoppedEarly = [&](const std::string& what, std::int64_t found) {
            const std::string message = "Expected " + std::to_string(n) + " " + what + " but found " +
                                        std::to_string(found);
            if (const Line* left = next()) return SourceError{message, left->number, col(left->depth)};
            return SourceError{message, p, col(d)};
        };
        if (header.fields) {
            const std::vector<std::string>& fields = *header.fields;
            // Every row shares its field names' texts.
            std::vector<JSONText> fieldKeys;
            fieldKeys.reserve(fields.size());
            for (const std::string& field : fields) fieldKeys.emplace_back(field, arena_);
            std::int64_t i = 0;
            for (; i < n; ++i) {
                const Line* row = next();
                if (!row || row->depth != b) throw stoppedEarly("rows", i);
                ++idx_;
                const std::vector<std::string_view> values = splitValues(row->text, header.delimiter, b, row->number);
                // Must hold before the loop below, which uses one index for both lists.
                if (values.size() != fields.size())
                    throw fail("Row has " + std::to_string(values.size()) + " values but the header declares " +
                                   std::to_string(fields.size()) + " fields",
                               row->number, b);
                const std::size_t rowBase = keyStack_.size();
                for (std::size_t k = 0; k < fields.size(); ++k) {
                    keyStack_.push_back(fieldKeys[k]);
                    valueStack_.push_back(parsePrimitive(values[k], b, row->number));
                }
                elementStack_.push_back(closeObject(rowBase));
            }
            // A further line at row depth is reported as a surplus row unless it has an unquoted
            // colon; such a line may be a field and is left to the caller.
            if (const Line* extra = next(); extra && extra->depth == b && !unquotedColon(extra->text))
                throw fail("More rows than the declared " + std::to_string(n), extra->number, b);
            return closeArray(base);
        }
        // "key[0]:" comes here too: the loop does not run and the array closes empty.
        if (header.inlinePart.empty()) {
            for (std::int64_t i = 0; i < n; ++i) {
                const Line* item = next();
                if (!item || item->depth != b || !isListItem(item->text)) throw stoppedEarly("list items", i);
                ++idx_;
                JSONValue value = parseListItem(item->text, b, item->number);
                elementStack_.push_back(std::move(value));
            }
            if (const Line* extra = next(); extra && extra->depth == b && isListItem(extra->text))
                throw fail("More list items than the declared " + std::to_string(n), extra->number, b);
            return closeArray(base);
        }
        // "[3]: a,b,c" splits into 3 pieces and matches its count.
        const std::vector<std::string_view> values = splitValues(header.inlinePart, header.delimiter, d, p);
        if (static_cast<std::int64_t>(values.size()) != n)
            throw fail("Expected " + std::to_string(n) + " values but found " + std::to_string(values.size()), p, d);
        for (std::string_view v : values) elementStack_.push_back(parsePrimitive(v, d, p));
        return closeArray(base);
    }

    JSONValue parseListItem(std::string_view text, std::int64_t a, std::int64_t lineNumber) {
        if (text == "-") return JSONValue::object();
        const std::string_view rest = text.substr(2);
        if (rest.starts_with("[")) {
            std::optional<Header> header;
            // As in document(), a failed header is not yet an error: "[x" is still a plain string.
            try {
                header = parseHeader(rest, a, lineNumber);
            } catch (const SourceError&) {
            }
            if (header) return parseArray(*header, a, lineNumber);
        }
        if (!unquotedColon(rest)) return parsePrimitive(rest, a, lineNumber);
        // The object's depth is a + 1, where its further members stand, so the first field's
        // nested block is looked for at a + 2.
        auto [firstKey, firstValue] = parseField(rest, a, lineNumber, a + 1);
        const std::size_t base = keyStack_.size();
        KeySet keys{&keyStack_, base, {}};
        // Pushed before the loop so that later members are compared with this key too.
        pushMember(firstKey, std::move(firstValue));
        while (const Line* line = next()) {
            // A shallower or deeper line ends the item, and the enclosing readers judge it.
            if (line->depth != a + 1) break;
            if (isListItem(line->text)) throw fail("Unexpected list item", line->number, a + 1);
            ++idx_;
            auto [key, value] = parseField(line->text, a + 1, line->number, a + 1);
            if (!keys.insert(key))
                throw fail("Duplicate key \u2018" + MessageQuote::excerpt(key) + "\u2019", line->number, a + 1);
            if (!keys.set.empty()) keys.set.emplace(key);
            pushMember(key, std::move(value));
        }
        return closeObject(base);
    }

    // Accepts "[N]" with an optional "#" before the number, a delimiter after it and a field list
    // in braces; the colon is required.
    Header parseHeader(std::string_view text, std::int64_t a, std::int64_t lineNumber) {
        if (text.empty() || text.front() != '[') throw fail("Malformed array header", lineNumber, a);
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) throw fail("Malformed array header", lineNumber, a);
        std::string_view inner = text.substr(1, close - 1);
        if (inner.starts_with("#")) inner.remove_prefix(1);
        Header header;
        std::string_view countText = inner;
        // The last character in the brackets may replace the comma for the field list, rows and
        // inline values: "[2|]" gives '|' and the count text "2".
        if (!inner.empty() && (inner.back() == '\t' || inner.back() == '|' || inner.back() == ',')) {
            header.delimiter = inner.back();
            countText = inner.substr(0, inner.size() - 1);
        }
        // A sign is accepted, but a negative count must be zero: "+3" gives 3, "-0" gives 0, "-1"
        // gives nothing.
        const auto count = [&]() -> std::optional<std::int64_t> {
            std::string_view digits = countText;
            bool negative = false;
            if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
                negative = digits.front() == '-';
                digits.remove_prefix(1);
            }
            if (digits.empty()) return std::nullopt;
            std::int64_t value = 0;
            for (char ch : digits) {
                if (ch < '0' || ch > '9') return std::nullopt;
                // Tested before multiplying, because signed overflow would be undefined behavior.
                if (value > (INT64_MAX - (ch - '0')) / 10) return std::nullopt;
                value = value * 10 + (ch - '0');
            }
            if (negative && value != 0) return std::nullopt;
            return value;
        }();
        if (!count)
            throw fail("Array length must be a number, found \u2018" + MessageQuote::excerpt(countText) + "\u2019",
                       lineNumber, a);
        header.count = *count;
        std::string_view after = text.substr(close + 1);
        if (after.starts_with("{")) {
            // The first brace ends the list, even inside quotes. For "{a,b}:" end is 4 and the
            // list is "a,b".
            const std::size_t end = after.find('}');
            if (end == std::string_view::npos) throw fail("Missing \u2018}\u2019 after the field list", lineNumber, a);
            std::vector<std::string> fields;
            for (std::string_view piece : splitValues(after.substr(1, end - 1), header.delimiter, a, lineNumber)) {
                while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
                while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
                if (piece.starts_with("\"")) {
                    fields.push_back(parseQuoted(piece, a, lineNumber).first);
                } else {
                    fields.push_back(Unicode::validUTF8(piece));
                }
            }
            header.fields = std::move(fields);
            after = after.substr(end + 1);
        }
        if (!after.starts_with(":")) throw fail("Expected \u2018:\u2019 after the array header", lineNumber, a);
        after.remove_prefix(1);
        while (!after.empty() && after.front() == ' ') after.remove_prefix(1);
        header.inlinePart = after;
        return header;
    }

    // Quotes are tested first, so a quoted "true" or "12" stays a string. A bare number is stored
    // as the text that was written.
    JSONValue parsePrimitive(std::string_view text, std::int64_t a, std::int64_t lineNumber) {
        text = ASCII::trimmed(text, ASCII::spaces);
        if (text.starts_with("\"")) {
            auto [value, end] = parseQuoted(text, a, lineNumber);
            if (end != text.size()) throw fail("Unexpected text after the closing quote", lineNumber, a);
            return JSONValue::string(value, arena_);
        }
        if (text == "true") return JSONValue::boolean(true);
        if (text == "false") return JSONValue::boolean(false);
        if (text == "null") return JSONValue::null();
        if (isJSONNumberLiteral(text)) return JSONValue::number(text, arena_);
        if (Unicode::isValidUTF8(text)) return JSONValue::string(text, arena_);
        return JSONValue::string(Unicode::validUTF8(text), arena_);
    }

    // The string of a quoted text and the offset after its closing quote.
    std::pair<std::string, std::size_t> parseQuoted(std::string_view text, std::int64_t a, std::int64_t lineNumber) {
        std::string out;
        // Starts behind the opening quote, which the callers have checked for. For "ab": 1 with
        // its quotes, the result is ab and offset 4, where the colon stands.
        std::size_t k = 1;
        while (k < text.size()) {
            const char ch = text[k];
            if (ch == '"') return {Unicode::isValidUTF8(out) ? std::move(out) : Unicode::validUTF8(out), k + 1};
            if (ch == '\\') {
                // A backslash at the very end completes no escape, so the string counts as
                // unterminated.
                if (k + 1 >= text.size()) break;
                const char e = text[k + 1];
                switch (e) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: {
                    const std::string_view escaped = Unicode::firstCharacter(text.substr(k + 1));
                    throw fail("Invalid escape \u2018\\" + Unicode::validUTF8(escaped) +
                                   "\u2019 (TOON allows \\\\ \\\" \\n \\r \\t)",
                               lineNumber, a);
                }
                }
                k += 2;
                continue;
            }
            // Copies the run up to the next quote or backslash at once. The current character is
            // neither, so the run holds at least one byte and the loop advances.
            const std::size_t stop = ASCII::findAny(text, "\"\\", k);
            const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
            out.append(text.data() + k, end - k);
            k = end;
        }
        throw fail("Unterminated string", lineNumber, a);
    }

    // Cuts at delimiters outside quotes and leaves quotes and escapes in the pieces for the caller
    // to decode: 1,"a,b",2 gives three pieces. Empty text gives one empty piece. The pieces are
    // views into text.
    std::vector<std::string_view> splitValues(std::string_view text, char delimiter, std::int64_t a,
                                              std::int64_t lineNumber) {
        std::vector<std::string_view> pieces;
        bool inQuotes = false, escape = false;
        std::size_t start = 0;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const char ch = text[k];
            if (escape) {
                escape = false;
            } else if (ch == '\\' && inQuotes) {
                escape = true;
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (ch == delimiter && !inQuotes) {
                pieces.push_back(ASCII::trimmed(text.substr(start, k - start), ASCII::spaces));
                start = k + 1;
            }
        }
        if (inQuotes) throw fail("Unterminated string", lineNumber, a);
        pieces.push_back(ASCII::trimmed(text.substr(start), ASCII::spaces));
        return pieces;
    }

    // Tells a field from a scalar or a table row. Inside quotes a backslash skips the next
    // character, so an escaped quote does not end them; an unclosed quote hides the rest of the
    // text.
    static bool unquotedColon(std::string_view text) noexcept {
        bool inQuotes = false;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const char ch = text[k];
            if (inQuotes && ch == '\\') {
                ++k;
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (ch == ':' && !inQuotes) {
                return true;
            }
        }
        return false;
    }

    const CancellationToken* token_;
    JSONArenaRef arenaRef_;
    JSONArena* arena_;
    std::vector<JSONText> keyStack_;
    std::vector<JSONValue> valueStack_;
    std::vector<JSONValue> elementStack_;
    // Backs the line views when the input had CRLF line ends; empty otherwise.
    std::string normalized_;
    std::vector<Line> lines_;
    // Index in lines_ of the next unread line.
    std::size_t idx_ = 0;
    std::int64_t unit_ = 2;
};

}  // namespace

JSONValue TOONConverter::decode(std::string_view text, const CancellationToken* token) {
    Decoder decoder(text, token);
    return decoder.document();
}

}  // namespace tinkerdesk
