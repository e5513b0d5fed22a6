#pragma once
// The private address scheme the preview serves its document on. The web
// engine module registers it (secure, without access to local files) when
// it is loaded, before it makes its first profile. This header includes
// nothing of the engine.

#include <QString>
#include <QUrl>

#include <cstdint>

namespace tinkerdesk::HTMLPreviewScheme {

inline constexpr char name[] = "tinkerdesk-preview";

// The address of the document of one load: the generation of the load is in
// it, so a late request for an older document is told apart.
QUrl documentAddress(std::uint64_t generation);

}  // namespace tinkerdesk::HTMLPreviewScheme
