/*
 * Draws and drives the command bar: a dimmed widget laid over a host window, holding a search
 * field, a result list and a footer. Each edit of the field leads to refresh, which takes the rows
 * for the current text from the memo, hands them to the list model and resizes the panel. Plain
 * Return, modified Return and clicks on a row all end in run, which copies the highlighted row,
 * dismisses the bar and only then performs the row. The highlighted index lives in the overlay and
 * is mirrored in the model for painting, so the two are set together.
 */
#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/CommandBar/CommandBarText.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/Scripts/ScriptCommandKeys.h"
#include "TinkerdeskKit/Search/ToolSearch.h"
#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
using vantrell::VantrellThemeColor::resolve;
using Style = vantrell::VantrellType::Style;

// Passes the length along, since a string_view need not end in a null byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Starts past Qt::UserRole so the numbers do not collide with Qt's own roles. The title has no
// entry here because it travels as DisplayRole.
enum Role { SubtitleRole = Qt::UserRole + 1, KeysRole, SymbolRole, HighlightRole };

// Shared by the delegate's measuring and painting and by refresh, which computes the list height
// from them. The symbol is 16 wide in a column of 18, which leaves 1 on each side.
constexpr int rowPadding = 8;
constexpr int rowSpacing = 1;
constexpr int listPadding = 8;
constexpr int symbolWidth = 18;
constexpr int symbolSize = 16;
constexpr int rowRadius = 8;

// Both rowHeight and paint take the font from here; measuring with one font and painting with
// another would clip the text or leave gaps.
QFont titleFont() {
    QFont font = vantrell::VantrellType::font(Style::body);
    font.setWeight(QFont::Medium);
    return font;
}
QFont subtitleFont() { return vantrell::VantrellType::font(Style::subheadline); }

// A rule half a point thick in the chrome's hairline colour.
class Hairline final : public QWidget {
public:
    explicit Hairline(QWidget* parent) : QWidget(parent) {
        // The widget is one whole pixel high because widget sizes are integers; the thinner line
        // is drawn inside it.
        setFixedHeight(1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeStyle::hairline(this));
        // At a scale of 2 the 0.5 height fills exactly one device pixel. At a scale of 1
        // antialiasing blends it into a fainter full pixel.
        painter.drawRect(QRectF(0, 0, width(), 0.5));
    }
};

}  // namespace

// The rows of the current list, and which one is highlighted.
class CommandBarListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces all rows at once through a model reset. The model keeps its own copy, so the memo
    // may later replace its vector without touching what the view shows. The highlight is set
    // inside the reset, so the view sees rows and highlight change together.
    void setItems(const std::vector<CommandBarItem>& items, int highlighted) {
        beginResetModel();
        items_ = items;
        highlighted_ = highlighted;
        endResetModel();
    }
    // Repaints just the row that loses the highlight and the one that gains it: going from 2 to 3
    // signals rows 2 and 3. The range check covers an empty list, where the highlight is 0 but no
    // row 0 exists.
    void setHighlighted(int row) {
        if (row == highlighted_) return;
        const int previous = highlighted_;
        highlighted_ = row;
        for (int changed : {previous, row})
            if (changed >= 0 && changed < rowCount()) emit dataChanged(index(changed), index(changed));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : static_cast<int>(items_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const CommandBarItem& item = items_[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole: return qt(item.title);
        case SubtitleRole: return qt(item.subtitle);
        case KeysRole: return item.keys ? qt(*item.keys) : QString();
        case SymbolRole: return qt(item.symbol);
        case HighlightRole: return index.row() == highlighted_;
        // The delegate paints the lines itself, so assistive tools learn a row's subtitle and keys
        // from this combined text.
        case Qt::AccessibleTextRole:
            return CommandBarText::rowAccessibleName(qt(item.title), qt(item.subtitle),
                                                     item.keys ? qt(*item.keys) : QString());
        // Tool tips show text that looks like HTML as rich text; escaping keeps tags in a title
        // from being interpreted.
        case Qt::ToolTipRole: return qt(item.title).toHtmlEscaped();
        default: return {};
        }
    }

private:
    std::vector<CommandBarItem> items_;
    int highlighted_ = 0;
};

namespace {

// A row: the symbol, the title over a one-line subtitle, and the key hint
// at the end; white on the accent when highlighted, a quiet fill under the
// pointer otherwise. Titles and subtitles are drawn as plain text.
class CommandRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Height of the painted part of a row: padding above and below, the title line, a gap of 1 and
    // the subtitle line. With line heights of 20 and 16 that is 16 + 20 + 1 + 16 = 53.
    static int rowHeight() {
        return rowPadding * 2 + QFontMetrics(titleFont()).height() + 1 + QFontMetrics(subtitleFont()).height();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The gap between rows is part of the item's size, and paint takes it off again. The
        // height does not depend on the index, which the view's uniform item sizes rely on.
        return {option.rect.width(), rowHeight() + rowSpacing};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QWidget* view = option.widget;
        const bool dark = vantrell::VantrellEnvironment::isDark(view);
        const bool highlighted = index.data(HighlightRole).toBool();
        const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
        // Leaves the spacing at the bottom unpainted, so neighbouring fills do not touch.
        const QRect rect = option.rect.adjusted(0, 0, 0, -rowSpacing);
        // The view uses one painter for all rows, so the pen, brush, font and render hint set here
        // must not leak into the next one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor accent = ChromeStyle::accentColor(dark);
        if (highlighted || hovered) {
            painter->setPen(Qt::NoPen);
            // The highlight wins over hover, so a highlighted row under the pointer keeps the
            // accent fill.
            painter->setBrush(highlighted ? accent : vantrell::VantrellFlat::quiet(dark, true));
            painter->drawRoundedRect(rect, rowRadius, rowRadius);
        }
        const QColor foreground = highlighted ? QColor(Qt::white) : resolve(VantrellThemeToken::text, view);
        // An alpha of 204 out of 255 is 80 percent white, so the subtitle stays quieter than the
        // title on the accent.
        QColor secondary = highlighted ? QColor(255, 255, 255, 204) : resolve(VantrellThemeToken::textSecondary, view);
        const QRect content = rect.adjusted(rowPadding, rowPadding, -rowPadding, -rowPadding);

        const QRect symbolRect(content.left() + (symbolWidth - symbolSize) / 2, content.center().y() - symbolSize / 2,
                               symbolSize, symbolSize);
        // Rendered for the device's pixel ratio, so the symbol stays sharp on scaled displays.
        painter->drawPixmap(symbolRect, vantrell::VantrellSymbols::pixmap(
                                            index.data(SymbolRole).toString(), symbolSize,
                                            highlighted ? QColor(Qt::white) : accent,
                                            vantrell::VantrellSymbols::Weight::regular,
                                            painter->device()->devicePixelRatioF()));
        // The right edge left for the text. A key hint moves it: with the edge at 500 and a hint
        // 60 wide, the hint starts at 440 and the text must end by 432.
        int right = content.right();
        const QString keys = index.data(KeysRole).toString();
        if (!keys.isEmpty()) {
            const QFont keyFont = vantrell::SoftKeycap::keycapFont();
            const int width = QFontMetrics(keyFont).horizontalAdvance(keys);
            const QRect keyRect(right - width, content.top(), width, content.height());
            painter->setFont(keyFont);
            painter->setPen(vantrell::SoftKeycap::color(foreground));
            painter->drawText(keyRect, Qt::AlignVCenter | Qt::AlignRight, keys);
            right = keyRect.left() - 8;
        }
        const int left = content.left() + symbolWidth + 8;
        // In a very narrow panel the hint can leave no room at all; the floor of 0 keeps the text
        // rectangles from getting a negative width.
        const int width = std::max(0, right - left);
        const QFont title = titleFont();
        const QFont subtitle = subtitleFont();
        const int titleHeight = QFontMetrics(title).height();
        painter->setFont(title);
        painter->setPen(foreground);
        painter->drawText(QRect(left, content.top(), width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(title).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
        // One line only: line breaks of a subtitle (a script's description)
        // show as spaces.
        QString second = index.data(SubtitleRole).toString();
        second.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        painter->setFont(subtitle);
        painter->setPen(secondary);
        painter->drawText(QRect(left, content.top() + titleHeight + 1, width, QFontMetrics(subtitle).height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(subtitle).elidedText(second, Qt::ElideRight, width));
        painter->restore();
    }
};

}  // namespace

// Wires the bar to the application's shared objects. The layout and recipes are kept as pointers,
// not copies, so both must outlive the bar. The pinned entries, the clock and the search state are
// functions because they are asked again at each computation, not once when the bar opens.
CommandBarOverlay::Context CommandBarOverlay::Context::standard(ToolNavigator& navigator, const SidebarLayoutStore& layout,
                                                                const RecipeBook& recipes,
                                                                std::function<void(Tool)> selectTool,
                                                                std::function<void(Tool)> openInNewWindow) {
    Context context;
    context.layout = &layout;
    context.recipes = &recipes;
    context.services = &CommandBarServices::shared();
    context.window = CommandBarWindowActions::standard(navigator, std::move(selectTool), std::move(openInNewWindow));
    context.window.historyAction = [](const std::string& name) {
        HistoryController::shared().performCommandBarAction(qt(name));
    };
    context.pinnedItems = [] {
        std::vector<CommandBarItem> items;
        for (const HistoryCommandItem& entry : HistoryController::shared().pinnedCommandBarItems())
            items.push_back(CommandBarItem{entry.id.toStdString(), CommandBarItem::Action{entry.payload.toStdString()},
                                           entry.title.toStdString(), entry.subtitle.toStdString(),
                                           entry.symbol.toStdString(), std::nullopt});
        return items;
    };
    context.now = [] { return SidebarClock::now(); };
    context.semantic = [] { return ToolSearch::isPrewarmed(); };
    context.homeFolder = QDir::homePath().toStdString();
    return context;
}

// The focused widget is noted in the initializer list, before the field takes the focus at the end
// of the constructor. Host and former focus are held in QPointers, which turn null if the widget
// is destroyed while the bar is up.
CommandBarOverlay::CommandBarOverlay(QWidget* host, Context context)
    : QWidget(host), context_(std::move(context)), host_(host), previousFocus_(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("CommandBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The bar is modal over its window: what lies under it takes no clicks.
    setAttribute(Qt::WA_NoMousePropagation);
    setAccessibleName(QStringLiteral("Command bar"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CommandBarContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 12);
    searchRow->setSpacing(8);
    glass_ = new QLabel(content);
    glass_->setObjectName(QStringLiteral("CommandBarSearchSymbol"));
    glass_->setAccessibleName(QString());
    // Needs glass_ to exist already, as it sets the pixmap on that label.
    applySymbolColors();
    searchRow->addWidget(glass_);
    field_ = new vantrell::SoftDockTextField(CommandBarText::placeholder, nullptr, content);
    field_->setObjectName(QStringLiteral("CommandBarField"));
    field_->setAccessibleName(CommandBarText::searchName);
    QFont fieldFont = vantrell::VantrellType::font(Style::title2);
    fieldFont.setWeight(QFont::Normal);
    field_->setFont(fieldFont);
    searchRow->addWidget(field_, 1);
    searchRow->addWidget(new vantrell::SoftKeycap(CommandBarText::escapeKey, content));
    column->addLayout(searchRow);
    column->addWidget(new Hairline(content));

    auto* listBox = new QWidget(content);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(listPadding, listPadding, listPadding, listPadding);
    listLayout->setSpacing(0);
    list_ = new QListView(listBox);
    list_->setObjectName(QStringLiteral("CommandBarList"));
    list_->setFrameShape(QFrame::NoFrame);
    // The list never takes the focus, so typing keeps going to the field while the arrows move the
    // highlight. Selection is off for the same reason: the highlight is a role of the model, not
    // the view's selection.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lets the view measure one row instead of each; this holds because the delegate gives every
    // row the same height.
    list_->setUniformItemSizes(true);
    // Tracking and the hover attribute make the view follow a pointer with no button held, which
    // is what gives the delegate its State_MouseOver.
    list_->setMouseTracking(true);
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->setAccessibleName(QStringLiteral("Results"));
    model_ = new CommandBarListModel(this);
    list_->setModel(model_);
    list_->setItemDelegate(new CommandRowDelegate(list_));
    // Mouse presses in a scroll area arrive at its viewport, not at the list widget, so the filter
    // has to sit there.
    list_->viewport()->installEventFilter(this);
    // Ctrl+Return and Alt+Return run the highlighted row with that modifier
    // through one application filter while the bar is up, so a window
    // shortcut on the same keys never takes them first.
    auto* modifiedReturn = new ScriptCommandKeys(this);
    // Goes through the same run as plain Return, so a key that arrives between dismiss and the
    // deferred deletion does nothing.
    modifiedReturn->setHandler([this](Qt::KeyboardModifiers held) {
        run({.control = held.testFlag(Qt::ControlModifier), .alt = held.testFlag(Qt::AltModifier)});
    });
    modifiedReturn->start();
    listLayout->addWidget(list_);
    // Shares the list's place in the layout; refresh shows exactly one of the two.
    empty_ = new QLabel(CommandBarText::noMatches, listBox);
    empty_->setObjectName(QStringLiteral("CommandBarNoMatches"));
    empty_->setTextFormat(Qt::PlainText);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 24, 24, 24);
    vantrell::VantrellType::apply(empty_, Style::callout);
    ChromeStyle::setTextColor(empty_, resolve(VantrellThemeToken::textSecondary, host));
    listLayout->addWidget(empty_);
    column->addWidget(listBox);
    column->addWidget(new Hairline(content));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(12, 8, 12, 8);
    footer->setSpacing(12);
    for (const CommandBarText::FooterHint& hint : CommandBarText::footerHints())
        footer->addWidget(new KeyHint(hint.keys, hint.label, content));
    footer->addStretch(1);
    count_ = new QLabel(content);
    count_->setObjectName(QStringLiteral("CommandBarCount"));
    count_->setTextFormat(Qt::PlainText);
    vantrell::VantrellType::apply(count_, Style::subheadline, true);
    HintForeground::apply(count_);
    footer->addWidget(count_);
    column->addLayout(footer);

    // A solid surface: without a blur behind it, a see-through material lets
    // the window's text show between the rows.
    panel_ = vantrell::softGlassCard(content, panelRadius, 0, std::nullopt, vantrell::SoftElevation::floating);
    // Made a child before show() below, so the panel appears together with the backdrop and moves
    // in the overlay's coordinates.
    panel_->setParent(this);
    panel_->setObjectName(QStringLiteral("CommandBarPanel"));

    // The filter sees keys before the line edit does, so the arrows, Return, Escape and Tab can be
    // taken while ordinary characters pass through.
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [this] {
        // New text means a new ranking, so the highlight returns to the best row. Otherwise row 4
        // of the old list would carry over to an unrelated row 4 of the new one.
        highlighted_ = 0;
        refresh();
    });
    // Watched for resizes only, since a child widget does not follow its parent's size by itself.
    if (host) host->installEventFilter(this);
    // Rows and geometry are settled before show(), so the first frame is complete. raise() then
    // puts the bar above the host's other children.
    refresh();
    place();
    show();
    raise();
    field_->setFocus(Qt::OtherFocusReason);
}

CommandBarOverlay::~CommandBarOverlay() = default;

// Collects the sources anew for each computation. Layout, recipes and services may be null, and
// the list then does without them. With no clock set the real one is used, and with no semantic
// function the meaning-based search stays off.
std::vector<CommandBarItem> CommandBarOverlay::compute(std::string_view rawQuery) const {
    CommandBarResults::Sources sources;
    if (context_.layout) sources.layout = &context_.layout->layout();
    if (context_.recipes) sources.recipes = context_.recipes->recipes();
    sources.pinnedItems = context_.pinnedItems;
    sources.services = context_.services;
    sources.homeFolder = context_.homeFolder;
    sources.now = context_.now ? context_.now() : SidebarClock::now();
    sources.semantic = context_.semantic ? context_.semantic() : false;
    return CommandBarResults::computeResults(rawQuery, sources);
}

// The reference points into the memo and holds only until a call with different text replaces the
// rows. For unchanged text nothing is recomputed, so setHighlighted and run see the same rows, in
// the same order, that refresh gave the model.
const std::vector<CommandBarItem>& CommandBarOverlay::results() {
    const std::string query = field_->text().toStdString();
    return memo_.results(query, [this](std::string_view raw) { return compute(raw); });
}

void CommandBarOverlay::refresh() {
    const std::vector<CommandBarItem>& items = results();
    const int count = static_cast<int>(items.size());
    // With no rows the upper bound is max(0, -1) = 0, so the highlight rests at 0, a row that does
    // not exist; run and setHighlighted check for that.
    highlighted_ = std::clamp(highlighted_, 0, std::max(0, count - 1));
    model_->setItems(items, highlighted_);
    const bool empty = items.empty();
    list_->setVisible(!empty);
    empty_->setVisible(empty);
    const int rows = CommandRowDelegate::rowHeight() + rowSpacing;
    // Whole rows up to the maximum, and never less than one row. If a row with its gap takes 54,
    // then 3 rows give 162, while 10 rows would need 540 and are held to 360 - 16 = 344, where the
    // list scrolls.
    list_->setFixedHeight(std::min(listMaximumHeight - 2 * listPadding, std::max(rows, count * rows)));
    count_->setText(CommandBarText::countText(count));
    // The layouts between the list and the panel run their pending work now,
    // inner first: each one's size hint is cached until the one inside it
    // has been laid out, so the panel would otherwise take the previous
    // results' height and hand the difference out as blank bands.
    for (QWidget* box = list_->parentWidget(); box && box != this; box = box->parentWidget())
        if (box->layout()) box->layout()->activate();
    // Runs after the layouts are activated, because adjustSize reads the size hint they have just
    // renewed.
    place();
    // The highlight is back at row 0 whenever the text has changed, so the top is where it can be
    // seen.
    if (!empty) list_->scrollToTop();
}

// Fits the overlay to the host and sizes the panel to its content. It runs after each refresh and
// each resize of the host, and does nothing once the host is gone.
void CommandBarOverlay::place() {
    if (!host_) return;
    setGeometry(host_->rect());
    // 560 wide, narrower only in a window too narrow for that.
    panel_->setFixedWidth(std::clamp(width() - 2 * panelMargin, 0, panelWidth));
    panel_->adjustSize();
    // Centred across, fixed from the top: at a width of 1000 the left edge is (1000 - 560) / 2 =
    // 220. As the top does not move, a longer list grows the panel downwards only.
    panel_->move((width() - panel_->width()) / 2, panelTop);
}

// Accepts any number and stops at the ends without wrapping, so the arrow keys can pass
// highlighted_ + 1 or - 1 unchecked. With 5 rows, Down on row 4 asks for 5 and stays at 4, and Up
// on row 0 asks for -1 and stays at 0.
void CommandBarOverlay::setHighlighted(int row) {
    const int count = static_cast<int>(results().size());
    highlighted_ = std::clamp(row, 0, std::max(0, count - 1));
    model_->setHighlighted(highlighted_);
    if (highlighted_ < count) list_->scrollTo(model_->index(highlighted_), QAbstractItemView::EnsureVisible);
}

void CommandBarOverlay::run(CommandBarModifiers modifiers) {
    if (dismissed_) return;
    const std::vector<CommandBarItem>& items = results();
    if (highlighted_ < 0 || highlighted_ >= static_cast<int>(items.size())) return;
    // The row, the window actions and the services pointer are taken into locals before dismiss(),
    // so nothing after it reads the bar's members or the memo's vector.
    const CommandBarItem item = items[static_cast<std::size_t>(highlighted_)];
    // Closed first: the row's effect (a selection, a new window, a panel)
    // shows with the bar gone.
    const CommandBarWindowActions window = context_.window;
    const CommandBarServices* services = context_.services;
    dismiss();
    // Stands in for a null services pointer. It is static, so a reference to it stays valid
    // however long the row's effect keeps it.
    static const CommandBarServices none;
    runCommandBarItem(item, modifiers, window, services ? *services : none);
}

void CommandBarOverlay::dismiss() {
    if (dismissed_) return;
    // Set before anything else, because hiding, moving the focus and closed() can all lead back
    // into this bar; a second dismiss or run then returns at once.
    dismissed_ = true;
    if (host_) host_->removeEventFilter(this);
    hide();
    // Given back before closed() and before the row's effect, so an effect that moves the focus
    // has the last word. A widget that was destroyed or hidden in the meantime is passed over.
    if (previousFocus_ && previousFocus_->isVisible() && previousFocus_ != field_)
        previousFocus_->setFocus(Qt::OtherFocusReason);
    emit closed();
    // Deferred, as dismiss is often called from the bar's own key and mouse handlers, which still
    // have to return through this object.
    deleteLater();
}

void CommandBarOverlay::focusSearch() {
    if (dismissed_) return;
    raise();
    field_->setFocus(Qt::OtherFocusReason);
}

// Returns true for keys the bar uses up; false lets the line edit handle the key, which is how
// typed characters reach the text.
bool CommandBarOverlay::handleKey(QKeyEvent* event) {
    // The mask drops the keypad flag, so Enter on the number pad counts as having no modifier and
    // runs the row.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Down:
        setHighlighted(highlighted_ + 1);
        return true;
    case Qt::Key_Up:
        setHighlighted(highlighted_ - 1);
        return true;
    case Qt::Key_Escape:
        dismiss();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl and Alt alone come through the modified-Return filter.
        if (mods != Qt::NoModifier) return false;
        run({});
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The focus stays in the bar while it is shown.
        return true;
    default: return false;
    }
}

void CommandBarOverlay::applySymbolColors() {
    // Colours and pixel ratio come from the host when there is one, and from the bar itself
    // otherwise.
    const QWidget* context = parentWidget() ? parentWidget() : this;
    glass_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("magnifyingglass"), 16,
                                                        resolve(VantrellThemeToken::textSecondary, context),
                                                        vantrell::VantrellSymbols::Weight::regular,
                                                        context->devicePixelRatioF()));
}

// The pixmap has its colour baked in, so a palette or style change needs a new one. Change events
// can arrive before the constructor has made the label, hence the null check.
void CommandBarOverlay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (glass_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        applySymbolColors();
}

bool CommandBarOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize) {
        place();
        // Returning false lets the host handle its own resize as well.
        return false;
    }
    if (watched == field_) {
        // Qt sends this event before it looks for a matching shortcut. Accepting it makes the key
        // come back as an ordinary KeyPress, which then reaches handleKey; otherwise a window
        // shortcut on Escape, for example, would take it.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Escape:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Up:
            case Qt::Key_Down:
                // The bar's keys, before any shortcut of the window.
                event->accept();
                return true;
            default: return false;
            }
        }
        if (event->type() == QEvent::KeyPress) return handleKey(static_cast<QKeyEvent*>(event));
        return false;
    }
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The event comes from the viewport, so its position is already in the coordinates indexAt
        // expects. A press below the last row gives an invalid index and is left to the view.
        const QModelIndex index = list_->indexAt(mouse->position().toPoint());
        if (!index.isValid()) return false;
        // Alt+click and middle-click stand for the design's Option-click
        // (window managers often take Alt+click to move windows).
        const bool alt = mouse->button() == Qt::MiddleButton || (mouse->button() == Qt::LeftButton &&
                                                                 mouse->modifiers().testFlag(Qt::AltModifier));
        // Plain left runs with alt false; Alt+left and middle run with alt true; other buttons,
        // such as the right one, do nothing here.
        if (mouse->button() != Qt::LeftButton && !alt) return false;
        // run acts on the highlighted row, so the clicked row has to become that row first.
        setHighlighted(index.row());
        run({.alt = alt});
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Darkens the whole host by 18 percent black; the panel is a child and so is painted on top.
void CommandBarOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor backdrop(Qt::black);
    backdrop.setAlphaF(backdropOpacity);
    painter.fillRect(rect(), backdrop);
}

// Presses that no child took also arrive here, mapped to the overlay's coordinates, so the
// position must be tested: one on the panel's blank parts keeps the bar open, one on the backdrop
// closes it.
void CommandBarOverlay::mousePressEvent(QMouseEvent* event) {
    if (!panel_->geometry().contains(event->position().toPoint())) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tinkerdesk

#include "moc_CommandBarOverlay.cpp"
