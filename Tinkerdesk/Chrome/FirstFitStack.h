#pragma once
// The first of several arrangements that fits: a container given the same
// content laid out in a few ways, widest first (one row of cards, two rows,
// one column), which shows the first whose ideal width fits the width it is
// given and the last one when none does. Every arrangement is built once by
// the caller and kept; a resize only switches which one is shown, so the
// widgets inside keep their state and nothing is rebuilt.
//
// The caller fills the arrangements with its own widgets. Arrangements that
// share widgets move them into the new arrangement's layout in the switch
// callback (see setOnSwitch), before it is shown.

#include <QWidget>

#include <functional>
#include <vector>

namespace tinkerdesk {

class FirstFitStack final : public QWidget {
    Q_OBJECT

public:
    explicit FirstFitStack(QWidget* parent = nullptr);

    // Appends an arrangement (owned by the stack); the order is the order
    // of preference.
    void addArrangement(QWidget* arrangement);
    int count() const { return static_cast<int>(arrangements_.size()); }
    QWidget* arrangementAt(int index) const { return arrangements_.at(static_cast<std::size_t>(index)); }

    // The arrangement that a width selects: the first whose ideal width is
    // at most the width, else the last; -1 while there is none.
    int indexForWidth(int width) const;
    int currentIndex() const { return current_; }
    QWidget* currentArrangement() const { return current_ < 0 ? nullptr : arrangementAt(current_); }

    // Runs after each switch, with the new index (before it is shown).
    void setOnSwitch(std::function<void(int)> onSwitch) { onSwitch_ = std::move(onSwitch); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void select(int index);
    void place();

    std::vector<QWidget*> arrangements_;
    int current_ = -1;
    std::function<void(int)> onSwitch_;
};

}  // namespace tinkerdesk
