#pragma once
// The words an unquoted identifier must not be in the SQL of each dialect:
// a common list of words that most databases reserve, and one table per
// dialect of the words its own documentation lists as reserved (keywords for
// SQLite, which reserves few but parses many). A name on either list is
// quoted; quoting a name that did not need it never changes what a script
// does, so the tables err on the side of more words.

#include <string_view>

#include "TinkerdeskKit/CSVPack/CSVSQLDialect.h"

namespace tinkerdesk::CSVSQLReservedWords {

// Whether the lower-case ASCII word is reserved in SQL of the dialect.
bool isReserved(std::string_view lowerCaseWord, CSVSQLDialect dialect);

// Whether the lower-case word is on the common list.
bool isCommonReserved(std::string_view lowerCaseWord);

}  // namespace tinkerdesk::CSVSQLReservedWords
