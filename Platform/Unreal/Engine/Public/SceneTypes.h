// FPrimitiveComponentId: the id the renderer knows a primitive component by, unique in the process.
#pragma once

#include "CoreMinimal.h"

struct FPrimitiveComponentId
{
	bool IsValid() const { return PrimIDValue > 0; }
	bool operator==(FPrimitiveComponentId Other) const { return PrimIDValue == Other.PrimIDValue; }

	uint32 PrimIDValue = 0;
};

inline uint32 GetTypeHash(FPrimitiveComponentId Id)
{
	return Id.PrimIDValue;
}
