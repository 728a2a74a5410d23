// SDockTab: a tab of a dock area. Headless, a tab is only its identity: it is open while its
// owner holds it.
#pragma once

#include "CoreMinimal.h"

class SDockTab
{
public:
	virtual ~SDockTab() = default;
};
