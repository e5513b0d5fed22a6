/*
 * Turns history entries, tools and settings into the wording shown to the user, keeping no state
 * between calls. Text held as std::string is read as UTF-8 and returned as a new QString. An
 * entry's optional label decides the form of several strings, which fall back to its preview, date
 * or size when it is unset. Sizes pass through one helper, so the detail line and the command
 * subtitle word them alike.
 */
#include "Tinkerdesk/History/HistoryText.h"

#include "Tinkerdesk/Foundation/StoredValues.h"

#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/RelativeDateFormat.h"

namespace tinkerdesk::HistoryText {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString toolTitle(Tool tool) {
    const std::string_view text = title(tool);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Zero is answered before the formatter is asked, so an empty input reads "0 bytes" however the
// formatter words zero.
QString size(std::int64_t utf8Bytes) {
    if (utf8Bytes == 0) return QStringLiteral("0 bytes");
    return QString::fromStdString(ByteCount::format(utf8Bytes));
}

QString detail(const HistoryEntry& entry, HistoryDate now, const RelativeDateFormat& format) {
    return QString::fromStdString(format.format(entry.date, now)) + QStringLiteral(" · ") +
           size(static_cast<std::int64_t>(entry.input.size()));
}

QString rowHelp(const HistoryEntry& entry) {
    const QString preview = QString::fromStdString(entry.preview());
    if (entry.label) return QString::fromStdString(*entry.label) + QStringLiteral(" — ") + preview;
    return preview;
}

// relativeDate is used only for an entry without a label.
QString restoreName(const HistoryEntry& entry, const QString& relativeDate) {
    if (entry.label) return QStringLiteral("Restore “") + QString::fromStdString(*entry.label) + QStringLiteral("”");
    return QStringLiteral("Restore input from ") + relativeDate;
}

QString pinHelp(bool pinned) {
    return pinned ? QStringLiteral("Unpin — expires like other entries")
                  : QStringLiteral("Pin — keep this input until you delete it");
}

QString pinName(bool pinned) { return pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"); }

QString clearHelp(Tool tool, bool hasPinned) {
    QString text = QStringLiteral("Delete the recent inputs of ") + toolTitle(tool);
    if (hasPinned) text += QStringLiteral("; pinned items stay");
    return text;
}

QString emptyMessage(Tool tool, bool recordSensitive, bool historyEnabled) {
    // This test comes first: a sensitive tool with both settings off gets the secrets message, not
    // "Recording is off". With recordSensitive on, historyEnabled alone decides.
    if (SensitivityDetector::isSensitiveTool(tool) && !recordSensitive)
        return toolTitle(tool) + QStringLiteral(" inputs are treated as secrets and aren't recorded (Settings → History).");
    if (historyEnabled) return QStringLiteral("Inputs are remembered locally a couple of seconds after you stop typing.");
    return QStringLiteral("Recording is off (Settings → History).");
}

QString abbreviatedPath(const QString& path, const QString& home) { return abbreviatedHomePath(path, home); }

QString footer(const QString& path, const QString& home) {
    return QStringLiteral("Stored only on this computer · ") + abbreviatedPath(path, home);
}

QString commandTitle(const HistoryEntry& entry, Tool tool) {
    return QStringLiteral("Load “") + QString::fromStdString(entry.title()) + QStringLiteral("” into ") + toolTitle(tool);
}

// A labelled entry shows its preview here, since the label says nothing of the content's start; an
// unlabelled one shows its size.
QString commandSubtitle(const HistoryEntry& entry) {
    if (entry.label) return QString::fromStdString(entry.preview());
    return size(static_cast<std::int64_t>(entry.input.size()));
}

}  // namespace tinkerdesk::HistoryText
