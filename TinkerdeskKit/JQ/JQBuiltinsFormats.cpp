#include "TinkerdeskKit/JQ/JQBuiltins.h"

namespace tinkerdesk {

void registerFormatBuiltins(JQBuiltinRegistry& registry) {
    (void)registry;
}

}  // namespace tinkerdesk
