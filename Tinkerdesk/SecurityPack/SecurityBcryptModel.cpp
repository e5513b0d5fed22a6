/*
 * Runs bcrypt hashing and checking in the background and holds what the screen shows of it. run()
 * copies its inputs into a pool job, the job writes its rounds to a shared counter that a timer
 * samples, and finish() takes over the outcome. Changes in the pack state arrive through
 * followBase(), which may turn the mode to Verify or move a second text into the password. A new
 * password drops the results and any run of the old one.
 */
#include "Tinkerdesk/SecurityPack/SecurityBcryptModel.h"

#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityWipe.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

using LiveUTF8::qt;

// How often the shown rounds follow the engine's.
constexpr std::chrono::milliseconds progressInterval{50};

}  // namespace

// What a job hands to finish(): error on failure, otherwise matches for a check or hash for a new
// hash. An unset matches is how finish() tells a hash from a check.
struct SecurityBcryptModel::Outcome {
    QString hash;
    std::optional<bool> matches;
    std::optional<QString> error;
    double seconds = 0;
};

// The range is tested on the 64-bit value before it is narrowed to int, so a huge stored number
// cannot wrap: 3 gives 4, 12 stays 12, 5000000000 gives 31.
int bcryptCost(const vantrell::VantrellDefaults& defaults) {
    const std::int64_t stored = SecurityPackOptions::storedBcryptCost(defaults);
    if (stored < Bcrypt::minCost) return Bcrypt::minCost;
    if (stored > Bcrypt::maxCost) return Bcrypt::maxCost;
    return static_cast<int>(stored);
}

SecurityBcryptModel::SecurityBcryptModel(PackToolState& base, QObject* parent)
    : SecurityBcryptModel(base, vantrell::VantrellDefaults::standard(), parent) {}

SecurityBcryptModel::SecurityBcryptModel(PackToolState& base, vantrell::VantrellDefaults& defaults, QObject* parent)
    : SecurityPackModel(base, parent) {
    task_ = new LiveComputeTask(this);
    init(defaults);
}

SecurityBcryptModel::SecurityBcryptModel(PackToolState& base, vantrell::VantrellDefaults& defaults,
                                         LiveComputePool& pool, QObject* parent)
    : SecurityPackModel(base, parent) {
    task_ = new LiveComputeTask(pool, liveComputeQuietPeriod, this);
    init(defaults);
}

void SecurityBcryptModel::init(vantrell::VantrellDefaults& defaults) {
    defaults_ = &defaults;
    cost_ = bcryptCost(defaults);
    seenInputRevision_ = base().inputRevision();
    progressTimer_.setInterval(progressInterval);
    // Signals only when a figure moved, so a slow run at a high cost does not repaint the same
    // numbers on each tick.
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (!rounds_) return;
        const std::uint64_t done = rounds_->done.load(std::memory_order_relaxed);
        const std::uint64_t total = rounds_->total.load(std::memory_order_relaxed);
        if (done == roundsDone_ && total == roundsTotal_) return;
        roundsDone_ = done;
        roundsTotal_ = total;
        emit progressChanged();
    });
    // Text that was in the pack before this model existed raises no signal, so both are looked at
    // once here, ahead of the connection.
    detectHash();
    adoptSecondary();
    connect(&base(), &PackToolState::changed, this, &SecurityBcryptModel::followBase);
}

SecurityBcryptModel::~SecurityBcryptModel() {
    task_->cancel();
    wipeSecret(password_);
}

// A run in progress keeps the mode it was started with, and the results stay; run() works from its
// own copy.
void SecurityBcryptModel::setMode(BcryptMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    emit changed();
}

void SecurityBcryptModel::setPassword(const QString& password) {
    if (password_ == password) return;
    wipeSecret(password_);
    password_ = password;
    // What was shown belongs to the old password: a hash of it, or a check
    // of it, must not stand beside the new one, nor may a run of it finish.
    if (running_) {
        // Done here rather than through cancel(), which would emit changed while the old hash is
        // still in place; listeners get one signal, after everything is cleared.
        task_->cancel();
        progressTimer_.stop();
        rounds_.reset();
        running_ = false;
        roundsDone_ = 0;
        roundsTotal_ = 0;
    }
    hashOutput_.clear();
    verifyResult_.reset();
    elapsedSeconds_.reset();
    error_.reset();
    emit changed();
}

void SecurityBcryptModel::setCost(int cost) {
    if (cost < Bcrypt::minCost) cost = Bcrypt::minCost;
    if (cost > Bcrypt::maxCost) cost = Bcrypt::maxCost;
    // Compared after clamping: with the cost at 31, setCost(40) stores nothing and emits nothing.
    // That also ends the round trip between the spin box and the model.
    if (cost_ == cost) return;
    cost_ = cost;
    defaults_->setValue(costKey, cost_);
    emit changed();
}

double SecurityBcryptModel::progress() const {
    // The total is 0 until the engine first reports, which would make this a division by zero.
    // Later, 512 of 1024 rounds give 0.5.
    if (roundsTotal_ == 0) return 0;
    return static_cast<double>(roundsDone_) / static_cast<double>(roundsTotal_);
}

bool SecurityBcryptModel::passwordTruncated() const {
    // The limit counts UTF-8 bytes, not characters, so accented letters use it up faster.
    return Bcrypt::exceedsPasswordLimit(LiveUTF8::utf8(password_));
}

void SecurityBcryptModel::run() {
    const BcryptMode mode = mode_;
    const int cost = cost_;
    QString password = password_;
    const QString hashText = input();
    // Each run gets its own counters, shared with the job: a superseded job can still write to its
    // old ones without disturbing the new run, and they live as long as either side holds them.
    auto rounds = std::make_shared<Rounds>();
    rounds_ = rounds;
    ++saltSeed_;
    running_ = true;
    roundsDone_ = 0;
    roundsTotal_ = 0;
    error_.reset();
    elapsedSeconds_.reset();
    // Only the check's verdict is dropped; an earlier hash stays in hashOutput_ until another
    // replaces it or the password changes.
    if (mode == BcryptMode::verify) verifyResult_.reset();
    started_ = std::chrono::steady_clock::now();
    progressTimer_.start();
    // The job captures copies and the counters, not the model, so later edits to the fields do not
    // reach a run already started.
    task_->run(
        0,
        [mode, cost, password, hashText, rounds](const CancellationToken& token) mutable {
            // Timed from inside the job, so waiting for a free pool thread is not counted.
            const auto start = std::chrono::steady_clock::now();
            const WipedUTF8 secret(password);
            wipeSecret(password);
            const Bcrypt::Progress progress = [&rounds](std::uint64_t done, std::uint64_t total) {
                rounds->done.store(done, std::memory_order_relaxed);
                rounds->total.store(total, std::memory_order_relaxed);
            };
            Outcome outcome;
            if (mode == BcryptMode::hash) {
                auto result = Bcrypt::hash(secret.text(), cost, BcryptVariant::b, token, progress);
                if (result) outcome.hash = qt(result.value().hash);
                else outcome.error = qt(result.error().message);
            } else {
                // Trimmed, so a space or line break pasted around the hash does not count as part
                // of it.
                auto result = Bcrypt::verify(secret.text(), LiveUTF8::utf8(hashText.trimmed()), token, progress);
                if (result) outcome.matches = result.value().matches;
                else outcome.error = qt(result.error().message);
            }
            outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return outcome;
        },
        [this](Outcome outcome) { finish(std::move(outcome)); });
    emit changed();
}

void SecurityBcryptModel::finish(Outcome outcome) {
    progressTimer_.stop();
    running_ = false;
    if (rounds_) {
        // Read once more before the counters go: the last timer tick may be up to 50 ms behind the
        // end.
        roundsDone_ = rounds_->done.load();
        roundsTotal_ = rounds_->total.load();
    }
    rounds_.reset();
    error_ = std::move(outcome.error);
    if (!error_) {
        elapsedSeconds_ = outcome.seconds;
        // Sorted by what the outcome holds, not by mode_, which the user may have switched during
        // the run.
        if (outcome.matches) verifyResult_ = outcome.matches;
        else hashOutput_ = std::move(outcome.hash);
    }
    emit changed();
}

void SecurityBcryptModel::cancel() {
    if (!running_) return;
    task_->cancel();
    progressTimer_.stop();
    rounds_.reset();
    running_ = false;
    roundsDone_ = 0;
    roundsTotal_ = 0;
    emit changed();
}

// Unlike setPassword(), this neither stops a run nor clears the results; a caller who wants the
// run ended must cancel it too.
void SecurityBcryptModel::clearPassword() {
    if (password_.isEmpty()) return;
    wipeSecret(password_);
    emit changed();
}

void SecurityBcryptModel::followBase() {
    // The pack signals for more than its input, so the revision decides whether the input really
    // changed; the second text is looked for on every signal.
    if (base().inputRevision() != seenInputRevision_) {
        seenInputRevision_ = base().inputRevision();
        detectHash();
        // A check of another hash would answer for the old one.
        if (verifyResult_) {
            verifyResult_.reset();
            emit changed();
        }
    }
    adoptSecondary();
}

// The text is taken before it is cleared. If clearing makes the pack signal again, followBase()
// comes back here and stops at the empty test.
void SecurityBcryptModel::adoptSecondary() {
    if (secondary().isEmpty()) return;
    setPassword(secondary());
    base().setSecondary(QString());
}

void SecurityBcryptModel::detectHash() {
    // Only ever turns to Verify: text that is not a hash leaves the mode as it is.
    const QString text = input();
    // A hash is 60 characters; a longer text is not one, whatever it holds.
    if (text.size() > 200) return;
    if (Bcrypt::parse(LiveUTF8::utf8(text))) setMode(BcryptMode::verify);
}

}  // namespace tinkerdesk

#include "moc_SecurityBcryptModel.cpp"
