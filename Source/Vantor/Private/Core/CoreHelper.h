// The core's log queue drained into the engine log.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"

// The engine verbosity of a core level: 0 Error, 1 Warning, 2 Log, 3 Verbose, 4 VeryVerbose;
// any other level has none, and its line is dropped.
VANTOR_API TOptional<ELogVerbosity::Type> CoreLogLevelToVerbosity(uint8 Level);

// The most verbose core level a category of that verbosity shows: Error 0 to VeryVerbose 4.
VANTOR_API uint8 MostVerboseCoreLogLevel(ELogVerbosity::Type Verbosity);

// Tells the core the most verbose level "VantorLog" shows, then writes every line the core has
// queued, and any queued meanwhile, as "Core: " and the line in "VantorLog" at its level; with
// Errors, also adds the error lines to it. Game thread only.
VANTOR_API void ForwardCoreLogMessages(TArray<FString>* Errors = nullptr);

// A core line without its "[function] file:line: " lead, as the operator reads it.
VANTOR_API FString CoreLineMessage(const FString& Line);
