/*
 * Checks how the functions and dynamic delegates of a fixture class appear to reflection, and how
 * they run when reached by name. The first tests look a UFunction up and compare its flags,
 * metadata and parameter layout. The next call through ProcessEvent, which reads and writes one
 * block of memory laid out by those same offsets. Delegates bind to an object and a function name,
 * so they rest on the same lookup, and the last tests cover events whose body depends on the
 * object's class. Raw pointers alone hold the fixtures, so none may be used after a collection.
 */
#include "EnginePrinters.h"
#include "FunctionFixture.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/StructOnScope.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
	UFunctionFixture* MakeFixture()
	{
		return NewObject<UFunctionFixture>();
	}

	// Searches the class itself, so no instance is needed. An unknown name gives null.
	UFunction* FixtureFunction(const TCHAR* Name)
	{
		return UFunctionFixture::StaticClass()->FindFunctionByName(Name);
	}

	// Writes each parameter as name@offset, then its flags in a fixed order and a semicolon, so
	// that one string comparison checks names, order, layout and flags together.
	FString ParmSummary(const UFunction* Function)
	{
		FString Summary;
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			Summary += FString::Printf(TEXT("%s@%d"), *It->GetName(), It->GetOffset_ForInternal());
			// A return value carries the out flag as well, so it is tested for first; the other
			// way round it would be listed as "out".
			if (It->HasAnyPropertyFlags(CPF_ReturnParm)) Summary += TEXT(" return");
			else if (It->HasAnyPropertyFlags(CPF_OutParm)) Summary += TEXT(" out");
			if (It->HasAnyPropertyFlags(CPF_ConstParm)) Summary += TEXT(" const");
			if (It->HasAnyPropertyFlags(CPF_ReferenceParm)) Summary += TEXT(" ref");
			Summary += TEXT(";");
		}
		return Summary;
	}

	TEST(Functions, AreReflectedWithFlagsParametersAndMetadata)
	{
		UFunction* Add = FixtureFunction(TEXT("Add"));
		ASSERT_NE(Add, nullptr);
		EXPECT_TRUE(Add->HasAllFunctionFlags(FUNC_Static | FUNC_Public | FUNC_Native | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_HasDefaults));
		EXPECT_EQ(Add->GetMetaData(TEXT("Category")), FString(TEXT("Fixture|Maths")));
		EXPECT_EQ(Add->GetMetaData(TEXT("DisplayName")), FString(TEXT("Add Two")));
		EXPECT_EQ(Add->GetMetaData(TEXT("ToolTip")), FString(TEXT("Adds two numbers.")));
		EXPECT_EQ(Add->GetMetaData(TEXT("CPP_Default_B")), FString(TEXT("2")));
		EXPECT_EQ(Add->NumParms, 3);
		// Three 4-byte values: A at 0, B at 4 and the return value at 8 end at byte 12.
		EXPECT_EQ(Add->ParmsSize, 12);
		EXPECT_EQ(Add->ReturnValueOffset, 8);
		EXPECT_EQ(ParmSummary(Add), FString(TEXT("A@0;B@4;ReturnValue@8 return;")));
		EXPECT_TRUE(Add->GetReturnProperty()->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
		EXPECT_EQ(Add->GetOuterUClass(), UFunctionFixture::StaticClass());

		UFunction* Describe = FixtureFunction(TEXT("Describe"));
		ASSERT_NE(Describe, nullptr);
		EXPECT_TRUE(Describe->HasAllFunctionFlags(FUNC_Const | FUNC_HasOutParms | FUNC_BlueprintCallable));
		EXPECT_FALSE(Describe->HasAnyFunctionFlags(FUNC_Static | FUNC_BlueprintPure));
		// Laid out as the struct a caller of ProcessEvent writes by hand.
		struct FDescribeParms
		{
			FString Prefix;
			FString OutText;
			int32 Counter;
			float Scale;
			bool bLoud;
			bool ReturnValue;
		};
		// The offsets are taken from the struct above rather than written as numbers, because they
		// depend on the size and alignment of FString. Prefix comes first and so is at 0.
		EXPECT_EQ(ParmSummary(Describe), FString::Printf(TEXT("Prefix@0 const;OutText@%d out;Counter@%d out ref;Scale@%d;bLoud@%d;ReturnValue@%d return;"),
			int32(offsetof(FDescribeParms, OutText)), int32(offsetof(FDescribeParms, Counter)), int32(offsetof(FDescribeParms, Scale)),
			int32(offsetof(FDescribeParms, bLoud)), int32(offsetof(FDescribeParms, ReturnValue))));
		// Defaults are kept as text, a float with six decimals, so 1.5 has to be compared as
		// "1.500000".
		EXPECT_EQ(Describe->GetMetaData(TEXT("CPP_Default_Scale")), FString(TEXT("1.500000")));
		EXPECT_EQ(Describe->GetMetaData(TEXT("CPP_Default_bLoud")), FString(TEXT("false")));
		EXPECT_EQ(Describe->ParmsSize, sizeof(FDescribeParms));

		UFunction* Hidden = FixtureFunction(TEXT("Hidden"));
		ASSERT_NE(Hidden, nullptr);
		EXPECT_TRUE(Hidden->HasAnyFunctionFlags(FUNC_Private));
		EXPECT_EQ(Hidden->ParmsSize, 0);
		// The largest 16-bit value means that there is no return value; 0 could not, being a valid
		// offset.
		EXPECT_EQ(Hidden->ReturnValueOffset, MAX_uint16);
	}

	TEST(Functions, AreFoundByNameIgnoringCaseOnTheObjectsOfTheirClass)
	{
		UFunctionFixture* Fixture = MakeFixture();
		EXPECT_EQ(Fixture->FindFunction(TEXT("twice")), FixtureFunction(TEXT("Twice")));
		EXPECT_EQ(Fixture->FindFunction(TEXT("Missing")), nullptr);
		// The search climbs to parent classes and not down to children, so UObject does not know a
		// function that its subclass declares.
		EXPECT_EQ(UObject::StaticClass()->FindFunctionByName(TEXT("Twice")), nullptr);
	}

	TEST(ProcessEvent, RunsTheNativeCodeOnAStructBuiltByHand)
	{
		UFunctionFixture* Fixture = MakeFixture();
		// Must match Add's parameters in order and type, as ProcessEvent goes by offset and cannot
		// check the struct. 40 and 2 go in at 0 and 4, and 42 comes back at 8.
		struct
		{
			int32 A;
			int32 B;
			int32 ReturnValue;
		} Parms{40, 2, 0};
		Fixture->ProcessEvent(Fixture->FindFunction(TEXT("Add")), &Parms);
		EXPECT_EQ(Parms.ReturnValue, 42);

		Fixture->ProcessEvent(Fixture->FindFunction(TEXT("Ping")), nullptr);
		EXPECT_EQ(Fixture->Pings, 1);
	}

	TEST(ProcessEvent, WritesOutParametersIntoAStructOnScope)
	{
		UFunctionFixture* Fixture = MakeFixture();
		UFunction* Describe = Fixture->FindFunction(TEXT("Describe"));
		// Allocates the parameter block and constructs each parameter in it, so the strings are
		// valid objects before they are assigned. The block is destroyed with this variable, so
		// results must be read before the scope ends.
		FStructOnScope Parms(Describe);
		uint8* Memory = Parms.GetStructMemory();
		ASSERT_TRUE(Describe->FindPropertyByName(TEXT("Prefix"))->ImportText_Direct(TEXT("Take"), Describe->FindPropertyByName(TEXT("Prefix"))->ContainerPtrToValuePtr(Memory), nullptr, PPF_None));
		*Describe->FindPropertyByName(TEXT("Counter"))->ContainerPtrToValuePtr<int32>(Memory) = 6;
		*Describe->FindPropertyByName(TEXT("Scale"))->ContainerPtrToValuePtr<float>(Memory) = 2.0f;
		*Describe->FindPropertyByName(TEXT("bLoud"))->ContainerPtrToValuePtr<bool>(Memory) = true;
		Fixture->ProcessEvent(Describe, Memory);
		// Results come back in the block that carried the arguments: Counter went in as 6 and is
		// now 7, and the text already shows the 7.
		EXPECT_EQ(*Describe->FindPropertyByName(TEXT("OutText"))->ContainerPtrToValuePtr<FString>(Memory), FString(TEXT("Take7 x2.0!")));
		EXPECT_EQ(*Describe->FindPropertyByName(TEXT("Counter"))->ContainerPtrToValuePtr<int32>(Memory), 7);
		EXPECT_TRUE(*Describe->GetReturnProperty()->ContainerPtrToValuePtr<bool>(Memory));
	}

	TEST(DynamicDelegates, BindToAFunctionByNameAndFireWhileTheObjectLives)
	{
		UFunctionFixture* Fixture = MakeFixture();
		FFixtureEvent Event;
		EXPECT_FALSE(Event.ExecuteIfBound());
		Event.BindUFunction(Fixture, TEXT("Ping"));
		EXPECT_TRUE(Event.IsBound());
		EXPECT_TRUE(Event.ExecuteIfBound());
		EXPECT_EQ(Fixture->Pings, 1);

		FFixtureQuery Query;
		Query.BindUFunction(Fixture, TEXT("Twice"));
		EXPECT_EQ(Query.Execute(21), 42);

		FFixtureEvent Misnamed;
		// Binding to an unknown name does not fail here; the delegate just reports itself unbound
		// and does nothing when fired.
		Misnamed.BindUFunction(Fixture, TEXT("NoSuchFunction"));
		EXPECT_FALSE(Misnamed.IsBound());
		EXPECT_FALSE(Misnamed.ExecuteIfBound());
	}

	TEST(DynamicDelegates, DoNothingOnceTheirObjectIsDestroyed)
	{
		UFunctionFixture* Fixture = MakeFixture();
		FFixtureEvent Event;
		Event.BindUFunction(Fixture, TEXT("Ping"));
		FFixtureChanged Changed;
		FScriptDelegate Binding;
		Binding.BindUFunction(Fixture, TEXT("Changed"));
		Changed.AddUnique(Binding);
		// Delegates refer to their object weakly, so marking it is enough to unbind them, before
		// any collection runs.
		Fixture->MarkAsGarbage();
		EXPECT_FALSE(Event.IsBound());
		EXPECT_FALSE(Event.ExecuteIfBound());
		CollectGarbage();
		EXPECT_FALSE(Event.ExecuteIfBound());
		EXPECT_FALSE(Changed.IsBound());
		// The one binding is dead, so the broadcast has to return without calling anything.
		Changed.Broadcast(TEXT("ignored"));
	}

	TEST(DynamicDelegates, BroadcastToEachBindingOnce)
	{
		UFunctionFixture* First = MakeFixture();
		UFunctionFixture* Second = MakeFixture();
		FScriptDelegate ToFirst;
		ToFirst.BindUFunction(First, TEXT("Changed"));
		FScriptDelegate ToSecond;
		ToSecond.BindUFunction(Second, TEXT("Changed"));
		First->OnChanged.AddUnique(ToFirst);
		// The second copy must be dropped: kept, it would run First's handler twice and leave
		// "cutcut" after one broadcast.
		First->OnChanged.AddUnique(ToFirst);
		First->OnChanged.AddUnique(ToSecond);
		First->OnChanged.Broadcast(TEXT("cut"));
		EXPECT_EQ(First->Changes, FString(TEXT("cut")));
		EXPECT_EQ(Second->Changes, FString(TEXT("cut")));
		// Removes by object, whatever the function name, so the next broadcast changes First's
		// text to "cut!" and leaves Second's at "cut".
		First->OnChanged.RemoveAll(Second);
		First->OnChanged.Broadcast(TEXT("!"));
		EXPECT_EQ(First->Changes, FString(TEXT("cut!")));
		EXPECT_EQ(Second->Changes, FString(TEXT("cut")));
	}

	TEST(DynamicDelegates, AreReflectedAsPropertiesWithTheirSignatures)
	{
		// CastField gives null for a property of another kind, so the null check below also proves
		// that this is a single-cast delegate.
		const FDelegateProperty* Event = CastField<FDelegateProperty>(UFunctionFixture::StaticClass()->FindPropertyByName(TEXT("OnEvent")));
		ASSERT_NE(Event, nullptr);
		EXPECT_EQ(Event->SignatureFunction->GetName(), FString(TEXT("FixtureEvent__DelegateSignature")));
		EXPECT_TRUE(Event->SignatureFunction->HasAllFunctionFlags(FUNC_Delegate));
		EXPECT_EQ(Event->GetCPPType(), FString(TEXT("FFixtureEvent")));

		const FMulticastDelegateProperty* Changed = CastField<FMulticastDelegateProperty>(UFunctionFixture::StaticClass()->FindPropertyByName(TEXT("OnChanged")));
		ASSERT_NE(Changed, nullptr);
		EXPECT_TRUE(Changed->HasAnyPropertyFlags(CPF_BlueprintAssignable));
		EXPECT_TRUE(Changed->SignatureFunction->HasAllFunctionFlags(FUNC_Delegate | FUNC_MulticastDelegate));
		EXPECT_EQ(ParmSummary(Changed->SignatureFunction), FString(TEXT("Text@0 const;")));
		EXPECT_EQ(FindReflectedField(TEXT("/Script/StandInFixtures.FixtureChanged__DelegateSignature")), Changed->SignatureFunction);

		const UFunction* Query = FFixtureQuery::GetSignatureFunction();
		EXPECT_EQ(ParmSummary(Query), FString(TEXT("Value@0;ReturnValue@4 return;")));
	}

	TEST(BlueprintEvents, RunTheImplementationOfTheObjectsClassByName)
	{
		// Both objects are called through the base type, so the differing results for 3, 6 and 9,
		// show that the object's own class picks the implementation.
		const struct
		{
			UFunctionFixture* Object;
			int32 Result;
			const TCHAR* Note;
		} Cases[] = {{NewObject<UFunctionFixture>(), 6, TEXT("base")}, {NewObject<UFunctionFixtureChild>(), 9, TEXT("child")}};
		for (const auto& Case : Cases)
		{
			FString Note;
			EXPECT_EQ(Case.Object->Scale(3, Note), Case.Result);
			EXPECT_EQ(Note, FString(Case.Note));
		}
		const UFunction* Scale = FixtureFunction(TEXT("Scale"));
		EXPECT_TRUE(Scale->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Native | FUNC_BlueprintCallable | FUNC_HasOutParms));
		EXPECT_FALSE(Scale->HasAnyFunctionFlags(FUNC_Final));
	}

	TEST(BlueprintEvents, AnEventOnlyABlueprintImplementsReturnsItsDefault)
	{
		EXPECT_EQ(MakeFixture()->Estimate(2.5f), 0.0f);
		const UFunction* Estimate = FixtureFunction(TEXT("Estimate"));
		EXPECT_TRUE(Estimate->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent));
		// Without the native flag there is no C++ body to fall back on, which is why the call
		// above gives a zero value. Not being final leaves the event open to overriding.
		EXPECT_FALSE(Estimate->HasAnyFunctionFlags(FUNC_Native | FUNC_Final));
	}
}
