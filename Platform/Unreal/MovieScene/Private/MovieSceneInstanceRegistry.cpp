/*
 * Hands out slots to running root sequences and checks the handles that name them. Freed slots are
 * reused under a new serial, so a handle is valid only while its own allocation lives.
 */
#include "EntitySystem/MovieSceneInstanceRegistry.h"

#include "Misc/AssertionMacros.h"

namespace UE::MovieScene
{
	FInstanceHandle FInstanceRegistry::AllocateRootInstance(IMovieScenePlayer& Player)
	{
		int32 Index = Slots.IndexOfByPredicate([](const FSlot& Slot) { return !Slot.Instance.IsSet(); });
		if (Index == INDEX_NONE) Index = Slots.AddDefaulted();
		FSlot& Slot = Slots[Index];
		// If slot 0 was last given out with serial 5, its next owner gets 6 and the old handle (0,
		// 5) fails IsHandleValid.
		++Slot.Serial;
		Slot.Instance.Emplace(Player, MovieSceneSequenceID::Root);
		return FInstanceHandle(uint16(Index), Slot.Serial);
	}

	void FInstanceRegistry::DestroyInstance(FInstanceHandle Handle)
	{
		// A stale or repeated handle does nothing, so it cannot clear the slot's next owner.
		if (IsHandleValid(Handle)) Slots[Handle.InstanceID].Instance.Reset();
	}

	bool FInstanceRegistry::IsHandleValid(FInstanceHandle Handle) const
	{
		return Handle.IsValid() && Slots.IsValidIndex(Handle.InstanceID) && Slots[Handle.InstanceID].Serial == Handle.InstanceSerial && Slots[Handle.InstanceID].Instance.IsSet();
	}

	const FSequenceInstance& FInstanceRegistry::GetInstance(FInstanceHandle Handle) const
	{
		check(IsHandleValid(Handle));
		return Slots[Handle.InstanceID].Instance.GetValue();
	}

	// The reference points into Slots, so do not keep it across AllocateRootInstance, which may
	// grow and move the array.
	FSequenceInstance& FInstanceRegistry::MutateInstance(FInstanceHandle Handle)
	{
		check(IsHandleValid(Handle));
		return Slots[Handle.InstanceID].Instance.GetValue();
	}
}
