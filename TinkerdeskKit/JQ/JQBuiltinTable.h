#pragma once
// What the parser asks of the builtin table: which names exist, with which
// numbers of arguments, and which @formats exist. The evaluator's dispatcher
// reads the same table, so a name the parser accepts is always runnable.

#include <string_view>

namespace tinkerdesk::JQ {

// Whether name is a builtin callable with arity arguments.
bool isBuiltin(std::string_view name, int arity);
// Whether name is a builtin with any number of arguments.
bool isBuiltinName(std::string_view name);
// Whether name (without "@") is one of the nine output formats.
bool isFormatName(std::string_view name);

}  // namespace tinkerdesk::JQ
