/*
 * Builds the colour screen and redraws it from two sources: the text and hex case in ColorState,
 * and the chosen panel in the defaults store. Typing, pasting, picking and the sample links all
 * end in setInput, whose changed signal runs refresh. Refresh parses the text once into parsed_
 * and hands the result to the swatch, the simulations, the visible card and the status line. The
 * cards and the empty state are made on first need, then hidden and shown.
 */
#include "Tinkerdesk/Color/ColorToolView.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Color/ColorText.h"
#include "Tinkerdesk/Color/ColorViews.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = ColorText;
namespace Type = vantrell::VantrellType;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Follows the case it is given, unlike ColorText::hexText, which writes upper-case digits.
QString hexText(const RGBAColor& color, bool uppercase) {
    return QString::fromStdString(ColorTool::format(color, ColorFormat::hex, uppercase));
}

}  // namespace

// Blank text returns the untouched default result without reaching the parser, so an empty field
// is not reported as an error. Otherwise kind tells which of color and error was filled in.
ColorParseResult ColorParseResult::of(const QString& input) {
    const QString trimmed = input.trimmed();
    ColorParseResult result;
    if (trimmed.isEmpty()) return result;
    const std::string text = trimmed.toStdString();
    const auto parsed = ColorTool::parse(text);
    if (parsed) {
        result.kind = Kind::color;
        result.color = *parsed;
    } else {
        result.kind = Kind::error;
        result.error = parsed.error();
    }
    return result;
}

// A null defaults pointer selects the standard store. The three build calls must come before
// recolor and refresh, which use the widgets they create.
ColorToolView::ColorToolView(ColorState& state, vantrell::VantrellDefaults* defaults, QWidget* parent)
    : QWidget(parent), state_(state), defaults_(defaults ? *defaults : vantrell::VantrellDefaults::standard()) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildInputRow());
    screen->addContent(buildMainRow(), 1);
    screen->addContent(buildStatusLine());

    recolor();
    connect(&state_, &ColorState::changed, this, &ColorToolView::refresh);
    // Switching panels takes effect here: setPanel writes the key and this signal brings the
    // refresh. Changes to other keys are ignored.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == panelKey) refresh();
    });
    refresh();
}

QWidget* ColorToolView::buildInputRow() {
    const MonoInputRow inputParts =
        makeMonoInputRow(this, state_.input(), [this](const QString& text) { state_.setInput(text); });
    QWidget* inputRow = inputParts.row;
    QHBoxLayout* inputLine = inputParts.line;
    input_ = inputParts.field;
    input_->setPlaceholderText(Text::inputPlaceholder);
    input_->setToolTip(Text::inputHelp);
    input_->setAccessibleName(Text::inputAccessibleLabel);
    keepShort(input_);
    // Keeps input methods from capitalising or completing text such as "oklch(", which is code
    // rather than prose.
    input_->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    picker_ = new ColorViews::PickerButton;
    picker_->setToolTip(Text::pickHelp);
    picker_->setAccessibleName(Text::pickAccessibleLabel);
    connect(picker_, &QAbstractButton::clicked, this, &ColorToolView::openPicker);
    inputLine->addWidget(picker_, 0, Qt::AlignVCenter);
    paste_ = new QPushButton(Text::pasteTitle);
    paste_->setAccessibleName(Text::pasteAccessibleLabel);
    paste_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(paste_, &QPushButton::clicked, this, [this] {
        // The text arrives through a callback, and pasteText decides what to do when there is
        // none.
        Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) { pasteText(text); });
    });
    inputLine->addWidget(paste_, 0, Qt::AlignVCenter);
    return inputRow;
}

// Swatch and simulations on the left, the panel on the right.
QWidget* ColorToolView::buildMainRow() {
    auto* mainRow = new QWidget;
    auto* columns = new QHBoxLayout(mainRow);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(16);
    columns->addWidget(buildSwatchColumn(), 0, Qt::AlignTop);
    // The stretch of 1 gives spare width to the panel, while the swatch column keeps its fixed
    // width.
    columns->addWidget(buildPanelColumn(), 1);
    return mainRow;
}

QWidget* ColorToolView::buildSwatchColumn() {
    auto* left = new QWidget;
    left->setFixedWidth(leftColumnWidth);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(16);
    swatch_ = new ColorViews::Swatch;
    swatch_->setFixedSize(leftColumnWidth, swatchHeight);
    leftColumn->addWidget(swatch_);
    strip_ = new ColorViews::SimulationStrip;
    leftColumn->addWidget(strip_);
    leftColumn->addStretch(1);
    return left;
}

// Makes the tabs, the checkbox and an empty scrolling stack; the cards are added by the ensure
// methods once refresh needs them.
QWidget* ColorToolView::buildPanelColumn() {
    auto* right = new QWidget;
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(8);
    auto* panelRow = new QWidget;
    auto* panelLine = new QHBoxLayout(panelRow);
    panelLine->setContentsMargins(0, 0, 0, 0);
    panelLine->setSpacing(8);
    std::vector<std::pair<ColorPanel, QString>> panels;
    // The raw value serves both as the tab's caption and as the stored choice, so renaming one
    // changes the caption and sends users who had it stored back to the formats panel.
    for (const auto& row : colorPanelTable) panels.emplace_back(row.value, qt(row.rawValue));
    tabs_ = new ModeTabs(std::move(panels), ModeBinding<ColorPanel>{[this] { return panel(); },
                                                                     [this](const ColorPanel& p) { setPanel(p); }});
    tabs_->setAccessibleName(Text::panelAccessibleLabel);
    panelLine->addWidget(tabs_, 0, Qt::AlignVCenter);
    panelLine->addStretch(1);
    uppercase_ = new QCheckBox(Text::uppercaseTitle);
    uppercase_->setToolTip(Text::uppercaseHelp);
    Type::apply(uppercase_, Type::Style::footnote);
    connect(uppercase_, &QCheckBox::toggled, this, [this](bool on) { state_.setUppercaseHex(on); });
    panelLine->addWidget(uppercase_, 0, Qt::AlignVCenter);
    rightColumn->addWidget(panelRow);

    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(QStringLiteral("Formats"));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    panelStack_ = new QVBoxLayout(content);
    panelStack_->setContentsMargins(0, 0, 0, 0);
    panelStack_->setSpacing(0);
    // This stretch stays last and pushes the content to the top; the ensure methods insert before
    // it.
    panelStack_->addStretch(1);
    scroll_->setWidget(content);
    rightColumn->addWidget(scroll_, 1);
    return right;
}

// Does nothing once the card exists, so the given colour counts on the first call alone; later
// colours go through setColor in refresh.
void ColorToolView::ensureFormats(const RGBAColor& color) {
    if (formats_) return;
    formats_ = new ColorViews::FormatsCard(color, state_.uppercaseHex());
    panelStack_->insertWidget(0, formats_);
}

void ColorToolView::ensureCode() {
    if (code_) return;
    code_ = new ColorViews::CodePresetsCard;
    // Keeps the formats card above the code card whichever is made first: after it when it exists,
    // otherwise at 0, where a later formats card inserted at 0 pushes this one down.
    panelStack_->insertWidget(formats_ ? 1 : 0, code_);
}

void ColorToolView::ensureEmptyState() {
    if (empty_) return;
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle);
    empty_->setMinimumHeight(emptyStateHeight);
    // The links wrap in a narrow column rather than run past its edge.
    auto* links = new QWidget;
    links->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* linkFlow = new ToolBarFlowLayout(QuietEmptyState::actionSpacing, 4, links);
    linkFlow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < Text::samples.size(); ++i) {
        const QString sample = Text::samples[i];
        // The sample is captured by value because the link outlives the loop. A click acts like
        // typing the sample.
        samples_[i] = new SampleLink(sample, [this, sample] { state_.setInput(sample); });
        linkFlow->addWidget(samples_[i]);
    }
    empty_->addAction(links);
    // Before the closing stretch.
    panelStack_->insertWidget(panelStack_->count() - 1, empty_);
}

StatusLine* ColorToolView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

ColorToolView::~ColorToolView() = default;

// A missing or unrecognised stored value falls back to the formats panel.
ColorPanel ColorToolView::panel() const {
    const std::optional<QString> stored = defaults_.string(panelKey);
    if (!stored) return ColorPanel::formats;
    return colorPanelFromRawValue(stored->toStdString()).value_or(ColorPanel::formats);
}

void ColorToolView::setPanel(ColorPanel panel) {
    // With nothing stored yet the comparison fails, so choosing formats is written even though it
    // is already the fallback.
    if (defaults_.string(panelKey) == qt(rawValue(panel))) return;
    defaults_.setValue(panelKey, qt(rawValue(panel)));
}

// Only the field that matches the kind is read; absent leaves all values at their defaults.
StatusLineValues ColorToolView::statusValues(const ColorParseResult& parsed) {
    StatusLineValues values;
    switch (parsed.kind) {
        case ColorParseResult::Kind::absent: break;
        case ColorParseResult::Kind::error: values.errorText = qt(description(parsed.error)); break;
        case ColorParseResult::Kind::color:
            values.ok = Text::statusText(parsed.color);
            values.trailing = Text::opacityText(parsed.color);
            break;
    }
    return values;
}

// The pick is written into the input as hex text and then parsed like typed text. A colour that
// rgbaColor cannot convert leaves the input as it was.
void ColorToolView::choosePickedColor(const QColor& color) {
    const std::optional<RGBAColor> picked = rgbaColor(color);
    if (!picked) return;
    state_.setInput(hexText(*picked, state_.uppercaseHex()));
}

void ColorToolView::pasteText(const std::optional<QString>& text) {
    // No text leaves the input alone, but text made of spaces trims to an empty string and clears
    // it.
    if (!text) return;
    state_.setInput(text->trimmed());
}

void ColorToolView::openPicker() {
    // The dialog is made on the first click and reused, so its signal is connected once.
    if (!dialog_) {
        dialog_ = new QColorDialog(this);
        dialog_->setOption(QColorDialog::ShowAlphaChannel);
        dialog_->setWindowTitle(Text::pickTitle);
        connect(dialog_, &QColorDialog::colorSelected, this, &ColorToolView::choosePickedColor);
    }
    // Uses the result of the last refresh; if the input is not a colour, the dialog keeps the one
    // it had.
    if (const auto color = parsed_.colorValue()) dialog_->setCurrentColor(ColorViews::qColor(*color));
    // open() returns at once, and the choice arrives later through colorSelected.
    dialog_->open();
}

void ColorToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// The icon is made with a resolved colour, so it has to be made again when the style changes.
void ColorToolView::recolor() {
    const QColor text = vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, this);
    paste_->setIcon(vantrell::VantrellSymbols::icon(Text::pasteSymbol, text));
}

// Safe to run repeatedly: it pulls everything from the state and the defaults, and the steps that
// could write back are guarded or blocked.
void ColorToolView::refresh() {
    parsed_ = ColorParseResult::of(state_.input());
    const std::optional<RGBAColor> color = parsed_.colorValue();
    const ColorPanel shown = panel();

    // setText moves the cursor to the end, so setting equal text would disturb someone typing in
    // the middle.
    if (input_->text() != state_.input()) input_->setText(state_.input());
    picker_->setColor(color);
    swatch_->setColor(color);
    PartVisibility::setShown(strip_, color.has_value());
    if (color) strip_->setColor(*color);

    tabs_->refresh();
    PartVisibility::setShown(uppercase_, shown == ColorPanel::formats);
    // Lasts until the method returns, so setChecked below does not send the value back to the
    // state.
    const QSignalBlocker blockUppercase(uppercase_);
    uppercase_->setChecked(state_.uppercaseHex());

    // A card made now starts with the colour's values.
    const bool formatsMade = color && shown == ColorPanel::formats && !formats_;
    // Cards are made before visibility is set, so the calls below find the one they need.
    // formatsMade is worked out first because formats_ is no longer null after this.
    if (color && shown == ColorPanel::formats) ensureFormats(*color);
    if (color && shown == ColorPanel::code) ensureCode();
    if (!color) ensureEmptyState();
    // A card that is not wanted is hidden rather than deleted, and comes back with its colour set
    // again below.
    if (formats_) PartVisibility::setShown(formats_, color && shown == ColorPanel::formats);
    if (code_) PartVisibility::setShown(code_, color && shown == ColorPanel::code);
    if (empty_) PartVisibility::setShown(empty_, !color);
    if (color) {
        if (shown == ColorPanel::code) code_->setColor(*color);
        else if (!formatsMade) formats_->setColor(*color, state_.uppercaseHex());
    } else {
        // Blank input and unreadable input share this view; the sample links appear for blank
        // input, while an unreadable one gets the other title and an error in the status line.
        const bool absent = parsed_.kind == ColorParseResult::Kind::absent;
        empty_->setTitle(absent ? Text::emptyTitle : Text::unknownTitle);
        for (SampleLink* link : samples_) PartVisibility::setShown(link, absent);
    }

    PartVisibility::setShown(statusLine_, parsed_.kind != ColorParseResult::Kind::absent);
    statusLine_->setValues(statusValues(parsed_));
}

}  // namespace tinkerdesk

#include "moc_ColorToolView.cpp"
