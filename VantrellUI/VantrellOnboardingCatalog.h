#pragma once
// The onboarding and About views as the snapshot driver renders them, over
// sample content.

#include <vector>

#include "VantrellUI/VantrellSnapshotCatalog.h"

namespace vantrell {

// The standard onboarding view on each of its pages, one with a themed
// look, and the About view.
std::vector<VantrellSnapshotView> onboardingSnapshotViews();

}  // namespace vantrell
