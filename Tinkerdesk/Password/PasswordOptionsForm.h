#pragma once
// The password screen's options column: every row of every mode is made
// once, and the rows of the current mode are shown, then the count row.
// Each control writes one field of the state's options on every change
// (each keystroke of a text field), which regenerates at once; refresh()
// shows the options again without writing them.

#include <QAbstractSpinBox>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "TinkerdeskKit/Encoding/PasswordTool.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace tinkerdesk {

class ChromeMenuButton;
class PasswordState;

// The count: a field that takes any integer typed into it, as the locale
// writes it (5000 and 0 stay as typed, and the generator clamps them), and
// arrows that step within 1 … 1000.
class PasswordCountField final : public QAbstractSpinBox {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 56;

    explicit PasswordCountField(QWidget* parent = nullptr);

    // Shows the count, unless the text typed already means it.
    void setCount(std::int64_t count);
    std::optional<std::int64_t> typedCount() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void countEdited(std::int64_t count);

protected:
    StepEnabled stepEnabled() const override;

private:
    std::int64_t shown_ = 0;
};

class PasswordOptionsForm final : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 296;
    static constexpr int labelWidth = 72;

    explicit PasswordOptionsForm(PasswordState& state, QWidget* parent = nullptr);

    QSpinBox* lengthStepper() const { return length_; }
    QSlider* lengthSlider() const { return slider_; }
    QCheckBox* uppercaseToggle() const { return uppercase_; }
    QCheckBox* lowercaseToggle() const { return lowercase_; }
    QCheckBox* digitsToggle() const { return digits_; }
    QCheckBox* symbolsToggle() const { return symbols_; }
    QWidget* symbolsRow() const { return symbolsRow_; }
    QLineEdit* symbolsField() const { return symbolsField_; }
    QCheckBox* avoidLookAlikesToggle() const { return avoid_; }
    QSpinBox* wordsStepper() const { return words_; }
    QWidget* separatorRow() const { return separatorRow_; }
    QLineEdit* separatorField() const { return separator_; }
    QCheckBox* capitalizeToggle() const { return capitalize_; }
    QCheckBox* addDigitToggle() const { return addDigit_; }
    QWidget* alphabetRow() const { return alphabetRow_; }
    QLineEdit* alphabetField() const { return alphabet_; }
    ChromeMenuButton* alphabetPresets() const { return alphabetPresets_; }
    QWidget* alphabetWarning() const { return warning_; }
    QSpinBox* customLengthStepper() const { return customLength_; }
    QWidget* prefixRow() const { return prefixRow_; }
    QLineEdit* prefixField() const { return prefix_; }
    QSpinBox* groupsStepper() const { return groups_; }
    QWidget* groupSeparatorRow() const { return groupSeparatorRow_; }
    QLineEdit* groupSeparatorField() const { return groupSeparator_; }
    PasswordCountField* countField() const { return count_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Assigns the options with one field changed.
    void change(const std::function<void(PasswordOptions&)>& edit);
    void recolor();

    PasswordState& state_;
    QSpinBox* length_;
    QSlider* slider_;
    QCheckBox* uppercase_;
    QCheckBox* lowercase_;
    QCheckBox* digits_;
    QCheckBox* symbols_;
    QWidget* symbolsRow_;
    QLineEdit* symbolsField_;
    QCheckBox* avoid_;
    QSpinBox* words_;
    QWidget* separatorRow_;
    QLineEdit* separator_;
    QCheckBox* capitalize_;
    QCheckBox* addDigit_;
    QWidget* alphabetRow_;
    QLineEdit* alphabet_;
    ChromeMenuButton* alphabetPresets_;
    QWidget* warning_;
    QLabel* warningIcon_;
    QLabel* warningText_;
    QSpinBox* customLength_;
    QWidget* prefixRow_;
    QLineEdit* prefix_;
    QSpinBox* groups_;
    QWidget* groupSeparatorRow_;
    QLineEdit* groupSeparator_;
    PasswordCountField* count_;
};

}  // namespace tinkerdesk
