/*
 * Shows a table of ASCII codes and a browser of Unicode characters as two modes of one screen,
 * with a query, a detail card and copying. Typing, selecting and switching modes change
 * MiscASCIIState or the stored mode setting, and both lead back to refresh, which brings the
 * widgets in line. While it runs, a flag keeps its own selection changes from being taken for the
 * user's. Each mode's widgets are built on first need, so a section must be ensured before it is
 * filled. Unicode lists are requested in the background and arrive through the state, which causes
 * another refresh.
 */
#include "Tinkerdesk/MiscPack/MiscASCIITableView.h"

#include <QGlyphRun>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/QueryField.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/PlainItemDelegate.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText;
namespace Words = MiscPackText::ASCIIWords;
using vantrell::VantrellThemeToken;
using Style = vantrell::VantrellType::Style;

// --- The state

MiscASCIIState::MiscASCIIState(QObject* parent) : QObject(parent), block_(ASCIITable::blocks().at(1)) {}

// Emits only on a real change, so writing the same text back does not run the whole refresh again.
void MiscASCIIState::setQuery(const QString& query) {
    if (query_ == query) return;
    query_ = query;
    emit changed();
}

// The code is stored as given, without a range check, so whoever reads it has to check it against
// the table, as refreshASCII does. An empty optional clears the selection.
void MiscASCIIState::setSelection(std::optional<int> code) {
    if (selection_ == code) return;
    selection_ = code;
    emit changed();
}

// Choosing a block also ends a search, because a query that is not blank takes precedence over the
// block when the list is requested. So the same block is ignored only when the query is empty too:
// with "arrow" typed, choosing the current block still clears the query and emits changed.
void MiscASCIIState::chooseBlock(const UnicodeBlockInfo& block) {
    if (block_ == block && query_.isEmpty()) return;
    block_ = block;
    query_.clear();
    emit changed();
}

// Announced without a comparison, so even an equal or empty list causes a refresh. The new list is
// moved into the same member, whose address the glyph model holds; that address stays good for as
// long as the state lives.
void MiscASCIIState::setCharacters(std::vector<UnicodeCharRow> characters) {
    characters_ = std::move(characters);
    emit changed();
}

void MiscASCIIState::setSelectedScalar(std::optional<char32_t> scalar) {
    if (selectedScalar_ == scalar) return;
    selectedScalar_ = scalar;
    emit changed();
}

// --- The ASCII rows

namespace {
// The values are the model's column numbers, from dec at 0 to name at 7, so columnCount comes out
// as 8. A new column goes before columnCount and needs a case in data, a title and, unless it is
// the last, a width.
enum Column { dec, hex, oct, binary, charColumn, html, escape, name, columnCount };
// Seven pairs for eight columns: name has none because the last section stretches. The second
// numbers, which buildTable sets, add up to 368 pixels, and name gets what is left of the table's
// width.
constexpr std::array<std::pair<int, int>, 7> columnWidths = {
    {{32, 40}, {40, 48}, {32, 40}, {72, 80}, {36, 44}, {48, 64}, {40, 52}}};
}  // namespace

// Equal rows are dropped without a reset, since a reset makes the view forget its selection.
// refresh runs for every change of the state, so most calls that do not follow a new query end
// here.
void MiscASCIIModel::setRows(std::vector<ASCIITableRow> rows) {
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Gives the row in the filtered list, which differs from the code as soon as a query hides rows,
// or -1 when the code is not among them. With only codes 65 and 97 left, code 97 is at row 1.
int MiscASCIIModel::rowOf(int code) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].code == code) return static_cast<int>(i);
    return -1;
}

// A valid parent means the children of a cell; a flat table has none and must answer 0.
int MiscASCIIModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MiscASCIIModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Column::columnCount; }

// Only the roles handled here get a value; for the others an empty QVariant lets the view use its
// defaults. Text and accessible text are the same, so a screen reader hears what the cell shows.
QVariant MiscASCIIModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
    const ASCIITableRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
        case dec: return QString::number(row.code);
        case hex: return Text::qt(row.hex);
        case oct: return Text::qt(row.octal);
        case binary: return Text::qt(row.binary);
        case charColumn: return Text::qt(row.glyph);
        case html: return Text::qt(row.html);
        case escape: return Text::qt(row.escape);
        case name: return Text::asciiNameCell(row);
        default: return {};
        }
    }
    if (role == Qt::FontRole) {
        // The name column keeps the view's own font; the other columns are set in the monospaced
        // one so that digits line up.
        if (index.column() == name) return {};
        QFont font = vantrell::VantrellType::font(Style::mono);
        if (index.column() == charColumn) font.setWeight(row.isControl ? QFont::Normal : QFont::DemiBold);
        return font;
    }
    if (role == Qt::ForegroundRole) {
        // The colour follows the theme of the widget that owns the model, so the model has to be
        // created with its table as parent. With another kind of parent or none, the cast gives
        // null.
        const auto* view = qobject_cast<const QWidget*>(QObject::parent());
        if (index.column() == name || (index.column() == charColumn && row.isControl))
            return ChromeStyle::themed(VantrellThemeToken::textSecondary, view);
        return {};
    }
    return {};
}

// The section is checked against the list of titles and not against the column count, so the
// titles must be in the order of the Column values.
QVariant MiscASCIIModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Words::columnTitles.size()) return {};
    if (role == Qt::DisplayRole) return Words::columnTitles[section];
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// --- The glyphs

void MiscGlyphModel::setCharacters(const std::vector<UnicodeCharRow>* characters) {
    // Only the pointer is kept: the vector has to outlive the model or be replaced here first. The
    // reset tells the view to drop what it knew about the old rows. Null is allowed and gives an
    // empty list.
    beginResetModel();
    characters_ = characters;
    endResetModel();
}

// Reads the size through the pointer at each call, so it follows the vector itself and not the
// size it had when it was set.
int MiscGlyphModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !characters_ ? 0 : static_cast<int>(characters_->size());
}

QVariant MiscGlyphModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !characters_ || static_cast<std::size_t>(index.row()) >= characters_->size()) return {};
    const UnicodeCharRow& row = (*characters_)[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return Text::glyphLabel(row);
    case Qt::ToolTipRole: return Text::glyphTooltip(row);
    case Qt::AccessibleTextRole: return Text::glyphAxLabel(row);
    case Qt::AccessibleDescriptionRole: return Words::glyphHint;
    // Passed as an unsigned integer, which QVariant holds natively; readers call toUInt and cast
    // back to char32_t.
    case scalarRole: return static_cast<uint>(row.scalar);
    default: return {};
    }
}

QFont glyphSquareFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(18);  // 18 points on the design's grid
    return font;
}

// Shapes the text in one line, because glyph runs exist only after a layout has been done. The
// runs include those from fallback fonts, so a character missing from the given font still passes
// when another font has it. One missing glyph is enough to fail the whole text, and so is a layout
// that yields no line.
bool fontsDrawEveryCharacter(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return false;
    // Glyph 0 of a font is its missing-glyph box: what is drawn when no
    // font of the fallback chain has the character.
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return true;
}

// Tries the label, then a substitute, then a middle dot, so that a square never shows a
// missing-glyph box for a label the fonts lack. Only U+2420, the symbol for space, has a
// substitute of its own: where no font draws it, U+2423, the open box, is tried. Any other label
// that cannot be drawn goes straight to the dot.
QString glyphSquareText(const UnicodeCharRow& row, const QFont& font) {
    const QString label = Text::glyphLabel(row);
    if (fontsDrawEveryCharacter(label, font)) return label;
    const QString openBox = QStringLiteral("\u2423");
    if (label == QStringLiteral("\u2420") && fontsDrawEveryCharacter(openBox, font)) return openBox;
    return QStringLiteral("\u00B7");
}

namespace {

// A glyph square: the character at 18 points in a 36-point rounded square,
// tinted when selected, fainter when hovered, faintest otherwise.
class GlyphDelegate final : public QStyledItemDelegate {
public:
    // The selected character is asked for through a callback at each paint, because the grid has
    // no selection of its own. A change therefore shows only once the grid is repainted.
    GlyphDelegate(std::function<bool(char32_t)> isSelected, QObject* parent)
        : QStyledItemDelegate(parent), isSelected_(std::move(isSelected)) {}

    // A fixed size, whatever the character, which is what the grid's uniform item sizes rely on.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {MiscASCIITableView::cellSide, MiscASCIITableView::cellSide};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The list view also asks for a cell of no index and no size at its
        // corner; the square, centred on that corner, would show a quarter
        // of itself over the first character.
        if (!index.isValid() || option.rect.isEmpty()) return;
        const auto* view = option.widget;
        const bool dark = view && vantrell::VantrellEnvironment::isDark(view);
        const auto scalar = static_cast<char32_t>(index.data(MiscGlyphModel::scalarRole).toUInt());
        QColor fill;
        if (isSelected_ && isSelected_(scalar)) {
            fill = vantrell::VantrellAccent::tinkerdesk().dark;
            fill.setAlphaF(0.18f);
        } else {
            // The same text colour serves both states, at 7 percent opacity under the mouse and 3
            // percent otherwise, so it suits dark and light themes alike.
            fill = ChromeStyle::textColor(dark);
            fill.setAlphaF(option.state & QStyle::State_MouseOver ? 0.07f : 0.03f);
        }
        // Centres the square in whatever room the cell has: a 36-pixel square in a cell 40 wide
        // starts 2 pixels in from the left. The same square bounds the fill and the centred
        // character.
        const QRectF square(option.rect.x() + (option.rect.width() - MiscASCIITableView::cellSide) / 2.0,
                            option.rect.y() + (option.rect.height() - MiscASCIITableView::cellSide) / 2.0,
                            MiscASCIITableView::cellSide, MiscASCIITableView::cellSide);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(square, 4, 4);
        painter->fillPath(path, fill);
        const QFont font = glyphSquareFont(option.font);
        painter->setFont(font);
        painter->setPen(ChromeStyle::textColor(dark));
        painter->drawText(square, Qt::AlignCenter, shownText(index, font));
        painter->restore();
    }

private:
    // Whether the fonts draw a label is asked once a label and font.
    QString shownText(const QModelIndex& index, const QFont& font) const {
        const QString label = index.data().toString();
        // The font is part of the key, so a new theme or type size gets its own entries and an
        // answer found for another font is not reused.
        const QString key = font.key() + QLatin1Char('\n') + label;
        if (const auto found = shown_.constFind(key); found != shown_.constEnd()) return *found;
        UnicodeCharRow row;
        row.scalar = static_cast<char32_t>(index.data(MiscGlyphModel::scalarRole).toUInt());
        row.glyph = label.toStdString();
        // The answer is returned as a copy, so a later insertion that rehashes the table cannot
        // invalidate it. The cache is mutable because painting is const.
        return *shown_.insert(key, glyphSquareText(row, font));
    }

    std::function<bool(char32_t)> isSelected_;
    mutable QHash<QString, QString> shown_;
};

// The block list: the name, and the start in hexadecimal at the far end.
class BlockModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // The start has a role of its own so that the delegate can place it apart from the name, while
    // the display and accessible texts remain the name alone.
    static constexpr int startRole = Qt::UserRole + 1;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(ASCIITable::blocks().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const UnicodeBlockInfo& block = ASCIITable::blocks()[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Text::qt(block.name);
        if (role == startRole) return Text::blockStart(block);
        return {};
    }
};

// Draws a row in two steps: the base class paints the name in a rectangle cut short on the right,
// then the hexadecimal start is drawn right-aligned in the room that was freed.
class BlockDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A row is as wide as the list gives it (the name is cut to its room),
    // never as wide as its name, which would scroll a narrow list sideways.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {1, QStyledItemDelegate::sizeHint(option, index).height()};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString start = index.data(BlockModel::startRole).toString();
        const QFont mono = vantrell::VantrellType::font(Style::monoSmall);
        // The 12 pixels are a 6-pixel gap before the start and the 6-pixel margin after it. For a
        // start 40 pixels wide in a row whose right edge is at 200, the name ends at 148 and the
        // start runs from 154 to 194.
        const int startWidth = QFontMetrics(mono).horizontalAdvance(start) + 12;
        QStyleOptionViewItem shorter = option;
        shorter.rect.setRight(option.rect.right() - startWidth);
        QStyledItemDelegate::paint(painter, shorter, index);
        painter->save();
        painter->setFont(mono);
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : ChromeStyle::themed(VantrellThemeToken::textSecondary, option.widget));
        painter->drawText(option.rect.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, start);
        painter->restore();
    }
};

// Builds one row widget per sample row and appends each to rows, which may already hold those of
// another column. showRows relies on that order when it assigns values by position. The sample
// fixes the labels and the number of rows; afterwards only the values are replaced.
QWidget* column(std::vector<DataRow*>& rows, const std::vector<Text::Row>& sample, int labelWidth) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Text::Row& row : sample) {
        auto* view = new DataRow(row.label, row.value, DataRow::Layout::inlined(labelWidth), row.code);
        layout->addWidget(view);
        rows.push_back(view);
    }
    return widget;
}

// Every copy on this screen goes through here, so the sensitivity test on the text is applied in
// each case.
void copyText(const QString& text) { Pasteboard::copy(text, Pasteboard::isSensitive(text), false); }

}  // namespace

// --- The screen

namespace {

// Out of the layout that holds it, before another takes it (a layout that
// takes a widget another holds warns).
void leaveLayout(QWidget* widget) {
    if (QWidget* parent = widget->parentWidget(); parent && parent->layout()) parent->layout()->removeWidget(widget);
}

// The card's two columns side by side. When the window is too narrow the
// same columns move into the stacked arrangement; measured without them,
// this one still tells the stack how wide it would be with them, which is
// how the stack chooses between the two.
class SideBySide final : public QWidget {
public:
    SideBySide(QWidget* left, QWidget* right) : left_(left), right_(right), across_(new QHBoxLayout(this)) {
        across_->setContentsMargins(0, 0, 0, 0);
        across_->setSpacing(12);
        across_->setAlignment(Qt::AlignTop);
        // The stretch goes in before the columns and stays when they leave. take puts them in at 0
        // and 1, ahead of it, so spare width always gathers at the right.
        across_->addStretch(1);
        take();
    }

    // Brings both columns back from wherever they are; insertWidget also makes them children of
    // this widget. In the constructor they have no parent yet, so leaving a layout does nothing.
    void take() {
        leaveLayout(left_);
        leaveLayout(right_);
        across_->insertWidget(0, left_, 0, Qt::AlignTop);
        across_->insertWidget(1, right_, 0, Qt::AlignTop);
    }

    QSize sizeHint() const override {
        // The left column stands for both, as they always move together. While they are away the
        // size is worked out from their own hints: columns 300 and 280 wide give 300 + 12 + 280 =
        // 592, and the height is that of the taller one.
        if (left_->parentWidget() == this) return QWidget::sizeHint();
        const QSize left = left_->sizeHint();
        const QSize right = right_->sizeHint();
        return {left.width() + across_->spacing() + right.width(), std::max(left.height(), right.height())};
    }

private:
    QWidget* left_;
    QWidget* right_;
    QHBoxLayout* across_;
};

}  // namespace

// Makes a card whose single set of rows can move between two arrangements. rows.shown must hold
// sample columns beforehand, since they decide how many rows are built, and rows.rows receives the
// left column's widgets followed by the right's. The stacked arrangement asks for the larger of
// the two minimum widths: with 200 and 180 it needs 200.
MiscCard* MiscASCIITableView::makeCard(CardRows& rows, int labelWidth) {
    auto* card = new MiscCard(QString(), QString());
    auto* fit = new FirstFitStack;
    QWidget* left = column(rows.rows, rows.shown[0], labelWidth);
    QWidget* right = column(rows.rows, rows.shown[1], labelWidth);
    auto* sideBySide = new SideBySide(left, right);
    // The stack's own from the start, but handed over as built only when
    // the stack is first measured: given as built, it was shown at once,
    // and showing it laid its rows out at a new widget's default width (each
    // value's text wrapped there), a pass the window's own layout then made
    // again at the card's real width.
    sideBySide->setParent(fit);
    // Hidden explicitly, so that it does not appear together with its parent before the stack
    // chooses it.
    sideBySide->hide();
    fit->addArrangement([sideBySide] { return sideBySide; });
    // The stacked arrangement waits for a window too narrow for the columns
    // side by side, and then takes the same rows: one set of rows, whichever
    // shows. Stacked, they are as narrow as the narrower column lets them be.
    fit->addArrangement(
        [] {
            // Made empty on purpose: the columns come in through the switch handler below, and
            // until then they stay in the arrangement that holds them.
            auto* stacked = new QWidget;
            auto* down = new QVBoxLayout(stacked);
            down->setContentsMargins(0, 0, 0, 0);
            down->setSpacing(0);
            return stacked;
        },
        [left, right] { return std::max(left->minimumSizeHint().width(), right->minimumSizeHint().width()); });
    // The columns have only one parent at a time, so each switch must carry them over. Without
    // this the newly chosen arrangement would be an empty widget. Index 0 is side by side, as that
    // arrangement was added first.
    fit->setOnSwitch([fit, sideBySide, left, right](int index) {
        if (index == 0) {
            sideBySide->take();
        } else {
            QLayout* down = fit->arrangementAt(1)->layout();
            // Both columns leave their old layout before either is added, and they go in left
            // first, so the order read downwards matches the order of rows.rows.
            leaveLayout(left);
            leaveLayout(right);
            down->addWidget(left);
            down->addWidget(right);
        }
        // Moved into another arrangement, a column shows when that one does.
        left->show();
        right->show();
    });
    card->addRow(fit);
    // Vertically the card may not exceed its size hint, so extra window height goes to the table
    // or the grid above it.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return card;
}

// The toolbar and the two empty slots are made before the first refresh, which uses them and then
// builds the section of the current mode. Both the state and the settings are held by reference,
// so they must outlive the view.
MiscASCIITableView::MiscASCIITableView(MiscASCIIState& ui, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), ui_(ui), defaults_(defaults) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // Each mode's section is built the first time it shows: most visits see
    // only one of them, and the Unicode one alone holds a splitter, two lists
    // and a card.
    sections_ = new QStackedWidget;
    screen->addContent(sections_, 1);
    // The order is fixed: slot 0 is ASCII and slot 1 Unicode, the same numbers that ensureSection
    // and refresh use.
    for (int i = 0; i < 2; ++i) {
        auto* slot = new QWidget;
        (new QVBoxLayout(slot))->setContentsMargins(0, 0, 0, 0);
        sections_->addWidget(slot);
    }

    connect(&ui_, &MiscASCIIState::changed, this, &MiscASCIITableView::refresh);
    // setMode only writes the setting, so this watch is what makes a click on a tab reach refresh.
    MiscPackSettings::watch(defaults_, {MiscPackKeys::asciiTableMode}, this, [this] { refresh(); });
    refresh();
}

// Builds a mode's widgets at most once, judging by table_ or grid_, which the builders set.
// refresh calls it before it touches any part of the section, so refreshASCII and refreshUnicode
// can use their members without null tests.
void MiscASCIITableView::ensureSection(MiscASCIIMode mode) {
    const bool ascii = mode == MiscASCIIMode::ascii;
    if (ascii ? table_ != nullptr : grid_ != nullptr) return;
    QWidget* slot = sections_->widget(ascii ? 0 : 1);
    slot->layout()->addWidget(ascii ? buildASCIISection() : buildUnicodeSection());
    if (!ascii) {
        // Hands over the address of the state's own list, so results stored later are read from
        // the same vector.
        glyphModel_->setCharacters(&ui_.characters());
        // Only the Unicode lists work off the GUI thread: the label that
        // says so comes with them, before Copy Table (hidden, a part of the
        // toolbar takes no room).
        workingLabel_ = new WorkingLabel;
        workingLabel_->hide();
        ToolBarFlowLayout* row = toolbar_->flowLayout();
        row->insertWidget(row->indexOf(copyTable_), workingLabel_);
    }
}

ToolBarRow* MiscASCIITableView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    toolbar_ = toolbar;
    std::vector<std::pair<MiscASCIIMode, QString>> modes;
    for (MiscASCIIMode m : allMiscASCIIModes) modes.emplace_back(m, Text::qt(rawValue(m)));
    // The tabs keep no mode of their own: they read the stored setting through mode and write it
    // through setMode.
    tabs_ = new ModeTabs(std::move(modes), ModeBinding<MiscASCIIMode>{[this] { return mode(); },
                                                                      [this](const MiscASCIIMode& m) { setMode(m); }});
    toolbar->addLeading(tabs_);
    // The prompt and label begin with the ASCII wording only as a start; refresh replaces them to
    // suit the mode. The one query is shared by both modes, so a text typed in one still applies
    // after a switch.
    query_ = new QueryField(Text::asciiPrompt(MiscASCIIMode::ascii), Text::asciiQueryLabel(MiscASCIIMode::ascii),
                            Words::queryIdealWidth,
                            {[this] { return ui_.query(); }, [this](const QString& text) { ui_.setQuery(text); }});
    toolbar->addLeading(query_);
    copyTable_ = new ChromeButton(Words::copyTableSymbol);
    copyTable_->setTitle(Words::copyTableTitle);
    copyTable_->setShowsTitle(true);
    copyTable_->setAccessibleName(Words::copyTableTitle);
    copyTable_->setToolTip(Words::copyTableHelp);
    connect(copyTable_, &QAbstractButton::clicked, this, [this] { copyTable(); });
    toolbar->addTrailing(copyTable_);
    return toolbar;
}

// Stacks the table and its empty hint in one place, with the card and the status line below. The
// table is page 0 of the stack, which refreshASCII selects by number, so it has to be added first.
QWidget* MiscASCIITableView::buildASCIISection() {
    auto* ascii = new QWidget;
    auto* asciiLayout = new QVBoxLayout(ascii);
    asciiLayout->setContentsMargins(0, 0, 0, 0);
    asciiLayout->setSpacing(8);
    tableStack_ = new QStackedWidget;
    tableStack_->addWidget(new EditorBox(buildTable()));
    asciiHint_ = new EmptyHint(QString(), Words::asciiEmptySymbol);
    tableStack_->addWidget(asciiHint_);
    // Low enough that the card and the status line below still fit the
    // smallest window; the table scrolls its rows.
    tableStack_->setMinimumHeight(140);
    asciiLayout->addWidget(tableStack_, 1);
    // Code 65, the letter A, serves as a sample to build the card's rows. Its values are replaced
    // before the card is shown for a selection.
    asciiRows_.shown = Text::asciiCardColumns(ASCIITable::rows().at(65));
    asciiCard_ = makeCard(asciiRows_, Words::asciiLabelWidth);
    asciiLayout->addWidget(asciiCard_);
    asciiStatus_ = new StatusLine;
    asciiLayout->addWidget(asciiStatus_);
    return ascii;
}

namespace {

// The table's header: its eight titles are measured once for the process
// (at each font, style and resolution they are drawn in), where the header
// measured them at every switch, once when the table took its model and
// again when the screen first showed, shaping each title both times.
class TitlesHeader final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    // Looks a title's size up among those already measured and asks the base class only for a new
    // combination. The list is static and has no lock, which holds because widgets are used on the
    // GUI thread only.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        // Holds what the measured size depends on here. The style is known by its class, so two
        // instances of the same style class share their entries, and the pixel ratio keeps screens
        // of different density apart.
        struct Key {
            QString text;
            QFont font;
            const QMetaObject* style;
            int dpi;
            qreal ratio;
            bool operator==(const Key&) const = default;
        };
        static std::vector<std::pair<Key, QSize>> measured;
        // Without a model there is no title to look up, and a sort indicator takes room that the
        // key does not record, so both cases are measured afresh and not kept.
        if (!model() || isSortIndicatorShown()) return QHeaderView::sectionSizeFromContents(logicalIndex);
        // Polished first, as the header measures: polishing may give it
        // another font.
        ensurePolished();
        Key key{model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                font(),
                style()->metaObject(),
                logicalDpiY(),
                devicePixelRatioF()};
        for (const auto& [kept, size] : measured)
            if (kept == key) return size;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // A few fonts at most (a theme's type size): past that the oldest go.
        if (measured.size() >= 64) measured.erase(measured.begin(), measured.begin() + 32);
        // Added after any trimming: a list of 64 loses its first 32 entries, and this one makes
        // 33. The entries are in order of insertion, so those dropped are the ones measured
        // earliest.
        measured.emplace_back(std::move(key), size);
        return size;
    }
};

}  // namespace

// The order of steps matters. The header is replaced before the model is set, so that it is the
// one that measures the titles; the column widths come after the model, since there are no
// sections to size before it; and the selection model exists only once a model is set.
QTableView* MiscASCIITableView::buildTable() {
    table_ = new QTableView;
    // As the table makes its own header.
    auto* header = new TitlesHeader(Qt::Horizontal, table_);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    table_->setHorizontalHeader(header);
    tableModel_ = new MiscASCIIModel(table_);
    table_->setModel(tableModel_);
    table_->setItemDelegate(new PlainItemDelegate(table_));
    table_->setAccessibleName(Words::tableLabel);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(false);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setMinimumSectionSize(32);
    for (int c = 0; c < static_cast<int>(columnWidths.size()); ++c)
        table_->setColumnWidth(c, columnWidths[static_cast<std::size_t>(c)].second);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &MiscASCIITableView::showMenu);
    // The row is translated to its code at once, because copyRow looks up the full table and not
    // the filtered one.
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        copyRow(tableModel_->rows()[static_cast<std::size_t>(index.row())].code, Text::ASCIICopy::character);
    });
    // Runs for the user's selection only. When a query hides the selected row, refreshASCII clears
    // the view's selection; without the flag that would also clear the code in the state, and the
    // card would vanish while typing.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (refreshing_) return;
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        // An empty selection becomes an empty optional. Otherwise the visible row is turned into
        // its character code, which stays valid when another filter moves the row.
        ui_.setSelection(rows.isEmpty() ? std::nullopt
                                        : std::optional<int>(tableModel_->rows()[static_cast<std::size_t>(
                                                                                     rows.first().row())]
                                                                 .code));
    });
    return table_;
}

// Puts the block list and the glyph pane in a splitter, above the card and the status line. The
// block list has stretch 0 and the pane 1, so a wider window gives its extra width to the
// characters.
QWidget* MiscASCIITableView::buildUnicodeSection() {
    auto* unicode = new QWidget;
    auto* unicodeLayout = new QVBoxLayout(unicode);
    unicodeLayout->setContentsMargins(0, 0, 0, 0);
    unicodeLayout->setSpacing(8);
    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->setMinimumHeight(180);
    split->addWidget(new EditorBox(buildBlockList()));
    split->addWidget(buildGlyphPane());
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    unicodeLayout->addWidget(split, 1);
    // U+00E9 is the sample that fixes the card's labels and number of rows; if the lookup finds
    // nothing, an empty row takes its place.
    unicodeRows_.shown = Text::unicodeCardColumns(ASCIITable::charRow(U'\u00E9').value_or(UnicodeCharRow{}));
    unicodeCard_ = makeCard(unicodeRows_, Words::unicodeLabelWidth);
    unicodeLayout->addWidget(unicodeCard_);
    unicodeStatus_ = new StatusLine;
    unicodeLayout->addWidget(unicodeStatus_);
    return unicode;
}

QListView* MiscASCIITableView::buildBlockList() {
    blocks_ = new QListView;
    blocks_->setModel(new BlockModel(blocks_));
    blocks_->setItemDelegate(new BlockDelegate(blocks_));
    blocks_->setAccessibleName(Words::blocksLabel);
    blocks_->setUniformItemSizes(true);
    blocks_->setMinimumWidth(180);
    blocks_->setFrameShape(QFrame::NoFrame);
    blocks_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Selections made by refreshUnicode are skipped here. Otherwise choosing a block for display
    // would call chooseBlock, which clears the query. An empty selection is ignored too, as the
    // state always has a block.
    connect(blocks_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (refreshing_) return;
        const QModelIndexList rows = blocks_->selectionModel()->selectedRows();
        if (rows.isEmpty()) return;
        ui_.chooseBlock(ASCIITable::blocks()[static_cast<std::size_t>(rows.first().row())]);
    });
    return blocks_;
}

// Builds the header over a stack of two pages, the grid and the hint for an empty list. Setting
// grid_ here also marks the Unicode section as built for ensureSection.
QWidget* MiscASCIITableView::buildGlyphPane() {
    auto* gridPane = new QWidget;
    gridPane->setMinimumWidth(300);
    auto* gridLayout = new QVBoxLayout(gridPane);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(4);
    gridHeader_ = new PaneHeader(QString());
    gridLayout->addWidget(gridHeader_);
    gridStack_ = new QStackedWidget;
    grid_ = new QListView;
    glyphModel_ = new MiscGlyphModel(grid_);
    grid_->setModel(glyphModel_);
    grid_->setItemDelegate(
        new GlyphDelegate([this](char32_t scalar) { return ui_.selectedScalar() == scalar; }, grid_));
    grid_->setViewMode(QListView::IconMode);
    grid_->setUniformItemSizes(true);
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    // A long list is laid out in steps of 512 items with event handling in between, so the window
    // keeps responding. A list of 1,000 characters takes two steps.
    grid_->setLayoutMode(QListView::Batched);
    grid_->setBatchSize(512);
    grid_->setSpacing(cellSpacing / 2);
    grid_->setGridSize(QSize(cellSide + cellSpacing, cellSide + cellSpacing));
    // The view's own selection is off: a click sets the scalar in the state, and the delegate
    // tints the square that matches it.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // Needed for the hover tint, as mouse moves are otherwise reported only while a button is
    // held.
    grid_->setMouseTracking(true);
    grid_->setFrameShape(QFrame::NoFrame);
    // With the bar always there, the room for the squares is the same for short and long lists, so
    // the number in a row does not change from one list to the next.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setAccessibleName(QStringLiteral("Characters"));
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) clickGlyph(static_cast<char32_t>(index.data(MiscGlyphModel::scalarRole).toUInt()));
    });
    gridStack_->addWidget(grid_);
    gridHint_ = new EmptyHint(QString(), Words::unicodeEmptySymbol);
    gridStack_->addWidget(gridHint_);
    gridLayout->addWidget(new EditorBox(gridStack_), 1);
    return gridPane;
}

// Read from the settings at every call and not kept in the view, so the stored value is the only
// one. ASCII is passed as the fallback.
MiscASCIIMode MiscASCIITableView::mode() const {
    return MiscPackSettings::readEnum(defaults_, MiscPackKeys::asciiTableMode, allMiscASCIIModes, MiscASCIIMode::ascii);
}

void MiscASCIITableView::setMode(MiscASCIIMode mode) {
    MiscPackSettings::writeEnum(defaults_, MiscPackKeys::asciiTableMode, mode);
}

// The code is used as the index into the full table, whose rows stand in code order. A code
// outside it is ignored and the clipboard stays as it was.
void MiscASCIITableView::copyRow(int code, Text::ASCIICopy what) {
    const auto& rows = ASCIITable::rows();
    if (code < 0 || static_cast<std::size_t>(code) >= rows.size()) return;
    copyText(Text::asciiCopyText(rows[static_cast<std::size_t>(code)], what));
}

// Filters the full table again with the present query, so the copied text has the rows on show:
// all of them for an empty query, or just the matches.
void MiscASCIITableView::copyTable() {
    copyText(Text::qt(ASCIITable::tsv(ASCIITable::filter(ui_.query().toStdString()))));
}

// Every click copies, also one on the character already selected, where the state sees no change
// and emits nothing.
void MiscASCIITableView::clickGlyph(char32_t scalar) {
    ui_.setSelectedScalar(scalar);
    copyText(Text::scalarText(scalar));
}

// The point is in the viewport's coordinates, both for finding the row and for placing the menu on
// the screen. Below the last row there is no index and no menu opens.
void MiscASCIITableView::showMenu(const QPoint& at) {
    const QModelIndex index = table_->indexAt(at);
    if (!index.isValid()) return;
    // Taken before the menu opens. exec runs an event loop of its own, so the rows could change
    // meanwhile; the actions hold the code and not a row number.
    const int code = tableModel_->rows()[static_cast<std::size_t>(index.row())].code;
    QMenu menu(this);
    for (std::size_t i = 0; i < Text::allASCIICopies.size(); ++i) {
        const Text::ASCIICopy what = Text::allASCIICopies[i];
        // Titles and kinds of copy are matched by position, so the two lists must have the same
        // order and menuTitles must not be shorter.
        menu.addAction(Words::menuTitles[static_cast<qsizetype>(i)], this, [this, code, what] { copyRow(code, what); });
    }
    menu.exec(table_->viewport()->mapToGlobal(at));
}

// Brings the toolbar, the current section and its card in line with the state and the stored mode.
// Only the section on show is filled; the other one catches up at the refresh that follows a
// switch of mode.
void MiscASCIITableView::refresh() {
    // Restores the earlier value on every way out. Should a refresh run inside another, the inner
    // one puts back true, and the flag falls only when the outer one ends.
    const QScopedValueRollback<bool> guard(refreshing_, true);
    const MiscASCIIMode m = mode();
    tabs_->refresh();
    query_->showText(ui_.query());
    query_->setPlaceholderText(Text::asciiPrompt(m));
    query_->setAccessibleName(Text::asciiQueryLabel(m));
    PartVisibility::setShown(copyTable_, m == MiscASCIIMode::ascii);
    ensureSection(m);
    sections_->setCurrentIndex(m == MiscASCIIMode::ascii ? 0 : 1);
    if (m == MiscASCIIMode::ascii)
        refreshASCII();
    else
        refreshUnicode();
    // The label is null until the Unicode section has been built for the first time.
    if (workingLabel_) workingLabel_->setVisible(working_);
}

namespace {
// Puts new values into the rows that makeCard built, left column first and then the right. With
// columns of 4 and 3 rows, values 0 to 3 go left and 4 to 6 right. The columns must hold at least
// one value between them, as the position is taken modulo their number.
void showRows(MiscASCIITableView::CardRows& rows, std::array<std::vector<Text::Row>, 2> columns) {
    std::vector<QString> values;
    for (const auto& c : columns)
        for (const Text::Row& row : c) values.push_back(row.value);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) rows.rows[i]->setValue(values[i % values.size()]);
    rows.shown = std::move(columns);
}
}  // namespace

// Filters first, then restores the selection by code, because the new rows may put that code
// elsewhere or leave it out.
void MiscASCIITableView::refreshASCII() {
    tableModel_->setRows(ASCIITable::filter(ui_.query().toStdString()));
    const std::size_t visible = tableModel_->rows().size();
    if (visible == 0) {
        asciiHint_->setText(Text::asciiNoMatch(ui_.query()));
        tableStack_->setCurrentWidget(asciiHint_);
    } else {
        tableStack_->setCurrentIndex(0);
    }
    const int row = ui_.selection() ? tableModel_->rowOf(*ui_.selection()) : -1;
    if (row >= 0) {
        const QModelIndex index = tableModel_->index(row, 0);
        // A row that is already selected is left alone, which spares the view a needless change at
        // each refresh.
        if (!table_->selectionModel()->isRowSelected(row, {})) {
            table_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Moves the keyboard position to the row as well, so the arrow keys go on from there.
            // NoUpdate keeps this call from altering the selection just made.
            table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    } else {
        // Clears the table's highlight but not the code in the state, so the row is selected again
        // once the query lets it through.
        table_->selectionModel()->clearSelection();
    }
    const auto& all = ASCIITable::rows();
    // Checked against the full table and not the visible rows: the card stays up while a query
    // hides its row, and a code out of range shows none.
    const bool hasCard = ui_.selection() && *ui_.selection() >= 0 && static_cast<std::size_t>(*ui_.selection()) < all.size();
    PartVisibility::setShown(asciiCard_, hasCard);
    if (hasCard) {
        const ASCIITableRow& selected = all[static_cast<std::size_t>(*ui_.selection())];
        asciiCard_->header()->setTitle(Text::qt(selected.glyph));
        asciiCard_->setDetail(Text::qt(selected.name));
        showRows(asciiRows_, Text::asciiCardColumns(selected));
    }
    asciiStatus_->setValues(Text::asciiStatus(visible));
}

// Requests the list for the current query and block, then shows what the state holds now. When a
// result comes, setCharacters emits changed and this runs again with the new list. ensureSection
// must have been called before, as the lists, the card and the working label are used without a
// test.
void MiscASCIITableView::refreshUnicode() {
    const bool searching = Text::unicodeSearching(ui_.query());
    runner_.request(
        UnicodeKey{ui_.query(), ui_.block()}, 0,
        [this](bool working) {
            // Kept as well as shown, because the empty hint below and the end of refresh need to
            // know whether work is running.
            working_ = working;
            workingLabel_->setVisible(working);
        },
        [this](std::vector<UnicodeCharRow> found) { ui_.setCharacters(std::move(found)); },
        [](const UnicodeKey& key, const CancellationToken& token) {
            // The work uses only the key and the token it is given, not the view or its state, so
            // it can run off the GUI thread. A query of blanks alone is trimmed to nothing and
            // lists the block. A search polls the token and can stop early; both kinds of list are
            // given a limit.
            const QString trimmed = key.query.trimmed();
            if (!trimmed.isEmpty())
                return ASCIITable::searchCharacters(trimmed.toStdString(), Words::searchLimit,
                                                    [&token] { return token.isCancelled(); });
            return ASCIITable::characters(key.block, Words::blockLimit);
        });

    const auto& blocks = ASCIITable::blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Finds the row of the state's block by comparison; the list model shows the same
        // sequence, so the position serves as its row.
        if (blocks[i] != ui_.block()) continue;
        const QModelIndex index = blocks_->model()->index(static_cast<int>(i), 0);
        if (!blocks_->selectionModel()->isSelected(index)) {
            blocks_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            blocks_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
        break;
    }
    // While a request is still running these are the characters of an earlier one, so the title's
    // count belongs to the list on show.
    const auto& characters = ui_.characters();
    const Text::GridHeader header = Text::unicodeGridHeader(searching, characters.size(), ui_.block());
    gridHeader_->setTitle(header.title);
    gridHeader_->setDetail(header.detail);
    if (glyphModel_->rowCount() != static_cast<int>(characters.size()) ||
        (!characters.empty() && grid_->model()->index(0, 0).data(MiscGlyphModel::scalarRole).toUInt() !=
                                    static_cast<uint>(characters.front().scalar)) ||
        (!characters.empty() &&
         grid_->model()->index(glyphModel_->rowCount() - 1, 0).data(MiscGlyphModel::scalarRole).toUInt() !=
             static_cast<uint>(characters.back().scalar)))
        glyphModel_->setCharacters(&characters);
    else
        grid_->viewport()->update();
    // Waits for the work to end: an empty list during a request may only mean that nothing has
    // arrived yet, and the hint would wrongly say there are no results.
    if (characters.empty() && !working_) {
        gridHint_->setText(Text::unicodeNoResults(searching, ui_.query()));
        gridStack_->setCurrentWidget(gridHint_);
    } else {
        gridStack_->setCurrentWidget(grid_);
    }
    // Looked up by scalar and not in the current list, so the card stays when another block or a
    // search takes the character off the grid. With no selection, or a scalar the lookup does not
    // know, the card is hidden.
    const std::optional<UnicodeCharRow> selected =
        ui_.selectedScalar() ? ASCIITable::charRow(*ui_.selectedScalar()) : std::nullopt;
    PartVisibility::setShown(unicodeCard_, selected.has_value());
    if (selected) {
        unicodeCard_->header()->setTitle(Text::glyphLabel(*selected));
        unicodeCard_->setDetail(Text::qt(selected->name));
        showRows(unicodeRows_, Text::unicodeCardColumns(*selected));
    }
    unicodeStatus_->setValues(Text::unicodeStatus(selected));
}

}  // namespace tinkerdesk

#include "moc_MiscASCIITableView.cpp"
