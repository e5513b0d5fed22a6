#include "TinkerdeskKit/CSVPack/CSVValidateReader.h"

#include <array>
#include <cstddef>
#include <utility>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::CSVValidateTool {

namespace {

constexpr unsigned char quoteByte = '"';
constexpr unsigned char lineFeed = '\n';
constexpr unsigned char carriageReturn = '\r';

// Bytes that end a run of ordinary field bytes: the delimiter, a quote and
// the two line-break bytes. A table lookup per byte keeps the common path to
// one load and one test.
struct ByteClasses {
    std::array<bool, 256> special{};
    explicit ByteClasses(char delimiter) {
        special[static_cast<unsigned char>(delimiter)] = true;
        special[quoteByte] = true;
        special[lineFeed] = true;
        special[carriageReturn] = true;
    }
};

class Reader {
public:
    Reader(std::string_view text, char delimiter, const CancellationToken& token)
        : bytes_(reinterpret_cast<const unsigned char*>(text.data())),
          n_(text.size()),
          delimiter_(static_cast<unsigned char>(delimiter)),
          classes_(delimiter),
          token_(token) {}

    std::optional<RecordsRead> run() {
        while (i_ < n_) {
            if (++steps_ % readerPollInterval == 0 && token_.isCancelled()) return std::nullopt;
            const unsigned char c = bytes_[i_];
            if (atStart_ && c == quoteByte && i_ != literalQuote_) {
                if (readQuotedField()) break;  // the text ended at its closing quote
                continue;
            }
            if (c == delimiter_) {
                endField();
                atStart_ = true;
                ++i_;
            } else if (c == lineFeed || c == carriageReturn) {
                endField();
                emitRecord();
                i_ += (c == carriageReturn && i_ + 1 < n_ && bytes_[i_ + 1] == lineFeed) ? 2 : 1;
                ++line_;
                lineStart_ = i_;
                recordLine_ = line_;
                atStart_ = true;
            } else if (c == quoteByte) {
                if (i_ != literalQuote_) noteStray();
                takeRun();
                field_.push_back(static_cast<char>(c));
                atStart_ = false;
                ++i_;
            } else {
                // A run of ordinary bytes. Most fields are one such run and
                // are copied once, from the text, when they end.
                std::size_t end = i_ + 1;
                unsigned char high = c;
                while (end < n_ && !classes_.special[bytes_[end]]) high |= bytes_[end++];
                takeRun();
                run_ = std::string_view(reinterpret_cast<const char*>(bytes_ + i_), end - i_);
                runHigh_ |= high;
                atStart_ = false;
                i_ = end;
            }
        }
        if (!field_.empty() || !run_.empty() || !fields_.empty() || endedAtClosingQuote_) {
            endField();
            emitRecord();
        }
        return std::move(result_);
    }

private:
    // Reads the quoted field opened at i_. Returns true when its closing quote
    // is the text's last byte, which finishes the text.
    bool readQuotedField() {
        const std::size_t q = i_;
        const std::int64_t savedLine = line_;
        const std::size_t savedLineStart = lineStart_;
        // atStart_ holds, so the field's buffer is empty and can collect the
        // content directly; an unclosed quote empties it again.
        std::size_t j = q + 1;
        while (j < n_) {
            std::size_t run = j;
            while (run < n_ && bytes_[run] != quoteByte && bytes_[run] != lineFeed && bytes_[run] != carriageReturn)
                ++run;
            field_.append(reinterpret_cast<const char*>(bytes_ + j), run - j);
            if (run > j) fieldMayBeNonASCII_ = true;
            j = run;
            if (j >= n_) break;
            const unsigned char c = bytes_[j];
            if (c == lineFeed) {
                field_.push_back('\n');
                ++line_;
                lineStart_ = j + 1;
                ++j;
            } else if (c == carriageReturn) {
                field_.push_back('\r');
                if (!(j + 1 < n_ && bytes_[j + 1] == lineFeed)) {
                    ++line_;
                    lineStart_ = j + 1;
                }
                ++j;
            } else if (j + 1 == n_) {
                atStart_ = false;
                endedAtClosingQuote_ = true;
                i_ = n_;
                return true;
            } else if (bytes_[j + 1] == quoteByte) {
                field_.push_back('"');
                j += 2;
            } else {
                const std::size_t k = j + 1;
                atStart_ = false;
                if (bytes_[k] != delimiter_ && bytes_[k] != lineFeed && bytes_[k] != carriageReturn) noteStray();
                i_ = k;
                return false;
            }
        }
        result_.unclosedQuotes.push_back(
            {savedLine, static_cast<std::int64_t>(q - savedLineStart) + 1});
        line_ = savedLine;
        lineStart_ = savedLineStart;
        field_.clear();
        literalQuote_ = q;
        i_ = q;
        return false;
    }

    void noteStray() {
        const int index = static_cast<int>(fields_.size());
        if (strays_.empty() || strays_.back() != index) strays_.push_back(index);
    }

    // Moves a pending run of ordinary bytes into the field's buffer, before
    // something else is appended to the same field.
    void takeRun() {
        if (run_.empty()) return;
        field_.append(run_);
        run_ = {};
    }

    void endField() {
        const bool checkUTF8 = (runHigh_ & 0x80) != 0 || fieldMayBeNonASCII_;
        if (field_.empty() && !run_.empty()) {
            if (!checkUTF8 || Unicode::isValidUTF8(run_)) fields_.add(run_);
            else fields_.add(Unicode::validUTF8(run_));
        } else {
            takeRun();
            if (!checkUTF8 || Unicode::isValidUTF8(field_)) fields_.add(field_);
            else fields_.add(Unicode::validUTF8(field_));
        }
        field_.clear();
        run_ = {};
        runHigh_ = 0;
        fieldMayBeNonASCII_ = false;
    }

    void emitRecord() {
        result_.records.push_back(Record{fields_.take(), recordLine_, std::move(strays_)});
        strays_.clear();
    }

    const unsigned char* bytes_;
    std::size_t n_;
    unsigned char delimiter_;
    ByteClasses classes_;
    const CancellationToken& token_;

    std::size_t i_ = 0;
    std::int64_t line_ = 1;
    std::size_t lineStart_ = 0;
    std::int64_t recordLine_ = 1;
    CSVPackRowBuilder fields_;  // the record's ended fields
    std::string field_;
    std::string_view run_;  // ordinary bytes of the field not yet copied
    unsigned char runHigh_ = 0;
    bool fieldMayBeNonASCII_ = false;  // quoted content is not scanned for its high bit
    std::vector<int> strays_;
    bool atStart_ = true;
    bool endedAtClosingQuote_ = false;
    std::size_t literalQuote_ = static_cast<std::size_t>(-1);
    std::uint64_t steps_ = 0;
    RecordsRead result_;
};

}  // namespace

std::optional<RecordsRead> readRecords(std::string_view text, char delimiter, const CancellationToken& token) {
    return Reader(text, delimiter, token).run();
}

}  // namespace tinkerdesk::CSVValidateTool
