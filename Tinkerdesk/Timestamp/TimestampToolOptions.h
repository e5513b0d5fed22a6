#pragma once
// The timestamp tool's options that outlive a screen, one set for every
// window: how bare numbers are read (never stored: each launch reads them
// the automatic way), the extra zones a result is shown in and the custom
// date pattern (both stored at every change). The settings store's
// valueChanged keeps every window in step when another writer changes them.

#include <QObject>
#include <QString>
#include <QStringList>

#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class TimestampToolOptions final : public QObject {
    Q_OBJECT

public:
    static inline const QString zonesKey = QStringLiteral("timestamp.additionalZones.v1");
    static inline const QString customFormatKey = QStringLiteral("timestamp.customFormat.v1");
    static inline const QString defaultCustomFormat = QStringLiteral("EEE, d MMM yyyy HH:mm");

    // Loads the zones (dropping identifiers the database does not know,
    // keeping duplicates) and the pattern from the store.
    explicit TimestampToolOptions(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);

    // The process's instance over the standard store, made on first use on
    // the GUI thread.
    static TimestampToolOptions& shared();

    EpochInterpretation interpretation() const { return interpretation_; }
    void setInterpretation(EpochInterpretation interpretation);

    const QStringList& zones() const { return zones_; }
    // Stored unchanged, on every assignment.
    void setZones(const QStringList& zones);
    // Appends a zone the database knows and the list does not hold yet.
    void addZone(const QString& identifier);
    // Takes out every copy; stores the list even when nothing was taken.
    void removeZone(const QString& identifier);

    const QString& customFormat() const { return customFormat_; }
    // Stored on every assignment, the empty pattern included.
    void setCustomFormat(const QString& pattern);

signals:
    void changed();

private:
    void loadZones();
    void loadCustomFormat();

    vantrell::VantrellDefaults& defaults_;
    EpochInterpretation interpretation_ = EpochInterpretation::autoUnix;
    QStringList zones_;
    QString customFormat_;
    bool writing_ = false;
};

}  // namespace tinkerdesk
