/*
 * Turns a finished check result into the strings and small values the screen shows, reading
 * nothing but the arguments. An empty optional means there is nothing to show in that place, which
 * differs from an empty string. statusValues combines summary, rangeErrorText and trailingText
 * into the status line; bumpBase picks the version that bumpValue then raises once per bump kind;
 * rowMark, rowMarkSymbol and the row texts serve a single entry.
 */
#include "Tinkerdesk/MiscPack/MiscSemverText.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk::MiscPackText::Semver {

using LiveUTF8::qt;

namespace {

QString count(std::size_t value) { return QString::number(static_cast<qulonglong>(value)); }

}  // namespace

std::optional<QString> listDetail(const SemverTool::ListResult& result) {
    if (result.validCount < 1) return std::nullopt;
    QString detail = count(result.validCount) + QStringLiteral(" valid");
    if (result.invalidCount >= 1) detail += QStringLiteral(" \u00B7 ") + count(result.invalidCount) + QStringLiteral(" invalid");
    return detail;
}

QString copyText(const SemverTool::ListResult& result) {
    QString text;
    bool first = true;
    for (const SemverTool::ListEntry& entry : result.entries) {
        // satisfies is an optional bool. An entry without a verdict compares unequal to false and
        // is kept, so a check without a range copies all valid entries; writing !entry.satisfies
        // here would drop them.
        if (!entry.version || entry.satisfies == false) continue;
        if (!first) text += QLatin1Char('\n');
        text += qt(entry.text);
        first = false;
    }
    return text;
}

QString copyName(const SemverTool::ListResult& result) {
    return result.range ? QStringLiteral("matching versions") : QStringLiteral("sorted versions");
}

std::optional<QString> summary(const SemverTool::ListResult& result) {
    if (result.validCount < 1) return std::nullopt;
    if (!result.range) return count(result.validCount) + QStringLiteral(" versions sorted");
    if (!result.maxSatisfying) return QStringLiteral("No version satisfies the range");
    std::size_t satisfying = 0;
    for (const SemverTool::ListEntry& entry : result.entries)
        if (entry.satisfies == true) ++satisfying;
    return count(satisfying) + QStringLiteral(" of ") + count(result.validCount) +
           QStringLiteral(" satisfy \u00B7 highest ") + qt(result.maxSatisfying->description());
}

std::optional<QString> rangeErrorText(const SemverTool::ListResult& result) {
    if (!result.rangeError) return std::nullopt;
    return QStringLiteral("Range: ") + qt(*result.rangeError);
}

QString trailingText(const SemverTool::ListResult& result) {
    if (result.range) return QStringLiteral("means ") + qt(result.range->description());
    return QStringLiteral("SemVer 2.0.0 precedence");
}

StatusLineValues statusValues(const SemverTool::ListResult& result) {
    return {summary(result), std::nullopt, rangeErrorText(result), trailingText(result)};
}

std::optional<SemverVersion> bumpBase(const SemverTool::ListResult& result) {
    const SemverVersion* best = nullptr;
    for (const SemverTool::ListEntry& entry : result.entries) {
        if (!entry.version) continue;
        // The strict comparison leaves the first of several equal versions in place. best points
        // into result.entries, so the version is copied on return.
        if (!best || SemverVersion::compare(*entry.version, *best) > 0) best = &*entry.version;
    }
    if (!best) return std::nullopt;
    return *best;
}

bool isMax(const SemverTool::ListEntry& entry, const SemverTool::ListResult& result) {
    // Duplicate entries of the highest version all pass this test, so more than one row can carry
    // the tag.
    return entry.version && result.maxSatisfying && *entry.version == *result.maxSatisfying;
}

QString bumpValue(const SemverVersion& base, SemverTool::Bump kind, const QString& preid) {
    const std::optional<SemverVersion> next = SemverTool::bump(base, kind, preid.toStdString());
    return next ? qt(next->description()) : QStringLiteral("\u2013");
}

RowMark rowMark(const SemverTool::ListEntry& entry) {
    if (!entry.version) return RowMark::invalid;
    // Asks whether there is a verdict, not what it says; the next line may dereference only
    // because of this.
    if (!entry.satisfies) return RowMark::neutral;
    return *entry.satisfies ? RowMark::satisfies : RowMark::rejected;
}

QString rowMarkSymbol(RowMark mark) {
    switch (mark) {
        case RowMark::invalid: return QStringLiteral("exclamationmark.triangle.fill");
        case RowMark::neutral: return QStringLiteral("circle.fill");
        case RowMark::satisfies: return QStringLiteral("checkmark.circle.fill");
        // Leaves the switch for the final return, so each path returns a symbol. Without a default
        // label, compilers can warn when a new mark is not handled.
        case RowMark::rejected: break;
    }
    return QStringLiteral("xmark.circle");
}

QString rowCopyText(const SemverTool::ListEntry& entry) {
    return entry.version ? qt(entry.version->description()) : qt(entry.text);
}

QString rowAccessibleLabel(const SemverTool::ListEntry& entry, bool isMax) {
    const QString text = qt(entry.text);
    // The error comes first and ends the label, so an entry with an error gets no range verdict.
    // isMax only counts for an entry that satisfies the range.
    if (entry.error) return text + QStringLiteral(", invalid: ") + qt(*entry.error);
    if (!entry.satisfies) return text;
    if (*entry.satisfies)
        return text + QStringLiteral(", satisfies the range") + (isMax ? QStringLiteral(", highest match") : QString());
    return text + QStringLiteral(", does not satisfy the range");
}

}  // namespace tinkerdesk::MiscPackText::Semver
