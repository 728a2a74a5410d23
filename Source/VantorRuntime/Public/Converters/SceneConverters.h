// Scene objects and master-sequence settings between the core's records and the engine's
// actors and level sequences.
#pragma once

#include "Converters/CoreTextConverters.h"
#include "Engine/Level.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "LevelSequence.h"
#include "Records/VantorTrackingStructs.h"
#include "UObject/UObjectGlobals.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/ProjectRecords.h"
#include "Tessaly/SceneRecords.h"

namespace VantorSceneConverters
{
	// The object name of the world the actor's level belongs to; empty without one.
	inline FString WorldNameOf(const AActor& Actor)
	{
		const ULevel* Level = Actor.GetLevel();
		const UObject* World = Level ? Level->GetOuter() : nullptr;
		return World ? World->GetName() : FString();
	}
}

// The target as the core names it: a kind letter ("N" none, "C" component, "S" socket), the
// actor's object name, label and world, and the component and socket names.
inline Tessaly::SceneObject PlatformTargetToSceneObject(const FPlatformTarget& Target)
{
	Tessaly::SceneObject Object;
	Object.Asset = Target.Type == EUPlatformType::None ? String("N") : Target.Type == EUPlatformType::Component ? String("C") : String("S");
	if (const AActor* Actor = Target.Actor.Get())
	{
		Object.Name = FStringToCoreString(Actor->GetName());
		Object.NameID = FStringToCoreString(Actor->GetActorLabel());
		Object.Scene = FStringToCoreString(VantorSceneConverters::WorldNameOf(*Actor));
	}
	Object.SubName = FStringToCoreString(Target.Component.ToString());
	Object.SubSubName = FStringToCoreString(Target.Socket.ToString());
	return Object;
}

// The actor of the current world that the core's scene object names: by object name in the
// named world (any world when none is named), else a sequencer actor by label; the first match.
inline FPlatformTarget SceneObjectToPlatformTarget(const Tessaly::SceneObject& Object)
{
	FPlatformTarget Target;
	const FString Name = CoreStringToFString(Object.Name);
	const FString Label = CoreStringToFString(Object.NameID);
	const FString Scene = CoreStringToFString(Object.Scene);
	if (!Name.IsEmpty())
	{
		for (TActorIterator<AActor> It(FVantorRuntimeBehaviour::GetCurrentWorld()); It; ++It)
		{
			AActor* Actor = *It;
			const FString World = VantorSceneConverters::WorldNameOf(*Actor);
			const FString& WantedScene = Scene.IsEmpty() ? World : Scene;
			if (Actor->GetName().Equals(Name, ESearchCase::IgnoreCase) && World.Equals(WantedScene, ESearchCase::IgnoreCase))
			{
				Target.Actor = Actor;
				break;
			}
			if (Actor->ActorHasTag(FName(TEXT("SequencerActor"))) && Actor->GetActorLabel().Equals(Label, ESearchCase::IgnoreCase))
			{
				Target.Actor = Actor;
				break;
			}
		}
	}
	const FString Kind = CoreStringToFString(Object.Asset);
	Target.Type = Kind.IsEmpty() || Kind.StartsWith(TEXT("N"), ESearchCase::CaseSensitive) ? EUPlatformType::None
	              : Kind.StartsWith(TEXT("C"), ESearchCase::CaseSensitive)                  ? EUPlatformType::Component
	                                                                                        : EUPlatformType::Socket;
	Target.Component = FName(*CoreStringToFString(Object.SubName));
	Target.Socket = FName(*CoreStringToFString(Object.SubSubName));
	return Target;
}

// The level sequence at the settings' object path: null when the settings name none, or no
// sequence is found there.
inline ULevelSequence* MasterSequenceSettingsToLevelSequence(const Tessaly::MasterSequenceSettings& Settings)
{
	const FString Path = CoreStringToFString(Settings.MasterSequence.Asset);
	if (Path.IsEmpty() || Settings.bHasMasterSequence == 0) return nullptr;
	if (UObject* Found = StaticFindObject(ULevelSequence::StaticClass(), nullptr, *Path)) return Cast<ULevelSequence>(Found);
	return Cast<ULevelSequence>(StaticLoadObject(ULevelSequence::StaticClass(), nullptr, *Path));
}

// The settings that name Sequence, over Current: empty settings without a sequence; with one,
// flagged, its object path and name, and the start and end of its playback range in seconds
// (the end is the start when the range has no upper bound).
inline Tessaly::MasterSequenceSettings MakeMasterSequenceSettings(const ULevelSequence* Sequence, const Tessaly::MasterSequenceSettings& Current)
{
	if (!Sequence) return Tessaly::MasterSequenceSettings();
	Tessaly::MasterSequenceSettings Settings = Current;
	Settings.bHasMasterSequence = 1;
	Settings.MasterSequence.Asset = FStringToCoreString(Sequence->GetPathName());
	Settings.MasterSequence.Name = FStringToCoreString(Sequence->GetName());
	if (const UMovieScene* MovieScene = Sequence->GetMovieScene())
	{
		const TRange<FFrameNumber> Range = MovieScene->GetPlaybackRange();
		const FFrameRate Resolution = MovieScene->GetTickResolution();
		Settings.MasterSequenceStartTime = Range.HasLowerBound() ? Resolution.AsSeconds(FFrameTime(Range.GetLowerBoundValue())) : 0.0;
		Settings.MasterSequenceEndTime =
			Range.HasUpperBound() ? Resolution.AsSeconds(FFrameTime(Range.GetUpperBoundValue())) : Settings.MasterSequenceStartTime;
	}
	return Settings;
}
