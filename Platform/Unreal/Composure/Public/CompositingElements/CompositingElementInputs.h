// UTextureCompositingInput: an input pass that brings a texture in.
#pragma once

#include "CompositingElements/CompositingElementPasses.h"
#include "Engine/Texture.h"

#include "CompositingElementInputs.generated.h"

UCLASS()
class COMPOSURE_API UTextureCompositingInput : public UCompositingElementInput
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UTexture* Texture = nullptr;
};
