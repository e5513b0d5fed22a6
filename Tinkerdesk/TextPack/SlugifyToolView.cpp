/*
 * Turns input lines into slugs or file names according to options kept in the defaults store. The
 * controls write single keys there, and options() reads the whole record back for the compute step
 * and for refresh(). The style governs more than the output: it decides which separators are on
 * offer and which menu entries show. A style change therefore goes through setStyle(), which keeps
 * the separator valid, and refresh() rebuilds the separator list when the style has moved on.
 */
#include "Tinkerdesk/TextPack/SlugifyToolView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

namespace Text = SlugifyScreenText;
using TextPackOptions::write;

SlugifyToolView::SlugifyToolView(PackToolState& io, QWidget* parent)
    : SlugifyToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

SlugifyToolView::SlugifyToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::slugify, io, defaults, parent) {
    std::vector<std::pair<SlugStyle, QString>> styles;
    for (const auto& row : slugStyleTable) styles.emplace_back(row.value, textPackQt(row.rawValue));
    style_ = new ModeTabs(std::move(styles), ModeBinding<SlugStyle>{[this] { return options().style; },
                                                                    [this](const SlugStyle& style) { setStyle(style); }});
    style_->setAccessibleName(Text::styleLabel);
    toolbar()->addLeading(style_);
    separator_ = makePicker(Text::separatorTitle, Text::separatorTitle);
    connect(separator_, &QComboBox::activated, this, [this](int index) {
        // The list is fetched again for the current style, since the same index can stand for a
        // different separator under another style.
        const auto choices = Text::separatorChoices(options().style);
        if (index >= 0 && index < static_cast<int>(choices.size()))
            write(this->defaults(), TextPackKeys::slugSeparator, choices[static_cast<std::size_t>(index)].value);
    });
    toolbar()->addLeading(separator_);
    lowercase_ = makeToggle(Text::lowercaseTitle, QString(), TextPackKeys::slugLowercase);
    toolbar()->addLeading(lowercase_);

    options_ = new PackOptionsMenu(QStringLiteral("Options"));
    options_->addToggle(Text::transliterateTitle, [this] { return options().transliterate; },
                        [this](bool on) { write(this->defaults(), TextPackKeys::slugTransliterate, on); });
    // The returned actions for this entry and the next are kept so that refresh() can hide them;
    // the transliterate entry stays visible and needs no pointer.
    stopWords_ = options_->addToggle(Text::stopWordsTitle, [this] { return options().removeStopWords; },
                                     [this](bool on) { write(this->defaults(), TextPackKeys::slugRemoveStopWords, on); });
    spellSymbols_ = options_->addToggle(textPackButtonTitle(Text::spellSymbolsTitle), [this] { return options().spellSymbols; },
                                        [this](bool on) { write(this->defaults(), TextPackKeys::slugSpellSymbols, on); });
    options_->addSeparator();
    // The picker works with int while the store takes a 64-bit count, hence the casts in both
    // directions.
    options_->addPicker(Text::maxLengthTitle, Text::maxLengthChoices(),
                        [this] { return static_cast<int>(options().maxLength); },
                        [this](int length) { write(this->defaults(), TextPackKeys::slugMaxLength, std::int64_t{length}); });
    toolbar()->addTrailing(options_);

    const SlugStyle style = options().style;
    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle(style), Text::outputLabel);
    addStatusLine();
    makeCompute<SlugOptions, SlugifyOutcome>(
        [this] { return options(); },
        [](const TextPackKey<SlugOptions>& key, const CancellationToken&) { return Text::compute(key); },
        [this](SlugifyOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

void SlugifyToolView::setStyle(SlugStyle style) {
    const SlugOptions before = options();
    // Choosing the current style again writes nothing, so the stored separator is left as it is.
    if (before.style == style) return;
    write(defaults(), TextPackKeys::slugStyle, rawValue(style));
    // Uses the record read before the style was written, so the separator being mended is the one
    // that belonged to the old style. It is written only if mending changed it, which saves a
    // needless second write.
    const QString separator = QString::fromStdString(before.separator);
    const QString mended = Text::separatorAfterStyleChange(style, separator);
    if (mended != separator) write(defaults(), TextPackKeys::slugSeparator, mended);
}

void SlugifyToolView::refresh() {
    const SlugOptions o = options();
    const bool inputEmpty = io().input().isEmpty();
    style_->refresh();
    const auto choices = Text::separatorChoices(o.style);
    // separatorStyle_ starts out empty and an empty optional differs from any style, so the first
    // refresh always fills the picker. Later refreshes refill it only after a style change, which
    // leaves the list alone while the user types.
    if (separatorStyle_ != o.style) {
        separatorStyle_ = o.style;
        // Clearing and refilling moves the current index, and the blocker keeps the picker from
        // signalling those steps.
        const QSignalBlocker blocker(separator_);
        separator_->clear();
        for (const auto& choice : choices) separator_->addItem(choice.title);
    }
    // Finds the row of the stored separator: a match on the second choice gives 1, and no match
    // leaves -1, meaning no row. If two choices had the same value, the later one would win.
    int selected = -1;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value.toStdString() == o.separator) selected = static_cast<int>(i);
    select(separator_, selected);
    lowercase_->setChecked(o.lowercase);
    workingLabel()->setVisible(working());
    // Stop words and spelled-out symbols are offered for URL slugs alone. Hiding the entries does
    // not clear their stored values, so they return unchanged with the URL style.
    stopWords_->setVisible(o.style == SlugStyle::url);
    spellSymbols_->setVisible(o.style == SlugStyle::url);
    options_->setChanged(Text::changedCount(o));
    options_->refresh();
    outputPane()->setTitle(Text::outputTitle(o.style), Text::outputLabel);
    outputPane()->setText(result_.outcome.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, o.style, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_SlugifyToolView.cpp"
