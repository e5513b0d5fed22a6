/*
 * Turns updater state into the sentences the interface shows, and into the on or off state of the
 * settings controls. Apart from one cached date formatter the functions keep no state, so each
 * result follows from its arguments.
 */
#include "VantrellUpdates/UpdatesText.h"

#include <chrono>
#include <memory>

#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"

namespace vantrell::updates::UpdatesText {

QString lastCheckedText(const std::optional<QDateTime>& lastCheck, const QLocale& locale,
                        const tinkerdesk::TimeZone& zone) {
    // A date that is present but invalid counts as no check at all.
    if (!lastCheck || !lastCheck->isValid()) return QStringLiteral("Last checked: never");
    using tinkerdesk::LocaleDateFormat;
    // Made again only when the locale or the zone changed: a formatter is
    // slow to make, and this runs on the GUI thread only.
    static std::unique_ptr<LocaleDateFormat> cached;
    const std::string name = locale.name().toStdString();
    // Both the locale name and the zone are part of the cache's key; leaving one out would keep
    // showing dates in the old language or the old zone.
    if (!cached || cached->locale() != name || !(cached->timeZone() == zone)) {
        cached = std::make_unique<LocaleDateFormat>(
            LocaleDateFormat::stylePattern(LocaleDateFormat::Length::abbreviated, LocaleDateFormat::Length::shortened,
                                           name),
            name, zone);
    }
    const std::chrono::sys_seconds instant{std::chrono::seconds(lastCheck->toSecsSinceEpoch())};
    return QStringLiteral("Last checked: ") + QString::fromStdString(cached->format(instant));
}

QString availableRowText(const QString& pendingVersion) {
    return QStringLiteral("Version ") + pendingVersion + QStringLiteral(" is available");
}

QString dialogTitle(const QString& appName) { return QStringLiteral("Software Update \u2014 ") + appName; }

QString dialogHeadline(const QString& appName) {
    return QStringLiteral("A new version of %1 is available.").arg(appName);
}

QString dialogVersions(const QString& appName, const QString& newVersion, const QString& currentVersion) {
    // The multi-argument arg() fills all places in one pass, so a "%2" inside the app's name stays
    // as it is. Chained calls would replace it with the version.
    return QStringLiteral("%1 %2 is available; you have %3. Would you like to install it now?")
        .arg(appName, newVersion.trimmed(), currentVersion.trimmed());
}

QString downloadedText(qint64 received, qint64 total) {
    const QString got = QString::fromStdString(tinkerdesk::ByteCount::format(received));
    // A total of zero or less means the size is unknown, so no "of" part is shown.
    if (total <= 0) return got + QStringLiteral(" downloaded");
    return got + QStringLiteral(" of ") + QString::fromStdString(tinkerdesk::ByteCount::format(total));
}

QString handedOverDetail(const QString& packageFileName) {
    return QStringLiteral("\u201C%1\u201D was verified and opened with this computer's software installer. "
                          "Finish installing it there.")
        .arg(packageFileName);
}

QString upToDateDetail(const QString& appName, const QString& runningVersion) {
    return QStringLiteral("%1 %2 is the newest version available.").arg(appName, runningVersion.trimmed());
}

// The toggle shows the stored choice even while the updater isn't running: isRunning false with
// automaticallyChecks true gives a ticked box that can't be changed. The note depends on the
// presence of a reason alone, not on isRunning.
SectionLook sectionLook(const SectionFacts& facts) {
    SectionLook look;
    look.toggleEnabled = facts.isRunning;
    look.toggleOn = facts.automaticallyChecks;
    look.checkNowEnabled = facts.canCheckForUpdates;
    look.noteShown = facts.disabledReason.has_value();
    look.noteTooltip = facts.disabledReason.value_or(QString());
    return look;
}

}  // namespace vantrell::updates::UpdatesText
