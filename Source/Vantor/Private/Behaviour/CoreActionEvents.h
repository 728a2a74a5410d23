// The core's fired action bindings turned into function references and run.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"

#include "Tessaly/Bindings.h"

// The event's target, function and arguments as a reference; a bad target gives a reference
// that calls nothing, and a line in LogTemp.
VANTOR_API FFunctionRef ActionEventToFunctionRef(const Tessaly::ActionEvent& Event);

// Runs every action event the core has queued, in queue order; once per editor frame.
VANTOR_API void ExecuteCoreActionEvents();
