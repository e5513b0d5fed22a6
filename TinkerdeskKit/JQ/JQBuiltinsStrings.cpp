#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerStringBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
