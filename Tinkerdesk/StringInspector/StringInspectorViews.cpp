/*
 * Draws the counts as tiles and the characters as a list painted by a delegate. StatsGrid turns
 * the stats into cells, hands them to its nine tiles and places these in columns by width, while
 * each tile fits its own value and paints its well through a store shared by all tiles. The table
 * view tells its model, by width, whether the UTF-8 column shows, and the delegate reads that flag
 * and the grapheme from the model for each row it paints. The delegate looks colours up at each
 * painting, but the tiles' labels hold theirs until restyle runs again.
 */
#include "Tinkerdesk/StringInspector/StringInspectorViews.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Foundation/KeptDrawing.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = StringInspectorText;
namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

namespace {

bool darkContext(const QWidget* widget) { return vantrell::VantrellEnvironment::isDark(widget); }

QColor orangeText(const QWidget* widget) {
    // The system orange is near 2:1 on a light window: darkened to read.
    return ReadableColor::against(ChromeStyle::systemOrange(darkContext(widget)),
                                  ChromeStyle::themed(VantrellThemeToken::background, widget));
}

// The row height, the drawing of the glyph and the test for a drawable symbol share this font, so
// a change here moves all three together.
QFont glyphFont() {
    QFont font = QApplication::font();
    font.setPixelSize(GraphemeRowDelegate::glyphPixelSize);
    return font;
}

// The symbol for space is missing from common desktop fonts (DejaVu among
// them), where it would draw as an empty box; the open box, which they
// carry, stands in then.
QString drawnGlyph(const QString& glyph) {
    static const QString symbolForSpace(QChar(0x2420));
    if (glyph != symbolForSpace) return glyph;
    // Asked once, at the first space drawn, and kept for the life of the process: the answer is
    // for the application font of that moment.
    static const bool drawable = QFontMetrics(glyphFont()).inFontUcs4(0x2420);
    return drawable ? glyph : QString(QChar(0x2423));
}

// The tiles' wells, kept across screens: the nine tiles of a grid share a
// size and, but for the highlighted ones, a look, and each antialiased
// fill and hairline costs more than putting back the pixels a twin made.
// One kept drawing a look, so the orange tiles between plain ones do not
// draw the plain well again; the looks of the current theme and size stay.
KeptDrawings& keptWells() {
    static KeptDrawings wells(4);
    return wells;
}

}  // namespace

// --- Tiles

StatTile::StatTile(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    value_ = new QLabel;
    title_ = new QLabel;
    Type::apply(value_, Type::Style::title2, true);
    Type::apply(title_, Type::Style::subheadline);
    // Left to itself, a QLabel guesses from the text whether it is markup. Plain text shows every
    // character as it stands.
    value_->setTextFormat(Qt::PlainText);
    title_->setTextFormat(Qt::PlainText);
    layout->addWidget(value_);
    layout->addWidget(title_);
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    // cell_ still has its default, so the labels start in the plain colours. Later, setCell
    // restyles only when the highlight flips.
    restyle();
}

// Takes over a cell and redoes only what differs. The value label's text is set in fitValue alone,
// so a tile that has no size yet shows no value until its first resize.
void StatTile::setCell(const Text::StatCell& cell) {
    if (cell == cell_) return;
    // Compared before cell_ is overwritten, since afterwards the two would be equal.
    const bool tone = cell.highlighted != cell_.highlighted;
    cell_ = cell;
    title_->setText(cell.label);
    setAccessibleName(cell.label + QStringLiteral(": ") + cell.value);
    // A tile not placed yet has no width of its own: it fits its value when
    // the grid places it, not once here at a width it will not have and
    // again there.
    if (testAttribute(Qt::WA_Resized)) fitValue();
    // restyle recolours only the labels. The fill is painted by the tile itself, so it needs the
    // update as well.
    if (tone) {
        restyle();
        update();
    }
}

// Made from the full-size fonts and not from the cell, so a shrunken value leaves the height alone
// and all tiles agree. With font heights of 24 and 16 it is 2 * 8 + 2 + 24 + 16 = 58.
int StatTile::tileHeight() const {
    return 2 * padding + spacing + QFontMetrics(Type::font(Type::Style::title2)).height() +
           QFontMetrics(Type::font(Type::Style::subheadline)).height();
}

// Shrinks the value to the room between the paddings, then cuts it if the smallest scale is still
// too wide. A tile 104 wide has room for 88: a value 110 wide is scaled by 0.8, while one 200 wide
// would need 0.44, gets 0.6 and is elided.
void StatTile::fitValue() {
    const int room = std::max(0, width() - 2 * padding);
    const vantrell::VantrellTypeSpec style = Type::spec(Type::Style::title2).tabular(true);
    // Measured from the cell's value and not from the label, whose text may already be cut from an
    // earlier, narrower fit.
    const int natural = QFontMetrics(style.font()).horizontalAdvance(cell_.value);
    qreal scale = 1;
    if (natural > room && natural > 0) scale = std::max(minimumScale, static_cast<qreal>(room) / natural);
    const QFont font = style.font(scale);
    value_->setFont(font);
    value_->setText(QFontMetrics(font).elidedText(cell_.value, Qt::ElideRight, room));
}

void StatTile::restyle() {
    // The orange of the text is adjusted to read against the background. The fill in paintEvent
    // uses the system orange as it is, only faint.
    ChromeStyle::setTextColor(value_, cell_.highlighted ? orangeText(this)
                                                        : ChromeStyle::themed(VantrellThemeToken::text, this));
    HintForeground::apply(title_);
}

void StatTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = cell_.highlighted ? ChromeStyle::systemOrange(darkContext(this))
                                    : ChromeStyle::themed(VantrellThemeToken::text, this);
    fill.setAlphaF(cell_.highlighted ? 0.10F : 0.035F);
    const QColor edge = ChromeStyle::hairline(this);
    // The look has to name everything the drawing depends on, or a tile could be given the pixels
    // of a different one. Fill, edge and size vary and are in it; the corner radius and the pen
    // width are constants.
    const QString look = KeptDrawings::look({fill, edge}, {}, size());
    keptWells().paint(painter, look, rect(), look, [&](QPainter& onto) {
        onto.setRenderHint(QPainter::Antialiasing);
        // Inset by half of the 0.5 pen, so that the whole hairline falls inside the widget and is
        // not clipped at its edges.
        const QRectF bounds = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        QPainterPath shape;
        shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
        onto.fillPath(shape, fill);
        onto.setPen(QPen(edge, 0.5));
        onto.drawPath(shape);
    });
}

int StatTile::wellsDrawn() { return keptWells().drawn(); }

void StatTile::setKeepsWells(bool keeps) {
    KeptDrawings& wells = keptWells();
    wells.setKeeps(keeps);
    // Wells kept under the earlier setting are dropped, so each setting starts from an empty
    // store.
    wells.clear();
}

void StatTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This is also the first fit of a tile that got its cell before the grid placed it.
    fitValue();
}

void StatTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

// --- The grid

StatsGrid::StatsGrid(QWidget* parent) : QWidget(parent) {
    for (auto& tile : tiles_) tile = new StatTile(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is fixed for a given width but not overall: fewer columns mean more rows, so the
    // layout has to ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatsGrid::setStats(const StringStats& stats) {
    const std::vector<Text::StatCell> cells = Text::statCells(stats);
    // Cells and tiles are matched by position without a check, so statCells must give at least
    // nine.
    for (std::size_t k = 0; k < tiles_.size(); ++k) tiles_[k]->setCell(cells[k]);
}

int StatsGrid::columns(int width) {
    // n columns need n * 104 + (n - 1) * 8, so adding one gap to the width makes each column count
    // as 112. A width of 560 gives 568 / 112 = 5 columns, and 551 gives 4. The clamp keeps one
    // column in a very narrow grid and never more columns than tiles.
    return std::clamp((width + spacing) / (minimumColumnWidth + spacing), 1, 9);
}

int StatsGrid::heightForWidth(int width) const {
    const int cols = columns(width);
    // Division rounded up: nine tiles in five columns give 13 / 5 = 2 rows, in four columns 12 / 4
    // = 3.
    const int rows = (9 + cols - 1) / cols;
    return rows * tiles_[0]->tileHeight() + (rows - 1) * spacing;
}

QSize StatsGrid::sizeHint() const {
    // The width at which all nine tiles stand in one row: 9 * 104 + 8 * 8 = 1000.
    const int width = 9 * minimumColumnWidth + 8 * spacing;
    return {width, heightForWidth(width)};
}

// One column at its narrowest, and so nine rows high.
QSize StatsGrid::minimumSizeHint() const { return {minimumColumnWidth, heightForWidth(minimumColumnWidth)}; }

void StatsGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a resize places the tiles. setStats need not, because neither the size nor the position
    // of a tile depends on its cell.
    place();
}

void StatsGrid::place() {
    const int cols = columns(width());
    // What is left after the gaps is shared evenly, and the remainder stays free at the right: 560
    // in five columns is 528 / 5 = 105 each, with 3 over.
    const int columnWidth = (width() - (cols - 1) * spacing) / cols;
    const int tileHeight = tiles_[0]->tileHeight();
    for (int k = 0; k < static_cast<int>(tiles_.size()); ++k) {
        const int row = k / cols;
        const int column = k % cols;
        tiles_[static_cast<std::size_t>(k)]->setGeometry(column * (columnWidth + spacing),
                                                         row * (tileHeight + spacing), columnWidth, tileHeight);
    }
    // A change of column count changes the height the layout must give.
    if (height() != heightForWidth(width())) updateGeometry();
}

// --- The table

void GraphemeTableModel::setGraphemes(std::vector<GraphemeInfo> graphemes) {
    // A full reset, since the new rows have no known relation to the old ones. It also ends the
    // life of any pointer grapheme() has given out.
    beginResetModel();
    graphemes_ = std::move(graphemes);
    endResetModel();
}

const GraphemeInfo* GraphemeTableModel::grapheme(int row) const {
    // Row 1 is graphemes_[0]. A row past the end, or the -1 of an invalid index, gives null just
    // as the title row does, so callers test for null before use.
    if (row < 1 || row > static_cast<int>(graphemes_.size())) return nullptr;
    return &graphemes_[static_cast<std::size_t>(row - 1)];
}

void GraphemeTableModel::setShowsUTF8(bool show) {
    if (show == showUTF8_) return;
    showUTF8_ = show;
    // All rows are reported, because the flag changes the titles and the tool tips as well as what
    // the delegate paints.
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

int GraphemeTableModel::rowCount(const QModelIndex& parent) const {
    // A list has no children under its items. The title row counts even when there are no
    // graphemes, so an empty table still has one row.
    return parent.isValid() ? 0 : 1 + static_cast<int>(graphemes_.size());
}

QVariant GraphemeTableModel::data(const QModelIndex& index, int role) const {
    // Tested first, because grapheme() gives null for row 0 and the titles would be lost at the
    // check below.
    if (index.row() == 0) {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        QStringList titles{Text::numberTitle, Text::charTitle, Text::codePointsTitle, Text::nameTitle};
        if (showUTF8_) titles << Text::utf8Title;
        return titles.join(QStringLiteral(", "));
    }
    const GraphemeInfo* info = grapheme(index.row());
    if (!info) return {};
    // The delegate paints from the grapheme itself, so these answers serve the tool tip,
    // accessibility and other readers of the model.
    switch (role) {
        case Qt::DisplayRole: return Text::displayGlyph(*info);
        case Qt::AccessibleTextRole: return Text::rowAccessibleLabel(*info);
        case Qt::ToolTipRole: return Text::nameToolTip(*info, showUTF8_);
        default: return {};
    }
}

Qt::ItemFlags GraphemeTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// One height for the title row and every character row, from the tallest of the three fonts used.
// With font heights of 15, 16 and 19 it is 2 * 4 + 19 = 27.
int GraphemeRowDelegate::rowHeight() {
    const int text = std::max(QFontMetrics(Type::font(Type::Style::monoSmall)).height(),
                              QFontMetrics(Type::font(Type::Style::subheadline)).height());
    return 2 * paddingY + std::max(text, QFontMetrics(glyphFont()).height());
}

QSize GraphemeRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight()};
}

void GraphemeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The columns come from the grapheme and not from data(), so rows of another model are left
    // unpainted.
    const auto* model = qobject_cast<const GraphemeTableModel*>(index.model());
    if (!model) return;
    const QWidget* widget = option.widget;
    const bool showUTF8 = model->showsUTF8();
    const QRect row = option.rect;
    const int left = row.left() + paddingX;
    // QRect::right() is the last pixel inside the rectangle, hence the 1 added to get the edge.
    const int right = row.right() + 1 - paddingX;
    const int top = row.top() + paddingY;
    const int height = row.height() - 2 * paddingY;
    const int utf8Left = showUTF8 ? right - Text::utf8Width : right;
    const int nameLeft = left + Text::numberWidth + Text::charWidth + Text::codePointsWidth;
    // In a row 600 wide from 0, with UTF-8 shown, the name starts at 258 and ends at 592 - 140 =
    // 452, so it gets 194. In a row 300 wide without UTF-8 only 34 would be left: it gets 100 and
    // runs past the row's edge.
    const int nameWidth = std::max(Text::nameMinimumWidth, utf8Left - nameLeft);
    const QRect number(left, top, Text::numberWidth, height);
    const QRect glyph(number.right() + 1, top, Text::charWidth, height);
    const QRect points(glyph.right() + 1, top, Text::codePointsWidth, height);
    const QRect name(nameLeft, top, nameWidth, height);
    const QRect utf8(nameLeft + nameWidth, top, Text::utf8Width, height);

    painter->save();
    const QColor primary = ChromeStyle::themed(VantrellThemeToken::text, widget);
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, widget);
    // Cuts the text by the painter's current font, so the font must be set before each use, not
    // only before the drawing.
    const auto cell = [&](const QRect& rect, const QString& text, Qt::Alignment alignment) {
        painter->drawText(rect, static_cast<int>(alignment | Qt::AlignVCenter),
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
    };
    const GraphemeInfo* info = model->grapheme(index.row());
    if (!info) {
        // The titles, on the bar's material.
        painter->fillRect(row, ChromeStyle::themed(VantrellThemeToken::elevated, widget));
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), ChromeStyle::hairline(widget));
        painter->setFont(Type::font(Type::Style::subheadline));
        painter->setPen(secondary);
        cell(number, Text::numberTitle, Qt::AlignRight);
        cell(glyph, Text::charTitle, Qt::AlignHCenter);
        cell(points, Text::codePointsTitle, Qt::AlignLeft);
        cell(name, Text::nameTitle, Qt::AlignLeft);
        if (showUTF8) cell(utf8, Text::utf8Title, Qt::AlignLeft);
        painter->restore();
        return;
    }
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    // The tint goes down before any text, which would otherwise be washed over by it.
    switch (Text::rowTint(*info)) {
        case Text::RowTint::invisible: {
            QColor tint = ChromeStyle::systemOrange(dark);
            tint.setAlphaF(0.08F);
            painter->fillRect(row, tint);
            break;
        }
        case Text::RowTint::zebra: {
            QColor tint = primary;
            tint.setAlphaF(0.03F);
            painter->fillRect(row, tint);
            break;
        }
        case Text::RowTint::none: break;
    }
    // From here the cells are drawn by font and pen, not from left to right. The glyph comes last
    // because it alone needs the larger font.
    painter->setFont(Type::font(Type::Style::monoSmall));
    painter->setPen(ChromeStyle::themed(VantrellThemeToken::textTertiary, widget));
    cell(number, QString::number(static_cast<qulonglong>(info->id)), Qt::AlignRight);
    painter->setPen(primary);
    cell(points, Text::codePoints(*info), Qt::AlignLeft);
    cell(name, Text::names(*info), Qt::AlignLeft);
    if (showUTF8) {
        painter->setPen(secondary);
        cell(utf8, QString::fromStdString(info->utf8Hex), Qt::AlignLeft);
    }
    painter->setFont(glyphFont());
    painter->setPen(Text::hasInvisible(*info)
                        ? ReadableColor::against(ChromeStyle::systemOrange(dark),
                                                 ChromeStyle::themed(VantrellThemeToken::background, widget))
                        : primary);
    // A lone carriage return or a control character would move the pen:
    // drawn as one unbroken run.
    painter->drawText(glyph, Qt::AlignCenter | Qt::TextSingleLine, drawnGlyph(Text::displayGlyph(*info)));
    painter->restore();
}

GraphemeTableView::GraphemeTableView(QWidget* parent) : QListView(parent) {
    model_ = new GraphemeTableModel(this);
    setModel(model_);
    setItemDelegate(new GraphemeRowDelegate(this));
    // Lets the list measure one row for all of them. This holds only while sizeHint gives the same
    // height for every index.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the width left for the columns does not jump as rows come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(QStringLiteral("Graphemes"));
}

void GraphemeTableView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The box around the list decides, and it is the list plus its inset.
    model_->setShowsUTF8(Text::showsUTF8(width() + 2 * EditorBox::inset));
}

}  // namespace tinkerdesk

#include "moc_StringInspectorViews.cpp"
