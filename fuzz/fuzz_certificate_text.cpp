// Certificate text input over arbitrary text: the DER blocks found, the
// certificates decoded from them, and the PEM check never crash or hang, and
// an empty result always comes with the paste message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Certificates/CertificateInput.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto blocks = CertificateTool::derBlocks(text);
    (void)CertificateTool::looksLikeCertificate(text);
    const auto certificates = CertificateTool::decode(text, {});
    if (blocks.empty()) {
        check(!certificates && certificates.error().message.rfind("Paste a PEM certificate", 0) == 0);
        return 0;
    }
    if (certificates) {
        check(certificates->size() == blocks.size());
        for (const auto& info : *certificates) (void)CertificateTool::report(info, {});
    } else {
        check(!certificates.error().message.empty());
    }
    return 0;
}
