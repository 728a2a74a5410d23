/*
 * Checks ownership in TUniquePtr by counting destructor calls through counters that live in the
 * test, outside the objects, so they can still be read once an object is gone.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	struct FCountedBase
	{
		explicit FCountedBase(int32* InDestroyed) : Destroyed(InDestroyed) {}
		virtual ~FCountedBase() { ++*Destroyed; }
		int32* Destroyed;
	};

	struct FCountedDerived final : FCountedBase
	{
		FCountedDerived(int32* InDestroyed, int32* InDerivedDestroyed) : FCountedBase(InDestroyed), DerivedDestroyed(InDerivedDestroyed) {}
		// Runs before the base destructor, so destroying a whole derived object adds one to each
		// counter. Without the virtual base destructor, deletion through a base pointer would be
		// undefined.
		~FCountedDerived() override { ++*DerivedDestroyed; }
		int32* DerivedDestroyed;
	};

	TEST(UniquePtr, OwnsItsObjectUntilResetAndHandsItOnWhenMovedOrReleased)
	{
		int32 Destroyed = 0;
		TUniquePtr<FCountedBase> First = MakeUnique<FCountedBase>(&Destroyed);
		FCountedBase* const Object = First.Get();
		TUniquePtr<FCountedBase> Second = MoveTemp(First);
		EXPECT_FALSE(First.IsValid());
		EXPECT_EQ(First, nullptr);
		EXPECT_EQ(Second.Get(), Object);
		EXPECT_EQ(Destroyed, 0);

		// Takes the new object and destroys the first, so the count goes from 0 to 1.
		Second.Reset(new FCountedBase(&Destroyed));
		EXPECT_EQ(Destroyed, 1);
		FCountedBase* Released = Second.Release();
		EXPECT_FALSE(Second);
		EXPECT_EQ(Destroyed, 1);
		// Release destroyed nothing and left the raw pointer as the only owner, so it is adopted
		// again here. Assigning null then destroys it and the count reaches 2.
		TUniquePtr<FCountedBase> Readopted(Released);
		Readopted = nullptr;
		EXPECT_EQ(Destroyed, 2);
	}

	TEST(UniquePtr, ADerivedObjectHeldThroughItsBaseIsDestroyedWhole)
	{
		int32 Destroyed = 0;
		int32 DerivedDestroyed = 0;
		{
			TUniquePtr<FCountedBase> Base = MakeUnique<FCountedDerived>(&Destroyed, &DerivedDestroyed);
			EXPECT_TRUE(Base.IsValid());
		}
		EXPECT_EQ(Destroyed, 1);
		EXPECT_EQ(DerivedDestroyed, 1);
	}

	TEST(UniquePtr, MakeUniqueOfAnArrayValueInitialisesItsElements)
	{
		TUniquePtr<int32[]> Numbers = MakeUnique<int32[]>(5);
		for (int32 Index = 0; Index < 5; ++Index) EXPECT_EQ(Numbers[Index], 0);
		Numbers[4] = 7;
		EXPECT_EQ(Numbers.Get()[4], 7);
	}
}
