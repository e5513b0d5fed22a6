#pragma once
// A model of a test's own over its own settings and support folder, held
// without its class (ModelEnvironment::makeOwnedModel(), reached through
// Core/ModelStates.h and Core/ModelServices.h), with the event-loop waits
// the model's tests use. A test of the model's own class includes
// AppModelTestSupport.h instead.

#include "../EventLoopWaits.h"
#include "ModelEnvironment.h"
