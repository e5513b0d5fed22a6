#pragma once
// The words and numbers of the certificate and token summaries, as pure
// functions of what the decoders produced and the moment of drawing, so
// they are tested without widgets.

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateInfo.h"
#include "TinkerdeskKit/Certificates/DecodedJWT.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

class QPointF;

namespace tinkerdesk::SummaryText {

// The desktop's standard status colours a badge is drawn in.
enum class BadgeColor { red, orange, green, gray };

struct BadgeLook {
    QString text;
    BadgeColor color = BadgeColor::gray;
    QString accessibleName;  // the visible text unless the badge reads otherwise
    friend bool operator==(const BadgeLook&, const BadgeLook&) = default;
};

// A certificate still valid for fewer days than this is close to its end.
inline constexpr std::int64_t warningDays = 30;

BadgeLook certificateBadge(const CertificateInfo::Status& status);
// The first of expired, not yet valid, valid and no expiry that holds at now.
BadgeLook tokenBadge(const DecodedJWT& token, JWTInstant now);

// Where now lies in the validity period, from 0 to 1; 1 for a period whose
// end is not after its start.
double validityFraction(const CertificateInfo& cert, std::chrono::system_clock::time_point now);

// The summary's title: the subject's common name, else its whole text.
QString certificateTitle(const CertificateInfo& cert);
// The issuer's first "CN", else the whole issuer text.
QString issuerName(const CertificateInfo& cert);
bool isSelfSigned(const CertificateInfo& cert);
// "Self-signed" or "Issued by " and the issuer's name.
QString issuerLine(const CertificateInfo& cert);
// "RSA · 2048 bits", or the key type alone without a size.
QString publicKeyText(const CertificateInfo& cert);
// "Valid from " … " to " …, each date already written.
QString validityAccessibleName(const QString& from, const QString& to);

// The section title in capitals by the language-independent mapping.
QString sectionLabelText(const QString& title);

// The token's algorithm, or "No algorithm".
QString algorithmTitle(const DecodedJWT& token);
// "JWT header", "JWT payload".
QString codeSectionAccessibleName(const QString& title);

// A claim's absolute time (abbreviated date, time with seconds) in the
// locale and zone, and its distance from now in the locale's words, always
// as a count. A claim
// beyond the formatters' range shows its seconds as a number and no
// distance.
struct ClaimTexts {
    QString date;
    QString relative;
    friend bool operator==(const ClaimTexts&, const ClaimTexts&) = default;
};
ClaimTexts claimTexts(const JWTClaimDate& claim, JWTInstant now, std::string_view locale, const TimeZone& zone);
// "Valid from" dates: abbreviated date, short time, in the locale and zone.
QString validityDate(CertificateInfo::Date date, std::string_view locale, const TimeZone& zone);
// The platform's default date and time (numeric date, short time).
QString defaultDateTime(CertificateInfo::Date date, std::string_view locale, const TimeZone& zone);

// The ICU name of the user's locale ("de_DE"; the C locale is "en_US_POSIX").
std::string userLocaleName();

// The centres of a dot grid's dots over a canvas, row by row from the top
// left: every s/2 + k·s strictly inside the width and the height.
std::vector<QPointF> dotCentres(double width, double height, double spacing);

}  // namespace tinkerdesk::SummaryText
