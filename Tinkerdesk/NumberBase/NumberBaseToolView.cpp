/*
 * Builds the number base screen and redraws it from the model's state and the shared options.
 * Controls write to one of those two, its changed() signal runs refresh(), and refresh() works out
 * new readings and pushes them into the widgets. The bits card is made through a deferred factory,
 * so code that touches it first checks that it exists. Flipping a bit or choosing a base rewrites
 * the typed text, which stays the only source of the number.
 */
#include "Tinkerdesk/NumberBase/NumberBaseToolView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/NumberBase/BitGrid.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

// Every number the engine reads fits, with a separator between each two of
// its digits and a sign and prefix before them; a longer text still shows
// as too long. Qt's own cap (32,767) cut such a paste too, but laid it out
// first: 26 ms of the window's time for a value no reading takes.
constexpr int numberFieldLength = int(2 * NumberBaseTool::maxDigits) + 64;

// The length comes from the view, so the text needs no terminating null.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string utf8(const QString& text) { return text.toStdString(); }

constexpr std::array<NumberBase, 4> allBases = {NumberBase::binary, NumberBase::octal, NumberBase::decimal,
                                                NumberBase::hexadecimal};
constexpr std::array<BitWidth, 5> allWidths = {BitWidth::w8, BitWidth::w16, BitWidth::w32, BitWidth::w64,
                                               BitWidth::w128};
constexpr std::array<ByteOrder, 2> allByteOrders = {ByteOrder::big, ByteOrder::little};

// A one-pixel rule in the theme's separator colour, 4 points clear above
// and below.
class PaddedDivider final : public QWidget {
public:
    // 4 pixels clear, 1 for the rule and 4 clear make 9; paintEvent() draws at y = 4, so the two
    // numbers change together.
    PaddedDivider() { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 4, width(), 1),
                         vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::separator, this));
    }
};

// The icon is set by the screen's recolor(), in the colour of its theme.
QPushButton* symbolButton(const QString& title, const QString& accessibleName) {
    // Made without a parent; the layout it is added to hands it to the row's widget, which then
    // owns it.
    auto* button = new QPushButton(title);
    button->setAccessibleName(accessibleName);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

}  // namespace

// --- Words

namespace NumberBaseText {

QString baseLabel(NumberBase base) { return qt(title(base)); }

QString widthLabel(BitWidth width) { return QString::number(bitCount(width)); }

QString byteOrderLabel(ByteOrder order) {
    return order == ByteOrder::big ? QStringLiteral("Big-Endian") : QStringLiteral("Little-Endian");
}

QString inputAccessibleLabel(NumberBase base) { return QStringLiteral("Number in ") + baseLabel(base).toLower(); }

QString inputPlaceholder(NumberBase base) {
    return inputAccessibleLabel(base) + QStringLiteral(" \u2014 or click bits below");
}

QString significantBits(std::int64_t count) {
    // Only a count of exactly 1 takes the singular, so zero reads "0 significant bits".
    return QString::number(count) + (count == 1 ? QStringLiteral(" significant bit") : QStringLiteral(" significant bits"));
}

QString bitsDetail(const BitPattern& pattern) {
    return QStringLiteral("%1 of %2 set").arg(pattern.setBitCount()).arg(bitCount(pattern.width()));
}

QString overflowText(BitWidth width) {
    const int bits = bitCount(width);
    // One arg() call fills both places marked %1: 8 bits give "Doesn't fit in 8 bits" and "showing
    // the low 8".
    return QStringLiteral("Doesn't fit in %1 bits \u2014 showing the low %1").arg(bits);
}

QString customRadixLabel(int radix) { return QStringLiteral("Base %1").arg(radix); }

QString customRadixAccessibleLabel(int radix) { return QStringLiteral("Other base, currently %1").arg(radix); }

std::optional<QString> float32Text(const BitPattern& pattern) {
    // An absent value is passed on as it is, and refreshBits() hides the Float32 row for it.
    const std::optional<float> value = pattern.float32();
    if (!value) return std::nullopt;
    return qt(Numbers::shortestText(*value));
}

std::optional<QString> float64Text(const BitPattern& pattern) {
    const std::optional<double> value = pattern.float64();
    if (!value) return std::nullopt;
    return qt(Numbers::shortestText(*value));
}

}  // namespace NumberBaseText

namespace Text = NumberBaseText;

NumberBaseReadings NumberBaseReadings::of(const NumberBaseState& state, const NumberBaseToolOptions& options) {
    NumberBaseReadings readings;
    // Trimming only decides whether the field is blank; other text goes to the engine as typed.
    // Blank input is read as "0", which keeps the grid usable: with an empty field in decimal,
    // clicking bit 3 writes 8.
    const QString trimmed = state.input().trimmed();
    readings.effectiveInput = trimmed.isEmpty() ? std::string("0") : utf8(state.input());
    const std::string& input = readings.effectiveInput;
    readings.conversion = NumberBaseTool::convert(input, state.base(), state.uppercaseHex(), state.groupDigits());
    // Read separately from the conversion, because the pattern depends on the chosen width and the
    // conversion doesn't. refresh() shows or hides the two cards on their own results.
    readings.bits = BitPatternTool::pattern(input, state.base(), options.width());
    if (readings.conversion) {
        // Runs only for input that has already converted; if this radix still gives no text,
        // customText stays as it was made.
        const auto custom = NumberBaseTool::string(input, state.base(), options.customRadix(), state.uppercaseHex());
        if (custom) readings.customText = qt(*custom);
        readings.status.ok = Text::significantBits(readings.conversion->bitCount);
    } else {
        readings.status.errorText = qt(readings.conversion.error().errorDescription());
    }
    return readings;
}

namespace NumberBaseActions {

std::optional<QString> rebasedInput(const QString& input, NumberBase from, NumberBase to, bool uppercaseHex) {
    // Grouping is off whatever the switch says, so the field receives plain digits without
    // separators. Input that can't be read gives no result, and the caller keeps the text.
    const auto converted = NumberBaseTool::convert(utf8(input), from, uppercaseHex, false);
    if (!converted) return std::nullopt;
    return qt(converted->value(to));
}

QString toggledInput(const BitPatternResult& bits, NumberBase base, bool uppercaseHex, int bit) {
    // The sign survives only for a negative number typed in decimal. At 8 bits, -1 has every bit
    // set, so clearing bit 0 writes -2 and not 254; in the other bases the pattern is written
    // unsigned.
    const bool isSigned = bits.negativeInput && base == NumberBase::decimal;
    return qt(bits.pattern.toggling(bit).inputString(base, isSigned, uppercaseHex));
}

}  // namespace NumberBaseActions

// --- Screen

NumberBaseToolView::NumberBaseToolView(NumberBaseState& state, NumberBaseToolOptions& options, QWidget* parent)
    : QWidget(parent), state_(state), options_(options) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // The parts stack in the order they are added, and only the cards take the spare height.
    screen->addContent(buildToolbar());
    screen->addContent(buildInputRow());
    screen->addContent(buildCards(), 1);
    screen->addContent(buildStatusLine());

    // Comes after the builders because it sets icons on paste_ and clear_, which buildInputRow()
    // makes.
    recolor();
    // Both signals lead to the same full refresh, so no control has to know which readings depend
    // on it.
    connect(&state_, &NumberBaseState::changed, this, &NumberBaseToolView::refresh);
    connect(&options_, &NumberBaseToolOptions::changed, this, &NumberBaseToolView::refresh);
    refresh();
}

NumberBaseToolView::~NumberBaseToolView() = default;

ToolBarRow* NumberBaseToolView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<NumberBase, QString>> bases;
    for (NumberBase base : allBases) bases.emplace_back(base, Text::baseLabel(base));
    // The tabs read the base through the binding and keep refresh() in charge of what they show. A
    // click goes to chooseBase(), not straight to setBase(), so that the number is converted along
    // with the base.
    baseTabs_ = new ModeTabs(std::move(bases), ModeBinding<NumberBase>{[this] { return state_.base(); },
                                                                       [this](const NumberBase& b) { chooseBase(b); }});
    baseTabs_->setAccessibleName(Text::inputBaseAccessibleLabel);
    toolbar_->addLeading(baseTabs_);
    uppercase_ = new QCheckBox(Text::uppercaseTitle);
    uppercase_->setToolTip(Text::uppercaseHelp);
    connect(uppercase_, &QCheckBox::toggled, this, [this](bool on) { state_.setUppercaseHex(on); });
    toolbar_->addTrailing(uppercase_);
    group_ = new QCheckBox(Text::groupDigitsTitle);
    connect(group_, &QCheckBox::toggled, this, [this](bool on) { state_.setGroupDigits(on); });
    toolbar_->addTrailing(group_);
    return toolbar_;
}

QWidget* NumberBaseToolView::buildInputRow() {
    const MonoInputRow inputParts =
        makeMonoInputRow(this, state_.input(), [this](const QString& text) { state_.setInput(text); });
    QWidget* inputRow = inputParts.row;
    QHBoxLayout* inputLine = inputParts.line;
    input_ = inputParts.field;
    input_->setMaxLength(numberFieldLength);
    paste_ = symbolButton(Text::pasteTitle, Text::pasteAccessibleLabel);
    connect(paste_, &QPushButton::clicked, this, [this] {
        // The text arrives in a callback and may be absent, which pasteText() takes as nothing to
        // do.
        Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) { pasteText(text); });
    });
    inputLine->addWidget(paste_);
    clear_ = symbolButton(Text::clearTitle, Text::clearAccessibleLabel);
    // Only the state is emptied here; the refresh that follows clears the field and shows the
    // readings of zero.
    connect(clear_, &QPushButton::clicked, this, [this] { state_.setInput(QString()); });
    inputLine->addWidget(clear_);
    return inputRow;
}

QScrollArea* NumberBaseToolView::buildCards() {
    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(QStringLiteral("Conversions"));
    auto* cards = new QWidget;
    cards->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(cards);
    stack->setContentsMargins(0, 0, 0, 8);
    stack->setSpacing(12);
    stack->addWidget(buildConversionCard());
    deferredBits_ = new FirstFrameDeferred([this](QWidget* parent) { return makeBitsCard(parent); }, new QWidget);
    // The card's rows are made empty, and every refresh before this point skipped them, so one
    // more is needed to fill them.
    connect(deferredBits_, &FirstFrameDeferred::ready, this, [this] { refresh(); });
    stack->addWidget(deferredBits_);
    // Takes the leftover height, so the cards stay together at the top when the window is tall.
    stack->addStretch(1);
    scroll_->setWidget(cards);
    return scroll_;
}

ResultCard* NumberBaseToolView::buildConversionCard() {
    conversionCard_ = new ResultCard;
    for (NumberBase base : allBases) {
        auto* row = new DataRow(Text::baseLabel(base), QString(), DataRow::Layout::inlined(conversionLabelWidth), true);
        conversionCard_->addWidget(row);
        // refresh() pairs these rows with allBases by position, so both must keep the same order.
        baseRows_.push_back(row);
    }
    conversionCard_->addWidget(buildCustomRadixLine());
    return conversionCard_;
}

QWidget* NumberBaseToolView::buildCustomRadixLine() {
    auto* customLine = new QWidget;
    // Kept as a member because refresh() swaps the row inside this layout when the radix changes.
    customLine_ = new QHBoxLayout(customLine);
    QHBoxLayout* custom = customLine_;
    custom->setContentsMargins(0, 0, 0, 0);
    custom->setSpacing(4);
    customRow_ = new DataRow(Text::customRadixLabel(options_.customRadix()), QString(),
                             DataRow::Layout::inlined(conversionLabelWidth), true);
    // Records which radix the label names, so refresh() can tell when the row is out of date.
    customRadixShown_ = options_.customRadix();
    custom->addWidget(customRow_, 1, Qt::AlignTop);
    radix_ = new QSpinBox;
    radix_->setRange(NumberBaseToolOptions::minimumRadix, NumberBaseToolOptions::maximumRadix);
    radix_->setSingleStep(1);
    radix_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    radix_->setToolTip(Text::customRadixHelp);
    radix_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::footnote));
    // Set before the connection below, so filling in the current radix isn't reported back as an
    // edit.
    radix_->setValue(options_.customRadix());
    connect(radix_, &QSpinBox::valueChanged, this, [this](int value) { options_.setCustomRadix(value); });
    custom->addWidget(radix_, 0, Qt::AlignTop);
    return customLine;
}

StatusLine* NumberBaseToolView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

QWidget* NumberBaseToolView::makeBitsCard(QWidget* parent) {
    // From here on bitsCard_ is set, which is what lets refreshBits() go past its first test. The
    // rest of the card has to be complete before the next refresh.
    bitsCard_ = new ResultCard(parent);
    bitsHeader_ = new PaneHeader(Text::bitsTitle);
    std::vector<std::pair<BitWidth, QString>> widths;
    for (BitWidth width : allWidths) widths.emplace_back(width, Text::widthLabel(width));
    widthTabs_ = new ModeTabs(std::move(widths), ModeBinding<BitWidth>{[this] { return options_.width(); },
                                                                       [this](const BitWidth& w) { options_.setWidth(w); }});
    widthTabs_->setToolTip(Text::widthHelp);
    widthTabs_->setAccessibleName(Text::widthAccessibleLabel);
    bitsHeader_->addTrailing(widthTabs_);
    fit_ = new QPushButton(Text::fitTitle);
    fit_->setToolTip(Text::fitHelp);
    fit_->setFlat(true);
    fit_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(fit_, &QPushButton::clicked, this, &NumberBaseToolView::fit);
    bitsHeader_->addTrailing(fit_);
    bitsHeader_->setContentsMargins(4, 0, 4, 0);
    bitsCard_->addWidget(bitsHeader_);

    overflowRow_ = new QWidget;
    auto* warning = new QHBoxLayout(overflowRow_);
    warning->setContentsMargins(4, 0, 4, 0);
    warning->setSpacing(4);
    overflowIcon_ = new QLabel;
    warning->addWidget(overflowIcon_);
    overflow_ = new QLabel;
    vantrell::VantrellType::apply(overflow_, vantrell::VantrellType::Style::callout);
    warning->addWidget(overflow_, 1);
    bitsCard_->addWidget(overflowRow_);

    // The grid only reports the bit; toggleBit() changes the text, and the new pattern comes back
    // through refreshBits().
    grid_ = new BitGrid([this](int bit) { toggleBit(bit); });
    grid_->setContentsMargins(4, 4, 4, 4);
    bitsCard_->addWidget(grid_);
    bitsCard_->addWidget(new PaddedDivider);

    // Adds each row to the card as it is made, so the place of a call below decides where its row
    // appears. Values stay empty until refreshBits().
    const auto row = [&](const QString& label, std::optional<QString> info = std::nullopt) {
        auto* data = new DataRow(label, QString(), DataRow::Layout::inlined(bitsLabelWidth), true, std::move(info));
        bitsCard_->addWidget(data);
        return data;
    };
    unsigned_ = row(QStringLiteral("Unsigned"));
    signed_ = row(QStringLiteral("Signed"), Text::signedInfo);
    hex_ = row(QStringLiteral("Hex"));
    float32_ = row(QStringLiteral("Float32"), Text::float32Info);
    float64_ = row(QStringLiteral("Float64"), Text::float64Info);
    bitsCard_->addWidget(new PaddedDivider);

    auto* orderLine = new QWidget;
    auto* order = new QHBoxLayout(orderLine);
    order->setContentsMargins(4, 0, 4, 0);
    order->setSpacing(8);
    auto* caption = new QLabel(Text::byteOrderTitle);
    byteOrderCaption_ = caption;
    vantrell::VantrellType::apply(caption, vantrell::VantrellType::Style::callout);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setFixedWidth(bitsLabelWidth);
    order->addWidget(caption);
    std::vector<std::pair<ByteOrder, QString>> orders;
    for (ByteOrder o : allByteOrders) orders.emplace_back(o, Text::byteOrderLabel(o));
    byteOrderTabs_ = new ModeTabs(std::move(orders), ModeBinding<ByteOrder>{[this] { return options_.byteOrder(); },
                                                                          [this](const ByteOrder& o) {
                                                                              options_.setByteOrder(o);
                                                                          }});
    byteOrderTabs_->setAccessibleName(Text::byteOrderTitle);
    order->addWidget(byteOrderTabs_);
    order->addStretch(1);
    bitsCard_->addWidget(orderLine);
    bytes_ = row(QStringLiteral("Bytes"));
    cArray_ = row(QStringLiteral("C array"));
    // The constructor's recolor() ran without the byte order caption, so the colours are applied
    // again now that it exists.
    recolor();
    return bitsCard_;
}

void NumberBaseToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        recolor();
        // The overflow text colour and its icon are worked out in refreshBits() from the current
        // theme, so recolouring alone would leave them in the old one.
        refresh();
    }
}

void NumberBaseToolView::recolor() {
    const QColor text = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, this);
    // The icon is made in one fixed colour, so a theme change needs a new one.
    paste_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("doc.on.clipboard"), text));
    clear_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("xmark.circle"), text));
    // The caption belongs to the bits card, and this method also runs before that card is made.
    if (byteOrderCaption_)
        ChromeStyle::setTextColor(byteOrderCaption_, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
}

void NumberBaseToolView::refresh() {
    // Stored in a member and not a local, because toggleBit() later flips a bit of the pattern
    // read here.
    readings_ = NumberBaseReadings::of(state_, options_);
    const NumberBase base = state_.base();

    baseTabs_->refresh();
    // Without the blocker, setChecked() would fire toggled() and write to the state from inside
    // its own refresh. The blockers last until the method returns.
    const QSignalBlocker blockUppercase(uppercase_);
    uppercase_->setChecked(state_.uppercaseHex());
    const QSignalBlocker blockGroup(group_);
    group_->setChecked(state_.groupDigits());
    // While the user types, the field already holds this text. Setting it again would throw the
    // cursor to the end, so only a change from elsewhere is written.
    if (input_->text() != state_.input()) input_->setText(state_.input());
    input_->setPlaceholderText(Text::inputPlaceholder(base));
    input_->setAccessibleName(Text::inputAccessibleLabel(base));
    clear_->setEnabled(!state_.input().isEmpty());

    // Unreadable input hides the card, and its rows keep their last values unseen while the status
    // line carries the error.
    conversionCard_->setVisible(bool(readings_.conversion));
    if (readings_.conversion) {
        for (std::size_t i = 0; i < allBases.size(); ++i)
            baseRows_[i]->setValue(qt(readings_.conversion->value(allBases[i])));
        if (customRadixShown_ != options_.customRadix()) {
            // A row's label is fixed when it is made; a new radix is rare
            // (a stepper click), so the row is made again.
            auto* row = new DataRow(Text::customRadixLabel(options_.customRadix()), QString(),
                                    DataRow::Layout::inlined(conversionLabelWidth), true);
            // replaceWidget() returns the old row's layout item, which the caller has to delete.
            // The old row itself is left alive, so it is deleted separately before the pointer
            // moves on.
            delete customLine_->replaceWidget(customRow_, row);
            delete customRow_;
            customRow_ = row;
            customRadixShown_ = options_.customRadix();
        }
        customRow_->setValue(readings_.customText);
    }
    // The options are shared, so this box may be following a stepper in another window; blocked,
    // it doesn't report that value as an edit of its own.
    const QSignalBlocker blockRadix(radix_);
    radix_->setValue(options_.customRadix());
    radix_->setAccessibleName(Text::customRadixAccessibleLabel(options_.customRadix()));

    refreshBits();
    statusLine_->setValues(readings_.status);
}

void NumberBaseToolView::refreshBits() {
    // The deferred holder exists before the card does, so its visibility is set ahead of the test
    // for bitsCard_.
    deferredBits_->setVisible(bool(readings_.bits));
    if (!bitsCard_ || !readings_.bits) return;
    const BitPatternResult& result = *readings_.bits;
    const BitPattern& pattern = result.pattern;
    const BitWidth width = options_.width();
    const bool uppercase = state_.uppercaseHex();
    bitsHeader_->setDetail(Text::bitsDetail(pattern));
    widthTabs_->refresh();
    // fit() uses the text as typed, not the "0" read for blank input, so an empty field has
    // nothing to fit.
    fit_->setEnabled(!state_.input().isEmpty());
    overflowRow_->setVisible(result.overflowed);
    if (result.overflowed) {
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        const QColor orange = ChromeStyle::systemOrange(dark);
        overflow_->setText(Text::overflowText(width));
        // The system orange is under 2:1 against a light window; as text it
        // is darkened to 4.5:1.
        ChromeStyle::setTextColor(overflow_, ReadableColor::against(orange, ChromeStyle::windowBackground(dark)));
        // The icon is sized by the line height of the text beside it and rendered at the screen's
        // pixel ratio, so it stays sharp on a scaled display.
        const int side = overflow_->fontMetrics().height();
        overflowIcon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), side,
                                                                   vantrell::VantrellStyle::symbolColor(orange, this),
                                                                   vantrell::VantrellSymbols::Weight::regular,
                                                                   devicePixelRatioF()));
    }
    // A pattern equal to the shown one returns at once, so a change of byte order or letter case
    // leaves the cells alone.
    grid_->setPattern(pattern);
    unsigned_->setValue(qt(pattern.unsignedDecimal()));
    signed_->setValue(qt(pattern.signedDecimal()));
    hex_->setValue(QStringLiteral("0x") + qt(pattern.hex(uppercase)));
    const std::optional<QString> single = Text::float32Text(pattern);
    // Shown only at 32 bits, as Float64 is only at 64; at the other widths both rows are hidden.
    float32_->setVisible(width == BitWidth::w32 && single);
    if (single) float32_->setValue(*single);
    const std::optional<QString> dbl = Text::float64Text(pattern);
    float64_->setVisible(width == BitWidth::w64 && dbl);
    if (dbl) float64_->setValue(*dbl);
    byteOrderTabs_->refresh();
    // Byte order affects only this row and the C array; the grid and the numbers above read the
    // same either way.
    bytes_->setValue(qt(pattern.byteString(options_.byteOrder(), uppercase)));
    cArray_->setValue(qt(pattern.cArray(options_.byteOrder(), uppercase)));
}

void NumberBaseToolView::chooseBase(NumberBase base) {
    // The text is converted while the state still holds the old base: 255 in decimal has to be
    // read as decimal before it becomes hexadecimal. Text that can't be converted stays as typed,
    // and only the base changes.
    if (const auto rebased = NumberBaseActions::rebasedInput(state_.input(), state_.base(), base, state_.uppercaseHex()))
        state_.setInput(*rebased);
    // The setter above has already run a refresh with the new text and the old base; this one
    // brings the two together.
    state_.setBase(base);
}

void NumberBaseToolView::toggleBit(int bit) {
    // The flip starts from the pattern shown, not from the full number. If 300 is typed at 8 bits,
    // the grid shows its low bits, 44, and setting bit 0 writes 45.
    if (!readings_.bits) return;
    state_.setInput(NumberBaseActions::toggledInput(*readings_.bits, state_.base(), state_.uppercaseHex(), bit));
}

void NumberBaseToolView::fit() {
    // When no width is returned, the current one stays.
    if (const auto width = BitPatternTool::fittingWidth(utf8(state_.input()), state_.base())) options_.setWidth(*width);
}

void NumberBaseToolView::pasteText(const std::optional<QString>& text) {
    // Absent text leaves the field as it is, while text of nothing but spaces trims to an empty
    // string and clears it.
    if (!text) return;
    state_.setInput(text->trimmed());
}

}  // namespace tinkerdesk

#include "moc_NumberBaseToolView.cpp"
