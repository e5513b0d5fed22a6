#pragma once
// The QR reader: the image read last (its preview), the codes found in it in
// reading order with what each text is and the tool that suits it, and where
// the reader stands. One reader serves the whole process, so it keeps its
// image and results while the user is elsewhere and every window shows the
// same. Decoding, classifying, ranking and the preview run in one task off
// the GUI thread; the newest request wins (a generation count guards every
// publication).

#include <QImage>
#include <QMimeData>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/QuickDetail.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/QR/QRDecoder.h"
#include "TinkerdeskKit/QR/QRPayload.h"

namespace tinkerdesk {

class ScreenCapture;

struct QRReadResult {
    DecodedCode code;
    QRPayloadKind kind;
    std::vector<QuickDetail> details;
    std::optional<Tool> tool;

    int id() const noexcept { return code.id; }
    friend bool operator==(const QRReadResult&, const QRReadResult&) = default;
};

// What one decode request ends with: the results, or the error's sentence;
// the preview, when there is one.
struct QRReadOutcome {
    std::optional<std::string> error;
    std::vector<QRReadResult> results;
    std::shared_ptr<const QImage> preview;
};

class QRReaderState final : public QObject {
    Q_OBJECT

public:
    enum class Mode { read, generate };

    struct Status {
        enum class Kind { idle, working, done, failed, needsPermission };
        Kind kind = Kind::idle;
        QString message;  // failed

        static Status idle() { return {}; }
        static Status working() { return {Kind::working, {}}; }
        static Status done() { return {Kind::done, {}}; }
        static Status failed(QString message) { return {Kind::failed, std::move(message)}; }
        static Status needsPermission() { return {Kind::needsPermission, {}}; }
        friend bool operator==(const Status&, const Status&) = default;
    };

    using Reader = std::function<QRReadOutcome(const QRDecoder::PasteboardImage&)>;

    // The longer side of the preview, in pixels.
    static constexpr int previewPixelSize = 1600;

    // reader: what a request runs off the GUI thread (tests give their own).
    explicit QRReaderState(Reader reader = &QRReaderState::read, QObject* parent = nullptr);
    ~QRReaderState() override;

    // The one reader of the process, made at its first use, never released.
    static QRReaderState& shared();

    // Decode, classify and rank, then make the preview: the default reader.
    static QRReadOutcome read(const QRDecoder::PasteboardImage& image);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const std::vector<QRReadResult>& results() const { return results_; }
    const std::shared_ptr<const QImage>& image() const { return image_; }
    const Status& status() const { return status_; }
    qint64 generation() const { return generation_; }

    // The image on the clipboard, decoded; without one the clipboard message.
    void paste();
    void paste(const QMimeData* mime);
    void decode(QRDecoder::PasteboardImage image);
    void clear();
    // One interactive capture of a screen region through the capture route;
    // a cancelled capture changes nothing.
    void captureFromScreen();
    bool canCaptureFromScreen() const;

    ScreenCapture& screenCapture() const;
    void setScreenCapture(std::shared_ptr<ScreenCapture> capture);

signals:
    void changed();
    // A request ended and published (tests wait for it).
    void published();

private:
    void publish(qint64 token, QRReadOutcome outcome);

    Reader reader_;
    Mode mode_ = Mode::generate;
    std::vector<QRReadResult> results_;
    std::shared_ptr<const QImage> image_;
    Status status_;
    qint64 generation_ = 0;
    mutable std::shared_ptr<ScreenCapture> capture_;
    bool capturing_ = false;
};

}  // namespace tinkerdesk
