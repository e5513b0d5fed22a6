#include "Tinkerdesk/Settings/SettingsView.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QSizePolicy>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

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

// A tab's page: empty until its content is made into it.
QWidget* makePage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

}  // namespace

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
    QWidget* page = tabs_->widget(index);
    if (!page || page->layout()->count() == 0) return nullptr;
    return page->layout()->itemAt(0)->widget();
}

QWidget* SettingsView::content(int index) {
    if (QWidget* made = madeContent(index)) return made;
    QWidget* page = tabs_->widget(index);
    if (!page) return nullptr;
    QWidget* made = tabList_[static_cast<std::size_t>(index)].make();
    if (!made) return nullptr;
    page->layout()->addWidget(made);
    // Shown now rather than on the next turn of the loop, so its size counts
    // at once.
    made->show();
    return made;
}

void SettingsView::select(int index) {
    QWidget* made = content(index);
    // Only the selected page counts towards the window's size, so the
    // height follows the selected tab. A tab's minimum height is a floor: a
    // tab whose rows need more gets what they need at the window's width.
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
    }
    // The tab widget's minimum counts the selected page only (its size hint
    // would take the tallest page).
    setFixedSize(windowWidth, tabs_->minimumSizeHint().height());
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
