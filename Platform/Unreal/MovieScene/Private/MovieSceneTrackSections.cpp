/*
 * Builds the sections that tracks hold and registers their channels. Each section constructor
 * lists its channels in a proxy, through which other code can find the keys or shift them without
 * knowing the section's class. The tracks' CreateNewSection methods share one template and differ
 * only in the section class they ask for.
 */
#include "Sections/MovieScene3DTransformSection.h"
#include "Sections/MovieSceneBoolSection.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "Tracks/MovieSceneCameraCutTrack.h"
#include "Tracks/MovieSceneFloatTrack.h"
#include "Tracks/MovieSceneSpawnTrack.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	template <typename SectionClass>
	UMovieSceneSection* NewTrackSection(UMovieSceneTrack* Track)
	{
		// The track becomes the section's outer, the empty name lets the engine pick a unique one,
		// and the transactional flag lets undo record it.
		return NewObject<SectionClass>(Track, SectionClass::StaticClass(), NAME_None, RF_Transactional);
	}
}

UMovieScene3DTransformSection::UMovieScene3DTransformSection(const FObjectInitializer& ObjectInitializer) : UMovieSceneSection(ObjectInitializer)
{
	FMovieSceneChannelProxyData Channels;
	// The proxy returns channels of one type in the order added here, so code that picks them by
	// index relies on location, rotation, scale, each as X, Y, Z. The names must differ, since
	// location and scale show the same X, Y, Z texts.
	Channels.Add(LocationX, FMovieSceneChannelMetaData(TEXT("Location.X"), FText::FromString(TEXT("X"))));
	Channels.Add(LocationY, FMovieSceneChannelMetaData(TEXT("Location.Y"), FText::FromString(TEXT("Y"))));
	Channels.Add(LocationZ, FMovieSceneChannelMetaData(TEXT("Location.Z"), FText::FromString(TEXT("Z"))));
	// Rotation is shown by its angle: X is roll, Y is pitch and Z is yaw.
	Channels.Add(RotationX, FMovieSceneChannelMetaData(TEXT("Rotation.X"), FText::FromString(TEXT("Roll"))));
	Channels.Add(RotationY, FMovieSceneChannelMetaData(TEXT("Rotation.Y"), FText::FromString(TEXT("Pitch"))));
	Channels.Add(RotationZ, FMovieSceneChannelMetaData(TEXT("Rotation.Z"), FText::FromString(TEXT("Yaw"))));
	Channels.Add(ScaleX, FMovieSceneChannelMetaData(TEXT("Scale.X"), FText::FromString(TEXT("X"))));
	Channels.Add(ScaleY, FMovieSceneChannelMetaData(TEXT("Scale.Y"), FText::FromString(TEXT("Y"))));
	Channels.Add(ScaleZ, FMovieSceneChannelMetaData(TEXT("Scale.Z"), FText::FromString(TEXT("Z"))));
	// The proxy stores the addresses of the members above and does not copy their keys.
	ChannelProxy = MakeShared<FMovieSceneChannelProxy>(MoveTemp(Channels));
}

UMovieSceneBoolSection::UMovieSceneBoolSection(const FObjectInitializer& ObjectInitializer) : UMovieSceneSection(ObjectInitializer)
{
	FMovieSceneChannelProxyData Channels;
	Channels.Add(BoolCurve);
	ChannelProxy = MakeShared<FMovieSceneChannelProxy>(MoveTemp(Channels));
}

// The section is only created here; adding it to the track is left to the caller, unlike
// UMovieSceneSubTrack::AddSequence.
UMovieSceneSection* UMovieScene3DTransformTrack::CreateNewSection() { return NewTrackSection<UMovieScene3DTransformSection>(this); }
UMovieSceneSection* UMovieSceneFloatTrack::CreateNewSection() { return NewTrackSection<UMovieSceneFloatSection>(this); }
UMovieSceneSection* UMovieSceneSpawnTrack::CreateNewSection() { return NewTrackSection<UMovieSceneSpawnSection>(this); }
UMovieSceneSection* UMovieSceneCameraCutTrack::CreateNewSection() { return NewTrackSection<UMovieSceneCameraCutSection>(this); }
