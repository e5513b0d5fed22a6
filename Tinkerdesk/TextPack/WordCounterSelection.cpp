/*
 * Turns a selection range into word-count figures, on the spot for a short text and through task_
 * for a longer one. Both ways end in setStats(), which stores the figures and emits changed().
 * range_ links a background count to the selection it was started for.
 */
#include "Tinkerdesk/TextPack/WordCounterSelection.h"

#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {

namespace Text = WordCounterScreenText;

WordCounterSelection::WordCounterSelection(QObject* parent) : QObject(parent), task_(this) {}

WordCounterSelection::WordCounterSelection(LiveComputePool& pool, std::chrono::milliseconds quietPeriod,
                                           QObject* parent)
    : QObject(parent), task_(pool, quietPeriod, this) {}

void WordCounterSelection::select(qsizetype location, qsizetype length, qsizetype textLength,
                                  const std::function<QString()>& selected, const WordCounterSettings& settings) {
    // In a text of 12 units, location 8 with length 4 ends at 12 and is counted; length 5 ends at
    // 13 and clears.
    if (length <= 0 || location < 0 || textLength < location + length) {
        clear();
        return;
    }
    const std::pair<qsizetype, qsizetype> range{location, length};
    range_ = range;
    QString text = selected();
    const qint64 bytes = utf8Length(text);
    if (bytes <= Text::synchronousSelectionBytes) {
        // An earlier, larger count may still be running and must not replace these newer figures.
        task_.cancel();
        setStats(Text::count(text, settings));
        return;
    }
    // A newer run cancels this one's token; the range check keeps a count
    // that outran its supersession from showing.
    task_.run(
        static_cast<std::size_t>(bytes),
        [text = std::move(text), settings](const CancellationToken& token) { return Text::count(text, settings, &token); },
        [this, range](WordCounterStats stats) {
            if (range_ == range) setStats(std::move(stats));
        });
}

void WordCounterSelection::clear() {
    task_.cancel();
    // No accepted selection starts at -1, so a late count can't match this range.
    range_ = {-1, 0};
    setStats(std::nullopt);
}

void WordCounterSelection::setStats(std::optional<WordCounterStats> stats) {
    // Going from none to none stays silent, so moving a bare caret causes no refresh.
    if (!stats && !stats_) return;
    stats_ = std::move(stats);
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_WordCounterSelection.cpp"
