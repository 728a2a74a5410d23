/*
 * Supplies the transform track and its section. The section's constructor publishes nine double
 * channels, three axes each for location, rotation and scale, through one channel proxy, and the
 * track creates that section type and accepts no other.
 */
#include "Tracks/MovieScene3DTransformTrack.h"

#include "Sections/MovieScene3DTransformSection.h"
#include "UObject/UObjectGlobals.h"

UMovieScene3DTransformSection::UMovieScene3DTransformSection(const FObjectInitializer& ObjectInitializer) : UMovieSceneSection(ObjectInitializer)
{
	FMovieSceneChannelProxyData Channels;
	const TCHAR* Groups[] = {TEXT("Location"), TEXT("Rotation"), TEXT("Scale")};
	const TCHAR* Axes[] = {TEXT("X"), TEXT("Y"), TEXT("Z")};
	FMovieSceneDoubleChannel* Fields[] = {Translation, Rotation, Scale};
	for (int32 Group = 0; Group < 3; ++Group)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const FString Name = FString(Groups[Group]) + TEXT(".") + Axes[Axis];
			FMovieSceneChannelMetaData MetaData(FName(*Name), FText::FromString(Axes[Axis]), FText::FromString(Groups[Group]), true);
			// Numbers the channels in group order, then by axis: Rotation.Y is 1 * 3 + 1 = 4. The
			// Fields array must stay in the order of Groups, or names and data would part.
			MetaData.SortOrder = uint32(Group * 3 + Axis);
			Channels.Add(Fields[Group][Axis], MetaData);
		}
	}
	ChannelProxy = MakeShared<FMovieSceneChannelProxy>(MoveTemp(Channels));
}

UMovieSceneSection* UMovieScene3DTransformTrack::CreateNewSection()
{
	return NewObject<UMovieScene3DTransformSection>(this, NAME_None, RF_Transactional);
}

bool UMovieScene3DTransformTrack::SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const
{
	// An exact class match, so a subclass of the section is refused.
	return SectionClass.Get() == UMovieScene3DTransformSection::StaticClass();
}
