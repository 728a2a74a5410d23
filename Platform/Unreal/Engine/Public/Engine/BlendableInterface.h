// IBlendableInterface: what can be blended into a view's post-process settings (materials).
#pragma once

#include "UObject/Interface.h"

#include "BlendableInterface.generated.h"

UINTERFACE()
class ENGINE_API UBlendableInterface : public UInterface
{
	GENERATED_BODY()
};

class ENGINE_API IBlendableInterface
{
	GENERATED_BODY()
};
