/*
 * Reads the metadata of the selected image on a worker pool and keeps the result as sections, a
 * filtered view, JSON text and a preview. A change in the batch leads to a check of the selection,
 * then to a load, whose result comes back to the GUI thread and is accepted only if it is still
 * the newest. Stripping metadata uses the same way to the pool and back, then opens a save panel.
 * Listeners follow everything through the changed signal.
 */
#include "Tinkerdesk/ImagePack/ImageEXIFState.h"

#include <QPointer>

#include "Tinkerdesk/ImagePack/ImageEXIFText.h"
#include "Tinkerdesk/ImagePack/ImagePackMetadata.h"
#include "Tinkerdesk/ImagePack/ImagePackPanels.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

namespace {

// Makes a deep copy, so the result does not depend on the lifetime of the source bytes.
QByteArray toQByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Runs work on the pool and hands its value back on the GUI thread to
// receiver, or drops it when the receiver is gone.
template <class Work, class Done>
void onPool(LiveComputePool& pool, QObject* receiver, Work work, Done done) {
    // The receiver may be destroyed while the work runs, so it is held by a QPointer and tested
    // only in the queued call, just before done runs.
    QPointer<QObject> self(receiver);
    QPointer<LiveComputePool> back(&pool);
    // The lambda is mutable because done and the value are moved out of it; a const capture would
    // be copied instead.
    pool.pool().start([self, back, work = std::move(work), done = std::move(done)]() mutable {
        auto value = work();
        if (!back) return;
        QMetaObject::invokeMethod(
            back.data(),
            [self, done = std::move(done), value = std::move(value)]() mutable {
                if (self) done(std::move(value));
                else releaseOnPool(std::move(value));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace

// Only a source that cannot be opened is an error. A missing preview leaves that field empty, and
// the metadata is still delivered.
Expected<ImageMetadataRead, ImagePackError> readImageMetadata(const ImageBatchInput& input) {
    auto source = input.imageSource();
    if (!source) return Unexpected(source.error());
    ImageMetadataRead read;
    read.properties = ImagePackMetadata::readImageProperties(source.value());
    read.xmp = ImagePackMetadata::readXMPTags(source.value());
    read.preview = ImagePackCodec::makeThumbnail(source.value(), ImageEXIFState::previewPixels);
    return read;
}

ImageEXIFState::ImageEXIFState(QObject* parent) : QObject(parent), batch_(new ImageBatchState(false, this)) {
    // The selection is checked before changed is emitted, so a load for a new selection is already
    // under way when listeners react.
    connect(batch_, &ImageBatchState::changed, this, [this] {
        shownMayHaveChanged();
        emit changed();
    });
}

// The pool is stored after the other constructor has finished. It is looked up at each load or
// strip, and the shared pool is used while pool_ is null.
ImageEXIFState::ImageEXIFState(LiveComputePool& pool, QObject* parent) : ImageEXIFState(parent) { pool_ = &pool; }

ImageEXIFState::~ImageEXIFState() = default;

void ImageEXIFState::setFilter(const QString& filter) {
    if (!StateFields::assign(filter_, filter)) return;
    // Only the filtered view is rebuilt; the full sections and the JSON do not depend on the
    // filter.
    filtered_ = ImageEXIFText::filterSections(sections_, filter_);
    emit changed();
}

void ImageEXIFState::shownMayHaveChanged() {
    const ImageBatchItem* item = batch_->selectedItem();
    const std::optional<QUuid> id = item ? std::optional<QUuid>(item->id) : std::nullopt;
    // The batch also reports changes that leave the selection alone; without this test each of
    // them would read the same file again.
    if (shownKey_ && *shownKey_ == id) return;
    loadSelected();
}

void ImageEXIFState::clearShown() {
    // The test must come before the clearing, because it asks whether anything was shown. Clearing
    // an already empty state keeps the revision as it is.
    if (!sections_.empty() || preview_) ++sectionsRevision_;
    properties_.clear();
    xmp_.clear();
    sections_.clear();
    filtered_.clear();
    json_.clear();
    preview_.reset();
}

void ImageEXIFState::loadSelected() {
    const ImageBatchItem* item = batch_->selectedItem();
    shownKey_ = item ? std::optional<QUuid>(item->id) : std::nullopt;
    // Each load gets a new number, which also makes older loads stale. If A is selected as 1, B as
    // 2 and A again as 3, the first result for A has the right id but is dropped, since 1 is not
    // 3.
    const quint64 generation = ++generation_;
    if (!item) {
        loadingId_.reset();
        clearShown();
        error_.reset();
        emit changed();
        return;
    }
    // The input is copied out of the item because the worker uses it while the batch may change.
    const ImageBatchInput input = item->input();
    loadingId_ = input.id;
    // The size is remembered here for take(), which adds it to the properties.
    loadingBytes_ = input.bytes;
    onPool(
        pool_ ? *pool_ : LiveComputePool::shared(), this, [input] { return readImageMetadata(input); },
        [this, id = input.id, generation](Expected<ImageMetadataRead, ImagePackError> result) {
            take(id, generation, std::move(result));
        });
}

void ImageEXIFState::take(const QUuid& id, quint64 generation, Expected<ImageMetadataRead, ImagePackError> result) {
    if (generation != generation_ || loadingId_ != id) {
        releaseOnPool(std::move(result));
        return;
    }
    // From here on the result is the current one, so loading ends for success and failure alike.
    loadingId_.reset();
    if (!result) {
        clearShown();
        error_ = QString::fromStdString(result.error().message);
        emit changed();
        return;
    }
    ImageMetadataRead& read = result.value();
    // The summary section shows the file's size; the reader doesn't give it.
    if (loadingBytes_ >= 1 && !read.properties.contains("FileSize"))
        read.properties["FileSize"] = ImageMetaValue::fromNumber(static_cast<double>(loadingBytes_));
    // Moved only after the file size was added, so the sections and the JSON both include it.
    properties_ = std::move(read.properties);
    xmp_ = std::move(read.xmp);
    sections_ = ImageMetadata::sections(properties_, xmp_);
    ++sectionsRevision_;
    // Made once per load: the copy button and the save action read it on
    // every refresh, filter keystrokes included.
    json_ = sections_.empty() ? std::string() : ImageMetadata::json(properties_, xmp_);
    // The filter outlives a change of image, so it is applied to the new sections at once.
    filtered_ = ImageEXIFText::filterSections(sections_, filter_);
    preview_.reset();
    if (read.preview) preview_ = ImagePackCGImage{std::move(*read.preview)};
    error_.reset();
    emit changed();
}

void ImageEXIFState::stripMetadata(ImageMetadataStripMode mode) {
    const ImageBatchItem* item = batch_->selectedItem();
    // One strip runs at a time; a second call returns until the first has come back from the pool.
    if (!item || stripping_) return;
    ImageMetaMap properties = properties_;
    // take() may have added this entry itself, and it is not a tag in the file. It is erased from
    // a copy, so the plan does not count it while the shown properties keep it.
    properties.erase("FileSize");
    const ImageMetadataStripPlan plan = ImageMetadataStrip::plan(mode, properties, xmp_);
    if (plan.removedTagCount == 0) {
        batch_->setMessage(mode == ImageMetadataStripMode::gpsOnly ? ImageEXIFText::noLocationToRemove
                                                                   : ImageEXIFText::noMetadataToRemove);
        return;
    }
    const ImageBatchInput input = item->input();
    // Set before changed is emitted, so listeners already see the strip as running.
    stripping_ = true;
    emit changed();
    onPool(
        pool_ ? *pool_ : LiveComputePool::shared(), this,
        [input, plan, mode]() -> Expected<Bytes, ImagePackError> {
            auto source = input.imageSource();
            if (!source) return Unexpected(source.error());
            return ImagePackMetadata::writeStrippedCopy(source.value(), plan, mode);
        },
        [this, name = input.name, plan, mode](Expected<Bytes, ImagePackError> copy) {
            // Reset before the error test, so a failed copy does not block later strips.
            stripping_ = false;
            if (!copy) {
                error_ = QString::fromStdString(copy.error().message);
                emit changed();
                return;
            }
            emit changed();
            const QString suggested = QString::fromStdString(ImageMetadataStrip::outputName(name.toStdString(), mode));
            // The save callback may come after this object and its batch are gone, so it holds a
            // guarded pointer and the count, not this.
            QPointer<ImageBatchState> batch(batch_);
            const int removed = static_cast<int>(plan.removedTagCount);
            ImagePackPanels::saveData(toQByteArray(copy.value()), suggested, [batch, removed](const QString& path) {
                if (batch) batch->noteSaved(path, removed);
            });
        });
}

// Saves the full record whatever the filter shows. The text is empty when there are no sections,
// and then no panel opens.
void ImageEXIFState::saveJSON() {
    const std::string& text = json_;
    if (text.empty()) return;
    const ImageBatchItem* item = batch_->selectedItem();
    ImagePackPanels::saveData(QByteArray::fromStdString(text),
                              ImageEXIFText::jsonFileName(item ? std::optional<QString>(item->name) : std::nullopt));
}

}  // namespace tinkerdesk

#include "moc_ImageEXIFState.cpp"
