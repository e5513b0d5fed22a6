#pragma once
// The Merge tool's state: two documents (Table A is the tool's primary text,
// Table B its secondary), the extra files appended after them, the mode,
// the join kind and keys, the options, the output delimiter and the last
// result. Keys follow each new header by name, else the engine's suggestion;
// a parse that ends in an error leaves them and the last headers alone.
// Extra files are kept as whole UTF-8 texts and parsed only inside a run;
// an added file's text is converted on the pool and joins the list when it
// is ready, after every file added before it. GUI thread.

#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackFiles.h"
#include "Tinkerdesk/CSVPack/CSVPackOutput.h"
#include "TinkerdeskKit/CSVPack/CSVMergeTool.h"

namespace tinkerdesk {

class PackToolState;

// One file appended after Table A and Table B. The text is shared with the
// runs that parse it.
struct CSVMergeExtraFile {
    QUuid id;
    QString name;
    std::shared_ptr<const std::string> text;  // UTF-8, never null

    // Converts the text (any thread; added files are made on the pool).
    static CSVMergeExtraFile make(QString name, const QString& text);
    std::int64_t byteCount() const { return static_cast<std::int64_t>(text->size()); }

    friend bool operator==(const CSVMergeExtraFile& a, const CSVMergeExtraFile& b) {
        return a.id == b.id && a.name == b.name && *a.text == *b.text;
    }
};

class CSVMergeToolState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { append, join };

    // What one run reads, captured at the redraw that started it.
    struct Run {
        Mode mode = Mode::join;
        std::vector<CSVMergeExtraFile> extras;  // append mode only
        CSVJoinOptions join;
        bool sourceColumn = false;
        QString nameA;
        QString nameB;
        bool hasHeader = true;  // Table A's choice, also used for the extra files
        CSVPackOutputDelimiter delimiter = CSVPackOutputDelimiter::same;
    };

    struct Computed {
        std::shared_ptr<const CSVMergeResult> result;
        CSVPackOutput output;
    };

    CSVMergeToolState();
    // Documents that parse on another pool with another quiet period (benchmarks).
    CSVMergeToolState(LiveComputePool& pool, std::chrono::milliseconds quietPeriod);

    CSVPackDocument& docA() { return docA_; }
    CSVPackDocument& docB() { return docB_; }

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const QString& nameA() const { return nameA_; }
    const QString& nameB() const { return nameB_; }
    void setNameA(const QString& name);
    void setNameB(const QString& name);

    const std::vector<CSVMergeExtraFile>& extras() const { return extras_; }
    // Grows by one with every change of the extra files.
    std::uint64_t extrasRevision() const { return extrasRevision_; }
    void appendExtras(std::vector<CSVMergeExtraFile> files);
    // Files handed to addFiles whose texts are still being converted; they
    // are not in extras() yet.
    bool convertingExtras() const { return !pending_.empty(); }
    void removeExtra(const QUuid& id);
    // Also drops the files still converting: they never join the list.
    void removeAllExtras();

    CSVJoinKind kind() const { return kind_; }
    void setKind(CSVJoinKind kind);
    std::optional<std::int64_t> leftKey() const { return leftKey_; }
    std::optional<std::int64_t> rightKey() const { return rightKey_; }
    void setLeftKey(std::optional<std::int64_t> key);
    void setRightKey(std::optional<std::int64_t> key);
    bool ignoreCase() const { return ignoreCase_; }
    void setIgnoreCase(bool on);
    bool trimWhitespace() const { return trimWhitespace_; }
    void setTrimWhitespace(bool on);
    bool firstMatchOnly() const { return firstMatchOnly_; }
    void setFirstMatchOnly(bool on);
    bool sourceColumn() const { return sourceColumn_; }
    void setSourceColumn(bool on);
    CSVPackOutputDelimiter outputDelimiter() const { return outputDelimiter_; }
    void setOutputDelimiter(CSVPackOutputDelimiter delimiter);

    // The join options handed to the engine; an unset key reaches it as -1.
    CSVJoinOptions joinOptions() const;
    Run run();

    const CSVMergeResult& result() const { return *result_; }
    const CSVPackOutput& output() const { return output_; }
    std::uint64_t outputRevision() const { return outputRevision_; }
    void apply(Computed computed);

    // Carries the keys over to newly published headers (either document).
    void followParse();
    const std::vector<std::string>& headerA() const { return *headerA_; }
    const std::vector<std::string>& headerB() const { return *headerB_; }

    // Hands loaded files out: an empty Table A first, then an empty Table B,
    // the rest become extra files and switch the screen to append mode once
    // their texts are converted (in the order they were added).
    void addFiles(PackToolState& base, std::vector<CSVPackFile> files);
    // Loading the tool's sample into Table A also fills an empty Table B
    // with the sample's second table.
    static void completeSample(PackToolState& base);
    // The size the compute step waits on: both texts and every extra file,
    // exact below the live threshold and a lower bound above it.
    std::size_t inputBytes(const PackToolState& base) const;

    static Computed compute(const std::shared_ptr<const CSVPackTable>& tableA,
                            const std::shared_ptr<const CSVPackTable>& tableB, const Run& run,
                            const CancellationToken& token);

signals:
    void changed();

private:
    // One addFiles call's extra files, converted or still converting.
    struct PendingExtras {
        std::uint64_t batch = 0;
        std::optional<std::vector<CSVMergeExtraFile>> files;
    };

    void changeExtras(std::vector<CSVMergeExtraFile> extras);
    void convertExtras(std::vector<CSVPackFile> files);
    void receiveExtras(std::uint64_t batch, std::vector<CSVMergeExtraFile> files);

    CSVPackDocument docA_;
    CSVPackDocument docB_;
    Mode mode_ = Mode::join;
    QString nameA_ = QStringLiteral("Table A");
    QString nameB_ = QStringLiteral("Table B");
    std::vector<CSVMergeExtraFile> extras_;
    std::uint64_t extrasRevision_ = 0;
    LiveComputePool* pool_;
    std::deque<PendingExtras> pending_;
    std::uint64_t lastBatch_ = 0;
    CSVJoinKind kind_ = CSVJoinKind::left;
    std::optional<std::int64_t> leftKey_;
    std::optional<std::int64_t> rightKey_;
    bool ignoreCase_ = false;
    bool trimWhitespace_ = true;
    bool firstMatchOnly_ = false;
    bool sourceColumn_ = false;
    CSVPackOutputDelimiter outputDelimiter_ = CSVPackOutputDelimiter::same;
    std::shared_ptr<const CSVMergeResult> result_;
    CSVPackOutput output_;
    std::uint64_t outputRevision_ = 0;
    CSVPackHeader headerA_ = csvPackHeader(nullptr);
    CSVPackHeader headerB_ = csvPackHeader(nullptr);
};

namespace CSVMergeText {

// "Append", "Join": the mode tabs.
QString modeTitle(CSVMergeToolState::Mode mode);
// "Left Join" and the like: the kind picker and the result pane's title.
QString kindTitle(CSVJoinKind kind);
QString resultTitle(CSVMergeToolState::Mode mode, CSVJoinKind kind);
QString fileStem(CSVMergeToolState::Mode mode);
QString emptyTitle(CSVMergeToolState::Mode mode);
QString trailing(CSVMergeToolState::Mode mode);
// "1,204 rows · 6 columns · 1,180 A rows matched, 24 unmatched · 7 B rows
// unmatched" or "3,000 rows · 5 columns from 3 tables"; nothing while the
// output has no table.
std::optional<QString> statusOk(CSVMergeToolState::Mode mode, const CSVMergeResult& result,
                                const CSVPackOutput& output);
// The extra file's size: "0 bytes", "2 KB"…
QString sizeText(const CSVMergeExtraFile& file);

}  // namespace CSVMergeText

}  // namespace tinkerdesk
