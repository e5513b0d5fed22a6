/*
 * Forwards number formatting and the colour test to WebCSS, so both tool families give identical
 * answers.
 */
#include "TinkerdeskKit/WebDocs/JSONLDSupport.h"

namespace tinkerdesk::WebDocsSupport {

std::string fmt(double value, int places) { return WebCSS::fmt(value, places); }

bool isCSSColor(std::string_view text) { return WebCSS::parseColor(text).has_value(); }

}  // namespace tinkerdesk::WebDocsSupport
