/*
 * Builds the appearance section and keeps it in step with a theme store. Control runs in a loop:
 * the picker and the tiles write to the store, and the store's changed signal runs refresh, which
 * sets the picker, the tile selection and the footer from the store's state. The grid works out
 * its columns with the same function for its height and for placing its tiles, so the two agree at
 * a given width. The child widgets are made once in build, which must run before the first
 * refresh.
 */
#include "VantrellUI/VantrellAppearanceSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace vantrell {

namespace {

constexpr qreal columnMinimum = 104;
constexpr qreal columnMaximum = 140;
constexpr qreal columnSpacing = 10;
constexpr qreal rowSpacing = 12;
constexpr qreal nameSpacing = 6;

// Replaces the colour's own alpha; it does not multiply the two.
QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// A pen is centred on its path, so the shape is first drawn in by half the width: a 2-wide stroke
// follows a path 1 inside the edge and ends exactly on it. Saving and restoring the painter leaves
// the caller's pen and brush as they were.
void strokeInside(QPainter& painter, const SoftShape& shape, const QColor& color, qreal width) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape.inset(width / 2).path());
    painter.restore();
}

qreal nameHeight() { return std::ceil(QFontMetricsF(VantrellType::font(VantrellType::Style::caption)).height()); }

// The tiles in rows of adaptive columns, leading-aligned.
class SwatchGrid final : public QWidget {
public:
    explicit SwatchGrid(QWidget* parent = nullptr) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Hands the tile to the grid, which owns it as its parent from here on. Nothing is placed yet;
    // that happens in the next resizeEvent.
    void add(ThemeSwatch* tile) {
        tile->setParent(this);
        tiles_.push_back(tile);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override {
        if (tiles_.empty()) return 0;
        const auto columns = vantrellAdaptiveColumns(width, columnMinimum, columnMaximum, columnSpacing);
        // Division rounded up, so a part-filled last row counts: 7 tiles in 4 columns give (7 + 3)
        // / 4 = 2 rows. The early return above covers an empty grid, which has no first tile to
        // measure.
        const int rows = (static_cast<int>(tiles_.size()) + columns.count - 1) / columns.count;
        const int tile = tiles_.front()->heightForWidth(static_cast<int>(columns.width));
        return rows * tile + (rows - 1) * static_cast<int>(rowSpacing);
    }

    QSize sizeHint() const override {
        const int width = static_cast<int>(4 * columnMaximum + 3 * columnSpacing);
        return {width, heightForWidth(width)};
    }

    // At the minimum width there is one column, so this height is that of all the tiles stacked on
    // top of each other.
    QSize minimumSizeHint() const override {
        return {static_cast<int>(columnMinimum), heightForWidth(static_cast<int>(columnMinimum))};
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const auto columns = vantrellAdaptiveColumns(width(), columnMinimum, columnMaximum, columnSpacing);
        for (size_t i = 0; i < tiles_.size(); ++i) {
            const int column = static_cast<int>(i) % columns.count;
            const int row = static_cast<int>(i) / columns.count;
            // The width is rounded down, but the left edge is rounded from the exact column width,
            // so errors do not add up from column to column. At width 400 there are 3 columns of
            // 126.67: tiles are 126 wide and start at 0, 137 and 273, which ends at 399.
            const int tileWidth = static_cast<int>(std::floor(columns.width));
            const int tileHeight = tiles_[i]->heightForWidth(tileWidth);
            tiles_[i]->setGeometry(static_cast<int>(std::lround(column * (columns.width + columnSpacing))),
                                   row * (tileHeight + static_cast<int>(rowSpacing)), tileWidth, tileHeight);
        }
    }

private:
    std::vector<ThemeSwatch*> tiles_;
};

// The grouped box of a settings form.
class FormGroup final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const SoftShape shape = SoftShape::roundedRect(QRectF(rect()), 8);
        SoftGlassPaint::fill(painter, shape, VantrellThemeColor::resolve(VantrellThemeToken::surface, this));
        strokeInside(painter, shape, VantrellThemeColor::resolve(VantrellThemeToken::separator, this), 0.5);
    }
};

}  // namespace

// A row of n columns has n − 1 gaps, so one spacing is added to the available width before
// dividing by column plus gap. With 450 available, minimum 104 and spacing 10, 460 / 114 gives 4
// columns, each (450 − 30) / 4 = 105 wide. The clamp matters at the ends: with a maximum of 140,
// an available 200 gives one column of 140, and an available 50 still gives one of 104, wider than
// the space.
VantrellAdaptiveColumns vantrellAdaptiveColumns(qreal available, qreal minimum, qreal maximum, qreal spacing) {
    const int count = std::max(1, static_cast<int>(std::floor((available + spacing) / (minimum + spacing))));
    const qreal share = (available - spacing * (count - 1)) / count;
    return {count, std::clamp(share, minimum, maximum)};
}

// --- Theme swatch

ThemeSwatch::ThemeSwatch(const VantrellTheme& theme, QWidget* parent) : QAbstractButton(parent), theme_(theme) {
    // Checkable only so that the button can hold the selected state. A click does not toggle it,
    // as nextCheckState is overridden to do nothing; the mark changes through setSelected, which
    // the section calls after the store has changed.
    setCheckable(true);
    setFont(VantrellType::font(VantrellType::Style::caption));
    setText(theme.name());
    setAccessibleName(theme.name());
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Each role is settled on its own, so a palette that gives only some of its colours is filled up
// from the system colours of the same scheme.
ThemeSwatch::Colors ThemeSwatch::colors(const VantrellTheme& theme, bool dark) {
    const VantrellPalette& palette = theme.palette(dark);
    auto colour = [&](VantrellThemeToken token, const std::optional<std::uint32_t>& hex) {
        return hex ? colorFromHex(*hex) : VantrellThemeColor::systemColor(token, dark);
    };
    return {colour(VantrellThemeToken::background, palette.background),
            colour(VantrellThemeToken::surface, palette.surface), colour(VantrellThemeToken::text, palette.text),
            colour(VantrellThemeToken::accent, palette.accent)};
}

ThemeSwatch::Colors ThemeSwatch::currentColors() const { return colors(theme_, VantrellEnvironment::isDark(this)); }

QColor ThemeSwatch::borderColor() const {
    if (isSelected()) return softTint(this);
    return withAlpha(palette().color(QPalette::WindowText), 0.12);
}

// Cut afresh from the full name at the present width, so a tile that grows again gets its whole
// name back.
QString ThemeSwatch::shownName() const {
    return QFontMetricsF(font()).elidedText(theme_.name(), Qt::ElideRight, width());
}

QColor ThemeSwatch::nameColor() const {
    const QColor primary = palette().color(QPalette::WindowText);
    return isSelected() ? primary : withAlpha(primary, 0.55);
}

QSize ThemeSwatch::sizeHint() const { return {static_cast<int>(columnMaximum), heightForWidth(0)}; }

QSize ThemeSwatch::minimumSizeHint() const { return {static_cast<int>(columnMinimum), heightForWidth(0)}; }

// The width is ignored, as a tile has the same height at every width; this is why the size hints
// can pass 0. The sum must match where paintEvent puts the name.
int ThemeSwatch::heightForWidth(int) const { return static_cast<int>(tileHeight + nameSpacing + nameHeight()); }

void ThemeSwatch::paintEvent(QPaintEvent*) {
    const Colors c = currentColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const SoftShape tile = SoftShape::roundedRect(QRectF(0, 0, width(), tileHeight), cornerRadius);
    SoftGlassPaint::fill(painter, tile, c.background);

    // The preview is laid out from a corner at 8, 8: a 34-wide bar at y 8, a 48-wide bar at y 16,
    // then at y 24 the surface block from x 8 to 38 and the accent block from x 42 to 60. It ends
    // at y 38, inside the 58-high tile.
    const qreal x = 8;
    qreal y = 8;
    SoftGlassPaint::fill(painter, SoftShape::capsuleIn(QRectF(x, y, 34, 4)), withAlpha(c.text, 0.85));
    y += 4 + 4;
    SoftGlassPaint::fill(painter, SoftShape::capsuleIn(QRectF(x, y, 48, 4)), withAlpha(c.text, 0.4));
    y += 4 + 4;
    SoftGlassPaint::fill(painter, SoftShape::roundedRect(QRectF(x, y, 30, 14), 3), c.surface);
    SoftGlassPaint::fill(painter, SoftShape::roundedRect(QRectF(x + 30 + 4, y, 18, 14), 3), c.accent);

    // Drawn after the preview so that nothing covers it. A selected tile's border takes up the
    // outer 2 units and the focus ring those from 3 to 5, which leaves a gap of 1 between them.
    strokeInside(painter, tile, borderColor(), borderWidth());
    // The keyboard's place: a ring inside the border, so the selected tile
    // and the focused one can be told apart.
    if (hasFocus()) strokeInside(painter, tile.inset(3), palette().color(QPalette::Highlight), 2);

    painter.setFont(font());
    painter.setPen(nameColor());
    painter.drawText(QRectF(0, tileHeight + nameSpacing, width(), nameHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     shownName());
}

// --- Settings section

VantrellAppearanceSettings::VantrellAppearanceSettings(QWidget* parent)
    : VantrellAppearanceSettings(VantrellThemeStore::shared(), parent) {}

// The store is kept by reference and has to outlive this widget. The first refresh is called by
// hand because the signal reports only later changes.
VantrellAppearanceSettings::VantrellAppearanceSettings(VantrellThemeStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    build();
    connect(&store_, &VantrellThemeStore::changed, this, &VantrellAppearanceSettings::refresh);
    refresh();
}

QString VantrellAppearanceSettings::footerText(const VantrellTheme& theme) {
    if (!theme.isFixedAppearance()) return {};
    // The localisation format, its "%@" placeholders filled in order.
    QString text = QStringLiteral("%@ is a %@-only theme.");
    const QString values[] = {theme.name(), theme.light() ? QStringLiteral("light") : QStringLiteral("dark")};
    // The search goes on after the text just put in, so a theme name that itself contained the
    // placeholder would not be filled a second time. For "Nord" the first value goes in at 0 and
    // the search resumes at 4.
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%@"), from);
        if (at < 0) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

void VantrellAppearanceSettings::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);

    // A form section's header, styled as the settings pages style theirs.
    auto* header = new QLabel(QStringLiteral("Appearance"), this);
    VantrellType::apply(header, VantrellType::Style::sectionLabel);
    layout->addWidget(header);

    auto* group = new FormGroup;
    auto* content = new QVBoxLayout(group);
    content->setContentsMargins(12, 10, 12, 10);
    content->setSpacing(10);

    auto* pickerRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Appearance"));
    VantrellType::apply(title, VantrellType::Style::body);
    pickerRow->addWidget(title);
    pickerRow->addStretch(1);
    QVariantList modes;
    for (VantrellAppearanceMode mode : VantrellAppearanceModes::allCases)
        modes << VantrellAppearanceModes::rawValue(mode);
    // The picker carries the modes' raw strings as its values and turns them into titles only for
    // display; a string that is no known mode is shown as it stands.
    picker_ = new SoftSegmented(
        modes,
        [](const QVariant& raw) {
            const auto mode = VantrellAppearanceModes::fromRawValue(raw.toString());
            return mode ? VantrellAppearanceModes::title(*mode) : raw.toString();
        },
        VantrellAppearanceModes::rawValue(store_.mode()));
    picker_->setAccessibleName(QStringLiteral("Appearance"));
    title->setBuddy(picker_);
    connect(picker_, &SoftSegmented::selectionChanged, this, [this](const QVariant& raw) {
        if (const auto mode = VantrellAppearanceModes::fromRawValue(raw.toString())) store_.setMode(*mode);
    });
    pickerRow->addWidget(picker_);
    content->addLayout(pickerRow);

    auto* grid = new SwatchGrid;
    for (const VantrellTheme& theme : VantrellTheme::catalog()) {
        auto* tile = new ThemeSwatch(theme);
        // The id is copied into the handler, which runs long after the loop's theme reference has
        // gone.
        const QString id = theme.id();
        connect(tile, &QAbstractButton::clicked, this, [this, id] { store_.setThemeID(id); });
        grid->add(tile);
        swatches_.push_back(tile);
    }
    auto* gridRow = new QVBoxLayout;
    gridRow->setContentsMargins(0, 4, 0, 4);
    gridRow->addWidget(grid);
    content->addLayout(gridRow);
    layout->addWidget(group);

    footer_ = new VantrellSecondaryLabel(QString(), 0.55, this);
    VantrellType::apply(footer_, VantrellType::Style::caption);
    layout->addWidget(footer_);
    layout->addStretch(1);
}

// Gives nullptr for an id that has no tile. The tile stays owned by the grid.
ThemeSwatch* VantrellAppearanceSettings::swatch(const QString& themeID) const {
    for (ThemeSwatch* tile : swatches_)
        if (tile->theme().id() == themeID) return tile;
    return nullptr;
}

void VantrellAppearanceSettings::refresh() {
    const VantrellTheme& theme = store_.theme();
    const QString mode = VantrellAppearanceModes::rawValue(store_.mode());
    // A click already moved the pill; only a change from elsewhere moves it here.
    if (picker_->selection() != QVariant(mode)) picker_->setSelection(mode);
    // A theme with a single scheme leaves no mode to choose, so the picker is locked while the
    // footer explains why.
    picker_->setEnabled(!theme.isFixedAppearance());
    for (ThemeSwatch* tile : swatches_) tile->setSelected(tile->theme().id() == store_.themeID());
    const QString footer = footerText(theme);
    footer_->setText(footer);
    // Hiding the empty label also takes it out of the layout, so no blank line is left.
    footer_->setVisible(!footer.isEmpty());
}

}  // namespace vantrell

#include "moc_VantrellAppearanceSettings.cpp"
