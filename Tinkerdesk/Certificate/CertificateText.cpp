/*
 * Turns a decoded certificate into the strings, rows, badge colours and fractions that the screen
 * shows. The functions take what they need as arguments, including the time, the locale and the
 * zone, and hand back values; optional details that are absent are left out rather than shown
 * empty. The only state that changes between calls is the pair of date formatters behind barDate
 * and barAccessibleName, which ties those two to one thread.
 */
#include "Tinkerdesk/Certificate/CertificateText.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"

namespace tinkerdesk::CertificateText {

using LiveUTF8::qt;

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

QString joined(const std::vector<std::string>& items) {
    QStringList parts;
    for (const std::string& item : items) parts << qt(item);
    return parts.join(QStringLiteral(", "));
}

// Formatters are slow to make and not safe to share between threads: one
// per pattern, remade when the locale or the zone changes, GUI thread only.
QString formatted(CertificateInfo::Date date, LocaleDateFormat::Length dateLength, LocaleDateFormat::Length timeLength,
                  const QLocale& locale, const TimeZone& zone) {
    struct Cached {
        std::unique_ptr<LocaleDateFormat> format;
    };
    static Cached cached[2];
    // Slot 0 serves barDate's pair of lengths and slot 1 barAccessibleName's. The test below
    // compares only locale and zone, so a third pair of lengths would land in slot 1 and could get
    // the other pattern's text; it would need a slot of its own.
    Cached& slot = cached[dateLength == LocaleDateFormat::Length::abbreviated &&
                                  timeLength == LocaleDateFormat::Length::shortened
                              ? 0
                              : 1];
    const std::string name = icuLocaleName(locale);
    if (!slot.format || slot.format->locale() != name || slot.format->timeZone().identifier() != zone.identifier() ||
        !(slot.format->timeZone() == zone)) {
        slot.format = std::make_unique<LocaleDateFormat>(LocaleDateFormat::stylePattern(dateLength, timeLength, name),
                                                         name, zone);
    }
    return qt(slot.format->format(date));
}

}  // namespace

QString openHelp() {
    return QStringLiteral("%1 (%2)").arg(openTitle, QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText));
}

QStringList openPanelFilters() {
    return {QStringLiteral("Certificates (*.cer *.crt *.pem *.der)"), QStringLiteral("All Files (*)")};
}

QString title(const CertificateInfo& info) {
    if (const std::optional<std::string> name = info.subjectCommonName()) return qt(*name);
    return qt(info.subjectString());
}

QString pickerItem(int index, const CertificateInfo& info) {
    // The number goes in first and the title last, so a "%1" inside a common name stays as it is.
    // Index 1 gives "2. " and the title.
    return QStringLiteral("%1. %2").arg(index + 1).arg(title(info));
}

bool showsPicker(std::size_t certificates) { return certificates >= pickerFromCount; }

QString alternativeNamesTitle(std::size_t count) {
    return QStringLiteral("Subject Alternative Names (%1)").arg(static_cast<qulonglong>(count));
}

// The day count is printed as it comes. The warning limit itself is still green: 30 days left is
// green, 29 is orange.
BadgeLook badge(const CertificateInfo::Status& status) {
    using Kind = CertificateInfo::Status::Kind;
    const QString days = QString::number(status.days);
    switch (status.kind) {
        case Kind::valid:
            return {QStringLiteral("Valid") + dot + days + QStringLiteral("d left"),
                    status.days >= warningDays ? Badge::Tint::green : Badge::Tint::orange};
        case Kind::expired: return {QStringLiteral("Expired ") + days + QStringLiteral("d ago"), Badge::Tint::red};
        case Kind::notYetValid: return {QStringLiteral("Not yet valid") + dot + days + QStringLiteral("d"), Badge::Tint::orange};
    }
    return {};
}

double validityFraction(const CertificateInfo& info, std::chrono::system_clock::time_point now) {
    using Seconds = std::chrono::duration<double>;
    const double total = Seconds(info.notAfter - info.notBefore).count();
    // Written as a negation so that NaN ends here too, along with zero and negative lengths; past
    // this line the divisor is positive.
    if (!(total > 0)) return 1;
    const double elapsed = Seconds(now - info.notBefore).count();
    const double fraction = elapsed / total;
    // std::clamp would let NaN through, because its comparisons with NaN are false.
    if (std::isnan(fraction)) return 0;
    // A 100-day period gives 0.25 after 25 days, 0 before it starts and 1 once it has ended.
    return std::clamp(fraction, 0.0, 1.0);
}

// validityFraction clamps to exactly 1, so red starts at notAfter itself and also covers a period
// of no length.
bool validityFillIsRed(double fraction) { return fraction >= 1; }

std::vector<DetailLine> nameLines(const std::vector<NameAttribute>& name) {
    std::vector<DetailLine> lines;
    lines.reserve(name.size());
    for (const NameAttribute& attribute : name) lines.push_back({qt(attribute.name), qt(attribute.value)});
    return lines;
}

std::vector<DetailLine> keyLines(const CertificateInfo& info) {
    QString key = qt(info.publicKeyAlgorithm);
    if (info.publicKeyBits) key += dot + QString::number(*info.publicKeyBits) + QStringLiteral(" bits");
    return {
        {QStringLiteral("Public key"), key},
        {QStringLiteral("Signature"), qt(info.signatureAlgorithm)},
        {QStringLiteral("Serial"), qt(info.serialNumber)},
        {QStringLiteral("Version"), QStringLiteral("v") + QString::number(info.version) + dot +
                                        QString::number(info.derByteCount) + QStringLiteral(" bytes DER")},
    };
}

std::vector<DetailLine> usageLines(const CertificateInfo& info) {
    std::vector<DetailLine> lines;
    // Three cases: no value gives no row, false gives "no", true gives "yes". A path length is
    // added only to a "yes", and a length of zero still counts as present: "yes, path length 0".
    if (info.isCA) {
        QString value = *info.isCA ? QStringLiteral("yes") : QStringLiteral("no");
        if (*info.isCA && info.pathLength)
            value += QStringLiteral(", path length ") + QString::number(static_cast<qulonglong>(*info.pathLength));
        lines.push_back({QStringLiteral("CA"), value});
    }
    if (!info.keyUsage.empty()) lines.push_back({QStringLiteral("Key usage"), joined(info.keyUsage)});
    if (!info.extendedKeyUsage.empty()) lines.push_back({QStringLiteral("Extended"), joined(info.extendedKeyUsage)});
    if (info.subjectKeyID) lines.push_back({QStringLiteral("Subject key ID"), qt(*info.subjectKeyID)});
    if (info.authorityKeyID) lines.push_back({QStringLiteral("Authority key ID"), qt(*info.authorityKeyID)});
    return lines;
}

std::vector<DetailLine> endpointLines(const CertificateInfo& info) {
    std::vector<DetailLine> lines;
    for (const std::string& url : info.ocspURLs) lines.push_back({QStringLiteral("OCSP"), qt(url)});
    for (const std::string& url : info.caIssuerURLs) lines.push_back({QStringLiteral("CA issuers"), qt(url)});
    for (const std::string& url : info.crlURLs) lines.push_back({QStringLiteral("CRL"), qt(url)});
    return lines;
}

std::optional<QString> summaryLine(const CertificateInfo& info) {
    if (!info.systemSummary) return std::nullopt;
    return summaryPrefix + qt(*info.systemSummary);
}

QString barDate(CertificateInfo::Date date, const QLocale& locale, const TimeZone& zone) {
    return formatted(date, LocaleDateFormat::Length::abbreviated, LocaleDateFormat::Length::shortened, locale, zone);
}

QString barAccessibleName(const CertificateInfo& info, const QLocale& locale, const TimeZone& zone) {
    // Both dates use the same lengths, locale and zone, so the second call reuses the formatter
    // the first one left in the slot.
    const auto full = [&](CertificateInfo::Date date) {
        return formatted(date, LocaleDateFormat::Length::abbreviated, LocaleDateFormat::Length::abbreviated, locale, zone);
    };
    return QStringLiteral("Valid from ") + full(info.notBefore) + QStringLiteral(" to ") + full(info.notAfter);
}

std::optional<QString> firstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // The list is tested for emptiness before constFirst, which needs an element. The view asks
    // this on drag moves as well as on the drop, so a drag refused here does not light the
    // highlight.
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return std::nullopt;
    return urls.constFirst().toLocalFile();
}

}  // namespace tinkerdesk::CertificateText
