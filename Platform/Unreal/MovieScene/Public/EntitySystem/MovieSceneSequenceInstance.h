// FSequenceInstance: one sequence being played by a player, with the context of its latest
// evaluation. FInstanceHandle names one in the linker's instance registry.
#pragma once

#include "Evaluation/MovieScenePlayback.h"
#include "MovieSceneSequenceID.h"

// Pairs a small copyable handle with the state it stands for: an instance keeps its player and
// sequence id from construction, while SetContext replaces its context, which GetContext then
// hands to readers.
class IMovieScenePlayer;

namespace UE::MovieScene
{
	struct FInstanceHandle
	{
		FInstanceHandle() = default;
		FInstanceHandle(uint16 InInstanceID, uint16 InInstanceSerial) : InstanceID(InInstanceID), InstanceSerial(InInstanceSerial) {}

		// Looks at the ID alone, so it cannot tell whether the registry still holds the instance.
		bool IsValid() const { return InstanceID != uint16(-1); }
		// The serial counts too: (3, 1) and (3, 2) share an ID yet are unequal.
		friend bool operator==(FInstanceHandle A, FInstanceHandle B) { return A.InstanceID == B.InstanceID && A.InstanceSerial == B.InstanceSerial; }

		uint16 InstanceID = uint16(-1);
		uint16 InstanceSerial = 0;
	};

	class FSequenceInstance
	{
	public:
		FSequenceInstance(IMovieScenePlayer& InPlayer, FMovieSceneSequenceID InSequenceID) : Player(&InPlayer), SequenceID(InSequenceID) {}

		IMovieScenePlayer* GetPlayer() const { return Player; }
		const FMovieSceneContext& GetContext() const { return Context; }
		void SetContext(const FMovieSceneContext& InContext) { Context = InContext; }
		FMovieSceneSequenceID GetSequenceID() const { return SequenceID; }

	private:
		// Not owned: the player must outlive this instance.
		IMovieScenePlayer* Player = nullptr;
		FMovieSceneContext Context;
		FMovieSceneSequenceID SequenceID;
	};
}
