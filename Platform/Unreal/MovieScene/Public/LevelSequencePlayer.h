// ULevelSequencePlayer: plays a level sequence in a game world (a play-in-editor one), driven by
// its ALevelSequenceActor's tick: while playing each frame advances the time by the frame's delta
// times the play rate and evaluates the sequence in that world, spawning its spawnables there.
#pragma once

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "IMovieScenePlayer.h"
#include "LevelSequenceSpawnRegister.h"
#include "Misc/QualifiedFrameTime.h"
#include "UObject/Object.h"

#include "LevelSequencePlayer.generated.h"

class ALevelSequenceActor;
class ULevelSequence;

struct FMovieSceneSequencePlaybackSettings
{
	bool bAutoPlay = false;
	float PlayRate = 1.0f;
};

// A position to move to, in frames of the sequence's display rate.
struct FMovieSceneSequencePlaybackParams
{
	FMovieSceneSequencePlaybackParams() = default;
	explicit FMovieSceneSequencePlaybackParams(FFrameTime InFrame) : Frame(InFrame) {}

	FFrameTime Frame;
};

// What plays the sequence for the player object: its evaluation and what it spawned.
class MOVIESCENE_API FLevelSequencePlayback : public IMovieScenePlayer
{
public:
	FMovieSceneRootEvaluationTemplateInstance& GetEvaluationTemplate() override { return RootTemplateInstance; }
	UObject* GetPlaybackContext() const override { return World.Get(); }
	FMovieSceneSpawnRegister& GetSpawnRegister() override { return SpawnRegister; }
	// What the sequence spawned goes with the player.
	~FLevelSequencePlayback() override { RootTemplateInstance.Finish(*this); }

	TWeakObjectPtr<UWorld> World;
	FMovieSceneRootEvaluationTemplateInstance RootTemplateInstance;
	FLevelSequenceSpawnRegister SpawnRegister;
};

UCLASS()
class MOVIESCENE_API ULevelSequencePlayer : public UObject
{
	GENERATED_BODY()

public:
	// A player of LevelSequence in the world of WorldContextObject, with the actor that ticks it.
	static ULevelSequencePlayer* CreateLevelSequencePlayer(UObject* WorldContextObject, ULevelSequence* LevelSequence, FMovieSceneSequencePlaybackSettings Settings, ALevelSequenceActor*& OutActor);

	void Play();
	void Pause() { bPlaying = false; }
	// Stops, rewinds and takes back what the sequence spawned.
	void Stop();
	bool IsPlaying() const { return bPlaying; }
	// Moves there and evaluates at once.
	void SetPlaybackPosition(const FMovieSceneSequencePlaybackParams& Params);
	FQualifiedFrameTime GetCurrentTime() const;
	void Update(float DeltaSeconds);

	IMovieScenePlayer& GetPlayback() { return Playback; }

private:
	void EvaluateFrom(FFrameTime PreviousTime);

	UPROPERTY()
	ULevelSequence* Sequence = nullptr;

	FMovieSceneSequencePlaybackSettings PlaybackSettings;
	FLevelSequencePlayback Playback;
	// At the movie scene's tick resolution.
	FFrameTime CurrentTime;
	bool bPlaying = false;
};

UCLASS()
class MOVIESCENE_API ALevelSequenceActor : public AActor
{
	GENERATED_BODY()

public:
	explicit ALevelSequenceActor(const FObjectInitializer& ObjectInitializer);

	ULevelSequencePlayer* GetSequencePlayer() const { return SequencePlayer; }
	void Tick(float DeltaSeconds) override;
	// The end of play: the sequence stops and takes back what it spawned.
	void Destroyed() override;

	UPROPERTY()
	ULevelSequencePlayer* SequencePlayer = nullptr;
};
