#pragma once
#include "Tinkerdesk/Core/PackStates.h"
