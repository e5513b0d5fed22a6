#include "TinkerdeskKit/CSVPack/CSVPackParser.h"

#include <algorithm>
#include <array>

#include "TinkerdeskKit/Data/CSVQuotedField.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk::CSVPackParser {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

constexpr std::size_t bytesPerPiece = parallelParseBytes / 2;
constexpr std::size_t maxPieces = 4;

char delimiterCharacter(CSVDelimiter choice, std::string_view text) {
    switch (choice) {
        case CSVDelimiter::comma: return ',';
        case CSVDelimiter::semicolon: return ';';
        case CSVDelimiter::tab: return '\t';
        case CSVDelimiter::pipe: return '|';
        case CSVDelimiter::auto_: break;
    }
    return CSVTool::detectDelimiter(text);
}

// The records of one piece of the text, read as CSVTool::parse reads a whole
// text (same fields, same line count), straight into rows of the table's
// type: each row is one allocation made when it ends, and the list of rows
// is allocated once for the piece's line breaks. A piece that ends inside a
// quoted field says so instead of failing; only the last piece's open quote
// is the text's error.
struct Piece {
    std::vector<CSVPackTable::Row> records;
    std::size_t width = 0;         // the widest record
    std::int64_t breaks = 0;       // line breaks, inside quoted fields too
    bool endsInQuotes = false;     // a quoted field runs past the piece's end
    std::int64_t quoteLine = 1;    // where that field opened, from the piece's first line
};

class PieceReader {
public:
    PieceReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {
        special_['"'] = true;
        special_['\r'] = true;
        special_['\n'] = true;
        special_[static_cast<unsigned char>(delimiter)] = true;
    }

    Piece read() {
        const std::size_t n = text_.size();
        const char* s = text_.data();
        piece_.records.reserve(estimatedRecords());
        std::size_t p = 0;
        while (p < n) {
            if (!inQuotes_) {
                std::size_t q = p;
                while (q < n && !special_[static_cast<unsigned char>(s[q])]) ++q;
                if (q > p) {
                    row_.append(s + p, q - p);
                    started_ = true;
                    p = q;
                    continue;
                }
                if (s[p] == '"' && !started_) {
                    inQuotes_ = true;
                    started_ = true;
                    piece_.quoteLine = line_;
                    ++p;
                } else if (s[p] == delimiter_) {
                    endField();
                    ++p;
                } else if (const std::size_t length = breakLength(p)) {
                    endField();
                    endRecord();
                    ++line_;
                    p += length;
                } else {
                    row_.push_back(s[p]);
                    started_ = true;
                    ++p;
                }
            } else {
                CSVQuotedField::step(text_, p, row_, inQuotes_, line_);
            }
        }
        piece_.breaks = line_ - 1;
        piece_.endsInQuotes = inQuotes_;
        if (!inQuotes_ && (started_ || !row_.empty())) {
            row_.endCell();
            endRecord();
        }
        return std::move(piece_);
    }

private:
    // The record count as the line feeds of the first 64 KB tell it, with a
    // tenth more: a byte-wise count of the whole piece costs more than the
    // list growing now and then when the lines get shorter.
    std::size_t estimatedRecords() const noexcept {
        constexpr std::size_t sampleBytes = 65536;
        const std::size_t sample = std::min(text_.size(), sampleBytes);
        const auto feeds = static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + sample, '\n'));
        if (sample == text_.size()) return feeds + 1;
        return text_.size() / sample * (feeds + 1) * 11 / 10 + 16;
    }

    std::size_t breakLength(std::size_t at) const noexcept { return CSVQuotedField::breakLength(text_, at); }

    void endField() {
        row_.endCell();
        started_ = false;
    }

    void endRecord() {
        piece_.width = std::max(piece_.width, row_.size());
        piece_.records.push_back(row_.take());
    }

    std::string_view text_;
    char delimiter_;
    std::array<bool, 256> special_{};
    Piece piece_;
    CSVPackRowBuilder row_;  // the record being read, its last cell included
    bool started_ = false;
    bool inQuotes_ = false;
    std::int64_t line_ = 1;
};

bool isBlankRecord(const CSVPackTable::Row& record) { return record.size() == 1 && record[0].empty(); }

// Where the pieces start: the first at 0, the others right after the first
// line break at or past an even share of the text. Fewer when the text has
// too few line breaks.
std::vector<std::size_t> pieceStarts(std::string_view text, std::size_t pieces) {
    std::vector<std::size_t> starts{0};
    for (std::size_t t = 1; t < pieces; ++t) {
        const std::size_t guess = std::max(starts.back(), text.size() / pieces * t);
        const std::size_t lineBreak = text.find('\n', guess);
        if (lineBreak == std::string_view::npos || lineBreak + 1 >= text.size()) break;
        starts.push_back(lineBreak + 1);
    }
    return starts;
}

// Reads the pieces at once, each as if it started a record outside quotes.
// That holds for the first, and for each next one exactly when the piece
// before it started right and ended outside quotes, as its last byte is
// then a line break ending a record. From the first piece that ends inside
// quotes (but is not the last), the rest of the text is read again as one
// piece, from that piece's start, which was right. The records are then the
// ones one reader finds, in order.
std::vector<Piece> readPieces(std::string_view text, char delimiter, std::size_t pieces) {
    std::vector<std::size_t> starts = pieceStarts(text, pieces);
    const auto end = [&](std::size_t t) { return t + 1 < starts.size() ? starts[t + 1] : text.size(); };
    std::vector<Piece> read(starts.size());
    const auto readOne = [&](std::size_t t) {
        read[t] = PieceReader(text.substr(starts[t], end(t) - starts[t]), delimiter).read();
    };
    if (starts.size() == 1) {
        readOne(0);
        return read;
    }
    runOnThreads(starts.size(), readOne);
    for (std::size_t t = 0; t + 1 < read.size(); ++t) {
        if (!read[t].endsInQuotes) continue;
        read.resize(t);
        read.push_back(PieceReader(text.substr(starts[t]), delimiter).read());
        break;
    }
    return read;
}

}  // namespace

namespace detail {

Expected<CSVPackTable, SourceError> parseInPieces(std::string_view text, const CSVPackParseOptions& options,
                                                  std::size_t pieces) {
    // Blank text of any size is no table rather than an oversized one.
    if (Unicode::isBlank(text)) return CSVPackTable::empty();
    if (auto tooLarge = ToolLimits::tooLargeMessage(text, maxInputBytes))
        return Unexpected(SourceError::unplaced(std::move(*tooLarge)));
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

    const char delimiter = delimiterCharacter(options.delimiter, text);
    // The record reader skips a byte-order mark of its own, so a second one
    // right after the first is dropped too.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<Piece> read = readPieces(text, delimiter, std::max<std::size_t>(pieces, 1));

    if (read.back().endsInQuotes) {
        std::int64_t line = read.back().quoteLine;
        for (std::size_t t = 0; t + 1 < read.size(); ++t) line += read[t].breaks;
        return Unexpected(SourceError{std::string(CSVTool::unterminatedQuoteMessage), line, 1});
    }
    // Trailing blank lines are no records.
    for (auto piece = read.rbegin(); piece != read.rend(); ++piece) {
        while (!piece->records.empty() && isBlankRecord(piece->records.back())) piece->records.pop_back();
        if (!piece->records.empty()) break;
    }
    std::size_t records = 0;
    std::size_t width = 0;
    for (const Piece& piece : read) {
        records += piece.records.size();
        width = std::max(width, piece.width);
    }
    if (records == 0) return CSVPackTable::empty();

    CSVPackTable table;
    table.hasHeader = options.hasHeader;
    table.delimiter = delimiter;
    std::size_t reference = width;
    // Where each piece's first data record goes in the table's rows.
    std::vector<std::size_t> firstRecord(read.size(), 0);
    std::vector<std::size_t> offsets(read.size(), 0);
    if (options.hasHeader) {
        CSVPackTable::Row& names = read.front().records.front();
        reference = names.size();
        table.header = CSVPackTable::normalizedHeader(names.strings(), static_cast<std::int64_t>(width));
        firstRecord[0] = 1;
        --records;
    } else {
        table.header.reserve(width);
        for (std::size_t k = 1; k <= width; ++k) table.header.push_back("column" + std::to_string(k));
    }
    for (std::size_t t = 1; t < read.size(); ++t)
        offsets[t] = offsets[t - 1] + read[t - 1].records.size() - firstRecord[t - 1];

    if (read.size() == 1) {
        // One piece: its list is the table's.
        std::vector<CSVPackTable::Row>& own = read.front().records;
        if (firstRecord[0] == 1) own.erase(own.begin());
        for (CSVPackTable::Row& record : own) {
            if (record.size() != reference) ++table.raggedRows;
            if (record.size() < width) record.resize(width);
        }
        table.rows = std::move(own);
        return table;
    }
    // Each piece's records move into the table's rows on the piece's own
    // thread, the short ones padded on the way.
    std::vector<CSVPackTable::Row> rows(records);
    std::vector<std::int64_t> ragged(read.size(), 0);
    const auto place = [&](std::size_t t) {
        std::vector<CSVPackTable::Row>& own = read[t].records;
        // Counted apart from the shared list, whose neighbouring counts
        // share a cache line.
        std::int64_t count = 0;
        for (std::size_t r = firstRecord[t]; r < own.size(); ++r) {
            CSVPackTable::Row& record = own[r];
            if (record.size() != reference) ++count;
            if (record.size() < width) record.resize(width);
            rows[offsets[t] + r - firstRecord[t]] = std::move(record);
        }
        std::vector<CSVPackTable::Row>().swap(own);
        ragged[t] = count;
    };
    runOnThreads(read.size(), place);
    table.rows = std::move(rows);
    for (const std::int64_t count : ragged) table.raggedRows += count;
    return table;
}

}  // namespace detail

std::size_t piecesFor(std::size_t bytes) {
    if (bytes < parallelParseBytes) return 1;
    return threadsFor(bytes, bytesPerPiece, maxPieces);
}

Expected<CSVPackTable, SourceError> parse(std::string_view text, const CSVPackParseOptions& options) {
    return detail::parseInPieces(text, options, piecesFor(text.size()));
}

std::string label(char delimiter) {
    if (delimiter == '\t') return "Tab";
    return std::string(1, delimiter);
}

}  // namespace tinkerdesk::CSVPackParser
