#include "Tinkerdesk/Shell/Sidebar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCache>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QMetaMethod>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Foundation/KeptDrawing.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Foundation/ShellSymbols.h"
#include "Tinkerdesk/Shell/SidebarRow.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "TinkerdeskKit/Search/FuzzyMatcher.h"
#include "TinkerdeskKit/Search/ToolSearch.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;
namespace Spacing = vantrell::SoftGlass::Spacing;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string utf8(const QString& text) { return text.toStdString(); }

const QString pinnedTitle = QStringLiteral("Pinned");
const QString frequentTitle = QStringLiteral("Frequently Used");
const QString resultsTitle = QStringLiteral("Results");

// White space other than line breaks, trimmed from both ends.
QString trimmedQuery(const QString& text) {
    auto blank = [](QChar c) { return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r'); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

constexpr int rowHeight = 28;
constexpr int sectionHeight = 28;
constexpr int iconSize = 16;

using SymbolRequest = vantrell::VantrellSymbols::Request;

// The symbols as the rows draw them, shared with the list of them that is
// drawn ahead, so the two cannot part.
SymbolRequest rowIcon(const QString& symbol, bool selected, const QWidget* view, qreal ratio) {
    return {symbol, iconSize, resolve(selected ? VantrellThemeToken::text : VantrellThemeToken::textSecondary, view),
            vantrell::VantrellSymbols::Weight::medium, ratio};
}
// A colour of the theme as it shows over the sidebar's ground.
QColor overGround(const QColor& color, const QColor& ground) {
    const float a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + ground.redF() * (1 - a), color.greenF() * a + ground.greenF() * (1 - a),
                            color.blueF() * a + ground.blueF() * (1 - a));
}

// The colours the rows are read against: the sidebar's own, or the window's
// where the sidebar shows the window through.
std::array<QColor, 2> rowGrounds(const QWidget* view) {
    const QColor window = resolve(VantrellThemeToken::background, view);
    return {overGround(resolve(VantrellThemeToken::sidebar, view), window), window};
}

// `color` as it shows over the sidebar (`under` over the ground, when
// given: a badge's tint), taken on to `ratio` against whichever ground
// the rows are on.
QColor readableOnRows(const QColor& color, const QWidget* view, std::optional<QColor> under = std::nullopt,
                      double ratio = 4.5) {
    QColor shown = color;
    for (const QColor& ground : rowGrounds(view)) {
        const QColor backdrop = under ? overGround(*under, ground) : ground;
        shown = ReadableColor::against(overGround(shown, backdrop), backdrop, ratio);
    }
    return shown;
}

// The section headers are quiet, but text: the theme's tertiary colour
// falls near 2:1 on the sidebar, so it is taken on to 4.5:1. Their chevron
// shares the colour.
QColor sectionHeaderColor(const QWidget* view) { return readableOnRows(resolve(VantrellThemeToken::textTertiary, view), view); }

SymbolRequest headerChevron(bool open, const QWidget* view, qreal ratio) {
    return {open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), static_cast<int>(Spacing::m),
            sectionHeaderColor(view), vantrell::VantrellSymbols::Weight::semibold, ratio};
}

// Everything a row's image shows and how it was made: its kind and marks,
// size, resolution and pixel format, font, symbol, search letters and title.
struct RowKey {
    int flags = 0;
    QSize size;
    qreal ratio = 1;
    QImage::Format format = QImage::Format_Invalid;
    QString font;
    QString symbol;
    QList<int> highlights;
    QString title;

    bool operator==(const RowKey&) const = default;
};

size_t qHash(const RowKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.flags, key.size.width(), key.size.height(), key.ratio, static_cast<int>(key.format),
                      key.font, key.symbol, key.highlights, key.title);
}

// Draws the rows: the home row and tool rows as an icon and a title (with
// the matched letters of a search in bold), a "New" badge and a clipboard
// marker; section headers as quiet labels, category headers with a chevron.
class SidebarDelegate final : public QStyledItemDelegate {
    // A title's cut to its room in a font.
    struct TitleFit {
        QString elided;
        QFont font;
        int room = 0;
        bool made = false;
    };

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto kind = static_cast<Sidebar::RowKind>(index.data(Sidebar::KindRole).toInt());
        const int height = kind == Sidebar::RowKind::section ? sectionHeight : rowHeight;
        return {option.rect.width(), height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++rowsPainted_;
        if (const QImage* kept = keptRow(*painter, option, index)) {
            putImage(*painter, option.rect.topLeft(), *kept);
            return;
        }
        draw(painter, option, index);
    }

    // The list is about to draw rows over `backdrop` (none: over what the
    // widgets below painted, which no kept image can hold). Images kept
    // under another look than the view's now are dropped.
    void beginPass(const QWidget* view, std::optional<QColor> backdrop) {
        backdrop_ = backdrop;
        if (!backdrop_ || !keepsImages_) return;
        const vantrell::VantrellAccent accent = vantrell::VantrellAccent::of(view);
        const bool dark = vantrell::VantrellEnvironment::isDark(view);
        // Compared as they are, not as names and font keys: spelling those
        // out was most of the cost of a pass that draws a handful of rows.
        Look look;
        look.colors = {backdrop_->rgba(),
                       resolve(VantrellThemeToken::text, view).rgba(),
                       resolve(VantrellThemeToken::textSecondary, view).rgba(),
                       resolve(VantrellThemeToken::textTertiary, view).rgba(),
                       accent.solid().rgba(),
                       accent.tint(dark, false).rgba(),
                       vantrell::VantrellFlat::quiet(dark, true).rgba()};
        look.fonts = {vantrell::VantrellType::font(vantrell::VantrellType::Style::body).resolve(QFont()),
                      vantrell::VantrellType::font(vantrell::VantrellType::Style::caption).resolve(QFont()),
                      vantrell::VantrellType::font(vantrell::VantrellType::Style::sectionLabel).resolve(QFont()),
                      view->font()};
        look.dpi = {view->logicalDpiX(), view->logicalDpiY()};
        if (look != look_) {
            look_ = look;
            images_.clear();
        }
    }

    // Off, every row is drawn straight onto the list, as a reference for
    // the kept images (which stay for when it is on again).
    void setKeepsImages(bool keeps) { keepsImages_ = keeps; }

private:
    // The row's image as the list last drew it with the same text, marks,
    // state and size over the same backdrop, made now when there is none.
    // Drawn at an integral device pixel, such an image is pixel for pixel
    // what drawing the row there makes; a switch that scrolls the list far
    // draws a page of rows, and the page at the top (the home row's) comes
    // back at every return home. None when the painter draws elsewhere than
    // into an image at whole pixels, or the backdrop is not one colour.
    const QImage* keptRow(const QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (!keepsImages_ || !backdrop_ || !option.widget || option.rect.isEmpty()) return nullptr;
        const QImage* target = imageAtWholePixels(painter);
        if (!target) return nullptr;
        const auto format = target->format();
        const qreal ratio = painter.device()->devicePixelRatioF();

        const auto kind = static_cast<Sidebar::RowKind>(index.data(Sidebar::KindRole).toInt());
        const auto* tree = qobject_cast<const QTreeView*>(option.widget);
        RowKey key;
        key.flags = static_cast<int>(kind);
        int bit = 8;
        const auto flag = [&key, &bit](bool on) {
            if (on) key.flags |= bit;
            bit <<= 1;
        };
        flag(option.state.testFlag(QStyle::State_Selected));
        flag(option.state.testFlag(QStyle::State_MouseOver));
        flag(index.data(Sidebar::NewRole).toBool());
        flag(index.data(Sidebar::MatchRole).toBool());
        flag(index.data(Sidebar::CategoryRole).isValid());
        flag(tree && tree->isExpanded(index));
        flag(option.direction == Qt::RightToLeft);
        key.size = option.rect.size();
        key.ratio = ratio;
        key.format = format;
        // A font's key is a string made anew at each call: the rows of one
        // pass share the list's font.
        if (!(painter.font() == keyFont_) || keyFontKey_.isEmpty()) {
            keyFont_ = painter.font();
            keyFontKey_ = keyFont_.key();
        }
        key.font = keyFontKey_;
        key.symbol = index.data(Qt::DecorationRole).toString();
        for (const QVariant& position : index.data(Sidebar::HighlightRole).toList())
            key.highlights.push_back(position.toInt());
        key.title = index.data(Qt::DisplayRole).toString();
        if (const QImage* kept = images_.object(key)) return kept;

        const QSize pixels = option.rect.size() * static_cast<int>(ratio);
        auto image = std::make_unique<QImage>(pixels, format);
        image->setDevicePixelRatio(ratio);
        // Fonts resolve against the image's resolution: the list's own.
        image->setDotsPerMeterX(qRound(option.widget->logicalDpiX() / 0.0254));
        image->setDotsPerMeterY(qRound(option.widget->logicalDpiY() / 0.0254));
        if (image->logicalDpiX() != option.widget->logicalDpiX() || image->logicalDpiY() != option.widget->logicalDpiY())
            return nullptr;
        image->fill(*backdrop_);
        {
            QPainter rowPainter(image.get());
            rowPainter.setFont(painter.font());
            rowPainter.setPen(painter.pen());
            rowPainter.setBrush(painter.brush());
            rowPainter.setRenderHints(painter.renderHints());
            rowPainter.setLayoutDirection(painter.layoutDirection());
            rowPainter.translate(-option.rect.topLeft());
            draw(&rowPainter, option, index);
        }
        ++imagesMade_;
        const qsizetype bytes = image->sizeInBytes();
        const QImage* made = image.get();
        return images_.insert(key, image.release(), bytes) ? made : nullptr;
    }

    void draw(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QWidget* view = option.widget;
        const auto kind = static_cast<Sidebar::RowKind>(index.data(Sidebar::KindRole).toInt());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Laid out from the row's own corner: QRect::center() rounds toward
        // zero, so a row half scrolled off the top (at a negative y) would
        // otherwise place its icon, badge and chevron a pixel lower than
        // the same row further down.
        painter->translate(option.rect.topLeft());
        QStyleOptionViewItem row(option);
        row.rect.moveTopLeft(QPoint());
        const QRect rect = row.rect.adjusted(static_cast<int>(Spacing::s), 1, -static_cast<int>(Spacing::s), -1);
        if (kind == Sidebar::RowKind::section) {
            paintSection(painter, rect, index, view);
        } else {
            paintRow(painter, row, rect, index, view);
        }
        painter->restore();
    }

private:
    void paintSection(QPainter* painter, const QRect& rect, const QModelIndex& index, const QWidget* view) const {
        const QColor color = sectionHeaderColor(view);
        QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::sectionLabel);
        painter->setFont(font);
        painter->setPen(color);
        QRect text = rect.adjusted(static_cast<int>(Spacing::xs), static_cast<int>(Spacing::xs), 0, 0);
        const bool collapsible = index.data(Sidebar::CategoryRole).isValid();
        if (collapsible) {
            const auto* tree = qobject_cast<const QTreeView*>(view);
            const bool open = tree && tree->isExpanded(index);
            const QPixmap chevron =
                vantrell::VantrellSymbols::pixmap(headerChevron(open, view, painter->device()->devicePixelRatioF()));
            const int size = static_cast<int>(Spacing::m);
            painter->drawPixmap(QRect(text.right() - size - static_cast<int>(Spacing::xs),
                                      text.center().y() - size / 2, size, size),
                                chevron);
        }
        drawLine(*painter, text, index.data(Qt::DisplayRole).toString());
    }

    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                  const QModelIndex& index, const QWidget* view) const {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
        const bool dark = vantrell::VantrellEnvironment::isDark(view);
        const vantrell::VantrellAccent accent = vantrell::VantrellAccent::of(view);
        const qreal radius = vantrell::SoftGlass::Radius::control;
        if (selected) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(accent.tint(dark, false));
            painter->drawRoundedRect(rect, radius, radius);
        } else if (hovered) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(vantrell::VantrellFlat::quiet(dark, true));
            painter->drawRoundedRect(rect, radius, radius);
        }
        const QColor text = resolve(VantrellThemeToken::text, view);
        const QString symbol = index.data(Qt::DecorationRole).toString();
        const int left = rect.left() + static_cast<int>(Spacing::s);
        const QRect iconRect(left, rect.center().y() - iconSize / 2 + 1, iconSize, iconSize);
        painter->drawPixmap(iconRect, vantrell::VantrellSymbols::pixmap(rowIcon(
                                          symbol, selected, view, painter->device()->devicePixelRatioF())));

        int right = rect.right() - static_cast<int>(Spacing::s);
        const QFont body = vantrell::VantrellType::font(vantrell::VantrellType::Style::body);
        if (index.data(Sidebar::NewRole).toBool()) {
            const QFont badgeFont = vantrell::VantrellType::font(vantrell::VantrellType::Style::caption)
                                        .resolve(QFont());
            QFont bold = badgeFont;
            bold.setWeight(QFont::DemiBold);
            const QFontMetrics metrics(bold);
            const QString label = QStringLiteral("New");
            const int width = metrics.horizontalAdvance(label) + static_cast<int>(Spacing::s) * 2 - 2;
            const int height = metrics.height() + 2;
            const QRect badge(right - width, rect.center().y() - height / 2, width, height);
            const QColor fill = selected ? accent.solid() : accent.tint(dark, false);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(badge, height / 2.0, height / 2.0);
            painter->setFont(bold);
            // The accent on its own tint stands near 2:1; it is taken on
            // toward white or black, keeping its hue, to read at 4.5:1.
            painter->setPen(readableOnRows(selected ? QColor(Qt::white) : accent.solid(), view, fill));
            painter->drawText(badge, Qt::AlignCenter, label);
            right = badge.left() - static_cast<int>(Spacing::xs);
        }
        if (index.data(Sidebar::MatchRole).toBool()) {
            const int dot = static_cast<int>(Spacing::s) - 2;
            painter->setPen(Qt::NoPen);
            painter->setBrush(accent.solid());
            painter->drawEllipse(QRect(right - dot, rect.center().y() - dot / 2, dot, dot));
            right -= dot + static_cast<int>(Spacing::xs);
        }

        const QRect titleRect(iconRect.right() + static_cast<int>(Spacing::s), rect.top(),
                              right - iconRect.right() - static_cast<int>(Spacing::s), rect.height());
        const QString title = index.data(Qt::DisplayRole).toString();
        const QVariantList highlight = index.data(Sidebar::HighlightRole).toList();
        painter->setPen(text);
        painter->setFont(body);
        if (highlight.isEmpty()) {
            drawLine(*painter, titleRect, fitted(title, titleRect.width(), body).elided);
            return;
        }
        // The matched characters in bold, the rest regular, on one line.
        QTextLayout layout(title, body);
        QList<QTextLayout::FormatRange> ranges;
        QTextCharFormat boldFormat;
        boldFormat.setFontWeight(QFont::Bold);
        for (const QVariant& position : highlight) {
            const int at = position.toInt();
            if (at < 0 || at >= title.size()) continue;
            ranges.push_back({at, 1, boldFormat});
        }
        layout.setFormats(ranges);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(titleRect.width());
        layout.endLayout();
        painter->setClipRect(titleRect);
        painter->setPen(text);
        layout.draw(painter, QPointF(titleRect.left(), titleRect.center().y() - line.height() / 2.0));
    }

    // A title cut to its room. The list draws every row again whenever it
    // scrolls, as most switches make it do, so each row's cut is kept while
    // its text, room and font stay as they were.
    TitleFit& fitted(const QString& title, int room, const QFont& font) const {
        TitleFit& fit = fits_[title];
        if (fit.room != room || !fit.made || fit.font != font) {
            fit.elided = vantrell::KeptText::elided(font, title, Qt::ElideRight, room);
            fit.room = room;
            fit.font = font;
            fit.made = true;
            ++fitsMade_;
        }
        return fit;
    }
    // A title or header in the painter's font from the line the process
    // keeps of it: shaping a title took most of a row's drawing.
    static void drawLine(QPainter& painter, const QRect& rect, const QString& text) {
        vantrell::KeptText::draw(painter, rect, Qt::AlignVCenter | Qt::AlignLeft, text);
    }

public:
    // How many row images were drawn since the delegate was made.
    int imagesMade() const { return imagesMade_; }
    // How many titles were cut since the delegate was made.
    int fitsMade() const { return fitsMade_; }
    // How many rows and headers were drawn since the delegate was made.
    int rowsPainted() const { return rowsPainted_; }

private:
    // One entry per title drawn: a tool appears in at most a few rows.
    mutable QHash<QString, TitleFit> fits_;
    mutable int fitsMade_ = 0;
    mutable int rowsPainted_ = 0;
    // The rows' images, by what each shows and how (its key), costed in
    // bytes: a few pages of rows.
    mutable QCache<RowKey, QImage> images_{8 << 20};
    mutable QFont keyFont_;
    mutable QString keyFontKey_;
    mutable int imagesMade_ = 0;
    bool keepsImages_ = true;
    std::optional<QColor> backdrop_;
    // What the kept images were drawn with: the backdrop, the rows' colours,
    // their fonts and the list's, and its resolution.
    struct Look {
        std::array<QRgb, 7> colors{};
        std::array<QFont, 4> fonts;
        std::array<int, 2> dpi{};
        bool operator==(const Look&) const = default;
    };
    Look look_;
};

// The colour the list's rows are drawn over when it is one flat, opaque
// colour: that of the nearest widget above the list that fills its
// background (the window at the top). None when a widget on the way paints
// a styled or translucent background.
std::optional<QColor> flatBackdrop(const QWidget* viewport) {
    for (const QWidget* widget = viewport->parentWidget(); widget; widget = widget->parentWidget()) {
        if (widget->testAttribute(Qt::WA_StyledBackground) || widget->testAttribute(Qt::WA_TranslucentBackground) ||
            widget->testAttribute(Qt::WA_NoSystemBackground))
            return std::nullopt;
        if (!widget->autoFillBackground() && !widget->isWindow()) continue;
        const QBrush brush = widget->palette().brush(widget->backgroundRole());
        if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) return std::nullopt;
        return brush.color();
    }
    return std::nullopt;
}

// The list view, which turns a drag of a row within its section into a move
// of the sidebar layout (the rows themselves follow from the layout).
class SidebarListView final : public QTreeView {
public:
    using Move = std::function<void(const QModelIndex& section, int row, int destination)>;
    using Step = std::function<void(int step)>;

    SidebarListView(Move move, Step step, QWidget* parent)
        : QTreeView(parent), move_(std::move(move)), step_(std::move(step)) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    // Up and Down walk the tool rows as the search field's arrows do, past
    // the section headers, rather than the view's own cursor.
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
            step_(event->key() == Qt::Key_Down ? 1 : -1);
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
    }

    // A context click only opens the row's menu (the view asks for it on the
    // press): it neither selects the row, which would switch the window's
    // tool, nor starts a drag.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            event->accept();
            return;
        }
        QTreeView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::RightButton) {
            event->accept();
            return;
        }
        QTreeView::mouseMoveEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            event->accept();
            return;
        }
        QTreeView::mouseDoubleClickEvent(event);
    }

    void startDrag(Qt::DropActions actions) override {
        source_ = currentIndex();
        QTreeView::startDrag(actions);
        source_ = QPersistentModelIndex();
    }

    void dropEvent(QDropEvent* event) override {
        const QModelIndex target = indexAt(event->position().toPoint());
        const QModelIndex source = source_;
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (!source.isValid() || !target.isValid()) return;
        // A drop on a section header puts the row first; on a row, before
        // or after it as the indicator shows.
        QModelIndex section = target.parent();
        int destination = target.row();
        if (!section.isValid()) {
            section = target;
            destination = 0;
        } else if (dropIndicatorPosition() == QAbstractItemView::BelowItem) {
            ++destination;
        }
        if (section != source.parent()) return;
        move_(section, source.row(), destination);
    }

    // A scroll of less than a page moves the rows already drawn and draws
    // only those it uncovers, as most tool switches scroll the list by a row
    // or two. That needs a viewport that paints its own background: it fills
    // itself with the colour that would show through it, while that colour
    // is flat; otherwise the widgets below paint it and every scroll draws
    // the whole list again.
    void scrollContentsBy(int dx, int dy) override {
        updateOpaqueness();
        // The tree view draws everything again when the scroll exceeds its
        // count of rows, a test meant for scrolling by rows, not pixels.
        if (dx == 0 && verticalScrollMode() == ScrollPerPixel && std::abs(dy) < viewport()->height()) {
            scrollDirtyRegion(dx, dy);
            viewport()->scroll(dx, dy);
            return;
        }
        QTreeView::scrollContentsBy(dx, dy);
    }

    // On every scroll the item view asks the display server where the
    // pointer is, to move the hover to the row now under it: a blocking
    // round trip on each tool switch that scrolls the list. Only a pointer
    // over the rows, as their last enter and leave tell, has a hover to move.
    void verticalScrollbarValueChanged(int value) override {
        if (viewport()->underMouse()) {
            QTreeView::verticalScrollbarValueChanged(value);
            return;
        }
        if (value == verticalScrollBar()->maximum() && model() && model()->canFetchMore(rootIndex()))
            model()->fetchMore(rootIndex());
    }

    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            std::optional<QColor> under;
            if (backdrop_) {
                // What shows through may have changed since the last scroll (a
                // theme's colour): a new flat colour is filled in from now on;
                // anything else the widgets below paint again, from the next
                // frame on, and this one is drawn again over them.
                const std::optional<QColor> was = backdrop_;
                updateOpaqueness();
                if (!backdrop_) viewport()->update();
                QPainter painter(viewport());
                painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), backdrop_.value_or(*was));
                under = backdrop_;
            }
            if (auto* delegate = dynamic_cast<SidebarDelegate*>(itemDelegate())) delegate->beginPass(this, under);
        }
        return QTreeView::viewportEvent(event);
    }

private:
    void updateOpaqueness() {
        backdrop_ = viewport()->autoFillBackground() ? std::nullopt : flatBackdrop(viewport());
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.has_value());
    }

    Move move_;
    Step step_;
    QPersistentModelIndex source_;
    // The colour the viewport fills itself with; none while the widgets
    // below paint its background.
    std::optional<QColor> backdrop_;
};

// Matched character positions of the query in the title, as UTF-16 offsets,
// when the query is one word the fuzzy matcher finds there.
QVariantList highlightPositions(const QString& query, Tool tool) {
    const QString trimmed = trimmedQuery(query);
    if (trimmed.isEmpty()) return {};
    for (QChar c : trimmed)
        if (c.isSpace()) return {};
    const std::string_view title = tinkerdesk::title(tool);
    const auto match = FuzzyMatcher::match(utf8(query), title);
    if (!match) return {};
    // The matcher counts characters; the painter counts UTF-16 units.
    const QString text = qt(title);
    std::vector<int> offsets;
    offsets.reserve(static_cast<std::size_t>(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0 && at < text.size(); at = finder.toNextBoundary()) offsets.push_back(static_cast<int>(at));
    QVariantList positions;
    for (int index : match->indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= offsets.size()) continue;
        const int start = offsets[static_cast<std::size_t>(index)];
        const int end = static_cast<std::size_t>(index) + 1 < offsets.size()
                            ? offsets[static_cast<std::size_t>(index) + 1]
                            : static_cast<int>(text.size());
        for (int unit = start; unit < end; ++unit) positions.push_back(unit);
    }
    return positions;
}

QString collapsedKey() { return QString::fromLatin1(collapsedGroupsKey.data(), collapsedGroupsKey.size()); }

QString toolTipFor(Tool tool, const Detection* match) {
    QString tip = qt(title(tool)) + QStringLiteral(" — ") + qt(subtitle(tool));
    if (const auto number = shortcutNumber(tool)) tip += QStringLiteral(" (Ctrl+%1)").arg(*number);
    if (match) tip += QStringLiteral("\nMatches the clipboard: ") + qt(match->reason);
    return tip;
}

}  // namespace

Sidebar::Sidebar(AppModel& model, WindowRoute& route, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), model_(model), route_(route), defaults_(defaults),
      field_(new NativeSearchField(QString(), QStringLiteral("Search tools"), QStringLiteral("Search Tools (Ctrl+/)"),
                                   this)),
      list_(new SidebarListView(
          [this](const QModelIndex& section, int row, int destination) { moveRows(section, {row}, destination); },
          [this](int step) { moveSelection(step); }, this)),
      items_(new QStandardItemModel(this)), empty_(new QLabel(this)),
      lastLayout_(sidebarLayoutOf(model).layout()) {
    setObjectName(QStringLiteral("Sidebar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* fieldRow = new QVBoxLayout;
    fieldRow->setContentsMargins(static_cast<int>(Spacing::m) - 2, static_cast<int>(Spacing::xs),
                                 static_cast<int>(Spacing::m) - 2, static_cast<int>(Spacing::s) - 2);
    fieldRow->addWidget(field_);
    column->addLayout(fieldRow);
    column->addWidget(list_, 1);

    list_->setModel(items_);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setIndentation(0);
    list_->setUniformRowHeights(false);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setMouseTracking(true);
    list_->setAttribute(Qt::WA_Hover);
    list_->setItemDelegate(new SidebarDelegate(list_));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setAccessibleName(QStringLiteral("Tools"));
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->viewport()->installEventFilter(this);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    empty_->setText(QStringLiteral("No Matching Tools"));
    empty_->setAlignment(Qt::AlignCenter);
    vantrell::VantrellType::apply(empty_, vantrell::VantrellType::Style::callout);
    empty_->setAttribute(Qt::WA_TransparentForMouseEvents);
    empty_->hide();

    connect(field_, &NativeSearchField::boundTextEdited, this, &Sidebar::setSearchText);
    connect(field_, &NativeSearchField::submitted, this, &Sidebar::submitSearch);
    connect(field_, &NativeSearchField::moveRequested, this, &Sidebar::moveSelection);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Sidebar::selectionMadeInList);
    connect(list_, &QTreeView::clicked, this, &Sidebar::toggleSection);
    connect(list_, &QWidget::customContextMenuRequested, this, &Sidebar::showContextMenu);
    connect(&route_, &WindowRoute::selectionChanged, this, &Sidebar::routeSelectionChanged);
    connect(&sidebarLayoutOf(model_), &SidebarLayoutStore::layoutChanged, this, &Sidebar::layoutChanged);
    connect(&sessionOf(model_), &ShellSession::clipboardMatchesChanged, this, &Sidebar::refresh);
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == collapsedKey()) applyExpansion();
    });
    // Queued: the badge store may announce a change while it is being made.
    connect(&ShellServices::badgeStore(), &NewBadgeStore::changed, this, &Sidebar::refresh, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) refreshFrequent();
    });
    refresh();
}

Sidebar::~Sidebar() = default;

void Sidebar::setSearchText(const QString& text) {
    field_->setBoundText(text);
    if (search_ == text) return;
    search_ = text;
    refresh();
}

bool Sidebar::isFiltering() const { return !trimmedQuery(search_).isEmpty(); }

void Sidebar::setFocusRequest(int request) { field_->setFocusRequest(request); }

std::set<std::string> Sidebar::collapsedGroups() const {
    return tinkerdesk::collapsedGroups(utf8(defaults_.string(collapsedKey()).value_or(QString())));
}

bool Sidebar::isCollapsed(ToolCategory category) const {
    return collapsedGroups().contains(std::string(rawValue(category)));
}

void Sidebar::storeCollapsed(const std::string& value) {
    const QString key = collapsedKey();
    const QString stored = defaults_.string(key).value_or(QString());
    if (stored == qt(value)) return;
    defaults_.setValue(key, qt(value));
    applyExpansion();
}

void Sidebar::setGroupCollapsed(ToolCategory category, bool collapsed) {
    const QString stored = defaults_.string(collapsedKey()).value_or(QString());
    storeCollapsed(collapsedGroupsValue(utf8(stored), {category}, collapsed));
}

void Sidebar::setAllGroupsCollapsed(bool collapsed) {
    const auto all = allToolCategories();
    const QString stored = defaults_.string(collapsedKey()).value_or(QString());
    storeCollapsed(collapsedGroupsValue(utf8(stored), {all.begin(), all.end()}, collapsed));
}

std::map<Tool, const Detection*> Sidebar::matchesByTool() const {
    // The strongest detection of the clipboard text for each tool; the
    // first of equally strong ones, since the list comes best first.
    std::map<Tool, const Detection*> matches;
    for (const Detection& detection : sessionOf(model_).clipboardMatches()) {
        auto [at, inserted] = matches.emplace(detection.tool, &detection);
        if (!inserted && detection.confidence > at->second->confidence) at->second = &detection;
    }
    return matches;
}

QStandardItem* Sidebar::makeToolRow(Tool tool, const QString& query,
                                    const std::map<Tool, const Detection*>& matches) const {
    auto* item = new QStandardItem(qt(title(tool)));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    item->setData(static_cast<int>(RowKind::tool), KindRole);
    item->setData(qt(rawValue(tool)), ToolRole);
    item->setData(ShellSymbols::forTool(tool), Qt::DecorationRole);
    const auto match = matches.find(tool);
    const Detection* detection = match == matches.end() ? nullptr : match->second;
    item->setData(detection != nullptr, MatchRole);
    item->setData(ShellServices::isNew(tool), NewRole);
    item->setData(query, QueryRole);
    if (!query.isEmpty()) item->setData(highlightPositions(query, tool), HighlightRole);
    item->setData(toolTipFor(tool, detection), Qt::ToolTipRole);
    QString hint = qt(subtitle(tool));
    if (const auto number = shortcutNumber(tool)) hint += QStringLiteral(". Control-%1").arg(*number);
    item->setData(detection ? qt(title(tool)) + QStringLiteral(", matches the clipboard") : qt(title(tool)),
                  Qt::AccessibleTextRole);
    item->setData(hint, Qt::AccessibleDescriptionRole);
    return item;
}

void Sidebar::refresh() { rebuild(); }

void Sidebar::rebuild() {
    syncing_ = true;
    items_->clear();
    const SidebarLayout& layout = sidebarLayoutOf(model_).layout();
    const std::vector<Tool> visible = layout.visibleTools();
    field_->setPrompt(QStringLiteral("Search %1 Tools").arg(visible.size()));
    const auto matches = matchesByTool();

    auto section = [this](const QString& title) {
        auto* item = new QStandardItem(title);
        // Rows can be dropped between the rows of the reorderable sections.
        const bool reorderable = title != frequentTitle && title != resultsTitle;
        item->setFlags(reorderable ? Qt::ItemIsEnabled | Qt::ItemIsDropEnabled : Qt::ItemIsEnabled);
        item->setData(static_cast<int>(RowKind::section), KindRole);
        item->setData(title, SectionRole);
        items_->appendRow(item);
        return item;
    };

    if (isFiltering()) {
        results_ = ToolSearch::tools(utf8(search_), visible, true);
        if (!results_.empty()) {
            QStandardItem* results = section(resultsTitle);
            for (Tool tool : results_) results->appendRow(makeToolRow(tool, search_, matches));
        }
    } else {
        results_.clear();
        auto* home = new QStandardItem(QStringLiteral("All Tools"));
        home->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        home->setData(static_cast<int>(RowKind::home), KindRole);
        home->setData(QStringLiteral("square.grid.2x2"), Qt::DecorationRole);
        home->setData(QStringLiteral("Every tool as a grid, with samples (Ctrl+Shift+0)"), Qt::ToolTipRole);
        home->setData(QStringLiteral("All Tools"), Qt::AccessibleTextRole);
        home->setData(QStringLiteral("Home grid of every tool. Control-Shift-0"), Qt::AccessibleDescriptionRole);
        items_->appendRow(home);
        if (!layout.pinned.empty()) {
            QStandardItem* pinned = section(pinnedTitle);
            for (Tool tool : layout.pinned) pinned->appendRow(makeToolRow(tool, QString(), matches));
        }
        if (!frequent_.empty()) {
            QStandardItem* frequent = section(frequentTitle);
            for (Tool tool : frequent_) frequent->appendRow(makeToolRow(tool, QString(), matches));
        }
        for (ToolCategory category : allToolCategories()) {
            const std::vector<Tool> tools = layout.tools(category);
            if (tools.empty()) continue;
            QStandardItem* group = section(qt(title(category)));
            group->setData(qt(rawValue(category)), CategoryRole);
            group->setData(QStringLiteral("%1 · %2 tools").arg(qt(title(category))).arg(tools.size()),
                           Qt::ToolTipRole);
            for (Tool tool : tools) group->appendRow(makeToolRow(tool, QString(), matches));
        }
    }
    empty_->setVisible(isFiltering() && results_.empty());
    if (empty_->isVisible()) {
        QPalette palette = empty_->palette();
        palette.setColor(QPalette::WindowText, resolve(VantrellThemeToken::textSecondary, this));
        empty_->setPalette(palette);
        empty_->setGeometry(list_->geometry());
        empty_->raise();
    }
    syncing_ = false;
    applyExpansion();
    syncSelection();
}

bool Sidebar::isSectionOpen(const QModelIndex& section, const std::set<std::string>& collapsed) const {
    const QVariant category = section.data(CategoryRole);
    return !category.isValid() || isFiltering() || !collapsed.contains(utf8(category.toString()));
}

void Sidebar::applyExpansion() {
    const std::set<std::string> collapsed = collapsedGroups();
    for (int row = 0; row < items_->rowCount(); ++row) {
        const QModelIndex index = items_->index(row, 0);
        if (!items_->hasChildren(index)) continue;
        const bool open = isSectionOpen(index, collapsed);
        if (list_->isExpanded(index) != open) list_->setExpanded(index, open);
    }
    list_->viewport()->update();
}

Sidebar::RowPlace Sidebar::placeOf(const QModelIndex& index) {
    return {index.parent().data(SectionRole).toString(), index.row()};
}

QModelIndex Sidebar::indexOf(const RowPlace& place) const {
    for (int row = 0; row < items_->rowCount(); ++row) {
        const QModelIndex section = items_->index(row, 0);
        if (section.data(SectionRole).toString() == place.section) return items_->index(place.row, 0, section);
    }
    return {};
}

QList<SymbolRequest> Sidebar::rowSymbols() const {
    // The delegate draws for the view, at the ratio of the viewport it paints.
    const qreal ratio = list_->viewport()->devicePixelRatioF();
    QList<SymbolRequest> symbols;
    QList<SymbolRequest> unselected;
    QSet<QString> named;
    bool headers = false;
    const std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        for (int row = 0; row < items_->rowCount(parent); ++row) {
            const QModelIndex index = items_->index(row, 0, parent);
            if (index.data(CategoryRole).isValid()) headers = true;
            const QString symbol = index.data(Qt::DecorationRole).toString();
            if (static_cast<RowKind>(index.data(KindRole).toInt()) != RowKind::section && !named.contains(symbol)) {
                named.insert(symbol);
                symbols.push_back(rowIcon(symbol, true, list_, ratio));
                unselected.push_back(rowIcon(symbol, false, list_, ratio));
            }
            visit(index);
        }
    };
    visit(QModelIndex());
    // The selected icons first: a switch to a tool draws its row selected
    // before anything else the list shows anew.
    symbols += unselected;
    if (headers)
        for (const bool open : {true, false}) symbols.push_back(headerChevron(open, list_, ratio));
    return symbols;
}

int Sidebar::titleFits() const {
    const auto* delegate = dynamic_cast<const SidebarDelegate*>(list_->itemDelegate());
    return delegate ? delegate->fitsMade() : 0;
}

int Sidebar::rowsPainted() const {
    const auto* delegate = dynamic_cast<const SidebarDelegate*>(list_->itemDelegate());
    return delegate ? delegate->rowsPainted() : 0;
}

int Sidebar::rowImagesMade() const {
    const auto* delegate = dynamic_cast<const SidebarDelegate*>(list_->itemDelegate());
    return delegate ? delegate->imagesMade() : 0;
}

void Sidebar::setKeepsRowImages(bool keeps) {
    if (auto* delegate = dynamic_cast<SidebarDelegate*>(list_->itemDelegate())) delegate->setKeepsImages(keeps);
    list_->viewport()->update();
}

void Sidebar::syncSelection() {
    const std::optional<Tool> selection = route_.selection();
    const QString wanted = selection ? qt(rawValue(*selection)) : QString();
    QModelIndex target;
    // The row last chosen keeps the selection while it shows the route's
    // tool; otherwise the tool's first row takes it.
    if (selection && place_) {
        const QModelIndex kept = indexOf(*place_);
        if (kept.isValid() && list_->isExpanded(kept.parent()) && kept.data(ToolRole).toString() == wanted)
            target = kept;
    }
    for (int row = 0; row < items_->rowCount() && !target.isValid(); ++row) {
        const QModelIndex index = items_->index(row, 0);
        const auto kind = static_cast<RowKind>(index.data(KindRole).toInt());
        if (kind == RowKind::home) {
            if (!selection) target = index;
            continue;
        }
        if (!selection || !list_->isExpanded(index)) continue;
        for (int child = 0; child < items_->rowCount(index); ++child) {
            const QModelIndex candidate = items_->index(child, 0, index);
            if (candidate.data(ToolRole).toString() == wanted) {
                target = candidate;
                break;
            }
        }
    }
    syncing_ = true;
    place_ = target.isValid() && target.parent().isValid() ? std::optional(placeOf(target)) : std::nullopt;
    if (target.isValid()) {
        list_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        list_->scrollTo(target);
    } else {
        list_->selectionModel()->clearSelection();
    }
    syncing_ = false;
}

void Sidebar::selectionMadeInList() {
    if (syncing_) return;
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;  // an emptied selection is ignored
    const QModelIndex index = selected.first();
    const auto kind = static_cast<RowKind>(index.data(KindRole).toInt());
    if (kind == RowKind::home) {
        route_.choose(SidebarDestination::home());
    } else if (kind == RowKind::tool) {
        chooseRow(index);
    }
}

void Sidebar::chooseRow(const QModelIndex& index) {
    const auto tool = toolFromRawValue(utf8(index.data(ToolRole).toString()));
    if (!tool) return;
    place_ = placeOf(index);
    route_.choose(SidebarDestination::of(*tool));
    // Another row of the tool already shown changes no selection, so the
    // route announces nothing; the list still follows.
    syncSelection();
}

void Sidebar::routeSelectionChanged() {
    const std::optional<Tool> tool = route_.selection();
    // A tool chosen elsewhere (menu, link, command bar) opens its group so
    // that its row shows.
    if (tool && !isFiltering() && !sidebarLayoutOf(model_).layout().isPinned(*tool) &&
        std::find(frequent_.begin(), frequent_.end(), *tool) == frequent_.end() && isCollapsed(category(*tool))) {
        setGroupCollapsed(category(*tool), false);
    }
    syncSelection();
}

void Sidebar::layoutChanged() {
    const SidebarLayout& layout = sidebarLayoutOf(model_).layout();
    const bool arrangement = layout.pinned != lastLayout_.pinned || layout.hidden != lastLayout_.hidden ||
                             layout.showFrequentlyUsed != lastLayout_.showFrequentlyUsed;
    const bool order = layout.order != lastLayout_.order;
    lastLayout_ = layout;
    if (arrangement) {
        refreshFrequent();
        rebuild();
    } else if (order) {
        rebuild();
    }
}

void Sidebar::refreshFrequent() {
    const SidebarLayout& layout = sidebarLayoutOf(model_).layout();
    std::vector<Tool> frequent;
    if (layout.showFrequentlyUsed) frequent = layout.frequentlyUsed(4, 3, SidebarClock::now());
    if (frequent == frequent_) return;
    frequent_ = std::move(frequent);
    rebuild();
}

std::vector<QModelIndex> Sidebar::navigableRows() const {
    // The rows as shown: the pinned and frequent tools, the open groups, or
    // the results, each row once in list order, whichever tool it shows.
    std::vector<QModelIndex> rows;
    const std::set<std::string> collapsed = collapsedGroups();
    for (int row = 0; row < items_->rowCount(); ++row) {
        const QModelIndex section = items_->index(row, 0);
        if (static_cast<RowKind>(section.data(KindRole).toInt()) != RowKind::section) continue;
        if (!isSectionOpen(section, collapsed)) continue;
        for (int child = 0; child < items_->rowCount(section); ++child)
            rows.push_back(items_->index(child, 0, section));
    }
    return rows;
}

std::vector<Tool> Sidebar::navigableTools() const {
    std::vector<Tool> tools;
    for (const QModelIndex& index : navigableRows())
        if (const auto tool = toolFromRawValue(utf8(index.data(ToolRole).toString()))) tools.push_back(*tool);
    return tools;
}

void Sidebar::moveSelection(int step) {
    const std::vector<QModelIndex> rows = navigableRows();
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    int start = step > 0 ? -1 : count;
    if (const auto current = route_.selection()) {
        const QString id = qt(rawValue(*current));
        // From the selected row when it shows the tool, else the tool's first.
        auto shows = [&id](const QModelIndex& index) { return index.data(ToolRole).toString() == id; };
        auto found = rows.end();
        if (place_) {
            found = std::find_if(rows.begin(), rows.end(), [this, &shows](const QModelIndex& index) {
                return placeOf(index) == *place_ && shows(index);
            });
        }
        if (found == rows.end()) found = std::find_if(rows.begin(), rows.end(), shows);
        if (found != rows.end()) start = static_cast<int>(found - rows.begin());
    }
    const int target = std::clamp(start + step, 0, count - 1);
    chooseRow(rows[static_cast<std::size_t>(target)]);
}

void Sidebar::submitSearch() {
    // Return acts on the text the field holds as it is pressed: a list that
    // has not caught up with the last keys is ranked again first (the
    // catalogue is small enough to do it at once).
    setSearchText(field_->text());
    if (!isFiltering() || results_.empty()) return;
    Tool chosen = results_.front();
    const QString typed = trimmedQuery(search_);
    const auto named = std::find_if(results_.begin(), results_.end(), [&typed](Tool tool) {
        return qt(title(tool)).compare(typed, Qt::CaseInsensitive) == 0;
    });
    // A tool's whole title names that tool, whichever ranks first or is shown.
    if (named != results_.end()) {
        chosen = *named;
    } else if (const auto current = route_.selection();
               current && std::find(results_.begin(), results_.end(), *current) != results_.end()) {
        chosen = *current;
    }
    route_.choose(SidebarDestination::of(chosen));
    setSearchText(QString());
    emit searchSubmitted(chosen);
}

void Sidebar::turnOffNewBadges() { ShellServices::turnOffNewBadges(); }

void Sidebar::editLayout(const std::function<void(SidebarLayout&)>& edit) {
    SidebarLayoutStore& store = sidebarLayoutOf(model_);
    SidebarLayout layout = store.layout();
    edit(layout);
    store.setLayout(std::move(layout));
}

void Sidebar::moveRows(const QModelIndex& section, const std::set<int>& rows, int destination) {
    if (!section.isValid() || section.parent().isValid() || isFiltering()) return;
    const QString title = section.data(SectionRole).toString();
    const QVariant category = section.data(CategoryRole);
    if (category.isValid()) {
        const auto parsed = toolCategoryFromRawValue(utf8(category.toString()));
        if (!parsed) return;
        editLayout([&](SidebarLayout& layout) { layout.move(*parsed, rows, destination); });
    } else if (title == pinnedTitle) {
        editLayout([&](SidebarLayout& layout) { layout.movePinned(rows, destination); });
    }
}

QMenu* Sidebar::makeRowMenu(Tool tool, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Open in New Window"), this, [this, tool] { emit openInNewWindowRequested(tool); });
    menu->addSeparator();
    const bool pinned = sidebarLayoutOf(model_).layout().isPinned(tool);
    menu->addAction(pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to Top"), this,
                    [this, tool] { editLayout([tool](SidebarLayout& layout) { layout.togglePin(tool); }); });
    menu->addAction(vantrell::literalTitle(QStringLiteral("Hide ") + qt(title(tool))), this,
                    [this, tool] { editLayout([tool](SidebarLayout& layout) { layout.setHidden(tool, true); }); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Copy Link"), this, [tool] {
        const QString link = ShellServices::toolLink(tool);
        ShellServices::copyText(link, ShellServices::isSensitive(link));
    });
    QAction* manage = menu->addAction(QStringLiteral("Manage Tools…"), this, [this] { emit manageToolsRequested(); });
    manage->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&Sidebar::manageToolsRequested)));
    return menu;
}

QMenu* Sidebar::makeGroupMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Collapse All Groups"), this, [this] { setAllGroupsCollapsed(true); });
    menu->addAction(QStringLiteral("Expand All Groups"), this, [this] { setAllGroupsCollapsed(false); });
    if (ShellServices::hasUnseenNewTools()) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("Mark New Tools as Seen"), this, &Sidebar::turnOffNewBadges);
    }
    return menu;
}

void Sidebar::showContextMenu(const QPoint& position) {
    const QModelIndex index = list_->indexAt(position);
    if (!index.isValid()) return;
    const auto kind = static_cast<RowKind>(index.data(KindRole).toInt());
    QMenu* menu = nullptr;
    if (kind == RowKind::tool) {
        if (const auto tool = toolFromRawValue(utf8(index.data(ToolRole).toString()))) menu = makeRowMenu(*tool, this);
    } else if (kind == RowKind::section && index.data(CategoryRole).isValid()) {
        menu = makeGroupMenu(this);
    }
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list_->viewport()->mapToGlobal(position));
}

void Sidebar::toggleSection(const QModelIndex& index) {
    const QVariant category = index.data(CategoryRole);
    if (!category.isValid() || isFiltering()) return;
    if (const auto parsed = toolCategoryFromRawValue(utf8(category.toString())))
        setGroupCollapsed(*parsed, !isCollapsed(*parsed));
}

bool Sidebar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::Resize && empty_->isVisible())
        empty_->setGeometry(list_->geometry());
    return QWidget::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_Sidebar.cpp"
