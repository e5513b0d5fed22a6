/*
 * Keeps the image items of a batch and moves slow work off the thread that owns them. Adding items
 * starts a background load of their details, and process() creates an ImageBatchRun that sends one
 * image at a time to a pool. Workers get copies of the inputs, and their results return as queued
 * calls that look the item up by id, so a result for a removed item is dropped. A shared
 * cancellation token links the batch to its latest run, and changed() tells views to read the
 * state again.
 */
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <utility>

#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Images/ImageInputSource.h"

namespace tinkerdesk {

namespace {

QString quoted(const QString& text) { return QStringLiteral("“%1”").arg(text); }

QString describe(const ImagePackError& error) { return QString::fromStdString(error.message); }

}  // namespace

// Created on first use and owned by the application object, which must exist by then. It gets half
// the ideal thread count but at least one: 8 gives 4, while 1 gives 0 and is raised to 1.
QThreadPool& imageDetailsPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() / 2));
        return made;
    }();
    return *pool;
}

// --- ImageBatchInput

Expected<ImageSource, ImagePackError> ImageBatchInput::imageSource() const {
    // A file path takes precedence over bytes. encodeName() turns the QString into the byte
    // encoding the file system uses.
    if (url) return ImagePackCodec::openImageSource(std::filesystem::path(QFile::encodeName(*url).toStdString()));
    if (data) {
        const QString shown = quoted(name);
        return ImagePackCodec::openImageSource(
            ByteView(reinterpret_cast<const std::uint8_t*>(data->constData()), static_cast<std::size_t>(data->size())),
            shown.toStdString());
    }
    return Unexpected(ImagePackError(QStringLiteral("%1 has no data.").arg(quoted(name)).toStdString()));
}

std::int64_t ImageBatchItem::outputBytes() const {
    std::int64_t sum = 0;
    for (const ImagePackEncoded& output : outputs) sum += static_cast<std::int64_t>(output.data.size());
    return sum;
}

// --- ImageBatchText

namespace ImageBatchText {

QString exported(qsizetype count, const QString& folderName) {
    return QStringLiteral("Exported %1 file%2 to %3.").arg(count).arg(count == 1 ? "" : "s", folderName);
}

QString saved(const QString& fileName) { return QStringLiteral("Saved %1.").arg(fileName); }

QString saved(const QString& fileName, int removedTags) {
    return QStringLiteral("Saved %1 · removed %2 tag%3.").arg(fileName).arg(removedTags).arg(removedTags == 1 ? "" : "s");
}

}  // namespace ImageBatchText

// --- ImageBatchState

ImageBatchState::ImageBatchState(bool allowsMultiple, QObject* parent)
    : QObject(parent), allowsMultiple_(allowsMultiple), pool_(nullptr) {}

// Only the pool's address is kept, so the pool must outlive the batch. The other constructor
// leaves it null, and process() then falls back to the shared pool.
ImageBatchState::ImageBatchState(bool allowsMultiple, LiveComputePool& pool, std::chrono::milliseconds wait,
                                 QObject* parent)
    : QObject(parent), allowsMultiple_(allowsMultiple), pool_(&pool), wait_(wait) {}

// Runs are children of the batch and are destroyed with it, but work on a pool thread shares
// ownership of the token and can still read it afterwards.
ImageBatchState::~ImageBatchState() {
    // A run still waiting for its image's work learns through its token.
    if (cancelToken_) cancelToken_->cancel();
}

// The id is not checked against the items; selectedItem() copes with one that matches nothing.
void ImageBatchState::setSelection(std::optional<QUuid> id) {
    if (selection_ == id) return;
    selection_ = id;
    emit changed();
}

void ImageBatchState::setLastExport(QStringList files) {
    lastExport_ = std::move(files);
    emit changed();
}

void ImageBatchState::setMessage(std::optional<QString> message) {
    if (message_ == message) return;
    message_ = std::move(message);
    emit changed();
}

// The pointer leads into the items_ vector, so adding, removing or clearing items can invalidate
// it. Keep the id across such calls and look the item up again.
const ImageBatchItem* ImageBatchState::item(const QUuid& id) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const ImageBatchItem& i) { return i.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

ImageBatchItem* ImageBatchState::mutableItem(const QUuid& id) { return const_cast<ImageBatchItem*>(item(id)); }

// Falls back to the first item when nothing is selected or the selected id is no longer there;
// null means the batch is empty.
const ImageBatchItem* ImageBatchState::selectedItem() const {
    if (selection_)
        if (const ImageBatchItem* chosen = item(*selection_)) return chosen;
    return items_.empty() ? nullptr : &items_.front();
}

// Exported files count first. Otherwise the shown item needs a path, which one added from bytes
// does not have.
bool ImageBatchState::canReveal() const {
    if (!lastExport_.isEmpty()) return true;
    const ImageBatchItem* chosen = selectedItem();
    return chosen && chosen->url;
}

std::int64_t ImageBatchState::totalBytes() const {
    std::int64_t sum = 0;
    for (const ImageBatchItem& i : items_) sum += i.bytes;
    return sum;
}

// Counts outputs, not images: two items with 3 and 1 outputs give 4.
int ImageBatchState::outputCount() const {
    int count = 0;
    for (const ImageBatchItem& i : items_) count += static_cast<int>(i.outputs.size());
    return count;
}

std::int64_t ImageBatchState::totalOutputBytes() const {
    std::int64_t sum = 0;
    for (const ImageBatchItem& i : items_) sum += i.outputBytes();
    return sum;
}

void ImageBatchState::add(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    QStringList files;
    for (const QUrl& url : ImagePackCodec::expandImageURLs(urls)) files << url.toLocalFile();
    if (files.isEmpty()) {
        // An empty list of paths clears the message, while paths that yield no images set one. The
        // items stay as they were in both cases.
        setMessage(paths.isEmpty() ? std::nullopt : std::optional<QString>(ImageBatchText::noImages));
        return;
    }
    if (!allowsMultiple_) files = files.mid(0, 1);
    std::vector<ImageBatchItem> added;
    for (const QString& path : files) {
        const QFileInfo info(path);
        ImageBatchItem made;
        made.id = QUuid::createUuid();
        made.name = info.fileName();
        made.url = info.absoluteFilePath();
        made.bytes = info.exists() ? info.size() : 0;
        // This is a first guess from the file name; applyDetails() replaces it when the loaded
        // image reports a format.
        made.format = ImageFileFormats::fromExtension(info.suffix().toStdString());
        added.push_back(std::move(made));
    }
    addItems(std::move(added));
}

void ImageBatchState::add(const QByteArray& data, const QString& name) {
    ImageBatchItem made;
    made.id = QUuid::createUuid();
    made.format = ImageFileFormats::sniff(
        ByteView(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())));
    made.name = name;
    // A name without a suffix gets one from the sniffed format, or png if the bytes are not
    // recognised: "shot" with unknown bytes becomes "shot.png".
    if (QFileInfo(name).suffix().isEmpty())
        made.name += QLatin1Char('.') + (made.format ? QString::fromUtf8(ImageFileFormats::fileExtension(*made.format))
                                                     : QStringLiteral("png"));
    made.data = data;
    made.bytes = data.size();
    std::vector<ImageBatchItem> added;
    added.push_back(std::move(made));
    addItems(std::move(added));
}

void ImageBatchState::addItems(std::vector<ImageBatchItem> added) {
    message_.reset();
    if (!added.empty()) selection_ = added.front().id;
    std::vector<ImageBatchInput> inputs;
    // The inputs are copied out first because the items are moved into items_ below, and the
    // detail loads still need them.
    for (const ImageBatchItem& i : added) inputs.push_back(i.input());
    if (allowsMultiple_) {
        for (ImageBatchItem& i : added) items_.push_back(std::move(i));
    } else {
        // A batch for one image swaps its item out. Details still loading for the old one find no
        // matching id later and are ignored.
        items_ = std::move(added);
    }
    ++revision_;
    emit changed();
    for (const ImageBatchInput& input : inputs) startDetails(input);
}

// Runs on a pool thread, so it works from the input alone and touches no batch state. If the
// source cannot be opened, only the error is filled in.
ImageBatchDetails ImageBatchState::loadDetails(const ImageBatchInput& input) {
    ImageBatchDetails details;
    auto source = input.imageSource();
    if (!source) {
        details.error = describe(source.error());
        return details;
    }
    details.thumbnail = ImagePackCodec::makeThumbnail(source.value(), thumbnailPixels);
    details.size = ImagePackCodec::orientedPixelSize(source.value());
    details.format = source.value().format;
    return details;
}

void ImageBatchState::startDetails(const ImageBatchInput& input) {
    QPointer<ImageBatchState> self(this);
    // The loader is copied into the job, so the worker never reads detailsLoader_ from the batch.
    ImageBatchDetailsLoader loader = detailsLoader_ ? detailsLoader_ : ImageBatchDetailsLoader(&loadDetails);
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    imageDetailsPool().start([self, app, input, loader = std::move(loader)] {
        ImageBatchDetails details;
        try {
            details = loader(input);
        } catch (const std::bad_alloc&) {
            details.error = QStringLiteral("Not enough memory to open %1.").arg(quoted(input.name));
        }
        if (!app) return;
        // The call is queued to the application object, not the batch, because the batch may be
        // deleted while the worker runs. The worker only carries the weak pointer; it is tested
        // once the call arrives on the application's thread.
        QMetaObject::invokeMethod(
            app.data(),
            [self, id = input.id, details = std::move(details)]() mutable {
                if (self) self->applyDetails(id, std::move(details));
            },
            Qt::QueuedConnection);
    });
}

void ImageBatchState::applyDetails(const QUuid& id, ImageBatchDetails details) {
    ImageBatchItem* target = mutableItem(id);
    if (!target) return;  // removed (or replaced) while it loaded
    if (details.thumbnail) target->thumbnail = ImagePackCGImage{std::move(*details.thumbnail)};
    else target->thumbnail.reset();
    // Size and thumbnail are overwritten even when the load found none. Format and error change
    // only when the load supplies one, so the guess from the file name survives a failed load and
    // an error set by a run is not wiped.
    target->size = details.size;
    if (details.format) target->format = details.format;
    if (details.error) target->error = details.error;
    emit changed();
}

void ImageBatchState::pasteFromClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) {
        setMessage(ImageBatchText::noClipboardImage);
        return;
    }
    paste(*data);
}

// Tries three forms in turn and stops at the first that fits: local image files, then encoded
// image bytes, then text holding image data or a path. The order matters because a clipboard often
// offers the same picture in several forms, and only one should be added.
void ImageBatchState::paste(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // Remote links are skipped, so a picture copied along with its web address can still be
        // taken from its bytes below.
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (ImagePackCodec::isImageFile(path.toStdString())) files << path;
    }
    if (!files.isEmpty()) {
        add(files);
        return;
    }
    // The first type with bytes wins: a clipboard offering both PNG and TIFF adds one item, from
    // the PNG.
    for (const char* type : {"image/png", "image/tiff", "image/jpeg", "image/heic"}) {
        const QByteArray bytes = data.data(QString::fromLatin1(type));
        if (bytes.isEmpty()) continue;
        add(bytes, ImageBatchText::pastedName);
        return;
    }
    if (!data.hasText()) {
        setMessage(ImageBatchText::noClipboardImage);
        return;
    }
    const auto parsed = ImageInputSource::parse(data.text().toStdString());
    if (!parsed) {
        setMessage(ImageBatchText::noClipboardImage + QLatin1Char(' ') + describe(parsed.error()));
        return;
    }
    if (parsed.value().kind == ImageInputSource::Kind::data) {
        const Bytes& bytes = parsed.value().bytes;
        add(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
            ImageBatchText::pastedName);
        return;
    }
    const QString path = QString::fromStdString(parsed.value().path);
    // Checking here lets the message name the missing path instead of saying that no images were
    // found.
    if (QFileInfo::exists(path)) add(QStringList{path});
    else setMessage(QStringLiteral("No file at %1.").arg(path));
}

void ImageBatchState::chooseFiles() {
    // The batch may be gone by the time the panel reports its choice, hence the weak pointer.
    QPointer<ImageBatchState> self(this);
    EditorFileCommands::panels().chooseFiles(
        EditorFileCommands::frontWindow(), allowsMultiple_,
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.heic *.heif *.tif *.tiff *.gif *.bmp *.webp *.ico *.icns *.svg)"),
         QStringLiteral("All files (*)")},
        QStringLiteral("Open"),
        allowsMultiple_ ? QStringLiteral("Choose images or a folder of images") : QStringLiteral("Choose an image"),
        [self](const QStringList& paths) {
            if (self) self->add(paths);
        });
}

void ImageBatchState::chooseFolder() {
    if (!allowsMultiple_) return;
    QPointer<ImageBatchState> self(this);
    EditorFileCommands::panels().chooseFolder(EditorFileCommands::frontWindow(), QStringLiteral("Open"),
                                              QStringLiteral("Choose a folder of images"), [self](const QString& folder) {
                                                  // The folder goes through the same add() as files,
                                                  // which expands it into the images to take.
                                                  if (self) self->add(QStringList{folder});
                                              });
}

// Does not stop a run: work already under way for this item finishes, and take() then finds no
// item to store it in.
void ImageBatchState::remove(const QUuid& id) {
    std::erase_if(items_, [&](const ImageBatchItem& i) { return i.id == id; });
    // The selection moves only if it was on the removed item. With A, B and C and B selected,
    // removing B selects A, while removing C leaves B selected.
    if (selection_ == id) selection_ = items_.empty() ? std::nullopt : std::optional<QUuid>(items_.front().id);
    ++revision_;
    emit changed();
}

void ImageBatchState::clear() {
    if (cancelToken_) cancelToken_->cancel();
    items_.clear();
    selection_.reset();
    lastExport_.clear();
    message_.reset();
    ++revision_;
    emit changed();
}

// Without an id, the last exported files come first, then the selected item. With an id, only that
// item is considered, and nothing happens if it has no path.
void ImageBatchState::reveal(std::optional<QUuid> id) {
    if (!id && !lastExport_.isEmpty()) {
        FileReveal::showFiles(lastExport_);
        return;
    }
    const std::optional<QUuid> target = id ? id : selection_;
    const ImageBatchItem* chosen = target ? item(*target) : nullptr;
    // Without a selection the batch's own first item is the one shown, as
    // canReveal promised.
    if (!id && !chosen) chosen = selectedItem();
    if (chosen && chosen->url) FileReveal::showFiles({*chosen->url});
}

// Replaces any earlier run. Storing the new token is what tells the old run, when it finishes,
// that progress and message are no longer its own. The returned run deletes itself after
// finished(), so callers must not keep a plain pointer beyond that signal.
ImageBatchRun* ImageBatchState::process(ImageBatchWork work) {
    if (cancelToken_) cancelToken_->cancel();
    LiveComputePool& pool = pool_ ? *pool_ : LiveComputePool::shared();
    auto* run = new ImageBatchRun(*this, std::move(work), pool, wait_, ++runGeneration_);
    cancelToken_ = run->token();
    return run;
}

// Cancels through the token and not through ImageBatchRun::cancel(), so finish() can tell the two
// apart and show the cancelled message here. Work in progress goes on until it looks at the token
// or returns.
void ImageBatchState::cancelRun() {
    if (cancelToken_) cancelToken_->cancel();
}

// One output asks for a file name to save under; several ask for a folder. An unknown id or an
// item without outputs does nothing.
void ImageBatchState::exportItem(const QUuid& id) {
    const ImageBatchItem* target = item(id);
    if (!target || target->outputs.empty()) return;
    QPointer<ImageBatchState> self(this);
    if (target->outputs.size() == 1) {
        const ImagePackEncoded& output = target->outputs.front();
        // This constructor copies the bytes, so the save does not depend on the item keeping its
        // outputs.
        const QByteArray bytes(reinterpret_cast<const char*>(output.data.data()), static_cast<qsizetype>(output.data.size()));
        ImagePackPanels::saveData(bytes, QString::fromStdString(output.fileName), [self](const QString& path) {
            if (self) self->noteSaved(path);
        });
        return;
    }
    // The outputs are copied into the callback because the items may change or vanish before a
    // folder is chosen.
    ImagePackPanels::chooseExportFolder(QStringLiteral("Export"), [self, outputs = target->outputs](const QString& folder) {
        if (self) self->exportOutputs(outputs, folder);
    });
}

void ImageBatchState::exportAll() {
    std::vector<ImagePackEncoded> outputs;
    // Collects a copy of the outputs in item order, so what is exported is fixed at this moment
    // and not when the folder is chosen.
    for (const ImageBatchItem& i : items_) outputs.insert(outputs.end(), i.outputs.begin(), i.outputs.end());
    if (outputs.empty()) return;
    QPointer<ImageBatchState> self(this);
    ImagePackPanels::chooseExportFolder(QStringLiteral("Export"), [self, outputs = std::move(outputs)](const QString& folder) {
        if (self) self->exportOutputs(outputs, folder);
    });
}

void ImageBatchState::exportOutputs(const std::vector<ImagePackEncoded>& outputs, const QString& folder) {
    std::vector<ImagePackPanels::OutputFile> files;
    files.reserve(outputs.size());
    for (const ImagePackEncoded& output : outputs)
        files.push_back({QString::fromStdString(output.fileName),
                         QByteArray(reinterpret_cast<const char*>(output.data.data()),
                                    static_cast<qsizetype>(output.data.size()))});
    QPointer<ImageBatchState> self(this);
    ImagePackPanels::writeFilesInBackground(
        std::move(files), folder, [self, folder](Expected<QStringList, ImagePackError> written) {
            if (!self) return;
            if (!written) {
                // After a failure lastExport_ keeps its value, so reveal() still shows the
                // previous export.
                self->setMessage(describe(written.error()));
                return;
            }
            // cleanPath() drops a trailing slash, without which fileName() would be empty:
            // "/tmp/Icons/" gives "Icons".
            const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
            // The fields are set directly so that a single changed() covers both; the setters
            // would each emit their own.
            self->lastExport_ = written.value();
            self->message_ = ImageBatchText::exported(written.value().size(), name);
            emit self->changed();
        });
}

void ImageBatchState::noteSaved(const QString& path) {
    lastExport_ = {path};
    message_ = ImageBatchText::saved(QFileInfo(path).fileName());
    emit changed();
}

void ImageBatchState::noteSaved(const QString& path, int removedTags) {
    lastExport_ = {path};
    message_ = ImageBatchText::saved(QFileInfo(path).fileName(), removedTags);
    emit changed();
}

// --- ImageBatchRun

ImageBatchRun::ImageBatchRun(ImageBatchState& batch, ImageBatchWork work, LiveComputePool& pool,
                             std::chrono::milliseconds wait, quint64 generation)
    : QObject(&batch),
      batch_(batch),
      work_(std::move(work)),
      pool_(pool),
      token_(std::make_shared<CancellationToken>()),
      generation_(generation) {
    // Work starts from the event loop even with a wait of zero, so process() can store the token
    // and its caller can connect to finished() before anything happens.
    wait_.setSingleShot(true);
    wait_.setInterval(wait);
    connect(&wait_, &QTimer::timeout, this, &ImageBatchRun::begin);
    wait_.start();
}

// taskCancelled_ marks a stop asked for by the run's holder, which finish() ends without the
// cancelled message. Once the wait is over, the run ends only when the work in flight returns.
void ImageBatchRun::cancel() {
    taskCancelled_ = true;
    token_->cancel();
    // During the wait nothing has changed yet, so the run can end now.
    if (wait_.isActive()) {
        wait_.stop();
        finish(true);
    }
}

// Starts the run at once instead of waiting for the timer. Once the wait has ended it does
// nothing, so begin() is not entered twice.
void ImageBatchRun::endWait() {
    if (!wait_.isActive()) return;
    wait_.stop();
    begin();
}

void ImageBatchRun::begin() {
    if (stopped()) {
        finish(true);
        return;
    }
    // The inputs are copied when the wait ends, so items added during the wait are included and
    // later ones are not. Indexes into the snapshot stay valid whatever happens to items_
    // afterwards.
    for (const ImageBatchItem& i : batch_.items_) snapshot_.push_back(i.input());
    if (snapshot_.empty()) {
        // A run that this one replaced leaves its progress in place for the successor, so it has
        // to be cleared here when there is nothing to process.
        batch_.progress_.reset();
        emit batch_.changed();
        finish(true);
        return;
    }
    batch_.progress_ = ImageBatchProgress{0, static_cast<int>(snapshot_.size())};
    emit batch_.changed();
    step();
}

// Hands a single image to the pool and returns; take() calls it again when the result is back, so
// a run never has two images in work at once.
void ImageBatchRun::step() {
    if (next_ >= static_cast<int>(snapshot_.size()) || stopped()) {
        finish(false);
        return;
    }
    const int index = next_++;
    const ImageBatchInput& input = snapshot_[static_cast<std::size_t>(index)];
    if (ImageBatchItem* target = batch_.mutableItem(input.id)) {
        target->working = true;
        emit batch_.changed();
    }
    QPointer<ImageBatchRun> self(this);
    QPointer<LiveComputePool> back(&pool_);
    // The job captures copies of the work, the input and the token because the run can be
    // destroyed while it executes.
    pool_.pool().start([self, back, work = work_, input, index, token = token_] {
        Expected<ImageBatchResult, ImagePackError> result = Unexpected(ImagePackError());
        try {
            // Work receives a position counted from 1: the first image has index 0 here and is
            // passed 1.
            result = work(input, index + 1, *token);
        } catch (const std::bad_alloc&) {
            result = Unexpected(ImagePackError(
                QStringLiteral("Not enough memory to process %1.").arg(quoted(input.name)).toStdString()));
        } catch (const std::exception& error) {
            result = Unexpected(ImagePackError(error.what()));
        }
        if (!back) return;
        // The result returns through the pool object's thread, since the run may already be gone;
        // self is tested there before take() is called.
        QMetaObject::invokeMethod(
            back.data(),
            [self, index, result = std::move(result)]() mutable {
                if (self) self->take(index, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void ImageBatchRun::take(int index, Expected<ImageBatchResult, ImagePackError> result) {
    const ImageBatchInput& input = snapshot_[static_cast<std::size_t>(index)];
    ImageBatchItem* target = batch_.mutableItem(input.id);
    if (!target) {  // removed while its work ran: not counted
        step();
        return;
    }
    target->working = false;
    // A result that arrives after cancellation is discarded, and the item keeps the outputs, note
    // and error it had before.
    if (token_->isCancelled()) {
        finish(false);
        return;
    }
    if (result) {
        target->outputs = std::move(result.value().outputs);
        target->note = std::move(result.value().note);
        target->error.reset();
    } else {
        // Old outputs are dropped on failure, so an export cannot pick up results from an earlier
        // run for an image that now shows an error.
        target->outputs.clear();
        target->note.reset();
        target->error = describe(result.error());
    }
    // Progress follows the snapshot position: if the second of three images is removed during its
    // work, it goes from 1 straight to 3.
    batch_.progress_ = ImageBatchProgress{index + 1, static_cast<int>(snapshot_.size())};
    emit batch_.changed();
    step();
}

// Ends the run once, however many paths lead here. Passing true skips the clean-up and changed(),
// for runs that stopped before marking any item.
void ImageBatchRun::finish(bool changedNothing) {
    if (finished_) return;
    finished_ = true;
    if (!changedNothing) {
        for (ImageBatchItem& i : batch_.items_) i.working = false;
        // Matching tokens mean no newer run has started. Otherwise progress and message belong to
        // that run and are left alone.
        if (batch_.cancelToken_ == token_) {
            batch_.progress_.reset();
            if (token_->isCancelled() && !taskCancelled_) batch_.message_ = ImageBatchText::cancelled;
        }
        emit batch_.changed();
    }
    emit finished();
    // Deletion is deferred because step(), take() or cancel() may still be on the call stack, and
    // receivers of finished() may still use the run.
    deleteLater();
}

}  // namespace tinkerdesk

#include "moc_ImagePackBatch.cpp"
