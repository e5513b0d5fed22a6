#pragma once
// The JWT tool's state: the token to decode with the key that verifies it,
// the header, payload, algorithm and key the encoder signs, the visible tab,
// whether the keys survive leaving the screen, and the latest result. One
// lives in each AppModel; the token is the tool's input for the rest of the
// application.
//
// It is a live tool: the screen's LiveCompute keeps output following
// inputs(). Both halves, decoding and signing, are in one snapshot, so the
// tab not shown is always current too; the tab and the remember flag are
// outside it, and changing them recomputes nothing. Keys live in memory
// only: nothing here writes them anywhere.

#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Certificates/DecodedJWT.h"
#include "TinkerdeskKit/Certificates/JWTAlgorithm.h"
#include "TinkerdeskKit/Certificates/JWTVerification.h"
#include "TinkerdeskKit/Encoding/SecretEncoding.h"

namespace tinkerdesk {

enum class JWTMode : unsigned char { decode, encode };
inline constexpr std::array<JWTMode, 2> allJWTModes = {JWTMode::decode, JWTMode::encode};
// "Decode", "Encode": also the tab titles.
std::string_view rawValue(JWTMode mode) noexcept;
inline std::string_view id(JWTMode mode) noexcept { return rawValue(mode); }

struct JWTOutput {
    std::optional<DecodedJWT> decoded;            // nothing for a blank, too large or undecodable token
    std::optional<std::string> error;             // why the token was not decoded
    std::optional<JWTVerification> verification;  // only beside a decoded token
    std::string token;                            // the signed token, empty when signing failed
    std::optional<std::string> encodeError;       // why signing failed

    // Built once and shared; also the state's first output.
    static const JWTOutput& empty();
};

class JWTState final : public QObject {
    Q_OBJECT

public:
    struct Inputs {
        QString token;
        QString verifyKey;
        SecretEncoding verifyEncoding = SecretEncoding::utf8;
        QString header;
        QString payload;
        JWTAlgorithm algorithm = JWTAlgorithm::hs256;
        QString signingKey;
        SecretEncoding signingEncoding = SecretEncoding::utf8;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = JWTOutput;

    static const QString headerSample;
    static const QString payloadSample;

    explicit JWTState(QObject* parent = nullptr);

    // --- Published properties: a setter emits changed() only when the value
    // changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);
    JWTMode mode() const { return mode_; }
    void setMode(JWTMode mode);
    const QString& verifyKey() const { return verifyKey_; }
    void setVerifyKey(const QString& key);
    SecretEncoding verifyEncoding() const { return verifyEncoding_; }
    void setVerifyEncoding(SecretEncoding encoding);
    const QString& encodeHeader() const { return encodeHeader_; }
    void setEncodeHeader(const QString& header);
    const QString& encodePayload() const { return encodePayload_; }
    void setEncodePayload(const QString& payload);
    JWTAlgorithm encodeAlgorithm() const { return encodeAlgorithm_; }
    void setEncodeAlgorithm(JWTAlgorithm algorithm);
    const QString& signingKey() const { return signingKey_; }
    void setSigningKey(const QString& key);
    SecretEncoding signingEncoding() const { return signingEncoding_; }
    void setSigningEncoding(SecretEncoding encoding);
    bool rememberKeys() const { return rememberKeys_; }
    void setRememberKeys(bool remember);

    const JWTOutput& output() const { return output_; }
    void setOutput(JWTOutput output);

    // --- The live compute.
    Inputs inputs() const;
    // The UTF-8 size of the token, both keys, the header and the payload.
    std::size_t inputSize() const;
    static JWTOutput compute(const Inputs& inputs);

    // Unless the user chose to remember them, empties both keys (a key
    // already empty is not written again). The screen calls it when it
    // leaves the window.
    void forgetKeysUnlessRemembered();

    // The encoder's commands.
    // Stores the algorithm and sets "alg" in the header when the header is
    // a JSON object; any other header is left as it is.
    void selectAlgorithm(JWTAlgorithm algorithm);
    // Sets the claim to the date's whole seconds in the payload; nothing on
    // success, else the message to show (the payload then stays).
    std::optional<QString> setClaim(const QString& claim, std::chrono::system_clock::time_point date);
    // Sends the signed token with its key and encoding to the decoder.
    void openTokenInDecoder();

signals:
    void changed();

private:
    QString input_;
    JWTMode mode_ = JWTMode::decode;
    QString verifyKey_;
    SecretEncoding verifyEncoding_ = SecretEncoding::utf8;
    QString encodeHeader_;
    QString encodePayload_;
    JWTAlgorithm encodeAlgorithm_ = JWTAlgorithm::hs256;
    QString signingKey_;
    SecretEncoding signingEncoding_ = SecretEncoding::utf8;
    bool rememberKeys_ = false;
    JWTOutput output_ = JWTOutput::empty();
};

}  // namespace tinkerdesk
