#pragma once
// Capturing a region of the screen for the QR reader. Two routes: the
// desktop's screenshot portal (org.freedesktop.portal.Screenshot, version 2
// or later, asked to be interactive) where the session bus offers it, and on
// X11 without it every screen grabbed and shown frozen under full-screen
// overlays where the user drags a region (Escape cancels). The application's
// windows hide first and come back activated in every outcome. The portal's
// file belongs to the desktop: it is read, never removed. The X11 region is
// cropped in memory and handed on as PNG bytes, with no file.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct ScreenCaptureOutcome {
    enum class Kind { image, cancelled, needsPermission };
    Kind kind = Kind::cancelled;
    // For image: PNG bytes of a region cropped in memory, or the file a
    // portal wrote (read by the decoder, off the GUI thread).
    Bytes png;
    QString file;

    static ScreenCaptureOutcome image(Bytes png) { return {Kind::image, std::move(png), {}}; }
    static ScreenCaptureOutcome imageFile(QString file) { return {Kind::image, {}, std::move(file)}; }
    static ScreenCaptureOutcome cancelled() { return {Kind::cancelled, {}, {}}; }
    static ScreenCaptureOutcome needsPermission() { return {Kind::needsPermission, {}, {}}; }
};

// The interface the reader captures through; tests give their own.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Whether a capture can be offered at all on this desktop.
    virtual bool available() const = 0;
    // Runs one interactive capture; done is called once, on the GUI thread.
    virtual void capture(std::function<void(ScreenCaptureOutcome)> done) = 0;

    // Called when available() may have changed (the desktop answered late).
    void setAvailabilityChanged(std::function<void()> changed) { availabilityChanged_ = std::move(changed); }

protected:
    void availabilityChanged() const {
        if (availabilityChanged_) availabilityChanged_();
    }

private:
    std::function<void()> availabilityChanged_;
};

// The portal where the session bus offers it, else X11's grab, else none
// (available() false). The bus is asked without waiting: until it answers,
// only X11's grab counts.
std::shared_ptr<ScreenCapture> makeSystemScreenCapture();

namespace ScreenCaptureWindows {

// A hidden window, where its frame stood and where its client stood in it.
struct Hidden {
    QPointer<QWidget> window;
    QPoint framePosition;
    QPoint clientPosition;
};

// Hides the application's visible top-level windows; gives them back.
std::vector<Hidden> hideAll();
// Shows them again with their frames where they stood, and activates the
// first. A window manager that places a mapped window by its frame would
// otherwise put the frame where the client was, a frame's offset lower
// every time; one that places a window as it maps would put it where it
// chooses (centred): each window is placed before it maps and put back if
// the manager answers with another place.
void restore(const std::vector<Hidden>& windows);

}  // namespace ScreenCaptureWindows

// The portal route over a given bus (the session bus, or a test's own),
// named as QtDBus names its connections.
class PortalScreenCapture final : public QObject, public ScreenCapture {
    Q_OBJECT

public:
    static constexpr const char* service = "org.freedesktop.portal.Desktop";
    static constexpr const char* path = "/org/freedesktop/portal/desktop";
    static constexpr const char* interface = "org.freedesktop.portal.Screenshot";
    static constexpr uint minimumVersion = 2;

    // hideWindows: whether the application's windows hide while the portal
    // runs (tests of the route leave them alone).
    explicit PortalScreenCapture(QString connectionName, bool hideWindows = true);

    // Whether the bus has the portal's Screenshot interface at version 2 or
    // later; asked once (a blocking call of a few milliseconds).
    static bool offered(const QString& connectionName);

    bool available() const override { return true; }
    void capture(std::function<void(ScreenCaptureOutcome)> done) override;

    // The portal's answer: 0 with a file, 1 cancelled, 2 refused.
    static ScreenCaptureOutcome outcome(uint response, const QVariantMap& results);

private slots:
    void response(uint code, const QVariantMap& results);

private:
    void finish(ScreenCaptureOutcome outcome);

    QString connectionName_;
    bool hideWindows_;
    QString requestPath_;
    std::function<void(ScreenCaptureOutcome)> done_;
    std::vector<ScreenCaptureWindows::Hidden> hidden_;
};

// The X11 route: frozen screens and a dragged region.
class X11ScreenCapture final : public ScreenCapture {
public:
    bool available() const override { return true; }
    void capture(std::function<void(ScreenCaptureOutcome)> done) override;
};

// One frozen screen under the pointer: dragging marks the region, releasing
// takes it, Escape (or a click without a drag) cancels every overlay.
class CaptureOverlay final : public QWidget {
    Q_OBJECT

public:
    CaptureOverlay(QImage frozen, QRect screenGeometry);

    // The region in the frozen image's pixels for a drag in widget points.
    static QRect pixelRegion(QPoint from, QPoint to, QSize widgetSize, QSize imageSize);

signals:
    void taken(const QImage& region);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage frozen_;
    QPoint from_;
    QPoint to_;
    bool dragging_ = false;
};

}  // namespace tinkerdesk
