/*
 * Holds the settings, secrets and last output of an AES tool and turns a snapshot of them into
 * encrypted or decrypted text. Input and a secondary value arrive from the pack's base state,
 * whose change signal may switch the direction to decrypt and hand over a passphrase. Setters
 * announce real changes through changed(); results come back separately through setOutput().
 * compute() works only from the snapshot that inputs() takes, never from the model's fields, so
 * later edits to the model's settings do not alter its choices.
 */
#include "Tinkerdesk/SecurityPack/SecurityAESModel.h"

#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "Tinkerdesk/SecurityPack/SecurityWipe.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

namespace {

using LiveUTF8::qt;

// Compares before storing, so setting the value a field already holds stays silent and cannot
// start a needless round of updates.
template <class T>
void assign(SecurityAESModel& model, T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit model.changed();
}

// The plaintext of a run as the pane shows it; the engine's copy is
// overwritten, since the run's text may be the secret itself.
QString takeText(std::string& text) {
    QString shown = qt(text);
    secureWipe(text);
    return shown;
}

}  // namespace

SecurityAESModel::SecurityAESModel(PackToolState& base, QObject* parent) : SecurityPackModel(base, parent) {
    // Taken before the connection below, so a later base change that leaves the input alone does
    // not count as new input.
    seenInputRevision_ = base.inputRevision();
    // A sample or a detection may have filled the pack before the model
    // was made: the same rules apply to what is there already.
    detectDirection();
    adoptSecondary();
    connect(&base, &PackToolState::changed, this, &SecurityAESModel::followBase);
}

SecurityAESModel::~SecurityAESModel() { clearSecrets(); }

void SecurityAESModel::setMode(AESMode mode) { assign(*this, mode_, mode); }
void SecurityAESModel::setFormat(AESTextFormat format) { assign(*this, format_, format); }
// Does not use assign(), because the old passphrase must be wiped before the new one takes its
// place. The equality test has to come first: it also covers a caller passing the held string
// itself, which the wipe would otherwise destroy.
void SecurityAESModel::setPassphrase(const QString& passphrase) {
    if (passphrase_ == passphrase) return;
    wipeSecret(passphrase_);
    passphrase_ = passphrase;
    emit changed();
}
void SecurityAESModel::setKeyHex(const QString& keyHex) {
    if (keyHex_ == keyHex) return;
    wipeSecret(keyHex_);
    keyHex_ = keyHex;
    emit changed();
}
void SecurityAESModel::setNonceHex(const QString& nonceHex) { assign(*this, nonceHex_, nonceHex); }
void SecurityAESModel::setIterations(std::uint32_t iterations) { assign(*this, iterations_, iterations); }
void SecurityAESModel::setDerivation(OpenSSLKeyDerivation derivation) { assign(*this, derivation_, derivation); }
void SecurityAESModel::setOpenSSLIterations(std::uint32_t iterations) {
    assign(*this, openSSLIterations_, iterations);
}

// Signals on every call, even for an equal output, and through its own signal, so that storing a
// result is not announced as a changed setting.
void SecurityAESModel::setOutput(Output output) {
    replaceHeld(output_, std::move(output));
    emit outputChanged();
}

SecurityAESModel::Inputs SecurityAESModel::inputs() const {
    // The order is positional: neighbouring strings such as the passphrase, key and nonce could be
    // swapped here without a compile error.
    return {base().inputRevision(), input(), mode_, format_, passphrase_, keyHex_, nonceHex_,
            iterations_,           derivation_, openSSLIterations_};
}

std::size_t SecurityAESModel::inputSize() const { return LiveUTF8::sizeMeasure(input()); }

void SecurityAESModel::clearSecrets() {
    // Read before the wipe, since afterwards there is no telling whether a secret was held.
    const bool had = !passphrase_.isEmpty() || !keyHex_.isEmpty();
    wipeSecret(passphrase_);
    wipeSecret(keyHex_);
    if (had) emit changed();
}

void SecurityAESModel::followBase() {
    if (base().inputRevision() != seenInputRevision_) {
        // Recorded before detection, which emits changed(): a nested call then sees this revision
        // as handled. Between input changes, a direction chosen by hand therefore stays.
        seenInputRevision_ = base().inputRevision();
        detectDirection();
    }
    adoptSecondary();
}

// Moves the secondary value into the passphrase, then empties it in the base so that it is kept in
// one place. The empty test keeps a blank secondary from erasing a typed passphrase, and ends the
// recursion if clearing it signals followBase() again.
void SecurityAESModel::adoptSecondary() {
    if (secondary().isEmpty()) return;
    setPassphrase(secondary());
    base().setSecondary(QString());
}

void SecurityAESModel::detectDirection() {
    // The first 128 UTF-16 units are enough for detection, so a long paste is not converted in
    // full on each change.
    const std::string text = LiveUTF8::utf8(input().left(128));
    const std::optional<AESTextFormat> detected = AESTool::detectFormat(text);
    if (!detected) return;
    // One announcement for both, so the screen never computes the new
    // direction in the old format.
    if (mode_ == AESMode::decrypt && format_ == *detected) return;
    mode_ = AESMode::decrypt;
    format_ = *detected;
    emit changed();
}

SecurityAESModel::Output SecurityAESModel::compute(const Inputs& inputs, const CancellationToken& token) {
    Output out;
    out.mode = inputs.mode;
    out.format = inputs.format;
    out.derivation = inputs.derivation;
    // Whitespace alone counts as no input: the result has neither text nor error, but still
    // carries the settings copied above.
    if (inputs.input.trimmed().isEmpty()) return out;
    const std::string text = LiveUTF8::utf8(inputs.input);
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes)) {
        out.error = qt(*message);
        return out;
    }
    const bool encrypt = inputs.mode == AESMode::encrypt;
    auto finish = [&out](auto result) {
        if (result) {
            out.text = takeText(result.value());
        } else {
            out.error = qt(result.error().message);
        }
    };

    switch (inputs.format) {
        case AESTextFormat::envelope: {
            const WipedUTF8 passphrase(inputs.passphrase);
            if (encrypt) {
                out.iterations = inputs.iterations;
                finish(AESTool::encryptEnvelope(text, passphrase.text(), inputs.iterations, token));
            } else {
                // Decryption reports the count stored in the envelope, not the setting: with 1000
                // in the envelope and 5000 set, the output says 1000. If reading fails, the count
                // stays unset and the decryption below supplies the error.
                if (auto envelope = AESTool::readEnvelope(text)) out.iterations = envelope.value().iterations;
                finish(AESTool::decryptEnvelope(text, passphrase.text(), token));
            }
            break;
        }
        case AESTextFormat::rawKey: {
            const WipedUTF8 keyHex(inputs.keyHex);
            auto key = AESTool::readKey(keyHex.text());
            if (!key) {
                out.error = qt(key.error().message);
                break;
            }
            WipedBytes keyBytes(std::move(key.value()));
            // Set before the nonce is read, so a bad nonce still leaves the key size in the
            // result; 64 hex digits give 32.
            out.keyBytes = keyBytes.bytes().size();
            auto nonce = AESTool::readNonce(LiveUTF8::utf8(inputs.nonceHex));
            if (!nonce) {
                out.error = qt(nonce.error().message);
                break;
            }
            if (encrypt) {
                finish(AESTool::sealWithKey(text, keyBytes.bytes(), nonce.value(), token));
            } else {
                finish(AESTool::openWithKey(text, keyBytes.bytes(), nonce.value(), token));
            }
            break;
        }
        case AESTextFormat::openSSL: {
            const WipedUTF8 passphrase(inputs.passphrase);
            AESTool::OpenSSLOptions options{inputs.derivation, inputs.openSSLIterations};
            // The count is reported for PBKDF2 only; with another derivation it keeps its default.
            if (inputs.derivation == OpenSSLKeyDerivation::pbkdf2) out.iterations = inputs.openSSLIterations;
            if (encrypt) {
                finish(AESTool::encryptOpenSSL(text, passphrase.text(), options, token));
            } else {
                finish(AESTool::decryptOpenSSL(text, passphrase.text(), options, token));
            }
            break;
        }
    }
    return out;
}

}  // namespace tinkerdesk

#include "moc_SecurityAESModel.cpp"
