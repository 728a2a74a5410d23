// The core's action events as function references: a real SDL joystick (SDL's virtual one)
// presses a bound button, the real core queues the event in its frame, and the editor runs it.
#include "Behaviour/CoreActionEvents.h"
#include "Bindings/BindingsConversions.h"
#include "CallByNameFixtures.h"
#include "Core/EditorCore.h"
#include "Core/VirtualJoystick.h"
#include "CoreGlobals.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "LogCapture.h"
#include "Modules/ModuleManager.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/String.h"

#include <gtest/gtest.h>

namespace
{
	// The text before the path picks the kind of target: B$ for a function library's class, A$ for
	// an actor.
	const char* const LibraryPath = "B$/Script/VantorEditorTestFixtures.CallByNameTestLibrary";
	const char* const StickName = "Vantor Action Stick";

	Tessaly::ActionEvent EventOf(const char* ClassOrInstance, const char* Function, const char* Parameters)
	{
		Tessaly::ActionEvent Event;
		Event.ClassOrInstance = ClassOrInstance;
		Event.Function = Function;
		Event.Parameters = Parameters;
		return Event;
	}

	// Gives each test a started core, the loaded fixture module and an empty call record. The
	// tests turn an event into an FFunctionRef, directly or through the core's queue, and read the
	// record to see what was called.
	class CoreActionEvents : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(EditorCore::Start());
			// The fixtures are the project's code, whose module the editor loads at start.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("VantorEditorTestFixtures")), nullptr);
			// The record is static and outlives a test, so calls made by an earlier one would
			// otherwise be counted here.
			UCallByNameTestLibrary::Calls.Reset();
		}
		// Puts the global flag back even when a test fails while it is set, so that it does not
		// leak into the next test.
		void TearDown() override { GAllowActorScriptExecutionInEditor = false; }

		static void BindButton(uint32 Joystick, uint8 Button, const char* Function, const char* Parameters)
		{
			Tessaly::ActionBinding Binding;
			Binding.JoystickID = Joystick;
			Binding.BoundJoyNumber = Button;
			Binding.DeadZone = 0.5f;
			Binding.ClassOrInstance = LibraryPath;
			Binding.Function = Function;
			Binding.Parameters = Parameters;
			EXPECT_GE(Tessaly::API::CTRL_AddActionBinding(&Binding), 0);
		}

		FLogCapture Log;
	};

	TEST_F(CoreActionEvents, APressedButtonCallsItsLibraryFunctionInTheNextFrameInQueueOrder)
	{
		FVirtualJoystick Stick(StickName);
		// Runs a frame between making the stick and asking for its core ID, which the bindings
		// below need.
		EditorCore::Frame();
		const uint32 Joystick = Stick.CoreId();
		// Two things at once: the name is found although its case differs, and the empty text
		// between the bars leaves the second argument at 2.5, so "5||abc" is recorded as
		// SetValue(5, 2.5, abc).
		BindButton(Joystick, 0, "setvalue", "5||abc");
		// A second binding on the same button, so one press queues two events and their order can
		// be checked.
		BindButton(Joystick, 0, "Pair", "1|2");

		Stick.Press(0);
		EditorCore::Frame();
		// The core's frame only queues the events. Nothing is called until ExecuteCoreActionEvents
		// runs.
		EXPECT_TRUE(UCallByNameTestLibrary::Calls.IsEmpty());
		ExecuteCoreActionEvents();
		EXPECT_EQ(UCallByNameTestLibrary::Calls, (TArray<FString>{TEXT("SetValue(5, 2.5, abc)"), TEXT("Pair(1, 2)")}));
		// Script execution in the editor is allowed for the length of the call and off again
		// afterwards, which takes a check from inside the call and one after it.
		EXPECT_TRUE(UCallByNameTestLibrary::bScriptExecutionAllowedInCall);
		EXPECT_FALSE(GAllowActorScriptExecutionInEditor);

		// Drained: the held button fires nothing more.
		EditorCore::Frame();
		ExecuteCoreActionEvents();
		EXPECT_EQ(UCallByNameTestLibrary::Calls.Num(), 2);
	}

	TEST_F(CoreActionEvents, AnUnknownPrefixIsAnErrorAndTheReferenceCallsNothing)
	{
		// Near misses of a valid reference: a prefix with no path after it, an unknown letter, a
		// lower-case letter, and a colon in place of the $.
		const char* const Texts[] = {"A$", "B$", "X$/Script/VantorEditorTestFixtures.CallByNameTestLibrary", "a$/Game/Level.Level:PersistentLevel.Actor",
			"A:/Game/Level.Level:PersistentLevel.Actor"};
		for (const char* Text : Texts)
		{
			const FFunctionRef Reference = ActionEventToFunctionRef(EventOf(Text, "SetValue", "1"));
			// The library kind is what an unrecognised text ends up with, so the null library is
			// what keeps Execute from calling anything. The function and parameters are still
			// carried over.
			EXPECT_EQ(Reference.Target, EFunctionRefTarget::BlueprintLibrary) << Text;
			EXPECT_TRUE(Reference.TargetLibrary.IsNull()) << Text;
			EXPECT_EQ(Reference.Function, FString(TEXT("SetValue"))) << Text;
			EXPECT_EQ(Reference.FunctionParams, FString(TEXT("1"))) << Text;
			EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, FString::Printf(TEXT("ERROR: Unknown Prefix in ClassOrInstance '%s'"), UTF8_TO_TCHAR(Text)))) << Text;
			Reference.Execute();
		}
		EXPECT_TRUE(UCallByNameTestLibrary::Calls.IsEmpty());

		// A fresh capture, because Log already holds the errors of the loop above. An empty text
		// counts as no target and logs nothing, unlike a bad prefix.
		FLogCapture Quiet;
		const FFunctionRef Empty = ActionEventToFunctionRef(EventOf("", "SetValue", "1"));
		EXPECT_TRUE(Empty.TargetLibrary.IsNull());
		EXPECT_TRUE(Quiet.Lines().IsEmpty());
	}

	TEST_F(CoreActionEvents, ALibraryPathLoadsTheLibraryAndItsFunctionIsCalledIgnoringCase)
	{
		const FFunctionRef Reference = ActionEventToFunctionRef(EventOf(LibraryPath, "SETVALUE", "5||abc"));
		EXPECT_EQ(Reference.Target, EFunctionRefTarget::BlueprintLibrary);
		EXPECT_EQ(Reference.TargetLibrary.Get(), UCallByNameTestLibrary::StaticClass());
		Reference.Execute();
		EXPECT_EQ(UCallByNameTestLibrary::Calls, TArray<FString>{TEXT("SetValue(5, 2.5, abc)")});

		// A name the library lacks calls nothing.
		ActionEventToFunctionRef(EventOf(LibraryPath, "SetValues", "5")).Execute();
		EXPECT_EQ(UCallByNameTestLibrary::Calls.Num(), 1);
	}

	TEST_F(CoreActionEvents, AnActorPathNamesALoadedActorOnlyAndNeverLoads)
	{
		FEditorFrame Frame;
		ACallTargetActor* Actor = Frame.GetEditorWorld()->SpawnActor<ACallTargetActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		// The path is taken from the spawned actor, since its object name is given at spawning and
		// should not be assumed.
		const FString Loaded = TEXT("A$") + Actor->GetPathName();
		const FFunctionRef Reference = ActionEventToFunctionRef(EventOf(TCHAR_TO_UTF8(*Loaded), "ping", "3"));
		EXPECT_EQ(Reference.Target, EFunctionRefTarget::Actor);
		EXPECT_EQ(Reference.TargetActor.Get(), Actor);
		Reference.Execute();
		// The parameter "3" arrives as a number. The checks further down expect 3 again, so a
		// stray call would show.
		EXPECT_EQ(Actor->Pings, 3);

		// A well-formed path into a level that is not loaded. The reference stays an actor
		// reference, but its target is null and a warning is logged.
		const char* const Unloaded = "A$/Game/Elsewhere.Elsewhere:PersistentLevel.CallTargetActor_0";
		const FFunctionRef Missing = ActionEventToFunctionRef(EventOf(Unloaded, "Ping", "3"));
		EXPECT_EQ(Missing.Target, EFunctionRefTarget::Actor);
		EXPECT_TRUE(Missing.TargetActor.IsNull());
		EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning,
			FString::Printf(TEXT("WARNING: ClassOrInstance '%s' does not point to a valid Actor!"), UTF8_TO_TCHAR(Unloaded))));
		Missing.Execute();
		EXPECT_EQ(Actor->Pings, 3);

		// A reference of one kind never uses the other kind's target.
		FFunctionRef Crossed = Reference;
		// The copy still holds the live actor and a function it has; only the kind is changed.
		// Execute goes by the kind, so the actor is not called.
		Crossed.Target = EFunctionRefTarget::BlueprintLibrary;
		Crossed.Execute();
		EXPECT_EQ(Actor->Pings, 3);
	}
}
