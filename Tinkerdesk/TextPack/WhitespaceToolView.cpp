/*
 * Lets the user tick whitespace clean-ups, shows what they change in the input and can make the
 * output the new input. The controls don't update one another: the checkboxes, the presets and the
 * tab width picker write to the defaults store, and refresh() paints the widgets from the stored
 * settings and from result_. The compute set up near the end of the constructor is what fills
 * result_. The checklist is built by a callback, so refresh() has to work both before and after
 * its rows exist.
 */
#include "Tinkerdesk/TextPack/WhitespaceToolView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ScrollWhenShort.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WhitespaceScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

namespace {
constexpr int minimumColumnWidth = 220;
}  // namespace

WhitespaceToolView::WhitespaceToolView(PackToolState& io, QWidget* parent)
    : WhitespaceToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

// The pointer members get their values in this body, and refresh() goes through them without
// checks, so a new widget must be created before the final refresh() call.
WhitespaceToolView::WhitespaceToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::whitespace, io, defaults, parent),
      checklist_(WhitespaceFixes::allCases.size(), minimumColumnWidth) {
    selection_ = new QLabel;
    Type::apply(selection_, Type::Style::subheadline, true);
    toolbar()->addLeading(selection_);

    tabWidth_ = makePicker(Text::tabWidthTitle, Text::tabWidthTitle);
    for (int width : Text::tabWidths) tabWidth_->addItem(Text::tabWidthChoiceTitle(width));
    // activated comes only from a choice by the user, so the select() in refresh() doesn't write
    // the setting back.
    connect(tabWidth_, &QComboBox::activated, this, [this](int index) {
        // Items are added in the order of Text::tabWidths, so the item index is also the array
        // index; the range test keeps an index of -1 away from the array.
        if (index >= 0 && index < static_cast<int>(Text::tabWidths.size()))
            write(this->defaults(), TextPackKeys::whitespaceTabWidth,
                  std::int64_t{Text::tabWidths[static_cast<std::size_t>(index)]});
    });
    toolbar()->addTrailing(tabWidth_);
    presets_ = new ChromeMenuButton;
    presets_->setText(Text::presetsTitle);
    presets_->setLeadingSymbol(Text::presetsSymbol);
    presets_->setAccessibleName(Text::presetsTitle);
    auto* presets = new QMenu(presets_);
    connect(presets->addAction(Text::defaultsPreset), &QAction::triggered, this,
            [this] { write(this->defaults(), TextPackKeys::whitespaceFixes, TextPackOptions::defaultSetMark); });
    connect(presets->addAction(Text::everythingPreset), &QAction::triggered, this, [this] {
        // The set is taken from allCases at the click, so a fix added to that list joins this
        // preset without a change here.
        const WhitespaceFixSet every(WhitespaceFixes::allCases.begin(), WhitespaceFixes::allCases.end());
        write(this->defaults(), TextPackKeys::whitespaceFixes, TextPackOptions::encodeWhitespaceFixes(every));
    });
    connect(presets->addAction(Text::nonePreset), &QAction::triggered, this,
            [this] { write(this->defaults(), TextPackKeys::whitespaceFixes, QString()); });
    presets_->setMenu(presets);
    toolbar()->addTrailing(presets_);
    // Reads result_ when clicked, not when the button is made, so it applies the latest stored
    // outcome. refresh() decides when the button is enabled.
    apply_ = makeTextPackApplyButton([this] { replaceInput(result_.output); });
    toolbar()->addTrailing(apply_);

    // The open or closed state is kept in the defaults: the first callback reads it, the second
    // stores it and the third builds the rows.
    section_ = new DisclosureSection(
        Text::sectionTitle, std::nullopt, [this] { return settings().showChecklist; },
        [this](bool expanded) { write(this->defaults(), TextPackKeys::whitespaceShowChecklist, expanded); },
        [this] { return makeChecklist(); });
    addContent(section_);
    addPanes(Text::inputTitle, Text::inputLabel, Text::outputTitle, Text::outputLabel);
    // The checklist in one column is taller than the smallest window leaves
    // above the panes: stacked, the panes keep their least heights (each
    // with its inset toward the divider) and the checklist scrolls instead.
    // The editors arrive after the first frame, so the least is asked as the
    // panes change.
    keepLeastHeightWhenStacked(split(), [this] {
        // Example: least heights of 90 and 110 ask for 200 plus the divider and two insets.
        return inputPane()->minimumSizeHint().height() + outputPane()->minimumSizeHint().height() +
               PaneSplitLayout::dividerThickness + 2 * PaneSplitLayout::paneInset;
    });
    addStatusLine();
    // The middle callback captures nothing: it works from the key and the token alone and can't
    // reach widgets or live settings. Only the last one touches the screen, by replacing result_.
    makeCompute<WhitespaceKeyOptions, WhitespaceOutcome>(
        [this] { return Text::keyOptions(settings()); },
        [](const TextPackKey<WhitespaceKeyOptions>& key, const CancellationToken& token) {
            return Text::compute(key, token);
        },
        [this](WhitespaceOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

// A row's slot is the numeric value of its WhitespaceFix: it is set here, cast back when a box is
// toggled, and used again by refresh() and the header's accessors. A change to this mapping has to
// be made in all of them.
QWidget* WhitespaceToolView::makeChecklist() {
    std::vector<TextPackChecklist::Entry> entries;
    for (const auto& fixRow : whitespaceFixTable)
        entries.push_back({static_cast<std::size_t>(fixRow.value), textPackQt(fixRow.rawValue), std::nullopt});
    QWidget* card = checklist_.makeCard(
        this, entries, [this](std::size_t slot, bool on) { setFix(static_cast<WhitespaceFix>(slot), on); },
        // A fix another one covers is shown faded (see refresh).
        [](std::size_t, QWidget* row, QHBoxLayout*) { row->setGraphicsEffect(new QGraphicsOpacityEffect(row)); },
        width());
    // New rows don't show the stored ticks and counts until refresh() runs. The call is queued
    // because refresh() also refreshes the section, which may still be waiting for the widget
    // returned here.
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    return scrollWhenShort(card);
}

// Uses the screen's own width, the same measure makeChecklist() hands to makeCard(), so both
// arrange the rows for the same room.
void WhitespaceToolView::resizeEvent(QResizeEvent* event) {
    TextPackScreen::resizeEvent(event);
    checklist_.layoutRows(width());
}

// Starts from the stored value, not from the boxes, so it also works when the checklist was never
// built. The box itself gets its tick in refresh().
void WhitespaceToolView::setFix(WhitespaceFix fix, bool on) {
    write(defaults(), TextPackKeys::whitespaceFixes,
          TextPackOptions::toggledWhitespaceFixes(on, fix, settings().fixesStorage, WhitespaceFixes::defaults()));
}

void WhitespaceToolView::changeEvent(QEvent* event) {
    TextPackScreen::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

// Ticks come from the current settings but counts from the last stored outcome, so the two can
// differ while a compute is under way.
void WhitespaceToolView::refresh() {
    const WhitespaceSettings s = settings();
    const WhitespaceFixSet fixes = s.fixes();
    const bool inputEmpty = io().input().isEmpty();
    selection_->setText(Text::selectionText(fixes.size()));
    // Follows the theme: a colour taken once stays the light one in dark.
    HintForeground::apply(selection_);
    workingLabel()->setVisible(working());
    tabWidth_->setVisible(Text::showsTabWidth(fixes));
    const auto width = std::find(Text::tabWidths.begin(), Text::tabWidths.end(), s.tabWidth);
    // The iterator distance is the item index: a match on the third width gives 2. A stored width
    // that isn't offered gives -1, so no other width is passed off as the setting.
    select(tabWidth_, width == Text::tabWidths.end() ? -1 : static_cast<int>(width - Text::tabWidths.begin()));
    apply_->setEnabled(!Text::applyDisabled(working(), result_));
    section_->refresh();
    section_->setDetail(Text::sectionDetail(inputEmpty, result_, locale()));
    for (const auto& fixRow : whitespaceFixTable) {
        const TextPackChecklist::Row& row = checklist_.row(static_cast<std::size_t>(fixRow.value));
        // Rows have no box until makeChecklist() has run; the lines below would go through null
        // pointers.
        if (!row.box) continue;
        const bool ticked = fixes.count(fixRow.value) > 0;
        // A covered fix keeps its stored tick; only its help text and opacity differ.
        const bool covered = Text::isCovered(fixRow.value, fixes);
        row.box->setChecked(ticked);
        row.box->setToolTip(Text::rowHelp(fixRow.value, covered));
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row.view->graphicsEffect()))
            effect->setOpacity(covered ? 0.5 : 1.0);
        const std::optional<QString> count = Text::rowCount(ticked, inputEmpty, fixRow.value, result_);
        // The test of count before the comparison guards the dereference: a row without a count
        // passes false.
        TextPackChecklist::showCount(row.count, count, count && *count == Text::nothingChanged, this);
        if (count) {
            const QString label = Text::rowCountLabel(fixRow.value, result_);
            row.count->setToolTip(label);
            row.count->setAccessibleName(label);
        }
    }
    outputPane()->setText(result_.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, result_));
}

}  // namespace tinkerdesk

#include "moc_WhitespaceToolView.cpp"
