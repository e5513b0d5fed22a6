#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerMathBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
