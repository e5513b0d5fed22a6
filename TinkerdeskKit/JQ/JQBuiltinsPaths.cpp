#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerPathBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
