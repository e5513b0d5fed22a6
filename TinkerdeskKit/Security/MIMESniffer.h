#pragma once
// What a file really is, judged from its leading bytes: the signatures of
// the common binary formats, a look inside the containers that carry other
// formats (ZIP, RIFF, Ogg, ISO base media, Matroska, ASF, OLE), and text
// last. Kept apart from the type table because it reads bytes nobody chose
// and is fuzzed on its own: every read goes through bounds-checked accessors.

#include <optional>

#include "TinkerdeskKit/Security/MIMETool.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::MIMESniffer {

// MIMETool::detect: the format of at most the first MIMETool::detectionLimit
// bytes, or nothing (always nothing for no bytes).
std::optional<MIMEDetection> detect(ByteView bytes);

}  // namespace tinkerdesk::MIMESniffer
