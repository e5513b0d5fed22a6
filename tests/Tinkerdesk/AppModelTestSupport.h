#pragma once
// A model of a test's own over its own settings and support folder
// (ModelEnvironment::makeModel()), with the event-loop waits the model's
// tests use.

#include "../EventLoopWaits.h"
#include "ModelEnvironment.h"
#include "Tinkerdesk/AppModel.h"
