/*
 * Plays a level sequence in a world. A transient actor spawned for it owns the player and ticks
 * it; each tick moves CurrentTime on, and EvaluateFrom passes the span since the previous time to
 * the root evaluation instance. Play, SetPlaybackPosition and Update all end in EvaluateFrom,
 * while Stop rewinds and finishes the instance. CurrentTime is counted in ticks of the movie
 * scene's tick resolution, not in display frames.
 */
#include "LevelSequencePlayer.h"

#include "Engine/World.h"
#include "LevelSequence.h"
#include "UObject/UObjectGlobals.h"

ULevelSequencePlayer* ULevelSequencePlayer::CreateLevelSequencePlayer(UObject* WorldContextObject, ULevelSequence* LevelSequence, FMovieSceneSequencePlaybackSettings Settings, ALevelSequenceActor*& OutActor)
{
	// Cleared first so that a failed call leaves no stale actor with the caller. The context may
	// be the world or an actor in it; anything else yields no world and a null return.
	OutActor = nullptr;
	UWorld* World = Cast<UWorld>(WorldContextObject);
	if (const AActor* Actor = Cast<AActor>(WorldContextObject)) World = Actor->GetWorld();
	if (!World || !LevelSequence) return nullptr;
	FActorSpawnParameters Parameters;
	Parameters.ObjectFlags = RF_Transient;
	OutActor = World->SpawnActor<ALevelSequenceActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
	if (!OutActor) return nullptr;
	ULevelSequencePlayer* Player = NewObject<ULevelSequencePlayer>(OutActor);
	Player->Sequence = LevelSequence;
	Player->Playback.World = World;
	Player->PlaybackSettings = Settings;
	OutActor->SequencePlayer = Player;
	// Comes last because Play evaluates at once and needs the sequence, world and settings set
	// above.
	if (Settings.bAutoPlay) Player->Play();
	return Player;
}

void ULevelSequencePlayer::Play()
{
	bPlaying = true;
	// Previous and current time are the same here, so the current frame is shown without waiting
	// for a tick.
	EvaluateFrom(CurrentTime);
}

void ULevelSequencePlayer::Stop()
{
	bPlaying = false;
	CurrentTime = FFrameTime();
	Playback.RootTemplateInstance.Finish(Playback);
}

void ULevelSequencePlayer::SetPlaybackPosition(const FMovieSceneSequencePlaybackParams& Params)
{
	const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!MovieScene) return;
	const FFrameTime PreviousTime = CurrentTime;
	// Params.Frame is in display frames: at 30 frames a second and 24000 ticks a second, frame 10
	// becomes tick 8000. This evaluates whether or not the player is playing.
	CurrentTime = FFrameRate::TransformTime(Params.Frame, MovieScene->GetDisplayRate(), MovieScene->GetTickResolution());
	EvaluateFrom(PreviousTime);
}

FQualifiedFrameTime ULevelSequencePlayer::GetCurrentTime() const
{
	const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	return FQualifiedFrameTime(CurrentTime, MovieScene ? MovieScene->GetTickResolution() : FFrameRate(24000, 1));
}

void ULevelSequencePlayer::Update(float DeltaSeconds)
{
	const UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!bPlaying || !MovieScene) return;
	const FFrameTime PreviousTime = CurrentTime;
	// Half a second at play rate 1 and 24000 ticks a second adds 12000 ticks. FromDecimal keeps
	// the sub-frame part, so short ticks do not lose time to rounding; a negative rate moves
	// backwards.
	CurrentTime = CurrentTime + FFrameTime::FromDecimal(double(DeltaSeconds) * PlaybackSettings.PlayRate * MovieScene->GetTickResolution().AsDecimal());
	EvaluateFrom(PreviousTime);
}

void ULevelSequencePlayer::EvaluateFrom(FFrameTime PreviousTime)
{
	if (!Sequence || !Playback.World.IsValid()) return;
	if (Playback.RootTemplateInstance.GetSequence() != Sequence) Playback.RootTemplateInstance.Initialize(*Sequence, Playback);
	Playback.RootTemplateInstance.Evaluate(FMovieSceneContext(FMovieSceneEvaluationRange(CurrentTime, PreviousTime, GetCurrentTime().Rate)), Playback);
}


ALevelSequenceActor::ALevelSequenceActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
}

void ALevelSequenceActor::Tick(float DeltaSeconds)
{
	if (SequencePlayer) SequencePlayer->Update(DeltaSeconds);
}

void ALevelSequenceActor::Destroyed()
{
	// Stopping here removes the objects the sequence spawned along with its actor.
	if (SequencePlayer) SequencePlayer->Stop();
}
