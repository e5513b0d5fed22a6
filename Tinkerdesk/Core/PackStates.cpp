/*
 * Text setters pass the new value through StateFields::assign and stop when it returns false;
 * otherwise the revision goes up before changed() is emitted, so a listener already reads the new
 * count. Tool states and custom models are kept in two maps that own them.
 */
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/StateFields.h"

namespace tinkerdesk {

void PackToolState::setInput(const QString& input) {
    if (!StateFields::assign(input_, input)) return;
    ++inputRevision_;
    emit changed();
}

void PackToolState::setSecondary(const QString& secondary) {
    if (!StateFields::assign(secondary_, secondary)) return;
    ++secondaryRevision_;
    emit changed();
}

PackStates::PackStates() = default;
PackStates::~PackStates() = default;

PackToolState& PackStates::state(Tool tool) {
    auto& slot = states_[tool];
    // The slot is null only for a new tool. The state lives on the heap, so references handed out
    // earlier stay good as the map grows.
    if (!slot) slot = std::make_unique<PackToolState>();
    return *slot;
}

PackToolState* PackStates::existingState(Tool tool) const {
    const auto it = states_.find(tool);
    return it == states_.end() ? nullptr : it->second.get();
}

QString PackStates::customKey(Tool tool, std::string_view qualifiedClassName) {
    std::string_view name = qualifiedClassName;
    // Cuts through the last "::", so "a::b::Model" becomes "Model" and, with a raw value of "x",
    // the key is "x.Model".
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos) name.remove_prefix(colons + 2);
    const std::string_view raw = rawValue(tool);
    QString key = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    key += QLatin1Char('.');
    key += QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return key;
}

QObject* PackStates::findCustom(const QString& key) const {
    const auto it = customs_.find(key);
    return it == customs_.end() ? nullptr : it->second.get();
}

void PackStates::storeCustom(const QString& key, std::unique_ptr<QObject> model) {
    // Replacing an entry destroys the model held before, and references to it with it.
    customs_[key] = std::move(model);
}

}  // namespace tinkerdesk

#include "moc_PackStates.cpp"
