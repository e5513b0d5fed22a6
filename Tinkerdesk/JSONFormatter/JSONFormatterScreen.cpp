/*
 * Lays out the JSON tool over a JSONState and keeps the widgets in step with it. User actions
 * write to the state through its setters; the state's signals, the live compute and the filter run
 * then lead back to refresh(), which reads the state again and updates the widgets. The functions
 * in JSONFormatterText turn a state into titles, texts and status values without touching a
 * widget. The constructor must build the parts before it connects refresh(), because refresh()
 * uses them without null checks, except for the NDJSON tabs and the tree pane, which are made on
 * demand.
 */
#include "Tinkerdesk/JSONFormatter/JSONFormatterScreen.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <vector>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchSheet.h"
#include "Tinkerdesk/JSONFormatter/JSONFilterBar.h"
#include "Tinkerdesk/JSONFormatter/JSONFilterRun.h"
#include "Tinkerdesk/JSONFormatter/JSONRepairsPopover.h"
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/JSONFormatter/JSONTreePane.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

// The size is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The row under the panes, as high as the tallest control it can show
// whether that one is shown now or not: the status line keeps its minimum
// height so that the screen does not jump when a result arrives, and the
// row must not grow either when "Switch to Lenient" or the repairs button
// comes and goes.
class StatusRow final : public QWidget {
public:
    using QWidget::QWidget;

    QSize minimumSizeHint() const override { return withTallestChild(QWidget::minimumSizeHint()); }
    QSize sizeHint() const override { return withTallestChild(QWidget::sizeHint()); }

private:
    // Looks at the direct children itself because a box layout leaves hidden widgets out of its
    // hints. If the layout asks for a height of 18 and a hidden button wants 26, the row reports
    // 26 both before and after the button appears. The height is only ever raised, and the width
    // stays the layout's.
    QSize withTallestChild(QSize size) const {
        for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            size.setHeight(std::max(size.height(), child->sizeHint().height()));
        return size;
    }
};

}  // namespace

// --- Texts

namespace JSONFormatterText {

QString shownText(const JSONState& state) {
    // Both texts come converted from the pool.
    if (state.filterActive()) return state.filtered() ? state.filteredText() : QString();
    return state.outputText();
}

// Takes the same branches as shownText, so the count belongs to the text that is shown. A change
// to one needs the same change in the other.
std::size_t shownTextBytes(const JSONState& state) {
    if (state.filterActive()) return state.filtered() ? state.filteredTextBytes() : 0;
    return state.outputTextBytes();
}

QString outputTitle(const JSONState& state) {
    if (state.filterActive()) return QStringLiteral("Filtered");
    // Tests whether a count is present, not whether it is zero. Input without a document count is
    // named after the mode; with one, the title follows the NDJSON choice and the mode no longer
    // matters.
    if (!state.output().documentCount)
        return state.mode() == JSONState::Mode::minify ? QStringLiteral("Minified") : QStringLiteral("Formatted");
    return state.linesOutput() == JSONLinesOutput::array ? QStringLiteral("Array") : QStringLiteral("NDJSON");
}

// Coarser than the title: several documents in pretty mode are titled "NDJSON" or "Array" but
// still labelled "Formatted output".
QString outputAccessibleLabel(const JSONState& state) {
    if (state.filterActive()) return QStringLiteral("Filtered output");
    return state.mode() == JSONState::Mode::minify ? QStringLiteral("Minified output") : QStringLiteral("Formatted output");
}

bool outputIsPlain(const JSONState& state) {
    return state.filterActive() && state.rawOutput();
}

std::optional<QString> validitySummary(const JSONFormatResult& result, const QLocale& locale) {
    // Callers pass the result on as it is, so nullopt is how a failed or empty parse leaves the
    // validity text out. With no document count and a nodeCount of 1 the text is "Valid JSON · 1
    // value"; a nodeCount of 2 gives "2 values". Only the value count gets the locale's digit
    // grouping.
    if (result.error || !result.value) return std::nullopt;
    const QString documents = result.documentCount
                                  ? QString::number(*result.documentCount) + QStringLiteral(" documents \u00B7 ")
                                  : QStringLiteral("Valid JSON \u00B7 ");
    const QString nodes = locale.toString(static_cast<qlonglong>(result.nodeCount)) +
                          (result.nodeCount == 1 ? QStringLiteral(" value") : QStringLiteral(" values"));
    return documents + nodes;
}

StatusLineValues statusValues(const JSONState& state, const QLocale& locale) {
    StatusLineValues values;
    const JSONFormatResult& result = state.output();
    // A parse error takes precedence over the filter: the else branch then reports it even while a
    // filter is active. With a good parse and an active filter, the validity moves to the trailing
    // place and leaves the main place to the filter. Until the filter has a result or an error,
    // just the trailing text is set.
    if (state.filterActive() && !result.error) {
        if (!state.filterError() && state.filtered())
            values.ok = QString::fromStdString(state.filtered()->summary(state.filterKind()));
        if (state.filterError())
            values.errorText = qt(rawValue(state.filterKind())) + QStringLiteral(": ") +
                               QString::fromStdString(*state.filterError());
        values.trailing = validitySummary(result, locale);
    } else {
        values.ok = validitySummary(result, locale);
        values.error = result.error;
    }
    return values;
}

// An error hides the repairs even if the result lists some.
bool showsRepairs(const JSONFormatResult& result) { return !result.error && !result.repairs.isEmpty(); }

bool showsSwitchToLenient(const JSONFormatResult& result) { return result.lenientWouldParse; }

QString parsingTitle(JSONParsingMode parsing) { return qt(rawValue(parsing)); }

QString parsingHelp(JSONParsingMode parsing) {
    return parsing == JSONParsingMode::lenient
               ? QStringLiteral("Lenient: accepts comments, trailing commas, quotes, Python/JS literals and more")
               : QStringLiteral("Strict: RFC 8259 JSON only");
}

QString parsingAccessibleLabel(JSONParsingMode parsing) {
    return QStringLiteral("Input parsing, ") + parsingTitle(parsing);
}

}  // namespace JSONFormatterText

// --- Parsing menu

JSONParsingMenu::JSONParsingMenu(JSONState& state, QWidget* parent) : ChromeMenuButton(parent), state_(state) {
    setFont(Type::font(Type::Style::subheadline));
    setMenu(new QMenu(this));
    // The entries are made when the menu opens, so they always show the
    // current settings and typing costs nothing here.
    connect(menu(), &QMenu::aboutToShow, this, &JSONParsingMenu::rebuild);
    // The label follows the state and not the menu's own clicks, since parsing can also be changed
    // from elsewhere, such as the screen's "Switch to Lenient" button.
    connect(&state_, &JSONState::changed, this, &JSONParsingMenu::refresh);
    refresh();
}

void JSONParsingMenu::refresh() {
    const JSONParsingMode parsing = state_.parsing();
    setText(JSONFormatterText::parsingTitle(parsing));
    setToolTip(JSONFormatterText::parsingHelp(parsing));
    setAccessibleName(JSONFormatterText::parsingAccessibleLabel(parsing));
}

// Starts from an empty menu on each call, so it can run any number of times without doubling
// entries. The check marks are taken from the state at that moment, and choosing an entry writes
// straight back to the state.
void JSONParsingMenu::rebuild() {
    QMenu* content = menu();
    content->clear();
    // The input picker is drawn inline: its two choices sit in the menu itself.
    auto* input = new QActionGroup(content);
    const std::array<std::pair<JSONParsingMode, QString>, 2> modes = {
        std::pair{JSONParsingMode::lenient, QStringLiteral("Lenient \u2014 repairs broken JSON")},
        std::pair{JSONParsingMode::strict, QStringLiteral("Strict \u2014 RFC 8259 only")}};
    for (const auto& [mode, title] : modes) {
        QAction* action = content->addAction(title);
        action->setCheckable(true);
        action->setChecked(state_.parsing() == mode);
        input->addAction(action);
        // The mode is captured by value because the modes array is local and gone by the time the
        // entry is triggered.
        connect(action, &QAction::triggered, this, [this, mode] { state_.setParsing(mode); });
    }
    // Strict mode ends here with two entries, since the NaN and Infinity style is offered for
    // lenient parsing only.
    if (state_.parsing() != JSONParsingMode::lenient) return;
    content->addSeparator();
    QMenu* nonFinite = content->addMenu(QStringLiteral("NaN and Infinity"));
    auto* styles = new QActionGroup(nonFinite);
    // Titled as the setting is stored ("As strings"), not by the core's own
    // singular name of the style.
    for (JSONNonFiniteStyle style : allJSONNonFiniteStyles) {
        const QString title =
            style == JSONNonFiniteStyle::string ? QStringLiteral("As strings") : QStringLiteral("As null");
        QAction* action = nonFinite->addAction(title);
        action->setCheckable(true);
        action->setChecked(state_.nonFinite() == style);
        styles->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] { state_.setNonFinite(style); });
    }
}

// Rebuilds first, so the list is right even if the menu has never been opened. In strict mode it
// holds just the two titles. In lenient mode an empty string, "NaN and Infinity >" and the
// indented styles follow. One level of submenu is read, which is as deep as rebuild() goes.
QStringList JSONParsingMenu::entries() {
    rebuild();
    QStringList list;
    for (QAction* action : menu()->actions()) {
        if (action->isSeparator()) {
            list << QString();
        } else if (QMenu* sub = action->menu()) {
            list << action->text() + QStringLiteral(" >");
            for (QAction* inner : sub->actions()) list << QStringLiteral("  ") + inner->text();
        } else {
            list << action->text();
        }
    }
    return list;
}

// --- Screen

JSONFormatterScreen::JSONFormatterScreen(JSONState& state, QWidget* parent)
    : JSONFormatterScreen(state, JSONSavedFilterStore::shared(), parent) {}

// The tree model is made in the initializer list because both the filter run and the later tree
// pane take it. It is a child of the screen and so is deleted with it. The state and the saved
// filters are held by reference and not owned.
JSONFormatterScreen::JSONFormatterScreen(JSONState& state, JSONSavedFilterStore& saved, QWidget* parent)
    : QWidget(parent), state_(state), saved_(saved), tree_(new JSONTreeModel(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());

    // The input and output split.
    split_ = new AdaptiveSplit(sideBySideWidth);
    // Two minimum widths of 240 make 480, so both panes fit when the split turns side by side at
    // 500. Raising paneMinimumWidth above 250 would break that.
    split_->addPane(buildInputPane(), AdaptivePanePosition::first, paneMinimumWidth, paneMinimumHeight);
    split_->addPane(buildOutputSide(), AdaptivePanePosition::last, paneMinimumWidth, paneMinimumHeight);
    screen->addContent(split_, 1);

    // The status row.
    screen->addContent(buildStatusRow());

    // The live machinery: formatting follows the input, the filter follows
    // the formatted document and the filter fields, the tree follows both.
    compute_ = liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &JSONFormatterScreen::refresh);
    filterRun_ = new JSONFilterRun(state_, tree_, this);
    connect(filterRun_, &JSONFilterRun::filteringChanged, this, &JSONFormatterScreen::refresh);
    // The flag has to be set before refresh(), which would otherwise show the cached text of the
    // previous filter result.
    connect(filterRun_, &JSONFilterRun::finished, this, [this] {
        shownDirty_ = true;
        refresh();
    });
    // Only marks the cached text as stale; the conversion waits for the next refresh().
    connect(&state_, &JSONState::outputChanged, this, [this] { shownDirty_ = true; });
    connect(&state_, &JSONState::changed, this, &JSONFormatterScreen::refresh);
    // Shows whatever the state already holds. shownDirty_ starts out true, so this first call
    // fills the text cache.
    refresh();
}

ToolBarRow* JSONFormatterScreen::buildToolbar() {
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<JSONState::Mode, QString>> modes = {{JSONState::Mode::pretty, QStringLiteral("Format")},
                                                               {JSONState::Mode::minify, QStringLiteral("Minify")}};
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<JSONState::Mode>{
                                                   [this] { return state_.mode(); },
                                                   [this](const JSONState::Mode& mode) { state_.setMode(mode); }});
    modeTabs_->setAccessibleName(QStringLiteral("Output style"));
    toolbar_->addLeading(modeTabs_);

    // A picker that builds its pop-up list only when it is first opened.
    indent_ = PackScreenParts::makePicker(QStringLiteral("Indent"), QStringLiteral("Indentation"));
    for (JSONIndent indent : allJSONIndents) indent_->addItem(qt(rawValue(indent)));
    // activated is emitted for a user's choice only, so the setCurrentIndex call in refresh() does
    // not come back here as a new setting.
    connect(indent_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allJSONIndents.size()))
            state_.setIndent(allJSONIndents[static_cast<std::size_t>(index)]);
    });
    toolbar_->addLeading(indent_);

    sortKeys_ = new QCheckBox(QStringLiteral("Sort Keys"));
    sortKeys_->setFont(Type::font(Type::Style::subheadline));
    // Unlike activated above, toggled is also emitted when refresh() calls setChecked. The
    // comparison stops that echo from being written to the state again.
    connect(sortKeys_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != state_.sortKeys()) state_.setSortKeys(on);
    });
    toolbar_->addLeading(sortKeys_);

    parsingMenu_ = new JSONParsingMenu(state_);
    toolbar_->addLeading(parsingMenu_);

    // The NDJSON tabs wait for the first input of several documents
    // (ensureLinesTabs), after the parsing menu.

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    std::vector<std::pair<JSONState::OutputView, QString>> views = {{JSONState::OutputView::text, QStringLiteral("Text")},
                                                                     {JSONState::OutputView::tree, QStringLiteral("Tree")}};
    outputViewTabs_ = new ModeTabs(std::move(views), ModeBinding<JSONState::OutputView>{
                                                         [this] { return state_.outputView(); },
                                                         [this](const JSONState::OutputView& view) {
                                                             state_.setOutputView(view);
                                                         }});
    outputViewTabs_->setToolTip(QStringLiteral("Show the output as text or as a tree"));
    outputViewTabs_->setAccessibleName(QStringLiteral("Output view"));
    toolbar_->addTrailing(outputViewTabs_);
    return toolbar_;
}

InputPane* JSONFormatterScreen::buildInputPane() {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = QStringLiteral("JSON input");
    inputOptions.language = SyntaxLanguage::json;
    inputOptions.tool = Tool::json;
    inputPane_ = new InputPane(QStringLiteral("JSON"),
                               TextBinding{[this] { return state_.input(); },
                                           [this](const QString& text) { state_.setInput(text); }},
                               std::move(inputOptions));
    fetchButton_ = new PaneIconButton(QStringLiteral("link"), JSONFormatterText::fetchHelp,
                                      JSONFormatterText::fetchAccessibleLabel, [this] { openFetch(); });
    inputPane_->addAccessory(fetchButton_);
    fetchShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), this);
    // Ctrl+U works only while the focus is in this screen or one of its children, so it does not
    // fire from other parts of the window.
    fetchShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(fetchShortcut_, &QShortcut::activated, this, &JSONFormatterScreen::openFetch);
    return inputPane_;
}

QWidget* JSONFormatterScreen::buildOutputSide() {

    outputSide_ = new QWidget;
    auto* side = new QVBoxLayout(outputSide_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(outputSpacing);
    outputStack_ = new QStackedWidget;
    textPage_ = new QWidget;
    auto* textLayout = new QVBoxLayout(textPage_);
    textLayout->setContentsMargins(0, 0, 0, 0);
    // The stack shows its first page as it takes it, which lays the page
    // out there and then: taken empty, the page's panes are laid out only
    // with the window.
    outputStack_->addWidget(textPage_);
    OutputPaneOptions outputOptions;
    // The label and title given here are starting values; refresh() sets both again whenever the
    // mode or the filter changes.
    outputOptions.axLabel = JSONFormatterText::outputAccessibleLabel(state_);
    outputOptions.language = SyntaxLanguage::json;
    outputOptions.primary = true;
    outputOptions.tool = Tool::json;
    outputPane_ = new OutputPane(JSONFormatterText::outputTitle(state_), std::move(outputOptions));
    textLayout->addWidget(outputPane_);
    // The empty state lies over the output's well, leaving its header free.
    emptyState_ = new JSONEmptyStateView(QStringLiteral("curlybraces"), JSONFormatterText::emptyMessage,
                                     [this] { loadSample(); }, outputPane_->editorBox());
    LayoutIntent::markFloats(emptyState_);
    // Installed only after outputPane_ and emptyState_ are set, because eventFilter() uses both
    // and adding a child to the box already sends it an event.
    outputPane_->editorBox()->installEventFilter(this);
    connect(outputPane_, &OutputPane::editorReady, this, [this] { placeEmptyState(); });
    // The stretch of 1 gives spare height to the output, while the filter bar keeps the height it
    // asks for.
    side->addWidget(outputStack_, 1);
    filterBar_ = new JSONFilterBar(state_, saved_);
    side->addWidget(filterBar_);
    return outputSide_;
}

QWidget* JSONFormatterScreen::buildStatusRow() {
    auto* status = new StatusRow;
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(statusSpacing);
    statusLine_ = new StatusLine;
    // The status line takes the spare width, which keeps the two buttons at the end of the row.
    statusLayout->addWidget(statusLine_, 1, Qt::AlignVCenter);
    repairs_ = new JSONRepairsButton;
    statusLayout->addWidget(repairs_, 0, Qt::AlignVCenter);
    lenient_ = new QPushButton(JSONFormatterText::switchToLenient);
    lenient_->setToolTip(JSONFormatterText::switchToLenientHelp);
    lenient_->setFont(Type::font(Type::Style::footnote));
    lenient_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(lenient_, &QPushButton::clicked, this, [this] { state_.setParsing(JSONParsingMode::lenient); });
    statusLayout->addWidget(lenient_, 0, Qt::AlignVCenter);
    return status;
}

JSONFormatterScreen::~JSONFormatterScreen() = default;

bool JSONFormatterScreen::working() const { return compute_->working(); }

bool JSONFormatterScreen::filtering() const { return filterRun_->filtering(); }

// Replaces the current input and leaves the mode and the other settings alone, unlike
// openFetched(), which also switches to pretty.
void JSONFormatterScreen::loadSample() { state_.setInput(qt(JSONFormatter::sample())); }

JSONFetchSheet* JSONFormatterScreen::fetchSheet() const { return fetchSheet_; }

void JSONFormatterScreen::openFetch() {
    // Emitted on every request, even when a sheet is already open and is merely raised.
    emit fetchRequested();
    if (fetchSheet_) {
        fetchSheet_->raise();
        return;
    }
    // Window-modal over this screen's window; hosts are confirmed in the
    // same settings the formatter keeps its own in. Dismissing it changes
    // nothing; its Open hands the body over.
    auto* sheet = new JSONFetchSheet(QString(), false, window(), &state_.defaults());
    // Closing deletes the sheet, and fetchSheet_, being a QPointer, then turns null by itself.
    // That is what lets the next request make a new sheet and fetchSheet() report that none is
    // open.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    fetchSheet_ = sheet;
    connect(sheet, &JSONFetchSheet::openRequested, this, &JSONFormatterScreen::openFetched);
    // open() returns at once without waiting for the user, so the text can arrive only through
    // openRequested.
    sheet->open();
}

void JSONFormatterScreen::openFetched(const QString& text) {
    // The mode goes first, so the state is already in pretty mode when the new input arrives.
    state_.setMode(JSONState::Mode::pretty);
    state_.setInput(text);
}

void JSONFormatterScreen::ensureLinesTabs() {
    // refresh() calls this each time the result has a document count, so it must do nothing once
    // the tabs exist.
    if (linesTabs_) return;
    std::vector<std::pair<JSONLinesOutput, QString>> lines = {{JSONLinesOutput::documents, QStringLiteral("One per line")},
                                                              {JSONLinesOutput::array, QStringLiteral("Wrap as array")}};
    linesTabs_ = new ModeTabs(std::move(lines), ModeBinding<JSONLinesOutput>{
                                                    [this] { return state_.linesOutput(); },
                                                    [this](const JSONLinesOutput& output) { state_.setLinesOutput(output); }});
    linesTabs_->setToolTip(QStringLiteral("Newline-delimited JSON: one document per line, or a single array"));
    linesTabs_->setAccessibleName(QStringLiteral("NDJSON output"));
    ToolBarFlowLayout* row = toolbar_->flowLayout();
    row->insertWidget(row->indexOf(parsingMenu_) + 1, linesTabs_);
    // Made last, its segments would come last in the Tab order too: they
    // follow the parsing menu, as they stand after it.
    std::vector<QWidget*> stops;
    // The focus chain is a ring, so the walk ends when it returns to the tabs. The stops are
    // collected before any is moved, because setTabOrder relinks the very chain being walked. With
    // segments A and B, the loop below places A after the parsing menu and B after A, and whatever
    // followed the menu now follows B.
    for (QWidget* w = linesTabs_->nextInFocusChain(); w != linesTabs_; w = w->nextInFocusChain())
        if (linesTabs_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(w);
    QWidget* previous = parsingMenu_;
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

// Must run before treePane_ is used in tree view. The caller sets the copy text and the empty flag
// right afterwards, so a new pane does not stay without them. Once made, the pane is kept for the
// life of the screen.
void JSONFormatterScreen::ensureTreePane() {
    if (treePane_) return;
    treePane_ = new JSONTreePane(*tree_, [this] { loadSample(); }, state_.defaults());
    outputStack_->addWidget(treePane_);
}

void JSONFormatterScreen::placeEmptyState() {
    // Uses the box's rect and not its geometry, because the empty state is positioned inside the
    // box: a box of 400 by 300 gives 0, 0, 400, 300 wherever it lies in the window.
    QWidget* box = outputPane_->editorBox();
    emptyState_->setGeometry(box->rect());
    emptyState_->raise();
}

bool JSONFormatterScreen::eventFilter(QObject* watched, QEvent* event) {
    // A child added later would be stacked above the empty state and cover it, so ChildAdded
    // raises it again just as Resize refits it. The event is only observed and still reaches the
    // box.
    if (watched == outputPane_->editorBox() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        placeEmptyState();
    return QWidget::eventFilter(watched, event);
}

// Brings the widgets in line with the state and can be called at any time after construction, any
// number of times. It runs on each state change, so costly work such as converting the text is
// kept behind a check.
void JSONFormatterScreen::refresh() {
    const JSONFormatResult& result = state_.output();
    const bool pretty = state_.mode() == JSONState::Mode::pretty;

    modeTabs_->refresh();
    indent_->setVisible(pretty);
    // The enumerator's number serves as the row index here, while the picker's handler looks the
    // row up in allJSONIndents. That list must therefore hold the indents in the order of their
    // numbers, starting at 0, or the picker would show a different indent from the one in force.
    const auto indentIndex = static_cast<int>(state_.indent());
    if (indent_->currentIndex() != indentIndex) indent_->setCurrentIndex(indentIndex);
    if (sortKeys_->isChecked() != state_.sortKeys()) sortKeys_->setChecked(state_.sortKeys());
    if (result.documentCount) ensureLinesTabs();
    if (linesTabs_) {
        // Once made, the tabs are hidden and not deleted when the input no longer has a document
        // count, so they keep their place in the toolbar and the Tab order.
        PartVisibility::setShown(linesTabs_, result.documentCount.has_value());
        linesTabs_->refresh();
    }
    workingLabel_->setVisible(compute_->working());
    outputViewTabs_->refresh();

    inputPane_->refresh();
    inputPane_->setError(result.error);

    // The shown text is converted only when its source changed, not on
    // every keystroke of a large document.
    const bool filterActive = state_.filterActive();
    // Switching a filter on or off changes which text is shown even if neither text has changed,
    // so the flag alone is not enough. For example, clearing the filter with shownDirty_ false
    // still gives filterActive false against shownForFilter_ true, and the formatted text is
    // fetched again.
    if (shownDirty_ || filterActive != shownForFilter_) {
        shown_ = JSONFormatterText::shownText(state_);
        shownBytes_ = JSONFormatterText::shownTextBytes(state_);
        shownForFilter_ = filterActive;
        shownDirty_ = false;
    }
    const QString& shown = shown_;
    const bool inputEmpty = state_.input().isEmpty();
    if (state_.outputView() == JSONState::OutputView::tree) {
        ensureTreePane();
        treePane_->setCopyText(shown);
        treePane_->setInputIsEmpty(inputEmpty);
        outputStack_->setCurrentWidget(treePane_);
    } else {
        outputStack_->setCurrentWidget(textPage_);
        // A tree pane that exists but is out of view is kept up to date as well.
        if (treePane_) {
            treePane_->setCopyText(shown);
            treePane_->setInputIsEmpty(inputEmpty);
        }
    }
    // Set in tree view too, so the text page is current when the user switches back to it.
    outputPane_->setText(shown, shownBytes_);
    outputPane_->setLanguage(JSONFormatterText::outputIsPlain(state_) ? SyntaxLanguage::plain : SyntaxLanguage::json);
    const QString label = JSONFormatterText::outputAccessibleLabel(state_);
    outputPane_->setTitle(JSONFormatterText::outputTitle(state_), label);
    outputPane_->setAccessibleName(label);
    // Depends on the input and not on the output: input that fails to parse leaves the output
    // without the empty state's invitation to paste.
    PartVisibility::setShown(emptyState_, inputEmpty);

    filterBar_->setWorking(filterRun_->filtering());

    statusLine_->setValues(JSONFormatterText::statusValues(state_));
    const bool repairs = JSONFormatterText::showsRepairs(result);
    // The report is set before the button is made visible, so it does not appear with the repairs
    // of an earlier input.
    if (repairs) repairs_->setReport(result.repairs);
    repairs_->setVisible(repairs);
    if (!repairs) repairs_->setShowing(false);
    lenient_->setVisible(JSONFormatterText::showsSwitchToLenient(result));
}

void JSONFormatterScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Placing the empty state twice for the same box size does no harm, so this can overlap with
    // the box's own Resize event in eventFilter().
    placeEmptyState();
}

}  // namespace tinkerdesk

#include "moc_JSONFormatterScreen.cpp"
