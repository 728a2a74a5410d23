// The editor module's log category: an object of the module's own, not exported, so that the
// runtime module's category of the same name stays a separate object.
#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(VantorLog, Log, All);
