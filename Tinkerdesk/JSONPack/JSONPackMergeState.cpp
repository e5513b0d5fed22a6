#include "Tinkerdesk/JSONPack/JSONPackMergeState.h"

#include <QStringList>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

using namespace JSONPackScreenSupport;

JSONPackMergeState::JSONPackMergeState(QObject* parent) : QObject(parent) {}

void JSONPackMergeState::setArrays(JSONMergeArrayStrategy arrays) {
    if (!StateFields::assign(arrays_, arrays)) return;
    emit changed();
}

void JSONPackMergeState::setNullDeletes(bool deletes) {
    if (!StateFields::assign(nullDeletes_, deletes)) return;
    emit changed();
}

void JSONPackMergeState::setSortKeys(bool sort) {
    if (!StateFields::assign(sortKeys_, sort)) return;
    emit changed();
}

void JSONPackMergeState::setSelectedConflict(std::optional<std::int64_t> id) {
    if (!StateFields::assign(selectedConflict_, id)) return;
    emit changed();
}

void JSONPackMergeState::setOutput(Output output) {
    if (!StateFields::assign(output_, std::move(output))) return;
    ++outputRevision_;
    emit changed();
}

JSONPackMergeState::Inputs JSONPackMergeState::inputs(JSONPackText base, JSONPackText overlay) const {
    return {std::move(base), std::move(overlay), JSONMergeOptions{arrays_, nullDeletes_, sortKeys_}};
}

JSONPackMergeState::Output JSONPackMergeState::compute(const Inputs& inputs) {
    // A blank base shows nothing, whatever the overlay holds.
    return outcome<JSONMergeResult>(inputs.base.text, [&] {
        return JSONMergeTool::merge(utf8(inputs.base.text), utf8(inputs.overlay.text), inputs.options);
    });
}

void JSONPackMergeState::swap(PackToolState& io) {
    const QString base = io.input();
    const QString overlay = io.secondary();
    io.setInput(overlay);
    io.setSecondary(base);
}

namespace JSONPackMergeText {

QString arraysLabel(JSONMergeArrayStrategy strategy) { return qt(rawValue(strategy)); }

int changedCount(const JSONPackMergeState& state) {
    return (state.nullDeletes() ? 1 : 0) + (state.sortKeys() ? 1 : 0);
}

std::optional<QString> summary(const Output& output, const QLocale& locale) {
    if (!output.value) return std::nullopt;
    return QStringLiteral("Merged ") +
           counted(output.value->documentCount, QStringLiteral("document"), QStringLiteral("documents"), locale) +
           QStringLiteral(" \u00B7 ") +
           counted(output.value->conflictTotal, QStringLiteral("value"), QStringLiteral("values"), locale) +
           QStringLiteral(" overwritten");
}

StatusLineValues statusValues(const JSONPackMergeState& state, const QLocale& locale) {
    StatusLineValues values;
    values.ok = summary(state.output(), locale);
    if (state.output().error) values.errorText = qt(state.output().error->description());
    values.trailing = trailingText;
    return values;
}

namespace {

bool fromOverlay(const JSONPackError& error) { return error.message.starts_with("Overlay"); }

}  // namespace

std::optional<SourceError> baseError(const Output& output) {
    if (!output.error || fromOverlay(*output.error)) return std::nullopt;
    return output.error->sourceError();
}

std::optional<SourceError> overlayError(const Output& output) {
    if (!output.error || !fromOverlay(*output.error)) return std::nullopt;
    return output.error->sourceError();
}

QString outputText(const Output& output) { return output.value ? qt(output.value->output) : QString(); }

bool swapDisabled(const QString& base, const QString& overlay) { return base.isEmpty() && overlay.isEmpty(); }

bool showsConflicts(const Output& output) { return output.value && !output.value->conflicts.empty(); }

QString emptyTitle(const Output& output) {
    return output.value ? QStringLiteral("Nothing was overwritten") : QStringLiteral("Overwritten values appear here");
}

QString conflictDetail(const JSONMergeResult& result) {
    const auto listed = static_cast<std::int64_t>(result.conflicts.size());
    if (listed < result.conflictTotal)
        return QStringLiteral("first ") + plain(listed) + QStringLiteral(" of ") + plain(result.conflictTotal);
    return plain(result.conflictTotal);
}

QString conflictCopyText(const JSONMergeResult& result) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(result.conflicts.size()));
    for (const JSONMergeConflict& conflict : result.conflicts)
        lines << shownPath(conflict) + QStringLiteral(": ") + qt(conflict.oldValue) + QStringLiteral(" \u2192 ") +
                     qt(conflict.newValue);
    return lines.join(QLatin1Char('\n'));
}

QString shownPath(const JSONMergeConflict& conflict) { return qt(conflict.displayPath()); }

QString documentText(const JSONMergeConflict& conflict) { return QStringLiteral("doc ") + plain(conflict.document); }

QString conflictHelp(const JSONMergeConflict& conflict) {
    return shownPath(conflict) + QStringLiteral(": ") + qt(conflict.oldValue) + QStringLiteral(" \u2192 ") +
           qt(conflict.newValue) + QStringLiteral(" (document ") + plain(conflict.document) + QLatin1Char(')');
}

QString conflictAccessibleLabel(const JSONMergeConflict& conflict) {
    return shownPath(conflict) + QStringLiteral(" changed from ") + qt(conflict.oldValue) + QStringLiteral(" to ") +
           qt(conflict.newValue) + QStringLiteral(" by document ") + plain(conflict.document);
}

}  // namespace JSONPackMergeText

}  // namespace tinkerdesk

#include "moc_JSONPackMergeState.cpp"
