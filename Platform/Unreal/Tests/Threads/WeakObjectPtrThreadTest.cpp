// Weak pointers read on another thread while the game thread makes and collects objects, as the
// render thread does: run under ThreadSanitizer too (see scripts/test). The reader compares the
// objects it is given and never uses them: one it holds is not kept from collection.
#include "Engine/Texture2D.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
	// A slot given back and taken by a new object does not bring an old pointer back, garbage
	// or not; a garbage object is still given when asked for even if garbage.
	TEST(WeakObjectPtrThreads, APointerToACollectedObjectStaysNullWhenItsSlotIsTakenAgain)
	{
		UTexture2D* Collected = NewObject<UTexture2D>();
		const FWeakObjectPtr Old(Collected);
		CollectGarbage();
		UTexture2D* Next = NewObject<UTexture2D>();
		Next->AddToRoot();
		EXPECT_EQ(Old.Get(), nullptr);
		EXPECT_EQ(Old.Get(true), nullptr);

		UTexture2D* Marked = NewObject<UTexture2D>();
		const FWeakObjectPtr Garbage(Marked);
		Marked->MarkAsGarbage();
		EXPECT_EQ(Garbage.Get(), nullptr);
		EXPECT_EQ(Garbage.Get(true), Marked);
		Next->RemoveFromRoot();
		CollectGarbage();
	}

	// While a reader on another thread asks weak pointers for their objects, the game thread
	// collects those objects and makes new ones in their slots: the reader sees each pointer's
	// own object or nothing, and nothing once the collection found it unreachable.
	TEST(WeakObjectPtrThreads, AReaderOnAnotherThreadSeesTheObjectOrNothing)
	{
		constexpr int32 Rounds = 100;
		constexpr int32 PerRound = 16;
		int32 WrongReads = 0;
		int32 Survivors = 0;
		for (int32 Round = 0; Round < Rounds; ++Round)
		{
			UObject* Objects[PerRound];
			FWeakObjectPtr Weaks[PerRound];
			for (int32 Index = 0; Index < PerRound; ++Index)
			{
				Objects[Index] = NewObject<UTexture2D>();
				Weaks[Index] = Objects[Index];
			}
			std::atomic<bool> bRunning = true;
			std::atomic<int32> RoundWrongReads = 0;
			std::thread Reader([&] {
				while (bRunning)
				{
					for (int32 Index = 0; Index < PerRound; ++Index)
					{
						const UObject* Read = Weaks[Index].Get(true);
						if (Read && Read != Objects[Index]) ++RoundWrongReads;
					}
				}
			});
			CollectGarbage();
			for (int32 Index = 0; Index < PerRound; ++Index) NewObject<UTexture2D>();
			bRunning = false;
			Reader.join();
			WrongReads += RoundWrongReads;
			for (const FWeakObjectPtr& Weak : Weaks) Survivors += Weak.Get(true) ? 1 : 0;
		}
		CollectGarbage();
		EXPECT_EQ(WrongReads, 0);
		EXPECT_EQ(Survivors, 0);
	}
}
