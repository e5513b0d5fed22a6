/*
 * Holds the column list as an immutable shared vector: an edit copies it, changes the copy and
 * passes it on to installSpecs(), which recounts, swaps the pointer and emits changed().
 * followParse() fits the list to a newly parsed header, at once for narrow ones and through
 * matchApart() on the pool for wide ones. compute() turns a table and a list into an output
 * without touching the object, and apply() stores that output. The CSVColumnsText functions turn
 * lists, counts and parses into status texts and button states.
 */
#include "Tinkerdesk/CSVPack/CSVColumnsToolState.h"

#include <algorithm>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

// A header's match with a list, made on the pool: the list it gives (none
// when it is the list matched), the header it was matched with and the
// counts of the list then shown.
struct Matched {
    std::shared_ptr<const std::vector<CSVColumnsSpec>> specs;
    // Null when the list had been matched with this header before; matched_ then stays as it is.
    std::shared_ptr<const std::vector<std::string>> header;
    CSVColumnsToolState::Counts counts;
};

}  // namespace

CSVColumnsToolState::Counts CSVColumnsToolState::Counts::of(const std::vector<CSVColumnsSpec>& specs,
                                                          const CSVPackTable& table) {
    Counts counts;
    counts.columns = specs.size();
    counts.kept = std::count_if(specs.begin(), specs.end(), [](const auto& spec) { return spec.included; });
    counts.isDefault = CSVColumnsTool::isDefault(specs, table);
    return counts;
}

CSVColumnsToolState::CSVColumnsToolState()
    : doc_(this), matching_(this), specs_(std::make_shared<const std::vector<CSVColumnsSpec>>()) {}

void CSVColumnsToolState::installSpecs(std::vector<CSVColumnsSpec> specs) {
    // Counted before the move below takes the contents of specs away.
    counts_ = Counts::of(specs, *doc_.table());
    // The list replaced may have had an entry per column of a pasted table.
    specs_ = makeCSVPackShared<const std::vector<CSVColumnsSpec>>(std::move(specs));
    emit changed();
}

void CSVColumnsToolState::setSpecs(std::vector<CSVColumnsSpec> specs) {
    // A list from outside is matched with the next parse in full.
    matched_.reset();
    replaceSpecs(std::move(specs));
}

// An equal list is dropped here: the pointer stays the same and no changed() goes out.
void CSVColumnsToolState::replaceSpecs(std::vector<CSVColumnsSpec> specs) {
    if (*specs_ == specs) return;
    installSpecs(std::move(specs));
}

void CSVColumnsToolState::setIncluded(std::size_t index, bool included) {
    if (index >= specs_->size() || (*specs_)[index].included == included) return;
    // The shared list is const and may be in use on the pool, so the change goes into a copy. The
    // test above spares that copy when nothing would change.
    auto specs = *specs_;
    specs[index].included = included;
    installSpecs(std::move(specs));
}

void CSVColumnsToolState::setName(std::size_t index, const std::string& name) {
    if (index >= specs_->size() || (*specs_)[index].name == name) return;
    auto specs = *specs_;
    specs[index].name = name;
    installSpecs(std::move(specs));
}

void CSVColumnsToolState::restoreName(std::size_t index) {
    if (index < specs_->size()) setName(index, (*specs_)[index].original);
}

void CSVColumnsToolState::keepAll() {
    auto specs = *specs_;
    for (auto& spec : specs) spec.included = true;
    replaceSpecs(std::move(specs));
}

void CSVColumnsToolState::removeAll() {
    auto specs = *specs_;
    for (auto& spec : specs) spec.included = false;
    replaceSpecs(std::move(specs));
}

void CSVColumnsToolState::reset() { setSpecs(CSVColumnsTool::defaultSpecs(*doc_.table())); }

// Finds the first entry with this original name and does nothing when there is none. The target
// counts in the list without the moved entry: in A, B, C, moving B down gives min(2, 2) = 2 and so
// A, C, B. Moving C down gives min(3, 2) = 2, its old place, and replaceSpecs() drops the
// unchanged list.
void CSVColumnsToolState::move(const std::string& original, MoveTarget target) {
    auto found = std::find_if(specs_->begin(), specs_->end(), [&](const auto& spec) { return spec.original == original; });
    if (found == specs_->end()) return;
    auto specs = *specs_;
    const auto index = static_cast<std::size_t>(found - specs_->begin());
    CSVColumnsSpec moving = specs[index];
    specs.erase(specs.begin() + static_cast<std::ptrdiff_t>(index));
    std::size_t to = index;
    switch (target) {
        case MoveTarget::up: to = index == 0 ? 0 : index - 1; break;
        case MoveTarget::down: to = std::min(index + 1, specs.size()); break;
        case MoveTarget::top: to = 0; break;
        case MoveTarget::bottom: to = specs.size(); break;
    }
    specs.insert(specs.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
    replaceSpecs(std::move(specs));
}

void CSVColumnsToolState::moveTo(std::size_t from, std::size_t to) {
    if (from >= specs_->size() || to > specs_->size()) return;
    auto specs = *specs_;
    CSVColumnsSpec moving = specs[from];
    specs.erase(specs.begin() + static_cast<std::ptrdiff_t>(from));
    // Taking the entry out shifts those after it by one. In A, B, C, D, a move from 0 to 3 becomes
    // 2 and gives B, C, A, D, with A before D; from 2 to 0 needs no shift and gives C, A, B, D.
    if (to > from) --to;
    specs.insert(specs.begin() + static_cast<std::ptrdiff_t>(std::min(to, specs.size())), std::move(moving));
    replaceSpecs(std::move(specs));
}

void CSVColumnsToolState::followParse() {
    // Revision 0 is never skipped, as followedRevision_ also starts at 0. The revision is noted
    // before the error test, so a failed parse is dealt with once.
    if (followedRevision_ == doc_.revision() && followedRevision_ != 0) return;
    followedRevision_ = doc_.revision();
    // A parse that failed is no new header: the list waits for the next
    // table that parses and is reconciled against it by name.
    if (doc_.parsed().error) return;
    const CSVPackTable& table = *doc_.table();
    // Either side being wide is enough, as a list left from a wide header can meet a narrow one. A
    // size of 4096 is matched here, 4097 on the pool.
    if (table.header.size() > matchedApart || specs_->size() > matchedApart) {
        matchApart(doc_.table());
        return;
    }
    // A match of an earlier, wider header still on its way is out of date.
    matching_.cancel();
    // Matched with this header already, the list would come back the same.
    if (matched_ && *matched_ == table.header) return;
    std::vector<CSVColumnsSpec> specs = CSVColumnsTool::reconcile(*specs_, table);
    matched_ = makeCSVPackShared<const std::vector<std::string>>(table.header);
    replaceSpecs(std::move(specs));
    // The same list over another header may no longer be the table's own.
    counts_ = Counts::of(*specs_, table);
}

void CSVColumnsToolState::matchApart(std::shared_ptr<const CSVPackTable> table) {
    const bool wasMatching = matching();
    matching_.run(
        0,
        [specs = specs_, table, matched = matched_]() {
            Matched result;
            if (!(matched && *matched == table->header)) {
                auto next = CSVColumnsTool::reconcile(*specs, *table);
                // An unchanged list is sent back as none, so specs_ keeps its pointer and holders
                // that compare by identity see no new list.
                if (next != *specs) result.specs = makeCSVPackShared<const std::vector<CSVColumnsSpec>>(std::move(next));
                result.header = makeCSVPackShared<const std::vector<std::string>>(table->header);
            }
            result.counts = Counts::of(result.specs ? *result.specs : *specs, *table);
            return result;
        },
        [this, basis = specs_, table](Matched result) {
            // The user changed the list meanwhile: that list is matched
            // instead, with the same table (the document may hold a failed
            // parse by now).
            if (specs_ != basis) {
                matchApart(table);
                return;
            }
            if (result.header) matched_ = std::move(result.header);
            if (result.specs) specs_ = std::move(result.specs);
            counts_ = result.counts;
            emit changed();
        });
    if (!wasMatching) emit changed();
}

void CSVColumnsToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (!StateFields::assign(outputDelimiter_, delimiter)) return;
    emit changed();
}

void CSVColumnsToolState::apply(CSVPackOutput output) {
    replaceHeld(output_, std::move(output));
    // Raised before the signal, so listeners can tell a new output by its number without comparing
    // contents.
    ++outputRevision_;
    emit changed();
}

// Works on its arguments alone, so it can run off the GUI thread. The list is reconciled again
// because it may still belong to an earlier header than the table's. The token is looked at once,
// before the work starts.
CSVPackOutput CSVColumnsToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                           const std::vector<CSVColumnsSpec>& specs, CSVPackOutputDelimiter delimiter,
                                           const CancellationToken& token) {
    if (!table || table->isEmpty() || token.isCancelled()) return {};
    try {
        return CSVPackOutput::fromTable(CSVColumnsTool::apply(*table, CSVColumnsTool::reconcile(specs, *table)),
                                        delimiter);
    } catch (...) {
        return CSVPackOutput::fromError(std::current_exception());
    }
}

namespace CSVColumnsText {

// Looks for a first character that is neither a space separator nor a tab. With the original "id",
// an empty name or one of two spaces gives false, while "total" gives true.
bool carriesNewName(const CSVColumnsSpec& spec) {
    if (spec.name == spec.original) return false;
    const QString trimmed = QString::fromStdString(spec.name);
    for (QChar c : trimmed)
        if (!(c.category() == QChar::Separator_Space || c == QLatin1Char('\t'))) return true;
    return false;
}

bool keepAllDisabled(const std::vector<CSVColumnsSpec>& specs) {
    return specs.empty() || std::all_of(specs.begin(), specs.end(), [](const auto& spec) { return spec.included; });
}

bool removeAllDisabled(const std::vector<CSVColumnsSpec>& specs) {
    return std::none_of(specs.begin(), specs.end(), [](const auto& spec) { return spec.included; });
}

namespace {

std::int64_t kept(const std::vector<CSVColumnsSpec>& specs) {
    return std::count_if(specs.begin(), specs.end(), [](const auto& spec) { return spec.included; });
}

}  // namespace

std::optional<QString> headerDetail(const std::vector<CSVColumnsSpec>& specs) {
    return headerDetail(specs.size(), kept(specs));
}

// The column count decides whether there is a text at all; with 5 columns and none kept it still
// reads "0 kept".
std::optional<QString> headerDetail(std::size_t columns, std::int64_t kept) {
    if (columns == 0) return std::nullopt;
    return QStringLiteral("drag to reorder · %1 kept").arg(kept);
}

std::optional<QString> statusOk(const CSVPackTable& parsed, const std::vector<CSVColumnsSpec>& specs,
                                const CSVPackOutput& output) {
    return statusOk(parsed, specs.size(), kept(specs), output);
}

std::optional<QString> statusOk(const CSVPackTable& parsed, std::size_t columns, std::int64_t kept,
                                const CSVPackOutput& output) {
    if (parsed.isEmpty()) return std::nullopt;
    return QStringLiteral("Keeping %1 of %2 columns · ").arg(kept).arg(columns) +
           csvPackRowsText(output.table->rowCount());
}

// Takes counts made beforehand, so a redraw does not walk the list.
StatusLineValues statusValues(const CSVPackDocument& doc, const CSVColumnsToolState::Counts& counts,
                              const CSVPackOutput& output) {
    StatusLineValues values;
    values.ok = statusOk(*doc.table(), counts.columns, counts.kept, output);
    values.error = doc.parsed().error;
    values.trailing = doc.formatSummary();
    return values;
}

}  // namespace CSVColumnsText

}  // namespace tinkerdesk

#include "moc_CSVColumnsToolState.cpp"
