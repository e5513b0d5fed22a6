#pragma once
// The MIME Types tool's model: the tab shown, the Browse filter, the rows of
// examined files and whether a batch of files is being examined. The Lookup
// text is the pack's input text, shared with history and samples.
//
// Files are examined on the computation pool, at most 500 per batch and
// only their first 64 KB each. Every item is opened without waiting and
// judged by the status of the open descriptor, so a named pipe, a socket or
// a device becomes a row saying so instead of a read that never returns.

#include <QList>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/SecurityPack/SecurityMIMEText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/MIMETool.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

class PackStates;
class PackToolState;

// Says that a MIME Types model changed its tab: on the Detect File tab the
// screen takes Ctrl+O, so the menu bar's "Open…" gives its shortcut up.
class SecurityMIMETabSignal final : public QObject {
    Q_OBJECT

public:
    static SecurityMIMETabSignal& shared();

signals:
    void changed();
};

class SecurityMIMEModel final : public SecurityPackModel {
    Q_OBJECT

public:
    using Tab = SecurityMIMETab;
    using DetectedFile = SecurityMIMEFile;

    explicit SecurityMIMEModel(PackToolState& base, QObject* parent = nullptr);

    Tab tab() const { return tab_; }
    void setTab(Tab tab);
    const QString& browseFilter() const { return browseFilter_; }
    void setBrowseFilter(const QString& filter);
    const std::vector<DetectedFile>& files() const { return files_; }
    // Raised whenever the rows change.
    quint64 filesRevision() const { return filesRevision_; }
    // "Clear".
    void clearFiles();
    // A batch is running.
    bool detecting() const { return running_ > 0; }

    // Starts one batch over the first 500 paths, in their order; the rows
    // are appended when the whole batch is done. Nothing happens for no
    // paths; otherwise the Detect File tab is shown at once.
    void detect(const std::vector<std::filesystem::path>& paths);
    // The local files among the URLs, in their order.
    void detect(const QList<QUrl>& urls);

    // What one item is: runs on any thread, touches no model.
    static DetectedFile examine(const std::filesystem::path& path);
    static std::vector<DetectedFile> examineBatch(const std::vector<std::filesystem::path>& paths);

    // What the Lookup tab's run reads: the text, told apart by its
    // revision (a pasted document is never compared unit by unit).
    struct Inputs {
        quint64 inputRevision = 0;
        QString input;
        friend bool operator==(const Inputs& a, const Inputs& b) { return a.inputRevision == b.inputRevision; }
    };
    // What the Lookup tab shows: its rows, or why there are none for an
    // input past the live size limit, as the other screens of the pack say
    // it; and the rows as the copied table text.
    struct Output {
        std::vector<MIMELookupRow> rows;
        std::optional<QString> limitMessage;
        QString tsv = QString::fromStdString(SecurityPackText::MIME::lookupTSV({}));
    };

    // The lookup runs on the pool as the text changes, and the newest text's
    // result is the one shown (the screen's live helper drives it).
    Inputs inputs() const;
    std::size_t inputSize() const;
    static Output compute(const Inputs& inputs, const CancellationToken& token);
    void setOutput(Output output);
    // Raised whenever a lookup's result is published.
    quint64 lookupRevision() const { return lookupRevision_; }

    // The rows the Lookup and Browse tabs show: the last published lookup,
    // and the table under the filter, made again only when it changed.
    const std::vector<MIMELookupRow>& lookupRows() const { return lookup_.rows; }
    const std::optional<QString>& lookupLimitMessage() const { return lookup_.limitMessage; }
    const QString& lookupTSV() const { return lookup_.tsv; }
    const std::vector<MIMEEntry>& browseRows() const;
    // The current tab's table as tab-separated text, without a final line
    // feed.
    QString tsv() const;

    // The dropped files as detect() takes them: the local files, sorted by
    // name as a file manager lists them (file2 before file10).
    static std::vector<std::filesystem::path> droppedPaths(const QList<QUrl>& urls);
    static std::filesystem::path localPath(const QUrl& url);

    // Whether the tool's screen, shown over these states, opens files with
    // Ctrl+O (its Detect File tab).
    static bool opensFiles(PackStates& states);

signals:
    // A batch's rows were appended (tests and benchmarks wait for it).
    void batchFinished();

private:
    void appendRows(std::vector<DetectedFile> rows);

    Tab tab_ = Tab::lookup;
    QString browseFilter_;
    std::vector<DetectedFile> files_;
    quint64 filesRevision_ = 0;
    int running_ = 0;

    Output lookup_;
    quint64 lookupRevision_ = 0;
    mutable std::optional<QString> browseKey_;
    mutable std::vector<MIMEEntry> browseRows_;
};

}  // namespace tinkerdesk
