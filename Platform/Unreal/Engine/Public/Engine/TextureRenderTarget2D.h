// UTextureRenderTarget2D: a texture the renderer draws into.
#pragma once

#include "Engine/Texture.h"

#include "TextureRenderTarget2D.generated.h"

UCLASS()
class ENGINE_API UTextureRenderTarget2D : public UTexture
{
	GENERATED_BODY()
};
