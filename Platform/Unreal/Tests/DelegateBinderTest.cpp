/*
 * Ties delegates to objects with a limited life and checks what happens once the object is gone.
 * Each lifetime test first calls the binding to show that it works, then ends the object and
 * expects the binding to report itself unbound and to run nothing. A last test puts an event
 * inside an owner that does the broadcasting.
 */
#include "CoreMinimal.h"
#include "FunctionFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	DECLARE_DELEGATE(FBinderPing);
	DECLARE_MULTICAST_DELEGATE(FBinderPings);

	// How a bound UObject goes away.
	enum class EObjectEnd { Collected, MarkedAsGarbage };

	void EndObject(UFunctionFixture* Object, EObjectEnd End)
	{
		// Collection destroys the object because nothing references it, while marking leaves it in
		// memory but invalid. Bindings must lapse in both cases.
		if (End == EObjectEnd::MarkedAsGarbage) Object->MarkAsGarbage();
		else CollectGarbage();
	}

	TEST(DelegateBinder, AUObjectBindingLapsesWhenItsObjectGoes)
	{
		for (const EObjectEnd End : {EObjectEnd::Collected, EObjectEnd::MarkedAsGarbage})
		{
			UFunctionFixture* Object = NewObject<UFunctionFixture>();
			const FBinderPing Single = FBinderPing::CreateUObject(Object, &UFunctionFixture::Ping);
			FBinderPings Multi;
			Multi.AddUObject(Object, &UFunctionFixture::Ping);
			int32 LambdaCalls = 0;
			Multi.AddWeakLambda(Object, [&LambdaCalls] { ++LambdaCalls; });

			EXPECT_TRUE(Single.ExecuteIfBound());
			Multi.Broadcast();
			// One ping came from the single delegate and one from the multicast; the weak lambda
			// adds to its own counter.
			EXPECT_EQ(Object->Pings, 2);
			EXPECT_EQ(LambdaCalls, 1);

			EndObject(Object, End);
			EXPECT_FALSE(Single.IsBound());
			EXPECT_FALSE(Single.ExecuteIfBound());
			EXPECT_FALSE(Multi.IsBound());
			Multi.Broadcast();
			EXPECT_EQ(LambdaCalls, 1);
			// Clears away the object that was only marked before the next round starts.
			CollectGarbage();
		}
	}

	TEST(DelegateBinder, RemoveAllOfAnObjectRemovesItsWeakLambdasButNotOtherLambdas)
	{
		UFunctionFixture* Object = NewObject<UFunctionFixture>();
		// Rooted for the length of the test, so the weak lambda can go only through RemoveAll and
		// not through its object's end.
		Object->AddToRoot();
		FBinderPings Multi;
		int32 Weak = 0;
		int32 Plain = 0;
		Multi.AddWeakLambda(Object, [&Weak] { ++Weak; });
		Multi.AddLambda([&Plain] { ++Plain; });
		// The count is 1 because the plain lambda belongs to no object and so does not match.
		EXPECT_EQ(Multi.RemoveAll(Object), 1);
		Multi.Broadcast();
		EXPECT_EQ(Weak, 0);
		EXPECT_EQ(Plain, 1);
		Object->RemoveFromRoot();
	}

	class FBinderWidget : public TSharedFromThis<FBinderWidget>
	{
	public:
		// CreateSP on a raw this finds the shared pointer through TSharedFromThis, so the widget
		// must already be owned by one when this is called.
		FBinderPing MakeBinding() { return FBinderPing::CreateSP(this, &FBinderWidget::Clicked); }
		void Clicked() { ++Clicks; }
		int32 Clicks = 0;
	};

	TEST(DelegateBinder, ASharedPointerBindingOfThisLapsesWhenThePointerExpires)
	{
		TSharedPtr<FBinderWidget> Widget = MakeShared<FBinderWidget>();
		const FBinderPing Binding = Widget->MakeBinding();
		EXPECT_TRUE(Binding.ExecuteIfBound());
		EXPECT_EQ(Widget->Clicks, 1);
		// The binding holds the widget weakly: it does not keep it alive.
		EXPECT_EQ(Widget.GetSharedReferenceCount(), 1);
		Widget.Reset();
		EXPECT_FALSE(Binding.IsBound());
		EXPECT_FALSE(Binding.ExecuteIfBound());
	}

	class FBinderOwner
	{
	public:
		DECLARE_EVENT_OneParam(FBinderOwner, FOnChanged, int32);
		FOnChanged& OnChanged() { return Changed; }
		void Change(int32 Value) { Changed.Broadcast(Value); }

	private:
		FOnChanged Changed;
	};

	TEST(DelegateBinder, AnEventTakesBindingsAndItsOwnerBroadcastsIt)
	{
		FBinderOwner Owner;
		int32 Seen = 0;
		const FDelegateHandle Handle = Owner.OnChanged().AddLambda([&Seen](int32 Value) { Seen += Value; });
		Owner.Change(4);
		EXPECT_TRUE(Owner.OnChanged().Remove(Handle));
		Owner.Change(5);
		// Still 4: had the removed handler run again, the sum would be 9.
		EXPECT_EQ(Seen, 4);
	}
}
