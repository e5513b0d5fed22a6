/*
 * Builds the controls of the password screen's options and keeps them in step with PasswordState.
 * A user's edit goes from a control's signal into change(), which hands the state a full copy of
 * its options with one field altered; the state then regenerates before the call returns.
 * refresh() carries values the other way, and does so without setting off those signals, since
 * otherwise a shown value would be written back as an edit. Some fields have more than one
 * control: the length has two steppers and a slider, and the digits flag has two toggles. The
 * helpers at the top make the widgets and do the quiet writes, while the count has a field class
 * of its own because it accepts numbers its arrows would not reach.
 */
#include "Tinkerdesk/Password/PasswordOptionsForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Password/PasswordState.h"
#include "Tinkerdesk/Password/PasswordText.h"
#include "Tinkerdesk/Password/PasswordToolView.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = PasswordText;
namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

namespace {

// fromStdString() reads UTF-8 and the edit handlers store toStdString(), which writes UTF-8, so
// typed text survives the trip through the options and setText() finds it unchanged.
QString qtString(const std::string& text) { return QString::fromStdString(text); }

// Limits the value before the cast, so that a large number stops at the end of int instead of
// wrapping: 3000000000 becomes 2147483647.
int asInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The range is set here, before the caller connects valueChanged. A new spin box stands at 0, so a
// minimum of 4 moves it to 4, and with a connection already made that move would be written to the
// options as an edit. The stepper has no parent until the caller adds it to a layout.
QSpinBox* makeStepper(const QString& prefix, int minimum, int maximum, const QString& axLabel) {
    auto* stepper = new QSpinBox;
    stepper->setRange(minimum, maximum);
    stepper->setPrefix(prefix);
    stepper->setAccessibleName(axLabel);
    stepper->setFont(Type::font(Type::Style::subheadline));
    stepper->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return stepper;
}

QCheckBox* makeToggle(const QString& title) {
    auto* toggle = new QCheckBox(title);
    toggle->setFont(Type::font(Type::Style::subheadline));
    return toggle;
}

// The accessible name is given here because the visible title is a separate label, and in some
// rows the two differ: the group separator's field has its own name beside a plain separator
// title.
QLineEdit* makeField(const QString& axLabel) {
    auto* field = new QLineEdit;
    field->setFont(Type::font(Type::Style::mono));
    field->setAccessibleName(axLabel);
    keepShort(field);
    return field;
}

// A titled text field as a grouped form lays it out: the title in a column
// of its own, the field taking the rest of the row.
QWidget* fieldRow(const QString& title, QWidget* field, QWidget* trailing = nullptr) {
    // The layout makes the label, the field and the trailing widget children of this row, so
    // hiding the row hides them together and the row's parent owns them all.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* label = new QLabel(title);
    label->setFont(Type::font(Type::Style::subheadline));
    label->setFixedWidth(PasswordOptionsForm::labelWidth);
    // The buddy link lets a mnemonic in the title move the focus to the field.
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field, 1);
    if (trailing) layout->addWidget(trailing);
    return row;
}

// Blocks the box's signals while it is set, so that toggled does not reach change() and regenerate
// the strings just because the options were shown.
void setChecked(QCheckBox* box, bool on) {
    if (box->isChecked() == on) return;
    const QSignalBlocker block(box);
    box->setChecked(on);
}

// Shows the nearest value the stepper can hold and leaves the option as it is. With a range of 4
// to 256, an option of 2 shows as 4; if valueChanged were not blocked, that 4 would replace the 2
// in the options.
void setValue(QSpinBox* stepper, std::int64_t value) {
    const int shown = asInt(std::clamp<std::int64_t>(value, stepper->minimum(), stepper->maximum()));
    if (stepper->value() == shown) return;
    const QSignalBlocker block(stepper);
    stepper->setValue(shown);
}

void setText(QLineEdit* field, const QString& text) {
    // Only a text that differs is written back, so the caret stays where
    // the user types.
    if (field->text() == text) return;
    // No signal blocker is needed here: the form listens to textEdited, which QLineEdit sends for
    // the user's edits and not for setText().
    field->setText(text);
    // A long alphabet shows its start, not the end the caret went to.
    if (!field->hasFocus()) field->setCursorPosition(0);
}

}  // namespace

// --- Count field

PasswordCountField::PasswordCountField(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccessibleName(Text::countAccessibleLabel);
    setFont(Type::font(Type::Style::subheadline));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setKeyboardTracking(true);
    // Each edit that reads as a number is held in shown_ before the signal goes out. A text that
    // does not parse sends nothing, so the options keep the last good count while the user is
    // still typing.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto count = Text::parseCount(text)) {
            shown_ = *count;
            emit countEdited(*count);
        }
    });
    // A text left unfinished ("-", nothing) shows the count held again.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        // An empty optional differs from every number, so this one test covers both unreadable
        // text and a different value. A text that already means the count keeps the user's
        // spelling.
        if (typedCount() != shown_) lineEdit()->setText(Text::countText(shown_));
    });
}

std::optional<std::int64_t> PasswordCountField::typedCount() const { return Text::parseCount(lineEdit()->text()); }

// Compares by meaning, not by spelling: while the user types 5000, the refresh that follows must
// not turn it into the locale's grouped form and move the caret. shown_ is updated even then,
// because stepping and the end of editing fall back on it.
void PasswordCountField::setCount(std::int64_t count) {
    shown_ = count;
    if (typedCount() == count) return;
    lineEdit()->setText(Text::countText(count));
}

// Steps from the typed number, or from the held count if the text is unfinished, and then limits
// the result. From 5000 one step down gives 4999, which is cut to 1000; from 0 one step up gives
// 1. setText() does not send textEdited, so countEdited has to be emitted here.
void PasswordCountField::stepBy(int steps) {
    const std::int64_t current = typedCount().value_or(shown_);
    const std::int64_t next = std::clamp<std::int64_t>(current + steps, 1, PasswordOptions::maxCount);
    shown_ = next;
    lineEdit()->setText(Text::countText(next));
    emit countEdited(next);
}

// Tests the two ends separately because a typed count may lie outside them: at 5000 only the down
// arrow works, at 0 or 1 only the up arrow.
QAbstractSpinBox::StepEnabled PasswordCountField::stepEnabled() const {
    const std::int64_t current = typedCount().value_or(shown_);
    StepEnabled enabled = StepNone;
    if (current > 1) enabled |= StepDownEnabled;
    if (current < PasswordOptions::maxCount) enabled |= StepUpEnabled;
    return enabled;
}

// Invalid makes the line edit refuse the edit, so it is kept for characters that cannot belong to
// a number, such as a letter. Text built from allowed characters that still does not parse is
// Intermediate; that covers an empty field, for which the loop has nothing to test, and digits too
// many for 64 bits.
QValidator::State PasswordCountField::validate(QString& input, int&) const {
    if (Text::parseCount(input)) return QValidator::Acceptable;
    // A sign or a group separator on its own is on the way to a number.
    const QLocale locale;
    for (const QChar c : input) {
        if (c.isDigit() || c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('+') ||
            QString(c) == locale.groupSeparator() || QString(c) == locale.negativeSign())
            continue;
        return QValidator::Invalid;
    }
    return QValidator::Intermediate;
}

// The text area has a fixed width, and the style adds the room for frame and arrows around it.
// Polishing comes first so that the height is measured with the final style and font.
QSize PasswordCountField::sizeHint() const {
    ensurePolished();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize content(fieldWidth, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

// --- Form

PasswordOptionsForm::PasswordOptionsForm(PasswordState& state, QWidget* parent) : QWidget(parent), state_(state) {
    // As wide as its column, which is this width but where the window is
    // too narrow for it beside the results.
    setMinimumWidth(PasswordToolView::leastOptionsWidth);
    setMaximumWidth(width);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ResultCard;
    outer->addWidget(card);
    // The stretch takes the spare height, so the card stays at the top when a mode shows few rows.
    outer->addStretch(1);
    QVBoxLayout* rows = card->contentLayout();
    rows->setSpacing(6);

    // Password, Hex, Base64URL and PIN.
    length_ = makeStepper(QStringLiteral("Length: "), 4, 256, Text::lengthSliderLabel);
    connect(length_, &QSpinBox::valueChanged, this, [this](int length) { change([=](PasswordOptions& o) { o.length = length; }); });
    rows->addWidget(length_, 0, Qt::AlignLeft);
    slider_ = new QSlider(Qt::Horizontal);
    // As with the steppers, the range comes before the connection, so the slider's first move into
    // its range is not taken for an edit.
    slider_->setRange(Text::sliderMinimum, Text::sliderMaximum);
    slider_->setAccessibleName(Text::lengthSliderLabel);
    connect(slider_, &QSlider::valueChanged, this, [this](int length) { change([=](PasswordOptions& o) { o.length = length; }); });
    rows->addWidget(slider_);
    uppercase_ = makeToggle(Text::uppercaseTitle);
    connect(uppercase_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.uppercase = on; }); });
    rows->addWidget(uppercase_);
    lowercase_ = makeToggle(Text::lowercaseTitle);
    connect(lowercase_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.lowercase = on; }); });
    rows->addWidget(lowercase_);
    digits_ = makeToggle(Text::digitsTitle);
    connect(digits_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.digits = on; }); });
    rows->addWidget(digits_);
    symbols_ = makeToggle(Text::symbolsTitle);
    connect(symbols_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.symbols = on; }); });
    rows->addWidget(symbols_);
    symbolsField_ = makeField(Text::symbolsTitle);
    // Listens to textEdited, not textChanged, which setText() would also send: refresh() would
    // then write the options it is showing.
    connect(symbolsField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([text](PasswordOptions& o) { o.customSymbols = text.toStdString(); });
    });
    symbolsRow_ = fieldRow(Text::symbolsTitle, symbolsField_);
    rows->addWidget(symbolsRow_);
    avoid_ = makeToggle(Text::avoidLookAlikesTitle);
    avoid_->setToolTip(Text::avoidLookAlikesHelp);
    connect(avoid_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.excludeAmbiguous = on; }); });
    rows->addWidget(avoid_);

    // Passphrase.
    words_ = makeStepper(QStringLiteral("Words: "), 2, 20, QStringLiteral("Words"));
    connect(words_, &QSpinBox::valueChanged, this, [this](int words) { change([=](PasswordOptions& o) { o.words = words; }); });
    rows->addWidget(words_, 0, Qt::AlignLeft);
    separator_ = makeField(Text::separatorTitle);
    connect(separator_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([text](PasswordOptions& o) { o.separator = text.toStdString(); });
    });
    separatorRow_ = fieldRow(Text::separatorTitle, separator_);
    rows->addWidget(separatorRow_);
    capitalize_ = makeToggle(Text::capitalizeWordsTitle);
    connect(capitalize_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.capitalizeWords = on; }); });
    rows->addWidget(capitalize_);
    addDigit_ = makeToggle(Text::addDigitTitle);
    // Writes the same digits flag as the toggle of password mode, so turning it off here also
    // removes digits from passwords.
    connect(addDigit_, &QCheckBox::toggled, this, [this](bool on) { change([=](PasswordOptions& o) { o.digits = on; }); });
    rows->addWidget(addDigit_);

    // Custom.
    alphabet_ = makeField(Text::alphabetTitle);
    connect(alphabet_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([text](PasswordOptions& o) { o.customAlphabet = text.toStdString(); });
    });
    alphabetPresets_ = new ChromeMenuButton;
    alphabetPresets_->setText(Text::presetsTitle);
    alphabetPresets_->setAccessibleName(Text::alphabetPresetsLabel);
    alphabetPresets_->setFont(Type::font(Type::Style::footnote));
    auto* alphabetMenu = new QMenu(alphabetPresets_);
    for (const RandomAlphabetPresetRow& preset : randomAlphabetPresetTable) {
        // Each action's handler captures its own copy of the alphabet, so it does not depend on
        // the loop variable. Inside the handler the edit may capture by reference, because
        // change() runs it before returning. The alphabet field itself is not touched here; it
        // takes the new text from refresh().
        const std::string alphabet(preset.alphabet);
        connect(alphabetMenu->addAction(vantrell::literalTitle(Text::alphabetPresetTitle(preset.value))),
                &QAction::triggered, this,
                [this, alphabet] { change([&](PasswordOptions& o) { o.customAlphabet = alphabet; }); });
    }
    alphabetPresets_->setMenu(alphabetMenu);
    alphabetRow_ = fieldRow(Text::alphabetTitle, alphabet_, alphabetPresets_);
    rows->addWidget(alphabetRow_);
    // The icon and the text get their red in recolor(), and refresh() decides whether the row
    // shows.
    warning_ = new QWidget;
    auto* warning = new QHBoxLayout(warning_);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(4);
    warningIcon_ = new QLabel;
    warningIcon_->setFixedSize(14, 14);
    ChromeAccessibility::hide(warningIcon_);
    warning->addWidget(warningIcon_);
    warningText_ = new QLabel(Text::alphabetWarning);
    Type::apply(warningText_, Type::Style::callout);
    warningText_->setWordWrap(true);
    warning->addWidget(warningText_, 1);
    rows->addWidget(warning_);
    customLength_ = makeStepper(QStringLiteral("Length: "), 1, 256, Text::lengthSliderLabel);
    connect(customLength_, &QSpinBox::valueChanged, this,
            [this](int length) { change([=](PasswordOptions& o) { o.length = length; }); });
    rows->addWidget(customLength_, 0, Qt::AlignLeft);
    prefix_ = makeField(Text::prefixTitle);
    prefix_->setPlaceholderText(Text::prefixPrompt);
    prefix_->setToolTip(Text::prefixHelp());
    connect(prefix_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([text](PasswordOptions& o) { o.prefix = text.toStdString(); });
    });
    prefixRow_ = fieldRow(Text::prefixTitle, prefix_);
    rows->addWidget(prefixRow_);
    groups_ = makeStepper(QStringLiteral("Groups of "), 0, 64, QStringLiteral("Groups"));
    // A spin box shows this text in place of prefix and number when it stands at its minimum, so 0
    // reads "Groups: off" while 4 reads "Groups of 4".
    groups_->setSpecialValueText(Text::groupsLabel(0));
    connect(groups_, &QSpinBox::valueChanged, this, [this](int size) { change([=](PasswordOptions& o) { o.groupSize = size; }); });
    rows->addWidget(groups_, 0, Qt::AlignLeft);
    groupSeparator_ = makeField(Text::groupSeparatorLabel);
    connect(groupSeparator_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change([text](PasswordOptions& o) { o.groupSeparator = text.toStdString(); });
    });
    groupSeparatorRow_ = fieldRow(Text::separatorTitle, groupSeparator_);
    rows->addWidget(groupSeparatorRow_);

    // The count, in every mode.
    auto* countRow = new QWidget;
    auto* count = new QHBoxLayout(countRow);
    count->setContentsMargins(0, 0, 0, 0);
    count->setSpacing(4);
    auto* countLabel = new QLabel(Text::countTitle);
    countLabel->setFont(Type::font(Type::Style::subheadline));
    count->addWidget(countLabel);
    count_ = new PasswordCountField;
    countLabel->setBuddy(count_);
    connect(count_, &PasswordCountField::countEdited, this,
            [this](std::int64_t value) { change([=](PasswordOptions& o) { o.count = value; }); });
    count->addWidget(count_);
    count->addStretch(1);
    rows->addWidget(countRow);

    // Both calls touch widgets made above, so they come last. refresh() also hides the rows that
    // do not belong to the starting mode.
    recolor();
    refresh();
}

// Edits a copy because the state gives out its options as a const reference, and because
// setOptions() is what regenerates the strings. The copy is taken at the time of the edit, so the
// other fields keep their current values.
void PasswordOptionsForm::change(const std::function<void(PasswordOptions&)>& edit) {
    PasswordOptions options = state_.options();
    edit(options);
    state_.setOptions(std::move(options));
}

// Sets the values of hidden rows too, so a change of mode has only to show them. o refers to the
// state's own options, which is a further reason for the quiet writes: a control that reached
// setOptions() midway would replace them while they are being read.
void PasswordOptionsForm::refresh() {
    const PasswordOptions& o = state_.options();
    const PasswordMode mode = o.mode;
    const bool password = mode == PasswordMode::password;
    const bool passphrase = mode == PasswordMode::passphrase;
    const bool custom = mode == PasswordMode::custom;

    length_->setVisible(!passphrase && !custom);
    setValue(length_, o.length);
    slider_->setVisible(password);
    // A length outside the slider's range puts the handle at the nearest end. The signal is
    // blocked so that this end position is not stored as the length.
    if (slider_->value() != Text::sliderPosition(o.length)) {
        const QSignalBlocker block(slider_);
        slider_->setValue(Text::sliderPosition(o.length));
    }
    for (QWidget* row : {static_cast<QWidget*>(uppercase_), static_cast<QWidget*>(lowercase_),
                         static_cast<QWidget*>(digits_), static_cast<QWidget*>(symbols_), static_cast<QWidget*>(avoid_)})
        row->setVisible(password);
    setChecked(uppercase_, o.uppercase);
    setChecked(lowercase_, o.lowercase);
    setChecked(digits_, o.digits);
    setChecked(symbols_, o.symbols);
    setChecked(avoid_, o.excludeAmbiguous);
    // The row needs both the mode and the toggle; its text stays in the options while it is
    // hidden.
    symbolsRow_->setVisible(password && o.symbols);
    setText(symbolsField_, qtString(o.customSymbols));

    for (QWidget* row : {static_cast<QWidget*>(words_), separatorRow_, static_cast<QWidget*>(capitalize_),
                         static_cast<QWidget*>(addDigit_)})
        row->setVisible(passphrase);
    setValue(words_, o.words);
    setText(separator_, qtString(o.separator));
    setChecked(capitalize_, o.capitalizeWords);
    setChecked(addDigit_, o.digits);

    // Worked out in every mode, because the tooltip and the accessible name are set even while the
    // row is hidden. The warning also requires custom mode.
    const int distinct = static_cast<int>(PasswordTool::customAlphabet(o).size());
    alphabetRow_->setVisible(custom);
    setText(alphabet_, qtString(o.customAlphabet));
    alphabet_->setToolTip(Text::alphabetHelp(distinct));
    alphabet_->setAccessibleName(Text::alphabetAccessibleLabel(distinct));
    warning_->setVisible(custom && Text::showsAlphabetWarning(distinct));
    customLength_->setVisible(custom);
    setValue(customLength_, o.length);
    prefixRow_->setVisible(custom);
    setText(prefix_, qtString(o.prefix));
    groups_->setVisible(custom);
    setValue(groups_, o.groupSize);
    // A separator has no use without groups, so its row goes when the size is 0.
    groupSeparatorRow_->setVisible(custom && o.groupSize >= 1);
    setText(groupSeparator_, qtString(o.groupSeparator));

    count_->setCount(o.count);
}

void PasswordOptionsForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The icon is a pixmap with its colour painted in, so it does not follow a new palette by
    // itself and has to be drawn again.
    if (ChromeStyle::isRestyle(event)) recolor();
}

void PasswordOptionsForm::recolor() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    // The red is fitted to the themed background, and the text and the icon share the result so
    // that they match.
    const QColor red = ReadableColor::against(ChromeStyle::systemRed(dark),
                                              ChromeStyle::themed(VantrellThemeToken::background, this));
    ChromeStyle::setTextColor(warningText_, red);
    warningIcon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 14, red,
                                                              vantrell::VantrellSymbols::Weight::regular,
                                                              devicePixelRatioF()));
}

}  // namespace tinkerdesk

#include "moc_PasswordOptionsForm.cpp"
