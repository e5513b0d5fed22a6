#include "Tinkerdesk/CSVPack/CSVPackDocument.h"

#include <exception>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/CSVPack/CSVPackValue.h"

namespace tinkerdesk {

namespace {

const std::string& emptyText() {
    static const std::string text;
    return text;
}

std::shared_ptr<const CSVPackTable> emptyTable() {
    static const auto table = std::make_shared<const CSVPackTable>();
    return table;
}

// What a parse run hands back: a new parse, or, when the text and options
// turned out to be the published ones, the published text it compared with.
struct ParseRunResult {
    std::optional<CSVPackParsed> parsed;
    std::shared_ptr<const std::string> publishedText;
};

}  // namespace

const std::string& CSVPackParseKey::textValue() const { return text ? *text : emptyText(); }

CSVPackParsed::CSVPackParsed() : table(emptyTable()) {}

const CSVPackParsed& CSVPackParsed::empty() {
    static const CSVPackParsed value;
    return value;
}

CSVPackParsed CSVPackParsed::parse(std::shared_ptr<const std::string> text, const CSVPackParseOptions& options,
                                   quint64 textRevision) {
    if (!text) text = std::make_shared<const std::string>();
    CSVPackParsed result;
    try {
        auto parsed = CSVPackParser::parse(*text, options);
        if (parsed)
            result.table = makeCSVPackShared<const CSVPackTable>(std::move(parsed).value());
        else
            result.error = parsed.error();
    } catch (const std::exception& error) {
        result.error = SourceError{error.what(), 1, 1};
    } catch (...) {
        result.error = SourceError{"The text could not be read as CSV.", 1, 1};
    }
    const std::size_t bytes = text->size();
    result.key = CSVPackParseKey{std::move(text), options, textRevision, bytes};
    return result;
}

CSVPackHeader csvPackHeader(const std::shared_ptr<const CSVPackTable>& table) {
    std::shared_ptr<const CSVPackTable> held = table ? table : emptyTable();
    const std::vector<std::string>* header = &held->header;
    return {std::move(held), header};
}

bool sameCSVPackHeader(const CSVPackHeader& a, const CSVPackHeader& b) {
    return a == b || *a == *b;
}

QString csvPackDelimiterName(char delimiter) {
    switch (delimiter) {
        case ',': return QStringLiteral("Comma");
        case ';': return QStringLiteral("Semicolon");
        case '\t': return QStringLiteral("Tab");
        case '|': return QStringLiteral("Pipe");
        default: return QString::fromLatin1(&delimiter, 1);
    }
}

CSVPackDocument::CSVPackDocument(QObject* parent) : QObject(parent), task_(this) {}

CSVPackDocument::CSVPackDocument(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent)
    : QObject(parent), task_(pool, quietPeriod, this) {}

CSVPackDocument::~CSVPackDocument() { task_.cancel(); }

void CSVPackDocument::setDelimiter(CSVDelimiter delimiter) {
    if (delimiter_ == delimiter) return;
    delimiter_ = delimiter;
    emit optionsChanged();
    emit changed();
}

void CSVPackDocument::setHasHeader(bool hasHeader) {
    if (hasHeader_ == hasHeader) return;
    hasHeader_ = hasHeader;
    emit optionsChanged();
    emit changed();
}

void CSVPackDocument::parse(const QString& text, quint64 textRevision) {
    const CSVPackParseOptions wanted = options();
    if (parsed_.key && parsed_.key->textRevision == textRevision && parsed_.key->options == wanted) {
        // Back to what is published: whatever runs now is stale. A run that
        // has not compared yet still holds the published text: take it back.
        reclaimPublishedText();
        task_.cancel();
        running_.reset();
        setParsing(false);
        return;
    }
    if (running_ && running_->first == textRevision && running_->second == wanted) return;
    // The exact UTF-8 size is not needed here, only which side of the live
    // threshold the text is on: a pasted table is not walked on the GUI thread.
    const std::size_t size = LiveUTF8::sizeMeasure(text);
    running_ = std::make_pair(textRevision, wanted);
    const bool waits = liveComputeWaits(size);
    setParsing(waits);
    // The texts are compared on the pool: the published key shares its text
    // with the run, and the QString is implicitly shared, so nothing large
    // is copied or converted here.
    std::shared_ptr<const std::string> publishedText = reclaimPublishedText();
    std::optional<CSVPackParseOptions> publishedOptions;
    if (parsed_.key) publishedOptions = parsed_.key->options;
    if (waits && parsed_.key && publishedText) {
        // A large text is handed to the run: once the run finds the new text
        // different it lets go of the old bytes, which then go before the new
        // parse is published instead of after it (a pasted table's bytes
        // beside its successor's). The table stays published meanwhile.
        // Should the text come back after that, it is parsed again.
        handedOver_ = publishedText;
        parsed_.key->text.reset();
    }
    task_.run(
        size,
        [text, textRevision, wanted, publishedOptions,
         publishedText = std::move(publishedText)]() mutable -> ParseRunResult {
            // The text lives on in the published key: it is let go of as a table is.
            auto utf8 = makeCSVPackShared<const std::string>(LiveUTF8::utf8(text));
            if (publishedText && publishedOptions == wanted && *publishedText == *utf8)
                return {std::nullopt, std::move(publishedText)};
            publishedText.reset();
            return {CSVPackParsed::parse(std::move(utf8), wanted, textRevision), nullptr};
        },
        [this, textRevision](ParseRunResult result) {
            running_.reset();
            if (!result.parsed) {
                // Same text and options as published: remember the newer
                // revision so the next redraw skips at once.
                if (parsed_.key) {
                    parsed_.key->textRevision = textRevision;
                    if (!parsed_.key->text) parsed_.key->text = std::move(result.publishedText);
                }
                handedOver_.reset();
                setParsing(false);
                return;
            }
            handedOver_.reset();
            publish(std::move(*result.parsed));
        });
}

std::shared_ptr<const std::string> CSVPackDocument::reclaimPublishedText() {
    if (!parsed_.key) return nullptr;
    if (!parsed_.key->text) parsed_.key->text = handedOver_.lock();
    handedOver_.reset();
    return parsed_.key->text;
}

void CSVPackDocument::publish(CSVPackParsed parsed) {
    parsed_ = std::move(parsed);
    ++revision_;
    publishedAt_ = std::chrono::steady_clock::now();
    parsing_ = false;
    emit revisionChanged(revision_);
    emit changed();
}

void CSVPackDocument::setParsing(bool parsing) {
    if (parsing_ == parsing) return;
    parsing_ = parsing;
    emit changed();
}

QString CSVPackDocument::formatLabel() const { return formatLabel(delimiter_, hasHeader_, *parsed_.table); }

std::optional<QString> CSVPackDocument::formatSummary() const { return formatSummary(delimiter_, *parsed_.table); }

QString CSVPackDocument::formatLabel(CSVDelimiter choice, bool hasHeader, const CSVPackTable& table) {
    QString label;
    if (auto chosen = character(choice))
        label = csvPackDelimiterName(*chosen);
    else if (table.isEmpty())
        label = QStringLiteral("Auto");
    else
        label = QStringLiteral("Auto (%1)").arg(csvPackDelimiterName(table.delimiter));
    if (!hasHeader) label += QStringLiteral(" · No Header");
    return label;
}

std::optional<QString> CSVPackDocument::formatSummary(CSVDelimiter choice, const CSVPackTable& table) {
    if (table.isEmpty()) return std::nullopt;
    QString summary = csvPackDelimiterName(table.delimiter).toLower();
    if (choice == CSVDelimiter::auto_) summary += QStringLiteral(" (auto)");
    summary += QStringLiteral(" · ");
    summary += table.hasHeader ? QStringLiteral("header row") : QStringLiteral("no header");
    return summary;
}

std::optional<CSVPackHeaderTracker::Change> CSVPackHeaderTracker::advance(const CSVPackParsed& parsed) {
    if (parsed.error) return std::nullopt;
    Change change{lastHeader_, parsed.table->header};
    lastHeader_ = parsed.table->header;
    return change;
}

namespace {

std::optional<std::int64_t> firstPosition(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t k = 0; k < header.size(); ++k)
        if (CSVPackText::equal(header[k], name)) return static_cast<std::int64_t>(k);
    return std::nullopt;
}

}  // namespace

std::vector<std::int64_t> remapColumns(const std::vector<std::int64_t>& indices,
                                       const std::vector<std::string>& from, const std::vector<std::string>& to) {
    std::vector<std::int64_t> mapped;
    mapped.reserve(indices.size());
    for (std::int64_t index : indices)
        if (auto position = remapColumn(index, from, to)) mapped.push_back(*position);
    return mapped;
}

std::optional<std::int64_t> remapColumn(std::optional<std::int64_t> index, const std::vector<std::string>& from,
                                        const std::vector<std::string>& to) {
    if (!index || *index < 0 || *index >= static_cast<std::int64_t>(from.size())) return std::nullopt;
    return firstPosition(to, from[static_cast<std::size_t>(*index)]);
}

}  // namespace tinkerdesk

#include "moc_CSVPackDocument.cpp"
