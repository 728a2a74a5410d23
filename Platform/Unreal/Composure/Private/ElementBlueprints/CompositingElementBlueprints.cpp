/*
 * Sets up the media plate's default passes and renders the two capture elements. The plate's
 * constructor adds a video input, then chroma key, despill and alpha erode, in the order the
 * transforms run. Both capture classes draw through one shared routine, which turns their entries
 * into show-only and hidden lists, aims the capture through the target camera and draws into the
 * target the element requested.
 */
#include "ElementBlueprints/CompositingElementBlueprints.h"

#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Engine/Level.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "MediaTexture.h"

namespace UE::StandIn
{
	const TCHAR* const ChromaKeyerMaterialPath = TEXT("/Composure/Materials/ChromaKeying/M_MultiPassChromaKeyer.M_MultiPassChromaKeyer");
	const TCHAR* const DespillMaterialPath = TEXT("/Composure/Materials/ChromaKeying/M_MultiPassDespill.M_MultiPassDespill");
	const TCHAR* const ErodeMaterialPath = TEXT("/Composure/Materials/ChromaKeying/M_AlphaErode.M_AlphaErode");
	const TCHAR* const MediaPlateTexturePath = TEXT("/Composure/Media/T_MediaPlateDefault.T_MediaPlateDefault");
}

namespace
{
	// The content is in memory once the Composure module has started; the class defaults,
	// made before, have none.
	template <typename T>
	T* FindContent(const TCHAR* Path)
	{
		// With no outer given, the path has to be the full package and object name; null when no
		// such object is in memory.
		return Cast<T>(StaticFindObject(T::StaticClass(), nullptr, Path));
	}

	TArray<AActor*> ActorsOfLayer(const UWorld& World, FName Layer)
	{
		TArray<AActor*> Found;
		for (const ULevel* Level : World.GetLevels())
		{
			for (AActor* Actor : Level->Actors)
			{
				// A level's actor list can hold null or dying entries, which IsValid skips.
				if (IsValid(Actor) && Actor->Layers.Contains(Layer)) Found.Add(Actor);
			}
		}
		return Found;
	}

	// The entries pick the actors: those of a layer are shown only, or hidden. A capture of only
	// the actors of empty layers draws nothing.
	UTexture* CaptureSelectedActors(ACompositingElement& Element, USceneCaptureComponent2D* Capture, const TArray<FCompositingCaptureActors>& Entries, UTextureRenderTarget2D& Target)
	{
		UWorld* World = Element.GetWorld();
		if (!Capture || !World) return nullptr;
		TArray<AActor*> Shown;
		TArray<AActor*> Hidden;
		bool bShowOnly = false;
		for (const FCompositingCaptureActors& Entry : Entries)
		{
			const bool bOfLayer = Entry.Selection == ECompositingCaptureActorSelection::ActorsOfLayer;
			// A single ActorsOfLayer entry makes the whole capture show-only. Mixed entries fill
			// both lists: with layer A shown and all but layer B, A's actors go to ShowOnlyActors
			// and B's to HiddenActors.
			bShowOnly |= bOfLayer;
			(bOfLayer ? Shown : Hidden).Append(ActorsOfLayer(*World, Entry.Layer));
		}
		if (bShowOnly && Shown.IsEmpty()) return nullptr;
		Capture->PrimitiveRenderMode = bShowOnly ? ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList : ESceneCapturePrimitiveRenderMode::PRM_RenderScenePrimitives;
		// Both lists are replaced on each render, so actors that joined or left a layer since the
		// last one are followed.
		Capture->ShowOnlyActors = Shown;
		Capture->HiddenActors = Hidden;
		// Without a camera the capture keeps its own placement and field of view.
		if (ACameraActor* Camera = Element.FindTargetCamera(); Camera && Camera->GetCameraComponent())
		{
			FMinimalViewInfo View;
			Camera->GetCameraComponent()->GetCameraView(0.0f, View);
			Capture->SetWorldLocationAndRotation(View.Location, View.Rotation.Quaternion());
			Capture->FOVAngle = View.FOV;
		}
		// Has to be set before CaptureScene, which draws into whatever TextureTarget holds.
		Capture->TextureTarget = &Target;
		Capture->CaptureScene();
		return &Target;
	}
}

ABP_MediaPlateCompElement_C::ABP_MediaPlateCompElement_C()
{
	UMediaTextureCompositingInput* Video = NewObject<UMediaTextureCompositingInput>(this, TEXT("MediaTextureCompositingInput_0"));
	Video->PassName = TEXT("MediaInput");
	Video->MediaSource = FindContent<UMediaTexture>(UE::StandIn::MediaPlateTexturePath);
	Inputs.Add(Video);

	UMultiPassChromaKeyer* Keyer = NewObject<UMultiPassChromaKeyer>(this, TEXT("MultiPassChromaKeyer_0"));
	Keyer->PassName = TEXT("ChromaKeying");
	Keyer->KeyerMaterial.Material = FindContent<UMaterialInterface>(UE::StandIn::ChromaKeyerMaterialPath);
	TransformPasses.Add(Keyer);

	UMultiPassDespill* Despill = NewObject<UMultiPassDespill>(this, TEXT("MultiPassDespill_0"));
	Despill->PassName = TEXT("Despill");
	Despill->KeyerMaterial.Material = FindContent<UMaterialInterface>(UE::StandIn::DespillMaterialPath);
	TransformPasses.Add(Despill);

	// Comes after the keyer, because eroding works on the alpha that keying makes.
	UCompositingElementMaterialPass* Erode = NewObject<UCompositingElementMaterialPass>(this, TEXT("CompositingElementMaterialPass_0"));
	Erode->PassName = TEXT("AlphaErode");
	Erode->Material.Material = FindContent<UMaterialInterface>(UE::StandIn::ErodeMaterialPath);
	TransformPasses.Add(Erode);
}

UTexture* ABP_CgCaptureCompElement_C::RenderInput(FIntPoint Size)
{
	// The target is requested even if the selection turns out empty; the null result then tells
	// the caller that nothing was drawn.
	return CaptureSelectedActors(*this, SceneCaptureComponent2D, CaptureActors, *RequestRenderTarget(Size));
}

UTexture* ABP_CgMatteCompElement_C::RenderInput(FIntPoint Size)
{
	return CaptureSelectedActors(*this, SceneCaptureComponent2D, CaptureActors, *RequestRenderTarget(Size));
}
