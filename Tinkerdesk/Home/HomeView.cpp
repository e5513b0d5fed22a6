/*
 * Builds the home screen and turns the shared layout, the clipboard matches and the search text
 * into a grid of cards. A change of any of these goes through refresh, which picks the cached or a
 * fresh grid, settles the focused position and hands over to showCards; a change of focus or
 * badges takes the shorter way through refreshCards, which keeps the grid. Clicks, keys and menu
 * entries come back as positions, looked up again in the grid on show before a tool is opened,
 * pinned or sent to a new window. The order inside refresh matters, because grid() returns the
 * previous grid until showCards has filled the model.
 */
#include "Tinkerdesk/Home/HomeView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <mutex>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Home/AllHiddenState.h"
#include "Tinkerdesk/Home/HomeGridModel.h"
#include "Tinkerdesk/Home/HomeGridView.h"
#include "Tinkerdesk/Home/HomeText.h"
#include "Tinkerdesk/Home/HomeToolCard.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "TinkerdeskKit/Clipboard/ClipboardPolicy.h"
#include "TinkerdeskKit/Search/ToolSearch.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

constexpr int margin = 24;
constexpr int headerSpacing = 16;
constexpr int searchMinimum = 160;
constexpr int searchIdeal = 240;
constexpr int searchMaximum = 280;
constexpr int noResultsInset = 48;

// With the shell's wide-updates switch the browsing cache is not used and
// cards carry no position, so every card repaints on every refresh.
bool wideUpdates() { return ToolSwitchTiming::settings().wideShellUpdates; }

// The meaning-based help for weak searches waits until its index is built
// off the GUI thread: until then a search is lexical, never a stall.
bool semanticSearchReady() {
    static std::once_flag started;
    // The first call queues the build and later calls just look at its state. Each search refresh
    // asks again, so results move on to the index at the first refresh after it is ready.
    std::call_once(started, [] {
        if (!ToolSearch::isPrewarmed())
            backgroundPool().start([] { ToolSearch::prewarm(); }, QThread::LowPriority);
    });
    return ToolSearch::isPrewarmed();
}

// All that the browsing grid is derived from. The key holds copies, so a later edit of the layout
// shows up as a difference. The vectors compare in order: the same clipboard tools in another
// order are another key.
struct GridKey {
    std::vector<Tool> pinned;
    std::set<Tool> hidden;
    std::vector<Tool> order;
    std::vector<Tool> clipboard;
    friend bool operator==(const GridKey&, const GridKey&) = default;
};

// Pins are left out because they do not enter the count: pinning a tool builds the grid again but
// keeps the counted number.
struct CountKey {
    std::set<Tool> hidden;
    std::vector<Tool> order;
    friend bool operator==(const CountKey&, const CountKey&) = default;
};

// The keys start empty, so the first lookup is a miss even for an empty layout. Each cache holds
// one entry: going back to an earlier layout builds again.
struct Caches {
    std::optional<GridKey> gridKey;
    HomeGrid grid;
    int gridBuilds = 0;
    std::optional<CountKey> countKey;
    int count = 0;
    int countBuilds = 0;
};

Caches& caches() {
    static Caches shared;
    return shared;
}

}  // namespace

namespace HomeCaches {

// The reference is to the shared entry, which the next miss overwrites in place, for any window. A
// caller that keeps the grid must copy it, as refresh does.
const HomeGrid& browsingGrid(const SidebarLayout& layout, const std::vector<Tool>& clipboard) {
    Caches& c = caches();
    // Compared field by field, so that a hit copies no vectors or sets; a GridKey is made on a
    // miss alone.
    const bool hit = c.gridKey && c.gridKey->pinned == layout.pinned && c.gridKey->hidden == layout.hidden &&
                     c.gridKey->order == layout.order && c.gridKey->clipboard == clipboard;
    if (!hit) {
        c.grid = HomeGrid::make(layout, clipboard, {}, true);
        c.gridKey = GridKey{layout.pinned, layout.hidden, layout.order, clipboard};
        ++c.gridBuilds;
    }
    return c.grid;
}

int visibleToolCount(const SidebarLayout& layout) {
    Caches& c = caches();
    if (!(c.countKey && c.countKey->hidden == layout.hidden && c.countKey->order == layout.order)) {
        c.count = static_cast<int>(layout.visibleTools().size());
        c.countKey = CountKey{layout.hidden, layout.order};
        ++c.countBuilds;
    }
    return c.count;
}

int gridBuilds() { return caches().gridBuilds; }
int countBuilds() { return caches().countBuilds; }

}  // namespace HomeCaches

// The child widgets exist before the body runs, and refresh comes last, because it writes to the
// labels, the grid view and both empty states.
HomeView::HomeView(AppModel& model, NewBadgeStore& badges, SelectToolAction selectTool, const WindowRoute* route,
                   QWidget* parent)
    : QWidget(parent), model_(model), badges_(badges), selectTool_(std::move(selectTool)), route_(route),
      count_(new KeptLabel(this)),
      field_(new NativeSearchField(HomeText::searchPrompt, HomeText::searchLabel, QString(), this)),
      view_(new HomeGridView(this)), cards_(new HomeGridModel(this)), allHidden_(new AllHiddenState(sidebarLayoutOf(model), this)),
      noResults_(new QuietEmptyState(QStringLiteral("magnifyingglass"), QString(), this)) {
    setObjectName(QStringLiteral("HomeView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(margin, margin, margin, 0);
    header->setSpacing(headerSpacing);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The title and count are drawn at every return to the grid; kept
    // labels draw them without shaping them again.
    auto* title = new KeptLabel(HomeText::title, this);
    title->setObjectName(QStringLiteral("HomeTitle"));
    title->setTextFormat(Qt::PlainText);
    Type::apply(title, Type::Style::title2);
    title->setAccessibleName(HomeText::title);
    count_->setTextFormat(Qt::PlainText);
    Type::apply(count_, Type::Style::callout);
    titles->addWidget(title);
    titles->addWidget(count_);
    header->addLayout(titles);
    header->addStretch(1);
    field_->setMinimumWidth(searchMinimum);
    field_->setMaximumWidth(searchMaximum);
    field_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    field_->setFixedWidth(searchIdeal);
    header->addWidget(field_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    view_->setGridModel(cards_);
    // The grid and the two empty states share the room under the header with equal stretch;
    // refresh shows exactly one of them at a time.
    column->addWidget(view_, 1);
    column->addWidget(allHidden_, 1);
    // Near the top, 48 points below the header, as the grid's first row would be.
    column->addWidget(noResults_, 1, Qt::AlignTop);
    // The state's own padding is taken off the margin, so that the two together make the 48.
    noResults_->setContentsMargins(0, noResultsInset - QuietEmptyState::padding, 0, noResultsInset - QuietEmptyState::padding);
    auto* clear = new QPushButton(HomeText::clearSearch, noResults_);
    clear->setAutoDefault(false);
    noResults_->addAction(clear);
    noResults_->setObjectName(QStringLiteral("HomeNoResults"));
    // A long pasted word cannot wrap; it must not widen the window either.
    noResults_->titleView()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noResults_->titleView()->setMinimumWidth(1);
    allHidden_->hide();
    noResults_->hide();

    view_->setKeyHandler([this](QKeyEvent* event) { return handleGridKey(event); });
    connect(view_, &HomeGridView::cardClicked, this, [this](HomeGrid::Position position, bool newWindow) {
        // Opening in a new window leaves the ring where it is; a plain click goes through
        // openCard, which moves it to the clicked card.
        if (newWindow) {
            if (const auto tool = grid().tool(position)) openInNewWindow(*tool);
            return;
        }
        openCard(position);
    });
    connect(view_, &HomeGridView::pinClicked, this, [this](HomeGrid::Position position) {
        if (const auto tool = grid().tool(position)) togglePin(*tool);
    });
    connect(view_, &HomeGridView::cardMenuRequested, this, [this](HomeGrid::Position position, QPoint global) {
        QMenu* menu = makeCardMenu(position, this);
        // popup returns at once, so the menu has to outlive this handler and delete itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(global);
    });
    connect(view_, &HomeGridView::focusChanged, this, [this](bool focused) {
        // While the view changes windows its focus comes and goes; those changes are ignored, so
        // gridFocused_ keeps its value across the move.
        if (moving_ || gridFocused_ == focused) return;
        gridFocused_ = focused;
        // A switch to a tool hands the focus to its screen and then hides
        // the grid: the ring comes off the cards a turn later, when they are
        // still on show, or when they are shown again, not in every switch
        // from home.
        if (!focused && !isAncestorOf(QApplication::focusWidget())) {
            ringStale_ = true;
            // showCards clears the flag, so whichever redraw comes first, this one or another,
            // takes the ring off, and the later one finds nothing to do. With this view as
            // context, the call is dropped if the view is gone by then.
            QTimer::singleShot(0, this, [this] {
                if (ringStale_ && isVisible()) refreshCards();
            });
            return;
        }
        // Focus gained, or passed to another widget of this screen such as the search field: the
        // cards stay on show, so the ring changes at once.
        refreshCards();
    });
    connect(field_, &NativeSearchField::boundTextEdited, this, &HomeView::setQuery);
    connect(field_, &NativeSearchField::submitted, this, &HomeView::submitSearch);
    connect(field_, &NativeSearchField::moveRequested, this, &HomeView::searchMoved);
    connect(clear, &QPushButton::clicked, this, [this] { setQuery(QString()); });
    connect(allHidden_, &AllHiddenState::manageToolsRequested, this, &HomeView::manageToolsRequested);
    connect(&sidebarLayoutOf(model_), &SidebarLayoutStore::layoutChanged, this, &HomeView::refresh);
    connect(&sessionOf(model_), &ShellSession::clipboardMatchesChanged, this, &HomeView::refresh);
    // Queued: the store may announce a change while it is being made.
    connect(&badges_, &NewBadgeStore::changed, this, &HomeView::refreshCards, Qt::QueuedConnection);
    if (route_) {
        connect(route_, &WindowRoute::homeFocusTokenChanged, this, [this] {
            if (route_->homeFocusToken() > 0) focusGrid();
        });
    }
    refresh();
}

HomeView::~HomeView() = default;

const HomeGrid& HomeView::grid() const { return cards_->grid(); }

int HomeView::columns() const { return view_->columns(); }

std::optional<HomeGrid::Position> HomeView::currentPosition() const {
    return focused_ ? focused_ : grid().first();
}

void HomeView::setQuery(const QString& query) {
    // Set before the comparison, so the field shows the query even when the query itself has not
    // changed.
    field_->setBoundText(query);
    if (query == query_) return;
    query_ = query;
    // A new search starts at the first card of what it finds.
    focused_.reset();
    refresh();
}

void HomeView::refresh() {
    const SidebarLayout& layout = sidebarLayoutOf(model_).layout();
    std::vector<Tool> clipboard;
    // Any search text, even a space, leaves the clipboard's tools out.
    if (query_.isEmpty())
        for (const Detection& detection : sessionOf(model_).clipboardMatches()) clipboard.push_back(detection.tool);
    // A copy of its own, so that it stays as it is when the shared cache entry is replaced.
    HomeGrid grid;
    if (query_.isEmpty() && !wideUpdates()) {
        grid = HomeCaches::browsingGrid(layout, clipboard);
    } else {
        grid = HomeGrid::make(layout, clipboard, query_.toStdString(), semanticSearchReady());
    }
    count_->setText(HomeText::toolCount(HomeCaches::visibleToolCount(layout)));
    // Must come before showCards, while this->grid() is still the old grid to compare with. An
    // unchanged grid keeps a focused position as it is; a changed one may have lost that place, so
    // the position is clamped to it.
    if (grid != this->grid() || !focused_) focused_ = grid.clamp(focused_);
    const bool empty = grid.sections.empty();
    view_->setVisible(!empty);
    allHidden_->setVisible(empty && query_.isEmpty());
    noResults_->setVisible(empty && !query_.isEmpty());
    if (empty && !query_.isEmpty()) noResults_->setTitle(HomeText::noResults(query_));
    showCards(grid);
}

void HomeView::refreshCards() { showCards(grid()); }

// Builds a card for every place in the grid and leaves it to the model to find which differ from
// those on show. It reads the focus, the pins, the badges and the matches as they are now, so
// callers must update focused_ and gridFocused_ first.
void HomeView::showCards(const HomeGrid& shown) {
    ringStale_ = false;
    const SidebarLayout& layout = sidebarLayoutOf(model_).layout();
    // Looked up by tool, so a matching tool carries its detection in the pinned and category
    // sections too.
    const std::map<Tool, Detection> matches = ClipboardMatches::byTool(sessionOf(model_).clipboardMatches());
    const std::optional<HomeGrid::Position> current = currentPosition();
    const bool positioned = !wideUpdates();
    std::vector<std::vector<HomeToolCard>> cards;
    cards.reserve(shown.sections.size());
    for (std::size_t s = 0; s < shown.sections.size(); ++s) {
        const HomeGrid::Section& section = shown.sections[s];
        std::vector<HomeToolCard>& row = cards.emplace_back();
        row.reserve(section.tools.size());
        for (std::size_t i = 0; i < section.tools.size(); ++i) {
            const Tool tool = section.tools[i];
            const HomeGrid::Position position{static_cast<int>(s), static_cast<int>(i)};
            HomeToolCard& card = row.emplace_back();
            card.tool = tool;
            if (const auto found = matches.find(tool); found != matches.end()) card.match = found->second;
            card.showsReason = section.id == "clipboard";
            // Compared by place, not by tool, since one tool can stand in several sections. With
            // current at section 1, index 2, just the third card of the second section gets the
            // ring, and none does while the grid lacks the focus.
            card.isFocused = gridFocused_ && current == position;
            card.isPinned = layout.isPinned(tool);
            card.isNew = badges_.isNew(tool);
            if (positioned) card.position = position;
            // Opening keeps the position, because openCard needs the section to decide whether to
            // apply the detection. The other two actions do the same in every section and keep the
            // tool.
            card.open = [this, position] { openCard(position); };
            card.openInNewWindow = [this, tool] { openInNewWindow(tool); };
            card.togglePin = [this, tool] { togglePin(tool); };
        }
    }
    // The grid is copied because refreshCards passes the model's own grid, the very one this call
    // replaces.
    lastRepainted_ = cards_->setContent(HomeGrid(shown), std::move(cards));
    if (current) {
        const QModelIndex index = cards_->indexOf(*current);
        // Qt's current item follows the ring; NoUpdate leaves the selection alone.
        if (index != view_->currentIndex()) view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

// Resets the fields directly, since setQuery would return early when the search is already empty
// and skip the refresh. Clearing wasShown_ makes the next show event count as a first one, so call
// this before the screen is shown.
void HomeView::startVisit() {
    wasShown_ = false;
    field_->setBoundText(QString());
    query_.clear();
    focused_.reset();
    refresh();
    view_->verticalScrollBar()->setValue(0);
}

void HomeView::setFocused(std::optional<HomeGrid::Position> position) {
    // Decided before the assignment, which in turn precedes the redraw because showCards reads
    // focused_. The scroll below happens even without a move, to bring back a card that was
    // scrolled out of sight.
    const bool moved = position != focused_;
    focused_ = position;
    if (moved) refreshCards();
    if (focused_) view_->scrollToCard(*focused_);
}

void HomeView::focusGrid() {
    // Does nothing while the view is hidden, be it for an empty grid or because the screen is not
    // on show; showEvent looks at the token again for the second case.
    if (!view_->isVisible()) return;
    view_->setFocus(Qt::OtherFocusReason);
}

void HomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The postponed redraw skips a hidden screen and leaves the flag set, so the old ring comes
    // off here.
    if (ringStale_) refreshCards();
    // Later shows, such as a restored window, must not take the focus from where the user left it.
    if (wasShown_) return;
    wasShown_ = true;
    if (focused_) {
        const auto clamped = grid().clamp(focused_);
        if (clamped != focused_) setFocused(clamped);
    }
    if (route_ && route_->homeFocusToken() >= 1) focusGrid();
}

bool HomeView::event(QEvent* event) {
    if (event->type() == QEvent::ParentAboutToChange) {
        moving_ = true;
        // The second test covers a window that is not active: its view has no keyboard focus now,
        // yet would get it on activation.
        refocusAfterMove_ = view_->hasFocus() || (gridFocused_ && view_->window()->focusWidget() == view_);
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) {
        // The new window's focus widget, focused as soon as it is active.
        if (refocusAfterMove_) view_->setFocus(Qt::OtherFocusReason);
        // Cleared after setFocus, so that a focus signal sent during that call is still ignored
        // and the ring is not redrawn.
        moving_ = false;
    }
    return handled;
}

// The detection must not be a reference into the session's own list, which the last step clears;
// both callers pass one from a local map.
void HomeView::applyClipboardMatch(const Detection& detection) {
    applyInKeyWindow(model_, detection);
    // The detections go, and with them the suggestion, while the clipboard
    // section keeps its cards.
    sessionOf(model_).clearDetectionsKeepingMatches();
}

void HomeView::openCard(HomeGrid::Position position) {
    const auto tool = grid().tool(position);
    // A position the grid no longer has gives no tool and ends here, which also makes the section
    // index below valid.
    if (!tool) return;
    setFocused(position);
    const auto matches = ClipboardMatches::byTool(sessionOf(model_).clipboardMatches());
    const auto found = matches.find(*tool);
    // Copied before the apply: clearing the detections may refresh this grid.
    const bool clipboardSection = grid().sections[static_cast<std::size_t>(position.section)].id == "clipboard";
    // The section decides, not the match: a tool opened from its category keeps the clipboard
    // untouched, even when it has a detection. The detection is applied before the tool is
    // selected.
    if (clipboardSection && found != matches.end()) applyClipboardMatch(found->second);
    selectTool_(*tool);
}

void HomeView::openInNewWindow(Tool tool) { emit openInNewWindowRequested(tool); }

void HomeView::togglePin(Tool tool) {
    SidebarLayoutStore& store = sidebarLayoutOf(model_);
    // Edited as a copy. Setting it raises layoutChanged, which brings the new pin back through
    // refresh, here and in every other home view on the same store.
    SidebarLayout layout = store.layout();
    layout.togglePin(tool);
    // Assigning announces the layout and stores it.
    store.setLayout(std::move(layout));
}

void HomeView::submitSearch() {
    // Return in the search field goes by the first card of the first section, wherever the ring
    // is.
    const HomeGrid& shown = grid();
    if (shown.sections.empty() || shown.sections.front().tools.empty()) return;
    selectTool_(shown.sections.front().tools.front());
}

void HomeView::searchMoved(int step) {
    // Upwards there is nothing to reach from the field; downwards the ring starts at the first
    // card, and handleGridKey takes the next arrows.
    if (step <= 0) return;
    setFocused(grid().first());
    focusGrid();
}

bool HomeView::handleGridKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    std::optional<HomeGrid::Move> move;
    switch (event->key()) {
        case Qt::Key_Left: move = HomeGrid::Move::left; break;
        case Qt::Key_Right: move = HomeGrid::Move::right; break;
        case Qt::Key_Up: move = HomeGrid::Move::up; break;
        case Qt::Key_Down: move = HomeGrid::Move::down; break;
        default: break;
    }
    if (move) {
        // Up and down depend on how many columns the view has at this moment. With no focused card
        // the move starts from the first, and the key counts as handled even when the ring cannot
        // go further.
        setFocused(grid().move(*move, currentPosition(), view_->columns()));
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        const auto position = grid().clamp(focused_);
        const auto tool = position ? grid().tool(*position) : std::nullopt;
        if (!tool) return false;
        // A new window opens the tool alone, with no detection applied, as from the mouse and the
        // menu.
        if (modifiers.testFlag(Qt::AltModifier)) {
            openInNewWindow(*tool);
            return true;
        }
        const auto matches = ClipboardMatches::byTool(sessionOf(model_).clipboardMatches());
        const auto found = matches.find(*tool);
        if (grid().sections[static_cast<std::size_t>(position->section)].id == "clipboard" && found != matches.end())
            applyClipboardMatch(found->second);
        selectTool_(*tool);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        // With no search to clear, Escape is left to the window.
        if (query_.isEmpty()) return false;
        setQuery(QString());
        return true;
    }
    const QString text = event->text();
    const bool commanded = modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The check for empty text is needed because the loop below would accept it. Auto-repeat is
    // left out, so a held key does not fill the search.
    if (!commanded && !text.isEmpty() && !event->isAutoRepeat()) {
        bool alphanumeric = true;
        // Tested by UTF-16 unit: a character made of a surrogate pair fails and starts no search.
        for (const QChar c : text) alphanumeric = alphanumeric && c.isLetterOrNumber();
        if (alphanumeric) {
            // Appended, as the grid can have the focus with a search in place: "js" and a typed
            // "o" give "jso".
            setQuery(query_ + text);
            // The number grows with each request, so that no two in a row are equal. With the
            // focus in the field, the next letters are typed there.
            field_->setFocusRequest(++searchFocus_);
            return true;
        }
    }
    return false;
}

QMenu* HomeView::makeCardMenu(HomeGrid::Position position, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const auto tool = grid().tool(position);
    if (!tool) return menu;
    // Read for the entry's wording. The action flips whatever the layout holds when it is chosen,
    // and takes the tool by value, so a grid rebuilt under the open menu does not change its
    // target.
    const bool pinned = sidebarLayoutOf(model_).layout().isPinned(*tool);
    const Tool chosen = *tool;
    menu->addAction(HomeText::open, this, [this, position] { openCard(position); });
    menu->addAction(HomeText::openInNewWindow, this, [this, chosen] { openInNewWindow(chosen); });
    menu->addSeparator();
    menu->addAction(HomeText::pinAction(pinned), this, [this, chosen] { togglePin(chosen); });
    return menu;
}

}  // namespace tinkerdesk

#include "moc_HomeView.cpp"
