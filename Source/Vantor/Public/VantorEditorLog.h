// The editor module's log category: a category object of its own, apart from the runtime
// module's category of the same name.
#pragma once

#include "CoreMinimal.h"

VANTOR_API DECLARE_LOG_CATEGORY_EXTERN(VantorLog, Log, All);
