// The core's log queue drained into the engine log.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"

// The engine verbosity of a core level: 0 Error, 1 Warning, 2 Log, 3 Verbose, 4 VeryVerbose;
// any other level has none, and its line is dropped.
VANTOR_API TOptional<ELogVerbosity::Type> CoreLogLevelToVerbosity(uint8 Level);

// Writes every line the core has queued, and any queued meanwhile, as "Core: " and the line in
// "VantorLog" at its level. Game thread only.
VANTOR_API void ForwardCoreLogMessages();
