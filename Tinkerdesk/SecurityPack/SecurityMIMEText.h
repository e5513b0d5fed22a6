#pragma once
// The MIME Types screen's words: tab titles, the rule that flags a file whose
// content contradicts its extension, the table texts that are copied and
// exported, the footers, hints and labels. Pure functions, no widgets.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Security/MIMETool.h"
#include "TinkerdeskKit/Support/UUID.h"

namespace tinkerdesk {

// The screen's three questions, one per tab.
enum class SecurityMIMETab { lookup, browse, detect };

// One examined file of the Detect File tab.
struct SecurityMIMEFile {
    UUID id;  // new for every row: the same file twice gives two rows
    std::string name;  // the last path component
    std::int64_t size = 0;  // 0 when unknown, for a folder and for anything but a regular file
    std::optional<MIMEDetection> detected;
    std::optional<std::string> byExtension;  // the type the name implies
    std::optional<std::string> error;  // why there is no detection

    // The content names a type the extension contradicts. A text file and
    // a ZIP container are never flagged: an extension may rightly say more
    // about them than their bytes do (a .csv, a .docx left bare).
    bool isMismatch() const;
};

namespace SecurityPackText::MIME {

struct TabRow {
    SecurityMIMETab tab;
    std::string_view rawValue;  // also the tab's title
};
inline constexpr std::array<TabRow, 3> tabTable{{
    {SecurityMIMETab::lookup, "Lookup"},
    {SecurityMIMETab::browse, "Browse"},
    {SecurityMIMETab::detect, "Detect File"},
}};
std::string_view rawValue(SecurityMIMETab tab);
std::optional<SecurityMIMETab> tabFromRawValue(std::string_view raw);

// Files beyond this many in one batch are left out without a message.
inline constexpr std::size_t batchLimit = 500;

// The errors of a row without a detection.
inline constexpr std::string_view folderError = "Folder";
inline constexpr std::string_view emptyFileError = "Empty file";
inline constexpr std::string_view unknownFormatError = "Unknown binary format";
// A named pipe, a socket or a device: never opened for reading, since a
// read of a pipe without a writer would wait for ever.
inline constexpr std::string_view notRegularError = "Not a regular file";

// A field of copied or exported tables: tabs, carriage returns and line
// feeds made spaces, so no file name can break a row or a column.
std::string tsvField(std::string_view text);

// The table texts, a header line and a line per row, joined by line feeds,
// without one after the last line.
std::string lookupTSV(const std::vector<MIMELookupRow>& rows);
std::string browseTSV(const std::vector<MIMEEntry>& rows);
std::string detectTSV(const std::vector<SecurityMIMEFile>& rows);

// "12 of 1450 types · 1800 extensions" (digits without grouping).
QString browseFooter(std::size_t shown, std::size_t typeCount, std::size_t extensionCount);
// "3 files · 1 extension mismatch"; the mismatch part only when there is one.
QString detectFooter(const std::vector<SecurityMIMEFile>& rows);
// The Results header's detail: the row count, none for no rows.
std::optional<QString> resultsDetail(std::size_t rows);
// "No type matches “xyz”".
QString noMatchHint(const QString& filter);

// What the Detect File cells show.
QString detectedCell(const SecurityMIMEFile& row);
QString byExtensionCell(const SecurityMIMEFile& row);
QString descriptionCell(const SecurityMIMEFile& row);
QString sizeCell(const SecurityMIMEFile& row);
// What the Lookup cells show.
QString lookupTypeCell(const MIMELookupRow& row);
QString joinedExtensions(const std::vector<std::string>& extensions);

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString filterTitle = QStringLiteral("Filter");
inline const QString filterPlaceholder = QStringLiteral("Type or extension");
inline const QString openTitle = QStringLiteral("Open\u2026");
inline const QString openSymbol = QStringLiteral("folder");
inline const QString openHelp = QStringLiteral("Choose files to identify (Ctrl+O)");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearSymbol = QStringLiteral("xmark.circle");
inline const QString exportTitle = QStringLiteral("Export\u2026");
inline const QString exportSymbol = QStringLiteral("square.and.arrow.down");
inline const QString exportHelp = QStringLiteral("Save the table as tab-separated values");
inline const QString exportName = QStringLiteral("mime-types.tsv");
inline const QString inputTitle = QStringLiteral("Extensions or Types");
inline const QString inputLabel = QStringLiteral("Extensions, file names or MIME types, one per line");
inline const QString resultsTitle = QStringLiteral("Results");
inline const QString copyName = QStringLiteral("results as TSV");
inline const QString lookupHint = QStringLiteral("png, .webp, report.pdf or application/json \u2014 one per line");
inline const QString lookupHintSymbol = QStringLiteral("doc.questionmark");
inline const QString noMatchSymbol = QStringLiteral("magnifyingglass");
inline const QString dropAreaLabel = QStringLiteral("File drop area");
inline const QString dropSymbol = QStringLiteral("doc.viewfinder");
inline const QString dropTitle = QStringLiteral("Drop files to identify them");
inline const QString dropHint = QStringLiteral("Reads the first 64 KB of each file. Nothing leaves this computer.");
inline const QString chooseTitle = QStringLiteral("Choose Files\u2026");
inline const QString chooserMessage = QStringLiteral("Choose files to identify (only the first 64 KB of each is read)");
inline const QString chooserPrompt = QStringLiteral("Identify");
inline const QString dropMoreHint = QStringLiteral("Drop more files to add them");
inline const QString mismatchSymbol = QStringLiteral("exclamationmark.triangle.fill");
inline const QString mismatchHelp = QStringLiteral("The content doesn't match the extension");
inline const QString mismatchLabel = QStringLiteral("Content doesn't match the extension");
inline const QString unknownType = QStringLiteral("Unknown");
inline const QString noValue = QStringLiteral("\u2014");

// Column titles, in order.
inline const std::array<QString, 3> lookupColumns{QStringLiteral("Query"), QStringLiteral("MIME Type"),
                                                  QStringLiteral("Extensions")};
inline const std::array<QString, 2> browseColumns{QStringLiteral("MIME Type"), QStringLiteral("Extensions")};
inline const std::array<QString, 5> detectColumns{QStringLiteral("File"), QStringLiteral("Detected"),
                                                  QStringLiteral("By Extension"), QStringLiteral("Description"),
                                                  QStringLiteral("Size")};

}  // namespace SecurityPackText::MIME

}  // namespace tinkerdesk
