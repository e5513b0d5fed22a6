/*
 * Lays out the curl screen: target tabs and Run on top, then a splitter with the command editor
 * and its request summary over the generated code. Edits and tab choices go to the shared state,
 * and its signals lead back to one refresh that brings the widgets in line with it. That refresh
 * uses the toolbar, both panes and the live compute without null checks, so the constructor makes
 * them all before its first call. Run opens a fetch sheet, one at a time.
 */
#include "Tinkerdesk/Curl/CurlToolView.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Curl/CurlText.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchResponseView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchSheet.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = CurlText;
using LiveUTF8::qt;
using vantrell::VantrellType::Style;

namespace {

QFont pillFont() {
    return vantrell::VantrellType::spec(Style::monoSmall).withWeight(vantrell::VantrellFontWeight::semibold).font();
}

}  // namespace

// --- The method pill

CurlMethodPill::CurlMethodPill(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set on the widget so that measuring and painting both take it from font() and the text fits
    // the capsule.
    setFont(pillFont());
}

void CurlMethodPill::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    // The size policy is fixed, so the hint is the size: without this call the layout would keep
    // the old width, and a longer method would be drawn into a pill made for a shorter one.
    updateGeometry();
    update();
}

// The height comes from the font and not the text, so GET and DELETE give pills of one height that
// differ only in width.
QSize CurlMethodPill::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text_) + 2 * horizontalInset, metrics.height() + 2 * verticalInset};
}

void CurlMethodPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pulled in by half a pixel on each side, which keeps the antialiased edge inside the widget.
    // A 40 by 18 pill gives a 39 by 17 area, and a corner radius of 8.5 makes its ends half
    // circles.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.fillPath(capsule, vantrell::VantrellAccent::tinkerdesk().dark);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

// --- The request summary

RequestSummary::RequestSummary(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);

    method_ = new CurlMethodPill;
    row->addWidget(method_, 0, Qt::AlignVCenter);

    url_ = new JSONFetchElidedLabel(Qt::ElideMiddle);
    url_->setFont(vantrell::VantrellType::font(Style::monoSmall));
    url_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ignored drops the label's own width hint, so a long address takes just the width left in the
    // row and is elided in the middle, instead of forcing the row wider or squeezing the counts.
    url_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(url_, 1, Qt::AlignVCenter);
    row->addSpacing(minimumSpacer);

    counts_ = new QLabel;
    vantrell::VantrellType::apply(counts_, Style::subheadline, true);
    HintForeground::apply(counts_);
    row->addWidget(counts_, 0, Qt::AlignVCenter);

    notes_ = new QLabel;
    notes_->setFixedSize(symbolSide, symbolSide);
    row->addWidget(notes_, 0, Qt::AlignVCenter);

    ChromeAccessibility::present(this, ChromeAccessibility::Presentation::merged);
    recolor();
}

void RequestSummary::setRequest(const CurlRequest& request) {
    // The screen's refresh calls this on every pass while a request is held; an equal one stops
    // here, so the labels, tooltip and accessible name are not rewritten for nothing.
    if (request_ == request) return;
    request_ = request;
    method_->setText(qt(request.method));
    url_->setFullText(qt(request.url));
    counts_->setText(Text::summaryCounts(request));
    const QString notes = Text::notesHelp(request);
    // With nothing ignored the symbol hides, and the empty tooltip clears the notes of the request
    // before.
    notes_->setVisible(!notes.isEmpty());
    notes_->setToolTip(notes);
    setAccessibleName(Text::summaryAccessibilityLabel(request));
}

void RequestSummary::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// The symbol is a pixmap with its colour and pixel ratio baked in, so it doesn't follow a theme
// change by itself and is drawn again on each restyle. The constructor calls this last, once the
// label exists.
void RequestSummary::recolor() {
    const QColor orange = vantrell::VantrellStyle::symbolColor(
        ChromeStyle::systemOrange(vantrell::VantrellEnvironment::isDark(this)), this);
    notes_->setPixmap(vantrell::VantrellSymbols::pixmap(Text::notesSymbol, symbolSide, orange,
                                                        vantrell::VantrellSymbols::Weight::regular,
                                                        devicePixelRatioF()));
}

// --- The screen

CurlToolView::CurlToolView(CurlState& state, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), state_(state), defaults_(defaults) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // Ctrl+Return anywhere on the screen, the command editor included;
    // Return alone stays the editor's.
    runAction_ = new QAction(Text::runTitle, this);
    // The keypad's Enter too, as in the fetch sheet.
    runAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    runAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    runAction_->setToolTip(Text::runHelp);
    connect(runAction_, &QAction::triggered, this, &CurlToolView::runRequest);
    // A shortcut with a widget context needs its action added to a widget; having this screen as
    // parent is not enough, and the keys would do nothing.
    addAction(runAction_);

    screen->addContent(buildSplitter(), 1);

    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &CurlToolView::refresh);
    // Only counts; the panes are written by the refresh on the changed signal that follows, so one
    // result does not cause two rewrites.
    connect(&state_, &CurlState::outputChanged, this, [this] { ++outputGeneration_; });
    connect(&state_, &CurlState::changed, this, &CurlToolView::refresh);
    // The signals tell only of later changes, so this first pass shows what the state already
    // holds.
    refresh();
}

CurlToolView::~CurlToolView() {
    // Cuts off a sheet that is still open while this object is whole. Qt would drop the
    // connections itself only in the QObject destructor, after this class's members are gone.
    if (fetchSheet_) fetchSheet_->disconnect(this);
}

QWidget* CurlToolView::buildToolbar() {
    auto* toolbar = new QWidget;
    auto* toolbarRow = new QHBoxLayout(toolbar);
    toolbarRow->setContentsMargins(0, 0, 0, 0);
    toolbarRow->setSpacing(toolbarSpacing);
    std::vector<std::pair<CurlTarget, QString>> targets;
    for (CurlTarget target : allCurlTargets) targets.emplace_back(target, Text::targetTitle(target));
    // A choice goes straight to the state; its changed signal then runs refresh, which has the
    // tabs read the target back. A target set from elsewhere reaches the tabs by the same path.
    targetTabs_ = new ModeTabs(std::move(targets), ModeBinding<CurlTarget>{[this] { return state_.target(); },
                                                                           [this](const CurlTarget& target) {
                                                                               state_.setTarget(target);
                                                                           }});
    toolbarRow->addWidget(targetTabs_, 0, Qt::AlignVCenter);
    toolbarRow->addStretch(1);
    workingLabel_ = new WorkingLabel;
    // Sits between the stretch and Run, so showing or hiding it takes or gives back stretch width
    // and Run stays in place at the right edge.
    toolbarRow->addWidget(workingLabel_, 0, Qt::AlignVCenter);
    run_ = new ChromeButton(Text::runSymbol);
    run_->setTitle(Text::runTitle);
    run_->setShowsTitle(true);
    run_->setToolTip(Text::runHelp);
    run_->setAccessibleName(Text::runTitle);
    toolbarRow->addWidget(run_, 0, Qt::AlignVCenter);
    connect(run_, &QAbstractButton::clicked, this, &CurlToolView::runRequest);
    return toolbar;
}

QSplitter* CurlToolView::buildSplitter() {
    splitter_ = new QSplitter(Qt::Vertical);
    // With collapsing off, the minimum heights set on the two halves hold while the handle is
    // dragged.
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(buildCommand());
    splitter_->addWidget(buildCode());
    // Stretch 0 against 1: when the window grows, the added height goes to the code and the
    // command keeps the height it had.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // The command starts at its ideal height; the code takes the rest.
    splitter_->setSizes({commandIdealHeight + splitGap, 10 * (outputMinimumHeight + splitGap)});
    return splitter_;
}

QWidget* CurlToolView::buildCommand() {
    auto* command = new QWidget;
    auto* commandColumn = new QVBoxLayout(command);
    commandColumn->setContentsMargins(0, 0, 0, splitGap);
    commandColumn->setSpacing(commandSpacing);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = Text::inputTitle;
    inputOptions.tool = Tool::curl;
    input_ = new InputPane(Text::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& text) { state_.setInput(text); }},
                           std::move(inputOptions));
    commandColumn->addWidget(input_, 1);
    summary_ = new RequestSummary;
    // Hidden until refresh finds a parsed request, since there is nothing to put in it yet.
    summary_->setVisible(false);
    commandColumn->addWidget(summary_);
    // Each half carries the gap as a margin on the side facing the handle, so the gap is added to
    // the minimum as well; otherwise the margin would eat into the height meant for the content.
    command->setMinimumHeight(commandMinimumHeight + splitGap);
    return command;
}

QWidget* CurlToolView::buildCode() {
    auto* code = new QWidget;
    auto* codeColumn = new QVBoxLayout(code);
    codeColumn->setContentsMargins(0, splitGap, 0, 0);
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = Text::outputAccessibleLabel;
    outputOptions.language = Text::outputLanguage(state_.target());
    outputOptions.primary = true;
    outputOptions.tool = Tool::curl;
    output_ = new OutputPane(Text::targetTitle(state_.target()), std::move(outputOptions));
    codeColumn->addWidget(output_);
    code->setMinimumHeight(outputMinimumHeight + splitGap);
    return code;
}

bool CurlToolView::showsRun() const { return !fetchSheet_.isNull(); }
JSONFetchSheet* CurlToolView::fetchSheet() const { return fetchSheet_.data(); }

// Runs on every state change and whenever the compute starts or stops working. It may come at any
// time, so it reads everything from the state and relies on nothing from the pass before but the
// generation and target last shown.
void CurlToolView::refresh() {
    const CurlTarget target = state_.target();
    const CurlOutput& output = state_.output();
    targetTabs_->refresh();
    workingLabel_->setVisible(compute_->working());
    const bool parsed = output.request.has_value();
    run_->setEnabled(parsed);
    runAction_->setEnabled(parsed);

    input_->refresh();
    // When the command stops parsing, the row keeps its last request and is only hidden; if the
    // same request comes back, it is shown again without being rebuilt.
    if (output.request) summary_->setRequest(*output.request);
    summary_->setVisible(parsed);

    // Typing emits changed without a new output, so count and target still match and the pane is
    // left alone until a result arrives. If the count shown is 3, the next result makes it 4 and
    // the pane is rewritten once. The target is compared too, because the title and colouring
    // depend on it and not only on the result.
    if (shownGeneration_ != outputGeneration_ || shownTarget_ != target) {
        shownGeneration_ = outputGeneration_;
        shownTarget_ = target;
        output_->setTitle(Text::targetTitle(target), Text::outputAccessibleLabel);
        output_->setLanguage(Text::outputLanguage(target));
        output_->setText(qt(output.outcome.output));
        // A result without an error passes nullopt, which clears the message of an earlier
        // failure.
        output_->setError(output.outcome.error ? std::optional<QString>(qt(*output.outcome.error)) : std::nullopt);
    }
}

// The button and the shortcut both end here. While a sheet is open this returns at once, so
// repeated presses don't stack a second one; the guarded pointer turns null when the sheet is
// deleted, and the next run can go ahead.
void CurlToolView::runRequest() {
    // The button and the shortcut follow the last finished run: only a
    // command that parsed is sent.
    if (!state_.output().request || fetchSheet_) return;
    fetchSheet_ = JSONFetchSheet::present(this, defaults_, state_.input(), true);
    // The formatter opens after the sheet has finished its own action and
    // closed, never from inside it.
    connect(fetchSheet_, &JSONFetchSheet::openRequested, this, [](const QString& text) {
        // The queued call is addressed to the application object and holds its own copy of the
        // text, so it still works if the sheet or this screen is gone when the event loop gets to
        // it. Capturing this or a reference would lose that.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [text] { appService<ToolNavigator>().open(Tool::json, text, false); },
            Qt::QueuedConnection);
    });
}

}  // namespace tinkerdesk

#include "moc_CurlToolView.cpp"
