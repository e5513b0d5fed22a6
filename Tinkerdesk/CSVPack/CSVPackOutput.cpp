/*
 * Turns a finished run, good or failed, into the value a result pane shows, and words the counts
 * and menu labels around it. Both fromTable overloads end in the shared-pointer one, which writes
 * the CSV text and then takes the table. Failures go through fromMessage, which leaves the shared
 * empty table and the empty text in place, so a reader tells a failed run from an empty one by
 * error, not by the table.
 */
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

namespace {

std::shared_ptr<const CSVPackTable> emptyTable() {
    // Built once, on first use; default outputs all point at this one table, so empty and failed
    // outputs allocate none of their own.
    static const auto table = std::make_shared<const CSVPackTable>();
    return table;
}

}  // namespace

QString rawValue(CSVPackOutputDelimiter delimiter) {
    switch (delimiter) {
        case CSVPackOutputDelimiter::same: return QStringLiteral("Same as Input");
        case CSVPackOutputDelimiter::comma: return QStringLiteral("Comma");
        case CSVPackOutputDelimiter::semicolon: return QStringLiteral("Semicolon");
        case CSVPackOutputDelimiter::tab: return QStringLiteral("Tab");
        case CSVPackOutputDelimiter::pipe: return QStringLiteral("Pipe");
    }
    return {};
}

char character(CSVPackOutputDelimiter delimiter, char tableDelimiter) noexcept {
    switch (delimiter) {
        case CSVPackOutputDelimiter::same: return tableDelimiter;
        case CSVPackOutputDelimiter::comma: return ',';
        case CSVPackOutputDelimiter::semicolon: return ';';
        case CSVPackOutputDelimiter::tab: return '\t';
        case CSVPackOutputDelimiter::pipe: return '|';
    }
    // Reached only by a value outside the enum, which is treated like same.
    return tableDelimiter;
}

CSVPackOutput::CSVPackOutput() : table(emptyTable()) {}

const CSVPackOutput& CSVPackOutput::empty() {
    static const CSVPackOutput value;
    return value;
}

CSVPackOutput CSVPackOutput::fromTable(std::shared_ptr<const CSVPackTable> table, CSVPackOutputDelimiter delimiter) {
    CSVPackOutput output;
    if (!table) return output;
    // The text is written before the table pointer is moved away below. With same, a table whose
    // own delimiter is a tab is written with tabs.
    if (!table->isEmpty())
        output.csv = QString::fromStdString(table->csv(character(delimiter, table->delimiter), std::nullopt, "\n"));
    output.table = std::move(table);
    return output;
}

CSVPackOutput CSVPackOutput::fromTable(CSVPackTable&& table, CSVPackOutputDelimiter delimiter) {
    return fromTable(makeCSVPackShared<const CSVPackTable>(std::move(table)), delimiter);
}

CSVPackOutput CSVPackOutput::fromError(std::exception_ptr error) {
    try {
        // A null pointer throws nothing and, like an exception not derived from std::exception,
        // ends at the fixed message below. The two specific types are caught ahead of the general
        // handler so that their message field is used instead of what().
        if (error) std::rethrow_exception(error);
    } catch (const CSVPackError& packError) {
        return fromMessage(packError.message);
    } catch (const SourceError& sourceError) {
        return fromMessage(sourceError.message);
    } catch (const std::exception& other) {
        return fromMessage(other.what());
    } catch (...) {
    }
    return fromMessage("The tool could not finish.");
}

CSVPackOutput CSVPackOutput::fromMessage(std::string message) {
    CSVPackOutput output;
    output.error = std::move(message);
    return output;
}

QString csvPackRowsText(std::int64_t count) {
    return QLocale().toString(static_cast<qlonglong>(count)) +
           (count == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

QString csvPackSizeText(const CSVPackTable& table) {
    const std::int64_t columns = table.columnCount();
    return csvPackRowsText(table.rowCount()) + QStringLiteral(" · ") + QString::number(columns) +
           (columns == 1 ? QStringLiteral(" column") : QStringLiteral(" columns"));
}

QString csvPackMoreColumnsLabel(std::size_t more) {
    return QString::fromStdString(Numbers::grouped(more)) +
           (more == 1 ? QStringLiteral(" more column") : QStringLiteral(" more columns"));
}

QString csvPackColumnsMenuLabel(const QString& title, const std::vector<std::string>& header,
                                const std::vector<std::int64_t>& selection, const QString& emptyLabel) {
    QStringList names;
    for (std::int64_t index : selection)
        if (index >= 0 && index < static_cast<std::int64_t>(header.size()))
            names << QString::fromStdString(header[static_cast<std::size_t>(index)]);
    if (names.isEmpty()) return title + QStringLiteral(": ") + emptyLabel;
    const QString joined = names.join(QStringLiteral(", "));
    // The limit applies to the joined names without the title: 28 characters are still listed, 29
    // become a count. With the header id, name and the selection {1, 0, 7}, 7 is dropped and
    // "name, id" is listed.
    if (joined.size() < 29) return title + QStringLiteral(": ") + joined;
    return title + QStringLiteral(": %1 Columns").arg(names.size());
}

std::vector<std::int64_t> csvPackToggleColumn(std::vector<std::int64_t> selection, std::int64_t column, bool on) {
    if (on) {
        // Appending keeps the order of ticking: {2, 0} with 5 turned on gives {2, 0, 5}.
        if (std::find(selection.begin(), selection.end(), column) == selection.end()) selection.push_back(column);
    } else {
        std::erase(selection, column);
    }
    return selection;
}

}  // namespace tinkerdesk
