/*
 * Builds the colour shades screen and paints its swatch tiles. User edits are not applied to the
 * results directly: they go to the pack state or the settings store, whose change signals lead to
 * refresh. That one method reads both sources again, parses the colour, derives swatches and
 * export text, and hands them to the widgets. Because refresh also writes to the input controls,
 * those writes must not come back as user edits, which is why signals are blocked or user-only
 * signals are used. The grid reuses its tiles between palettes, and each tile copies its own hex
 * text when clicked.
 */
#include "Tinkerdesk/WebPack/WebShadesView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;
namespace Text = WebShades;

// --- Tile ------------------------------------------------------------------

WebSwatchTile::WebSwatchTile(QWidget* parent) : QAbstractButton(parent) {
    setFont(Type::font(Type::Style::monoSmall));
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab and copied with Space; a click does not take focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &WebSwatchTile::copy);
}

void WebSwatchTile::setSwatch(const ColorShadesSwatch& swatch, bool isBase) {
    // A new name means the reused tile now stands for another swatch, so "Copied" must go, and the
    // raised counter makes a pending reset timer do nothing. A new colour under the same name
    // keeps the message until its timer runs out.
    if (swatch.name != swatch_.name) {
        copied_ = false;
        ++generation_;
    }
    swatch_ = swatch;
    isBase_ = isBase;
    hex_ = Text::hexText(swatch.color);
    setToolTip(Text::tileHelp(hex_).toHtmlEscaped());
    setAccessibleName(Text::tileAccessibleName(QString::fromStdString(swatch.name), hex_, isBase));
    update();
}

QString WebSwatchTile::shownValue() const { return copied_ ? Text::copiedText() : hex_; }

QColor WebSwatchTile::textColor() const {
    // The dark ink is black at alpha 204 (0.8 * 255), so a little of the tile's colour shows
    // through it; white is opaque.
    if (Text::tileTextIsDark(ColorTool::luminance(swatch_.color))) return QColor(0, 0, 0, qRound(0.8 * 255));
    return QColor(Qt::white);
}

QColor WebSwatchTile::borderColor() const {
    return hovering_ ? vantrell::VantrellAccent::of(this).dark : ChromeStyle::hairline(this);
}

// paintEvent insets the stroke by half this width, so the thicker hover border grows inwards and
// the tile keeps its size.
qreal WebSwatchTile::borderWidth() const { return hovering_ ? 1.5 : 0.5; }

// Only a lower bound for the width: WebSwatchGrid::place sets the real geometry and stretches
// tiles to fill the row.
QSize WebSwatchTile::sizeHint() const { return {minimumWidth, minimumHeight}; }
QSize WebSwatchTile::minimumSizeHint() const { return {minimumWidth, minimumHeight}; }

// Copies hex_ and not shownValue, so a click while "Copied" is on the tile still copies the
// colour.
void WebSwatchTile::copy() {
    Pasteboard::copy(hex_, Pasteboard::isSensitive(hex_), false);
    copied_ = true;
    update();
    // Each click resets on its own; a later click does not prolong the first.
    const quint64 generation = generation_;
    // The tile is the timer's context object, so a tile destroyed in the meantime is never called.
    // If the counter was 3 at the click and setSwatch has since made it 4, the message was already
    // cleared and this timer leaves the newer state alone.
    QTimer::singleShot(copiedMilliseconds, this, [this, generation] {
        if (generation != generation_) return;
        copied_ = false;
        update();
    });
}

// Paints from the back forwards: filled shape, border, name, base dot, value, and the focus ring
// last so nothing covers it. The two text lines are placed upwards from the bottom edge.
void WebSwatchTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = borderWidth();
    const QRectF outer = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(outer, cornerRadius, cornerRadius);
    painter.fillPath(shape, webColor(swatch_.color));
    // The stroke lies inside the edge.
    painter.setPen(QPen(borderColor(), w));
    painter.setBrush(Qt::NoBrush);
    const qreal half = w / 2;
    // With the hover width of 1.5 the rectangle shrinks by 0.75 on each side. The radius shrinks
    // by the same amount, which keeps the border's curve parallel to the filled corner.
    painter.drawRoundedRect(outer.adjusted(half, half, -half, -half), cornerRadius - half, cornerRadius - half);

    const QColor ink = textColor();
    painter.setPen(ink);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QRect inner = rect().adjusted(padding, padding, -padding, -padding);
    const int lineHeight = metrics.height();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a bottom of 55 and
    // a line height of 14, the value starts at 42 and the name, two pixels higher up, at 26.
    const int valueTop = inner.bottom() + 1 - lineHeight;
    const int nameTop = valueTop - 2 - lineHeight;
    const QString name = QString::fromStdString(swatch_.name);
    int nameWidth = inner.width();
    // Reserves the 4 pixel gap and the 5 pixel dot, so a long name is elided early enough to leave
    // the dot inside the padding.
    if (isBase_) nameWidth -= 4 + 5;
    const QString shownName = metrics.elidedText(name, Qt::ElideRight, std::max(0, nameWidth));
    painter.drawText(QRect(inner.left(), nameTop, nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     shownName);
    if (isBase_) {
        // Measured from the elided name, so the dot follows the text really drawn. x is the dot's
        // left edge; adding the radius of 2.5 gives its centre.
        const qreal x = inner.left() + metrics.horizontalAdvance(shownName) + 4;
        const qreal y = nameTop + lineHeight / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(x + 2.5, y), 2.5, 2.5);
        // The dot was drawn without a pen, and text is drawn with the pen, so the value below
        // would not appear if the ink were not set again.
        painter.setPen(ink);
    }
    painter.drawText(QRect(inner.left(), valueTop, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(shownValue(), Qt::ElideRight, inner.width()));
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, outer, this);
}

// The hover flag changes border colour and width, both read only while painting, so a repaint has
// to be requested here and in leaveEvent.
void WebSwatchTile::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WebSwatchTile::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// --- Grid ------------------------------------------------------------------

WebSwatchGrid::WebSwatchGrid(QWidget* parent) : QWidget(parent) {
    // Makes layouts ask heightForWidth, since the number of rows depends on how many columns fit
    // the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// n tiles need n minimum widths and n - 1 gaps; adding one gap to the width turns that into a
// plain division. With a tile minimum of 80 and a gap of 8, a width of 344 gives 352 / 88 = 4. At
// least one column is returned because callers divide by the result.
int WebSwatchGrid::columns(int width) {
    return std::max(1, (width + spacing) / (WebSwatchTile::minimumWidth + spacing));
}

int WebSwatchGrid::heightForWidth(int width) const {
    // Without this, zero rows would still yield the padding minus one gap.
    if (shown_ == 0) return 0;
    const int cols = columns(width);
    // Rounds up, so a partly filled row counts: 11 tiles in 4 columns give 14 / 4 = 3 rows.
    const int rows = (shown_ + cols - 1) / cols;
    return 2 * verticalPadding + rows * WebSwatchTile::minimumHeight + (rows - 1) * spacing;
}

QSize WebSwatchGrid::sizeHint() const {
    // Prefers room for four columns at their minimum width, with the height that follows from it.
    const int width = 4 * WebSwatchTile::minimumWidth + 3 * spacing;
    return {width, heightForWidth(width)};
}

// Tiles past shown_ may exist from a larger palette but are hidden, so their indexes give null as
// well.
WebSwatchTile* WebSwatchGrid::tile(int index) const {
    return index >= 0 && index < shown_ ? tiles_[std::size_t(index)] : nullptr;
}

// Fills the existing tiles in order and creates only the ones lacking. Tiles are children of the
// grid and are never removed here, so going from 11 swatches to 5 hides six, and going back to 11
// creates none.
void WebSwatchGrid::setSwatches(const std::vector<ColorShadesSwatch>& swatches,
                                const std::optional<RGBAColor>& base) {
    // Swatches past maxTiles get no tile.
    const int count = std::min(int(swatches.size()), maxTiles);
    while (int(tiles_.size()) < count) tiles_.push_back(new WebSwatchTile(this));
    for (int i = 0; i < count; ++i) {
        const ColorShadesSwatch& swatch = swatches[std::size_t(i)];
        tiles_[std::size_t(i)]->setSwatch(swatch, Text::isBase(swatch, base));
    }
    const bool countChanged = count != shown_;
    shown_ = count;
    // Runs after the tiles have their content, so a newly shown tile does not appear with an
    // earlier palette's swatch.
    for (std::size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->setVisible(int(i) < count);
    // The height depends on count and width alone. A change of colours skips the layout request,
    // and a change of width is handled by resizeEvent.
    if (countChanged) {
        // In a scroll area that resizes its widget, the minimum height is what makes the content
        // scroll instead of being squeezed into the viewport.
        setMinimumHeight(heightForWidth(width()));
        updateGeometry();
    }
    // Needed even when the count is the same before and after, as it is cheap and leaves every
    // shown tile on the grid's current columns.
    place();
}

void WebSwatchGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int needed = heightForWidth(width());
    // Changing the minimum height can bring another resize. At the same width the needed height is
    // the same, so the comparison ends the cycle.
    if (minimumHeight() != needed) setMinimumHeight(needed);
    place();
}

void WebSwatchGrid::place() {
    const int cols = columns(width());
    // Shares out what the gaps leave: 4 columns, a gap of 8 and a width of 402 give (402 - 24) / 4
    // = 94, with 2 pixels left over at the right. The lower bound matters when the grid is
    // narrower than one tile.
    const int tileWidth = std::max(WebSwatchTile::minimumWidth, (width() - (cols - 1) * spacing) / cols);
    for (int i = 0; i < shown_; ++i) {
        // Fills row by row: tile 5 in 4 columns lands in row 1, column 1, both counted from 0.
        const int row = i / cols;
        const int column = i % cols;
        tiles_[std::size_t(i)]->setGeometry(column * (tileWidth + spacing),
                                            verticalPadding + row * (WebSwatchTile::minimumHeight + spacing),
                                            tileWidth, WebSwatchTile::minimumHeight);
    }
}

// --- Screen ----------------------------------------------------------------

namespace {
// Returned without a parent; the layout or toolbar it is added to takes it over. The fixed policy
// with AdjustToContents keeps the picker as wide as its items need.
QComboBox* fixedPicker(const QString& name) {
    auto* picker = new QComboBox;
    picker->setAccessibleName(name);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return picker;
}

// Passing the pane to the constructor installs the layout on it, so the pane owns the column.
QVBoxLayout* paneColumn(QWidget* pane) {
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    return column;
}
}  // namespace

// The pack state and the settings are kept by reference and used for as long as the screen lives,
// so both must outlive it.
WebShadesView::WebShadesView(PackToolState& pack, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), pack_(pack), defaults_(defaults) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // The base colour: text, well and Paste.
    screen->addContent(buildInputRow());
    // The palette kind and its one option.
    screen->addContent(buildToolbar());

    // Swatches beside (or over) the export.
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(buildSwatchPane(), AdaptivePanePosition::first, 260, 160);
    split_->addPane(buildExportPane(), AdaptivePanePosition::last, 260, 160);
    screen->addContent(split_, 1);

    // Status.
    status_ = new StatusLine;
    screen->addContent(status_);

    // Connected only after every pane is built, because refresh uses all of their widgets without
    // checking for null. The direct call that follows fills the screen for the first time, before
    // any change signal.
    connect(&pack_, &PackToolState::changed, this, &WebShadesView::refresh);
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, &WebShadesView::settingChanged);
    refresh();
}

QWidget* WebShadesView::buildInputRow() {
    auto* inputRow = new QWidget;
    auto* inputLayout = new QHBoxLayout(inputRow);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(8);
    field_ = new QLineEdit;
    keepShort(field_);
    field_->setPlaceholderText(Text::inputPlaceholder());
    field_->setAccessibleName(QStringLiteral("Base colour"));
    Type::apply(field_, Type::Style::mono);
    // Only the user's own edits go back: the field holds at most its
    // 32,767 characters, and a longer pasted text stays whole in the state.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { pack_.setInput(text); });
    inputLayout->addWidget(field_, 1);
    // The well keeps to the parsed colour through the first function and shows the fallback while
    // there is none. A pick is written as input text, so it replaces what was typed and takes the
    // same path through refresh.
    well_ = new WebColorWell(Text::wellTitle(),
                             {[this] { return parsed_.base().value_or(Text::fallbackWellColour); },
                              [this](const RGBAColor& picked) { pack_.setInput(Text::pickedText(picked)); }},
                             false);
    inputLayout->addWidget(well_, 0, Qt::AlignVCenter);
    paste_ = makeTitledChromeButton(QStringLiteral("doc.on.clipboard"), QStringLiteral("Paste"), {},
                                    [this] { pasteColour(); });
    paste_->setAccessibleName(QStringLiteral("Paste colour"));
    inputLayout->addWidget(paste_, 0, Qt::AlignVCenter);
    return inputRow;
}

ToolBarRow* WebShadesView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<ShadeSet, QString>> sets;
    for (const auto& row : WebShades::shadeSetTable)
        sets.emplace_back(row.value, QString::fromUtf8(row.rawValue.data(), qsizetype(row.rawValue.size())));
    // The tabs read the stored kind and write its raw value back; showControls refreshes them when
    // the setting changes by another route.
    tabs_ = new ModeTabs(sets, ModeBinding<ShadeSet>{[this] { return set(); }, [this](const ShadeSet& value) {
                                                         defaults_.setValue(WebShadesSettings::set,
                                                                            QString::fromUtf8(WebShades::rawValue(value)));
                                                     }});
    tabs_->setAccessibleName(QStringLiteral("Palette type"));
    toolbar->addLeading(tabs_);
    pin_ = new QCheckBox(QStringLiteral("Pin Input at 500"));
    pin_->setToolTip(QStringLiteral("Off: the input lands on the step closest to its lightness").toHtmlEscaped());
    // toggled also fires for changes made in code, so showControls has to block it while it sets
    // the box.
    connect(pin_, &QCheckBox::toggled, this, [this](bool on) { defaults_.setValue(WebShadesSettings::pin500, on); });
    toolbar->addTrailing(pin_);
    steps_ = new QSpinBox;
    // showControls clamps to the same 3 to 20; the two ranges must change together.
    steps_->setRange(3, 20);
    steps_->setSingleStep(1);
    steps_->setSuffix(QStringLiteral(" Steps"));
    steps_->setFont(Type::spec(Type::Style::body).tabular(true).font());
    steps_->setAccessibleName(QStringLiteral("Number of steps"));
    steps_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The comparison with the stored value avoids writing a number that is already there.
    connect(steps_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != steps()) defaults_.setValue(WebShadesSettings::steps, value);
    });
    toolbar->addTrailing(steps_);
    harmony_ = fixedPicker(QStringLiteral("Harmony"));
    for (const auto& row : colorShadesHarmonyTable)
        harmony_->addItem(QString::fromUtf8(row.rawValue.data(), qsizetype(row.rawValue.size())));
    // activated comes only from the user's choice, not from setCurrentIndex. Items were added in
    // table order, so the index leads straight to the table row, and the check keeps out -1.
    connect(harmony_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(colorShadesHarmonyTable.size()))
            defaults_.setValue(WebShadesSettings::harmony,
                               QString::fromUtf8(rawValue(colorShadesHarmonyTable[std::size_t(index)].value)));
    });
    toolbar->addTrailing(harmony_);
    return toolbar;
}

QWidget* WebShadesView::buildSwatchPane() {
    auto* swatchPane = new QWidget;
    auto* swatchColumn = paneColumn(swatchPane);
    swatchesHeader_ = new PaneHeader(Text::swatchesTitle());
    swatchColumn->addWidget(swatchesHeader_);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* gridHolder = new QWidget;
    gridHolder->setAutoFillBackground(false);
    auto* holderColumn = new QVBoxLayout(gridHolder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    grid_ = new WebSwatchGrid;
    holderColumn->addWidget(grid_);
    // Takes up spare height, so a short palette stays at the top of the pane.
    holderColumn->addStretch(1);
    scroll_->setWidget(gridHolder);
    swatchColumn->addWidget(scroll_, 1);
    empty_ = new QuietEmptyState(QStringLiteral("swatchpalette"), Text::emptyTitle(false));
    // A sample goes into the pack state as if it had been typed. Each link captures its own copy
    // of the text.
    for (const QString& sample : Text::samples)
        empty_->addAction(new SampleLink(sample, [this, sample] { pack_.setInput(sample); }));
    // Shares the column with the scroll area; refresh shows exactly one of the two.
    emptyBox_ = new EditorBox(empty_);
    swatchColumn->addWidget(emptyBox_, 1);
    return swatchPane;
}

QWidget* WebShadesView::buildExportPane() {
    auto* exportPane = new QWidget;
    auto* exportColumn = paneColumn(exportPane);
    auto* exportRow = new QWidget;
    auto* exportLayout = new QHBoxLayout(exportRow);
    exportLayout->setContentsMargins(0, 0, 0, 0);
    exportLayout->setSpacing(8);
    export_ = fixedPicker(QStringLiteral("Export"));
    for (const auto& row : colorShadesExportTable)
        export_->addItem(QString::fromUtf8(row.rawValue.data(), qsizetype(row.rawValue.size())));
    // As with the harmony picker, the row order must match the table, because the index alone
    // selects the format.
    connect(export_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(colorShadesExportTable.size()))
            defaults_.setValue(WebShadesSettings::exportFormat,
                               QString::fromUtf8(rawValue(colorShadesExportTable[std::size_t(index)].value)));
    });
    exportLayout->addWidget(export_);
    name_ = new QLineEdit;
    name_->setPlaceholderText(QStringLiteral("Name"));
    name_->setMaximumWidth(140);
    name_->setToolTip(QStringLiteral("Token name, e.g. brand \u2192 --brand-500").toHtmlEscaped());
    name_->setAccessibleName(QStringLiteral("Token name"));
    Type::apply(name_, Type::Style::mono);
    // Each keystroke is stored and so leads to a refresh, which rebuilds the export under the new
    // name.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { defaults_.setValue(WebShadesSettings::name, text); });
    exportLayout->addWidget(name_, 1);
    exportLayout->addStretch(0);
    exportColumn->addWidget(exportRow);
    // The pane is created with the stored format's title and language; refresh changes them in
    // place later.
    const ColorShadesExport format = exportFormat();
    OutputPaneOptions paneOptions;
    paneOptions.axLabel = Text::exportAccessibleName(format);
    paneOptions.language = Text::exportLanguage(format);
    paneOptions.primary = true;
    paneOptions.tool = Tool::colorShades;
    output_ = new OutputPane(Text::exportTitle(format), paneOptions);
    exportColumn->addWidget(output_, 1);
    return exportPane;
}

WebShadesView::~WebShadesView() = default;

WebShadesView::ShadeSet WebShadesView::set() const {
    return storedRawValue(defaults_, WebShadesSettings::set, WebShades::shadeSetTable, ShadeSet::scale);
}

int WebShadesView::steps() const {
    // Passed on as stored (the engine clamps it), only kept inside int.
    const std::int64_t stored = storedInt(defaults_, WebShadesSettings::steps, WebShadesSettings::defaultSteps);
    // A stored 5000000000 becomes 2147483647 here, where a plain cast could turn it into an
    // unrelated number.
    return int(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ColorShadesHarmony WebShadesView::harmony() const {
    return storedRawValue(defaults_, WebShadesSettings::harmony, colorShadesHarmonyTable,
                          ColorShadesHarmony::complementary);
}

bool WebShadesView::pin500() const { return storedBool(defaults_, WebShadesSettings::pin500, false); }

ColorShadesExport WebShadesView::exportFormat() const {
    return storedRawValue(defaults_, WebShadesSettings::exportFormat, colorShadesExportTable, ColorShadesExport::css);
}

QString WebShadesView::tokenName() const {
    return storedString(defaults_, WebShadesSettings::name, WebShadesSettings::defaultName);
}

// Filled by position, so the order must stay that of the fields in PaletteOptions.
WebShades::PaletteOptions WebShadesView::options() const { return {set(), steps(), harmony(), pin500()}; }

void WebShadesView::pasteColour() {
    Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) {
        // Without a string the current input stays as it is. Otherwise the text goes to the pack
        // state and not through the field, whose length limit would cut it.
        if (!text) return;
        // Trimmed in place: a pasted text of many megabytes is not copied again.
        pack_.setInput(std::move(*text).trimmed());
    });
}

// The store reports other keys too, and those must not cause a new derivation. A setting added to
// this screen needs its key here, or its change would not show until the next refresh.
void WebShadesView::settingChanged(const QString& key) {
    if (key == WebShadesSettings::set || key == WebShadesSettings::steps || key == WebShadesSettings::harmony ||
        key == WebShadesSettings::pin500 || key == WebShadesSettings::exportFormat || key == WebShadesSettings::name)
        refresh();
}

// Brings the controls in line with the store and shows only the option that the current kind uses:
// pinning for the scale, steps for tints, shades and tones, and the picker for harmony.
void WebShadesView::showControls() {
    const ShadeSet current = set();
    tabs_->refresh();
    pin_->setVisible(current == ShadeSet::scale);
    const bool ramp = current == ShadeSet::tints || current == ShadeSet::shades || current == ShadeSet::tones;
    steps_->setVisible(ramp);
    harmony_->setVisible(current == ShadeSet::harmony);
    {
        // Unblocked, setChecked would emit toggled and write the setting back while it is being
        // shown.
        const QSignalBlocker block(pin_);
        pin_->setChecked(pin500());
    }
    {
        // A stored 50 appears as 20. Unblocked, valueChanged would see that 20 differs from 50 and
        // overwrite the stored number merely by showing the screen.
        const QSignalBlocker block(steps_);
        steps_->setValue(std::clamp(steps(), 3, 20));
    }
    const ColorShadesHarmony currentHarmony = harmony();
    // Needs no blocker, since the picker's handler listens to activated only. If no row matches,
    // the selection stays as it was.
    for (std::size_t i = 0; i < colorShadesHarmonyTable.size(); ++i)
        if (colorShadesHarmonyTable[i].value == currentHarmony) harmony_->setCurrentIndex(int(i));
    const ColorShadesExport format = exportFormat();
    for (std::size_t i = 0; i < colorShadesExportTable.size(); ++i)
        if (colorShadesExportTable[i].value == format) export_->setCurrentIndex(int(i));
    const QString name = tokenName();
    // setText moves the cursor to the end, so skipping equal text lets the user go on typing in
    // the middle of the name.
    if (name_->text() != name) name_->setText(name);
}

// Derives everything first and then updates the widgets, so they all show the same input and
// settings. It may run at any time after construction and starts from the sources, not from
// earlier results.
void WebShadesView::refresh() {
    ++derivations_;
    const QString& input = pack_.input();
    // The field shows what it can hold; compared on its own length, so a
    // pasted text of megabytes costs one short copy.
    const QString shown = input.left(field_->maxLength());
    // Of a 40,000 character paste the field shows the first 32,767, while parseBase below still
    // gets all of it. setText does not emit textEdited, so the shortened text never replaces the
    // input, and equal text is skipped to keep the cursor in place.
    if (field_->text() != shown) field_->setText(shown);

    // Read once and used for both the swatches and the status line, so the two describe the same
    // palette.
    const WebShades::PaletteOptions palette = options();
    // Must come before the well is refreshed, because the well's colour function reads parsed_.
    parsed_ = WebShades::parseBase(input);
    const std::optional<RGBAColor> base = parsed_.base();
    swatches_ = WebShades::swatches(base, palette);
    const ColorShadesExport format = exportFormat();
    exportText_ = WebShades::exportText(swatches_, tokenName(), format);

    showControls();
    well_->refresh();

    swatchesHeader_->setDetail(Text::swatchesDetail(swatches_.size()));
    // Decides between the grid and the empty state; blank and unreadable input both give no
    // swatches.
    const bool any = !swatches_.empty();
    grid_->setSwatches(swatches_, base);
    scroll_->setVisible(any);
    emptyBox_->setVisible(!any);
    // Only the title tells a failure from blank input here; the reason itself goes to the status
    // line.
    empty_->setTitle(Text::emptyTitle(parsed_.kind == WebShades::ParsedBase::Kind::failure));

    output_->setTitle(Text::exportTitle(format), Text::exportAccessibleName(format));
    output_->setLanguage(Text::exportLanguage(format));
    // A refresh that leaves the export as it was does not set the pane's text again.
    if (output_->text() != exportText_) output_->setText(exportText_);

    status_->setValues(WebShades::status(parsed_, swatches_.size(), palette));
}

}  // namespace tinkerdesk

#include "moc_WebShadesView.cpp"
