/*
 * Shows the brushes for painting grid areas as a wrapping set of chips, with a field for naming a
 * new one. State comes in through refresh(), which hands the names and the current brush to the
 * chip grid; choices go out as brushChosen. Neither a click nor a new name alters the selection
 * here: the owner has to call refresh() with the new brush. The chip grid keeps a pool of chips
 * and gives them new names, so a chip is not tied to one area.
 */
#include "Tinkerdesk/WebPack/WebGridAreaControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/WebPack/WebGridEdits.h"
#include "Tinkerdesk/WebPack/WebGridPreview.h"
#include "Tinkerdesk/WebPack/WebGridText.h"
#include "Tinkerdesk/WebPack/WebMetaPreviews.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {
namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// sizeHint() and paintEvent() both use these, so the hinted width matches what is drawn.
constexpr int chipPaddingX = 8;
constexpr int chipPaddingY = 4;
constexpr int chipIconSpacing = 4;

// The eraser shares the chip row with the area names but has its own font and an icon in place of
// the colour dot.
bool isEraser(const std::string& name) { return name == WebGridEdits::eraser; }
QFont chipFont(const std::string& name) {
    return Type::font(isEraser(name) ? Type::Style::subheadline : Type::Style::monoSmall);
}
}  // namespace

// --- Chip

WebGridChip::WebGridChip(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A click must not toggle the chip by itself; the selected look is set from outside through
    // setChip().
    setCheckable(false);
}

void WebGridChip::setChip(const std::string& name, int paletteIndex, bool selected) {
    if (name == name_ && paletteIndex == paletteIndex_ && selected == selected_) return;
    // Compared before name_ is overwritten, or the difference would be lost.
    const bool renamed = name != name_;
    name_ = name;
    paletteIndex_ = paletteIndex;
    selected_ = selected;
    setText(WebGridText::chipLabel(name_));
    setToolTip(plainToolTip(WebGridText::chipHelp(name_)));
    setAccessibleName(WebGridText::chipAccessibleLabel(name_));
    // The selected trait: the brush chip reads as checked.
    setCheckable(true);
    setChecked(selected_);
    setCheckable(false);
    // The size depends on the name's text and font, while the colour and the selection affect
    // painting alone, so the layout is troubled only by a rename.
    if (renamed) updateGeometry();
    update();
}

QSize WebGridChip::sizeHint() const {
    const QFontMetrics metrics(chipFont(name_));
    // The eraser icon is 14 wide, the colour dot 8. A dot chip whose text is 40 wide comes to 16 +
    // 8 + 4 + 40 = 68.
    const int icon = isEraser(name_) ? 14 : 8;
    const int height = std::max(metrics.height(), icon) + 2 * chipPaddingY;
    return {2 * chipPaddingX + icon + chipIconSpacing + metrics.horizontalAdvance(text()), height};
}

// Narrower than the full text may need; paintEvent() shortens the text to fit.
QSize WebGridChip::minimumSizeHint() const { return {WebGridChipGrid::minimumColumnWidth, sizeHint().height()}; }

void WebGridChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const QColor accent = ChromeStyle::accentColor(dark);
    const qreal border = selected_ ? 1.5 : 0.5;
    QColor fill = selected_ ? accent : ChromeStyle::themed(VantrellThemeToken::text, this);
    fill.setAlphaF(selected_ ? 0.15f : 0.04f);
    QPen pen(selected_ ? accent : ChromeStyle::hairline(dark));
    pen.setWidthF(border);
    painter.setPen(pen);
    painter.setBrush(fill);
    // A pen is centred on its path, so the rectangle is drawn in by half the border, 0.75 for a
    // selected chip, to keep the stroke inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 4, 4);
    // Drawn inside the border as a second outline, so focus and selection can be seen together.
    // The chip takes focus by Tab, not by a click.
    if (hasFocus()) {
        QPen focus(vantrell::VantrellStyle::focusRingColor(palette()));
        focus.setWidthF(vantrell::VantrellStyle::focusRingWidth);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 3, 3);
    }

    const QFont font = chipFont(name_);
    const QFontMetricsF metrics(font);
    const QColor textColor = ChromeStyle::themed(VantrellThemeToken::text, this);
    qreal x = chipPaddingX;
    const qreal mid = height() / 2.0;
    if (isEraser(name_)) {
        const QPixmap icon = vantrell::VantrellSymbols::pixmap(QStringLiteral("eraser"), 14, textColor,
                                                               vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF());
        // The source rectangle is the whole pixmap in its own pixels, which on a high density
        // screen are more than 14 a side; the target stays 14 by 14.
        painter.drawPixmap(QRectF(x, mid - 7, 14, 14), icon, QRectF(icon.rect()));
        x += 14;
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(WebGridPreview::areaColor(paletteIndex_, dark));
        painter.drawEllipse(QRectF(x, mid - 4, 8, 8));
        x += 8;
    }
    x += chipIconSpacing;
    painter.setFont(font);
    painter.setPen(textColor);
    // Goes negative when the chip is narrower than its icon and padding, hence the limit to 0 in
    // both uses below.
    const qreal available = width() - x - chipPaddingX;
    painter.drawText(QRectF(x, 0, std::max<qreal>(0, available), height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, std::max<qreal>(0, available)));
}

// --- Chip grid

WebGridChipGrid::WebGridChipGrid(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The number of rows depends on the width, so the layout has to ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Grows the pool when there are more chips than before and does not shrink it; chips left over are
// hidden and used again later.
void WebGridChipGrid::setChips(const std::vector<std::string>& chips, const std::vector<std::string>& names,
                               const std::string& brush) {
    while (pool_.size() < chips.size()) {
        auto* chip = new WebGridChip(this);
        // The name is read at the time of the click, since the chip may have been given another
        // one after this connection was made.
        connect(chip, &QAbstractButton::clicked, this, [this, chip] { emit chosen(chip->name()); });
        pool_.push_back(chip);
    }
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        if (i < chips.size()) {
            pool_[i]->setChip(chips[i], WebGridEdits::chipPaletteIndex(names, brush, chips[i]), chips[i] == brush);
            pool_[i]->show();
        } else {
            pool_[i]->hide();
        }
    }
    const int shown = static_cast<int>(chips.size());
    // Only the number of chips alters the height for a given width, so the layout is told just
    // when that changes.
    if (shown != shown_) {
        shown_ = shown;
        updateGeometry();
    }
    // Needed even without a resize: a new chip has no place yet, and resizeEvent() does not come
    // if the grid keeps its size.
    place();
}

std::vector<WebGridChip*> WebGridChipGrid::visibleChips() const {
    return {pool_.begin(), pool_.begin() + std::min<std::size_t>(pool_.size(), static_cast<std::size_t>(shown_))};
}

int WebGridChipGrid::columnsFor(int width) const {
    // A row of n chips has n - 1 gaps, so one gap is added to the width before dividing. If the
    // minimum were 70 and the gap 4, a width of 218 would give 222 / 74 = 3 columns. At least one
    // column is kept, as the callers divide by the result.
    return std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
}

int WebGridChipGrid::chipHeight() const {
    const QFontMetrics mono(Type::font(Type::Style::monoSmall));
    const QFontMetrics sub(Type::font(Type::Style::subheadline));
    // The tallest of both fonts and the eraser icon, so that rows are equally high with or without
    // the eraser.
    return std::max({mono.height(), sub.height(), 14}) + 2 * chipPaddingY;
}

int WebGridChipGrid::heightForWidth(int width) const {
    // Without chips the sum below would count minus one gap.
    if (shown_ == 0) return 0;
    const int columns = columnsFor(width);
    // Rounds up: 7 chips in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (shown_ + columns - 1) / columns;
    return rows * chipHeight() + (rows - 1) * spacing;
}

QSize WebGridChipGrid::sizeHint() const { return {260, heightForWidth(260)}; }
QSize WebGridChipGrid::minimumSizeHint() const { return {minimumColumnWidth, heightForWidth(minimumColumnWidth)}; }

void WebGridChipGrid::resizeEvent(QResizeEvent*) { place(); }

// Uses the same column count as heightForWidth(), so the rows fit the height asked for. In 3
// columns chip 4 lands in row 1, column 1, both counted from 0. Pixels that do not divide evenly
// stay free at the right.
void WebGridChipGrid::place() {
    const int columns = columnsFor(width());
    const int columnWidth = std::max(0, (width() - (columns - 1) * spacing) / columns);
    const int h = chipHeight();
    for (int i = 0; i < shown_; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        pool_[static_cast<std::size_t>(i)]->setGeometry(column * (columnWidth + spacing), row * (h + spacing), columnWidth, h);
    }
}

// --- Areas section

WebGridAreaControls::WebGridAreaControls(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    chips_ = new WebGridChipGrid(this);
    column->addWidget(chips_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(QStringLiteral("New area name"));
    field_->setAccessibleName(QStringLiteral("New area name"));
    Type::apply(field_, Type::Style::mono);
    add_ = new QPushButton(QStringLiteral("Add"), this);
    // The field starts empty and textChanged comes only with a change, so the button's first state
    // is set by hand.
    add_->setEnabled(false);
    row->addWidget(field_, 1);
    row->addWidget(add_);
    column->addLayout(row);

    problem_ = new ErrorLabel({}, this);
    // Plain text, so that any markup characters in a message are shown as typed.
    problem_->textView()->setTextFormat(Qt::PlainText);
    Type::apply(problem_->textView(), Type::Style::footnote);
    problem_->hide();
    column->addWidget(problem_);

    connect(chips_, &WebGridChipGrid::chosen, this, &WebGridAreaControls::brushChosen);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { add_->setEnabled(WebGridEdits::isValidNewName(text.toStdString())); });
    connect(field_, &QLineEdit::returnPressed, this, &WebGridAreaControls::commitNewArea);
    connect(add_, &QPushButton::clicked, this, &WebGridAreaControls::commitNewArea);
}

void WebGridAreaControls::commitNewArea() {
    const std::string text = field_->text().toStdString();
    // Return in the field arrives here whatever the state of the Add button, so the name is
    // checked again.
    if (!WebGridEdits::isValidNewName(text)) return;
    // Taken before the field is cleared. Clearing emits textChanged, which has the Add button
    // checked against the empty text.
    const std::string name = WebGridEdits::trimmed(text);
    field_->clear();
    // A new name is announced just as a clicked chip is, as the brush to use from now on.
    emit brushChosen(name);
}

void WebGridAreaControls::refresh(const std::vector<std::string>& names, const std::string& brush,
                                  const std::optional<QString>& problem) {
    chips_->setChips(WebGridEdits::chips(names, brush), names, brush);
    if (problem) {
        // An unchanged message is not set again. Hiding the label leaves its text in place, so the
        // same problem coming back just needs it shown.
        if (problem_->message() != *problem) problem_->setMessage(*problem);
        problem_->show();
    } else {
        problem_->hide();
    }
}

}  // namespace tinkerdesk

#include "moc_WebGridAreaControls.cpp"
