/*
 * Draws a table of zones by hours and turns a click on an hour into the instant of its column. The
 * strip's setContent() writes the caption, works out the highlighted column and passes the planner
 * to the model, which prepares city names and overlap flags for data() to look up. The delegate
 * reads a cell through the model's roles, draws a cached background pixmap and puts the text on
 * top. Its resolved colours stay until changeEvent() sees a restyle and drops them, so a theme
 * change has to pass through there. Table columns are one ahead of the planner's slots because the
 * city takes column 0.
 */
#include "Tinkerdesk/MiscPack/MiscPlannerStrip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <array>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneText.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

constexpr qreal cornerRadius = 2;
constexpr qreal outlineWidth = 1.5;

// Morning, evening and work share one accent and differ by alpha alone, so a stronger tint means a
// better hour to meet. Night starts from the theme's text colour instead, which keeps it visible
// as a neutral shade in light and dark.
QColor phaseFill(TimeZoneDayPhase phase, const QWidget* context) {
    QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
    switch (phase) {
        case TimeZoneDayPhase::night: return ChromeStyle::themed(VantrellThemeToken::text, context, 0.07);
        case TimeZoneDayPhase::morning:
        case TimeZoneDayPhase::evening: accent.setAlphaF(0.22); return accent;
        case TimeZoneDayPhase::work: accent.setAlphaF(0.55); return accent;
    }
    // Reached only by a value outside the cases above; the accent then keeps the alpha it came
    // with.
    return accent;
}

// A phase's fill at full strength, taken on to 3:1 against the window.
QColor legendEdge(TimeZoneDayPhase phase, const QWidget* context) {
    const bool dark = vantrell::VantrellEnvironment::isDark(context);
    QColor strong = phaseFill(phase, context);
    strong.setAlphaF(1);
    // Night's fill is no accent tint, so its edge starts from the plain text colour of the theme.
    if (phase == TimeZoneDayPhase::night) strong = ChromeStyle::textColor(dark);
    // The 3.3 asked for lies a little above the 3:1 that the edge has to reach.
    return ReadableColor::against(strong, ChromeStyle::windowBackground(dark), 3.3);
}

QColor overlapColor(const QWidget* context) {
    return ChromeStyle::systemGreen(vantrell::VantrellEnvironment::isDark(context));
}

// A rounded rectangle stroked inside its bounds.
void strokeInside(QPainter& painter, const QRectF& bounds, const QColor& color) {
    // A pen is centred on its path, so half of the 1.5 stroke would fall outside the bounds.
    // Moving the path in by 0.75 on each side keeps the whole line within them.
    const qreal half = outlineWidth / 2;
    painter.setPen(QPen(color, outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), cornerRadius, cornerRadius);
}

}  // namespace

QFont MiscPlannerStrip::cellFont(QFont font, const QString& text, qreal cellWidth) {
    // Shrunk to fit, down to 60 %, as a narrow window and the half-hour
    // zones' "10:30" need; the size is rounded down so it fits once drawn.
    const qreal room = cellWidth - 2 * labelInset;
    // Measured in the font as passed in, so weight and family have to be set before the call.
    // Empty text has no width and returns at the next line, which also keeps the division below
    // away from zero.
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide <= room || wide <= 0) return font;
    // The floor wins in very narrow cells. A 14 wide column leaves 13 after the gap and 7 after
    // the insets; a text 14 wide would need 0.5 but gets 0.6, and so reaches into the insets.
    const qreal scale = std::max(0.6, room / wide);
    // pixelSize() is -1 for a font sized in points, so each unit is scaled by its own rule. At a
    // scale of 0.7, 11 pixels become 7, while 11 points become 7.7 and then 7.5, the next quarter
    // point down.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    else
        font.setPointSizeF(std::floor(font.pointSizeF() * scale * 4) / 4);
    return font;
}

namespace {

// Paints from the model's roles and keeps nothing about single cells. The colours come from
// whichever widget paints first after a reset, so one delegate is meant to serve one view.
class PlannerDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colours of the view's theme and the footnote font, resolved once
    // for all the cells of a frame and again after a change of theme.
    void forgetColors() { colors_.reset(); }

    // The view uses one painter for many cells, so both ways out, the early one for the city and
    // the one at the end, have to restore what was saved.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QWidget* view = option.widget;
        const Colors& colors = colorsFor(view);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QFont font = colors.font;
        // The city column has no phase, overlap or highlight to read: data() answers those roles
        // with an empty value there. It is therefore finished before they are asked for.
        if (index.column() == 0) {
            painter->setFont(font);
            painter->setPen(colors.secondary);
            // Keeps the right-aligned city name 4 away from the first hour.
            const QRect area = option.rect.adjusted(0, 0, -4, 0);
            const QString city =
                QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, area.width());
            painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, city);
            painter->restore();
            return;
        }
        // One point between columns and two between rows.
        const QRectF cell = QRectF(option.rect).adjusted(0.5, 1, -0.5, -1);
        // The phase travels as an int and serves as the index into fills, which relies on the
        // phases being numbered 0 to 3.
        const QColor& fill = colors.fills[static_cast<std::size_t>(index.data(MiscPlannerModel::phaseRole).toInt())];
        const std::optional<QColor> overlap =
            index.data(MiscPlannerModel::overlapRole).toBool() ? std::optional(colors.green) : std::nullopt;
        const std::optional<QColor> highlight =
            index.data(MiscPlannerModel::highlightRole).toBool() ? std::optional(colors.primary) : std::nullopt;
        // The tile covers the whole item rectangle because the gaps between cells are part of it.
        // The hour's text is left out of the tile, so cells with different hours but the same look
        // share one pixmap.
        painter->drawPixmap(option.rect.topLeft(), tile(option.rect.size(), painter->device()->devicePixelRatioF(),
                                                        fill, overlap, highlight));
        // The weight comes before cellFont(), since a heavier font has other widths and the fit
        // has to be measured on what is drawn.
        if (index.data(MiscPlannerModel::dayStartRole).toBool()) font.setWeight(QFont::DemiBold);
        const QString text = index.data().toString();
        font = MiscPlannerStrip::cellFont(font, text, cell.width());
        painter->setFont(font);
        painter->setPen(colors.primary);
        painter->drawText(cell, Qt::AlignCenter, text);
        painter->restore();
    }

private:
    struct Colors {
        std::array<QColor, 4> fills;  // by TimeZoneDayPhase
        QColor green;
        QColor primary;
        QColor secondary;
        QFont font;
    };

    // Filled at the first paint and reused until forgetColors(). The reference returned points
    // into colors_, so it must not be kept beyond the paint call that asked for it.
    const Colors& colorsFor(const QWidget* view) const {
        if (!colors_) {
            Colors c;
            for (const TimeZoneDayPhase phase :
                 {TimeZoneDayPhase::night, TimeZoneDayPhase::morning, TimeZoneDayPhase::work, TimeZoneDayPhase::evening})
                c.fills[static_cast<std::size_t>(phase)] = phaseFill(phase, view);
            c.green = overlapColor(view);
            c.primary = ChromeStyle::themed(VantrellThemeToken::text, view);
            c.secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, view);
            c.font = Type::font(Type::Style::footnote);
            colors_ = c;
        }
        return *colors_;
    }

    // Empty until the first paint and after forgetColors(); mutable because paint() is const and
    // fills it on demand.
    mutable std::optional<Colors> colors_;

    // A cell's rounded background with its outlines, drawn once per look and
    // size: a grid of 20 zones would otherwise antialias 480 curves a frame.
    static QPixmap tile(QSize size, qreal ratio, const QColor& fill, const std::optional<QColor>& overlap,
                        const std::optional<QColor>& highlight) {
        // The key holds everything that affects the pixels, and a new input to the drawing has to
        // be added here too. Colours go in with their alpha, and a missing outline counts as 0.
        // After a theme change the new colours make new keys, so old tiles need no removal.
        const QString key = QStringLiteral("misc-planner-%1x%2@%3-%4-%5-%6")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(ratio)
                                .arg(fill.rgba())
                                .arg(overlap ? overlap->rgba() : 0)
                                .arg(highlight ? highlight->rgba() : 0);
        QPixmap pixmap;
        // The cache drops entries when it reaches its limit, so a miss can happen for a tile drawn
        // before and simply draws it again.
        if (QPixmapCache::find(key, &pixmap)) return pixmap;
        // The pixmap is sized in device pixels but painted in logical ones: a 30 by 22 cell at
        // ratio 2 gets 60 by 44 pixels. The ratio has to be set before the painter opens for the
        // coordinates below to match.
        pixmap = QPixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, and the gaps and rounded corners are never
        // painted over.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The same inset as the text's cell in paint(); the two have to change together or the
        // label leaves the middle of its background.
        const QRectF cell = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 1, -0.5, -1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(cell, cornerRadius, cornerRadius);
        if (overlap) strokeInside(painter, cell, *overlap);
        // Drawn after the overlap and along the same line, so a cell with both shows the
        // highlight's colour.
        if (highlight) strokeInside(painter, cell, *highlight);
        // Painting has to be over before the pixmap is shared with the cache.
        painter.end();
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

public:
    // The headers' Stretch and Fixed modes decide the real sizes in the strip; these values answer
    // whoever asks for a size by content.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return QSize(index.column() == 0 ? MiscPlannerStrip::labelWidth : MiscPlannerStrip::cellMinimumWidth,
                     MiscPlannerStrip::rowHeight);
    }
};

// The legend's 12 by 10 swatch: a phase's fill, or the green outline.
class LegendSwatch final : public QWidget {
public:
    LegendSwatch(std::optional<TimeZoneDayPhase> phase, QWidget* parent = nullptr) : QWidget(parent), phase_(phase) {
        setFixedSize(12, 10);
    }

protected:
    // Colours are looked up at each paint, so a repaint is enough after a theme change and there
    // is no store to drop as in PlannerDelegate.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (phase_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(phaseFill(*phase_, this));
            painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
            // The fills are faint by design, so the grid's text reads over
            // them; alone in the legend a swatch is a graphic and needs an
            // edge at 3:1 to be seen at all.
            strokeInside(painter, QRectF(rect()), legendEdge(*phase_, this));
        } else {
            const bool dark = vantrell::VantrellEnvironment::isDark(this);
            strokeInside(painter, QRectF(rect()),
                         ReadableColor::against(overlapColor(this), ChromeStyle::windowBackground(dark), 3.3));
        }
    }

private:
    std::optional<TimeZoneDayPhase> phase_;
};

// The item is returned without a parent and belongs to the caller until it is added to a row. Its
// swatch and label become its children through the layout.
QWidget* legendItem(std::optional<TimeZoneDayPhase> phase, const QString& text) {
    auto* item = new QWidget;
    auto* line = new QHBoxLayout(item);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(new LegendSwatch(phase), 0, Qt::AlignVCenter);
    auto* label = new QLabel(text);
    Type::apply(label, Type::Style::footnote);
    HintForeground::apply(label);
    line->addWidget(label);
    return item;
}

}  // namespace

// --- MiscPlannerModel

void MiscPlannerModel::setContent(TimeZonePlanner planner, std::optional<int> highlightColumn, bool use24h) {
    // The same zones in the same order count as the same rows, so a new day or a moved highlight
    // updates cells in place and keeps the scroll position. An added, removed or moved zone resets
    // the model. Sizes are compared first because std::equal reads as many elements from the
    // second list as the first one has.
    const bool sameRows = planner_.rows.size() == planner.rows.size() &&
                          std::equal(planner_.rows.begin(), planner_.rows.end(), planner.rows.begin(),
                                     [](const auto& a, const auto& b) { return a.identifier == b.identifier; });
    // Has to come before planner_ is replaced, so that views still see the old rows when the reset
    // is announced.
    if (!sameRows) beginResetModel();
    planner_ = std::move(planner);
    highlight_ = highlightColumn;
    use24h_ = use24h;
    // Turns the list of overlapping columns into one flag per slot, so data() needs no search: an
    // overlap of 9 and 10 sets flags 9 and 10. Indexes outside the slots are ignored.
    overlap_.assign(plannerSlots(planner_).size(), false);
    for (int index : planner_.overlap)
        if (index >= 0 && static_cast<std::size_t>(index) < overlap_.size()) overlap_[static_cast<std::size_t>(index)] = true;
    if (!sameRows) {
        // Names depend on the identifiers alone, so they are rebuilt just when those change.
        // data() relies on there being one name per row.
        cities_.clear();
        for (const TimeZonePlannerRow& row : planner_.rows)
            cities_.push_back(QString::fromStdString(TimestampTool::cityName(row.identifier)));
        endResetModel();
    } else if (rowCount() > 0) {
        // One signal covers the whole table, since a new highlight touches a cell in each row.
        // With no rows there would be no valid corner to name, hence the check before it.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int MiscPlannerModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(planner_.rows.size());
}

int MiscPlannerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + static_cast<int>(plannerSlots(planner_).size());
}

QVariant MiscPlannerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TimeZonePlannerRow& row = planner_.rows[static_cast<std::size_t>(index.row())];
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return cities_[static_cast<std::size_t>(index.row())];
        return {};
    }
    const int column = index.column() - 1;
    // A row with fewer hours than there are slots leaves its remaining cells blank.
    if (column >= static_cast<int>(row.hours.size())) return {};
    const int hour = row.hours[static_cast<std::size_t>(column)];
    // dayStarts holds positions in the row, not hours of the clock: an entry of 5 marks the sixth
    // hour, which is table column 6.
    const bool dayStart = std::find(row.dayStarts.begin(), row.dayStarts.end(), column) != row.dayStarts.end();
    const bool overlap = overlap_[static_cast<std::size_t>(column)];
    switch (role) {
        case Qt::DisplayRole: return MiscPackText::plannerHourLabel(hour, row.minute, use24h_);
        case Qt::ToolTipRole: return MiscPackText::plannerCellToolTip(row.identifier, hour, row.minute, dayStart);
        case Qt::AccessibleTextRole:
            return MiscPackText::plannerCellAccessibleLabel(row.identifier, hour, row.minute, overlap);
        case phaseRole: return static_cast<int>(dayPhaseOf(hour));
        case dayStartRole: return dayStart;
        case overlapRole: return overlap;
        // An empty highlight equals no column, so nothing is outlined then.
        case highlightRole: return highlight_ == column;
        case slotRole: return secondsSince1970(plannerSlots(planner_)[static_cast<std::size_t>(column)]);
        default: return {};
    }
}

// --- MiscPlannerStrip

MiscPlannerStrip::MiscPlannerStrip(std::function<void(TimestampInstant)> pick, QWidget* parent)
    : QWidget(parent), pick_(std::move(pick)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(MiscPackText::plannerTitle);
    column->addWidget(header_);
    model_ = new MiscPlannerModel(this);
    grid_ = new QTableView;
    grid_->setModel(model_);
    // The view does not take ownership of its delegate, so the grid is made its parent. The class
    // is local to this source, which is why the member is a plain QObject pointer and is cast back
    // where it is used.
    delegate_ = new PlannerDelegate(grid_);
    grid_->setItemDelegate(static_cast<PlannerDelegate*>(delegate_));
    grid_->setShowGrid(false);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::NoFocus);
    // An always present bar keeps the viewport's width, and with it the hour columns, unchanged
    // when rows are added or removed.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setAutoFillBackground(false);
    grid_->viewport()->setAutoFillBackground(false);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Stretched sections don't shrink below the header's minimum, which would otherwise be the
    // style's own and could be wider than 14.
    grid_->horizontalHeader()->setMinimumSectionSize(cellMinimumWidth);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Comes to 100 + 24 * 14 + 16 = 452.
    grid_->setMinimumWidth(labelWidth + 24 * cellMinimumWidth + 16);
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { clickCell(index.row(), index.column()); });
    column->addWidget(grid_, 1);
    // A narrow pane wraps the legend onto a second line.
    auto* legend = new ToolBarRow;
    legend->addLeading(legendItem(TimeZoneDayPhase::work, MiscPackText::plannerLegendWork));
    // Stands for the evening as well, since phaseFill() gives both the same colour.
    legend->addLeading(legendItem(TimeZoneDayPhase::morning, MiscPackText::plannerLegendMorning));
    legend->addLeading(legendItem(TimeZoneDayPhase::night, MiscPackText::plannerLegendNight));
    legend->addLeading(legendItem(std::nullopt, MiscPackText::plannerLegendOverlap));
    auto* hint = new QLabel(MiscPackText::plannerLegendHint);
    Type::apply(hint, Type::Style::footnote);
    HintForeground::apply(hint);
    legend->addTrailing(hint);
    column->addWidget(legend);
}

void MiscPlannerStrip::setContent(TimeZonePlanner planner, const TimeZone& reference, TimestampInstant highlight,
                                  bool use24h) {
    // The caption and the highlighted column are both read from the planner before it is moved
    // into the model, after which it must not be used here.
    header_->setDetail(MiscPackText::plannerCaption(planner, reference, use24h));
    const std::optional<int> column = MiscPackText::plannerHighlightColumn(plannerSlots(planner), highlight);
    model_->setContent(std::move(planner), column, use24h);
    // The city column keeps its width; the hours share the rest.
    QHeaderView* columns = grid_->horizontalHeader();
    // A mode for a single section needs that section to exist, so this waits for content instead
    // of sitting in the constructor. Once column 0 is Fixed, later calls leave it alone.
    if (columns->count() > 0 && columns->sectionResizeMode(0) != QHeaderView::Fixed) {
        columns->setSectionResizeMode(0, QHeaderView::Fixed);
        columns->resizeSection(0, labelWidth);
    }
}

void MiscPlannerStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        // The colours go before the repaint is requested, or the cells would be drawn with the old
        // theme's. The update is aimed at the viewport because that is where a table view paints.
        static_cast<PlannerDelegate*>(delegate_)->forgetColors();
        grid_->viewport()->update();
    }
}

void MiscPlannerStrip::clickCell(int row, int column) {
    // Drops clicks on the city column and outside the table. An empty pick_ has to be caught too,
    // as calling an empty std::function throws.
    if (row < 0 || row >= model_->rowCount() || column < 1 || column >= model_->columnCount() || !pick_) return;
    // Table column 10 is slot 9.
    pick_(plannerSlots(model_->planner())[static_cast<std::size_t>(column - 1)]);
}

}  // namespace tinkerdesk

#include "moc_MiscPlannerStrip.cpp"
