#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"

#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstddef>
#include <string>
#include <utility>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"
#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "TinkerdeskKit/Web/HTMLPreviewSandbox.h"

namespace tinkerdesk {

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
    // The contents replaced are often the last copies of the text before
    // a keystroke: a pasted document's, freed here, was unmapped on the GUI
    // thread at every key.
    const std::size_t shownBytes = shown_ ? std::size_t(shown_->html.size()) * sizeof(QChar) : 0;
    const std::size_t pendingBytes = std::size_t(pendingContent_.html.size()) * sizeof(QChar);
    releaseIfLarge(std::exchange(shown_, HTMLPreviewPolicy::Shown{html, allowNetwork}), shownBytes);
    pending_->stop();
    releaseIfLarge(std::exchange(pendingContent_, *shown_), pendingBytes);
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
    coordinator_ = new Coordinator(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The engine is loaded now, the first time a preview shows.
    const WebEngineModule::Table* module = WebEngineModule::shared();
    if (!module) return;
    WebEngineModule::SurfaceSetup setup;
    setup.allowJavaScript = allowJavaScript_;
    setup.accessibleName = HTMLPreviewText::webViewAccessibleName;
    setup.allowsRequest = &HTMLPreviewPolicy::allowsRequest;
    setup.allowsNavigation = [coordinator = QPointer<Coordinator>(coordinator_)](
                                 HTMLPreviewPolicy::Frame frame, HTMLPreviewPolicy::NavigationKind kind,
                                 const QUrl& address) {
        return coordinator && coordinator->allowsNavigation(frame, kind, address);
    };
    setup.documentServed = [self = QPointer<SandboxedWebView>(this)] {
        if (self) emit self->documentServed(self->servedGeneration_);
    };
    setup.loadFinished = [self = QPointer<SandboxedWebView>(this)](bool ok) {
        if (self) emit self->loadFinished(ok);
    };
    // The engine's view draws through OpenGL, and a window whose widgets first
    // drew without it is destroyed and made anew when such a view joins it
    // (a new window id, a flicker, and desktop tools lose the window). So
    // the view lives in a window of its own, made with OpenGL from the start
    // and embedded as a native child of this one: the top level stays as it is.
    surface_.reset(module->makeSurface(setup, nullptr));
    QWidget* host = surface_->widget();
    // Any size but none: a window of no size is never shown. The container
    // gives it its own size.
    host->resize(640, 480);
    host->winId();
    container_ = QWidget::createWindowContainer(host->windowHandle(), this);
    container_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(container_);
}

void SandboxedWebView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeSurface();
}

void SandboxedWebView::placeSurface() {
    // The container sizes the surface's window as it is resized, but when it
    // is first shown it moves that window into this one's, and the move
    // leaves the window at the size its widget had before: a view made
    // hidden (ahead, or a page of a stack) showed its page in a corner a
    // hundred pixels wide until the next resize. Its children are shown
    // before this view's own show, so the window is in place by now.
    QWindow* window = surface_ ? surface_->widget()->windowHandle() : nullptr;
    if (!window || !container_ || !container_->isVisible()) return;
    const QRect room = container_->geometry();
    if (room.bottom() <= 0 || room.right() <= 0) return;
    const bool nativeContainer = container_->windowHandle() && window->parent() == container_->windowHandle();
    const QRect place = nativeContainer ? container_->rect()
                                        : QRect(container_->mapTo(container_->window(), QPoint()), container_->size());
    if (window->geometry() != place) window->setGeometry(place);
}

SandboxedWebView::~SandboxedWebView() {
    coordinator_->dismantle();
    // The surface's window goes with its widget, before the container that
    // shows it, which would otherwise delete a window a widget still owns.
    surface_.reset();
}

void SandboxedWebView::update(const QString& html, bool allowNetwork) { coordinator_->schedule(html, allowNetwork); }

int SandboxedWebView::documentsServed() const { return surface_ ? surface_->documentsServed() : 0; }
int SandboxedWebView::requestsRefused() const { return surface_ ? surface_->requestsRefused() : 0; }
QWebEngineView* SandboxedWebView::view() const { return surface_ ? surface_->view() : nullptr; }
QWebEnginePage* SandboxedWebView::page() const { return surface_ ? surface_->page() : nullptr; }
QWebEngineProfile* SandboxedWebView::profile() const { return surface_ ? surface_->profile() : nullptr; }
QWidget* SandboxedWebView::surfaceWidget() const { return surface_ ? surface_->widget() : nullptr; }

void SandboxedWebView::prepareLoad(std::uint64_t generation, const QByteArray& document, bool allowNetwork) {
    servedGeneration_ = generation;
    if (!surface_) return;
    surface_->setDocument(HTMLPreviewScheme::documentAddress(generation), document);
    surface_->setNetwork(allowNetwork);
    surface_->setWebRTCRemoval(allowJavaScript_ && !allowNetwork);
}

void SandboxedWebView::sendPage(const QUrl& address) {
    if (surface_) surface_->load(address);
}

void SandboxedWebView::stopLoading() {
    if (!surface_) return;
    surface_->clearDocument();
    // A page that never loaded has no engine side yet, and an action would
    // make one now, as the view goes.
    if (coordinator_->loads() > 0) surface_->stop();
}

}  // namespace tinkerdesk

#include "moc_SandboxedWebView.cpp"
