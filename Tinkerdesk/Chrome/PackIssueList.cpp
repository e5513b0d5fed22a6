/*
 * Shows a list of issues, each with a mark, a location and a message of at most two lines, under a
 * header with a copy button. The model answers roles, and the delegate measures and paints from
 * those roles alone, so it can serve other models too. A row takes the titled layout if its title
 * role is valid, else the one-line layout, and sizeHint and paint must make the same choice.
 * Clicks leave as rowActivated; the highlight comes back through the model's selected row, which
 * is set separately.
 */
#include "Tinkerdesk/Chrome/PackIssueList.h"

#include <QAction>
#include <QFontMetricsF>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

// The text is judged for sensitivity at each copy and the answer is passed along with it, so
// callers need not decide.
bool copyFromList(const QString& text) { return Pasteboard::copy(text, Pasteboard::isSensitive(text), false); }

PackIssueModel::PackIssueModel(QObject* parent) : QAbstractListModel(parent) {}

void PackIssueModel::setItems(std::vector<PackIssueItem> items) {
    // Equal items skip the reset, which would make the view drop its state and lay out every row
    // again.
    if (items == items_) return;
    beginResetModel();
    items_ = std::move(items);
    // The selection is a row number, not an item: it survives new items as long as the row exists,
    // even if another issue now stands there. It is dropped inside the reset, so views never read
    // a row past the end.
    if (selected_ && *selected_ >= static_cast<int>(items_.size())) selected_.reset();
    endResetModel();
}

void PackIssueModel::setSelectedRow(std::optional<int> row) {
    // A row outside the list counts as no selection. This comes before the comparison, so asking
    // for a bad row when nothing is selected emits nothing.
    if (row && (*row < 0 || *row >= static_cast<int>(items_.size()))) row.reset();
    if (row == selected_) return;
    const std::optional<int> before = selected_;
    selected_ = row;
    // Both the row that lost the highlight and the one that gained it need repainting. selected_
    // is already updated, so a view that asks during the signal gets the new state.
    for (const std::optional<int>& changed : {before, row})
        if (changed) emit dataChanged(index(*changed), index(*changed));
}

int PackIssueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

// Gives no value for the title, tone and symbol roles, which fall to the default case. The
// delegate therefore draws these rows in the one-line layout with the red mark and the standard
// symbol.
QVariant PackIssueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(items_.size())) return {};
    const PackIssueItem& item = items_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return PackChromeText::issueAccessibleText(item.location, item.message);
    case Qt::ToolTipRole:
    case PackIssueRoles::message: return item.message;
    case Qt::AccessibleDescriptionRole: return PackChromeText::issueHint;
    case PackIssueRoles::location: return item.location;
    case PackIssueRoles::detail: return item.detail ? QVariant(*item.detail) : QVariant();
    // With nothing selected the empty optional equals no row, so the answer is false.
    case PackIssueRoles::selected: return selected_ == index.row();
    case PackIssueRoles::copyItems:
        // Label and text alternate; PackIssueList::contextMenu reads the list in such pairs.
        return QStringList{PackChromeText::copyMessage, item.message, PackChromeText::copyPath, item.location};
    default: return {};
    }
}

namespace {

QFont locationFont() { return Type::font(Type::Style::monoSmall); }
QFont messageFont() { return Type::font(Type::Style::callout); }
QFont titleFont() { return Type::spec(Type::Style::callout).withWeight(vantrell::VantrellFontWeight::medium).font(); }

constexpr int markSide = 12;

// The message laid out in at most two lines of the width; the second line
// ends in an ellipsis when the text goes on.
struct MessageLines {
    QStringList lines;
    int height = 0;
};

// Breaks at word boundaries, or inside a word that is wider than the line. A width of zero or
// less, which a narrow list can produce once the other columns are taken off, is treated as 1.
MessageLines messageLines(const QString& message, const QFont& font, int width) {
    MessageLines out;
    const QFontMetrics metrics(font);
    if (width <= 0) width = 1;
    QTextLayout layout(message, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int k = 0; k < 2; ++k) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        QString text = message.mid(line.textStart(), line.textLength());
        // When text remains after the second line, that line is made anew from everything after
        // the first, so the ellipsis falls where the width runs out and not at the last word
        // break.
        if (k == 1 && line.textStart() + line.textLength() < message.size())
            text = metrics.elidedText(message.mid(line.textStart()), Qt::ElideRight, width);
        // A wrapped line can carry the space it was broken at.
        out.lines << text.trimmed();
    }
    layout.endLayout();
    // One empty line at least, so a row without a message keeps the height of a line.
    if (out.lines.isEmpty()) out.lines << QString();
    out.height = metrics.lineSpacing() * static_cast<int>(out.lines.size());
    return out;
}

// The width of an ASCII text in the font as the sum of its characters'
// advances, without shaping it; none for any other text. Kerning makes the
// shaped width differ a little, so callers only trust it with a margin.
std::optional<qreal> asciiAdvance(const QString& text, const QFont& font) {
    struct Table {
        QFont font;
        std::array<qreal, 128> advances{};
    };
    // Measuring happens once per font and thread; afterwards a text costs one addition per
    // character. At eight fonts the whole store is emptied before another is added, which bounds
    // its size.
    thread_local std::vector<Table> tables;
    auto table = std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.font == font; });
    if (table == tables.end()) {
        if (tables.size() >= 8) tables.clear();
        Table made{font, {}};
        const QFontMetricsF metrics(font);
        for (int c = 32; c < 127; ++c) made.advances[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
        tables.push_back(std::move(made));
        table = tables.end() - 1;
    }
    qreal width = 0;
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        // Control characters and anything beyond ASCII have no entry in the table, so the caller
        // must fall back on the shaped layout.
        if (c < 32 || c >= 127) return std::nullopt;
        width += table->advances[c];
    }
    return width;
}

// Where a titled row puts its parts: the text column beside the mark, the
// first line's height (the title and the location centred in it) and the
// message's lines below it.
struct TitledRow {
    QRect inner;
    int textLeft = 0;
    int textWidth = 0;
    int firstLine = 0;
};

// Only the position depends on where the rect stands; the text width follows from its width and
// firstLine from the fonts. That lets the measuring code pass a rect at 0, 0 with a height of 1.
TitledRow titledRow(const QRect& rect) {
    TitledRow row;
    row.inner = rect.adjusted(PackIssueDelegate::horizontalPadding, PackIssueDelegate::titledVerticalPadding,
                              -PackIssueDelegate::horizontalPadding, -PackIssueDelegate::titledVerticalPadding);
    row.textLeft = row.inner.left() + markSide + PackIssueDelegate::spacing;
    // QRect::right() is the last pixel inside, left + width - 1, hence the added 1. The minimum of
    // 1 keeps the width usable in a very narrow list.
    row.textWidth = std::max(1, row.inner.right() + 1 - row.textLeft);
    row.firstLine = std::max(QFontMetrics(titleFont()).height(), QFontMetrics(locationFont()).height());
    return row;
}

// The width rows are laid out in: the list's viewport where there is one.
int rowWidth(const QStyleOptionViewItem& option) {
    // A size may be asked for before the row has a rect. Without a widget either, the width is 0
    // and the later steps raise it to 1.
    if (option.rect.width() > 0) return option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
    return option.widget ? option.widget->width() : 0;
}

// The title takes its own width plus a pixel, but never more than the room. A title with an
// advance of 79 in 200 takes 80; one of 250 takes all 200 and is elided when drawn.
int titleWidth(const QString& title, int room) {
    return std::min(room, QFontMetrics(titleFont()).horizontalAdvance(title) + 1);
}

QColor toneColor(const QModelIndex& index, bool dark) {
    const QVariant tone = index.data(PackIssueRoles::tone);
    // Only an explicit warning is orange; a missing tone or any other value is red.
    if (tone.isValid() && tone.toInt() == static_cast<int>(PackIssueTone::warning)) return ChromeStyle::systemOrange(dark);
    return ChromeStyle::systemRed(dark);
}

QString markSymbol(const QModelIndex& index) {
    const QString symbol = index.data(PackIssueRoles::symbol).toString();
    return symbol.isEmpty() ? PackChromeText::issueSymbol : symbol;
}

// Without a widget the mark is drawn in the light colour at a pixel ratio of 1.
QPixmap mark(const QModelIndex& index, const QWidget* context) {
    const bool dark = context && vantrell::VantrellEnvironment::isDark(context);
    return vantrell::VantrellSymbols::pixmap(markSymbol(index), markSide, toneColor(index, dark), {},
                                            context ? context->devicePixelRatioF() : 1.0);
}

void paintHighlight(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A list with a selection of its own marks it in the state; the lists
    // without one keep the screen's selected row in the model.
    const bool selected =
        index.data(PackIssueRoles::selected).toBool() || option.state.testFlag(QStyle::State_Selected);
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const QColor fill = RowHighlight::fill(selected, hovering, option.widget);
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect), 4, 4);
        painter->fillPath(path, fill);
    }
}

}  // namespace

// The column has a minimum, so the messages of rows with short locations start at the same x, and
// a maximum, so a long path can't take the message's room.
int PackIssueDelegate::locationWidth(const QString& location, const QFontMetrics& metrics) {
    return std::clamp(metrics.horizontalAdvance(location) + 1, minLocationWidth, maxLocationWidth);
}

QString PackIssueDelegate::shownLocation(const QString& location, const QFontMetrics& metrics) {
    // Cutting in the middle keeps both the start and the end of a path readable.
    return metrics.elidedText(location, Qt::ElideMiddle, locationWidth(location, metrics));
}

int PackIssueDelegate::messageLineCount(const QString& message, int width) {
    return static_cast<int>(messageLines(message, messageFont(), width).lines.size());
}

QStringList PackIssueDelegate::titledMessageLines(const QString& message, int width) {
    return messageLines(message, messageFont(), titledRow(QRect(0, 0, width, 1)).textWidth).lines;
}

QString PackIssueDelegate::titledShownLocation(const QString& title, const QString& location, int width) {
    const TitledRow row = titledRow(QRect(0, 0, width, 1));
    // The title is served first and the location gets what is left. With a text width of 200 and a
    // title of 80, that is 120 less the spacing; when nothing is left the location is not shown at
    // all.
    const int room = row.textWidth - titleWidth(title, row.textWidth) - spacing;
    if (room <= 0) return {};
    return QFontMetrics(locationFont()).elidedText(location, Qt::ElideMiddle, room);
}

void PackIssueDelegate::install(QListView* view) {
    // The view doesn't own its delegate, so the delegate is made its child to be deleted with it.
    view->setItemDelegate(new PackIssueDelegate(view));
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row heights differ with the number of message lines, so one row's size can't stand for the
    // others.
    view->setUniformItemSizes(false);
    view->setWordWrap(true);
    // Rows wrap to the width, so a resize has to lay them out again.
    view->setResizeMode(QListView::Adjust);
    view->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover);
    view->setAutoFillBackground(false);
    view->viewport()->setAutoFillBackground(false);
}

// Returns the width it measured with, and never a width below 1. The height holds only for that
// width, since the message may wrap differently in another.
QSize PackIssueDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.data(PackIssueRoles::title).isValid()) {
        const int width = rowWidth(option);
        const int lines = static_cast<int>(titledMessageLines(index.data(PackIssueRoles::message).toString(), width).size());
        const int height = titledRow(QRect(0, 0, width, 1)).firstLine + titledLineSpacing +
                           lines * QFontMetrics(messageFont()).lineSpacing();
        return {std::max(width, 1), height + 2 * titledVerticalPadding};
    }
    const QFontMetrics locationMetrics(locationFont());
    const QFontMetrics messageMetrics(messageFont());
    const QString location = index.data(PackIssueRoles::location).toString();
    const QVariant detail = index.data(PackIssueRoles::detail);
    int width = option.rect.width();
    if (width <= 0 && option.widget) width = option.widget->width();
    const QString message = index.data(PackIssueRoles::message).toString();
    // A list lays every row out when it is filled or a row changes: the row
    // count of a plain text is told from character widths, and the shaped
    // layout is asked only when the text's width is near the line's.
    const std::optional<qreal> locationEstimate = asciiAdvance(location, locationFont());
    // A missing detail counts as a known width of 0. An empty optional here would mean an
    // unmeasurable text and force the shaped layout.
    const std::optional<qreal> detailEstimate =
        detail.isValid() ? asciiAdvance(detail.toString(), locationFont()) : std::optional<qreal>(0);
    const std::optional<qreal> messageEstimate = asciiAdvance(message, messageFont());
    std::optional<int> lineCount;
    // An empty message also takes the shaped route.
    if (locationEstimate && detailEstimate && messageEstimate && !message.isEmpty()) {
        const qreal located = std::clamp(*locationEstimate + 1, qreal(minLocationWidth), qreal(maxLocationWidth));
        qreal available = width - 2 * horizontalPadding - markSide - spacing - located - spacing;
        if (detail.isValid()) available -= spacing + *detailEstimate;
        // The margin covers the gap between summed and shaped widths. For a message of 200, a
        // location of 60 and no detail it is 0.08 * 260 + 4 = 24.8: with 224.8 or more available
        // the row has one line, with 175.2 or less it has two, and in between the text is laid
        // out. Two is enough as an answer because messages are cut there.
        const qreal margin = 0.08 * (*messageEstimate + located + *detailEstimate) + 4;
        if (available > 0 && *messageEstimate + margin <= available) lineCount = 1;
        else if (available > 0 && *messageEstimate - margin >= available) lineCount = 2;
    }
    if (!lineCount) {
        // The same subtraction as in the estimate, now with shaped widths. It may go below zero;
        // messageLines copes with that.
        int messageWidth =
            width - 2 * horizontalPadding - markSide - spacing - locationWidth(location, locationMetrics) - spacing;
        if (detail.isValid()) messageWidth -= spacing + locationMetrics.horizontalAdvance(detail.toString());
        lineCount = messageLineCount(message, messageWidth);
    }
    // The tallest of message, location and mark decides, so a small message font can't clip the
    // mark.
    const int content = std::max({messageMetrics.lineSpacing() * *lineCount, locationMetrics.height(), markSide});
    return {std::max(width, 1), content + 2 * verticalPadding};
}

void PackIssueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QWidget* context = option.widget;
    // paintTitled changes the painter too and doesn't restore it, so each way out of this method
    // has to.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintHighlight(painter, option, index);
    if (index.data(PackIssueRoles::title).isValid()) {
        paintTitled(painter, option, index);
        painter->restore();
        return;
    }

    const QFontMetrics locationMetrics(locationFont());
    const QFontMetrics messageMetrics(messageFont());
    const QRect inner = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    // Everything sits on the first line's baseline.
    const int baseline = inner.top() + messageMetrics.ascent();
    int x = inner.left();

    // Centres the mark near half the ascent above the baseline. With an ascent of 14 its top lies
    // 7 + 6 + 1 = 14 pixels above the baseline and its bottom edge 2 above it.
    painter->drawPixmap(QRect(x, baseline - messageMetrics.ascent() / 2 - markSide / 2 - 1, markSide, markSide),
                        mark(index, context));
    x += markSide + spacing;

    const QString location = index.data(PackIssueRoles::location).toString();
    const int locationWidth = PackIssueDelegate::locationWidth(location, locationMetrics);
    painter->setFont(locationFont());
    painter->setPen(vantrell::VantrellAccent::tinkerdesk().dark);
    painter->drawText(QPoint(x, baseline), shownLocation(location, locationMetrics));
    // Moves on by the column's width and not by that of the drawn text, which may be shorter.
    x += locationWidth + spacing;

    const QVariant detailValue = index.data(PackIssueRoles::detail);
    // The detail is set against the right edge before the message is laid out, because its width
    // and a gap come off the message's room.
    int right = inner.right();
    if (detailValue.isValid()) {
        const QString detail = detailValue.toString();
        const int detailWidth = locationMetrics.horizontalAdvance(detail);
        painter->setPen(context ? HintForeground::color(context) : QColor(Qt::gray));
        painter->drawText(QPoint(right - detailWidth, baseline), detail);
        right -= detailWidth + spacing;
    }

    const MessageLines lines =
        messageLines(index.data(PackIssueRoles::message).toString(), messageFont(), right - x);
    painter->setFont(messageFont());
    painter->setPen(context ? ChromeStyle::textColor(context) : QColor(Qt::black));
    int y = baseline;
    for (const QString& line : lines.lines) {
        painter->drawText(QPoint(x, y), line);
        y += messageMetrics.lineSpacing();
    }
    painter->restore();
}

// Runs between paint's save and restore, after the highlight is drawn, and relies on both.
void PackIssueDelegate::paintTitled(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QWidget* context = option.widget;
    const TitledRow row = titledRow(option.rect);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics locationMetrics(locationFont());
    const QFontMetrics messageMetrics(messageFont());
    const int top = row.inner.top();
    painter->drawPixmap(QRect(row.inner.left(), top + (row.firstLine - markSide) / 2, markSide, markSide),
                        mark(index, context));

    const QColor secondary = context ? ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, context)
                                     : QColor(Qt::gray);
    // The title and the location share the first line, each centred in it.
    const QString title = index.data(PackIssueRoles::title).toString();
    // The same width that titledShownLocation takes off the room, so the location drawn after it
    // ends within the text column.
    const int titleRoom = titleWidth(title, row.textWidth);
    painter->setFont(titleFont());
    painter->setPen(context ? ChromeStyle::textColor(context) : QColor(Qt::black));
    painter->drawText(QPoint(row.textLeft, top + (row.firstLine - titleMetrics.height()) / 2 + titleMetrics.ascent()),
                      titleMetrics.elidedText(title, Qt::ElideRight, titleRoom));
    const QString location = titledShownLocation(title, index.data(PackIssueRoles::location).toString(),
                                                 option.rect.width());
    painter->setFont(locationFont());
    painter->setPen(secondary);
    painter->drawText(QPoint(row.textLeft + titleRoom + spacing,
                             top + (row.firstLine - locationMetrics.height()) / 2 + locationMetrics.ascent()),
                      location);

    painter->setFont(messageFont());
    // The height up to here, firstLine plus titledLineSpacing, matches the sum in sizeHint; a
    // change to one needs the same change in the other.
    int y = top + row.firstLine + titledLineSpacing + messageMetrics.ascent();
    // Uses the function sizeHint counts lines with, so at equal widths the lines drawn are the
    // lines measured.
    for (const QString& line : titledMessageLines(index.data(PackIssueRoles::message).toString(), option.rect.width())) {
        painter->drawText(QPoint(row.textLeft, y), line);
        y += messageMetrics.lineSpacing();
    }
}

PackIssueList::PackIssueList(QString title, QWidget* parent)
    : QWidget(parent), header_(new PaneHeader(title, std::nullopt, this)),
      copy_(new CopyButton(QString(), true, title, false, {}, this)), view_(new QListView),
      model_(new PackIssueModel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    header_->addTrailing(copy_);
    layout->addWidget(header_);

    view_->setModel(model_);
    PackIssueDelegate::install(view_);
    view_->setFrameShape(QFrame::NoFrame);
    // The view selects nothing itself; the highlighted row is the one given to the model's
    // setSelectedRow.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->setAccessibleName(title);
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    // Adds activation by keyboard, such as Return on the current row, to the plain click above.
    connect(view_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        emit rowActivated(index.row());
    });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex index = view_->indexAt(point);
        // Empty space below the rows has no index and gets no menu.
        if (!index.isValid()) return;
        QMenu* menu = contextMenu(index, this);
        // popup returns at once, so the menu can't be deleted here; it deletes itself on closing
        // and so doesn't pile up under this widget.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(point));
    });
    // The rows sit 4 pixels inside the box on every side.
    auto* inset = new QWidget;
    auto* insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(4, 4, 4, 4);
    // view_ was created without a parent; adding it to the layout makes it a child of inset.
    insetLayout->addWidget(view_);
    layout->addWidget(new EditorBox(inset, this), 1);
}

// The title is also the accessible name of the copy button and the list, so all three change
// together.
void PackIssueList::setTitle(const QString& title) {
    header_->setTitle(title);
    copy_->setAxName(title);
    view_->setAccessibleName(title);
}

void PackIssueList::setDetail(std::optional<QString> detail) { header_->setDetail(std::move(detail)); }

void PackIssueList::setCopyText(const QString& text) { copy_->setCopyText(text); }

// The menu belongs to the given parent, and the caller shows it and sees to its end. An index
// without the copyItems role gives an empty menu.
QMenu* PackIssueList::contextMenu(const QModelIndex& index, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const QStringList items = index.data(PackIssueRoles::copyItems).toStringList();
    // Steps through label and text pairs; a last label without a text is left out.
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        const QString text = items[k + 1];
        QAction* action = menu->addAction(items[k]);
        // The text is captured by value, because the model may have been reset by the time the
        // action is chosen.
        connect(action, &QAction::triggered, menu, [text] { copyFromList(text); });
    }
    return menu;
}


}  // namespace tinkerdesk

#include "moc_PackIssueList.cpp"
