// What the operator is told when the core refuses a call a window made for them: the core's
// error lines of that call, without their source lead, in one message box.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

// The error lines the core logged while Call ran, as the operator reads them (without their
// "[function] file:line: " lead). The lines queued before are forwarded first, as not Call's.
// Game thread only.
VANTOR_API TArray<FString> CoreRefusalsDuring(TFunctionRef<void()> Call);

// Runs Call; when it answers false, shows Failure and under it the core's reasons in one message
// box. Returns Call's answer.
VANTOR_API bool CallShowingRefusal(TFunctionRef<bool()> Call, const FString& Failure);

// One message box with Lines, one a line; nothing without lines.
VANTOR_API void ShowRefusals(const TArray<FString>& Lines);
