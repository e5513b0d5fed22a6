#pragma once
// The preview's web view: a web engine view with its own off-the-record
// profile and page, in which the user's HTML runs sandboxed. Scripts run
// only when the view was made with JavaScript allowed (a change of that makes
// a new view); while network access is off the page is the offline document
// (its content security policy at the top) and every request that would
// leave the process is refused before it is made.
//
// The page is never handed the HTML as a data: address (which the navigation
// rules refuse, and which the engine cuts off at 2 MB): a scheme handler
// serves the current document at a private address that holds the load's
// generation, and the page loads that address.
//
// The engine itself is in the web engine module, loaded by the first view
// made; its types stay out of this header but for the accessors that the
// tests and the benchmark use to watch the page.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewPolicy.h"

class QTimer;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace tinkerdesk {

class LiveComputeTask;
class SandboxedWebView;

namespace WebEngineModule {
class Surface;
}  // namespace WebEngineModule

// Drives one web view for as long as it lives: decides when an edit reloads
// the page, performs the loads and answers the page's navigations.
class SandboxedWebViewCoordinator final : public QObject {
    Q_OBJECT

public:
    explicit SandboxedWebViewCoordinator(SandboxedWebView& webView);

    // Whether and when to reload for this content (HTMLPreviewPolicy::loadDelay).
    void schedule(const QString& html, bool allowNetwork);
    // One load: a new generation at once; the document for it (the UTF-8
    // text, with the offline head when network access is off) is made on
    // the computation pool, and the page is sent to its address when it
    // arrives, unless a newer load or the dismantling came in between.
    void load(const QString& html, bool allowNetwork);
    // The end of the web view: the pending load is cancelled, the generation
    // raised (so no request of the old page is served any more) and loading
    // stopped.
    void dismantle();

    // The navigation decision for the page (HTMLPreviewPolicy::allowsNavigation).
    bool allowsNavigation(HTMLPreviewPolicy::Frame frame, HTMLPreviewPolicy::NavigationKind kind,
                          const QUrl& address) const;

    const std::optional<HTMLPreviewPolicy::Shown>& shown() const { return shown_; }
    // Whether the page now loaded was loaded with network access on.
    bool allowNetwork() const { return allowNetwork_; }
    std::uint64_t generation() const { return generation_; }
    bool isLoadPending() const;
    // The address of the current document; empty before the first load.
    const QUrl& documentAddress() const { return document_; }
    // How many loads reached the page.
    int loads() const { return loads_; }

signals:
    void loadStarted(std::uint64_t generation);

private:
    QPointer<SandboxedWebView> webView_;
    std::optional<HTMLPreviewPolicy::Shown> shown_;
    bool allowNetwork_ = false;
    QTimer* pending_;
    HTMLPreviewPolicy::Shown pendingContent_;
    LiveComputeTask* documentTask_;
    std::uint64_t generation_ = 0;
    QUrl document_;
    int loads_ = 0;
};

class SandboxedWebView final : public QWidget {
    Q_OBJECT

public:
    using Coordinator = SandboxedWebViewCoordinator;

    explicit SandboxedWebView(bool allowJavaScript, QWidget* parent = nullptr);
    ~SandboxedWebView() override;

    bool allowsJavaScript() const { return allowJavaScript_; }
    // The framework's update: hands the content to the coordinator.
    void update(const QString& html, bool allowNetwork);

    Coordinator& coordinator() { return *coordinator_; }
    const Coordinator& coordinator() const { return *coordinator_; }

    // How many times the scheme handler served a document, and how many
    // requests of the page were refused before they were made.
    int documentsServed() const;
    int requestsRefused() const;

    // Null when the web engine module could not be opened.
    QWebEngineView* view() const;
    QWebEnginePage* page() const;
    QWebEngineProfile* profile() const;
    // The widget the engine draws in.
    QWidget* surfaceWidget() const;

signals:
    void documentServed(std::uint64_t generation);
    // The page's load finished (ok: it loaded).
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class SandboxedWebViewCoordinator;

    // Gives the surface's window the container's place.
    void placeSurface();

    // Puts the document of a load in place, for the handler to serve and the
    // gate to judge the page's requests by.
    void prepareLoad(std::uint64_t generation, const QByteArray& document, bool allowNetwork);
    void sendPage(const QUrl& address);
    void stopLoading();

    bool allowJavaScript_;
    std::uint64_t servedGeneration_ = 0;
    Coordinator* coordinator_ = nullptr;
    std::unique_ptr<WebEngineModule::Surface> surface_;
    // Shows the surface's own window inside this view.
    QWidget* container_ = nullptr;
};

}  // namespace tinkerdesk
