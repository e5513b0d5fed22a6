/*
 * Lays out the bcrypt screen and ties its widgets to the model. Edits go to the model or, for the
 * hash to check, to the pack's input; changed brings back a full refresh(), while the frequent
 * progressChanged updates just the round counter and bar. Leaving the screen, by hiding or
 * destruction, stops the run and clears the password. The view holds a reference to the model and
 * uses it in its destructor, so the model must outlive it.
 */
#include "Tinkerdesk/SecurityPack/SecurityBcryptView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackViews.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

// Shared by the password and hash labels. The hash row has its own layout inside the grid, so only
// this equal width and the equal spacing of 8 line up the two fields.
constexpr int labelWidth = 72;
// The bar's steps: fine enough for 2^31 rounds to move.
constexpr int progressSteps = 1000;

}  // namespace

SecurityBcryptView::SecurityBcryptView(SecurityBcryptModel& state, QWidget* parent) : QWidget(parent), state_(state) {
    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildForm());
    buildRunResult(screen);
    screen->addContent(buildStatusLine());

    // Connected after all the parts are built, because refresh() touches every one of them.
    connect(&state_, &SecurityBcryptModel::changed, this, &SecurityBcryptView::refresh);
    connect(&state_, &SecurityBcryptModel::progressChanged, this, &SecurityBcryptView::showProgress);
    refresh();
}

ToolBarRow* SecurityBcryptView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    modeTabs_ = PackScreenParts::makeModeTabs(state_, Text::bcryptModeLabel);
    toolbar->addLeading(modeTabs_);
    // Label and spin box share one widget so that refresh() can hide both together in Verify mode.
    costGroup_ = new QWidget;
    auto* costRow = new QHBoxLayout(costGroup_);
    costRow->setContentsMargins(0, 0, 0, 0);
    costRow->setSpacing(4);
    auto* costLabel = new QLabel(Text::bcryptCostTitle);
    costLabel->setFont(Type::font(Type::Style::subheadline));
    costRow->addWidget(costLabel);
    cost_ = new QSpinBox;
    cost_->setRange(Bcrypt::minCost, Bcrypt::maxCost);
    cost_->setAccessibleName(Text::bcryptCostTitle);
    cost_->setToolTip(Text::bcryptCostHelp);
    cost_->setFont(Type::font(Type::Style::mono));
    // Set before the signal is connected, so building the screen does not call setCost().
    cost_->setValue(state_.cost());
    // valueChanged also fires when refresh() sets the value; setCost() ignores a cost it already
    // has, so the exchange ends there.
    connect(cost_, &QSpinBox::valueChanged, this, [this](int value) { state_.setCost(value); });
    costRow->addWidget(cost_);
    toolbar->addLeading(costGroup_);

    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    rounds_ = new QLabel;
    rounds_->setFont(Type::font(Type::Style::subheadline));
    toolbar->addTrailing(rounds_);
    cancel_ = new QPushButton(Text::bcryptCancelTitle);
    cancel_->setFont(Type::font(Type::Style::subheadline));
    cancel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(cancel_, &QPushButton::clicked, this, [this] { state_.cancel(); });
    toolbar->addTrailing(cancel_);
    run_ = new QPushButton;
    run_->setFont(Type::font(Type::Style::subheadline));
    run_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    run_->setDefault(true);
    connect(run_, &QPushButton::clicked, this, [this] { state_.run(); });
    toolbar->addTrailing(run_);
    auto* runKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // The keys work while the focus is on this screen or a widget inside it, the password field
    // included, and not elsewhere in the window.
    runKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(runKeys, &QShortcut::activated, run_, [this] {
        // The shortcut goes through the button, so it obeys the same conditions: no second run
        // while one is going, and no check without a hash.
        if (run_->isEnabled()) run_->click();
    });
    return toolbar;
}

QWidget* SecurityBcryptView::buildForm() {
    auto* form = new QWidget;
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    password_ = new SecuritySecretField(
        Text::bcryptPasswordTitle,
        TextBinding{[this] { return state_.password(); }, [this](const QString& text) { state_.setPassword(text); }},
        Text::bcryptPasswordPrompt);
    grid->addWidget(new SecurityFieldLabel(Text::bcryptPasswordTitle, labelWidth), 0, 0);
    grid->addWidget(password_, 0, 1);
    // Built once with its fixed text; refresh() shows it only while the password is over bcrypt's
    // limit.
    notice_ = new QLabel(LiveUTF8::qt(Bcrypt::truncationNotice));
    notice_->setWordWrap(true);
    Type::apply(notice_, Type::Style::callout);
    grid->addWidget(notice_, 1, 1);
    hashRow_ = new QWidget;
    auto* hashLayout = new QHBoxLayout(hashRow_);
    hashLayout->setContentsMargins(0, 0, 0, 0);
    hashLayout->setSpacing(8);
    hashLayout->addWidget(new SecurityFieldLabel(Text::bcryptHashTitle, labelWidth));
    hash_ = new QLineEdit;
    hash_->setPlaceholderText(Text::bcryptHashPrompt);
    hash_->setAccessibleName(Text::bcryptHashTitle);
    hash_->setFont(Type::font(Type::Style::mono));
    // textEdited fires for typing but not for setText(), so filling the field in refresh() does
    // not write back to the pack's input.
    connect(hash_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.base().setInput(text); });
    hashLayout->addWidget(hash_, 1);
    // Spans both grid columns as a single widget, so label and field disappear together in Hash
    // mode.
    grid->addWidget(hashRow_, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return form;
}

void SecurityBcryptView::buildRunResult(ToolScreen* screen) {
    progress_ = new QProgressBar;
    progress_->setRange(0, progressSteps);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(6);
    screen->addContent(progress_);
    hashLine_ = new SecurityValueLine(Text::bcryptHashLineLabel, state_.hashOutput(), true);
    screen->addContent(hashLine_);
    // Takes up the spare height, keeping the form and result at the top and the status line at the
    // bottom.
    screen->contentLayout()->addStretch(1);
}

StatusLine* SecurityBcryptView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// The child widgets still exist during this body, as QWidget deletes them later, so leave() can
// use the password field and a refresh it sets off still finds its parts.
SecurityBcryptView::~SecurityBcryptView() { leave(); }

void SecurityBcryptView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimizing the window; the run and
    // the password survive that. A hide by the application, such as switching tools, counts as
    // leaving.
    if (!event->spontaneous()) leave();
}

void SecurityBcryptView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The digit grouping in the round counter depends on the locale, so its text is made again.
    if (event->type() == QEvent::LocaleChange) showProgress();
}

void SecurityBcryptView::leave() {
    // The run is stopped first, since clearPassword() does not do so; then both the field and the
    // model let go of the password.
    state_.cancel();
    password_->clearSecret();
    state_.clearPassword();
}

void SecurityBcryptView::showProgress() {
    const bool running = state_.running();
    const std::optional<QString> rounds = Text::bcryptRounds(state_.roundsDone(), state_.roundsTotal(), locale());
    // Needs both: the model keeps the last run's figures after it ends, and a new run has none
    // until its first report.
    rounds_->setVisible(running && rounds.has_value());
    if (rounds) rounds_->setText(*rounds);
    progress_->setVisible(running);
    // Scaled from the fraction, as 2^31 rounds would not fit the bar's int range: 512 of 1024
    // rounds give 0.5 and so step 500.
    progress_->setValue(static_cast<int>(state_.progress() * progressSteps));
}

void SecurityBcryptView::refresh() {
    const BcryptMode mode = state_.mode();
    const bool hash = mode == BcryptMode::hash;
    const bool running = state_.running();
    modeTabs_->refresh();
    costGroup_->setVisible(hash);
    if (cost_->value() != state_.cost()) cost_->setValue(state_.cost());
    workingLabel_->setVisible(running);
    cancel_->setVisible(running);
    run_->setText(Text::bcryptRunTitle(mode));
    run_->setToolTip(Text::bcryptRunHelp(mode));
    run_->setAccessibleName(Text::bcryptRunTitle(mode));
    // An empty password is allowed in both modes; Verify additionally needs some hash text other
    // than blanks.
    run_->setEnabled(!running && (hash || !state_.input().trimmed().isEmpty()));
    password_->refresh();
    notice_->setVisible(state_.passwordTruncated());
    hashRow_->setVisible(!hash);
    // The field is left alone while it has the focus, because setText() would move the cursor to
    // the end as the user types.
    if (!hash_->hasFocus() && hash_->text() != state_.input()) hash_->setText(state_.input());
    hashLine_->setVisible(hash);
    hashLine_->setValue(state_.hashOutput());
    status_->setValues(Text::bcryptStatusValues(state_));
    // Starting, finishing and cancelling a run emit changed, not progressChanged, so the bar and
    // counter are shown or hidden from here.
    showProgress();
}

}  // namespace tinkerdesk

#include "moc_SecurityBcryptView.cpp"
