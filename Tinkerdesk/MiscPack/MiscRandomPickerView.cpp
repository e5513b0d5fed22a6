/*
 * Builds the random picker's screen and keeps it in step with its state. The controls write into
 * ui_ and the mode into the defaults; a change in either leads to refresh(), which writes the
 * state back into the widgets. run() and shuffleAll() pass the input text and the generator to
 * ui_, and their results come back through the same refresh. The build functions all have to run
 * before the first refresh(), which uses their widgets without checking for null.
 */
#include "Tinkerdesk/MiscPack/MiscRandomPickerView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeZone>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueFonts.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscRandomHistory.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText::Random;
namespace Type = vantrell::VantrellType;

namespace {

// A detail of megabytes (the dice of a pasted notation) shows its head; the
// whole value is still what the copy buttons copy.
constexpr qsizetype detailShownLimit = 10'000;
// A label goes into one-line places only; its tail is never shown.
constexpr qsizetype labelShownLimit = 2000;

QLabel* secondaryLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(Type::font(Type::Style::callout));
    HintForeground::apply(label);
    return label;
}

// The controls 12 apart, leading; a row too long for a narrow window (the
// dice field and its seven presets) goes on in a second line.
ToolBarFlowLayout* controlRow(QWidget* holder) {
    auto* row = new ToolBarFlowLayout(12, 4, holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Reaches the children that set no font of their own.
    holder->setFont(Type::font(Type::Style::callout));
    return row;
}

QSpinBox* stepper(const QString& prefix, int lowest, int highest) {
    auto* box = new QSpinBox;
    box->setPrefix(prefix);
    box->setRange(lowest, highest);
    // Makes the spoken name from the visible prefix by dropping the outer spaces and then the last
    // character, so "Coins: " would become "Coins". A prefix without closing punctuation would
    // lose a letter.
    box->setAccessibleName(prefix.trimmed().chopped(1));
    box->setFont(Type::font(Type::Style::callout));
    return box;
}

// Writes the state into a box without echoing it back. Unblocked, setValue() would emit
// valueChanged, whose handler calls the state's setter in the middle of a refresh. An equal value
// returns early, which leaves the text being edited alone.
void showValue(QSpinBox* box, int value) {
    if (box->value() == value) return;
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

// The same for a check box and its toggled signal. It matters doubly for the two "unique" boxes,
// which show one shared value.
void showValue(QCheckBox* box, bool on) {
    if (box->isChecked() == on) return;
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

// "From" or "To" with its field, 4 apart; the field 96 wide.
QWidget* labelledNumberField(const QString& label, MiscLineEdit* field) {
    // The field is created by the caller and becomes a child of the holder through the layout.
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(secondaryLabel(label));
    field->setPlaceholderText(Text::numberPlaceholder);
    field->setAccessibleName(label);
    field->setFixedWidth(96);
    row->addWidget(field);
    return holder;
}

}  // namespace

MiscRandomPickerView::MiscRandomPickerView(PackToolState& state, MiscRandomState& ui,
                                           vantrell::VantrellDefaults& defaults, RandomNumberGenerator* random,
                                           QWidget* parent)
    : QWidget(parent), state_(state), ui_(ui), defaults_(defaults) {
    // A generator passed in stays the caller's and has to outlive the view; without one the view
    // makes and owns its own. random_ points at whichever is in use, so later code needs no
    // distinction.
    if (!random) ownRandom_ = std::make_unique<SystemRandomGenerator>();
    random_ = random ? random : ownRandom_.get();

    ToolScreen* screen = PackScreenParts::makeScreen(this);

    screen->addContent(buildToolbar());
    // Qt tells the main Return key from the keypad's Enter, so the shortcut is registered for
    // both.
    for (const QKeySequence keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Active just while the focus is in this view or a child of it, so the same keys remain
        // free for other screens.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { run(); });
    }

    screen->addContent(buildControlColumn());
    screen->addContent(buildWorkArea(), 1);
    screen->addContent(buildStatusLine());

    // New input text has no effect on the result shown, so the items pane alone is refreshed;
    // run() reads the text when it is needed.
    connect(&state_, &PackToolState::changed, this, [this] { items_->refresh(); });
    connect(&ui_, &MiscRandomState::changed, this, &MiscRandomPickerView::refresh);
    // The mode is stored in the defaults and not in ui_, so the state's signal does not report it
    // and it needs a watch of its own.
    MiscPackSettings::watch(defaults_, {MiscPackKeys::randomPickerMode}, this, [this] { refresh(); });
    // Comes last, as it needs the widgets from all the build functions above.
    refresh();
}

MiscRandomPickerView::~MiscRandomPickerView() = default;

ToolBarRow* MiscRandomPickerView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<MiscRandomMode, QString>> modes;
    for (const MiscRandomModeRow& row : miscRandomModeTable) modes.emplace_back(row.value, Text::title(row.value));
    // The tabs get a way to read and to write the mode instead of a copy of it, so the stored
    // setting remains the single source.
    tabs_ = new ModeTabs(std::move(modes), ModeBinding<MiscRandomMode>{[this] { return mode(); },
                                                                       [this](const MiscRandomMode& m) { setMode(m); }});
    tabs_->setAccessibleName(QStringLiteral("Mode"));
    toolbar->addLeading(tabs_);
    action_ = new QPushButton;
    action_->setFont(Type::font(Type::Style::subheadline));
    action_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(action_, &QPushButton::clicked, this, [this] { run(); });
    // The mode's symbol in the button's text colour, drawn again when the
    // theme changes (drawn once, a light theme's black stayed on a dark button).
    ThemedPixmap::keepIcon(action_, [this](const QAbstractButton* button) {
        return vantrell::VantrellSymbols::icon(Text::symbol(mode()), button->palette().color(QPalette::ButtonText));
    });
    toolbar->addTrailing(action_);
    return toolbar;
}

// A column of the five rows with one shown: unlike a stack of pages, it
// grows to the shown row's height when that row wraps.
QWidget* MiscRandomPickerView::buildControlColumn() {
    // All five rows are built at once and kept, so refresh() can write to the controls of the
    // hidden ones as well.
    auto* controlColumn = new QWidget;
    auto* controlLayout = new QVBoxLayout(controlColumn);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    for (const MiscRandomModeRow& row : miscRandomModeTable) {
        QWidget* controls = buildControls(row.value);
        // Stored under the mode's enum value, while the layout follows the table's order.
        // refresh() picks the visible row by the same enum value.
        controls_[static_cast<std::size_t>(row.value)] = controls;
        // Hidden widgets take no space in the layout. Each row starts this way until refresh()
        // shows the selected one.
        controls->hide();
        controlLayout->addWidget(controls);
    }
    return controlColumn;
}

// The items beside the result column, or the column alone.
QStackedWidget* MiscRandomPickerView::buildWorkArea() {
    // Page 0 is the split with the items and page 1 the result alone; placeResultColumn() selects
    // them by these numbers, so the order in which they are added matters.
    work_ = new QStackedWidget;
    items_ = PackScreenParts::makeInputPane(Text::itemsTitle, PackScreenParts::mainText(state_),
                                            Text::itemsAccessibleLabel, SyntaxLanguage::plain, Tool::randomPicker);
    auto* beside = new QWidget;
    besideHolder_ = new QVBoxLayout(beside);
    besideHolder_->setContentsMargins(0, 0, 0, 0);
    auto* split = new AdaptiveSplit(sideBySideWidth);
    split->addPane(items_, AdaptivePanePosition::first, 220, 120);
    split->addPane(beside, AdaptivePanePosition::last, 260, 120);
    work_->addWidget(split);
    auto* alone = new QWidget;
    aloneHolder_ = new QVBoxLayout(alone);
    aloneHolder_->setContentsMargins(0, 0, 0, 0);
    work_->addWidget(alone);
    resultColumn_ = buildResultColumn();
    // There is a single result column, which moves between the two pages. It starts on this one,
    // and the first refresh() moves it if the stored mode needs items.
    aloneHolder_->addWidget(resultColumn_);
    return work_;
}

StatusLine* MiscRandomPickerView::buildStatusLine() {
    status_ = new StatusLine;
    return status_;
}

// Makes the control row of one mode and sets the member pointers that refresh() writes to. It has
// to be called for all the modes, once each, or those pointers would be left unset or replaced.
QWidget* MiscRandomPickerView::buildControls(MiscRandomMode mode) {
    auto* holder = new QWidget;
    ToolBarFlowLayout* row = controlRow(holder);
    switch (mode) {
        case MiscRandomMode::dice: {
            // The label and its field go into a widget of their own, so a wrapping row cannot part
            // them.
            auto* group = new QWidget;
            auto* groupRow = new QHBoxLayout(group);
            groupRow->setContentsMargins(0, 0, 0, 0);
            groupRow->setSpacing(4);
            groupRow->addWidget(secondaryLabel(Text::diceLabel));
            dice_ = new MiscLineEdit(TextBinding{[this] { return ui_.dice(); },
                                                 [this](const QString& text) { ui_.setDice(text); }});
            dice_->setPlaceholderText(Text::dicePlaceholder);
            dice_->setAccessibleName(Text::diceAccessibleLabel);
            dice_->setToolTip(Text::diceHelp);
            dice_->setFixedWidth(160);
            connect(dice_, &QLineEdit::returnPressed, this, [this] { run(); });
            groupRow->addWidget(dice_);
            row->addWidget(group);
            for (std::size_t i = 0; i < Text::dicePresets.size(); ++i) {
                const QString preset = QString::fromUtf8(Text::dicePresets[i]);
                auto* button = new QPushButton(preset);
                button->setFlat(true);
                button->setToolTip(QStringLiteral("Roll one ") + preset);
                button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                // The style's minimum of 80 would make seven short titles a
                // row wider than the window.
                button->setFixedWidth(button->fontMetrics().horizontalAdvance(preset) + 20);
                // The preset is captured by value because the loop's variable is gone by the time
                // of a click. The notation is stored before the run, which reads it from ui_: a
                // button "d6" would store "1d6".
                connect(button, &QPushButton::clicked, this, [this, preset] {
                    ui_.setDice(QStringLiteral("1") + preset);
                    run();
                });
                presets_[i] = button;
                row->addWidget(button);
            }
            break;
        }
        case MiscRandomMode::coins:
            coins_ = stepper(Text::coinsPrefix, Text::coinsMin, Text::coinsMax);
            // Connected after stepper() has set the range. Setting it can move the box from 0 to
            // its lowest value, and that change must not reach the state.
            connect(coins_, &QSpinBox::valueChanged, this, [this](int value) { ui_.setCoins(value); });
            row->addWidget(coins_);
            break;
        case MiscRandomMode::numbers: {
            from_ = new MiscLineEdit(TextBinding{[this] { return ui_.minText(); },
                                                 [this](const QString& text) { ui_.setMinText(text); }});
            to_ = new MiscLineEdit(TextBinding{[this] { return ui_.maxText(); },
                                               [this](const QString& text) { ui_.setMaxText(text); }});
            // Return in either bound runs the pick, as it does in the dice field.
            for (MiscLineEdit* field : {from_, to_}) connect(field, &QLineEdit::returnPressed, this, [this] { run(); });
            row->addWidget(labelledNumberField(Text::fromLabel, from_));
            row->addWidget(labelledNumberField(Text::toLabel, to_));
            count_ = stepper(Text::countPrefix, Text::countMin, Text::countMax);
            connect(count_, &QSpinBox::valueChanged, this, [this](int value) { ui_.setCount(value); });
            row->addWidget(count_);
            decimals_ = new QCheckBox(Text::decimalsTitle);
            connect(decimals_, &QCheckBox::toggled, this, [this](bool on) { ui_.setDecimals(on); });
            row->addWidget(decimals_);
            places_ = stepper(Text::placesPrefix, Text::placesMin, Text::placesMax);
            connect(places_, &QSpinBox::valueChanged, this, [this](int value) { ui_.setPlaces(value); });
            row->addWidget(places_);
            // Edits the same setting as the list mode's box, so a change in one mode carries over
            // to the other. refresh() shows it just while decimals are off.
            numbersUnique_ = new QCheckBox(Text::uniqueTitle);
            connect(numbersUnique_, &QCheckBox::toggled, this, [this](bool on) { ui_.setUnique(on); });
            row->addWidget(numbersUnique_);
            break;
        }
        case MiscRandomMode::list:
            pick_ = stepper(Text::pickPrefix, Text::pickMin, Text::pickMax);
            connect(pick_, &QSpinBox::valueChanged, this, [this](int value) { ui_.setPickCount(value); });
            row->addWidget(pick_);
            listUnique_ = new QCheckBox(Text::uniqueTitle);
            listUnique_->setToolTip(Text::uniqueHelp);
            connect(listUnique_, &QCheckBox::toggled, this, [this](bool on) { ui_.setUnique(on); });
            row->addWidget(listUnique_);
            shuffle_ = new QPushButton(Text::shuffleTitle);
            shuffle_->setToolTip(Text::shuffleHelp);
            shuffle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Bypasses run(): the shuffle has a call of its own and ignores the pick count's box.
            connect(shuffle_, &QPushButton::clicked, this, [this] { shuffleAll(); });
            row->addWidget(shuffle_);
            break;
        case MiscRandomMode::teams:
            teams_ = stepper(Text::teamsPrefix, Text::teamsMin, Text::teamsMax);
            connect(teams_, &QSpinBox::valueChanged, this, [this](int value) { ui_.setTeamCount(value); });
            row->addWidget(teams_);
            break;
    }
    return holder;
}

QWidget* MiscRandomPickerView::buildResultColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    resultHeader_ = new PaneHeader(Text::resultTitle);
    resultCopy_ = new CopyButton(QString(), true, Text::resultAxName, true);
    resultHeader_->addTrailing(resultCopy_);
    layout->addWidget(resultHeader_);

    // Page 0 is the card and page 1 the empty state. refresh() and showsResultCard() use these
    // numbers.
    resultBody_ = new QStackedWidget;
    auto* card = new ResultCard;
    resultScroll_ = makeVerticalScroll();
    resultScroll_->setAccessibleName(Text::resultTitle);
    // A long result scrolls inside the card and does not push the history off the screen.
    resultScroll_->setMaximumHeight(resultMaximumHeight);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(4);
    value_ = new QLabel;
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    contentLayout->addWidget(value_);
    detail_ = new QLabel;
    detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detail_->setWordWrap(true);
    detail_->setFont(Type::font(Type::Style::monoSmall));
    HintForeground::apply(detail_);
    contentLayout->addWidget(detail_);
    // Takes the spare height, so a short value and its detail stay at the top.
    contentLayout->addStretch(1);
    // setWidget() switches the content's automatic background on, so switching it off has to come
    // after this call.
    resultScroll_->setWidget(content);
    // The content follows the viewport's width, which is what the labels wrap to.
    resultScroll_->setWidgetResizable(true);
    // The card draws the fill; the scroll would put a second one inside it.
    content->setAutoFillBackground(false);
    resultScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    card->addWidget(resultScroll_);
    resultBody_->addWidget(card);
    // The dice texts are a starting point; refresh() replaces them with those of the selected mode
    // and also gives the button its title.
    empty_ = new QuietEmptyState(Text::symbol(MiscRandomMode::dice), Text::emptyText(MiscRandomMode::dice));
    empty_->setMaximumHeight(emptyMaximumHeight);
    emptyAction_ = new QPushButton;
    connect(emptyAction_, &QPushButton::clicked, this, [this] { run(); });
    empty_->addAction(emptyAction_);
    resultBody_->addWidget(empty_);
    layout->addWidget(resultBody_);

    historyHeader_ = new PaneHeader(Text::historyTitle);
    clear_ = new ChromeButton(QStringLiteral("trash"));
    clear_->setTitle(Text::clearTitle);
    clear_->setShowsTitle(true);
    clear_->setToolTip(Text::clearHelp);
    clear_->setAccessibleName(Text::clearTitle);
    connect(clear_, &QAbstractButton::clicked, this, [this] { ui_.clearHistory(); });
    historyHeader_->addTrailing(clear_);
    layout->addWidget(historyHeader_);
    history_ = new QListView;
    // A view owns neither its model nor its delegate, so both get the list as parent and go away
    // with it.
    historyModel_ = new MiscRandomHistoryModel(history_);
    history_->setModel(historyModel_);
    historyDelegate_ = new MiscRandomHistoryDelegate(history_);
    history_->setItemDelegate(historyDelegate_);
    // Lets the view measure one row for all. This holds because the delegate's sizeHint() does not
    // depend on the index.
    history_->setUniformItemSizes(true);
    history_->setFrameShape(QFrame::NoFrame);
    history_->setSelectionMode(QAbstractItemView::NoSelection);
    history_->setFocusPolicy(Qt::NoFocus);
    history_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hover has to be reported without a button held down, as the delegate draws its highlight
    // from the mouse-over state.
    history_->setMouseTracking(true);
    history_->viewport()->setAttribute(Qt::WA_Hover);
    history_->viewport()->setAutoFillBackground(false);
    history_->setAccessibleName(Text::historyTitle);
    layout->addWidget(history_, 1);
    // refresh() caps the list at the height of its rows, and this spacer takes up what is left
    // below it.
    layout->addStretch(0);
    return column;
}

// Adding the column to the other page's layout gives it a new parent and takes it out of the old
// one. The parent is compared first, so a refresh in the same arrangement leaves the layouts
// alone.
void MiscRandomPickerView::placeResultColumn(bool besideItems) {
    QVBoxLayout* target = besideItems ? besideHolder_ : aloneHolder_;
    if (resultColumn_->parentWidget() != target->parentWidget()) target->addWidget(resultColumn_);
    work_->setCurrentIndex(besideItems ? 0 : 1);
}

MiscRandomMode MiscRandomPickerView::mode() const {
    // Read anew at each call and not cached; dice is the fallback.
    return storedRawValue(defaults_, MiscPackKeys::randomPickerMode, miscRandomModeTable, MiscRandomMode::dice);
}

void MiscRandomPickerView::setMode(MiscRandomMode mode) {
    // Writes the mode's title as the stored value, so changing a title changes what is saved.
    // Nothing is refreshed here: the watch set up in the constructor does that.
    defaults_.setValue(MiscPackKeys::randomPickerMode, Text::title(mode));
}

// Mode and input are read at the moment of the call, so the button, the shortcuts and the Return
// key all act on what is current.
void MiscRandomPickerView::run() { ui_.run(mode(), state_.input(), *random_); }

void MiscRandomPickerView::shuffleAll() { ui_.shuffleAll(state_.input(), *random_); }

bool MiscRandomPickerView::showsResultCard() const { return resultBody_->currentIndex() == 0; }

// Writes everything again without asking what has changed, so it can follow any signal. It runs
// after small edits too, which is why many steps compare before they set.
void MiscRandomPickerView::refresh() {
    const MiscRandomMode selected = mode();
    if (shownMode_ != selected) {
        const bool changed = shownMode_.has_value();
        // Recorded before the error is cleared, because that clearing leads back into this method.
        // Going from dice to coins with an error showing, the first pass stores coins and returns;
        // the next finds the mode unchanged and fills the widgets.
        shownMode_ = selected;
        // A change of mode (not the first one shown) drops the last error.
        if (changed && ui_.error()) {
            ui_.setError(std::nullopt);
            return;  // the state's change refreshes again
        }
    }
    tabs_->refresh();
    const QString verb = Text::verb(selected);
    action_->setText(verb);
    // The icon kept by ThemedPixmap follows the theme; a change of mode needs a new symbol under
    // the same theme, so it is set here as well.
    action_->setIcon(vantrell::VantrellSymbols::icon(Text::symbol(selected), action_->palette().color(QPalette::ButtonText)));
    action_->setToolTip(Text::actionHelp(selected));
    action_->setAccessibleName(verb);
    for (std::size_t k = 0; k < controls_.size(); ++k) controls_[k]->setVisible(k == static_cast<std::size_t>(selected));

    // The controls show the state's values.
    dice_->showText(ui_.dice());
    showValue(coins_, ui_.coins());
    from_->showText(ui_.minText());
    to_->showText(ui_.maxText());
    showValue(count_, ui_.count());
    showValue(decimals_, ui_.decimals());
    showValue(places_, ui_.places());
    showValue(numbersUnique_, ui_.unique());
    // The two boxes take turns: decimals bring the number of places, whole numbers the choice of
    // unique ones.
    places_->setVisible(ui_.decimals());
    numbersUnique_->setVisible(!ui_.decimals());
    showValue(pick_, ui_.pickCount());
    showValue(listUnique_, ui_.unique());
    showValue(teams_, ui_.teamCount());

    // List and teams draw from the text in the items pane; the other modes don't use it and give
    // the result the full width.
    const bool withItems = selected == MiscRandomMode::list || selected == MiscRandomMode::teams;
    if (withItems) {
        const bool names = selected == MiscRandomMode::teams;
        items_->setTitle(names ? Text::namesTitle : Text::itemsTitle,
                         names ? Text::namesAccessibleLabel : Text::itemsAccessibleLabel);
        items_->refresh();
    }
    placeResultColumn(withItems);

    // The result column.
    const std::optional<MiscRandomHistoryItem>& current = ui_.current();
    resultHeader_->setDetail(current ? std::optional<QString>(current->label.left(labelShownLimit)) : std::nullopt);
    resultCopy_->setCopyText(current ? current->value : QString());
    if (current && current->mode == selected) {
        // Values up to the limit get the large font, longer ones a medium monospaced one; the
        // lambda is called on the spot to make it.
        value_->setFont(current->value.size() <= Text::largeValueLimit ? largeValueFont() : [] {
            QFont font = Type::font(Type::Style::mono);
            font.setWeight(QFont::Medium);
            return font;
        }());
        // Setting a label's text drops the user's selection, so an unchanged value is not set
        // again. The detail below is treated the same way.
        if (value_->text() != current->value) value_->setText(current->value);
        // A detail of 10,001 characters shows its first 10,000 and an ellipsis; one of exactly
        // 10,000 is shown whole.
        const QString detail = ui_.detail().size() > detailShownLimit
                                   ? ui_.detail().left(detailShownLimit) + QStringLiteral("\u2026")
                                   : ui_.detail();
        if (detail_->text() != detail) detail_->setText(detail);
        // An empty label would still take a line and the spacing above it.
        detail_->setVisible(!detail.isEmpty());
        resultBody_->setCurrentIndex(0);
    } else {
        empty_->setSymbol(Text::symbol(selected));
        empty_->setTitle(Text::emptyText(selected));
        emptyAction_->setText(verb);
        resultBody_->setCurrentIndex(1);
    }

    const std::vector<MiscRandomHistoryItem>& history = ui_.history();
    // Called at each refresh; the model compares the content itself and resets just when it
    // differs.
    historyModel_->setItems(history, current);
    historyHeader_->setVisible(!history.empty());
    history_->setVisible(!history.empty());
    historyHeader_->setDetail(Text::historyDetail(history.size()));
    // Limits the list to its own rows plus 4: three rows of 22 give 70. Without the limit the list
    // would stretch over the empty space below.
    history_->setMaximumHeight(static_cast<int>(history.size()) * MiscRandomHistoryDelegate::rowHeight() + 4);

    // Built from nothing each time, so a summary or an error that no longer applies does not
    // linger. Both can be set at once, as when a run fails after an earlier one gave a result.
    StatusLineValues values;
    if (current)
        values.ok = Text::resultSummary(current->label.left(labelShownLimit), current->date, QTimeZone::systemTimeZone());
    values.errorText = ui_.error();
    values.trailing = Text::trailingText(selected);
    status_->setValues(values);
}

}  // namespace tinkerdesk

#include "moc_MiscRandomPickerView.cpp"
