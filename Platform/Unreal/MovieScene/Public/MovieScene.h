// UMovieScene: the timeline of a sequence: its display rate, its tick resolution and its
// playback range (frames at the tick resolution).
#pragma once

#include "Math/Range.h"
#include "Misc/FrameRate.h"
#include "MovieSceneBinding.h"
#include "MovieSceneFrameMigration.h"
#include "MovieScenePossessable.h"
#include "MovieSceneSpawnable.h"
#include "MovieSceneTrack.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

#include "MovieScene.generated.h"

// What the sequence editor keeps of a movie scene: the working range, in seconds.
struct FMovieSceneEditorData
{
	double WorkStart = 0.0;
	double WorkEnd = 0.0;
};

UCLASS()
class MOVIESCENE_API UMovieScene : public UObject
{
	GENERATED_BODY()

public:
	FFrameRate GetDisplayRate() const { return DisplayRate; }
	void SetDisplayRate(FFrameRate InDisplayRate) { DisplayRate = InDisplayRate; }
	FFrameRate GetTickResolution() const { return TickResolution; }
	void SetTickResolutionDirectly(FFrameRate InTickResolution) { TickResolution = InTickResolution; }

	TRange<FFrameNumber> GetPlaybackRange() const { return PlaybackRange.Get(); }
	// Marks the package dirty when bAlwaysMarkDirty or when the range changes.
	void SetPlaybackRange(const TRange<FFrameNumber>& NewRange, bool bAlwaysMarkDirty = true);
	void SetPlaybackRange(FFrameNumber Start, int32 Duration, bool bAlwaysMarkDirty = true);

	// The top-level track (of no binding) of exactly that class; null when there is none.
	template <typename TrackClass>
	TrackClass* FindTrack() const
	{
		for (UMovieSceneTrack* Track : Tracks)
		{
			if (Track->GetClass() == TrackClass::StaticClass()) return static_cast<TrackClass*>(Track);
		}
		return nullptr;
	}
	// A new top-level track, of no binding.
	template <typename TrackClass>
	TrackClass* AddTrack()
	{
		TrackClass* Track = NewObject<TrackClass>(this, TrackClass::StaticClass(), NAME_None, RF_Transactional);
		Tracks.Add(Track);
		return Track;
	}
	const TArray<UMovieSceneTrack*>& GetTracks() const { return Tracks; }
	// The sections of every track: the top-level tracks, the camera cut track and the bindings'.
	TArray<UMovieSceneSection*> GetAllSections() const;

	// A new binding of an object the level owns; its id.
	FGuid AddPossessable(const FString& Name, UClass* Class);
	// The possessable and its binding, as made by the caller (same guid).
	void AddPossessable(const FMovieScenePossessable& Possessable, const FMovieSceneBinding& Binding);
	// A new binding of an object spawned from Template, which this movie scene owns; its id.
	FGuid AddSpawnable(const FString& Name, UObject& Template);
	int32 GetSpawnableCount() const { return Spawnables.Num(); }
	FMovieSceneSpawnable& GetSpawnable(int32 Index) { return Spawnables[Index]; }
	FMovieSceneSpawnable* FindSpawnable(const FGuid& Guid);
	FMovieScenePossessable* FindPossessable(const FGuid& Guid);
	int32 GetPossessableCount() const { return Possessables.Num(); }
	FMovieScenePossessable& GetPossessable(int32 Index) { return Possessables[Index]; }
	const TArray<FMovieSceneBinding>& GetBindings() const { return ObjectBindings; }
	// The binding whose tracks hold Track; false for a track of no binding.
	bool FindTrackBinding(const UMovieSceneTrack& InTrack, FGuid& OutGuid) const;
	// The tracks of the binding with that id that are of TrackClass or derived from it.
	TArray<UMovieSceneTrack*> FindTracks(UClass* TrackClass, const FGuid& ObjectGuid) const;
	// A new track of TrackClass on the binding with that id; null without such a binding.
	UMovieSceneTrack* AddTrack(UClass* TrackClass, const FGuid& ObjectGuid);
	template <typename TrackClass>
	TrackClass* AddTrack(const FGuid& ObjectGuid) { return static_cast<TrackClass*>(AddTrack(TrackClass::StaticClass(), ObjectGuid)); }

	// The track of camera cuts, of no binding; null when there is none.
	UMovieSceneTrack* GetCameraCutTrack() const { return CameraCutTrack; }
	UMovieSceneTrack* AddCameraCutTrack(TSubclassOf<UMovieSceneTrack> TrackClass);

	bool IsReadOnly() const { return bReadOnly; }
	void SetReadOnly(bool bInReadOnly) { bReadOnly = bInReadOnly; }

	FMovieSceneEditorData& GetEditorData() { return EditorData; }
	const FMovieSceneEditorData& GetEditorData() const { return EditorData; }

private:
	UPROPERTY()
	TArray<UMovieSceneTrack*> Tracks;
	UPROPERTY()
	UMovieSceneTrack* CameraCutTrack = nullptr;
	UPROPERTY()
	TArray<FMovieSceneBinding> ObjectBindings;
	UPROPERTY()
	TArray<FMovieScenePossessable> Possessables;
	UPROPERTY()
	TArray<FMovieSceneSpawnable> Spawnables;
	FMovieSceneEditorData EditorData;
	UPROPERTY()
	FFrameRate DisplayRate{30, 1};
	UPROPERTY()
	FFrameRate TickResolution{24000, 1};
	UPROPERTY()
	FMovieSceneFrameRange PlaybackRange{TRange<FFrameNumber>(FFrameNumber(0), FFrameNumber(0))};
	UPROPERTY()
	bool bReadOnly = false;
};
