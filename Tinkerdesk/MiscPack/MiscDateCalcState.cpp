/*
 * Stores the calculator's mode as its raw text in the defaults and keeps the add mode's amount and
 * operation in an object that signals changes.
 */
#include "Tinkerdesk/MiscPack/MiscDateCalcState.h"

#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

MiscDateCalcMode readDateCalcMode(const vantrell::VantrellDefaults& defaults) {
    return storedRawValue(defaults, MiscPackKeys::dateCalcMode, miscDateCalcModeTable, MiscDateCalcMode::between);
}

void writeDateCalcMode(vantrell::VantrellDefaults& defaults, MiscDateCalcMode mode) {
    const std::string_view raw = rawValue(mode);
    // The length is passed along because a string_view does not promise a terminating zero.
    defaults.setValue(MiscPackKeys::dateCalcMode, QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
}

MiscDateCalcState::MiscDateCalcState(QObject* parent) : QObject(parent) {}

void MiscDateCalcState::setAmount(const QString& amount) {
    // When assign reports false, no signal goes out, so listeners are not woken for nothing.
    if (!StateFields::assign(amount_, amount)) return;
    emit changed();
}

void MiscDateCalcState::setSubtract(bool subtract) {
    if (!StateFields::assign(subtract_, subtract)) return;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_MiscDateCalcState.cpp"
