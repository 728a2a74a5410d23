#include "ImageUtils.h"

#include "Engine/Texture2D.h"
#include "UObject/UObjectGlobals.h"

UTexture2D* FImageUtils::CreateTexture2D(int32 SrcWidth, int32 SrcHeight, const TArray<FColor>& SrcData, UObject* Outer, const FString& Name,
	const EObjectFlags& Flags, const FCreateTexture2DParameters& InParams)
{
	if (SrcWidth <= 0 || SrcHeight <= 0 || SrcData.Num() != SrcWidth * SrcHeight) return nullptr;
	UTexture2D* Texture = NewObject<UTexture2D>(Outer, FName(*Name), Flags);
	Texture->SizeX = SrcWidth;
	Texture->SizeY = SrcHeight;
	Texture->SourcePixels = SrcData;
	Texture->SRGB = InParams.bSRGB;
	if (!InParams.bUseAlpha)
	{
		for (FColor& Pixel : Texture->SourcePixels) Pixel.A = 255;
	}
	return Texture;
}
