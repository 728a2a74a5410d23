// The bindings library over the real core: bindings made, read, changed and captured through it,
// the per-user settings file read back after the core's next frame, and action bindings pressed
// on SDL's virtual joystick calling their functions by name.
#include "Behaviour/CoreActionEvents.h"
#include "Bindings/BindingsConversions.h"
#include "Bindings/BindingsFunction.h"
#include "CallByNameFixtures.h"
#include "Core/EditorCore.h"
#include "Core/VirtualJoystick.h"
#include "CoreGlobals.h"
#include "Kismet/KismetSystemLibrary.h"
#include "LogCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "Windows/BindingsGUI.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/LogApi.h"
#include "support/CoreFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	// The path of a class has the form /Script/Module.Class, without the U prefix of the C++ name.
	// It resolves once SetUp has loaded the fixtures module.
	const TCHAR* const FocusLibraryPath = TEXT("/Script/VantorEditorTestFixtures.BindingActionTestLibrary");

	// The core's per-user settings file, once it holds the core's newest state.
	std::string GlobalSettingsText()
	{
		// Waits for pending writes, so a half-written or older file is not read. Callers run a
		// core frame first, because a change is handed over for writing in that frame.
		TessalyTest::AwaitCoreSettingsFiles();
		const char* AppData = std::getenv("APPDATA");
		// A path must not be built from a null pointer, hence the empty string when the variable
		// is missing. If the file does not open, nothing is copied and the result is an empty
		// text.
		std::ifstream File(std::filesystem::path(AppData ? AppData : "") / "Corvel" / "Vantor" / "GlobalSettings.cfg");
		std::stringstream Text;
		Text << File.rdbuf();
		return Text.str();
	}

	// Whether the file holds a binding object with all these "key": value members.
	bool FileHoldsBinding(const std::string& Text, const std::vector<std::string>& Members)
	{
		// A plain text scan, not a JSON parser: each opening brace is tried with the text up to
		// the next closing brace. For an outer object that span also takes in its first nested
		// one.
		size_t Start = 0;
		while ((Start = Text.find('{', Start)) != std::string::npos)
		{
			const size_t End = Text.find('}', Start);
			// Without a closing brace End is npos, and the oversized length makes substr take the
			// rest of the text.
			const std::string Object = Text.substr(Start, End - Start);
			bool bAll = true;
			// Each member is a regular expression, so callers escape characters such as $ and |,
			// and end numbers with \b so that 6 does not match 60.
			for (const std::string& Member : Members) bAll = bAll && std::regex_search(Object, std::regex(Member));
			if (bAll) return true;
			// Moves past this brace only, not past the whole object, so objects nested inside it
			// are tried as well.
			++Start;
		}
		return false;
	}

	// The core's log lines since the last drain.
	std::vector<std::string> DrainCoreLog()
	{
		std::vector<std::string> Lines;
		// A size of 0 means that no message is left and ends the loop.
		while (const uint32_t Size = Tessaly::API::LOG_GetNextMessageSize())
		{
			std::string Line(Size, '\0');
			// Length goes in as the room in the buffer and comes back as the length written, to
			// which the line is then cut.
			uint32_t Length = Size;
			uint8_t Level = 0;
			// Stops when a message cannot be fetched; otherwise its size could be reported again
			// and again.
			if (!Tessaly::API::LOG_GetNextMessage(Line.data(), &Length, &Level)) break;
			Line.resize(Length);
			Lines.push_back(Line);
		}
		return Lines;
	}

	// Removes index 0 until none is left, because the remaining bindings move down after each
	// removal. It calls the core directly, so clearing does not depend on the library under test.
	void ClearBindings()
	{
		while (Tessaly::API::CTRL_GetNumCameraBindings() > 0) Tessaly::API::CTRL_RemoveCameraBinding(0);
		while (Tessaly::API::CTRL_GetNumActionBindings() > 0) Tessaly::API::CTRL_RemoveActionBinding(0);
	}

	// Every test starts with an empty core and an empty call record. A failed ASSERT in SetUp
	// skips the test body, but TearDown still runs.
	class BindingsFunctions : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(EditorCore::Start());
			// The module brings the classes that the bindings name by path, so it must be loaded
			// before a binding is fired.
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("VantorEditorTestFixtures")), nullptr);
			ClearBindings();
			// The record is static and outlives a test, so calls from an earlier one are dropped
			// here.
			UBindingActionTestLibrary::Calls.Reset();
			// The count is taken and thrown away, so a later check sees just the requests made in
			// its own test.
			UE::StandIn::TakeEditorQuitRequests();
		}
		void TearDown() override
		{
			// The capture ends before the binding it waits for is removed.
			UBindingsFunctions::AbortBinding();
			ClearBindings();
			// The frame lets the core deal with the removals, and the drain after it keeps the
			// resulting log lines out of the next test.
			EditorCore::Frame();
			DrainCoreLog();
		}
	};

	TEST_F(BindingsFunctions, TheSixteenFunctionsAreFoundByNameWithTheirBlueprintNames)
	{
		struct FEntry
		{
			const TCHAR* Name;
			const TCHAR* DisplayName;
			bool bPure;
		};
		// Renaming a function breaks the Blueprint graphs that call it, so names, display names,
		// categories and pure flags are spelled out here.
		const FEntry Entries[] = {
			{TEXT("AbortBinding"), TEXT("Abort Selected Vantor Binding"), false},
			{TEXT("BindIndexToMapping"), TEXT("Bind Selected Vantor Binding"), false},
			{TEXT("CreateActionBinding"), TEXT("Create Vantor Action Binding"), false},
			{TEXT("CreateAxisBinding"), TEXT("Create Vantor Axis Binding"), false},
			{TEXT("DeleteBinding"), TEXT("Delete Selected Vantor Binding"), false},
			{TEXT("GetActionBindingAtIndex"), TEXT("Get Vantor Action Binding Settings"), true},
			{TEXT("GetAxisBindingAtIndex"), TEXT("Get Vantor Axis Binding Settings"), true},
			{TEXT("GetBindingActionString"), TEXT("Get Vantor Binding Action String"), true},
			{TEXT("GetBindingMapping"), TEXT("Get Vantor Binding Mapping"), true},
			{TEXT("GetBindingName"), TEXT("Get Vantor Binding Name"), true},
			{TEXT("GetNumActionBindings"), TEXT("Get Vantor Action Binding Count"), true},
			{TEXT("GetNumAxisBindings"), TEXT("Get Vantor Axis Binding Count"), true},
			{TEXT("IsBusyBinding"), TEXT("Is Vantor Binding"), false},
			{TEXT("SetActionBindingAtIndex"), TEXT("Set Vantor Action Binding"), false},
			{TEXT("SetActionFunction"), TEXT("Set Vantor Action Binding Function"), false},
			{TEXT("SetAxisBindingAtIndex"), TEXT("Set Vantor Axis Binding"), false},
		};
		int32 Count = 0;
		// Inherited functions are left out. The count catches an added function, which the loop
		// over the table would not notice.
		for (TFieldIterator<UFunction> It(UBindingsFunctions::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It) ++Count;
		EXPECT_EQ(Count, 16);
		for (const FEntry& Entry : Entries)
		{
			const UFunction* Function = UBindingsFunctions::StaticClass()->FindFunctionByName(Entry.Name);
			ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Entry.Name);
			EXPECT_EQ(Function->GetMetaData(TEXT("DisplayName")), FString(Entry.DisplayName)) << TCHAR_TO_UTF8(Entry.Name);
			// AbortBinding sits one category higher than the other fifteen.
			const FString Expected = FString(Entry.Name) == TEXT("AbortBinding") ? TEXT("Vantor") : TEXT("Vantor|Binding");
			EXPECT_EQ(Function->GetMetaData(TEXT("Category")), Expected) << TCHAR_TO_UTF8(Entry.Name);
			EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Static) && Function->HasAnyFunctionFlags(FUNC_BlueprintCallable)) << TCHAR_TO_UTF8(Entry.Name);
			// A pure function has no execution pins in a graph. IsBusyBinding is expected not to
			// be pure, although it answers a question like the getters do.
			EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Entry.bPure) << TCHAR_TO_UTF8(Entry.Name);
		}
	}

	TEST_F(BindingsFunctions, ANewAxisBindingReadsTheCoreDefaultsAndReachesTheSettingsFile)
	{
		const int32 Index = UBindingsFunctions::CreateAxisBinding();
		// The first binding after clearing gets index 0.
		ASSERT_EQ(Index, 0);
		FAxisBindSettings Read;
		ASSERT_TRUE(UBindingsFunctions::GetAxisBindingAtIndex(Index, Read));
		EXPECT_EQ(Read.Binding.Name, FString(TEXT("New Axis Binding")));
		EXPECT_FLOAT_EQ(Read.Binding.DeadZone, 0.2f);
		EXPECT_FLOAT_EQ(Read.Binding.Sensitivity, 1.0f);
		EXPECT_EQ(Read.Binding.JoyType, EUJoyType::Button);
		EXPECT_EQ(Read.Property, EUCameraProperty::ForwardMovement);
		EXPECT_EQ(Read.Space, EUSpace::LocalUpAligned);
		EXPECT_FALSE(Read.bInvert);

		// Without this frame the new binding would not yet have been handed over for writing.
		EditorCore::Frame();
		// The file holds numbers for the enums: 0 stands for ForwardMovement and 1 for
		// LocalUpAligned, matching the values read above.
		EXPECT_TRUE(FileHoldsBinding(GlobalSettingsText(), {"\"Name\"\\s*:\\s*\"New Axis Binding\"", "\"Property\"\\s*:\\s*0\\b", "\"Space\"\\s*:\\s*1\\b"}))
			<< GlobalSettingsText();

		// A struct the caller made itself keeps its own dead zone of 0.
		EXPECT_TRUE(UBindingsFunctions::SetAxisBindingAtIndex(Index, FAxisBindSettings()));
		ASSERT_TRUE(UBindingsFunctions::GetAxisBindingAtIndex(Index, Read));
		// A 0 is taken as a real value and is not replaced by the 0.2 a new binding starts with.
		EXPECT_FLOAT_EQ(Read.Binding.DeadZone, 0.0f);

		// Past the end: the struct is left as passed.
		FAxisBindSettings Untouched;
		// A recognisable name, so that a reset of the struct on failure would be noticed.
		Untouched.Binding.Name = TEXT("as passed");
		EXPECT_FALSE(UBindingsFunctions::GetAxisBindingAtIndex(5, Untouched));
		EXPECT_EQ(Untouched.Binding.Name, FString(TEXT("as passed")));
	}

	TEST_F(BindingsFunctions, RotationsSitOneStepHigherInTheCoreAndTiltTurnsLocally)
	{
		const int32 Index = UBindingsFunctions::CreateAxisBinding();
		FAxisBindSettings Tilt;
		Tilt.Binding.Name = TEXT("Kran \u00c4");
		Tilt.Property = EUCameraProperty::TiltRotation;
		// Tilt is always stored with the local space, so Global is passed to show that it is
		// overruled.
		Tilt.Space = EUSpace::Global;
		ASSERT_TRUE(UBindingsFunctions::SetAxisBindingAtIndex(Index, Tilt));
		// The space is changed in what goes to the core, not in the struct that was passed in.
		EXPECT_EQ(Tilt.Space, EUSpace::Global) << "the caller's struct is its own";
		Tessaly::CameraBinding Core;
		ASSERT_TRUE(Tessaly::API::CTRL_GetCameraBindingAtIndex(Index, &Core));
		// Read from the core directly, because reading through the library would convert the value
		// back and hide the number stored.
		EXPECT_EQ(int(Core.Property), 6);
		EXPECT_EQ(int(Core.Space), 0);
		FString Name;
		UBindingsFunctions::GetBindingName(Index, false, Name);
		EXPECT_EQ(Name, FString(TEXT("Kran \u00c4")));
		EditorCore::Frame();
		// The file is UTF-8, so the one letter U+00C4 is expected as the two bytes C3 84.
		EXPECT_TRUE(FileHoldsBinding(GlobalSettingsText(), {"\"Name\"\\s*:\\s*\"Kran \xC3\x84\"", "\"Property\"\\s*:\\s*6\\b", "\"Space\"\\s*:\\s*0\\b"}))
			<< GlobalSettingsText();

		FAxisBindSettings Pan;
		Pan.Property = EUCameraProperty::PanRotation;
		Pan.Space = EUSpace::Global;
		ASSERT_TRUE(UBindingsFunctions::SetAxisBindingAtIndex(Index, Pan));
		ASSERT_TRUE(Tessaly::API::CTRL_GetCameraBindingAtIndex(Index, &Core));
		EXPECT_EQ(int(Core.Property), 7);
		// Pan keeps its space, unlike tilt: Global is 2 in the core, where Local is 0.
		EXPECT_EQ(int(Core.Space), 2);
		FAxisBindSettings Read;
		ASSERT_TRUE(UBindingsFunctions::GetAxisBindingAtIndex(Index, Read));
		EXPECT_EQ(Read.Property, EUCameraProperty::PanRotation);
		EXPECT_EQ(Read.Space, EUSpace::Global);

		// The core's roll has no engine value.
		Core.Property = Tessaly::CameraBindingProperty::RollRotation;
		// Written straight to the core, since the library has no value for roll. The struct still
		// holds the pan binding read above, so just the property differs.
		ASSERT_TRUE(Tessaly::API::CTRL_SetCameraBinding(Index, &Core));
		ASSERT_TRUE(UBindingsFunctions::GetAxisBindingAtIndex(Index, Read));
		// An unknown property reads as ForwardMovement and the read still succeeds, so the caller
		// gets no sign of the replacement.
		EXPECT_EQ(Read.Property, EUCameraProperty::ForwardMovement);
	}

	TEST_F(BindingsFunctions, ANegativeIndexNeverReachesTheCore)
	{
		UBindingsFunctions::CreateAxisBinding();
		UBindingsFunctions::CreateActionBinding();
		// Empties the log, so that a line found below can only come from the calls in between.
		DrainCoreLog();
		for (const bool bAction : {false, true})
		{
			UBindingsFunctions::BindIndexToMapping(-1, bAction);
			// A refused index must not start a capture, which would then wait for an input.
			EXPECT_FALSE(UBindingsFunctions::IsBusyBinding());
			EXPECT_FALSE(UBindingsFunctions::DeleteBinding(-1, bAction));
		}
		EXPECT_TRUE(DrainCoreLog().empty()) << "the core refuses an index it is given with a log line";
		EXPECT_EQ(UBindingsFunctions::GetNumAxisBindings(), 1);
		EXPECT_EQ(UBindingsFunctions::GetNumActionBindings(), 1);

		// An index past the end does reach it, and it says so.
		EXPECT_FALSE(UBindingsFunctions::DeleteBinding(7, true));
		// The counterpart to the empty log above: it shows that the core does log a bad index, so
		// silence there means the call never arrived.
		EXPECT_FALSE(DrainCoreLog().empty());
	}

	TEST_F(BindingsFunctions, ACaptureWaitsForTheNextAxisMoveAndTakesItsDirection)
	{
		FVirtualJoystick Stick("Vantor Binding Stick", 2, 2);
		// Lets the core pick up the new stick before a capture is started.
		EditorCore::Frame();
		const int32 Index = UBindingsFunctions::CreateAxisBinding();
		UBindingsFunctions::BindIndexToMapping(Index, false);
		EXPECT_TRUE(UBindingsFunctions::IsBusyBinding());
		// A frame without input must leave the capture waiting instead of ending it with an empty
		// result.
		EditorCore::Frame();
		EXPECT_TRUE(UBindingsFunctions::IsBusyBinding()) << "no input yet";

		// SDL axis values are signed 16-bit numbers, so -32000 is close to the full negative end
		// at -32768.
		Stick.MoveAxis(1, -32000);
		EditorCore::Frame();
		EXPECT_FALSE(UBindingsFunctions::IsBusyBinding());
		FAxisBindSettings Read;
		ASSERT_TRUE(UBindingsFunctions::GetAxisBindingAtIndex(Index, Read));
		EXPECT_EQ(uint32(Read.Binding.JoystickID), Stick.CoreId());
		EXPECT_EQ(Read.Binding.JoyType, EUJoyType::Axis);
		EXPECT_EQ(Read.Binding.BoundJoyNumber, 1);
		// The move was negative, so the captured binding is inverted; the mapping text shows this
		// as its "(Inv)" prefix.
		EXPECT_TRUE(Read.bInvert);
		FString Mapping;
		UBindingsFunctions::GetBindingMapping(Index, false, Mapping);
		EXPECT_EQ(Mapping, FString(TEXT("(Inv) Axis #1")));
	}

	class BindingActions : public BindingsFunctions
	{
	protected:
		// An action binding of button 0 of the stick, its function part as a settings file holds it.
		static void BindButton(const FVirtualJoystick& Stick, const char* ClassOrInstance, const char* Function, const char* Parameters)
		{
			// Goes to the core past the library, so texts that the library's own conversion would
			// refuse can be stored too. What is not set here stays at the struct's defaults, and
			// the input is button 0.
			Tessaly::ActionBinding Binding;
			Binding.JoystickID = Stick.CoreId();
			Binding.ClassOrInstance = ClassOrInstance;
			Binding.Function = Function;
			Binding.Parameters = Parameters;
			// The call returns the new index, and a negative value means that nothing was added.
			EXPECT_GE(Tessaly::API::CTRL_AddActionBinding(&Binding), 0);
		}

		// A press and release of button 0, and the editor's run of the fired events.
		static void PressAndRun(FVirtualJoystick& Stick)
		{
			// The order matters: the core notices the press in its frame, and only then is there
			// an event to execute. The release gets the same treatment, so a binding that wrongly
			// fired on it would show up as a second call or warning.
			Stick.Press(0);
			EditorCore::Frame();
			ExecuteCoreActionEvents();
			Stick.Release(0);
			EditorCore::Frame();
			ExecuteCoreActionEvents();
		}

		static int32 WarningsIn(const FLogCapture& Log)
		{
			int32 Count = 0;
			// The comparison adds 1 or 0. It covers all lines since the capture began, so several
			// presses under one log add up.
			for (const FLogCapture::FLine& Line : Log.Lines()) Count += Line.Category == FName(TEXT("LogTemp")) && Line.Verbosity == ELogVerbosity::Warning;
			return Count;
		}
	};

	TEST_F(BindingActions, APressCallsTheLibraryFunctionOnceWithTheDeclaredDefaultInTheGap)
	{
		FVirtualJoystick Stick("Vantor Focus Stick");
		EditorCore::Frame();
		const int32 Index = UBindingsFunctions::CreateActionBinding();
		FActionBindSettings Binding;
		// The binding is read back first so that the core's defaults are kept and just the stick
		// and the function are changed.
		ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(Index, Binding));
		EXPECT_EQ(Binding.Binding.Name, FString(TEXT("New Action Binding")));
		Binding.Binding.JoystickID = int32(Stick.CoreId());
		FFunctionRef Focus;
		Focus.TargetLibrary = TSoftObjectPtr<UObject>(FSoftObjectPath(FocusLibraryPath));
		// Lower case on purpose: function names are looked up without regard to case, so SetFocus
		// is found, while the stored text stays as typed.
		Focus.Function = TEXT("setfocus");
		// Three arguments with an empty second one. The gap is filled with the default from the
		// function's declaration, 7, which gives SetFocus(1, 7, 3).
		Focus.FunctionParams = TEXT("1||3");
		const FActionBindSettings Passed = Binding;
		// The reference is passed separately from the binding and stored together with it.
		UBindingsFunctions::SetActionFunction(Index, Binding, Focus);
		EXPECT_TRUE(Binding.Function.Function.IsEmpty()) << "the caller's binding is not changed";
		EXPECT_EQ(Binding.Binding.JoystickID, Passed.Binding.JoystickID);
		EXPECT_TRUE(Focus.IsValid());

		FString Action;
		UBindingsFunctions::GetBindingActionString(Index, true, Action);
		EXPECT_FALSE(Action.IsEmpty());
		EditorCore::Frame();
		// The stored text is the prefix B$ followed by the class path. The $ and | are escaped
		// because the members are regular expressions.
		EXPECT_TRUE(FileHoldsBinding(GlobalSettingsText(), {"\"ClassOrInstance\"\\s*:\\s*\"B\\$/Script/VantorEditorTestFixtures.BindingActionTestLibrary\"",
			"\"Function\"\\s*:\\s*\"setfocus\"", "\"Parameters\"\\s*:\\s*\"1\\|\\|3\""})) << GlobalSettingsText();

		PressAndRun(Stick);
		// Exactly one entry, although events were executed after the press and again after the
		// release.
		EXPECT_EQ(UBindingActionTestLibrary::Calls, TArray<FString>{TEXT("SetFocus(1, 7, 3)")});

		// Read back, the reference names the same library and writes back the same text.
		ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(Index, Binding));
		EXPECT_EQ(Binding.Function.Target, EFunctionRefTarget::BlueprintLibrary);
		EXPECT_EQ(Binding.Function.TargetLibrary.Get(), UBindingActionTestLibrary::StaticClass());
		EXPECT_EQ(ToCoreActionBinding(Binding).ClassOrInstance, String("B$/Script/VantorEditorTestFixtures.BindingActionTestLibrary"));
	}

	TEST_F(BindingActions, OnlyBlueprintCallableFunctionsOfThePluginOrTheProjectAreCalled)
	{
		FVirtualJoystick Stick("Vantor Refusal Stick");
		EditorCore::Frame();
		BindButton(Stick, "B$/Script/VantorEditorTestFixtures.BindingActionTestLibrary", "Hidden", "4");
		// Captures from here to the end of the test, so the warning counts below run over both
		// bindings.
		FLogCapture Log;
		PressAndRun(Stick);
		EXPECT_TRUE(UBindingActionTestLibrary::Calls.IsEmpty()) << "a function not marked for Blueprints";
		EXPECT_EQ(WarningsIn(Log), 0) << "refused as a missing one is, silently";
		// The conversion applies the same rule as the call, so the editor does not get a valid
		// reference to such a function.
		EXPECT_FALSE(ToFunctionRef(String("B$/Script/VantorEditorTestFixtures.BindingActionTestLibrary"), String("Hidden"), String("4")).IsValid());
		Tessaly::ActionBinding Stored;
		ASSERT_TRUE(Tessaly::API::CTRL_GetActionBindingAtIndex(0, &Stored));
		EXPECT_EQ(Stored.Function, String("Hidden")) << "the stored text stays as it is";

		// Both bindings use button 0, so the first has to go or it would fire along with the
		// second.
		ClearBindings();
		BindButton(Stick, "B$/Script/Engine.KismetSystemLibrary", "QuitEditor", "");
		PressAndRun(Stick);
		// QuitEditor can be called from Blueprints, but it belongs to an engine library, so it is
		// refused and no quit request may arrive.
		EXPECT_EQ(UE::StandIn::TakeEditorQuitRequests(), 0);
		// The first binding added none, so this single warning comes from the second.
		EXPECT_EQ(WarningsIn(Log), 1);
		EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("'QuitEditor' of '/Script/Engine.KismetSystemLibrary'")));
		EXPECT_FALSE(ToFunctionRef(String("B$/Script/Engine.KismetSystemLibrary"), String("QuitEditor"), String("")).IsValid());
	}

	TEST_F(BindingActions, AnActorOfALevelNotLoadedWarnsOnceAndCallsNothing)
	{
		FVirtualJoystick Stick("Vantor Actor Stick");
		EditorCore::Frame();
		// A$ marks an actor path, as B$ marks a library. The level in it is not loaded, so the
		// path leads to no object.
		const char* const Unloaded = "A$/Game/Elsewhere.Elsewhere:PersistentLevel.CallTargetActor_0";
		BindButton(Stick, Unloaded, "Ping", "3");
		FLogCapture Log;
		PressAndRun(Stick);
		EXPECT_EQ(WarningsIn(Log), 1);
		EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning,
			FString::Printf(TEXT("WARNING: ClassOrInstance '%s' does not point to a valid Actor!"), UTF8_TO_TCHAR(Unloaded))));

		// Read and written back, it no longer names the actor.
		FActionBindSettings Binding;
		ASSERT_TRUE(UBindingsFunctions::GetActionBindingAtIndex(0, Binding));
		// The kind of target is still known from the prefix, even though the actor itself is not.
		EXPECT_EQ(Binding.Function.Target, EFunctionRefTarget::Actor);
		EXPECT_TRUE(Binding.Function.TargetActor.IsNull());
		// Converting back gives an empty text, so the actor's path remains only in what the core
		// holds.
		EXPECT_EQ(ToCoreActionBinding(Binding).ClassOrInstance, String(""));
	}
}

namespace
{
	TEST(FunctionRefWrapper, HoldsOneEditableReferenceForTheDetailsView)
	{
		// Looks at the class description alone, so it needs neither the core nor the fixture.
		UClass* Class = UFunctionRefWrapper::StaticClass();
		EXPECT_EQ(Class->GetMetaData(TEXT("ToolTip")), FString(TEXT("This is needed since Detail View can only display UObjects")));
		int32 Count = 0;
		for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It) ++Count;
		// A second property would show up as a further row in the details view.
		EXPECT_EQ(Count, 1);
		const FProperty* Function = Class->FindPropertyByName(TEXT("Function"));
		ASSERT_NE(Function, nullptr);
		// The details view lists a property only if it is marked as editable.
		EXPECT_TRUE(Function->HasAnyPropertyFlags(CPF_Edit));
		EXPECT_EQ(Function->GetMetaData(TEXT("Category")), FString(TEXT("Virtual Camera")));
	}
}
