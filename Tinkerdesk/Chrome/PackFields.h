#pragma once
// The number fields of the pack screens' toolbars: the seed of a seeded
// generator with its "New Seed" dice, and a count with its stepper.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QEvent;
class QLineEdit;

namespace tinkerdesk {

class ChromeButton;
class ToolIconButton;

// "Seed", a right-aligned field of plain digits and the "New Seed" dice.
class PackSeedField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 84;
    static constexpr int spacing = 4;

    PackSeedField(std::function<std::uint64_t()> get, std::function<void(std::uint64_t)> set,
                      QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    ToolIconButton* newSeedButton() const { return newSeed_; }

public slots:
    // Shows the bound seed (leaves a typed text that already reads as it).
    void refresh();

private:
    void edited(const QString& text);

    std::function<std::uint64_t()> get_;
    std::function<void(std::uint64_t)> set_;
    QLineEdit* field_;
    ToolIconButton* newSeed_;
};

// A count: a field in the locale's digits with a stepper. Every change is
// clamped to the range at once, typed values included, so "5000" in 1 to
// 1,000 shows "1,000" right after the edit.
class PackCountField final : public QWidget {
    Q_OBJECT

public:
    static constexpr int fieldWidth = 56;

    PackCountField(QString title, std::function<qint64()> get, std::function<void(qint64)> set, qint64 lowest,
                       qint64 highest, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QLineEdit* field() const { return field_; }
    ChromeButton* upButton() const { return up_; }
    ChromeButton* downButton() const { return down_; }
    // One step up or down, within the range.
    void step(int direction);

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void edited(const QString& text);
    void write(qint64 value);

    QString title_;
    std::function<qint64()> get_;
    std::function<void(qint64)> set_;
    qint64 lowest_;
    qint64 highest_;
    QLineEdit* field_;
    ChromeButton* up_;
    ChromeButton* down_;
};

}  // namespace tinkerdesk
