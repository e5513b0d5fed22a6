/*
 * Loads the zones and the pattern from the settings store and writes each back when its setter
 * runs. A setter changes the member, stores it with writing_ raised, then emits changed() itself;
 * valueChanged reloads a key only while writing_ is down. addZone and removeZone build a new list
 * and pass it through setZones. The interpretation stays in memory.
 */
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"

#include "TinkerdeskKit/Platform/TimeZone.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

bool knownZone(const QString& identifier) { return TimeZone::isIndexed(identifier.toStdString()); }

}  // namespace

TimestampToolOptions::TimestampToolOptions(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {
    loadZones();
    loadCustomFormat();
    // Another window's options object, or another writer, changed a stored
    // value: read it again.
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        // Skips a signal that arrives during this object's own setValue(); otherwise the setter
        // would reload the value and announce it twice.
        if (writing_) return;
        if (key == zonesKey) {
            loadZones();
            emit changed();
        } else if (key == customFormatKey) {
            loadCustomFormat();
            emit changed();
        }
    });
}

TimestampToolOptions& TimestampToolOptions::shared() {
    // Never deleted, so it takes no part in the destruction of statics at exit.
    static TimestampToolOptions* const instance = new TimestampToolOptions(vantrell::VantrellDefaults::standard());
    return *instance;
}

void TimestampToolOptions::loadZones() {
    zones_.clear();
    const QVariant stored = defaults_.value(zonesKey);
    // A missing value or a raw byte array leaves the list empty.
    if (!stored.isValid() || stored.typeId() == QMetaType::QByteArray) return;
    for (const QString& identifier : stored.toStringList())
        if (knownZone(identifier)) zones_ << identifier;
}

void TimestampToolOptions::loadCustomFormat() {
    const QVariant stored = defaults_.value(customFormatKey);
    // A stored empty pattern stays empty; the default replaces only a missing or unconvertible
    // value.
    customFormat_ = stored.isValid() && stored.canConvert<QString>() ? stored.toString() : defaultCustomFormat;
}

void TimestampToolOptions::setInterpretation(EpochInterpretation interpretation) {
    if (interpretation_ == interpretation) return;
    interpretation_ = interpretation;
    emit changed();
}

void TimestampToolOptions::setZones(const QStringList& zones) {
    zones_ = zones;
    writing_ = true;
    defaults_.setValue(zonesKey, zones_);
    writing_ = false;
    emit changed();
}

void TimestampToolOptions::addZone(const QString& identifier) {
    if (!knownZone(identifier) || zones_.contains(identifier)) return;
    QStringList next = zones_;
    next << identifier;
    setZones(next);
}

void TimestampToolOptions::removeZone(const QString& identifier) {
    QStringList next = zones_;
    next.removeAll(identifier);
    setZones(next);
}

void TimestampToolOptions::setCustomFormat(const QString& pattern) {
    customFormat_ = pattern;
    writing_ = true;
    defaults_.setValue(customFormatKey, pattern);
    writing_ = false;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_TimestampToolOptions.cpp"
