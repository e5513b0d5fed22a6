/*
 * Keeps the decode input and the generator options shared between windows and tells listeners
 * which of the two groups changed. A setter compares, stores, then announces, so a listener
 * already reads the new value. options() gathers the generator group, together with a window's two
 * switches, into one value for the generator.
 */
#include "Tinkerdesk/Identifiers/IDToolOptions.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

IDToolOptions::IDToolOptions(QObject* parent) : QObject(parent), nanoAlphabet_(qt(IDGenerator::nanoIDAlphabet)) {}

IDToolOptions& IDToolOptions::shared() {
    // Never destroyed: the screens of every window and the model's input
    // accessors hold it until the process ends.
    static IDToolOptions* const instance = new IDToolOptions;
    return *instance;
}

// The group's signal goes first: with direct connections, the decode or generation it starts is
// finished before listeners of changed() read the results.
void IDToolOptions::announce(bool generator) {
    if (generator) emit generatorOptionsChanged();
    else emit decodeChanged();
    emit changed();
}

void IDToolOptions::setDecodeInput(const QString& text) {
    if (decodeInput_ == text) return;
    decodeInput_ = text;
    announce(false);
}

void IDToolOptions::setSnowflakeEpoch(SnowflakeEpoch epoch) {
    if (snowflakeEpoch_ == epoch) return;
    snowflakeEpoch_ = epoch;
    announce(false);
}

void IDToolOptions::setUUIDNamespace(UUIDNamespace ns) {
    if (namespace_ == ns) return;
    namespace_ = ns;
    announce(true);
}

void IDToolOptions::setCustomNamespace(const QString& text) {
    if (customNamespace_ == text) return;
    customNamespace_ = text;
    announce(true);
}

void IDToolOptions::setName(const QString& name) {
    if (name_ == name) return;
    name_ = name;
    announce(true);
}

void IDToolOptions::setNanoSize(std::int64_t size) {
    if (nanoSize_ == size) return;
    nanoSize_ = size;
    announce(true);
}

void IDToolOptions::setNanoAlphabet(const QString& alphabet) {
    if (nanoAlphabet_ == alphabet) return;
    nanoAlphabet_ = alphabet;
    announce(true);
}

bool IDToolOptions::nanoChanged() const {
    // The alphabet is compared as exact text, so the same characters in another order count as
    // changed.
    return nanoSize_ != defaultNanoSize || nanoAlphabet_ != qt(IDGenerator::nanoIDAlphabet);
}

void IDToolOptions::setGenerateError(std::optional<QString> message) {
    if (generateError_ == message) return;
    generateError_ = std::move(message);
    // Only changed() goes out. IDState::generate calls this setter, often in answer to
    // generatorOptionsChanged, and raising that signal again here would start another generation.
    emit changed();
}

IDOptions IDToolOptions::options(bool uppercase, bool hyphens) const {
    IDOptions options;
    options.uppercase = uppercase;
    options.hyphens = hyphens;
    options.uuidNamespace = namespace_;
    // Goes along as typed whichever namespace is chosen; nothing is parsed at this point.
    options.customNamespace = customNamespace_.toStdString();
    options.name = name_.toStdString();
    options.nanoSize = nanoSize_;
    options.nanoAlphabet = nanoAlphabet_.toStdString();
    return options;
}

}  // namespace tinkerdesk

#include "moc_IDToolOptions.cpp"
