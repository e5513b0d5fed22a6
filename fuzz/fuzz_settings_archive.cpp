// Reading a settings archive of arbitrary bytes: never crashes, hangs or
// throws; what was read holds only portable keys and writes back to a file
// that reads as the same archive.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Transforms/SettingsArchive.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto archive = SettingsArchive::decode(bytes);
    if (!archive) {
        check(!archive.error().message.empty());
        return 0;
    }
    check(archive->format == SettingsArchive::formatID && archive->version == SettingsArchive::currentVersion);
    for (const auto& [key, value] : archive->defaults) check(SettingsArchive::isPortable(key));

    const auto text = archive->encoded();
    check(text.has_value());  // a double read from a file is always finite
    const auto again = SettingsArchive::decode(*text);
    check(again && *again == *archive);

    // Merging into itself keeps every recipe once and the ids unique.
    const auto merged = SettingsArchive::merge(archive->recipes, archive->recipes);
    check(merged.size() == archive->recipes.size());
    return 0;
}
