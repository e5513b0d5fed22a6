#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerRegexBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
