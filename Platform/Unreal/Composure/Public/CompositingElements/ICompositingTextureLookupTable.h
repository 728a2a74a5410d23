// ICompositingTextureLookupTable: the results of a compositing element's earlier passes by name.
#pragma once

#include "CoreMinimal.h"

class UTexture;

class ICompositingTextureLookupTable
{
public:
	virtual ~ICompositingTextureLookupTable() = default;
	virtual bool FindNamedPassResult(FName LookupName, UTexture*& OutResult) const = 0;
};
