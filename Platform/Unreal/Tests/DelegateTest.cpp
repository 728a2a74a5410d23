/*
 * Pins down the calling rules of single and multicast delegates. Most tests let each handler
 * append a word to a string, so the final text shows both which handlers ran and in what order.
 * The multicast tests cover order, changes to the list during a broadcast, copying and removal;
 * the single ones cover rebinding, payloads, unbound calls and independent copies.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnValue, int32);
	DECLARE_DELEGATE_RetVal_TwoParams(int32, FCombine, int32, int32);
	DECLARE_DELEGATE_OneParam(FOnName, const FString&);
	DECLARE_DELEGATE_OneParam(FOnOneValue, int32);
	DECLARE_DELEGATE_RetVal(int32, FCount);

	struct FListener
	{
		// Points at the test's own string, which must therefore be declared before the listener
		// and outlive it.
		std::string* Calls;
		void OnValue(int32 Value) { *Calls += "raw" + std::to_string(Value) + " "; }
		int32 Add(int32 A, int32 B, int32 Payload) const { return A + B + Payload; }
	};

	TEST(MulticastDelegate, BroadcastsNewestFirst)
	{
		std::string Calls;
		FOnValue Event;
		Event.AddLambda([&](int32 V) { Calls += "first" + std::to_string(V) + " "; });
		FListener Listener{&Calls};
		Event.AddRaw(&Listener, &FListener::OnValue);
		// The extra argument is stored with the binding and handed over after the broadcast's own
		// parameters, so Tag receives "third".
		Event.AddLambda([&](int32 V, const char* Tag) { Calls += std::string(Tag) + std::to_string(V) + " "; }, "third");
		Event.Broadcast(1);
		EXPECT_EQ(Calls, "third1 raw1 first1 ");
	}

	TEST(MulticastDelegate, CallsOneAddedDuringABroadcastFromTheNextOne)
	{
		std::string Calls;
		FOnValue Event;
		Event.AddLambda([&](int32 V) {
			Calls += "a" + std::to_string(V) + " ";
			// The condition limits the addition to the first broadcast; without it each call would
			// add one more handler.
			if (V == 1) Event.AddLambda([&](int32 W) { Calls += "late" + std::to_string(W) + " "; });
		});
		Event.Broadcast(1);
		Event.Broadcast(2);
		// Broadcast 1 gives only "a1", since the new handler has to wait. In broadcast 2 it runs
		// first, being the newest, which gives "late2 a2".
		EXPECT_EQ(Calls, "a1 late2 a2 ");
	}

	TEST(MulticastDelegate, SkipsOneRemovedDuringABroadcast)
	{
		std::string Calls;
		FOnValue Event;
		FDelegateHandle Older = Event.AddLambda([&](int32) { Calls += "older "; });
		// The newer handler runs first and removes the older one before its turn comes. In the
		// second broadcast the handle no longer matches anything.
		Event.AddLambda([&](int32) { Calls += "newer "; Event.Remove(Older); });
		Event.Broadcast(0);
		Event.Broadcast(0);
		EXPECT_EQ(Calls, "newer newer ");
	}

	TEST(MulticastDelegate, CopyingCopiesTheList)
	{
		int32 Count = 0;
		FOnValue Event;
		const FDelegateHandle Handle = Event.AddLambda([&](int32) { ++Count; });
		FOnValue Copy = Event;
		// The handle came from the original, yet it also identifies the copied entry. Removing it
		// from the copy leaves the original's list as it was.
		Copy.Remove(Handle);
		Event.Broadcast(0);
		Copy.Broadcast(0);
		EXPECT_EQ(Count, 1);
		EXPECT_TRUE(Event.IsBound());
		EXPECT_FALSE(Copy.IsBound());
	}

	TEST(MulticastDelegate, RemovesEveryBindingOfAnObject)
	{
		std::string Calls;
		FListener Listener{&Calls};
		FOnValue Event;
		Event.AddRaw(&Listener, &FListener::OnValue);
		Event.AddRaw(&Listener, &FListener::OnValue);
		Event.AddLambda([&](int32) { Calls += "lambda "; });
		// The same method was added twice and counts as two bindings, so both go and 2 is
		// returned.
		EXPECT_EQ(Event.RemoveAll(&Listener), 2);
		Event.Broadcast(3);
		EXPECT_EQ(Calls, "lambda ");
	}

	TEST(Delegate, BindingAgainReplacesTheBindingAndPayloadsFollowTheParameters)
	{
		std::string Calls;
		FListener Listener{&Calls};
		FCombine Combine;
		Combine.BindLambda([](int32 A, int32 B) { return A * B; });
		Combine.BindRaw(&Listener, &FListener::Add, 100);
		// 2 + 3 + the payload 100 is 105; the replaced lambda would have returned 6.
		EXPECT_EQ(Combine.Execute(2, 3), 105);
	}

	TEST(Delegate, ExecuteIfBoundOnAnUnboundDelegateDoesNothing)
	{
		FOnName OnName;
		EXPECT_FALSE(OnName.ExecuteIfBound(TEXT("x")));
		FString Seen;
		OnName.BindLambda([&](const FString& Name) { Seen = Name; });
		EXPECT_TRUE(OnName.ExecuteIfBound(TEXT("x")));
		EXPECT_TRUE(Seen.Equals(TEXT("x")));
	}

	TEST(Delegate, ASharedPointerBindingLapsesWithItsObject)
	{
		std::string Calls;
		TSharedPtr<FListener> Listener = MakeShared<FListener>(FListener{&Calls});
		FOnValue Event;
		Event.AddSP(Listener.ToSharedRef(), &FListener::OnValue);
		Event.Broadcast(1);
		// The event holds the listener weakly, so this drops the last reference and broadcast 2
		// finds nobody to call.
		Listener.Reset();
		Event.Broadcast(2);
		EXPECT_EQ(Calls, "raw1 ");
		EXPECT_FALSE(Event.IsBound());
	}

	// Attributes and handlers are copied into widgets: each copy calls a callable of its own, and
	// keeps the bound object and the lapse with its object.
	TEST(Delegate, ACopyHoldsABindingOfItsOwnWithItsObjectAndLapse)
	{
		FCount Counter;
		// The counter lives inside the lambda, so its value shows whether two delegates share a
		// callable or own one each.
		Counter.BindLambda([Count = 0]() mutable { return ++Count; });
		EXPECT_EQ(Counter.Execute(), 1);
		FCount Copy = Counter;
		EXPECT_EQ(Copy.Execute(), 2);
		EXPECT_EQ(Copy.Execute(), 3);
		// The copy began at 1 and went on to 3, while the original continues from its own 1 to 2.
		EXPECT_EQ(Counter.Execute(), 2);
		Counter.Unbind();
		EXPECT_FALSE(Counter.IsBound());
		EXPECT_EQ(Copy.Execute(), 4);

		std::string Calls;
		TSharedPtr<FListener> Listener = MakeShared<FListener>(FListener{&Calls});
		FOnOneValue Bound;
		Bound.BindSP(Listener.ToSharedRef(), &FListener::OnValue);
		FOnOneValue Assigned;
		Assigned = Bound;
		// Assignment has to carry over the object as well as the method, otherwise the lapse after
		// the reset could not work for the copy.
		EXPECT_TRUE(Assigned.IsBoundToObject(Listener.Get()));
		EXPECT_TRUE(Assigned.ExecuteIfBound(1));
		Listener.Reset();
		EXPECT_FALSE(Assigned.IsBound());
		EXPECT_FALSE(Bound.ExecuteIfBound(2));
		EXPECT_EQ(Calls, "raw1 ");
		EXPECT_EQ(FOnOneValue().GetObjectForTimerManager(), nullptr);
	}

	// The DeathTest suffix makes GoogleTest run this suite ahead of the others. The failing call
	// runs in a child process, and its error output must match the given text.
	TEST(DelegateDeathTest, ExecuteOnAnUnboundDelegateIsACheckedFailure)
	{
		FCombine Combine;
		EXPECT_DEATH(Combine.Execute(1, 2), "unbound delegate");
	}
}
