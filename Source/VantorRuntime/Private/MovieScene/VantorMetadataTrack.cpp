/*
 * Creates, accepts and removes the sections of the metadata track. AddVantorSection is the
 * complete path: it makes a section through CreateNewSection, gives it the equipped output format
 * and the playback range, and stores it. CreateNewSection alone returns a section the track does
 * not hold yet.
 */
#include "MovieScene/VantorMetadataTrack.h"

#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieSceneHelpers.h"
#include "Sections/MovieSceneFloatSection.h"
#include "VantorFunctions.h"

#define LOCTEXT_NAMESPACE "MovieSceneVantorMetadataTrack"

namespace
{
	// A metadata track always lies inside a movie scene.
	UMovieScene* MetadataTrackMovieScene(const UObject& Track)
	{
		for (UObject* Outer = Track.GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (UMovieScene* MovieScene = Cast<UMovieScene>(Outer)) return MovieScene;
		}
		return nullptr;
	}
}

UVantorMetadataMovieSceneTrack::UVantorMetadataMovieSceneTrack(const FObjectInitializer& ObjectInitializer) : UMovieSceneNameableTrack(ObjectInitializer)
{
	TrackTint = FColor(23, 89, 145, 65);
	EvalOptions.bEvaluateInPreroll = false;
	EvalOptions.bEvaluateInPostroll = false;
}

void UVantorMetadataMovieSceneTrack::AddVantorSection(FFrameNumber Time)
{
	// A section found for this time means nothing is added, so a repeated call does not stack
	// sections, of which the track instance would use only the first.
	if (MovieSceneHelpers::FindNearestSectionAtTime(Sections, Time, INDEX_NONE)) return;
	UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(CreateNewSection());
	Section->VantorMetadata.OutputFormat = UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat());
	// The new section covers the whole playback range; Time serves only the search above.
	if (const UMovieScene* MovieScene = MetadataTrackMovieScene(*this)) Section->SetRange(MovieScene->GetPlaybackRange());
	Sections.Add(Section);
}

bool UVantorMetadataMovieSceneTrack::SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const
{
	UClass* Class = SectionClass.Get();
	return Class == UVantorMetadataMovieSceneSection::StaticClass() || Class == UMovieSceneFloatSection::StaticClass();
}

void UVantorMetadataMovieSceneTrack::AddSection(UMovieSceneSection& Section)
{
	// A section of another class is ignored without an error, so callers cannot take it as stored.
	if (Section.IsA(UVantorMetadataMovieSceneSection::StaticClass())) Sections.Add(&Section);
}

UMovieSceneSection* UVantorMetadataMovieSceneTrack::CreateNewSection()
{
	// The track is the section's outer, and the transactional flag lets undo record its changes.
	return NewObject<UVantorMetadataMovieSceneSection>(this, NAME_None, RF_Transactional);
}

void UVantorMetadataMovieSceneTrack::RemoveSectionAt(int32 SectionIndex)
{
	// The index must be valid, as RemoveAt does not tolerate one out of range.
	Sections.RemoveAt(SectionIndex, 1, EAllowShrinking::Yes);
	MovieSceneHelpers::SortConsecutiveSections(Sections);
}

FText UVantorMetadataMovieSceneTrack::GetDefaultDisplayName() const
{
	return LOCTEXT("TrackName", "Vantor Metadata");
}

#undef LOCTEXT_NAMESPACE
