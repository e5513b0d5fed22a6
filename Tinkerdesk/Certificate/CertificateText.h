#pragma once
// The certificate viewer's words and the small decisions behind them: the
// picker's items, the badge for a status, the validity bar's fraction, the
// rows of the detail pane and the dates under the bar. Pure functions,
// tested in tables.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Foundation/LocaleNames.h"
#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

class QMimeData;

namespace tinkerdesk::CertificateText {

inline const QString openTitle = QStringLiteral("Open Certificate\u2026");
inline const QString openSymbol = QStringLiteral("doc.badge.plus");
inline const QString pickerTitle = QStringLiteral("Certificate");
inline const QString copyReportTitle = QStringLiteral("Copy Report");
inline const QString copyReportSymbol = QStringLiteral("doc.on.doc");
inline const QString inputTitle = QStringLiteral("PEM / Base64 / DER");
inline const QString inputAccessibleLabel = QStringLiteral("Certificate input");
inline const QString detailsTitle = QStringLiteral("Details");
inline const QString selfSigned = QStringLiteral("self-signed");
inline const QString emptyHint = QStringLiteral("Paste a PEM certificate, or drop a .cer, .crt, .pem or .der file");
inline const QString emptySymbol = QStringLiteral("checkmark.seal");
inline const QString headerSymbol = QStringLiteral("checkmark.seal.fill");
inline const QString subjectSection = QStringLiteral("Subject");
inline const QString issuerSection = QStringLiteral("Issuer");
inline const QString keySection = QStringLiteral("Key & Signature");
inline const QString usageSection = QStringLiteral("Usage");
inline const QString endpointsSection = QStringLiteral("Endpoints");
inline const QString fingerprintsSection = QStringLiteral("Fingerprints");
inline const QString sha256Label = QStringLiteral("SHA-256");
inline const QString sha1Label = QStringLiteral("SHA-1");
inline const QString summaryPrefix = QStringLiteral("Summary: ");

// Files larger than this are refused before they are read.
inline constexpr std::int64_t fileLimitBytes = 2'000'000;
inline constexpr double sideBySideWidth = 600;
inline constexpr int inputMinimumWidth = 240;
inline constexpr int inputMinimumHeight = 120;
inline constexpr int detailMinimumWidth = 340;
inline constexpr int detailMinimumHeight = 200;
inline constexpr int pickerMaximumWidth = 320;
inline constexpr std::size_t pickerFromCount = 2;
inline constexpr int labelWidth = 112;
// A valid certificate with fewer days left than this wears an orange badge.
inline constexpr std::int64_t warningDays = 30;

// The help text of the open button, with its key.
QString openHelp();
// The open panel's filters: the certificate extensions, then every file.
QStringList openPanelFilters();

// The common name, else the whole subject text.
QString title(const CertificateInfo& info);
// "2. Fixture Intermediate": the one-based position and the title.
QString pickerItem(int index, const CertificateInfo& info);
bool showsPicker(std::size_t certificates);
// "Subject Alternative Names (3)".
QString alternativeNamesTitle(std::size_t count);

struct BadgeLook {
    QString text;
    Badge::Tint tint;
    friend bool operator==(const BadgeLook&, const BadgeLook&) = default;
};
// "Valid · 41d left" in green (orange under 30 days), "Expired 12d ago" in
// red, "Not yet valid · 5d" in orange.
BadgeLook badge(const CertificateInfo::Status& status);

// How much of the validity period lies behind `now`, from 0 to 1; a period
// that ends before it starts is all behind.
double validityFraction(const CertificateInfo& info, std::chrono::system_clock::time_point now);
// A bar filled to the end is drawn red; any other fill in the accent.
bool validityFillIsRed(double fraction);

// One labelled row of the detail pane.
struct DetailLine {
    QString label;
    QString value;
    friend bool operator==(const DetailLine&, const DetailLine&) = default;
};
std::vector<DetailLine> nameLines(const std::vector<NameAttribute>& name);
// Public key, Signature, Serial and Version.
std::vector<DetailLine> keyLines(const CertificateInfo& info);
// CA, Key usage, Extended, Subject key ID and Authority key ID, each only
// when the certificate has it.
std::vector<DetailLine> usageLines(const CertificateInfo& info);
// OCSP, then CA issuers, then CRL, one line per URL.
std::vector<DetailLine> endpointLines(const CertificateInfo& info);
// "Summary: " and the summary, or nothing.
std::optional<QString> summaryLine(const CertificateInfo& info);

using LocaleNames::icuLocaleName;
// A date under the bar: the locale's abbreviated date and shortened time in
// the zone ("Jan 1, 2025, 1:00 AM" in en_US and Europe/Amsterdam).
QString barDate(CertificateInfo::Date date, const QLocale& locale, const TimeZone& zone);
// "Valid from " and "to" the two dates in the locale's default date and
// time, for assistive technologies.
QString barAccessibleName(const CertificateInfo& info, const QLocale& locale, const TimeZone& zone);

// The local file of the first dropped URL; nothing when there is none or
// the first is no local file (later URLs are never looked at).
std::optional<QString> firstDroppedFile(const QMimeData* data);

}  // namespace tinkerdesk::CertificateText
