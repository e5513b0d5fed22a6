/*
 * Builds the AES screen around a SecurityAESModel and keeps the widgets in step with it. Edits go
 * from the widgets into the model's setters; the model's changed signal brings them back through
 * refresh, and outputChanged brings a result through showOutput. The compute helper is made after
 * the widgets, and its working state also leads to refresh. The format rows do not exist until the
 * disclosure asks for its body, so their pointers stay null until then. Hiding the screen or
 * destroying it clears the secrets in both the fields and the model.
 */
#include "Tinkerdesk/SecurityPack/SecurityAESView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>

#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/SecurityPack/SecurityAESText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

// The label column of the secret and format rows.
constexpr int labelWidth = 96;

// A form row: the label in its column, then the field, which takes the
// rest of the row when fill is set and keeps its own width otherwise.
QWidget* labelledRow(const QString& label, QWidget* field, bool fill = false) {
    // The row starts without a parent and gets one from the layout it is later added to; adding
    // the field to this row's layout makes the row the field's parent.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new SecurityFieldLabel(label, labelWidth));
    if (fill) {
        layout->addWidget(field, 1);
    } else {
        layout->addWidget(field);
        layout->addStretch(1);
    }
    return row;
}

// The field has no validator, so it accepts free text, and the count is parsed only when editing
// finishes.
QLineEdit* makeCountField(const QString& name) {
    auto* field = new QLineEdit;
    field->setAccessibleName(name);
    field->setFont(Type::font(Type::Style::mono));
    field->setMaximumWidth(160);
    return field;
}

QString grouped(std::uint32_t count, const QWidget* view) {
    return Text::groupedInteger(static_cast<std::int64_t>(count), view->locale());
}

// Shows the count grouped unless the user is typing in the field.
void showCount(QLineEdit* field, std::uint32_t count) {
    // Rewriting a focused field would replace half-typed digits and move the cursor. The
    // editingFinished handlers therefore set the text themselves, since the field still has the
    // focus after Return.
    if (!field || field->hasFocus()) return;
    const QString text = grouped(count, field);
    if (field->text() != text) field->setText(text);
}

}  // namespace

// The order matters: showOutput needs the output pane and the status line, and refresh needs
// nearly all the widgets and compute_. Both are called once at the end because the signals report
// only later changes. The model is held by reference and must outlive the view, whose destructor
// still uses it.
SecurityAESView::SecurityAESView(SecurityAESModel& state, QWidget* parent) : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPassphraseRow());
    screen->addContent(buildKeyRow());
    screen->addContent(buildFormatSection());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &SecurityAESView::refresh);
    connect(&state_, &SecurityAESModel::outputChanged, this, &SecurityAESView::showOutput);
    connect(&state_, &SecurityAESModel::changed, this, &SecurityAESView::refresh);
    showOutput();
    refresh();
}

ToolBarRow* SecurityAESView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::aesDirectionLabel);
    toolbar->addLeading(modeTabs_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    return toolbar;
}

QWidget* SecurityAESView::buildPassphraseRow() {
    passphrase_ = new SecuritySecretField(
        Text::aesPassphraseTitle,
        TextBinding{[this] { return state_.passphrase(); }, [this](const QString& text) { state_.setPassphrase(text); }},
        Text::aesPassphrasePrompt);
    passphraseRow_ = labelledRow(Text::aesPassphraseTitle, passphrase_, true);
    return passphraseRow_;
}

QWidget* SecurityAESView::buildKeyRow() {
    keyRow_ = new QWidget;
    auto* keyLayout = new QHBoxLayout(keyRow_);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->setSpacing(8);
    keyLayout->addWidget(new SecurityFieldLabel(Text::aesKeyTitle, labelWidth));
    key_ = new SecuritySecretField(
        Text::aesKeyTitle,
        TextBinding{[this] { return state_.keyHex(); }, [this](const QString& text) { state_.setKeyHex(text); }},
        Text::aesKeyPrompt);
    keyLayout->addWidget(key_, 2);
    keyLayout->addWidget(new SecurityFieldLabel(Text::aesNonceTitle, 48));
    nonce_ = new QLineEdit;
    nonce_->setPlaceholderText(Text::aesNoncePrompt);
    nonce_->setAccessibleName(Text::aesNonceTitle);
    nonce_->setFont(Type::font(Type::Style::mono));
    // textEdited fires for the user's typing only, so the setText in refresh does not write back
    // into the model.
    connect(nonce_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setNonceHex(text); });
    keyLayout->addWidget(nonce_, 1);
    newNonce_ = new ChromeButton(QStringLiteral("dice"));
    newNonce_->setTitle(Text::aesNewNonceTitle);
    newNonce_->setShowsTitle(true);
    newNonce_->setToolTip(Text::aesNewNonceHelp);
    newNonce_->setAccessibleName(Text::aesNewNonceTitle);
    connect(newNonce_, &QAbstractButton::clicked, this, [this] {
        const Bytes nonce = AESTool::randomNonce();
        // Wraps the nonce's bytes to write them as hex, two digits a byte, so the 24 digits the
        // prompt asks for stand for 12 bytes. The text goes to the model, not to the field;
        // refresh copies it from there.
        const QByteArray raw(reinterpret_cast<const char*>(nonce.data()), static_cast<qsizetype>(nonce.size()));
        state_.setNonceHex(QString::fromLatin1(raw.toHex()));
    });
    keyLayout->addWidget(newNonce_);
    return keyRow_;
}

// Folded away at first.
DisclosureSection* SecurityAESView::buildFormatSection() {
    // The section reads showFormat_ through the first closure, so the flag is set before the
    // section refreshes. The screen's own refresh comes last, to fill in format widgets that
    // opening the section may just have created.
    formatSection_ = new DisclosureSection(
        Text::aesFormatTitle, std::nullopt, [this] { return showFormat_; },
        [this](bool shown) {
            showFormat_ = shown;
            formatSection_->refresh();
            refresh();
        },
        [this] { return makeFormatBody(); });
    return formatSection_;
}

AdaptiveSplit* SecurityAESView::buildPanes() {
    input_ = PackScreenParts::makeInputPane(Text::aesInputTitle(state_.mode()), PackScreenParts::mainText(state_.base()),
                                            Text::aesInputAccessibleLabel(state_.mode()), SyntaxLanguage::plain,
                                            Tool::aes);
    output_ = PackScreenParts::makeOutputPane(Text::aesOutputTitle(state_.mode()),
                                              Text::aesOutputAccessibleLabel(state_.mode()), SyntaxLanguage::plain,
                                              Tool::aes);
    return IOSplit::make(input_, output_);
}

StatusLine* SecurityAESView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Needed besides hideEvent: once this destructor has finished, a hide during the base class's
// destruction no longer reaches this class's override. The child fields still exist here, because
// QWidget deletes its children later.
SecurityAESView::~SecurityAESView() { clearSecrets(); }

// A spontaneous hide comes from the window system, for example when the window is minimised, and
// leaves the secrets in place. A hide by the application itself clears them.
void SecurityAESView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden kept screen holds no secret; the run under way is superseded
    // by the emptied passphrase.
    if (!event->spontaneous()) clearSecrets();
}

// Grouped counts are stored in the widgets as finished text, so a new locale shows only after the
// status line, the detail and the count fields are written again.
void SecurityAESView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        showOutput();
        refresh();
    }
}

// The fields and the model are cleared separately, so that neither is left holding a secret the
// other has dropped. The nonce field is not touched here.
void SecurityAESView::clearSecrets() {
    passphrase_->clearSecret();
    key_->clearSecret();
    state_.clearSecrets();
}

// The body's widgets are kept in members for refresh, which tests only formatPicker_ before it
// uses all of them. Nothing may run refresh between the first assignment here and the last.
QWidget* SecurityAESView::makeFormatBody() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    formatPicker_ = PackScreenParts::makePicker(Text::aesFormatTitle, Text::aesFormatTitle);
    // An item's index is its place in allAESTextFormats, while refresh selects by the enumerator's
    // numeric value, so the two orders must agree. The derivation picker below relies on the same
    // match.
    for (AESTextFormat format : allAESTextFormats) formatPicker_->addItem(Text::aesFormatName(format));
    // activated reports a choice by the user, not a selection made by code, so refresh can set the
    // picker without calling the setter again.
    connect(formatPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allAESTextFormats.size()))
            state_.setFormat(allAESTextFormats[static_cast<std::size_t>(index)]);
    });
    column->addWidget(labelledRow(Text::aesFormatTitle, formatPicker_));

    iterations_ = makeCountField(Text::aesIterationsTitle);
    // A text without digits or past 32 bits leaves the model as it was. The field is then
    // rewritten from the model in either case, so it shows the grouped count that is really held.
    connect(iterations_, &QLineEdit::editingFinished, this, [this] {
        if (auto count = Text::aesParseIterations(iterations_->text())) state_.setIterations(*count);
        iterations_->setText(grouped(state_.iterations(), this));
    });
    iterationsRow_ = labelledRow(Text::aesIterationsTitle, iterations_);
    column->addWidget(iterationsRow_);

    derivation_ = PackScreenParts::makePicker(Text::aesDerivationTitle, Text::aesDerivationTitle);
    for (OpenSSLKeyDerivation derivation : allOpenSSLKeyDerivations)
        derivation_->addItem(Text::aesDerivationName(derivation));
    connect(derivation_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allOpenSSLKeyDerivations.size()))
            state_.setDerivation(allOpenSSLKeyDerivations[static_cast<std::size_t>(index)]);
    });
    derivationRow_ = labelledRow(Text::aesDerivationTitle, derivation_);
    column->addWidget(derivationRow_);

    openSSLIterations_ = makeCountField(Text::aesIterationsTitle);
    // This count is separate from the envelope's, so switching the format does not carry one over
    // to the other.
    connect(openSSLIterations_, &QLineEdit::editingFinished, this, [this] {
        if (auto count = Text::aesParseIterations(openSSLIterations_->text())) state_.setOpenSSLIterations(*count);
        openSSLIterations_->setText(grouped(state_.openSSLIterations(), this));
    });
    openSSLIterationsRow_ = labelledRow(Text::aesIterationsTitle, openSSLIterations_);
    column->addWidget(openSSLIterationsRow_);
    return body;
}

// Runs when a result arrives or the locale changes; refresh leaves the result alone, so the output
// pane is not reset by each edit of an option.
void SecurityAESView::showOutput() {
    const SecurityAESModel::Output& out = state_.output();
    // A failed run shows its message and never a text.
    output_->setText(out.error ? QString() : out.text);
    status_->setValues(Text::aesStatusValues(out, locale()));
}

// Copies the model's state into the widgets and can be called at any time after construction.
void SecurityAESView::refresh() {
    const AESMode mode = state_.mode();
    const AESTextFormat format = state_.format();
    modeTabs_->refresh();
    workingLabel_->setVisible(compute_->working());
    // Both rows use the same test with opposite signs, so exactly one of them is shown for any
    // format.
    passphraseRow_->setVisible(Text::aesUsesPassphrase(format));
    keyRow_->setVisible(!Text::aesUsesPassphrase(format));
    passphrase_->refresh();
    key_->refresh();
    // setText moves the cursor to the end, so the field is written only when its text differs, as
    // after New Nonce.
    if (nonce_->text() != state_.nonceHex()) nonce_->setText(state_.nonceHex());

    formatSection_->setDetail(Text::aesFormatDetail(format, state_.iterations(), state_.derivation(),
                                                     state_.openSSLIterations(), locale()));
    // Null until the disclosure has first built its body; the detail above is set either way, so a
    // folded section still tells the format.
    if (formatPicker_) {
        PackScreenParts::select(formatPicker_, static_cast<int>(format));
        // Decrypting an envelope reads its count from the envelope.
        iterationsRow_->setVisible(format == AESTextFormat::envelope && mode == AESMode::encrypt);
        showCount(iterations_, state_.iterations());
        derivationRow_->setVisible(format == AESTextFormat::openSSL);
        PackScreenParts::select(derivation_, static_cast<int>(state_.derivation()));
        // Shown in both directions, because OpenSSL's enc output does not record the count and
        // decrypting needs the same one. The legacy derivations take no count.
        openSSLIterationsRow_->setVisible(format == AESTextFormat::openSSL &&
                                          state_.derivation() == OpenSSLKeyDerivation::pbkdf2);
        showCount(openSSLIterations_, state_.openSSLIterations());
    }

    input_->setTitle(Text::aesInputTitle(mode), Text::aesInputAccessibleLabel(mode));
    input_->refresh();
    output_->setTitle(Text::aesOutputTitle(mode), Text::aesOutputAccessibleLabel(mode));
}

}  // namespace tinkerdesk

#include "moc_SecurityAESView.cpp"
