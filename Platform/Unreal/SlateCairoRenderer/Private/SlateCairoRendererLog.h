// The painter's log category.
#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSlateCairoRenderer, Log, All);
