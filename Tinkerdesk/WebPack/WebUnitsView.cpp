/*
 * Runs a CSS units screen with two modes over one input text: a single length converted into a row
 * per unit, or a whole stylesheet rewritten from px to rem. The text lives in pack_ and the
 * settings in defaults_; the widgets only mirror them, so setters just write and the change
 * signals bring the new state back. Each change goes through checkKey, which starts a background
 * rewrite when something the rewrite depends on differs, and then refresh, which copies state to
 * the widgets. Finished rewrites land in result_ and call refresh again. Single lengths are
 * converted directly inside refresh.
 */
#include "Tinkerdesk/WebPack/WebUnitsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChildSignals.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/LateTabStops.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WebUnitsText;
namespace Settings = WebUnitsSettings;

namespace {

constexpr int rootFieldWidth = 44;
constexpr double rowLabelWidth = 120;

// Plain text format stops QLabel from guessing at rich text. The label has no parent here; the
// layout it is added to gives it one.
QLabel* secondaryLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    vantrell::VantrellType::apply(label, vantrell::VantrellType::Style::subheadline);
    HintForeground::apply(label);
    return label;
}

// A size setting as stored, a hand-edited infinity or NaN included: the
// library names the size that is unusable, where the plain reader would show
// the default as if nothing were wrong. Any other form reads as the default.
double storedSize(const vantrell::VantrellDefaults& defaults, const QString& key, double fallback) {
    // The special words are matched after trimming and lower-casing, so a stored " INF " reads as
    // infinity.
    const QVariant value = defaults.value(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QStringLiteral("nan")) return std::numeric_limits<double>::quiet_NaN();
        if (text == QStringLiteral("inf") || text == QStringLiteral("+inf") || text == QStringLiteral("infinity"))
            return std::numeric_limits<double>::infinity();
        if (text == QStringLiteral("-inf") || text == QStringLiteral("-infinity"))
            return -std::numeric_limits<double>::infinity();
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // A stored floating-point number is passed on as it is, which lets a NaN or infinity kept
        // in that form through too.
        return value.toDouble();
    }
    // Ordinary numeric strings, integers and missing keys end up here, where the fallback applies.
    return storedDouble(defaults, key, fallback);
}

QString fieldText(double value, const QLocale& locale) {
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

// The rewrite of one key, off the GUI thread: nothing for an error that is
// not the library's own (the cancellation of a superseded run among them).
std::optional<Text::BatchOutcome> rewrite(const QString& text, double root, const CSSUnitBatchOptions& options,
                                          const CancellationToken& token) {
    try {
        // The named byte array has to outlive the call below, which only gets a view into it.
        const QByteArray utf8 = text.toUtf8();
        auto result = CSSUnitsConverter::pxToRem(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                                 root, options, &token);
        // A run superseded just as it finishes is dropped as well, so its result can't replace
        // that of a newer key.
        if (token.isCancelled()) return std::nullopt;
        Text::BatchOutcome out;
        // A library error is still an outcome: batchStatus shows its message, whereas an empty
        // optional changes nothing on screen.
        if (result) out.value = std::move(result).value();
        else out.error = QString::fromStdString(result.error().message);
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// The shown text and revision start from the pack's current ones, so inputChanged reacts only to
// later edits. The widgets must all be built before the first refresh, which uses them without
// checking.
WebUnitsView::WebUnitsView(PackToolState& pack, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), pack_(pack), defaults_(defaults), task_(new LiveComputeTask(this)),
      shownInput_(pack.input()), shownRevision_(pack.inputRevision()) {
    auto* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    screen->addContent(buildStatusLine());

    // Slots run in the order they are connected: the mode, title and language are settled before
    // the input pane refreshes itself.
    connect(&pack_, &PackToolState::changed, this, &WebUnitsView::inputChanged);
    connect(&pack_, &PackToolState::changed, inputPane_, &InputPane::refresh);
    // This is the one route by which a changed setting takes effect, whichever control wrote it.
    // Keys of other screens are skipped by their prefix.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        if (!key.startsWith(QStringLiteral("cssUnits."))) return;
        checkKey();
        refresh();
    });
    // No signal has fired yet, so text already in the pack gets its first rewrite from this call.
    checkKey();
    refresh();
}

ToolBarRow* WebUnitsView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    // The tabs read and write the stored mode through the binding: false is the single conversion,
    // true the batch rewrite.
    modeTabs_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, Text::convertTitle}, {true, Text::batchTitle}},
                             ModeBinding<bool>{[this] { return batch(); }, [this](const bool& on) { setBatch(on); }});
    modeTabs_->setAccessibleName(Text::modeAccessibleLabel);
    toolbar->addLeading(modeTabs_);
    toolbar->addTrailing(buildRootGroup());
    toolbar->addTrailing(buildOptionsMenu());
    return toolbar;
}

QWidget* WebUnitsView::buildRootGroup() {
    auto* rootGroup = new QWidget;
    rootGroup->setToolTip(Text::rootHelp.toHtmlEscaped());
    auto* rootLayout = new QHBoxLayout(rootGroup);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(4);
    rootLayout->addWidget(secondaryLabel(Text::rootLabel), 0, Qt::AlignVCenter);
    rootField_ = new QLineEdit;
    rootField_->setPlaceholderText(Text::rootFieldTitle);
    rootField_->setAccessibleName(Text::rootAccessibleLabel);
    rootField_->setFixedWidth(rootFieldWidth);
    rootField_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    vantrell::VantrellType::apply(rootField_, vantrell::VantrellType::Style::body, true);
    // textEdited fires for typing but not for setText, so refresh can write to the field without
    // storing anything. Every keystroke that parses is stored: typing 18 into an empty field
    // stores 1, then 18. Text that is no number leaves the last stored value in force.
    connect(rootField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double value = locale().toDouble(text.trimmed(), &ok);
        if (ok) setRoot(value);
    });
    // Return or leaving the field replaces whatever was typed with the stored value, which refresh
    // avoids doing while the field has focus.
    connect(rootField_, &QLineEdit::editingFinished, this, [this] { rootField_->setText(fieldText(root(), locale())); });
    rootLayout->addWidget(rootField_, 0, Qt::AlignVCenter);
    rootLayout->addWidget(secondaryLabel(Text::pxLabel), 0, Qt::AlignVCenter);
    return rootGroup;
}

PackOptionsMenu* WebUnitsView::buildOptionsMenu() {
    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    // The picker works with positions in parentChoices rather than with sizes, so both lambdas
    // below translate between the two.
    std::vector<std::pair<QString, int>> parents;
    for (std::size_t i = 0; i < Text::parentChoices.size(); ++i)
        parents.emplace_back(Text::parentChoiceLabel(Text::parentChoices[i]), static_cast<int>(i));
    options_->addPicker(
        Text::parentTitle, parents,
        [this] {
            // The match is exact: a stored 16 gives position 2, while a stored 15 is not on offer
            // and gives -1.
            const double value = parentSize();
            for (std::size_t i = 0; i < Text::parentChoices.size(); ++i)
                if (Text::parentChoices[i] == value) return static_cast<int>(i);
            return -1;
        },
        [this](int index) {
            if (index >= 0 && index < static_cast<int>(Text::parentChoices.size()))
                setParentSize(Text::parentChoices[static_cast<std::size_t>(index)]);
        });
    std::vector<std::pair<QString, int>> viewports;
    for (int i = 0; i < Text::viewportChoices.size(); ++i)
        viewports.emplace_back(Text::viewportChoiceLabel(Text::viewportChoices[i]), i);
    // The current entry is found by turning the stored sizes back into text: 1440 and 900 give
    // "1440×900", position 3. The lookup has to use the unspaced choices, as the labels carry
    // spaces around the sign. A size not on the list gives -1.
    options_->addPicker(
        Text::viewportTitle, viewports,
        [this] { return static_cast<int>(Text::viewportChoices.indexOf(Text::viewportValue(viewportWidth(), viewportHeight()))); },
        [this](int index) {
            if (index >= 0 && index < Text::viewportChoices.size()) chooseViewport(Text::viewportChoices[index]);
        });
    options_->addSeparator();
    std::vector<std::pair<QString, int>> precisions;
    for (std::size_t i = 0; i < Text::precisionChoices.size(); ++i)
        precisions.emplace_back(QString::number(Text::precisionChoices[i]), static_cast<int>(i));
    options_->addPicker(
        Text::precisionTitle, precisions,
        [this] {
            const int value = precision();
            for (std::size_t i = 0; i < Text::precisionChoices.size(); ++i)
                if (Text::precisionChoices[i] == value) return static_cast<int>(i);
            return -1;
        },
        [this](int index) {
            if (index >= 0 && index < static_cast<int>(Text::precisionChoices.size()))
                setPrecision(Text::precisionChoices[static_cast<std::size_t>(index)]);
        });
    options_->addToggle(Text::hairlinesTitle, [this] { return keepHairlines(); }, [this](bool on) { setKeepHairlines(on); });
    options_->addToggle(Text::skipMediaTitle, [this] { return skipMedia(); }, [this](bool on) { setSkipMedia(on); });
    return options_;
}

// One input pane over the text, renamed by mode; beside it the conversions or the rewritten stylesheet.
AdaptiveSplit* WebUnitsView::buildPanes() {
    inputPane_ = PackScreenParts::makeInputPane(Text::valueTitle, PackScreenParts::mainText(pack_),
                                                Text::valueAccessibleLabel, SyntaxLanguage::plain, Tool::cssUnits);
    outputPane_ = PackScreenParts::makeOutputPane(Text::remTitle, Text::remAccessibleLabel, SyntaxLanguage::css,
                                                  Tool::cssUnits);
    // The conversions (a row for every unit) wait for the convert mode: the
    // batch mode, the first one, shows only the rewritten stylesheet.
    outputs_ = new QStackedWidget;
    outputs_->addWidget(outputPane_);
    split_ = IOSplit::make(inputPane_, outputs_);
    return split_;
}

// Called from refresh the first time the convert mode is shown. Until then header_, scroll_,
// card_, empty_ and the rows don't exist, so code that touches them must run after this.
QWidget* WebUnitsView::buildConversions() {
    conversions_ = new QWidget;
    auto* conversionsLayout = new QVBoxLayout(conversions_);
    conversionsLayout->setContentsMargins(0, 0, 0, 0);
    conversionsLayout->setSpacing(4);
    header_ = new PaneHeader(Text::conversionsTitle, Text::headerDetail(context()));
    conversionsLayout->addWidget(header_);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* cardHolder = new QWidget;
    auto* cardLayout = new QVBoxLayout(cardHolder);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    card_ = new ResultCard;
    // Rows are made in table order and refresh fills them by position, so this order has to match
    // that of the rows the converter returns.
    for (const CSSUnitRow& unit : cssUnitTable) {
        auto* row = new DataRow(PackScreenParts::qt(unit.title), QString(), DataRow::Layout::inlined(rowLabelWidth), true);
        rows_.push_back(row);
        card_->addWidget(row);
    }
    cardLayout->addWidget(card_);
    // The stretch takes up the spare height and keeps the card at the top.
    cardLayout->addStretch(1);
    scroll_->setWidget(cardHolder);
    conversionsLayout->addWidget(scroll_, 1);
    // The empty state and the scroll area share one place in the layout; refresh shows exactly one
    // of them.
    empty_ = new QuietEmptyState(Text::emptySymbol, Text::emptyTitle);
    // A sample goes in through the pack like any other edit, so it takes the usual path through
    // inputChanged. The lambda holds its own copy of the text because it outlives the loop.
    for (const QString& sample : Text::sampleTitles)
        empty_->addAction(new SampleLink(sample, [this, sample] { pack_.setInput(sample); }));
    conversionsLayout->addWidget(empty_, 1);
    return conversions_;
}

StatusLine* WebUnitsView::buildStatusLine() {
    statusLine_ = new StatusLine;
    return statusLine_;
}

// QWidget deletes the children only after this class's members are gone. Cutting the connections
// first keeps a late signal, such as editingFinished from a field losing focus, from running a
// lambda on them.
WebUnitsView::~WebUnitsView() { disconnectChildrenFrom(this); }

bool WebUnitsView::batch() const { return storedBool(defaults_, Settings::batch, true); }
double WebUnitsView::root() const { return storedSize(defaults_, Settings::root, 16); }
double WebUnitsView::parentSize() const { return storedSize(defaults_, Settings::parent, 16); }
double WebUnitsView::viewportWidth() const { return storedSize(defaults_, Settings::viewportWidth, 1440); }
double WebUnitsView::viewportHeight() const { return storedSize(defaults_, Settings::viewportHeight, 900); }
int WebUnitsView::precision() const {
    // The clamp comes before the narrowing to int, so even a stored number beyond 32 bits gives a
    // usable result: 20 reads as 15, -1 as 0.
    const std::int64_t value = storedInt(defaults_, Settings::precision, 4);
    // The library formats 0 to 15 places; a hand-edited value beyond reads
    // as the nearest it can show.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 15));
}
bool WebUnitsView::keepHairlines() const { return storedBool(defaults_, Settings::keepHairlines, true); }
bool WebUnitsView::skipMedia() const { return storedBool(defaults_, Settings::skipMedia, true); }

// The four values are positional and all doubles, so swapping two of them would still compile.
CSSUnitContext WebUnitsView::context() const {
    return CSSUnitContext{root(), parentSize(), viewportWidth(), viewportHeight()};
}

void WebUnitsView::setBatch(bool on) { defaults_.setValue(Settings::batch, on); }
void WebUnitsView::setRoot(double value) { defaults_.setValue(Settings::root, value); }
void WebUnitsView::setParentSize(double size) { defaults_.setValue(Settings::parent, size); }
// "375×812" is stored as width 375 and height 812. These are two separate writes, so a refresh
// between them may see the new width with the old height until the second arrives.
void WebUnitsView::chooseViewport(const QString& choice) {
    const auto sizes = Text::parseViewport(choice);
    if (!sizes) return;
    defaults_.setValue(Settings::viewportWidth, sizes->first);
    defaults_.setValue(Settings::viewportHeight, sizes->second);
}
void WebUnitsView::setPrecision(int value) { defaults_.setValue(Settings::precision, value); }
void WebUnitsView::setKeepHairlines(bool on) { defaults_.setValue(Settings::keepHairlines, on); }
void WebUnitsView::setSkipMedia(bool on) { defaults_.setValue(Settings::skipMedia, on); }

// Holds everything the rewrite depends on. Parent size and viewport are left out because pxToRem
// takes neither. In the convert mode revision and text stay at their defaults, so typing there
// doesn't alter the key, and startRun recognises the mode by the missing revision.
WebUnitsView::BatchKey WebUnitsView::batchKey() const {
    BatchKey key;
    if (batch()) {
        key.revision = pack_.inputRevision();
        key.text = pack_.input();
    }
    key.root = root();
    key.precision = precision();
    key.keep = keepHairlines();
    key.skip = skipMedia();
    return key;
}

void WebUnitsView::inputChanged() {
    // The pack's signal also arrives when the input revision has not moved; such calls end here.
    if (pack_.inputRevision() == shownRevision_) return;
    const QString before = std::exchange(shownInput_, pack_.input());
    shownRevision_ = pack_.inputRevision();
    const bool wasBatch = batch();
    // Pasting a single length into an empty field leaves the batch mode. Typing ":" after "a" in
    // the convert mode changes nothing, since a one-character edit keeps the mode, but pasting
    // "a{b:c}" over "a" switches to batch.
    const bool nowBatch = Text::batchAfterEdit(before, shownInput_, wasBatch);
    // Setting the mode announces itself and checks the key; otherwise the
    // new text alone does.
    if (nowBatch != wasBatch) setBatch(nowBatch);
    checkKey();
    refresh();
}

void WebUnitsView::checkKey() {
    BatchKey key = batchKey();
    // An unchanged key costs only the comparison, so callers may check after any change, even
    // twice in a row.
    if (key_ && *key_ == key) return;
    key_ = key;
    startRun(key);
}

// Callers follow this with refresh, as the branches that return early change state without showing
// it. Coming back from the convert mode brings a key with a revision again, so the sheet is
// rewritten even if its text is the same.
void WebUnitsView::startRun(const BatchKey& key) {
    ++runs_;
    task_->cancel();
    if (!key.revision) return;  // Convert Value: the last result stays, unseen.
    if (key.text.isEmpty()) {
        // Empty text needs no run. Raising the revision is what makes refresh clear the output
        // pane.
        result_.reset();
        ++resultRevision_;
        working_ = false;
        return;
    }
    // The live measure: a pasted sheet waits by its unit count alone, and
    // counting its UTF-8 bytes walked it on the GUI thread.
    const std::size_t size = LiveUTF8::sizeMeasure(key.text);
    working_ = liveComputeWaits(size);
    CSSUnitBatchOptions options;
    // The toggle becomes a pixel threshold: 1.0 when hairlines are kept, 0.0 when not.
    options.keepBelowOrEqual = key.keep ? 1.0 : 0.0;
    options.precision = key.precision;
    options.skipMediaQueries = key.skip;
    // The work gets copies of the text, root and options and never touches the view, since it runs
    // off the GUI thread. Only the second callback uses members.
    task_->run(
        size,
        [text = key.text, root = key.root, options](const CancellationToken& token) {
            return rewrite(text, root, options, token);
        },
        [this](std::optional<Text::BatchOutcome> outcome) {
            // Nothing to report means the run was cancelled or failed outside the library's own
            // errors; the previous result stays.
            if (!outcome) return;
            // The old result can hold a whole stylesheet, so it is handed away to be released
            // instead of being freed by the assignment below.
            if (result_) releaseOnPool(std::move(*result_));
            result_ = std::move(outcome);
            ++resultRevision_;
            working_ = false;
            refresh();
        });
}

// Can be called at any time and repeatedly: it derives everything from the stored state and skips
// the costlier updates when nothing relevant has changed.
void WebUnitsView::refresh() {
    const bool inBatch = batch();
    modeTabs_->refresh();
    options_->refresh();
    // While the user types, the field is left alone: "1.0" on the way to "1.05" would otherwise be
    // shortened to "1" under the cursor.
    if (!rootField_->hasFocus()) {
        const QString shown = fieldText(root(), locale());
        if (rootField_->text() != shown) rootField_->setText(shown);
    }
    if (inBatch != shownBatch_) {
        shownBatch_ = inBatch;
        inputPane_->setTitle(inBatch ? Text::cssTitle : Text::valueTitle,
                             inBatch ? Text::cssAccessibleLabel : Text::valueAccessibleLabel);
        inputPane_->setLanguage(inBatch ? SyntaxLanguage::css : SyntaxLanguage::plain);
    }
    if (!inBatch && !conversions_) {
        outputs_->insertWidget(0, buildConversions());
        // Built after the screen, its stops would come after every other
        // part of the window; it stands where the output pane does.
        LateTabStops::placeAfter(inputPane_, conversions_);
    }
    // The page is picked by pointer because inserting the conversions at 0 moves the output pane
    // to position 1.
    outputs_->setCurrentWidget(inBatch ? static_cast<QWidget*>(outputPane_) : conversions_);

    if (inBatch) {
        // Refresh also runs for edits and settings that bring no new result; comparing revisions
        // spares the pane from loading a long sheet again. An error or a dropped result empties
        // it.
        if (shownResultRevision_ != resultRevision_) {
            shownResultRevision_ = resultRevision_;
            if (result_ && result_->value)
                outputPane_->setText(QString::fromStdString(result_->value->output), result_->value->output.size());
            else if (!outputPane_->text().isEmpty())
                outputPane_->setText(QString());
        }
        // Set on every pass, since the working state and the root change without a new result.
        // During a slow run the earlier summary stays beside "Working…".
        statusLine_->setValues(Text::batchStatus(result_, working_, root()));
        return;
    }

    // The convert widgets are used only from here on. They may not exist in batch mode, which has
    // returned above.
    const CSSUnitContext units = context();
    header_->setDetail(Text::headerDetail(units));
    // Converting on the GUI thread is affordable because input beyond 64 characters is turned away
    // with a message before it is parsed.
    const Text::ConvertOutcome outcome = Text::convertOutcome(pack_.input(), units);
    // An empty input or an error has no rows, so the counts differ and the empty state takes the
    // card's place, while the status line carries any message.
    const bool hasRows = outcome.rows.size() == rows_.size();
    if (hasRows) {
        const int places = precision();
        for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(Text::rowValue(outcome.rows[i], places));
    }
    scroll_->setVisible(hasRows);
    empty_->setVisible(!hasRows);
    statusLine_->setValues(Text::convertStatus(outcome, units));
}

}  // namespace tinkerdesk

#include "moc_WebUnitsView.cpp"
