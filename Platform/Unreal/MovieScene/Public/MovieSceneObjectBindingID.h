// FMovieSceneObjectBindingID: a binding of a sequence in a hierarchy (its guid and sequence id),
// as a camera cut names its camera.
#pragma once

#include "Misc/Guid.h"
#include "MovieSceneSequenceID.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneObjectBindingID.generated.h"

USTRUCT()
struct MOVIESCENE_API FMovieSceneObjectBindingID
{
	GENERATED_BODY()

	FMovieSceneObjectBindingID() = default;
	FMovieSceneObjectBindingID(const FGuid& InGuid, FMovieSceneSequenceID InSequenceID) : Guid(InGuid), SequenceID(static_cast<int32>(InSequenceID.Value)) {}

	const FGuid& GetGuid() const { return Guid; }
	FMovieSceneSequenceID GetRelativeSequenceID() const { return FMovieSceneSequenceID{static_cast<uint32>(SequenceID)}; }
	bool IsValid() const { return Guid.IsValid(); }

private:
	UPROPERTY()
	FGuid Guid;
	UPROPERTY()
	int32 SequenceID = 0;
};

namespace UE::MovieScene
{
	// A binding of the sequence that holds the reference (or of one of its sub-sequences).
	struct FRelativeObjectBindingID
	{
		explicit FRelativeObjectBindingID(const FGuid& InGuid, FMovieSceneSequenceID InSequenceID = MovieSceneSequenceID::Root) : Guid(InGuid), SequenceID(InSequenceID) {}
		operator FMovieSceneObjectBindingID() const { return FMovieSceneObjectBindingID(Guid, SequenceID); }

		FGuid Guid;
		FMovieSceneSequenceID SequenceID;
	};
}
