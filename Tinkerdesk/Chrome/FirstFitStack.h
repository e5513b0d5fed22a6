#pragma once
// The first of several arrangements that fits: a container given the same
// content laid out in a few ways, widest first (one row of cards, two rows,
// one column), which shows the first whose ideal width fits the width it is
// given and the last one when none does. Each arrangement is kept once it
// exists; a resize only switches which one is shown, so the widgets inside
// keep their state and nothing is rebuilt.
//
// An arrangement is either built by the caller up front or given as a
// builder, which the stack calls the first time it must show or measure
// that arrangement: a screen opened on a wide window builds only its wide
// arrangement, and the narrow one waits for a narrow window. Until the
// stack has been given a width it holds to the first arrangement, so a
// widget's default size does not build the narrowest one.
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
    using Builder = std::function<QWidget*()>;

    explicit FirstFitStack(QWidget* parent = nullptr);

    // Appends an arrangement (owned by the stack); the order is the order
    // of preference.
    void addArrangement(QWidget* arrangement);
    // Appends an arrangement built when first needed. The stack's minimum
    // width is the last arrangement's; minimumWidth, when given, tells it
    // without building that arrangement (the same rows as an earlier
    // arrangement's, only stacked, are as narrow as their narrowest column).
    void addArrangement(Builder build, std::function<int()> minimumWidth = {});
    int count() const { return static_cast<int>(arrangements_.size()); }
    bool isBuilt(int index) const { return arrangements_.at(static_cast<std::size_t>(index)).widget != nullptr; }
    // The arrangement at index, built first if it was not yet.
    QWidget* arrangementAt(int index) const;

    // The arrangement that a width selects: the first whose ideal width is
    // at most the width, else the last; -1 while there is none. Measuring
    // an arrangement builds it.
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
    struct Arrangement {
        QWidget* widget = nullptr;
        Builder build;
        std::function<int()> minimumWidth;
    };

    void append(Arrangement arrangement);
    // Whether the stack has a width of its own yet (set by a layout or a
    // resize), rather than a new widget's default.
    bool isSized() const { return testAttribute(Qt::WA_Resized); }
    void select(int index);
    void place();

    // Built on first use, from const measuring too.
    mutable std::vector<Arrangement> arrangements_;
    int current_ = -1;
    std::function<void(int)> onSwitch_;
};

}  // namespace tinkerdesk
