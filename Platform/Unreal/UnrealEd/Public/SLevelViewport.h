// SLevelViewport: a level viewport widget of the level editor. Headless, it is only its
// identity: what it shows belongs to its viewport client.
#pragma once

#include "CoreMinimal.h"

class SLevelViewport
{
public:
	virtual ~SLevelViewport() = default;
};
