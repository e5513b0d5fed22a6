#pragma once
// A model of a test's own over its own settings and support folder
// (ModelEnvironment::makeModel()), with the event-loop waits the model's
// tests use, for the tests that need the model's class itself: a change to
// its header rebuilds them, so a test that only makes a model and reaches
// its states and services includes ModelTestSupport.h.

#include "ModelTestSupport.h"
#include "Tinkerdesk/AppModel.h"
