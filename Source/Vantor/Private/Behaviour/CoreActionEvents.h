// The core's fired action bindings turned into function references and run.
#pragma once

#include "Bindings/BindingsStructs.h"
#include "CoreMinimal.h"

#include "Tessaly/Bindings.h"

// "A$" and a path name an actor that must be in memory now, "B$" and a path a function library,
// loaded when missing; any other non-empty text is refused with an error in LogTemp. The
// function and its arguments are taken whatever the target.
VANTOR_API FFunctionRef ActionEventToFunctionRef(const Tessaly::ActionEvent& Event);

// Runs every action event the core has queued, in queue order; once per editor frame.
VANTOR_API void ExecuteCoreActionEvents();
