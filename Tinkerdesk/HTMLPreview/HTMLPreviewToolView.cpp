#include "Tinkerdesk/HTMLPreview/HTMLPreviewToolView.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StateInputBinding.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewCopy.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewPolicy.h"
#include "Tinkerdesk/HTMLPreview/SandboxedWebView.h"
#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = HTMLPreviewText;

HTMLPreviewToolView::CopyTarget HTMLPreviewToolView::CopyTarget::standard() {
    return {[] { return HTMLPreviewCopy::standardFolder(); },
            [](const QUrl& file) { return QDesktopServices::openUrl(file); }};
}

HTMLPreviewToolView::HTMLPreviewToolView(HTMLPreviewState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    input_ = PackScreenParts::makeInputPane(Text::inputTitle, stateInputBinding(state_), Text::inputAccessibleLabel,
                                            SyntaxLanguage::html, Tool::htmlPreview);

    auto* output = new QWidget;
    auto* column = new QVBoxLayout(output);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    header_ = new PaneHeader(Text::previewTitle);
    permissions_ = new ChromeMenuButton;
    permissions_->setText(Text::permissionsTitle);
    permissions_->setToolTip(Text::permissionsHelp);
    permissions_->setAccessibleName(Text::permissionsTitle);
    permissions_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline));
    auto* menu = new QMenu(permissions_);
    allowJavaScript_ = menu->addAction(Text::allowJavaScriptTitle);
    allowJavaScript_->setCheckable(true);
    connect(allowJavaScript_, &QAction::triggered, this, [this](bool on) { state_.setAllowJavaScript(on); });
    allowNetwork_ = menu->addAction(Text::allowNetworkTitle);
    allowNetwork_->setCheckable(true);
    connect(allowNetwork_, &QAction::triggered, this, [this](bool on) { state_.setAllowNetwork(on); });
    permissions_->setMenu(menu);
    header_->addTrailing(permissions_);

    openInBrowser_ = new ChromeButton(Text::openInBrowserSymbol);
    openInBrowser_->setTitle(Text::openInBrowserTitle);
    openInBrowser_->setShowsTitle(true);
    openInBrowser_->setToolTip(Text::openInBrowserHelp);
    openInBrowser_->setAccessibleName(Text::openInBrowserTitle);
    connect(openInBrowser_, &QAbstractButton::clicked, this, [this] { openInBrowser(); });
    header_->addTrailing(openInBrowser_);
    column->addWidget(header_);

    auto* area = new QWidget;
    stack_ = new QStackedLayout(area);
    // The page paints its own square background: kept inside the well's
    // rounded border.
    const int inset = static_cast<int>(EditorBox::cornerRadius / 2);
    stack_->setContentsMargins(inset, inset, inset, inset);
    hint_ = new EmptyHint(Text::emptyHint, Text::emptySymbol);
    stack_->addWidget(hint_);
    loading_ = new QWidget;
    stack_->addWidget(loading_);
    box_ = new EditorBox(area);
    column->addWidget(box_, 1);

    screen->addContent(IOSplit::make(input_, output), 1);

    connect(&state_, &HTMLPreviewState::changed, this, &HTMLPreviewToolView::refresh);
    // The engine is made only once this screen is on screen: a tool switch
    // never waits for it.
    if (FrameDrawnSignal* probe =
            afterFirstFrame(this, [this] { frameDrawn(); }, FirstFrameSwitches::process().mainQueueDeferral))
        LayoutIntent::markFloats(probe);
    refresh();
}

HTMLPreviewToolView::~HTMLPreviewToolView() = default;

void HTMLPreviewToolView::frameDrawn() {
    firstFrameDrawn_ = true;
    updateWebView();
    if (!webView_) readyEngine();
}

void HTMLPreviewToolView::readyEngine() {
    // The first text would otherwise open the engine's libraries and make
    // its OpenGL context on the GUI thread, a tenth of a second and more at
    // the paste. The libraries are opened on the pool (their loading runs
    // no engine code that needs the GUI thread), and the context made there
    // too where the platform allows (the driver's loading and start, some
    // 50 ms without a graphics processor); the rest of the engine's start
    // is on the GUI thread once they are in, then a view made ahead (see
    // makeStandbyView); nothing loads before a text.
    QPointer<HTMLPreviewToolView> self(this);
    LiveComputePool::shared().pool().start([self] {
        const WebEngineModule::Table* module = WebEngineModule::shared();
        if (!module) return;
        module->makeContextAhead();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, module] {
                if (!self) return;
                module->prepare();
                self->engineReadied_ = true;
                // Apart from the context, as each holds the thread for
                // tens of milliseconds.
                QMetaObject::invokeMethod(
                    self.data(),
                    [self] {
                        if (self) self->makeStandbyView();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    });
}

void HTMLPreviewToolView::standbyWhenIdle() {
    // A few frames after the edit: its own work (a view's deletion among
    // it), its repaint and the input that comes meanwhile go first, rather
    // than in the same turn.
    // Once the engine is in: readied by this screen, or opened by a view
    // made for a text that was there at the first frame.
    if (!WebEngineModule::isOpen()) return;
    QTimer::singleShot(std::chrono::milliseconds(50), this, &HTMLPreviewToolView::makeStandbyView);
}

void HTMLPreviewToolView::makeStandbyView() {
    // The first text would otherwise make the view as it comes: the
    // process's first profile starts the engine's browser side (its
    // threads and services, most of a tenth of a second), and the view's
    // own OpenGL window is made (its context, 5-13 ms, at every view). An
    // idle screen makes it now, and again after a clear. Its page loads
    // nothing until a text comes, so the engine starts no renderer for it,
    // and no document is held.
    if (webView_ || standby_ || !state_.input().isEmpty()) return;
    standby_ = new SandboxedWebView(state_.allowJavaScript());
    stack_->addWidget(standby_);
    stack_->setCurrentWidget(hint_);
}

bool HTMLPreviewToolView::dropStaleStandby() {
    if (!standby_ || standby_->allowsJavaScript() == state_.allowJavaScript()) return false;
    // Made for the other switch: its page never loaded, it goes at once.
    stack_->removeWidget(standby_);
    delete standby_;
    standby_ = nullptr;
    return true;
}

SandboxedWebView* HTMLPreviewToolView::takeWebView() {
    dropStaleStandby();
    SandboxedWebView* made = std::exchange(standby_, nullptr);
    if (!made) {
        made = new SandboxedWebView(state_.allowJavaScript());
        stack_->addWidget(made);
    }
    // A view's first show makes its page's engine side (its contents and
    // drawing widget) at once, and the first draw of its own window follows
    // in the same turn, 20-30 ms together. Shown only once its first load
    // was sent, a turn later, the load makes that engine side while the
    // view is hidden and the show draws it apart.
    const QPointer<SandboxedWebView> view(made);
    connect(
        &made->coordinator(), &SandboxedWebViewCoordinator::loadStarted, this,
        [this, view] {
            QTimer::singleShot(0, this, [this, view] {
                if (view && view == webView_ && stack_->currentWidget() == loading_) stack_->setCurrentWidget(view);
            });
        },
        Qt::SingleShotConnection);
    return made;
}

void HTMLPreviewToolView::refresh() {
    const bool javaScript = state_.allowJavaScript();
    const bool network = state_.allowNetwork();
    header_->setDetail(Text::permissionSummary(javaScript, network));
    permissions_->setLeadingSymbol(Text::permissionsSymbol(javaScript, network));
    allowJavaScript_->setChecked(javaScript);
    allowNetwork_->setChecked(network);
    openInBrowser_->setEnabled(!state_.input().isEmpty());
    input_->refresh();
    updateWebView();
}

void HTMLPreviewToolView::updateWebView() {
    const QString& html = state_.input();
    if (webView_ && webView_->allowsJavaScript() != state_.allowJavaScript()) {
        // A new pair of view and coordinator for the other switch; the old
        // one's pending load and requests end with it.
        stack_->removeWidget(webView_);
        delete webView_;
        webView_ = nullptr;
    }
    if (webView_ && html.isEmpty()) {
        // A cleared input lets the page go, and with it the document, the
        // profile's caches and the engine's resources for them (tens of
        // megabytes after a pasted page); the next text makes a new view.
        // Deleted once the loop is back rather than within the edit.
        stack_->removeWidget(webView_);
        webView_->coordinator().dismantle();
        webView_->hide();
        webView_->deleteLater();
        webView_ = nullptr;
        // What the engine frees as the page goes is handed back to the
        // system once the process is quiet, off this thread: nothing the
        // preview hands to the release thread would set that off.
        trimWhenQuiet();
        standbyWhenIdle();
    }
    // One for the switch as it is now follows.
    if (html.isEmpty() && dropStaleStandby()) standbyWhenIdle();
    if (!webView_ && firstFrameDrawn_ && !html.isEmpty()) {
        webView_ = takeWebView();
        emit webViewMade(webView_);
    }
    if (!webView_) {
        stack_->setCurrentWidget(hint_);
        return;
    }
    webView_->update(html, state_.allowNetwork());
    QWidget* shown = webView_;
    if (html.isEmpty())
        shown = hint_;
    else if (webView_->coordinator().loads() == 0)
        shown = loading_;
    stack_->setCurrentWidget(shown);
}

std::optional<std::filesystem::path> HTMLPreviewToolView::openInBrowser() {
    const QString html = state_.input();
    if (html.isEmpty()) return std::nullopt;
    const std::optional<std::filesystem::path> folder = copyTarget_.folder ? copyTarget_.folder() : std::nullopt;
    const std::optional<std::filesystem::path> written =
        folder ? HTMLPreviewCopy::write(html, *folder) : std::nullopt;
    if (!written) {
        QApplication::beep();
        return std::nullopt;
    }
    // No handler for the file (a desktop without one): the beep, as for a
    // copy that could not be written, rather than nothing at all.
    if (copyTarget_.open && !copyTarget_.open(QUrl::fromLocalFile(QString::fromStdString(written->string()))))
        QApplication::beep();
    return written;
}

}  // namespace tinkerdesk

#include "moc_HTMLPreviewToolView.cpp"
