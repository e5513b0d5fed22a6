#pragma once
// The Misc pack's stored settings: their keys, and reading and writing them
// through the settings store. Enumerations are stored as their engines' raw
// values; a stored value of the wrong type, or a raw value naming no case,
// reads as the default and stays in place until the screen writes the key.
// Writes go to the store at once, and the store's valueChanged tells every
// window showing the tool to refresh.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace MiscPackKeys {
inline const QString timezoneZones = QStringLiteral("timezone.zones");
inline const QString timezoneUse24h = QStringLiteral("timezone.use24h");
inline const QString timezoneShowPlanner = QStringLiteral("timezone.showPlanner");
inline const QString dateCalcMode = QStringLiteral("dateCalc.mode");
inline const QString durationNumbersAs = QStringLiteral("duration.numbersAs");
inline const QString dataSizeBandwidth = QStringLiteral("dataSize.bandwidth");
inline const QString dataSizeDuration = QStringLiteral("dataSize.duration");
inline const QString numberWordsCurrency = QStringLiteral("numberWords.currency");
inline const QString numberWordsBritishAnd = QStringLiteral("numberWords.britishAnd");
inline const QString semverFlavor = QStringLiteral("semver.flavor");
inline const QString semverIncludePrerelease = QStringLiteral("semver.includePrerelease");
inline const QString semverDescending = QStringLiteral("semver.descending");
inline const QString randomPickerMode = QStringLiteral("randomPicker.mode");
inline const QString asciiTableMode = QStringLiteral("asciiTable.mode");
inline const QString gitignoreSelection = QStringLiteral("gitignore.selection");
inline const QString gitignoreDedupe = QStringLiteral("gitignore.dedupe");
}  // namespace MiscPackKeys

namespace MiscPackSettings {

// The raw-value table of an enumeration, made from the engine's own
// rawValue(case), so the stored texts cannot drift from the engine's.
template <class E, std::size_t N>
std::array<EnumRow<E>, N> rawValueTable(const std::array<E, N>& allCases) {
    std::array<EnumRow<E>, N> table{};
    for (std::size_t i = 0; i < N; ++i) table[i] = {allCases[i], rawValue(allCases[i])};
    return table;
}

template <class E, std::size_t N>
E readEnum(const vantrell::VantrellDefaults& defaults, const QString& key, const std::array<E, N>& allCases,
           E fallback) {
    return storedRawValue(defaults, key, rawValueTable(allCases), fallback);
}

template <class E>
void writeEnum(vantrell::VantrellDefaults& defaults, const QString& key, E value) {
    const auto raw = rawValue(value);
    defaults.setValue(key, QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
}

inline bool readBool(const vantrell::VantrellDefaults& defaults, const QString& key, bool fallback) {
    return storedBool(defaults, key, fallback);
}
inline void writeBool(vantrell::VantrellDefaults& defaults, const QString& key, bool value) {
    defaults.setValue(key, value);
}
inline QString readString(const vantrell::VantrellDefaults& defaults, const QString& key, const QString& fallback) {
    return storedString(defaults, key, fallback);
}
inline void writeString(vantrell::VantrellDefaults& defaults, const QString& key, const QString& value) {
    defaults.setValue(key, value);
}

// Runs onChange, in receiver's context, whenever one of the keys changes in
// the store (from this window or any other).
void watch(vantrell::VantrellDefaults& defaults, const QStringList& keys, QObject* receiver,
           std::function<void()> onChange);

}  // namespace MiscPackSettings

}  // namespace tinkerdesk
