#pragma once
// The counter-based password's counter: a field of decimal digits that holds
// any unsigned 64-bit value (a spin box holds 32 bits), with buttons one up
// and one down. A typed text that is not such a number (too large, empty) is
// not taken: the field shows the last value again when editing ends. Up from
// the largest value wraps to 0, as the next code after it does; down stops
// at 0.

#include <QWidget>

#include <cstdint>
#include <optional>

class QLineEdit;

namespace tinkerdesk {

class ChromeButton;

class SecurityCounterField final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityCounterField(QWidget* parent = nullptr);

    std::uint64_t value() const { return value_; }
    // Shows the value; announces nothing.
    void setValue(std::uint64_t value);

    // The value of a typed text: plain decimal digits within 64 bits.
    static std::optional<std::uint64_t> parse(const QString& text);
    // One step up (wrapping after the largest value) or down (not below 0).
    static std::uint64_t stepped(std::uint64_t value, int direction);

    QLineEdit* lineEdit() const { return edit_; }
    ChromeButton* upButton() const { return up_; }
    ChromeButton* downButton() const { return down_; }

public slots:
    void stepUp();
    void stepDown();

signals:
    // The user changed the value (typed or stepped).
    void valueEdited(std::uint64_t value);

private:
    void take(std::uint64_t value);
    void refresh();

    std::uint64_t value_ = 0;
    QLineEdit* edit_;
    ChromeButton* up_;
    ChromeButton* down_;
};

}  // namespace tinkerdesk
