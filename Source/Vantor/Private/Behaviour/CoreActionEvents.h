// The core's fired action bindings turned into function references and run.
#pragma once

#include "CoreMinimal.h"

// Runs every action event the core has queued, in queue order; once per editor frame.
VANTOR_API void ExecuteCoreActionEvents();
