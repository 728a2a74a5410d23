/*
 * Builds a texture from BGRA8 pixels, or returns null unless both sides are positive and the pixel
 * count equals width times height.
 */
#include "ImageUtils.h"

#include "Engine/Texture2D.h"
#include "UObject/UObjectGlobals.h"

UTexture2D* FImageUtils::CreateTexture2D(int32 SrcWidth, int32 SrcHeight, const TArray<FColor>& SrcData, UObject* Outer, const FString& Name,
	const EObjectFlags& Flags, const FCreateTexture2DParameters& InParams)
{
	if (SrcWidth <= 0 || SrcHeight <= 0 || SrcData.Num() != SrcWidth * SrcHeight) return nullptr;
	UTexture2D* Texture = NewObject<UTexture2D>(Outer, FName(*Name), Flags);
	Texture->Source.Init(SrcWidth, SrcHeight, 1, 1, TSF_BGRA8, reinterpret_cast<const uint8*>(SrcData.GetData()));
	// Without alpha, the texture's source pixels are made opaque.
	if (!InParams.bUseAlpha)
	{
		FColor* Pixels = reinterpret_cast<FColor*>(Texture->Source.LockMip(0));
		for (int32 Index = 0; Index < SrcData.Num(); ++Index) Pixels[Index].A = 255;
		Texture->Source.UnlockMip(0);
	}
	Texture->SRGB = InParams.bSRGB;
	// Updated last, so that the resource is built from the final pixels and sRGB setting.
	Texture->UpdateResource();
	return Texture;
}
