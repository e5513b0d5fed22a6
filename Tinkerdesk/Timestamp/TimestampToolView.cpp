/*
 * Turns the input text into one of four contents: a prompt, a not-understood notice, a single
 * result or a table of lines. Changes to the state or the options run refresh(), which shortens
 * long lines, evaluates the text, picks the content and ends in startBatch(). A one-second clock
 * updates the header and evaluates inputs with words such as now again. The controls write to the
 * state or the options, and the screen follows through their signals. The results panel and the
 * table are built late, so their pointers are null until then.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Timestamp/TimestampToolView.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Timestamp/TimestampBatchTable.h"
#include "Tinkerdesk/Timestamp/TimestampState.h"
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"
#include "Tinkerdesk/Timestamp/TimestampZoneList.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

QString qt(const std::string& text) { return QString::fromStdString(text); }

struct InterpretationWords {
    EpochInterpretation value;
    const char* title;
    const char* description;
};

// The combo box is filled in this order, and refresh() selects an entry by the enum's number, so
// the entries must stand in the enum's order. Entry 0 is also the fallback in words().
constexpr std::array<InterpretationWords, 9> interpretationWords{{
    {EpochInterpretation::autoUnix, "Auto (Unix)", "Unix time (unit from magnitude)"},
    {EpochInterpretation::unixSeconds, "Unix Seconds", "Unix seconds"},
    {EpochInterpretation::unixMilliseconds, "Unix Milliseconds", "Unix milliseconds"},
    {EpochInterpretation::unixMicroseconds, "Unix Microseconds", "Unix microseconds"},
    {EpochInterpretation::unixNanoseconds, "Unix Nanoseconds", "Unix nanoseconds"},
    {EpochInterpretation::appleReference, "Apple Reference",
     "Apple reference seconds (Core Data / NSDate, since 2001-01-01 UTC)"},
    {EpochInterpretation::windowsFileTime, "Windows FILETIME", "Windows FILETIME (100 ns intervals since 1601-01-01 UTC)"},
    {EpochInterpretation::dotNetTicks, ".NET Ticks", ".NET ticks (100 ns intervals since 0001-01-01 UTC)"},
    {EpochInterpretation::excelSerial, "Excel Serial Date", "Excel serial date (days since 1899-12-30, 1900 date system, UTC)"},
}};

const InterpretationWords& words(EpochInterpretation interpretation) {
    for (const InterpretationWords& w : interpretationWords)
        if (w.value == interpretation) return w;
    // Reached only for a value the table does not list; the first entry gives the returned
    // reference something lasting to point to.
    return interpretationWords[0];
}

struct PresetWords {
    TimestampFormatPreset value;
    const char* title;
    const char* pattern;
};

// A pattern is also the key by which formattedLabel() finds its title. The quoted GMT is literal
// text and converts nothing: refreshFormat() has to supply the matching zone.
constexpr std::array<PresetWords, 6> presetWords{{
    {TimestampFormatPreset::rfc2822, "RFC 2822", "EEE, dd MMM yyyy HH:mm:ss Z"},
    {TimestampFormatPreset::rfc3339, "RFC 3339", "yyyy-MM-dd'T'HH:mm:ssXXXXX"},
    {TimestampFormatPreset::httpDate, "HTTP Date", "EEE, dd MMM yyyy HH:mm:ss 'GMT'"},
    {TimestampFormatPreset::sql, "SQL Datetime", "yyyy-MM-dd HH:mm:ss"},
    {TimestampFormatPreset::goUnixDate, "Go UnixDate", "EEE MMM d HH:mm:ss zzz yyyy"},
    {TimestampFormatPreset::goRFC1123, "Go RFC1123Z", "EEE, dd MMM yyyy HH:mm:ss Z"},
}};

const PresetWords& words(TimestampFormatPreset preset) {
    for (const PresetWords& w : presetWords)
        if (w.value == preset) return w;
    return presetWords[0];
}

// The rows are built in this order and refreshEpochs() pairs them with it by index.
constexpr std::array<EpochInterpretation, 6> otherEpochKinds = {
    EpochInterpretation::appleReference, EpochInterpretation::windowsFileTime, EpochInterpretation::dotNetTicks,
    EpochInterpretation::excelSerial,    EpochInterpretation::unixMicroseconds, EpochInterpretation::unixNanoseconds};

class PaddedDivider final : public QWidget {
public:
    // Nine pixels hold the one-pixel line at y = 4 with four clear pixels above and four below;
    // the height and the paint code must change together.
    PaddedDivider() { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is looked up at each paint, so a theme change needs no more than a repaint.
        painter.fillRect(QRect(0, 4, width(), 1), vantrell::VantrellThemeColor::resolve(VantrellThemeToken::separator, this));
    }
};

QPushButton* plainButton(const QString& title, const QString& accessibleName) {
    auto* button = new QPushButton(title);
    button->setAccessibleName(accessibleName);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

std::string utf8(const QString& text) { return text.toStdString(); }

// No timestamp, date or expression the screen reads comes near this length.
// A longer line (a document pasted by mistake) is cut to it before the field
// takes it: a text box lays a line out whole, and a megabyte on one line
// held the window 150 ms (64 MB: 8 s) for a line that could only read as not
// understood. The lines themselves are all kept, for the table to count.
constexpr qsizetype longestInputLine = 1024;

// Cuts each line over the limit and keeps every line feed, so the number of lines stays the same.
// For "ab", a line of 2000 characters and "cd", the first loop stops with start at 3; the second
// adds 1024 characters, a line feed and "cd" to "ab" and its line feed, 1030 characters in all.
// The result is never longer than the text, and callers rely on that when they compare sizes
// alone.
QString withShortLines(const QString& text) {
    const auto lineEnd = [&text](qsizetype from) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? text.size() : end;
    };
    // Most texts have no long line, and go through without a copy.
    qsizetype start = 0;
    // Ends at the first long line, with start on its first character; a text without one returns
    // from inside the loop.
    for (qsizetype end = lineEnd(0); end - start <= longestInputLine; end = lineEnd(start)) {
        if (end == text.size()) return text;
        start = end + 1;
    }
    // The lines before the long one are taken as they stand, with their line feeds.
    QString fitted = text.first(start);
    while (start <= text.size()) {
        const qsizetype end = lineEnd(start);
        // If the first character to be dropped is the second half of a pair, the first half goes
        // too, and 1023 characters are kept instead of 1024.
        qsizetype keep = std::min(end - start, longestInputLine);
        // Never part a surrogate pair.
        if (keep < end - start && keep > 0 && text.at(start + keep).isLowSurrogate()) --keep;
        fitted += QStringView(text).sliced(start, keep);
        // The last line has no line feed after it, so none is added.
        if (end == text.size()) break;
        fitted += QLatin1Char('\n');
        start = end + 1;
    }
    return fitted;
}

// The input field, which takes a paste or a drop with its long lines cut.
class InputField final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        const QString text = source->text();
        const QString fitted = withShortLines(text);
        // A cut only ever shortens the text, so equal sizes mean that nothing was cut and the
        // source can go through as it came.
        if (fitted.size() == text.size()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // The base class reads the text during the call, so a local object lives long enough. It
        // carries plain text alone, none of the source's other formats.
        QMimeData cut;
        cut.setText(fitted);
        QPlainTextEdit::insertFromMimeData(&cut);
    }
};

}  // namespace

// --- Words

namespace TimestampText {

QString interpretationTitle(EpochInterpretation interpretation) { return QString::fromUtf8(words(interpretation).title); }

QString interpretationDescription(EpochInterpretation interpretation) {
    return QString::fromUtf8(words(interpretation).description);
}

QString presetPattern(TimestampFormatPreset preset) { return QString::fromUtf8(words(preset).pattern); }

// Compares the whole pattern, so a preset's pattern typed by hand gets the preset's title too,
// while one extra space gives "Formatted". The first equal entry wins.
QString formattedLabel(const QString& pattern) {
    for (const PresetWords& w : presetWords)
        if (pattern == QString::fromUtf8(w.pattern)) return QString::fromUtf8(w.title);
    return QStringLiteral("Formatted");
}

bool isHTTPDatePattern(const QString& pattern) { return pattern == presetPattern(TimestampFormatPreset::httpDate); }

// Case is ignored and a word also counts inside a longer one, so "NOW + 1h" is live and so is
// "snow". tick() uses this to choose which inputs to evaluate again.
bool isLive(const QString& input) {
    const QString lowered = input.toLower();
    for (const char* word : {"now", "today", "tomorrow", "yesterday"})
        if (lowered.contains(QLatin1String(word))) return true;
    return false;
}

// Cuts towards zero on both sides of 1970: 1.9 gives 1 and -1.9 gives -1, where rounding down
// would give -2.
QString wholeSeconds(TimestampInstant instant) {
    return QString::number(static_cast<qint64>(std::trunc(secondsSince1970(instant))));
}

// Multiplies before the cut, so the part below a second survives: 1.25 seconds gives 1250, where
// cutting first would give 1000.
QString wholeMilliseconds(TimestampInstant instant) {
    return QString::number(static_cast<qint64>(std::trunc(secondsSince1970(instant) * 1000)));
}

QString headerDetail(TimestampInstant now) { return QStringLiteral("now ") + wholeSeconds(now); }

// Shows the date the number would have under the other reading, in the given zone, so the choices
// can be told apart before a click.
QString alternativeTitle(const TimestampAlternative& alternative, const TimeZone& zone) {
    return interpretationTitle(alternative.interpretation) + QStringLiteral(" \u00B7 ") +
           qt(TimestampTool::format(alternative.date, "yyyy-MM-dd", zone));
}

// Only 1 takes the singular, so an empty table reads "0 rows".
QString tableDetail(std::size_t rows) {
    return QString::number(rows) + (rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

// No rows give a blank status line. Otherwise unreadable lines count in the total but not as
// converted: three rows with one unreadable give "2 of 3 converted".
StatusLineValues batchStatus(const std::vector<TimestampBatchRow>& rows) {
    StatusLineValues values;
    if (rows.empty()) return values;
    const auto converted = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.evaluation.has_value(); });
    values.ok = QStringLiteral("%1 of %2 converted").arg(converted).arg(rows.size());
    // The note appears as soon as the count reaches the cap, whether or not more lines followed.
    if (rows.size() >= TimestampTool::maxBatchRows)
        values.trailing = QStringLiteral("first %1 lines").arg(TimestampTool::maxBatchRows);
    return values;
}

}  // namespace TimestampText

namespace Text = TimestampText;

// --- Screen

TimestampToolView::TimestampToolView(TimestampState& state, TimestampToolOptions& options,
                                     vantrell::VantrellDefaults* defaults, std::optional<TimeZone> zone, QWidget* parent)
    : QWidget(parent),
      state_(state),
      options_(options),
      defaults_(defaults ? *defaults : vantrell::VantrellDefaults::standard()),
      zone_(zone ? *zone : TimeZone::current()),
      batchTask_(new LiveComputeTask(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    // The builders come before the connections and the closing refresh(), because refresh(),
    // recolor() and fitInput() use the header and input widgets without a null check.
    screen->addContent(buildHeader());
    screen->addContent(buildInputRow());

    // The four contents; one shows.
    screen->addContent(buildEmptyState(), 1);
    screen->addContent(buildNotUnderstood(), 1);

    // The results' cards, rows and zone list come right after the first
    // frame, so a switch to the tool stays fast.
    deferredResults_ = new FirstFrameDeferred([this](QWidget* parent) {
        QWidget* panel = makeResults();
        panel->setParent(parent);
        return panel;
    }, new DeferredWell);
    // Until the panel exists showResults() returns at once, so the values have to be filled in by
    // a second refresh() here. The cleared list makes any alternatives count as new, and their
    // buttons are built.
    connect(deferredResults_, &FirstFrameDeferred::ready, this, [this] {
        alternativesShown_.clear();
        refresh();
    });
    // refresh() shows and hides this holder, so the results have their place in the layout before
    // the panel itself is made.
    results_ = deferredResults_;
    screen->addContent(results_, 1);
    // The table is made the first time the input has several lines, so a
    // switch to the tool never pays for it.
    screen_ = screen;

    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &TimestampToolView::tick);
    clock_.start();

    connect(&state_, &TimestampState::changed, this, &TimestampToolView::refresh);
    connect(&options_, &TimestampToolOptions::changed, this, &TimestampToolView::refresh);
    // The open state of the other-epochs section lives in the settings store, so a change can come
    // from elsewhere. The section goes first because it may make its rows in doing so;
    // refreshEpochs() then gives them their values.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (key == Text::showOtherEpochsKey && otherEpochs_) {
            otherEpochs_->refresh();
            refreshEpochs();
        }
    });
    recolor();
    // The field already holds the state's text, so refresh() sees no difference and would leave
    // the height unfitted.
    fitInput();
    refresh();
}

PaneHeader* TimestampToolView::buildHeader() {
    header_ = new PaneHeader(Text::inputTitle, Text::headerDetail(now()));
    now_ = new QToolButton;
    now_->setText(Text::nowTitle);
    now_->setToolTip(Text::nowHelp);
    now_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A click on the button itself still runs insertNow(); only the arrow beside it opens the
    // menu.
    now_->setPopupMode(QToolButton::MenuButtonPopup);
    now_->setAutoRaise(true);
    auto* menu = new QMenu(now_);
    menu->addAction(Text::interpretationTitle(EpochInterpretation::unixSeconds), this, &TimestampToolView::insertNow);
    menu->addAction(Text::interpretationTitle(EpochInterpretation::unixMilliseconds), this,
                    &TimestampToolView::insertNowMilliseconds);
    menu->addAction(QStringLiteral("ISO 8601"), this, &TimestampToolView::insertNowISO);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Copy Current Timestamp"), this, &TimestampToolView::copyNow);
    now_->setMenu(menu);
    connect(now_, &QToolButton::clicked, this, &TimestampToolView::insertNow);
    header_->addTrailing(now_);
    paste_ = plainButton(Text::pasteTitle, Text::pasteAccessibleLabel);
    connect(paste_, &QPushButton::clicked, this, [this] {
        Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) { pasteText(text); });
    });
    header_->addTrailing(paste_);
    clear_ = plainButton(Text::clearTitle, Text::clearAccessibleLabel);
    // Clears the state, not the field: refresh() then empties the field and switches to the
    // prompt.
    connect(clear_, &QPushButton::clicked, this, [this] { state_.setInput(QString()); });
    header_->addTrailing(clear_);
    return header_;
}

QWidget* TimestampToolView::buildInputRow() {
    auto* inputRow = new QWidget;
    auto* inputLine = new QHBoxLayout(inputRow);
    inputLine->setContentsMargins(0, 0, 0, 0);
    inputLine->setSpacing(8);
    input_ = new InputField;
    input_->setPlaceholderText(Text::inputPlaceholder);
    input_->setAccessibleName(Text::inputAccessibleLabel);
    input_->setFont(ChromeStyle::codeFont());
    input_->setTabChangesFocus(true);
    // Filled before textChanged is connected, so this does not write to the state. If a line was
    // cut here, the first refresh() cuts the state's text as well.
    input_->setPlainText(withShortLines(state_.input()));
    // Typing goes to the state, whose changed() runs refresh(). By then the field and the state
    // agree, so the field is not set again and the cursor stays where it is, unless a line was too
    // long.
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        state_.setInput(input_->toPlainText());
        fitInput();
    });
    inputLine->addWidget(input_, 1, Qt::AlignTop);
    interpretation_ = new QComboBox;
    for (const InterpretationWords& w : interpretationWords) interpretation_->addItem(QString::fromUtf8(w.title));
    interpretation_->setToolTip(Text::numbersHelp);
    interpretation_->setAccessibleName(Text::numbersAccessibleLabel);
    interpretation_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    interpretation_->setFont(Type::font(Type::Style::subheadline));
    // activated comes from the user's choice alone, so the setCurrentIndex() call in refresh()
    // does not run this handler.
    connect(interpretation_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(interpretationWords.size()))
            options_.setInterpretation(interpretationWords[static_cast<std::size_t>(index)].value);
    });
    inputLine->addWidget(interpretation_, 0, Qt::AlignTop);
    help_ = new QLabel;
    help_->setToolTip(Text::syntaxHelp);
    help_->setAccessibleName(QStringLiteral("Syntax help"));
    help_->setAccessibleDescription(Text::syntaxHelp);
    inputLine->addWidget(help_, 0, Qt::AlignTop);
    return inputRow;
}

QuietEmptyState* TimestampToolView::buildEmptyState() {
    empty_ = new QuietEmptyState(QStringLiteral("clock"), Text::emptyTitle);
    for (const char* sample : {"1700000000", "now + 90m", "2026-11-11 - 30d"}) {
        // The callback keeps its own copy of the text, as it runs long after the loop has ended.
        const QString text = QString::fromUtf8(sample);
        empty_->addAction(new SampleLink(text, [this, text] { state_.setInput(text); }));
    }
    return empty_;
}

QWidget* TimestampToolView::buildNotUnderstood() {
    notUnderstood_ = new QWidget;
    auto* notUnderstood = new QVBoxLayout(notUnderstood_);
    notUnderstood->setContentsMargins(0, 0, 0, 0);
    notUnderstood->addWidget(new QuietEmptyState(QStringLiteral("questionmark.circle"), Text::notUnderstoodTitle), 1);
    notUnderstoodStatus_ = new StatusLine;
    // The hint does not depend on the input, so it is set once here and refresh() only shows or
    // hides the whole panel.
    StatusLineValues hint;
    hint.errorText = Text::notUnderstoodHint;
    notUnderstoodStatus_->setValues(hint);
    notUnderstood->addWidget(notUnderstoodStatus_);
    return notUnderstood_;
}

TimestampToolView::~TimestampToolView() = default;

// The system clock may tick in another unit than TimestampInstant, so the time is converted
// explicitly; a finer remainder is dropped.
TimestampInstant TimestampToolView::now() const {
    return std::chrono::time_point_cast<TimestampInstant::duration>(std::chrono::system_clock::now());
}

// Builds the results panel without result values; the refresh() that follows fills it.
// resultsStatus_ is created last and is the pointer showResults() tests, so the widgets that
// method uses without a check must be created before it.
QWidget* TimestampToolView::makeResults() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* scroll = makeVerticalScroll();
    scroll->setAccessibleName(QStringLiteral("Results"));
    auto* block = new QWidget;
    block->setAutoFillBackground(false);
    resultsLayout_ = new QVBoxLayout(block);
    resultsLayout_->setContentsMargins(0, 0, 0, 8);
    resultsLayout_->setSpacing(12);

    alternatives_ = new QWidget;
    auto* alternatives = new QHBoxLayout(alternatives_);
    alternatives->setContentsMargins(0, 0, 0, 0);
    alternatives->setSpacing(8);
    resultsLayout_->addWidget(alternatives_);

    auto* main = new ResultCard;
    // showResults() fills these rows by index, so the order and number of labels must match its
    // array of values.
    const std::pair<const char*, bool> labels[] = {{"Local", true},    {"UTC", true},       {"ISO 8601", true},
                                                   {"ISO 8601 local", true}, {"Relative", false}, {"Unix seconds", true},
                                                   {"Unix ms", true}};
    for (const auto& [label, code] : labels) {
        if (QLatin1String(label) == QLatin1String("Unix seconds")) main->addWidget(new PaddedDivider);
        auto* row = new DataRow(QString::fromUtf8(label), QString(), DataRow::Layout::inlined(120), code);
        main->addWidget(row);
        mainRows_.push_back(row);
    }
    resultsLayout_->addWidget(main);

    formatCard_ = new ResultCard;
    auto* formatLine = new QWidget;
    auto* format = new QHBoxLayout(formatLine);
    format->setContentsMargins(4, 0, 4, 0);
    format->setSpacing(8);
    formatCaption_ = new QLabel(Text::formatTitle);
    Type::apply(formatCaption_, Type::Style::callout);
    formatCaption_->setFixedWidth(120);
    formatCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    format->addWidget(formatCaption_);
    format_ = new QLineEdit;
    format_->setPlaceholderText(Text::formatPlaceholder);
    format_->setToolTip(Text::formatHelp);
    format_->setAccessibleName(Text::formatAccessibleLabel);
    format_->setFont(ChromeStyle::codeFont());
    format_->setText(options_.customFormat());
    // textEdited reports typing but not setText(), so refresh() can put a preset's pattern into
    // the field without storing it a second time.
    connect(format_, &QLineEdit::textEdited, this, [this](const QString& text) { options_.setCustomFormat(text); });
    format->addWidget(format_, 1);
    presets_ = new QToolButton;
    presets_->setText(Text::presetsTitle);
    presets_->setAccessibleName(QStringLiteral("Format presets"));
    presets_->setPopupMode(QToolButton::InstantPopup);
    auto* presetMenu = new QMenu(presets_);
    for (const PresetWords& w : presetWords) {
        const QString pattern = QString::fromUtf8(w.pattern);
        presetMenu->addAction(QString::fromUtf8(w.title), this, [this, pattern] { options_.setCustomFormat(pattern); });
    }
    presets_->setMenu(presetMenu);
    format->addWidget(presets_);
    formatCard_->addWidget(formatLine);
    // Kept beside the row so that refreshFormat() can tell when the label has changed and the row
    // must be replaced.
    formattedLabel_ = Text::formattedLabel(options_.customFormat());
    formatted_ = new DataRow(formattedLabel_, QString(), DataRow::Layout::inlined(120), true);
    formatCard_->addWidget(formatted_);
    resultsLayout_->addWidget(formatCard_);

    auto* zoneCard = new ResultCard;
    zones_ = new TimestampZoneList(options_, now());
    zoneCard->addWidget(zones_);
    resultsLayout_->addWidget(zoneCard);

    // The section works through three callbacks: one reads the stored open state, one stores it
    // and one makes the card. The rows exist only once the card is made, so refreshEpochs() has to
    // accept an empty list.
    otherEpochs_ = new DisclosureSection(
        Text::otherEpochsTitle, std::nullopt, [this] { return defaults_.boolValue(Text::showOtherEpochsKey); },
        [this](bool expanded) { defaults_.setValue(Text::showOtherEpochsKey, expanded); },
        [this]() -> QWidget* {
            auto* card = new ResultCard;
            // Starting from an empty list keeps row i paired with otherEpochKinds[i] even if the
            // card is made again.
            epochRows_.clear();
            for (EpochInterpretation epoch : otherEpochKinds) {
                auto* row = new DataRow(Text::interpretationTitle(epoch), QString(), DataRow::Layout::inlined(140), true);
                card->addWidget(row);
                epochRows_.push_back(row);
            }
            return card;
        });
    resultsLayout_->addWidget(otherEpochs_);
    resultsLayout_->addStretch(1);
    scroll->setWidget(block);
    column->addWidget(scroll, 1);
    resultsStatus_ = new StatusLine;
    column->addWidget(resultsStatus_);
    return panel;
}

// refresh() calls this once, at the first input of several lines, and keeps the panel from then
// on. The table starts empty and is filled when startBatch() delivers its rows.
QWidget* TimestampToolView::makeBatchPanel() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    tableHeader_ = new PaneHeader(Text::tableTitle, Text::tableDetail(0));
    working_ = new WorkingLabel;
    working_->hide();
    tableHeader_->addTrailing(working_);
    copyTSV_ = plainButton(Text::copyTSVTitle, Text::copyTSVTitle);
    copyTSV_->setToolTip(Text::copyTSVHelp);
    connect(copyTSV_, &QPushButton::clicked, this, &TimestampToolView::copyTSV);
    tableHeader_->addTrailing(copyTSV_);
    column->addWidget(tableHeader_);
    table_ = new TimestampBatchTable;
    column->addWidget(new EditorBox(table_), 1);
    batchStatus_ = new StatusLine;
    column->addWidget(batchStatus_);
    // recolor() passes over this button while it does not exist, so the new button needs its icon
    // here; the next theme change replaces it.
    copyTSV_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("doc.on.doc"),
                                                      ChromeStyle::themed(VantrellThemeToken::text, this)));
    return panel;
}

// The one path from the state and the options to the screen, safe to repeat because each control
// is written only when its value differs. The order matters: the text is shortened first, then
// evaluated, then the content is chosen, and the table's panel is made before startBatch() needs
// it.
void TimestampToolView::refresh() {
    // Input from elsewhere (the Paste button, a tool opened with a text)
    // meets the field's length too; the change comes back here.
    if (const QString fitted = withShortLines(state_.input()); fitted.size() != state_.input().size()) {
        // setInput() emits changed(), which runs this method again with the shortened text before
        // the call returns. That inner run does all the work, so this one stops.
        state_.setInput(fitted);
        return;
    }
    const QString& input = state_.input();
    // Setting the text again would send the cursor to the start and drop the undo history at every
    // key press.
    if (input_->toPlainText() != input) {
        // With signals blocked, the textChanged handler does not write the text back to the state;
        // its other task, fitting the height, is done by hand below.
        const QSignalBlocker block(input_);
        input_->setPlainText(input);
        fitInput();
    }
    clear_->setEnabled(!input.isEmpty());
    const int interpretationIndex = static_cast<int>(options_.interpretation());
    if (interpretation_->currentIndex() != interpretationIndex) interpretation_->setCurrentIndex(interpretationIndex);
    // format_ is null until the results panel is built. The comparison keeps the cursor in place
    // while the user types a pattern.
    if (format_ && format_->text() != options_.customFormat()) format_->setText(options_.customFormat());

    const std::string text = utf8(input);
    const bool blank = input.trimmed().isEmpty();
    const bool isBatch = TimestampTool::isBatch(text);
    // Dropped first, so that a blank or several-line input leaves no earlier result for a theme
    // change to show.
    evaluation_.reset();
    if (!blank && !isBatch) evaluation_ = TimestampTool::evaluate(text, options_.interpretation(), now(), zone_);
    // Blank is tested first, so spaces or line feeds alone give the prompt whatever isBatch()
    // says.
    content_ = blank ? Content::empty : isBatch ? Content::batch : evaluation_ ? Content::results : Content::notUnderstood;

    empty_->setVisible(content_ == Content::empty);
    notUnderstood_->setVisible(content_ == Content::notUnderstood);
    results_->setVisible(content_ == Content::results);
    // Has to come before startBatch(), which uses the panel's widgets when there are lines to
    // convert.
    if (content_ == Content::batch && !batch_) {
        batch_ = makeBatchPanel();
        screen_->addContent(batch_, 1);
    }
    if (batch_) batch_->setVisible(content_ == Content::batch);
    if (evaluation_) showResults(*evaluation_);
    // Runs for every content: moving away from several lines must also cancel the task and empty
    // the table.
    startBatch();
}

// Serves refresh(), tick() and a theme change. Values are written into existing rows; new widgets
// are made only when the list of alternatives or the format label has changed, which keeps the
// update at each second light.
void TimestampToolView::showResults(const TimestampEvaluation& evaluation) {
    if (!resultsStatus_) return;  // not built yet: refreshed when it is
    const TimestampResult& r = evaluation.result;
    // The seven values stand in the order of the labels in makeResults(). The loop runs over the
    // rows, so a label added there alone would read past the end of this array.
    const std::string* values[] = {&r.local,    &r.utc,        &r.iso8601UTC,      &r.iso8601Local,
                                   &r.relative, &r.unixSeconds, &r.unixMilliseconds};
    for (std::size_t i = 0; i < mainRows_.size(); ++i) mainRows_[i]->setValue(qt(*values[i]));
    if (evaluation.alternatives != alternativesShown_) rebuildAlternatives(evaluation);
    refreshFormat(evaluation);
    zones_->setDate(r.date);
    refreshEpochs();
    StatusLineValues status;
    if (evaluation.note) status.ok = qt(*evaluation.note);
    resultsStatus_->setValues(status);
}

void TimestampToolView::rebuildAlternatives(const TimestampEvaluation& evaluation) {
    alternativesShown_ = evaluation.alternatives;
    auto* layout = static_cast<QHBoxLayout*>(alternatives_->layout());
    // takeAt() hands over the layout item but leaves the widget alive, so both are deleted. The
    // closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    alternativeButtons_.clear();
    // With no other reading the whole strip is hidden, so the caption never stands alone.
    alternatives_->setVisible(!alternativesShown_.empty());
    if (alternativesShown_.empty()) return;
    auto* caption = new QLabel(Text::couldAlsoBe);
    Type::apply(caption, Type::Style::callout);
    ChromeStyle::setTextColor(caption, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
    layout->addWidget(caption);
    for (const TimestampAlternative& alternative : alternativesShown_) {
        auto* button = new QPushButton(Text::alternativeTitle(alternative, zone_));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Type::font(Type::Style::callout));
        button->setToolTip(QStringLiteral("Read the number as ") + Text::interpretationDescription(alternative.interpretation));
        const EpochInterpretation interpretation = alternative.interpretation;
        // Changes the option itself, so the combo box follows and later numbers are read the same
        // way.
        connect(button, &QPushButton::clicked, this, [this, interpretation] { options_.setInterpretation(interpretation); });
        layout->addWidget(button);
        alternativeButtons_.push_back(button);
    }
    layout->addStretch(1);
}

void TimestampToolView::refreshFormat(const TimestampEvaluation& evaluation) {
    const QString& pattern = options_.customFormat();
    const QString label = Text::formattedLabel(pattern);
    if (label != formattedLabel_) {
        // A row's label is fixed when it is made: a new preset makes a new row.
        auto* row = new DataRow(label, QString(), DataRow::Layout::inlined(120), true);
        // replaceWidget() returns the old row's layout item, which then belongs to the caller; the
        // old row itself is not part of it and is deleted on its own.
        delete formatCard_->contentLayout()->replaceWidget(formatted_, row);
        delete formatted_;
        formatted_ = row;
        formattedLabel_ = label;
    }
    std::optional<TimeZone> zone;
    // The HTTP pattern ends in a literal GMT, so the time must be worked out in GMT as well: at
    // two hours ahead of it, 14:00 local has to print as 12:00 GMT. Any other pattern, an edited
    // copy of this one included, uses the view's zone.
    if (Text::isHTTPDatePattern(pattern)) zone = TimeZone::named("GMT");
    formatted_->setValue(qt(TimestampTool::format(evaluation.result.date, utf8(pattern), zone ? *zone : zone_)));
}

void TimestampToolView::refreshEpochs() {
    // There is nothing to fill before the section has made its card, or while no single result is
    // shown.
    if (!evaluation_ || epochRows_.empty()) return;
    for (std::size_t i = 0; i < otherEpochKinds.size() && i < epochRows_.size(); ++i) {
        const auto value = TimestampTool::epochValue(evaluation_->result.date, otherEpochKinds[i]);
        // A date that has no value in a format gets an empty row, so the value of an earlier date
        // does not stay behind.
        epochRows_[i]->setValue(value ? qt(*value) : QString());
    }
}

void TimestampToolView::tick() {
    header_->setDetail(Text::headerDetail(now()));
    // The header moves on whatever is shown, but only a visible result whose text contains one of
    // the live words is evaluated again. This bypasses refresh(), so the choice of content and the
    // table are left alone.
    if (content_ != Content::results || !Text::isLive(state_.input())) return;
    // Texts change in place; nothing is rebuilt.
    evaluation_ = TimestampTool::evaluate(utf8(state_.input()), options_.interpretation(), now(), zone_);
    if (evaluation_) showResults(*evaluation_);
}

// Starts the conversion of several lines, or drops it when the input is no longer a batch. The
// text and the interpretation form the key, because refresh() also runs when the zones or the
// pattern change; those leave the rows as they are, and the method returns at the comparison.
void TimestampToolView::startBatch() {
    const std::pair<QString, EpochInterpretation> key{state_.input(), options_.interpretation()};
    if (batchKey_ == key) return;
    batchKey_ = key;
    const std::string text = utf8(state_.input());
    if (!TimestampTool::isBatch(text)) {
        batchTask_->cancel();
        batchRows_.clear();
        // Without a panel the table, header and status pointers are still null, and there is
        // nothing on screen to empty.
        if (!batch_) return;
        table_->setRows({});
        tableHeader_->setDetail(Text::tableDetail(0));
        batchStatus_->setValues({});
        copyTSV_->setEnabled(false);
        return;
    }
    const std::size_t size = text.size();
    batchWorking_ = liveComputeWaits(size);
    working_->setVisible(batchWorking_);
    // The work holds its own copies of the text, the interpretation and the zone, so a change in
    // the view cannot alter a run that has started.
    const EpochInterpretation interpretation = options_.interpretation();
    const TimeZone zone = zone_;
    batchTask_->run(
        size,
        [text, interpretation, zone] {
            // One moment is taken for the whole run, so now means the same on the first line and
            // the last.
            const auto started = std::chrono::time_point_cast<TimestampInstant::duration>(std::chrono::system_clock::now());
            return TimestampTool::batch(text, interpretation, started, zone).rows;
        },
        [this](std::vector<TimestampBatchRow> rows) {
            // The view keeps the rows for copyTSV() and the status line, and the table receives
            // its own copy.
            batchRows_ = std::move(rows);
            batchWorking_ = false;
            working_->hide();
            table_->setRows(batchRows_);
            tableHeader_->setDetail(Text::tableDetail(batchRows_.size()));
            batchStatus_->setValues(Text::batchStatus(batchRows_));
            copyTSV_->setEnabled(!batchRows_.empty());
        });
}

// A missing text leaves the input alone, while an empty one clears it. Trimming removes the line
// feed that often ends a copied line.
void TimestampToolView::pasteText(const std::optional<QString>& text) {
    if (!text) return;
    state_.setInput(text->trimmed());
}

void TimestampToolView::insertNow() { state_.setInput(Text::wholeSeconds(now())); }

void TimestampToolView::insertNowMilliseconds() { state_.setInput(Text::wholeMilliseconds(now())); }

// Written in the view's zone, whereas the two counts above do not depend on a zone.
void TimestampToolView::insertNowISO() { state_.setInput(qt(TimestampTool::format(now(), utf8(Text::isoPattern), zone_))); }

// Reads the clock at the click, as the time in the header can be up to a second old, and leaves
// the input unchanged.
void TimestampToolView::copyNow() {
    const QString text = Text::wholeSeconds(now());
    Pasteboard::copy(text, Pasteboard::isSensitive(text), false);
}

// Uses the rows kept from the last run instead of converting again, so relative inputs match the
// table. With no rows the clipboard keeps what it has.
void TimestampToolView::copyTSV() {
    if (batchRows_.empty()) return;
    const QString text = TimestampBatchTable::tsv(batchRows_);
    Pasteboard::copy(text, Pasteboard::isSensitive(text), false);
}

// The height follows the number of lines, from one to six; beyond that the field scrolls. With a
// line spacing of 16 and 10 for the frame and margins, three lines give 3 * 16 + 10 = 58 and nine
// lines give 6 * 16 + 10 = 106. Blocks are counted, not wrapped rows, so a long line that wraps
// does not make the field taller.
void TimestampToolView::fitInput() {
    const int lines = std::clamp(input_->document()->blockCount(), 1, 6);
    const int frame = 2 * input_->frameWidth() + static_cast<int>(2 * input_->document()->documentMargin());
    input_->setFixedHeight(lines * input_->fontMetrics().lineSpacing() + frame);
}

void TimestampToolView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        recolor();
        // The alternatives' caption takes the new theme's colour.
        alternativesShown_.clear();
        // A new colour changes no value, so the existing evaluation is shown again without reading
        // the input.
        if (evaluation_) showResults(*evaluation_);
    }
}

// An icon keeps the colour it was drawn in, so each theme change has to make the icons again. The
// constructor calls this before the table or the results exist, which is why the last two widgets
// are checked for null.
void TimestampToolView::recolor() {
    const QColor text = ChromeStyle::themed(VantrellThemeToken::text, this);
    now_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("clock"), text));
    paste_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("doc.on.clipboard"), text));
    clear_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("xmark.circle"), text));
    // The mark is the way to the syntax help: a graphic at 3:1, which the
    // tertiary colour falls short of.
    help_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("questionmark.circle"), 14,
                                                       ChromeStyle::themed(VantrellThemeToken::textSecondary, this),
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    if (copyTSV_) copyTSV_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("doc.on.doc"), text));
    if (formatCaption_) ChromeStyle::setTextColor(formatCaption_, ChromeStyle::themed(VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_TimestampToolView.cpp"
