/*
 * Answers whether a lower-case word is reserved in a given SQL dialect by looking it up in hash
 * sets. A lookup first tries the set shared by all dialects and goes on to the set of the dialect
 * asked for only when that misses. Each set is built from string literals the first time it is
 * needed and then stays in memory, unchanged, until the program ends, so nothing has to be set up
 * beforehand. Matching is exact: callers must lower-case the word first, or it is not found.
 */
#include "TinkerdeskKit/CSVPack/CSVSQLReservedWords.h"

#include <initializer_list>
#include <string>
#include <unordered_set>

namespace tinkerdesk::CSVSQLReservedWords {

namespace {

using WordSet = std::unordered_set<std::string_view>;

// The range constructor copies the views, not the characters. That is enough because the words
// passed in are string literals, which live as long as the program; views of temporary strings
// would dangle in the set. A word given twice ends up in the set once, so a repeated entry in a
// list does no harm.
WordSet makeSet(std::initializer_list<std::string_view> words) { return WordSet(words.begin(), words.end()); }

// Words reserved by most SQL databases, or by the standard, that names of
// columns taken from spreadsheets often are.
const WordSet& commonWords() {
    // A word here counts as reserved in all four dialects, even where a dialect's own list lacks
    // it: "role" and "level" stand in none of the four lists below, yet isReserved gives true for
    // them whatever the dialect. Add a word here only if it should be quoted everywhere.
    static const WordSet words = makeSet({
        "select", "from", "where", "table", "order", "group", "by", "index", "key", "primary", "insert",
        "update", "delete", "create", "drop", "alter", "user", "values", "into", "and", "or", "not", "null",
        "default", "check", "column", "join", "left", "right", "inner", "outer", "on", "as", "limit",
        "offset", "desc", "asc", "case", "when", "then", "else", "end", "unique", "references", "foreign",
        "constraint", "distinct", "having", "union", "all", "in", "is", "like", "between", "exists", "set",
        "to", "with", "range", "rows", "date", "time", "timestamp", "level", "role",
    });
    // The static is initialised once, on the first call, even when several threads make that call
    // together. The returned reference spares callers a copy of the set and stays valid for the
    // rest of the run.
    return words;
}

// SQLite: every keyword of its documentation's keyword list. SQLite accepts
// many of them as names in some places and not in others, so all are quoted.
const WordSet& sqliteWords() {
    static const WordSet words = makeSet({
        "abort", "action", "add", "after", "all", "alter", "always", "analyze", "and", "as", "asc", "attach",
        "autoincrement", "before", "begin", "between", "by", "cascade", "case", "cast", "check", "collate",
        "column", "commit", "conflict", "constraint", "create", "cross", "current", "current_date",
        "current_time", "current_timestamp", "database", "default", "deferrable", "deferred", "delete", "desc",
        "detach", "distinct", "do", "drop", "each", "else", "end", "escape", "except", "exclude", "exclusive",
        "exists", "explain", "fail", "filter", "first", "following", "for", "foreign", "from", "full",
        "generated", "glob", "group", "groups", "having", "if", "ignore", "immediate", "in", "index", "indexed",
        "initially", "inner", "insert", "instead", "intersect", "into", "is", "isnull", "join", "key", "last",
        "left", "like", "limit", "match", "materialized", "natural", "no", "not", "nothing", "notnull", "null",
        "nulls", "of", "offset", "on", "or", "order", "others", "outer", "over", "partition", "plan", "pragma",
        "preceding", "primary", "query", "raise", "range", "recursive", "references", "regexp", "reindex",
        "release", "rename", "replace", "restrict", "returning", "right", "rollback", "row", "rows",
        "savepoint", "select", "set", "table", "temp", "temporary", "then", "ties", "to", "transaction",
        "trigger", "unbounded", "union", "unique", "update", "using", "vacuum", "values", "view", "virtual",
        "when", "where", "window", "with", "without",
    });
    // Only a SQLite lookup that the common list did not settle gets here, so a run that writes
    // other dialects never builds this set. The same holds for the other three dialect sets.
    return words;
}

// PostgreSQL: the reserved key words, and the non-reserved ones that cannot
// name a column (those that may only name a function or a type).
const WordSet& postgresWords() {
    // Both groups go into one set, so a lookup cannot tell them apart: "ilike" from the second
    // group is reserved just as "lateral" from the first is. Type names such as "integer" are not
    // in it, so isReserved gives false for "integer" in PostgreSQL and true in MySQL.
    static const WordSet words = makeSet({
        // reserved
        "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "both", "case", "cast",
        "check", "collate", "column", "constraint", "create", "current_catalog", "current_date",
        "current_role", "current_time", "current_timestamp", "current_user", "default", "deferrable", "desc",
        "distinct", "do", "else", "end", "except", "false", "fetch", "for", "foreign", "from", "grant",
        "group", "having", "in", "initially", "intersect", "into", "lateral", "leading", "limit", "localtime",
        "localtimestamp", "not", "null", "offset", "on", "only", "or", "order", "placing", "primary",
        "references", "returning", "select", "session_user", "some", "symmetric", "system_user", "table",
        "then", "to", "trailing", "true", "union", "unique", "user", "using", "variadic", "when", "where",
        "window", "with",
        // reserved, but allowed as a function or type name
        "authorization", "binary", "collation", "concurrently", "cross", "current_schema", "freeze", "full",
        "ilike", "inner", "is", "isnull", "join", "left", "like", "natural", "notnull", "outer", "overlaps",
        "right", "similar", "tablesample", "verbose",
    });
    return words;
}

// MySQL 8: the words its keyword list marks as reserved.
const WordSet& mysqlWords() {
    // Entries with underscores or digits, such as "row_number" and "int4", are stored whole, and a
    // lookup compares whole words: "rank" is found, "ranking" is not. Column names of that form do
    // get here, as isPlainIdentifier lets both underscores and digits through.
    static const WordSet words = makeSet({
        "accessible", "add", "all", "alter", "analyze", "and", "as", "asc", "asensitive", "before", "between",
        "bigint", "binary", "blob", "both", "by", "call", "cascade", "case", "change", "char", "character",
        "check", "collate", "column", "condition", "constraint", "continue", "convert", "create", "cross",
        "cube", "cume_dist", "current_date", "current_time", "current_timestamp", "current_user", "cursor",
        "database", "databases", "day_hour", "day_microsecond", "day_minute", "day_second", "dec", "decimal",
        "declare", "default", "delayed", "delete", "dense_rank", "desc", "describe", "deterministic",
        "distinct", "distinctrow", "div", "double", "drop", "dual", "each", "else", "elseif", "empty",
        "enclosed", "escaped", "except", "exists", "exit", "explain", "false", "fetch", "first_value", "float",
        "float4", "float8", "for", "force", "foreign", "from", "fulltext", "function", "generated", "get",
        "grant", "group", "grouping", "groups", "having", "high_priority", "hour_microsecond", "hour_minute",
        "hour_second", "if", "ignore", "in", "index", "infile", "inner", "inout", "insensitive", "insert",
        "int", "int1", "int2", "int3", "int4", "int8", "integer", "intersect", "interval", "into",
        "io_after_gtids", "io_before_gtids", "is", "iterate", "join", "json_table", "key", "keys", "kill",
        "lag", "last_value", "lateral", "lead", "leading", "leave", "left", "like", "limit", "linear", "lines",
        "load", "localtime", "localtimestamp", "lock", "long", "longblob", "longtext", "loop", "low_priority",
        "manual", "master_bind", "master_ssl_verify_server_cert", "match", "maxvalue", "mediumblob",
        "mediumint", "mediumtext", "middleint", "minute_microsecond", "minute_second", "mod", "modifies",
        "natural", "not", "no_write_to_binlog", "nth_value", "ntile", "null", "numeric", "of", "on",
        "optimize", "optimizer_costs", "option", "optionally", "or", "order", "out", "outer", "outfile",
        "over", "parallel", "partition", "percent_rank", "precision", "primary", "procedure", "purge",
        "qualify", "range", "rank", "read", "reads", "read_write", "real", "recursive", "references", "regexp",
        "release", "rename", "repeat", "replace", "require", "resignal", "restrict", "return", "revoke",
        "right", "rlike", "row", "rows", "row_number", "schema", "schemas", "second_microsecond", "select",
        "sensitive", "separator", "set", "show", "signal", "smallint", "spatial", "specific", "sql",
        "sqlexception", "sqlstate", "sqlwarning", "sql_big_result", "sql_calc_found_rows", "sql_small_result",
        "ssl", "starting", "stored", "straight_join", "system", "table", "tablesample", "terminated", "then",
        "tinyblob", "tinyint", "tinytext", "to", "trailing", "trigger", "true", "undo", "union", "unique",
        "unlock", "unsigned", "update", "usage", "use", "using", "utc_date", "utc_time", "utc_timestamp",
        "values", "varbinary", "varchar", "varcharacter", "varying", "virtual", "when", "where", "while",
        "window", "with", "write", "xor", "year_month", "zerofill",
    });
    return words;
}

// SQL Server: the reserved keywords of Transact-SQL, and "window", which its
// newer versions parse as a clause.
const WordSet& sqlServerWords() {
    // "percent" stands in this list alone, so a column of that name is reserved for SQL Server and
    // free in the other three dialects. The order of the entries has no meaning in a hash set:
    // "window" at the end is found like the rest.
    static const WordSet words = makeSet({
        "add", "all", "alter", "and", "any", "as", "asc", "authorization", "backup", "begin", "between",
        "break", "browse", "bulk", "by", "cascade", "case", "check", "checkpoint", "close", "clustered",
        "coalesce", "collate", "column", "commit", "compute", "constraint", "contains", "containstable",
        "continue", "convert", "create", "cross", "current", "current_date", "current_time",
        "current_timestamp", "current_user", "cursor", "database", "dbcc", "deallocate", "declare", "default",
        "delete", "deny", "desc", "disk", "distinct", "distributed", "double", "drop", "dump", "else", "end",
        "errlvl", "escape", "except", "exec", "execute", "exists", "exit", "external", "fetch", "file",
        "fillfactor", "for", "foreign", "freetext", "freetexttable", "from", "full", "function", "goto",
        "grant", "group", "having", "holdlock", "identity", "identity_insert", "identitycol", "if", "in",
        "index", "inner", "insert", "intersect", "into", "is", "join", "key", "kill", "left", "like", "lineno",
        "load", "merge", "national", "nocheck", "nonclustered", "not", "null", "nullif", "of", "off", "offsets",
        "on", "open", "opendatasource", "openquery", "openrowset", "openxml", "option", "or", "order", "outer",
        "over", "percent", "pivot", "plan", "precision", "primary", "print", "proc", "procedure", "public",
        "raiserror", "read", "readtext", "reconfigure", "references", "replication", "restore", "restrict",
        "return", "revert", "revoke", "right", "rollback", "rowcount", "rowguidcol", "rule", "save", "schema",
        "securityaudit", "select", "semantickeyphrasetable", "semanticsimilaritydetailstable",
        "semanticsimilaritytable", "session_user", "set", "setuser", "shutdown", "some", "statistics",
        "system_user", "table", "tablesample", "textsize", "then", "to", "top", "tran", "transaction",
        "trigger", "truncate", "try_convert", "tsequal", "union", "unique", "unpivot", "update", "updatetext",
        "use", "user", "values", "varying", "view", "waitfor", "when", "where", "while", "with", "within",
        "writetext", "window",
    });
    return words;
}

}  // namespace

// Reads the shared set alone, so the answer does not depend on a dialect. Capitals never match:
// "order" gives true and "Order" gives false.
bool isCommonReserved(std::string_view lowerCaseWord) { return commonWords().contains(lowerCaseWord); }

// Takes two hash lookups at most. "order" is settled by the first for any dialect; "rank" misses
// there, goes on to the dialect's set, and is reserved for MySQL only.
bool isReserved(std::string_view lowerCaseWord, CSVSQLDialect dialect) {
    // Since the common list is asked first, it wins over the dialect: deleting "date" or "user"
    // from one dialect's set does not free the word for that dialect.
    if (isCommonReserved(lowerCaseWord)) return true;
    // The switch has no default branch, so compilers that check switches over enums can point out
    // a dialect added without a case here.
    switch (dialect) {
    case CSVSQLDialect::sqlite: return sqliteWords().contains(lowerCaseWord);
    case CSVSQLDialect::postgres: return postgresWords().contains(lowerCaseWord);
    case CSVSQLDialect::mysql: return mysqlWords().contains(lowerCaseWord);
    case CSVSQLDialect::sqlServer: return sqlServerWords().contains(lowerCaseWord);
    }
    // Reached only with a value outside the four enumerators, which a cast can produce; just the
    // common words are reserved then.
    return false;
}

}  // namespace tinkerdesk::CSVSQLReservedWords
