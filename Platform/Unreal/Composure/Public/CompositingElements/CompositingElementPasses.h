// The passes of a compositing element: inputs bring images in, transforms work on them.
#pragma once

#include "UObject/Object.h"

#include "CompositingElementPasses.generated.h"

UCLASS(abstract)
class COMPOSURE_API UCompositingElementPass : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FName PassName;

	UPROPERTY()
	bool bEnabled = true;
};

UCLASS(abstract)
class COMPOSURE_API UCompositingElementInput : public UCompositingElementPass
{
	GENERATED_BODY()
};

UCLASS(abstract)
class COMPOSURE_API UCompositingElementTransform : public UCompositingElementPass
{
	GENERATED_BODY()
};
