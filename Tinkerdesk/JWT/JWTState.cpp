/*
 * Holds what the user typed on both tabs and turns it into a decoded token, a verification and a
 * signed token. The setters store a value and emit changed(); inputs() takes a snapshot, compute()
 * works from that snapshot alone, and setOutput() stores the result. Commands that alter several
 * fields write them directly and emit once, so a listener doesn't see a half-made change.
 */
#include "Tinkerdesk/JWT/JWTState.h"

#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

// The view points at a string literal, so it stays valid after the call.
std::string_view rawValue(JWTMode mode) noexcept { return mode == JWTMode::encode ? "Encode" : "Decode"; }

const JWTOutput& JWTOutput::empty() {
    static const JWTOutput value{};
    return value;
}

// The sample's algorithm matches the initial encodeAlgorithm_, HS256; change both together.
const QString JWTState::headerSample = QStringLiteral("{\n  \"alg\": \"HS256\",\n  \"typ\": \"JWT\"\n}");
const QString JWTState::payloadSample =
    QStringLiteral("{\n  \"sub\": \"1234567890\",\n  \"name\": \"Ada Lovelace\",\n  \"iat\": 1516239022\n}");

JWTState::JWTState(QObject* parent)
    : QObject(parent), encodeHeader_(headerSample), encodePayload_(payloadSample) {}

void JWTState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void JWTState::setMode(JWTMode mode) {
    if (!StateFields::assign(mode_, mode)) return;
    emit changed();
}

void JWTState::setVerifyKey(const QString& key) {
    if (!StateFields::assign(verifyKey_, key)) return;
    emit changed();
}

void JWTState::setVerifyEncoding(SecretEncoding encoding) {
    if (!StateFields::assign(verifyEncoding_, encoding)) return;
    emit changed();
}

void JWTState::setEncodeHeader(const QString& header) {
    if (!StateFields::assign(encodeHeader_, header)) return;
    emit changed();
}

void JWTState::setEncodePayload(const QString& payload) {
    if (!StateFields::assign(encodePayload_, payload)) return;
    emit changed();
}

void JWTState::setEncodeAlgorithm(JWTAlgorithm algorithm) {
    if (!StateFields::assign(encodeAlgorithm_, algorithm)) return;
    emit changed();
}

void JWTState::setSigningKey(const QString& key) {
    if (!StateFields::assign(signingKey_, key)) return;
    emit changed();
}

void JWTState::setSigningEncoding(SecretEncoding encoding) {
    if (!StateFields::assign(signingEncoding_, encoding)) return;
    emit changed();
}

void JWTState::setRememberKeys(bool remember) {
    if (!StateFields::assign(rememberKeys_, remember)) return;
    emit changed();
}

// Emits even when the new output equals the old one. The output is no part of inputs(), so this
// signal leaves the snapshot equal to the one before it.
void JWTState::setOutput(JWTOutput output) {
    // The old output can hold a decoded token of megabytes.
    releaseOnPool(std::exchange(output_, std::move(output)));
    emit changed();
}

JWTState::Inputs JWTState::inputs() const {
    // The values fill Inputs by position. Several neighbours are plain strings, so a swapped pair
    // would still compile and put a key where a text belongs.
    return {input_, verifyKey_, verifyEncoding_, encodeHeader_, encodePayload_, encodeAlgorithm_, signingKey_,
            signingEncoding_};
}

std::size_t JWTState::inputSize() const {
    return LiveUTF8::sizeMeasure(input_) + LiveUTF8::sizeMeasure(verifyKey_) + LiveUTF8::sizeMeasure(encodeHeader_) +
           LiveUTF8::sizeMeasure(encodePayload_) + LiveUTF8::sizeMeasure(signingKey_);
}

// Decoding and signing are independent: a bad token still leaves a signed token, and a failed
// signing still leaves the decoded one. It reads nothing but its argument.
JWTOutput JWTState::compute(const Inputs& inputs) {
    JWTOutput output;
    const std::string token = LiveUTF8::utf8(inputs.token.trimmed());
    // A token of white space only counts as no token, so decoded, error and verification all stay
    // empty rather than reporting a failure.
    if (!token.empty()) {
        // The size is checked before decoding, so an oversized token costs no parsing.
        if (auto message = ToolLimits::tooLargeMessage(token, ToolLimits::liveInputBytes)) {
            output.error = std::move(*message);
        } else if (auto decoded = JWTTool::decode(token); !decoded) {
            output.error = decoded.error().errorDescription();
        } else {
            output.decoded = std::move(decoded.value());
            output.verification =
                JWTTool::verify(token, LiveUTF8::utf8(inputs.verifyKey), inputs.verifyEncoding);
        }
    }
    const std::string header = LiveUTF8::utf8(inputs.header);
    const std::string payload = LiveUTF8::utf8(inputs.payload);
    // The first failure wins: with an oversized header the payload isn't measured and nothing is
    // signed, so token stays empty beside encodeError.
    if (auto message = ToolLimits::tooLargeMessage(header, ToolLimits::liveInputBytes)) {
        output.encodeError = std::move(*message);
    } else if (auto message = ToolLimits::tooLargeMessage(payload, ToolLimits::liveInputBytes)) {
        output.encodeError = std::move(*message);
    } else if (auto signedToken = JWTTool::sign(header, payload, inputs.algorithm, LiveUTF8::utf8(inputs.signingKey),
                                                inputs.signingEncoding)) {
        output.token = std::move(signedToken.value());
    } else {
        output.encodeError = signedToken.error().errorDescription();
    }
    return output;
}

void JWTState::forgetKeysUnlessRemembered() {
    if (rememberKeys_) return;
    // Each key goes through its setter, so forgetting two filled keys emits changed() twice, and
    // forgetting none emits nothing.
    if (!verifyKey_.isEmpty()) setVerifyKey(QString());
    if (!signingKey_.isEmpty()) setSigningKey(QString());
}

// Unlike setEncodeAlgorithm, this also rewrites the header, and it emits even when the same
// algorithm is chosen again. The single emit comes after both writes, so listeners find the
// algorithm and the header in step.
void JWTState::selectAlgorithm(JWTAlgorithm algorithm) {
    encodeAlgorithm_ = algorithm;
    if (auto header = JWTTool::settingAlgorithm(algorithm, LiveUTF8::utf8(encodeHeader_)))
        encodeHeader_ = LiveUTF8::qt(*header);
    emit changed();
}

std::optional<QString> JWTState::setClaim(const QString& claim, std::chrono::system_clock::time_point date) {
    // The cast drops the fraction: 1516239022.9 seconds become 1516239022.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    auto payload = JWTTool::settingClaim(claim.toStdString(), static_cast<std::int64_t>(seconds),
                                         LiveUTF8::utf8(encodePayload_));
    if (!payload) return LiveUTF8::qt(payload.error().errorDescription());
    setEncodePayload(LiveUTF8::qt(payload.value()));
    return std::nullopt;
}

void JWTState::openTokenInDecoder() {
    // Without a signed token the decoder keeps its own token and key. Otherwise both are replaced,
    // along with the encoding, because the same key text read under another encoding would give
    // other bytes.
    if (output_.token.empty()) return;
    input_ = LiveUTF8::qt(output_.token);
    verifyKey_ = signingKey_;
    verifyEncoding_ = signingEncoding_;
    mode_ = JWTMode::decode;
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_JWTState.cpp"
