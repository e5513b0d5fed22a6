/*
 * Turns a table into one SQL script: an optional transaction, DROP and CREATE TABLE, then INSERT
 * statements in batches. generate goes over the rows twice. The first pass feeds the cells to a
 * Profiler, whose facts per column decide both the declared SQL type and the LiteralKind; the
 * second writes the cells as literals of that kind. Types must be settled before any text is
 * written, because a late cell can still turn a date column into a text column. profile gathers
 * the same facts for one column on its own.
 */
#include "TinkerdeskKit/CSVPack/CSVSQLTool.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "TinkerdeskKit/CSVPack/CSVSQLReservedWords.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

// generate gives this one shared value both for an empty table and after cancellation, so the
// result alone does not tell the two apart.
const CSVSQLResult& CSVSQLResult::empty() {
    static const CSVSQLResult value{};
    return value;
}

namespace CSVSQLTool {

namespace {

using T = CSVPackColumnType;

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Counts digits wherever they stand and passes over signs and other characters, so "-1234" gives
// 4.
std::int64_t digitCount(std::string_view text) noexcept {
    return std::count_if(text.begin(), text.end(), isDigit);
}

// Reads two characters without checking them: callers must have made sure that both exist and are
// digits. "07" gives 7.
int twoDigits(std::string_view text, std::size_t at) noexcept {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
bool isLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, as it indexes the array directly.
int daysInMonth(int month, int year) noexcept {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return days[month - 1];
}

// The lengths of one cell in the units the dialects count, and whether it
// is blank, from one pass over its bytes. ASCII text, the common case, is
// measured from its bytes alone: every byte one character except a CR LF
// pair, which is one grapheme cluster.
struct CellFacts {
    bool blank = true;
    // The four lengths stay 0 for a blank cell, so they cannot raise a column's maximum.
    std::int64_t characters = 0;
    std::int64_t scalars = 0;
    std::int64_t utf16 = 0;
    std::int64_t bytes = 0;
};

// Text with a byte above 127 is measured by the Unicode helpers instead. For the ASCII text "a",
// CR, LF, "b" the result is 4 bytes, 4 scalars, 4 UTF-16 units and 3 characters.
CellFacts examine(std::string_view cell) {
    CellFacts facts;
    const auto* p = reinterpret_cast<const unsigned char*>(cell.data());
    const std::size_t n = cell.size();
    unsigned char high = 0;
    bool blank = true;
    std::int64_t pairs = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char b = p[k];
        // ORing all bytes together leaves the top bit set if any byte had it, so one test after
        // the loop tells whether the cell is pure ASCII.
        high |= b;
        if (b > ' ' || (b != ' ' && b != '\t' && b != '\n' && b != '\r')) blank = false;
        if (b == '\r' && k + 1 < n && p[k + 1] == '\n') ++pairs;
    }
    // Blank as CSVPackValue::isBlank has it: a cell that trims to nothing
    // is no value either.
    facts.blank = blank || CSVPackValue::trimmed(cell).empty();
    if (facts.blank) return facts;
    facts.bytes = static_cast<std::int64_t>(n);
    if ((high & 0x80) == 0) {
        facts.scalars = facts.utf16 = facts.bytes;
        facts.characters = facts.bytes - pairs;
        return facts;
    }
    facts.characters = static_cast<std::int64_t>(Unicode::characterCount(cell));
    facts.scalars = static_cast<std::int64_t>(Unicode::scalarCount(cell));
    facts.utf16 = static_cast<std::int64_t>(Unicode::utf16Length(cell));
    return facts;
}

// Records what only cells of this type can tell. Integers raise intDigits too, since a column may
// mix them with decimals: "1234" and "0.567" leave intDigits 4 and scale 3, which sqlType turns
// into a precision of 7 if the column is decimal.
void addTyped(Profile& profile, T type, std::string_view cell) {
    switch (type) {
    case T::integer: {
        const std::string_view trimmed = CSVPackValue::trimmed(cell);
        profile.intDigits = std::max(profile.intDigits, digitCount(trimmed));
        std::string_view digits = trimmed;
        // std::from_chars accepts a minus sign but no plus, so "+3000000000" must lose its plus
        // before it can be parsed and found to lie outside 32 bits.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int64_t value = 0;
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (parsed.ec == std::errc() && (value < std::numeric_limits<std::int32_t>::min() ||
                                         value > std::numeric_limits<std::int32_t>::max()))
            profile.outsideInt32 = true;
        break;
    }
    case T::decimal: {
        const std::string_view trimmed = CSVPackValue::trimmed(cell);
        const std::size_t point = trimmed.find('.');
        // Without a point, find gives npos and substr takes the whole text, so all its digits
        // count as integer digits.
        profile.intDigits = std::max(profile.intDigits, digitCount(trimmed.substr(0, point)));
        if (point != std::string_view::npos) {
            std::string_view fraction = trimmed.substr(point + 1);
            fraction = fraction.substr(0, fraction.find('.'));
            profile.scale = std::max(profile.scale, digitCount(fraction));
        }
        // With an exponent the digit counts above include the exponent's digits ("1.5e10" gives a
        // scale of 3). That does no harm, because hasExponent keeps sqlType from using them for an
        // exact type.
        if (trimmed.find_first_of("eE") != std::string_view::npos) profile.hasExponent = true;
        break;
    }
    case T::date:
    case T::dateTime: {
        const std::string_view trimmed = CSVPackValue::trimmed(cell);
        // The search for a sign starts at index 16, just past a text like "2024-05-01T10:30", so
        // the dashes of the date are not taken for a zone offset.
        if (type == T::dateTime && (trimmed.ends_with('Z') ||
                                    (trimmed.size() > 16 && trimmed.find_first_of("+-", 16) != std::string_view::npos)))
            profile.hasZone = true;
        if (!isRealCalendarValue(trimmed)) profile.hasImpossibleDate = true;
        break;
    }
    default: break;
    }
}

// Builds the profiles of all columns in one pass over the rows, which reads
// the table in the order it lies in memory.
class Profiler {
public:
    explicit Profiler(std::size_t width) : profiles_(width), previous_(width), hasPrevious_(width, false) {}

    void add(std::size_t column, std::string_view cell) {
        // Counted before the early returns below, because generate sizes its output from this sum
        // and writes repeated cells in full as well.
        totalBytes_ += static_cast<std::int64_t>(cell.size());
        const CellFacts facts = examine(cell);
        // A blank cell leaves the column's type alone, so gaps in a number column do not turn it
        // into text.
        if (facts.blank) return;
        Profile& profile = profiles_[column];
        profile.maxLength = std::max(profile.maxLength, facts.characters);
        profile.maxScalars = std::max(profile.maxScalars, facts.scalars);
        profile.maxUTF16 = std::max(profile.maxUTF16, facts.utf16);
        profile.maxBytes = std::max(profile.maxBytes, facts.bytes);
        // Runs of equal cells are typed once; every other fact only grows
        // with new texts, so a repeat adds nothing.
        if (hasPrevious_[column] && cell == previous_[column]) return;
        // Keeps a view of the cell, not a copy. The table must stay alive and unchanged while the
        // profiler is being fed.
        previous_[column] = cell;
        hasPrevious_[column] = true;
        const T type = CSVPackValue::typeOf(cell);
        profile.type = merged(profile.type, type);
        addTyped(profile, type, cell);
    }

    std::vector<Profile>& profiles() noexcept { return profiles_; }
    std::int64_t totalBytes() const noexcept { return totalBytes_; }

private:
    std::vector<Profile> profiles_;
    std::vector<std::string_view> previous_;
    std::vector<bool> hasPrevious_;
    std::int64_t totalBytes_ = 0;
};

// How the cells of one column become SQL literals.
enum class LiteralKind : std::uint8_t { number, booleanWord, booleanDigit, temporal, text };

// Expects the type from scriptType, so that a date column kept as text gets text literals.
// PostgreSQL's boolean columns do not take a bare 1 or 0, hence the words there and digits
// elsewhere.
LiteralKind literalKind(T type, CSVSQLDialect dialect) noexcept {
    switch (type) {
    case T::integer:
    case T::decimal: return LiteralKind::number;
    case T::boolean: return dialect == CSVSQLDialect::postgres ? LiteralKind::booleanWord : LiteralKind::booleanDigit;
    case T::date:
    case T::dateTime: return LiteralKind::temporal;
    default: return LiteralKind::text;
    }
}

// Copies the text in runs. At a character to be doubled it appends the run up to and including
// that character, then the character once more, so O'Brien becomes 'O''Brien'. Backslashes are
// doubled on request, for MySQL, where by default they start an escape.
void appendQuoted(std::string& out, std::string_view text, bool doubleBackslashes) {
    out.push_back('\'');
    std::size_t start = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\'' || (doubleBackslashes && c == '\\')) {
            out.append(text.substr(start, k + 1 - start));
            out.push_back(c);
            start = k + 1;
        }
    }
    out.append(text.substr(start));
    out.push_back('\'');
}

void appendLiteral(std::string& out, std::string_view cell, LiteralKind kind, const CSVSQLOptions& options) {
    if (CSVPackValue::isBlank(cell)) {
        // The empty string is written only for text columns with nullForBlanks off. Other kinds
        // get NULL in either case, as '' is no number, boolean or date.
        out.append(kind == LiteralKind::text && !options.nullForBlanks ? "''" : "NULL");
        return;
    }
    switch (kind) {
    case LiteralKind::number: {
        std::string_view trimmed = CSVPackValue::trimmed(cell);
        if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
        out.append(trimmed);
        return;
    }
    case LiteralKind::booleanWord:
    case LiteralKind::booleanDigit: {
        const std::string_view trimmed = CSVPackValue::trimmed(cell);
        // The length test is needed because the prefix test alone would also accept longer words
        // that begin with "true".
        const bool value = trimmed.size() == 4 && ASCII::startsWithIgnoringCase(trimmed, "true");
        if (kind == LiteralKind::booleanWord) out.append(value ? "TRUE" : "FALSE");
        else out.push_back(value ? '1' : '0');
        return;
    }
    case LiteralKind::temporal: appendQuoted(out, CSVPackValue::trimmed(cell), false); return;
    case LiteralKind::text:
        // Without the N prefix SQL Server reads the literal in the database's
        // code page and loses every character outside it.
        if (options.dialect == CSVSQLDialect::sqlServer && !Unicode::isASCII(cell)) out.push_back('N');
        appendQuoted(out, cell, options.dialect == CSVSQLDialect::mysql);
        return;
    }
}

// Only ASCII letters, digits and underscores pass, and no digit in front: "unit_2" is plain, while
// "2nd", "unit price" and names with accented letters get quoted.
bool isPlainIdentifier(std::string_view name) noexcept {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front())) return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char c) { return letter(c) || isDigit(c); });
}

// The dialects differ only in how a transaction opens; generate closes all of them with the same
// COMMIT.
std::string_view openingLine(CSVSQLDialect dialect) noexcept {
    switch (dialect) {
    case CSVSQLDialect::mysql: return "START TRANSACTION;";
    case CSVSQLDialect::sqlServer: return "BEGIN TRANSACTION;";
    default: return "BEGIN;";
    }
}

}  // namespace

// Checks the values of the date, the seconds and the zone offset against the calendar and clock,
// not the full shape of the text. "2024-02-29" passes and "2023-02-29" does not.
bool isRealCalendarValue(std::string_view text) noexcept {
    if (text.size() < 10 || !isDigit(text[0]) || !isDigit(text[1]) || !isDigit(text[2]) || !isDigit(text[3]) ||
        !isDigit(text[5]) || !isDigit(text[6]) || !isDigit(text[8]) || !isDigit(text[9]))
        return false;
    const int year = twoDigits(text, 0) * 100 + twoDigits(text, 2);
    const int month = twoDigits(text, 5);
    const int day = twoDigits(text, 8);
    // The month is tested before daysInMonth is called; short-circuiting keeps an index outside
    // its array from being used.
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year)) return false;
    // Ten characters are a date alone. Lengths 11 to 15 are too short for a date with hours and
    // minutes and are refused.
    if (text.size() < 16) return text.size() == 10;
    std::size_t at = 16;
    if (text.size() >= 19 && text[16] == ':') {
        if (!isDigit(text[17]) || !isDigit(text[18]) || twoDigits(text, 17) >= 60) return false;
        at = 19;
        if (at < text.size() && text[at] == '.') {
            ++at;
            while (at < text.size() && isDigit(text[at])) ++at;
        }
    }
    // An offset needs hours and minutes, with or without a colon, and may reach 14 hours: "+05:30"
    // is 330 minutes and passes, "+14:30" is 870, above 840, and fails.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (at + 3 > text.size() || !isDigit(text[at + 1]) || !isDigit(text[at + 2])) return false;
        const int hours = twoDigits(text, at + 1);
        std::size_t minutesAt = at + 3;
        if (minutesAt < text.size() && text[minutesAt] == ':') ++minutesAt;
        if (minutesAt + 2 > text.size() || !isDigit(text[minutesAt]) || !isDigit(text[minutesAt + 1])) return false;
        const int minutes = twoDigits(text, minutesAt);
        if (minutes >= 60 || hours * 60 + minutes > 14 * 60) return false;
    }
    return true;
}

// The profiler gets index + 1 slots so that the column keeps its own index; the slots before it
// stay unused. A column out of range gives a default profile, and rows too short to reach the
// column count as blank there.
Profile profile(const CSVPackTable& table, std::int64_t column) {
    if (column < 0 || column >= table.columnCount()) return {};
    const auto index = static_cast<std::size_t>(column);
    Profiler profiler(index + 1);
    for (const CSVPackTable::Row& row : table.rows)
        profiler.add(index, index < row.size() ? std::string_view(row[index]) : std::string_view());
    return profiler.profiles()[index];
}

CSVPackColumnType scriptType(const Profile& profile) noexcept {
    // A DATE or TIMESTAMP column refuses (or, in lenient MySQL, zeroes) a day
    // that no calendar has, so such a column keeps its texts as they are.
    if (isTemporal(profile.type) && profile.hasImpossibleDate) return T::text;
    return profile.type;
}

std::string sqlType(const Profile& profile, CSVSQLDialect dialect) {
    using D = CSVSQLDialect;
    auto textType = [&]() -> std::string {
        switch (dialect) {
        case D::mysql:
            // VARCHAR counts code points; TEXT holds 65,535 bytes (16,000
            // code points of up to four bytes) and MEDIUMTEXT 16,777,215.
            if (profile.maxScalars <= 255) return "VARCHAR(255)";
            if (profile.maxScalars <= 16000) return "TEXT";
            return profile.maxBytes <= 16'777'215 ? "MEDIUMTEXT" : "LONGTEXT";
        case D::sqlServer:
            // NVARCHAR counts UTF-16 code units.
            if (profile.maxUTF16 <= 255) return "NVARCHAR(255)";
            if (profile.maxUTF16 <= 4000) return "NVARCHAR(4000)";
            return "NVARCHAR(MAX)";
        default: return "TEXT";
        }
    };
    switch (scriptType(profile)) {
    case T::integer:
        // SQLite's INTEGER holds 64-bit values, so outsideInt32 does not matter for it.
        if (dialect == D::sqlite) return "INTEGER";
        if (profile.outsideInt32) return "BIGINT";
        return dialect == D::postgres ? "INTEGER" : "INT";
    case T::decimal: {
        if (dialect == D::sqlite) return "REAL";
        // "123.45" needs precision 5 and scale 2. With no digit before the point, as in ".25", one
        // place is added for the zero: precision 3, scale 2.
        const std::int64_t precision = profile.intDigits == 0 ? profile.scale + 1 : profile.intDigits + profile.scale;
        const std::int64_t scale = profile.scale;
        // MySQL's DECIMAL takes a scale of at most 30.
        const bool exact = !profile.hasExponent && precision <= 38 && (dialect != D::mysql || scale <= 30);
        // Beyond those limits the column becomes floating point: 30 digits before the point and 10
        // after make 40, more than 38.
        if (!exact) return dialect == D::postgres ? "DOUBLE PRECISION" : dialect == D::mysql ? "DOUBLE" : "FLOAT";
        const std::string numbers = "(" + std::to_string(precision) + ", " + std::to_string(scale) + ")";
        return (dialect == D::postgres ? "NUMERIC" : "DECIMAL") + numbers;
    }
    case T::boolean:
        if (dialect == D::sqlite) return "INTEGER";
        return dialect == D::sqlServer ? "BIT" : "BOOLEAN";
    case T::date: return dialect == D::sqlite ? "TEXT" : "DATE";
    case T::dateTime:
        switch (dialect) {
        case D::sqlite: return "TEXT";
        case D::postgres: return profile.hasZone ? "TIMESTAMPTZ" : "TIMESTAMP";
        case D::mysql: {
            if (!profile.hasZone) return "DATETIME";
            // MySQL has no type for a time with its zone: the texts are kept.
            const std::int64_t length = std::max<std::int64_t>(32, profile.maxScalars);
            return length <= 255 ? "VARCHAR(" + std::to_string(length) + ")" : textType();
        }
        case D::sqlServer: return profile.hasZone ? "DATETIMEOFFSET" : "DATETIME2";
        }
        return "TEXT";
    default: return textType();
    }
}

// The lower-case copy serves the lookup only; a name that needs no quotes comes back in its own
// spelling. "Order" is found as "order" and gets quoted.
std::string quoteIdentifier(std::string_view name, CSVSQLDialect dialect, CSVSQLOptions::Quoting quoting) {
    if (quoting == CSVSQLOptions::Quoting::asNeeded && isPlainIdentifier(name)) {
        std::string lower(name);
        for (char& c : lower) c = ASCII::lower(c);
        if (!CSVSQLReservedWords::isReserved(lower, dialect)) return std::string(name);
    }
    char open = '"', close = '"';
    if (dialect == CSVSQLDialect::mysql) open = close = '`';
    if (dialect == CSVSQLDialect::sqlServer) {
        open = '[';
        close = ']';
    }
    std::string out;
    out.reserve(name.size() + 2);
    out.push_back(open);
    for (const char c : name) {
        out.push_back(c);
        // Only the closing character would end the name early, so it alone is doubled: for SQL
        // Server, a]b becomes [a]]b].
        if (c == close) out.push_back(c);
    }
    out.push_back(close);
    return out;
}

Expected<CSVSQLResult, CSVPackError> generate(const CSVPackTable& table, const CSVSQLOptions& options,
                                              const CancellationToken& token) {
    // Tested before the table name, so an empty table gives the empty result and no error even
    // when the name is missing.
    if (table.isEmpty()) return CSVSQLResult::empty();
    const std::string_view tableName = ASCII::trimmed(options.tableName, ASCII::spacesAndTabs);
    if (tableName.empty()) return Unexpected(CSVPackError(std::string(missingTableNameMessage)));
    const CSVSQLDialect dialect = options.dialect;
    const std::string tableIdentifier = quoteIdentifier(tableName, dialect, options.quoting);

    const std::size_t width = table.header.size();
    CSVSQLResult result;
    result.columns.reserve(width);
    std::vector<LiteralKind> kinds;
    kinds.reserve(width);
    Profiler profiler(width);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (r % 4096 == 0 && token.isCancelled()) return CSVSQLResult::empty();
        const CSVPackTable::Row& row = table.rows[r];
        // Runs over the header's width, not the row's: missing cells are profiled as blank and
        // cells past the header are ignored. The writing loop below does the same.
        for (std::size_t c = 0; c < width; ++c)
            profiler.add(c, c < row.size() ? std::string_view(row[c]) : std::string_view());
    }
    for (std::size_t c = 0; c < width; ++c) {
        if (token.isCancelled()) return CSVSQLResult::empty();
        const Profile& columnProfile = profiler.profiles()[c];
        // The literal kind and the declared type both follow from scriptType, which keeps the
        // INSERT values in step with the CREATE TABLE columns.
        const T type = scriptType(columnProfile);
        result.columns.push_back({table.header[c], type, sqlType(columnProfile, dialect)});
        kinds.push_back(literalKind(type, dialect));
    }
    const std::int64_t cellBytes = profiler.totalBytes();
    std::vector<std::string> names;
    names.reserve(width);
    std::size_t longestName = 0;
    for (const std::string& name : table.header) {
        names.push_back(quoteIdentifier(name, dialect, options.quoting));
        longestName = std::max(longestName, Unicode::characterCount(names.back()));
    }

    std::string& sql = result.sql;
    const std::int64_t rowCount = table.rowCount();
    // SQL Server allows at most 1000 rows in the VALUES list of one INSERT.
    const std::int64_t maxBatch = dialect == CSVSQLDialect::sqlServer ? 1000 : 100000;
    // The lower bound of 1 also guards the division below and the batch loop, which would never
    // advance with a step of 0.
    const std::int64_t batchSize = std::clamp<std::int64_t>(options.batchSize, 1, maxBatch);
    // Rounds up: 2500 rows in batches of 1000 make 3 batches, and no rows make none.
    const std::int64_t batches = (rowCount + batchSize - 1) / batchSize;

    std::string insertLine = "INSERT INTO " + tableIdentifier + " (";
    for (std::size_t c = 0; c < width; ++c) {
        if (c) insertLine += ", ";
        insertLine += names[c];
    }
    insertLine += ") VALUES\n";
    // Room for every cell, its quotes and separator, each row's brackets and
    // each batch's INSERT line, so that the text is not moved as it grows.
    sql.reserve(static_cast<std::size_t>(cellBytes) + static_cast<std::size_t>(rowCount) * (width * 4 + 6) +
                static_cast<std::size_t>(batches) * (insertLine.size() + 1) + width * 48 + 256);

    auto line = [&sql](std::string_view text) {
        sql.append(text);
        sql.push_back('\n');
    };
    if (options.transaction) {
        line(openingLine(dialect));
        line("");
        // Counts the opening line and the COMMIT together, so nothing is added where the COMMIT is
        // written.
        result.statements += 2;
    }
    if (options.dropExisting) {
        line("DROP TABLE IF EXISTS " + tableIdentifier + ";");
        result.statements += 1;
    }
    if (options.createTable) {
        line("CREATE TABLE " + tableIdentifier + " (");
        for (std::size_t c = 0; c < width; ++c) {
            sql.append("  ");
            sql.append(names[c]);
            // Pads names so that the types line up. longestName was taken from these same quoted
            // names, so the difference is never negative, and the 1 leaves a space after the
            // longest.
            sql.append(longestName - Unicode::characterCount(names[c]) + 1, ' ');
            sql.append(result.columns[c].sqlType);
            if (c + 1 < width) sql.push_back(',');
            sql.push_back('\n');
        }
        line(");");
        result.statements += 1;
    }
    for (std::int64_t start = 0; start < rowCount; start += batchSize) {
        // Cancelling between batches drops the text written so far; a partial script is never
        // returned.
        if (token.isCancelled()) return CSVSQLResult::empty();
        // The empty line before a batch separates it from what comes before;
        // a script that starts with its first batch starts with its INSERT.
        if (!sql.empty()) sql.push_back('\n');
        sql.append(insertLine);
        const std::int64_t end = std::min(rowCount, start + batchSize);
        for (std::int64_t r = start; r < end; ++r) {
            const CSVPackTable::Row& row = table.rows[static_cast<std::size_t>(r)];
            sql.append("  (");
            for (std::size_t c = 0; c < width; ++c) {
                if (c) sql.append(", ");
                appendLiteral(sql, c < row.size() ? std::string_view(row[c]) : std::string_view(), kinds[c], options);
            }
            // The last row of a batch ends its statement with a semicolon, the others go on with a
            // comma.
            sql.append(r + 1 < end ? "),\n" : ");\n");
        }
        result.statements += 1;
    }
    if (options.transaction) {
        line("");
        line("COMMIT;");
    }
    while (!sql.empty() && (sql.back() == '\n' || sql.back() == '\r')) sql.pop_back();
    // Trailing line breaks were just removed, so the script ends in exactly one, whichever part
    // was written last.
    sql.push_back('\n');
    return result;
}

}  // namespace CSVSQLTool

}  // namespace tinkerdesk
