#pragma once
// The image batch that every image tool holds: the images added from the
// open panel, drops, the clipboard and the file-open flow, their details
// (thumbnail, upright size, format), the selection, a revision that restarts
// processing, a status message, and the runs that turn every image into
// encoded outputs one at a time off the GUI thread, with the exports of those
// outputs.
//
// GUI thread only. Details loads run on a pool of their own (at most half the
// cores), so a folder of thousands of photos holds up no other tool; each run
// hands one image at a time to the tool computation pool. Only value
// snapshots cross to the workers, and every result is matched back to its
// item by id and dropped when the item is gone.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

class QMimeData;
class QThreadPool;

namespace tinkerdesk {

class LiveComputePool;

// The snapshot of one item handed to background work.
struct ImageBatchInput {
    QUuid id;
    QString name;
    std::optional<QString> url;  // a local file path
    std::optional<QByteArray> data;
    std::int64_t bytes = 0;
    std::optional<ImageFileFormat> format;

    // Opens the image: the file when there is one (even with bytes too),
    // else the bytes under the name in curly quotes.
    Expected<ImageSource, ImagePackError> imageSource() const;

    friend bool operator==(const ImageBatchInput&, const ImageBatchInput&) = default;
};

struct ImageBatchItem {
    QUuid id;
    QString name;
    std::optional<QString> url;
    std::optional<QByteArray> data;
    std::int64_t bytes = 0;
    std::optional<ImagePixelSize> size;  // upright; set by the details load
    std::optional<ImageFileFormat> format;
    std::optional<ImagePackCGImage> thumbnail;  // at most 96 px on its longer side
    std::vector<ImagePackEncoded> outputs;
    std::optional<QString> note;
    std::optional<QString> error;
    bool working = false;

    ImageBatchInput input() const { return {id, name, url, data, bytes, format}; }
    std::int64_t outputBytes() const;
};

// What one image's work returns.
struct ImageBatchResult {
    std::vector<ImagePackEncoded> outputs;
    std::optional<QString> note;
};

// One image's work: its snapshot, its 1-based position in the run and the
// run's token. Runs on a worker; should stop early once the token is
// cancelled (whatever it returns then is dropped).
using ImageBatchWork =
    std::function<Expected<ImageBatchResult, ImagePackError>(const ImageBatchInput&, int, const CancellationToken&)>;

// What a details load finds out about one image.
struct ImageBatchDetails {
    std::optional<QImage> thumbnail;
    std::optional<ImagePixelSize> size;
    std::optional<ImageFileFormat> format;
    std::optional<QString> error;
};
using ImageBatchDetailsLoader = std::function<ImageBatchDetails(const ImageBatchInput&)>;

struct ImageBatchProgress {
    int done = 0;
    int total = 0;
    friend bool operator==(const ImageBatchProgress&, const ImageBatchProgress&) = default;
};

class ImageBatchState;

// One run of process(): its token and generation, the 200 ms wait (a
// single-shot timer), then one pool job per image, each awaited before the
// next. Owned by its batch; deletes itself once finished.
class ImageBatchRun final : public QObject {
    Q_OBJECT

public:
    const CancellationTokenPtr& token() const { return token_; }
    quint64 generation() const { return generation_; }
    bool isFinished() const { return finished_; }
    // The caller's task went away (its key changed, its screen closed): the
    // run stops at its next check without "Cancelled.".
    void cancel();
    // Ends the wait now instead of when the timer fires (tests).
    void endWait();

signals:
    void finished();

private:
    friend class ImageBatchState;
    ImageBatchRun(ImageBatchState& batch, ImageBatchWork work, LiveComputePool& pool, std::chrono::milliseconds wait,
                  quint64 generation);

    void begin();
    void step();
    void take(int index, Expected<ImageBatchResult, ImagePackError> result);
    void finish(bool changedNothing);
    bool stopped() const { return taskCancelled_ || token_->isCancelled(); }

    ImageBatchState& batch_;
    ImageBatchWork work_;
    LiveComputePool& pool_;
    CancellationTokenPtr token_;
    quint64 generation_;
    QTimer wait_;
    std::vector<ImageBatchInput> snapshot_;
    int next_ = 0;
    bool taskCancelled_ = false;
    bool finished_ = false;
};

class ImageBatchState final : public QObject {
    Q_OBJECT

public:
    static constexpr int thumbnailPixels = 96;
    static constexpr std::chrono::milliseconds processWait{200};

    explicit ImageBatchState(bool allowsMultiple, QObject* parent = nullptr);
    // Runs on the given pool with another wait (tests).
    ImageBatchState(bool allowsMultiple, LiveComputePool& pool, std::chrono::milliseconds wait,
                    QObject* parent = nullptr);
    ~ImageBatchState() override;

    // --- State
    const std::vector<ImageBatchItem>& items() const { return items_; }
    const std::optional<QUuid>& selection() const { return selection_; }
    void setSelection(std::optional<QUuid> id);
    const std::optional<ImageBatchProgress>& progress() const { return progress_; }
    const QStringList& lastExport() const { return lastExport_; }
    void setLastExport(QStringList files);
    const std::optional<QString>& message() const { return message_; }
    void setMessage(std::optional<QString> message);
    std::int64_t revision() const { return revision_; }
    bool allowsMultiple() const { return allowsMultiple_; }
    const CancellationTokenPtr& cancelToken() const { return cancelToken_; }

    // The item named by the selection, else the first, else nothing.
    const ImageBatchItem* selectedItem() const;
    const ImageBatchItem* item(const QUuid& id) const;
    bool canReveal() const;
    std::int64_t totalBytes() const;
    int outputCount() const;
    std::int64_t totalOutputBytes() const;

    // --- Adding and removing
    // Files and folders (folders one level deep, hidden files skipped, image
    // files only, in name order).
    void add(const QStringList& paths);
    // In-memory image bytes; a name without extension gets the sniffed one.
    void add(const QByteArray& data, const QString& name);
    // Whatever image the clipboard holds: image files, else image bytes,
    // else a path or data URI in its text; else a message says why not.
    void pasteFromClipboard();
    void paste(const QMimeData& data);
    void chooseFiles();
    // A folder, added as a dropped one is; multiple-image mode only (the file
    // dialog picks files or a folder, never both in one go).
    void chooseFolder();
    void remove(const QUuid& id);
    void clear();
    // Shows the exported files, else the file of the given item (the
    // selection's when none is given), in the file manager.
    void reveal(std::optional<QUuid> id = std::nullopt);

    // Replaces how details are loaded (tests).
    void setDetailsLoader(ImageBatchDetailsLoader loader) { detailsLoader_ = std::move(loader); }
    static ImageBatchDetails loadDetails(const ImageBatchInput& input);

    // --- Runs
    // Starts a run, superseding the current one; finished() of the returned
    // run tells when it ended.
    ImageBatchRun* process(ImageBatchWork work);
    // The Cancel button: cancels the current run's token.
    void cancelRun();

    // --- Exports
    void exportItem(const QUuid& id);
    void exportAll();
    void exportOutputs(const std::vector<ImagePackEncoded>& outputs, const QString& folder);
    void noteSaved(const QString& path);
    void noteSaved(const QString& path, int removedTags);

signals:
    void changed();

private:
    friend class ImageBatchRun;
    void addItems(std::vector<ImageBatchItem> added);
    void startDetails(const ImageBatchInput& input);
    void applyDetails(const QUuid& id, ImageBatchDetails details);
    ImageBatchItem* mutableItem(const QUuid& id);

    std::vector<ImageBatchItem> items_;
    std::optional<QUuid> selection_;
    std::optional<ImageBatchProgress> progress_;
    QStringList lastExport_;
    std::optional<QString> message_;
    std::int64_t revision_ = 0;
    bool allowsMultiple_;
    CancellationTokenPtr cancelToken_;
    quint64 runGeneration_ = 0;
    LiveComputePool* pool_ = nullptr;
    std::chrono::milliseconds wait_ = processWait;
    ImageBatchDetailsLoader detailsLoader_;
};

namespace ImageBatchText {

inline const QString noImages = QStringLiteral("No images in that selection.");
inline const QString cancelled = QStringLiteral("Cancelled.");
inline const QString noClipboardImage = QStringLiteral("The clipboard has no image.");
inline const QString pastedName = QStringLiteral("Pasted Image");
// "Exported 2 files to out."
QString exported(qsizetype count, const QString& folderName);
// "Saved photo.png." and "Saved photo.png · removed 3 tags."
QString saved(const QString& fileName);
QString saved(const QString& fileName, int removedTags);

}  // namespace ImageBatchText

// The pool on which details loads run: at most half the cores.
QThreadPool& imageDetailsPool();

}  // namespace tinkerdesk
