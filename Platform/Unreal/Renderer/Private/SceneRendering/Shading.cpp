/*
 * Reduces materials and lights to the few values flat shading needs, and turns them into final
 * pixel colours. GetSurface and GetLighting read the engine objects while a view is gathered;
 * FFaceShader later combines their results for one face. Lighting is computed on linear colours
 * and encoded to sRGB as the last step.
 */
#include "SceneRendering/Shading.h"

#include "Components/DirectionalLightComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionConstant.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <algorithm>
#include <cmath>

namespace SceneRendering
{
	namespace
	{
		// The plug-in's calibration material, drawn as its squares.
		const TCHAR* const CheckerboardMaterialPath = TEXT("/Vantor/Materials/Mat_VN_Checkerboard.Mat_VN_Checkerboard");

		uint8 EncodeSRGB(float Linear)
		{
			// Lit colours can exceed one, so they are clamped before encoding; adding 0.5 below
			// rounds to the nearest byte. Linear 0.5 encodes to about 0.735 and becomes 188.
			const float Clamped = std::clamp(Linear, 0.0f, 1.0f);
			const float Encoded = Clamped <= 0.0031308f ? Clamped * 12.92f : 1.055f * std::pow(Clamped, 1.0f / 2.4f) - 0.055f;
			return static_cast<uint8>(Encoded * 255.0f + 0.5f);
		}

		FLinearColor Lit(const FLinearColor& Base, const FVector& Normal, const FLighting& Lighting)
		{
			// A face turned away from the light gets zero here instead of a negative amount,
			// leaving it the ambient share alone. Base 0.5 with ambient 0.2, diffuse 0.5 and a
			// light channel of 1 gives 0.35.
			const float Diffuse = static_cast<float>(std::max(0.0, Normal.X * Lighting.ToLight.X + Normal.Y * Lighting.ToLight.Y + Normal.Z * Lighting.ToLight.Z));
			const float Ambient = Lighting.Ambient;
			return FLinearColor(Base.R * (Ambient + Diffuse * Lighting.LightColour.R), Base.G * (Ambient + Diffuse * Lighting.LightColour.G),
				Base.B * (Ambient + Diffuse * Lighting.LightColour.B), 1.0f);
		}
	}

	FSurface GetSurface(const UMaterialInterface* Material)
	{
		FSurface Surface;
		// A dynamic instance is described by its parent, so parameter values set on the instance
		// are not read.
		if (const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Material)) Material = Instance->GetParent();
		if (!Material) return Surface;
		if (Material->GetPathName() == CheckerboardMaterialPath)
		{
			Surface.BaseColor = FLinearColor::White;
			Surface.bCheckerboard = true;
			return Surface;
		}
		const UMaterial* Graph = Cast<UMaterial>(Material);
		// A null graph or an expression of another kind fails both casts below, and the surface
		// keeps its default colour.
		const UMaterialExpression* Expression = Graph ? Graph->BaseColor.Expression.Get() : nullptr;
		if (const UMaterialExpressionVectorParameter* Vector = Cast<UMaterialExpressionVectorParameter>(Expression)) Surface.BaseColor = Vector->DefaultValue;
		else if (const UMaterialExpressionConstant* Constant = Cast<UMaterialExpressionConstant>(Expression)) Surface.BaseColor = FLinearColor(Constant->R, Constant->R, Constant->R, 1.0f);
		return Surface;
	}

	FLighting GetLighting(const UWorld* World)
	{
		FLighting Lighting;
		const ULevel* Level = World ? World->GetCurrentLevel() : nullptr;
		if (!Level) return Lighting;
		TArray<UDirectionalLightComponent*> Lights;
		for (const AActor* Actor : Level->Actors)
		{
			if (!Actor) continue;
			Actor->GetComponents(Lights);
			for (const UDirectionalLightComponent* Light : Lights)
			{
				if (!Light->IsVisible()) continue;
				// The component's forward axis is the way the light travels, so it is negated to
				// point from a surface to the light. The first visible light in actor order wins
				// and ends the search.
				Lighting.ToLight = -Light->GetComponentQuat().RotateVector(FVector::ForwardVector);
				Lighting.LightColour = Light->LightColor;
				return Lighting;
			}
		}
		return Lighting;
	}

	FColor ToSRGB(const FLinearColor& Linear)
	{
		return FColor(EncodeSRGB(Linear.R), EncodeSRGB(Linear.G), EncodeSRGB(Linear.B), 255);
	}

	// The normal is constant over a flat face, so both colours are lit and encoded once here
	// rather than for each pixel. The dark one is slightly above black, so it still responds to
	// the light.
	FFaceShader::FFaceShader(const FSurface& Surface, const FVector& Normal, const FLighting& Lighting)
		: Light(ToSRGB(Lit(Surface.BaseColor, Normal, Lighting))),
		  Dark(ToSRGB(Lit(FLinearColor(0.02f, 0.02f, 0.02f, 1.0f), Normal, Lighting))),
		  bCheckerboard(Surface.bCheckerboard)
	{
	}
}
