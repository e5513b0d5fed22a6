/*
 * Builds the ciphers screen: a toolbar of options, an input and an output pane, and a popup table
 * of Caesar shifts. The controls write to the defaults store and options() reads everything back
 * from it, so the store and not the widgets holds the settings. The computation set up in the
 * constructor takes those options and leaves its outcome in result_, from which refresh draws the
 * output, the status and the state of the swap button. The table is filled anew at each opening,
 * and picking a row writes the shift and the direction.
 */
#include "Tinkerdesk/TextPack/CiphersToolView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = CiphersScreenText;
namespace Type = vantrell::VantrellType;
using TextPackOptions::write;

CiphersToolView::CiphersToolView(PackToolState& io, QWidget* parent)
    : CiphersToolView(io, vantrell::VantrellDefaults::standard(), parent) {}

CiphersToolView::CiphersToolView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::ciphers, io, defaults, parent) {
    std::vector<std::pair<CipherKind, QString>> kinds;
    for (CipherKind kind : allCipherKinds) kinds.emplace_back(kind, Text::title(kind));
    kind_ = new ModeTabs(std::move(kinds), ModeBinding<CipherKind>{[this] { return options().kind; },
                                                                   [this](const CipherKind& kind) {
                                                                       // The this-> is needed: within the constructor the
                                                                       // plain name defaults means the parameter, which the
                                                                       // lambda does not capture.
                                                                       write(this->defaults(), TextPackKeys::cipherKind,
                                                                             rawValue(kind));
                                                                   }});
    kind_->setAccessibleName(Text::kindLabel);
    toolbar()->addLeading(kind_);
    // The tabs carry the decode flag itself as their value, so it is stored without any mapping.
    direction_ = new ModeTabs(std::vector<std::pair<bool, QString>>{{false, Text::directionTitle(false)},
                                                                    {true, Text::directionTitle(true)}},
                              ModeBinding<bool>{[this] { return options().decode; },
                                                [this](const bool& decode) {
                                                    write(this->defaults(), TextPackKeys::cipherDecode, decode);
                                                }});
    direction_->setAccessibleName(Text::directionLabel);
    toolbar()->addLeading(direction_);
    shift_ = new TextPackNumberField(Text::shiftTitle, Text::shiftMinimum, Text::shiftMaximum, 44);
    connect(shift_, &TextPackNumberField::valueChanged, this,
            [this](int value) { write(this->defaults(), TextPackKeys::cipherShift, std::int64_t{value}); });
    toolbar()->addLeading(shift_);
    key_ = new TextPackField(Text::keyPlaceholder, 110, Text::keyHelp);
    // textEdited is sent for the user's typing and not for setText, so refresh can fill the field
    // without causing another write.
    connect(key_, &QLineEdit::textEdited, this,
            [this](const QString& text) { write(this->defaults(), TextPackKeys::cipherKey, text); });
    toolbar()->addLeading(key_);

    allShifts_ = new ChromeButton(Text::allShiftsSymbol);
    allShifts_->setTitle(Text::allShiftsTitle);
    allShifts_->setShowsTitle(true);
    allShifts_->setToolTip(Text::allShiftsHelp);
    allShifts_->setAccessibleName(Text::allShiftsTitle);
    connect(allShifts_, &QAbstractButton::clicked, this, [this] { toggleShifts(); });
    toolbar()->addTrailing(allShifts_);
    swap_ = makeTextPackSwapButton([this] { swap(); });
    toolbar()->addTrailing(swap_);

    // As a popup this is a window of its own, closed by a click outside it and placed in screen
    // coordinates. The view is still its parent and deletes it.
    popover_ = new QFrame(this, Qt::Popup);
    popover_->setFrameShape(QFrame::StyledPanel);
    popover_->setFixedSize(360, 320);
    popover_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(popover_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    column->addWidget(new PaneHeader(Text::shiftsTitle));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rows_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    scroll->setWidget(rows_);
    column->addWidget(scroll, 1);

    const CipherOptions o = options();
    addPanes(Text::inputTitle(o), Text::inputLabel, Text::outputTitle(o), Text::outputLabel(o.kind));
    addStatusLine();
    // The second function captures nothing and works from the key alone, so it touches neither the
    // widgets nor result_. It ignores the cancellation token, so a run that has started goes on to
    // its end.
    makeCompute<CipherOptions, TextPackOutcome>(
        [this] { return options(); },
        [](const TextPackKey<CipherOptions>& key, const CancellationToken&) { return Text::compute(key); },
        [this](TextPackOutcome outcome) { result_ = std::move(outcome); });
    // Comes last because refresh uses the toolbar controls, both panes and the status line, which
    // must exist by now.
    refresh();
}

void CiphersToolView::swap() {
    // Copied before the direction is written, so the text that becomes the input is the one shown
    // when the swap began, even if result_ changes in between.
    const QString output = result_.output;
    const CipherOptions o = options();
    // The direction is flipped only where Text::swapped gives a different one; otherwise the
    // stored flag is left alone.
    if (Text::swapped(o).decode != o.decode) write(defaults(), TextPackKeys::cipherDecode, !o.decode);
    replaceInput(output);
}

void CiphersToolView::fillShifts() {
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted. The
    // stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const CaesarShift& row : Text::shiftRows(io().input())) {
        const QString sample = textPackQt(row.text);
        auto* button = new QPushButton;
        button->setFlat(true);
        button->setToolTip(Text::shiftRowHelp(row.shift));
        button->setAccessibleName(Text::shiftRowLabel(row.shift, sample));
        auto* line = new QHBoxLayout(button);
        line->setContentsMargins(4, 2, 4, 2);
        line->setSpacing(8);
        auto* number = new QLabel(QString::number(row.shift));
        Type::apply(number, Type::Style::subheadline, true);
        number->setFixedWidth(20);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The labels lie on top of the button; letting the mouse through makes a click on the
        // number or the sample reach the button.
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* text = new QLabel;
        Type::apply(text, Type::Style::mono);
        // simplified turns line breaks and runs of spaces into single spaces, which keeps the row
        // on one line. The font is applied first because the 280 pixel cut is measured with it.
        text->setText(text->fontMetrics().elidedText(sample.simplified(), Qt::ElideRight, 280));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(number);
        line->addWidget(text, 1);
        // A push button takes its size hint from its own text and icon, not from a layout placed
        // inside it, so the row's height is passed on here.
        button->setMinimumHeight(line->sizeHint().height());
        HoverHighlight::apply(button);
        // Copied because row is a reference that ends with this pass of the loop, while the click
        // comes later.
        const std::int64_t shift = row.shift;
        connect(button, &QPushButton::clicked, this, [this, shift] { chooseShift(shift); });
        rowsLayout_->addWidget(button);
    }
    rowsLayout_->addStretch(1);
}

// The rows stay in place when the popup closes, so this returns the last filled table until the
// next opening.
QList<QAbstractButton*> CiphersToolView::shiftButtons() const { return rows_->findChildren<QAbstractButton*>(); }

void CiphersToolView::toggleShifts() {
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    // refresh does not touch the table, so it is filled just before showing, from the input of
    // that moment.
    fillShifts();
    // Lines up the right edges, 4 pixels below the button: for a button 100 wide and the popup at
    // 360, x is -260 from the button's left edge.
    popover_->move(allShifts_->mapToGlobal(QPoint(allShifts_->width() - popover_->width(), allShifts_->height() + 4)));
    popover_->show();
}

// The table shows decoded samples, so the direction is set to decode along with the shift;
// otherwise the output would not match the chosen row. The popup is only hidden, since the button
// that sent the click must outlive this call.
void CiphersToolView::chooseShift(std::int64_t shift) {
    write(defaults(), TextPackKeys::cipherShift, shift);
    write(defaults(), TextPackKeys::cipherDecode, true);
    popover_->hide();
}

void CiphersToolView::refresh() {
    const CipherOptions o = options();
    const bool inputEmpty = io().input().isEmpty();
    kind_->refresh();
    kind_->setToolTip(Text::description(o.kind));
    direction_->refresh();
    // A symmetric cipher does the same in both directions, so the tabs are hidden; the stored flag
    // keeps its value.
    direction_->setVisible(!isSymmetric(o.kind));
    shift_->setVisible(o.kind == CipherKind::caesar);
    // The stored shift is 64 bits wide and may lie outside the field's range, so it is clamped
    // before it is narrowed to int. Only the field shows the clamped number; o.shift is not
    // changed.
    shift_->setValue(static_cast<int>(std::clamp<std::int64_t>(o.shift, Text::shiftMinimum, Text::shiftMaximum)));
    key_->setVisible(o.kind == CipherKind::vigenere);
    const QString key = QString::fromStdString(o.key);
    // Setting an equal text would still move the cursor to the end, which would disturb typing in
    // the middle of the key.
    if (key_->text() != key) key_->setText(key);
    workingLabel()->setVisible(working());
    allShifts_->setVisible(o.kind == CipherKind::caesar);
    allShifts_->setEnabled(!inputEmpty);
    // Closed during a run, when result_ may still belong to an earlier input or option.
    swap_->setEnabled(!result_.output.isEmpty() && !working());
    inputPane()->setTitle(Text::inputTitle(o), Text::inputLabel);
    outputPane()->setTitle(Text::outputTitle(o), Text::outputLabel(o.kind));
    outputPane()->setText(result_.output);
    statusLine()->setValues(Text::statusValues(inputEmpty, o.kind, result_));
}

}  // namespace tinkerdesk

#include "moc_CiphersToolView.cpp"
