/*
 * Runs the Morse screen from stored settings: the tabs, the symbol picker and swap write option
 * keys to the defaults store, and refresh() reads them back to set titles, visibility and text.
 * The constructor must add the toolbar controls, panes and status line before its closing
 * refresh(), which touches each of them. Results arrive through the callback given to makeCompute,
 * which stores them in result_ for refresh() and swap() to use.
 */
#include "Tinkerdesk/TextPack/MorseToolView.h"

#include <QComboBox>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = MorseScreenText;
using TextPackOptions::write;

MorseToolView::MorseToolView(PackToolState& io, QWidget* parent)
    : MorseToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

MorseToolView::MorseToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::morse, io, defaults, parent) {
    std::vector<std::pair<MorseAlphabet, QString>> alphabets;
    for (const auto& row : morseAlphabetTable) alphabets.emplace_back(row.value, Text::title(row.value));
    alphabet_ = new ModeTabs(std::move(alphabets),
                             ModeBinding<MorseAlphabet>{[this] { return settings().alphabet; },
                                                        [this](const MorseAlphabet& alphabet) {
                                                            // Inside the constructor plain "defaults" names the
                                                            // parameter, so the stored lambdas go through
                                                            // this->defaults() to reach the accessor instead.
                                                            write(this->defaults(), TextPackKeys::morseAlphabet,
                                                                  rawValue(alphabet));
                                                        }});
    alphabet_->setAccessibleName(Text::alphabetLabel);
    toolbar()->addLeading(alphabet_);
    std::vector<std::pair<MorseDirection, QString>> directions;
    for (const auto& row : morseDirectionTable) directions.emplace_back(row.value, textPackQt(row.rawValue));
    direction_ = new ModeTabs(std::move(directions),
                              ModeBinding<MorseDirection>{[this] { return settings().direction; },
                                                          [this](const MorseDirection& direction) {
                                                              write(this->defaults(), TextPackKeys::morseDirection,
                                                                    rawValue(direction));
                                                          }});
    direction_->setAccessibleName(Text::directionLabel);
    toolbar()->addLeading(direction_);
    symbols_ = makePicker(Text::symbolsTitle, Text::symbolsHelp);
    for (const auto& row : morseSymbolsTable) symbols_->addItem(textPackQt(row.rawValue));
    // QComboBox emits activated on a user's choice and not on a change made by code, so the
    // selection set in refresh() is not written back as if the user had picked it. The range check
    // also drops -1.
    connect(symbols_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(morseSymbolsTable.size()))
            write(this->defaults(), TextPackKeys::morseSymbols, morseSymbolsTable[static_cast<std::size_t>(index)].rawValue);
    });
    toolbar()->addTrailing(symbols_);
    swap_ = makeTextPackSwapButton([this] { swap(); });
    toolbar()->addTrailing(swap_);

    const MorseSettings s = settings();
    const bool decode = decoding();
    addPanes(Text::inputTitle(s.alphabet, decode), Text::inputLabel, Text::outputTitle(s.alphabet, decode),
             Text::outputLabel(s.alphabet, decode));
    addStatusLine();
    // keyOptions takes the input as well as the settings, since under Auto the direction depends
    // on the text. The compute step captures nothing and works from its key alone, so it reads no
    // widget and no member of the screen.
    makeCompute<MorseKeyOptions, MorseOutcome>(
        [this] { return Text::keyOptions(settings(), this->io().input()); },
        [](const TextPackKey<MorseKeyOptions>& key, const CancellationToken&) { return Text::compute(key); },
        [this](MorseOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

void MorseToolView::swap() {
    // Copied before the write: a changed direction can lead to a new result, and result_ would
    // then no longer hold the text to move into the input.
    const QString output = result_.output;
    // Starts from the resolved direction, not the stored one, so a swap under Auto turns round
    // what the screen is really doing for this input.
    write(defaults(), TextPackKeys::morseDirection, rawValue(Text::swappedDirection(decoding())));
    replaceInput(output);
}

void MorseToolView::refresh() {
    const MorseSettings s = settings();
    const bool inputEmpty = io().input().isEmpty();
    const bool decode = Text::resolvesToDecode(s, io().input());
    alphabet_->refresh();
    direction_->refresh();
    workingLabel()->setVisible(working());
    // The symbol choice matters for Morse being written, so it hides for the other alphabet and
    // when decoding.
    symbols_->setVisible(s.alphabet == MorseAlphabet::morse && !decode);
    // The enum value serves as the row index, so morseSymbolsTable has to keep its rows in enum
    // order.
    select(symbols_, static_cast<int>(s.symbols));
    // While work is running result_ may still belong to an earlier input, so swapping waits for it
    // to finish.
    swap_->setEnabled(!result_.output.isEmpty() && !working());
    inputPane()->setTitle(Text::inputTitle(s.alphabet, decode), Text::inputLabel);
    outputPane()->setTitle(Text::outputTitle(s.alphabet, decode), Text::outputLabel(s.alphabet, decode));
    outputPane()->setText(result_.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, s, decode, result_));
}

}  // namespace tinkerdesk

#include "moc_MorseToolView.cpp"
