/*
 * Finds matches in a text window by window, and runs that search either directly or on a shared
 * thread pool. Both ways end in deliver(), which compares run numbers before emitting the result.
 * The runner's fields belong to the thread it lives on; a worker uses captured copies and the
 * shared atomic flag, then posts its result back through the application's event queue.
 */
#include "Tinkerdesk/Editor/EditorFindSearch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"

namespace tinkerdesk {

namespace EditorFindSearch {

namespace {

Qt::CaseSensitivity sensitivity(const EditorFindQuery& query) {
    return query.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

}  // namespace

std::vector<qsizetype> findAll(QStringView text, const EditorFindQuery& query, qsizetype limit,
                               const std::function<bool()>& cancelled, bool* truncated) {
    std::vector<qsizetype> starts;
    // Cleared before the early returns, so the caller's flag is set on each path. A cancelled
    // search also leaves it false, so its partial list looks complete and the caller has to
    // discard it.
    if (truncated) *truncated = false;
    const qsizetype length = query.text.size();
    if (length == 0 || length > text.size() || limit <= 0) return starts;
    const QStringView needle(query.text);
    const Qt::CaseSensitivity cs = sensitivity(query);
    const qsizetype lastStart = text.size() - length;
    qsizetype from = 0;
    while (from <= lastStart) {
        if (cancelled && cancelled()) return starts;
        // A slice covers the matches that start in it, so it reaches a
        // query's length less one unit past its own end.
        const qsizetype sliceStarts = std::min(sliceUnits, lastStart - from + 1);
        const QStringView window = text.sliced(from, sliceStarts + length - 1);
        qsizetype next = from + sliceStarts;
        for (qsizetype local = 0;;) {
            const qsizetype found = window.indexOf(needle, local, cs);
            if (found < 0) break;
            // Tested only once a further match is found: with a limit of 2, two matches are not
            // truncated, a third makes them so.
            if (static_cast<qsizetype>(starts.size()) == limit) {
                if (truncated) *truncated = true;
                return starts;
            }
            starts.push_back(from + found);
            local = found + length;
            // A match may run past the slice, and the next slice must begin after it. With slices
            // of 4 and "aaa" in seven a's, matches start at 0 and 3, so the search resumes at 6;
            // resuming at 4 would report an overlapping match.
            next = std::max(next, from + local);
        }
        from = next;
    }
    return starts;
}

qsizetype findForward(QStringView text, const EditorFindQuery& query, qsizetype from) {
    if (query.text.isEmpty()) return -1;
    // Clamped because indexOf counts a negative start from the end of the text.
    return text.indexOf(QStringView(query.text), std::clamp<qsizetype>(from, 0, text.size()), sensitivity(query));
}

qsizetype findBackward(QStringView text, const EditorFindQuery& query, qsizetype before) {
    const qsizetype length = query.text.size();
    if (length == 0 || before <= 0) return -1;
    // lastIndexOf takes the last start it may return.
    const qsizetype lastStart = std::min(before - 1, text.size() - length);
    // A negative start would make lastIndexOf count from the end; this happens when the query is
    // longer than the text.
    if (lastStart < 0) return -1;
    return text.lastIndexOf(QStringView(query.text), lastStart, sensitivity(query));
}

// The first call needs a living application object, which becomes the pool's owner. Two threads
// let a new search begin while a cancelled one finishes its slice.
QThreadPool& pool() {
    static QThreadPool* made = [] {
        auto* threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(2);
        handBackArenasOf(*threads);
        return threads;
    }();
    return *made;
}

}  // namespace EditorFindSearch

EditorFindRunner::EditorFindRunner(QObject* parent) : QObject(parent) {
    qRegisterMetaType<EditorFindResult>("tinkerdesk::EditorFindResult");
}

EditorFindRunner::~EditorFindRunner() { cancel(); }

void EditorFindRunner::cancel() {
    // The new number rejects a result already queued for delivery, which the flag can no longer
    // stop.
    ++run_;
    if (cancelFlag_) cancelFlag_->store(true);
    cancelFlag_.reset();
    searching_ = false;
}

void EditorFindRunner::start(const FindSnapshot& snapshot, const EditorFindQuery& query) {
    cancel();
    const std::uint64_t run = run_;
    if (query.text.isEmpty() || snapshot.text.size() <= EditorFindSearch::synchronousLimit) {
        EditorFindResult result{snapshot.generation, query, {}, false};
        result.starts = EditorFindSearch::findAll(snapshot.text, query, EditorFindSearch::maximumMatches, {},
                                                  &result.truncated);
        deliver(run, std::move(result));
        return;
    }
    auto flag = std::make_shared<std::atomic<bool>>(false);
    cancelFlag_ = flag;
    searching_ = true;
    QPointer<EditorFindRunner> self(this);
    // The worker holds its own reference to the text, so the view may change
    // or go away meanwhile.
    EditorFindSearch::pool().start([self, run, flag, text = snapshot.text, generation = snapshot.generation, query] {
        EditorFindResult result{generation, query, {}, false};
        result.starts = EditorFindSearch::findAll(
            text, query, EditorFindSearch::maximumMatches, [&flag] { return flag->load(std::memory_order_relaxed); },
            &result.truncated);
        if (flag->load()) return;
        // The runner may be destroyed while the worker runs, so self is tested in the queued call,
        // on the application's thread, and not here.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, run, result = std::move(result)]() mutable {
                if (self) self->deliver(run, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void EditorFindRunner::deliver(std::uint64_t run, EditorFindResult result) {
    if (run != run_) return;
    // State is cleared before the signal, so a slot may start another search from it.
    searching_ = false;
    cancelFlag_.reset();
    emit finished(result);
}

}  // namespace tinkerdesk

#include "moc_EditorFindSearch.cpp"
