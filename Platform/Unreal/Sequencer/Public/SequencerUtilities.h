// FSequencerUtilities: what the sequence editor does to a sequence on a user's behalf.
#pragma once

#include "Containers/UnrealString.h"
#include "Framework/SlateDelegates.h"
#include "Misc/Attribute.h"
#include "Misc/Guid.h"
#include "Templates/SharedPointer.h"

class ISequencer;
class UMovieSceneSequence;
class UObject;

struct FCreateBindingParams
{
	FCreateBindingParams() = default;
	explicit FCreateBindingParams(const FString& InBindingNameOverride) : BindingNameOverride(InBindingNameOverride) {}

	// Empty: the object's name.
	FString BindingNameOverride;
};

class SEQUENCER_API FSequencerUtilities
{
public:
	// A binding of the object in the sequence: a spawnable when the sequence's movie scene owns
	// the object (a spawnable template), else a possessable bound to it. Its guid; zero without
	// a sequence, movie scene or object.
	static FGuid CreateOrReplaceBinding(TSharedPtr<ISequencer> Sequencer, UMovieSceneSequence* Sequence, UObject* InObject, const FCreateBindingParams& Params);
	// The "+" button at the end of an outliner row: it opens MenuContent, and names itself with
	// HoverText while HoverState holds.
	static TSharedRef<SWidget> MakeAddButton(FText HoverText, FOnGetContent MenuContent, const TAttribute<bool>& HoverState, TWeakPtr<ISequencer> InSequencer);
};
