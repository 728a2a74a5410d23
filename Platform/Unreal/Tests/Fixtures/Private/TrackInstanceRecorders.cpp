/*
 * The section's entity names the class of track instance to make, and that instance's hooks report
 * through Record.
 */
#include "TrackInstanceRecorders.h"

// Static, so a test can set it before an instance exists. It must be null again before the list
// goes away.
std::vector<std::string>* URecordedTrackInstance::Calls = nullptr;
std::function<void()> URecordedTrackInstance::AnimateProbe;

void URecordedTrackInstance::Record(const char* Call) const
{
	// With two inputs, an animation is written as "Animate 2".
	if (Calls) Calls->push_back(std::string(Call) + " " + std::to_string(GetInputs().Num()));
}

void URecordedTrackInstanceSection::ImportEntityImpl(UMovieSceneEntitySystemLinker*, const UE::MovieScene::FEntityImportParams&, UE::MovieScene::FImportedEntity* OutImportedEntity)
{
	using namespace UE::MovieScene;
	OutImportedEntity->AddBuilder(FEntityBuilder().Add(FBuiltInComponentTypes::Get()->TrackInstance, FMovieSceneTrackInstanceComponent{this, URecordedTrackInstance::StaticClass()}));
}
