// USnapShotSceneCaptureComponent2D: the snapshot actor's capture component. Every capture runs
// between its owner's two capture hooks, with the world's end-of-frame updates forced before
// and after, so what the hooks change in the level is in that same capture.
#pragma once

#include "Components/SceneCaptureComponent2D.h"
#include "CoreMinimal.h"

#include "SnapShotSceneCaptureComponent2D.generated.h"

UCLASS(ClassGroup = Custom, hidecategories = (Collision, Object, Physics, SceneComponent, Mobility, Trigger, PhysicsVolume))
class VANTORRUNTIME_API USnapShotSceneCaptureComponent2D : public USceneCaptureComponent2D
{
	GENERATED_BODY()

public:
	// Captures now when the current world has a scene and the component is visible.
	void CaptureSnapshotScene();

protected:
	// Nothing without a snapshot actor as owner whose two capture hooks are bound, or without a
	// current world; the engine's own requests (capture on movement) come here too.
	void UpdateSceneCaptureContents(FSceneInterface* Scene) override;
	void ForceUpdateWorldImmediately(UWorld* World);
};
