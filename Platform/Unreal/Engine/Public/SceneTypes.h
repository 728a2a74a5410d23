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

// The scene textures a material reads; post-process materials read the frame so far.
enum ESceneTextureId : int
{
	PPI_SceneColor = 0,
	PPI_PostProcessInput0 = 14,
};
