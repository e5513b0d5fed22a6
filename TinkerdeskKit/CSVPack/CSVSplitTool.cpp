/*
 * Splits by row count or by column, giving each part the input's header through makePart. By row
 * count, the number of parts is worked out first and each part copies one slice of rows. By
 * column, one pass numbers the groups in order of first appearance and a second copies rows into
 * them, so parts and the rows inside them keep input order. Both ways build names from sanitize
 * and draw them from one FileNames object per run.
 */
#include "TinkerdeskKit/CSVPack/CSVSplitTool.h"

#include <algorithm>

#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// U+2028 and U+2029 have Unicode categories of their own, neither control nor format, so they must
// be listed for the default branch not to let them through.
bool replacedInFileName(char32_t c) {
    switch (c) {
    case U'/': case U'\\': case U':': case U'*': case U'?': case U'"': case U'<': case U'>': case U'|':
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return Unicode::isControl(c) || Unicode::isFormat(c);
    }
}

// Hands out file names, unique regardless of letter case (and of canonical
// form): a name already given becomes stem-2.csv, stem-3.csv and so on.
class FileNames {
public:
    // Three calls with "a" give a.csv, a-2.csv and a-3.csv. If "a-2" was handed out as a stem of
    // its own before the second "a", that call moves on to a-3.csv.
    std::string giveOut(const std::string& stem) {
        std::string candidate = stem + ".csv";
        for (std::int64_t number = 2; !take(candidate); ++number) {
            candidate = stem + "-" + std::to_string(number) + ".csv";
        }
        return candidate;
    }

private:
    bool take(const std::string& candidate) {
        // The lowered copy needs a name because canonical may return a view of its argument, which
        // has to live until insert is done.
        const std::string lowered = Unicode::lowercased(candidate);
        bool inserted = false;
        taken_.insert(CSVPackText::canonical(lowered, scratch_), inserted);
        return inserted;
    }
    CSVPackTextIndex taken_;
    std::string scratch_;
};

CSVSplitPart makePart(const CSVPackTable& table, std::string fileName, std::string label,
                      std::vector<CSVPackTable::Row> rows) {
    CSVSplitPart part;
    part.fileName = std::move(fileName);
    part.label = std::move(label);
    part.table.header = table.header;
    part.table.rows = std::move(rows);
    part.table.hasHeader = table.hasHeader;
    part.table.delimiter = table.delimiter;
    part.table.raggedRows = 0;
    return part;
}

std::string padded(std::int64_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    // With width 3, 7 becomes "007"; a number already wider than the width keeps all its digits.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

const CSVSplitResult& CSVSplitResult::empty() {
    static const CSVSplitResult result{};
    return result;
}

std::string CSVSplitTool::sanitize(std::string_view text) {
    std::string replaced;
    replaced.reserve(text.size());
    // Replacing comes before trimming, so a line break at either end stays as "_": "a/b\n" gives
    // "a_b_".
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (replacedInFileName(c)) {
            replaced += '_';
        } else {
            Unicode::appendUTF8(replaced, c);
        }
    });
    // Leading dots and the spaces between them all go, so that no name
    // comes out hidden (". .x" would otherwise leave ".x").
    std::string_view view = Unicode::trimmedHorizontal(replaced);
    while (!view.empty() && view.front() == '.') view = Unicode::trimmedHorizontal(view.substr(1));
    // Cutting at 60 characters can leave a space at the new end, hence the second trim. Text made
    // only of dots and spaces comes out empty, so callers need a fallback name.
    view = Unicode::trimmedHorizontal(Unicode::prefixCharacters(view, 60));
    return std::string(view);
}

Expected<CSVSplitResult, CSVPackError> CSVSplitTool::run(const CSVPackTable& table, const CSVSplitMode& mode,
                                                         std::string_view baseName, const CancellationToken& token) {
    if (table.isEmpty()) return CSVSplitResult::empty();
    std::string base = sanitize(baseName);
    if (base.empty()) base = "part";
    FileNames names;
    CSVSplitResult result;
    const std::int64_t rowCount = table.rowCount();

    if (mode.kind == CSVSplitMode::Kind::everyRows) {
        const std::int64_t perPart = mode.payload;
        // This check must precede the division below, which a zero would break.
        if (perPart < 1) return Unexpected(CSVPackError("Rows per file must be at least 1"));
        // Rounds up without adding to rowCount, which could overflow for a huge perPart. 10 rows
        // by 4 give 2 + 1 = 3 parts; no rows give no parts.
        const std::int64_t parts = rowCount / perPart + (rowCount % perPart != 0 ? 1 : 0);
        if (parts > maxParts) {
            return Unexpected(CSVPackError("That would make " + std::to_string(parts) + " files \u2014 the limit is " +
                                           std::to_string(maxParts) + ". Use more rows per file."));
        }
        // Equal widths make the names sort in part order: 1200 parts run from 0001 to 1200.
        const std::size_t width = std::max<std::size_t>(3, std::to_string(parts).size());
        result.parts.reserve(static_cast<std::size_t>(parts));
        for (std::int64_t k = 1; k <= parts; ++k) {
            if (token.isCancelled()) return CSVSplitResult::empty();
            // For 10 rows by 4, part 3 has first 8 and last 10 and is labelled with rows 9 to 10.
            // The label counts from 1 and last is exclusive.
            const std::int64_t first = (k - 1) * perPart;
            const std::int64_t last = std::min(rowCount, first + perPart);
            std::vector<CSVPackTable::Row> rows(table.rows.begin() + first, table.rows.begin() + last);
            result.parts.push_back(makePart(table, names.giveOut(base + "-" + padded(k, width)),
                                            "Rows " + std::to_string(first + 1) + "\u2013" + std::to_string(last),
                                            std::move(rows)));
        }
        return result;
    }

    if (mode.payload < 0 || mode.payload >= table.columnCount()) {
        return Unexpected(CSVPackError("Choose a column to split by"));
    }
    const auto column = static_cast<std::size_t>(mode.payload);
    CSVPackTextIndex groups;
    std::vector<std::uint32_t> groupOf(table.rows.size());
    // firstRow and sizes grow together with groups, so a group's number indexes all three.
    std::vector<std::uint32_t> firstRow;
    std::vector<std::uint32_t> sizes;
    std::string scratch;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::string_view value = CSVPackText::canonical(table.rows[r][column], scratch);
        // Looking up before inserting lets repeats of known values pass once maxParts groups
        // exist; only a further new value fails.
        std::uint32_t group = groups.find(value);
        if (group == CSVPackTextIndex::npos) {
            if (static_cast<std::int64_t>(groups.size()) >= maxParts) {
                return Unexpected(CSVPackError("\u201C" + MessageQuote::excerpt(table.header[column]) +
                                               "\u201D has more than " + std::to_string(maxParts) +
                                               " distinct values \u2014 choose another column."));
            }
            group = groups.insert(value);
            firstRow.push_back(static_cast<std::uint32_t>(r));
            sizes.push_back(0);
        }
        groupOf[r] = group;
        ++sizes[group];
    }

    std::vector<std::vector<CSVPackTable::Row>> rowsOf(groups.size());
    for (std::size_t g = 0; g < rowsOf.size(); ++g) rowsOf[g].reserve(sizes[g]);
    for (std::size_t r = 0; r < table.rows.size(); ++r) rowsOf[groupOf[r]].push_back(table.rows[r]);

    result.parts.reserve(rowsOf.size());
    for (std::size_t g = 0; g < rowsOf.size(); ++g) {
        if (token.isCancelled()) return CSVSplitResult::empty();
        // Cells that differ only in canonical form share a group, and the first one's own spelling
        // supplies the name and label.
        const std::string value(table.rows[firstRow[g]][column]);
        const bool blank = CSVPackValue::isBlank(value);
        std::string namePart = sanitize(value);
        // A value such as "..." is not blank but sanitizes to nothing, so it gets a stand-alone
        // word of its own.
        if (namePart.empty()) namePart = blank ? "blank" : "value";
        // Different values can sanitize alike: "a/b" and "a:b" both give a_b, and giveOut turns
        // the second into a_b-2.
        result.parts.push_back(makePart(table, names.giveOut(base + "-" + namePart),
                                        table.header[column] + " = " + (blank ? std::string("(blank)") : value),
                                        std::move(rowsOf[g])));
    }
    return result;
}

std::optional<std::int64_t> CSVSplitTool::suggestedColumn(const CSVPackTable& table) {
    const std::vector<CSVPackColumnType> types = table.columnTypes();
    std::string scratch;
    for (std::size_t c = 0; c < types.size(); ++c) {
        if (types[c] != CSVPackColumnType::text) continue;
        CSVPackTextIndex distinct;
        for (const CSVPackTable::Row& row : table.rows) {
            distinct.insert(CSVPackText::canonical(row[c], scratch));
            // The 51st distinct text already rules the column out, so the remaining rows need no
            // reading.
            if (distinct.size() > 50) break;
        }
        if (distinct.size() >= 2 && distinct.size() <= 50) return static_cast<std::int64_t>(c);
    }
    return std::nullopt;
}

}  // namespace tinkerdesk
