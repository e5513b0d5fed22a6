/*
 * Builds and drives small Qt controls: a checklist card, text and number fields, a glyph toggle, a
 * stat card and two titled buttons. The checklist shares its grid pointer and last column count
 * between makeCard, which fills the slots, and layoutRows, which moves the rows when a new screen
 * width changes that count. Typed numbers pass through the spin box's validate while being edited
 * and through clampedEntry when the edit is settled, and the resulting value changes are relayed
 * to the field's own signal. Values set by code stay silent. Colours come from the theme and are
 * written into each label's palette.
 */
#include "Tinkerdesk/Chrome/TextPackControls.h"

#include <QPainter>

#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

// The doubling must happen once per title: "A & B" becomes "A && B", and a second pass would make
// it "A &&&& B", which shows two ampersands.
QString textPackButtonTitle(const QString& title) {
    QString shown = title;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void placeChecklistRows(QGridLayout* grid, const std::vector<QWidget*>& rows, int width, int minimumWidth,
                        int spacing, int& columns, bool fill) {
    if (!grid) return;
    // One spacing is added to the width because n columns have n - 1 gaps. With width 600, minimum
    // 180 and spacing 12 this is 612 / 192, so 3 columns, which need 564. The outer max keeps one
    // column when even that does not fit.
    const int fit = std::max(1, (std::max(1, width) + spacing) / (minimumWidth + spacing));
    // The fit is at least 1, so a caller that passes 0 in columns forces a placement.
    if (fit == columns) return;
    const int before = columns;
    columns = fit;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row and column follow from the index: with 3 columns, index 4 lands in row 1, column 1.
        grid->removeWidget(rows[i]);
        grid->addWidget(rows[i], static_cast<int>(i) / fit, static_cast<int>(i) % fit,
                        fill ? Qt::Alignment() : Qt::AlignLeft);
    }
    if (!fill) return;
    // Runs over the larger of the old and new counts so that a dropped column loses its stretch.
    // Going from 3 columns to 2, column 2 is set back to 0; otherwise it would stay empty and
    // still claim a share of the width.
    for (int column = 0; column < std::max(before, fit); ++column) grid->setColumnStretch(column, column < fit ? 1 : 0);
}

// The number of slots is fixed here, and slots are used as indexes without a range check, so each
// entry's slot must be below slotCount.
TextPackChecklist::TextPackChecklist(std::size_t slotCount, int minimumColumnWidth)
    : rows_(slotCount), minimumColumnWidth_(minimumColumnWidth) {}

namespace {
// Used both as the grid's real gap and in the column calculation of layoutRows; the two must agree
// or the computed columns would not match the space they take.
constexpr int checklistColumnSpacing = 12;
}  // namespace

// The card is returned without a parent, so the caller has to place it. The grid and the row
// widgets live inside it while this object keeps plain pointers to them, so the card must still
// exist when layoutRows or row is used later.
ResultCard* TextPackChecklist::makeCard(QObject* context, const std::vector<Entry>& entries, const Toggled& toggled,
                                        const AddControls& addControls, int screenWidth) {
    namespace Type = vantrell::VantrellType;
    auto* card = new ResultCard;
    auto* holder = new QWidget;
    grid_ = new QGridLayout(holder);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(checklistColumnSpacing);
    grid_->setVerticalSpacing(4);
    for (const Entry& entry : entries) {
        Row& row = rows_[entry.slot];
        row.view = new QWidget;
        auto* line = new QHBoxLayout(row.view);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        row.box = new QCheckBox(textPackButtonTitle(entry.title));
        if (entry.help) row.box->setToolTip(*entry.help);
        const std::size_t slot = entry.slot;
        // The clicked signal follows a user's click and not setChecked, so a screen can set the
        // box from its state without toggled being called. The lambda holds its own copy of
        // toggled, and the connection ends when context is destroyed.
        QObject::connect(row.box, &QCheckBox::clicked, context, [toggled, slot](bool on) { toggled(slot, on); });
        line->addWidget(row.box);
        // Called before the stretch is added, so extra controls sit next to the box while the
        // count is pushed to the row's far end.
        if (addControls) addControls(slot, row.view, line);
        line->addStretch(1);
        line->addSpacing(4);
        row.count = new QLabel;
        Type::apply(row.count, Type::Style::subheadline, true);
        line->addWidget(row.count);
    }
    card->addWidget(holder);
    // Forces the first placement. If a count from an earlier card were kept and the new fit
    // equalled it, placeChecklistRows would return early and leave the new grid empty.
    columns_ = 0;
    layoutRows(screenWidth);
    return card;
}

void TextPackChecklist::layoutRows(int screenWidth) {
    // The section may still be under construction when the rows are first
    // laid out; the screen's own width bounds the card's.
    std::vector<QWidget*> views;
    // Rows are collected by slot number, so the slot decides a row's place in the grid, whatever
    // the order of the entries.
    for (const Row& row : rows_) views.push_back(row.view);
    placeChecklistRows(grid_, views, screenWidth - 4 * ResultCard::padding, minimumColumnWidth_,
                       checklistColumnSpacing, columns_);
}

void TextPackChecklist::showCount(QLabel* label, const std::optional<QString>& count, bool nothing,
                                  const QWidget* screen) {
    // Without a count the label is hidden and keeps its old text and colour, which are both
    // replaced before it has a count to show again.
    label->setVisible(count.has_value());
    if (!count) return;
    label->setText(*count);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     nothing ? ChromeStyle::themed(vantrell::VantrellThemeToken::textTertiary, screen)
                             : ReadableColor::against(vantrell::VantrellAccent::tinkerdesk().dark,
                                                      ChromeStyle::windowBackground(
                                                          vantrell::VantrellEnvironment::isDark(screen))));
    label->setPalette(palette);
}

QString formatGroupedInteger(std::int64_t value, const QLocale& locale) {
    // Just the locale's name, such as "de_DE", is handed on, so number options set on the QLocale
    // object have no effect.
    return QString::fromStdString(Numbers::grouped(value, locale.name().toStdString()));
}

void paintTextPackBar(QPainter& painter, const QRectF& bar) {
    QColor fill = ChromeStyle::accent();
    fill.setAlphaF(0.35f);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Half the height makes the ends full half circles: a bar 40 wide and 8 high gets a radius of
    // 4.
    const qreal radius = bar.height() / 2;
    painter.drawRoundedRect(bar, radius, radius);
    painter.restore();
}

// ---------------------------------------------------------------------------

int lineEditWidthShowing(const QLineEdit* field, const QString& text) {
    // As QLineEdit measures itself: the text, its two 2-pixel inner margins
    // and the caret, then the style's frame around them.
    QStyleOptionFrame option;
    option.initFrom(field);
    // A field without a frame gets a line width of 0, so the style is not told of a border that is
    // not drawn.
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = field->textMargins();
    const QFontMetrics metrics(field->font());
    // A text 70 pixels wide with no text margins gives 70 + 4 + 1 = 75 here, before the style adds
    // its frame. The measure uses the field's current font, so the font must be set before this is
    // called.
    const QSize inner(metrics.horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right(),
                      metrics.height() + margins.top() + margins.bottom());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, field).width();
}

TextPackField::TextPackField(const QString& placeholder, int width, std::optional<QString> help, QWidget* parent)
    : QLineEdit(parent) {
    setPlaceholderText(placeholder);
    setToolTip(help.value_or(placeholder));
    // The accessible name is the placeholder even when help is given; help replaces just the
    // tooltip.
    setAccessibleName(placeholder);
    Type::apply(this, Type::Style::mono);
    // Must follow the mono style, because the prompt is measured in the font the field has now. If
    // 60 is asked and the prompt needs 94, the field is fixed at 94.
    setFixedWidth(std::max(width, lineEditWidthShowing(this, placeholder)));
}

void TextPackField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape empties the field (the user's edit, so textEdited follows).
        if (!text().isEmpty()) {
            clear();
            emit textEdited(QString());
        }
        // Accepted even when the field is already empty, so a plain Escape stops here and does not
        // travel on to a parent that might act on it. Escape with a modifier takes the normal
        // path.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

namespace {

// A spin box that lets any number be typed and clamps it when the edit ends
// (a plain QSpinBox refuses the keystroke that leaves its range, so "500"
// in 1 to 100 would stop at "50").
class ClampingSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    // Intermediate lets the keystroke stand without making it a value. In 1 to 100, "50" is
    // acceptable, "500" and "-" are intermediate and "5x" is refused, as is a number too long for
    // 64 bits.
    QValidator::State validate(QString& text, int&) const override {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed == QStringLiteral("-") || trimmed == QStringLiteral("+"))
            return QValidator::Intermediate;
        bool ok = false;
        const qlonglong number = trimmed.toLongLong(&ok);
        if (!ok) return QValidator::Invalid;
        return number >= minimum() && number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

    void fixup(QString& text) const override {
        // In 1 to 100, "500" is rewritten as "100". Text without a number, such as "-" or an empty
        // entry, is left as it is for the spin box to settle.
        if (auto value = TextPackNumberField::clampedEntry(text, minimum(), maximum())) text = QString::number(*value);
    }
};

}  // namespace

TextPackNumberField::TextPackNumberField(const QString& title, int minimum, int maximum, int width, int step,
                                         QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)), spin_(new ClampingSpinBox(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Follows the theme: a colour taken once stays the light one in dark.
    HintForeground::apply(title_);
    // Setting the range can move the value: 1 to 100 lifts the initial 0 to 1. The signal is
    // connected further down, so this start value is not announced.
    spin_->setRange(minimum, maximum);
    spin_->setSingleStep(step);
    spin_->setGroupSeparatorShown(false);
    spin_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin_->setFixedWidth(width + 20);
    spin_->setAccessibleName(title);
    // A typed value out of range is clamped as it is committed, not refused.
    spin_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Type::apply(spin_, Type::Style::body, true);
    row->addWidget(title_);
    row->addWidget(spin_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(spin_, &QSpinBox::valueChanged, this, &TextPackNumberField::valueChanged);
}

int TextPackNumberField::value() const { return spin_->value(); }

void TextPackNumberField::setValue(int value) {
    // Compares with the clamped value, so setting 500 in a field that already holds its maximum of
    // 100 does nothing and leaves the box's text and cursor alone.
    if (spin_->value() == std::clamp(value, spin_->minimum(), spin_->maximum())) return;
    // The field's own signal is relayed from the spin box, so blocking the spin box silences both
    // until this function returns.
    const QSignalBlocker blocker(spin_);
    spin_->setValue(value);
}

std::optional<int> TextPackNumberField::clampedEntry(const QString& text, int minimum, int maximum) {
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    // Clamped as a 64-bit number before the cast, so "5000000000" in 1 to 100 gives 100 instead of
    // wrapping. The minimum must not exceed the maximum.
    return static_cast<int>(std::clamp<qlonglong>(number, minimum, maximum));
}

// ---------------------------------------------------------------------------

TextPackFlagToggle::TextPackFlagToggle(const QString& glyph, const QString& help, QWidget* parent)
    : QToolButton(parent) {
    setText(glyph);
    setCheckable(true);
    setToolTip(help);
    setAccessibleName(help);
    // The toggled signal comes on a change, so the initial "Off" has to be set by hand; the
    // connection below keeps it current.
    setAccessibleDescription(accessibleValue(false));
    setAutoRaise(true);
    setFont(Type::font(Type::Style::monoSmall));
    setMinimumWidth(minimumGlyphWidth);
    connect(this, &QToolButton::toggled, this, [this](bool on) { setAccessibleDescription(accessibleValue(on)); });
}

// ---------------------------------------------------------------------------

TextPackStatCard::TextPackStatCard(const QString& label, const QString& value, std::optional<QString> help,
                                   QWidget* parent)
    : QWidget(parent), label_(label) {
    auto* card = new ResultCard(this);
    valueLabel_ = new QLabel(value, card);
    Type::apply(valueLabel_, Type::Style::numeral, true);
    valueLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labelLabel_ = new QLabel(label, card);
    Type::apply(labelLabel_, Type::Style::footnote);
    applyLabelColor();
    card->addWidget(valueLabel_);
    card->addWidget(labelLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setToolTip(help.value_or(label));
    setAccessibleName(accessibleText(label_, value));
}

void TextPackStatCard::setValue(const QString& value) {
    if (valueLabel_->text() == value) return;
    valueLabel_->setText(value);
    // The accessible name contains the value, so it is rebuilt with it: "Words: 12" becomes
    // "Words: 13".
    setAccessibleName(accessibleText(label_, value));
}

QString TextPackStatCard::value() const { return valueLabel_->text(); }

void TextPackStatCard::applyLabelColor() {
    const QColor color = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);
    QPalette palette = labelLabel_->palette();
    // Skips the palette write when the colour is already right, as style and palette events can
    // arrive without changing it.
    if (palette.color(QPalette::WindowText) == color) return;
    palette.setColor(QPalette::WindowText, color);
    labelLabel_->setPalette(palette);
}

void TextPackStatCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label's colour is the theme's, taken again when the theme changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyLabelColor();
}

// ---------------------------------------------------------------------------

bool TextPackControlsText::applyDisabled(const QString& output, const QString& input, bool disabled) {
    // The comparison is exact, so a difference of one trailing space keeps the action available.
    // An empty output turns it off even when the input has text.
    return disabled || output.isEmpty() || output == input;
}

// The button does not consult applyDisabled itself; enabling it is left to the code that holds the
// input and output.
ChromeButton* makeTextPackApplyButton(std::function<void()> action, QWidget* parent) {
    return makeTitledChromeButton(TextPackControlsText::applySymbol, TextPackControlsText::applyTitle,
                            TextPackControlsText::applyHelp, std::move(action), parent);
}

ChromeButton* makeTextPackSwapButton(std::function<void()> action, QWidget* parent) {
    return makeTitledChromeButton(TextPackControlsText::swapSymbol, TextPackControlsText::swapTitle,
                            TextPackControlsText::swapHelp, std::move(action), parent);
}

}  // namespace tinkerdesk

#include "moc_TextPackControls.cpp"
