// UMovieSceneTrack: a track of a movie scene with its sections. A track class that keeps its
// own sections overrides the section operations; this base keeps them in Sections.
#pragma once

#include "Containers/Array.h"
#include "Math/Color.h"
#include "MovieSceneSection.h"
#include "Templates/SubclassOf.h"

#include "MovieSceneTrack.generated.h"

// Each option has its own bit, so a set is their union: 0x01 | 0x02 | 0x04 | 0x08 = 0x0F, which is
// All.
enum class EMovieSceneTrackEasingSupportFlags : uint8
{
	None = 0x00,
	AutomaticEaseIn = 0x01,
	AutomaticEaseOut = 0x02,
	ManualEaseIn = 0x04,
	ManualEaseOut = 0x08,
	All = 0x0F,
};

struct FMovieSceneTrackEvalOptions
{
	bool bCanEvaluateNearestSection = false;
	bool bEvalNearestSection = false;
	bool bEvaluateInPreroll = false;
	bool bEvaluateInPostroll = false;
};

UCLASS(abstract)
class MOVIESCENE_API UMovieSceneTrack : public UObject
{
	GENERATED_BODY()

public:
	UMovieSceneTrack() = default;
	explicit UMovieSceneTrack(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

	// Returns the live array, so adding or removing a section while iterating over it invalidates
	// the iteration.
	virtual const TArray<UMovieSceneSection*>& GetAllSections() const { return Sections; }
	// Duplicates are not checked: a section added twice has two entries, and RemoveSection drops
	// both.
	virtual void AddSection(UMovieSceneSection& Section) { Sections.Add(&Section); }
	virtual void RemoveSection(UMovieSceneSection& Section) { Sections.Remove(&Section); }
	// The index must be valid; later sections move down by one.
	virtual void RemoveSectionAt(int32 SectionIndex) { Sections.RemoveAt(SectionIndex); }
	// The cast only matches the array's element type; sections compare by pointer and are not
	// changed.
	virtual bool HasSection(const UMovieSceneSection& Section) const { return Sections.Contains(const_cast<UMovieSceneSection*>(&Section)); }
	// Asks GetAllSections, so a track class that keeps its own sections gets the right answer by
	// overriding that alone.
	virtual bool IsEmpty() const { return GetAllSections().IsEmpty(); }
	virtual void RemoveAllAnimationData() {}
	// Null here, so callers holding a base pointer must check the result.
	virtual UMovieSceneSection* CreateNewSection() { return nullptr; }
	virtual bool SupportsType(TSubclassOf<UMovieSceneSection>) const { return false; }
	virtual bool SupportsMultipleRows() const { return false; }
	virtual EMovieSceneTrackEasingSupportFlags SupportsEasing(const struct FMovieSceneSupportsEasingParams&) const { return EMovieSceneTrackEasingSupportFlags::All; }
	virtual FText GetDefaultDisplayName() const { return FText::FromString(TEXT("Track")); }
	virtual FText GetDisplayName() const { return GetDefaultDisplayName(); }

	FMovieSceneTrackEvalOptions EvalOptions;
	FColor TrackTint = FColor(0, 0, 0, 0);

protected:
	// As a property, the array keeps its sections from being garbage collected.
	UPROPERTY()
	TArray<UMovieSceneSection*> Sections;
};

struct FMovieSceneSupportsEasingParams
{
	const UMovieSceneSection* ForSection = nullptr;
};
