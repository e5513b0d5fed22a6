/*
 * Binds two small number editors to values that live with their owner, reached through a getter
 * and a setter. A keystroke goes through edited, which parses the text and hands on what reads as
 * a number; finishing the edit writes the getter's value back in its standard form. refresh brings
 * the field up to date after a change from outside and is the owner's to call, since nothing here
 * watches the value. The setText calls made here don't emit textEdited, so they can't loop back
 * into the setter.
 */
#include "Tinkerdesk/Chrome/PackFields.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

PackSeedField::PackSeedField(std::function<std::uint64_t()> get, std::function<void(std::uint64_t)> set,
                                     QWidget* parent)
    : QWidget(parent), get_(std::move(get)), set_(std::move(set)), field_(new QLineEdit(this)),
      newSeed_(new ToolIconButton(PackChromeText::newSeedTitle, PackChromeText::newSeedSymbol, {}, this)) {
    keepShort(field_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    auto* caption = new QLabel(PackChromeText::seedTitle, this);
    Type::apply(caption, Type::Style::callout);
    HintForeground::apply(caption);
    caption->setAccessibleName(QString());
    layout->addWidget(caption, 0, Qt::AlignVCenter);

    field_->setFixedWidth(fieldWidth);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setFont(ChromeStyle::smallCodeFont());
    field_->setAccessibleName(PackChromeText::seedTitle);
    field_->setToolTip(PackChromeText::seedHelp);
    field_->setPlaceholderText(PackChromeText::seedTitle);
    layout->addWidget(field_, 0, Qt::AlignVCenter);
    layout->addWidget(newSeed_, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(field_, &QLineEdit::textEdited, this, &PackSeedField::edited);
    // Leaving the field shows the seed in force again, so a text that was
    // not a seed does not linger.
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        field_->setText(PackChromeText::seedText(get_()));
    });
    connect(newSeed_, &QAbstractButton::clicked, this, [this] {
        // The setter runs before refresh, which reads the getter again, so the field shows the
        // seed the owner now holds.
        set_(JSONPackRandom::freshSeed());
        refresh();
    });
    refresh();
}

void PackSeedField::refresh() {
    const std::uint64_t seed = get_();
    // Compares numbers, not text: with seed 7 a typed "007" stays and the caret doesn't move. Text
    // that isn't a seed parses to an empty optional, which equals no seed, so it is replaced.
    if (PackChromeText::parseSeed(field_->text()) == seed) return;
    field_->setText(PackChromeText::seedText(seed));
}

void PackSeedField::edited(const QString& text) {
    // Empty or unreadable text leaves the owner's seed as it was.
    if (const auto seed = PackChromeText::parseSeed(text)) set_(*seed);
}

PackCountField::PackCountField(QString title, std::function<qint64()> get, std::function<void(qint64)> set,
                                       qint64 lowest, qint64 highest, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), get_(std::move(get)), set_(std::move(set)), lowest_(lowest),
      highest_(highest), field_(new QLineEdit(this)), up_(new ChromeButton(QStringLiteral("chevron.up"), this)),
      down_(new ChromeButton(QStringLiteral("chevron.down"), this)) {
    keepShort(field_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    field_->setFixedWidth(fieldWidth);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setFont(ChromeStyle::smallCodeFont());
    field_->setAccessibleName(title_);
    field_->setPlaceholderText(title_);
    layout->addWidget(field_, 0, Qt::AlignVCenter);

    // The stepper: two small arrows, one above the other.
    auto* stepper = new QWidget(this);
    auto* arrows = new QVBoxLayout(stepper);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (ChromeButton* button : {up_, down_}) {
        button->setLook(ChromeButton::Look::borderless);
        button->setFixedSize(16, 11);
        button->setToolTip(title_);
        button->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(button);
    }
    up_->setAccessibleName(QStringLiteral("Increment ") + title_);
    down_->setAccessibleName(QStringLiteral("Decrement ") + title_);
    stepper->setToolTip(title_);
    layout->addWidget(stepper, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(up_, &QAbstractButton::clicked, this, [this] { step(1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(field_, &QLineEdit::textEdited, this, &PackCountField::edited);
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        // A value in range gets its grouping here and not while it is typed: "1234" becomes
        // "1,234" in an English locale once the edit ends.
        field_->setText(PackChromeText::count(get_(), locale()));
    });
    refresh();
}

void PackCountField::step(int direction) {
    const qint64 value = get_();
    // A value at its bound stays put, which also keeps the addition and subtraction from
    // overflowing. Any direction that isn't positive counts as down. If the owner's value lies
    // outside the range, write brings it to a bound: 5000 in 1 to 1000 steps down to 4999 and is
    // handed on as 1000.
    const qint64 next = direction > 0 ? (value < highest_ ? value + 1 : value) : (value > lowest_ ? value - 1 : value);
    write(next);
    field_->setText(PackChromeText::count(get_(), locale()));
}

void PackCountField::refresh() {
    const qint64 value = get_();
    // Set ahead of the early return below, because the text may already match while the arrows are
    // still out of date.
    up_->setEnabled(value < highest_);
    down_->setEnabled(value > lowest_);
    if (PackChromeText::parseCount(field_->text(), locale()) == value) return;
    field_->setText(PackChromeText::count(value, locale()));
}

void PackCountField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Goes round refresh, which would keep the old text if it still read as the same number under
    // the new locale.
    if (event->type() == QEvent::LocaleChange) field_->setText(PackChromeText::count(get_(), locale()));
}

void PackCountField::edited(const QString& text) {
    const auto typed = PackChromeText::parseCount(text, locale());
    if (!typed) return;
    const qint64 value = PackChromeText::clamped(*typed, lowest_, highest_);
    write(value);
    // A typed value out of range is replaced at once by its bound.
    if (value != *typed) field_->setText(PackChromeText::count(value, locale()));
}

void PackCountField::write(qint64 value) {
    value = PackChromeText::clamped(value, lowest_, highest_);
    // The setter is called on a real change only, so retyping the value in force doesn't reach the
    // owner.
    if (value != get_()) set_(value);
    up_->setEnabled(value < highest_);
    down_->setEnabled(value > lowest_);
}

}  // namespace tinkerdesk

#include "moc_PackFields.cpp"
