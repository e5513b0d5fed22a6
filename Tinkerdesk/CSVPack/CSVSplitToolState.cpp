/*
 * Keeps the options, the last result and the selection of a CSV split, and emits changed() when
 * they move. Most setters emit only when assign() reports a new value, so writing the same value
 * back stays quiet. compute() is static and reads only its arguments, so the split can run apart
 * from the state; its Computed then goes to apply(), which swaps in the result and settles the
 * selection. result_ is never null, and the accessors dereference it without a check.
 */
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"

#include <QLocale>

#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk {

namespace {

// One empty split shared by every state and built on first use. It takes the place of a missing
// result, which keeps result_ non-null.
std::shared_ptr<const CSVSplitResult> emptyResult() {
    static const auto result = std::make_shared<const CSVSplitResult>(CSVSplitResult::empty());
    return result;
}

using StateFields::assign;

}  // namespace

CSVSplitToolState::CSVSplitToolState() : doc_(this), result_(emptyResult()) {}

CSVSplitToolState::CSVSplitToolState(LiveComputePool& pool, std::chrono::milliseconds quietPeriod)
    : doc_(pool, quietPeriod, this), result_(emptyResult()) {}

void CSVSplitToolState::setMode(Mode mode) {
    if (assign(mode_, mode)) emit changed();
}

void CSVSplitToolState::setRowsPerFile(std::int64_t rows) {
    if (assign(rowsPerFile_, rows)) emit changed();
}

void CSVSplitToolState::setColumn(std::optional<std::int64_t> column) {
    if (assign(column_, column)) emit changed();
}

void CSVSplitToolState::setBaseName(const QString& baseName) {
    if (assign(baseName_, baseName)) emit changed();
}

void CSVSplitToolState::setOutputDelimiter(CSVPackOutputDelimiter delimiter) {
    if (assign(outputDelimiter_, delimiter)) emit changed();
}

CSVSplitMode CSVSplitToolState::splitMode() const {
    return mode_ == Mode::column ? CSVSplitMode::byColumn(column_.value_or(-1)) : CSVSplitMode::everyRows(rowsPerFile_);
}

// The selection is matched by file name, not by position: a selected part-003.csv survives a new
// split that still has that name, and gives way to the first part when the new split ends at
// part-002.csv. The revision rises on each call, even for an equal result, because the view
// compares it instead of the parts. changed() comes last so that listeners see result, error,
// revision and selection in step.
void CSVSplitToolState::apply(Computed computed) {
    result_ = computed.result ? std::move(computed.result) : emptyResult();
    error_ = std::move(computed.error);
    ++resultRevision_;
    const auto& parts = result_->parts;
    const bool kept = selectedPart_ && std::any_of(parts.begin(), parts.end(), [&](const CSVSplitPart& part) {
                          return part.fileName == *selectedPart_;
                      });
    if (!kept) selectedPart_ = parts.empty() ? std::nullopt : std::optional<std::string>(parts.front().fileName);
    emit changed();
}

void CSVSplitToolState::setSelectedPart(std::optional<std::string> fileName) {
    if (assign(selectedPart_, std::move(fileName))) emit changed();
}

// A selected name that matches no part counts as no selection, so a result with parts yields a
// valid index.
std::int64_t CSVSplitToolState::currentPartIndex() const {
    const auto& parts = result_->parts;
    if (parts.empty()) return -1;
    if (selectedPart_)
        for (std::size_t k = 0; k < parts.size(); ++k)
            if (parts[k].fileName == *selectedPart_) return static_cast<std::int64_t>(k);
    return 0;
}

// The pointer reaches into result_, so it must not be kept across apply(), which may free the old
// result.
const CSVSplitPart* CSVSplitToolState::currentPart() const {
    const std::int64_t index = currentPartIndex();
    return index < 0 ? nullptr : &result_->parts[static_cast<std::size_t>(index)];
}

void CSVSplitToolState::setPartOutput(CSVPackOutput output) {
    partOutput_ = std::move(output);
    ++partOutputRevision_;
    emit changed();
}

void CSVSplitToolState::setExporting(bool exporting) {
    if (assign(exporting_, exporting)) emit changed();
}

void CSVSplitToolState::followParse() {
    // A parse that failed is no new header: the column waits for the next table.
    if (doc_.parsed().error) return;
    const CSVPackTable& table = *doc_.table();
    // The column is an index into the old header, so lastHeader_ has to be read here before it is
    // replaced below.
    auto column = remapColumn(column_, *lastHeader_, table.header);
    if (!column) column = CSVSplitTool::suggestedColumn(table);
    lastHeader_ = csvPackHeader(doc_.table());
    setColumn(column);
}

// A null or empty table gives neither result nor error, which apply() turns into the empty split.
// Engine errors and exceptions both end as text in error, with result left null.
CSVSplitToolState::Computed CSVSplitToolState::compute(const std::shared_ptr<const CSVPackTable>& table,
                                                       const CSVSplitMode& mode, const std::string& baseName,
                                                       const CancellationToken& token) {
    Computed computed;
    if (!table || table->isEmpty()) return computed;
    try {
        auto result = CSVSplitTool::run(*table, mode, baseName, token);
        if (result)
            computed.result = makeCSVPackShared<const CSVSplitResult>(std::move(result).value());
        else
            computed.error = result.error().message;
    } catch (const std::exception& failure) {
        computed.error = failure.what();
    }
    return computed;
}

namespace CSVSplitText {

QString modeTitle(CSVSplitToolState::Mode mode) {
    return mode == CSVSplitToolState::Mode::rows ? QStringLiteral("Every N Rows") : QStringLiteral("By Column");
}

QString fileNamesHelp(const QString& baseName) {
    return QStringLiteral("File names: %1-001.csv, %1-002.csv…").arg(baseName);
}

std::optional<QString> statusOk(const CSVSplitResult& result, const CSVPackTable& parsed) {
    if (result.parts.empty()) return std::nullopt;
    const auto parts = static_cast<qlonglong>(result.parts.size());
    return CountedText::counted(QLocale().toString(parts), parts, u"file") + QStringLiteral(" from ") +
           csvPackRowsText(parsed.rowCount());
}

std::optional<QString> trailing(const CSVPackDocument& doc) {
    if (doc.table()->hasHeader) return QStringLiteral("header row repeated in every file");
    return doc.formatSummary();
}

QString previewTitle(const CSVSplitPart* part) {
    return part ? QString::fromStdString(part->fileName) : QStringLiteral("Part");
}

// Drops one .csv ending in either case: orders-001.CSV gives orders-001, and a name without the
// ending stays whole.
QString previewStem(const CSVSplitPart* part) {
    if (!part) return QStringLiteral("part");
    QString name = QString::fromStdString(part->fileName);
    if (name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

QString rowsText(std::int64_t rows) { return QLocale().toString(static_cast<qlonglong>(rows)); }

// The user's locale reads the text first, so 1,000 typed under US English means 1000; the C locale
// is the second try. Empty text fails both and gives nothing.
std::optional<std::int64_t> rowsValue(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    qlonglong value = QLocale().toLongLong(trimmed, &ok);
    if (!ok) value = QLocale::c().toLongLong(trimmed, &ok);
    if (!ok) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace CSVSplitText

}  // namespace tinkerdesk

#include "moc_CSVSplitToolState.cpp"
