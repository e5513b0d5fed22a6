/*
 * Defines the four dialects and their names, and converts between the two. rawValue and
 * csvSQLDialect both go through the one csvSQLDialectTable, so the two directions cannot drift
 * apart.
 */
#pragma once
// The database dialects the CSV to SQL generator writes for.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class CSVSQLDialect : std::uint8_t {
    sqlite,     // "SQLite"
    postgres,   // "PostgreSQL"
    mysql,      // "MySQL"
    sqlServer,  // "SQL Server"
};

inline constexpr std::array<CSVSQLDialect, 4> allCSVSQLDialects = {CSVSQLDialect::sqlite, CSVSQLDialect::postgres,
                                                                   CSVSQLDialect::mysql, CSVSQLDialect::sqlServer};

// A new enumerator needs a row here and an entry in allCSVSQLDialects, and both array sizes, now
// 4, must grow with it.
inline constexpr std::array<EnumRow<CSVSQLDialect>, 4> csvSQLDialectTable{{
    {CSVSQLDialect::sqlite, "SQLite"},
    {CSVSQLDialect::postgres, "PostgreSQL"},
    {CSVSQLDialect::mysql, "MySQL"},
    {CSVSQLDialect::sqlServer, "SQL Server"},
}};

constexpr std::string_view rawValue(CSVSQLDialect dialect) noexcept {
    return enumRawValue(csvSQLDialectTable, dialect);
}
constexpr std::optional<CSVSQLDialect> csvSQLDialect(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvSQLDialectTable, rawValue);
}

}  // namespace tinkerdesk
