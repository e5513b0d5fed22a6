/*
 * Holds the inputs, options and last result of a tool that appends or joins CSV tables, and does
 * the computing for it. Setters emit changed() when a value really changes; run() then copies the
 * settings into a snapshot, compute() works from that snapshot and the two parsed tables alone,
 * and apply() stores what it returned. Added files fill an empty Table A, then an empty Table B,
 * and the rest are converted on the pool and rejoin the extras list in order. followParse() moves
 * the join keys along when a document publishes a different header. Members are touched on the GUI
 * thread only; pool jobs carry their own copies.
 */
#include "Tinkerdesk/CSVPack/CSVMergeToolState.h"

#include <QLocale>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk {

namespace {

// One shared empty result stands in wherever there is none, so result_ is never null and result()
// can dereference it unchecked.
std::shared_ptr<const CSVMergeResult> emptyResult() {
    static const auto result = std::make_shared<const CSVMergeResult>(CSVMergeResult::empty());
    return result;
}

// Groups digits the way the default locale does: 1204 reads "1,204" in an English one.
QString grouped(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

using StateFields::assign;

}  // namespace

// Each call draws a fresh id, so the same file added twice gives two entries that can be removed
// one at a time.
CSVMergeExtraFile CSVMergeExtraFile::make(QString name, const QString& text) {
    // A large file's text may be let go of last on the GUI thread (a removal).
    return {QUuid::createUuid(), std::move(name), makeCSVPackShared<const std::string>(LiveUTF8::utf8(text))};
}

CSVMergeToolState::CSVMergeToolState()
    : docA_(this), docB_(this), pool_(&LiveComputePool::shared()), result_(emptyResult()) {}

// The given pool also converts the extra files, not just the two documents' parses.
CSVMergeToolState::CSVMergeToolState(LiveComputePool& pool, std::chrono::milliseconds quietPeriod)
    : docA_(pool, quietPeriod, this), docB_(pool, quietPeriod, this), pool_(&pool), result_(emptyResult()) {}

void CSVMergeToolState::setMode(Mode mode) {
    if (assign(mode_, mode)) emit changed();
}

void CSVMergeToolState::setNameA(const QString& name) {
    if (assign(nameA_, name)) emit changed();
}

void CSVMergeToolState::setNameB(const QString& name) {
    if (assign(nameB_, name)) emit changed();
}

// Every change to extras_ passes through here. The revision grows before the signal, so a listener
// comparing revisions already sees the new one.
void CSVMergeToolState::changeExtras(std::vector<CSVMergeExtraFile> extras) {
    extras_ = std::move(extras);
    ++extrasRevision_;
    emit changed();
}

void CSVMergeToolState::appendExtras(std::vector<CSVMergeExtraFile> files) {
    if (files.empty()) return;
    // Copying the list is cheap: entries share their texts through pointers, so no file content is
    // duplicated.
    auto extras = extras_;
    for (CSVMergeExtraFile& file : files) extras.push_back(std::move(file));
    changeExtras(std::move(extras));
}

void CSVMergeToolState::removeExtra(const QUuid& id) {
    auto extras = extras_;
    std::erase_if(extras, [&](const CSVMergeExtraFile& file) { return file.id == id; });
    // An unknown id leaves the size equal, and then neither the revision nor the signal moves.
    if (extras.size() != extras_.size()) changeExtras(std::move(extras));
}

void CSVMergeToolState::removeAllExtras() {
    // A batch whose entry is gone is dropped when it arrives.
    const bool converting = !pending_.empty();
    // Cleared before any signal goes out, so listeners already find convertingExtras() false. With
    // no extras in the list, dropping a pending batch still has to be announced, hence the second
    // branch below.
    pending_.clear();
    if (!extras_.empty())
        changeExtras({});
    else if (converting)
        emit changed();
}

void CSVMergeToolState::setKind(CSVJoinKind kind) {
    if (assign(kind_, kind)) emit changed();
}

void CSVMergeToolState::setLeftKey(std::optional<std::int64_t> key) {
    if (assign(leftKey_, key)) emit changed();
}

void CSVMergeToolState::setRightKey(std::optional<std::int64_t> key) {
    if (assign(rightKey_, key)) emit changed();
}

void CSVMergeToolState::setIgnoreCase(bool on) {
    if (assign(ignoreCase_, on)) emit changed();
}

void CSVMergeToolState::setTrimWhitespace(bool on) {
    if (assign(trimWhitespace_, on)) emit changed();
}

void CSVMergeToolState::setFirstMatchOnly(bool on) {
    if (assign(firstMatchOnly_, on)) emit changed();
}

void CSVMergeToolState::setSourceColumn(bool on) {
    if (assign(sourceColumn_, on)) emit changed();
}

void CSVMergeToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (assign(outputDelimiter_, delimiter)) emit changed();
}

CSVJoinOptions CSVMergeToolState::joinOptions() const {
    // A key is a list of one column index here. Column 0 is a real choice, so an unset key has to
    // be -1 rather than 0.
    return {kind_, {leftKey_.value_or(-1)}, {rightKey_.value_or(-1)}, ignoreCase_, trimWhitespace_, firstMatchOnly_};
}

// A snapshot by value: later edits on the GUI thread cannot reach a run in progress. The extras'
// texts are shared, not copied, and stay alive as long as the run holds them.
CSVMergeToolState::Run CSVMergeToolState::run() {
    Run run;
    run.mode = mode_;
    if (mode_ == Mode::append) run.extras = extras_;
    run.join = joinOptions();
    run.sourceColumn = sourceColumn_;
    run.nameA = nameA_;
    run.nameB = nameB_;
    run.hasHeader = docA_.hasHeader();
    run.delimiter = outputDelimiter_;
    return run;
}

void CSVMergeToolState::apply(Computed computed) {
    // compute() leaves the result null for a message, an error or an empty join side; the shared
    // empty result takes its place.
    result_ = computed.result ? std::move(computed.result) : emptyResult();
    replaceHeld(output_, std::move(computed.output));
    ++outputRevision_;
    emit changed();
}

// Brings both keys in line with the current headers. Returns early when neither header differs, so
// a parse that only changes rows keeps the keys the user picked.
void CSVMergeToolState::followParse() {
    // A document holding a parse error has no new header: its side keeps
    // its key and last header until a table parses again.
    const bool failedA = docA_.parsed().error.has_value();
    const bool failedB = docB_.parsed().error.has_value();
    const CSVPackHeader newA = failedA ? headerA_ : csvPackHeader(docA_.table());
    const CSVPackHeader newB = failedB ? headerB_ : csvPackHeader(docB_.table());
    if (sameCSVPackHeader(newA, headerA_) && sameCSVPackHeader(newB, headerB_)) return;

    // Must run before headerA_ and headerB_ are overwritten, since the mapping needs old and new
    // side by side. With key 0 on "id" and a header going from id,name to name,id, the key becomes
    // 1.
    const auto l = remapColumn(leftKey_, *headerA_, *newA);
    const auto r = remapColumn(rightKey_, *headerB_, *newB);
    headerA_ = newA;
    headerB_ = newB;
    const CSVPackTable& tableA = *docA_.table();
    const CSVPackTable& tableB = *docB_.table();
    std::optional<std::int64_t> left;
    std::optional<std::int64_t> right;
    // Keys are kept only as a pair. If just one carries over and both tables have content, both
    // are replaced by the suggestion, as a key suggested for one side belongs with its partner.
    if (l && r) {
        left = l;
        right = r;
    } else if (!tableA.isEmpty() && !tableB.isEmpty()) {
        const auto [suggestedLeft, suggestedRight] = CSVMergeTool::suggestedKeys(tableA, tableB);
        left = suggestedLeft;
        right = suggestedRight;
    } else {
        // With a table empty there is nothing to match against: a side keeps its carried key, else
        // takes column 0 if it has content, else stays unset. A filled Table A beside an empty
        // Table B, with no keys carried, gives 0 and unset.
        left = l ? l : (tableA.isEmpty() ? std::nullopt : std::optional<std::int64_t>(0));
        right = r ? r : (tableB.isEmpty() ? std::nullopt : std::optional<std::int64_t>(0));
        // A side whose parse failed gets its previous key back, overriding the fallback just
        // computed.
        if (failedA) left = leftKey_;
        if (failedB) right = rightKey_;
    }
    // The single | is deliberate: || would skip assigning the right key whenever the left one
    // changed. One signal covers both.
    const bool changedKeys = assign(leftKey_, left) | assign(rightKey_, right);
    if (changedKeys) emit changed();
}

// With both tables empty, four files go to A, B and one batch of two extras. With A filled and B
// empty, the first file goes to B.
void CSVMergeToolState::addFiles(PackToolState& base, std::vector<CSVPackFile> files) {
    std::size_t next = 0;
    if (base.input().isEmpty() && next < files.size()) {
        base.setInput(files[next].text);
        setNameA(files[next].name);
        ++next;
    }
    if (base.secondary().isEmpty() && next < files.size()) {
        base.setSecondary(files[next].text);
        setNameB(files[next].name);
        ++next;
    }
    // Stops here when nothing is left over, so an empty batch is never queued.
    if (next >= files.size()) return;
    files.erase(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(next));
    convertExtras(std::move(files));
}

void CSVMergeToolState::convertExtras(std::vector<CSVPackFile> files) {
    // The texts may be megabytes each: they are converted on the pool, and
    // the batch waits there for the batches added before it, so the list
    // keeps the order in which files were added.
    const std::uint64_t batch = ++lastBatch_;
    // The entry is queued before the job starts and holds the batch's place; a missing file list
    // marks it as still converting.
    pending_.push_back({batch, std::nullopt});
    emit changed();
    pool_->pool().start([pool = pool_, state = QPointer<CSVMergeToolState>(this), batch,
                         files = std::move(files)]() mutable {
        std::vector<CSVMergeExtraFile> extras;
        extras.reserve(files.size());
        for (CSVPackFile& file : files) extras.push_back(CSVMergeExtraFile::make(std::move(file.name), file.text));
        // Lets go of the original texts on the worker, before the converted ones are posted.
        files.clear();
        // The state may be gone by now; it is looked for on the GUI thread,
        // through the pool object, which outlives it.
        QMetaObject::invokeMethod(
            pool,
            [state = std::move(state), batch, extras = std::move(extras)]() mutable {
                if (state) state->receiveExtras(batch, std::move(extras));
            },
            Qt::QueuedConnection);
    });
}

// If batch 2 finishes before batch 1, it is stored and nothing is added yet; when batch 1 arrives,
// the loop takes both, 1 then 2, and they join the list in a single change.
void CSVMergeToolState::receiveExtras(std::uint64_t batch, std::vector<CSVMergeExtraFile> files) {
    const auto entry = std::find_if(pending_.begin(), pending_.end(),
                                    [batch](const PendingExtras& pending) { return pending.batch == batch; });
    // removeAllExtras() dropped this batch. Numbers are never reused, so a late arrival cannot be
    // taken for a newer batch.
    if (entry == pending_.end()) return;
    entry->files = std::move(files);
    std::vector<CSVMergeExtraFile> ready;
    while (!pending_.empty() && pending_.front().files) {
        for (CSVMergeExtraFile& file : *pending_.front().files) ready.push_back(std::move(file));
        pending_.pop_front();
    }
    if (ready.empty()) return;
    appendExtras(std::move(ready));
    // Switched only after the files are in the list, so listeners never see append mode without
    // them.
    setMode(Mode::append);
}

void CSVMergeToolState::completeSample(PackToolState& base) {
    const ToolPackSpec* spec = packSpec(Tool::csvMerge);
    if (!spec || !spec->sample || !spec->sample->secondary) return;
    if (!base.secondary().isEmpty()) return;
    // Only an exact match with the sample's text counts, so a user's own Table A never gets the
    // sample's second table beside it.
    if (base.input() != QString::fromStdString(spec->sample->input)) return;
    base.setSecondary(QString::fromStdString(*spec->sample->secondary));
}

std::size_t CSVMergeToolState::inputBytes(const PackToolState& base) const {
    // Measured only as far as the live threshold needs: exact for small
    // texts, a lower bound over it, so two large tables are not walked.
    std::size_t bytes = LiveUTF8::sizeMeasure(base.input()) + LiveUTF8::sizeMeasure(base.secondary());
    // These texts are already UTF-8, so their exact size costs nothing to read.
    for (const CSVMergeExtraFile& file : extras_) bytes += file.text->size();
    return bytes;
}

// Static and fed only by its arguments, so it can run off the GUI thread. A null table counts as
// empty.
CSVMergeToolState::Computed CSVMergeToolState::compute(const std::shared_ptr<const CSVPackTable>& tableA,
                                                       const std::shared_ptr<const CSVPackTable>& tableB,
                                                       const Run& run, const CancellationToken& token) {
    Computed computed;
    const CSVPackTable empty;
    const CSVPackTable& a = tableA ? *tableA : empty;
    const CSVPackTable& b = tableB ? *tableB : empty;
    try {
        if (run.mode == Mode::join) {
            // A join needs both sides; until then the blank return shows neither a result nor a
            // message.
            if (a.isEmpty() || b.isEmpty()) return computed;
            auto joined = CSVMergeTool::join(a, b, run.join, token);
            if (!joined) {
                computed.output = CSVPackOutput::fromMessage(joined.error().message);
                return computed;
            }
            auto result = makeCSVPackShared<CSVMergeResult>(std::move(joined).value());
            // The output is built first because the next line moves the result pointer away.
            computed.output = CSVPackOutput::fromResult(result, run.delimiter);
            computed.result = std::move(result);
            return computed;
        }
        std::vector<CSVNamedTable> tables{{run.nameA.toStdString(), a}, {run.nameB.toStdString(), b}};
        for (const CSVMergeExtraFile& file : run.extras) {
            if (token.isCancelled()) return {};
            // Each extra file has its own delimiter detected, so comma and semicolon files can be
            // mixed, while the header choice is shared by all. The first file that fails to parse
            // ends the whole run with its message.
            auto parsed = CSVPackParser::parse(*file.text, {CSVDelimiter::auto_, run.hasHeader});
            if (!parsed) {
                computed.output = CSVPackOutput::fromMessage(parsed.error().message);
                return computed;
            }
            tables.push_back({file.name.toStdString(), std::move(parsed).value()});
        }
        auto result = makeCSVPackShared<CSVMergeResult>(
            CSVMergeTool::append(tables, run.sourceColumn ? std::optional<std::string>("source") : std::nullopt, token));
        computed.output = CSVPackOutput::fromResult(result, run.delimiter);
        computed.result = std::move(result);
    } catch (...) {
        // Drops anything half filled, so a failed run carries only its error. The exception has to
        // be read inside this handler, where it is still current.
        computed = {};
        computed.output = CSVPackOutput::fromError(std::current_exception());
    }
    return computed;
}

namespace CSVMergeText {

QString modeTitle(CSVMergeToolState::Mode mode) {
    return mode == CSVMergeToolState::Mode::append ? QStringLiteral("Append") : QStringLiteral("Join");
}

QString kindTitle(CSVJoinKind kind) { return QString::fromUtf8(rawValue(kind)) + QStringLiteral(" Join"); }

// The join kind is ignored in append mode.
QString resultTitle(CSVMergeToolState::Mode mode, CSVJoinKind kind) {
    return mode == CSVMergeToolState::Mode::append ? QStringLiteral("Appended") : kindTitle(kind);
}

QString fileStem(CSVMergeToolState::Mode mode) {
    return mode == CSVMergeToolState::Mode::append ? QStringLiteral("merged") : QStringLiteral("joined");
}

QString emptyTitle(CSVMergeToolState::Mode mode) {
    return mode == CSVMergeToolState::Mode::append ? QStringLiteral("Paste or open CSV files to append")
                                                   : QStringLiteral("Paste or open two CSV tables to join");
}

QString trailing(CSVMergeToolState::Mode mode) {
    return mode == CSVMergeToolState::Mode::append ? QStringLiteral("columns = union of headers")
                                                   : QStringLiteral("blank keys never match");
}

// The matched count means different things by mode: tables appended in append mode ("from 1
// table", "from 3 tables"), Table A rows with a partner in join mode. The mode passed must be the
// one that produced the result.
std::optional<QString> statusOk(CSVMergeToolState::Mode mode, const CSVMergeResult& result,
                                const CSVPackOutput& output) {
    if (output.table->isEmpty()) return std::nullopt;
    const QString size = csvPackSizeText(*output.table);
    if (mode == CSVMergeToolState::Mode::append)
        return size + QStringLiteral(" from %1 table").arg(result.matched) +
               (result.matched == 1 ? QString() : QStringLiteral("s"));
    return size + QStringLiteral(" · ") + grouped(result.matched) + QStringLiteral(" A rows matched, ") +
           grouped(result.unmatchedLeft) + QStringLiteral(" unmatched · ") + grouped(result.unmatchedRight) +
           QStringLiteral(" B rows unmatched");
}

QString sizeText(const CSVMergeExtraFile& file) { return QString::fromStdString(ByteCount::format(file.byteCount())); }

}  // namespace CSVMergeText

}  // namespace tinkerdesk

#include "moc_CSVMergeToolState.cpp"
