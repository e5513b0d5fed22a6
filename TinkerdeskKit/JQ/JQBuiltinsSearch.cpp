#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerSearchBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
