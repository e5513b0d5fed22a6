// The web engine module's one source: the preview's profile, page, scheme
// handler and request gate over Qt WebEngine, behind WebEngineModule::Surface.

#include <QAuthenticator>
#include <QBuffer>
#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QThread>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWidget>

#include <atomic>
#include <mutex>

#include <unistd.h>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"
#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"

QT_BEGIN_NAMESPACE
// Qt Gui's own, which the engine reads its shared context through.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace tinkerdesk::WebEngineModule {

namespace {

using Setup = SurfaceSetup;

// The engine draws its pages with an OpenGL context it shares with Qt's, which
// Qt makes at start-up when Qt::AA_ShareOpenGLContexts is set before the
// application object. The application leaves it unset, so that no OpenGL is
// loaded before its first frame (nor ever, without a preview), and makes the
// shared context here, before the engine's first profile, as the engine
// itself would: without one the engine's first view dereferences none.
struct SharedContext {
    QOpenGLContext* context = nullptr;
    // The OpenGL renderer as the driver names it; empty when the context
    // could not be made current.
    QByteArray renderer;
};

// The renderer of a context made current on a surface of its own.
QByteArray rendererOf(QOpenGLContext& context) {
    if (!context.isValid()) return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer(name ? name : "");
    context.doneCurrent();
    return renderer;
}

// Made once, by the first to ask: the pool ahead of the engine, or the GUI
// thread when a text came first. A context made on another thread is handed
// to the GUI thread, where the engine and Qt use it. One lock for both, as
// Qt's platform integration readies its OpenGL side for the first to ask
// without a lock of its own.
std::mutex contextLock;
SharedContext made;
bool contextMade = false;

void makeContext() {
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    made.renderer = rendererOf(*context);
    // Its share group too, which deletes itself on its own thread once its
    // last context goes: a pool thread may be gone by then.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && context->thread() != application->thread()) {
        if (QOpenGLContextGroup* group = context->shareGroup(); group && group->thread() == QThread::currentThread())
            group->moveToThread(application->thread());
        context->moveToThread(application->thread());
    }
    made.context = context;
    contextMade = true;
    // Made ahead, it may never be shared: the screen went before the engine.
    qAddPostRoutine([] {
        if (QOpenGLContext::globalShareContext() == made.context) qt_gl_set_global_share_context(nullptr);
        delete made.context;
        made.context = nullptr;
    });
}

const SharedContext& sharedContext() {
    const std::lock_guard lock(contextLock);
    if (!contextMade) makeContext();
    return made;
}

void makeContextAhead() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) return;
    const std::lock_guard lock(contextLock);
    // Drivers that cannot make a context off the GUI thread have it made
    // there, by prepare.
    if (contextMade || !QOpenGLContext::supportsThreadedOpenGL()) return;
    makeContext();
}

void shareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext()) return;
    qt_gl_set_global_share_context(sharedContext().context);
    // What QOpenGLWidget and the engine's views look for.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Without a graphics processor (a virtual machine, a remote or virtual X
// display) OpenGL is drawn on the processor, and every frame of the view
// then went through it twice on the GUI thread, the page's picture and the
// window's: 60-120 ms a load. The scene graph's own painter composes the
// engine's software frames in a few. A backend the user chose stays.
void chooseSceneGraph() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return;
    if (isSoftwareRenderer(sharedContext().renderer)) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// The engine learns of the preview's scheme before its first profile exists,
// which is all it asks: the application object came long before.
void prepareEngine() {
    static std::once_flag once;
    std::call_once(once, [] {
        shareOpenGLContexts();
        chooseSceneGraph();
        // Chromium cannot start its sandbox for the root user and ends the
        // whole process when asked to, so a root session runs the engine
        // without it; the preview's own rules (no scripts unless allowed, no
        // network) stay.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QWebEngineUrlScheme scheme(HTMLPreviewScheme::name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        // Secure, so the page counts as a secure context as a file would;
        // without LocalAccessAllowed the page reaches no file: address.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        if (QWebEngineUrlScheme::schemeByName(HTMLPreviewScheme::name).name().isEmpty())
            QWebEngineUrlScheme::registerScheme(scheme);
    });
}

// Serves the document of the current load, and only that: a request for an
// older generation's address (a late reload, a page of a dismantled view)
// finds nothing.
class DocumentHandler final : public QWebEngineUrlSchemeHandler {
public:
    DocumentHandler(QObject* parent, std::function<void()> served)
        : QWebEngineUrlSchemeHandler(parent), onServed_(std::move(served)) {}

    void setDocument(const QUrl& address, QByteArray document) {
        address_ = address;
        document_ = std::move(document);
    }
    void clear() {
        address_ = QUrl();
        document_.clear();
    }
    int served() const { return served_; }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (address_.isEmpty() || job->requestUrl() != address_ || job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* body = new QBuffer(job);
        body->setData(document_);
        body->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
        ++served_;
        if (onServed_) onServed_();
    }

private:
    std::function<void()> onServed_;
    QUrl address_;
    QByteArray document_;
    int served_ = 0;
};

// Judges every request of the profile before it is made. It runs on the
// engine's thread, so the network flag is an atomic.
class RequestGate final : public QWebEngineUrlRequestInterceptor {
public:
    RequestGate(QObject* parent, bool (*allows)(const QString&, bool))
        : QWebEngineUrlRequestInterceptor(parent), allows_(allows) {}

    void setNetwork(bool allowed) { network_.store(allowed, std::memory_order_release); }
    int refused() const { return refused_.load(std::memory_order_relaxed); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme().toLower();
        if (allows_ && allows_(scheme, network_.load(std::memory_order_acquire))) return;
        refused_.fetch_add(1, std::memory_order_relaxed);
        info.block(true);
    }

private:
    bool (*allows_)(const QString&, bool);
    std::atomic<bool> network_{false};
    std::atomic<int> refused_{0};
};

HTMLPreviewPolicy::NavigationKind kindOf(QWebEnginePage::NavigationType type) {
    using K = HTMLPreviewPolicy::NavigationKind;
    switch (type) {
        case QWebEnginePage::NavigationTypeLinkClicked: return K::link;
        case QWebEnginePage::NavigationTypeTyped: return K::typed;
        case QWebEnginePage::NavigationTypeFormSubmitted: return K::formSubmission;
        case QWebEnginePage::NavigationTypeBackForward: return K::backForward;
        case QWebEnginePage::NavigationTypeReload: return K::reload;
        case QWebEnginePage::NavigationTypeRedirect: return K::redirect;
        case QWebEnginePage::NavigationTypeOther: return K::other;
    }
    return K::other;
}

// WebRTC connections pass neither the request gate nor the page's policy, so
// with scripts on and network off the constructors go before the page's own
// scripts run. The engine runs this in the frames it loads documents into,
// but not in the blank frames a script makes, so the frames' window getters
// strip every window they hand out as well.
const QString webRTCRemoval = QStringLiteral(R"JS((function () {
  const names = ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel',
                 'RTCRtpSender', 'RTCRtpReceiver', 'RTCRtpTransceiver'];
  function strip(w) {
    if (!w) return w;
    for (const name of names) {
      try { Object.defineProperty(w, name, {value: undefined, writable: false, configurable: false}); }
      catch (e) {}
    }
    return w;
  }
  strip(window);
  for (const Element of [HTMLIFrameElement, HTMLFrameElement, HTMLObjectElement, HTMLEmbedElement]) {
    for (const property of ['contentWindow', 'contentDocument']) {
      const descriptor = Object.getOwnPropertyDescriptor(Element.prototype, property);
      if (!descriptor || !descriptor.get) continue;
      const get = descriptor.get;
      Object.defineProperty(Element.prototype, property, {
        configurable: false, enumerable: descriptor.enumerable,
        get() {
          const value = get.call(this);
          if (value) strip(property === 'contentWindow' ? value : value.defaultView);
          return value;
        }});
    }
  }
})();)JS");
const QString webRTCRemovalName = QStringLiteral("tinkerdesk-preview-no-webrtc");

// The page: no new windows, no dialogs and no file choosers, and only the
// navigations the host allows.
class SandboxedPage final : public QWebEnginePage {
public:
    SandboxedPage(QWebEngineProfile* profile, const Setup& setup)
        : QWebEnginePage(profile), allowsNavigation_(setup.allowsNavigation) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return allowsNavigation_ &&
               allowsNavigation_(isMainFrame ? HTMLPreviewPolicy::Frame::main : HTMLPreviewPolicy::Frame::inlineFrame,
                                 kindOf(type), url);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    // A page of the user's must not stop the application with modal
    // dialogs, nor read the files the user would pick.
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    std::function<bool(HTMLPreviewPolicy::Frame, HTMLPreviewPolicy::NavigationKind, const QUrl&)> allowsNavigation_;
};

void configure(QWebEngineSettings* settings, bool allowJavaScript) {
    using S = QWebEngineSettings;
    settings->setAttribute(S::JavascriptEnabled, allowJavaScript);
    for (const S::WebAttribute off :
         {S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
          S::LocalContentCanAccessRemoteUrls, S::LocalContentCanAccessFileUrls, S::PluginsEnabled,
          S::DnsPrefetchEnabled, S::HyperlinkAuditingEnabled, S::NavigateOnDropEnabled, S::FullScreenSupportEnabled,
          S::ScreenCaptureEnabled, S::AllowRunningInsecureContent, S::AllowGeolocationOnInsecureOrigins,
          S::AllowWindowActivationFromJavaScript, S::PdfViewerEnabled, S::AutoLoadIconsForPage,
          S::TouchIconsEnabled, S::FocusOnNavigationEnabled})
        settings->setAttribute(off, false);
    settings->setAttribute(S::WebRTCPublicInterfacesOnly, true);
}

class EngineSurface final : public Surface {
public:
    EngineSurface(const Setup& setup, QWidget* parent) : allowJavaScript_(setup.allowJavaScript) {
        prepareEngine();
        // A profile without a storage name is off the record: no cookies,
        // caches or storage outlive the view, and none is shared with another.
        profile_ = new QWebEngineProfile(static_cast<QObject*>(nullptr));
        handler_ = new DocumentHandler(profile_, setup.documentServed);
        gate_ = new RequestGate(profile_, setup.allowsRequest);
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
        profile_->setUrlRequestInterceptor(gate_);
        profile_->installUrlSchemeHandler(HTMLPreviewScheme::name, handler_);
        QObject::connect(profile_, &QWebEngineProfile::downloadRequested, profile_,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });

        page_ = new SandboxedPage(profile_, setup);
        configure(page_->settings(), allowJavaScript_);
        QObject::connect(page_, &QWebEnginePage::featurePermissionRequested, page_,
                         [page = page_](const QUrl& origin, QWebEnginePage::Feature feature) {
                             page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                         });
        QObject::connect(page_, &QWebEnginePage::fileSystemAccessRequested, page_,
                         [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        QObject::connect(page_, &QWebEnginePage::registerProtocolHandlerRequested, page_,
                         [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        QObject::connect(page_, &QWebEnginePage::fullScreenRequested, page_,
                         [](QWebEngineFullScreenRequest request) { request.reject(); });
        // An empty authenticator cancels the sign-in.
        QObject::connect(page_, &QWebEnginePage::authenticationRequired, page_,
                         [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
        QObject::connect(
            page_, &QWebEnginePage::proxyAuthenticationRequired, page_,
            [](const QUrl&, QAuthenticator* authenticator, const QString&) { *authenticator = QAuthenticator(); });
        if (setup.loadFinished) QObject::connect(page_, &QWebEnginePage::loadFinished, page_, setup.loadFinished);

        frame_ = new QWidget(parent);
        // The view's drawing widget appears only once the page has started,
        // and a window made before it drew without OpenGL: it would be made
        // anew when that widget joins it. A hidden one of the same kind,
        // there from the start, has the frame's window made with OpenGL.
        if (!parent) {
            auto* openGLFromTheStart = new QQuickWidget(frame_);
            openGLFromTheStart->setAttribute(Qt::WA_TransparentForMouseEvents);
            openGLFromTheStart->resize(1, 1);
            openGLFromTheStart->hide();
        }
        view_ = new QWebEngineView(frame_);
        view_->setPage(page_);
        view_->setAccessibleName(setup.accessibleName);
        view_->setAcceptDrops(false);
        auto* layout = new QVBoxLayout(frame_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    ~EngineSurface() override {
        // The view goes before its page and the page before its profile,
        // which the engine wants gone last.
        delete view_;
        delete page_;
        delete profile_;
        delete frame_;
    }

    QWidget* widget() const override { return frame_; }
    void setDocument(const QUrl& address, const QByteArray& document) override {
        handler_->setDocument(address, document);
    }
    void clearDocument() override { handler_->clear(); }
    void setNetwork(bool allowed) override { gate_->setNetwork(allowed); }
    void setWebRTCRemoval(bool wanted) override {
        // The script takes effect from the next document on.
        QWebEngineScriptCollection& scripts = page_->scripts();
        const QList<QWebEngineScript> present = scripts.find(webRTCRemovalName);
        if (wanted && present.isEmpty()) {
            QWebEngineScript script;
            script.setName(webRTCRemovalName);
            script.setSourceCode(webRTCRemoval);
            script.setInjectionPoint(QWebEngineScript::DocumentCreation);
            script.setWorldId(QWebEngineScript::MainWorld);
            script.setRunsOnSubFrames(true);
            scripts.insert(script);
        } else if (!wanted) {
            for (const QWebEngineScript& script : present) scripts.remove(script);
        }
    }
    void load(const QUrl& address) override { page_->load(address); }
    void stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    int documentsServed() const override { return handler_->served(); }
    int requestsRefused() const override { return gate_->refused(); }
    QWebEngineView* view() const override { return view_; }
    QWebEnginePage* page() const override { return page_; }
    QWebEngineProfile* profile() const override { return profile_; }

private:
    bool allowJavaScript_;
    QWebEngineProfile* profile_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QWidget* frame_ = nullptr;
    DocumentHandler* handler_ = nullptr;
    RequestGate* gate_ = nullptr;
};

Surface* makeSurface(const Setup& setup, QWidget* parent) { return new EngineSurface(setup, parent); }

const Table table{version, sizeof(Table), &makeSurface, &prepareEngine, &makeContextAhead};

}  // namespace

}  // namespace tinkerdesk::WebEngineModule

extern "C" __attribute__((visibility("default"))) const tinkerdesk::WebEngineModule::Table*
tinkerdesk_web_engine_module() {
    return &tinkerdesk::WebEngineModule::table;
}
