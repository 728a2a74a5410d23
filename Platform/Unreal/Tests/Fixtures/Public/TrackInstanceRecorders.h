// A section that imports a track-instance entity, and the track instance it asks for, which
// writes its calls (with its input count) to a list the test gives.
#pragma once

#include "CoreMinimal.h"
#include "EntitySystem/IMovieSceneEntityProvider.h"
#include "EntitySystem/TrackInstance/MovieSceneTrackInstance.h"
#include "MovieSceneSection.h"

#include <functional>
#include <string>
#include <vector>

#include "TrackInstanceRecorders.generated.h"

UCLASS()
class STANDINFIXTURES_API URecordedTrackInstance : public UMovieSceneTrackInstance
{
	GENERATED_BODY()

public:
	static std::vector<std::string>* Calls;
	// Run at each animation, to look at what the instance sees then.
	static std::function<void()> AnimateProbe;

protected:
	void OnInitialize() override { Record("Initialize"); }
	void OnAnimate() override
	{
		Record("Animate");
		if (AnimateProbe) AnimateProbe();
	}
	void OnBeginUpdateInputs() override { Record("BeginUpdateInputs"); }
	void OnEndUpdateInputs() override { Record("EndUpdateInputs"); }
	void OnDestroyed() override { Record("Destroyed"); }

private:
	void Record(const char* Call) const;
};

UCLASS()
class STANDINFIXTURES_API URecordedTrackInstanceSection : public UMovieSceneSection, public IMovieSceneEntityProvider
{
	GENERATED_BODY()

protected:
	void ImportEntityImpl(UMovieSceneEntitySystemLinker* EntityLinker, const UE::MovieScene::FEntityImportParams& Params, UE::MovieScene::FImportedEntity* OutImportedEntity) override;
};
