#pragma once
// The To SQL tool's engine: one SQL script for one database dialect from a
// table. Optionally a transaction around everything, a DROP TABLE and a
// CREATE TABLE whose column types are inferred from the data, then the rows
// as batched multi-row INSERT statements. The script is meant to load into
// the dialect it names, so the types are chosen from what each database
// accepts: lengths are measured in the database's own unit, MySQL decimals
// keep within its scale, columns that look like dates but hold dates no
// calendar has stay text, and names that are reserved words of the dialect
// are quoted. Pure; polls the token every 4096 rows while it profiles the
// columns (in one pass over the rows), before each column's type and before
// each batch, and gives CSVSQLResult::empty() when cancelled.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/CSVPack/CSVPackValue.h"
#include "TinkerdeskKit/CSVPack/CSVSQLDialect.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

struct CSVSQLOptions {
    enum class Quoting : std::uint8_t {
        asNeeded,  // "As Needed": only names that are not plain words or are reserved
        always,    // "Always": every name
    };

    CSVSQLDialect dialect;
    std::string tableName;  // as typed; surrounding spaces and tabs are ignored
    Quoting quoting;
    bool nullForBlanks;  // a blank cell of a text column is NULL rather than ''
    std::int64_t batchSize;  // rows per INSERT, clamped to 1…1000 (SQL Server) or 1…100000
    bool createTable;
    bool dropExisting;
    bool transaction;

    CSVSQLOptions(CSVSQLDialect dialect, std::string tableName, Quoting quoting, bool nullForBlanks,
                  std::int64_t batchSize, bool createTable, bool dropExisting, bool transaction)
        : dialect(dialect),
          tableName(std::move(tableName)),
          quoting(quoting),
          nullForBlanks(nullForBlanks),
          batchSize(batchSize),
          createTable(createTable),
          dropExisting(dropExisting),
          transaction(transaction) {}

    friend bool operator==(const CSVSQLOptions&, const CSVSQLOptions&) = default;
};

inline constexpr std::array<EnumRow<CSVSQLOptions::Quoting>, 2> csvSQLQuotingTable{{
    {CSVSQLOptions::Quoting::asNeeded, "As Needed"},
    {CSVSQLOptions::Quoting::always, "Always"},
}};
constexpr std::string_view rawValue(CSVSQLOptions::Quoting quoting) noexcept {
    return enumRawValue(csvSQLQuotingTable, quoting);
}
constexpr std::optional<CSVSQLOptions::Quoting> csvSQLQuoting(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvSQLQuotingTable, rawValue);
}

// One input column: its header text, its type as the script treats it, and
// the SQL type written for it in CREATE TABLE.
struct CSVSQLColumn {
    std::string name;
    CSVPackColumnType type = CSVPackColumnType::empty;
    std::string sqlType;

    friend bool operator==(const CSVSQLColumn&, const CSVSQLColumn&) = default;
};

struct CSVSQLResult {
    std::string sql;
    std::vector<CSVSQLColumn> columns;
    std::int64_t statements = 0;

    // The empty script, no columns, no statements.
    static const CSVSQLResult& empty();

    friend bool operator==(const CSVSQLResult&, const CSVSQLResult&) = default;
};

namespace CSVSQLTool {

inline constexpr std::string_view missingTableNameMessage = "Enter a table name";

// The facts about one column's non-blank cells from which its SQL type is
// chosen.
struct Profile {
    CSVPackColumnType type = CSVPackColumnType::empty;  // merged type of the cells
    std::int64_t maxLength = 0;      // longest cell in characters (grapheme clusters), untrimmed
    std::int64_t maxScalars = 0;     // the same in code points (what MySQL's VARCHAR counts)
    std::int64_t maxUTF16 = 0;       // the same in UTF-16 units (what SQL Server's NVARCHAR counts)
    std::int64_t maxBytes = 0;       // the same in UTF-8 bytes (what MySQL's TEXT types hold)
    std::int64_t intDigits = 0;      // most digits before the point of an integer or decimal cell
    std::int64_t scale = 0;          // most digits after the point of a decimal cell
    bool hasExponent = false;        // a decimal cell with e or E
    bool hasZone = false;            // a date-time cell with a zone (Z or an offset)
    bool outsideInt32 = false;       // an integer cell outside −2147483648…2147483647
    bool hasImpossibleDate = false;  // a date or date-time cell that names no real moment

    friend bool operator==(const Profile&, const Profile&) = default;
};

// The profile of one column over every row.
Profile profile(const CSVPackTable& table, std::int64_t column);

// Whether a trimmed text typed date or date-time names a moment every dialect
// can store: a day that its month has, a second below 60, a year after 0 and
// a zone offset within ±14:00.
bool isRealCalendarValue(std::string_view trimmed) noexcept;

// The type the script gives a column of this profile: its inferred type, or
// text for a date or date-time column holding an impossible date.
CSVPackColumnType scriptType(const Profile& profile) noexcept;

// The SQL type of a column with this profile in the dialect.
std::string sqlType(const Profile& profile, CSVSQLDialect dialect);

// The name as it is written in SQL: unchanged under asNeeded when it is an
// ASCII letter or underscore followed by letters, digits and underscores and
// not a reserved word of the dialect; otherwise quoted in the dialect's way
// ("…" for SQLite and PostgreSQL, `…` for MySQL, […] for SQL Server) with the
// closing quote character doubled inside.
std::string quoteIdentifier(std::string_view name, CSVSQLDialect dialect, CSVSQLOptions::Quoting quoting);

// The script for the table. A table without columns gives
// CSVSQLResult::empty(); a blank table name fails with "Enter a table name".
Expected<CSVSQLResult, CSVPackError> generate(const CSVPackTable& table, const CSVSQLOptions& options,
                                              const CancellationToken& token);

}  // namespace CSVSQLTool

}  // namespace tinkerdesk
