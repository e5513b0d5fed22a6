/*
 * Lays out the data size screen and refills it from one parsed size and two stored transfer texts.
 * The constructor makes the widgets once, and render() computes the outcome, writes it into them
 * and tells the base class which body to show. The bandwidth and duration fields hold no state of
 * their own: they write to the defaults, and a watch on both keys leads back to a refresh. The
 * three unit cards are shared by a row and a column arrangement, and move to whichever one is in
 * use.
 */
#include "Tinkerdesk/MiscPack/MiscDataSizeView.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

namespace Text = MiscPackText;

// Used both by the layout and by the size calculations below; the two must agree or the computed
// sizes would not match what is laid out.
constexpr int cardSpacing = 12;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// One arrangement of the unit cards: a row or a column, 12 apart. Its ideal
// width is the cards' own (each at least 220 wide), counted whether or not
// the cards are in it just now, so the choice between the arrangements does
// not depend on which one last held them.
class UnitCardsArrangement final : public QWidget {
public:
    // Stores pointers to the cards without adding them to the layout. Both arrangements are given
    // the same three cards, and take() decides which one holds them.
    UnitCardsArrangement(QBoxLayout::Direction direction, const std::array<MiscCard*, 3>& cards)
        : cards_(cards), layout_(new QBoxLayout(direction, this)) {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(cardSpacing);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Adding a card to this layout moves it out of the other arrangement and makes it a child of
    // this widget. Qt hides a widget when its parent changes, so each card is shown again.
    void take() {
        for (MiscCard* card : cards_) {
            // In a row, equal stretch shares the width and top alignment lets shorter cards keep
            // their own height. In a column, no alignment is set, so each card fills the width.
            layout_->addWidget(card, isRow() ? 1 : 0, isRow() ? Qt::AlignTop : Qt::Alignment());
            card->show();
        }
    }

    // Cards with hints of 180x90, 250x120 and 200x100 count as 220, 250 and 220 wide. The row is
    // then 690 plus two gaps of 12, so 714x120; the column is 250 wide and 310 plus 24, so 334
    // high.
    QSize sizeHint() const override {
        int width = 0;
        int height = 0;
        for (const MiscCard* card : cards_) {
            const QSize hint = card->sizeHint();
            const int w = std::max(Text::dataSizeCardMinWidth, hint.width());
            width = isRow() ? width + w : std::max(width, w);
            height = isRow() ? std::max(height, hint.height()) : height + hint.height();
        }
        const int gaps = cardSpacing * (static_cast<int>(cards_.size()) - 1);
        return isRow() ? QSize(width + gaps, height) : QSize(width, height + gaps);
    }
    // A row does not offer to shrink below its full ideal width, while the column can go down to a
    // single card's minimum.
    QSize minimumSizeHint() const override {
        return {isRow() ? sizeHint().width() : Text::dataSizeCardMinWidth, 0};
    }
    bool hasHeightForWidth() const override { return true; }
    // The column adds up the card heights at the full width plus the gaps; the row takes the
    // tallest card at its share of the width. Cards without height-for-width count with their
    // hint.
    int heightForWidth(int width) const override {
        if (!isRow()) {
            int height = cardSpacing * (static_cast<int>(cards_.size()) - 1);
            for (const MiscCard* card : cards_)
                height += card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
            return height;
        }
        // Equal shares, matching the equal stretch in take(): a width of 714 leaves 690 after the
        // gaps, so 230 for each card. Integer division drops any remainder.
        const int each = (width - cardSpacing * (static_cast<int>(cards_.size()) - 1)) / static_cast<int>(cards_.size());
        int height = 0;
        for (const MiscCard* card : cards_)
            height = std::max(height, card->hasHeightForWidth() ? card->heightForWidth(each) : card->sizeHint().height());
        return height;
    }

private:
    // The layout's direction is the only record of which arrangement this is; anything but
    // LeftToRight counts as a column.
    bool isRow() const { return layout_->direction() == QBoxLayout::LeftToRight; }

    // Plain pointers that do not own: a card belongs to its current Qt parent, which changes with
    // each switch.
    std::array<MiscCard*, 3> cards_;
    QBoxLayout* layout_;
};

// The transfer card's divider: a hairline with 4 points above and below.
class Divider final : public QWidget {
public:
    // Four above, one for the line and four below. The line's offset in paintEvent relies on this
    // height.
    Divider() { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 4, width(), 1), ChromeStyle::hairline(this));
    }
};

}  // namespace

// The base class gets the prompt, the empty state and the samples first; result widgets are then
// added from top to bottom. defaults is kept by reference and used by later callbacks, so it must
// outlive this view.
MiscDataSizeView::MiscDataSizeView(PackToolState& state, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : MiscSingleValueScreen(state, {Text::dataSizePrompt, Text::dataSizeAxName, Text::dataSizeInputMinWidth},
                            {Text::dataSizeEmptySymbol, Text::dataSizeEmptyTitle,
                             QStringList(Text::dataSizeSamples().begin(), Text::dataSizeSamples().end())},
                            parent),
      defaults_(defaults) {
    headline_ = new MiscHeadline(Text::dataSizeHeadlineAxName);
    addResult(headline_);

    const auto& cards = Text::dataSizeCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // cards_ has room for three, so dataSizeCards() must not grow without it.
        cards_[i] = new MiscCard(cards[i].title, cards[i].detail);
        cards_[i]->setMinimumWidth(Text::dataSizeCardMinWidth);
    }
    unitCards_ = new FirstFitStack;
    auto* row = new UnitCardsArrangement(QBoxLayout::LeftToRight, cards_);
    auto* stacked = new UnitCardsArrangement(QBoxLayout::TopToBottom, cards_);
    // The row takes the cards up front, so they have a parent before any switch happens.
    row->take();
    // Index 0 means the row because it is added first below; swapping the two addArrangement calls
    // would send the cards to the wrong arrangement.
    unitCards_->setOnSwitch([row, stacked](int index) { (index == 0 ? row : stacked)->take(); });
    unitCards_->addArrangement(row);
    unitCards_->addArrangement(stacked);
    addResult(unitCards_);

    transfer_ = new MiscCard(Text::dataSizeTransferTitle);
    // The binding reads and writes the stored setting directly, so an edit reaches the rows
    // through the watch below and not through a call from here.
    bandwidth_ = new MiscLabeledField(
        Text::dataSizeBandwidthLabel, Text::dataSizeBandwidthPrompt,
        TextBinding{[this] { return readDataSizeBandwidth(defaults_); },
                    [this](const QString& text) {
                        MiscPackSettings::writeString(defaults_, MiscPackKeys::dataSizeBandwidth, text);
                    }},
        Text::dataSizeTransferLabelWidth);
    takes_ = new DataRow(Text::dataSizeTakesLabel, QString(), DataRow::Layout::inlined(Text::dataSizeTransferLabelWidth),
                         true, Text::dataSizeTakesInfo);
    duration_ = new MiscLabeledField(
        Text::dataSizeDurationLabel, Text::dataSizeDurationPrompt,
        TextBinding{[this] { return readDataSizeDuration(defaults_); },
                    [this](const QString& text) {
                        MiscPackSettings::writeString(defaults_, MiscPackKeys::dataSizeDuration, text);
                    }},
        Text::dataSizeTransferLabelWidth);
    needs_ = new DataRow(Text::dataSizeNeedsLabel, QString(), DataRow::Layout::inlined(Text::dataSizeTransferLabelWidth),
                         true);
    transfer_->addRow(bandwidth_);
    transfer_->addRow(takes_);
    transfer_->addRow(new Divider);
    transfer_->addRow(duration_);
    transfer_->addRow(needs_);
    addResult(transfer_);

    // Covers both fields with one callback: a change of either text recomputes the whole screen,
    // whoever wrote it.
    MiscPackSettings::watch(defaults_, {MiscPackKeys::dataSizeBandwidth, MiscPackKeys::dataSizeDuration}, this,
                            [this] { refresh(); });
    // Must stay last, since render() dereferences the widgets made above. It also belongs here and
    // not in the base constructor, where a virtual call would not reach this class's render().
    refresh();
}

// Rows are matched by position and created the first time they are needed. The symbol is set only
// on creation, so each call for a card must bring the same units in the same order; rows past the
// end of a shorter list would keep their old values.
void MiscDataSizeView::showUnitRows(int card, const std::vector<DataSizeRow>& rows) {
    std::vector<DataRow*>& made = rows_[static_cast<std::size_t>(card)];
    const int labelWidth = Text::dataSizeCards()[static_cast<std::size_t>(card)].labelWidth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Since i rises one at a time, a missing row is always the next one, and push_back places
        // it exactly at index i.
        if (i == made.size()) {
            made.push_back(new DataRow(qt(rows[i].symbol), qt(rows[i].value), DataRow::Layout::inlined(labelWidth), true));
            cards_[static_cast<std::size_t>(card)]->addRow(made.back());
        }
        made[i]->setValue(qt(rows[i].value));
    }
}

// Keeps the outcome for outcome() and returns early for blank or failed input. The result widgets
// are then left with their previous texts, which the next successful parse overwrites.
MiscSingleValueScreen::Body MiscDataSizeView::render(const QString& input) {
    outcome_ = Text::dataSizeOutcome(input);
    switch (outcome_.kind) {
    case MiscDataSizeOutcome::Kind::none: return Body::empty;
    case MiscDataSizeOutcome::Kind::failure:
        showFailure(outcome_.message);
        setStatus({std::nullopt, std::nullopt, outcome_.message, outcome_.trailing});
        return Body::failure;
    case MiscDataSizeOutcome::Kind::parsed: break;
    }
    headline_->setValue(outcome_.headline, outcome_.caption);
    showUnitRows(0, outcome_.rows.si);
    showUnitRows(1, outcome_.rows.iec);
    showUnitRows(2, outcome_.rows.bits);
    // Each stored text is read once and used for both the field and its answer, so the two cannot
    // disagree within one pass.
    const QString bandwidth = readDataSizeBandwidth(defaults_);
    const QString duration = readDataSizeDuration(defaults_);
    bandwidth_->showText(bandwidth);
    duration_->showText(duration);
    // The transfer answers take the parsed bits, not the byte count shown in the headline.
    takes_->setValue(Text::dataSizeTakes(outcome_.value.bits, bandwidth));
    needs_->setValue(Text::dataSizeNeeds(outcome_.value.bits, duration));
    setStatus({outcome_.status, std::nullopt, std::nullopt, outcome_.trailing});
    return Body::result;
}

}  // namespace tinkerdesk

#include "moc_MiscDataSizeView.cpp"
