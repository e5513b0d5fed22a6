#pragma once
// The palette tool's state: its one-image batch, the number of colours asked
// for, the palette of the last successful run with the preview, and the
// status fields. Lives in the window's pack states, so the image, the count
// and the last palette survive leaving the tool. GUI thread only; the runs
// belong to the screen (ImagePaletteView).

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>
#include <vector>

#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "TinkerdeskKit/Images/ImagePalette.h"

namespace tinkerdesk {

struct ImagePaletteResult {
    std::vector<ImagePaletteColor> colors;
    std::optional<ImagePackCGImage> preview;
};

class ImagePaletteState final : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultCount = 6;
    static constexpr int previewPixels = 800;
    static constexpr int samplePixels = 256;
    static constexpr int iterations = 24;

    // What a run is for: the selected image and the count.
    struct Key {
        std::optional<QUuid> id;
        int count = defaultCount;
        friend bool operator==(const Key&, const Key&) = default;
    };

    explicit ImagePaletteState(QObject* parent = nullptr);

    ImageBatchState& batch() { return batch_; }
    const ImageBatchState& batch() const { return batch_; }

    int count() const { return count_; }
    // Kept within 3…16.
    void setCount(int count);
    const std::vector<ImagePaletteColor>& colors() const { return colors_; }
    const std::optional<ImagePackCGImage>& preview() const { return preview_; }
    const std::optional<QString>& error() const { return error_; }
    bool working() const { return working_; }
    const std::optional<QString>& copied() const { return copied_; }

    Key key() const;
    std::optional<QString> statusText() const;

    // --- What the runs write.
    void setCopied(std::optional<QString> copied);
    void setWorking(bool working);
    // No image: nothing to show.
    void clearResult();
    void applyResult(Expected<ImagePaletteResult, ImagePackError> result);

signals:
    void changed();

private:
    ImageBatchState batch_;
    int count_ = defaultCount;
    std::vector<ImagePaletteColor> colors_;
    std::optional<ImagePackCGImage> preview_;
    std::optional<QString> error_;
    bool working_ = false;
    std::optional<QString> copied_;
};

// Decodes, samples and clusters, off the GUI thread: the 800-pixel preview
// (missing is no error), the 256-pixel sampling image and its palette.
Expected<ImagePaletteResult, ImagePackError> computePalette(const ImageBatchInput& input, int count,
                                                            const CancellationToken& token);

}  // namespace tinkerdesk
