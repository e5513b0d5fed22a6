#pragma once
// The Base32 / 58 / 85 tool's model: the direction, the encoding (kept
// across launches under "baseN.encoding" by its display name), whether the
// bytes are read from (and shown as) text or hex, Base32 padding, and the
// last result. The screen's live helper runs the codec on the pool.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/BaseNCodec.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// Where the bytes come from when encoding, and how decoded bytes are shown.
enum class SecurityBaseNBytes : std::uint8_t { text, hex };

struct SecurityBaseNResult {
    std::string output;
    std::optional<std::string> error;
    // Set when decoded bytes that are not UTF-8 text are shown as hex.
    bool shownAsHex = false;
    std::size_t byteCount = 0;

    friend bool operator==(const SecurityBaseNResult&, const SecurityBaseNResult&) = default;
};

class SecurityBaseNModel final : public SecurityPackModel {
    Q_OBJECT

public:
    // The stored and shown names of the encodings (the engine's own raw
    // values differ: "Base32hex").
    static constexpr std::array<EnumRow<BaseNEncoding>, 6> encodingNames{{
        {BaseNEncoding::base32, "Base32"},
        {BaseNEncoding::base32Hex, "Base32 Hex"},
        {BaseNEncoding::base58, "Base58"},
        {BaseNEncoding::base58Check, "Base58Check"},
        {BaseNEncoding::ascii85, "Ascii85"},
        {BaseNEncoding::z85, "Z85"},
    }};
    static QString encodingName(BaseNEncoding encoding);

    struct Inputs {
        QString input;
        quint64 revision = 0;
        bool decode = false;
        BaseNEncoding encoding = BaseNEncoding::base32;
        SecurityBaseNBytes bytes = SecurityBaseNBytes::text;
        bool padding = true;

        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.revision == b.revision && a.decode == b.decode && a.encoding == b.encoding &&
                   a.bytes == b.bytes && a.padding == b.padding;
        }
    };
    using Output = SecurityBaseNResult;

    explicit SecurityBaseNModel(PackToolState& base, QObject* parent = nullptr);
    SecurityBaseNModel(PackToolState& base, vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);

    bool decode() const { return decode_; }
    void setDecode(bool decode);
    BaseNEncoding encoding() const { return encoding_; }
    void setEncoding(BaseNEncoding encoding);
    SecurityBaseNBytes bytes() const { return bytes_; }
    void setBytes(SecurityBaseNBytes bytes);
    bool padding() const { return padding_; }
    void setPadding(bool padding);
    const SecurityBaseNResult& output() const { return output_; }
    void setOutput(SecurityBaseNResult output);

    Inputs inputs() const;
    std::size_t inputSize() const;
    static SecurityBaseNResult compute(const Inputs& inputs);

    // Flips the direction and puts the output in the input; decoded bytes
    // shown as hex are read back as hex.
    void swap();

private:
    vantrell::VantrellDefaults& defaults_;
    bool decode_ = false;
    BaseNEncoding encoding_ = BaseNEncoding::base32;
    SecurityBaseNBytes bytes_ = SecurityBaseNBytes::text;
    bool padding_ = true;
    SecurityBaseNResult output_;
};

}  // namespace tinkerdesk
