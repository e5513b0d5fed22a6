#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerSortingBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
