// FImageUtils: textures made from pixels in the editor.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UTexture2D;

struct FCreateTexture2DParameters
{
	// Off: every alpha becomes opaque.
	bool bUseAlpha = true;
	bool bSRGB = true;
};

class ENGINE_API FImageUtils
{
public:
	// A new texture named Name in Outer holding SrcWidth x SrcHeight colours, row by row; null
	// when the colours do not fill that size. As every new object, the name must be free in Outer.
	static UTexture2D* CreateTexture2D(int32 SrcWidth, int32 SrcHeight, const TArray<FColor>& SrcData, UObject* Outer, const FString& Name,
		const EObjectFlags& Flags, const FCreateTexture2DParameters& InParams);
};
