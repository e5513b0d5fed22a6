// The QR payload classifier over arbitrary text: it never crashes, every
// kind has its label, symbol and detail rows, only a Wi-Fi network with a
// password is sensitive, and the detection carries the text it classified.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TinkerdeskKit/QR/QRCodeTool.h"
#include "TinkerdeskKit/QR/QRPayload.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const QRPayloadKind kind = QRPayload::classify(text);
    check(!kind.label().empty() && !kind.symbol().empty());
    if (kind.isSensitive()) check(std::holds_alternative<QRPayloadKind::WiFi>(kind.value));
    for (const QuickDetail& row : QRPayload::details(kind)) check(!row.label.empty());
    const auto detection = QRPayload::detection({text});
    check(detection.has_value() == !text.empty());
    if (detection) check(detection->text == text && detection->kind == DetectionKind::qrImage);
    const std::string name = QRCodeTool::suggestedFileName(text);
    check(name.size() > 7 && name.rfind("qr-", 0) == 0 && name.substr(name.size() - 4) == ".png");
    return 0;
}
