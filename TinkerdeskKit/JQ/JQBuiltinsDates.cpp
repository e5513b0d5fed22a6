#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerDateBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
