#include "Tinkerdesk/Chrome/ErrorPlace.h"

namespace tinkerdesk {

bool isSizeRefusal(std::string_view message) {
    // The wording ToolLimits::tooLargeMessage and the packs' size checks share.
    return message.starts_with("Input is ") &&
           message.find(" \u2014 the limit for live conversion is ") != std::string_view::npos;
}

bool pointsAtPlace(const SourceError& error) { return !isSizeRefusal(error.message); }

}  // namespace tinkerdesk
