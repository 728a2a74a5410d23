/*
 * Compares GetObjectsWithOuter with a plain walk over live objects, which serves as the reference
 * for both content and order. A small tree of objects is changed step by step, through
 * destruction, a move to another package and marking as garbage, and the two are compared again
 * after each step.
 */
#include "EnginePrinters.h"
#include "ReflectionFixture.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
	TArray<UObject*> WithOuter(const UObject* Outer, bool bNested)
	{
		TArray<UObject*> Found;
		GetObjectsWithOuter(Outer, Found, bNested);
		return Found;
	}

	// What a walk of every live object finds inside Outer, in the walk's order.
	TArray<UObject*> WalkedWithin(const UObject* Outer, bool bNested)
	{
		TArray<UObject*> Found;
		for (TObjectIterator<UObject> It; It; ++It)
		{
			// IsIn follows the whole chain of outers, while the direct case looks at the immediate
			// one only.
			if (bNested ? It->IsIn(Outer) : It->GetOuter() == Outer) Found.Add(*It);
		}
		return Found;
	}

	// Compares the order with the walk for both depths, then the nested result with Expected as a
	// set, so callers need not know the order.
	void ExpectWalkedWithin(const UObject* Outer, std::set<UObject*> Expected)
	{
		for (const bool bNested : {false, true})
		{
			EXPECT_EQ(WithOuter(Outer, bNested), WalkedWithin(Outer, bNested)) << "nested " << bNested;
		}
		const TArray<UObject*> Nested = WithOuter(Outer, true);
		EXPECT_EQ(std::set<UObject*>(Nested.begin(), Nested.end()), Expected);
	}

	// Rooted, so the object survives the collection in the middle of the test.
	UReflectionFixture* Kept(UObject* Outer, const TCHAR* Name)
	{
		UReflectionFixture* Made = NewObject<UReflectionFixture>(Outer, FName(Name));
		Made->AddToRoot();
		return Made;
	}

	// A destroyed object's slot is taken by the next object made, so the object order is not the
	// order of making.
	TEST(ObjectsWithOuter, GivesWhatIsInsideAnOuterInObjectOrderThroughDestructionRenamesAndGarbage)
	{
		UPackage* Held = CreatePackage(TEXT("/Game/Outers/Held"));
		UPackage* Other = CreatePackage(TEXT("/Game/Outers/Other"));
		Held->AddToRoot();
		Other->AddToRoot();
		UReflectionFixture* First = Kept(Held, TEXT("First"));
		NewObject<UReflectionFixture>(Held, TEXT("Dropped"));
		UReflectionFixture* Inner = Kept(First, TEXT("Inner"));
		UReflectionFixture* Deepest = Kept(Inner, TEXT("Deepest"));
		// Dropped alone is not rooted, so it is destroyed and leaves a free slot between First and
		// Inner, which Late can take.
		CollectGarbage();
		ASSERT_EQ(StaticFindObjectFast(nullptr, Held, TEXT("Dropped")), nullptr);
		UReflectionFixture* Late = Kept(Held, TEXT("Late"));

		ExpectWalkedWithin(Held, {First, Inner, Deepest, Late});
		EXPECT_EQ(WithOuter(Held, false), WalkedWithin(Held, false));
		// First and Late; Inner and Deepest sit further down.
		EXPECT_EQ(WithOuter(Held, false).Num(), 2);

		// A null name keeps the current one, so only the outer changes.
		ASSERT_TRUE(Deepest->Rename(nullptr, Other));
		ExpectWalkedWithin(Held, {First, Inner, Late});
		ExpectWalkedWithin(Other, {Deepest});
		ExpectWalkedWithin(Inner, {});

		Late->RemoveFromRoot();
		// Marked but not yet collected: the object still exists in memory and must already be left
		// out.
		Late->MarkAsGarbage();
		ExpectWalkedWithin(Held, {First, Inner});

		// Packages have no outer, yet asking with null must not list them.
		EXPECT_TRUE(WithOuter(nullptr, true).IsEmpty());
		EXPECT_TRUE(WithOuter(nullptr, false).IsEmpty());
	}
}
