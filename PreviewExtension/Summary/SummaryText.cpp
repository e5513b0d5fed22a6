/*
 * Turns decoded certificates and tokens into the badge looks, titles, dates and fractions their
 * summaries show, and places the dots of the grid. The current moment, the locale and the zone are
 * passed in where they matter, and a certificate's day count arrives already worked out in its
 * status. Absolute dates all go through style(), which hands out shared formatters; claimTexts()
 * adds the distance from now through relativeFormatter(). A date that cannot be written falls back
 * to text and raises no error.
 */
#include "PreviewExtension/Summary/SummaryText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointF>

#include <cmath>
#include <memory>

#include "TinkerdeskKit/Platform/LocaleDateStyle.h"
#include "TinkerdeskKit/Platform/RelativeDateFormat.h"

namespace tinkerdesk::SummaryText {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Formatters are slow to make: one per style for the process, used on the
// GUI thread only, remade only when the locale or the zone changes.
LocaleDateStyle& style(LocaleDateStyle::Length date, LocaleDateStyle::Length time) {
    using Length = LocaleDateStyle::Length;
    static LocaleDateStyle validity(Length::abbreviated, Length::shortened);
    static LocaleDateStyle claims(Length::abbreviated, Length::abbreviated);
    static LocaleDateStyle numeric(Length::shortened, Length::shortened);
    // A shortened date picks the numeric style whatever time length comes with it; otherwise the
    // time length decides. All three formatters are made on the first call, whichever one it asks
    // for.
    if (date == Length::shortened) return numeric;
    return time == Length::shortened ? validity : claims;
}

const RelativeDateFormat& relativeFormatter(std::string_view locale) {
    static std::unique_ptr<RelativeDateFormat> shared;
    // Always a count, "1 day ago" rather than "yesterday", as the claim rows
    // put the exact time beside it.
    if (!shared || shared->locale() != locale)
        shared = std::make_unique<RelativeDateFormat>(locale, RelativeDateFormat::Style::numeric);
    // The reference holds only until a call with another locale, which replaces the formatter, so
    // use it at once and do not keep it.
    return *shared;
}

// Seconds no date can hold, as the number itself: whole ones of up to 15
// digits in full, anything larger in its shortest exponent form.
QString secondsText(double seconds) {
    // The finite test and the bound come before the cast, as converting a double beyond the range
    // of qint64 is undefined. 1700000000 is written in full, while 1.5, 1e15 and the non-finite
    // values go to the general form below.
    if (std::isfinite(seconds) && std::fabs(seconds) < 1e15 && seconds == std::floor(seconds))
        return QString::number(static_cast<qint64>(seconds));
    return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

BadgeLook certificateBadge(const CertificateInfo::Status& status) {
    using Kind = CertificateInfo::Status::Kind;
    const QString n = QString::number(status.days);
    switch (status.kind) {
        case Kind::valid:
            // The limit itself counts as green: 30 days left is green, 29 is orange. The third
            // text spells out what the capsule shortens, so "VALID · 12d left" is read as "Valid,
            // 12 days left".
            return {QStringLiteral("VALID") + dot + n + QStringLiteral("d left"),
                    status.days >= warningDays ? BadgeColor::green : BadgeColor::orange,
                    QStringLiteral("Valid, ") + n + QStringLiteral(" days left")};
        case Kind::expired:
            return {QStringLiteral("EXPIRED ") + n + QStringLiteral("d ago"), BadgeColor::red,
                    QStringLiteral("Expired ") + n + QStringLiteral(" days ago")};
        case Kind::notYetValid:
            return {QStringLiteral("NOT YET VALID") + dot + n + QStringLiteral("d"), BadgeColor::orange,
                    QStringLiteral("Not yet valid, starts in ") + n + QStringLiteral(" days")};
    }
    // A kind outside the cases above gets an empty text in gray.
    return {};
}

BadgeLook tokenBadge(const DecodedJWT& token, JWTInstant now) {
    const auto look = [](const char* text, BadgeColor color) {
        return BadgeLook{QString::fromLatin1(text), color, QString::fromLatin1(text)};
    };
    // The order settles tokens that fit several cases: one that is both expired and not yet valid
    // reads "Expired", and one without an expiry whose start lies ahead reads "Not yet valid", not
    // "No expiry".
    if (token.isExpired(now)) return look("Expired", BadgeColor::red);
    if (token.isNotYetValid(now)) return look("Not yet valid", BadgeColor::orange);
    if (token.expiresAt) return look("Valid", BadgeColor::green);
    return look("No expiry", BadgeColor::gray);
}

double validityFraction(const CertificateInfo& cert, std::chrono::system_clock::time_point now) {
    using Seconds = std::chrono::duration<double>;
    const double total = Seconds(cert.notAfter - cert.notBefore).count();
    // An empty or reversed period leaves here, so the division below has a positive total.
    if (!(total > 0)) return 1;
    const double elapsed = Seconds(now - cert.notBefore).count();
    // A period of 100 days gives 0.25 after 25 days. Ten days before its start gives -0.1, held at
    // 0, and 110 days after it gives 1.1, held at 1.
    const double fraction = elapsed / total;
    if (fraction < 0) return 0;
    if (fraction > 1) return 1;
    return fraction;
}

QString certificateTitle(const CertificateInfo& cert) {
    if (const std::optional<std::string> name = cert.subjectCommonName()) return qt(*name);
    return qt(cert.subjectString());
}

QString issuerName(const CertificateInfo& cert) {
    for (const NameAttribute& pair : cert.issuer)
        if (pair.name == "CN") return qt(pair.value);
    return qt(cert.issuerString());
}

// Compares the two names as text; no key or signature is looked at here.
bool isSelfSigned(const CertificateInfo& cert) { return cert.subjectString() == cert.issuerString(); }

QString issuerLine(const CertificateInfo& cert) {
    if (isSelfSigned(cert)) return QCoreApplication::translate("CertificateSummary", "Self-signed");
    return QCoreApplication::translate("CertificateSummary", "Issued by %1").arg(issuerName(cert));
}

QString publicKeyText(const CertificateInfo& cert) {
    QString text = qt(cert.publicKeyAlgorithm);
    if (cert.publicKeyBits) text += dot + QString::number(*cert.publicKeyBits) + QStringLiteral(" bits");
    return text;
}

QString validityAccessibleName(const QString& from, const QString& to) {
    // Both dates go in with one arg() call, so a percent sign and digit inside the first is not
    // taken for a place to fill.
    return QCoreApplication::translate("CertificateSummary", "Valid from %1 to %2").arg(from, to);
}

QString sectionLabelText(const QString& title) {
    // The C locale's mapping is the language-independent one: no Turkish
    // dotted capital I, whatever the user's language.
    return QLocale::c().toUpper(title);
}

QString algorithmTitle(const DecodedJWT& token) {
    if (token.algorithm) return qt(*token.algorithm);
    return QStringLiteral("No algorithm");
}

QString codeSectionAccessibleName(const QString& title) {
    // The C locale turns "I" into "i" for every user; Turkish rules would give a dotless one.
    return QStringLiteral("JWT ") + QLocale::c().toLower(title);
}

ClaimTexts claimTexts(const JWTClaimDate& claim, JWTInstant now, std::string_view locale, const TimeZone& zone) {
    const double seconds = claim.date.time_since_epoch().count();
    // A claim can hold any number of seconds, more than the system clock can represent, so the
    // conversion may give nothing. The same is checked for now, as the distance needs both.
    const std::optional<std::chrono::system_clock::time_point> date = LocaleDateStyle::timePoint(seconds);
    const std::optional<std::chrono::system_clock::time_point> moment =
        LocaleDateStyle::timePoint(now.time_since_epoch().count());
    const std::optional<std::string> written =
        date ? style(LocaleDateStyle::Length::abbreviated, LocaleDateStyle::Length::abbreviated).format(seconds, locale, zone)
             : std::nullopt;
    // One missing piece drops both texts together, so a distance never stands beside a raw number.
    // The empty second text tells the caller there is no distance to show.
    if (!date || !moment || !written) return {secondsText(seconds), QString()};
    return {qt(*written), qt(relativeFormatter(locale).format(*date, *moment))};
}

QString validityDate(CertificateInfo::Date date, std::string_view locale, const TimeZone& zone) {
    // A date that cannot be written gives an empty text here, unlike claimTexts(), which falls
    // back to the seconds.
    return qt(style(LocaleDateStyle::Length::abbreviated, LocaleDateStyle::Length::shortened)
                  .format(date, locale, zone)
                  .value_or(std::string()));
}

QString defaultDateTime(CertificateInfo::Date date, std::string_view locale, const TimeZone& zone) {
    return qt(style(LocaleDateStyle::Length::shortened, LocaleDateStyle::Length::shortened)
                  .format(date, locale, zone)
                  .value_or(std::string()));
}

std::string userLocaleName() {
    const QLocale locale;
    // QLocale's own name for this locale is "C", so the ICU spelling is written out.
    if (locale.language() == QLocale::C) return "en_US_POSIX";
    return locale.name().toStdString();
}

std::vector<QPointF> dotCentres(double width, double height, double spacing) {
    std::vector<QPointF> centres;
    // With a zero or negative spacing the centres would never reach the far edges and the loops
    // would not end. The negated test turns NaN away too.
    if (!(spacing > 0)) return centres;
    // Each centre is counted from the origin, not summed step by step, so
    // rounding never lets a centre on the edge slip inside.
    for (long row = 0;; ++row) {
        const double y = spacing / 2 + static_cast<double>(row) * spacing;
        if (!(y < height)) break;
        for (long column = 0;; ++column) {
            const double x = spacing / 2 + static_cast<double>(column) * spacing;
            // On a canvas 20 wide and 10 high with spacing 8, the columns fall at 4 and 12, as 20
            // lies on the edge and is left out. The only row is at 4, so there are two dots.
            if (!(x < width)) break;
            centres.emplace_back(x, y);
        }
    }
    return centres;
}

}  // namespace tinkerdesk::SummaryText
