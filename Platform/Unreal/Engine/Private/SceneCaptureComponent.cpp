#include "Components/SceneCaptureComponent2D.h"

#include "Engine/TextureRenderTarget2D.h"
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

	UE::StandIn::FSceneCaptureRenderer& SceneCaptureRenderer()
	{
		static UE::StandIn::FSceneCaptureRenderer Renderer;
		return Renderer;
	}

	TArray<FColor> DrawDarkGrey(const UE::StandIn::FSceneCaptureView& View)
	{
		TArray<FColor> Pixels;
		Pixels.Init(FColor(32, 32, 32, 255), View.Size.X * View.Size.Y);
		return Pixels;
	}
}

UE::StandIn::FSceneCaptureRenderer UE::StandIn::SetSceneCaptureRenderer(FSceneCaptureRenderer Renderer)
{
	return std::exchange(SceneCaptureRenderer(), std::move(Renderer));
}

void USceneCaptureComponent::UpdateDeferredCaptures(FSceneInterface* Scene)
{
	if (!Scene) return;
	TArray<TWeakObjectPtr<USceneCaptureComponent>> Due;
	TArray<TWeakObjectPtr<USceneCaptureComponent>>& Pending = PendingSceneCaptures();
	for (int32 Index = Pending.Num() - 1; Index >= 0; --Index)
	{
		USceneCaptureComponent* Capture = Pending[Index].Get();
		if (Capture && Capture->GetWorld() != Scene->GetWorld()) continue;
		if (Capture) Due.Insert(Pending[Index], 0);
		Pending.RemoveAt(Index);
	}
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
	UE::StandIn::FSceneCaptureRenderer Renderer = SceneCaptureRenderer() ? SceneCaptureRenderer() : UE::StandIn::FSceneCaptureRenderer(&DrawDarkGrey);
	UE::StandIn::DrawRenderTargetOnRenderThread(*TextureTarget, [View, Renderer](FIntPoint Size) mutable {
		View.Size = Size;
		return Renderer(View);
	});
}
