/*
 * Draws the cron screen from CronState. Typing, a preset, a sample link, a paste and the run count
 * tabs all write to the state; its changed() signal calls refresh(), which parses the text, picks
 * one of three bodies and hands a valid expression to refreshValid(). The valid body is built in
 * the constructor, the other two on first need and placed relative to it. Run rows also grow on
 * demand and are hidden, not removed, when fewer are shown. Colours go through recolor(), apart
 * from refresh(), so a restyle does not search the runs again.
 */
#include "Tinkerdesk/Cron/CronToolView.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ShortField.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = CronText;
namespace Type = vantrell::VantrellType;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One line of text cut at its end when the room is short; the whole text is
// its tooltip. Its ideal width is the whole text's, so a grid column gives
// it all the room it can.
class ElidedLabel final : public QLabel {
public:
    ElidedLabel() {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        LayoutIntent::markElidesText(this);
    }

    const QString& fullText() const { return full_; }
    void setFullText(const QString& text) {
        if (text == full_) return;
        full_ = text;
        setToolTip(text);
        // The ideal width follows the full text, so the layout must ask for it again. fit() is
        // still needed after that: if the label keeps its width, no resize event comes to cut the
        // new text.
        updateGeometry();
        fit();
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // Very long texts are measured no further than any screen is wide.
        return {std::min(metrics.horizontalAdvance(full_.left(2000)), 4000) + 1, metrics.height()};
    }
    // Two ellipses wide, so the layout may squeeze the label far below its text. QLabel's own
    // minimum would follow the text and hold the column open.
    QSize minimumSizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")) * 2, QFontMetrics(font()).height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // A new font changes how much text fits even when the label keeps its size.
        if (event->type() == QEvent::FontChange) fit();
    }

private:
    // Cuts the text to the present width. Both size hints are computed from full_ and the font,
    // not from the shown text, so setting a shorter text here does not change what the layout asks
    // for and resizing settles.
    void fit() {
        const QString shown = QFontMetrics(font()).elidedText(full_.left(4000), Qt::ElideRight, width());
        if (shown != text()) setText(shown);
    }

    QString full_;
};

// A one-pixel rule in the theme's separator colour.
class Rule final : public QWidget {
public:
    Rule() {
        setFixedHeight(1);
        // Ignored across: the rule takes whatever width its three columns have and asks for none
        // itself.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is resolved at each paint, so the rule needs no part in recolor().
        painter.fillRect(rect(), vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::separator, this));
    }
};

QColor secondary(const QWidget* widget) {
    return ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, widget);
}

QVBoxLayout* column(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

// Keeps one formatter for all cron screens and replaces it when the locale or the zone differs
// from the last call. The reference is good until such a call, so use it at once and do not store
// it. Nothing locks the shared pointer: call this on the GUI thread.
const LocaleDateFormat& CronToolView::runDateFormatter(const QLocale& locale, const TimeZone& zone) {
    static std::unique_ptr<LocaleDateFormat> shared;
    const std::string name = Text::icuLocaleName(locale);
    // The null test must stay first, since the later ones read through the pointer. The zone is
    // compared by identifier as well as by value, so a formatter is reused only when both match.
    if (!shared || shared->locale() != name || shared->timeZone().identifier() != zone.identifier() ||
        !(shared->timeZone() == zone))
        shared = std::make_unique<LocaleDateFormat>(Text::runDatePattern.toStdString(), name, zone);
    return *shared;
}

CronToolView::CronToolView(CronState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    screen_ = screen;
    outer->addWidget(screen);

    // The input row.
    const MonoInputRow inputParts =
        makeMonoInputRow(this, state_.input(), [this](const QString& text) { state_.setInput(text); });
    QWidget* inputRow = inputParts.row;
    QHBoxLayout* inputLine = inputParts.line;
    input_ = inputParts.field;
    input_->setPlaceholderText(Text::inputPlaceholder);
    input_->setAccessibleName(Text::inputAccessibleLabel);
    keepShort(input_);

    presets_ = new QPushButton(Text::presetsTitle);
    presets_->setFont(Type::font(Type::Style::footnote));
    presets_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    presetsMenu_ = new QMenu(presets_);
    for (const Text::Preset& preset : Text::presets()) {
        QAction* action = presetsMenu_->addAction(Text::presetTitle(preset));
        // The preset is written to the state, not to the field; refresh() then brings it into the
        // field like any other change.
        connect(action, &QAction::triggered, this, [this, expression = preset.expression] {
            state_.setInput(expression);
        });
    }
    presets_->setMenu(presetsMenu_);
    inputLine->addWidget(presets_, 0, Qt::AlignVCenter);

    paste_ = new QPushButton(Text::pasteTitle);
    paste_->setAccessibleName(Text::pasteAccessibleLabel);
    paste_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(paste_, &QPushButton::clicked, this, [this] {
        Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) { pasteText(text); });
    });
    inputLine->addWidget(paste_, 0, Qt::AlignVCenter);
    screen->addContent(inputRow);

    // The invalid and the prompt bodies wait for their first showing.
    validBody_ = makeValidBody();
    screen->addContent(validBody_, 1);

    // Needs the paste button, the table headers and the field rows, so it runs after the valid
    // body is made. Run rows do not exist yet; makeRunRows() colours them itself when the refresh
    // below asks for them.
    recolor();
    connect(&state_, &CronState::changed, this, &CronToolView::refresh);
    refresh();
}

CronToolView::~CronToolView() = default;

// Each body made after the first stands where the constructor made them
// all: invalid, prompt, valid.
QWidget* CronToolView::makeInvalidBody() {
    auto* body = new QWidget;
    // Hidden before it joins the layout, so it does not appear beside the body now on show;
    // refresh() decides when it is seen.
    body->hide();
    // Goes before the prompt body if there is one, else before the valid body. The order is
    // therefore the same whichever of the two late bodies is needed first.
    screen_->contentLayout()->insertWidget(screen_->contentLayout()->indexOf(promptBody_ ? promptBody_ : validBody_), body, 1);
    QVBoxLayout* layout = column(body, 8);
    invalidState_ = new QuietEmptyState(QStringLiteral("questionmark.circle"), Text::invalidTitle);
    layout->addWidget(invalidState_, 1);
    invalidStatus_ = new StatusLine;
    layout->addWidget(invalidStatus_);
    return body;
}

QWidget* CronToolView::makePromptBody() {
    auto* body = new QWidget;
    body->hide();
    // Directly before the valid body, and so after an invalid body made earlier.
    screen_->contentLayout()->insertWidget(screen_->contentLayout()->indexOf(validBody_), body, 1);
    QVBoxLayout* layout = column(body, 0);
    promptState_ = new QuietEmptyState(QStringLiteral("calendar.badge.clock"), Text::promptTitle);
    for (const QString& sample : Text::samples) {
        // The refresh set off by a click hides this body and does not delete it, so the link
        // outlives its own callback.
        auto* link = new SampleLink(sample, [this, sample] { state_.setInput(sample); });
        promptState_->addAction(link);
        samples_.push_back(link);
    }
    layout->addWidget(promptState_, 1);
    return body;
}

// Builds the one body that must exist from the start: the other two find their place in the layout
// by it, and recolor() reads its labels without a null test.
QWidget* CronToolView::makeValidBody() {
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body, 8);

    layout->addWidget(buildDescriptionRow());
    layout->addWidget(buildFieldTable());
    layout->addWidget(buildRunsHeader());
    layout->addWidget(buildRuns(), 1);
    return body;
}

// Few schedules never fire: the line that says so, and the room under it,
// wait for the first one, under the runs they stand in for.
void CronToolView::makeNeverFires() {
    // The cast holds because column() gave this body a QVBoxLayout; changing the layout there
    // means changing it here.
    auto* layout = static_cast<QVBoxLayout*>(validBody_->layout());
    neverFires_ = new StatusLine;
    StatusLineValues never;
    never.errorText = Text::neverFires;
    neverFires_->setValues(never);
    layout->addWidget(neverFires_);
    // Takes up the height the hidden runs list leaves, so the rows above are not spread over the
    // free space.
    neverFiresSpacer_ = new QWidget;
    neverFiresSpacer_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(neverFiresSpacer_, 1);
}

QWidget* CronToolView::buildDescriptionRow() {
    auto* descriptionRow = new QWidget;
    auto* descriptionLine = new QHBoxLayout(descriptionRow);
    descriptionLine->setContentsMargins(0, 0, 0, 0);
    descriptionLine->setSpacing(8);
    description_ = new QLabel;
    description_->setTextFormat(Qt::PlainText);
    description_->setWordWrap(true);
    description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Type::apply(description_, Type::Style::title3);
    description_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    descriptionLine->addWidget(description_, 1);
    descriptionCopy_ = new CopyButton(QString(), true, Text::descriptionAxName);
    descriptionCopy_->setLook(ChromeButton::Look::borderless);
    descriptionLine->addWidget(descriptionCopy_, 0, Qt::AlignTop);
    return descriptionRow;
}

ResultCard* CronToolView::buildFieldTable() {
    fieldCard_ = new ResultCard;
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (std::size_t i = 0; i < Text::tableHeaders.size(); ++i) {
        auto* header = new QLabel(Text::tableHeaders[i]);
        Type::apply(header, Type::Style::subheadline);
        grid->addWidget(header, 0, static_cast<int>(i), Qt::AlignLeft | Qt::AlignVCenter);
        tableHeaders_[i] = header;
    }
    grid->addWidget(new Rule, 1, 0, 1, 3);
    for (std::size_t i = 0; i < Text::tableOrder.size(); ++i) {
        // Row 0 holds the headers and row 1 the rule, so the minute field (i = 0) lands in row 2
        // and day-of-week (i = 4) in row 6.
        const int row = static_cast<int>(i) + 2;
        FieldRow views;
        views.name = new QLabel(Text::fieldTitle(Text::tableOrder[i]));
        Type::apply(views.name, Type::Style::callout);
        auto* value = new ElidedLabel;
        Type::apply(value, Type::Style::mono);
        // refreshValid() casts this cell and the matches cell back to ElidedLabel, so both must
        // stay of that class.
        views.value = value;
        auto* matches = new ElidedLabel;
        Type::apply(matches, Type::Style::mono);
        views.matches = matches;
        grid->addWidget(views.name, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(views.value, row, 1, Qt::AlignVCenter);
        grid->addWidget(views.matches, row, 2, Qt::AlignVCenter);
        fieldRows_[i] = views;
    }
    // Spare width goes to the Matches column, whose lists can be far longer than the expression's
    // own fields.
    grid->setColumnStretch(2, 1);
    fieldCard_->addWidget(table);
    return fieldCard_;
}

PaneHeader* CronToolView::buildRunsHeader() {
    runsHeader_ = new PaneHeader(Text::runsTitle);
    // The tabs read the count from the state and write it back there; the changed() that follows
    // runs refreshValid(), which refreshes the tabs and the list together.
    runCountTabs_ = new ModeTabs(Text::runCountOptions(), ModeBinding<int>{[this] { return state_.runCount(); },
                                                                         [this](const int& count) {
                                                                             state_.setRunCount(count);
                                                                         }});
    runCountTabs_->setAccessibleName(Text::runCountAccessibleLabel);
    runsHeader_->addTrailing(runCountTabs_);
    return runsHeader_;
}

// The rows are made as the count first asks for them (five at first).
QScrollArea* CronToolView::buildRuns() {
    runsScroll_ = makeVerticalScroll();
    runsScroll_->setAccessibleName(Text::runsTitle);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    runsLayout_ = new QVBoxLayout(list);
    runsLayout_->setContentsMargins(4, 0, 4, 0);
    runsLayout_->setSpacing(4);
    // This stretch must stay the last item: it keeps the rows at the top, and makeRunRows()
    // inserts at count() - 1 to land just before it.
    runsLayout_->addStretch(1);
    runsScroll_->setWidget(list);
    return runsScroll_;
}

// Makes rows until there are at least count, and never removes one. Going from 5 runs to 25 adds
// 20 rows; going back to 10 adds none, and refreshValid() hides the last 15.
void CronToolView::makeRunRows(std::size_t count) {
    if (runRows_.size() >= count) return;
    // recolor() reaches the rows that exist when it runs, so rows made later take the present
    // colour here.
    const QColor muted = secondary(this);
    runRows_.reserve(count);
    while (runRows_.size() < count) {
        RunRowViews views;
        views.row = new QWidget;
        auto* line = new QHBoxLayout(views.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        views.number = new QLabel;
        views.number->setFixedWidth(numberColumnWidth);
        views.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        HintForeground::apply(views.number);
        views.date = new QLabel;
        views.relative = new QLabel;
        for (QLabel* label : {views.number, views.date, views.relative}) {
            label->setTextFormat(Qt::PlainText);
            Type::apply(label, Type::Style::mono, true);
            line->addWidget(label, 0, Qt::AlignVCenter);
        }
        line->addStretch(1);
        ChromeStyle::setTextColor(views.relative, muted);
        // The row is presented as one item, under the accessible name refreshValid() gives it.
        ChromeAccessibility::present(views.row, ChromeAccessibility::Presentation::merged);
        views.row->hide();
        // Above the closing stretch.
        runsLayout_->insertWidget(runsLayout_->count() - 1, views.row);
        runRows_.push_back(views);
    }
}

void CronToolView::setClock(Clock clock) {
    clock_ = std::move(clock);
    // The runs on show were searched from the old clock's time, so they are computed again at
    // once. An empty clock means the system's.
    refresh();
}

void CronToolView::pasteText(const std::optional<QString>& text) {
    // Without text on the clipboard the present expression stays as it is.
    if (!text) return;
    // A copied line may bring its line break along, which body() counts as content. Trimmed,
    // "@daily\n" becomes "@daily" and a lone line break becomes an empty input.
    state_.setInput(text->trimmed());
}

void CronToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
    // The run dates are written in the widget's locale, so they have to be formatted again.
    if (event->type() == QEvent::LocaleChange) refresh();
}

// Applies the colours that were resolved once and stored in labels and the paste icon; a theme
// change reaches them only through here.
void CronToolView::recolor() {
    paste_->setIcon(vantrell::VantrellSymbols::icon(
        QStringLiteral("doc.on.clipboard"), vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, this)));
    const QColor muted = secondary(this);
    for (QLabel* header : tableHeaders_) ChromeStyle::setTextColor(header, muted);
    for (const FieldRow& row : fieldRows_) ChromeStyle::setTextColor(row.name, muted);
    for (const RunRowViews& row : runRows_) ChromeStyle::setTextColor(row.relative, muted);
}

// Brings the whole screen in line with the state. It may run at any time after construction and
// writes nothing back to the state itself.
void CronToolView::refresh() {
    const QString& input = state_.input();
    // While the user types, the field already holds the state's text. Setting it again would move
    // the cursor to the end, so that is done only for a text from elsewhere, such as a preset.
    if (input_->text() != input) input_->setText(input);
    const auto parsed = CronTool::parse(input.toStdString());
    // Read once, so that the search for runs and their relative texts start from the same moment.
    const std::chrono::system_clock::time_point now = clock_ ? clock_() : std::chrono::system_clock::now();

    body_ = Text::body(input, parsed.has_value());
    // The two late bodies are made before the visibility is set below, so a new one is shown in
    // the same pass.
    if (body_ == Text::Body::invalid && !invalidBody_) invalidBody_ = makeInvalidBody();
    if (body_ == Text::Body::prompt && !promptBody_) promptBody_ = makePromptBody();
    if (invalidBody_) PartVisibility::setShown(invalidBody_, body_ == Text::Body::invalid);
    if (promptBody_) PartVisibility::setShown(promptBody_, body_ == Text::Body::prompt);
    PartVisibility::setShown(validBody_, body_ == Text::Body::valid);
    if (body_ == Text::Body::invalid) {
        StatusLineValues status;
        // There is an error to read here, because body() answers invalid only when the parse
        // failed. A blank input shows the prompt and its error is left out.
        status.errorText = qt(parsed.error().description());
        invalidStatus_->setValues(status);
    }
    // body() answers valid only for a parsed input, which is what makes this dereference allowed.
    if (body_ == Text::Body::valid) refreshValid(*parsed, now);
}

void CronToolView::refreshValid(const CronExpression& expression, std::chrono::system_clock::time_point now) {
    const QString sentence = qt(CronTool::describe(expression));
    if (description_->text() != sentence) description_->setText(sentence);
    descriptionCopy_->setCopyText(sentence);

    for (std::size_t i = 0; i < Text::tableOrder.size(); ++i) {
        // A reference into the expression, which the caller keeps alive for the whole call.
        const CronField& field = Text::field(expression, Text::tableOrder[i]);
        static_cast<ElidedLabel*>(fieldRows_[i].value)->setFullText(qt(field.source));
        static_cast<ElidedLabel*>(fieldRows_[i].matches)->setFullText(Text::matchesCell(field));
    }

    // Read once for each refresh, so the header, the search and the date formatter share one zone.
    // A changed system zone shows at the next refresh.
    const TimeZone zone = TimeZone::current();
    runsHeader_->setDetail(Text::runsDetail(zone));
    runCountTabs_->refresh();

    // setRunCount() takes any number, so the limits are kept here: -3 asks for 0 runs, and a count
    // above maximumRuns asks for maximumRuns.
    const int count = std::clamp(state_.runCount(), 0, maximumRuns);
    const std::vector<std::chrono::sys_seconds> runs = CronTool::nextRuns(expression, now, count, zone);
    shownRuns_ = Text::runRows(runs, now, runDateFormatter(locale(), zone));
    // Must come before the loop, which goes over the rows that exist and would otherwise leave out
    // runs without one.
    makeRunRows(shownRuns_.size());
    // Goes over all rows ever made, not just those in use, so that rows left from a larger count
    // are hidden. With 10 rows and 5 runs, rows 0 to 4 are filled and 5 to 9 hidden.
    for (std::size_t i = 0; i < runRows_.size(); ++i) {
        const RunRowViews& views = runRows_[i];
        const bool shown = i < shownRuns_.size();
        if (shown) {
            const Text::RunRow& row = shownRuns_[i];
            views.number->setText(row.number);
            views.date->setText(row.date);
            views.relative->setText(row.relative);
            views.row->setAccessibleName(row.accessibleName);
        }
        views.row->setVisible(shown);
    }
    const bool never = shownRuns_.empty();
    runsScroll_->setVisible(!never);
    // Once made, the line and its spacer are kept and switched with the runs list, so a later
    // schedule that does fire hides them again.
    if (never && !neverFires_) makeNeverFires();
    if (neverFires_) {
        neverFires_->setVisible(never);
        neverFiresSpacer_->setVisible(never);
    }
}

}  // namespace tinkerdesk

#include "moc_CronToolView.cpp"
