#pragma once
// The hash tool's state: the typed text and the digests of every algorithm
// computed from it, the chosen algorithm, output form and HMAC key, the
// pasted checksum, and the job that hashes a file. One lives in each
// AppModel, so it survives switching tools, and every independent window
// has its own, with its own job.
//
// It is a live tool: the screen's LiveCompute keeps output following
// inputs(). The algorithm, the source and the expected checksum are outside
// that snapshot: the text compute always yields every algorithm's digest
// and the screen picks from them. Everything here is touched on the GUI
// thread only.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Hash/HashFileJob.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/SecretEncoding.h"

namespace tinkerdesk {

// Which input the screen works on.
enum class HashSource : std::uint8_t { text, file };
inline constexpr std::array<HashSource, 2> allHashSources = {HashSource::text, HashSource::file};
// "Text", "File".
std::string_view rawValue(HashSource source) noexcept;

// The families the picker and the digest list show the algorithms in.
enum class HashAlgorithmGroup : std::uint8_t { sha2, sha3, blake2, legacy, checksums };
inline constexpr std::array<HashAlgorithmGroup, 5> allHashAlgorithmGroups = {
    HashAlgorithmGroup::sha2, HashAlgorithmGroup::sha3, HashAlgorithmGroup::blake2, HashAlgorithmGroup::legacy,
    HashAlgorithmGroup::checksums};
// "SHA-2", "SHA-3", "BLAKE2", "Legacy", "Checksums" (the family's heading).
std::string_view rawValue(HashAlgorithmGroup group) noexcept;
// Exactly one of the five headings, case-sensitive; nothing otherwise.
std::optional<HashAlgorithmGroup> hashAlgorithmGroupFromRawValue(std::string_view text) noexcept;
// The family's members in the order shown.
const std::vector<HashAlgorithm>& algorithms(HashAlgorithmGroup group);

// "HMAC-" and the name when hmac is on and the algorithm has an HMAC; the
// name alone otherwise.
std::string displayName(HashAlgorithm algorithm, bool hmac);

// One computed digest: its raw bytes and their text in the run's format.
struct HashRow {
    HashAlgorithm algorithm = HashAlgorithm::md5;
    Bytes bytes;
    std::string value;

    std::string_view id() const noexcept { return tinkerdesk::id(algorithm); }
    friend bool operator==(const HashRow&, const HashRow&) = default;
};

// The result of one text compute. At most one of the errors is set, and then
// there are no rows.
struct HashTextOutput {
    std::vector<HashRow> rows;
    std::optional<std::string> error;     // the input is over the size limit
    std::optional<std::string> keyError;  // HMAC on and the key does not decode

    static const HashTextOutput& empty();
    friend bool operator==(const HashTextOutput&, const HashTextOutput&) = default;
};

// The first row of the algorithm, or nullptr.
const HashRow* findRow(const std::vector<HashRow>& rows, HashAlgorithm algorithm);

class HashState final : public QObject {
    Q_OBJECT

public:
    // The text compute's snapshot.
    struct Inputs {
        // As typed: made UTF-8 by the compute, on the pool, so that a
        // keystroke in a text of megabytes never encodes it on the GUI
        // thread.
        QString input;
        HashOutputFormat format = HashOutputFormat::hexLower;
        bool hmac = false;
        std::string key;  // carried even while hmac is off
        SecretEncoding keyEncoding = SecretEncoding::utf8;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = HashTextOutput;
    using FileParameters = HashFileParameters;

    // The size message's advice, appended directly to it.
    static constexpr std::string_view switchToFileAdvice = " Switch to File to hash large data.";

    explicit HashState(QObject* parent = nullptr);
    ~HashState() override;

    // --- Published properties: a setter emits changed() only when the value
    // changes.
    const QString& input() const { return input_; }
    void setInput(const QString& input);

    HashAlgorithm algorithm() const { return algorithm_; }
    void setAlgorithm(HashAlgorithm algorithm);

    HashOutputFormat format() const { return format_; }
    void setFormat(HashOutputFormat format);

    HashSource source() const { return source_; }
    void setSource(HashSource source);

    bool hmac() const { return hmac_; }
    void setHMAC(bool on);

    const QString& hmacKey() const { return hmacKey_; }
    void setHMACKey(const QString& key);

    SecretEncoding hmacKeyEncoding() const { return hmacKeyEncoding_; }
    void setHMACKeyEncoding(SecretEncoding encoding);

    // A digest pasted for comparison; expectedChanged() comes before changed().
    const QString& expected() const { return expected_; }
    void setExpected(const QString& text);

    const HashTextOutput& output() const { return output_; }
    void setOutput(HashTextOutput output);

    // The file job: made with the state, never replaced.
    HashFileJob& file() const { return *file_; }

    // --- The text side.
    Inputs inputs() const;
    // The input's UTF-8 size, as LiveUTF8::sizeMeasure gives it.
    std::size_t inputSize() const;
    static HashTextOutput compute(const Inputs& inputs);

    // --- The file side.
    FileParameters fileParameters() const;
    // No key unless HMAC is on and the algorithm has one; a key text that
    // does not decode gives the decoder's message.
    Expected<std::optional<Bytes>, std::string> fileHMACKey() const;
    // Starts the job over its file unless this very request ran already
    // (force starts it regardless); a bad key fails the request instead.
    void startFileHash(bool force);
    // The job's digest in the current format while it belongs to the
    // current file parameters.
    std::optional<QString> fileDigestText() const;

signals:
    void changed();
    void expectedChanged();

private:
    QString input_;
    HashAlgorithm algorithm_ = HashAlgorithm::sha256;
    HashOutputFormat format_ = HashOutputFormat::hexLower;
    HashSource source_ = HashSource::text;
    bool hmac_ = false;
    QString hmacKey_;
    SecretEncoding hmacKeyEncoding_ = SecretEncoding::utf8;
    QString expected_;
    HashTextOutput output_ = HashTextOutput::empty();
    HashFileJob* file_;
};

}  // namespace tinkerdesk
