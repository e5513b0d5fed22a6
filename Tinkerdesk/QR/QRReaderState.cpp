/*
 * Reads QR codes from a pasted or captured image and holds the outcome for the views. Both routes
 * end in decode, which takes a new generation number, runs the reader on the background pool and
 * queues the outcome back to the application's thread. There publish stores it, unless a newer
 * request or clear has raised the number since.
 */
#include "Tinkerdesk/QR/QRReaderState.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>

#include <chrono>

#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/QR/QRReaderText.h"
#include "Tinkerdesk/QR/QRScreenCapture.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {

QRReaderState::QRReaderState(Reader reader, QObject* parent) : QObject(parent), reader_(std::move(reader)) {}

QRReaderState::~QRReaderState() = default;

QRReaderState& QRReaderState::shared() {
    // Never released: pool tasks may still hold a guarded pointer at exit.
    static QRReaderState* reader = new QRReaderState();
    return *reader;
}

// Uses no member of an instance, which lets it run on a pool thread. When decoding fails, the
// outcome carries the error alone, with no results and no preview.
QRReadOutcome QRReaderState::read(const QRDecoder::PasteboardImage& image) {
    QRReadOutcome outcome;
    std::optional<ImageSource> opened;
    auto codes = QRDecoder::decode(image, &opened);
    if (!codes) {
        outcome.error = codes.error().localizedDescription();
        return outcome;
    }
    // Taken once, so all codes of one image are ranked against the same moment.
    const auto now = std::chrono::system_clock::now();
    for (DecodedCode& code : *codes) {
        QRReadResult result;
        result.kind = QRPayload::classify(code.payload);
        result.details = QRPayload::details(result.kind);
        const std::vector<Detection> ranked = ToolDetector::rank(code.payload, now, 1);
        if (!ranked.empty()) result.tool = ranked.front().tool;
        // The move has to come last, because classify and rank above still read the payload.
        result.code = std::move(code);
        outcome.results.push_back(std::move(result));
    }
    // The preview comes from the bytes already read, upright and small.
    if (opened) {
        // A thumbnail that can't be made leaves the preview null; the results still stand.
        if (auto thumbnail = ImageCodec::makeThumbnail(*opened, previewPixelSize))
            outcome.preview = std::make_shared<const QImage>(std::move(*thumbnail));
    }
    return outcome;
}

void QRReaderState::setMode(Mode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void QRReaderState::paste() { paste(QGuiApplication::clipboard()->mimeData()); }

// A null mime is treated like a clipboard without an image: the reader switches to read mode and
// shows the failure message.
void QRReaderState::paste(const QMimeData* mime) {
    std::optional<QRDecoder::PasteboardImage> image;
    if (mime) image = QRDecoder::pasteboardImage(*mime);
    if (image) {
        decode(std::move(*image));
        return;
    }
    mode_ = Mode::read;
    status_ = Status::failed(QRText::clipboardMessage);
    emit changed();
}

void QRReaderState::decode(QRDecoder::PasteboardImage image) {
    // With two requests numbered 1 and 2, the outcome of 1 is dropped even if it arrives last,
    // since 1 no longer equals generation_.
    const qint64 token = ++generation_;
    status_ = Status::working();
    mode_ = Mode::read;
    emit changed();
    QPointer<QRReaderState> self(this);
    // The image sits behind a shared pointer so that copying the task doesn't copy the image. The
    // reader is copied as well, so the task needs nothing from this object, which may be gone by
    // then.
    auto request = std::make_shared<QRDecoder::PasteboardImage>(std::move(image));
    Reader reader = reader_;
    backgroundPool().start([self, token, request, reader] {
        auto outcome = std::make_shared<QRReadOutcome>(reader(*request));
        // The application object is the receiver because it can be named without touching self
        // from the pool thread; self is tested only once the call runs on the application's
        // thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, token, outcome] {
                if (self) self->publish(token, std::move(*outcome));
            },
            Qt::QueuedConnection);
    });
}

// Replaces image, results and status together before signalling, so listeners never see a new
// status beside old results. A failure empties both image and results.
void QRReaderState::publish(qint64 token, QRReadOutcome outcome) {
    if (token != generation_) return;
    image_ = outcome.error ? nullptr : std::move(outcome.preview);
    if (outcome.error) {
        results_.clear();
        status_ = Status::failed(QString::fromStdString(*outcome.error));
    } else {
        results_ = std::move(outcome.results);
        status_ = Status::done();
    }
    emit changed();
    emit published();
}

void QRReaderState::clear() {
    // Makes a decode still running out of date, so its outcome can't refill the reader after it
    // was cleared.
    ++generation_;
    results_.clear();
    image_.reset();
    status_ = Status::idle();
    emit changed();
}

// Makes the system capture on first need, even from a const caller, hence the mutable member and
// the const_cast. The callback holds a guarded pointer because the capture is shared and may
// outlive this object.
ScreenCapture& QRReaderState::screenCapture() const {
    if (!capture_) {
        capture_ = makeSystemScreenCapture();
        QPointer<QRReaderState> self(const_cast<QRReaderState*>(this));
        capture_->setAvailabilityChanged([self] {
            if (self) emit self->changed();
        });
    }
    return *capture_;
}

// After a null capture is set, the next call of screenCapture makes the system one again.
void QRReaderState::setScreenCapture(std::shared_ptr<ScreenCapture> capture) {
    capture_ = std::move(capture);
    QPointer<QRReaderState> self(this);
    if (capture_)
        capture_->setAvailabilityChanged([self] {
            if (self) emit self->changed();
        });
    emit changed();
}

bool QRReaderState::canCaptureFromScreen() const { return screenCapture().available(); }

void QRReaderState::captureFromScreen() {
    ScreenCapture& capture = screenCapture();
    if (!capture.available() || capturing_) return;
    // Set before the call, in case the callback runs at once. Further requests are ignored until
    // the callback resets it, which it does for every kind of outcome.
    capturing_ = true;
    QPointer<QRReaderState> self(this);
    capture.capture([self](ScreenCaptureOutcome outcome) {
        if (!self) return;
        self->capturing_ = false;
        switch (outcome.kind) {
            case ScreenCaptureOutcome::Kind::image:
                // A file is preferred when the capture names one; otherwise the PNG bytes are
                // decoded.
                if (!outcome.file.isEmpty())
                    self->decode(QRDecoder::PasteboardImage::fromFile(outcome.file.toStdString()));
                else
                    self->decode(QRDecoder::PasteboardImage::fromData(std::move(outcome.png)));
                break;
            case ScreenCaptureOutcome::Kind::needsPermission:
                self->mode_ = Mode::read;
                self->status_ = Status::needsPermission();
                emit self->changed();
                break;
            case ScreenCaptureOutcome::Kind::cancelled: break;
        }
    });
}

}  // namespace tinkerdesk

#include "moc_QRReaderState.cpp"
