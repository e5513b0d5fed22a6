/*
 * Tests how certificate text is decoded and how the state keeps its input, output and selected
 * index in step. The static compute works from the inputs alone, so decoding is tested without a
 * state object. load turns a file's bytes into input text and moves the selection to 0. The tests
 * pass compute's output to setOutput themselves, and that is where a selection past the end is
 * corrected.
 */
#include "Tinkerdesk/Certificate/CertificateState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

#include "CertificateFixtures.h"

#include "TinkerdeskKit/Certificates/CertificateReport.h"

namespace tinkerdesk {
namespace {

const char* const noCertificateMessage =
    "Paste a PEM certificate (-----BEGIN CERTIFICATE-----), Base64 DER, or drop a .cer/.der/.crt file";

std::string fixture(const char* name) { return testing::certificateFixture(name); }

QString fixtureText(const char* name) { return QString::fromStdString(fixture(name)); }

// Goes straight from text to output, with no state object and no event loop.
CertOutput computed(const QString& text) { return CertificateState::compute({text}); }

TEST(CertificateState, BlankTextShowsNothingAndNoCertificateDataShowsTheEnginesMessage) {
    // Blank text equals the empty output, so it carries no error, while any other text without a
    // certificate gets the message.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t\r\n ")})
        EXPECT_EQ(computed(blank), CertOutput::empty());
    const CertOutput hello = computed(QStringLiteral("hello"));
    EXPECT_TRUE(hello.certificates.empty());
    EXPECT_EQ(hello.error, noCertificateMessage);
}

TEST(CertificateState, AChainDecodesInTextOrder) {
    const CertOutput chain = computed(fixtureText("chain.pem"));
    ASSERT_EQ(chain.error, std::nullopt);
    ASSERT_EQ(chain.certificates.size(), 3u);
    EXPECT_EQ(chain.certificates[0].subjectCommonName(), "www.example.test");
    EXPECT_EQ(chain.certificates[1].subjectCommonName(), "Fixture Intermediate");
    EXPECT_EQ(chain.certificates[2].subjectCommonName(), "Fixture Root");

    // Equal outputs hold the same certificates in the same order.
    CertOutput reversed = chain;
    // Swapping the ends keeps the same three certificates, so only a comparison that respects
    // order can tell the two outputs apart.
    std::swap(reversed.certificates[0], reversed.certificates[2]);
    EXPECT_EQ(computed(fixtureText("chain.pem")), chain);
    EXPECT_NE(reversed, chain);
}

TEST(CertificateState, TheLiveLimitIsTwoMillionBytes) {
    // The chain padded with trailing line breaks to exactly the limit is
    // decoded; one byte more is refused before any decoding.
    const std::string chain = fixture("chain.pem");
    // Needs a chain shorter than the limit, or the unsigned subtraction would wrap around.
    std::string padded = chain + std::string(2'000'000 - chain.size(), '\n');
    ASSERT_EQ(padded.size(), 2'000'000u);
    const CertOutput atLimit = computed(QString::fromStdString(padded));
    EXPECT_EQ(atLimit.error, std::nullopt);
    EXPECT_EQ(atLimit.certificates.size(), 3u);

    padded += '\n';
    const CertOutput over = computed(QString::fromStdString(padded));
    EXPECT_TRUE(over.certificates.empty());
    ASSERT_TRUE(over.error);
    // 2,000,001 bytes round to 2.0 MB, so the size shown looks equal to the limit it exceeds.
    EXPECT_EQ(*over.error, "Input is 2.0 MB \u2014 the limit for live conversion is 2 MB.");
}

TEST(CertificateState, LoadingKeepsPEMTextAndWrapsAnythingElseInOnePEMBlock) {
    CertificateState state;
    // Set before the spy exists, so this change is not counted, and not 0, so the reset by load
    // can be seen.
    state.setSelected(2);
    QSignalSpy changed(&state, &CertificateState::changed);

    const std::string pem = fixture("chain.pem");
    state.load(bytesOf(pem));
    EXPECT_EQ(state.input(), QString::fromStdString(pem)) << "a PEM file is taken without any change";
    EXPECT_EQ(state.selected(), 0);
    EXPECT_EQ(changed.count(), 1) << "one announcement for the text and the selection";

    // Moves the selection off 0 again, so that the second load has something to reset.
    state.setSelected(1);
    const std::string der = fixture("rsa.der");
    state.load(bytesOf(der));
    const QStringList lines = state.input().split(QLatin1Char('\n'));
    // The least a block can have: the BEGIN line, one line of Base64 and the END line.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.front(), QStringLiteral("-----BEGIN CERTIFICATE-----"));
    EXPECT_EQ(lines.back(), QStringLiteral("-----END CERTIFICATE-----"));
    // Stops before the last Base64 line, at size - 2, which may be shorter and is checked below
    // for 1 to 64 characters.
    for (qsizetype i = 1; i < lines.size() - 2; ++i) EXPECT_EQ(lines[i].size(), 64) << "line " << i;
    EXPECT_GT(lines[lines.size() - 2].size(), 0);
    EXPECT_LE(lines[lines.size() - 2].size(), 64);
    EXPECT_EQ(state.selected(), 0);
    // The block decodes to the certificate the DER file holds.
    const CertOutput fromDER = CertificateState::compute(state.inputs());
    const CertOutput fromPEM = computed(fixtureText("rsa.pem"));
    ASSERT_EQ(fromDER.certificates.size(), 1u);
    // Whole outputs are compared, so an output must not differ by whether it was read from PEM or
    // DER.
    EXPECT_EQ(fromDER, fromPEM);

    // Text that is no PEM, and bytes that are no UTF-8 even with the marker
    // in them, are wrapped too.
    state.load(bytesOf(std::string_view("hello")));
    // The 5 bytes of "hello" become 8 Base64 characters, the last one padding.
    EXPECT_EQ(state.input(), QStringLiteral("-----BEGIN CERTIFICATE-----\naGVsbG8=\n-----END CERTIFICATE-----"));
    // The byte 0xFF never occurs in UTF-8. These 12 bytes make exactly 16 Base64 characters, the
    // last of them the slash.
    state.load(bytesOf(std::string_view("-----BEGIN \xFF")));
    EXPECT_TRUE(state.input().startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----\nLS0tLS1CRUdJTiD/")));
    EXPECT_TRUE(computed(state.input()).error) << "a block of bytes that are no certificate fails to decode";
}

TEST(CertificateState, ANewOutputBringsTheSelectionIntoRange) {
    CertificateState state;
    state.setOutput(computed(fixtureText("chain.pem")));
    state.setSelected(2);
    ASSERT_NE(state.selectedCertificate(), nullptr);
    EXPECT_EQ(state.selectedCertificate()->subjectCommonName(), "Fixture Root");
    // Text that decodes to nothing keeps the pick for when the chain is back.
    state.setOutput(computed(QStringLiteral("hello")));
    EXPECT_EQ(state.selected(), 2);
    // The index stays at 2 while there are no certificates, so callers must expect a null pointer
    // here.
    EXPECT_EQ(state.selectedCertificate(), nullptr);
    state.setOutput(computed(fixtureText("chain.pem")));
    EXPECT_EQ(state.selectedCertificate()->subjectCommonName(), "Fixture Root");
    // The text changes to one certificate: that one is selected.
    state.setOutput(computed(fixtureText("rsa.pem")));
    // Index 2 lies past the end of a list of one, so setOutput moves it to 0.
    EXPECT_EQ(state.selected(), 0);
    EXPECT_NE(state.selectedCertificate(), nullptr);
    // A negative pick selects nothing until the next output.
    state.setSelected(-1);
    // setSelected does not correct the index itself; the lookup answers an index out of range with
    // null.
    EXPECT_EQ(state.selectedCertificate(), nullptr);
    state.setSelected(0);
    EXPECT_NE(state.selectedCertificate(), nullptr);
}

}  // namespace
}  // namespace tinkerdesk
