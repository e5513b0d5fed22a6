/*
 * Holds the settings of the hash screen and turns them into digests along two paths. For typed
 * text, inputs() copies the settings, compute() works from that copy alone, and setOutput() stores
 * what is to be shown. For files, startFileHash() hands the work to the HashFileJob with the
 * parameters it was started for, and fileDigestText() shows a result only while those still match.
 * Setters emit changed only when StateFields::assign returns true.
 */
#include "Tinkerdesk/Hash/HashState.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {

namespace {

struct GroupRow {
    HashAlgorithmGroup group;
    std::string_view rawValue;
};

// Indexed by the enum's numeric value in rawValue, so the rows must stay in the order of
// HashAlgorithmGroup.
constexpr std::array<GroupRow, 5> groupTable{{
    {HashAlgorithmGroup::sha2, "SHA-2"},
    {HashAlgorithmGroup::sha3, "SHA-3"},
    {HashAlgorithmGroup::blake2, "BLAKE2"},
    {HashAlgorithmGroup::legacy, "Legacy"},
    {HashAlgorithmGroup::checksums, "Checksums"},
}};

}  // namespace

std::string_view rawValue(HashSource source) noexcept { return source == HashSource::file ? "File" : "Text"; }

std::string_view rawValue(HashAlgorithmGroup group) noexcept {
    return groupTable[static_cast<std::size_t>(group)].rawValue;
}

std::optional<HashAlgorithmGroup> hashAlgorithmGroupFromRawValue(std::string_view text) noexcept {
    for (const GroupRow& row : groupTable)
        if (row.rawValue == text) return row.group;
    return std::nullopt;
}

const std::vector<HashAlgorithm>& algorithms(HashAlgorithmGroup group) {
    using A = HashAlgorithm;
    // Also indexed by the group's numeric value. Being static, the lists outlive the call, so the
    // returned reference stays valid.
    static const std::array<std::vector<HashAlgorithm>, 5> members{{
        {A::sha224, A::sha256, A::sha384, A::sha512},
        {A::sha3_256, A::sha3_512, A::keccak256},
        {A::blake2b256},
        {A::md5, A::sha1},
        {A::crc32, A::adler32, A::xxhash64},
    }};
    return members[static_cast<std::size_t>(group)];
}

// The prefix needs both the switch and an algorithm that supports HMAC; otherwise the plain name
// stands, even with hmac on.
std::string displayName(HashAlgorithm algorithm, bool hmac) {
    std::string name(rawValue(algorithm));
    return hmac && supportsHMAC(algorithm) ? "HMAC-" + name : name;
}

const HashTextOutput& HashTextOutput::empty() {
    static const HashTextOutput value{};
    return value;
}

// The pointer leads into the caller's vector and is valid only until that vector changes; null
// means the algorithm has no row.
const HashRow* findRow(const std::vector<HashRow>& rows, HashAlgorithm algorithm) {
    for (const HashRow& row : rows)
        if (row.algorithm == algorithm) return &row;
    return nullptr;
}

HashState::HashState(QObject* parent) : QObject(parent), file_(new HashFileJob(this)) {}

HashState::~HashState() = default;

void HashState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    emit changed();
}

void HashState::setAlgorithm(HashAlgorithm algorithm) {
    if (!StateFields::assign(algorithm_, algorithm)) return;
    emit changed();
}

void HashState::setFormat(HashOutputFormat format) {
    if (!StateFields::assign(format_, format)) return;
    emit changed();
}

void HashState::setSource(HashSource source) {
    if (!StateFields::assign(source_, source)) return;
    emit changed();
}

void HashState::setHMAC(bool on) {
    if (!StateFields::assign(hmac_, on)) return;
    emit changed();
}

void HashState::setHMACKey(const QString& key) {
    if (!StateFields::assign(hmacKey_, key)) return;
    emit changed();
}

void HashState::setHMACKeyEncoding(SecretEncoding encoding) {
    if (!StateFields::assign(hmacKeyEncoding_, encoding)) return;
    emit changed();
}

void HashState::setExpected(const QString& text) {
    if (!StateFields::assign(expected_, text)) return;
    emit expectedChanged();
    emit changed();
}

// Emits changed on every call, without comparing old and new output.
void HashState::setOutput(HashTextOutput output) {
    replaceHeld(output_, std::move(output));
    emit changed();
}

std::size_t HashState::inputSize() const { return LiveUTF8::sizeMeasure(input_); }

HashState::Inputs HashState::inputs() const {
    return {input_, format_, hmac_, hmacKey_.toStdString(), hmacKeyEncoding_};
}

// Reads only its argument, never the state's fields. Input over the limit yields just error, and
// an undecodable key just keyError; in both cases rows stays empty.
HashTextOutput HashState::compute(const Inputs& inputs) {
    HashTextOutput output;
    const std::string input = LiveUTF8::utf8(inputs.input);
    if (auto message = ToolLimits::tooLargeMessage(input, ToolLimits::liveInputBytes)) {
        output.error = *message + std::string(switchToFileAdvice);
        return output;
    }
    std::optional<Bytes> key;
    if (inputs.hmac) {
        auto decoded = bytes(inputs.keyEncoding, inputs.key);
        if (!decoded) {
            output.keyError = decoded.error().message;
            return output;
        }
        key = std::move(*decoded);
    }
    const ByteView message(reinterpret_cast<const Byte*>(input.data()), input.size());
    std::vector<HashAlgorithm> algorithms;
    for (HashAlgorithm algorithm : allHashAlgorithms)
        if (!inputs.hmac || supportsHMAC(algorithm)) algorithms.push_back(algorithm);
    // Sized before any worker starts: each one writes only its own index, so no lock is needed and
    // the rows keep the order of allHashAlgorithms.
    output.rows.resize(algorithms.size());
    const auto digestRow = [&](std::size_t index) {
        const HashAlgorithm algorithm = algorithms[index];
        auto hasher = HashTool::hasher(algorithm, key);
        hasher->update(message);
        Bytes digest = hasher->finalize();
        std::string value = HashTool::format(digest, inputs.format);
        output.rows[index] = {algorithm, std::move(digest), std::move(value)};
    };
    // The digests are independent, and over a large text the slowest few
    // (SHA-3, BLAKE2) are most of the wait, so each worker takes the next
    // algorithm until none is left; a short text is not worth the threads.
    constexpr std::size_t parallelFromBytes = 256 * 1024;
    // Counts the calling thread too. With 13 algorithms, 8 hardware threads and 256 KiB of text
    // this gives 8, so 7 helpers; one byte less gives 1 and no helper. hardware_concurrency may
    // return 0, hence the floor of 1.
    const std::size_t workerCount =
        message.size() < parallelFromBytes
            ? 1
            : std::min<std::size_t>(algorithms.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // fetch_add gives each index to exactly one worker.
        for (std::size_t index; (index = next.fetch_add(1)) < algorithms.size();) digestRow(index);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(workerCount - 1);
    for (std::size_t k = 1; k < workerCount; ++k) helpers.emplace_back(work);
    work();
    // The helpers use this call's locals by reference, so all must finish before it returns.
    for (std::thread& helper : helpers) helper.join();
    return output;
}

// HMAC counts only where the algorithm supports it, so toggling it for a checksum changes nothing
// here. The output format is left out because it does not affect the digest.
HashState::FileParameters HashState::fileParameters() const {
    return {file_->url(), algorithm_, hmac_ && supportsHMAC(algorithm_), hmacKey_, hmacKeyEncoding_};
}

// An empty optional means a plain digest, while an error carries the message for a key that does
// not decode.
Expected<std::optional<Bytes>, std::string> HashState::fileHMACKey() const {
    if (!hmac_ || !supportsHMAC(algorithm_)) return std::optional<Bytes>();
    auto decoded = bytes(hmacKeyEncoding_, hmacKey_.toStdString());
    if (!decoded) return Unexpected(decoded.error().message);
    return std::optional<Bytes>(std::move(*decoded));
}

void HashState::startFileHash(bool force) {
    if (!file_->url()) return;
    const FileParameters parameters = fileParameters();
    // Unforced calls with unchanged parameters do nothing; force hashes the same file again.
    if (!force && file_->parameters() == parameters) return;
    auto key = fileHMACKey();
    if (!key) {
        file_->fail(QString::fromStdString(key.error()), parameters);
        return;
    }
    file_->start(*file_->url(), algorithm_, std::move(*key), parameters);
}

// Formats the stored digest on each call, so a new format shows without rehashing. A result for
// other parameters counts as none.
std::optional<QString> HashState::fileDigestText() const {
    const auto& result = file_->result();
    if (!result || result->parameters != fileParameters()) return std::nullopt;
    return QString::fromStdString(HashTool::format(result->digest, format_));
}

}  // namespace tinkerdesk

#include "moc_HashState.cpp"
