// The Sequencer track of an exported take's camera metadata, on the camera's binding. It holds
// metadata sections only; the editor adds one spanning the playback range.
#pragma once

#include "CoreMinimal.h"
#include "MovieSceneNameableTrack.h"

#include "VantorMetadataTrack.generated.h"

/** Track for providing Vantor data (Lens, Camera information etc.) to a relevant Vantor camera. */
UCLASS()
class VANTORRUNTIME_API UVantorMetadataMovieSceneTrack : public UMovieSceneNameableTrack
{
	GENERATED_BODY()

public:
	explicit UVantorMetadataMovieSceneTrack(const FObjectInitializer& ObjectInitializer);

	// Only an empty track gets a section: one spanning the movie scene's playback range, with
	// the equipped output format.
	void AddVantorSection(FFrameNumber Time);

	bool IsEmpty() const override { return Sections.IsEmpty(); }
	void RemoveAllAnimationData() override { Sections.Empty(); }
	bool SupportsMultipleRows() const override { return true; }
	EMovieSceneTrackEasingSupportFlags SupportsEasing(const FMovieSceneSupportsEasingParams&) const override { return EMovieSceneTrackEasingSupportFlags::None; }
	bool SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const override;
	// Sections of another class are ignored.
	void AddSection(UMovieSceneSection& Section) override;
	UMovieSceneSection* CreateNewSection() override;
	const TArray<UMovieSceneSection*>& GetAllSections() const override { return Sections; }
	bool HasSection(const UMovieSceneSection& Section) const override { return Sections.Contains(const_cast<UMovieSceneSection*>(&Section)); }
	// Every occurrence goes.
	void RemoveSection(UMovieSceneSection& Section) override { Sections.Remove(&Section); }
	void RemoveSectionAt(int32 SectionIndex) override;
	FText GetDefaultDisplayName() const override;

private:
	UPROPERTY(Instanced)
	TArray<UMovieSceneSection*> Sections;
};
