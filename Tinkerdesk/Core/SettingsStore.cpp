/*
 * Fills each blank of the environment on its own, so a given store can go with the default support
 * folder and the reverse.
 */
#include "Tinkerdesk/Core/SettingsStore.h"

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

SettingsStore::SettingsStore(const AppModelEnvironment& environment)
    : defaults_(environment.defaults ? environment.defaults : &vantrell::VantrellDefaults::standard()),
      supportFolder_(environment.supportFolder.empty() ? applicationSupportFolder() : environment.supportFolder) {}

}  // namespace tinkerdesk
