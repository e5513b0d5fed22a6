/*
 * Turns a set of options into a finished table of text. The chosen field ids are first resolved
 * against the dataset's field table; then each row is drawn in full by record and cut down to the
 * chosen columns, and one of four writers prints the rows. The CSV and SQL writers match names to
 * cells by position alone, which works because columns and records both take their order from
 * selectedColumns. Nothing is kept between calls: the field tables are constant and everything
 * else is built from the options.
 */
#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"

#include <algorithm>
#include <unordered_set>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// In this and the eight tables below, entry order is output column order, and the flag marks the
// columns used when none are chosen. Each id must equal a key that record produces, since a column
// with no matching key is filled with null.
constexpr FakeDataField peopleFields[] = {
    {"id", "ID", true},           {"first_name", "First Name", true}, {"last_name", "Last Name", true},
    {"full_name", "Full Name", false}, {"email", "Email", true},     {"phone", "Phone", true},
    {"gender", "Gender", false},  {"birth_date", "Birth Date", true}, {"age", "Age", false},
    {"job_title", "Job Title", true}, {"city", "City", false},        {"country", "Country", false}};

constexpr FakeDataField userFields[] = {
    {"id", "ID", true},
    {"uuid", "UUID", false},
    {"username", "Username", true},
    {"email", "Email", true},
    {"display_name", "Display Name", true},
    {"avatar_url", "Avatar URL", false},
    {"role", "Role", true},
    {"active", "Active", true},
    {"password_hash", "Password Hash", false},
    {"created_at", "Created At", true},
    {"last_login_at", "Last Login At", false}};

constexpr FakeDataField addressFields[] = {
    {"id", "ID", true},         {"street", "Street", true},           {"city", "City", true},
    {"region", "Region", true}, {"postal_code", "Postal Code", true}, {"country", "Country", true},
    {"country_code", "Country Code", true}, {"latitude", "Latitude", false}, {"longitude", "Longitude", false}};

constexpr FakeDataField companyFields[] = {
    {"id", "ID", true},           {"name", "Name", true},       {"industry", "Industry", true},
    {"catch_phrase", "Catch Phrase", false}, {"domain", "Domain", true}, {"email", "Email", false},
    {"phone", "Phone", false},    {"employees", "Employees", true}, {"founded", "Founded", true},
    {"city", "City", true},       {"country", "Country", true}};

constexpr FakeDataField productFields[] = {
    {"id", "ID", true},           {"sku", "SKU", true},        {"name", "Name", true},
    {"category", "Category", true}, {"price", "Price", true},  {"currency", "Currency", true},
    {"stock", "Stock", true},     {"rating", "Rating", false}, {"description", "Description", false},
    {"active", "Active", false}};

constexpr FakeDataField orderFields[] = {
    {"id", "ID", true},
    {"order_number", "Order Number", true},
    {"customer_id", "Customer ID", false},
    {"customer_name", "Customer Name", true},
    {"email", "Email", false},
    {"status", "Status", true},
    {"items", "Items", true},
    {"subtotal", "Subtotal", false},
    {"tax", "Tax", false},
    {"total", "Total", true},
    {"currency", "Currency", true},
    {"created_at", "Created At", true},
    {"shipped_at", "Shipped At", false}};

constexpr FakeDataField transactionFields[] = {
    {"id", "ID", true},           {"account_id", "Account ID", true}, {"type", "Type", true},
    {"amount", "Amount", true},   {"currency", "Currency", true},     {"merchant", "Merchant", true},
    {"category", "Category", true}, {"status", "Status", true},       {"iban", "IBAN", false},
    {"timestamp", "Timestamp", true}};

constexpr FakeDataField eventFields[] = {
    {"id", "ID", true},           {"type", "Type", true},             {"user_id", "User ID", true},
    {"session_id", "Session ID", false}, {"path", "Path", true},      {"referrer", "Referrer", false},
    {"user_agent", "User Agent", false}, {"ip", "IP", true},          {"duration_ms", "Duration (ms)", false},
    {"timestamp", "Timestamp", true}};

// With snake-case names, timestamp, level, path and status are all in reservedWords, so SQL output
// puts these four columns in double quotes.
constexpr FakeDataField logFields[] = {
    {"timestamp", "Timestamp", true}, {"level", "Level", true},   {"service", "Service", true},
    {"method", "Method", true},       {"path", "Path", true},     {"status", "Status", true},
    {"latency_ms", "Latency (ms)", true}, {"request_id", "Request ID", false}, {"ip", "IP", false},
    {"message", "Message", true},     {"line", "Formatted Line", false}};

// A selected column: the field id the record is keyed by and the name the
// output uses for it.
struct Column {
    // Views the constant field tables, so it stays valid after the options are gone; the name is
    // owned because camelKey builds new text.
    std::string_view id;
    std::string name;
};

// Walks the dataset's table and tests each entry against the wanted set, rather than walking the
// user's list. That fixes the order, merges repeats and drops unknown ids in one pass: email, id,
// email, foo on people gives id, email.
std::vector<Column> selectedColumns(const FakeDataOptions& options) {
    std::unordered_set<std::string_view> wanted;
    // Only an empty list brings in the defaults. A list holding nothing but unknown ids selects no
    // columns at all.
    if (options.fields.empty()) {
        for (const std::string_view id : defaultFieldIDs(options.dataset)) wanted.insert(id);
    } else {
        // The loop variable must stay a reference: the set holds views, and a copied string would
        // die at the end of each pass and leave them dangling.
        for (const std::string& id : options.fields) wanted.insert(id);
    }
    std::vector<Column> columns;
    for (const FakeDataField& field : fields(options.dataset)) {
        if (!wanted.contains(field.id)) continue;
        columns.push_back(
            {field.id, options.camelCase ? FakeDataGenerator::camelKey(field.id) : std::string(field.id)});
    }
    return columns;
}

// The text of a value in a CSV cell or a SQL string: numbers exactly as they
// were generated, containers (which no dataset makes) as compact JSON.
std::string plainText(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::string:
    case JSONValueKind::number: return std::string(value.text());
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    // In a CSV cell null therefore looks the same as an empty string. The SQL writer handles null,
    // numbers and Booleans itself and comes here only for the rest.
    case JSONValueKind::null: return {};
    case JSONValueKind::object:
    case JSONValueKind::array: return JSONTool::serialize(value, false);
    }
    return {};
}

// Quotes a cell only when it holds a comma, a double quote or a line break, and doubles the quotes
// inside: 5" pipe becomes "5"" pipe", while plain text is copied unchanged.
void appendCSVCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Always quoted, even when empty, with inner single quotes doubled: O'Brien becomes 'O''Brien'.
void appendSQLString(std::string& out, std::string_view text) {
    out += '\'';
    for (const char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
}

// Words SQL dialects reserve (or give meaning to) that the datasets' own
// column names would otherwise collide with.
constexpr std::array<std::string_view, 10> reservedWords = {"order", "user",  "group", "type",   "status",
                                                           "timestamp", "level", "path", "domain", "name"};

// True when a name can stand in SQL without quotes: ASCII letters, digits and underscores, no
// leading digit, and not a reserved word. Any byte of a non-ASCII character fails the first test.
bool isPlainIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    if (name.front() >= '0' && name.front() <= '9') return false;
    // The list is in lower case, so the name is lowered before the search; Order and ORDER are
    // caught like order.
    const std::string lower = Unicode::lowercased(name);
    return std::find(reservedWords.begin(), reservedWords.end(), lower) == reservedWords.end();
}

// Quoting keeps a name exactly as given and doubles inner double quotes: first_name stays bare,
// while my table becomes "my table".
void appendIdentifier(std::string& out, std::string_view name) {
    if (isPlainIdentifier(name)) {
        out += name;
        return;
    }
    out += '"';
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Gathers all rows into one array value and prints it in a single call, so the writer places
// brackets, commas and indentation. No rows still gives an array, an empty one, and no line break
// is added after it, unlike in the other three formats.
std::string writeJSON(const std::vector<FakeDataRecord>& rows) {
    JSONValue::Elements objects;
    objects.reserve(rows.size());
    for (const FakeDataRecord& row : rows) {
        JSONValue::Members members;
        members.reserve(row.size());
        for (const auto& [key, value] : row) members.push_back({JSONText(key), value});
        objects.push_back(JSONValue::object(std::move(members)));
    }
    std::string out;
    JSONTool::write(JSONValue::array(std::move(objects)), out, true, "  ");
    return out;
}

// Each record is printed compactly, because a record must stay on one line here; the indentation
// argument has no effect in that mode.
std::string writeNDJSON(const std::vector<FakeDataRecord>& rows) {
    std::string out;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) out += '\n';
        JSONValue::Members members;
        members.reserve(rows[k].size());
        for (const auto& [key, value] : rows[k]) members.push_back({JSONText(key), value});
        JSONTool::write(JSONValue::object(std::move(members)), out, false, "  ");
    }
    // The loop puts breaks only between records, so this closes the last one: three rows give
    // three line breaks, and no rows give empty text.
    if (!rows.empty()) out += '\n';
    return out;
}

// The header line is written even when there are no rows. Names and rows must come from the same
// options, as cells carry no check against the header.
std::string writeCSV(const std::vector<std::string>& names, const std::vector<FakeDataRecord>& rows) {
    std::string out;
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (c > 0) out += ',';
        appendCSVCell(out, names[c]);
    }
    out += '\n';
    for (const FakeDataRecord& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ',';
            appendCSVCell(out, plainText(row[c].second));
        }
        out += '\n';
    }
    return out;
}

std::string writeSQL(const FakeDataOptions& options, const std::vector<std::string>& names,
                     const std::vector<FakeDataRecord>& rows) {
    // A name the user typed is used as typed, surrounding blanks included
    // (which then make it quoted); a blank one (tabs and space separators
    // only: line breaks alone are a name, and quoted) falls back to the
    // dataset's.
    const std::string_view table = Unicode::isHorizontalBlank(options.tableName) ? tableName(options.dataset)
                                                                                 : std::string_view(options.tableName);
    // Everything up to the opening bracket of the values is the same for each row, so it is built
    // once. For transactions with the columns id and type it reads INSERT INTO transactions (id,
    // "type") VALUES (.
    std::string prefix = "INSERT INTO ";
    appendIdentifier(prefix, table);
    prefix += " (";
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (c > 0) prefix += ", ";
        appendIdentifier(prefix, names[c]);
    }
    prefix += ") VALUES (";

    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) out += '\n';
        out += prefix;
        const FakeDataRecord& row = rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ", ";
            const JSONValue& value = row[c].second;
            // Numbers go out unquoted in their stored text, so 12.50 keeps its last zero. Null
            // needs its own case, since plainText would turn it into an empty string in quotes.
            switch (value.kind()) {
            case JSONValueKind::number: out += value.text(); break;
            case JSONValueKind::boolean: out += *value.boolValue() ? "TRUE" : "FALSE"; break;
            case JSONValueKind::null: out += "NULL"; break;
            default: appendSQLString(out, plainText(value)); break;
            }
        }
        out += ");";
    }
    if (!rows.empty()) out += '\n';
    return out;
}

}  // namespace

// The span points at a constant table and never expires. A value outside the enum gives an empty
// span, and so no columns.
std::span<const FakeDataField> fields(FakeDataDataset dataset) noexcept {
    switch (dataset) {
    case FakeDataDataset::people: return peopleFields;
    case FakeDataDataset::users: return userFields;
    case FakeDataDataset::addresses: return addressFields;
    case FakeDataDataset::companies: return companyFields;
    case FakeDataDataset::products: return productFields;
    case FakeDataDataset::orders: return orderFields;
    case FakeDataDataset::transactions: return transactionFields;
    case FakeDataDataset::events: return eventFields;
    case FakeDataDataset::logs: return logFields;
    }
    return {};
}

std::vector<std::string_view> defaultFieldIDs(FakeDataDataset dataset) {
    std::vector<std::string_view> ids;
    for (const FakeDataField& field : fields(dataset))
        if (field.defaultOn) ids.push_back(field.id);
    return ids;
}

namespace FakeDataGenerator {

// Splits at underscores, keeps the first non-empty piece as it is and raises the first character
// of each later one. Empty pieces are skipped, so stray underscores vanish: _last__login_ gives
// lastLogin.
std::string camelKey(std::string_view id) {
    std::string out;
    bool first = true;
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t end = id.find('_', start);
        if (end == std::string_view::npos) end = id.size();
        const std::string_view piece = id.substr(start, end - start);
        if (!piece.empty()) {
            if (first) {
                out += piece;
                first = false;
            } else {
                // The first character may take several bytes, so the rest of the piece is cut by
                // the length of head, not by one.
                const std::string_view head = Unicode::firstCharacter(piece);
                out += Unicode::uppercased(head);
                out += piece.substr(head.size());
            }
        }
        // After the last piece end equals the id's length, so this step moves start past it and
        // ends the loop: for ip, start goes from 0 to 3.
        start = end + 1;
    }
    // With no non-empty piece, as in __, the id comes back unchanged rather than as an empty name.
    return first ? std::string(id) : out;
}

// Does not depend on the row count, which is how a table without rows still gets its CSV header.
std::vector<std::string> columns(const FakeDataOptions& options) {
    std::vector<std::string> names;
    for (Column& column : selectedColumns(options)) names.push_back(std::move(column.name));
    return names;
}

std::vector<FakeDataRecord> records(const FakeDataOptions& options) {
    std::vector<FakeDataRecord> rows;
    // Must come before the cast below, where a negative count would turn into a huge size to
    // reserve.
    if (options.rows <= 0) return rows;
    const std::int64_t count = std::min(options.rows, FakeDataOptions::maxRows);
    const std::vector<Column> selected = selectedColumns(options);
    rows.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        // The row count is not passed on, so it cannot affect a row's values: a table of 10 rows
        // equals the first 10 rows of a table of 100.
        const auto full = record(options.dataset, index, options.seed);
        FakeDataRecord row;
        row.reserve(selected.size());
        for (const Column& column : selected) {
            // Looks up by id, not by output name, because record knows first_name even when the
            // column is called firstName.
            const auto found = std::find_if(full.begin(), full.end(),
                                            [&](const auto& entry) { return entry.first == column.id; });
            // An id that record does not supply still gets a cell, so every row has as many cells
            // as there are columns and later values do not shift.
            row.emplace_back(column.name, found == full.end() ? JSONValue::null() : found->second);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// JSON and NDJSON take their keys from the rows themselves; CSV and SQL get the names separately,
// as their writers read only the values of a row.
std::string generate(const FakeDataOptions& options) {
    const std::vector<FakeDataRecord> rows = records(options);
    switch (options.format) {
    case FakeDataFormat::json: return writeJSON(rows);
    case FakeDataFormat::ndjson: return writeNDJSON(rows);
    case FakeDataFormat::csv: return writeCSV(columns(options), rows);
    case FakeDataFormat::sql: return writeSQL(options, columns(options), rows);
    }
    return {};
}

}  // namespace FakeDataGenerator

}  // namespace tinkerdesk
