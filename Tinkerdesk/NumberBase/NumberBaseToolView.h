#pragma once
// The number base converter's screen: an integer of any length typed in
// binary, octal, decimal or hexadecimal, shown in all four bases and one
// free radix, and as a bit pattern of 8 to 128 bits with its unsigned,
// signed, hex, float and byte readings. Clicking a bit flips it and rewrites
// the input; choosing another input base re-expresses the input.
//
// The engines are cheap at their 4096-digit cap, so every reading is made on
// the GUI thread whenever the state or the options change, with no task and
// no wait. The screen keeps nothing of its own: it reads and writes the
// window's NumberBaseState and the process-wide NumberBaseToolOptions.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/NumberBase/NumberBaseToolOptions.h"
#include "TinkerdeskKit/Encoding/BitPatternTool.h"
#include "TinkerdeskKit/Platform/Expected.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace tinkerdesk {

class BitGrid;
class DataRow;
class FirstFrameDeferred;
class ModeTabs;
class PaneHeader;
class ResultCard;
class ToolBarRow;

namespace NumberBaseText {

QString baseLabel(NumberBase base);        // "Binary", "Octal", "Decimal", "Hexadecimal"
QString widthLabel(BitWidth width);        // "8" ... "128"
QString byteOrderLabel(ByteOrder order);   // "Big-Endian", "Little-Endian"
// "Number in decimal — or click bits below"
QString inputPlaceholder(NumberBase base);
// "Number in decimal"
QString inputAccessibleLabel(NumberBase base);
// "0 significant bits", "1 significant bit", "8 significant bits"
QString significantBits(std::int64_t count);
// "8 of 32 set"
QString bitsDetail(const BitPattern& pattern);
// "Doesn't fit in 8 bits — showing the low 8"
QString overflowText(BitWidth width);
// "Base 36"
QString customRadixLabel(int radix);
// "Other base, currently 36"
QString customRadixAccessibleLabel(int radix);
// The low 32 or all 64 bits read as an IEEE 754 float in its shortest
// text; nothing at other widths.
std::optional<QString> float32Text(const BitPattern& pattern);
std::optional<QString> float64Text(const BitPattern& pattern);

inline const QString uppercaseTitle = QStringLiteral("Uppercase");
inline const QString uppercaseHelp = QStringLiteral("Uppercase hex digits");
inline const QString groupDigitsTitle = QStringLiteral("Group digits");
inline const QString inputBaseAccessibleLabel = QStringLiteral("Input base");
inline const QString pasteTitle = QStringLiteral("Paste");
inline const QString pasteAccessibleLabel = QStringLiteral("Paste number");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearAccessibleLabel = QStringLiteral("Clear number");
inline const QString customRadixHelp = QStringLiteral("Any base from 2 to 36");
inline const QString bitsTitle = QStringLiteral("Bits");
inline const QString widthHelp = QStringLiteral("Width in bits");
inline const QString widthAccessibleLabel = QStringLiteral("Bit width");
inline const QString fitTitle = QStringLiteral("Fit");
inline const QString fitHelp = QStringLiteral("Smallest width that holds this value");
inline const QString signedInfo = QStringLiteral("Two's complement");
inline const QString float32Info = QStringLiteral("IEEE 754 single precision");
inline const QString float64Info = QStringLiteral("IEEE 754 double precision");
inline const QString byteOrderTitle = QStringLiteral("Byte order");

}  // namespace NumberBaseText

// Everything the screen shows for one state and one set of options.
struct NumberBaseReadings {
    std::string effectiveInput;  // the input, or "0" when it is blank
    Expected<NumberBaseResult, NumberBaseError> conversion = Unexpected(NumberBaseError::empty());
    Expected<BitPatternResult, NumberBaseError> bits = Unexpected(NumberBaseError::empty());
    QString customText;  // the free-radix row; empty when it fails
    StatusLineValues status;

    static NumberBaseReadings of(const NumberBaseState& state, const NumberBaseToolOptions& options);
};

namespace NumberBaseActions {
// The input re-expressed in another base, or nothing when it does not read
// in its current base (the caller then keeps it as typed).
std::optional<QString> rebasedInput(const QString& input, NumberBase from, NumberBase to, bool uppercaseHex);
// The input after flipping one bit of its pattern: signed decimal only when
// the input was negative and is typed in decimal.
QString toggledInput(const BitPatternResult& bits, NumberBase base, bool uppercaseHex, int bit);
}  // namespace NumberBaseActions

class NumberBaseToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int conversionLabelWidth = 96;
    static constexpr int bitsLabelWidth = 120;

    NumberBaseToolView(NumberBaseState& state, NumberBaseToolOptions& options, QWidget* parent = nullptr);
    ~NumberBaseToolView() override;

    NumberBaseState& state() const { return state_; }
    NumberBaseToolOptions& options() const { return options_; }

    // The base tabs' setter: re-expresses the input, then sets the base.
    void chooseBase(NumberBase base);
    // The grid's callback.
    void toggleBit(int bit);
    // The "Fit" button.
    void fit();
    // The "Paste" button, over the given clipboard text.
    void pasteText(const std::optional<QString>& text);

    ModeTabs* baseTabs() const { return baseTabs_; }
    QCheckBox* uppercaseToggle() const { return uppercase_; }
    QCheckBox* groupToggle() const { return group_; }
    QLineEdit* inputField() const { return input_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* clearButton() const { return clear_; }
    ResultCard* conversionCard() const { return conversionCard_; }
    const std::vector<DataRow*>& baseRows() const { return baseRows_; }
    DataRow* customRow() const { return customRow_; }
    QSpinBox* radixStepper() const { return radix_; }
    FirstFrameDeferred* deferredBits() const { return deferredBits_; }
    // Null until the bits card is built (after the first frame).
    ResultCard* bitsCard() const { return bitsCard_; }
    PaneHeader* bitsHeader() const { return bitsHeader_; }
    ModeTabs* widthTabs() const { return widthTabs_; }
    QPushButton* fitButton() const { return fit_; }
    // The overflow warning's row and its text.
    QWidget* overflowRow() const { return overflowRow_; }
    QLabel* overflowLabel() const { return overflow_; }
    BitGrid* bitGrid() const { return grid_; }
    DataRow* unsignedRow() const { return unsigned_; }
    DataRow* signedRow() const { return signed_; }
    DataRow* hexRow() const { return hex_; }
    DataRow* float32Row() const { return float32_; }
    DataRow* float64Row() const { return float64_; }
    ModeTabs* byteOrderTabs() const { return byteOrderTabs_; }
    DataRow* bytesRow() const { return bytes_; }
    DataRow* cArrayRow() const { return cArray_; }
    StatusLine* statusLine() const { return statusLine_; }
    const NumberBaseReadings& readings() const { return readings_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QWidget* buildInputRow();
    QScrollArea* buildCards();
    ResultCard* buildConversionCard();
    QWidget* buildCustomRadixLine();
    StatusLine* buildStatusLine();

    QWidget* makeBitsCard(QWidget* parent);
    void recolor();
    void refreshBits();

    NumberBaseState& state_;
    NumberBaseToolOptions& options_;
    NumberBaseReadings readings_;
    ToolBarRow* toolbar_;
    ModeTabs* baseTabs_;
    QCheckBox* uppercase_;
    QCheckBox* group_;
    QLineEdit* input_;
    QPushButton* paste_;
    QPushButton* clear_;
    QScrollArea* scroll_;
    ResultCard* conversionCard_;
    std::vector<DataRow*> baseRows_;
    QHBoxLayout* customLine_;
    DataRow* customRow_;
    int customRadixShown_ = 0;
    QSpinBox* radix_;
    FirstFrameDeferred* deferredBits_;
    ResultCard* bitsCard_ = nullptr;
    PaneHeader* bitsHeader_ = nullptr;
    ModeTabs* widthTabs_ = nullptr;
    QPushButton* fit_ = nullptr;
    QWidget* overflowRow_ = nullptr;
    QLabel* overflowIcon_ = nullptr;
    QLabel* overflow_ = nullptr;
    BitGrid* grid_ = nullptr;
    DataRow* unsigned_ = nullptr;
    DataRow* signed_ = nullptr;
    DataRow* hex_ = nullptr;
    DataRow* float32_ = nullptr;
    DataRow* float64_ = nullptr;
    QLabel* byteOrderCaption_ = nullptr;
    ModeTabs* byteOrderTabs_ = nullptr;
    DataRow* bytes_ = nullptr;
    DataRow* cArray_ = nullptr;
    StatusLine* statusLine_;
};

}  // namespace tinkerdesk
