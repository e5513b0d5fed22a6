/*
 * Builds a window's tool bar once and afterwards only adjusts it to the state of the ShellChrome
 * it was given. Clicks go from the buttons to the chrome, the history popover or the overlay, and
 * flagsChanged comes back from the chrome to refresh, which sets the enabled states. The More menu
 * is brought up to date separately, just before it opens. Icons and margins depend on palette and
 * style, so changeEvent renews them. The chrome is held by reference and has to outlive the
 * toolbar.
 */
#include "Tinkerdesk/Shell/DetailToolbar.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/History/HistoryList.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/Shell/ShellChrome.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {

namespace {

// Name of the property in which makeButton leaves a button's symbol and from which refreshIcons
// reads it, so an icon can be redrawn without a table of buttons.
const char* symbolProperty = "tinkerdeskSymbol";

// The design's symbol when the kit maps it, else a mapped one close to it.
QString mappedSymbol(const QString& symbol, const QString& fallback) {
    return vantrell::VantrellSymbols::has(symbol) ? symbol : fallback;
}

}  // namespace

// The order of the steps counts: applyMargins needs the title label, widgets appear in the order
// they are added, and the button pointers have no value until makeButton returns, so both
// refreshes come last.
DetailToolbar::DetailToolbar(ShellChrome& chrome, QWidget* parent)
    : QToolBar(QStringLiteral("Tool"), parent), chrome_(chrome), title_(new ToolTitleLabel(this)),
      moreMenu_(new QMenu(this)) {
    setObjectName(QStringLiteral("DetailToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int icon = static_cast<int>(vantrell::SoftGlass::Spacing::l);
    setIconSize(QSize(icon, icon));
    // Prevent rather than NoContextMenu, which would pass a right click on to the parent; a
    // QMainWindow answers it with a menu that can hide its toolbars.
    setContextMenuPolicy(Qt::PreventContextMenu);
    applyMargins();

    title_->setMinimumWidth(220);
    // The expanding title takes up the spare width and so pushes the buttons to the far end.
    title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addWidget(title_);
    chrome_.setTitleView(title_);

    sample_ = makeButton(QStringLiteral("Sample"), mappedSymbol(QStringLiteral("text.badge.plus"), QStringLiteral("doc.text")),
                         QStringLiteral("Load Sample Input"));
    // Replaces the shorter name "Sample" that makeButton has just set for screen readers.
    sample_->setAccessibleName(QStringLiteral("Load Sample Input"));
    connect(sample_, &QToolButton::clicked, this, [this] {
        // Tool and states are looked up at the click, not when the toolbar is built, and either
        // may be missing.
        if (chrome_.tool() && chrome_.states()) loadSample(*chrome_.states(), *chrome_.tool());
    });

    history_ = makeButton(QStringLiteral("History"),
                          mappedSymbol(QStringLiteral("clock.arrow.circlepath"), QStringLiteral("clock")),
                          QStringLiteral("Recent Inputs of This Tool"));
    connect(history_, &QToolButton::clicked, this, &DetailToolbar::toggleHistory);

    more_ = makeButton(QStringLiteral("More"), QStringLiteral("ellipsis.circle"),
                       QStringLiteral("New window, tinkerdesk:// links and the compact overlay"));
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setMenu(moreMenu_);
    moreMenu_->addAction(QStringLiteral("Open in New Window"), &chrome_, &ShellChrome::openInNewWindow);
    moreMenu_->addSeparator();
    copyLink_ = moreMenu_->addAction(QStringLiteral("Copy Link to This Tool"), &chrome_, [this] { chrome_.copyLink(false); });
    copyLinkWithInput_ = moreMenu_->addAction(QStringLiteral("Copy Link with Current Input"), &chrome_,
                                              [this] { chrome_.copyLink(true); });
    // Text and visibility are worked out on opening, so a tool switch or typing costs nothing
    // while the menu is closed.
    connect(moreMenu_, &QMenu::aboutToShow, this, &DetailToolbar::refreshMoreMenu);
    moreMenu_->addSeparator();
    // The overlay opens on this window's tool, with its input.
    moreMenu_->addAction(QStringLiteral("Compact Overlay"), this, [this] {
        if (const std::optional<Tool> tool = chrome_.tool()) OverlayController::shared().show(*tool);
    });

    search_ = makeButton(QStringLiteral("Search"), QStringLiteral("magnifyingglass"),
                         QStringLiteral("Search Tools and Actions (Ctrl+K)"));
    connect(search_, &QToolButton::clicked, &chrome_, &ShellChrome::showCommandBar);

    // The signal covers later changes; the direct refresh below sets the first state.
    connect(&chrome_, &ShellChrome::flagsChanged, this, &DetailToolbar::refresh);
    refreshIcons();
    refresh();
}

// The legacy menu names the tool and offers the link with input only when
// that link would carry it (an input that is there and short enough).
void DetailToolbar::refreshMoreMenu() {
    if (!chrome_.isLegacy()) return;
    copyLink_->setText(vantrell::literalTitle(QStringLiteral("Copy Link to ") + ToolRouter::title(chrome_.tool())));
    // The two links are compared instead of testing the input here: when they are equal, the input
    // adds nothing to the link and the item is hidden.
    copyLinkWithInput_->setVisible(chrome_.link(true) != chrome_.link(false));
}

HistoryPopover* DetailToolbar::historyPopover() const { return historyPopover_.data(); }

void DetailToolbar::toggleHistory() {
    // The QPointer turns null by itself when the popover is destroyed. Reopening relies on that: a
    // popover that was merely hidden would be closed again here instead of a new one being opened.
    if (historyPopover_) {
        historyPopover_->close();
        return;
    }
    const std::optional<Tool> tool = chrome_.tool();
    if (!tool || !HistoryController::keepsHistory(*tool)) return;
    // The popover is made for the tool shown at this moment, so a new one is built for each
    // opening.
    historyPopover_ = new HistoryPopover(*tool, HistoryController::shared(), this);
    historyPopover_->popUp(history_);
}

QToolButton* DetailToolbar::makeButton(const QString& label, const QString& symbol, const QString& tooltip) {
    auto* button = new QToolButton(this);
    button->setText(vantrell::literalTitle(label));
    button->setToolTip(tooltip);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    button->setProperty(symbolProperty, symbol);
    // Reached with Tab, but a mouse click leaves the keyboard focus where it was, for example in
    // the text being edited.
    button->setFocusPolicy(Qt::TabFocus);
    addWidget(button);
    return button;
}

// Search is left out because it has no condition and stays enabled without a tool.
void DetailToolbar::refresh() {
    sample_->setEnabled(chrome_.canLoadSample());
    history_->setEnabled(chrome_.hasHistory());
    more_->setEnabled(chrome_.hasTool());
}

void DetailToolbar::refreshIcons() {
    // The colour is drawn into the icons, so they don't follow a theme change on their own and
    // have to be made again.
    const QColor color = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this);
    for (QToolButton* button : {sample_, history_, more_, search_}) {
        if (!button) continue;
        button->setIcon(vantrell::VantrellSymbols::icon(button->property(symbolProperty).toString(), color,
                                                        vantrell::VantrellSymbols::Weight::medium));
    }
}

// QToolBar's layout places its items from the toolbar's own edge at the
// style's item margin, whatever the toolbar's contents margins say: the
// rest of the inset before the title is the title's own left margin.
void DetailToolbar::applyMargins() {
    const int inset = static_cast<int>(vantrell::SoftGlass::Spacing::s);
    const int leading = layout() ? layout()->contentsMargins().left() : 0;
    // Only what the layout's margin lacks is added: an inset of 8 with a layout margin of 3 gives
    // the title 5, and a margin of 10 gives 0 rather than a negative value. Without a layout the
    // title carries the whole inset.
    title_->setContentsMargins(std::max(0, inset - leading), 0, 0, 0);
}

void DetailToolbar::changeEvent(QEvent* event) {
    // The base class goes first, since QToolBar updates its layout for the new style there and
    // applyMargins reads the margin that results.
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::StyleChange) applyMargins();
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

}  // namespace tinkerdesk

#include "moc_DetailToolbar.cpp"
