#include "Tinkerdesk/Settings/SettingsView.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSizePolicy>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorSettingsView.h"
#include "Tinkerdesk/Settings/AdvancedSettingsView.h"
#include "Tinkerdesk/Settings/GeneralSettingsView.h"
#include "Tinkerdesk/Settings/HistorySettingsView.h"
#include "Tinkerdesk/Settings/IntegrationsSettingsView.h"
#include "Tinkerdesk/Settings/ShortcutSettingsView.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellWindows.h"

namespace tinkerdesk {

namespace {

QPointer<SettingsView>& sharedWindow() {
    static QPointer<SettingsView> window;
    return window;
}

// A tab's page: a frameless area that scrolls its content vertically when
// the window is cut to a short screen, on the window's own background, and
// empty until the content is made into it.
QScrollArea* makePage(QWidget* parent) {
    auto* page = new QScrollArea(parent);
    page->setFrameShape(QFrame::NoFrame);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->setWidgetResizable(true);
    // Not a stop of its own on the way through the window's controls.
    page->setFocusPolicy(Qt::NoFocus);
    page->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setWidget(holder);
    // The area fills what it holds; the window's background shows instead.
    holder->setAutoFillBackground(false);
    return page;
}

QLayout* pageLayout(QWidget* page) {
    auto* area = qobject_cast<QScrollArea*>(page);
    return area && area->widget() ? area->widget()->layout() : nullptr;
}

}  // namespace

int settingsWindowHeight(int wanted, std::optional<int> available) {
    if (!available) return wanted;
    const int room = std::max(SettingsView::shortestHeight, *available - SettingsView::frameAllowance);
    return std::min(wanted, room);
}

QWidget* makeGeneralSettingsTab() { return new GeneralSettingsView; }

QWidget* makeEditorSettingsTab() { return new EditorSettingsView(EditorSettings::shared()); }

QWidget* makeShortcutSettingsTab() { return new ShortcutSettingsView; }
QWidget* makeHistorySettingsTab() { return new HistorySettingsView; }
QWidget* makeIntegrationsSettingsTab() { return new IntegrationsSettingsView; }

QWidget* makeAdvancedSettingsTab() { return new AdvancedSettingsView; }

std::vector<SettingsTab> SettingsView::standardTabs() {
    std::vector<SettingsTab> all = {
        {GeneralSettingsText::tabTitle, GeneralSettingsText::tabSymbol, makeGeneralSettingsTab},
        {EditorSettingsView::tabTitle, EditorSettingsView::tabSymbol, makeEditorSettingsTab},
        {ShortcutSettingsView::tabTitle, ShortcutSettingsView::tabSymbol, makeShortcutSettingsTab},
        {HistorySettingsView::tabTitle, HistorySettingsView::tabSymbol, makeHistorySettingsTab},
        {IntegrationsSettingsText::tabTitle, IntegrationsSettingsText::tabSymbol, makeIntegrationsSettingsTab},
        {AdvancedSettingsText::tabTitle, AdvancedSettingsText::tabSymbol, makeAdvancedSettingsTab},
    };
    return all;
}

SettingsView::SettingsView(std::vector<SettingsTab> tabs, QWidget* parent)
    : QWidget(parent, vantrell::dialogWindowFlags(Qt::Window)), tabList_(std::move(tabs)) {
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(true);
    tabs_->setFixedWidth(windowWidth);
    tabs_->setUsesScrollButtons(false);
    layout->addWidget(tabs_);
    // A tab whose content is not part of the application yet is left out.
    std::erase_if(tabList_, [](const SettingsTab& tab) { return !tab.make; });
    for (const SettingsTab& tab : tabList_) tabs_->addTab(makePage(tabs_), tab.title);
    recolourSymbols();
    connect(tabs_, &QTabWidget::currentChanged, this, &SettingsView::select);
    // A plain window, not a dialog, so Escape is taken here.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    // Ctrl+Tab and Ctrl+Page Down (with Shift, or Page Up, going back) turn
    // the tabs from anywhere in the window: a combo box with the focus would
    // otherwise take the keys for its own type-ahead.
    const auto stepper = [this](QList<QKeySequence> keys, int step) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, step] {
            const int count = tabs_->count();
            if (count > 0) tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
        });
        addAction(action);
    };
    stepper(QKeySequence::keyBindings(QKeySequence::NextChild) << QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    stepper(QKeySequence::keyBindings(QKeySequence::PreviousChild) << QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
    if (!tabList_.empty()) select(0);
}

SettingsView::~SettingsView() = default;

QWidget* SettingsView::madeContent(int index) const {
    QLayout* layout = pageLayout(tabs_->widget(index));
    if (!layout || layout->count() == 0) return nullptr;
    return layout->itemAt(0)->widget();
}

QWidget* SettingsView::content(int index) {
    if (QWidget* made = madeContent(index)) return made;
    QLayout* layout = pageLayout(tabs_->widget(index));
    if (!layout) return nullptr;
    QWidget* made = tabList_[static_cast<std::size_t>(index)].make();
    if (!made) return nullptr;
    layout->addWidget(made);
    // Shown now rather than on the next turn of the loop, so its size counts
    // at once.
    made->show();
    made->installEventFilter(this);
    return made;
}

bool SettingsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && !resizing_ && tabs_->count() > 0 &&
        watched == madeContent(tabs_->currentIndex())) {
        const QScopedValueRollback<bool> guard(resizing_, true);
        select(tabs_->currentIndex());
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsView::select(int index) {
    QWidget* made = content(index);
    // Only the selected page counts towards the window's size, so the
    // height follows the selected tab. A tab's minimum height is a floor: a
    // tab whose rows need more gets what they need at the window's width.
    QWidget* selectedPage = nullptr;
    int selectedWanted = 0;
    for (int i = 0; i < tabs_->count(); ++i) {
        QWidget* page = tabs_->widget(i);
        const bool selected = i == index;
        const QSizePolicy::Policy policy = selected ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        page->setSizePolicy(policy, policy);
        int wanted = 0;
        if (selected && made)
            wanted = std::max(made->minimumHeight(), made->hasHeightForWidth() ? made->heightForWidth(windowWidth)
                                                                                : made->sizeHint().height());
        // An explicit minimum would count even for an ignored page.
        page->setMinimumHeight(wanted);
        if (selected) {
            selectedPage = page;
            selectedWanted = wanted;
        }
    }
    // The tab widget's minimum counts the selected page only (its size hint
    // would take the tallest page). On a screen too short for it the page
    // gives up what the window cannot have, and scrolls.
    const int whole = tabs_->minimumSizeHint().height();
    const int height = settingsWindowHeight(whole, available_);
    if (selectedPage && height < whole) {
        selectedPage->setMinimumHeight(std::max(0, selectedWanted - (whole - height)));
    }
    setFixedSize(windowWidth, tabs_->minimumSizeHint().height());
}

void SettingsView::setAvailableHeight(std::optional<int> available) {
    if (available == available_) return;
    available_ = available;
    if (tabs_->count() > 0) select(tabs_->currentIndex());
}

void SettingsView::followScreen() {
    followsScreen_ = true;
    takeScreensHeight();
    watchScreen();
}

void SettingsView::takeScreensHeight() {
    QScreen* on = screen();
    setAvailableHeight(on ? std::optional<int>(on->availableGeometry().height()) : std::nullopt);
    if (on == watchedScreen_) return;
    if (watchedScreen_) disconnect(watchedScreen_, nullptr, this, nullptr);
    watchedScreen_ = on;
    if (on) connect(on, &QScreen::availableGeometryChanged, this, &SettingsView::takeScreensHeight);
}

// The window's native window exists once it is shown; from then on a move
// to another screen brings that screen's height.
void SettingsView::watchScreen() {
    QWindow* window = windowHandle();
    if (!followsScreen_ || !window || window == watchedWindow_) return;
    watchedWindow_ = window;
    connect(window, &QWindow::screenChanged, this, &SettingsView::takeScreensHeight);
}

void SettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (followsScreen_) {
        watchScreen();
        takeScreensHeight();
    }
}

void SettingsView::recolourSymbols() {
    recolouring_ = true;
    const QColor colour = palette().color(QPalette::WindowText);
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->setTabIcon(i, vantrell::VantrellSymbols::icon(tabList_[static_cast<std::size_t>(i)].symbol, colour));
    recolouring_ = false;
}

void SettingsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !recolouring_) recolourSymbols();
}

bool SettingsView::hasShared() { return !sharedWindow().isNull(); }

SettingsView& SettingsView::shared() {
    QPointer<SettingsView>& window = sharedWindow();
    if (!window) {
        window = new SettingsView(standardTabs());
        window->followScreen();
        vantrell::vantrellThemed(window);
        window->adjustSize();
        vantrell::centerOnScreen(window);
    }
    return *window;
}

SettingsView& SettingsView::present() {
    SettingsView& window = shared();
    vantrell::presentWindow(&window);
    return window;
}

}  // namespace tinkerdesk

#include "moc_SettingsView.cpp"
