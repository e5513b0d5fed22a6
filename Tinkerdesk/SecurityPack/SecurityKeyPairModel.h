#pragma once
// The key pair generator's model: the chosen type (kept across launches),
// the format the keys are shown in, the comment, and the generated key with
// its check integer. Generation runs on the computation pool (RSA 4096 takes
// seconds) and is applied whenever it arrives, even after the screen went;
// the screen encodes the key on every refresh, so no stale text is kept.
// The key is dropped, its bytes wiped, when the screen goes (clearKey()).

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "Tinkerdesk/SecurityPack/SecurityKeyPairText.h"
#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Security/KeyPair.h"

namespace tinkerdesk {

class LiveComputeTask;

class SecurityKeyPairModel final : public SecurityPackModel {
    Q_OBJECT

public:
    using Format = KeyPairFormat;
    // What makes a key; the platform's generator unless a test replaces it.
    using Generator = std::function<Expected<KeyPairMaterial, KeyPairError>(KeyPairType)>;

    explicit SecurityKeyPairModel(PackToolState& base, QObject* parent = nullptr);
    ~SecurityKeyPairModel() override;

    KeyPairType type() const { return type_; }
    // Also stores the type's name under "keyPair.type".
    void setType(KeyPairType type);
    Format format() const { return format_; }
    void setFormat(Format format);
    const QString& comment() const { return comment_; }
    void setComment(const QString& comment);

    const std::optional<KeyPairMaterial>& material() const { return material_; }
    bool generating() const { return generating_; }
    const std::optional<QString>& error() const { return error_; }
    std::optional<double> generationSeconds() const { return generationSeconds_; }
    std::uint32_t checkInt() const { return checkInt_; }

    // Every text form of the key with the current comment and check
    // integer; nothing without a key or when the encoder refuses it.
    std::optional<KeyPairOutput> encodedOutput() const;

    // Starts one generation of the current type; nothing while one runs.
    void generate();
    // Drops the key (its private bytes wiped) and the elapsed time.
    void clearKey();

    void setGenerator(Generator generator) { generator_ = std::move(generator); }

private:
    void apply(Expected<KeyPairMaterial, KeyPairError> outcome, std::chrono::steady_clock::time_point start);
    void dropMaterial();
    static std::uint32_t drawCheckInt();

    KeyPairType type_;
    Format format_ = Format::openssh;
    QString comment_;
    std::optional<KeyPairMaterial> material_;
    bool generating_ = false;
    std::optional<QString> error_;
    std::optional<double> generationSeconds_;
    std::uint32_t checkInt_;
    Generator generator_;
    LiveComputeTask* task_;
};

}  // namespace tinkerdesk
