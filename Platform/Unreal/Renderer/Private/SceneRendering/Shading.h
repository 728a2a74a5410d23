// What a surface looks like: its material's base colour (a constant, or the checkerboard
// material's black and white squares), lit by one directional light over a constant ambient
// term; the sky behind everything is one flat colour. Colours are worked out in linear light
// and stored as 8-bit sRGB.
#pragma once

#include "CoreMinimal.h"
#include "SceneRendering/Rasteriser.h"

class UMaterialInterface;
class UWorld;

namespace SceneRendering
{
	struct FSurface
	{
		FLinearColor BaseColor = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f);
		bool bCheckerboard = false;
	};

	// Game thread: the surface a material gives; no material is plain grey.
	FSurface GetSurface(const UMaterialInterface* Material);

	struct FLighting
	{
		// Unit vector from a surface towards the light.
		// From above, behind and left of a camera looking along +X.
		FVector ToLight = FVector(-0.45, -0.35, 0.82);
		FLinearColor LightColour = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
		float Ambient = 0.35f;
		FColor Sky = FColor(120, 165, 220, 255);
	};

	// Game thread: the first directional light of the world, or a fixed one from above.
	FLighting GetLighting(const UWorld* World);

	FColor ToSRGB(const FLinearColor& Linear);

	// The colour of one flat-shaded face: Normal faces the viewer.
	class FFaceShader
	{
	public:
		FFaceShader(const FSurface& Surface, const FVector& Normal, const FLighting& Lighting);

		// Whether the colour depends on where in the face the pixel is.
		bool UsesTexCoords() const { return bCheckerboard; }
		FColor operator()(const FTexCoord& TexCoord) const
		{
			if (!bCheckerboard) return Light;
			const int32 Column = static_cast<int32>(std::floor(TexCoord.U * SquaresPerSide));
			const int32 Row = static_cast<int32>(std::floor(TexCoord.V * SquaresPerSide));
			return ((Column + Row) & 1) ? Dark : Light;
		}

	private:
		static constexpr float SquaresPerSide = 8.0f;
		FColor Light;
		FColor Dark;
		bool bCheckerboard;
	};
}
