/*
 * Shows a decoded token's status rows and the two-tab screen that holds them. Edits go into
 * JWTState through bindings; the state's changed signal or the compute's workingChanged then runs
 * refresh, which copies mode, text and output back into the widgets. Pages and decoded panes are
 * built on first need, so their pointers stay null until then, and the code that hides panes or
 * forgets keys tests them first. The compute object has to exist before the first refresh, which
 * asks it whether work is running. On destruction the state is disconnected before the keys are
 * forgotten.
 */
#include "Tinkerdesk/JWT/JWTToolView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Foundation/LocaleNames.h"
#include "Tinkerdesk/Foundation/LateTabStops.h"
#include "Tinkerdesk/JWT/JWTEncodePane.h"
#include "Tinkerdesk/JWT/JWTKeyEditor.h"
#include "Tinkerdesk/JWT/JWTSignaturePane.h"
#include "Tinkerdesk/JWT/JWTText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

// The one formatter of the date rows, made on first use and again only
// when the locale or the system's zone changed.
const LocaleDateFormat& dateFormatter(const QLocale& locale) {
    // The reference handed out is good until a later call replaces the formatter, so a caller uses
    // it at once and does not keep it.
    static std::unique_ptr<LocaleDateFormat> shared;
    const std::string name = LocaleNames::icuLocaleName(locale);
    const TimeZone zone = TimeZone::current();
    // The zone is compared by identifier and by value, so a difference in either one makes a new
    // formatter.
    if (!shared || shared->locale() != name || shared->timeZone().identifier() != zone.identifier() ||
        !(shared->timeZone() == zone))
        shared = std::make_unique<LocaleDateFormat>(LocaleDateFormat::stylePattern(LocaleDateFormat::Length::abbreviated, LocaleDateFormat::Length::abbreviated, name), name, zone);
    return *shared;
}

// Makes a widget without a parent and hands its layout back through the pointer; the caller must
// add the widget to a layout or split that takes it over.
QWidget* column(int spacing, QVBoxLayout** layout) {
    auto* widget = new QWidget;
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return widget;
}

}  // namespace

// --- The status rows

JWTStatusBar::JWTStatusBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    // The widgets here start without a parent; adding them to a layout gives them one, which later
    // deletes them.
    auto* first = new QWidget;
    auto* firstRow = new QHBoxLayout(first);
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->setSpacing(rowSpacing);
    badge_ = new Badge(QString(), Badge::Tint::gray);
    firstRow->addWidget(badge_, 0, Qt::AlignVCenter);
    algorithm_ = new QLabel;
    algorithm_->setFont(Type::font(Type::Style::monoSmall));
    // The text comes from the token, so it is kept plain; QLabel would otherwise render markup
    // found in it.
    algorithm_->setTextFormat(Qt::PlainText);
    HintForeground::apply(algorithm_);
    firstRow->addWidget(algorithm_, 0, Qt::AlignVCenter);
    unsigned_ = new StatusChip(JWTText::unsignedTitle, JWTText::unsignedSymbol, StatusChip::Tone::warning);
    unsigned_->setToolTip(JWTText::unsignedHelp);
    firstRow->addWidget(unsigned_, 0, Qt::AlignVCenter);
    firstRow->addStretch(1);
    layout->addWidget(first);

    // All three rows are made once, up front; setToken later fills or hides them and makes no
    // widgets.
    for (DateRowViews& views : rows_) {
        views.row = new QWidget;
        auto* row = new QHBoxLayout(views.row);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(rowSpacing);
        views.label = new QLabel;
        Type::apply(views.label, Type::Style::callout);
        // One fixed width for the labels lines the dates up in a column across the rows.
        views.label->setFixedWidth(labelWidth);
        HintForeground::apply(views.label);
        views.date = new QLabel;
        Type::apply(views.date, Type::Style::callout, true);
        views.date->setTextInteractionFlags(Qt::TextSelectableByMouse);
        views.relative = new QLabel;
        Type::apply(views.relative, Type::Style::callout);
        HintForeground::apply(views.relative);
        row->addWidget(views.label, 0, Qt::AlignVCenter);
        row->addWidget(views.date, 0, Qt::AlignVCenter);
        row->addWidget(views.relative, 0, Qt::AlignVCenter);
        row->addStretch(1);
        layout->addWidget(views.row);
    }
}

// The badge and the date rows are judged against the same instant, so they cannot disagree about a
// token that expires between two clock reads.
void JWTStatusBar::setToken(const DecodedJWT& jwt, JWTInstant now) {
    const JWTText::StatusBadge badge = JWTText::statusBadge(jwt, now);
    badge_->setText(badge.text);
    badge_->setTint(badge.tint);
    const auto algorithm = JWTText::algorithmText(jwt);
    // Without an algorithm the label is hidden and keeps its old text, which the next token that
    // has one replaces.
    algorithm_->setVisible(algorithm.has_value());
    if (algorithm) algorithm_->setText(*algorithm);
    unsigned_->setVisible(JWTText::isUnsigned(jwt));

    const std::vector<JWTText::DateRow> rows = JWTText::dateRows(jwt, now, dateFormatter(locale()));
    // Two date rows give 2 and leave the third view hidden; a longer list than the views can hold
    // would be cut to 3.
    shownRows_ = static_cast<int>(std::min(rows.size(), rows_.size()));
    // The loop runs over the views, not the new rows, so a row left from the previous token is
    // hidden when this one has fewer dates.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < rows.size();
        rows_[i].row->setVisible(shown);
        if (!shown) continue;
        rows_[i].label->setText(rows[i].label);
        rows_[i].date->setText(rows[i].date);
        rows_[i].relative->setText(rows[i].relative);
    }
}

// --- The screen

JWTToolView::JWTToolView(JWTState& state, QWidget* parent)
    : QWidget(parent), state_(state), clock_([] { return JWTInstant(std::chrono::system_clock::now()); }) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    toolbar_ = new ToolBarRow;
    std::vector<std::pair<JWTMode, QString>> modes;
    for (JWTMode mode : allJWTModes) modes.emplace_back(mode, JWTText::modeTitle(mode));
    // The tabs read and write the state's mode through this binding; the page itself is switched
    // in refresh.
    tabs_ = new ModeTabs(std::move(modes), ModeBinding<JWTMode>{[this] { return state_.mode(); },
                                                                [this](const JWTMode& mode) { state_.setMode(mode); }});
    toolbar_->addLeading(tabs_);
    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    screen->addContent(toolbar_);

    pages_ = new QStackedWidget;
    screen->addContent(pages_, 1);
    // Set before the first refresh, so a screen that opens on the Encode tab does not count as
    // having just switched to it.
    shownMode_ = state_.mode();
    if (shownMode_ == JWTMode::decode) buildDecodePage();
    else buildEncodePage();

    // Made before the connections and the first refresh, because refresh dereferences compute_.
    compute_ = tinkerdesk::liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &JWTToolView::refresh);
    connect(&state_, &JWTState::changed, this, &JWTToolView::refresh);
    refresh();
}

JWTToolView::~JWTToolView() {
    // Leaving the window for good forgets the keys too; the screen and its
    // compute no longer follow the state by then.
    delete compute_;
    compute_ = nullptr;
    // Forgetting the keys may change the state; a signal still connected would then run refresh,
    // which would use the compute_ that is already null.
    disconnect(&state_, nullptr, this, nullptr);
    forgetKeys();
}

bool JWTToolView::working() const { return compute_->working(); }

// Refreshes at once so a shown token is judged by the new clock. The function must not be empty,
// as it is called whenever a decoded token is drawn.
void JWTToolView::setClock(Clock clock) {
    clock_ = std::move(clock);
    refresh();
}

// Builds the input column and a result column that holds just the placeholder. It runs once, since
// both callers go by decodePage_ or come before it is set.
void JWTToolView::buildDecodePage() {
    QVBoxLayout* inputLayout = nullptr;
    QWidget* input = column(8, &inputLayout);
    InputPaneOptions options;
    options.axLabel = JWTText::tokenAxLabel;
    options.tool = Tool::jwt;
    token_ = new InputPane(JWTText::tokenTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(options));
    inputLayout->addWidget(token_, 1);
    error_ = new ErrorLabel;
    inputLayout->addWidget(error_);
    statusBar_ = new JWTStatusBar;
    inputLayout->addWidget(statusBar_);
    // Fonts and style are settled before the size hint is read below. No token has been set yet,
    // so no date row is hidden and the hint covers all three.
    statusBar_->ensurePolished();
    input->setMinimumHeight(inputMinimumHeight);
    inputBlock_ = input;

    QVBoxLayout* resultLayout = nullptr;
    resultBlock_ = column(8, &resultLayout);
    // The placeholder asks for no more than its own block: the split already
    // keeps the result block's least height, and at the smallest window a
    // larger floor ran past the room the block is given.
    empty_ = new ToolEmptyState(JWTText::emptySymbol, JWTText::emptyTitle, JWTText::emptyHint, nullptr);
    resultLayout->addWidget(empty_, 1);
    // The decoded panes and the verify section wait for a token that is
    // not blank; a blank one shows the placeholder alone.
    // The token block never gets less than its three date rows need, so
    // they are not squeezed into the editor.
    AdaptiveSplit* split = makeStackedPaneSplit();
    // The floor is 116 for the input, 8 for the column's spacing and the height the status rows
    // ask for.
    split->addPane(input, AdaptivePanePosition::first, 0,
                   inputMinimumHeight + 8 + statusBar_->sizeHint().height());
    // The floor is 136 + 8 + 112 = 256, reserved even while just the placeholder shows, so
    // building the decoded panes later does not move it.
    split->addPane(resultBlock_, AdaptivePanePosition::last, 0,
                   decodedMinimumHeight + 8 + signatureMinimumHeight);
    // The decoded panes and the key take most of the height at first.
    split->state().setFractions(true, {0.36, 0.64});
    decodePage_ = split;
    pages_->addWidget(decodePage_);
}

// Runs on the first refresh with a token that is not blank, and appends the panes below the
// placeholder in the result column.
void JWTToolView::buildDecodedParts() {
    // The cast holds because column() gave this block a QVBoxLayout.
    auto* resultLayout = static_cast<QVBoxLayout*>(resultBlock_->layout());
    decoded_ = new AdaptiveSplit(decodedSideBySideWidth);
    OutputPaneOptions headerOptions;
    headerOptions.axLabel = JWTText::headerAxLabel;
    headerOptions.language = SyntaxLanguage::json;
    headerOptions.tool = Tool::jwt;
    header_ = new OutputPane(JWTText::headerTitle, std::move(headerOptions));
    OutputPaneOptions payloadOptions;
    payloadOptions.axLabel = JWTText::payloadAxLabel;
    payloadOptions.language = SyntaxLanguage::json;
    payloadOptions.tool = Tool::jwt;
    payload_ = new OutputPane(JWTText::payloadTitle, std::move(payloadOptions));
    decoded_->addPane(header_, AdaptivePanePosition::first, 200, 64);
    decoded_->addPane(payload_, AdaptivePanePosition::last, 240, 64);
    decoded_->setMinimumHeight(decodedMinimumHeight);
    // Stretch 3 here against 2 for the signature pane: of 500 pixels between them, about 300 go to
    // the decoded panes, as long as neither falls below its least height.
    resultLayout->addWidget(decoded_, 3);
    signature_ = new JWTSignaturePane(state_);
    signature_->setMinimumHeight(signatureMinimumHeight);
    resultLayout->addWidget(signature_, 2);
    // Widgets made this late would come at the end of the tab order, so the result block is put
    // right after the input block once its panes exist.
    LateTabStops::placeAfter(inputBlock_, resultBlock_);
}

// Setting encodePane_ also marks the page as built, which keeps refresh from making a second one.
void JWTToolView::buildEncodePage() {
    encodePane_ = new JWTEncodePane(state_);
    pages_->addWidget(encodePane_);
}

// Brings the whole screen in line with the state. The page for the current mode is built before
// anything below dereferences it, and the page not shown is left as it is.
void JWTToolView::refresh() {
    const JWTMode mode = state_.mode();
    tabs_->refresh();
    workingLabel_->setVisible(compute_->working());
    if (mode == JWTMode::decode && !decodePage_) buildDecodePage();
    if (mode == JWTMode::encode && !encodePane_) buildEncodePage();
    // The encode pane's claim message starts empty each time its tab shows.
    if (mode == JWTMode::encode && shownMode_ != JWTMode::encode) encodePane_->resetClaimError();
    // Has to follow the comparison above; set any earlier, the switch to the Encode tab would go
    // unnoticed.
    shownMode_ = mode;
    if (mode == JWTMode::decode) {
        pages_->setCurrentWidget(decodePage_);
        refreshDecode();
    } else {
        pages_->setCurrentWidget(encodePane_);
        encodePane_->refresh();
    }
}

// Needs the decode page to be built. The error and the status rows follow the output, while the
// choice between placeholder and panes follows the input.
void JWTToolView::refreshDecode() {
    const JWTOutput& output = state_.output();
    token_->refresh();
    error_->setVisible(output.error.has_value());
    if (output.error) error_->setMessage(LiveUTF8::qt(*output.error));
    statusBar_->setVisible(output.decoded.has_value());
    // The clock is read once per refresh, so relative times are as of the last refresh.
    if (output.decoded) statusBar_->setToken(*output.decoded, clock_());

    // Blankness is judged by the input, so clearing the editor hides the panes at once even if the
    // output has not caught up.
    const bool blank = JWTText::isBlank(state_.input());
    empty_->setVisible(blank);
    if (blank) {
        if (decoded_) decoded_->hide();
        if (signature_) signature_->hide();
        return;
    }
    // The decoded split and the signature pane are built together, so this one test covers both.
    if (!decoded_) buildDecodedParts();
    decoded_->setVisible(true);
    signature_->setVisible(true);
    if (output.decoded) {
        // The size passed along is the UTF-8 length in bytes, not the QString's length: "é" counts
        // 2 here and 1 there.
        header_->setText(LiveUTF8::qt(output.decoded->headerJSON), output.decoded->headerJSON.size());
        payload_->setText(LiveUTF8::qt(output.decoded->payloadJSON), output.decoded->payloadJSON.size());
    } else {
        // A token that does not decode empties both panes, so they do not go on showing the
        // previous one.
        header_->setText(QString(), 0);
        payload_->setText(QString(), 0);
    }
    // Stays empty both when nothing was decoded and when the decoded token names no algorithm.
    std::optional<QString> algorithm;
    if (output.decoded && output.decoded->algorithm) algorithm = LiveUTF8::qt(*output.decoded->algorithm);
    signature_->refresh(algorithm, output.verification);
}

void JWTToolView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides its widgets too; that is no leaving.
    if (event->spontaneous()) return;
    // Reached when the program itself hides the screen, for example to show another in its place.
    forgetKeys();
    if (encodePane_) encodePane_->resetClaimError();
}

// The state applies its own remember setting; the key editors' histories are dropped here under
// the same setting. Either pane may not be built yet, in which case there is no history to drop.
void JWTToolView::forgetKeys() {
    state_.forgetKeysUnlessRemembered();
    if (state_.rememberKeys()) return;
    if (signature_) signature_->keyEditor()->forgetHistory();
    if (encodePane_) encodePane_->keyEditor()->forgetHistory();
}

}  // namespace tinkerdesk

#include "moc_JWTToolView.cpp"
