/*
 * Turns scene capture components into draws of their render targets, at once through CaptureScene
 * or later from one queue that the components share. CaptureSceneDeferred, which movement can also
 * trigger, puts a component in that queue; UpdateDeferredCaptures takes out those of one scene's
 * world and calls UpdateSceneCaptureContents on them. For a 2D capture, that call hands a snapshot
 * of the settings to the installed renderer function on the render thread. With no function
 * installed it builds a view family and gives it to the renderer module instead.
 */
#include "Components/SceneCaptureComponent2D.h"

#include "CanvasTypes.h"
#include "Components/PrimitiveComponent.h"
#include "EngineModule.h"
#include "Engine/TextureRenderTarget2D.h"
#include "GameFramework/Actor.h"
#include "RHI.h"
#include "SceneView.h"
#include "Engine/World.h"
#include "SceneInterface.h"
#include "UObject/WeakObjectPtr.h"

#include <utility>

namespace
{
	// Requested captures in request order, each once; game thread only.
	TArray<TWeakObjectPtr<USceneCaptureComponent>>& PendingSceneCaptures()
	{
		static TArray<TWeakObjectPtr<USceneCaptureComponent>> Pending;
		return Pending;
	}

	// While this holds no function, 2D captures go through RenderCaptureViewFamily.
	UE::StandIn::FSceneCaptureRenderer& SceneCaptureRenderer()
	{
		static UE::StandIn::FSceneCaptureRenderer Renderer;
		return Renderer;
	}

	void AddPrimitiveIds(const AActor* Actor, TSet<FPrimitiveComponentId>& Ids)
	{
		if (!Actor) return;
		TArray<UPrimitiveComponent*> Primitives;
		Actor->GetComponents(Primitives);
		for (const UPrimitiveComponent* Primitive : Primitives) Ids.Add(Primitive->ComponentId);
	}

	void AddPrimitiveIds(const TArray<TWeakObjectPtr<UPrimitiveComponent>>& Components, TSet<FPrimitiveComponentId>& Ids)
	{
		for (const TWeakObjectPtr<UPrimitiveComponent>& Component : Components)
		{
			// A component destroyed since it was listed resolves to null here and adds no id.
			if (const UPrimitiveComponent* Primitive = Component.Get()) Ids.Add(Primitive->ComponentId);
		}
	}

	// The capture's view of its target, as the renderer builds a capture's view family.
	void RenderCaptureViewFamily(const USceneCaptureComponent2D& Capture, FSceneInterface* Scene, FTextureRenderTargetResource& Target)
	{
		const FIntPoint Size = Target.GetSizeXY();
		FSceneViewFamily Family(FSceneViewFamily::ConstructionValues(&Target, Scene, FEngineShowFlags(ESFIM_Game)));
		FSceneViewInitOptions Options;
		Options.ViewFamily = &Family;
		Options.SetViewRectangle(FIntRect(FIntPoint(0, 0), Size));
		const FTransform Pose = Capture.GetComponentTransform();
		FMinimalViewInfo ViewInfo;
		ViewInfo.Location = Pose.GetLocation();
		ViewInfo.Rotation = Pose.Rotator();
		ViewInfo.FOV = Capture.FOVAngle;
		ViewInfo.OrthoWidth = Capture.OrthoWidth;
		ViewInfo.ProjectionMode = Capture.ProjectionType;
		// A 512 x 256 target gives 2.0. A target without height gets 1.0, so that nothing is
		// divided by zero.
		ViewInfo.AspectRatio = Size.Y > 0 ? static_cast<float>(Size.X) / static_cast<float>(Size.Y) : 1.0f;
		Options.ViewOrigin = ViewInfo.Location;
		Options.ViewRotation = ViewInfo.Rotation;
		Options.FOV = ViewInfo.FOV;
		// A custom matrix replaces the computed one entirely; the field of view, ortho width and
		// aspect ratio set above then have no part in the projection.
		Options.ProjectionMatrix = Capture.bUseCustomProjectionMatrix ? Capture.CustomProjectionMatrix : ViewInfo.CalculateProjectionMatrix();
		Options.HiddenPrimitives = Capture.GetHiddenPrimitiveIds();
		Options.ShowOnlyPrimitives = Capture.GetShowOnlyPrimitiveIds();
		FSceneView View(Options);
		// Assigns only the base part of the view's settings, so whatever their own type adds stays
		// as the view's constructor left it.
		static_cast<FPostProcessSettings&>(View.FinalPostProcessSettings) = Capture.PostProcessSettings;
		Family.Views.Add(&View);
		FCanvas Canvas(&Target, nullptr, Scene->GetWorld(), GMaxRHIFeatureLevel);
		GetRendererModule().BeginRenderingViewFamily(&Canvas, &Family);
	}
}

TSet<FPrimitiveComponentId> USceneCaptureComponent::GetHiddenPrimitiveIds() const
{
	TSet<FPrimitiveComponentId> Ids;
	AddPrimitiveIds(HiddenComponents, Ids);
	for (const AActor* Actor : HiddenActors) AddPrimitiveIds(Actor, Ids);
	return Ids;
}

TOptional<TSet<FPrimitiveComponentId>> USceneCaptureComponent::GetShowOnlyPrimitiveIds() const
{
	// An unset result means that no show-only list is in force. That differs from an empty set,
	// which comes back when the mode is on but the lists name no live primitive.
	if (PrimitiveRenderMode != ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList) return {};
	TSet<FPrimitiveComponentId> Ids;
	AddPrimitiveIds(ShowOnlyComponents, Ids);
	for (const AActor* Actor : ShowOnlyActors) AddPrimitiveIds(Actor, Ids);
	return Ids;
}

// Hands back the renderer that was installed before, so a caller can restore it later.
UE::StandIn::FSceneCaptureRenderer UE::StandIn::SetSceneCaptureRenderer(FSceneCaptureRenderer Renderer)
{
	return std::exchange(SceneCaptureRenderer(), std::move(Renderer));
}

void USceneCaptureComponent::UpdateDeferredCaptures(FSceneInterface* Scene)
{
	if (!Scene) return;
	TArray<TWeakObjectPtr<USceneCaptureComponent>> Due;
	TArray<TWeakObjectPtr<USceneCaptureComponent>>& Pending = PendingSceneCaptures();
	// Walking backwards lets RemoveAt drop an entry without shifting those still to be visited.
	// Inserting at the front undoes the reversal: pending A, B, C is visited as C, B, A and leaves
	// Due as A, B, C.
	for (int32 Index = Pending.Num() - 1; Index >= 0; --Index)
	{
		USceneCaptureComponent* Capture = Pending[Index].Get();
		// Captures of another world stay queued until that world's scene is updated. Entries whose
		// component is gone fall through and are removed without becoming due.
		if (Capture && Capture->GetWorld() != Scene->GetWorld()) continue;
		if (Capture) Due.Insert(Pending[Index], 0);
		Pending.RemoveAt(Index);
	}
	// The queue is settled before any capture runs, so a request made during an update waits for
	// the next call rather than disturbing the loop above. The pointers are tested again because
	// an earlier update may have destroyed a later component.
	for (const TWeakObjectPtr<USceneCaptureComponent>& Capture : Due)
	{
		if (Capture.IsValid()) Capture->UpdateSceneCaptureContents(Scene);
	}
}

void USceneCaptureComponent::CaptureSceneDeferred()
{
	TArray<TWeakObjectPtr<USceneCaptureComponent>>& Pending = PendingSceneCaptures();
	const TWeakObjectPtr<USceneCaptureComponent> Self(this);
	if (!Pending.Contains(Self)) Pending.Add(Self);
}

void USceneCaptureComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	USceneComponent::OnUpdateTransform(UpdateTransformFlags, Teleport);
	// Movement only queues a request, so several moves before the next UpdateDeferredCaptures cost
	// one capture.
	if (bCaptureOnMovement && IsRegistered() && GetWorld()) CaptureSceneDeferred();
}

void USceneCaptureComponent2D::CaptureScene()
{
	UWorld* World = GetWorld();
	if (World && World->Scene) UpdateSceneCaptureContents(World->Scene);
}

void USceneCaptureComponent2D::UpdateSceneCaptureContents(FSceneInterface* Scene)
{
	if (!Scene || !TextureTarget || !TextureTarget->GameThread_GetRenderTargetResource()) return;
	UE::StandIn::FSceneCaptureView View;
	View.World = Scene->GetWorld();
	View.ViewTransform = GetComponentTransform();
	View.ProjectionType = ProjectionType;
	View.FOVAngle = FOVAngle;
	View.OrthoWidth = OrthoWidth;
	View.bUseCustomProjectionMatrix = bUseCustomProjectionMatrix;
	View.CustomProjectionMatrix = CustomProjectionMatrix;
	View.PostProcessSettings = PostProcessSettings;
	View.PostProcessBlendWeight = PostProcessBlendWeight;
	View.CaptureSource = CaptureSource;
	View.PrimitiveRenderMode = PrimitiveRenderMode;
	View.bAlwaysPersistRenderingState = bAlwaysPersistRenderingState;
	if (!SceneCaptureRenderer())
	{
		RenderCaptureViewFamily(*this, Scene, *TextureTarget->GameThread_GetRenderTargetResource());
		return;
	}
	// The command gets its own copy of the function, so a later SetSceneCaptureRenderer does not
	// change what an already queued capture calls.
	UE::StandIn::FSceneCaptureRenderer Renderer = SceneCaptureRenderer();
	// View is captured by value, which keeps the settings as they were at the request even if the
	// component changes before the command runs. Its size is filled in only there, from the target
	// resource being drawn, and that write is why the lambda is mutable.
	UE::StandIn::DrawRenderTargetOnRenderThread(*TextureTarget, [View, Renderer](FIntPoint Size) mutable {
		View.Size = Size;
		return Renderer(View);
	});
}
