/*
 * Holds the state of three tabs: looking types up from typed text, browsing a filtered list, and
 * detecting the types of files from their content. For lookup, compute() works on an Inputs
 * snapshot and setOutput() installs the result. For detection, detect() starts a batch on the
 * shared pool, the worker fills rows without touching the model, and appendRows() takes them in
 * through a queued call. State and revisions are updated before changed() is emitted, so listeners
 * read finished values.
 */
#include "Tinkerdesk/SecurityPack/SecurityMIMEModel.h"

#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Collation.h"
#include "TinkerdeskKit/Platform/FileAccess.h"

namespace tinkerdesk {

namespace Text = SecurityPackText::MIME;

// Made on the first call and never deleted, so no destruction at exit can come before a late use.
SecurityMIMETabSignal& SecurityMIMETabSignal::shared() {
    static SecurityMIMETabSignal* signal = new SecurityMIMETabSignal;
    return *signal;
}

SecurityMIMEModel::SecurityMIMEModel(PackToolState& base, QObject* parent) : SecurityPackModel(base, parent) {}

bool SecurityMIMEModel::opensFiles(PackStates& states) {
    return states.custom<SecurityMIMEModel>(Tool::mimeTypes, states.state(Tool::mimeTypes)).tab() == Tab::detect;
}

// changed() goes out even when the tab stays the same, and detect() relies on that to announce its
// raised running_ count; the shared signal goes out only for a real move. tab_ is set first, so
// listeners see the new tab.
void SecurityMIMEModel::setTab(Tab tab) {
    const bool moved = tab_ != tab;
    tab_ = tab;
    emit changed();
    if (moved) emit SecurityMIMETabSignal::shared().changed();
}

// Only stores the filter; the search waits until browseRows() is called.
void SecurityMIMEModel::setBrowseFilter(const QString& filter) {
    browseFilter_ = filter;
    emit changed();
}

// Running batches are not touched: running_ keeps its count, and their rows still arrive in the
// emptied list.
void SecurityMIMEModel::clearFiles() {
    files_.clear();
    ++filesRevision_;
    emit changed();
}

std::filesystem::path SecurityMIMEModel::localPath(const QUrl& url) {
    const QByteArray local = url.toLocalFile().toUtf8();
    return std::filesystem::path(std::string(local.constData(), static_cast<std::size_t>(local.size())));
}

std::vector<std::filesystem::path> SecurityMIMEModel::droppedPaths(const QList<QUrl>& urls) {
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.push_back(localPath(url));
    // Compares file names alone, and is stable: files of the same name from different folders keep
    // the order they were dropped in.
    std::stable_sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) {
        return Collation::standardLess(a.filename().string(), b.filename().string());
    });
    return paths;
}

void SecurityMIMEModel::detect(const QList<QUrl>& urls) {
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.push_back(localPath(url));
    detect(paths);
}

void SecurityMIMEModel::detect(const std::vector<std::filesystem::path>& paths) {
    // Returns before running_ rises or the tab moves, so an empty list changes nothing.
    if (paths.empty()) return;
    std::vector<std::filesystem::path> batch(paths.begin(),
                                             paths.begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(paths.size(), Text::batchLimit)));
    ++running_;
    setTab(Tab::detect);
    // Batches run side by side and are never cancelled: each one's rows
    // come back in one step, and the working flag stays up until the last.
    QPointer<SecurityMIMEModel> self(this);
    LiveComputePool& pool = LiveComputePool::shared();
    pool.pool().start([self, poolObject = &pool, batch = std::move(batch)]() mutable {
        auto rows = std::make_shared<std::vector<DetectedFile>>(examineBatch(batch));
        // The call is aimed at the pool object because the model may be gone by now; self is
        // tested only in the queued step, and rows for a vanished model are dropped. The shared
        // pointer lets the closure be copied while the rows can still be moved out.
        QMetaObject::invokeMethod(
            poolObject,
            [self, rows] {
                if (self) self->appendRows(std::move(*rows));
            },
            Qt::QueuedConnection);
    });
}

// Rows join in the order batches finish, not the order they started. With two running, the first
// to finish takes running_ from 2 to 1 and the second to 0.
void SecurityMIMEModel::appendRows(std::vector<DetectedFile> rows) {
    files_.insert(files_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    ++filesRevision_;
    running_ = std::max(0, running_ - 1);
    emit changed();
    emit batchFinished();
}

namespace {

SecurityMIMEFile examineInto(const std::filesystem::path& path, std::vector<Byte>& buffer) {
    SecurityMIMEFile row;
    row.id = UUID::random();
    row.name = path.filename().string();
    // A path ending in a separator has an empty filename(): for /a/docs/ the parent is /a/docs,
    // which gives docs.
    if (row.name.empty()) row.name = path.parent_path().filename().string();
    row.byExtension = MIMETool::typeForExtension(row.name);

    // Looking at the path first gives a folder its own message without opening it.
    const auto status = FileAccess::status(path);
    if (!status) {
        row.error = FileAccess::errorText(status.error().code);
        return row;
    }
    if (status.value().type == FileAccess::FileType::directory) {
        row.error = std::string(Text::folderError);
        return row;
    }
    auto file = FileAccess::ReadableFile::open(path);
    if (!file) {
        row.error = FileAccess::errorText(file.error().code);
        return row;
    }
    // What is read is what the descriptor is, whatever the path names by now.
    const auto opened = file.value().status();
    if (!opened) {
        row.error = FileAccess::errorText(opened.error().code);
        return row;
    }
    if (opened.value().type == FileAccess::FileType::directory) {
        row.error = std::string(Text::folderError);
        return row;
    }
    // Pipes, devices and the like stop here, before anything is read.
    if (opened.value().type != FileAccess::FileType::regular) {
        row.error = std::string(Text::notRegularError);
        return row;
    }
    row.size = std::max<std::int64_t>(0, opened.value().size);

    // The buffer is reused across a batch, so bytes of the previous file may remain past count.
    // The view below therefore ends at count: a 10-byte file after a longer one is judged by its
    // own 10 bytes.
    buffer.resize(MIMETool::detectionLimit);
    const auto read = file.value().readSome(buffer.data(), buffer.size());
    if (!read) {
        row.error = FileAccess::errorText(read.error().code);
        return row;
    }
    const std::size_t count = read.value();
    row.detected = MIMETool::detect(ByteView(buffer.data(), count));
    if (!row.detected) row.error = std::string(count == 0 ? Text::emptyFileError : Text::unknownFormatError);
    return row;
}

}  // namespace

SecurityMIMEModel::DetectedFile SecurityMIMEModel::examine(const std::filesystem::path& path) {
    std::vector<Byte> buffer;
    return examineInto(path, buffer);
}

// Gives one row per path, in order, failures included. The limit is applied here as well, so a
// direct call is bounded too.
std::vector<SecurityMIMEModel::DetectedFile> SecurityMIMEModel::examineBatch(
    const std::vector<std::filesystem::path>& paths) {
    std::vector<DetectedFile> rows;
    const std::size_t count = std::min(paths.size(), Text::batchLimit);
    rows.reserve(count);
    std::vector<Byte> buffer;
    for (std::size_t i = 0; i < count; ++i) rows.push_back(examineInto(paths[i], buffer));
    return rows;
}

SecurityMIMEModel::Inputs SecurityMIMEModel::inputs() const { return {base().inputRevision(), input()}; }

std::size_t SecurityMIMEModel::inputSize() const { return LiveUTF8::sizeMeasure(input()); }

SecurityMIMEModel::Output SecurityMIMEModel::compute(const Inputs& inputs, const CancellationToken& token) {
    Output out;
    // The pack's size message, for a size counted without the text encoded.
    const auto refuse = [&out](std::size_t bytes) {
        const std::string size = ToolLimits::megabytes(static_cast<std::int64_t>(bytes));
        const std::string limit = ToolLimits::megabytes(ToolLimits::liveInputBytes);
        out.limitMessage = LiveUTF8::qt("Input is " + size + " \u2014 the limit for live conversion is " + limit + ".");
    };
    // 64 MB pasted made a million queries and held the window four seconds.
    // A text of more units than the limit has more bytes too: it is refused
    // by its count, never encoded.
    if (inputs.input.size() > ToolLimits::liveInputBytes) {
        // When no count comes back, out is returned empty, without a message.
        if (const std::optional<std::size_t> bytes = LiveUTF8::utf8Size(inputs.input, token)) refuse(*bytes);
        return out;
    }
    const std::string text = LiveUTF8::utf8(inputs.input);
    // The count of units is only a lower bound: a euro sign is one UTF-16 unit but three UTF-8
    // bytes, so a text that passed the first test can still be too large here.
    if (static_cast<std::int64_t>(text.size()) > ToolLimits::liveInputBytes) {
        refuse(text.size());
        return out;
    }
    out.rows = MIMETool::lookup(text);
    // A cancelled run returns its rows with an empty tsv.
    if (token.isCancelled()) return out;
    out.tsv = QString::fromStdString(Text::lookupTSV(out.rows));
    return out;
}

void SecurityMIMEModel::setOutput(Output output) {
    replaceHeld(lookup_, std::move(output));
    ++lookupRevision_;
    emit changed();
}

const std::vector<MIMEEntry>& SecurityMIMEModel::browseRows() const {
    // The optional key tells a cache never filled from one filled for an empty filter, so the
    // first call searches even without a filter. The rows behind the returned reference are
    // replaced by the first call after the filter changes.
    if (!browseKey_ || *browseKey_ != browseFilter_) {
        const QByteArray text = browseFilter_.toUtf8();
        browseRows_ = MIMETool::search(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        browseKey_ = browseFilter_;
    }
    return browseRows_;
}

QString SecurityMIMEModel::tsv() const {
    switch (tab_) {
    // This text was made in compute(); the other two tabs build theirs on each call.
    case Tab::lookup: return lookup_.tsv;
    case Tab::browse: return QString::fromStdString(Text::browseTSV(browseRows()));
    case Tab::detect: return QString::fromStdString(Text::detectTSV(files_));
    }
    return {};
}

}  // namespace tinkerdesk

#include "moc_SecurityMIMEModel.cpp"
