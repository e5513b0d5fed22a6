#pragma once
// The text case screen: one line shown in all ten styles as a card of rows,
// or a block of lines converted to the chosen style, over the model's
// TextCaseState. The layout follows the last published result.

#include <QWidget>

#include <array>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/TextCase/TextCaseState.h"

class QComboBox;
class QScrollArea;

namespace tinkerdesk {

class DataRow;
class InputPane;
class OutputPane;
class ResultCard;
class StatusLine;
class ToolScreen;

class TextCaseToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inputMinimumHeight = 90;
    static constexpr int inputMaximumHeight = 140;
    static constexpr int labelWidth = 120;

    explicit TextCaseToolView(TextCaseState& state, QWidget* parent = nullptr);
    ~TextCaseToolView() override;

    TextCaseState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    InputPane* inputPane() const { return input_; }
    QScrollArea* rowsView() const { return rowsScroll_; }
    DataRow* row(std::size_t index) const { return rows_.at(index); }
    OutputPane* blockPane() const { return blockPane_; }
    QComboBox* stylePicker() const { return picker_; }
    StatusLine* rowsStatus() const { return rowsStatus_; }
    StatusLine* blockStatus() const { return blockStatus_; }
    StatusLine* errorStatus() const { return errorStatus_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor; the input, then
    // the parts of each kind of text, of which one kind shows.
    InputPane* buildInput();
    QScrollArea* buildOneLine();
    void buildBlock(ToolScreen* screen);
    void buildTooLarge(ToolScreen* screen);

    void showOutput();

    TextCaseState& state_;
    InputPane* input_;
    QScrollArea* rowsScroll_;
    ResultCard* card_;
    std::array<DataRow*, 10> rows_{};
    StatusLine* rowsStatus_;
    OutputPane* blockPane_;
    QComboBox* picker_;
    StatusLine* blockStatus_;
    StatusLine* errorStatus_;
    QWidget* errorSpace_;
    LiveCompute<TextCaseState>* compute_;
};

}  // namespace tinkerdesk
