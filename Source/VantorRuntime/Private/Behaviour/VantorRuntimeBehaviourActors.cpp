// The behaviour's camera and home actors: creating, naming and destroying them, the home actor
// as the editor's handle on the tracking origin, and the queue of actors to remove.
#include "Camera/VantorCameraConfig.h"
#include "Camera/VantorHomeActor.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Editor.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

namespace
{
	// Neither saved with the level nor copied into a play world.
	const EObjectFlags SystemActorFlags = RF_Transient | RF_NonPIEDuplicateTransient;
}

// Keeps at most one camera actor and one home actor in the editor's current world, both held by
// weak pointers. Creating the camera poses it at once and then spawns the home actor; destroying
// it removes the home actor first. Outside platform mode a moved home actor sets the zero
// location, while in platform mode the zero location moves the home actor. Actors queued for
// removal stay in the level until the cleanup call destroys them.
void FVantorRuntimeBehaviour::CreateVantorCameraActor()
{
	if (VantorCameraActor.IsValid() || !HasActiveViewports()) return;
	UWorld* World = GetCurrentWorld();
	if (!World) return;

	UClass* CameraClass = VantorCameraConfig::ResolveCameraClass();
	AActor* Spawned = GEditor->AddActor(World->PersistentLevel, CameraClass, UVantorFunctions::GetVantorTransform(), false, SystemActorFlags, false);
	if (!Spawned || !Spawned->IsA<AVantorVirtualCameraActor>()) return;
	AVantorVirtualCameraActor* Camera = static_cast<AVantorVirtualCameraActor*>(Spawned);
	// Stored before SetCameraState runs: in Simulcam mode that call comes back here through
	// ApplyLensDistortionForLensProfile, and the check at the top ends the nested call only
	// because the pointer is already set.
	VantorCameraActor = Camera;

	Camera->SetActorLabel(TEXT("Vantor Camera Actor"));
	// The engine ignores a post-process value whose override flag is off, so the blade count that
	// ApplyCameraSettings writes each time depends on this flag.
	Camera->GetCineCameraComponent()->PostProcessSettings.bOverride_DepthOfFieldBladeCount = true;

	FVantorRuntimeDelegates::OnEnterCameraMode.Broadcast();
	SetCameraState();
	UVantorFunctions::SetExposureMode(UVantorFunctions::GetExposureMode());
	UE_LOG(VantorLog, Log, TEXT("Successfully created Vantor Camera"));

	CreateHomeActor(World);
}

void FVantorRuntimeBehaviour::CreateHomeActor(UWorld* World)
{
	if (!HomeActor.IsValid() && World)
	{
		FActorSpawnParameters SpawnParameters;
		// A destroyed actor keeps its object name until garbage collection, so recreating the home
		// actor under a fixed name could collide with the old one.
		SpawnParameters.Name = MakeUniqueObjectName(World->GetCurrentLevel(), AVantorHomeActor::StaticClass(), TEXT("Vantor Home Actor"));
		SpawnParameters.bNoFail = true;
		SpawnParameters.ObjectFlags = SystemActorFlags;
		HomeActor = World->SpawnActor<AVantorHomeActor>(UVantorFunctions::GetZeroLocation(), FRotator::ZeroRotator, SpawnParameters);
		if (HomeActor.IsValid())
		{
			HomeActor->SetActorLabel(TEXT("Vantor Home Actor"));
		}
	}
	if (HomeActor.IsValid() && !HomeActor->OnHomeActorMoved.IsBound())
	{
		// The delegate holds a bare pointer to this behaviour and does not track its lifetime, so
		// the home actor must be gone or unbound before the behaviour is.
		HomeActor->OnHomeActorMoved.BindRaw(this, &FVantorRuntimeBehaviour::UpdateVantorZeroFromHomeActor);
	}
}

void FVantorRuntimeBehaviour::DestroyVantorCameraActor()
{
	UWorld* World = GetCurrentWorld();
	if (VantorCameraActor.IsValid() && World)
	{
		DestroyHomeActor(World);
		VantorCameraActor->Destroy(false, true);
		VantorCameraActor.Reset();
	}
	// Runs even when there was no camera or no world, so the broadcast ends either way.
	NDIService.StopBroadcastingActiveViewport();
}

void FVantorRuntimeBehaviour::DestroyHomeActor(UWorld* World)
{
	if (!HomeActor.IsValid()) return;
	if (World) World->DestroyActor(HomeActor.Get(), false, true);
	HomeActor.Reset();
}

AVantorVirtualCameraActor* FVantorRuntimeBehaviour::GetVantorCameraActor() const
{
	return VantorCameraActor.Get();
}

// Unlike GetVantorCameraActor, this may spawn the camera. The result can still be null, for
// instance without an active viewport or a world.
TWeakObjectPtr<AVantorVirtualCameraActor> FVantorRuntimeBehaviour::GetVantorCameraActorReference()
{
	CreateVantorCameraActor();
	return VantorCameraActor;
}

void FVantorRuntimeBehaviour::SetHomeActorLocation(FVector Location)
{
	if (HomeActor.IsValid()) HomeActor->SetActorLocation(Location, false, nullptr, ETeleportType::None);
}

void FVantorRuntimeBehaviour::SetHomeActorRotation(FRotator Rotation)
{
	if (HomeActor.IsValid()) HomeActor->SetActorRotation(Rotation, ETeleportType::None);
}

void FVantorRuntimeBehaviour::UpdateVantorZeroFromHomeActor(AVantorHomeActor* Home)
{
	if (!Home)
	{
		UE_LOG(VantorLog, Error, TEXT("Attempting to update Vantor Zero without valid home actor."));
		return;
	}
	// While platforming, the origin follows the platform and the tick places the home actor.
	if (UVantorFunctions::GetPlatformMode() != EUPlatformMode::None) return;
	// Keeps the heading and levels the rest: pitch 10, yaw 45, roll 5 becomes 0, 45, 0.
	Home->SetActorRotation(FRotator(0.0, Home->GetActorRotation().Yaw, 0.0), ETeleportType::None);
	UVantorFunctions::SetZeroLocation(Home->GetActorLocation());
}

void FVantorRuntimeBehaviour::AddActorToCleanup(AActor* Actor)
{
	// The queue is a set, so an actor added twice is held once.
	ActorsToCleanup.Add(Actor);
}

// An entry leaves the queue once its actor is destroyed, so the queue does not grow for the
// whole session.
void FVantorRuntimeBehaviour::CleanUpActors()
{
	const TArray<TWeakObjectPtr<AActor>> Queued = ActorsToCleanup.Array();
	// Emptied before the loop, so an actor queued during a destruction neither disturbs the
	// iteration nor gets lost; it waits for the next call.
	ActorsToCleanup.Empty();
	for (const TWeakObjectPtr<AActor>& Actor : Queued)
	{
		if (Actor.IsValid()) Actor->Destroy(false, true);
	}
}

void FVantorRuntimeBehaviour::FollowPlatformWithHomeActor()
{
	if (UVantorFunctions::GetPlatformMode() != EUPlatformMode::None && HomeActor.IsValid())
	{
		HomeActor->SetActorLocation(UVantorFunctions::GetZeroLocation(), false, nullptr, ETeleportType::None);
	}
}

// Does nothing without a camera, so it never brings up one that was not there. The class is
// resolved anew, and weak references to the old actor go stale.
void FVantorRuntimeBehaviour::RecreateVantorCameraActor()
{
	if (IsVantorCameraActorValid())
	{
		DestroyVantorCameraActor();
		CreateVantorCameraActor();
	}
}
