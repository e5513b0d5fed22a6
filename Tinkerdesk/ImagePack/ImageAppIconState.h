#pragma once
// The app icon screen's state: the one source picture (a single-image
// batch), which sets to make, the app name and background for the manifest
// and the opaque icons, and the set rendered from them. Every change of the
// key (the picture, the options) starts a run: after a short wait that
// coalesces typing and colour drags, the whole set renders as one job on the
// tool pool, and only the newest run's outcome is kept. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Tinkerdesk/ImagePack/ImageAppIconRender.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "TinkerdeskKit/Images/ImageIconSetPlan.h"

namespace tinkerdesk {

class LiveComputePool;

class ImageAppIconState final : public QObject {
    Q_OBJECT

public:
    // What restarts the rendering when it changes.
    struct Key {
        std::optional<QUuid> id;
        ImageIconOptions options;
        friend bool operator==(const Key&, const Key&) = default;
    };

    static constexpr std::chrono::milliseconds renderWait{150};

    explicit ImageAppIconState(QObject* parent = nullptr);
    // Renders on the given pool after another wait (tests).
    ImageAppIconState(LiveComputePool& pool, std::chrono::milliseconds wait, QObject* parent = nullptr);
    ~ImageAppIconState() override;

    ImageBatchState& batch() { return *batch_; }
    const ImageBatchState& batch() const { return *batch_; }

    bool favicon() const { return favicon_; }
    void setFavicon(bool on);
    bool macOS() const { return macOS_; }
    void setMacOS(bool on);
    bool iOS() const { return iOS_; }
    void setIOS(bool on);
    const QString& appName() const { return appName_; }
    void setAppName(const QString& name);
    const QString& background() const { return background_; }
    void setBackground(const QString& hex);

    const std::vector<ImagePackEncoded>& files() const { return files_; }
    const std::map<std::int64_t, ImagePackCGImage>& previews() const { return previews_; }
    const QStringList& warnings() const { return warnings_; }
    const std::optional<QString>& error() const { return error_; }
    bool working() const { return working_; }
    // Counts the renderings published (views redo their rows only then).
    std::uint64_t filesRevision() const { return filesRevision_; }
    // The 1024 px preview, else any other; nothing before a rendering.
    const ImagePackCGImage* shownPreview() const;

    Key key() const;
    // Starts a run for the current key, superseding the current one (the
    // screen calls it when shown; key changes call it by themselves).
    void generate();
    // Runs started so far (tests).
    quint64 runCount() const { return generation_; }

    // The Export… button: the folder chooser, then exportTo.
    void chooseExport();
    // Writes the set into folder/folderName off the GUI thread; the batch's
    // lastExport and message, or error, say how it went.
    void exportTo(const QString& folder, const QString& folderName);

signals:
    void changed();

private:
    void keyMayHaveChanged();
    void render();
    void take(quint64 generation, Expected<ImageIconRendering, ImagePackError> result);

    ImageBatchState* batch_;
    LiveComputePool* pool_ = nullptr;
    bool favicon_ = true;
    bool macOS_ = true;
    bool iOS_ = true;
    QString appName_ = QStringLiteral("My App");
    QString background_ = QStringLiteral("#FFFFFF");
    std::vector<ImagePackEncoded> files_;
    std::map<std::int64_t, ImagePackCGImage> previews_;
    QStringList warnings_;
    std::optional<QString> error_;
    bool working_ = false;
    std::uint64_t filesRevision_ = 1;

    std::optional<Key> lastKey_;
    quint64 generation_ = 0;
    QTimer wait_;
    std::optional<ImageBatchInput> pending_;
};

// The background text as a colour: opaque white when it doesn't parse.
RGBAColor iconBackgroundColor(const QString& hex);

}  // namespace tinkerdesk
