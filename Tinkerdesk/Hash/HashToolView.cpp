/*
 * Builds the hash screen around one HashState and keeps its widgets in step with it. Edits go from
 * a widget to a state setter, the state emits changed(), and refresh() copies the state back into
 * the widgets. The live compute runs beside this loop and triggers the same refresh when its
 * working flag changes. The view refers to the caller's state without owning it, so the state must
 * outlive the view.
 */
#include "Tinkerdesk/Hash/HashToolView.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Hash/HashPanes.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "Tinkerdesk/Hash/HashText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;

// The order must follow the enumerator values: the combo box is filled from this array and its
// index looks up the format here, while refresh() casts the format straight to an index.
constexpr std::array<HashOutputFormat, 3> allFormats = {HashOutputFormat::hexLower, HashOutputFormat::hexUpper,
                                                        HashOutputFormat::base64};

}  // namespace

// All rows are built before the first refresh(), which uses every one of them. They are added in
// the order they stand on the screen, from the toolbar down to the expected checksum.
HashToolView::HashToolView(HashState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildKeyRow());
    buildSourceBodies(screen);
    screen->addContent(buildExpectedRow());

    // The screen's own Ctrl+O: the application's "Open…" leaves it to the
    // hash tool, so the key is never ambiguous.
    openShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    // Limits the key to times when the focus is in this view or one of its children.
    openShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(openShortcut_, &QShortcut::activated, this, &HashToolView::chooseFile);

    // Must exist before refresh() runs, which asks it whether work is going on.
    compute_ = tinkerdesk::liveCompute(state_, this);
    connect(compute_, &LiveComputeBase::workingChanged, this, &HashToolView::refresh);
    connect(&state_, &HashState::changed, this, &HashToolView::refresh);
    // The state emits expectedChanged() ahead of changed(), so the algorithm has already been
    // switched when the refresh for the new checksum runs.
    connect(&state_, &HashState::expectedChanged, this,
            [this] { HashText::autoSelectAlgorithm(state_.expected(), state_); });
    // The state may already hold text, a key or the File source from an earlier visit, and no
    // signal announces that to a new view.
    refresh();
}

HashToolView::~HashToolView() = default;

ToolBarRow* HashToolView::buildToolbar() {
    toolbar_ = new ToolBarRow;
    std::vector<std::pair<HashSource, QString>> sources;
    for (HashSource source : allHashSources) sources.emplace_back(source, HashText::sourceTitle(source));
    sourceTabs_ = new ModeTabs(std::move(sources),
                               ModeBinding<HashSource>{[this] { return state_.source(); },
                                                       [this](const HashSource& source) { state_.setSource(source); }});
    sourceTabs_->setAccessibleName(QStringLiteral("Source"));
    toolbar_->addLeading(sourceTabs_);
    picker_ = new HashAlgorithmPicker(state_);
    toolbar_->addLeading(picker_);

    workingLabel_ = new WorkingLabel;
    toolbar_->addTrailing(workingLabel_);
    // Its pop-up list is made when it is first opened.
    format_ = PackScreenParts::makePicker(QStringLiteral("Output"), HashText::formatHelp);
    for (HashOutputFormat format : allFormats) format_->addItem(HashText::formatTitle(format));
    // activated comes from the user's choice only, so setCurrentIndex in refresh() does not come
    // back through here.
    connect(format_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(allFormats.size()))
            state_.setFormat(allFormats[static_cast<std::size_t>(index)]);
    });
    toolbar_->addTrailing(format_);
    hmac_ = new QCheckBox(HashText::hmacTitle);
    hmac_->setToolTip(HashText::hmacHelp);
    hmac_->setFont(Type::font(Type::Style::subheadline));
    // Unlike activated above, toggled also fires when refresh() calls setChecked; the comparison
    // stops that echo.
    connect(hmac_, &QCheckBox::toggled, this, [this](bool on) {
        if (state_.hmac() != on) state_.setHMAC(on);
    });
    toolbar_->addTrailing(hmac_);
    openFile_ = new ChromeButton(QStringLiteral("doc.badge.plus"));
    openFile_->setTitle(HashText::openFileTitle);
    openFile_->setShowsTitle(true);
    openFile_->setToolTip(HashText::openFileHelp);
    openFile_->setAccessibleName(HashText::openFileTitle);
    connect(openFile_, &QAbstractButton::clicked, this, &HashToolView::chooseFile);
    toolbar_->addTrailing(openFile_);
    return toolbar_;
}

HashHMACKeyRow* HashToolView::buildKeyRow() {
    keyRow_ = new HashHMACKeyRow(state_);
    return keyRow_;
}

void HashToolView::buildSourceBodies(ToolScreen* screen) {
    textBody_ = new QWidget;
    auto* text = new QVBoxLayout(textBody_);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(ToolScreen::spacing);
    InputPaneOptions options;
    options.axLabel = HashText::inputAccessibleName;
    options.tool = Tool::hash;
    input_ = new InputPane(HashText::inputTitle,
                           TextBinding{[this] { return state_.input(); },
                                       [this](const QString& value) { state_.setInput(value); }},
                           std::move(options));
    input_->setMinimumHeight(inputMinimumHeight);
    text->addWidget(input_, 1);
    digests_ = new HashDigestList(state_);
    // Stretch 2 against the input's 1: spare height is shared one third to two thirds.
    text->addWidget(digests_, 2);
    screen->addContent(textBody_, 1);
    // Kept for makeFilePane(), which needs the content layout later.
    screen_ = screen;
}

// Most visits hash text: the file pane waits for the File source, and then
// stands where the text body does.
void HashToolView::makeFilePane() {
    filePane_ = new HashFilePane(state_);
    filePane_->hide();
    QVBoxLayout* content = screen_->contentLayout();
    content->insertWidget(content->indexOf(textBody_) + 1, filePane_, 1);
    // Made last, its controls would come last in the Tab order too: they go
    // before the expected checksum's, as they stand above it.
    const auto tabStops = [](QWidget* part) {
        // The focus chain is a ring, so the walk ends on coming back to the part. It collects the
        // descendants that accept Tab, in chain order, and leaves out the part itself.
        std::vector<QWidget*> stops;
        for (QWidget* w = part->nextInFocusChain(); w != part; w = w->nextInFocusChain())
            if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(w);
        return stops;
    };
    const std::vector<QWidget*> below = tabStops(expected_);
    // Without a stop below there is nothing to go before, and front() would be invalid on an empty
    // list.
    if (below.empty()) return;
    QWidget* previous = below.front()->previousInFocusChain();
    // Walks back to the nearest widget that accepts Tab. Returning to the starting stop means
    // there is no other, and ends the loop.
    while (previous != below.front() && !(previous->focusPolicy() & Qt::TabFocus))
        previous = previous->previousInFocusChain();
    // The stops are gathered once, before the chain is altered. Each is then linked behind the one
    // before: with P above and stops A and B, the order becomes P, A, B, then the expected row.
    for (QWidget* stop : tabStops(filePane_)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

HashExpectedRow* HashToolView::buildExpectedRow() {
    expected_ = new HashExpectedRow(state_);
    return expected_;
}

bool HashToolView::working() const { return compute_->working(); }

void HashToolView::chooseFile() { HashFilePane::chooseFile(state_, this); }

// Safe to repeat, as it runs on every state change and may be re-entered when a setter it triggers
// emits changed(): widgets with a value of their own are written only when they differ.
void HashToolView::refresh() {
    const bool file = state_.source() == HashSource::file;
    sourceTabs_->refresh();
    // Shown parts are left to the window while it is not on screen yet: a
    // part shown by hand lays its layout out there and then, at no real
    // width, and again once the window shows.
    PartVisibility::setShown(picker_, file);
    picker_->refresh();
    // Stands for the text compute alone, so it stays hidden for a file even while that compute is
    // working.
    PartVisibility::setShown(workingLabel_, compute_->working() && !file);
    const auto formatIndex = static_cast<int>(state_.format());
    if (format_->currentIndex() != formatIndex) format_->setCurrentIndex(formatIndex);
    if (hmac_->isChecked() != state_.hmac()) hmac_->setChecked(state_.hmac());
    PartVisibility::setShown(openFile_, !file);
    PartVisibility::setShown(keyRow_, state_.hmac());
    keyRow_->refresh();
    PartVisibility::setShown(textBody_, !file);
    // Made at most once. Going back to Text merely hides the pane, and a later return to File
    // finds the same one.
    if (file && !filePane_) makeFilePane();
    if (filePane_) {
        PartVisibility::setShown(filePane_, file);
        // A pane that just came back runs its task, shown on screen or not.
        filePane_->followParameters();
    }
    // Refreshed even while the text body is hidden, so it is current when Text is chosen again.
    input_->refresh();
    digests_->refresh();
    expected_->refresh();
}

}  // namespace tinkerdesk

#include "moc_HashToolView.cpp"
