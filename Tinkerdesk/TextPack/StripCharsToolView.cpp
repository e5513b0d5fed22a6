/*
 * Edits on this screen go to the stored defaults, and `refresh()` reads them back and pushes them,
 * with the latest `result_`, into the toolbar, checklist, output pane and status line. A run works
 * on a key of text and options, and its outcome is moved into `result_`. The checklist card is
 * built by a callback handed to the section, so the code that updates rows and the custom field
 * has to cope with their absence.
 */
#include "Tinkerdesk/TextPack/StripCharsToolView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = StripCharsScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

namespace {
constexpr int minimumColumnWidth = 200;
}  // namespace

StripCharsToolView::StripCharsToolView(PackToolState& io, QWidget* parent)
    : StripCharsToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

// The checklist gets one slot per table row and is later addressed by a kind's numeric value, so
// those values must stay below the table's size.
StripCharsToolView::StripCharsToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::stripChars, io, defaults, parent), checklist_(stripCharsKindTable.size(), minimumColumnWidth) {
    selection_ = new QLabel;
    Type::apply(selection_, Type::Style::subheadline, true);
    toolbar()->addLeading(selection_);
    tidy_ = makeToggle(Text::tidyTitle, Text::tidyHelp, TextPackKeys::stripTidy);
    toolbar()->addTrailing(tidy_);
    apply_ = makeTextPackApplyButton([this] { replaceInput(result_.output); });
    toolbar()->addTrailing(apply_);

    section_ = new DisclosureSection(
        Text::sectionTitle, std::nullopt, [this] { return settings().showChecklist; },
        [this](bool expanded) { write(this->defaults(), TextPackKeys::stripShowChecklist, expanded); },
        [this] { return makeChecklist(); });
    addContent(section_);
    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle, Text::outputLabel);
    addStatusLine();
    // The work function captures nothing and sees only the key and the token, because it runs on
    // the pool, where widgets and settings must not be touched.
    makeCompute<StripCharsOptions, StripOutcome>(
        [this] { return settings().options(); },
        [](const TextPackKey<StripCharsOptions>& key, const CancellationToken& token) { return Text::compute(key, token); },
        [this](StripOutcome outcome) { result_ = std::move(outcome); });
    // Comes last because it dereferences the widgets made above.
    refresh();
}

QWidget* StripCharsToolView::makeChecklist() {
    std::vector<TextPackChecklist::Entry> entries;
    for (const auto& kindRow : stripCharsKindTable)
        entries.push_back({static_cast<std::size_t>(kindRow.value), textPackQt(kindRow.rawValue), textPackQt(kindRow.help)});
    QWidget* card = checklist_.makeCard(
        this, entries, [this](std::size_t slot, bool on) { setKind(static_cast<StripCharsKind>(slot), on); },
        [this](std::size_t slot, QWidget*, QHBoxLayout* line) {
            if (static_cast<StripCharsKind>(slot) != StripCharsKind::custom) return;
            custom_ = new TextPackField(Text::customPlaceholder, 80, Text::customHelp);
            // `textEdited` fires for typing but not for `setText()`, so the update in `refresh()`
            // does not write back to the defaults.
            connect(custom_, &QLineEdit::textEdited, this,
                    [this](const QString& text) { write(this->defaults(), TextPackKeys::stripCustom, text); });
            line->addWidget(custom_);
        },
        width());
    // New rows carry no ticks or counts yet. Queuing the refresh lets this function return the
    // card to its caller first, and Qt drops the call if the screen is destroyed before it runs.
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    return card;
}

void StripCharsToolView::resizeEvent(QResizeEvent* event) {
    TextPackScreen::resizeEvent(event);
    checklist_.layoutRows(width());
}

void StripCharsToolView::setKind(StripCharsKind kind, bool on) {
    const StripCharsSettings s = settings();
    // Rewrites the whole stored selection with one kind switched. The box is not touched here;
    // `refresh()` ticks it from the stored value.
    write(defaults(), TextPackKeys::stripKinds,
          TextPackOptions::toggledStripCharsKinds(on, kind, s.kindsStorage, StripCharsSettings::defaultKinds()));
}

void StripCharsToolView::changeEvent(QEvent* event) {
    TextPackScreen::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

void StripCharsToolView::refresh() {
    const StripCharsSettings s = settings();
    const std::set<StripCharsKind> kinds = s.kinds();
    const bool inputEmpty = io().input().isEmpty();
    selection_->setText(Text::selectionText(kinds.size()));
    // Follows the theme: a colour taken once stays the light one in dark.
    HintForeground::apply(selection_);
    tidy_->setChecked(s.tidy);
    workingLabel()->setVisible(working());
    apply_->setEnabled(!Text::applyDisabled(working(), result_));
    section_->refresh();
    section_->setDetail(Text::sectionDetail(inputEmpty, result_, locale()));
    for (const auto& kindRow : stripCharsKindTable) {
        const TextPackChecklist::Row& row = checklist_.row(static_cast<std::size_t>(kindRow.value));
        // A row has no box until its card has been made.
        if (!row.box) continue;
        const bool on = kinds.count(kindRow.value) > 0;
        row.box->setChecked(on);
        const std::optional<QString> count = Text::rowCount(on, inputEmpty, kindRow.value, result_);
        // The flag tells a count that reads as nothing removed from a real one.
        TextPackChecklist::showCount(row.count, count, count && *count == Text::nothingRemoved, this);
        if (count) row.count->setAccessibleName(Text::rowCountLabel(*count));
    }
    if (custom_) {
        custom_->setVisible(kinds.count(StripCharsKind::custom) > 0);
        // `setText()` moves the cursor to the end, so it is skipped when the texts agree. Typing x
        // inside "ab" stores "axb", which the field already shows, and the cursor stays after the
        // x.
        if (custom_->text() != s.custom) custom_->setText(s.custom);
    }
    outputPane()->setText(result_.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, result_));
}

}  // namespace tinkerdesk

#include "moc_StripCharsToolView.cpp"
