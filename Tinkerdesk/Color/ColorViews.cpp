/*
 * Paints the colour screen's views and fills their rows from an RGBAColor handed in through
 * setColor(). The painted views (swatch, picker button, simulation tile) store the colour, ignore
 * an equal one and draw from it in paintEvent(); the cards and the strip store no colour and push
 * text from ColorTool and ColorText into widgets made once. Painting follows one order: rounded
 * clip, checkerboard, colour, label, border. Rows are paired by index with fixed tables, so a
 * constructor and its setColor() must walk the same table. On a restyle the painted views repaint,
 * while a label that holds its colour is given it again.
 */
#include "Tinkerdesk/Color/ColorViews.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Color/ColorText.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk::ColorViews {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

// The order here is the order of the rows on the formats card. FormatsCard pairs formats_[i] with
// allFormats[i] both when it builds and when it updates.
constexpr std::array<ColorFormat, 6> allFormats = {ColorFormat::hex,  ColorFormat::rgb,     ColorFormat::hsl,
                                                   ColorFormat::hsb,  ColorFormat::swiftUI, ColorFormat::nsColor};
// Compares the counts, not the entries: a format added to the table stops the build until this
// list grows, and the header's array of six rows has to grow with it.
static_assert(allFormats.size() == colorFormatTable.size());

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A border along the inside of the rounded rectangle.
void strokeInside(QPainter& painter, const QRectF& bounds, qreal radius, qreal width, const QColor& color) {
    // A pen is centred on its outline, so moving the outline in by half the width keeps the whole
    // stroke within bounds. The radius shrinks by the same amount to stay concentric: width 1 and
    // radius 6 give an inset of 0.5 and a radius of 5.5.
    const qreal inset = width / 2;
    // The painting views arrive with their rounded clip still set, which could cut into the
    // border's smoothed edge. Clipping stays off on return, so whatever has to stay inside the
    // rounded shape must be drawn before this call.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

// A rule in the separator colour with 4 points clear above and below.
class PaddedDivider final : public QWidget {
public:
    // 4 clear, 1 of rule and 4 clear make 9; paintEvent() draws the rule at y = 4 to match.
    PaddedDivider() { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 4, width(), 1), ChromeStyle::themed(VantrellThemeToken::separator, this));
    }
};

// A card made narrower lays its rows out at their old heights before their
// values have wrapped to the new width; the values then grow, but the card
// keeps the rows it placed. Once the values have settled (a posted call
// later), the card places its rows again.
bool placingAgain = false;

void relayoutAfterWidthChange(QWidget* owner, ResultCard* card, const QResizeEvent* event) {
    // The second pass can resize the owner and so come back here; without the flag each pass could
    // post the next. A change of height alone does not alter how values wrap, so it is skipped.
    // The event is read now and not captured, because it is gone by the time the posted call runs.
    if (placingAgain || event->oldSize().width() == event->size().width()) return;
    // The owner is the call's context object: if it is destroyed first, Qt drops the call, and the
    // card, its child, is never touched after deletion.
    QMetaObject::invokeMethod(
        owner,
        [card] {
            placingAgain = true;
            QLayout* layout = card->contentLayout();
            // Qt's box layouts ignore a rectangle equal to the one they already have when nothing
            // has marked them dirty. Setting an empty one first makes the next call a real change,
            // so the rows are placed again.
            layout->setGeometry(QRect());
            layout->setGeometry(card->rect());
            placingAgain = false;
        },
        Qt::QueuedConnection);
}

}  // namespace

QColor qColor(const RGBAColor& color) {
    // Channels outside 0 to 1 are cut to the nearest end: 1.2 becomes 1 and -0.1 becomes 0. NaN
    // needs its own test because std::clamp would return it unchanged; it becomes 0, which for
    // alpha means fully transparent.
    const auto unit = [](double value) { return static_cast<float>(std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(unit(color.red), unit(color.green), unit(color.blue), unit(color.alpha));
}

// --- Checkerboard

Checkerboard::Checkerboard(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Checkerboard::paint(QPainter& painter, QSizeF size) {
    // White goes down first over the full size; the shared pattern then adds the grey squares.
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    // The qualified name reaches the shared pattern; inside this class a plain Checkerboard means
    // the class itself.
    tinkerdesk::Checkerboard::paint(painter, size, square, QColor::fromRgbF(0.85f, 0.85f, 0.85f));
}

void Checkerboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QSizeF(size()));
}

// --- Swatch

Swatch::Swatch(QWidget* parent) : QWidget(parent) {
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    // setColor() returns early when nothing changes, so a first call without a colour would set no
    // name. The name for the empty state is therefore given here.
    setAccessibleName(ColorText::swatchAccessibleLabel(color_));
}

void Swatch::setColor(const std::optional<RGBAColor>& color) {
    if (color_ == color) return;
    color_ = color;
    // The name is stored by the widget, not worked out on request, so it has to follow color_ at
    // each change.
    setAccessibleName(ColorText::swatchAccessibleLabel(color_));
    update();
}

QString Swatch::labelText() const { return color_ ? ColorText::hexText(*color_) : ColorText::noColour; }

QColor Swatch::labelColor() const {
    // The checkerboard is light in both appearances, so "No colour" takes
    // the light appearance's secondary colour.
    if (!color_)
        return vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textSecondary,
                                                    vantrell::VantrellEnvironment::themeID(this), false);
    // The choice between black and white comes from ColorText, so the label stays readable over
    // light and dark colours.
    return ColorText::swatchLabelIsBlack(*color_) ? QColor(Qt::black) : QColor(Qt::white);
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    // The clip must come before the checkerboard, whose last squares may run past the edge, and it
    // also rounds the corners of the colour laid over it.
    painter.setClipPath(roundedPath(bounds, cornerRadius));
    Checkerboard::paint(painter, bounds.size());
    QFont font;
    if (color_) {
        // A colour with alpha below 1 blends with the squares already drawn, which is how its
        // transparency shows.
        painter.fillRect(bounds, qColor(*color_));
        font = Type::font(Type::Style::mono);
        font.setWeight(QFont::DemiBold);
    } else {
        font = Type::font(Type::Style::callout);
    }
    painter.setFont(font);
    painter.setPen(labelColor());
    // The label is the same few texts at every visit: shaped once.
    vantrell::KeptText::draw(painter, bounds, Qt::AlignCenter, labelText());
    // Comes last because it turns the clip off and must lie over the fill.
    strokeInside(painter, bounds, cornerRadius, 1, ChromeStyle::hairline(this));
}

void Swatch::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Fonts and theme colours are looked up during painting, so a repaint is enough to pick up a
    // new theme.
    if (ChromeStyle::isRestyle(event)) update();
}

// --- Picker

PickerButton::PickerButton(QWidget* parent) : QAbstractButton(parent) {
    // Fixed in both directions, so layouts keep the button at its sizeHint() of 36 by 22.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void PickerButton::setColor(const std::optional<RGBAColor>& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

QSize PickerButton::sizeHint() const { return {36, 22}; }

void PickerButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.setClipPath(roundedPath(bounds, cornerRadius));
    Checkerboard::paint(painter, bounds.size());
    if (color_) painter.fillRect(bounds, qColor(*color_));
    // The pressed shade is the theme's text colour at 0.15 opacity, laid over the well while the
    // rounded clip still holds.
    if (isDown()) painter.fillRect(bounds, ChromeStyle::themed(VantrellThemeToken::text, this, 0.15));
    strokeInside(painter, bounds, cornerRadius, 1, ChromeStyle::hairline(this));
    if (hasFocus()) {
        // The focus ring must not be cut by the rounded clip, so it does not rely on the border
        // step having cleared it.
        painter.setClipping(false);
        ChromeButtonStyle::paintFocusRing(painter, bounds, this);
    }
}

void PickerButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) update();
}

// --- Contrast line

ContrastBadge::ContrastBadge(QString label, QWidget* parent)
    : QWidget(parent), ratio_(new KeptLabel), label_(new KeptLabel(std::move(label))),
      badge_(new Badge(QString(), Badge::Tint::red)) {
    // The three children are made without a parent; adding them to this widget's layout gives them
    // one, and with it an owner. The badge is blank until setRatio() is called, which FormatsCard
    // does in its constructor.
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    Type::apply(ratio_, Type::Style::callout, true);
    Type::apply(label_, Type::Style::callout);
    line->addWidget(ratio_, 0, Qt::AlignVCenter);
    line->addWidget(label_, 0, Qt::AlignVCenter);
    line->addWidget(badge_, 0, Qt::AlignVCenter);
    setToolTip(ColorText::contrastHelp);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ChromeStyle::setTextColor(label_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
}

void ContrastBadge::setRatio(double ratio) {
    ratio_->setText(ColorText::ratioText(ratio));
    // Text and tint come from the same level, so the badge's wording and colour cannot disagree.
    const ColorText::ContrastLevel level = ColorText::contrastLevel(ratio);
    badge_->setText(level.text);
    badge_->setTint(level.tint);
}

void ContrastBadge::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The caption keeps the colour it was given instead of looking it up when painted, so a new
    // theme has to be applied to it again.
    if (ChromeStyle::isRestyle(event))
        ChromeStyle::setTextColor(label_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
}

// --- Formats

namespace {
QString formatText(const RGBAColor& color, ColorFormat format, bool uppercaseHex) {
    return QString::fromStdString(ColorTool::format(color, format, uppercaseHex));
}
}  // namespace

FormatsCard::FormatsCard(const RGBAColor& color, bool uppercaseHex, QWidget* parent)
    : QWidget(parent), card_(new ResultCard) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
    // Shared by the six format rows and the Tailwind row, so their values start in one column.
    const auto layout = DataRow::Layout::inlined(labelWidth);
    for (std::size_t i = 0; i < allFormats.size(); ++i) {
        formats_[i] = new DataRow(ColorText::formatLabel(allFormats[i]), formatText(color, allFormats[i], uppercaseHex),
                                  layout, true);
        card_->addWidget(formats_[i]);
    }
    // The token is the row's value; the distance to it, deltaE, goes into the row's info text.
    const TailwindMatch match = ColorTool::nearestTailwind(color);
    tailwind_ = new DataRow(ColorText::tailwindLabel, QString::fromStdString(match.token), layout, true,
                            ColorText::tailwindInfo(match.deltaE));
    card_->addWidget(tailwind_);
    card_->addWidget(new PaddedDivider);

    // One line where the card is wide enough, else "on black" under "on white".
    // The flow places its items itself, margins aside, so the indent is an
    // empty first item, and the padding a fixed margin of the card's row.
    auto* contrasts = new QWidget;
    contrasts->setContentsMargins(0, 4, 0, 4);
    auto* line = new ToolBarFlowLayout(16, 4, contrasts);
    auto* indent = new QWidget;
    // The flow adds its 16 points of spacing after this item, so 88 - 16 = 72 wide puts the first
    // badge at 88.
    indent->setFixedSize(contrastIndent - 16, 1);
    line->addWidget(indent);
    onWhite_ = new ContrastBadge(ColorText::onWhite);
    onBlack_ = new ContrastBadge(ColorText::onBlack);
    line->addWidget(onWhite_);
    line->addWidget(onBlack_);
    card_->addWidget(contrasts);
    const ColorText::ReferenceContrast contrast = ColorText::referenceContrast(color);
    onWhite_->setRatio(contrast.onWhite);
    onBlack_->setRatio(contrast.onBlack);
}

// Renews what the constructor filled in, without building widgets. A row added to the card needs
// its value set in both places.
void FormatsCard::setColor(const RGBAColor& color, bool uppercaseHex) {
    for (std::size_t i = 0; i < allFormats.size(); ++i) formats_[i]->setValue(formatText(color, allFormats[i], uppercaseHex));
    const TailwindMatch match = ColorTool::nearestTailwind(color);
    tailwind_->setValue(QString::fromStdString(match.token));
    tailwind_->setInfo(ColorText::tailwindInfo(match.deltaE));
    const ColorText::ReferenceContrast contrast = ColorText::referenceContrast(color);
    onWhite_->setRatio(contrast.onWhite);
    onBlack_->setRatio(contrast.onBlack);
}

// --- Code

CodePresetsCard::CodePresetsCard(QWidget* parent) : QWidget(parent), card_(new ResultCard) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
    // The header fixes ten rows; a preset added to the table stops the build here, before the loop
    // could index past the array.
    static_assert(std::tuple_size_v<decltype(rows_)> == colorCodePresetTable.size());
    for (std::size_t i = 0; i < colorCodePresetTable.size(); ++i) {
        const ColorCodePreset preset = colorCodePresetTable[i].value;
        // The values start empty, as no colour is passed in: setColor() has to follow for the
        // snippets to appear.
        rows_[i] = new DataRow(ColorText::presetLabel(preset), QString(), DataRow::Layout::inlined(labelWidth), true,
                               ColorText::presetInfo(preset));
        card_->addWidget(rows_[i]);
    }
}

void CodePresetsCard::setColor(const RGBAColor& color) {
    for (std::size_t i = 0; i < colorCodePresetTable.size(); ++i)
        rows_[i]->setValue(QString::fromStdString(ColorTool::code(color, colorCodePresetTable[i].value)));
}

void CodePresetsCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs after the base class has handled the event. The snippets may wrap differently at the
    // new width, so the card's rows are placed again once they settle.
    relayoutAfterWidthChange(this, card_, event);
}

// --- Simulation

SimulationTile::SimulationTile(QWidget* parent) : QWidget(parent) { setFixedSize(32, 24); }

void SimulationTile::setColor(const RGBAColor& color, bool whiteText) {
    // The text colour is compared as well, since the caller chooses it and the tile draws "Aa"
    // with it.
    if (color_ == color && whiteText_ == whiteText) return;
    color_ = color;
    whiteText_ = whiteText;
    update();
}

void SimulationTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.setClipPath(roundedPath(bounds, cornerRadius));
    Checkerboard::paint(painter, bounds.size());
    painter.fillRect(bounds, qColor(color_));
    painter.setFont(Type::font(Type::Style::sectionLabel));
    painter.setPen(whiteText_ ? QColor(Qt::white) : QColor(Qt::black));
    vantrell::KeptText::draw(painter, bounds, Qt::AlignCenter, ColorText::sampleText);
    // With a border of 0.5 the outline moves in by 0.25 and its radius goes from 4 to 3.75.
    strokeInside(painter, bounds, cornerRadius, borderWidth, ChromeStyle::hairline(this));
}

void SimulationTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) update();
}

SimulationStrip::SimulationStrip(QWidget* parent) : QWidget(parent), header_(new PaneHeader(ColorText::simulateTitle)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(header_);
    static_assert(std::tuple_size_v<decltype(rows_)> == colorVisionDeficiencyTable.size());
    for (std::size_t i = 0; i < colorVisionDeficiencyTable.size(); ++i) {
        Row& row = rows_[i];
        // A container for each row gives the tile, name and badge one shared tooltip and
        // accessible name, both set by setColor().
        row.row = new QWidget;
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        row.tile = new SimulationTile;
        row.name = new KeptLabel(ColorText::deficiencyName(colorVisionDeficiencyTable[i].value));
        // Shown literally, so Qt does not check the name for rich text.
        row.name->setTextFormat(Qt::PlainText);
        Type::apply(row.name, Type::Style::callout);
        row.badge = new Badge(QString(), Badge::Tint::red);
        line->addWidget(row.tile, 0, Qt::AlignVCenter);
        line->addWidget(row.name, 0, Qt::AlignVCenter);
        // Takes the spare width, which pushes the badges to the right edge whatever the length of
        // the names.
        line->addStretch(1);
        line->addWidget(row.badge, 0, Qt::AlignVCenter);
        ChromeAccessibility::present(row.row, ChromeAccessibility::Presentation::merged);
        column->addWidget(row.row);
    }
}

void SimulationStrip::setColor(const RGBAColor& color) {
    for (std::size_t i = 0; i < colorVisionDeficiencyTable.size(); ++i) {
        const ColorVisionDeficiency deficiency = colorVisionDeficiencyTable[i].value;
        // The contrast, level, tooltip and accessible name below are derived from the simulated
        // colour, not the original, so a row describes what its tile shows.
        const RGBAColor seen = ColorTool::simulate(color, deficiency);
        // Yields both the better text colour, which the tile draws with, and its ratio, which
        // decides the badge's level.
        const ColorTool::TextContrast contrast = ColorTool::bestTextContrast(seen);
        const ColorText::ContrastLevel level = ColorText::contrastLevel(contrast.ratio);
        Row& row = rows_[i];
        row.tile->setColor(seen, contrast.whiteText);
        row.badge->setText(level.text);
        row.badge->setTint(level.tint);
        row.row->setToolTip(ColorText::simulationToolTip(deficiency, seen, contrast));
        row.row->setAccessibleName(ColorText::simulationAccessibleLabel(deficiency, seen, contrast));
    }
}

}  // namespace tinkerdesk::ColorViews

#include "moc_ColorViews.cpp"
