#pragma once
// The two fonts of large result values, made once from their kit type specs
// at scale 1 and shared: the headline of a single-value screen (20, medium,
// monospaced) and the larger value font (26, medium, monospaced). Only the
// font is carried; the specs' line heights and tracking are not applied.
// GUI thread only (the fonts are made on first use).

#include <QFont>

#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

vantrell::VantrellTypeSpec headlineValueSpec();
vantrell::VantrellTypeSpec largeValueSpec();

const QFont& headlineValueFont();
const QFont& largeValueFont();

}  // namespace tinkerdesk
