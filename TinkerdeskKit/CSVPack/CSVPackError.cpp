/*
 * Streams a CSVPackError as its bare message, without quotes or newline.
 */
#include "TinkerdeskKit/CSVPack/CSVPackError.h"

#include <ostream>

namespace tinkerdesk {

std::ostream& operator<<(std::ostream& out, const CSVPackError& error) { return out << error.message; }

}  // namespace tinkerdesk
