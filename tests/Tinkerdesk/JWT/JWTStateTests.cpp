// The JWT tool's words and state without widgets: the verification label's
// table, the key placeholders and titles, the status badge and texts, the
// encode pane's hint and error rules, the compute over blank, oversized,
// undecodable, unsigned and unrecognised tokens, the encoder's commands,
// and forgetting the keys.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <string>

#include "Tinkerdesk/JWT/JWTState.h"
#include "Tinkerdesk/JWT/JWTText.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {
namespace {

using A = JWTAlgorithm;
using Shape = JWTText::Verification::Shape;
using Tone = StatusChip::Tone;
using Tint = Badge::Tint;

// The tables below keep their texts as narrow literals, some with characters outside ASCII such as
// dashes, so they have to be decoded as UTF-8 and not as Latin-1.
QString q(const char* text) { return QString::fromUtf8(text); }
std::string utf8(const QString& text) { return text.toStdString(); }

// The final dot leaves the third part empty. The token still has its three parts and decodes, with
// a result of algNone whether or not a key is given.
constexpr const char* noneToken = "eyJhbGciOiJub25lIn0.eyJzdWIiOiIxIn0.";
constexpr const char* lowerCaseToken = "eyJhbGciOiJoczI1NiJ9.eyJzdWIiOiIxIn0.c2ln";
constexpr const char* rsaToken = "eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxIn0.c2ln";
constexpr const char* noAlgToken = "eyJ0eXAiOiJKV1QifQ.eyJzdWIiOiIxIn0.c2ln";

// Signs with a fixed HS256 header so that a test controls just the payload and the key. The result
// is unwrapped without a check, so the payload has to be one that sign accepts.
std::string signedToken(const char* payload, const char* secret = "demo-secret",
                        SecretEncoding encoding = SecretEncoding::utf8) {
    return JWTTool::sign(R"({"alg":"HS256","typ":"JWT"})", payload, A::hs256, secret, encoding).value();
}

// Starts from a new state's snapshot, so the header, payload and algorithm of the encode side hold
// their samples. The signing key stays empty, which means the output also carries an encode error;
// tests that use this helper look at the decode side.
JWTState::Inputs inputsFor(const std::string& token, const char* key = "") {
    JWTState state;
    JWTState::Inputs inputs = state.inputs();
    inputs.token = QString::fromStdString(token);
    inputs.verifyKey = q(key);
    return inputs;
}

// ---------------------------------------------------------------------------
// Words

// Each setter announces a new value once and an equal one not at all.
TEST(JWTState, SettersAnnounceOnlyRealChanges) {
    JWTState state;
    const QString text = QStringLiteral("x");
    // Every value has to differ from what a new state holds, as with hs512 against the initial
    // hs256, or the first call would be no change and announce nothing. The mode and remember
    // entries flip the current value instead, so calling them twice would be two real changes.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"input", [&] { state.setInput(text); }},
        {"mode", [&] { state.setMode(state.mode() == JWTMode::encode ? JWTMode::decode : JWTMode::encode); }},
        {"verify key", [&] { state.setVerifyKey(text); }},
        {"verify encoding", [&] { state.setVerifyEncoding(SecretEncoding::hex); }},
        {"header", [&] { state.setEncodeHeader(text); }},
        {"payload", [&] { state.setEncodePayload(text); }},
        {"algorithm", [&] { state.setEncodeAlgorithm(A::hs512); }},
        {"signing key", [&] { state.setSigningKey(text); }},
        {"signing encoding", [&] { state.setSigningEncoding(SecretEncoding::base64); }},
        {"remember", [&] { state.setRememberKeys(!state.rememberKeys()); }},
    };
    QSignalSpy changes(&state, &JWTState::changed);
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // One state and one spy serve all the setters, so each step counts from where the previous
        // one ended.
        const qsizetype before = changes.count();
        set();
        EXPECT_EQ(changes.count(), before + 1);
        // The mode and remember setters flip; the value they flipped to, again.
        if (std::string_view(name) == "mode") state.setMode(state.mode());
        else if (std::string_view(name) == "remember") state.setRememberKeys(state.rememberKeys());
        else set();
        EXPECT_EQ(changes.count(), before + 1);
    }
}

// Maps each verification outcome to what the label draws. A missing key appears twice because its
// text depends on whether a secret or a public key is wanted. A key error is the one shape here
// that adds a message beside the chip.
TEST(JWTText, VerificationLabelByOutcome) {
    const struct {
        std::optional<JWTVerification> verification;
        bool usesSecret;
        Shape shape;
        const char* text;
        const char* symbol;
        Tone tone;
        const char* help;
    } cases[] = {
        {std::nullopt, true, Shape::nothing, "", "", Tone::neutral, ""},
        {JWTVerification::verified("256-bit secret"), true, Shape::chip, "Signature verified", "checkmark.seal.fill",
         Tone::success, "Verified with a 256-bit secret"},
        {JWTVerification::unsupportedAlgorithm("missing alg"), true, Shape::chip, "Unsupported alg missing alg",
         "questionmark.circle.fill", Tone::neutral,
         "Supported: HS, RS and PS 256/384/512, ES256/384/512, EdDSA (Ed25519)."},
        {JWTVerification::keyError("That is no key."), false, Shape::chipAndMessage, "Key not usable", "key.slash",
         Tone::warning, "That is no key."},
        {JWTVerification::invalidSignature(), true, Shape::chip, "Invalid signature", "xmark.seal.fill", Tone::failure,
         "The signature doesn't match. Check the key, its encoding and the algorithm."},
        {JWTVerification::algNone(), true, Shape::chip, "Unsigned token", "exclamationmark.triangle.fill",
         Tone::warning, "alg: none \u2014 there is no signature to verify."},
        {JWTVerification::missingKey(), true, Shape::text, "Enter the secret to verify", "", Tone::neutral, ""},
        {JWTVerification::missingKey(), false, Shape::text, "Paste the public key to verify", "", Tone::neutral, ""},
    };
    for (const auto& c : cases) {
        const JWTText::Verification shown = JWTText::verification(c.verification, c.usesSecret);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown.shape, c.shape);
        EXPECT_EQ(shown.text, q(c.text));
        EXPECT_EQ(shown.symbol, q(c.symbol));
        // A tone colours a chip, so it is compared just for shapes that have one. The neutral
        // tones in the rows for nothing and text are fillers.
        if (c.shape != Shape::nothing && c.shape != Shape::text) {
            EXPECT_EQ(shown.tone, c.tone);
        }
        EXPECT_EQ(shown.help, q(c.help));
    }
    // The message is a field of its own, apart from the help text compared above, and it must also
    // carry the engine's words when the key is a secret.
    EXPECT_EQ(JWTText::verification(JWTVerification::keyError("That is no key."), true).message, q("That is no key."));
}

// Names are matched exactly: HS256 is recognised, while hs256, none and a missing name are not.
// Those three get the general placeholder but still count as wanting a secret, so the title reads
// Secret. ES512 goes with curve P-521, not P-512; the two numbers differ by standard.
TEST(JWTText, KeyFieldsByAlgorithm) {
    const struct {
        std::optional<QString> alg;
        bool usesSecret;
        const char* verifyPlaceholder;
        const char* title;
    } cases[] = {
        {std::nullopt, true, "Secret or public key", "Secret"},
        {q("none"), true, "Secret or public key", "Secret"},
        {q("hs256"), true, "Secret or public key", "Secret"},
        {q("HS256"), true, "demo-hmac-key-value", "Secret"},
        {q("HS512"), true, "demo-hmac-key-value", "Secret"},
        {q("RS256"), false, "RSA public key \u2014 PEM, certificate or JWK", "Public key"},
        {q("PS384"), false, "RSA public key \u2014 PEM, certificate or JWK", "Public key"},
        {q("ES256"), false, "P-256 public key \u2014 PEM, certificate or JWK", "Public key"},
        {q("ES384"), false, "P-384 public key \u2014 PEM, certificate or JWK", "Public key"},
        {q("ES512"), false, "P-521 public key \u2014 PEM, certificate or JWK", "Public key"},
        {q("EdDSA"), false, "Ed25519 public key \u2014 PEM, certificate or JWK", "Public key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alg.value_or(q("(none)")).toStdString());
        EXPECT_EQ(JWTText::usesSecret(c.alg), c.usesSecret);
        // An unrecognised name becomes an empty optional here, which is what selects the general
        // placeholder. The second argument is false for the verifying key and true for the signing
        // key, whose placeholders ask for a private key and don't offer a certificate.
        EXPECT_EQ(JWTText::keyPlaceholder(JWTText::recognisedAlgorithm(c.alg), false), q(c.verifyPlaceholder));
        EXPECT_EQ(JWTText::verifyKeyTitle(c.usesSecret), q(c.title));
    }
    EXPECT_EQ(JWTText::verifyKeyAxLabel(true), q("Secret to verify the signature"));
    EXPECT_EQ(JWTText::verifyKeyAxLabel(false), q("Public key to verify the signature"));

    const struct {
        // Optional to match the parameter of keyPlaceholder. Every row sets it, so the lines that
        // dereference it below have a value to read.
        std::optional<A> algorithm;
        const char* placeholder;
        const char* title;
        const char* axLabel;
        const char* hint;
    } signing[] = {
        {A::hs384, "demo-hmac-key-value", "Secret", "Secret to sign with", "Add a secret to sign"},
        {A::rs512, "RSA private key \u2014 PEM or JWK", "Private key", "Private key to sign with",
         "Add a private key to sign"},
        {A::es256, "P-256 private key \u2014 PEM or JWK", "Private key", "Private key to sign with",
         "Add a private key to sign"},
        {A::edDSA, "Ed25519 private key \u2014 PEM or JWK", "Private key", "Private key to sign with",
         "Add a private key to sign"},
    };
    for (const auto& c : signing) {
        SCOPED_TRACE(c.placeholder);
        EXPECT_EQ(JWTText::keyPlaceholder(c.algorithm, true), q(c.placeholder));
        EXPECT_EQ(JWTText::signingKeyTitle(*c.algorithm), q(c.title));
        EXPECT_EQ(JWTText::signingKeyAxLabel(*c.algorithm), q(c.axLabel));
        EXPECT_EQ(JWTText::signHint(*c.algorithm), q(c.hint));
    }
    // With no algorithm the wording is general, and it says private key where the verifying field
    // says public.
    EXPECT_EQ(JWTText::keyPlaceholder(std::nullopt, true), q("Secret or private key"));
}

// The rules are tried in order: expired, not yet valid, no expiry, valid. A token with exp one
// second ago and nbf a minute ahead is therefore Expired, and one with a future nbf and no exp is
// Not Yet Valid rather than No Expiry. An nbf in the past has no effect of its own.
TEST(JWTText, StatusBadgeByTheFirstRuleThatHolds) {
    // A fixed instant passed in as the current time, so the equal-to-now cases can be hit exactly
    // and don't depend on the clock.
    const double now = 1'700'000'000;
    // Fills in just the two dates, since the badge is decided from them. A date left out stays
    // unset, which is not the same as a date of zero.
    const auto token = [](std::optional<double> exp, std::optional<double> nbf) {
        DecodedJWT jwt;
        if (exp) jwt.expiresAt = jwtInstant(*exp);
        if (nbf) jwt.notBefore = jwtInstant(*nbf);
        return jwt;
    };
    const struct {
        std::optional<double> exp;
        std::optional<double> nbf;
        const char* text;
        Tint tint;
    } cases[] = {
        {now, std::nullopt, "Expired", Tint::red},            // exp equal to now has expired
        {now - 1, now + 60, "Expired", Tint::red},            // expired wins over not yet valid
        {now + 60, now, "Valid", Tint::green},                // nbf equal to now is valid
        {now + 60, now + 1, "Not Yet Valid", Tint::orange},
        {std::nullopt, now + 60, "Not Yet Valid", Tint::orange},
        {std::nullopt, now - 60, "No Expiry", Tint::gray},
        {std::nullopt, std::nullopt, "No Expiry", Tint::gray},
        {now + 0.5, std::nullopt, "Valid", Tint::green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JWTText::statusBadge(token(c.exp, c.nbf), jwtInstant(now)), (JWTText::StatusBadge{q(c.text), c.tint}));
    }
}

// The unsigned check ignores letter case but compares the whole name, so NoNe counts and nonex
// does not. The text keeps the token's own spelling. A token without an algorithm has no text and
// is not called unsigned.
TEST(JWTText, AlgorithmTextAndTheUnsignedWarning) {
    const struct {
        std::optional<std::string> alg;
        std::optional<QString> text;
        bool unsignedToken;
    } cases[] = {
        {std::nullopt, std::nullopt, false},
        {"HS256", q("alg: HS256"), false},
        {"none", q("alg: none"), true},
        {"NoNe", q("alg: NoNe"), true},
        {"nonex", q("alg: nonex"), false},
    };
    for (const auto& c : cases) {
        DecodedJWT jwt;
        jwt.algorithm = c.alg;
        EXPECT_EQ(JWTText::algorithmText(jwt), c.text);
        EXPECT_EQ(JWTText::isUnsigned(jwt), c.unsignedToken);
    }
    EXPECT_EQ(JWTText::unsignedHelp, q("alg: none \u2014 this token has no signature. Never accept it on a server."));
}

TEST(JWTText, DateRowsInTheirOrderWithMediumDatesAndRelativeTimes) {
    // The rows come from the engine in the order iat, nbf, exp.
    const auto decoded = JWTTool::decode(signedToken(R"({"exp":1516242622,"iat":1516239022,"nbf":1516239022})"));
    // The payload lists exp first on purpose, so the order of the rows can't simply be the order
    // of the claims in the token.
    ASSERT_TRUE(decoded);
    const auto zone = TimeZone::named("America/New_York");
    ASSERT_TRUE(zone);
    // Locale and zone are both fixed, or the expected date would change with the machine that runs
    // the test.
    const LocaleDateFormat formatter(LocaleDateFormat::stylePattern(LocaleDateFormat::Length::abbreviated, LocaleDateFormat::Length::abbreviated, "en_US"), "en_US", *zone);
    // The reference time is half an hour after issue, and the expiry is 3600 seconds after it. One
    // row thus lies 30 minutes in the past and the other 30 minutes ahead.
    const auto rows = JWTText::dateRows(decoded.value(), jwtInstant(1516239022 + 1800), formatter);
    // Stops here if the count is off, because the rows are indexed directly below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].claim, q("iat"));
    EXPECT_EQ(rows[0].label, q("Issued At (iat)"));
    EXPECT_EQ(rows[1].label, q("Not Before (nbf)"));
    EXPECT_EQ(rows[2].label, q("Expires (exp)"));
    // ICU puts a narrow no-break space before the day period.
    QString date = rows[0].date;
    date.replace(QChar(0x202F), QLatin1Char(' '));
    // The instant is 01:30:22 UTC on January 18, and New York is five hours behind in winter, so
    // the date itself moves back a day. This would catch a formatter that ignored the zone.
    EXPECT_EQ(date, q("Jan 17, 2018, 8:30:22 PM"));
    EXPECT_TRUE(rows[0].relative.startsWith(QStringLiteral("\u00B7 ")));
    EXPECT_NE(rows[0].relative, rows[2].relative);  // past and future read differently
}

// The hint and the error exclude each other. A failed signing with a blank key shows the hint to
// add one, and the same failure with a key shows the error, so someone who has not yet entered a
// key is not met with an error. Once there is a token, neither appears, whatever the key.
TEST(JWTText, EncodeHintAndErrorFollowTheBlankKey) {
    // Has an error and no token, as compute gives when signing fails.
    JWTOutput failed;
    failed.encodeError = "The header is not valid JSON.";
    JWTOutput signedOutput;
    signedOutput.token = "a.b.c";
    const struct {
        const JWTOutput* output;
        const char* key;
        bool hint;
        bool error;
    } cases[] = {
        {&failed, "", true, false},
        {&failed, "  \n\t", true, false},  // spaces only count as blank
        {&failed, "k", false, true},
        {&signedOutput, "", false, false},
        {&signedOutput, "k", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(JWTText::showsSignHint(*c.output, q(c.key)), c.hint);
        EXPECT_EQ(JWTText::shownEncodeError(*c.output, q(c.key)).has_value(), c.error);
    }
}

TEST(JWTText, AlgorithmSectionsHoldTheThirteenInOrder) {
    QStringList titles;
    std::vector<A> all;
    for (const auto& section : JWTText::algorithmSections()) {
        titles << section.title;
        all.insert(all.end(), section.algorithms.begin(), section.algorithms.end());
    }
    EXPECT_EQ(titles, (QStringList{q("HMAC"), q("RSA"), q("Elliptic curve")}));
    // The sections joined end to end must equal the full list, so an algorithm that is added but
    // not placed in a section, placed twice or put out of order fails here.
    EXPECT_EQ(all, std::vector<A>(allJWTAlgorithms.begin(), allJWTAlgorithms.end()));
    EXPECT_EQ(JWTText::modeTitle(JWTMode::decode), q("Decode"));
    EXPECT_EQ(JWTText::modeTitle(JWTMode::encode), q("Encode"));
}

// ---------------------------------------------------------------------------
// The state

TEST(JWTState, StartsWithEmptyTokenAndKeysAndTheSamples) {
    // A new state is ready to edit but not to sign: the header and payload hold samples, while
    // both keys are empty and remembering them is off.
    JWTState state;
    EXPECT_TRUE(state.input().isEmpty());
    EXPECT_EQ(state.mode(), JWTMode::decode);
    EXPECT_TRUE(state.verifyKey().isEmpty());
    EXPECT_TRUE(state.signingKey().isEmpty());
    EXPECT_EQ(state.encodeAlgorithm(), A::hs256);
    EXPECT_FALSE(state.rememberKeys());
    EXPECT_EQ(state.encodeHeader().size(), 36);
    // The sample header must be a JSON object that can take an algorithm, or choosing one in the
    // encoder would leave it as it was.
    EXPECT_TRUE(JWTTool::settingAlgorithm(A::hs256, utf8(state.encodeHeader())).has_value());
    // Signing the sample and decoding the result reads its claims through the engine, so the test
    // does not depend on the sample's layout.
    const auto payload = JWTTool::decode(signedToken(utf8(state.encodePayload()).c_str()));
    ASSERT_TRUE(payload);
    // Of the date claims the sample holds just iat, with no expiry.
    ASSERT_EQ(payload.value().dates.size(), 1u);
    EXPECT_EQ(payload.value().issuedAt, jwtInstant(1516239022));
    EXPECT_FALSE(state.output().decoded.has_value());
    EXPECT_TRUE(state.output().token.empty());
}

TEST(JWTState, DecodesAndVerifiesTheTrimmedTokenWithTheKeyAsTyped) {
    const std::string token = signedToken(R"({"sub":"1"})");
    const std::string big(2'000'001, 'a');
    const auto limit = *ToolLimits::tooLargeMessage(big, ToolLimits::liveInputBytes);
    // Read together, the rows show how the fields depend on each other: an error and a decoded
    // token exclude each other, and a verification exists only beside a decoded token. Blank input
    // gives none of the three. Whitespace around a token and a Bearer prefix are dropped before
    // decoding.
    const struct {
        std::string token;
        const char* key;
        bool decoded;
        std::optional<std::string> error;
        // The kind alone is compared, which leaves the details a verification carries, such as the
        // key's description, out of this table. An empty value means that no verification was
        // made.
        std::optional<JWTVerification::Kind> verification;
    } cases[] = {
        {" \n\t ", "", false, std::nullopt, std::nullopt},
        {big, "", false, limit, std::nullopt},
        {"  " + big + "\n", "", false, limit, std::nullopt},
        {"abc", "k", false, JWTTool::decode("abc").error().errorDescription(), std::nullopt},
        {token, "", true, std::nullopt, JWTVerification::Kind::missingKey},
        {"\n  " + token + "  \n", "demo-secret", true, std::nullopt, JWTVerification::Kind::verified},
        {"Bearer " + token, "demo-secret", true, std::nullopt, JWTVerification::Kind::verified},
        // The key is not trimmed: a trailing space is another secret.
        {token, "demo-secret ", true, std::nullopt, JWTVerification::Kind::invalidSignature},
        {noneToken, "", true, std::nullopt, JWTVerification::Kind::algNone},
        {noneToken, "demo-secret", true, std::nullopt, JWTVerification::Kind::algNone},
        {lowerCaseToken, "k", true, std::nullopt, JWTVerification::Kind::unsupportedAlgorithm},
        {noAlgToken, "k", true, std::nullopt, JWTVerification::Kind::unsupportedAlgorithm},
        {rsaToken, "hello", true, std::nullopt, JWTVerification::Kind::keyError},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters, since a failure on the oversized rows would otherwise print two
        // million.
        SCOPED_TRACE(c.token.substr(0, 60));
        const JWTOutput output = JWTState::compute(inputsFor(c.token, c.key));
        EXPECT_EQ(output.decoded.has_value(), c.decoded);
        EXPECT_EQ(output.error, c.error);
        // An assertion, so that a missing verification ends the test before the next lines read
        // it.
        ASSERT_EQ(output.verification.has_value(), c.verification.has_value());
        if (c.verification) {
            EXPECT_EQ(output.verification->kind(), *c.verification);
        }
    }
    // What the label shows for the two unrecognised algorithms.
    EXPECT_EQ(JWTState::compute(inputsFor(lowerCaseToken, "k")).verification->text(), "hs256");
    // With no name in the header there is nothing to quote, so fixed words take its place.
    EXPECT_EQ(JWTState::compute(inputsFor(noAlgToken, "k")).verification->text(), "missing alg");
    // Text without a dot counts as one part.
    EXPECT_EQ(JWTState::compute(inputsFor("abc")).error, "A JWT has 3 dot-separated parts; found 1.");
}

// Signing and decoding run from the same inputs but don't wait on each other: an undecodable or
// oversized token still leaves a signed result. On the signing side the first problem found is the
// one reported, and a result has either a token or an error.
TEST(JWTState, SigningRunsWhateverTheTokenAndReportsTheFirstProblem) {
    JWTState state;
    // Nothing but opening braces, so the text is broken JSON as well as too long. The size message
    // in the rows below shows that the length is checked before the parse.
    const std::string big(2'000'001, '{');
    const auto limit = *ToolLimits::tooLargeMessage(big, ToolLimits::liveInputBytes);
    const struct {
        QString token;
        QString header;
        QString payload;
        const char* key;
        bool signs;
        std::optional<std::string> error;
    } cases[] = {
        {q("abc"), JWTState::headerSample, JWTState::payloadSample, "s", true, std::nullopt},
        {QString::fromStdString(big), JWTState::headerSample, JWTState::payloadSample, "s", true, std::nullopt},
        {q(""), q("{"), JWTState::payloadSample, "s", false, "The header is not valid JSON."},
        {q(""), QString::fromStdString(big), QString::fromStdString(big), "s", false, limit},
        {q(""), JWTState::headerSample, QString::fromStdString(big), "s", false, limit},
        {q(""), JWTState::headerSample, q("[1]"), "s", false, "The payload must be a JSON object (the claims)."},
        {q(""), JWTState::headerSample, JWTState::payloadSample, "", false, "Enter a secret to sign with."},
    };
    for (const auto& c : cases) {
        // The state is not changed by the loop, so every case begins with the same defaults and
        // overrides four fields.
        JWTState::Inputs inputs = state.inputs();
        inputs.token = c.token;
        inputs.header = c.header;
        inputs.payload = c.payload;
        inputs.signingKey = q(c.key);
        const JWTOutput output = JWTState::compute(inputs);
        SCOPED_TRACE(c.error.value_or("signs"));
        EXPECT_EQ(!output.token.empty(), c.signs);
        EXPECT_EQ(output.encodeError, c.error);
    }
    // The signing key is still empty, as no case wrote to the state. With an RSA algorithm the
    // same blank key asks for a private key instead of a secret.
    JWTState::Inputs rsa = state.inputs();
    rsa.algorithm = A::rs256;
    EXPECT_EQ(JWTState::compute(rsa).encodeError, "Paste a private key to sign with.");
}

TEST(JWTState, OnlyTheComputedFieldsMakeTheSnapshot) {
    JWTState state;
    const JWTState::Inputs before = state.inputs();
    state.setMode(JWTMode::encode);
    state.setRememberKeys(true);
    // Mode and remembering are not part of the snapshot, since neither changes what is computed.
    // Switching tabs therefore leaves the inputs equal.
    EXPECT_EQ(state.inputs(), before);
    // The encoding does belong to it, because the same typed key stands for other bytes when read
    // as hex.
    state.setSigningEncoding(SecretEncoding::hex);
    EXPECT_NE(state.inputs(), before);
    state.setInput(q("a\u00e9"));
    state.setVerifyKey(q("k"));
    state.setSigningKey(q("kk"));
    // The size is in UTF-8 bytes: the two-character token takes 3, and the keys take 1 and 2. The
    // samples are measured with size(), which counts UTF-16 units, so this sum holds as long as
    // they are plain ASCII.
    EXPECT_EQ(state.inputSize(), 3u + 1u + 2u + std::size_t(JWTState::headerSample.size()) +
                                     std::size_t(JWTState::payloadSample.size()));
}

// Both outcomes run through one loop. Forgetting writes each key separately, so listeners hear two
// changes, and with remembering on the call leaves the keys alone and stays silent.
TEST(JWTState, ForgetsBothKeysUnlessRemembered) {
    for (bool remember : {false, true}) {
        JWTState state;
        state.setVerifyKey(q("verify"));
        state.setSigningKey(q("sign"));
        state.setRememberKeys(remember);
        int changes = 0;
        // Connected after the keys and the flag are set, so the count covers just the call that
        // follows.
        QObject::connect(&state, &JWTState::changed, [&] { ++changes; });
        state.forgetKeysUnlessRemembered();
        EXPECT_EQ(state.verifyKey().isEmpty(), !remember);
        EXPECT_EQ(state.signingKey().isEmpty(), !remember);
        EXPECT_EQ(changes, remember ? 0 : 2);
    }
    // An empty key is not written again.
    JWTState state;
    state.setSigningKey(q("sign"));
    int changes = 0;
    QObject::connect(&state, &JWTState::changed, [&] { ++changes; });
    state.forgetKeysUnlessRemembered();
    // The verifying key was empty to begin with, so the signing key is the one change announced.
    EXPECT_EQ(changes, 1);
}

TEST(JWTState, ChoosingAnAlgorithmRewritesAnObjectHeaderOnly) {
    JWTState state;
    state.selectAlgorithm(A::es256);
    EXPECT_EQ(state.encodeAlgorithm(), A::es256);
    // The name is replaced inside the existing object and typ is kept. The text comes back
    // indented by two spaces, one key to a line.
    EXPECT_EQ(state.encodeHeader(), q("{\n  \"alg\": \"ES256\",\n  \"typ\": \"JWT\"\n}"));
    // An unfinished header can't be rewritten. The choice of algorithm must still take effect, and
    // the typed text must stay as it is, so nobody loses work by changing the picker halfway.
    state.setEncodeHeader(q("[1, 2"));
    state.selectAlgorithm(A::rs384);
    EXPECT_EQ(state.encodeAlgorithm(), A::rs384);
    EXPECT_EQ(state.encodeHeader(), q("[1, 2"));
}

TEST(JWTState, ClaimStampsWriteWholeSecondsOrReportWhyNot) {
    using namespace std::chrono;
    // The extra 750 milliseconds tell cutting from rounding: an hour later the claim must be
    // 1700003600, where rounding would give 1700003601.
    const system_clock::time_point now{duration_cast<system_clock::duration>(milliseconds(1'700'000'000'750))};
    JWTState state;
    // An empty result means success; otherwise setClaim returns the message to show.
    EXPECT_EQ(state.setClaim(q("exp"), now + seconds(3600)), std::nullopt);
    auto decoded = JWTTool::decode(signedToken(utf8(state.encodePayload()).c_str()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value().expiresAt, jwtInstant(1'700'003'600));
    // Again: the value is replaced in place.
    EXPECT_EQ(state.setClaim(q("exp"), now + seconds(3601)), std::nullopt);
    // Counts the quoted key in the text, because a decoder could hide a duplicate by keeping just
    // one of the two.
    EXPECT_EQ(state.encodePayload().count(q("\"exp\"")), 1);
    EXPECT_TRUE(state.encodePayload().contains(q("1700003601")));

    // A blank payload is taken as an empty object, so the first stamp creates one instead of
    // reporting broken JSON.
    state.setEncodePayload(q("  "));
    EXPECT_EQ(state.setClaim(q("iat"), now), std::nullopt);
    // Line breaks become spaces and then all spaces are removed, which leaves the content to be
    // compared without the layout.
    EXPECT_EQ(state.encodePayload().simplified().remove(QLatin1Char(' ')), q("{\"iat\":1700000000}"));

    for (const char* invalid : {"{", "[1]"}) {
        state.setEncodePayload(q(invalid));
        const auto message = state.setClaim(q("iat"), now);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, q(std::string(invalid) == "{" ? "The payload is not valid JSON."
                                                           : "The payload must be a JSON object."));
        // After a failure the payload must be exactly what was typed.
        EXPECT_EQ(state.encodePayload(), q(invalid));
    }
}

TEST(JWTState, OpeningInTheDecoderCarriesTheKeyAndItsEncoding) {
    JWTState state;
    state.setMode(JWTMode::encode);
    state.openTokenInDecoder();  // nothing signed yet: nothing happens
    EXPECT_EQ(state.mode(), JWTMode::encode);
    EXPECT_TRUE(state.input().isEmpty());

    state.setSigningKey(q("c2QomdN4YPJ5tQBu"));  // "secret-bytes" in Base64
    state.setSigningEncoding(SecretEncoding::base64);
    // Without a live screen nobody computes or stores the output, so the test does both.
    // openTokenInDecoder reads the token from that stored output and does nothing while it is
    // empty.
    state.setOutput(JWTState::compute(state.inputs()));
    ASSERT_FALSE(state.output().token.empty());
    state.openTokenInDecoder();
    EXPECT_EQ(state.mode(), JWTMode::decode);
    EXPECT_EQ(state.input(), LiveUTF8::qt(state.output().token));
    EXPECT_EQ(state.verifyKey(), q("c2QomdN4YPJ5tQBu"));
    // The encoding has to move with the key. Read as UTF-8, the same text would give other bytes,
    // and the token just signed would fail its own check.
    EXPECT_EQ(state.verifyEncoding(), SecretEncoding::base64);
    // Completes the round trip: the new inputs are computed again, and the token must verify with
    // what was carried over.
    const JWTOutput decoded = JWTState::compute(state.inputs());
    ASSERT_TRUE(decoded.verification.has_value());
    EXPECT_EQ(decoded.verification->kind(), JWTVerification::Kind::verified);
}

}  // namespace
}  // namespace tinkerdesk
