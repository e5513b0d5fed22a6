/*
 * Builds the MIME Types screen's strings from result rows: cell texts, footers, hints and the
 * tab-separated tables for copying and export. The three table functions share one path: a fixed
 * header line comes first, then appendLine() adds each row and passes its fields through
 * tsvField(). The cell functions take one row and decide what a missing value looks like.
 */
#include "Tinkerdesk/SecurityPack/SecurityMIMEText.h"

#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk {

namespace {

// The length is passed because a string_view need not end in a zero byte. Bytes that are not valid
// UTF-8 become replacement characters.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string joined(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Lines already made of cleaned fields, joined by line feeds.
void appendLine(std::string& out, std::initializer_list<std::string_view> fields) {
    // The line feed goes before the row, so the text never ends in one, and a table without rows
    // is its header alone.
    out += '\n';
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += '\t';
        first = false;
        out += SecurityPackText::MIME::tsvField(field);
    }
}

}  // namespace

bool SecurityMIMEFile::isMismatch() const {
    // With either type missing there is nothing to compare, so the row is not flagged. PNG bytes
    // named photo.jpg are: image/png differs from image/jpeg and is neither of the exceptions
    // below.
    if (!detected || !byExtension) return false;
    if (detected->type == *byExtension) return false;
    return detected->type != "text/plain" && detected->type != "application/zip";
}

namespace SecurityPackText::MIME {

std::string_view rawValue(SecurityMIMETab tab) {
    for (const TabRow& row : tabTable)
        if (row.tab == tab) return row.rawValue;
    return tabTable.front().rawValue;
}

std::optional<SecurityMIMETab> tabFromRawValue(std::string_view raw) {
    for (const TabRow& row : tabTable)
        if (row.rawValue == raw) return row.tab;
    return std::nullopt;
}

std::string tsvField(std::string_view text) {
    std::string out(text);
    // Each character is replaced one for one, so a carriage return with its line feed becomes two
    // spaces.
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string lookupTSV(const std::vector<MIMELookupRow>& rows) {
    std::string out = "Query\tMIME Type\tExtensions";
    // The temporaries made by value_or() and joined() live until the call ends, which is long
    // enough because appendLine() copies the fields.
    for (const MIMELookupRow& row : rows)
        appendLine(out, {row.query, row.type.value_or(std::string()), joined(row.extensions, ' ')});
    return out;
}

std::string browseTSV(const std::vector<MIMEEntry>& rows) {
    std::string out = "MIME Type\tExtensions";
    for (const MIMEEntry& row : rows) appendLine(out, {row.type, joined(row.extensions, ' ')});
    return out;
}

std::string detectTSV(const std::vector<SecurityMIMEFile>& rows) {
    std::string out = "File\tDetected Type\tBy Extension\tDescription";
    for (const SecurityMIMEFile& row : rows) {
        // A row without a detection carries its error in the Description column and leaves the
        // detected type empty, where the screen shows a dash.
        const std::string description = row.detected ? row.detected->description : row.error.value_or(std::string());
        appendLine(out, {row.name, row.detected ? std::string_view(row.detected->type) : std::string_view(),
                         row.byExtension.value_or(std::string()), description});
    }
    return out;
}

QString browseFooter(std::size_t shown, std::size_t typeCount, std::size_t extensionCount) {
    return QStringLiteral("%1 of %2 types \u00b7 %3 extensions")
        .arg(QString::number(shown), QString::number(typeCount), QString::number(extensionCount));
}

QString detectFooter(const std::vector<SecurityMIMEFile>& rows) {
    // Three rows with two mismatches give "3 files · 2 extension mismatches"; no rows give "0
    // files".
    std::size_t mismatches = 0;
    for (const SecurityMIMEFile& row : rows)
        if (row.isMismatch()) ++mismatches;
    QString text = QString::number(rows.size()) + QStringLiteral(" file");
    if (rows.size() != 1) text += QLatin1Char('s');
    if (mismatches > 0) {
        text += QStringLiteral(" \u00b7 ") + QString::number(mismatches) + QStringLiteral(" extension mismatch");
        if (mismatches != 1) text += QStringLiteral("es");
    }
    return text;
}

std::optional<QString> resultsDetail(std::size_t rows) {
    if (rows == 0) return std::nullopt;
    return QString::number(rows);
}

QString noMatchHint(const QString& filter) { return QStringLiteral("No type matches \u201c") + filter + QStringLiteral("\u201d"); }

QString detectedCell(const SecurityMIMEFile& row) { return row.detected ? qt(row.detected->type) : noValue; }

QString byExtensionCell(const SecurityMIMEFile& row) { return row.byExtension ? qt(*row.byExtension) : noValue; }

QString descriptionCell(const SecurityMIMEFile& row) {
    if (row.detected) return qt(row.detected->description);
    return row.error ? qt(*row.error) : QString();
}

QString sizeCell(const SecurityMIMEFile& row) { return qt(ByteCount::format(row.size)); }

QString lookupTypeCell(const MIMELookupRow& row) { return row.type ? qt(*row.type) : unknownType; }

QString joinedExtensions(const std::vector<std::string>& extensions) { return qt(joined(extensions, ' ')); }

}  // namespace SecurityPackText::MIME

}  // namespace tinkerdesk
