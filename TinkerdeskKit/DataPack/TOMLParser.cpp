/*
 * Reads TOML text in one forward pass into a tree of tables, then moves that tree into a JSON
 * value. run handles one statement at a time: readHeader points current_ at a table, and
 * readAssignment fills that table until the next header. The reading methods share the cursor s.i,
 * start on the first byte of their construct and leave the cursor just past it. Each table's
 * origin records how it came into being and decides what may extend it later. Errors are thrown
 * through fail, and the conversion to JSON empties the tree, so it comes last.
 */
#include "TinkerdeskKit/DataPack/TOMLParser.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// Tables of up to this many members are searched by scanning: a record's
// table rarely has more, and a hash map for each would cost an allocation per
// member.
constexpr std::size_t indexThreshold = 24;
// The room a table's first member reserves.
constexpr std::size_t firstRoom = 8;
// A power of two keeps the check in run cheap; a short document finishes without asking the token
// at all.
constexpr std::int64_t pollEveryLines = 1024;

// These tests take an int because byteAt gives a negative number past the end of the text. That
// value lies outside every range here, so scanning loops stop at the end without a separate check.
bool isDigit(int c) noexcept { return c >= '0' && c <= '9'; }
bool isHexDigit(int c) noexcept { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isBareKeyByte(int c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '-';
}

// Bytes that end a bare token.
constexpr std::array<bool, 256> tokenEnds = [] {
    std::array<bool, 256> table{};
    // The comma and closing brackets are included so that a scalar inside an array or inline table
    // stops in time: in [1,2] the first token is 1.
    for (unsigned char c : std::string_view("\t\n\r #,]}")) table[c] = true;
    return table;
}();

// Bytes that stop the plain run of a one-line basic string.
constexpr std::array<bool, 256> basicStops = [] {
    std::array<bool, 256> table{};
    // Tab is the one control byte that may stand raw in a string. Line feed and carriage return
    // stop the run as well; the multi-line reader shares this table and handles them itself.
    for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = c != '\t';
    table['"'] = table['\\'] = table[0x7F] = true;
    return table;
}();

// Differs from basicStops in leaving out the backslash, which is an ordinary character in literal
// strings, and in stopping at the single quote.
constexpr std::array<bool, 256> literalStops = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = c != '\t';
    table['\''] = table[0x7F] = true;
    return table;
}();

// The sense is the opposite of the tables above: true marks bytes that may stand in a comment.
// Both line-ending bytes are false, which is how skipComment notices the end of the line.
constexpr std::array<bool, 256> commentBytes = [] {
    std::array<bool, 256> table{};
    table['\t'] = true;
    for (int c = 0x20; c < 0x7F; ++c) table[static_cast<std::size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c) table[static_cast<std::size_t>(c)] = true;
    return table;
}();

// Names the first count segments for a message. With the key a.b.c and a conflict at b, count is 2
// and the message says a.b. Segments are not quoted, and the result is shortened as an excerpt.
std::string joined(const std::vector<std::string>& segments, std::size_t count) {
    std::string out;
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) out += '.';
        out += segments[k];
    }
    return MessageQuote::excerpt(out);
}

std::string joined(const std::vector<std::string>& segments) { return joined(segments, segments.size()); }

// Unlike joined, this quotes segments that are not bare keys, so the name reads like the header in
// the source, for example a."b.c". It is not shortened here; callers pass it through
// MessageQuote::excerpt.
std::string headerName(const std::vector<std::string>& segments) {
    std::string out;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (k > 0) out += '.';
        out += TOMLJSONConverter::isBareKey(segments[k]) ? segments[k] : TOMLJSONConverter::quoted(segments[k]);
    }
    return out;
}

// The digits are not padded with zeros. A 32-bit value has at most eight hex digits, so the buffer
// cannot run short.
std::string hexUpper(std::uint32_t value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    std::string out(buffer, end);
    for (char& c : out)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Gives null for a missing item, a plain value and an array of tables alike, so callers test once.
// The pointer is borrowed; the tree keeps ownership.
TOMLTable* tableIn(TOMLItem* item) {
    if (!item) return nullptr;
    if (auto* table = std::get_if<std::shared_ptr<TOMLTable>>(item)) return table->get();
    return nullptr;
}

}  // namespace

// --- Tables

TOMLTable::~TOMLTable() {
    // Detach the child tables that only this table holds and take them apart
    // one by one, so a chain of a million dotted segments does not recurse.
    std::vector<std::shared_ptr<TOMLTable>> pending;
    // A use count of one means that this member is the last owner, so the child may be emptied.
    // Moving the pointer out leaves a null with count zero, which a later pass over the same
    // members ignores.
    const auto collect = [&pending](std::vector<Member>& members) {
        for (Member& member : members) {
            TOMLItem& item = member.item;
            if (auto* table = std::get_if<std::shared_ptr<TOMLTable>>(&item)) {
                if (table->use_count() == 1) pending.push_back(std::move(*table));
            } else if (auto* array = std::get_if<std::shared_ptr<TOMLTableArray>>(&item)) {
                if (array->use_count() == 1)
                    for (auto& element : (*array)->tables)
                        if (element.use_count() == 1) pending.push_back(std::move(element));
            }
        }
    };
    collect(members_);
    while (!pending.empty()) {
        // The table dies at the end of this round, after its children have moved to pending. Its
        // own destructor then finds nothing to collect, which keeps the call depth constant
        // however long the chain is.
        std::shared_ptr<TOMLTable> table = std::move(pending.back());
        pending.pop_back();
        collect(table->members_);
    }
}

// Keys come in the order of their first appearance, because setItem appends new members and
// replaces existing ones in place.
std::vector<std::string> TOMLTable::keys() const {
    std::vector<std::string> out;
    out.reserve(members_.size());
    for (const Member& member : members_) out.push_back(member.key.str());
    return out;
}

// The pointer leads into members_, and a later setItem on the same table may move that storage. It
// must not be kept across an insertion; pointers to the child tables themselves stay valid, as
// those live on the heap.
TOMLItem* TOMLTable::item(std::string_view key) {
    if (!index_.empty()) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &members_[found->second].item;
    }
    for (Member& member : members_)
        if (member.key == key) return &member.item;
    return nullptr;
}

void TOMLTable::setItem(TOMLItem item, std::string_view key) {
    // Replacing keeps the member's position and needs no change to the index. The parser looks the
    // key up before calling, so a duplicate in the source is reported instead of overwriting the
    // earlier value.
    if (TOMLItem* existing = this->item(key)) {
        *existing = std::move(item);
        return;
    }
    // Room is reserved with the first member, so a table that stays empty allocates none for
    // members.
    if (members_.empty()) members_.reserve(firstRoom);
    members_.push_back(Member{JSONText(key), std::move(item)});
    // Once the index exists, item trusts it alone, so each new member must be entered or it could
    // not be found. The index is built in one go when the 25th member arrives, and its positions
    // stay right because members are appended and not removed or reordered.
    if (!index_.empty()) {
        index_.emplace(members_.back().key.str(), members_.size() - 1);
    } else if (members_.size() > indexThreshold) {
        index_.reserve(members_.size() * 2);
        for (std::size_t k = 0; k < members_.size(); ++k) index_.emplace(members_[k].key.str(), k);
    }
}

// Marks this table and the tables nested below it as closed to extension. In a = { b.c = 1 } the
// table b was created as dotted; after sealing, a later header [a.b.d] is refused. A work list
// replaces recursion, so a long dotted key inside the braces cannot exhaust the stack.
void TOMLTable::sealInline() {
    std::vector<TOMLTable*> pending{this};
    while (!pending.empty()) {
        TOMLTable* table = pending.back();
        pending.pop_back();
        table->origin = Origin::inlineTable;
        for (Member& member : table->members_)
            if (TOMLTable* child = tableIn(&member.item)) pending.push_back(child);
    }
}

// Copies the values and leaves the table intact, in contrast to take. readArray uses it to turn
// inline tables into plain JSON.
JSONValue TOMLTable::jsonValue(std::int64_t depth) const {
    // The depth limit also bounds this method's recursion, since dotted keys can nest tables
    // without going through readValue's own check. Tables hold no source offsets, hence the fixed
    // position.
    if (depth >= TOMLParser::maxDepth) throw dataPackNestingError(1, 1);
    JSONValue::Members members;
    members.reserve(members_.size());
    for (const Member& member : members_) {
        const TOMLItem& item = member.item;
        JSONValue value;
        if (const auto* plain = std::get_if<JSONValue>(&item)) {
            value = *plain;
        } else if (const auto* table = std::get_if<std::shared_ptr<TOMLTable>>(&item)) {
            value = (*table)->jsonValue(depth + 1);
        } else {
            const auto& array = std::get<std::shared_ptr<TOMLTableArray>>(item);
            JSONValue::Elements elements;
            elements.reserve(array->tables.size());
            for (const auto& element : array->tables) elements.push_back(element->jsonValue(depth + 1));
            value = JSONValue::array(std::move(elements));
        }
        members.push_back(JSONMember{member.key, std::move(value)});
    }
    return JSONValue::object(std::move(members));
}

// The entries of the objects and arrays being taken, each container's from
// its base, moved into one arena node when it closes.
struct TOMLTable::Taken {
    // All containers of one conversion are built in this arena, and the vectors below serve as
    // stacks shared by the whole recursion, so nested tables reuse their capacity. Keys and values
    // grow in step; elements has its own base, as an array's entries have no keys.
    JSONArena* arena;
    std::vector<JSONText> keys;
    std::vector<JSONValue> values;
    std::vector<JSONValue> elements;
};

JSONValue TOMLTable::takeJSONValue(std::int64_t depth, JSONArena* arena) {
    Taken taken{arena, {}, {}, {}};
    return take(depth, taken);
}

// Destructive counterpart of jsonValue: keys and values are moved out, so the table must not be
// read afterwards.
JSONValue TOMLTable::take(std::int64_t depth, Taken& taken) {
    if (depth >= TOMLParser::maxDepth) throw dataPackNestingError(1, 1);
    // Entries below base belong to tables still open further up. If a parent has already pushed
    // two members, its child starts at base 2, packs what it adds from there, and shrinks the
    // stacks back to 2 before the parent pushes the child as its third member.
    const std::size_t base = taken.keys.size();
    for (Member& member : members_) {
        TOMLItem& item = member.item;
        JSONValue value;
        if (auto* plain = std::get_if<JSONValue>(&item)) {
            value = std::move(*plain);
        } else if (auto* table = std::get_if<std::shared_ptr<TOMLTable>>(&item)) {
            value = (*table)->take(depth + 1, taken);
            // A table taken is freed at once, so that the tree and the JSON
            // taken from it are never both whole.
            if (table->use_count() == 1) table->reset();
        } else {
            const auto& array = std::get<std::shared_ptr<TOMLTableArray>>(item);
            // Arrays follow the same scheme as objects: an array met inside one of the elements
            // works above this mark and cuts the stack back to where it found it.
            const std::size_t first = taken.elements.size();
            for (auto& element : array->tables) {
                JSONValue elementValue = element->take(depth + 1, taken);
                taken.elements.push_back(std::move(elementValue));
                if (element.use_count() == 1) element.reset();
            }
            // The address is taken after the last push, because growing the vector can move its
            // storage.
            value = JSONValue::arrayMovingFrom(taken.elements.data() + first, taken.elements.size() - first,
                                               taken.arena);
            taken.elements.resize(first);
        }
        // The key is pushed after the value has been taken. Pushing it earlier would leave keys
        // one longer than values during the recursion, and the nested table's base would no longer
        // fit both stacks.
        taken.keys.push_back(std::move(member.key));
        taken.values.push_back(std::move(value));
    }
    JSONValue object = JSONValue::objectMovingFrom(taken.keys.data() + base, taken.values.data() + base,
                                                   taken.keys.size() - base, taken.arena);
    taken.keys.resize(base);
    taken.values.resize(base);
    return object;
}

// --- Parser

TOMLParser::TOMLParser(std::string_view text, const CancellationToken* token)
    : s(text), root_(std::make_shared<TOMLTable>(TOMLTable::Origin::root)), current_(root_.get()), token_(token) {}

TOMLDocument TOMLParser::parseDocument(std::string_view text, const CancellationToken* token) {
    TOMLParser parser(text, token);
    return parser.run();
}

// Control does not come back from here. Callers depend on this: they read on without a return
// after a failed check, and readScalar ends in a call to it.
void TOMLParser::fail(std::string message, std::int64_t offset) const { throw s.error(std::move(message), offset); }

TOMLDocument TOMLParser::run() {
    // A UTF-8 byte order mark takes three bytes and is skipped, since it would otherwise be read
    // as the start of a key.
    if (s.b.starts_with("\xEF\xBB\xBF")) s.i = 3;
    std::int64_t line = 1;
    while (true) {
        // Counts rounds of this loop, not physical lines: a value spread over many lines adds one.
        // The count starts at 1, so the token is first asked in round 1024.
        if (line % pollEveryLines == 0 && token_ && token_->isCancelled()) throw DataPackCancelled{};
        skipSpaces();
        if (atEnd()) break;
        // An empty line matches none of the branches and falls through to the line-ending check
        // below.
        const int c = peek();
        if (c == '#') skipComment();
        else if (c == '[') readHeader();
        else if (c != '\n' && c != '\r') readAssignment(*current_);

        skipSpaces();
        // After a statement nothing but a comment may follow on the line. With a = 1 b = 2 the
        // value ends after 1 and the check below reports the b. A carriage return without a line
        // feed does not count as a line ending either.
        if (peek() == '#') skipComment();
        if (atEnd()) break;
        if (peek() == '\n') {
            ++s.i;
        } else if (peek() == '\r' && byteAt(s.i + 1) == '\n') {
            s.i += 2;
        } else {
            fail("Expected the end of the line, found " + s.describeCharacter(s.i), s.i);
        }
        ++line;
    }
    // The conversion waits for the end of the text because a later header can still add to a table
    // that was opened near the top.
    JSONArenaRef arena(s.b.size());
    return {root_->takeJSONValue(0, arena.get()), keyCount_, tableCount_};
}

// Stops at line endings on purpose, so that callers can tell when a statement or an inline table
// runs onto the next line.
void TOMLParser::skipSpaces() noexcept {
    while (peek() == ' ' || peek() == '\t') ++s.i;
}

// Expects the cursor on the '#' and leaves it on the line ending, which the caller then consumes
// as it would after any statement.
void TOMLParser::skipComment() {
    const auto n = static_cast<std::int64_t>(s.b.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.b.data());
    ++s.i;  // the '#'
    while (s.i < n) {
        const unsigned char c = bytes[s.i];
        if (commentBytes[c]) {
            ++s.i;
            continue;
        }
        if (c == '\n' || (c == '\r' && byteAt(s.i + 1) == '\n')) return;
        fail("Control characters are not allowed in comments", s.i);
    }
}

// Crosses line endings and comments, which is allowed between the elements of an array; elsewhere
// skipSpaces is used. A lone carriage return is left in place for the caller to report.
void TOMLParser::skipBlank() {
    while (true) {
        const int c = peek();
        if (c == ' ' || c == '\t' || c == '\n') ++s.i;
        else if (c == '\r' && byteAt(s.i + 1) == '\n') s.i += 2;
        else if (c == '#') skipComment();
        else return;
    }
}

// --- Strings

std::string TOMLParser::readBasicString() {
    // The opening quote's position is kept so that an unterminated string is reported where it
    // begins, not where the text or line ran out.
    const std::int64_t start = s.i;
    const auto n = static_cast<std::int64_t>(s.b.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.b.data());
    std::string out;
    ++s.i;
    while (true) {
        std::int64_t run = s.i;
        while (run < n && !basicStops[bytes[run]]) ++run;
        // Everything up to the next special byte is copied in one append; the code below then
        // deals with just that byte.
        out.append(s.b.data() + s.i, static_cast<std::size_t>(run - s.i));
        s.i = run;
        if (s.i >= n) fail("Unterminated string (missing \u2018\"\u2019)", start);
        const unsigned char c = bytes[s.i];
        if (c == '"') {
            ++s.i;
            // Raw bytes from the source may be malformed UTF-8. A valid result is returned as it
            // stands, and validUTF8 is called just for the others.
            return Unicode::isValidUTF8(out) ? out : Unicode::validUTF8(out);
        }
        if (c == '\\') {
            readEscape(out);
        } else if (c == '\n' || c == '\r') {
            fail("Unterminated string: basic strings cannot span lines (use \"\"\")", start);
        } else {
            fail("Control characters must be escaped in strings", s.i);
        }
    }
}

// With no escapes to decode, the content is a single slice between the quotes, so one scan for a
// stop byte is enough. Which byte stopped it decides between success and the two kinds of failure.
std::string TOMLParser::readLiteralString() {
    const std::int64_t start = s.i;
    const auto n = static_cast<std::int64_t>(s.b.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.b.data());
    ++s.i;
    std::int64_t run = s.i;
    while (run < n && !literalStops[bytes[run]]) ++run;
    if (run >= n) fail("Unterminated literal string (missing \u2018'\u2019)", start);
    const unsigned char c = bytes[run];
    if (c == '\n' || c == '\r') fail("Unterminated literal string: it cannot span lines (use ''')", start);
    if (c != '\'') fail("Control characters are not allowed in literal strings", run);
    const std::string_view content = s.b.substr(static_cast<std::size_t>(s.i), static_cast<std::size_t>(run - s.i));
    s.i = run + 1;
    return Unicode::validUTF8(content);
}

std::string TOMLParser::readMultilineBasicString() {
    const std::int64_t open = s.i;
    const auto n = static_cast<std::int64_t>(s.b.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.b.data());
    std::string out;
    s.i += 3;
    // A line ending directly after the opening quotes is not part of the string. writeString in
    // the converter relies on this when it begins its output with one.
    if (peek() == '\n') ++s.i;
    else if (peek() == '\r' && byteAt(s.i + 1) == '\n') s.i += 2;
    while (true) {
        std::int64_t run = s.i;
        while (run < n && !basicStops[bytes[run]]) ++run;
        out.append(s.b.data() + s.i, static_cast<std::size_t>(run - s.i));
        s.i = run;
        if (s.i >= n) fail("Unterminated multi-line string (missing \"\"\")", open);
        const unsigned char c = bytes[s.i];
        if (c == '\n') {
            out += '\n';
            ++s.i;
        } else if (c == '\r') {
            // Both kinds of line ending are stored as a single line feed, so the value does not
            // depend on how the file was saved.
            if (byteAt(s.i + 1) != '\n') fail("Control characters must be escaped in strings", s.i);
            out += '\n';
            s.i += 2;
        } else if (c == '"') {
            if (byteAt(s.i + 1) == '"' && byteAt(s.i + 2) == '"') {
                s.i += 3;
                // Up to two quotes may stand directly before the closing three. In x""""" the
                // first three close the string and the other two are added to the content, giving
                // x"". A sixth quote is left over and fails as unexpected text after the value.
                for (int extra = 0; extra < 2 && peek() == '"'; ++extra) {
                    out += '"';
                    ++s.i;
                }
                return Unicode::isValidUTF8(out) ? out : Unicode::validUTF8(out);
            }
            out += '"';
            ++s.i;
        } else if (c == '\\') {
            // Looks ahead with j and leaves the cursor alone, because spaces after a backslash are
            // accepted only if the line ends there. If something else follows, readEscape starts
            // again from the backslash and reports it.
            std::int64_t j = s.i + 1;
            while (byteAt(j) == ' ' || byteAt(j) == '\t') ++j;
            if (byteAt(j) == '\n' || (byteAt(j) == '\r' && byteAt(j + 1) == '\n')) {
                while (byteAt(j) == ' ' || byteAt(j) == '\t' || byteAt(j) == '\n' || byteAt(j) == '\r') ++j;
                // A backslash at the end of a line removes the line ending and all white space up
                // to the next visible character, blank lines included.
                s.i = j;
            } else {
                readEscape(out);
            }
        } else {
            fail("Control characters must be escaped in strings", s.i);
        }
    }
}

// Works like the multi-line basic reader, but a backslash is plain content, so there are no
// escapes and no joined lines.
std::string TOMLParser::readMultilineLiteralString() {
    const std::int64_t open = s.i;
    const auto n = static_cast<std::int64_t>(s.b.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.b.data());
    std::string out;
    s.i += 3;
    if (peek() == '\n') ++s.i;
    else if (peek() == '\r' && byteAt(s.i + 1) == '\n') s.i += 2;
    while (true) {
        std::int64_t run = s.i;
        while (run < n && !literalStops[bytes[run]]) ++run;
        out.append(s.b.data() + s.i, static_cast<std::size_t>(run - s.i));
        s.i = run;
        if (s.i >= n) fail("Unterminated multi-line literal string (missing ''')", open);
        const unsigned char c = bytes[s.i];
        if (c == '\n') {
            out += '\n';
            // Line endings are unified to a line feed here too; a carriage return on its own falls
            // through to the control character error.
            ++s.i;
        } else if (c == '\r' && byteAt(s.i + 1) == '\n') {
            out += '\n';
            s.i += 2;
        } else if (c == '\'') {
            if (byteAt(s.i + 1) == '\'' && byteAt(s.i + 2) == '\'') {
                s.i += 3;
                // As with double quotes, up to two extra quotes before the end belong to the
                // content: x''''' gives x''.
                for (int extra = 0; extra < 2 && peek() == '\''; ++extra) {
                    out += '\'';
                    ++s.i;
                }
                return Unicode::isValidUTF8(out) ? out : Unicode::validUTF8(out);
            }
            out += '\'';
            ++s.i;
        } else {
            fail("Control characters are not allowed in literal strings", s.i);
        }
    }
}

// Starts on the backslash and leaves the cursor after the whole escape. p keeps the backslash's
// position, so errors found midway through the hex digits still point to the start of the escape.
void TOMLParser::readEscape(std::string& into) {
    const std::int64_t p = s.i;
    if (byteAt(p + 1) < 0) fail("Unterminated escape sequence", p + 1);
    const int letter = byteAt(p + 1);
    s.i = p + 2;
    switch (letter) {
        case '"': into += '"'; return;
        case '\\': into += '\\'; return;
        case 'b': into += '\b'; return;
        case 'f': into += '\f'; return;
        case 'n': into += '\n'; return;
        case 'r': into += '\r'; return;
        case 't': into += '\t'; return;
        case 'u':
        case 'U': {
            // Exactly four or eight digits are required. Eight hex digits fill 32 bits, so the
            // value cannot overflow before the range check.
            const int digits = letter == 'u' ? 4 : 8;
            std::uint32_t value = 0;
            for (int k = 0; k < digits; ++k) {
                const int c = peek();
                if (!isHexDigit(c))
                    fail("Invalid unicode escape: expected " + std::to_string(digits) + " hex digits", p);
                // Setting bit 0x20 turns a capital letter into a small one, so one formula covers
                // both cases: 'F' becomes 'f', and 'f' - 'a' + 10 is 15.
                value = value * 16 + static_cast<std::uint32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
                ++s.i;
            }
            if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
                fail("Invalid unicode scalar U+" + hexUpper(value), p);
            Unicode::appendUTF8(into, static_cast<char32_t>(value));
            return;
        }
        default: {
            std::string shown;
            // From 0x80 up the byte is only part of a character, so the replacement character is
            // shown in its place.
            Unicode::appendUTF8(shown, letter < 0x80 ? static_cast<char32_t>(letter) : Unicode::replacementCharacter);
            fail("Invalid escape sequence \u2018\\" + MessageQuote::excerpt(shown) + "\u2019", p);
        }
    }
}

// --- Scalars

std::optional<std::string> TOMLParser::cleanDigits(std::string_view group, bool hex) {
    // Checks one group of digits and strips the underscores: 1_000 gives 1000, while _1, 1_ and
    // 1__0 give nothing. Without the hex flag all decimal digits pass, so octal and binary digits
    // are narrowed down later by from_chars.
    const auto allowed = [hex](char c) { return hex ? isHexDigit(static_cast<unsigned char>(c)) : isDigit(c); };
    // Requiring a digit at both ends is also what keeps the k - 1 and k + 1 accesses below inside
    // the group.
    if (group.empty() || !allowed(group.front()) || !allowed(group.back())) return std::nullopt;
    std::string out;
    out.reserve(group.size());
    for (std::size_t k = 0; k < group.size(); ++k) {
        const char c = group[k];
        if (c == '_') {
            if (!allowed(group[k - 1]) || !allowed(group[k + 1])) return std::nullopt;
            continue;
        }
        if (!allowed(c)) return std::nullopt;
        out += c;
    }
    return out;
}

// Returns nothing for text that is not a TOML number, including integers beyond 64 bits, and
// leaves the choice of message to readScalar.
std::optional<JSONValue> TOMLParser::parseNumber(std::string_view token) {
    // JSON has no infinity or NaN, so these are passed on as strings in their original spelling.
    if (token == "inf" || token == "+inf" || token == "-inf" || token == "nan" || token == "+nan" || token == "-nan")
        return JSONValue::string(token);
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'o' || token[1] == 'b')) {
        const int base = token[1] == 'x' ? 16 : token[1] == 'o' ? 8 : 2;
        const auto digits = cleanDigits(token.substr(2), base == 16);
        if (!digits) return std::nullopt;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(digits->data(), digits->data() + digits->size(), value, base);
        // The end check catches digits too large for the base. For 0b12 cleanDigits accepts 12,
        // but from_chars stops at the 2. A sign before the prefix is refused as well, since the
        // prefix test looks at the first byte.
        if (error != std::errc() || end != digits->data() + digits->size()) return std::nullopt;
        return JSONValue::number(value);
    }
    bool negative = false;
    std::string_view rest = token;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || !isDigit(rest[0])) return std::nullopt;

    if (rest.find_first_of(".eE") == std::string_view::npos) {
        const auto digits = cleanDigits(rest, false);
        // Leading zeros are refused: 007 fails while a single 0 passes.
        if (!digits || (digits->size() > 1 && (*digits)[0] == '0')) return std::nullopt;
        // The minus sign is part of the converted text, because the smallest 64-bit integer has no
        // positive counterpart that could be read first and then negated.
        const std::string text = (negative ? "-" : "") + *digits;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return JSONValue::number(value);
    }

    // Floats are reassembled as text instead of going through a double, so no digits are lost to
    // rounding. +6.02e+23 becomes 6.02e23: the plus signs go, and underscores are removed by
    // cleanDigits.
    const std::size_t e = rest.find_first_of("eE");
    const std::string_view mantissa = rest.substr(0, e);
    const std::size_t dot = mantissa.find('.');
    const auto integer = cleanDigits(mantissa.substr(0, dot), false);
    if (!integer || (integer->size() > 1 && (*integer)[0] == '0')) return std::nullopt;
    std::string text = negative ? "-" : "";
    text += *integer;
    if (dot != std::string_view::npos) {
        // A point must have digits after it, so 1. is refused. In 1.2.3 the fraction would be 2.3,
        // whose second point is not a digit.
        const auto fraction = cleanDigits(mantissa.substr(dot + 1), false);
        if (!fraction) return std::nullopt;
        text += '.';
        text += *fraction;
    }
    if (e != std::string_view::npos) {
        std::string_view exponent = rest.substr(e + 1);
        bool negativeExponent = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negativeExponent = exponent[0] == '-';
            exponent.remove_prefix(1);
        }
        const auto digits = cleanDigits(exponent, false);
        if (!digits) return std::nullopt;
        text += 'e';
        if (negativeExponent) text += '-';
        text += *digits;
    }
    return JSONValue::number(text);
}

// The length test comes first and makes the fixed indexes below valid.
bool TOMLParser::isLocalDate(std::string_view t) noexcept {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(t[k])) return false;
    const int month = (t[5] - '0') * 10 + (t[6] - '0');
    const int day = (t[8] - '0') * 10 + (t[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool TOMLParser::isLocalTime(std::string_view t) noexcept {
    if (t.size() < 8 || t[2] != ':' || t[5] != ':') return false;
    for (std::size_t k : {0, 1, 3, 4, 6, 7})
        if (!isDigit(t[k])) return false;
    const int hour = (t[0] - '0') * 10 + (t[1] - '0');
    const int minute = (t[3] - '0') * 10 + (t[4] - '0');
    const int second = (t[6] - '0') * 10 + (t[7] - '0');
    // Second 60 is accepted to allow for leap seconds.
    if (hour > 23 || minute > 59 || second > 60) return false;
    if (t.size() == 8) return true;
    // A fraction needs at least one digit, hence ten characters or more: 07:32:00.5 passes and
    // 07:32:00. does not.
    if (t[8] != '.' || t.size() < 10) return false;
    for (std::size_t k = 9; k < t.size(); ++k)
        if (!isDigit(t[k])) return false;
    return true;
}

bool TOMLParser::isDateTime(std::string_view t) noexcept {
    // The minimum of 19 is ten for the date, one for the separator and eight for the time. It also
    // guarantees that rest is not empty when its last character is read below.
    if (t.size() < 19 || !isLocalDate(t.substr(0, 10))) return false;
    if (t[10] != 'T' && t[10] != 't' && t[10] != ' ') return false;
    std::string_view rest = t.substr(11);
    if (rest.back() == 'Z' || rest.back() == 'z') {
        rest.remove_suffix(1);
    } else if (rest.size() > 13) {
        const std::string_view offset = rest.substr(rest.size() - 6);
        if ((offset[0] == '+' || offset[0] == '-') && isDigit(offset[1]) && isDigit(offset[2]) && offset[3] == ':' &&
            isDigit(offset[4]) && isDigit(offset[5]))
            rest.remove_suffix(6);
    }
    return isLocalTime(rest);
}

// Takes everything up to the next delimiter as one token and tries dates, then numbers. Whatever
// is left over is an error, and the rest of the method just picks the most helpful message.
JSONValue TOMLParser::readScalar() {
    const std::int64_t start = s.i;
    const auto n = static_cast<std::int64_t>(s.b.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.b.data());
    const auto tokenEnd = [&](std::int64_t from) {
        while (from < n && !tokenEnds[bytes[from]]) ++from;
        return from;
    };
    s.i = tokenEnd(s.i);
    const std::string_view token = s.b.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(s.i - start));

    // A space may separate date and time, but it also ends a token, so 1979-05-27 07:32:00 arrives
    // in two pieces. They are tested as one with a T between them, while the returned string is
    // the source text with its space. If the test fails, the cursor stays behind the date.
    if (isLocalDate(token) && peek() == ' ' && isDigit(byteAt(s.i + 1))) {
        const std::int64_t timeEnd = tokenEnd(s.i + 1);
        std::string joinedText(token);
        joinedText += 'T';
        joinedText.append(s.b.substr(static_cast<std::size_t>(s.i + 1), static_cast<std::size_t>(timeEnd - s.i - 1)));
        if (isDateTime(joinedText)) {
            s.i = timeEnd;
            return JSONValue::string(s.b.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(timeEnd - start)));
        }
    }
    // Happens when a delimiter stands where the value should be, as in a = # note.
    if (token.empty()) fail("Expected a value, found " + s.describeCharacter(s.i), s.i);
    // JSON has no date type, so dates and times become strings. They are tested before numbers,
    // which would refuse them.
    if (isLocalDate(token) || isLocalTime(token) || isDateTime(token)) return JSONValue::string(token);
    if (auto number = parseNumber(token)) return std::move(*number);

    const std::string text = Unicode::validUTF8(token);
    const std::string lower = Unicode::lowercased(text);
    if (lower == "true" || lower == "false") fail("Booleans are lowercase in TOML: use " + lower, start);
    if (text.starts_with("\u201C") || text.starts_with("\u2018"))
        fail("Use straight quotes (\" or ') for strings, not curly quotes", start);
    bool letter = false;
    bool digit = false;
    bool firstIsLetter = false;
    bool first = true;
    for (const std::string_view character : Unicode::characters(text)) {
        const bool isLetter = Unicode::isLetter(character);
        letter = letter || isLetter;
        digit = digit || Unicode::isNumber(character);
        if (first) firstIsLetter = isLetter;
        first = false;
    }
    // Text without digits or starting with a letter, such as hello or v2, was probably meant as a
    // string. Text such as 12abc starts like a number and gets the other message.
    if (letter && (!digit || firstIsLetter))
        fail("Invalid value \u2018" + MessageQuote::excerpt(text) + "\u2019: strings must be quoted", start);
    fail("Invalid number or date \u2018" + MessageQuote::excerpt(text) + "\u2019", start);
}

// --- Document

std::vector<std::string> TOMLParser::readKey() {
    // Returns at least one segment, so callers may use back() unchecked. The cursor ends on the
    // first character that is neither a space nor part of the key, for the caller to check.
    skipSpaces();
    if (atEnd()) fail("Expected a key, found end of input", s.i);
    std::vector<std::string> segments;
    segments.reserve(4);
    const auto n = static_cast<std::int64_t>(s.b.size());
    while (true) {
        const int c = peek();
        if (c == '\'' || c == '"') {
            // Two quotes followed by something else are an empty quoted key, which is allowed;
            // three would open a multi-line string.
            if (byteAt(s.i + 1) == c && byteAt(s.i + 2) == c) fail("Multi-line strings cannot be keys", s.i);
            segments.push_back(c == '\'' ? readLiteralString() : readBasicString());
        } else if (isBareKeyByte(c)) {
            // Digits are ordinary key characters, so 3.14 = 1 is the key 14 inside a table named
            // 3.
            std::int64_t run = s.i;
            while (run < n && isBareKeyByte(byteAt(run))) ++run;
            segments.emplace_back(s.b.substr(static_cast<std::size_t>(s.i), static_cast<std::size_t>(run - s.i)));
            s.i = run;
        } else {
            fail("Expected a key, found " + s.describeCharacter(s.i), s.i);
        }
        skipSpaces();
        if (peek() != '.') return segments;
        ++s.i;
        skipSpaces();
        if (atEnd()) fail("Expected a key, found end of input", s.i);
    }
}

// Reads one key = value line into the given table, creating tables for the leading segments of a
// dotted key. The value is read before the tree is touched, so a syntax error in the value is
// reported ahead of a duplicate key.
void TOMLParser::readAssignment(TOMLTable& table) {
    const std::int64_t keyStart = s.i;
    const std::vector<std::string> segments = readKey();
    skipSpaces();
    if (peek() != '=')
        fail("Expected \u2018=\u2019 after the key \u2018" + joined(segments) + "\u2019, found " + s.describeCharacter(s.i),
             s.i);
    ++s.i;
    skipSpaces();
    TOMLItem value = readValue(0);

    TOMLTable* walked = &table;
    for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
        TOMLItem* existing = walked->item(segments[k]);
        if (existing) {
            TOMLTable* inner = tableIn(existing);
            // Dotted keys may extend just those tables that dotted keys created. After a.x = 1 the
            // line a.y = 2 is fine, but if [a.b] has its own header, b.c = 1 under [a] is refused.
            if (!inner || inner->origin != TOMLTable::Origin::dotted)
                fail("Cannot add to \u2018" + joined(segments, k + 1) + "\u2019 with a dotted key: it is already defined",
                     keyStart);
            walked = inner;
        } else {
            auto created = std::make_shared<TOMLTable>(TOMLTable::Origin::dotted);
            // The plain pointer is taken before the shared pointer moves into the tree, which then
            // owns the table.
            TOMLTable* inner = created.get();
            walked->setItem(std::move(created), segments[k]);
            walked = inner;
        }
    }
    if (walked->item(segments.back())) fail("Duplicate key \u2018" + joined(segments) + "\u2019", keyStart);
    walked->setItem(std::move(value), segments.back());
    // Counts assignment lines. Keys inside an inline table are not added, so a = { b = 1, c = 2 }
    // counts as one.
    ++keyCount_;
}

// Finds or creates the table that a [a.b] or [[a.b]] line names and makes it the target of the
// assignments that follow. The two brackets of an array header must touch, at both ends.
void TOMLParser::readHeader() {
    const std::int64_t h = s.i;
    const bool isArray = byteAt(s.i + 1) == '[';
    s.i += isArray ? 2 : 1;
    skipSpaces();
    const std::vector<std::string> segments = readKey();
    skipSpaces();
    if (isArray) {
        if (peek() != ']' || byteAt(s.i + 1) != ']')
            fail("Expected \u2018]]\u2019 to close the array-of-tables header, found " + s.describeCharacter(s.i), s.i);
        s.i += 2;
    } else {
        if (peek() != ']') fail("Expected \u2018]\u2019 to close the table header, found " + s.describeCharacter(s.i), s.i);
        s.i += 1;
    }
    const std::string name = headerName(segments);

    TOMLTable* walked = root_.get();
    for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
        TOMLItem* existing = walked->item(segments[k]);
        if (!existing) {
            // Tables that are merely passed through are marked implicit, so that their own header
            // may still come later: [a.b] creates a this way, and a following [a] is then accepted
            // once.
            auto created = std::make_shared<TOMLTable>(TOMLTable::Origin::implicit);
            TOMLTable* inner = created.get();
            walked->setItem(std::move(created), segments[k]);
            walked = inner;
        } else if (TOMLTable* inner = tableIn(existing)) {
            if (inner->origin == TOMLTable::Origin::inlineTable)
                fail("Cannot extend inline table \u2018" + joined(segments, k + 1) + "\u2019", h);
            walked = inner;
        } else if (auto* array = std::get_if<std::shared_ptr<TOMLTableArray>>(existing)) {
            // A path through an array of tables continues in its newest element, so [a.b] after a
            // second [[a]] belongs to that second element. An array is created together with its
            // first element, so back() has something to return.
            walked = (*array)->tables.back().get();
        } else if (std::get<JSONValue>(*existing).isArray()) {
            // An array written with brackets is held as a finished JSON value, and headers cannot
            // add to it.
            fail("\u2018" + joined(segments, k + 1) + "\u2019 is a static array, not a table", h);
        } else {
            fail("\u2018" + joined(segments, k + 1) + "\u2019 is already a value, not a table", h);
        }
    }

    const std::string& last = segments.back();
    TOMLItem* existing = walked->item(last);
    if (isArray) {
        auto element = std::make_shared<TOMLTable>(TOMLTable::Origin::arrayElement);
        TOMLTable* next = element.get();
        if (!existing) {
            auto array = std::make_shared<TOMLTableArray>();
            array->tables.push_back(std::move(element));
            walked->setItem(std::move(array), last);
        } else if (auto* array = std::get_if<std::shared_ptr<TOMLTableArray>>(existing)) {
            (*array)->tables.push_back(std::move(element));
        } else {
            // Reached for plain values, bracketed arrays and existing tables, including tables
            // that exist only because a longer header implied them.
            fail("\u2018" + MessageQuote::excerpt(name) + "\u2019 is already defined and is not an array of tables", h);
        }
        current_ = next;
    } else {
        if (!existing) {
            auto created = std::make_shared<TOMLTable>(TOMLTable::Origin::header);
            // current_ is a borrowed pointer that stays valid because the tree owns the table and
            // does not drop it while parsing.
            current_ = created.get();
            walked->setItem(std::move(created), last);
        } else if (TOMLTable* table = tableIn(existing)) {
            if (table->origin == TOMLTable::Origin::dotted)
                fail("Table [" + MessageQuote::excerpt(name) + "] was already defined with dotted keys", h);
            // An implicit table may receive its header once; the origin then changes, so a second
            // [a] ends up in this error.
            if (table->origin != TOMLTable::Origin::implicit)
                fail("Table [" + MessageQuote::excerpt(name) + "] is defined twice", h);
            table->origin = TOMLTable::Origin::header;
            current_ = table;
        } else {
            fail("\u2018" + MessageQuote::excerpt(name) + "\u2019 is already defined and is not a table", h);
        }
    }
    // Counts header lines, so each [[a]] adds one, while implicit, dotted and inline tables add
    // nothing.
    ++tableCount_;
}

// Chooses the reader by the first character. The result is either a JSON value or, for braces, a
// table; an array of tables does not come from here, which is why readArray can treat everything
// but a table as JSON.
TOMLItem TOMLParser::readValue(std::int64_t depth) {
    // Arrays and inline tables call back into this method with depth + 1, so this check bounds
    // their recursion.
    if (depth >= maxDepth) fail("Values are nested deeper than 200 levels", s.i);
    if (atEnd()) fail("Expected a value, found end of input", s.i);
    const int c = peek();
    if (c == '\n' || c == '\r') fail("Expected a value after \u2018=\u2019, found the end of the line", s.i);
    if (c == '"') {
        // Both following quotes must be checked, since two quotes alone are an empty string.
        if (byteAt(s.i + 1) == '"' && byteAt(s.i + 2) == '"') return JSONValue::string(readMultilineBasicString());
        return JSONValue::string(readBasicString());
    }
    if (c == '\'') {
        if (byteAt(s.i + 1) == '\'' && byteAt(s.i + 2) == '\'') return JSONValue::string(readMultilineLiteralString());
        return JSONValue::string(readLiteralString());
    }
    if (c == '[') return readArray(depth);
    if (c == '{') return readInlineTable(depth);
    // Matching the first letters is enough: in truex the value ends after true and the caller
    // reports the x as unexpected.
    const std::string_view rest = s.b.substr(static_cast<std::size_t>(s.i));
    if (rest.starts_with("true")) {
        s.i += 4;
        return JSONValue::boolean(true);
    }
    if (rest.starts_with("false")) {
        s.i += 5;
        return JSONValue::boolean(false);
    }
    return readScalar();
}

JSONValue TOMLParser::readArray(std::int64_t depth) {
    ++s.i;
    skipBlank();
    JSONValue::Elements elements;
    while (true) {
        // The closing bracket is looked for at the start of each round, which permits an empty
        // array and a trailing comma, as in [1, 2, ].
        if (atEnd()) fail("Unterminated array (missing \u2018]\u2019)", s.i);
        if (peek() == ']') {
            ++s.i;
            break;
        }
        TOMLItem item = readValue(depth + 1);
        // Inline tables are turned into JSON at once, which leaves no table in the tree that a
        // later header could reach. The depth is handed on so that their nesting counts from the
        // document's level.
        if (auto* table = std::get_if<std::shared_ptr<TOMLTable>>(&item)) elements.push_back((*table)->jsonValue(depth + 1));
        else elements.push_back(std::move(std::get<JSONValue>(item)));
        skipBlank();
        if (peek() == ',') {
            ++s.i;
            skipBlank();
            continue;
        }
        if (peek() == ']') {
            ++s.i;
            break;
        }
        fail("Expected \u2018,\u2019 or \u2018]\u2019 in the array, found " + s.describeCharacter(s.i), s.i);
    }
    return JSONValue::array(std::move(elements));
}

// Builds the table on its own and returns it, so it joins the tree only after the closing brace
// was found. Leading segments of dotted keys are walked as in readAssignment.
std::shared_ptr<TOMLTable> TOMLParser::readInlineTable(std::int64_t depth) {
    ++s.i;
    auto table = std::make_shared<TOMLTable>(TOMLTable::Origin::inlineTable);
    skipSpaces();
    if (peek() == '}') {
        ++s.i;
        return table;
    }
    while (true) {
        skipSpaces();
        // A line break before a key gets this specific message; readKey would just report an
        // unexpected character.
        if (peek() == '\n' || peek() == '\r') fail("Inline tables must stay on one line", s.i);
        const std::int64_t keyStart = s.i;
        const std::vector<std::string> segments = readKey();
        skipSpaces();
        if (peek() != '=')
            fail("Expected \u2018=\u2019 in the inline table, found " + s.describeCharacter(s.i), s.i);
        ++s.i;
        skipSpaces();
        TOMLItem value = readValue(depth + 1);

        TOMLTable* walked = table.get();
        for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
            TOMLItem* existing = walked->item(segments[k]);
            if (existing) {
                TOMLTable* inner = tableIn(existing);
                // { a.b = 1, a.c = 2 } shares the dotted table a, but { a = {}, a.b = 1 } fails
                // here, because the inner braces already closed a.
                if (!inner || inner->origin != TOMLTable::Origin::dotted)
                    fail("Duplicate key \u2018" + MessageQuote::excerpt(segments[k]) + "\u2019 in the inline table",
                         keyStart);
                walked = inner;
            } else {
                auto created = std::make_shared<TOMLTable>(TOMLTable::Origin::dotted);
                TOMLTable* inner = created.get();
                walked->setItem(std::move(created), segments[k]);
                walked = inner;
            }
        }
        if (walked->item(segments.back()))
            fail("Duplicate key \u2018" + joined(segments) + "\u2019 in the inline table", keyStart);
        walked->setItem(std::move(value), segments.back());

        skipSpaces();
        if (peek() == ',') {
            ++s.i;
            skipSpaces();
            // Unlike arrays, inline tables may not end with a comma, so the brace is checked right
            // after one.
            if (peek() == '}') fail("Trailing commas are not allowed in inline tables", s.i);
            continue;
        }
        if (peek() == '}') {
            ++s.i;
            // Sealing waits for the closing brace, because until then later keys between the
            // braces may still extend the dotted tables. The empty table returned above needs no
            // sealing, as it was created with the inline origin and has no children.
            table->sealInline();
            return table;
        }
        fail("Expected \u2018,\u2019 or \u2018}\u2019 in the inline table, found " + s.describeCharacter(s.i), s.i);
    }
}

}  // namespace tinkerdesk
