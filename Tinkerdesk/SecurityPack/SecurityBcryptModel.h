#pragma once
// The bcrypt tool's model: Hash makes a hash of the password at the chosen
// cost, Verify checks the password against the hash in the pack's input.
// Both run on the tool pool, one run at a time, reporting their rounds as
// they go; a new run, cancel() or the model's end stops the current one.
// A bcrypt hash arriving in the pack's input turns the tool to Verify, and a
// password arriving as the pack's second text (the sample's) moves into the
// password field at once, so no secret stays in the pack input. The cost is
// kept under "bcrypt.cost".

#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "TinkerdeskKit/Security/Bcrypt.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

enum class BcryptMode : std::uint8_t { hash, verify };

inline constexpr std::array<EnumRow<BcryptMode>, 2> bcryptModeTable = {{
    {BcryptMode::hash, "Hash"},
    {BcryptMode::verify, "Verify"},
}};
inline constexpr std::array<BcryptMode, 2> allBcryptModes = {BcryptMode::hash, BcryptMode::verify};
constexpr std::string_view rawValue(BcryptMode mode) noexcept { return enumRawValue(bcryptModeTable, mode); }

class SecurityBcryptModel final : public SecurityPackModel {
    Q_OBJECT

public:
    using Mode = BcryptMode;
    static constexpr const std::array<BcryptMode, 2>& allModes = allBcryptModes;
    static inline const QString& costKey = SecurityPackOptions::bcryptCostKey;

    explicit SecurityBcryptModel(PackToolState& base, QObject* parent = nullptr);
    // The same over another settings store (tests).
    SecurityBcryptModel(PackToolState& base, vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    // The same with its runs on another pool (tests, benchmarks).
    SecurityBcryptModel(PackToolState& base, vantrell::VantrellDefaults& defaults, LiveComputePool& pool,
                        QObject* parent = nullptr);
    ~SecurityBcryptModel() override;

    BcryptMode mode() const { return mode_; }
    void setMode(BcryptMode mode);
    const QString& password() const { return password_; }
    void setPassword(const QString& password);
    int cost() const { return cost_; }
    // Kept within 4 ... 31.
    void setCost(int cost);
    // The runs started so far: each hash draws a fresh salt.
    quint64 saltSeed() const { return saltSeed_; }

    bool running() const { return running_; }
    // Rounds done and rounds in all of the current (or last) run.
    std::uint64_t roundsDone() const { return roundsDone_; }
    std::uint64_t roundsTotal() const { return roundsTotal_; }
    // 0 ... 1.
    double progress() const;
    const QString& hashOutput() const { return hashOutput_; }
    const std::optional<bool>& verifyResult() const { return verifyResult_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<double>& elapsedSeconds() const { return elapsedSeconds_; }
    // The password has more bytes than bcrypt reads.
    bool passwordTruncated() const;

    // Starts a hash or a check, as the mode says, superseding a running one.
    void run();
    // Stops the running one; nothing of it is shown.
    void cancel();
    // Empties and overwrites the password (the screen is hidden or goes).
    void clearPassword();

signals:
    void progressChanged();

private:
    void init(vantrell::VantrellDefaults& defaults);
    void followBase();
    void adoptSecondary();
    void detectHash();
    struct Outcome;
    void finish(Outcome outcome);

    vantrell::VantrellDefaults* defaults_ = nullptr;
    LiveComputeTask* task_ = nullptr;
    BcryptMode mode_ = BcryptMode::hash;
    QString password_;
    int cost_ = Bcrypt::defaultCost;
    quint64 saltSeed_ = 0;
    bool running_ = false;
    std::uint64_t roundsDone_ = 0;
    std::uint64_t roundsTotal_ = 0;
    QString hashOutput_;
    std::optional<bool> verifyResult_;
    std::optional<QString> error_;
    std::optional<double> elapsedSeconds_;
    std::chrono::steady_clock::time_point started_;
    // The running engine's rounds, read by the GUI thread on a timer: the
    // engine reports after every round, far more often than a frame.
    struct Rounds {
        std::atomic<std::uint64_t> done{0};
        std::atomic<std::uint64_t> total{0};
    };
    std::shared_ptr<Rounds> rounds_;
    QTimer progressTimer_;
    quint64 seenInputRevision_ = 0;
};

// What a stored "bcrypt.cost" gives: the integer within 4 ... 31, 10 when
// absent or not an integer.
int bcryptCost(const vantrell::VantrellDefaults& defaults);

}  // namespace tinkerdesk
