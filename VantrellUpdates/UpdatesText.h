#pragma once
// The words of the updater's menu items, row, settings section and update
// dialog, and which of the section's controls are on in each updater state.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

#include "TinkerdeskKit/Platform/TimeZone.h"

namespace vantrell::updates::UpdatesText {

inline const QString checkForUpdatesTitle = QStringLiteral("Check for Updates\u2026");
inline const QString sectionTitle = QStringLiteral("Updates");
inline const QString automaticToggle = QStringLiteral("Automatically check for updates");
inline const QString checkNow = QStringLiteral("Check Now");
inline const QString unavailableNote = QStringLiteral("Updates aren't available in this build.");
inline const QString rowButton = QStringLiteral("Update\u2026");

inline const QString installUpdate = QStringLiteral("Install Update");
inline const QString remindMeLater = QStringLiteral("Remind Me Later");
inline const QString skipThisVersion = QStringLiteral("Skip This Version");
inline const QString releaseNotesLabel = QStringLiteral("Release notes:");
inline const QString noReleaseNotes = QStringLiteral("This version has no release notes.");

// The download's window: the work under way, then its outcome.
inline const QString downloadingHeadline = QStringLiteral("Downloading the update\u2026");
inline const QString verifyingHeadline = QStringLiteral("Verifying the update\u2026");
inline const QString verifyingDetail = QStringLiteral("Checking that the update is signed by its maker.");
inline const QString handedOverHeadline = QStringLiteral("The update is ready to install.");
inline const QString errorHeadline = QStringLiteral("Update Error");
inline const QString upToDateHeadline = QStringLiteral("You're up to date!");
inline const QString okButton = QStringLiteral("OK");

// "Last checked: never", or the date in the locale's abbreviated date and
// short time, in the zone.
QString lastCheckedText(const std::optional<QDateTime>& lastCheck, const QLocale& locale,
                        const tinkerdesk::TimeZone& zone);
// The row's text: the version exactly as stored, spaces and all.
QString availableRowText(const QString& pendingVersion);

// The update dialog's window title, headline and the line under it naming
// both versions.
QString dialogTitle(const QString& appName);
QString dialogHeadline(const QString& appName);
QString dialogVersions(const QString& appName, const QString& newVersion, const QString& currentVersion);

// How much of the package has arrived: "1.5 MB of 12 MB" through the
// byte-count formatter, or "1.5 MB downloaded" while the whole is unknown
// (zero or less).
QString downloadedText(qint64 received, qint64 total);
// After a verified package went to the system's installer.
QString handedOverDetail(const QString& packageFileName);
// After a chosen check found nothing newer.
QString upToDateDetail(const QString& appName, const QString& runningVersion);

// What the updater publishes that the settings section shows.
struct SectionFacts {
    bool isRunning = false;
    bool canCheckForUpdates = false;
    bool automaticallyChecks = false;
    std::optional<QString> disabledReason;
};

// The section's controls in that state.
struct SectionLook {
    bool toggleEnabled = false;
    bool toggleOn = false;
    bool checkNowEnabled = false;
    bool noteShown = false;
    QString noteTooltip;
    friend bool operator==(const SectionLook&, const SectionLook&) = default;
};

SectionLook sectionLook(const SectionFacts& facts);

}  // namespace vantrell::updates::UpdatesText
