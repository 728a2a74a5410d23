// Engine functions called by name with their arguments as text, on a function library, a class,
// a Blueprint, an object and an actor.
#include "CallByNameFixtures.h"
#include "CoreGlobals.h"
#include "EditorFrame.h"
#include "Engine/Blueprint.h"
#include "Engine/World.h"
#include "Reflection/FunctionsByName.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Calls reflected functions by name and compares what they recorded. Argument text is split at
	// "|" into pieces that fill a parameter block in order, and the block can be exported as text
	// again. The fixture's library notes each call in a static list, which SetUp clears, while the
	// counter classes and the actor keep their results in members. Further tests cover which class
	// a target's functions come from, which object they run on, and binding a function to an
	// actor's event.
	UFunction* LibraryFunction(const TCHAR* Name)
	{
		return UCallByNameTestLibrary::StaticClass()->FindFunctionByName(Name);
	}

	class FunctionsByName : public testing::Test
	{
	protected:
		void SetUp() override { UCallByNameTestLibrary::Calls.Reset(); }
		// The switch is a global, and the test that sets it ends with it on, so it is turned off
		// for the tests that follow.
		void TearDown() override { GAllowActorScriptExecutionInEditor = false; }

		static UClass* Library() { return UCallByNameTestLibrary::StaticClass(); }
	};

	TEST_F(FunctionsByName, ArgumentPiecesFillTheParametersInOrderAndGapsTakeTheDeclaredDefaults)
	{
		struct FCase
		{
			const TCHAR* Arguments;
			const TCHAR* Call;
		};
		// "5||abc" splits into 5, an empty piece and abc. The empty piece gives the second
		// parameter its declared 2.5. Pieces missing at the end act the same way, and a surplus
		// fourth piece is ignored.
		const FCase Cases[] = {
			{TEXT("5||abc"), TEXT("SetValue(5, 2.5, abc)")},
			{TEXT(""), TEXT("SetValue(0, 2.5, none)")},
			{TEXT("7"), TEXT("SetValue(7, 2.5, none)")},
			{TEXT("1|0.5|x|surplus"), TEXT("SetValue(1, 0.5, x)")},
			// A piece that does not read leaves its parameter alone and the call goes ahead.
			{TEXT("many|1.5|t"), TEXT("SetValue(0, 1.5, t)")},
		};
		for (const FCase& Case : Cases)
		{
			// The whole list is compared, so it has to be empty before each case.
			UCallByNameTestLibrary::Calls.Reset();
			// The name is given in lower case, while the recorded call has the function's own
			// spelling.
			EXPECT_TRUE(InvokeFunctionByName(Library(), TEXT("setvalue"), Case.Arguments)) << TCHAR_TO_UTF8(Case.Arguments);
			EXPECT_EQ(UCallByNameTestLibrary::Calls, TArray<FString>{Case.Call}) << TCHAR_TO_UTF8(Case.Arguments);
		}
	}

	TEST_F(FunctionsByName, AReturnValueTakesAPieceOfItsOwn)
	{
		// Negate's parameters are Value, then ReturnValue.
		EXPECT_TRUE(InvokeFunctionByName(Library(), TEXT("Negate"), TEXT("4|99")));
		// The second piece goes to the return value's slot, so 99 neither reaches Value nor makes
		// the call fail.
		EXPECT_EQ(UCallByNameTestLibrary::Calls, TArray<FString>{TEXT("Negate(4)")});
		const TSharedPtr<FStructOnScope> Params = MakeFunctionParams(LibraryFunction(TEXT("Negate")), TEXT("4|99"));
		// The export covers the return value's slot too, so the 99 read into it comes out again.
		EXPECT_EQ(ExportFunctionArguments(LibraryFunction(TEXT("Negate")), Params), FString(TEXT("4|99")));
	}

	TEST_F(FunctionsByName, ExportedArgumentsReadBackAsTheSameValues)
	{
		UFunction* Pair = LibraryFunction(TEXT("Pair"));
		EXPECT_EQ(ExportFunctionArguments(Pair, MakeFunctionParams(Pair, TEXT("1|2"))), FString(TEXT("1|2")));
		UFunction* SetValue = LibraryFunction(TEXT("SetValue"));
		// The gap was filled when the block was made, so the export writes 2.5 in its place:
		// 5||abc becomes 5|2.5|abc.
		EXPECT_EQ(ExportFunctionArguments(SetValue, MakeFunctionParams(SetValue, TEXT("5||abc"))), FString(TEXT("5|2.5|abc")));
		UFunction* Tag = LibraryFunction(TEXT("Tag"));
		EXPECT_EQ(ExportFunctionArguments(Tag, MakeFunctionParams(Tag, TEXT("Take One|True"))), FString(TEXT("Take One|True")));

		// The separator inside a value is written as it is, and reads back as two pieces.
		const TSharedPtr<FStructOnScope> Params = MakeFunctionParams(SetValue, TEXT(""));
		*SetValue->FindPropertyByName(TEXT("Text"))->ContainerPtrToValuePtr<FString>(Params->GetStructMemory()) = TEXT("a|b");
		// Text was set in the block directly, because argument text cannot deliver a value that
		// contains the separator.
		const FString Exported = ExportFunctionArguments(SetValue, Params);
		EXPECT_EQ(Exported, FString(TEXT("0|2.5|a|b")));
		// 0|2.5|a|b reads as four pieces for three parameters: Text takes a, and b is surplus.
		const TSharedPtr<FStructOnScope> ReadBack = MakeFunctionParams(SetValue, Exported);
		EXPECT_EQ(*SetValue->FindPropertyByName(TEXT("Text"))->ContainerPtrToValuePtr<FString>(ReadBack->GetStructMemory()), FString(TEXT("a")));
	}

	TEST_F(FunctionsByName, TheFilterKeepsFunctionsOfThatManyParametersWithTheReturnValueCounted)
	{
		// Negate has one input, and its return value makes it two. The names come unsorted.
		EXPECT_EQ(GetFunctionNames(Library(), 2), (TArray<FString>{TEXT("Pair"), TEXT("Negate"), TEXT("Tag")}));
		EXPECT_EQ(GetFunctionNames(Library(), 3), TArray<FString>{TEXT("SetValue")});
		// 255 is no count to match here: functions of two and of three parameters are all listed.
		// 128 gives the same list.
		EXPECT_EQ(GetFunctionNames(Library(), 255), (TArray<FString>{TEXT("SetValue"), TEXT("Pair"), TEXT("Negate"), TEXT("Tag")}));
		EXPECT_EQ(GetFunctionNames(Library(), 128), GetFunctionNames(Library(), 255));
		// A class's own functions come first, then its super class's.
		EXPECT_EQ(GetFunctionNames(UCallCounterChild::StaticClass(), 255), (TArray<FString>{TEXT("Reset"), TEXT("Count")}));
	}

	TEST_F(FunctionsByName, TheOwnerIsTheTypeItselfABlueprintsGeneratedClassOrTheObjectsClass)
	{
		UBlueprint* Compiled = NewObject<UBlueprint>();
		// Set by hand, so no Blueprint has to be compiled; the other Blueprint is left without a
		// generated class.
		Compiled->GeneratedClass = UCallCounterChild::StaticClass();
		UBlueprint* Uncompiled = NewObject<UBlueprint>();
		UCallCounter* Counter = NewObject<UCallCounter>();
		EXPECT_EQ(ResolveFunctionOwnerClass(Library()), Library());
		// A function is itself a reflected type, so it comes back unchanged, just as a class does.
		EXPECT_EQ(ResolveFunctionOwnerClass(LibraryFunction(TEXT("Pair"))), LibraryFunction(TEXT("Pair")));
		EXPECT_EQ(ResolveFunctionOwnerClass(Compiled), UCallCounterChild::StaticClass());
		EXPECT_EQ(ResolveFunctionOwnerClass(Uncompiled), UBlueprint::StaticClass());
		EXPECT_EQ(ResolveFunctionOwnerClass(Counter), UCallCounter::StaticClass());
		EXPECT_EQ(FindFunctionByNameIgnoreCase(nullptr, TEXT("Count")), nullptr);
		// The search goes up to the super class, and what it finds is the parent's own function
		// object.
		EXPECT_EQ(FindFunctionByNameIgnoreCase(UCallCounterChild::StaticClass(), TEXT("COUNT")), UCallCounter::StaticClass()->FindFunctionByName(TEXT("Count")));
		// The whole name has to match; a leading part of it is not enough.
		EXPECT_EQ(FindFunctionByNameIgnoreCase(UCallCounterChild::StaticClass(), TEXT("Coun")), nullptr);
	}

	TEST_F(FunctionsByName, AClassOrBlueprintTargetsFunctionsRunOnItsClassDefaultObject)
	{
		UCallCounter* Defaults = GetMutableDefault<UCallCounter>();
		UCallCounterChild* ChildDefaults = GetMutableDefault<UCallCounterChild>();
		// Class default objects are shared by the whole process, so counts from earlier calls have
		// to be cleared.
		Defaults->Calls = 0;
		ChildDefaults->Calls = 0;

		EXPECT_TRUE(InvokeFunctionByName(UCallCounter::StaticClass(), TEXT("count"), TEXT("3")));
		EXPECT_EQ(Defaults->Calls, 3);

		UBlueprint* Blueprint = NewObject<UBlueprint>();
		Blueprint->GeneratedClass = UCallCounterChild::StaticClass();
		EXPECT_TRUE(InvokeFunctionByName(Blueprint, TEXT("Count"), TEXT("2")));
		// The child class has a default object of its own, which takes this call.
		EXPECT_EQ(ChildDefaults->Calls, 2);
		// Without a generated class a Blueprint offers only its own class's functions.
		EXPECT_FALSE(InvokeFunctionByName(NewObject<UBlueprint>(), TEXT("Count"), TEXT("2")));

		UCallCounter* Counter = NewObject<UCallCounter>();
		EXPECT_TRUE(InvokeFunctionByName(Counter, TEXT("Count"), TEXT("4")));
		EXPECT_EQ(Counter->Calls, 4);
		// Still 3 after the calls on the child's defaults and on an instance: neither touched the
		// parent's default object.
		EXPECT_EQ(Defaults->Calls, 3);
	}

	TEST_F(FunctionsByName, TheActorScriptSwitchIsOnForTheCallAndAsBeforeAfterIt)
	{
		// Both starting values are tried, since a call that simply switched the flag off
		// afterwards would pass with false alone.
		for (const bool bBefore : {false, true})
		{
			GAllowActorScriptExecutionInEditor = bBefore;
			// Cleared in each round, so that a true can only come from this round's call.
			UCallByNameTestLibrary::bScriptExecutionAllowedInCall = false;
			EXPECT_TRUE(InvokeFunctionByName(Library(), TEXT("SetValue"), TEXT("1")));
			EXPECT_TRUE(UCallByNameTestLibrary::bScriptExecutionAllowedInCall);
			EXPECT_EQ(GAllowActorScriptExecutionInEditor, bBefore);

			// A name that is not found must leave the switch as it was, too.
			EXPECT_FALSE(InvokeFunctionByName(Library(), TEXT("NoSuchFunction"), TEXT("1")));
			EXPECT_EQ(GAllowActorScriptExecutionInEditor, bBefore);
		}
		// One SetValue for each of the two rounds; the unknown function added nothing.
		EXPECT_EQ(UCallByNameTestLibrary::Calls.Num(), 2);
	}

	TEST(FunctionsByNameOnActors, AnActorsFunctionsAndEventsAreFoundIgnoringCase)
	{
		FEditorFrame Frame;
		// Two actors of one class: Owner has the event and Target receives it, so a value in
		// Target->Received has crossed from one to the other.
		ACallTargetActor* Owner = Frame.GetEditorWorld()->SpawnActor<ACallTargetActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		ACallTargetActor* Target = Frame.GetEditorWorld()->SpawnActor<ACallTargetActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		EXPECT_TRUE(InvokeFunctionByName(Target, TEXT("PING"), TEXT("2")));
		EXPECT_EQ(Target->Pings, 2);

		EXPECT_EQ(GetDelegatePropertyNames(ACallTargetActor::StaticClass()), TArray<FString>{TEXT("OnSignal")});
		EXPECT_TRUE(HasDelegateProperty(ACallTargetActor::StaticClass(), TEXT("onsignal")));
		EXPECT_FALSE(HasDelegateProperty(ACallTargetActor::StaticClass(), TEXT("OnOther")));
		EXPECT_EQ(FindDelegatePropertyByNameIgnoreCase(ACallTargetActor::StaticClass(), TEXT("ONSIGNAL"))->GetFName(), FName(TEXT("OnSignal")));

		// An unknown event, an unknown function and a null target are each refused with false
		// before the valid binding is made.
		EXPECT_FALSE(BindFunctionToDelegateProperty(Owner, TEXT("OnOther"), Target, TEXT("Receive")));
		EXPECT_FALSE(BindFunctionToDelegateProperty(Owner, TEXT("OnSignal"), Target, TEXT("Missing")));
		EXPECT_FALSE(BindFunctionToDelegateProperty(Owner, TEXT("OnSignal"), nullptr, TEXT("Receive")));
		EXPECT_TRUE(BindFunctionToDelegateProperty(Owner, TEXT("onsignal"), Target, TEXT("Receive")));
		Owner->OnSignal.Broadcast(9);
		// A single 9 shows that the one successful binding was called exactly once.
		EXPECT_EQ(Target->Received, TArray<int32>{9});
	}
}
