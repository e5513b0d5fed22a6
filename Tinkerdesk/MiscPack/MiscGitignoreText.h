#pragma once
// The .gitignore screen's words: the selection read from its stored text,
// the toggle that writes it back, the search mode, the section titles, the
// pane header's detail, the row help and the status line. Pure functions,
// no widgets.

#include <QString>
#include <QStringList>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Misc/Gitignore.h"

namespace tinkerdesk::MiscPackText {

namespace GitignoreWords {
inline const QString searchPrompt = QStringLiteral("Search templates: node, intellij, unity\u2026");
inline const QString searchLabel = QStringLiteral("Search gitignore templates");
inline const QString dedupeTitle = QStringLiteral("Remove Duplicates");
inline const QString dedupeHelp =
    QStringLiteral("Drop patterns an earlier template already added (negations are always kept)");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearSymbol = QStringLiteral("xmark.circle");
inline const QString clearHelp = QStringLiteral("Deselect all templates");
inline const QString saveTitle = QStringLiteral("Save .gitignore\u2026");
inline const QString saveSymbol = QStringLiteral("square.and.arrow.down");
inline const QString saveHelp = QStringLiteral("Save as .gitignore");
inline const QString fileName = QStringLiteral(".gitignore");
inline const QString templatesTitle = QStringLiteral("Templates");
inline const QString outputTitle = QStringLiteral(".gitignore");
inline const QString outputLabel = QStringLiteral("Generated .gitignore");
inline const QString noMatchSymbol = QStringLiteral("magnifyingglass");
inline const QString emptyText = QStringLiteral("Choose one or more templates");
inline const QString emptySymbol = QStringLiteral("eye.slash");
inline const QString orderHelp = QStringLiteral("Order in the generated file");
inline const QString defaultSelection = QStringLiteral("macos,swift,xcode");
inline constexpr bool defaultDedupe = true;
inline constexpr int searchIdealWidth = 240;
inline constexpr double sideBySideWidth = 560;
}  // namespace GitignoreWords

// The ticked identifiers: the stored text split at ",", empty pieces and
// pieces naming no template dropped, the rest as stored, repeats kept.
QStringList gitignoreSelection(const QString& stored);
// The stored text after toggling the identifier: its first occurrence
// removed when selected, else appended; unknown pieces are gone either way.
QString gitignoreToggled(const QString& stored, const QString& id);
// Whether the query, trimmed of spaces and tabs, is not empty.
bool gitignoreSearching(const QString& query);
// "Operating Systems", "Editors & IDEs", …
QString gitignoreSectionTitle(GitignoreTemplate::Kind kind);
// "{n} selected", or the table's total as plain digits when nothing is.
QString gitignoreTemplatesDetail(int selected, int total);
// "No template matches “{query}”", the query as typed.
QString gitignoreNoMatch(const QString& query);
// The name, then " — " and the aliases joined by ", " when there are any.
QString gitignoreRowHelp(const GitignoreTemplate& entry);
// The 1-based place of the identifier in the selection, or 0 when absent.
int gitignoreOrder(const QStringList& selection, const QString& id);
// "{n} templates · {p} patterns" (none when nothing is selected), and the
// duplicates removed or the templates' attribution.
StatusLineValues gitignoreStatus(int selected, const GitignoreOutput& output, bool dedupe);
QString gitignoreAttribution();

}  // namespace tinkerdesk::MiscPackText
