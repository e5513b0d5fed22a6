#include "Tinkerdesk/Shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/LineFieldPaste.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/DetectionStrip.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Chrome/ThemeBackground.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/Integrations/AutoOpenChip.h"
#include "Tinkerdesk/ManageTools/ManageToolsView.h"
#include "Tinkerdesk/Shell/DetailToolbar.h"
#include "Tinkerdesk/Shell/ShellChrome.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "Tinkerdesk/ToolSwitchTiming/SwitchFrameProbe.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchBenchmark.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "TinkerdeskKit/Search/ToolSearch.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"
#include "VantrellUI/VantrellStartupReport.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

const QString benchmarkKey = QStringLiteral("TinkerdeskSwitchBenchmark");
constexpr int sidebarMinimum = MainWindow::sidebarMinimumWidth;
constexpr int sidebarIdeal = 240;
constexpr int sidebarMaximum = 320;

// Main windows count up as they are shown or made key: the stacking order
// the next launch brings them back in.
std::uint64_t keyCounter = 0;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Clears the detections while the sidebar's clipboard matches stay.
void dismissDetections(AppModel& shared) { shared.session().clearDetectionsKeepingMatches(); }

// A chip of the detection strip: the key window's own model (else the
// shared one) takes the detected text and shows its tool, and the shared
// model follows to that tool; then the strip goes.
void applyDetection(AppModel& shared, const Detection& detection) {
    applyInKeyWindow(shared, detection);
    dismissDetections(shared);
}

}  // namespace

MainWindow::MainWindow(const MainWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent), shared_(setup.shared), states_(setup.states ? setup.states : setup.shared),
      number_(setup.number), seedTool_(setup.seedTool),
      defaults_(setup.defaults ? *setup.defaults : vantrell::VantrellDefaults::standard()),
      route_(new WindowRoute(this)), chrome_(new ShellChrome(this)) {
    setObjectName(QStringLiteral("main"));
    installLineFieldPaste();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tinkerdesk"));
    resize(defaultWidth, defaultHeight);
    setMinimumSize(minimumWidth, minimumHeight);
    setUnifiedTitleAndToolBarOnMac(true);
    chrome_->setLegacy(setup.legacyChrome);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("MainSplit"));
    splitter_->setChildrenCollapsible(true);
    splitter_->setHandleWidth(1);
    sidebar_ = new Sidebar(*shared_, *route_, defaults_, splitter_);
    sidebar_->setMinimumWidth(sidebarMinimum);
    sidebar_->setMaximumWidth(sidebarMaximum);
    detailColumn_ = new QWidget(splitter_);
    detailColumn_->setObjectName(QStringLiteral("DetailColumn"));
    auto* column = new QVBoxLayout(detailColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The clipboard's detections across the top of the detail column, there
    // only while the shared model has some.
    auto* strip = new DetectionStrip(
        [this](const Detection& detection) { applyDetection(*shared_, Detection(detection)); },
        [this] { dismissDetections(*shared_); }, detailColumn_);
    strip->setObjectName(QStringLiteral("DetectionStrip"));
    column->addWidget(strip);
    auto showDetections = [this, strip] {
        strip->setDetections(shared_->detections());
        strip->setVisible(!shared_->detections().empty());
    };
    showDetections();
    connect(shared_, &AppModel::detectionsChanged, strip, showDetections);
    // The chip of an automatic open from the clipboard: in this window only
    // while it shows the tool its states took the clipboard into.
    column->addWidget(new AutoOpenSlot(*shared_, *route_, states_.data(), detailColumn_));
    ToolScreenContext context;
    context.states = states_;
    context.selectTool = selectToolAction();
    context.windowTitleSuffix = titleSuffix();
    context.route = route_;
    context.shared = shared_;
    context.openInNewWindow = [this](Tool tool) {
        if (openWindow_) openWindow_(tool);
    };
    // The home grid asks for Manage Tools the way the sidebar's menu does.
    context.manageTools = [this] { emit sidebar_->manageToolsRequested(); };
    detail_ = new ToolDetailView(std::move(context), setup.keepAliveScreens, detailColumn_);
    // A new screen carries its tool's sample action before it is shown, so
    // its empty-input hints show their sample link with the screen. Left to
    // the action placed on the detail after the switch, each hint showed the
    // link in a screen already on view: a second show under the pointer
    // (enter and leave, and the X server asked where the pointer is) and a
    // second layout of the screen, all before its first frame.
    connect(detail_, &ToolDetailView::screenMounted, this, [this](QWidget* screen, std::optional<Tool> tool) {
        if (!tool || !states_) return;
        setLoadSampleAction(screen, sampleAction(*states_, *tool, !ToolSwitchTiming::settings().wideShellUpdates));
    });
    column->addWidget(detail_, 1);
    splitter_->addWidget(sidebar_);
    splitter_->addWidget(detailColumn_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({sidebarIdeal, defaultWidth - sidebarIdeal});
    setCentralWidget(splitter_);
    // Every frame the window draws paints this pixel, which ends a timed switch;
    // each switch moves it over the detail's corner. (A child of the window
    // itself: a splitter would make it a pane.)
    probe_ = new SwitchFrameProbe(this);
    probe_->setGeometry(0, 0, 1, 1);
    probe_->raise();

    toolbar_ = new DetailToolbar(*chrome_, this);
    if (chrome_->isLegacy()) toolbar_->titleLabel()->hide();
    addToolBar(Qt::TopToolBarArea, toolbar_);

    // Ctrl+/ works from anywhere in the window without a visible control.
    searchTools_ = new QAction(QStringLiteral("Search Tools"), this);
    searchTools_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Slash));
    searchTools_->setShortcutContext(Qt::WindowShortcut);
    connect(searchTools_, &QAction::triggered, this, &MainWindow::focusSearch);
    addAction(searchTools_);

    toggleSidebar_ = new QAction(QStringLiteral("Toggle Sidebar"), this);
    toggleSidebar_->setShortcut(QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S));
    connect(toggleSidebar_, &QAction::triggered, this, [this] { setSidebarShown(!isSidebarShown()); });
    addAction(toggleSidebar_);

    pendingSceneStore_.setSingleShot(true);
    pendingSceneStore_.setInterval(deferredWriteMs);
    connect(&pendingSceneStore_, &QTimer::timeout, this, [this] {
        const QString value = sceneStoreTool_ ? qt(rawValue(*sceneStoreTool_)) : QStringLiteral("home");
        if (storedTool_ != value) storedTool_ = value;
    });
    pendingModelSelection_.setSingleShot(true);
    pendingModelSelection_.setInterval(deferredWriteMs);
    connect(&pendingModelSelection_, &QTimer::timeout, this, [this] { writeModelSelection(modelSelectionTool_); });

    // A tool chosen by name is one the user is about to work in.
    connect(sidebar_, &Sidebar::searchSubmitted, this, &MainWindow::focusFirstInput);
    connect(sidebar_, &Sidebar::openInNewWindowRequested, this, [this](Tool tool) {
        if (openWindow_) openWindow_(tool);
    });
    connect(sidebar_, &Sidebar::manageToolsRequested, this, [] { showManageTools(); });
    connect(shared_, &AppModel::navigationChanged, this, &MainWindow::navigationRequested);
    connect(shared_, &AppModel::commandBarVisibleChanged, this, &MainWindow::commandBarVisibilityChanged);
    connect(this, &MainWindow::commandBarRequested, this, &MainWindow::presentCommandBar);
    connect(&vantrell::VantrellThemeStore::shared(), &vantrell::VantrellThemeStore::applied, this,
            &MainWindow::refreshColors);
    refreshColors();
    // The sidebar keeps its own selection handler until the window shows.
    route_->resetOnSelect();
}

AppModel& MainWindow::shared() const { return *shared_; }
AppModel& MainWindow::states() const { return *states_; }

MainWindow::~MainWindow() {
    if (!isClosed_ && wasShown_) {
        // Torn down without a close event (the application quitting): the
        // shared model must not keep counting this window.
        if (shared_) {
            shared_->mainWindowClosed();
            if (shared_->keyWindowStates() == states_.data() && number_) shared_->setKeyWindowStates(nullptr);
        }
    }
}

WindowRestoration MainWindow::restorationState() const {
    WindowRestoration record;
    record.selectedTool = route_->selection() ? qt(rawValue(*route_->selection())) : QStringLiteral("home");
    record.maximized = isMaximized();
    record.frame = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (const QScreen* on = screen()) record.screen = on->name();
    record.independent = number_.has_value();
    return record;
}

void MainWindow::restore(const WindowRestoration& record) {
    if (!record.selectedTool.isEmpty()) storedTool_ = record.selectedTool;
    if (record.frame.isValid()) {
        setGeometry(restoredFrame(record.frame, record.screen, minimumSize()));
        if (!record.maximized) fitsOnScreen_ = record.screen;
    }
    if (record.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

QString MainWindow::titleSuffix() const {
    return number_ ? QStringLiteral(" \u00B7 %1").arg(*number_) : QString();
}

void MainWindow::refreshColors() {
    // A theme without its own sidebar or window colour leaves that surface
    // to the desktop.
    ThemeBackground::apply(sidebar_, ThemeBackground::Role::sidebar);
    ThemeBackground::apply(detailColumn_, ThemeBackground::Role::window);
}

SelectToolAction MainWindow::selectToolAction() const {
    QPointer<WindowRoute> route(route_);
    return SelectToolAction(route_, [route](std::optional<Tool> tool) {
        if (route) route->request(tool);
    });
}

bool MainWindow::handlesSharedRequests() const { return route_->isKey() || shared_->mainWindowCount() <= 1; }

std::uint64_t MainWindow::lastSwitchStartNs() { return lastToolSwitchStartNs(); }

void MainWindow::select(std::optional<Tool> tool) {
    if (tool == route_->selection()) return;
    placeProbe();
    ToolSwitchTiming::shared().begin(tool);
    noteToolSwitchStart(SwitchClock::system().uptimeNs());
    route_->setSelection(tool);
    afterSelection(tool);
}

void MainWindow::placeProbe() {
    // Over the detail's corner, which a switch draws again anyway: in the
    // window's own corner the probe's pixel had the menu bar drawn there on
    // every switch. (It moves only when the detail has moved since.)
    const QPoint corner = detail_->mapTo(this, QPoint());
    if (probe_->pos() != corner) probe_->move(corner);
}

void MainWindow::afterSelection(std::optional<Tool> tool) {
    detail_->setTool(tool);
    updateChrome(tool);
    scheduleSceneStore(tool);
    if (tool) shared_->noteToolUse(*tool);
    if (handlesSharedRequests()) scheduleModelSelection(tool);
    // Leaving the tool that was opened from the clipboard ends the chance
    // to undo that open.
    const auto& record = shared_->autoOpened();
    if (record && record->states && record->states.data() == states_.data() && (!tool || *tool != record->tool))
        shared_->setAutoOpened(std::nullopt);
}

void MainWindow::scheduleSceneStore(std::optional<Tool> tool) {
    sceneStoreTool_ = tool;
    pendingSceneStore_.start();
}

void MainWindow::scheduleModelSelection(std::optional<Tool> tool) {
    modelSelectionTool_ = tool;
    pendingModelSelection_.start();
}

void MainWindow::writeModelSelection(std::optional<Tool> tool) {
    if (shared_->selection() != tool) shared_->setSelection(tool);
    if (tool) ShellServices::markSeen(*tool);
}

void MainWindow::updateChrome(std::optional<Tool> tool) {
    chrome_->update(tool, states_, titleSuffix());
    // Views inside the routed screen offer the shown tool's sample.
    std::optional<LoadSampleAction> sample;
    if (tool && states_) sample = sampleAction(*states_, *tool, !ToolSwitchTiming::settings().wideShellUpdates);
    setLoadSampleAction(detail_, std::move(sample));
}

std::optional<Tool> MainWindow::initialTool() const {
    if (storedTool_ == QLatin1String("home")) return std::nullopt;
    if (const auto stored = toolFromRawValue(storedTool_.toStdString())) return stored;
    if (seedTool_) return seedTool_;
    if (shared_->layout().usage.empty() && !defaults_.contains(QStringLiteral("defaultTool"))) return std::nullopt;
    if (const auto selection = shared_->selection()) return selection;
    if (const auto name = defaults_.string(QStringLiteral("defaultTool")))
        if (const auto tool = toolFromRawValue(name->toStdString())) return tool;
    return allTools().front();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fitsOnScreen_ && windowHandle()) windowHandle()->installEventFilter(this);
    if (wasShown_) return;
    wasShown_ = true;
    shown();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitFrameOnScreen();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitFrameOnScreen();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) fitFrameOnScreen();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitFrameOnScreen() {
    if (!fitsOnScreen_ || !isVisible() || isMaximized() || isFullScreen()) return;
    const QRect frame = frameGeometry(), client = geometry();
    // Without a frame yet (or without a window manager) the client is the
    // whole window and was fitted already.
    if (frame == client) return;
    const QString screen = *fitsOnScreen_;
    fitsOnScreen_.reset();
    if (QWindow* handle = windowHandle()) handle->removeEventFilter(this);
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QRect fitted = restoredFrame(frame, screen, minimumSize().grownBy(margins));
    if (fitted != frame) setGeometry(fitted.marginsRemoved(margins));
}

void MainWindow::shown() {
    keyOrder_ = ++keyCounter;
    route_->setKey(isActiveWindow());
    route_->setOnSelect([this](std::optional<Tool> tool) { select(tool); });
    shared_->mainWindowShown();
    if (number_) shared_->setKeyWindowStates(states_);

    const std::optional<Tool> tool = initialTool();
    if (!tool && route_->homeFocusToken() != 1) route_->setHomeFocusToken(1);
    route_->setSelection(tool);
    detail_->setTool(tool);
    placeProbe();
    if (handlesSharedRequests()) shared_->setSelection(tool);

    chrome_->setOpenInNewWindow([this](Tool chosen) {
        if (openWindow_) openWindow_(chosen);
    });
    chrome_->setShowCommandBar([this] {
        showCommandBar_ = true;
        emit commandBarRequested();
    });
    chrome_->setWindow(this);
    updateChrome(tool);
    if (tool) {
        scheduleSceneStore(tool);
        shared_->noteToolUse(*tool);
        if (handlesSharedRequests()) scheduleModelSelection(tool);
    }
    QPointer<MainWindow> self(this);
    shared_->setOpenMainWindow([self] {
        if (self && self->openWindow_) self->openWindow_(std::nullopt);
    });
    if (shared_->commandBarVisible()) {
        showCommandBar_ = true;
        shared_->setCommandBarVisible(false);
        emit commandBarRequested();
    }
    // The search indexes are built off the GUI thread before the first
    // keystroke needs them, but only once the window has drawn: the meaning
    // index maps the WordNet files (tens of megabytes), which the first
    // frame has no use for.
    // So are the image formats this computer writes: sampling them loads
    // every image plugin, which the first image screen would otherwise do
    // on the GUI thread during its switch.
    // So are the sidebar's icons: the first switch to each tool drew its
    // row's icon selected, an SVG parse on the GUI thread. They are drawn
    // ahead for as long as the list's colours and pixel ratio stay those
    // they were asked in, from the turn after the first frame's others (the
    // start-up report's reading among them).
    // So are the glyphs of the kit's fonts and the code font: rasterising
    // those a screen shows for the first time was a tenth of a first switch.
    vantrell::whenFirstFrameDrawn(this, [self] {
        backgroundPool().start([] { ToolSearch::prewarm(); }, QThread::LowPriority);
        backgroundPool().start([] { ImagePackCodec::prewarm(); }, QThread::LowPriority);
        if (!self) return;
        QTimer::singleShot(0, self, [self] {
            const QPointer<Sidebar> sidebar = self->sidebar_;
            QList<vantrell::VantrellSymbols::Request> symbols = sidebar->rowSymbols();
            vantrell::VantrellSymbols::prepare(self, symbols, [sidebar, symbols] {
                return sidebar && sidebar->rowSymbols() == symbols;
            });
            QList<QFont> fonts = vantrell::VantrellType::styleFonts();
            fonts.push_back(ChromeStyle::codeFont());
            vantrell::VantrellType::prepareGlyphs(self, std::move(fonts));
        });
    });
    // The tool switch benchmark drives the key (or only) window.
    if (defaults_.boolValue(benchmarkKey) && handlesSharedRequests()) {
        ToolSwitchBenchmark::shared().registerMainView([self](std::optional<Tool> chosen) {
            if (self) self->select(chosen);
        }, this);
        QTimer::singleShot(0, this, [] { ToolSwitchBenchmark::shared().startIfRequested(); });
    }
    if (onShown_) onShown_(*this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || isClosed_) return;
    isClosed_ = true;
    if (wasShown_) {
        shared_->mainWindowClosed();
        if (shared_->keyWindowStates() == states_.data() && number_) shared_->setKeyWindowStates(nullptr);
    }
    // A selection made less than 0.25 s ago is still remembered.
    if (pendingSceneStore_.isActive()) {
        pendingSceneStore_.stop();
        storedTool_ = route_->selection() ? qt(rawValue(*route_->selection())) : QStringLiteral("home");
    }
    route_->resetOnSelect();
    emit closed();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && wasShown_ && !isClosed_) keyChanged(isActiveWindow());
    if (event->type() == QEvent::PaletteChange) refreshColors();
    if (event->type() == QEvent::WindowStateChange && wasShown_ && !isClosed_ &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) && !isMinimized())
        emit unminimized();
}

void MainWindow::keyChanged(bool key) {
    route_->setKey(key);
    if (!key) return;
    keyOrder_ = ++keyCounter;
    pendingModelSelection_.stop();
    writeModelSelection(route_->selection());
    shared_->setKeyWindowStates(number_ ? states_.data() : nullptr);
}

void MainWindow::navigationRequested() {
    if (!wasShown_ || isClosed_) return;
    const auto& request = shared_->navigation();
    if (!request || !handlesSharedRequests()) return;
    if (!request->tool) route_->setHomeFocusToken(route_->homeFocusToken() + 1);
    select(request->tool);
}

void MainWindow::commandBarVisibilityChanged() {
    if (!wasShown_ || isClosed_) return;
    if (!shared_->commandBarVisible() || !handlesSharedRequests()) return;
    showCommandBar_ = true;
    shared_->setCommandBarVisible(false);
    emit commandBarRequested();
}

void MainWindow::presentCommandBar() {
    // A request while the bar is up only brings the focus back to its field;
    // every other showing gets a new bar with an empty query.
    if (commandBar_ && !commandBar_->isDismissed()) {
        commandBar_->focusSearch();
        return;
    }
    QPointer<MainWindow> self(this);
    auto context = CommandBarOverlay::Context::standard(
        *shared_, shared_->sidebarLayout(), shared_->recipeBook(),
        [self](Tool tool) {
            if (!self) return;
            // A tool picked by name is one the user is about to work in.
            self->select(tool);
            self->focusFirstInput();
        },
        [self](Tool tool) {
            if (self && self->openWindow_) self->openWindow_(tool);
        });
    commandBar_ = new CommandBarOverlay(this, std::move(context));
    connect(commandBar_, &CommandBarOverlay::closed, this, [this] { showCommandBar_ = false; });
}

bool MainWindow::isSidebarShown() const {
    const QList<int> sizes = splitter_->sizes();
    return !sizes.isEmpty() && sizes.front() > 0 && sidebar_->isVisibleTo(this);
}

void MainWindow::setSidebarShown(bool shown) {
    if (shown == isSidebarShown()) return;
    const int total = splitter_->width();
    if (shown) {
        sidebar_->show();
        splitter_->setSizes({sidebarWidth_, std::max(total - sidebarWidth_, 0)});
    } else {
        sidebarWidth_ = std::clamp(splitter_->sizes().front(), sidebarMinimum, sidebarMaximum);
        sidebar_->hide();
    }
}

namespace {

bool isEditableText(const QWidget* widget) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    return false;
}

// The widgets in reading order: top to bottom, then left to right, as the
// screen places them (the order they were made in is no guide: a screen may
// make its right-hand pane first).
template <class Widget>
void sortByPlace(QList<Widget*>& widgets, const QWidget* screen) {
    std::stable_sort(widgets.begin(), widgets.end(), [screen](const Widget* a, const Widget* b) {
        const QPoint pa = a->mapTo(screen, QPoint());
        const QPoint pb = b->mapTo(screen, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
}

}  // namespace

void MainWindow::focusFirstInput() {
    QWidget* screen = detail_->currentScreen();
    if (!screen) return;
    // The places below are the laid-out ones of the screen just shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The first input pane, whose editor may still wait for the first frame.
    QList<InputPane*> panes;
    for (InputPane* pane : screen->findChildren<InputPane*>())
        if (pane->isVisibleTo(screen)) panes << pane;
    if (!panes.isEmpty()) {
        sortByPlace(panes, screen);
        panes.front()->focusInput();
        return;
    }
    // A screen of its own fields: the first one that takes text.
    QList<QWidget*> fields;
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(screen) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (isEditableText(widget)) fields << widget;
    }
    if (!fields.isEmpty()) {
        sortByPlace(fields, screen);
        fields.front()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Fields built after the screen's first frame: the focus goes to them
    // once they are, unless the user has put it somewhere meanwhile.
    QPointer<QWidget> shown(screen);
    for (FirstFrameDeferred* region : screen->findChildren<FirstFrameDeferred*>()) {
        if (region->isReady()) continue;
        connect(region, &FirstFrameDeferred::ready, this, [this, shown] {
            if (!shown || detail_->currentScreen() != shown) return;
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus != this && focus != shown && !shown->isAncestorOf(focus)) return;
            if (focus && shown->isAncestorOf(focus) && isEditableText(focus)) return;
            focusFirstInput();
        }, Qt::SingleShotConnection);
    }
}

void MainWindow::focusSearch() {
    setSidebarShown(true);
    sidebar_->setFocusRequest(++searchFocusToken_);
}

}  // namespace tinkerdesk

#include "moc_MainWindow.cpp"
