/*
 * Judges the typed flex-basis text and lets that one verdict drive both the red colouring and the
 * basisEdited signal. Typing runs the check without applying; Return, a menu choice and enter()
 * with apply also emit, provided the text is acceptable. setBasis() skips the check, because the
 * model may hold values the check would refuse. invalid_ keeps the latest verdict, and restyle()
 * reads it, so it must be set before restyle() is called.
 */
#include "Tinkerdesk/WebPack/WebBasisField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/WebPack/WebFlexboxText.h"
#include "TinkerdeskKit/CSS/WebCSS.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace WebBasisRules {

Check check(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    Check out;
    out.value = text.mid(begin, end - begin).toLower();
    const QString& t = out.value;
    const auto numberBefore = [&t](qsizetype suffix) {
        return WebCSS::number(t.left(t.size() - suffix).toStdString()).has_value();
    };
    // Zero is the one number taken without a unit: "0" passes, while "5" matches no branch and
    // turns red.
    out.acceptable = t == QLatin1String("auto") || t == QLatin1String("0") ||
                     (t.endsWith(QLatin1Char('%')) && numberBefore(1)) ||
                     (t.endsWith(QLatin1String("px")) && numberBefore(2));
    // Empty text is neither acceptable nor invalid, so clearing the field removes the red and
    // Return on it emits nothing.
    out.invalid = !out.acceptable && !t.isEmpty();
    return out;
}

}  // namespace WebBasisRules

WebBasisField::WebBasisField(QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), menuButton_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    field_->setPlaceholderText(QStringLiteral("auto"));
    field_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::mono));
    field_->setFixedWidth(80);
    field_->setAccessibleName(QStringLiteral("Flex basis"));
    row->addWidget(field_, 0, Qt::AlignVCenter);

    auto* menu = new QMenu(menuButton_);
    for (const QString& value : WebFlexboxText::commonBasisValues())
        menu->addAction(value, this, [this, value] {
            // setText() does not emit textEdited, so the check has to be run by hand here.
            field_->setText(value);
            runCheck(true);
        });
    menuButton_->setMenu(menu);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setAutoRaise(true);
    menuButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    menuButton_->setAccessibleName(QStringLiteral("Common flex-basis values"));
    menuButton_->setToolTip(QStringLiteral("Common flex-basis values"));
    row->addWidget(menuButton_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    connect(field_, &QLineEdit::textEdited, this, [this] { runCheck(false); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { runCheck(true); });
    restyle();
}

void WebBasisField::setBasis(const QString& basis) {
    // Setting the same text again would move the cursor to the end and drop the undo history.
    if (field_->text() == basis) return;
    field_->setText(basis);
    invalid_ = false;
    restyle();
}

void WebBasisField::enter(const QString& text, bool apply) {
    field_->setText(text);
    runCheck(false);
    if (apply) runCheck(true);
}

void WebBasisField::runCheck(bool apply) {
    const WebBasisRules::Check c = WebBasisRules::check(field_->text());
    // Restyles when the verdict flips, not on each key: typing "12px" turns red at "1" and back at
    // the final "x".
    if (c.invalid != invalid_) {
        invalid_ = c.invalid;
        restyle();
    }
    // Emits the normalised value while the field keeps its text: " 12PX" goes out as "12px".
    if (apply && c.acceptable) emit basisEdited(c.value);
}

void WebBasisField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebBasisField::restyle() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    ChromeStyle::setTextColor(field_, invalid_ ? ChromeStyle::systemRed(dark) : ChromeStyle::textColor(this));
    menuButton_->setIcon(vantrell::VantrellSymbols::icon(
        QStringLiteral("chevron.down"), ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this)));
}

}  // namespace tinkerdesk

#include "moc_WebBasisField.cpp"
