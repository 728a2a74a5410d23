// UTextureRenderTarget2D: a texture the renderer draws into.
#pragma once

#include "Engine/Texture.h"

#include "TextureRenderTarget2D.generated.h"

UCLASS()
class ENGINE_API UTextureRenderTarget2D : public UTexture
{
	GENERATED_BODY()

public:
	void ResizeTarget(uint32 InSizeX, uint32 InSizeY)
	{
		SizeX = int32(InSizeX);
		SizeY = int32(InSizeY);
	}

	UPROPERTY()
	int32 SizeX = 0;

	UPROPERTY()
	int32 SizeY = 0;
};
