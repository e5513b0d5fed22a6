/*
 * Makes key pairs through a task and keeps the latest for encoding on demand. generate() starts a
 * run, and its outcome comes back to apply(), which replaces the key or records the error. Key,
 * comment and check integer are stored apart and joined only in encodedOutput(), so a new comment
 * needs no new key. Replacing, clearing and destroying all go through dropMaterial(), which wipes
 * the key bytes first.
 */
#include "Tinkerdesk/SecurityPack/SecurityKeyPairModel.h"

#include <QRandomGenerator>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;

KeyPairType storedType() {
    return storedRawValue(vantrell::VantrellDefaults::standard(), SecurityPackOptions::keyPairTypeKey, keyPairTypeTable,
                          KeyPairType::ed25519);
}

}  // namespace

SecurityKeyPairModel::SecurityKeyPairModel(PackToolState& base, QObject* parent)
    : SecurityPackModel(base, parent),
      type_(storedType()),
      checkInt_(drawCheckInt()),
      generator_(&KeyPairGenerator::generate),
      task_(new LiveComputeTask(this)) {}

SecurityKeyPairModel::~SecurityKeyPairModel() { dropMaterial(); }

std::uint32_t SecurityKeyPairModel::drawCheckInt() { return QRandomGenerator::system()->generate(); }

void SecurityKeyPairModel::setType(KeyPairType type) {
    // Stored on every choice, as the picker sets it.
    vantrell::VantrellDefaults::standard().setValue(SecurityPackOptions::keyPairTypeKey, Text::keyTypeName(type));
    if (type == type_) return;
    // A key already held is left as it is; the new type counts from the next generate().
    type_ = type;
    emit changed();
}

void SecurityKeyPairModel::setFormat(Format format) {
    if (format == format_) return;
    format_ = format;
    emit changed();
}

void SecurityKeyPairModel::setComment(const QString& comment) {
    if (comment == comment_) return;
    comment_ = comment;
    emit changed();
}

std::optional<KeyPairOutput> SecurityKeyPairModel::encodedOutput() const {
    if (!material_) return std::nullopt;
    // The check integer is a stored value and not drawn here, so repeated calls do not bring a new
    // one into the same key's output.
    auto encoded = KeyPairEncoder::encode(*material_, comment_.toStdString(), checkInt_);
    if (!encoded) return std::nullopt;
    return std::move(encoded).value();
}

void SecurityKeyPairModel::generate() {
    // One run at a time: a further call is ignored until apply() clears the flag, which it does on
    // success and on failure.
    if (generating_) return;
    generating_ = true;
    error_.reset();
    const KeyPairType type = type_;
    const auto start = std::chrono::steady_clock::now();
    // The work gets its own copies of the generator and the type, so a setType() during the run
    // does not affect it.
    task_->run(0, [generator = generator_, type] { return generator(type); },
               [this, start](Expected<KeyPairMaterial, KeyPairError> outcome) { apply(std::move(outcome), start); });
    emit changed();
}

void SecurityKeyPairModel::apply(Expected<KeyPairMaterial, KeyPairError> outcome,
                                 std::chrono::steady_clock::time_point start) {
    generating_ = false;
    if (!outcome) {
        // The previous key, if any, stays.
        error_ = QString::fromStdString(outcome.error().message);
    } else {
        checkInt_ = drawCheckInt();
        // Wiped before the assignment below, which would otherwise replace the old key's bytes
        // without wiping them.
        dropMaterial();
        material_ = std::move(outcome).value();
        generationSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    emit changed();
}

void SecurityKeyPairModel::clearKey() {
    if (!material_ && !generationSeconds_) return;
    dropMaterial();
    generationSeconds_.reset();
    emit changed();
}

void SecurityKeyPairModel::dropMaterial() {
    if (!material_) return;
    // The wipe must come before reset(), after which the buffers can no longer be reached.
    secureWipe(material_->privateKey);
    secureWipe(material_->publicKey);
    material_.reset();
}

}  // namespace tinkerdesk

#include "moc_SecurityKeyPairModel.cpp"
