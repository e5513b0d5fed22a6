/*
 * An editable field for an unsigned 64-bit counter, with buttons that step it up and down. Typing
 * and stepping both pass through take(), which stores the number and emits valueEdited(), while
 * setValue() changes it without that signal. value_ is the truth and the text may differ from it
 * during typing, until refresh() writes the number back.
 */
#include "Tinkerdesk/SecurityPack/SecurityCounterField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <limits>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

ChromeButton* stepButton(const QString& symbol, const QString& help) {
    auto* button = new ChromeButton(symbol);
    button->setLook(ChromeButton::Look::borderless);
    button->setToolTip(help);
    button->setAccessibleName(help);
    // Holding the button down keeps on stepping.
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

SecurityCounterField::SecurityCounterField(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    edit_ = new QLineEdit;
    edit_->setAccessibleName(Text::counterLabel);
    Type::apply(edit_, Type::Style::mono, true);
    // Twenty digits hold the largest value; the range is checked on parse.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), edit_));
    // Room for 21 digits, one more than the longest value, measured after the style is applied so
    // that it fits the font in use.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QString(21, QLatin1Char('0'))));
    row->addWidget(edit_, 1);
    down_ = stepButton(QStringLiteral("chevron.down"), Text::counterDownHelp);
    up_ = stepButton(QStringLiteral("chevron.up"), Text::counterUpHelp);
    row->addWidget(down_);
    row->addWidget(up_);
    connect(up_, &QAbstractButton::clicked, this, &SecurityCounterField::stepUp);
    connect(down_, &QAbstractButton::clicked, this, &SecurityCounterField::stepDown);
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text that doesn't parse, such as an empty field, leaves the last good value in place,
        // and the end of editing brings it back.
        if (const auto typed = parse(text)) take(*typed);
    });
    connect(edit_, &QLineEdit::editingFinished, this, &SecurityCounterField::refresh);
    refresh();
}

std::optional<std::uint64_t> SecurityCounterField::parse(const QString& text) {
    if (text.isEmpty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c.unicode() - u'0');
        // Tests before multiplying, so value * 10 + digit can't overflow. After
        // 1844674407370955161 a final 5 just fits, giving the largest value, while a 6 lowers the
        // limit to 1844674407370955160 and is refused.
        if (value > (largest - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::uint64_t SecurityCounterField::stepped(std::uint64_t value, int direction) {
    if (direction > 0) return value + 1;  // unsigned: the largest wraps to 0
    if (direction < 0) return value == 0 ? 0 : value - 1;
    return value;
}

void SecurityCounterField::setValue(std::uint64_t value) {
    // The text is compared too: a field reading "007" already has the value 7 but still needs
    // rewriting.
    if (value == value_ && edit_->text() == QString::number(value)) return;
    value_ = value;
    refresh();
}

void SecurityCounterField::stepUp() {
    take(stepped(value_, 1));
    refresh();
}

void SecurityCounterField::stepDown() {
    take(stepped(value_, -1));
    refresh();
}

// Leaves the text alone so that typing isn't disturbed, which is why the step methods call
// refresh() afterwards. value_ is stored before the signal, so a slot that passes the same number
// to setValue() finds it already in place.
void SecurityCounterField::take(std::uint64_t value) {
    if (value == value_) return;
    value_ = value;
    down_->setEnabled(value_ > 0);
    emit valueEdited(value_);
}

void SecurityCounterField::refresh() {
    const QString text = QString::number(value_);
    if (edit_->text() != text) edit_->setText(text);
    down_->setEnabled(value_ > 0);
}

}  // namespace tinkerdesk

#include "moc_SecurityCounterField.cpp"
