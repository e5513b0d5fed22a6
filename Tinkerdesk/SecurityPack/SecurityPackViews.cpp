/*
 * Small widgets shared by security screens: a copyable value, a maskable secret, a field label and
 * a swap button. The value line keeps the full value and derives its visible text from it,
 * shortened in the middle to fit the current width. The secret field passes typing out through its
 * TextBinding and reads it back on refresh, so the bound text is the source. The themed texts take
 * their colours again when a restyle event arrives.
 */
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPackText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
namespace Text = SecurityPackText;
using vantrell::VantrellThemeToken;
using ChromeStyle::themed;

// Breaking anywhere lets a long value without spaces wrap when measured.
constexpr int wrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;

// The rectangle is so tall that only the width constrains the wrapping; the resulting height is
// then compared with the room for maxLines. With a line spacing of 20, a leading of 2 and two
// lines allowed, the limit is 42, so a third line fails.
bool fits(const QString& text, const QFontMetrics& metrics, int width, int maxLines) {
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 24), wrapFlags, text);
    return bounds.height() <= metrics.lineSpacing() * maxLines + metrics.leading();
}

}  // namespace

// Returns the value whole when it fits or when there is no width to measure against. Otherwise a
// binary search finds how many characters can stay, on the assumption that fewer characters never
// need more room.
QString middleElidedText(const QString& value, const QFontMetrics& metrics, int width, int maxLines) {
    if (width <= 0 || fits(value, metrics, width, maxLines)) return value;
    const QString ellipsis = QStringLiteral("\u2026");
    // The most characters kept around the ellipsis that still fit.
    qsizetype low = 0;
    qsizetype high = value.size();
    // An odd count gives its extra character to the head: keeping 5 of "abcdefghij" takes 3 and 2,
    // "abc…ij".
    auto candidate = [&](qsizetype kept) {
        const qsizetype head = (kept + 1) / 2;
        const qsizetype tail = kept / 2;
        return value.left(head) + ellipsis + value.right(tail);
    };
    // The answer stays within low and high. The middle rounds up so that low = middle moves
    // forward: with low 4 and high 5 it tries 5, where rounding down would try 4 for ever.
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(candidate(middle), metrics, width, maxLines)) low = middle;
        else high = middle - 1;
    }
    // If nothing longer fits, low is still 0 and the bare ellipsis is returned without having been
    // measured.
    return candidate(low);
}

// --- Value line

SecurityValueLine::SecurityValueLine(QString label, QString value, bool primary, QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      value_(std::move(value)),
      primary_(primary),
      valueView_(new QLabel(this)),
      copy_(new CopyButton(value_, true, label_, primary, {}, this)) {
    // The copy button was built from label_ and value_, not from the parameters, which had already
    // been moved from. Those two members must stay declared before copy_, since declaration order
    // decides initialisation order.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);

    // Plain text keeps a value that contains markup literal.
    valueView_->setTextFormat(Qt::PlainText);
    valueView_->setFont(Type::font(Type::Style::mono));
    valueView_->setWordWrap(true);
    valueView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    valueView_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the Ignored policy a long value's size hint does not widen the row; the layout sets the
    // width and refreshText fits the text to it.
    valueView_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    valueView_->setMinimumWidth(48);
    copy_->setLook(ChromeButton::Look::borderless);

    row->addWidget(valueView_, 1, Qt::AlignTop);
    row->addWidget(copy_, 0, Qt::AlignTop);
    refresh();
}

void SecurityValueLine::setValue(const QString& value) {
    if (value == value_) return;
    value_ = value;
    refresh();
}

void SecurityValueLine::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    // The button received its name at construction, so a new label has to be handed to it as well.
    copy_->setAxName(label_);
    refresh();
}

// Copying and the accessible name use the full value_, while only the visible text may be
// shortened by refreshText.
void SecurityValueLine::refresh() {
    copy_->setCopyText(value_);
    valueView_->setAccessibleName(Text::valueAccessibleLabel(label_, value_));
    ChromeStyle::setTextColor(valueView_,
                              themed(value_.isEmpty() ? VantrellThemeToken::textSecondary : VantrellThemeToken::text, this));
    refreshText();
}

void SecurityValueLine::refreshText() {
    // The dash is display only; value_ and the copy text stay empty.
    if (value_.isEmpty()) {
        valueView_->setText(Text::emptyValue);
        return;
    }
    const int width = valueView_->contentsRect().width();
    // Without a positive width the text is fitted to 480, because middleElidedText would return a
    // value of any length whole.
    valueView_->setText(middleElidedText(value_, QFontMetrics(valueView_->font()), width > 0 ? width : 480, maxLines));
}

void SecurityValueLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width affects only the fitted text, so the colour, copy text and accessible name are
    // left alone.
    refreshText();
}

void SecurityValueLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

// --- Secret field

SecuritySecretField::SecuritySecretField(QString title, TextBinding text, QString prompt, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      text_(std::move(text)),
      field_(new QLineEdit(this)),
      reveal_(new ChromeButton(Text::revealSymbol(false), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    field_->setPlaceholderText(prompt);
    field_->setFont(Type::font(Type::Style::mono));
    field_->setAccessibleName(title_);
    field_->setEchoMode(QLineEdit::Password);
    reveal_->setLook(ChromeButton::Look::borderless);
    reveal_->setShowsTitle(false);

    row->addWidget(field_, 1);
    row->addWidget(reveal_, 0);

    // textEdited fires for the user's edits but not for setText, so showText and clearSecret do
    // not echo back into the binding.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (text_.set) text_.set(typed);
    });
    connect(reveal_, &QAbstractButton::clicked, this, [this] { setRevealed(!revealed_); });
    // This also gives the button its first tooltip and accessible name; refresh then loads the
    // bound text.
    setRevealed(false);
    refresh();
}

// The echo mode, symbol and help text change together here, so they cannot disagree. The help
// names what the next click does: a revealed field offers "Hide".
void SecuritySecretField::setRevealed(bool revealed) {
    revealed_ = revealed;
    field_->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    reveal_->setSymbol(Text::revealSymbol(revealed));
    const QString help = Text::revealHelp(title_, revealed);
    reveal_->setToolTip(help);
    reveal_->setAccessibleName(help);
}

void SecuritySecretField::showText(const QString& text) {
    // Typing comes back through the binding as equal text; returning early keeps the caret,
    // selection and undo history.
    if (field_->text() == text) return;
    // setText clears the field's undo history, which a typed secret lives
    // on in; an edit keeping the caret in place would keep it.
    const int caret = field_->cursorPosition();
    field_->setText(text);
    // setText moves the caret to the end. The old position is restored within the new length: a
    // caret at 8 lands at 5 in a five-character text.
    field_->setCursorPosition(std::min<int>(caret, static_cast<int>(text.size())));
}

void SecuritySecretField::refresh() { showText(text_.get ? text_.get() : QString()); }

void SecuritySecretField::clearSecret() {
    // The binding must be emptied explicitly, since the setText below does not reach it through
    // textEdited.
    if (text_.set) text_.set(QString());
    // Always through setText: even a field already empty may hold an undo
    // history with the secret typed earlier.
    field_->setText(QString());
    setRevealed(false);
}

// --- Field label

SecurityFieldLabel::SecurityFieldLabel(const QString& text, int width, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    // Labels given the same width line up the fields beside them.
    setFixedWidth(width);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Type::apply(this, Type::Style::body);
    ChromeAccessibility::hide(this);
    refreshColor();
}

void SecurityFieldLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refreshColor();
}

// Looks the colour up anew each time, as the theme may have changed since the last call.
void SecurityFieldLabel::refreshColor() { ChromeStyle::setTextColor(this, themed(VantrellThemeToken::textSecondary, this)); }

// --- Swap button

SecuritySwapButton::SecuritySwapButton(std::function<void()> action, QWidget* parent)
    : ChromeButton(Text::swapSymbol, parent), action_(std::move(action)) {
    setTitle(Text::swapTitle);
    setShowsTitle(true);
    setToolTip(Text::swapHelp);
    setAccessibleName(Text::swapTitle);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a button made without an action does nothing
        // when clicked.
        if (action_) action_();
    });
}

}  // namespace tinkerdesk

#include "moc_SecurityPackViews.cpp"
