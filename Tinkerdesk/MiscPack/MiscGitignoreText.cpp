/*
 * Holds the text rules behind the .gitignore screen, above all the stored selection, a
 * comma-separated list whose order matters. gitignoreSelection reads that list, gitignoreToggled
 * rewrites it through the same filter, and gitignoreOrder turns a position in it into a badge
 * number. The remaining functions build labels and the status line from values passed in.
 */
#include "Tinkerdesk/MiscPack/MiscGitignoreText.h"

#include "Tinkerdesk/MiscPack/MiscPackText.h"

namespace tinkerdesk::MiscPackText {

namespace {
// Adds a plain "s" unless n is 1, giving "0 patterns", "1 pattern", "2 patterns"; it suits only
// nouns with that plural.
QString counted(int n, const char* noun) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(noun)).arg(n == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

QStringList gitignoreSelection(const QString& stored) {
    QStringList selection;
    // Pieces are looked up untrimmed, so a space after a comma is part of the identifier.
    for (const QString& piece : stored.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (Gitignore::templateFor(piece.toStdString())) selection << piece;
    return selection;
}

// Toggling twice does not restore the place: "macos,swift" without macos is "swift", and adding it
// again gives "swift,macos".
QString gitignoreToggled(const QString& stored, const QString& id) {
    QStringList selection = gitignoreSelection(stored);
    const qsizetype at = selection.indexOf(id);
    if (at >= 0)
        selection.removeAt(at);
    else
        selection << id;
    return selection.join(QLatin1Char(','));
}

// Only spaces and tabs count as blank; the first other character ends the scan.
bool gitignoreSearching(const QString& query) {
    for (QChar c : query)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) return true;
    return false;
}

QString gitignoreSectionTitle(GitignoreTemplate::Kind kind) {
    switch (kind) {
    case GitignoreTemplate::Kind::os: return QStringLiteral("Operating Systems");
    case GitignoreTemplate::Kind::editor: return QStringLiteral("Editors & IDEs");
    case GitignoreTemplate::Kind::language: return QStringLiteral("Languages & Frameworks");
    case GitignoreTemplate::Kind::tool: return QStringLiteral("Tools");
    }
    return {};
}

QString gitignoreTemplatesDetail(int selected, int total) {
    return selected > 0 ? QStringLiteral("%1 selected").arg(selected) : QString::number(total);
}

QString gitignoreNoMatch(const QString& query) {
    return QStringLiteral("No template matches \u201C%1\u201D").arg(query);
}

QString gitignoreRowHelp(const GitignoreTemplate& entry) {
    QString help = qt(entry.name);
    if (entry.aliases.empty()) return help;
    QStringList aliases;
    for (const std::string& alias : entry.aliases) aliases << qt(alias);
    return help + QStringLiteral(" \u2014 ") + aliases.join(QStringLiteral(", "));
}

// indexOf gives -1 for an absent identifier, which becomes 0, the value the badge delegate takes
// as no badge.
int gitignoreOrder(const QStringList& selection, const QString& id) {
    return static_cast<int>(selection.indexOf(id)) + 1;
}

QString gitignoreAttribution() {
    return QStringLiteral("templates based on %1 (CC0)").arg(qt(Gitignore::collection));
}

StatusLineValues gitignoreStatus(int selected, const GitignoreOutput& output, bool dedupe) {
    StatusLineValues values;
    if (selected > 0)
        values.ok = counted(selected, "template") + QStringLiteral(" \u00B7 ") + counted(output.patternCount, "pattern");
    // The removal count takes the attribution's place, and only when duplicates were really
    // dropped.
    if (dedupe && output.duplicatesRemoved > 0)
        values.trailing = counted(output.duplicatesRemoved, "duplicate") + QStringLiteral(" removed");
    else
        values.trailing = gitignoreAttribution();
    return values;
}

}  // namespace tinkerdesk::MiscPackText
