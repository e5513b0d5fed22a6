/*
 * Splits, joins, adds or removes line breaks, with one options record in the defaults store behind
 * all the modes. Every control is built once, and refresh() shows those that fit the current mode,
 * so a hidden control keeps its setting. The controls write to the store, the compute step reads
 * the record through options(), and its outcome goes to result_. Two text fields share one stored
 * value and two option menus share most of theirs, so refresh() also has to keep each pair in
 * step.
 */
#include "Tinkerdesk/TextPack/SplitJoinToolView.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = SplitJoinScreenText;
using TextPackOptions::write;

SplitJoinToolView::SplitJoinToolView(PackToolState& io, QWidget* parent)
    : SplitJoinToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

SplitJoinToolView::SplitJoinToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::splitJoin, io, defaults, parent) {
    std::vector<std::pair<SplitJoinMode, QString>> modes;
    for (const auto& row : splitJoinModeTable) modes.emplace_back(row.value, textPackQt(row.rawValue));
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<SplitJoinMode>{[this] { return options().mode; },
                                                                          [this](const SplitJoinMode& mode) {
                                                                              write(this->defaults(), TextPackKeys::splitJoinMode,
                                                                                    rawValue(mode));
                                                                          }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar()->addLeading(modeTabs_);

    delimiter_ = makePicker(Text::delimiterTitle(SplitJoinMode::split), Text::delimiterTitle(SplitJoinMode::split));
    connect(delimiter_, &QComboBox::activated, this, [this](int index) {
        // The choices depend on the mode, so the index is looked up in the list for the mode
        // stored now, the same list refresh() fills the picker from.
        const auto choices = Text::delimiterChoices(options().mode);
        if (index >= 0 && index < static_cast<int>(choices.size()))
            write(this->defaults(), TextPackKeys::splitJoinDelimiter, rawValue(choices[static_cast<std::size_t>(index)]));
    });
    toolbar()->addLeading(delimiter_);
    custom_ = new TextPackField(Text::customPlaceholder, 96, Text::customHelp);
    toolbar()->addLeading(custom_);
    keepParagraphs_ = makeToggle(Text::keepParagraphsTitle, Text::keepParagraphsHelp, TextPackKeys::splitJoinKeepParagraphs);
    toolbar()->addLeading(keepParagraphs_);
    breakPoint_ = makePicker(Text::breakTitle, Text::breakTitle);
    for (const auto& row : splitJoinBreakPointTable) breakPoint_->addItem(textPackQt(row.rawValue));
    connect(breakPoint_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(splitJoinBreakPointTable.size()))
            write(this->defaults(), TextPackKeys::splitJoinBreakPoint,
                  splitJoinBreakPointTable[static_cast<std::size_t>(index)].rawValue);
    });
    toolbar()->addLeading(breakPoint_);
    words_ = new TextPackNumberField(Text::wordsTitle, Text::wordsMinimum, Text::wordsMaximum, 44);
    connect(words_, &TextPackNumberField::valueChanged, this,
            [this](int value) { write(this->defaults(), TextPackKeys::splitJoinEveryWords, std::int64_t{value}); });
    toolbar()->addLeading(words_);
    after_ = new TextPackField(Text::afterPlaceholder, 80, Text::afterHelp);
    toolbar()->addLeading(after_);
    // The custom delimiter and the text to break after are one setting.
    for (TextPackField* field : {custom_, after_}) {
        // textChanged also fires when code sets the text, so the comparison stops a value that is
        // already stored from being written again.
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text.toStdString() != options().custom) write(this->defaults(), TextPackKeys::splitJoinCustom, text);
        });
    }

    // Builds one menu for split and one for join, as the quote picker makes sense for join alone.
    // Both write the same trim and drop-empty keys, so those two settings carry over between the
    // modes. Each call also adds its menu to the toolbar, so the calls below fix the order: split,
    // join, then swap.
    auto makeOptions = [this](bool join) {
        auto* menu = new PackOptionsMenu(QStringLiteral("Options"));
        menu->addToggle(Text::trimTitle, [this] { return options().trimItems; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::splitJoinTrim, on); });
        menu->addToggle(Text::dropEmptyTitle, [this] { return options().dropEmpty; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::splitJoinDropEmpty, on); });
        if (join) {
            menu->addSeparator();
            const auto quotes = Text::quoteChoices();
            std::vector<std::pair<QString, int>> choices;
            // The picker deals in int values, so each quote is represented by its position in the
            // list. The two lambdas below turn that position into the stored quote and back, and
            // they hold their own copies of the list because they outlive this constructor.
            for (std::size_t i = 0; i < quotes.size(); ++i) choices.emplace_back(quotes[i].first, static_cast<int>(i));
            menu->addPicker(
                Text::quoteTitle, choices,
                [this, quotes] {
                    // Looks up the position of the stored quote, so the second entry gives 1. A
                    // stored quote that is not on the list gives -1, which matches no entry.
                    const QString quote = QString::fromStdString(options().quote);
                    for (std::size_t i = 0; i < quotes.size(); ++i)
                        if (quotes[i].second == quote) return static_cast<int>(i);
                    return -1;
                },
                [this, quotes](int index) {
                    write(this->defaults(), TextPackKeys::splitJoinQuote, quotes[static_cast<std::size_t>(index)].second);
                });
        }
        toolbar()->addTrailing(menu);
        return menu;
    };
    splitOptions_ = makeOptions(false);
    joinOptions_ = makeOptions(true);
    swap_ = makeTextPackSwapButton([this] { swap(); });
    toolbar()->addTrailing(swap_);

    const SplitJoinMode mode = options().mode;
    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle(mode), Text::outputLabel(mode));
    addStatusLine();
    // The cancellation token is passed on to the computation here, so a run that is no longer
    // wanted can be told to stop.
    makeCompute<SplitJoinOptions, SplitJoinOutcome>(
        [this] { return options(); },
        [](const TextPackKey<SplitJoinOptions>& key, const CancellationToken& token) { return Text::compute(key, token); },
        [this](SplitJoinOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

// Returns the menu for the current mode, and null in the modes that add or remove breaks, so
// callers must check before using it.
PackOptionsMenu* SplitJoinToolView::optionsMenu() const {
    const SplitJoinMode mode = options().mode;
    if (mode == SplitJoinMode::split) return splitOptions_;
    if (mode == SplitJoinMode::join) return joinOptions_;
    return nullptr;
}

void SplitJoinToolView::swap() {
    const SplitJoinOptions o = options();
    // Copied before the mode is written, because the change can lead to a new outcome that
    // replaces result_ before the text reaches the input.
    const QString output = result_.outcome.output;
    // The same test that disables the button in refresh(), so a direct call follows the same rule
    // as a click.
    if (Text::swapDisabled(o, output, working())) return;
    // Split and join undo each other, while the other modes have no counterpart to swap to, so
    // swappedMode is asked about these two alone.
    if (o.mode != SplitJoinMode::split && o.mode != SplitJoinMode::join) return;
    write(defaults(), TextPackKeys::splitJoinMode, rawValue(Text::swappedMode(o.mode)));
    replaceInput(output);
}

void SplitJoinToolView::refresh() {
    const SplitJoinOptions o = options();
    const bool inputEmpty = io().input().isEmpty();
    const bool splitOrJoin = o.mode == SplitJoinMode::split || o.mode == SplitJoinMode::join;
    const bool addBreaks = o.mode == SplitJoinMode::addBreaks;
    modeTabs_->refresh();

    delimiter_->setVisible(splitOrJoin);
    const auto choices = Text::delimiterChoices(o.mode);
    // delimiterMode_ remembers the mode the list was last filled for, and the other modes leave it
    // untouched. Going from split to removing breaks and back to split finds the list still right;
    // going from split to join refills it and renames the picker.
    if (delimiterMode_ != o.mode && splitOrJoin) {
        delimiterMode_ = o.mode;
        // Refilling changes the current index, and the blocker keeps those steps from being
        // signalled.
        const QSignalBlocker blocker(delimiter_);
        delimiter_->clear();
        for (SplitJoinDelimiter choice : choices) delimiter_->addItem(textPackQt(rawValue(choice)));
        delimiter_->setAccessibleName(Text::delimiterTitle(o.mode));
        delimiter_->setToolTip(Text::delimiterTitle(o.mode));
    }
    // Turns the position of the stored delimiter into a row index: the third choice gives 2, and a
    // delimiter missing from this mode's list gives -1.
    const auto at = std::find(choices.begin(), choices.end(), o.delimiter);
    select(delimiter_, at == choices.end() ? -1 : static_cast<int>(at - choices.begin()));
    // A custom delimiter and a regular expression are the two kinds the user types in, so the
    // field shows for these and its placeholder and tooltip follow the kind.
    const bool typed = o.delimiter == SplitJoinDelimiter::custom || o.delimiter == SplitJoinDelimiter::regex;
    custom_->setVisible(splitOrJoin && typed);
    const bool regex = o.delimiter == SplitJoinDelimiter::regex;
    custom_->setPlaceholderText(regex ? Text::regexPlaceholder : Text::customPlaceholder);
    custom_->setToolTip(regex ? Text::regexHelp : Text::customHelp);
    const QString custom = QString::fromStdString(o.custom);
    for (TextPackField* field : {custom_, after_}) {
        // The field being typed in normally holds the stored text already and is skipped, which
        // leaves its cursor alone. The other one is brought up to date, with signals blocked so
        // that setText does not run the textChanged handler.
        if (field->text() == custom) continue;
        const QSignalBlocker blocker(field);
        field->setText(custom);
    }
    keepParagraphs_->setVisible(o.mode == SplitJoinMode::removeBreaks);
    keepParagraphs_->setChecked(o.keepParagraphs);
    breakPoint_->setVisible(addBreaks);
    // The enum value is used as the row index, so splitJoinBreakPointTable must list its rows in
    // enum order.
    select(breakPoint_, static_cast<int>(o.breakPoint));
    words_->setVisible(addBreaks && o.breakPoint == SplitJoinBreakPoint::words);
    // The clamp comes before the cast, so a stored count too large for an int ends up at
    // wordsMaximum and does not wrap to some other number.
    words_->setValue(static_cast<int>(std::clamp<std::int64_t>(o.everyWords, Text::wordsMinimum, Text::wordsMaximum)));
    after_->setVisible(addBreaks && o.breakPoint == SplitJoinBreakPoint::text);

    workingLabel()->setVisible(working());
    splitOptions_->setVisible(o.mode == SplitJoinMode::split);
    joinOptions_->setVisible(o.mode == SplitJoinMode::join);
    // Both menus are updated although at most one is visible, so the other is already right when
    // the mode changes.
    for (PackOptionsMenu* menu : {splitOptions_, joinOptions_}) {
        menu->setChanged(Text::changedCount(o));
        menu->refresh();
    }
    swap_->setVisible(splitOrJoin);
    // Hiding depends on the mode, enabling also on the output and the working state, so the button
    // can stay in place but greyed out.
    swap_->setEnabled(!Text::swapDisabled(o, result_.outcome.output, working()));
    outputPane()->setTitle(Text::outputTitle(o.mode), Text::outputLabel(o.mode));
    outputPane()->setText(result_.outcome.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, o.mode, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_SplitJoinToolView.cpp"
