/*
 * Shows the key that verifies a token, with the outcome below it. The pane keeps no copy of the
 * key, the encoding or the remember flag: edits go through callbacks to the state's setters, and
 * refresh reads the values back into the controls. The algorithm and the verification are handed
 * to refresh by its caller. The label turns a verification into a chip, a chip with a message, a
 * prompt or nothing, and keeps the full message so that it can cut it again at a new width.
 */
#include "Tinkerdesk/JWT/JWTSignaturePane.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/JWT/JWTKeyEditor.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

}  // namespace

JWTVerificationLabel::JWTVerificationLabel(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(minimumHeight);
    // Read as one element: the outcome, with the key's problem after it.
    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    chip_ = new StatusChip({}, {}, StatusChip::Tone::neutral);
    row->addWidget(chip_, 0, Qt::AlignVCenter);
    message_ = new QLabel;
    message_->setFont(Type::font(Type::Style::callout));
    // The zero minimum and the ignored width hint keep a long message from widening the pane; the
    // label takes the width left over and its text is cut to fit.
    message_->setMinimumWidth(0);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    HintForeground::apply(message_);
    LayoutIntent::markElidesText(message_);
    row->addWidget(message_, 1, Qt::AlignVCenter);
    prompt_ = new QLabel;
    prompt_->setFont(Type::font(Type::Style::callout));
    HintForeground::apply(prompt_);
    row->addWidget(prompt_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Without a verification the shape is nothing, so the chip, the message and the prompt all
    // start hidden.
    setVerification(std::nullopt, true);
}

void JWTVerificationLabel::setVerification(const std::optional<JWTVerification>& verification, bool usesSecret) {
    using Shape = JWTText::Verification::Shape;
    JWTText::Verification shown = JWTText::verification(verification, usesSecret);
    const bool chip = shown.shape == Shape::chip || shown.shape == Shape::chipAndMessage;
    chip_->setVisible(chip);
    message_->setVisible(shown.shape == Shape::chipAndMessage);
    prompt_->setVisible(shown.shape == Shape::text);
    if (chip) {
        chip_->setText(shown.text);
        chip_->setSystemImage(shown.symbol);
        chip_->setTone(shown.tone);
        // A lone chip explains itself in its tooltip. Beside a message the chip's tooltip is
        // emptied, or the help of an earlier outcome would linger there.
        chip_->setToolTip(shown.shape == Shape::chip ? shown.help : QString());
    }
    if (shown.shape == Shape::chipAndMessage) {
        // One line, cut at the tail by the row's width; the whole message
        // stays in the tooltip and the row's name.
        message_->setToolTip(shown.help);
    }
    if (shown.shape == Shape::text) prompt_->setText(shown.text);
    setAccessibleName(shown.shape == Shape::chipAndMessage ? shown.text + QStringLiteral(", ") + shown.message
                                                           : shown.text);
    // The move follows the last read of the local value and precedes the elision, which reads the
    // stored one.
    shown_ = std::move(shown);
    elideMessage();
}

void JWTVerificationLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideMessage();
}

void JWTVerificationLabel::elideMessage() {
    if (shown_.shape != JWTText::Verification::Shape::chipAndMessage) return;
    // Cuts from the full stored message, not from the label's shortened text, so a wider row
    // brings words back. At a width of 300 with a chip of 120, 172 is left; at 100 the sum is
    // negative and the room is held at 0.
    const int room = std::max(0, width() - chip_->sizeHint().width() - spacing);
    message_->setText(message_->fontMetrics().elidedText(shown_.message, Qt::ElideRight, room));
}

JWTSignaturePane::JWTSignaturePane(JWTState& state, QWidget* parent) : QWidget(parent), state_(state) {
    key_ = new JWTKeyEditor(JWTText::verifyKeyTitle(true),
                            TextBinding{[this] { return state_.verifyKey(); },
                                        [this](const QString& key) { state_.setVerifyKey(key); }},
                            JWTText::keyPlaceholder(std::nullopt, false), JWTText::verifyKeyAxLabel(true));
    key_->setMinimumHeight(keyMinimumHeight);
    remember_ = new QCheckBox(JWTText::rememberKeysTitle);
    remember_->setToolTip(JWTText::rememberKeysHelp);
    remember_->setFont(Type::font(Type::Style::subheadline));
    // Setting the box in refresh fires toggled as well; the comparison keeps that from being
    // written back to the state.
    connect(remember_, &QCheckBox::toggled, this, [this](bool on) {
        if (state_.rememberKeys() != on) state_.setRememberKeys(on);
    });
    key_->addAccessory(remember_);
    encoding_ = new SecretEncodingMenu([this] { return state_.verifyEncoding(); },
                                       [this](SecretEncoding encoding) { state_.setVerifyEncoding(encoding); });
    key_->addAccessory(encoding_);
    label_ = new JWTVerificationLabel;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(key_, 1);
    column->addWidget(label_);
    // Runs last because it touches the controls made above. With no algorithm yet, the field
    // starts as one for a secret.
    refresh(std::nullopt, std::nullopt);
}

void JWTSignaturePane::refresh(const std::optional<QString>& algorithm,
                               const std::optional<JWTVerification>& verification) {
    usesSecret_ = JWTText::usesSecret(algorithm);
    key_->setTitle(JWTText::verifyKeyTitle(usesSecret_));
    key_->setAxLabel(JWTText::verifyKeyAxLabel(usesSecret_));
    key_->setPlaceholder(JWTText::keyPlaceholder(JWTText::recognisedAlgorithm(algorithm), false));
    key_->refresh();
    remember_->setVisible(JWTText::showsRememberKeys(state_.verifyKey(), state_.rememberKeys()));
    if (remember_->isChecked() != state_.rememberKeys()) remember_->setChecked(state_.rememberKeys());
    // Hiding the menu leaves the chosen encoding in the state, so the same choice is back when the
    // algorithm takes a secret again.
    encoding_->setVisible(usesSecret_);
    encoding_->refresh();
    label_->setVerification(verification, usesSecret_);
}

}  // namespace tinkerdesk

#include "moc_JWTSignaturePane.cpp"
