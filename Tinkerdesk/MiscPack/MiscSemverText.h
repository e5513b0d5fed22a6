#pragma once
// The semantic version screen's words and derived values, as pure functions
// of a check result, tested without widgets: the list's detail, what the
// header's copy button copies and is called, the summary, the status line,
// the version the Bump card starts from and the texts of one row.

#include <QString>

#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Misc/MiscSemver.h"

namespace tinkerdesk::MiscPackText::Semver {

// "5 valid · 2 invalid", "5 valid"; nothing without a valid entry.
std::optional<QString> listDetail(const SemverTool::ListResult& result);
// The texts of the valid entries the range does not reject, in list order,
// a line each.
QString copyText(const SemverTool::ListResult& result);
// "matching versions" with a range, else "sorted versions".
QString copyName(const SemverTool::ListResult& result);
// "3 of 5 satisfy · highest 1.4.2", "No version satisfies the range",
// "3 versions sorted"; nothing without a valid entry.
std::optional<QString> summary(const SemverTool::ListResult& result);
// "Range: " and the parser's message.
std::optional<QString> rangeErrorText(const SemverTool::ListResult& result);
// "means >=1.2.0 <2.0.0-0", else "SemVer 2.0.0 precedence".
QString trailingText(const SemverTool::ListResult& result);
StatusLineValues statusValues(const SemverTool::ListResult& result);

// The greatest version of all entries, satisfying or not; of equal
// precedence the earlier in the list.
std::optional<SemverVersion> bumpBase(const SemverTool::ListResult& result);
// The entry's version is the highest satisfying one, build included.
bool isMax(const SemverTool::ListEntry& entry, const SemverTool::ListResult& result);
// The successor's text, or an en dash where the engine gives none (the
// number it would raise is already the largest one).
QString bumpValue(const SemverVersion& base, SemverTool::Bump kind, const QString& preid);

enum class RowMark { invalid, neutral, satisfies, rejected };
RowMark rowMark(const SemverTool::ListEntry& entry);
QString rowMarkSymbol(RowMark mark);
// What the row's copy button copies: the canonical version, else the text.
QString rowCopyText(const SemverTool::ListEntry& entry);
QString rowAccessibleLabel(const SemverTool::ListEntry& entry, bool isMax);

inline const QString rangeLabel = QStringLiteral("Range");
inline const QString rangePlaceholder = QStringLiteral("^1.2.0, ~2.0 || >=3, 1.x");
inline const QString rangeAccessibleLabel = QStringLiteral("Version range");
inline const QString rangeHelp = QStringLiteral(
    "npm: ^1.2.3 \u00B7 ~1.2 \u00B7 1.x \u00B7 >=1.2 <2 \u00B7 1.2.3 - 2.0.0 \u00B7 || for OR. Cargo: a bare 1.2.3 "
    "means ^1.2.3, commas are AND. Composer: ~1.2 means >=1.2 <2.0, | is OR.");
inline const QString syntaxLabel = QStringLiteral("Syntax");
inline const QString syntaxHelp = QStringLiteral("Range syntax");
inline const QString optionsTitle = QStringLiteral("Options");
inline const QString includePrereleaseTitle = QStringLiteral("Include Pre-releases");
inline const QString descendingTitle = QStringLiteral("Newest First");
inline const QString versionsTitle = QStringLiteral("Versions");
inline const QString versionsAccessibleLabel = QStringLiteral("Versions, one per line");
inline const QString sortedTitle = QStringLiteral("Sorted");
inline const QString emptyHint = QStringLiteral("Enter versions, one per line");
inline const QString emptySymbol = QStringLiteral("tag");
inline const QString bumpTitle = QStringLiteral("Bump");
inline const QString preidLabel = QStringLiteral("Pre-release ID");
inline const QString preidPlaceholder = QStringLiteral("beta");
inline const QString preidAccessibleLabel = QStringLiteral("Pre-release identifier");
inline const QString prereleaseTag = QStringLiteral("pre-release");
inline const QString highestTag = QStringLiteral("highest match");

}  // namespace tinkerdesk::MiscPackText::Semver
