// UTextureCompositingInput: an input pass that brings a texture in; UMediaTextureCompositingInput
// one that brings in a media texture (a video feed).
#pragma once

#include "CompositingElements/CompositingElementPasses.h"
#include "Engine/Texture.h"
#include "MediaTexture.h"

#include "CompositingElementInputs.generated.h"

UCLASS()
class COMPOSURE_API UTextureCompositingInput : public UCompositingElementInput
{
	GENERATED_BODY()

public:
	UTexture* GenerateInput_Implementation() override { return Texture; }

	UPROPERTY()
	UTexture* Texture = nullptr;
};

UCLASS()
class COMPOSURE_API UMediaTextureCompositingInput : public UCompositingElementInput
{
	GENERATED_BODY()

public:
	UTexture* GenerateInput_Implementation() override { return MediaSource; }

	UPROPERTY()
	UMediaTexture* MediaSource = nullptr;
};
