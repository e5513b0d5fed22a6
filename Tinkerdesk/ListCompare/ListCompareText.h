#pragma once
// The list compare screen's words, as pure functions tested without
// widgets: the tab titles with their counts, the options label, the hint
// over an empty result and the status line.

#include <QString>

#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/ListCompare/ListCompareState.h"

namespace tinkerdesk::ListCompareText {

// "Only in A", or "Only in A · 3" once either list holds text.
QString tabTitle(ListCompareOperation operation, const ListCompareState& state);
// "Options", or "Options (2)" with two options away from their defaults.
QString optionsTitle(const ListCompareState& state);
// "Only in B result".
QString outputAccessibleLabel(ListCompareOperation operation);

struct Hint {
    QString text;
    QString symbol;
    friend bool operator==(const Hint&, const Hint&) = default;
};
// The hint over the output pane, only while the shown text is empty.
std::optional<Hint> outputHint(const ListCompareState& state);

// "A: 3 unique · B: 2 unique"; nothing while both lists are empty.
StatusLineValues statusValues(const ListCompareState& state);

inline bool swapEnabled(const ListCompareState& state) { return !state.isEmpty(); }

inline const QString resultAccessibleLabel = QStringLiteral("Result");
inline const QString optionsHelp = QStringLiteral("Comparison options");
inline const QString ignoreCaseTitle = QStringLiteral("Ignore Case");
inline const QString trimTitle = QStringLiteral("Trim Whitespace");
inline const QString ignoreEmptyTitle = QStringLiteral("Ignore Empty Lines");
inline const QString sortTitle = QStringLiteral("Sort Results");
inline const QString swapTitle = QStringLiteral("Swap Lists");
inline const QString listATitle = QStringLiteral("List A");
inline const QString listBTitle = QStringLiteral("List B");
inline const QString listAAccessibleLabel = QStringLiteral("List A, one item per line");
inline const QString listBAccessibleLabel = QStringLiteral("List B, one item per line");

}  // namespace tinkerdesk::ListCompareText
