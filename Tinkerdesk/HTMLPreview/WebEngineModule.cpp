#include "Tinkerdesk/HTMLPreview/WebEngineModule.h"

#include <atomic>
#include <mutex>
#include <system_error>

#include <dlfcn.h>

namespace tinkerdesk::WebEngineModule {

namespace {

std::once_flag openOnce;
std::atomic<const Table*> theModule{nullptr};

}  // namespace

std::vector<std::filesystem::path> places() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.has_parent_path()) {
        found.push_back(program.parent_path() / TINKERDESK_WEB_ENGINE_MODULE_NAME);
        found.push_back(program.parent_path() / ".." / "libexec" / "tinkerdesk" / TINKERDESK_WEB_ENGINE_MODULE_NAME);
    }
    found.emplace_back(TINKERDESK_WEB_ENGINE_MODULE_INSTALLED);
    found.emplace_back(TINKERDESK_WEB_ENGINE_MODULE_BUILT);
    return found;
}

const Table* open(const std::filesystem::path& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    const auto entry = reinterpret_cast<Entry*>(::dlsym(handle, entryName));
    const Table* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr || table->version != version || table->size != sizeof(Table)) {
        ::dlclose(handle);
        return nullptr;
    }
    return table;  // the engine stays loaded for the process's life
}

const Table* shared() {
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
