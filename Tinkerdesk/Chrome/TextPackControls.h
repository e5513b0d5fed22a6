#pragma once
// The compact controls of the text pack toolbars and result rows: a text
// field that Escape clears, a titled number field with its stepper, a glyph
// toggle, a stat card, "Apply to Input" and "Swap", and the locale's grouped
// integer that their texts use.

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPainter;
class QRectF;
class QSpinBox;

class QGridLayout;

namespace tinkerdesk {

class ChromeButton;
class ResultCard;

// A title as a button, check box or menu item shows it: "&" stays an
// ampersand instead of marking the next letter as the shortcut key.
QString textPackButtonTitle(const QString& title);

// The integer as the locale writes it, with its digit grouping ("1,234" in
// en_US, "1.234" in de_DE). Callers pass the locale so tests can pin it.
QString formatGroupedInteger(std::int64_t value, const QLocale& locale = QLocale());

// Places a checklist's rows in as many columns of at least minimumWidth as
// width holds, row by row; nothing moves when the count of columns is the
// one laid out last (columns, updated). With fill, the rows take their
// columns' whole width and the columns share the width equally.
void placeChecklistRows(QGridLayout* grid, const std::vector<QWidget*>& rows, int width, int minimumWidth,
                        int spacing, int& columns, bool fill = false);

// The checklist card of the screens that remove or fix kinds of characters
// (strip characters, whitespace): a row per kind with its check box, any
// control the screen adds after it, and the count of what the kind changed
// at the row's end, in as many columns as the screen's width holds.
class TextPackChecklist {
public:
    struct Row {
        QWidget* view = nullptr;
        QCheckBox* box = nullptr;
        QLabel* count = nullptr;
    };
    // One kind: the slot its row takes (the kind's value), its box's title
    // and, where given, its box's help.
    struct Entry {
        std::size_t slot;
        QString title;
        std::optional<QString> help;
    };
    using Toggled = std::function<void(std::size_t slot, bool on)>;
    using AddControls = std::function<void(std::size_t slot, QWidget* row, QHBoxLayout* line)>;

    TextPackChecklist(std::size_t slotCount, int minimumColumnWidth);

    // Makes the card with the entries' rows, in the entries' order; a click
    // on a box calls toggled, and addControls may add to each row after its
    // box. Lays the rows out for screenWidth.
    ResultCard* makeCard(QObject* context, const std::vector<Entry>& entries, const Toggled& toggled,
                         const AddControls& addControls, int screenWidth);
    // Lays the rows out again for the screen's width, if they exist.
    void layoutRows(int screenWidth);
    // The row in a slot (all null before the card is made).
    const Row& row(std::size_t slot) const { return rows_[slot]; }
    // Shows a row's count, or hides it without one. A count that says
    // nothing changed is quiet; any other takes the accent, readable on the
    // screen's window background.
    static void showCount(QLabel* label, const std::optional<QString>& count, bool nothing, const QWidget* screen);

private:
    std::vector<Row> rows_;
    QGridLayout* grid_ = nullptr;
    int columns_ = 0;
    int minimumColumnWidth_;
};

// The count bar of the counting screens: a capsule of the bar's rectangle
// in the product accent at 35 % opacity.
void paintTextPackBar(QPainter& painter, const QRectF& bar);

// The width at which a one-line field shows the text whole, in its font
// and its style's frame.
int lineEditWidthShowing(const QLineEdit* field, const QString& text);

// A one-line field in the mono style with the placeholder as prompt (and as
// help and accessible name unless help is given), at the width asked or the
// one that shows the prompt whole, whichever is wider. Escape clears it.
class TextPackField final : public QLineEdit {
    Q_OBJECT

public:
    TextPackField(const QString& placeholder, int width, std::optional<QString> help = std::nullopt,
                  QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "Title [ 12 ][+-]": the title in the secondary colour, then a spin box in
// plain digits (no grouping), right aligned, that clamps what is typed into
// its range and steps by step.
class TextPackNumberField final : public QWidget {
    Q_OBJECT

public:
    TextPackNumberField(const QString& title, int minimum, int maximum, int width, int step = 1,
                        QWidget* parent = nullptr);

    int value() const;
    // Shows the value (clamped) without announcing it.
    void setValue(int value);
    QSpinBox* spinBox() const { return spin_; }
    QLabel* titleLabel() const { return title_; }
    // The value a typed text stores: its number clamped into the range, or
    // nothing for text that is no number.
    static std::optional<int> clampedEntry(const QString& text, int minimum, int maximum);

signals:
    void valueChanged(int value);

private:
    QLabel* title_;
    QSpinBox* spin_;
};

// A small checkable button showing a glyph in the monoSmall style, at least
// 18 pixels wide; its help is its accessible name and its accessible value
// says "On" or "Off".
class TextPackFlagToggle final : public QToolButton {
    Q_OBJECT

public:
    static constexpr int minimumGlyphWidth = 18;

    TextPackFlagToggle(const QString& glyph, const QString& help, QWidget* parent = nullptr);

    static QString accessibleValue(bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); }
};

// A result card: the value in the numeral style over the label in the
// footnote style; one accessible element "label: value".
class TextPackStatCard final : public QWidget {
    Q_OBJECT

public:
    TextPackStatCard(const QString& label, const QString& value, std::optional<QString> help = std::nullopt,
                     QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    const QString& label() const { return label_; }
    static QString accessibleText(const QString& label, const QString& value) { return label + QStringLiteral(": ") + value; }
    QLabel* labelView() const { return labelLabel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLabelColor();

    QString label_;
    QLabel* valueLabel_;
    QLabel* labelLabel_;
};

namespace TextPackControlsText {
inline const QString applyTitle = QStringLiteral("Apply to Input");
inline const QString applySymbol = QStringLiteral("arrow.left.circle");
inline const QString applyHelp = QStringLiteral("Replace the input with the output to chain operations");
inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapSymbol = QStringLiteral("arrow.left.arrow.right");
inline const QString swapHelp = QStringLiteral("Convert the output back");

// Whether "Apply to Input" is off: asked to be, no output, or the output
// already is the input.
bool applyDisabled(const QString& output, const QString& input, bool disabled);
}  // namespace TextPackControlsText

// "Apply to Input": writes the output into the input.
ChromeButton* makeTextPackApplyButton(std::function<void()> action, QWidget* parent = nullptr);
// "Swap": converts the output back.
ChromeButton* makeTextPackSwapButton(std::function<void()> action, QWidget* parent = nullptr);

}  // namespace tinkerdesk
