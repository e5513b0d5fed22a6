#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"

#include <QAuthenticator>
#include <QBuffer>
#include <QTimer>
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
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <atomic>
#include <string>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Web/HTMLPreviewSandbox.h"

namespace tinkerdesk {

namespace HTMLPreviewEngine {

// Serves the document of the current load, and only that: a request for an
// older generation's address (a late reload, a page of a dismantled view)
// finds nothing.
class DocumentHandler final : public QWebEngineUrlSchemeHandler {
public:
    explicit DocumentHandler(SandboxedWebView& webView) : QWebEngineUrlSchemeHandler(&webView), webView_(webView) {}

    void setDocument(std::uint64_t generation, QByteArray document) {
        generation_ = generation;
        address_ = HTMLPreviewScheme::documentAddress(generation);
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
        emit webView_.documentServed(generation_);
    }

private:
    SandboxedWebView& webView_;
    std::uint64_t generation_ = 0;
    QUrl address_;
    QByteArray document_;
    int served_ = 0;
};

// Judges every request of the profile before it is made. It runs on the
// engine's thread, so the network flag is an atomic.
class RequestGate final : public QWebEngineUrlRequestInterceptor {
public:
    explicit RequestGate(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

    void setNetwork(bool allowed) { network_.store(allowed, std::memory_order_release); }
    int refused() const { return refused_.load(std::memory_order_relaxed); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme().toLower();
        if (HTMLPreviewPolicy::allowsRequest(scheme, network_.load(std::memory_order_acquire))) return;
        refused_.fetch_add(1, std::memory_order_relaxed);
        info.block(true);
    }

private:
    std::atomic<bool> network_{false};
    std::atomic<int> refused_{0};
};

namespace {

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
// navigations the coordinator allows.
class SandboxedPage final : public QWebEnginePage {
public:
    SandboxedPage(QWebEngineProfile* profile, SandboxedWebViewCoordinator& coordinator)
        : QWebEnginePage(profile), coordinator_(coordinator) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return coordinator_.allowsNavigation(
            isMainFrame ? HTMLPreviewPolicy::Frame::main : HTMLPreviewPolicy::Frame::inlineFrame, kindOf(type), url);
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
    SandboxedWebViewCoordinator& coordinator_;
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

}  // namespace

}  // namespace HTMLPreviewEngine

// --- Coordinator

SandboxedWebViewCoordinator::SandboxedWebViewCoordinator(SandboxedWebView& webView)
    : QObject(&webView),
      webView_(&webView),
      pending_(new QTimer(this)),
      // No quiet period of its own: the typing delay came before the load.
      documentTask_(new LiveComputeTask(LiveComputePool::shared(), std::chrono::milliseconds(0), this)) {
    pending_->setSingleShot(true);
    connect(pending_, &QTimer::timeout, this, [this] {
        if (webView_) load(pendingContent_.html, pendingContent_.allowNetwork);
    });
}

void SandboxedWebViewCoordinator::schedule(const QString& html, bool allowNetwork) {
    const std::optional<std::chrono::milliseconds> delay = HTMLPreviewPolicy::loadDelay(shown_, html, allowNetwork);
    if (!delay) return;
    shown_ = HTMLPreviewPolicy::Shown{html, allowNetwork};
    pending_->stop();
    pendingContent_ = *shown_;
    pending_->start(*delay);
}

void SandboxedWebViewCoordinator::load(const QString& html, bool allowNetwork) {
    const std::uint64_t generation = ++generation_;
    if (!webView_) return;
    // Megabytes take milliseconds to encode and copy: not on the GUI thread.
    documentTask_->run(
        static_cast<std::size_t>(html.size()),
        [html, allowNetwork] {
            QByteArray document = html.toUtf8();
            if (allowNetwork) return document;
            const std::string offline = HTMLPreviewSandbox::offlineDocument(
                std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
            return QByteArray(offline.data(), static_cast<qsizetype>(offline.size()));
        },
        [this, generation, allowNetwork](QByteArray document) {
            // A newer load or the dismantling came in between: dropped.
            if (generation != generation_ || !webView_) return;
            ++loads_;
            allowNetwork_ = allowNetwork;
            document_ = HTMLPreviewScheme::documentAddress(generation);
            webView_->prepareLoad(generation, document, allowNetwork);
            emit loadStarted(generation);
            webView_->sendPage(document_);
        });
}

void SandboxedWebViewCoordinator::dismantle() {
    pending_->stop();
    documentTask_->cancel();
    ++generation_;
    document_ = QUrl();
    if (webView_) webView_->stopLoading();
}

bool SandboxedWebViewCoordinator::isLoadPending() const { return pending_->isActive(); }

bool SandboxedWebViewCoordinator::allowsNavigation(HTMLPreviewPolicy::Frame frame,
                                                   HTMLPreviewPolicy::NavigationKind kind,
                                                   const QUrl& address) const {
    HTMLPreviewPolicy::Navigation navigation;
    navigation.frame = frame;
    navigation.kind = kind;
    navigation.scheme = address.scheme().toLower();
    navigation.ownDocument = !document_.isEmpty() && address == document_;
    return HTMLPreviewPolicy::allowsNavigation(navigation, allowNetwork_);
}

// --- Web view

SandboxedWebView::SandboxedWebView(bool allowJavaScript, QWidget* parent)
    : QWidget(parent), allowJavaScript_(allowJavaScript) {
    using namespace HTMLPreviewEngine;
    coordinator_ = new Coordinator(*this);
    handler_ = new DocumentHandler(*this);
    gate_ = new RequestGate(this);

    // A profile without a storage name is off the record: no cookies,
    // caches or storage outlive the view, and none is shared with another.
    profile_ = new QWebEngineProfile(static_cast<QObject*>(nullptr));
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setSpellCheckEnabled(false);
    profile_->setUrlRequestInterceptor(gate_);
    profile_->installUrlSchemeHandler(HTMLPreviewScheme::name, handler_);
    connect(profile_, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });

    page_ = new SandboxedPage(profile_, *coordinator_);
    configure(page_->settings(), allowJavaScript_);
    connect(page_, &QWebEnginePage::featurePermissionRequested, page_,
            [page = page_](const QUrl& origin, QWebEnginePage::Feature feature) {
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(page_, &QWebEnginePage::fileSystemAccessRequested, page_,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(page_, &QWebEnginePage::registerProtocolHandlerRequested, page_,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(page_, &QWebEnginePage::fullScreenRequested, page_,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    // An empty authenticator cancels the sign-in.
    connect(page_, &QWebEnginePage::authenticationRequired, page_,
            [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
    connect(page_, &QWebEnginePage::proxyAuthenticationRequired, page_,
            [](const QUrl&, QAuthenticator* authenticator, const QString&) { *authenticator = QAuthenticator(); });

    connect(page_, &QWebEnginePage::loadFinished, this, &SandboxedWebView::loadFinished);

    view_ = new QWebEngineView(this);
    view_->setPage(page_);
    view_->setAccessibleName(HTMLPreviewText::webViewAccessibleName);
    view_->setAcceptDrops(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

SandboxedWebView::~SandboxedWebView() {
    coordinator_->dismantle();
    // The view goes before its page and the page before its profile, which
    // the engine wants gone last.
    delete view_;
    delete page_;
    delete profile_;
}

void SandboxedWebView::update(const QString& html, bool allowNetwork) { coordinator_->schedule(html, allowNetwork); }

int SandboxedWebView::documentsServed() const { return handler_->served(); }
int SandboxedWebView::requestsRefused() const { return gate_->refused(); }
QWebEnginePage* SandboxedWebView::page() const { return page_; }

void SandboxedWebView::prepareLoad(std::uint64_t generation, const QByteArray& document, bool allowNetwork) {
    handler_->setDocument(generation, document);
    gate_->setNetwork(allowNetwork);
    // The script takes effect from the next document on, which is this load's.
    QWebEngineScriptCollection& scripts = page_->scripts();
    const QList<QWebEngineScript> present = scripts.find(HTMLPreviewEngine::webRTCRemovalName);
    const bool wanted = allowJavaScript_ && !allowNetwork;
    if (wanted && present.isEmpty()) {
        QWebEngineScript script;
        script.setName(HTMLPreviewEngine::webRTCRemovalName);
        script.setSourceCode(HTMLPreviewEngine::webRTCRemoval);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(true);
        scripts.insert(script);
    } else if (!wanted) {
        for (const QWebEngineScript& script : present) scripts.remove(script);
    }
}

void SandboxedWebView::sendPage(const QUrl& address) { page_->load(address); }

void SandboxedWebView::stopLoading() {
    handler_->clear();
    // A page that never loaded has no engine side yet, and an action would
    // make one now, as the view goes.
    if (page_ && coordinator_->loads() > 0) page_->triggerAction(QWebEnginePage::Stop);
}

}  // namespace tinkerdesk
