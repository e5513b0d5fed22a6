/*
 * Joins a window's IDState and the shared options to the two panes. Edits reach the state or the
 * options, whose signals come back to this view, which then generates or decodes. The options
 * object is shared, so one change to it makes every view connected to it regenerate its own state
 * or decode again.
 */
#include "Tinkerdesk/Identifiers/IDToolView.h"

#include <QBoxLayout>
#include <QEvent>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Identifiers/IDDecodePane.h"
#include "Tinkerdesk/Identifiers/IDGeneratePane.h"
#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

IDToolView::IDToolView(IDState& state, IDToolOptions& extras, vantrell::VantrellDefaults* defaults, QWidget* parent)
    : QWidget(parent), state_(state), extras_(extras), zone_(TimeZone::current()) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    auto* row = new QWidget;
    auto* panes = new QBoxLayout(QBoxLayout::LeftToRight, row);
    row_ = row;
    panes_ = panes;
    // One pane's minimum: the row stacks its panes below the width of two.
    row->setMinimumWidth(paneMinimumWidth);
    // Installed after row_ and panes_ are set, because eventFilter reads both.
    row->installEventFilter(this);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(paneSpacing);
    decode_ = new IDDecodePane(extras_, defaults ? *defaults : vantrell::VantrellDefaults::standard());
    decode_->setMinimumWidth(paneMinimumWidth);
    panes->addWidget(decode_, 1);
    // The pane gets two callbacks instead of a pointer to this view. The second only stores the
    // text; the decode follows from decodeChanged.
    generate_ = new IDGeneratePane(
        state_, extras_, [this] { regenerate(); }, [this](const QString& text) { extras_.setDecodeInput(text); });
    generate_->setMinimumWidth(paneMinimumWidth);
    panes->addWidget(generate_, 1);
    screen->addContent(row, 1);

    connect(&state_, &IDState::generatorInputsChanged, this, &IDToolView::generatorInputsChanged);
    connect(&extras_, &IDToolOptions::generatorOptionsChanged, this, &IDToolView::regenerate);
    connect(&extras_, &IDToolOptions::decodeChanged, this, &IDToolView::decodeAgain);
    // The shared text may have been typed before this view existed, and no signal will repeat it,
    // so it is decoded once here.
    decodeAgain();
}

void IDToolView::regenerate() { state_.generate(extras_); }

bool IDToolView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == row_ && event->type() == QEvent::Resize) {
        // The limit is 2 * 280 + 16 = 576: a row 576 wide holds both panes side by side, one of
        // 575 stacks them.
        const bool sideBySide = row_->width() >= 2 * paneMinimumWidth + paneSpacing;
        const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (panes_->direction() != direction) panes_->setDirection(direction);
    }
    // The resize is only observed; the event still goes on to the row.
    return QWidget::eventFilter(watched, event);
}

void IDToolView::generatorInputsChanged() {
    // A count out of range is corrected first; the correction comes back
    // here and generates.
    if (state_.count() < IDState::minimumCount) return state_.setCount(IDState::minimumCount);
    // For a count of 5000, the nested call made by setCount(1000) generates, and this one returns
    // without generating a second time.
    if (state_.count() > IDState::maximumCount) return state_.setCount(IDState::maximumCount);
    regenerate();
}

void IDToolView::decodeAgain() {
    // The clock is read at each decode, so the age in the status text is as of this call. The cast
    // brings the system clock's ticks to the decoder's.
    decode_->setDecoded(IDText::decode(extras_.decodeInput(), extras_.snowflakeEpoch(), zone_),
                        std::chrono::time_point_cast<IDTicks>(std::chrono::system_clock::now()));
}

}  // namespace tinkerdesk

#include "moc_IDToolView.cpp"
