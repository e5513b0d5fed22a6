#pragma once
// How the word counter follows the selection of its own input editor. A
// selection of up to WordCounterScreenText::synchronousSelectionBytes is
// counted at once, so the figures follow the mouse; a larger one is counted
// in the background through a token run of its own, which the next
// selection, a collapsed selection or an edit cancels, so dragging across a
// large text leaves one count running at most and only the newest selection
// publishes. While a background count runs the previous figures stay.
// GUI thread only.

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

namespace tinkerdesk {

class WordCounterSelection final : public QObject {
    Q_OBJECT

public:
    explicit WordCounterSelection(QObject* parent = nullptr);
    // The same on another pool with another quiet period (tests).
    WordCounterSelection(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent = nullptr);

    // A selection change: [location, location + length) in UTF-16 units of
    // a text of textLength units. An empty selection, or one reaching past
    // the text, ends selection mode; selected() is asked for the selected
    // text only when the range is usable.
    void select(qsizetype location, qsizetype length, qsizetype textLength, const std::function<QString()>& selected,
                const WordCounterSettings& settings);
    // The text was edited: back to the whole text, and a pending count is
    // cancelled.
    void clear();

    // The figures of the selection, when one is counted.
    const std::optional<WordCounterStats>& stats() const { return stats_; }
    // A background count may still publish.
    bool isPending() const { return task_.isPending(); }
    // Background counts started so far.
    quint64 backgroundRuns() const { return task_.generation(); }

signals:
    // The selection figures were set or cleared.
    void changed();

private:
    void setStats(std::optional<WordCounterStats> stats);

    LiveComputeTask task_;
    std::optional<WordCounterStats> stats_;
    std::pair<qsizetype, qsizetype> range_{-1, 0};
};

}  // namespace tinkerdesk
