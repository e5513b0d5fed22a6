/*
 * Supplies the licence screen with its settings, its generated text and its wording.
 * readLicenseSettings gathers one LicenseSettings value from the store, and licenseText hands that
 * value to LicenseGenTool for either the whole licence or a file header. accountFullName looks up
 * a name in the form the holder's default needs. The rawValue overloads serve both steps: readEnum
 * matches stored texts against them, and the comment marker also goes into the header.
 */
#include "Tinkerdesk/MiscPack/MiscLicenseText.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

// readEnum compares the stored value with these texts, so changing one makes a setting saved under
// the old text read as the default.
std::string_view rawValue(MiscLicenseOutput output) noexcept {
    switch (output) {
    case MiscLicenseOutput::license: return "LICENSE";
    case MiscLicenseOutput::header: return "File header";
    }
    // Reached only by a value outside the enumerators, which then reads like the default output.
    return "LICENSE";
}

std::string_view rawValue(MiscCommentStyle style) noexcept {
    switch (style) {
    case MiscCommentStyle::slashes: return "//";
    case MiscCommentStyle::hash: return "#";
    case MiscCommentStyle::dashes: return "--";
    case MiscCommentStyle::semicolon: return ";";
    }
    return "//";
}

namespace MiscPackText {

namespace {
std::string utf8(const QString& text) { return text.toStdString(); }
}  // namespace

LicenseSettings readLicenseSettings(const vantrell::VantrellDefaults& defaults, const QString& fullName, int year) {
    LicenseSettings settings;
    settings.kind = MiscPackSettings::readEnum(defaults, MiscLicenseKeys::kind, allLicenseKinds, LicenseKind::mit);
    settings.holder = MiscPackSettings::readString(defaults, MiscLicenseKeys::holder, fullName);
    // The year is handled as text from here on: with nothing stored, 2031 becomes "2031", while a
    // stored "2019-2031" goes to the engine unparsed.
    settings.year = MiscPackSettings::readString(defaults, MiscLicenseKeys::year, QString::number(year));
    settings.project = MiscPackSettings::readString(defaults, MiscLicenseKeys::project, QString());
    settings.output = MiscPackSettings::readEnum(defaults, MiscLicenseKeys::output, allMiscLicenseOutputs,
                                                 MiscLicenseOutput::license);
    settings.comment = MiscPackSettings::readEnum(defaults, MiscLicenseKeys::comment, allMiscCommentStyles,
                                                  MiscCommentStyle::slashes);
    return settings;
}

QString gecosFullName(std::string_view gecos) {
    // Without a comma find gives npos, and substr(0, npos) takes the whole field. In "A. User,Room
    // 4" the comma is at 7, which leaves "A. User".
    const std::size_t comma = gecos.find(',');
    return qt(gecos.substr(0, comma));
}

QString accountFullName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no size to suggest; that must not reach the cast to an
    // unsigned size, so 16384 bytes are used instead.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A zero return alone does not mean a hit: for an unknown user id it comes with found left
    // null, so both are tested before pw_gecos is read.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return {};
    // pw_gecos points into buffer, so the name has to become a QString before this function
    // returns.
    return gecosFullName(found->pw_gecos);
}

// Only the header takes the comment marker. The utf8 temporaries live to the end of the full
// expression, so they still exist while qt converts the engine's answer.
QString licenseText(const LicenseSettings& s) {
    if (s.output == MiscLicenseOutput::header)
        return qt(LicenseGenTool::header(s.kind, utf8(s.holder), utf8(s.year), utf8(s.project), rawValue(s.comment)));
    return qt(LicenseGenTool::render(s.kind, utf8(s.holder), utf8(s.year), utf8(s.project)));
}

StatusLineValues licenseStatus(LicenseKind kind, MiscLicenseOutput output) {
    StatusLineValues values;
    values.ok = qt(title(kind)) + QStringLiteral(" \u00B7 SPDX ") + qt(spdx(kind));
    values.trailing = usesHolder(kind) || output == MiscLicenseOutput::header
                          ? QStringLiteral("name and year fill the copyright line")
                          : QStringLiteral("full official text \u2014 no fields to fill");
    return values;
}

QString licenseOutputTitle(MiscLicenseOutput output) {
    return output == MiscLicenseOutput::header ? QStringLiteral("Header") : QStringLiteral("LICENSE");
}

QString licenseOutputLabel(MiscLicenseOutput output) {
    return output == MiscLicenseOutput::header ? QStringLiteral("File header") : QStringLiteral("Licence text");
}

QString licenseSaveTitle(MiscLicenseOutput output) {
    return output == MiscLicenseOutput::header ? QStringLiteral("Save\u2026") : QStringLiteral("Save as LICENSE\u2026");
}

QString licenseSaveHelp(MiscLicenseOutput output) {
    return output == MiscLicenseOutput::header ? QStringLiteral("Save the header") : QStringLiteral("Save as LICENSE");
}

QString licenseSuggestedName(MiscLicenseOutput output) {
    return output == MiscLicenseOutput::header ? QStringLiteral("header.txt") : QStringLiteral("LICENSE");
}

QString licenseSummary(LicenseKind kind) {
    for (const LicenseComparisonRow& row : LicenseGenTool::comparison())
        if (row.kind == kind) return qt(row.summary);
    return {};
}

// With no default case, a compiler that checks enum switches can point out an enumerator added
// later; until it has a case, its word is empty.
QString copyleftWord(LicenseComparisonRow::Copyleft copyleft) {
    switch (copyleft) {
    case LicenseComparisonRow::Copyleft::none: return QStringLiteral("None");
    case LicenseComparisonRow::Copyleft::file: return QStringLiteral("File");
    case LicenseComparisonRow::Copyleft::library: return QStringLiteral("Library");
    case LicenseComparisonRow::Copyleft::strong: return QStringLiteral("Strong");
    }
    return {};
}

QString licenseUseHelp(LicenseKind kind) { return QStringLiteral("Use ") + qt(title(kind)); }

QString markLabel(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

}  // namespace MiscPackText

}  // namespace tinkerdesk
