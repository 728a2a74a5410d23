/*
 * Applies the float tracks of a movie scene's bindings. For each track it takes the value at the
 * given time, asks the player for the bound objects and writes the value to the property that the
 * track's dotted path names. Where the value, object or property is missing, nothing is written.
 */
#include "MovieScenePropertyEvaluation.h"

#include "IMovieScenePlayer.h"
#include "MovieScene.h"
#include "Sections/MovieSceneFloatSection.h"
#include "Tracks/MovieSceneFloatTrack.h"
#include "UObject/UnrealType.h"

namespace
{
	// The float a dotted path of properties ("FocusSettings.ManualFocusDistance") leads to from
	// Object; null when a step is missing or is not a struct on the way.
	float* FloatAtPropertyPath(UObject& Object, const FString& Path)
	{
		TArray<FString> Steps;
		Path.ParseIntoArray(Steps, TEXT("."));
		const UStruct* Struct = Object.GetClass();
		void* Container = &Object;
		// For FocusSettings.ManualFocusDistance, the first step moves Container to the struct
		// inside the object and the second returns the address of the float in it.
		for (int32 Index = 0; Index < Steps.Num(); ++Index)
		{
			FProperty* Property = Struct ? Struct->FindPropertyByName(FName(*Steps[Index])) : nullptr;
			if (!Property) return nullptr;
			if (Index + 1 == Steps.Num())
			{
				// The last step must be a float property; a double or an integer gives null.
				FFloatProperty* Float = CastField<FFloatProperty>(Property);
				return Float ? Float->ContainerPtrToValuePtr<float>(Container) : nullptr;
			}
			FStructProperty* Inner = CastField<FStructProperty>(Property);
			if (!Inner) return nullptr;
			Container = Inner->ContainerPtrToValuePtr<void>(Container);
			Struct = Inner->Struct;
		}
		// Reached for an empty path, which has no steps.
		return nullptr;
	}

	// The first section of the track that contains Time and has a value there.
	bool FloatTrackValueAt(const UMovieSceneFloatTrack& Track, FFrameTime Time, float& OutValue)
	{
		for (UMovieSceneSection* Section : Track.GetAllSections())
		{
			UMovieSceneFloatSection* FloatSection = Cast<UMovieSceneFloatSection>(Section);
			if (!FloatSection || !FloatSection->GetRange().Contains(Time.FloorToFrame())) continue;
			// The first section containing the time settles the result, even if it has no value
			// there, so overlapping sections are not blended. The range test uses the whole frame,
			// the channel the sub-frame time.
			return FloatSection->GetChannel().Evaluate(Time, OutValue);
		}
		return false;
	}
}

void EvaluateMovieScenePropertyTracks(const UMovieScene& MovieScene, FFrameTime Time, IMovieScenePlayer& Player)
{
	for (const FMovieSceneBinding& Binding : MovieScene.GetBindings())
	{
		for (UMovieSceneTrack* Track : Binding.GetTracks())
		{
			const UMovieSceneFloatTrack* FloatTrack = Cast<UMovieSceneFloatTrack>(Track);
			float Value = 0.0f;
			if (!FloatTrack || !FloatTrackValueAt(*FloatTrack, Time, Value)) continue;
			const TArrayView<TWeakObjectPtr<UObject>> Bound = Player.FindBoundObjects(Binding.GetObjectGuid(), MovieSceneSequenceID::Root);
			for (const TWeakObjectPtr<UObject>& Object : Bound)
			{
				// The value is stored directly in the object's memory, so no setter or change
				// notification runs.
				if (float* Target = Object.IsValid() ? FloatAtPropertyPath(*Object.Get(), FloatTrack->GetPropertyPath()) : nullptr) *Target = Value;
			}
		}
	}
}
