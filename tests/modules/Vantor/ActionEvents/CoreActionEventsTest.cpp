// The core's action events as function references: a real SDL joystick (SDL's virtual one)
// presses a bound button, the real core queues the event in its frame, and the editor runs it.
#include "Behaviour/CoreActionEvents.h"
#include "CallByNameFixtures.h"
#include "Core/EditorCore.h"
#include "CoreGlobals.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "LogCapture.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/String.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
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

	// A joystick plugged in through SDL's virtual-joystick driver while the object lives.
	class FVirtualStick
	{
	public:
		FVirtualStick()
		{
			SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
			bStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
			EXPECT_TRUE(bStarted) << SDL_GetError();
			SDL_VirtualJoystickDesc Description{};
			Description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
			Description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
			Description.nbuttons = 2;
			Description.vendor_id = 0x7e55;
			Description.product_id = 0x0a55;
			Description.name = StickName;
			const int DeviceIndex = SDL_JoystickAttachVirtualEx(&Description);
			EXPECT_GE(DeviceIndex, 0) << SDL_GetError();
			Handle = SDL_JoystickOpen(DeviceIndex);
			EXPECT_NE(Handle, nullptr) << SDL_GetError();
		}
		~FVirtualStick()
		{
			if (Handle)
			{
				const SDL_JoystickID Instance = SDL_JoystickInstanceID(Handle);
				for (int Index = 0; Index < SDL_NumJoysticks(); ++Index)
				{
					if (SDL_JoystickGetDeviceInstanceID(Index) == Instance) SDL_JoystickDetachVirtual(Index);
				}
				SDL_JoystickClose(Handle);
			}
			if (bStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
		}
		FVirtualStick(const FVirtualStick&) = delete;
		FVirtualStick& operator=(const FVirtualStick&) = delete;

		void Press(int Button) { EXPECT_EQ(SDL_JoystickSetVirtualButton(Handle, Button, SDL_PRESSED), 0) << SDL_GetError(); }

	private:
		SDL_Joystick* Handle = nullptr;
		bool bStarted = false;
	};

	class CoreActionEvents : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(EditorCore::Start());
			UCallByNameTestLibrary::Calls.Reset();
		}
		void TearDown() override { GAllowActorScriptExecutionInEditor = false; }

		static uint32 CoreJoystickIdOf(const char* Name)
		{
			for (int32 Index = 0; Index < int32(Tessaly::API::CTRL_GetNumJoysticks()); ++Index)
			{
				Tessaly::JoystickInfo Info;
				if (Tessaly::API::CTRL_GetJoystickInfoFromIndex(Index, &Info) && Info.Name == Name) return Info.JoystickID;
			}
			ADD_FAILURE() << "The core does not know the joystick " << Name;
			return 0;
		}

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
		FVirtualStick Stick;
		EditorCore::Frame();
		const uint32 Joystick = CoreJoystickIdOf(StickName);
		BindButton(Joystick, 0, "setvalue", "5||abc");
		BindButton(Joystick, 0, "Pair", "1|2");

		Stick.Press(0);
		EditorCore::Frame();
		EXPECT_TRUE(UCallByNameTestLibrary::Calls.IsEmpty());
		ExecuteCoreActionEvents();
		EXPECT_EQ(UCallByNameTestLibrary::Calls, (TArray<FString>{TEXT("SetValue(5, 2.5, abc)"), TEXT("Pair(1, 2)")}));
		EXPECT_TRUE(UCallByNameTestLibrary::bScriptExecutionAllowedInCall);
		EXPECT_FALSE(GAllowActorScriptExecutionInEditor);

		// Drained: the held button fires nothing more.
		EditorCore::Frame();
		ExecuteCoreActionEvents();
		EXPECT_EQ(UCallByNameTestLibrary::Calls.Num(), 2);
	}

	TEST_F(CoreActionEvents, AnUnknownPrefixIsAnErrorAndTheReferenceCallsNothing)
	{
		const char* const Texts[] = {"A$", "B$", "X$/Script/VantorEditorTestFixtures.CallByNameTestLibrary", "a$/Game/Level.Level:PersistentLevel.Actor",
			"A:/Game/Level.Level:PersistentLevel.Actor"};
		for (const char* Text : Texts)
		{
			const FFunctionRef Reference = ActionEventToFunctionRef(EventOf(Text, "SetValue", "1"));
			EXPECT_EQ(Reference.Target, EFunctionRefTarget::BlueprintLibrary) << Text;
			EXPECT_TRUE(Reference.TargetLibrary.IsNull()) << Text;
			EXPECT_EQ(Reference.Function, FString(TEXT("SetValue"))) << Text;
			EXPECT_EQ(Reference.FunctionParams, FString(TEXT("1"))) << Text;
			EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, FString::Printf(TEXT("ERROR: Unknown Prefix in ClassOrInstance '%s'"), UTF8_TO_TCHAR(Text)))) << Text;
			Reference.Execute();
		}
		EXPECT_TRUE(UCallByNameTestLibrary::Calls.IsEmpty());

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
		const FString Loaded = TEXT("A$") + Actor->GetPathName();
		const FFunctionRef Reference = ActionEventToFunctionRef(EventOf(TCHAR_TO_ANSI(*Loaded), "ping", "3"));
		EXPECT_EQ(Reference.Target, EFunctionRefTarget::Actor);
		EXPECT_EQ(Reference.TargetActor.Get(), Actor);
		Reference.Execute();
		EXPECT_EQ(Actor->Pings, 3);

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
		Crossed.Target = EFunctionRefTarget::BlueprintLibrary;
		Crossed.Execute();
		EXPECT_EQ(Actor->Pings, 3);
	}
}
