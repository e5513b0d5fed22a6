/*
 * Checks the wording, row order, colours and bar fraction that are worked out from a
 * CertificateInfo, without building a certificate view. Each test fills in just the fields it
 * needs, calls the text function and compares the result with literal strings or numbers. The
 * current time, the locale and the zone are passed in as arguments, so the results don't depend on
 * the computer's own clock or settings. Several tests walk a table of cases and stream the case's
 * name into the failure message.
 */
#include "Tinkerdesk/Certificate/CertificateText.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace tinkerdesk {
namespace {

namespace Text = CertificateText;
using Status = CertificateInfo::Status;
using Tint = Badge::Tint;
using std::chrono::days;
using std::chrono::seconds;
using std::chrono::system_clock;

CertificateInfo::Date at(std::int64_t secondsSince1970) { return CertificateInfo::Date(seconds(secondsSince1970)); }

// 1 January 2025 00:00 UTC.
constexpr std::int64_t newYear2025 = 1735689600;

// Sets the two dates and leaves the other fields at their defaults. The dates are stored in the
// order given and not sorted, which lets a caller build a period that ends before it starts.
CertificateInfo period(std::int64_t from, std::int64_t to) {
    CertificateInfo info;
    info.notBefore = at(from);
    info.notAfter = at(to);
    return info;
}

// The table holds both sides of the colour boundary: 30 days left is green, 29 is orange. An
// expired certificate is red from day 0 on, and one that is not yet valid stays orange whether it
// is 5 or 1000 days away.
TEST(CertificateText, BadgesSayTheStatusInItsColour) {
    const struct {
        Status status;
        const char* text;
        Tint tint;
    } cases[] = {
        {Status::valid(30), "Valid \u00B7 30d left", Tint::green},
        {Status::valid(400), "Valid \u00B7 400d left", Tint::green},
        {Status::valid(29), "Valid \u00B7 29d left", Tint::orange},
        {Status::valid(0), "Valid \u00B7 0d left", Tint::orange},
        {Status::expired(12), "Expired 12d ago", Tint::red},
        {Status::expired(0), "Expired 0d ago", Tint::red},
        {Status::notYetValid(5), "Not yet valid \u00B7 5d", Tint::orange},
        {Status::notYetValid(1000), "Not yet valid \u00B7 1000d", Tint::orange},
    };
    for (const auto& c : cases) {
        const Text::BadgeLook look = Text::badge(c.status);
        // The table's middle dot lies in a narrow literal, so it has to be read back as UTF-8
        // before it can equal the QString.
        EXPECT_EQ(look.text, QString::fromUtf8(c.text));
        EXPECT_EQ(look.tint, c.tint) << c.text;
    }
}

// The fraction is the time since the start divided by the period's length, held between 0 and 1.
// Fifty days into a hundred give 0.5; one day before the start would give -0.01 and becomes 0; a
// thousand days past the end would give 11 and becomes 1. A period of no length can't be divided
// by and counts as over, even when now lies before it. A reversed period needs the same special
// case: plain division would give (1 - 100) / (0 - 100) = 0.99, not the expected 1.
TEST(CertificateText, TheBarsFractionIsThePeriodBehindNowWithinZeroAndOne) {
    const std::int64_t end = newYear2025 + 100 * 86400;
    const struct {
        const char* what;
        CertificateInfo info;
        std::int64_t now;
        double fraction;
        bool red;
    } cases[] = {
        {"before the start", period(newYear2025, end), newYear2025 - 86400, 0, false},
        {"at the start", period(newYear2025, end), newYear2025, 0, false},
        {"halfway", period(newYear2025, end), newYear2025 + 50 * 86400, 0.5, false},
        {"at the end", period(newYear2025, end), end, 1, true},
        {"long after the end", period(newYear2025, end), end + 1000 * 86400, 1, true},
        {"a period of no length", period(newYear2025, newYear2025), newYear2025 - 86400, 1, true},
        {"a period that ends before it starts", period(end, newYear2025), newYear2025 + 86400, 1, true},
    };
    for (const auto& c : cases) {
        const double fraction = Text::validityFraction(c.info, system_clock::time_point(seconds(c.now)));
        EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.what;
        // The colour is chosen from the fraction alone, so a full bar and a red bar go together,
        // including exactly at the end date.
        EXPECT_EQ(Text::validityFillIsRed(fraction), c.red) << c.what;
    }
}

// A title is the first CN of the subject, so "Second" is ignored; without a CN, all parts are
// joined in their stored order. Picker items take an index from zero and show it from one, so
// index 2 reads "3.".
TEST(CertificateText, PickerItemsAndTitlesFallBackToTheWholeSubject) {
    CertificateInfo named;
    named.subject = {{"C", "NL"}, {"CN", "Fixture Root"}, {"CN", "Second"}};
    CertificateInfo unnamed;
    unnamed.subject = {{"C", "NL"}, {"O", "Tinkerdesk Fixtures"}};
    EXPECT_EQ(Text::title(named), QStringLiteral("Fixture Root"));
    EXPECT_EQ(Text::pickerItem(0, named), QStringLiteral("1. Fixture Root"));
    EXPECT_EQ(Text::pickerItem(2, unnamed), QStringLiteral("3. C=NL, O=Tinkerdesk Fixtures"));
    EXPECT_EQ(Text::pickerItem(199, named), QStringLiteral("200. Fixture Root")) << "no grouping";
    EXPECT_FALSE(Text::showsPicker(0));
    EXPECT_FALSE(Text::showsPicker(1));
    EXPECT_TRUE(Text::showsPicker(2));
    EXPECT_EQ(Text::alternativeNamesTitle(3), QStringLiteral("Subject Alternative Names (3)"));
}

// The rows are compared as a whole vector, so their order and labels are fixed along with their
// values.
TEST(CertificateText, KeyRows) {
    CertificateInfo info;
    info.publicKeyAlgorithm = "RSA";
    info.publicKeyBits = 2048;
    info.signatureAlgorithm = "SHA256withRSA";
    info.serialNumber = "01:A2";
    info.version = 3;
    info.derByteCount = 1234;
    const std::vector<Text::DetailLine> expected = {
        {QStringLiteral("Public key"), QStringLiteral("RSA \u00B7 2048 bits")},
        {QStringLiteral("Signature"), QStringLiteral("SHA256withRSA")},
        {QStringLiteral("Serial"), QStringLiteral("01:A2")},
        {QStringLiteral("Version"), QStringLiteral("v3 \u00B7 1234 bytes DER")},
    };
    EXPECT_EQ(Text::keyLines(info), expected);
    info.publicKeyAlgorithm = "1.2.3.4";
    // The bit count is optional. Once it is cleared, the separator and the unit must go as well,
    // not just the number.
    info.publicKeyBits.reset();
    EXPECT_EQ(Text::keyLines(info).front().value, QStringLiteral("1.2.3.4")) << "the algorithm alone without bits";
}

// A missing value gives no row, and missing is not the same as false or zero. An unset isCA gives
// nothing while false gives "no"; a path length of 0 is printed while an unset one leaves a bare
// "yes".
TEST(CertificateText, UsageRowsOnlyForWhatTheCertificateHas) {
    using Lines = std::vector<Text::DetailLine>;
    CertificateInfo none;
    CertificateInfo root;
    root.isCA = true;
    root.pathLength = 0;
    root.keyUsage = {"Certificate Sign", "CRL Sign"};
    CertificateInfo unlimited;
    unlimited.isCA = true;
    CertificateInfo leaf;
    leaf.isCA = false;
    leaf.pathLength = 3;  // meaningless without CA, never shown
    leaf.extendedKeyUsage = {"Server Auth", "Client Auth"};
    leaf.subjectKeyID = "AB:CD";
    leaf.authorityKeyID = "01:02";
    const struct {
        const char* what;
        // Held by reference, so the certificates above must outlive the table.
        const CertificateInfo& info;
        Lines lines;
    } cases[] = {
        {"no extensions", none, {}},
        {"a root", root,
         {{QStringLiteral("CA"), QStringLiteral("yes, path length 0")},
          {QStringLiteral("Key usage"), QStringLiteral("Certificate Sign, CRL Sign")}}},
        {"a CA without a path length", unlimited, {{QStringLiteral("CA"), QStringLiteral("yes")}}},
        {"a leaf", leaf,
         {{QStringLiteral("CA"), QStringLiteral("no")},
          {QStringLiteral("Extended"), QStringLiteral("Server Auth, Client Auth")},
          {QStringLiteral("Subject key ID"), QStringLiteral("AB:CD")},
          {QStringLiteral("Authority key ID"), QStringLiteral("01:02")}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::usageLines(c.info), c.lines) << c.what;
}

// The lists are filled in the reverse of the expected order, so the rows can't pass by following
// the assignments. Each URL gets its own row, and two of one kind repeat the label and keep their
// order.
TEST(CertificateText, EndpointsInKindOrderAndTheSummaryLine) {
    CertificateInfo info;
    info.crlURLs = {"http://crl.test/a.crl"};
    info.caIssuerURLs = {"http://ca.test/ca.der"};
    info.ocspURLs = {"http://ocsp.test/1", "http://ocsp.test/2"};
    const std::vector<Text::DetailLine> expected = {
        {QStringLiteral("OCSP"), QStringLiteral("http://ocsp.test/1")},
        {QStringLiteral("OCSP"), QStringLiteral("http://ocsp.test/2")},
        {QStringLiteral("CA issuers"), QStringLiteral("http://ca.test/ca.der")},
        {QStringLiteral("CRL"), QStringLiteral("http://crl.test/a.crl")},
    };
    EXPECT_EQ(Text::endpointLines(info), expected);
    EXPECT_TRUE(Text::endpointLines(CertificateInfo{}).empty());
    EXPECT_EQ(Text::summaryLine(info), std::nullopt);
    info.systemSummary = "www.example.test";
    EXPECT_EQ(Text::summaryLine(info), QStringLiteral("Summary: www.example.test"));
}

// One instant is shown in several zones. New York is five hours behind UTC in winter, so midnight
// on 1 January becomes seven in the evening on 31 December, and the year changes too. Comparing
// just the start leaves open what follows the minutes, such as an AM or PM marker.
TEST(CertificateText, BarDatesFollowTheLocaleAndTheZone) {
    // ASSERT can't be used in a lambda that returns a value, so an unknown zone is recorded as a
    // failure and UTC stands in to let the loop go on.
    const auto zone = [](const char* name) {
        const std::optional<TimeZone> found = TimeZone::named(name);
        EXPECT_TRUE(found) << name;
        return found.value_or(TimeZone::utc());
    };
    const struct {
        QLocale locale;
        const char* zone;
        const char* starts;
    } cases[] = {
        // Midnight UTC is one in the morning in Amsterdam.
        {QLocale(QLocale::English, QLocale::UnitedStates), "Europe/Amsterdam", "Jan 1, 2025, 1:00"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "America/New_York", "Dec 31, 2024, 7:00"},
        {QLocale(QLocale::German, QLocale::Germany), "Europe/Amsterdam", "01.01.2025, 01:00"},
    };
    for (const auto& c : cases) {
        const QString text = Text::barDate(at(newYear2025), c.locale, zone(c.zone));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.starts))) << text.toStdString() << " in " << c.zone;
    }
    // 2025 is not a leap year, so 365 days end exactly on 1 January 2026. Midnight reads as
    // 12:00:00 on the twelve-hour clock.
    const CertificateInfo info = period(newYear2025, newYear2025 + 365 * 86400);
    const QString spoken = Text::barAccessibleName(info, QLocale(QLocale::English, QLocale::UnitedStates), TimeZone::utc());
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("Valid from Jan 1, 2025, 12:00:00"))) << spoken.toStdString();
    EXPECT_TRUE(spoken.contains(QStringLiteral(" to Jan 1, 2026, 12:00:00"))) << spoken.toStdString();
}

// A remote URL in first place ends the search, even with a local file behind it. A path that
// arrives as plain text is not a URL and doesn't count, and null data gives nothing.
TEST(CertificateText, OnlyTheFirstDroppedURLCountsAndOnlyAsALocalFile) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/first.pem")), QUrl::fromLocalFile(QStringLiteral("/tmp/second.der"))});
    QMimeData remoteFirst;
    remoteFirst.setUrls({QUrl(QStringLiteral("https://example.test/a.pem")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.pem"))});
    QMimeData text;
    text.setText(QStringLiteral("/tmp/first.pem"));
    EXPECT_EQ(Text::firstDroppedFile(&files), QStringLiteral("/tmp/first.pem"));
    EXPECT_EQ(Text::firstDroppedFile(&remoteFirst), std::nullopt);
    EXPECT_EQ(Text::firstDroppedFile(&text), std::nullopt);
    EXPECT_EQ(Text::firstDroppedFile(nullptr), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
