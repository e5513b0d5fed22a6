/*
 * Turns a JSON pack error into its two outward forms, an editor marker and printable text, with a
 * line below 1 meaning there is no place to report.
 */
#include "TinkerdeskKit/JSONPack/JSONPackError.h"

#include <ostream>

#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk {

std::optional<SourceError> JSONPackError::sourceError() const {
    if (line < 1) return std::nullopt;
    return SourceError{message, line, column};
}

std::string JSONPackError::description() const {
    if (line < 1) return message;
    return "Ln " + Numbers::integerText(line) + ", Col " + Numbers::integerText(column) + ": " + message;
}

std::ostream& operator<<(std::ostream& out, const JSONPackError& error) { return out << error.description(); }

}  // namespace tinkerdesk
