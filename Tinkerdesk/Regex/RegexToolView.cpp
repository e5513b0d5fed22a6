/*
 * Builds the regex screen and keeps its widgets in step with a RegexState that it refers to but
 * does not own. Edits go from a field, tab or toggle to a setter on the state, and the state's
 * changed signal runs refresh(), which writes the state's values back to the widgets. Results come
 * by outputChanged to showOutput(), which fills the match list, the output pane and the painted
 * ranges. The template row, the output pane and the large-text editor are made when first wanted,
 * so their pointers can be null and are tested before use.
 */
#include "Tinkerdesk/Regex/RegexToolView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/LateTabStops.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Regex/RegexCheatSheetPopup.h"
#include "Tinkerdesk/Regex/RegexMatchList.h"
#include "Tinkerdesk/Regex/RegexText.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = RegexText;
using LiveUTF8::qt;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

namespace {

QLabel* slashLabel() {
    // The slashes are decoration around the field and no part of the pattern: the copy button
    // takes its text from the state.
    auto* label = new QLabel(QStringLiteral("/"));
    QFont font = Type::font(Type::Style::mono);
    font.setPixelSize(static_cast<int>(vantrell::SoftGlass::Typography::patternDelimiter));
    label->setFont(font);
    label->setFixedWidth(16);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(QString());
    return label;
}

// A field inside the rounded frame that carries its border.
QFrame* framed(CaretTextEditor* field) {
    auto* frame = new QFrame;
    // showFieldBorder selects the frame by this name, so the two must change together.
    frame->setObjectName(QStringLiteral("RegexField"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 1, 2, 1);
    // Adding the field to the layout also makes the frame its parent, which is how showFieldBorder
    // finds the frame again.
    layout->addWidget(field);
    return frame;
}

// The field's rounded border: red while its text is at fault.
void showFieldBorder(CaretTextEditor* field, bool failed) {
    QWidget* frame = field->parentWidget();
    if (!frame) return;
    // The colours are resolved for the theme at the time of the call and then fixed in the style
    // sheet.
    const bool dark = vantrell::VantrellEnvironment::isDark(field);
    QColor border = failed ? ChromeStyle::systemRed(dark)
                           : vantrell::VantrellThemeColor::resolve(VantrellThemeToken::separator, field);
    if (failed) border.setAlphaF(0.7f);
    // The name in the selector keeps the border off widgets inside the frame, which inherit its
    // style sheet. HexArgb is needed because the default colour name would drop the alpha set
    // above.
    frame->setStyleSheet(QStringLiteral("QFrame#RegexField { border: 1px solid %1; border-radius: 6px; }")
                             .arg(border.name(QColor::HexArgb)));
}

}  // namespace

RegexToolView::RegexToolView(RegexState& state, QWidget* parent)
    : RegexToolView(state, nullptr, SelectToolAction::sharedNavigation(), parent) {}

// Without a model pipelineState_ is null, which hides the pipeline button and makes
// insertIntoPipeline() return at once. The three proxies are made here, ahead of the editors,
// because the build functions hand them to the editors. The size callback uses subjectHeader_,
// which exists once buildSubjectPane() has run, so no count may be started before that.
RegexToolView::RegexToolView(RegexState& state, AppModel* model, SelectToolAction selectTool, QWidget* parent)
    : QWidget(parent), state_(state), pipelineState_(model ? &stateOf<PipelineState>(*model, Tool::pipeline) : nullptr), selectTool_(std::move(selectTool)), patternProxy_(new CaretTextProxy(this)), templateProxy_(new CaretTextProxy(this)),
      subjectProxy_(new CaretTextProxy(this)),
      // A test string of megabytes is counted on the pool.
      subjectSize_([this](const QString& detail) { subjectHeader_->setDetail(detail); }) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPatternArea());

    // The test string beside the results.
    QWidget* subjectPane = buildSubjectPane();
    QStackedWidget* results = buildResults();
    split_ = new AdaptiveSplit(sideBySideWidth);
    split_->addPane(subjectPane, AdaptivePanePosition::first, 260, 120);
    split_->addPane(results, AdaptivePanePosition::last, 240, 120);
    screen->addContent(split_, 1);

    // The status line.
    status_ = new StatusLine;
    screen->addContent(status_);

    // Must exist before the first refresh(), which asks it whether work is going on.
    compute_ = cancellableCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &RegexToolView::refresh);
    connect(&state_, &RegexState::outputChanged, this, &RegexToolView::showOutput);
    connect(&state_, &RegexState::changed, this, &RegexToolView::refresh);
    // The state may already hold a pattern and results, and connecting to a signal does not replay
    // earlier ones, so both run once by hand.
    showOutput();
    refresh();
}

ToolBarRow* RegexToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<RegexMode, QString>> modes;
    for (RegexMode mode : allRegexModes) modes.emplace_back(mode, qt(rawValue(mode)));
    // The tabs read and write the mode through the state, so the choice lives there and refresh()
    // can bring the tabs up to date.
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<RegexMode>{[this] { return state_.mode(); },
                                                                      [this](const RegexMode& mode) { state_.setMode(mode); }});
    modeTabs_->setAccessibleName(QStringLiteral("Mode"));
    toolbar->addLeading(modeTabs_);
    workingLabel_ = new WorkingLabel;
    toolbar->addTrailing(workingLabel_);
    cheatSheet_ = new ToolIconButton(Text::cheatSheetTitle, QStringLiteral("book"), [this] { toggleCheatSheet(); });
    toolbar->addTrailing(cheatSheet_);
    // Ctrl+/ is the window's tool search; the sheet takes it with Shift,
    // which layouts with "?" over "/" report as Ctrl+Shift+?.
    auto* cheatSheetShortcut = new QShortcut(this);
    cheatSheetShortcut->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Slash),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Question)});
    // The shortcut works while the focus is in this view or one of its children. The default
    // context would cover the whole window.
    cheatSheetShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(cheatSheetShortcut, &QShortcut::activated, this, &RegexToolView::toggleCheatSheet);
    // The step goes to the window's own pipeline; a screen made without a
    // model has none to give it to.
    pipeline_ = new ToolIconButton(Text::insertIntoPipelineTitle, QStringLiteral("point.3.connected.trianglepath.dotted"),
                                   [this] { insertIntoPipeline(); });
    pipeline_->setVisible(pipelineState_ != nullptr);
    toolbar->addTrailing(pipeline_);
    return toolbar;
}

QWidget* RegexToolView::buildPatternArea() {
    auto* patternArea = new QWidget;
    auto* patternLayout = new QVBoxLayout(patternArea);
    patternLayout->setContentsMargins(0, 0, 0, 0);
    patternLayout->setSpacing(8);
    auto* patternRow = new QHBoxLayout;
    patternRow->setSpacing(8);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(4);
    fieldRow->addWidget(slashLabel());
    pattern_ = new CaretTextEditor(
        TextBinding{[this] { return state_.pattern(); }, [this](const QString& text) { state_.setPattern(text); }},
        patternProxy_, CaretTextEditorOptions{Text::patternAccessibleLabel, true, 13});
    pattern_->setPlaceholderText(Text::patternPlaceholder);
    fieldRow->addWidget(framed(pattern_), 1);
    fieldRow->addWidget(slashLabel());
    patternRow->addLayout(fieldRow, 1);
    auto* flagRow = new QHBoxLayout;
    flagRow->setSpacing(4);
    // The order has to follow Text::flags(), that is i, m, s, x, and the array of checked states
    // in refresh(): the three are joined by index alone.
    const std::array<std::pair<std::function<bool()>, std::function<void(bool)>>, 4> flagBindings = {{
        {[this] { return state_.caseInsensitive(); }, [this](bool on) { state_.setCaseInsensitive(on); }},
        {[this] { return state_.multiline(); }, [this](bool on) { state_.setMultiline(on); }},
        {[this] { return state_.dotAll(); }, [this](bool on) { state_.setDotAll(on); }},
        {[this] { return state_.extended(); }, [this](bool on) { state_.setExtended(on); }},
    }};
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        const Text::Flag& flag = Text::flags()[i];
        flags_[i] = new TextPackFlagToggle(flag.letter, flag.help());
        flags_[i]->setAccessibleName(flag.label);
        // Copied into the lambda by value, because flagBindings is gone by the time a button is
        // pressed.
        const auto setter = flagBindings[i].second;
        connect(flags_[i], &QToolButton::toggled, this, [setter](bool on) { setter(on); });
        flagRow->addWidget(flags_[i]);
    }
    patternRow->addLayout(flagRow);
    copyPattern_ = new CopyButton(state_.pattern(), true, QStringLiteral("pattern"));
    patternRow->addWidget(copyPattern_);
    patternLayout->addLayout(patternRow);
    // Kept so that makeTemplateRow() can add its row to this area's layout later.
    patternArea_ = patternArea;
    return patternArea;
}

// Match, the first mode, shows no template: the row waits for a mode that
// does, under the pattern, and after its copy button in the Tab order.
void RegexToolView::makeTemplateRow() {
    templateRow_ = new QWidget;
    // Hidden explicitly, so that adding the row to a visible layout does not show it early;
    // refresh() decides when it appears.
    templateRow_->hide();
    auto* templateLayout = new QHBoxLayout(templateRow_);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    templateLayout->setSpacing(4);
    auto* arrow = new QLabel(QString::fromUtf8("\u21B3"));
    arrow->setFixedWidth(16);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setAccessibleName(QString());
    templateLayout->addWidget(arrow);
    // The label fits the mode at this moment. Replace and List share the row, so refresh() sets
    // the label and the placeholder again on each pass.
    template_ = new CaretTextEditor(TextBinding{[this] { return state_.templateText(); },
                                                [this](const QString& text) { state_.setTemplateText(text); }},
                                    templateProxy_,
                                    CaretTextEditorOptions{Text::templateAccessibleLabel(state_.mode()), true, 13});
    templateLayout->addWidget(framed(template_), 1);
    patternArea_->layout()->addWidget(templateRow_);
    // Comes after the row has joined the pattern area, as Qt orders Tab stops only between widgets
    // of the same window.
    QWidget::setTabOrder(copyPattern_, template_);
}

QWidget* RegexToolView::buildSubjectPane() {
    auto* subjectPane = new QWidget;
    auto* subjectLayout = new QVBoxLayout(subjectPane);
    subjectLayout->setContentsMargins(0, 0, 0, 0);
    subjectLayout->setSpacing(8);
    subjectHeader_ = new PaneHeader(Text::testStringTitle);
    paste_ = new PaneIconButton(QStringLiteral("doc.on.clipboard"), QStringLiteral("Replace with the clipboard"),
                                QStringLiteral("Paste into test string"), [this] { pasteTestString(); });
    paste_->setTitle(QStringLiteral("Paste"));
    clear_ = new PaneIconButton(QStringLiteral("xmark.circle"), QStringLiteral("Clear"),
                                QStringLiteral("Clear test string"), [this] { clearTestString(); });
    clear_->setTitle(QStringLiteral("Clear"));
    subjectHeader_->addTrailing(paste_);
    subjectHeader_->addTrailing(clear_);
    subjectLayout->addWidget(subjectHeader_);
    // A text the large-text editor takes leaves this one empty: laying out
    // megabytes in its document is what the other one avoids.
    subject_ = new CaretTextEditor(TextBinding{[this] {
                                                   const QString& subject = state_.subject();
                                                   // Both tests are needed. The pointer covers a text
                                                   // of, say, 520000 units that stays in the large
                                                   // editor although the size test alone would let it
                                                   // back here. The size test covers a large text in
                                                   // the state before syncSubjectEditor() has made the
                                                   // large editor.
                                                   return largeSubject_ || Text::wantsLargeEditor(subject, false)
                                                              ? QString()
                                                              : subject;
                                               },
                                               [this](const QString& text) { state_.setSubject(text); }},
                                   subjectProxy_, CaretTextEditorOptions{Text::testStringAccessibleLabel, false, 12});
    subject_->setPasteFilter([this](const QString& result) {
        // A paste whose result is too large goes straight to the state, so this editor's document
        // does not have to lay it out first. A smaller one is left to the editor.
        if (!Text::wantsLargeEditor(result, false)) return false;
        state_.setSubject(result);
        return true;
    });
    subjectStack_ = new QStackedWidget;
    subjectStack_->addWidget(subject_);
    // The box surrounds the stack and not a single editor, so it stays in place when the editors
    // are swapped.
    subjectLayout->addWidget(new EditorBox(subjectStack_), 1);

    return subjectPane;
}

QStackedWidget* RegexToolView::buildResults() {
    results_ = new QStackedWidget;
    matchPage_ = new QWidget;
    auto* matchLayout = new QVBoxLayout(matchPage_);
    matchLayout->setContentsMargins(0, 0, 0, 0);
    matchLayout->setSpacing(8);
    matchLayout->addWidget(new PaneHeader(Text::matchesTitle));
    matches_ = new RegexMatchListView;
    connect(matches_, &RegexMatchListView::matchActivated, this, &RegexToolView::selectMatch);
    matchLayout->addWidget(matches_, 1);
    // The list and the hint share the space under the header, and refresh() shows one or the
    // other.
    matchesHint_ = new EmptyHint(QStringLiteral("No matches"), QStringLiteral("circle.slash"));
    matchLayout->addWidget(matchesHint_, 1);
    results_->addWidget(matchPage_);
    return results_;
}

// Match, the first mode, lists the matches: the result pane waits for a
// mode that shows one, and takes the list's place in the Tab order.
void RegexToolView::makeOutputPage() {
    OutputPaneOptions outputOptions;
    // Replace's words serve as a start even when List asked for the pane: refresh() sets both
    // texts for the current mode right after this call.
    outputOptions.axLabel = Text::outputAccessibleLabel(RegexMode::replace);
    outputOptions.primary = true;
    outputOptions.tool = Tool::regex;
    output_ = new OutputPane(Text::outputTitle(RegexMode::replace), std::move(outputOptions));
    // A child of the pane but in no layout, so placeOutputHint() has to position it.
    outputHint_ = new EmptyHint(QStringLiteral("No matches"), QStringLiteral("circle.slash"), output_);
    // Lets clicks and text selection reach the pane beneath the hint.
    outputHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    results_->addWidget(output_);
    LateTabStops::placeAfter(matchPage_, output_);
    // Results that arrived before the pane existed were skipped by showOutputText(), so they are
    // filled in now.
    showOutputText();
}

RegexToolView::~RegexToolView() {
    // The popup's callback captures this view, so the popup is closed before the view's members
    // go.
    if (popup_) popup_->close();
}

void RegexToolView::pasteTestString() {
    Pasteboard::readStringThen(QClipboard::Clipboard, this, [this](std::optional<QString> text) {
        // An absent text leaves the test string as it was, while a present but empty one clears
        // it.
        if (text) state_.setSubject(*text);
    });
}

void RegexToolView::clearTestString() { state_.setSubject(QString()); }

void RegexToolView::selectMatch(const RegexTool::RegexMatch& match) {
    // The match's offsets count through the whole test string, so the selection must go to the
    // editor that holds it: subject_ is kept empty while largeSubject_ exists.
    if (largeSubject_) {
        EditorTextView* view = largeSubject_->textView();
        view->selectFindRange({static_cast<qsizetype>(match.range.start), static_cast<qsizetype>(match.range.length())});
        view->setFocus();
        return;
    }
    subjectProxy_->select({static_cast<std::int64_t>(match.range.start), static_cast<std::int64_t>(match.range.length())});
}

void RegexToolView::syncSubjectEditor() {
    // Telling the rule which editor is in use gives it two thresholds, so typing around one length
    // does not swap editors with every key.
    const bool large = Text::wantsLargeEditor(state_.subject(), largeSubject_ != nullptr);
    if (large && !largeSubject_) {
        CodeEditorConfig config;
        config.axLabel = Text::testStringAccessibleLabel;
        config.lineNumbers = false;
        config.editorTool = Tool::regex;
        largeSubject_ = new CodeEditor(
            TextBinding{[this] { return state_.subject(); }, [this](const QString& text) { state_.setSubject(text); }},
            std::move(config));
        // Read before the switch, since hiding the page that has the focus moves the focus
        // elsewhere.
        const bool focused = subject_->hasFocus();
        // The editor was made without a parent; the stack becomes its parent here.
        subjectStack_->addWidget(largeSubject_);
        subjectStack_->setCurrentWidget(largeSubject_);
        if (focused) largeSubject_->setFocus();
        // Has to follow the assignment to largeSubject_: with that pointer set, the binding
        // returns an empty string and this editor drops its text.
        subject_->refresh();  // gives its document's memory back
    } else if (!large && largeSubject_) {
        // The focus sits on a widget inside the code editor, so its descendants are asked and not
        // the editor itself.
        const bool focused = largeSubject_->isAncestorOf(focusWidget());
        // The editor may be in the middle of handing over an edit.
        CodeEditor* leaving = std::exchange(largeSubject_, nullptr);
        // The stack lets go of the page but stays its parent, so the editor is hidden and deleted
        // separately.
        subjectStack_->removeWidget(leaving);
        leaving->hide();
        leaving->deleteLater();
        subject_->refresh();
        if (focused) subject_->setFocus();
    } else if (largeSubject_) {
        // Only the editor in use is refreshed; the other is absent or deliberately empty.
        largeSubject_->refresh();
    } else {
        subject_->refresh();
    }
}

void RegexToolView::toggleCheatSheet() {
    // A second press of the button or the shortcut closes the open sheet instead of opening
    // another.
    if (popup_) {
        popup_->close();
        return;
    }
    // The sections are chosen for the mode at the time of opening, so template entries are offered
    // only where a template is in use.
    popup_ = new RegexCheatSheetPopup(Text::showsTemplate(state_.mode()),
                                      [this](const RegexCheatSheet::Entry& entry) { insertCheatSheetEntry(entry); }, this);
    popup_->showBelow(cheatSheet_);
}

void RegexToolView::insertCheatSheetEntry(const RegexCheatSheet::Entry& entry) {
    // Both proxies exist from construction on, whether or not the template field has been made.
    CaretTextProxy* proxy = entry.target == RegexCheatSheet::Target::replacementTemplate ? templateProxy_ : patternProxy_;
    if (popup_) popup_->close();
    proxy->insert(entry);
}

void RegexToolView::insertIntoPipeline() {
    // The button is already hidden or disabled in these cases; the test protects the use of the
    // pointer and keeps an empty pattern out of the pipeline.
    if (!pipelineState_ || state_.pattern().isEmpty()) return;
    PipelineState& pipeline = *pipelineState_;
    std::vector<PipelineStep> steps = pipeline.steps();
    // Only a pipeline without steps takes over the test string. One that has steps keeps its own
    // input, and the new step is added after them: [A] becomes [A, regex].
    if (steps.empty()) pipeline.setInput(state_.subject());
    steps.push_back(Text::pipelineStep(state_, UUID::random()));
    pipeline.setSteps(std::move(steps));
    // The switch comes last, when the pipeline already holds the new step.
    selectTool_(Tool::pipeline);
}

void RegexToolView::showOutputText() {
    // In Match mode the pane may not exist yet; makeOutputPage() calls this again once it does.
    if (!output_) return;
    const RegexOutput& output = state_.output();
    // The result's UTF-8 size is known: the pane's size label need not
    // count megabytes again.
    if (output.text)
        output_->setText(qt(*output.text), output.text->size());
    else
        output_->setText(QString(), 0);
}

void RegexToolView::showOutput() {
    const RegexOutput& output = state_.output();
    // Filled in every mode, so the list is up to date when the user returns to Match.
    matches_->matchModel()->setMatches(output.matches);
    showOutputText();
    // Absent and empty ranges differ: an empty list is passed on and removes the painting, while
    // absent ones mean the output belongs to another text and leave the old painting in place.
    if (const auto ranges = Text::highlightRanges(output, state_.subject())) {
        std::vector<CaretTextRange> painted;
        painted.reserve(ranges->size());
        for (const Text::HighlightRange& range : *ranges) painted.push_back({range.location, range.length});
        subject_->setHighlights(std::move(painted));
    } else {
        subject_->setHighlights(std::nullopt);
    }
}

void RegexToolView::refresh() {
    const RegexMode mode = state_.mode();
    const RegexOutput& output = state_.output();
    modeTabs_->refresh();
    workingLabel_->setVisible(compute_->working());
    pipeline_->setEnabled(!state_.pattern().isEmpty());
    // Comes before the template lines below, which rely on the row. Once made it is kept, and
    // merely hidden in Match mode.
    if (Text::showsTemplate(mode) && !templateRow_) makeTemplateRow();
    pattern_->refresh();
    if (template_) template_->refresh();
    // The test string may be megabytes: the editor compares it with its own
    // text only when the state holds another string than it did (a shared
    // buffer is never written in place), not for every published result.
    const QString& subject = state_.subject();
    // syncedSubject_ shares the buffer and so keeps it alive, which means its address cannot be
    // reused for another string between two passes. Equal texts in different buffers merely cost
    // one extra sync.
    if (subject.constData() != syncedSubject_.constData() || subject.size() != syncedSubject_.size()) {
        syncSubjectEditor();
        syncedSubject_ = subject;
    }
    // In the order of flags_, which was filled from Text::flags().
    const std::array<bool, 4> on = {state_.caseInsensitive(), state_.multiline(), state_.dotAll(), state_.extended()};
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        // A button changed here emits toggled, and its handler then sets the state to the value it
        // already has.
        if (flags_[i]->isChecked() != on[i]) flags_[i]->setChecked(on[i]);
    }
    copyPattern_->setCopyText(state_.pattern());

    const bool patternFailed = Text::patternFieldFailed(output);
    // Setting a style sheet makes Qt restyle the frame and its children, so it is done only when
    // the shown condition changes.
    if (patternFailedShown_ != patternFailed) {
        showFieldBorder(pattern_, patternFailed);
        patternFailedShown_ = patternFailed;
    }
    // The row and template_ are made together, so this one test covers both.
    if (templateRow_) {
        const bool templateFailed = Text::templateFieldFailed(output);
        if (templateFailedShown_ != templateFailed) {
            showFieldBorder(template_, templateFailed);
            templateFailedShown_ = templateFailed;
        }
        templateRow_->setVisible(Text::showsTemplate(mode));
        template_->setPlaceholderText(Text::templatePlaceholder(mode));
        template_->setAccessibleLabel(Text::templateAccessibleLabel(mode));
    }

    const QString& size = subjectSize_.of(subject);
    // An empty size means there is nothing to show yet, and the header then gets no detail. A
    // count that finishes later arrives through the callback given in the constructor.
    subjectHeader_->setDetail(size.isEmpty() ? std::nullopt : std::optional<QString>(size));
    clear_->setEnabled(!state_.subject().isEmpty());

    if (mode == RegexMode::match) {
        results_->setCurrentWidget(matchPage_);
        const std::optional<Text::Hint> hint = Text::matchesHint(state_);
        matches_->setVisible(!hint);
        // The symbol is given when a hint is made, so a new symbol needs a new widget, while a new
        // text is simply set below.
        if (hint && hint->symbol != matchesHint_->symbol()) {
            auto* replacement = new EmptyHint(hint->text, hint->symbol);
            // replaceWidget returns the old layout item, which the caller owns. Deleting that item
            // does not delete the widget in it, so the old hint is deleted on its own line.
            delete matchPage_->layout()->replaceWidget(matchesHint_, replacement);
            delete matchesHint_;
            matchesHint_ = replacement;
        }
        matchesHint_->setVisible(hint.has_value());
        if (hint) matchesHint_->setText(hint->text);
    } else {
        // Made before anything below touches output_ or outputHint_, both of which are created
        // there.
        if (!output_) makeOutputPage();
        results_->setCurrentWidget(output_);
        output_->setTitle(Text::outputTitle(mode), Text::outputAccessibleLabel(mode));
        const std::optional<Text::Hint> hint = Text::outputHint(state_);
        // "Add a test string" and "No matches" share a symbol, so going from one to the other
        // keeps the widget. Coming from "Type a pattern" replaces it.
        if (hint && hint->symbol != outputHint_->symbol()) {
            delete outputHint_;
            outputHint_ = new EmptyHint(hint->text, hint->symbol, output_);
            // The attribute belongs to the widget, so each replacement needs it again.
            outputHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // Also needed for a fresh hint, since a child added to a pane already on screen stays
        // hidden until it is shown.
        outputHint_->setVisible(hint.has_value());
        if (hint) outputHint_->setText(hint->text);
        // After the text is set, because the position depends on the hint's size.
        placeOutputHint();
    }
    status_->setValues(Text::statusValues(state_));
}

void RegexToolView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the hint, so it is centred again by hand after each resize.
    placeOutputHint();
}

void RegexToolView::placeOutputHint() {
    // A resize can come before the output pane is made. The hint is created right after output_,
    // so this test covers both.
    if (!outputHint_) return;
    // Centred over the pane, 24 below its top edge.
    const QSize hint = outputHint_->sizeHint();
    // In a pane 400 wide a hint of 120 starts at 140, always 56 down. One wider than the pane gets
    // a negative start and sticks out equally on both sides.
    outputHint_->setGeometry((output_->width() - hint.width()) / 2, 24 + 32, hint.width(), hint.height());
    // Keeps the hint above the pane's other children, which could otherwise cover it.
    outputHint_->raise();
}

}  // namespace tinkerdesk

#include "moc_RegexToolView.cpp"
