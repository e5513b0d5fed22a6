/*
 * Renders icon sets in the background and matches each result to the request it came from. Setters
 * and batch changes go through keyMayHaveChanged to generate, which records the key, a new
 * generation number and the input, then starts the timer; render copies these into a pool job, and
 * take compares the job's number with the current one. render relies on lastKey_, pending_ and
 * generation_ describing the same run, so generate sets them together. Export works on the files
 * that take published.
 */
#include "Tinkerdesk/ImagePack/ImageAppIconState.h"

#include <QDir>

#include "Tinkerdesk/Editor/EditorFileSupport.h"
#include "Tinkerdesk/ImagePack/ImageAppIconText.h"
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {

RGBAColor iconBackgroundColor(const QString& hex) {
    const auto parsed = ColorTool::parse(hex.toStdString());
    if (!parsed) return RGBAColor(1, 1, 1, 1);
    return parsed.value();
}

ImageAppIconState::ImageAppIconState(QObject* parent) : QObject(parent), batch_(new ImageBatchState(false, this)) {
    wait_.setSingleShot(true);
    wait_.setInterval(renderWait);
    connect(&wait_, &QTimer::timeout, this, &ImageAppIconState::render);
    connect(batch_, &ImageBatchState::changed, this, [this] {
        keyMayHaveChanged();
        emit changed();
    });
}

// The pool is kept as a plain pointer that render dereferences later, so it has to stay alive as
// long as this state can start a run.
ImageAppIconState::ImageAppIconState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent)
    : ImageAppIconState(parent) {
    pool_ = &pool;
    wait_.setInterval(wait);
}

ImageAppIconState::~ImageAppIconState() = default;

void ImageAppIconState::setFavicon(bool on) {
    if (!StateFields::assign(favicon_, on)) return;
    keyMayHaveChanged();
    emit changed();
}

void ImageAppIconState::setMacOS(bool on) {
    if (!StateFields::assign(macOS_, on)) return;
    keyMayHaveChanged();
    emit changed();
}

void ImageAppIconState::setIOS(bool on) {
    if (!StateFields::assign(iOS_, on)) return;
    keyMayHaveChanged();
    emit changed();
}

void ImageAppIconState::setAppName(const QString& name) {
    if (!StateFields::assign(appName_, name)) return;
    keyMayHaveChanged();
    emit changed();
}

void ImageAppIconState::setBackground(const QString& hex) {
    if (!StateFields::assign(background_, hex)) return;
    keyMayHaveChanged();
    emit changed();
}

// The map is sorted by side, so its last entry is the largest: with 16, 32 and 180 the 180 px
// picture is shown. The pointer leads into previews_ and goes stale when the next result replaces
// the map.
const ImagePackCGImage* ImageAppIconState::shownPreview() const {
    if (previews_.empty()) return nullptr;
    const auto large = previews_.find(1024);
    return large != previews_.end() ? &large->second : &previews_.rbegin()->second;
}

ImageAppIconState::Key ImageAppIconState::key() const {
    Key key;
    if (const ImageBatchItem* item = batch_->selectedItem()) key.id = item->id;
    if (favicon_) key.options.targets.insert(ImageIconTarget::favicon);
    if (macOS_) key.options.targets.insert(ImageIconTarget::macOS);
    if (iOS_) key.options.targets.insert(ImageIconTarget::iOS);
    key.options.appName = appName_.toStdString();
    key.options.backgroundHex = background_.toStdString();
    return key;
}

// Batch changes that leave the selected picture alone stop here. Before the first run lastKey_ is
// empty, so the first call gets through whatever the key is.
void ImageAppIconState::keyMayHaveChanged() {
    if (lastKey_ && *lastKey_ == key()) return;
    generate();
}

void ImageAppIconState::generate() {
    lastKey_ = key();
    // From here on a job still in flight carries an old number, and take will drop its result.
    ++generation_;
    wait_.stop();
    const ImageBatchItem* item = batch_->selectedItem();
    if (!item) {
        pending_.reset();
        // Noted before the fields are emptied, so that clearing an already empty state emits
        // nothing.
        const bool hadAny = !files_.empty() || !previews_.empty() || !warnings_.isEmpty() || error_ || working_;
        if (!files_.empty()) ++filesRevision_;
        files_.clear();
        previews_.clear();
        warnings_.clear();
        error_.reset();
        // A superseded job never reaches the line in take that ends the working state, so it has
        // to end here.
        working_ = false;
        if (hadAny) emit changed();
        return;
    }
    pending_ = item->input();
    // Each new run restarts the wait: with 150 ms, changes at 0, 60 and 120 ms give one rendering,
    // at about 270 ms. Until it is done the previous files stay published.
    wait_.start();
}

void ImageAppIconState::render() {
    if (!pending_ || !lastKey_) return;
    const quint64 generation = generation_;
    const ImageBatchInput input = *pending_;
    const ImageIconOptions options = lastKey_->options;
    const RGBAColor background = iconBackgroundColor(QString::fromStdString(options.backgroundHex));
    pending_.reset();
    // Already true when an older job is still running; then there is nothing new to announce.
    if (!working_) {
        working_ = true;
        emit changed();
    }
    LiveComputePool& pool = pool_ ? *pool_ : LiveComputePool::shared();
    QPointer<ImageAppIconState> self(this);
    QPointer<LiveComputePool> back(&pool);
    pool.pool().start([self, back, generation, input, options, background] {
        Expected<ImageIconRendering, ImagePackError> result = Unexpected(ImagePackError());
        // QThreadPool does not support exceptions that leave a job, so running out of memory is
        // turned into an ordinary error result.
        try {
            result = renderIconSet(input, options, background);
        } catch (const std::bad_alloc&) {
            result = Unexpected(ImagePackError("Not enough memory to render the icons."));
        }
        if (!back) return;
        // The call is queued to the pool object and runs in that object's thread, not on the
        // worker, so self is tested and take is called there.
        QMetaObject::invokeMethod(
            back.data(),
            [self, generation, result = std::move(result)]() mutable {
                if (self) self->take(generation, std::move(result));
                else releaseOnPool(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void ImageAppIconState::take(quint64 generation, Expected<ImageIconRendering, ImagePackError> result) {
    // working_ stays untouched for a stale result: either the newer run will end it, or generate
    // already did when the picture went away.
    if (generation != generation_) {
        releaseOnPool(std::move(result));
        return;
    }
    working_ = false;
    // Raised on failure too, because the file list is emptied then and views must drop their rows.
    ++filesRevision_;
    if (!result) {
        releaseOnPool(std::move(files_));
        files_ = {};
        error_ = QString::fromStdString(result.error().message);
    } else {
        releaseOnPool(std::move(files_));
        files_ = std::move(result.value().files);
        previews_ = std::move(result.value().previews);
        warnings_.clear();
        for (const std::string& warning : result.value().warnings) warnings_ << QString::fromStdString(warning);
        error_.reset();
    }
    emit changed();
}

void ImageAppIconState::chooseExport() {
    // While a run is working, files_ still holds the set of an earlier one, so it is not offered
    // for export.
    if (files_.empty() || working_) return;
    const ImageBatchItem* item = batch_->selectedItem();
    const QString folderName = ImageAppIconText::exportFolderName(item ? std::optional<QString>(item->name) : std::nullopt);
    QPointer<ImageAppIconState> self(this);
    ImagePackPanels::chooseExportFolder(ImageAppIconText::exportPrompt, [self, folderName](const QString& folder) {
        if (self) self->exportTo(folder, folderName);
    });
}

void ImageAppIconState::exportTo(const QString& folder, const QString& folderName) {
    QPointer<ImageAppIconState> self(this);
    // The job owns a copy of the files, so a rendering published during the writing cannot change
    // the set being written.
    EditorFileCommands::detail::offGuiThread(
        [files = files_, folder, folderName] { return ImageAppIconRender::writeIconSet(files, folder, folderName); },
        [self, folder, folderName](Expected<QStringList, ImagePackError> written) {
            if (!self) return;
            if (!written) {
                self->error_ = QString::fromStdString(written.error().message);
                emit self->changed();
                return;
            }
            self->batch_->setLastExport({QDir(folder).filePath(folderName)});
            self->batch_->setMessage(ImageAppIconText::exported(written.value().size(), folderName));
        });
}

}  // namespace tinkerdesk

#include "moc_ImageAppIconState.cpp"
