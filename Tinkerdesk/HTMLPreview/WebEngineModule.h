#pragma once
// The web engine module: everything of the preview that touches Qt WebEngine
// (the off-the-record profile, the page and its rules, the scheme handler,
// the request gate, the view) sits in a shared library of its own that the
// application opens the first time a preview is shown. The application does
// not link the engine, so a start that shows no preview never loads it, nor
// Qt Quick and Qml under it, nor the OpenGL stack the engine wants shared.
// It sits where it is installed, <prefix>/libexec/tinkerdesk/, in the build
// tree too.
//
// The module links no library of ours: the decisions it needs (which request
// may go, which navigation may happen) come in as callbacks, and what it
// reports goes out the same way. This header includes nothing of the engine.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewPolicy.h"

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace tinkerdesk::WebEngineModule {

struct SurfaceSetup {
    bool allowJavaScript = false;
    QString accessibleName;
    // Judges a request of the page before it is made; called on the engine's
    // thread, so it must be a pure function.
    bool (*allowsRequest)(const QString& scheme, bool allowNetwork) = nullptr;
    std::function<bool(HTMLPreviewPolicy::Frame, HTMLPreviewPolicy::NavigationKind, const QUrl&)> allowsNavigation;
    // The scheme handler served the current document.
    std::function<void()> documentServed;
    std::function<void(bool ok)> loadFinished;
};

// One web view with its own profile and page.
class Surface {
public:
    virtual ~Surface() = default;

    // What the preview lays out.
    virtual QWidget* widget() const = 0;
    // The document the scheme handler serves at this address, and only there.
    virtual void setDocument(const QUrl& address, const QByteArray& document) = 0;
    virtual void clearDocument() = 0;
    virtual void setNetwork(bool allowed) = 0;
    // Whether the page's frames lose the WebRTC constructors from the next
    // document on.
    virtual void setWebRTCRemoval(bool wanted) = 0;
    virtual void load(const QUrl& address) = 0;
    virtual void stop() = 0;
    virtual int documentsServed() const = 0;
    virtual int requestsRefused() const = 0;

    virtual QWebEngineView* view() const = 0;
    virtual QWebEnginePage* page() const = 0;
    virtual QWebEngineProfile* profile() const = 0;
};

inline constexpr int version = 2;

struct Table {
    int version;
    std::size_t size;
    // A new surface, a child of parent; without one, a window of its own
    // made with OpenGL, to embed as a native child of another window.
    Surface* (*makeSurface)(const SurfaceSetup& setup, QWidget* parent);
    // Readies the engine for its first surface (the OpenGL context it
    // shares, the preview's scheme), once; the first surface does it too.
    // On the GUI thread.
    void (*prepare)();
    // Makes the OpenGL context the engine shares, on the calling thread,
    // when the platform makes contexts on any thread, so that prepare finds
    // it made (the driver's first context loads and starts it: tens of
    // milliseconds). Not on the GUI thread; once, before prepare or while
    // it runs.
    void (*makeContextAhead)();
};

using Entry = const Table*();
inline constexpr char entryName[] = "tinkerdesk_web_engine_module";

// Whether an OpenGL renderer's name is one that draws on the processor
// (Mesa's llvmpipe, softpipe and classic software rasterizer), or no
// renderer could be asked at all: the preview then composes its frames
// without OpenGL.
inline bool isSoftwareRenderer(const QByteArray& renderer) {
    if (renderer.isEmpty()) return true;
    const QByteArray name = renderer.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("software rasterizer") ||
           name.contains("swrast");
}

// The places the module is looked for, in order: beside the program, in
// ../libexec/tinkerdesk from it, where it is installed, where it was built.
std::vector<std::filesystem::path> places();
// The module opened from one file; null when it is missing or of another
// version.
const Table* open(const std::filesystem::path& file);
// The module of this process, opened on first use (from the first place that
// holds one); null when none could be opened.
const Table* shared();
// Whether the process has opened the module (and with it the engine).
bool isOpen();

}  // namespace tinkerdesk::WebEngineModule
