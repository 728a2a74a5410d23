// IMovieScenePlayer: what plays a sequence (the Sequencer, a level sequence player): the world
// it plays in, the objects of its bindings and what it spawned.
#pragma once

#include "Containers/ArrayView.h"
#include "Evaluation/MovieSceneEvaluationTemplateInstance.h"
#include "Misc/Guid.h"
#include "MovieSceneSequenceID.h"
#include "MovieSceneSpawnRegister.h"
#include "UObject/WeakObjectPtr.h"

// How a camera cut is made.
struct EMovieSceneCameraCutParams
{
	bool bJumpCut = false;
	float BlendTime = -1.0f;
	TWeakObjectPtr<UObject> PreviousCameraObject;
	float PreviewBlendFactor = -1.0f;
	bool bCanBlend = false;
};

class MOVIESCENE_API IMovieScenePlayer
{
public:
	virtual ~IMovieScenePlayer() = default;

	virtual FMovieSceneRootEvaluationTemplateInstance& GetEvaluationTemplate() = 0;
	// The world (or an object of it) the sequence plays in.
	virtual UObject* GetPlaybackContext() const { return nullptr; }
	virtual FMovieSceneSpawnRegister& GetSpawnRegister() = 0;
	// The objects bound to that binding of that sequence: spawned ones, else the level's; valid
	// until the next call.
	virtual TArrayView<TWeakObjectPtr<UObject>> FindBoundObjects(const FGuid& ObjectBindingID, FMovieSceneSequenceIDRef SequenceID);
	// Cuts the viewports to CameraObject; null clears the cut.
	virtual void UpdateCameraCut(UObject* /*CameraObject*/, const EMovieSceneCameraCutParams& /*CameraCutParams*/) {}

private:
	TArray<TWeakObjectPtr<UObject>> BoundObjectsCache;
};
