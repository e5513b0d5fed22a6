#pragma once
// One CSV input of a CSV pack screen: how the user wants it read (delimiter,
// header row) and the latest parse of its text. The text itself lives in the
// tool's PackToolState; the screen hands it over with its revision counter
// whenever the text or the reading options may have changed, and the
// document parses again off the GUI thread only when something really did.
//
// revision counts the parses published so far and grows by exactly one per
// publication, so screens key their engine runs on it instead of the text.
// The parsed table is shared, never copied: work steps and grid models hold
// the same std::shared_ptr<const CSVPackTable>.
//
// GUI thread only.

#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// The text and reading options one parse belongs to. The text is shared
// with the run that parsed it; textRevision is the input's change counter at
// the time, which lets a redraw skip the comparison of megabytes of text.
struct CSVPackParseKey {
    // Null in a document's published key while a newer text above the live
    // threshold is being parsed: the run comparing with it holds it then.
    std::shared_ptr<const std::string> text;
    CSVPackParseOptions options;
    quint64 textRevision = 0;
    // The text's size in bytes, kept while the text is handed over.
    std::size_t textBytes = 0;

    const std::string& textValue() const;

    // Equal texts and options; the revision is only a shortcut and does not count.
    friend bool operator==(const CSVPackParseKey& a, const CSVPackParseKey& b) {
        return a.options == b.options && a.textValue() == b.textValue();
    }
};

struct CSVPackParsed {
    std::shared_ptr<const CSVPackTable> table;  // never null
    std::optional<SourceError> error;           // with the empty table
    std::optional<CSVPackParseKey> key;         // absent only in the empty value

    CSVPackParsed();
    static const CSVPackParsed& empty();

    // Parses the text (pure; runs on the pool). A located parser error comes
    // back as it is, anything else thrown as a SourceError at line 1, column
    // 1; the key is set in every case so a failure is not parsed again.
    static CSVPackParsed parse(std::shared_ptr<const std::string> text, const CSVPackParseOptions& options,
                               quint64 textRevision = 0);
};

// A table's header, shared with the table rather than copied: a pasted
// one-line text reads as a header of millions of names, which screens that
// keep the last header they followed or offer its columns would otherwise
// copy, compare and free on the GUI thread. The table goes when the last
// holder of either lets go, off the GUI thread as tables do. Never null.
using CSVPackHeader = std::shared_ptr<const std::vector<std::string>>;
CSVPackHeader csvPackHeader(const std::shared_ptr<const CSVPackTable>& table);
// Whether two headers hold the same names; the same header at once.
bool sameCSVPackHeader(const CSVPackHeader& a, const CSVPackHeader& b);

// The display name of a delimiter character: "Comma", "Semicolon", "Tab",
// "Pipe", or the character itself.
QString csvPackDelimiterName(char delimiter);

class CSVPackDocument final : public QObject {
    Q_OBJECT

public:
    explicit CSVPackDocument(QObject* parent = nullptr);
    // Parses on another pool with another quiet period (tests).
    CSVPackDocument(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent = nullptr);
    ~CSVPackDocument() override;

    CSVDelimiter delimiter() const { return delimiter_; }
    void setDelimiter(CSVDelimiter delimiter);
    bool hasHeader() const { return hasHeader_; }
    void setHasHeader(bool hasHeader);
    CSVPackParseOptions options() const { return {delimiter_, hasHeader_}; }

    const CSVPackParsed& parsed() const { return parsed_; }
    const std::shared_ptr<const CSVPackTable>& table() const { return parsed_.table; }
    std::uint64_t revision() const { return revision_; }
    // When the current parse was published (the epoch before the first).
    std::chrono::steady_clock::time_point publishedAt() const { return publishedAt_; }
    bool parsing() const { return parsing_; }

    // Asks for the text read with the document's current options. Nothing
    // happens when that text revision and those options are what was last
    // published or is being parsed now. Otherwise a run starts (after the
    // quiet period for more than 32000 UTF-8 bytes), superseding the one in
    // progress; a run whose text and options equal the published ones ends
    // without publishing, so typing a character and deleting it leaves
    // revision alone.
    void parse(const QString& text, quint64 textRevision);

    // The parse menu's label: "Auto", "Auto (Comma)", "Tab · No Header"…
    QString formatLabel() const;
    // How the current table was read ("comma (auto) · header row"), absent
    // while the table is empty.
    std::optional<QString> formatSummary() const;

    static QString formatLabel(CSVDelimiter choice, bool hasHeader, const CSVPackTable& table);
    static std::optional<QString> formatSummary(CSVDelimiter choice, const CSVPackTable& table);

signals:
    // Any published value changed (options, parse, revision, parsing).
    void changed();
    // A new parse was published.
    void revisionChanged(std::uint64_t revision);
    void optionsChanged();

private:
    void setParsing(bool parsing);
    void publish(CSVPackParsed parsed);
    // The published text back in the published key, when the run it was
    // handed to still holds it; null when that run let go of it.
    std::shared_ptr<const std::string> reclaimPublishedText();

    LiveComputeTask task_;
    CSVDelimiter delimiter_ = CSVDelimiter::auto_;
    bool hasHeader_ = true;
    CSVPackParsed parsed_;
    std::uint64_t revision_ = 0;
    std::chrono::steady_clock::time_point publishedAt_{};
    bool parsing_ = false;
    // The request now running, so that a redraw does not restart it.
    std::optional<std::pair<quint64, CSVPackParseOptions>> running_;
    // The published text while a run comparing with it holds it.
    std::weak_ptr<const std::string> handedOver_;
};

// Follows a document's header across parses for a screen's column choices.
// A parse that ended in an error is not a new header: the choices and the
// last good header stay, and the next table that parses is reconciled
// against that header.
class CSVPackHeaderTracker {
public:
    struct Change {
        std::vector<std::string> previous;
        std::vector<std::string> current;
        bool headerChanged() const { return previous != current; }
    };

    // The change a newly published parse brings, or nothing while it holds
    // an error.
    std::optional<Change> advance(const CSVPackParsed& parsed);
    const std::vector<std::string>& lastHeader() const { return lastHeader_; }

private:
    std::vector<std::string> lastHeader_;
};

// A selection of columns carried over to a changed header by name: each old
// index below the old header's length becomes the first position in the new
// header of an equal name; names no longer there drop out.
std::vector<std::int64_t> remapColumns(const std::vector<std::int64_t>& indices,
                                       const std::vector<std::string>& from, const std::vector<std::string>& to);
std::optional<std::int64_t> remapColumn(std::optional<std::int64_t> index, const std::vector<std::string>& from,
                                        const std::vector<std::string>& to);

}  // namespace tinkerdesk
