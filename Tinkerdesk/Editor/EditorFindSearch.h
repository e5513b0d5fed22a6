#pragma once
// The search behind the editors' find bar: every occurrence of a query in a
// text snapshot, left to right and not overlapping (the next occurrence is
// looked for after the end of the one before), exact or ignoring case.
//
// Long texts are searched on a worker thread in slices, so a newer query
// stops an older search within one slice; short ones at once, so typing in
// a small document shows its count without a round trip. A result carries
// the generation of the snapshot and the query it answers; the runner drops
// results of superseded searches itself.

#include <QObject>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Tinkerdesk/Editor/EditorFindTarget.h"

class QThreadPool;

namespace tinkerdesk {

struct EditorFindQuery {
    QString text;
    bool caseSensitive = false;

    bool operator==(const EditorFindQuery&) const = default;
};

struct EditorFindResult {
    std::uint64_t generation = 0;
    EditorFindQuery query;
    // Starts of the matches, ascending; each is query.text.size() long.
    std::vector<qsizetype> starts;
    // More matches exist after the last one kept.
    bool truncated = false;
};

namespace EditorFindSearch {

// At most this many matches are kept (8 MB of starts); the count then reads
// as "at least".
inline constexpr qsizetype maximumMatches = 1'000'000;
// A worker checks for a newer search after each slice of this many units.
inline constexpr qsizetype sliceUnits = 1 << 20;
// Texts up to this length are searched at once on the calling thread.
inline constexpr qsizetype synchronousLimit = 256 * 1024;

// The matches of query in text from `from` on, at most `limit` of them;
// stops early (returning what it found) once cancelled() says so, checked
// between slices. An empty query matches nothing.
std::vector<qsizetype> findAll(QStringView text, const EditorFindQuery& query, qsizetype limit = maximumMatches,
                               const std::function<bool()>& cancelled = {}, bool* truncated = nullptr);

// The first match starting at or after from; -1 when there is none.
qsizetype findForward(QStringView text, const EditorFindQuery& query, qsizetype from);
// The last match starting before `before`; -1 when there is none.
qsizetype findBackward(QStringView text, const EditorFindQuery& query, qsizetype before);

// The pool long searches run on.
QThreadPool& pool();

}  // namespace EditorFindSearch

// Runs one search at a time for a find bar: a new search cancels the one
// in flight, whose result never arrives.
class EditorFindRunner final : public QObject {
    Q_OBJECT

public:
    explicit EditorFindRunner(QObject* parent = nullptr);
    ~EditorFindRunner() override;

    // Starts searching the snapshot; finished() follows (before this returns
    // for a short text or an empty query).
    void start(const FindSnapshot& snapshot, const EditorFindQuery& query);
    // Stops the search in flight; its result is dropped.
    void cancel();
    // Whether a search is running on the pool.
    bool isSearching() const { return searching_; }

signals:
    void finished(const tinkerdesk::EditorFindResult& result);

private:
    void deliver(std::uint64_t run, EditorFindResult result);

    std::uint64_t run_ = 0;
    std::shared_ptr<std::atomic<bool>> cancelFlag_;
    bool searching_ = false;
};

}  // namespace tinkerdesk
