#pragma once
// The date calculator's own model and setting: the amount and the operation
// of the add mode (kept per window, so they survive switching tools) and the
// chosen mode, a setting kept across launches. GUI thread only.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

enum class MiscDateCalcMode : std::uint8_t { between, add, age, info };

// The raw values are also the tab titles and the stored setting.
inline constexpr std::array<EnumRow<MiscDateCalcMode>, 4> miscDateCalcModeTable{{
    {MiscDateCalcMode::between, "Between"},
    {MiscDateCalcMode::add, "Add / Subtract"},
    {MiscDateCalcMode::age, "Age"},
    {MiscDateCalcMode::info, "Date Info"},
}};
inline constexpr std::string_view rawValue(MiscDateCalcMode mode) noexcept {
    return enumRawValue(miscDateCalcModeTable, mode);
}
inline constexpr std::optional<MiscDateCalcMode> miscDateCalcModeFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(miscDateCalcModeTable, text);
}

// The stored mode ("dateCalc.mode"); Between while nothing readable is stored.
MiscDateCalcMode readDateCalcMode(const vantrell::VantrellDefaults& defaults);
void writeDateCalcMode(vantrell::VantrellDefaults& defaults, MiscDateCalcMode mode);

class MiscDateCalcState final : public QObject {
    Q_OBJECT

public:
    static inline const QString defaultAmount = QStringLiteral("30 days");

    explicit MiscDateCalcState(QObject* parent = nullptr);

    // As typed: the screen reads it untrimmed.
    const QString& amount() const { return amount_; }
    void setAmount(const QString& amount);
    bool subtract() const { return subtract_; }
    void setSubtract(bool subtract);

signals:
    void changed();

private:
    QString amount_ = defaultAmount;
    bool subtract_ = false;
};

}  // namespace tinkerdesk
