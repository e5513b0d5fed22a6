/*
 * Derives the screen's wording from a ListCompareState on each call and keeps nothing itself.
 * Counts come from the last output, while emptiness is judged by the current lists, so the two can
 * differ until a new comparison arrives.
 */
#include "Tinkerdesk/ListCompare/ListCompareText.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk::ListCompareText {

using LiveUTF8::qt;

QString tabTitle(ListCompareOperation operation, const ListCompareState& state) {
    const QString bare = qt(title(operation));
    if (state.isEmpty()) return bare;
    const auto count = static_cast<qulonglong>(state.output().result.items(operation).size());
    return bare + QString::fromUtf8(" \u00B7 ") + QString::number(count);
}

QString optionsTitle(const ListCompareState& state) {
    // Trim and ignore empty start on, so they count when off: ignoring case with trimming off
    // gives 1 + 1 + 0 + 0, "Options (2)".
    const int count = int(state.caseInsensitive()) + int(!state.trim()) + int(!state.ignoreEmpty()) + int(state.sort());
    return count == 0 ? QStringLiteral("Options") : QStringLiteral("Options (%1)").arg(count);
}

QString outputAccessibleLabel(ListCompareOperation operation) { return qt(title(operation)) + QStringLiteral(" result"); }

std::optional<Hint> outputHint(const ListCompareState& state) {
    // Asked first, so a result still shown after both lists are cleared gets no hint over it.
    if (!state.shownText().isEmpty()) return std::nullopt;
    if (state.isEmpty()) return Hint{QStringLiteral("Paste a list into A and B"), QStringLiteral("list.bullet.indent")};
    return Hint{QStringLiteral("No items"), QStringLiteral("circle.slash")};
}

StatusLineValues statusValues(const ListCompareState& state) {
    StatusLineValues values;
    if (state.isEmpty()) return values;
    const ListCompareResult& result = state.output().result;
    values.ok = QStringLiteral("A: %1 unique \u00B7 B: %2 unique")
                    .arg(static_cast<qlonglong>(result.uniqueA))
                    .arg(static_cast<qlonglong>(result.uniqueB));
    return values;
}

}  // namespace tinkerdesk::ListCompareText
