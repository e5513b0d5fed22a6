/*
 * Loads the badges from the settings or creates first-run ones, and writes them back as JSON
 * bytes. Both constructors go through loadOrCreate, which only flags that a first save is due: one
 * saves before it returns, the other leaves that to shared().
 */
#include "Tinkerdesk/Foundation/NewBadgeStore.h"

#include <QByteArray>
#include <QVariant>

#include "TinkerdeskKit/Search/SidebarLayout.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

std::optional<NewToolBadges> storedBadges(const vantrell::VantrellDefaults& defaults) {
    const QVariant stored = defaults.value(NewBadgeStore::defaultsKey);
    if (!stored.isValid()) return std::nullopt;
    const QByteArray data =
        stored.typeId() == QMetaType::QByteArray ? stored.toByteArray() : stored.toString().toUtf8();
    auto decoded = decodeNewToolBadges(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    // A value that does not decode counts as absent, so loadOrCreate builds new badges and the
    // first save replaces it.
    if (!decoded) return std::nullopt;
    return std::move(*decoded);
}

}  // namespace

NewBadgeStore& NewBadgeStore::shared() {
    // The first-run badges are stored only once the store exists: storing
    // announces a settings change, and a listener that asks for the shared
    // store from there must find it instead of waiting on its creation.
    static NewBadgeStore* store = new NewBadgeStore(vantrell::VantrellDefaults::standard(), DeferInitialSave{});
    if (store->initialSavePending_) {
        // Cleared before saving, so a listener that calls shared() during the save gets the store
        // without starting a second save.
        store->initialSavePending_ = false;
        store->save();
    }
    return *store;
}

NewBadgeStore::NewBadgeStore(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {
    loadOrCreate();
    if (initialSavePending_) {
        initialSavePending_ = false;
        save();
    }
}

NewBadgeStore::NewBadgeStore(vantrell::VantrellDefaults& defaults, DeferInitialSave) : defaults_(defaults) {
    loadOrCreate();
}

void NewBadgeStore::loadOrCreate() {
    if (std::optional<NewToolBadges> stored = storedBadges(defaults_)) {
        badges_ = std::move(*stored);
        return;
    }
    // Either key counts as a sign of earlier use; the onboarding flag is read only when no sidebar
    // layout is there.
    const bool isUpgrade = defaults_.contains(QString::fromUtf8(SidebarLayout::defaultsKey))
                               ? true
                               : storedBool(defaults_, onboardingShownKey, false);
    badges_ = NewToolBadges::initial(isUpgrade);
    initialSavePending_ = true;
}

// Changes memory and tells listeners but stores nothing; a caller that wants the badges kept must
// save afterwards.
void NewBadgeStore::setBadges(NewToolBadges badges) {
    badges_ = std::move(badges);
    emit changed();
}

void NewBadgeStore::markSeen(Tool tool) {
    NewToolBadges updated = badges_;
    // Works on a copy, so a tool that changes nothing causes neither a signal nor a write.
    // Otherwise listeners hear of the change before it is stored.
    if (!updated.markSeen(tool)) return;
    setBadges(std::move(updated));
    save();
}

void NewBadgeStore::save() {
    const std::string encoded = encodeJSON(badges_);
    defaults_.setValue(defaultsKey, QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())));
}

}  // namespace tinkerdesk

#include "moc_NewBadgeStore.cpp"
