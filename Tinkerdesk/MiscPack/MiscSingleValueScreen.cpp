/*
 * Builds the widget tree once, then answers a refresh by passing the input text to render() and
 * turning the stack to the body it returns. Text edits go round a loop: the field or a sample link
 * calls setInput on the shared state, whose changed signal runs refresh(). The constructor itself
 * does not refresh, because render() is pure virtual and belongs to the derived class, so the
 * first fill comes from a later call.
 */
#include "Tinkerdesk/MiscPack/MiscSingleValueScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"

namespace tinkerdesk {

MiscSingleValueScreen::MiscSingleValueScreen(PackToolState& state, Input input, Empty empty, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    screen_ = new ToolScreen(this);
    outer->addWidget(screen_);

    toolBar_ = new ToolBarRow;
    input_ = new MiscInputField(input.prompt,
                                {[this] { return state_.input(); }, [this](const QString& text) { state_.setInput(text); }},
                                input.axLabel);
    input_->setMinimumWidth(input.minimumWidth);
    input_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolBar_->addLeading(input_);
    screen_->addContent(toolBar_);

    stack_ = new QStackedWidget;
    empty_ = new QuietEmptyState(empty.symbol, empty.title);
    // The link captures its text by value, since the loop's reference and the list behind it are
    // gone by the time it is clicked.
    for (const QString& sample : empty.samples)
        empty_->addAction(new SampleLink(sample, [this, sample] { state_.setInput(sample); }));
    // The three addWidget calls must keep the order of Body, whose values refresh() uses as stack
    // indexes: empty 0, failure 1, result 2.
    stack_->addWidget(empty_);

    auto* failure = new QWidget;
    auto* failureLayout = new QVBoxLayout(failure);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    error_ = new MiscErrorLine;
    failureLayout->addWidget(error_);
    failureLayout->addStretch(1);
    stack_->addWidget(failure);

    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(QStringLiteral("Result"));
    column_ = new QWidget;
    column_->setAutoFillBackground(false);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 0, 0);
    columnLayout_->setSpacing(12);
    // This stretch stays the last item of the column; addResult() counts on that.
    columnLayout_->addStretch(1);
    scroll_->setWidget(column_);
    stack_->addWidget(scroll_);
    screen_->addContent(stack_, 1);

    status_ = new StatusLine;
    screen_->addContent(status_);

    connect(&state_, &PackToolState::changed, this, &MiscSingleValueScreen::refresh);
}

void MiscSingleValueScreen::refresh() {
    ++refreshes_;
    input_->showText(state_.input());
    body_ = render(state_.input());
    stack_->setCurrentIndex(static_cast<int>(body_));
    status_->setVisible(body_ != Body::empty);
    // Old values are cleared as well as hidden, so they cannot reappear with the next visible
    // body.
    if (body_ == Body::empty) status_->setValues({});
}

QWidget* MiscSingleValueScreen::makeTitledPicker(const QString& title, QComboBox* picker) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* label = new QLabel(title, box);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(picker);
    row->addWidget(label);
    row->addWidget(picker);
    return box;
}

void MiscSingleValueScreen::addResult(QWidget* widget) {
    // The last index is the stretch. With two results in place count() is 3, so the new widget
    // goes in at 2, after them and above the stretch.
    columnLayout_->insertWidget(columnLayout_->count() - 1, widget);
}

// Only fills the error line; it shows once render() returns Body::failure.
void MiscSingleValueScreen::showFailure(const QString& message, std::optional<QString> fixTitle,
                                        std::function<void()> fix) {
    error_->setError(message, std::move(fixTitle), std::move(fix));
}

void MiscSingleValueScreen::setStatus(StatusLineValues values) { status_->setValues(std::move(values)); }

}  // namespace tinkerdesk

#include "moc_MiscSingleValueScreen.cpp"
