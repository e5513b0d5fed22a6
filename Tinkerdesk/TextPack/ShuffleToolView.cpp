/*
 * Shuffles, samples or scrambles the input with a seed that is either held in memory or stored as
 * a setting. Mode, count, toggles and the typed seed live in the defaults store, while randomSeed_
 * belongs to this screen and is lost with it. Both feed the options used by the compute step, so
 * the random seed must be drawn before that step is set up. Outcomes land in result_, and
 * refresh() brings the toolbar, the seed popover and the panes in line with the store.
 */
#include "Tinkerdesk/TextPack/ShuffleToolView.h"

#include <QCheckBox>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include <random>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = ShuffleScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

// Joins two 32-bit draws into one 64-bit seed. The first is widened before the shift, as shifting
// a 32-bit value by 32 is undefined. The shift leaves the low half zero, so the XOR just fills it:
// draws 0x1 and 0x2 give 0x0000000100000002.
std::uint64_t ShuffleToolView::drawSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}

ShuffleToolView::ShuffleToolView(PackToolState& io, QWidget* parent)
    : ShuffleToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

ShuffleToolView::ShuffleToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::shuffleLines, io, defaults, parent), randomSeed_(drawSeed()) {
    std::vector<std::pair<ShuffleMode, QString>> modes;
    for (const auto& row : shuffleModeTable) modes.emplace_back(row.value, textPackQt(row.rawValue));
    modeTabs_ = new ModeTabs(std::move(modes),
                             ModeBinding<ShuffleMode>{[this] { return settings().mode; },
                                                      [this](const ShuffleMode& mode) {
                                                          write(this->defaults(), TextPackKeys::shuffleMode, rawValue(mode));
                                                      }});
    modeTabs_->setAccessibleName(Text::modeLabel);
    toolbar()->addLeading(modeTabs_);
    pick_ = new TextPackNumberField(Text::pickTitle, Text::pickMinimum, Text::pickMaximum, 44);
    connect(pick_, &TextPackNumberField::valueChanged, this,
            [this](int value) { write(this->defaults(), TextPackKeys::shuffleCount, std::int64_t{value}); });
    toolbar()->addLeading(pick_);
    keepOrder_ = makeToggle(Text::keepOrderTitle, Text::keepOrderHelp, TextPackKeys::shuffleKeepOrder);
    toolbar()->addLeading(keepOrder_);
    keepEnds_ = makeToggle(Text::keepEndsTitle, QString(), TextPackKeys::shuffleKeepEnds);
    toolbar()->addLeading(keepEnds_);

    seed_ = new ChromeButton(QStringLiteral("dice"));
    seed_->setShowsTitle(true);
    seed_->setToolTip(Text::seedHelp);
    connect(seed_, &QAbstractButton::clicked, this, [this] { toggleSeedPopover(); });
    toolbar()->addTrailing(seed_);
    reshuffle_ = new ChromeButton(Text::reshuffleSymbol);
    reshuffle_->setTitle(Text::reshuffleTitle);
    reshuffle_->setShowsTitle(true);
    reshuffle_->setToolTip(Text::reshuffleHelp);
    reshuffle_->setAccessibleName(Text::reshuffleTitle);
    connect(reshuffle_, &QAbstractButton::clicked, this, [this] { reshuffle(); });
    toolbar()->addTrailing(reshuffle_);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // Ctrl+R works while the focus is in this screen or one of its child widgets, so it does not
    // fire from elsewhere in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // The shortcut is separate from the button and does not follow its enabled state, so that
        // state is checked here.
        if (reshuffle_->isEnabled()) reshuffle();
    });

    // The seed popover: a small frame that closes when the user clicks away.
    popover_ = new QFrame(this, Qt::Popup);
    popover_->setFrameShape(QFrame::StyledPanel);
    popover_->setFixedWidth(220);
    popover_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(popover_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(new PaneHeader(Text::popoverTitle));
    useSeed_ = makeToggle(Text::useSeedTitle, QString(), TextPackKeys::shuffleUseSeed);
    column->addWidget(useSeed_);
    seedField_ = new TextPackField(Text::seedPlaceholder, 180);
    // textEdited fires for typing and not for setText, so filling the field in refresh() does not
    // write the seed back to the store.
    connect(seedField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { write(this->defaults(), TextPackKeys::shuffleSeed, text); });
    column->addWidget(seedField_);
    auto* note = new QLabel(Text::seedNote);
    note->setWordWrap(true);
    Type::apply(note, Type::Style::footnote);
    column->addWidget(note);

    const ShuffleSettings s = settings();
    addPanes(Text::inputTitle(s.mode), Text::inputLabel, Text::outputTitle(s.mode), Text::outputLabel);
    addStatusLine();
    // The options are built from the stored settings and randomSeed_ together. As the random seed
    // stays the same between reshuffles, typing new input reuses it.
    makeCompute<ShuffleOptions, ShuffleOutcome>(
        [this] { return Text::options(settings(), randomSeed_); },
        [](const TextPackKey<ShuffleOptions>& key, const CancellationToken&) { return Text::compute(key); },
        [this](ShuffleOutcome outcome) { result_ = std::move(outcome); });
    refresh();
}

void ShuffleToolView::reshuffle() {
    // With no input nothing changes at all: the seed is kept and a fixed seed stays switched on.
    if (io().input().isEmpty()) return;
    // Drawn before the write below, so that work started by the announced change already sees the
    // new seed and not the old one.
    randomSeed_ = drawSeed();
    // Writing the option announces a change; a fixed seed already off
    // announces nothing, so the new seed is asked for directly too.
    write(defaults(), TextPackKeys::shuffleUseSeed, false);
    computeHelper()->check();
    refresh();
}

void ShuffleToolView::toggleSeedPopover() {
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    // The popover gets its final size before it is placed, because its width goes into the
    // position.
    popover_->adjustSize();
    // Lines up the right edges of popover and button, 4 pixels below the button. With a button 100
    // wide and the popover 220 wide, x is 100 - 220 = -120 from the button's left edge, so the
    // popover grows to the left. mapToGlobal is needed because a popup is placed in screen
    // coordinates.
    const QPoint below = seed_->mapToGlobal(QPoint(seed_->width() - popover_->width(), seed_->height() + 4));
    popover_->move(below);
    popover_->show();
    refresh();
}

void ShuffleToolView::refresh() {
    const ShuffleSettings s = settings();
    const bool inputEmpty = io().input().isEmpty();
    modeTabs_->refresh();
    pick_->setVisible(s.mode == ShuffleMode::sample);
    // Clamped while still 64 bits wide, so the cast to int cannot wrap. A stored 4294967297 cast
    // directly would typically become 1 instead of the maximum.
    pick_->setValue(static_cast<int>(std::clamp<std::int64_t>(s.count, Text::pickMinimum, Text::pickMaximum)));
    keepOrder_->setVisible(s.mode == ShuffleMode::sample);
    keepOrder_->setChecked(s.keepOrder);
    keepEnds_->setVisible(s.mode == ShuffleMode::scramble);
    keepEnds_->setChecked(s.keepEnds);
    workingLabel()->setVisible(working());
    seed_->setTitle(Text::seedButtonTitle(s));
    seed_->setSymbol(Text::seedButtonSymbol(s));
    seed_->setAccessibleName(Text::seedButtonTitle(s));
    reshuffle_->setEnabled(!inputEmpty);
    useSeed_->setChecked(s.useSeed);
    // Set only when it differs, because setText moves the cursor to the end and would disturb
    // someone typing in the middle of the seed.
    if (seedField_->text() != s.seed) seedField_->setText(s.seed);
    seedField_->setEnabled(s.useSeed);
    inputPane()->setTitle(Text::inputTitle(s.mode), Text::inputLabel);
    outputPane()->setTitle(Text::outputTitle(s.mode), Text::outputLabel);
    outputPane()->setText(result_.outcome.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, s, result_, locale()));
}

}  // namespace tinkerdesk

#include "moc_ShuffleToolView.cpp"
