/*
 * Applies the squeeze of the lens in use to the projection matrix of the views that show it.
 * IsActiveThisFrame_Internal picks the viewports, then SetupView or SetupViewProjectionMatrix
 * passes the matrix to GetModifiedProjectionMatrix. The two hooks test exactly opposite conditions
 * on play-in-editor and movie rendering, so a view is squeezed by one of them and not twice. A
 * change to one condition needs the same change in the other.
 */
#include "Camera/AnamorphicViewExtension.h"

#include "Camera/VantorVirtualCameraActor.h"
#include "Converters/EquipmentConverters.h"
#include "Editor.h"
#include "LevelEditorViewport.h"
#include "MoviePipelineQueueSubsystem.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/RevApi.h"

namespace
{
	// Only the editor's own level viewport clients are level viewport clients; asset editors'
	// and preview viewports are not.
	const FLevelEditorViewportClient* AsLevelViewportClient(const FViewportClient* Client)
	{
		// The clients are compared by address, which finds the derived type without a cast that
		// would be wrong for other viewport clients.
		if (!GEditor || !Client) return nullptr;
		for (const FLevelEditorViewportClient* LevelClient : GEditor->GetLevelViewportClients())
		{
			if (LevelClient == Client) return LevelClient;
		}
		return nullptr;
	}

	// The editor's active viewport shows a level viewport that previews a cinematic through a locked actor.
	bool IsActiveViewportLockedForCinematics()
	{
		FViewport* Active = GEditor ? GEditor->GetActiveViewport() : nullptr;
		if (!Active) return false;
		for (const FLevelEditorViewportClient* Client : GEditor->GetLevelViewportClients())
		{
			if (!Client || Client->GetViewMode() == VMI_Unknown || !Client->AllowsCinematicPreview() || Client->Viewport != Active) continue;
			if (Client->GetCinematicActorLock().HasValidLockedActor() || Client->IsAnyActorLocked()) return true;
		}
		return false;
	}
}

FAnamorphicViewExtension::FAnamorphicViewExtension(const FAutoRegister& AutoRegister) : FSceneViewExtensionBase(AutoRegister)
{
}

// Play-in-editor is accepted before the viewport is looked at. Otherwise a level viewport counts
// when it is locked to the plug-in's camera, or when it is locked to another actor while metadata
// is being received.
bool FAnamorphicViewExtension::IsActiveThisFrame_Internal(const FSceneViewExtensionContext& Context) const
{
	const FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	if (Behaviour.IsInPIE()) return true;
	if (!Context.Viewport || !Context.Viewport->GetClient()) return false;
	const FLevelEditorViewportClient* Client = AsLevelViewportClient(Context.Viewport->GetClient());
	if (!Client) return false;
	if (const AActor* Locked = Client->GetActorLock().GetLockedActor())
	{
		// Never made here: views are being set up.
		const AVantorVirtualCameraActor* Camera = Behaviour.GetVantorCameraActor();
		return (Camera && Camera == Locked) || Behaviour.IsReceivingMetadata();
	}
	// A lock made by a cinematic counts only with incoming metadata, even if the locked actor is
	// the plug-in's camera.
	if (Client->GetCinematicActorLock().HasValidLockedActor()) return Behaviour.IsReceivingMetadata();
	return false;
}

void FAnamorphicViewExtension::SetupView(FSceneViewFamily& /*InViewFamily*/, FSceneView& InView)
{
	if (FVantorRuntimeBehaviour::GetInstance()->IsInPIE() && !IsExportingMRQ()) return;
	FSceneViewInitOptions Options = InView.SceneViewInitOptions;
	GetModifiedProjectionMatrix(Options.ProjectionMatrix);
	// The changed options are stored as well, so that code reading them later finds the same
	// matrix the view uses.
	InView.SceneViewInitOptions = Options;
	InView.UpdateProjectionMatrix(Options.ProjectionMatrix);
}

void FAnamorphicViewExtension::SetupViewProjectionMatrix(FSceneViewProjectionData& InOutProjectionData)
{
	if (!FVantorRuntimeBehaviour::GetInstance()->IsInPIE() || IsExportingMRQ()) return;
	GetModifiedProjectionMatrix(InOutProjectionData.ProjectionMatrix);
}

// The lens is chosen in rising priority: the previewed or else the equipped lens, then the lens of
// the displayed recording, then the lens from received metadata. Each later one replaces the
// earlier.
void FAnamorphicViewExtension::GetModifiedProjectionMatrix(FMatrix& ProjectionMatrix) const
{
	const FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	const AVantorVirtualCameraActor* Camera = Behaviour.GetVantorCameraActor();
	FLensProfileSettings Lens = Camera && Camera->GetPreviewLensProfile() ? *Camera->GetPreviewLensProfile() : UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens());
	if (UVantorFunctions::GetCurrentDisplayedRecording().Identifier != 0)
	{
		Tessaly::LensProfile Review;
		// If the core has no review lens to give, the lens chosen above stays.
		if (Tessaly::API::REV_GetReviewLens(&Review, nullptr)) Lens = LensProfileToLensProfileSettings(Review);
	}
	if (Behaviour.IsReceivingMetadata()) Lens = Behaviour.GetMetadataLensProfile();
	const float Squeeze = Lens.LensType == ELensType::Anamorphic ? Lens.SqueezeRatio : 1.0f;
	// A squeeze from a saved lens that is not a positive number leaves the view as it is.
	if (!FMath::IsFinite(Squeeze) || Squeeze <= 0.0f) return;
	// Incoming metadata alone is not enough without a live plug-in viewport: it also needs
	// play-in-editor or an active viewport locked for cinematics.
	const bool bSqueeze = Behaviour.HasActiveViewports() || (Behaviour.IsReceivingMetadata() && (Behaviour.IsInPIE() || IsActiveViewportLockedForCinematics()));
	// M[0][0] is the horizontal scale. A filmback widened by a squeeze of 2 halves it, say from
	// 1.5 to 0.75, and this brings it back to 1.5.
	if (bSqueeze) ProjectionMatrix.M[0][0] = double(Squeeze) * ProjectionMatrix.M[0][0];
}

// Without an editor or its queue subsystem nothing counts as exporting.
bool FAnamorphicViewExtension::IsExportingMRQ() const
{
	const UMoviePipelineQueueSubsystem* Queue = GEditor ? GEditor->GetEditorSubsystem<UMoviePipelineQueueSubsystem>() : nullptr;
	return Queue && Queue->IsRendering();
}
