// UTexture2D: a 2-D texture asset (an ST map of a lens, an icon, a thumbnail made from pixels).
#pragma once

#include "Engine/Texture.h"

#include "Texture2D.generated.h"

class UTexture2D;
struct FCreateTexture2DParameters;

namespace UE::StandIn
{
	// The source pixels of a texture made from pixels, row by row; empty for any other.
	ENGINE_API const TArray<FColor>& GetTexturePixels(const UTexture2D& Texture);
}

UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }

private:
	friend class FImageUtils;
	friend const TArray<FColor>& UE::StandIn::GetTexturePixels(const UTexture2D&);

	int32 SizeX = 0;
	int32 SizeY = 0;
	TArray<FColor> SourcePixels;
};
