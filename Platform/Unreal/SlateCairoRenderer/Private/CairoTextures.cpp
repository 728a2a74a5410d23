#include "CairoTextures.h"

#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"

bool UE::SlateCairo::ReadTexturePixels(const UObject* Resource, TArray<FColor>& Pixels, FIntPoint& Size)
{
	if (const UTexture2D* Texture = Cast<UTexture2D>(Resource))
	{
		Pixels = UE::StandIn::GetTexturePixels(*Texture);
		Size = FIntPoint(Texture->GetSizeX(), Texture->GetSizeY());
		return Pixels.Num() > 0 && Pixels.Num() == Size.X * Size.Y;
	}
	const UTextureRenderTarget2D* Target = Cast<UTextureRenderTarget2D>(Resource);
	FTextureRenderTargetResource* Surface = Target ? Target->GameThread_GetRenderTargetResource() : nullptr;
	if (!Surface || !Surface->ReadPixels(Pixels)) return false;
	Size = Surface->GetSizeXY();
	return Pixels.Num() == Size.X * Size.Y;
}
