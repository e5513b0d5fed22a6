#pragma once
// The frame of the Misc pack's single-value screens (durations, Roman
// numerals, number words, data sizes): a tool bar row with the input field
// and the screen's own controls, then one of three bodies — the quiet empty
// state with its samples, the error line, or the result in a vertical
// scroll — and the status line under the failure and result bodies. The
// bodies are built once and kept in a stack; a refresh only changes their
// texts and which one shows.
//
// The frame edits the input of the tool's PackToolState and refreshes on
// every change of it; a screen calls refresh() itself for its settings.

#include <QWidget>

#include <functional>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Core/PackStates.h"

class QComboBox;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tinkerdesk {

class MiscErrorLine;
class MiscInputField;
class QuietEmptyState;
class ToolBarRow;
class ToolScreen;

class MiscSingleValueScreen : public QWidget {
    Q_OBJECT

public:
    enum class Body { empty = 0, failure = 1, result = 2 };

    PackToolState& state() const { return state_; }
    Body body() const { return body_; }

    MiscInputField* inputField() const { return input_; }
    ToolBarRow* toolBar() const { return toolBar_; }
    QuietEmptyState* emptyState() const { return empty_; }
    MiscErrorLine* errorLine() const { return error_; }
    StatusLine* statusLine() const { return status_; }
    QScrollArea* resultScroll() const { return scroll_; }
    QWidget* resultColumn() const { return column_; }
    // How many times the screen worked out its outcome (once per change).
    int refreshCount() const { return refreshes_; }

public slots:
    void refresh();

protected:
    struct Input {
        QString prompt;
        QString axLabel;
        int minimumWidth = 200;
    };
    struct Empty {
        QString symbol;
        QString title;
        QStringList samples;
    };

    MiscSingleValueScreen(PackToolState& state, Input input, Empty empty, QWidget* parent);

    // The screen's work in a refresh: show the outcome of the input and say
    // which body it needs. Called once per change.
    virtual Body render(const QString& input) = 0;

    // The result body's column (spacing 12), for the screen's headline and cards.
    QVBoxLayout* resultLayout() const { return columnLayout_; }
    // A tool bar pop-up with its title beside it.
    static QWidget* makeTitledPicker(const QString& title, QComboBox* picker);
    // Appends to the result column, above its closing stretch.
    void addResult(QWidget* widget);
    void showFailure(const QString& message, std::optional<QString> fixTitle = std::nullopt,
                     std::function<void()> fix = {});
    void setStatus(StatusLineValues values);

private:
    PackToolState& state_;
    Body body_ = Body::empty;
    int refreshes_ = 0;
    ToolScreen* screen_;
    ToolBarRow* toolBar_;
    MiscInputField* input_;
    QStackedWidget* stack_;
    QuietEmptyState* empty_;
    MiscErrorLine* error_;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* columnLayout_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
