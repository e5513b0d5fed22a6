#pragma once
// The metadata screen's state: the one shown image (a single-image batch),
// its property tree and XMP tags as the layer reads them, the engine's
// sections of them, a preview, the filter and the strip flow that saves a
// copy without location or without any metadata. Loads run as jobs on the
// tool pool keyed by the shown image's id; a load for an image no longer
// shown publishes nothing. GUI thread only.

#include <QImage>
#include <QObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "TinkerdeskKit/Images/ImageMetadata.h"
#include "TinkerdeskKit/Images/ImageMetadataStrip.h"

namespace tinkerdesk {

class LiveComputePool;

struct ImageMetadataRead {
    ImageMetaMap properties;
    ImageMetaMap xmp;
    std::optional<QImage> preview;
};

// The background part of a load: properties, XMP and an 800 px preview.
Expected<ImageMetadataRead, ImagePackError> readImageMetadata(const ImageBatchInput& input);

class ImageEXIFState final : public QObject {
    Q_OBJECT

public:
    static constexpr int previewPixels = 800;

    explicit ImageEXIFState(QObject* parent = nullptr);
    // Loads and strips on the given pool (tests).
    explicit ImageEXIFState(LiveComputePool& pool, QObject* parent = nullptr);
    ~ImageEXIFState() override;

    ImageBatchState& batch() { return *batch_; }
    const ImageBatchState& batch() const { return *batch_; }

    const ImageMetaMap& properties() const { return properties_; }
    const ImageMetaMap& xmp() const { return xmp_; }
    const std::vector<ImageMetadataSection>& sections() const { return sections_; }
    // Counts the times sections and preview were replaced (views rebuild
    // rows and repaint the preview only then).
    std::uint64_t sectionsRevision() const { return sectionsRevision_; }
    const std::optional<ImagePackCGImage>& preview() const { return preview_; }
    const std::optional<QString>& error() const { return error_; }
    const QString& filter() const { return filter_; }
    void setFilter(const QString& filter);
    bool stripping() const { return stripping_; }

    // Empty without sections.
    const std::string& json() const { return json_; }
    const std::vector<ImageMetadataSection>& filteredSections() const { return filtered_; }
    bool hasLocation() const { return ImageMetadata::hasLocation(properties_, xmp_); }
    // A load for the shown image is under way.
    bool loading() const { return loadingId_.has_value(); }

    // Loads the shown image's metadata, superseding a load under way (the
    // screen calls it when shown; a change of the shown image calls it).
    void loadSelected();
    // Plans, writes the copy off the GUI thread and offers it in a save panel.
    void stripMetadata(ImageMetadataStripMode mode);
    // The JSON in a save panel.
    void saveJSON();

signals:
    void changed();

private:
    void shownMayHaveChanged();
    void take(const QUuid& id, quint64 generation, Expected<ImageMetadataRead, ImagePackError> result);
    void clearShown();

    ImageBatchState* batch_;
    LiveComputePool* pool_ = nullptr;
    ImageMetaMap properties_;
    ImageMetaMap xmp_;
    std::vector<ImageMetadataSection> sections_;
    std::vector<ImageMetadataSection> filtered_;
    std::string json_;
    std::optional<ImagePackCGImage> preview_;
    std::optional<QString> error_;
    QString filter_;
    bool stripping_ = false;
    std::uint64_t sectionsRevision_ = 1;

    std::optional<std::optional<QUuid>> shownKey_;
    std::optional<QUuid> loadingId_;
    std::int64_t loadingBytes_ = 0;
    quint64 generation_ = 0;
};

}  // namespace tinkerdesk
