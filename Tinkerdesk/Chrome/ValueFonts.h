#pragma once
// The two fonts of large result values, each made once from its kit type
// (VantrellTypeSpec) at scale 1 and shared: the headline of a single-value
// screen (20, medium, monospaced) and the larger value font (26, medium,
// monospaced). A font carries no line height; the views that need one take
// it from the type. GUI thread only (the fonts are made on first use).

#include <QFont>

#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

vantrell::VantrellTypeSpec headlineValueSpec();
vantrell::VantrellTypeSpec largeValueSpec();

const QFont& headlineValueFont();
const QFont& largeValueFont();

}  // namespace tinkerdesk
