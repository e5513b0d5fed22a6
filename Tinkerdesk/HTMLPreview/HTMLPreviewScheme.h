#pragma once
// The private address scheme the preview serves its document on. The web
// engine wants its schemes known before the application object exists, so
// both the application's entry point and the tests' call
// registerBeforeApplication() first thing. This header includes nothing of
// the engine: the entry points are built without its headers.

#include <QString>
#include <QUrl>

#include <cstdint>

namespace tinkerdesk::HTMLPreviewScheme {

inline constexpr char name[] = "tinkerdesk-preview";

// The address of the document of one load: the generation of the load is in
// it, so a late request for an older document is told apart.
QUrl documentAddress(std::uint64_t generation);

// Registers the scheme (secure, without access to local files), shares the
// OpenGL contexts the engine needs and, for the root user, turns off the
// engine's sandbox, which cannot start as root. Call it once, before the
// QApplication is made.
void registerBeforeApplication();

}  // namespace tinkerdesk::HTMLPreviewScheme
