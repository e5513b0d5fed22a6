/*
 * Builds the screen once and then keeps it in step with a PasswordState that it borrows. Control
 * goes round in one direction: the tabs and presets hand the state a complete set of options, the
 * state's changed signal calls refresh(), and refresh() pushes the options and output into the
 * widgets. The options form is the exception in timing, because a deferred column creates it
 * later; until then form_ is null, and code that uses it has to test for that.
 */
#include "Tinkerdesk/Password/PasswordToolView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Password/EntropyMeter.h"
#include "Tinkerdesk/Password/GeneratedStringList.h"
#include "Tinkerdesk/Password/PasswordOptionsForm.h"
#include "Tinkerdesk/Password/PasswordText.h"
#include "VantrellUI/VantrellTitles.h"

namespace tinkerdesk {

namespace Text = PasswordText;

namespace {

// The tabs appear in this order, and a mode left out of the array gets no tab.
constexpr std::array allPasswordModes{PasswordMode::password, PasswordMode::passphrase, PasswordMode::hex,
                                      PasswordMode::base64url, PasswordMode::pin, PasswordMode::custom};

}  // namespace

// The state is kept by reference, so it must outlive the view. Both build steps have to come
// before the first refresh(), which uses the toolbar's and results' widgets without null checks.
PasswordToolView::PasswordToolView(PasswordState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildColumns(), 1);

    connect(&state_, &PasswordState::changed, this, &PasswordToolView::refresh);
    // Options may change while the form does not exist yet, and refresh() skips it then. This call
    // brings the form up to date once the column reports it ready.
    connect(optionsColumn_, &FirstFrameDeferred::ready, this, [this] {
        if (form_) form_->refresh();
    });
    // The signal only tells of later changes, so the state's present options and output are shown
    // by hand once.
    refresh();
}

PasswordToolView::~PasswordToolView() = default;

ToolBarRow* PasswordToolView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    std::vector<std::pair<PasswordMode, QString>> modes;
    for (PasswordMode mode : allPasswordModes) modes.emplace_back(mode, Text::modeTitle(mode));
    // The binding reads the mode from the state each time it is asked, so the state stays the one
    // place where the mode is kept.
    modeTabs_ = new ModeTabs(std::move(modes), ModeBinding<PasswordMode>{[this] { return state_.options().mode; },
                                                                         [this](const PasswordMode& mode) {
                                                                             // Works on a copy and changes one field, so the
                                                                             // other options are passed on as they were and the
                                                                             // state gets a single assignment.
                                                                             PasswordOptions options = state_.options();
                                                                             options.mode = mode;
                                                                             state_.setOptions(std::move(options));
                                                                         }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar->addLeading(modeTabs_);

    presets_ = new ChromeMenuButton;
    presets_->setText(Text::presetsTitle);
    presets_->setLeadingSymbol(QStringLiteral("wand.and.stars"));
    presets_->setAccessibleName(Text::presetsTitle);
    presets_->setToolTip(Text::presetsHelp());
    auto* presetMenu = new QMenu(presets_);
    for (const RandomStringPresetRow& preset : randomStringPresetTable) {
        // The action's lambda runs long after the loop has ended, so it captures this plain value
        // and not a reference to the loop's row.
        const RandomStringPreset value = preset.value;
        connect(presetMenu->addAction(vantrell::literalTitle(Text::stringPresetTitle(value))), &QAction::triggered,
                this, [this, value] { applyPreset(value); });
    }
    presets_->setMenu(presetMenu);
    toolbar->addLeading(presets_);

    regenerate_ = new ChromeButton(QStringLiteral("arrow.clockwise"));
    regenerate_->setTitle(Text::regenerateTitle);
    regenerate_->setShowsTitle(true);
    regenerate_->setAccessibleName(Text::regenerateTitle);
    regenerate_->setToolTip(Text::regenerateHelp);
    connect(regenerate_, &QAbstractButton::clicked, this, [this] { state_.regenerate(); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // With this context the keys work only while the focus is in this view or one of its children.
    // The default context would claim Ctrl+R for the whole window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { state_.regenerate(); });
    toolbar->addTrailing(regenerate_);
    copyAll_ = new ChromeButton(QStringLiteral("doc.on.doc"));
    copyAll_->setTitle(Text::copyAllTitle);
    copyAll_->setShowsTitle(true);
    copyAll_->setAccessibleName(Text::copyAllTitle);
    connect(copyAll_, &QAbstractButton::clicked, this, [this] { copyAll(); });
    toolbar->addTrailing(copyAll_);
    return toolbar;
}

QWidget* PasswordToolView::buildColumns() {
    columns_ = new QWidget;
    auto* row = new QHBoxLayout(columns_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(columnSpacing);
    // The options column gets no stretch because its width is fixed by fitOptionsColumn(); the
    // results take the rest of the row.
    row->addWidget(buildOptionsColumn());
    resultsColumn_ = buildResults();
    row->addWidget(resultsColumn_, 1);
    // Installed last, since a resize leads to fitOptionsColumn(), which uses both columns.
    columns_->installEventFilter(this);
    return columns_;
}

// Watches the columns' container because its width, not the whole view's, is what the two columns
// share. The event is passed on, so the container still handles its own resize.
bool PasswordToolView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == columns_ && event->type() == QEvent::Resize) fitOptionsColumn();
    return QWidget::eventFilter(watched, event);
}

void PasswordToolView::fitOptionsColumn() {
    // At the smallest window the form's whole width would leave the results
    // less than their least and the two columns would overlap; the form
    // narrows first, as far as its rows allow.
    const int room = columns_->width() - columnSpacing - resultsColumn_->minimumSizeHint().width();
    // For example, columns 600 wide with results needing 400 leave 600 - 16 - 400 = 184, which is
    // raised to the least width of 240. A wide window is capped at the form's own width, so extra
    // room goes to the results. The clamp needs leastOptionsWidth to be no greater than that
    // width.
    optionsColumn_->setFixedWidth(std::clamp(room, leastOptionsWidth, PasswordOptionsForm::width));
}

FirstFrameDeferred* PasswordToolView::buildOptionsColumn() {
    // The form comes after the first frame; its placeholder fills the same
    // column so the results do not move when it arrives.
    auto* placeholder = new QWidget;
    placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The first argument is a factory that runs later, when the column wants its real content. It
    // also sets form_, which is how the rest of the view learns that the form exists.
    optionsColumn_ = new FirstFrameDeferred(
        [this](QWidget* parent) {
            form_ = new PasswordOptionsForm(state_, parent);
            return form_;
        },
        placeholder);
    // Starts at the full width; the container's first resize then fits it to the room there is.
    optionsColumn_->setFixedWidth(PasswordOptionsForm::width);
    return optionsColumn_;
}

// Stacks the meter, header, boxed output and status line. Only the box has stretch, so it takes
// the spare height while the others keep theirs.
QWidget* PasswordToolView::buildResults() {
    auto* results = new QWidget;
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(resultsSpacing);
    meter_ = new EntropyMeter;
    column->addWidget(meter_);
    header_ = new PaneHeader(Text::generatedTitle);
    column->addWidget(header_);
    // Holds the list and the empty message as two pages in the same place; refresh() picks one of
    // them.
    results_ = new QStackedWidget;
    list_ = new GeneratedStringList;
    results_->addWidget(list_);
    empty_ = new QuietEmptyState(QStringLiteral("character.cursor.ibeam"), Text::emptyTitle);
    results_->addWidget(empty_);
    column->addWidget(new EditorBox(results_), 1);
    status_ = new StatusLine;
    column->addWidget(status_);
    return results;
}

// The preset is applied on top of the current options, not on fresh defaults. The widgets follow
// through the changed signal, so nothing is updated here.
void PasswordToolView::applyPreset(RandomStringPreset preset) { state_.setOptions(applied(preset, state_.options())); }

// With no output it returns false before touching the clipboard, so whatever was copied earlier
// stays there.
bool PasswordToolView::copyAll() {
    const QStringList& output = state_.output();
    if (output.isEmpty()) return false;
    // The flags are concealed and not transient: the data carries the concealed type and the
    // password manager hint. The result is true only if the clipboard reads back the same text.
    return Pasteboard::copy(Text::copyAllText(output), true, false);
}

// Reads the state and assigns nothing to it. It updates everything in one pass, so the meter, list
// and status line describe the same options and output.
void PasswordToolView::refresh() {
    const PasswordOptions& options = state_.options();
    const QStringList& output = state_.output();
    const auto generated = static_cast<int>(output.size());
    modeTabs_->refresh();
    copyAll_->setEnabled(!output.isEmpty());
    // The bits come from the options and not from the strings, so the meter gets a value even when
    // the output is empty.
    meter_->setBits(PasswordTool::entropyBits(options));
    header_->setDetail(Text::headerDetail(generated));
    list_->setStrings(output, options.mode);
    // The cast gives both branches a common pointer type; the two page classes are unrelated to
    // each other, so the expression would not compile without it.
    results_->setCurrentWidget(output.isEmpty() ? static_cast<QWidget*>(empty_) : list_);
    // Both numbers are passed so that 40 strings for a requested 100 can be told from a full
    // result.
    status_->setValues(Text::statusValues(generated, options.count));
    // Null until the deferred column has built the form; the ready handler makes up for the calls
    // missed before that.
    if (form_) form_->refresh();
}

}  // namespace tinkerdesk

#include "moc_PasswordToolView.cpp"
