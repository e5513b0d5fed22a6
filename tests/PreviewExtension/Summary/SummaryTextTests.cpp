// The summaries' words and numbers: badge tables at their edges, the
// validity fraction, issuer lines, claim times beyond every formatter and
// the dot grid's centres.

#include "PreviewExtension/Summary/SummaryText.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace std::chrono;
using SummaryText::BadgeColor;
using Status = CertificateInfo::Status;

constexpr std::int64_t day = 86'400;

// Sets nothing but the two ends, in seconds since 1970. The order isn't checked, so a test can
// build an empty or a reversed period.
CertificateInfo period(std::int64_t from, std::int64_t to) {
    CertificateInfo cert;
    cert.notBefore = sys_seconds(seconds(from));
    cert.notAfter = sys_seconds(seconds(to));
    return cert;
}

// Takes a double so that half seconds can be given; the cast cuts to the clock's own ticks. The
// value must fit the clock's range, so times such as 1e300 go through jwtInstant instead.
system_clock::time_point at(double secondsSince1970) {
    return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(secondsSince1970)));
}

// The colour of a valid certificate turns between 29 and 30 days: 29 is still orange, 30 is green.
// Expired is red even at 0 days. The spoken name spells out what the badge shortens, "29 days
// left" for "29d left".
TEST(PreviewSummaryText, CertificateBadgeFollowsItsTable) {
    const struct {
        Status status;
        const char* text;
        BadgeColor color;
        const char* spoken;
    } cases[] = {
        {Status::valid(29), "VALID \u00B7 29d left", BadgeColor::orange, "Valid, 29 days left"},
        {Status::valid(30), "VALID \u00B7 30d left", BadgeColor::green, "Valid, 30 days left"},
        {Status::valid(0), "VALID \u00B7 0d left", BadgeColor::orange, "Valid, 0 days left"},
        {Status::expired(3), "EXPIRED 3d ago", BadgeColor::red, "Expired 3 days ago"},
        {Status::expired(0), "EXPIRED 0d ago", BadgeColor::red, "Expired 0 days ago"},
        {Status::notYetValid(12), "NOT YET VALID \u00B7 12d", BadgeColor::orange, "Not yet valid, starts in 12 days"},
    };
    for (const auto& c : cases) {
        const SummaryText::BadgeLook look = SummaryText::certificateBadge(c.status);
        EXPECT_EQ(look.text, QString::fromUtf8(c.text));
        EXPECT_EQ(look.color, c.color) << c.text;
        EXPECT_EQ(look.accessibleName, QString::fromUtf8(c.spoken));
    }
}

// The badge and the bar at the period's very end: still valid by the
// engine's count, while the bar is already full.
TEST(PreviewSummaryText, ExactlyAtTheEndIsValidWithAFullBar) {
    // The period runs from 1,000,000 to 8,776,000, which is 90 times 86,400 seconds later. At that
    // last second 0 whole days are left, which falls under the 30-day edge and gives orange.
    const CertificateInfo cert = period(1'000'000, 1'000'000 + 90 * day);
    const auto end = at(1'000'000 + 90 * day);
    const SummaryText::BadgeLook look = SummaryText::certificateBadge(cert.status(end));
    EXPECT_EQ(look.text, QString::fromUtf8("VALID \u00B7 0d left"));
    EXPECT_EQ(look.color, BadgeColor::orange);
    EXPECT_EQ(SummaryText::validityFraction(cert, end), 1.0);
}

// Inside a period the fraction is elapsed time over length: 25 of 100 gives 0.25, and 50.5 gives
// 0.505, so parts of a second count. Times outside are held to 0 or 1. A period with no length, or
// with its end before its start, is full whatever the time, even at 0 for 100..100, where a plain
// division would have a zero divisor.
TEST(PreviewSummaryText, ValidityFractionIsClampedAndFullForEmptyPeriods) {
    const struct {
        std::int64_t from, to;
        double now;
        double fraction;
    } cases[] = {
        {0, 100, 25, 0.25},      {0, 100, 0, 0},         {0, 100, -50, 0},    {0, 100, 100, 1},
        {0, 100, 1e6, 1},        {0, 100, 50.5, 0.505},  {100, 100, 0, 1},    {100, 100, 500, 1},
        {200, 100, 150, 1},      {200, 100, -1e6, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SummaryText::validityFraction(period(c.from, c.to), at(c.now)), c.fraction)
            << c.from << ".." << c.to << " at " << c.now;
}

TEST(PreviewSummaryText, IssuerLinesAndKeyText) {
    CertificateInfo selfSigned;
    selfSigned.subject = {{"O", "Test"}, {"CN", "Root"}};
    // The issuer equals the subject attribute for attribute, which is what makes the line read
    // "Self-signed".
    selfSigned.issuer = selfSigned.subject;
    EXPECT_EQ(SummaryText::issuerLine(selfSigned), QStringLiteral("Self-signed"));

    CertificateInfo leaf;
    leaf.subject = {{"CN", "example.test"}};
    // Two common names: the first one is used, and the organisation before it is passed over.
    leaf.issuer = {{"O", "Test"}, {"CN", "Intermediate"}, {"CN", "Second"}};
    EXPECT_EQ(SummaryText::issuerLine(leaf), QStringLiteral("Issued by Intermediate"));
    EXPECT_EQ(SummaryText::certificateTitle(leaf), QStringLiteral("example.test"));

    // Without a common name both texts fall back to the whole name, its attributes joined in their
    // given order.
    CertificateInfo noCommonName;
    noCommonName.subject = {{"O", "Acme"}, {"OU", "Ops"}};
    noCommonName.issuer = {{"C", "NL"}, {"O", "Acme CA"}};
    EXPECT_EQ(SummaryText::issuerLine(noCommonName), QStringLiteral("Issued by C=NL, O=Acme CA"));
    EXPECT_EQ(SummaryText::certificateTitle(noCommonName), QStringLiteral("O=Acme, OU=Ops"));

    // The number of bits is optional: while it is unset the algorithm stands alone, without a
    // trailing separator.
    noCommonName.publicKeyAlgorithm = "EC P-256";
    EXPECT_EQ(SummaryText::publicKeyText(noCommonName), QStringLiteral("EC P-256"));
    noCommonName.publicKeyBits = 256;
    EXPECT_EQ(SummaryText::publicKeyText(noCommonName), QString::fromUtf8("EC P-256 \u00B7 256 bits"));
}

// A claim that isn't given stays unset and not zero, since the badge must tell "no expiry" from a
// time in 1970. The list of dates stays empty too, so the badge has just these two fields to go
// by.
DecodedJWT token(std::optional<double> nbf, std::optional<double> exp) {
    DecodedJWT jwt;
    if (nbf) jwt.notBefore = jwtInstant(*nbf);
    if (exp) jwt.expiresAt = jwtInstant(*exp);
    return jwt;
}

// The rows are tried in the order expired, not yet valid, no expiry, valid. The two edges differ:
// a token whose exp equals now is over, while one whose nbf equals now has begun. An exp only half
// a second ahead still counts as valid, so the comparison can't round to whole seconds.
TEST(PreviewSummaryText, TokenBadgeTakesTheFirstRowThatHolds) {
    const double now = 1'700'000'000;
    const struct {
        std::optional<double> nbf, exp;
        const char* text;
        BadgeColor color;
    } cases[] = {
        {std::nullopt, now - 1, "Expired", BadgeColor::red},
        {now + 100, now - 1, "Expired", BadgeColor::red},  // past exp wins over a future nbf
        {std::nullopt, now, "Expired", BadgeColor::red},   // exp equal to now has expired
        {now + 1, std::nullopt, "Not yet valid", BadgeColor::orange},
        {now, std::nullopt, "No expiry", BadgeColor::gray},  // nbf equal to now is in force
        {now - 10, std::nullopt, "No expiry", BadgeColor::gray},
        {std::nullopt, now + 1, "Valid", BadgeColor::green},
        {now, now + 0.5, "Valid", BadgeColor::green},
        {std::nullopt, std::nullopt, "No expiry", BadgeColor::gray},
        {std::nullopt, 1e300, "Valid", BadgeColor::green},
    };
    for (const auto& c : cases) {
        const SummaryText::BadgeLook look = SummaryText::tokenBadge(token(c.nbf, c.exp), jwtInstant(now));
        EXPECT_EQ(look.text, QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(look.color, c.color) << c.text;
        // Unlike the certificate badge, this one has no shortened words, so its spoken name is the
        // same text.
        EXPECT_EQ(look.accessibleName, look.text);
    }
}

// Locale, zone and the present are all passed in, so the texts don't depend on the machine's
// settings. From 01:30:22, 7,200 seconds more give 03:30:22 and "in 2 Stunden"; three days less
// give the 15th. Times too far off for a date are expected as the bare number with an empty
// relative text: 1.5e10, around the year 2445, comes out in plain digits, 1e300 with an exponent.
TEST(PreviewSummaryText, ClaimTimesInTheLocaleAndBeyondTheFormatters) {
    const TimeZone utc = TimeZone::utc();
    const JWTInstant now = jwtInstant(1516239022);  // 18 January 2018, 01:30:22 UTC
    const struct {
        double seconds;
        const char* date;
        const char* relative;
    } cases[] = {
        {1516239022 + 7200, "18.01.2018, 03:30:22", "in 2 Stunden"},
        {1516239022 - 86400 * 3, "15.01.2018, 01:30:22", "vor 3 Tagen"},
        {1e300, "1e+300", ""},
        {-1e300, "-1e+300", ""},
        {1.5e10, "15000000000", ""},
        {std::numeric_limits<double>::infinity(), "inf", ""},
    };
    for (const auto& c : cases) {
        const JWTClaimDate claim{"exp", "Expires", jwtInstant(c.seconds)};
        const SummaryText::ClaimTexts texts = SummaryText::claimTexts(claim, now, "de_DE", utc);
        EXPECT_EQ(texts.date, QString::fromUtf8(c.date)) << c.seconds;
        EXPECT_EQ(texts.relative, QString::fromUtf8(c.relative)) << c.seconds;
    }
}

TEST(PreviewSummaryText, SectionLabelsAreCapitalsWhateverTheLanguage) {
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"Key & signature", "KEY & SIGNATURE"},
        {"Subject alternative names", "SUBJECT ALTERNATIVE NAMES"},
        {"SHA-1 fingerprints", "SHA-1 FINGERPRINTS"},
        {"issuer", "ISSUER"},  // a dotless capital I in every language
        {"stra\u00DFe", "STRASSE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummaryText::sectionLabelText(QString::fromUtf8(c.title)), QString::fromUtf8(c.shown)) << c.title;
    EXPECT_EQ(SummaryText::codeSectionAccessibleName(QStringLiteral("Header")), QStringLiteral("JWT header"));
}

// Centres lie at half a spacing and then every full spacing, as long as they are strictly less
// than the width or height. For 28 by 28 with spacing 14 that is 7 and 21 each way; the next, 35,
// is outside. The list goes row by row, and the comparison depends on that order. A spacing of 0
// must give an empty list, since steps of 0 would never reach the edge.
TEST(PreviewSummaryText, DotCentresStartAtHalfASpacingAndStopBeforeTheEdges) {
    const struct {
        double width, height, spacing;
        std::vector<QPointF> centres;
    } cases[] = {
        {28, 28, 14, {{7, 7}, {21, 7}, {7, 21}, {21, 21}}},
        {7, 100, 14, {}},           // width at s/2: nothing
        {100, 7, 14, {}},           // height at s/2
        {7.5, 7.5, 14, {{7, 7}}},
        {21, 8, 14, {{7, 7}}},      // a centre on the right edge is left out
        {0, 0, 14, {}},
        {28, 28, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummaryText::dotCentres(c.width, c.height, c.spacing), c.centres)
            << c.width << " x " << c.height << " / " << c.spacing;
}

}  // namespace
}  // namespace tinkerdesk
