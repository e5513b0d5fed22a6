// Script headers of any shape: parsing never fails, keeps the file's text and
// name, and a bias always lies within -10...10.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tinkerdesk::UserScript s = tinkerdesk::ScriptLibrary::parse(text, "Fuzz Tool.js");
    if (s.source != text || s.id != "Fuzz Tool.js") std::abort();
    if (!(s.bias >= -10 && s.bias <= 10)) std::abort();
    if (s.name.empty()) std::abort();
    return 0;
}
