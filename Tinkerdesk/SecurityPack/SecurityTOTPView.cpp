/*
 * Builds the one-time password screen and keeps it in step with its model. Edits go from the
 * widgets to the model's setters; the model answers with changed(), and refresh() writes the whole
 * state back into the widgets, so no widget updates another directly. A clock beside this calls
 * tick(), which recomputes the time-based codes only. The secret lives as long as the screen is
 * shown: showing adopts text waiting in the pack input, while hiding or destroying the view clears
 * it.
 */
#include "Tinkerdesk/SecurityPack/SecurityTOTPView.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/SecurityPack/SecurityCounterField.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPCard.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPQR.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;

QLineEdit* plainField(const QString& title, const QString& prompt) {
    auto* field = new QLineEdit;
    field->setAccessibleName(title);
    field->setPlaceholderText(prompt);
    keepShort(field);
    return field;
}

// The "QR Code" toggle: a chrome button that keeps the pressed wash while on.
class ToggleButton final : public ChromeButton {
public:
    using ChromeButton::ChromeButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The wash is painted before the base class paints, so the symbol and title come out on
        // top of it. A disabled button shows none, even when checked.
        if (isChecked() && isEnabled()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ChromeStyle::themed(vantrell::VantrellThemeToken::text, this, ChromeButtonStyle::pressedWash));
            painter.drawRoundedRect(QRectF(rect()), ChromeButtonStyle::cornerRadius, ChromeButtonStyle::cornerRadius);
        }
        ChromeButton::paintEvent(event);
    }
};

// The division is done in floating point, so the fraction of a second is kept: 1500 ms gives 1.5.
double secondsSince1970(const QDateTime& date) { return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0; }

}  // namespace

SecurityTOTPView::SecurityTOTPView(SecurityTOTPModel& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildSplit(), 1);
    screen->addContent(buildStatusLine());

    connect(&state_, &SecurityPackModel::changed, this, &SecurityTOTPView::modelChanged);
    // refresh() uses the widgets of all three sections without null checks, so it must not run
    // before they are built.
    refresh();
}

ToolBarRow* SecurityTOTPView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    options_ = new PackOptionsMenu(Text::optionsHelp);
    std::vector<std::pair<QString, int>> algorithms;
    // The pickers carry plain integers, so the enums are cast on the way in and back again in the
    // setters. The getters ask the model at the time of the call, which lets the menu follow
    // options that a pasted link has changed.
    for (const TOTPAlgorithm algorithm : allTOTPAlgorithms)
        algorithms.emplace_back(Text::algorithmChoice(algorithm), static_cast<int>(algorithm));
    options_->addPicker(Text::algorithmTitle, algorithms, [this] { return static_cast<int>(state_.algorithm()); },
                        [this](int value) { state_.setAlgorithm(static_cast<TOTPAlgorithm>(value)); });
    std::vector<std::pair<QString, int>> digits;
    for (const int count : Text::digitChoices) digits.emplace_back(Text::digitsChoice(count), count);
    options_->addPicker(Text::digitsTitle, digits, [this] { return state_.digits(); },
                        [this](int value) { state_.setDigits(value); });
    std::vector<std::pair<QString, int>> periods;
    for (const int seconds : Text::periodChoices) periods.emplace_back(Text::periodChoice(seconds), seconds);
    options_->addPicker(Text::periodTitle, periods, [this] { return state_.period(); },
                        [this](int value) { state_.setPeriod(value); });
    std::vector<std::pair<QString, int>> kinds;
    for (const TOTPConfig::Kind kind : Text::kindChoices) kinds.emplace_back(Text::kindChoice(kind), static_cast<int>(kind));
    options_->addPicker(Text::kindTitle, kinds, [this] { return static_cast<int>(state_.kind()); },
                        [this](int value) { state_.setKind(static_cast<TOTPConfig::Kind>(value)); });
    toolbar->addLeading(options_);
    newSecret_ = new ChromeButton(Text::newSecretSymbol);
    newSecret_->setTitle(Text::newSecretTitle);
    newSecret_->setShowsTitle(true);
    newSecret_->setToolTip(Text::newSecretHelp);
    newSecret_->setAccessibleName(Text::newSecretTitle);
    // The model announces the new secret itself, so no refresh is needed here.
    connect(newSecret_, &QAbstractButton::clicked, this, [this] { state_.generateSecret(); });
    toolbar->addTrailing(newSecret_);
    return toolbar;
}

AdaptiveSplit* SecurityTOTPView::buildSplit() {
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(buildSecretColumn(), AdaptivePanePosition::first, 300, 220);
    split_->addPane(buildCodes(), AdaptivePanePosition::last, 260, 220);
    return split_;
}

QScrollArea* SecurityTOTPView::buildSecretColumn() {
    auto* first = new QWidget;
    auto* column = new QVBoxLayout(first);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new PaneHeader(Text::secretHeader));
    column->addLayout(buildSecretFields());
    column->addWidget(buildLinkSection());
    column->addStretch(1);
    // The QR code and the Counter row make the column taller than a
    // stacked pane can be: it scrolls.
    QScrollArea* scroll = makeVerticalScroll();
    scroll->setAccessibleName(Text::secretHeader);
    // The scroll area takes ownership of the column; being resizable, the column follows the width
    // of the viewport and not just its own size hint.
    scroll->setWidget(first);
    scroll->setWidgetResizable(true);
    return scroll;
}

QGridLayout* SecurityTOTPView::buildSecretFields() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    secretField_ = new SecuritySecretField(
        Text::secretLabel,
        TextBinding{[this] { return state_.secretText(); }, [this](const QString& text) { state_.setSecretText(text); }},
        Text::secretPrompt);
    issuer_ = plainField(Text::issuerLabel, Text::issuerPrompt);
    // textEdited is sent for the user's typing only, not for setText(), so what refresh() writes
    // into the field does not come back as an edit. The account field relies on the same.
    connect(issuer_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setIssuer(text); });
    account_ = plainField(Text::accountLabel, Text::accountPrompt);
    connect(account_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setAccount(text); });
    counter_ = new SecurityCounterField;
    connect(counter_, &SecurityCounterField::valueEdited, this, [this](std::uint64_t value) { state_.setCounter(value); });
    const std::array<std::pair<QString, QWidget*>, 4> rows{{{Text::secretLabel, secretField_},
                                                             {Text::issuerLabel, issuer_},
                                                             {Text::accountLabel, account_},
                                                             {Text::counterLabel, counter_}}};
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        auto* label = new SecurityFieldLabel(rows[static_cast<std::size_t>(row)].first, Text::fieldLabelWidth);
        grid->addWidget(label, row, 0, Qt::AlignVCenter);
        grid->addWidget(rows[static_cast<std::size_t>(row)].second, row, 1);
        // Row 3 is the Counter row. Its label is kept because refresh() hides it together with the
        // field; a row inserted above it must move this number too.
        if (row == 3) counterLabel_ = label;
    }
    grid->setColumnStretch(1, 1);
    counterRow_ = counter_;
    return grid;
}

QWidget* SecurityTOTPView::buildLinkSection() {
    linkSection_ = new QWidget;
    auto* link = new QVBoxLayout(linkSection_);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(8);
    auto* linkHeader = new PaneHeader(Text::linkHeader);
    qrToggle_ = new ToggleButton(Text::qrToggleSymbol);
    qrToggle_->setTitle(Text::qrToggleTitle);
    qrToggle_->setShowsTitle(true);
    qrToggle_->setCheckable(true);
    qrToggle_->setToolTip(Text::qrToggleHelp);
    qrToggle_->setAccessibleName(Text::qrToggleTitle);
    // Unlike clicked, toggled is also sent when the code sets the state, which is why refresh()
    // blocks it.
    connect(qrToggle_, &QAbstractButton::toggled, this, [this](bool on) { state_.setShowQR(on); });
    linkHeader->addTrailing(qrToggle_);
    link->addWidget(linkHeader);
    linkLine_ = new SecurityValueLine(Text::linkLabel, QString(), false);
    // The link carries the secret.
    linkLine_->copyButton()->setConcealed(true);
    link->addWidget(linkLine_);
    qr_ = new SecurityTOTPQR;
    link->addWidget(qr_);
    return linkSection_;
}

QStackedWidget* SecurityTOTPView::buildCodes() {
    codes_ = new QStackedWidget;
    empty_ = new QuietEmptyState(Text::totpEmptySymbol, Text::totpEmptyTitle);
    auto* emptyNewSecret = new SampleLink(Text::newSecretTitle, [this] { state_.generateSecret(); });
    emptyNewSecret->setToolTip(Text::newSecretHelp);
    empty_->addAction(emptyNewSecret);
    codes_->addWidget(empty_);
    card_ = new SecurityTOTPCard;
    // The clock wraps the card and is itself the page of the stack, so refresh() switches to the
    // clock and not to the card.
    clock_ = new SecondsClock([this](const QDateTime& date) { tick(date); }, card_);
    codes_->addWidget(clock_);
    return codes_;
}

StatusLine* SecurityTOTPView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Clearing can emit changed() while the connection still stands, so modelChanged() may run once
// more from here. That works because the child widgets are deleted by the base destructor, after
// this body.
SecurityTOTPView::~SecurityTOTPView() {
    // The secret goes with the screen; the options stay in the model.
    state_.clearSecret();
}

void SecurityTOTPView::setClock(Clock clock) {
    // An empty clock brings back the real time. The refresh shows the codes of the new moment
    // without waiting for a tick.
    pinnedClock_ = std::move(clock);
    refresh();
}

void SecurityTOTPView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a minimised window coming back. The
    // others mean the screen itself was shown, and text may have been put into the pack input
    // meanwhile.
    if (!event->spontaneous()) state_.adoptPackInput();
}

void SecurityTOTPView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // As the key pair screen: a minimised window, or a screen moved to
    // another host and shown again at once, has not left the tool.
    if (event->spontaneous()) return;
    // The check is queued, so it runs after the present event is done: a screen that only changed
    // its host is visible again by then and keeps its secret. With this object as context the call
    // is dropped if the view is destroyed first, and the destructor does the clearing instead.
    QMetaObject::invokeMethod(this, [this] {
        if (isVisible()) return;
        // Through the field, which forgets its undo history with the secret.
        secretField_->clearSecret();
        // Besides the secret, this turns the QR code flag off.
        state_.clearSecret();
    }, Qt::QueuedConnection);
}

void SecurityTOTPView::modelChanged() {
    // Text arriving in the pack input while the screen is up moves into the
    // secret field; the model's own announcements of that move land here
    // again and only refresh.
    if (!adopting_ && isVisible() && !state_.input().isEmpty()) {
        // setSecretText() announces the change before the pack input is emptied, so the nested
        // call still finds text there. The flag keeps it from starting the move a second time.
        adopting_ = true;
        state_.adoptPackInput();
        adopting_ = false;
    }
    refresh();
}

void SecurityTOTPView::refresh() {
    options_->setChanged(state_.changedOptionCount());
    options_->refresh();
    secretField_->refresh();
    // Compared first because setText() moves the cursor to the end even for equal text, which
    // would disturb typing in the middle of the field.
    if (issuer_->text() != state_.issuer()) issuer_->setText(state_.issuer());
    if (account_->text() != state_.account()) account_->setText(state_.account());
    // The counter keeps its value in the model while hidden, so switching the kind back and forth
    // does not lose it.
    const bool counterBased = state_.kind() == TOTPConfig::Kind::hotp;
    counter_->setVisible(counterBased);
    counterLabel_->setVisible(counterBased);
    counter_->setValue(state_.counter());

    // Taken once, so the link, the QR code and the codes below all describe the same state. It is
    // empty exactly when the model has no secret.
    const std::optional<TOTPConfig> config = state_.config();
    linkSection_->setVisible(config.has_value());
    if (qrToggle_->isChecked() != state_.showQR()) {
        // Without the blocker this write would come back through toggled into setShowQR().
        const QSignalBlocker blocker(qrToggle_);
        qrToggle_->setChecked(state_.showQR());
    }
    const bool showsQR = config && state_.showQR();
    qr_->setVisible(showsQR);
    if (config) {
        // The link is rebuilt from the current options, so it can differ from the one that was
        // pasted, for example after the issuer was edited. setUri() ignores it when it is
        // unchanged.
        const QString uri = QString::fromStdString(TOTP::uri(*config));
        linkLine_->setValue(uri);
        if (showsQR) qr_->setUri(uri);
    } else {
        linkLine_->setValue(QString());
    }
    // The picture goes with the toggle or the secret; showing it again
    // renders anew.
    if (!showsQR) qr_->reset();

    if (config) {
        codes_->setCurrentWidget(clock_);
        // Computed at once, not at the next tick. For counter-based codes this is the only path to
        // the card, as tick() passes them over.
        showCodes(*config, pinnedClock_ ? pinnedClock_() : QDateTime::currentDateTime());
    } else {
        codes_->setCurrentWidget(empty_);
    }

    StatusLineValues values;
    // Set on every refresh, so an error disappears as soon as the text parses or is emptied.
    values.errorText = state_.error();
    values.trailing = Text::totpTrailing;
    status_->setValues(std::move(values));
}

void SecurityTOTPView::tick(const QDateTime& date) {
    // Counter-based codes change with the model only.
    if (state_.kind() != TOTPConfig::Kind::totp) return;
    const std::optional<TOTPConfig> config = state_.config();
    if (!config) return;
    // A pinned clock takes precedence over the tick's own date, so ticks and refreshes agree on
    // the moment shown.
    showCodes(*config, pinnedClock_ ? pinnedClock_() : date);
}

void SecurityTOTPView::showCodes(const TOTPConfig& config, const QDateTime& date) {
    // Both refresh() and tick() end here. At 59.0 seconds with a 30-second period the current code
    // belongs to step 1, the whole part of 59 / 30, and the next one to step 2.
    card_->setCodes(securityTOTPCodes(config, secondsSince1970(date)));
}

}  // namespace tinkerdesk

#include "moc_SecurityTOTPView.cpp"
