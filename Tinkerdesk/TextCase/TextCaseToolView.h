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
    StatusLine* rowsStatus() const { return rowsStatus_; }
    // A fresh screen shows one line's rows: the block's parts and the too
    // large message are made the first time a result shows them (or they
    // are asked for), in their places below the rows.
    bool hasBlock() const { return blockPane_ != nullptr; }
    bool hasTooLarge() const { return errorStatus_ != nullptr; }
    OutputPane* blockPane();
    QComboBox* stylePicker();
    StatusLine* blockStatus();
    StatusLine* errorStatus();

public slots:
    void refresh();

private:
    // The screen's parts: the input, then the parts of each kind of text, of
    // which one kind shows. The constructor builds the input and the rows.
    InputPane* buildInput();
    QScrollArea* buildOneLine();
    void buildBlock();
    void buildTooLarge();

    void showOutput();
    void showBlockOutput();
    void refreshBlock(bool working);

    TextCaseState& state_;
    InputPane* input_;
    ToolScreen* screen_;
    QScrollArea* rowsScroll_;
    ResultCard* card_;
    std::array<DataRow*, 10> rows_{};
    StatusLine* rowsStatus_;
    OutputPane* blockPane_ = nullptr;
    QComboBox* picker_ = nullptr;
    StatusLine* blockStatus_ = nullptr;
    StatusLine* errorStatus_ = nullptr;
    QWidget* errorSpace_ = nullptr;
    LiveCompute<TextCaseState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
