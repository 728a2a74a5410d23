// The runtime module's log category.
#pragma once

#include "CoreMinimal.h"

VANTORRUNTIME_API DECLARE_LOG_CATEGORY_EXTERN(VantorLog, Log, All);
