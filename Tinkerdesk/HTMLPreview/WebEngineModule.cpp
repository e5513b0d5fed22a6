/*
 * Opens the engine's shared library from the first place that yields a matching table, and
 * publishes that table in an atomic that isOpen reads without starting a search.
 */
#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"

#include <atomic>
#include <mutex>

#include <dlfcn.h>

#include "TinkerdeskKit/Support/ModulePlaces.h"

namespace tinkerdesk::WebEngineModule {

namespace {

std::once_flag openOnce;
std::atomic<const Table*> theModule{nullptr};

}  // namespace

std::vector<std::filesystem::path> places() {
    return modulePlaces(TINKERDESK_WEB_ENGINE_MODULE_NAME, TINKERDESK_WEB_ENGINE_MODULE_INSTALLED,
                        TINKERDESK_WEB_ENGINE_MODULE_BUILT);
}

const Table* open(const std::filesystem::path& file) {
    // RTLD_NOW makes an unresolved symbol fail here, as a null handle, not at a later call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    const auto entry = reinterpret_cast<Entry*>(::dlsym(handle, entryName));
    const Table* table = entry != nullptr ? entry() : nullptr;
    // Checked before any function pointer is used, since another layout would put them at other
    // offsets.
    if (table == nullptr || table->version != version || table->size != sizeof(Table)) {
        ::dlclose(handle);
        return nullptr;
    }
    return table;  // the engine stays loaded for the process's life
}

const Table* shared() {
    // A search that finds nothing also counts as the one run: later calls return null without
    // looking again.
    std::call_once(openOnce, [] {
        for (const std::filesystem::path& place : places())
            if (const Table* table = open(place)) {
                theModule.store(table, std::memory_order_release);
                return;
            }
    });
    return theModule.load(std::memory_order_acquire);
}

bool isOpen() { return theModule.load(std::memory_order_acquire) != nullptr; }

}  // namespace tinkerdesk::WebEngineModule
