// Module code: only engine headers, and the names below only in comments: gtest/gtest.h, UE::StandIn.
#pragma once

#include "CoreMinimal.h"
