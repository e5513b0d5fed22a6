#pragma once
// The licence screen's words and settings: the two outputs and four comment
// markers with their stored raw values, the six settings read with their
// defaults (the account's full name and the current year given by the
// caller), the text shown, the status line, the save names and the
// comparison table's words. Pure functions, no widgets.

#include <QString>

#include <array>
#include <optional>
#include <string_view>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Misc/LicenseGenTool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

enum class MiscLicenseOutput { license, header };
inline constexpr std::array<MiscLicenseOutput, 2> allMiscLicenseOutputs = {MiscLicenseOutput::license,
                                                                           MiscLicenseOutput::header};
std::string_view rawValue(MiscLicenseOutput output) noexcept;

// The raw value is the comment marker itself.
enum class MiscCommentStyle { slashes, hash, dashes, semicolon };
inline constexpr std::array<MiscCommentStyle, 4> allMiscCommentStyles = {
    MiscCommentStyle::slashes, MiscCommentStyle::hash, MiscCommentStyle::dashes, MiscCommentStyle::semicolon};
std::string_view rawValue(MiscCommentStyle style) noexcept;

namespace MiscLicenseKeys {
inline const QString kind = QStringLiteral("licenseGen.kind");
inline const QString holder = QStringLiteral("licenseGen.holder");
inline const QString year = QStringLiteral("licenseGen.year");
inline const QString project = QStringLiteral("licenseGen.project");
inline const QString output = QStringLiteral("licenseGen.output");
inline const QString comment = QStringLiteral("licenseGen.comment");
}  // namespace MiscLicenseKeys

namespace MiscPackText {

namespace LicenseWords {
inline const QString commentTitle = QStringLiteral("Comment");
inline const QString commentHelp = QStringLiteral("Comment prefix for your language");
inline const QString compareTitle = QStringLiteral("Which Licence?");
inline const QString compareSymbol = QStringLiteral("questionmark.circle");
inline const QString saveSymbol = QStringLiteral("square.and.arrow.down");
inline const QString listTitle = QStringLiteral("Licence");
inline const QString listLabel = QStringLiteral("Licence");
inline const QString detailsTitle = QStringLiteral("Details");
inline const QString nameLabel = QStringLiteral("Name");
inline const QString namePrompt = QStringLiteral("Your name or organisation");
inline const QString yearLabel = QStringLiteral("Year");
inline const QString yearPrompt = QStringLiteral("2026");
inline const QString projectLabel = QStringLiteral("Project");
inline const QString projectPrompt = QStringLiteral("Optional, for GPL headers");
inline const QString legend = QStringLiteral(
    "Copyleft: None = permissive \u00B7 File = changed files stay open \u00B7 Library = the library stays open "
    "\u00B7 Strong = the whole program stays open.");
inline const QString notAdvice = QStringLiteral("Not legal advice.");
inline const QString patentsHelp = QStringLiteral("Explicit patent grant");
inline const QString noticeHelp = QStringLiteral("Keep the copyright notice");
inline const QStringList comparisonHeaders = {QStringLiteral("Licence"), QStringLiteral("Copyleft"),
                                              QStringLiteral("Patents"), QStringLiteral("Notice"),
                                              QStringLiteral("In short")};
inline constexpr int fieldLabelWidth = 56;
inline constexpr double sideBySideWidth = 600;
inline constexpr int comparisonWidth = 560;
inline constexpr int summaryWidth = 260;
}  // namespace LicenseWords

// The six settings as they read now.
struct LicenseSettings {
    LicenseKind kind = LicenseKind::mit;
    QString holder;
    QString year;
    QString project;
    MiscLicenseOutput output = MiscLicenseOutput::license;
    MiscCommentStyle comment = MiscCommentStyle::slashes;
    friend bool operator==(const LicenseSettings&, const LicenseSettings&) = default;
};
// Each setting's stored value, or its default while the key is absent or
// holds a value that does not decode: MIT, the full name, the year as plain
// digits, no project, the full text, "//". Texts are taken as stored.
LicenseSettings readLicenseSettings(const vantrell::VantrellDefaults& defaults, const QString& fullName, int year);

// The account's full name from a password-database GECOS field: its first
// comma-separated field, empty when there is none.
QString gecosFullName(std::string_view gecos);
// The full name of the account running the application; empty when the
// database has none.
QString accountFullName();

// The engine's text for the settings: the full licence or the header.
QString licenseText(const LicenseSettings& settings);
// "{title} · SPDX {spdx}" and the note on which fields the text uses.
StatusLineValues licenseStatus(LicenseKind kind, MiscLicenseOutput output);
QString licenseOutputTitle(MiscLicenseOutput output);      // "LICENSE", "Header"
QString licenseOutputLabel(MiscLicenseOutput output);      // "Licence text", "File header"
QString licenseSaveTitle(MiscLicenseOutput output);        // "Save as LICENSE…", "Save…"
QString licenseSaveHelp(MiscLicenseOutput output);
QString licenseSuggestedName(MiscLicenseOutput output);    // "LICENSE", "header.txt"
// The first comparison row's summary for the kind, or empty.
QString licenseSummary(LicenseKind kind);
QString copyleftWord(LicenseComparisonRow::Copyleft copyleft);  // "None", "File", …
QString licenseUseHelp(LicenseKind kind);                       // "Use {title}"
QString markLabel(bool on);                                     // "Yes", "No"

}  // namespace MiscPackText

}  // namespace tinkerdesk
