// FViewportClient: what draws into a viewport and answers its input.
#pragma once

#include "CoreMinimal.h"

class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;
};
