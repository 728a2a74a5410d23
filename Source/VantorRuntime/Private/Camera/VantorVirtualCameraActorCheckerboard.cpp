// The checkerboard calibration plane in front of the lens, and what it hides of the scene behind
// it and shows again.
#include "Camera/VantorVirtualCameraActor.h"

#include "CompositingElement.h"
#include "Components/StaticMeshComponent.h"
#include "Composure/CompositingCaptureActors.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Engine/StaticMesh.h"
#include "Layers/LayersSubsystem.h"
#include "Materials/MaterialInterface.h"
#include "UObject/UObjectIterator.h"
#include "VantorRuntimeBehaviour.h"

namespace
{
	const FName LensDistortionForeground(TEXT("LensDistortionFG"));
	const FName LensDistortionBackground(TEXT("LensDistortionBG"));
	const FName SimulcamForeground(TEXT("Foreground"));
	constexpr float DefaultCheckerboardDistance = 1500.0f;

	struct FSimulcamElements
	{
		ACompositingElement* Foreground = nullptr;
		ACompositingElement* Background = nullptr;
		ACompositingElement* MediaPlate = nullptr;
	};

	bool HasLabel(const AActor* Actor, const TCHAR* Label)
	{
		return Actor->GetActorLabel().Equals(Label, ESearchCase::IgnoreCase);
	}

	FSimulcamElements FindSimulcamElements()
	{
		FSimulcamElements Found;
		for (TObjectIterator<ACompositingElement> It; It; ++It)
		{
			if (It->HasAnyFlags(RF_ClassDefaultObject) || !HasLabel(*It, TEXT("VN_Compositing"))) continue;
			for (ACompositingElement* Child : It->GetChildElements())
			{
				if (!IsValid(Child)) continue;
				if (HasLabel(Child, TEXT("VN_Composure_Foreground"))) Found.Foreground = Child;
				else if (HasLabel(Child, TEXT("VN_Composure_Background"))) Found.Background = Child;
				else if (HasLabel(Child, TEXT("VN_Composure_MediaPlate"))) Found.MediaPlate = Child;
			}
		}
		return Found;
	}

	void SetCaptureActors(ACompositingElement* Element, TOptional<int64> Kind, FName Layer)
	{
		if (!Element) return;
		VantorCaptureActors::Empty(*Element);
		VantorCaptureActors::Append(*Element, Kind, Layer);
	}

	void HideOtherActors(const AActor* Except, bool bHidden)
	{
		for (TObjectIterator<AActor> It; It; ++It)
		{
			if (*It != Except && !It->HasAnyFlags(RF_ClassDefaultObject)) It->SetIsTemporarilyHiddenInEditor(bHidden);
		}
	}

	// Layer changes dirty the level; these leave a clean level clean.
	template <typename ChangeType>
	void ChangeLayersKeepingClean(ChangeType Change)
	{
		UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
		UPackage* Package = World ? World->GetOutermost() : nullptr;
		const bool bWasDirty = Package && Package->IsDirty();
		Change(*GEditor->GetEditorSubsystem<ULayersSubsystem>());
		if (Package && !bWasDirty) Package->SetDirtyFlag(false);
	}
}

void AVantorVirtualCameraActor::ShowCheckerboardPlane()
{
	if (!FVantorRuntimeBehaviour::GetCurrentWorld()) return;
	UStaticMeshComponent* Plane = NewObject<UStaticMeshComponent>(this, TEXT("CheckerboardPlane"), RF_Transactional);
	Plane->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
	// Added again as an instance component, so the details panel lists it with the actor.
	RemoveOwnedComponent(Plane);
	AddOwnedComponent(Plane);
	AddInstanceComponent(Plane);
	Plane->RegisterComponent();
	Plane->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane")));
	Plane->SetMaterial(0, LoadObject<UMaterialInterface>(nullptr, TEXT("/Vantor/Materials/Mat_VN_Checkerboard.Mat_VN_Checkerboard")));
	CheckerboardPlane = Plane;
	UpdateCheckerboardTransform();
}

void AVantorVirtualCameraActor::UpdateCheckerboardTransform()
{
	if (!CheckerboardPlane) return;
	CheckerboardPlane->SetRelativeRotation(FRotator(0.0, 90.0, 90.0));
	CheckerboardPlane->SetRelativeLocation(FVector(CheckerboardDistance, 0.0, 0.0));
}

void AVantorVirtualCameraActor::RemoveCheckerboardPlane()
{
	if (!CheckerboardPlane) return;
	bShowCheckerboard = false;
	bShowOnlyCheckerboard = false;
	CheckerboardDistance = DefaultCheckerboardDistance;
	ShowBackgroundForCheckerboard();
	CheckerboardPlane->DestroyComponent();
	CheckerboardPlane = nullptr;
}

void AVantorVirtualCameraActor::HideBackgroundForCheckerboard()
{
	if (!FVantorRuntimeBehaviour::GetInstance()->IsSimulcamSetupValid())
	{
		HideOtherActors(this, true);
		return;
	}
	ChangeLayersKeepingClean([this](ULayersSubsystem& Layers) {
		for (const FName& Layer : {LensDistortionForeground, LensDistortionBackground})
		{
			if (!Layers.IsLayer(Layer)) Layers.CreateLayer(Layer);
		}
		if (!Layers.IsLayer(LensDistortionForeground) || !Layers.IsLayer(LensDistortionBackground)) return;
		Layers.AddActorToLayer(this, LensDistortionBackground);
		const FSimulcamElements Elements = FindSimulcamElements();
		if (Elements.MediaPlate)
		{
			bSavedMediaPlateAutoRun = Elements.MediaPlate->bAutoRun;
			Elements.MediaPlate->bAutoRun = false;
			GEditor->RedrawAllViewports();
		}
		SetCaptureActors(Elements.Background, {}, LensDistortionBackground);
		SetCaptureActors(Elements.Foreground, {}, LensDistortionForeground);
	});
}

void AVantorVirtualCameraActor::ShowBackgroundForCheckerboard()
{
	if (FVantorRuntimeBehaviour::GetInstance()->IsSimulcamSetupValid())
	{
		ChangeLayersKeepingClean([](ULayersSubsystem& Layers) {
			for (const FName& Layer : {LensDistortionForeground, LensDistortionBackground})
			{
				if (Layers.IsLayer(Layer)) Layers.DeleteLayer(Layer);
			}
		});
		const FSimulcamElements Elements = FindSimulcamElements();
		if (Elements.MediaPlate && bSavedMediaPlateAutoRun) Elements.MediaPlate->bAutoRun = true;
		GEditor->RedrawAllViewports();
		if (!Elements.Foreground || !Elements.Background) return;
		SetCaptureActors(Elements.Background, VantorCaptureActors::AllButActorsOfLayer, SimulcamForeground);
		SetCaptureActors(Elements.Foreground, {}, SimulcamForeground);
	}
	HideOtherActors(this, false);
}
